#include "kbaAnaFilterFixture.h"

#include "framework/QxDbUtils.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBGrid.h"
#include "institute/QxDemoClasses.h"
#include "persons/data/kbaUDemo.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace Qx::Test {

TQxSQLConnection* AnaFilterTest::s_connection = nullptr;
QxDemoSchool AnaFilterTest::s_school;

void AnaFilterTest::SetUpTestSuite()
{
    QxDatabaseTarget target;
    target.path = QxFreshDatabaseCopy(QStringLiteral("AnaFilterDemo"));
    s_connection = new TQxSQLConnection;
    s_connection->Open(target);
    QxSetGlobConn(s_connection);
    QxScriptedMessagesScope quiet;
    s_school = QxFillDemoSchool(*s_connection);
    QxFillDemoPersons(s_connection);
    QxFillDemoClasses(*s_connection, s_school);
}

void AnaFilterTest::TearDownTestSuite()
{
    QxSetGlobConn(nullptr);
    delete s_connection;
    s_connection = nullptr;
}

void AnaFilterTest::SetUp()
{
    QxSetGlobConn(s_connection);
    m_scope = std::make_unique<QxScriptedMessagesScope>();
    xgvmGlobalVar().Clear();
    xgvmGlobalVar().SetValues(QString(QxGlobalName::DwgId), s_school.instituteDwgId);
    xgvmGlobalVar().SetValues(QString(QxGlobalName::AnsId), s_school.schoolYearId);
    xgvmGlobalVar().SetValues(QString(QxGlobalName::AnfId), s_school.financialYearId);
    KbaPackageLoad();
    m_dm = std::make_unique<TdmModAnaDB>();
    m_dm->SetConnessione(s_connection);
}

void AnaFilterTest::TearDown()
{
    m_wizard.reset();
    m_dm.reset();
    xgvmGlobalVar().Clear();
    EXPECT_TRUE(Messages().unexpected().isEmpty())
        << "messaggi inattesi: " << Messages().unexpected().join(QLatin1String(" | ")).toStdString();
    EXPECT_TRUE(Messages().pending().isEmpty())
        << "messaggi attesi e non mostrati: " << Messages().pending().join(QLatin1String(" | ")).toStdString();
    m_scope.reset();
}

Kba::TfmAnaFilter& AnaFilterTest::Open(const TAnaFilterCAGs& cags, const TAnaFilterSpecList& specifics)
{
    m_wizard = std::make_unique<Kba::TfmAnaFilter>();
    m_wizard->SetDBDatamodule(m_dm.get());
    m_wizard->SetCags(cags, &specifics);
    m_wizard->show();
    Settle();
    return *m_wizard;
}

void AnaFilterTest::Settle()
{
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        if (!m_wizard->SkipPending())
            break;
    }
    QCoreApplication::processEvents();
}

void AnaFilterTest::Next()
{
    m_wizard->xacStepNext()->trigger();
    Settle();
}

void AnaFilterTest::Prior()
{
    m_wizard->xacStepPrior()->trigger();
    Settle();
}

int AnaFilterTest::Page() const
{
    return m_wizard->pcSteps()->currentIndex();
}

void AnaFilterTest::ChooseCategory(int cagId)
{
    ASSERT_EQ(Page(), Kba::kpgCategoria);
    ASSERT_TRUE(m_wizard->grCAG()->DataSet()->Locate(QStringLiteral("ICAGID"), cagId)) << cagId;
}

void AnaFilterTest::ChooseConditions(int item)
{
    ASSERT_EQ(Page(), Kba::kpgCondizioni);
    auto* radio = m_wizard->findChild<QRadioButton*>(QStringLiteral("rgCanInsert%1").arg(item));
    ASSERT_NE(radio, nullptr);
    radio->setChecked(true);
}

QList<int> AnaFilterTest::WalkToEnd()
{
    QList<int> pages{Page()};
    for (int guard = 0; guard < 12 && Page() != Kba::kpgFine; ++guard) {
        Next();
        pages.append(Page());
    }
    return pages;
}

TAnaFilter AnaFilterTest::ApplyFilter()
{
    EXPECT_EQ(Page(), Kba::kpgFine);
    EXPECT_TRUE(m_wizard->buApply()->isEnabled());
    m_wizard->buApply()->click();
    EXPECT_EQ(m_wizard->ModalResult(), mrOk);
    return m_wizard->Filter();
}

QSet<int> AnaFilterTest::Rows(const TAnaFilter& filter)
{
    m_dm->AnaFilterPush(filter);
    TQxQueryCollection& list = *m_dm->xqcAnaBase();
    if (!list.Active())
        list.Open();
    list.FetchAll();
    QSet<int> keys;
    for (int i = 0; i < list.RecordCount(); ++i)
        keys.insert(list.ValueAt(i, list.FieldIndex(QStringLiteral("IANAID"))).toInt());
    EXPECT_EQ(keys.size(), list.RecordCount()) << "una persona elencata più volte";
    list.Close();
    m_dm->AnaFilterClear();
    return keys;
}

QSet<int> AnaFilterTest::Keys(const QString& sql, const QVariantList& params)
{
    QxParams named;
    for (int i = 0; i < params.size(); ++i)
        named.insert(QStringLiteral("P%1").arg(i), params.at(i));
    auto st = QxRunOnce(s_connection, sql, named, QStringLiteral("test"));
    QSet<int> keys;
    while (st->Next())
        keys.insert(st->Value(0).toInt());
    return keys;
}

QStringList AnaFilterTest::SummaryLines() const
{
    return m_wizard->Summary().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TAnaFilterSpecList Specifics(TAnaFilterCAG cag, TAnaFilterSpecifics set)
{
    return {{QString::number(int(cag)), std::make_shared<TAnaFilterSpecObj>(set)}};
}

} // namespace Qx::Test
