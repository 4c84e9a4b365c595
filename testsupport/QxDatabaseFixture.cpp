#include "testsupport/QxDatabaseFixture.h"

#include "base/QxDatabaseTarget.h"
#include "framework/QxExceptions.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlError>

namespace Qx::Test {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("qx-test-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

void QxDatabaseFixture::SetUp()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    try {
        m_path = QxFreshDatabaseCopy(QStringLiteral("%1_%2").arg(QString::fromUtf8(info->test_suite_name()),
                                                                 QString::fromUtf8(info->name())));
        m_db = OpenSecondConnection();
    } catch (const EQxBase& e) {
        FAIL() << e.message().toStdString();
    }
}

QSqlDatabase QxDatabaseFixture::OpenSecondConnection()
{
    QxDatabaseTarget target;
    target.path = m_path;
    const QString name = nextConnectionName();
    QSqlDatabase db = QxOpenSqlDatabase(target, name);
    m_connections << name;
    return db;
}

void QxDatabaseFixture::TearDown()
{
    m_db = QSqlDatabase();
    for (const QString& name : std::as_const(m_connections)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen()) {
                db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    m_connections.clear();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

QSqlQuery QxExec(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    EXPECT_TRUE(ok) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
    return q;
}

QVariant QxScalar(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = QxExec(db, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace Qx::Test
