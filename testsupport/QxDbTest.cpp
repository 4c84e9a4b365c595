#include "testsupport/QxDbTest.h"

#include "testsupport/QxTemplateDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Qx::Test {

namespace {

QString currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(info->test_suite_name()) + QLatin1Char('_') + QString::fromLatin1(info->name());
}

QxDatabaseTarget embedded(const QString& path)
{
    QxDatabaseTarget t;
    t.path = path;
    return t;
}

} // namespace

void QxDbTest::SetUp()
{
    m_path = QxFreshDatabaseCopy(currentTestName());
    m_connection = std::make_unique<TQxSQLConnection>();
    m_connection->Open(embedded(m_path));
    QxSetGlobConn(m_connection.get());
    m_scope = std::make_unique<QxScriptedMessagesScope>();
    m_messages = &m_scope->service();
}

void QxDbTest::TearDown()
{
    EXPECT_TRUE(m_messages->unexpected().isEmpty())
        << "messaggi inattesi: " << m_messages->unexpected().join(QLatin1String(" | ")).toStdString();
    EXPECT_TRUE(m_messages->pending().isEmpty())
        << "messaggi attesi e non mostrati: " << m_messages->pending().join(QLatin1String(" | ")).toStdString();
    m_scope.reset();
    QxSetGlobConn(nullptr);
    m_connection.reset();
}

std::unique_ptr<TQxSQLConnection> QxDbTest::OpenSecond() const
{
    auto second = std::make_unique<TQxSQLConnection>();
    second->Open(embedded(m_path));
    return second;
}

namespace {

QSqlQuery run(TQxSQLConnection& connection, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(connection.Database());
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

} // namespace

QVariant QxDbTest::Scalar(const QString& sql, const QVariantList& params, TQxSQLConnection* on)
{
    QSqlQuery q = run(on ? *on : *m_connection, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

int QxDbTest::Count(const QString& table, const QString& where)
{
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)).toInt();
}

void QxDbTest::Exec(const QString& sql, const QVariantList& params, TQxSQLConnection* on)
{
    run(on ? *on : *m_connection, sql, params);
}

} // namespace Qx::Test
