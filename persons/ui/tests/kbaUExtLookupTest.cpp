// The look-up over any list and its search form, on a real database.

#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxDBGrid.h"
#include "persons/ui/kbaFmSearch.h"
#include "persons/ui/kbaUExtLookup.h"
#include "persons/ui/kbaUForms.h"
#include "testsupport/QxDbTest.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace Qx::Kba {
namespace {

const QString kSexes = QStringLiteral("SELECT ISEXID, SSEXLDESC, SSEXSDESC FROM TSEX_SESSO WHERE ##WHERE## ORDER BY ISEXID DESC");

class ExtLookupTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        KbaRegisterForms();
        m_lookup.Connection = &Conn();
        m_lookup.Command = kSexes;
        m_lookup.KeyField = QStringLiteral("ISEXID");
    }
    void TearDown() override
    {
        KbaUnregisterForms();
        QxDbTest::TearDown();
    }

    // Shows the look-up; answer runs on the shown form (the user's part).
    void Run(const std::function<void(TfmQxSearch&)>& answer, int startingField = 1,
             const QStringList& captions = {QString(), QStringLiteral("Sesso"), QStringLiteral("Sigla")})
    {
        m_shown = 0;
        m_lookup.OnShowSearchForm = [&](TfmQxSearch* form) {
            ++m_shown;
            QTimer::singleShot(0, form, [form, answer] { answer(*form); });
        };
        m_lookup.ExecLookup(nullptr, startingField, captions, QStringLiteral("Scelta del sesso"));
    }

    TExtraLookup m_lookup;
    int m_shown = 0;
};

TEST(KbaReplaceableOrderTest, TheOrderingBecomesThePlaceholder)
{
    const struct {
        const char* command;
        const char* expected;
    } cases[] = {
        {"SELECT A FROM T WHERE 1=1", "SELECT A FROM T WHERE 1=1 ORDER BY ##ORDERBY##"},
        {"SELECT A, B FROM T ORDER BY B DESC, A", "SELECT A, B FROM T ORDER BY ##ORDERBY##"},
        {"select a from t order  by\n a", "select a from t order  by\n ##ORDERBY##"},
        // A column whose name holds the word, a literal and a sub-select
        // keep their text.
        {"SELECT SORDERNOTE FROM T WHERE X = 'ORDER BY' ORDER BY SORDERNOTE",
         "SELECT SORDERNOTE FROM T WHERE X = 'ORDER BY' ORDER BY ##ORDERBY##"},
        {"SELECT A FROM T WHERE A IN (SELECT FIRST 1 A FROM U ORDER BY A)",
         "SELECT A FROM T WHERE A IN (SELECT FIRST 1 A FROM U ORDER BY A) ORDER BY ##ORDERBY##"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KbaReplaceableOrder(QString::fromUtf8(c.command)), QString::fromUtf8(c.expected)) << c.command;
}

TEST_F(ExtLookupTest, ChoosingARowKeepsItsKeyAndValuesInTheSearchFormsOrder)
{
    m_lookup.SetSearchString(QStringLiteral("fem"));
    QString command;
    int columns = 0;
    Run([&](TfmQxSearch& form) {
        command = form.GetDataSet()->CommandText();
        columns = form.grSearch()->ColumnCount();
        form.accept();
    });
    ASSERT_EQ(m_shown, 1);
    // The caller's ORDER BY gave way to the column searched; the key's
    // column, without a caption, is hidden.
    EXPECT_TRUE(command.endsWith(QStringLiteral("WHERE 1=1 ORDER BY SSEXLDESC"))) << command.toStdString();
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(m_lookup.Result(), mrOk);
    EXPECT_EQ(m_lookup.Caption(), QStringLiteral("Scelta del sesso"));
    EXPECT_EQ(m_lookup.KeyValue().toInt(), 2);
    ASSERT_EQ(m_lookup.RowValues().size(), 3);
    EXPECT_EQ(m_lookup.GetSelectedRowField(1).toString(), QStringLiteral("FEMMINA"));
    for (int outside : {-1, 3, 40}) {
        EXPECT_EQ(m_lookup.GetSelectedRowField(outside).typeId(), QMetaType::QString);
        EXPECT_TRUE(m_lookup.GetSelectedRowField(outside).toString().isEmpty());
    }
}

TEST_F(ExtLookupTest, CancellingLeavesTheKeyEmpty)
{
    Run([](TfmQxSearch& form) { form.accept(); });
    ASSERT_EQ(m_lookup.Result(), mrOk);
    Run([](TfmQxSearch& form) { form.reject(); });
    EXPECT_EQ(m_shown, 1);
    EXPECT_NE(m_lookup.Result(), mrOk);
    EXPECT_EQ(m_lookup.KeyValue(), QVariant(QString()));
    EXPECT_TRUE(m_lookup.RowValues().isEmpty());
    EXPECT_TRUE(m_lookup.GetSelectedRowField(0).toString().isEmpty());
}

TEST_F(ExtLookupTest, WithoutConnectionCommandOrFormNothingIsShown)
{
    Run([](TfmQxSearch& form) { form.accept(); });
    ASSERT_EQ(m_lookup.Result(), mrOk);
    m_lookup.Connection = nullptr;
    Run([](TfmQxSearch& form) { form.reject(); });
    EXPECT_EQ(m_shown, 0);
    m_lookup.Connection = &Conn();
    m_lookup.Command.clear();
    Run([](TfmQxSearch& form) { form.reject(); });
    EXPECT_EQ(m_shown, 0);
    m_lookup.Command = kSexes;
    m_lookup.SearchFormClass = QStringLiteral("TfmNonRegistrata");
    Run([](TfmQxSearch& form) { form.reject(); });
    EXPECT_EQ(m_shown, 0);
    // The result of the last look-up that ran stands.
    EXPECT_EQ(m_lookup.Result(), mrOk);
    EXPECT_EQ(m_lookup.KeyValue().toInt(), 2); // FEMMINA, first in name order
}

TEST_F(ExtLookupTest, StartsOnThePrefixIgnoringCaseAndAccents)
{
    m_lookup.Command = QStringLiteral(
        "SELECT K, NOME FROM (SELECT 1 AS K, 'NICOLA' AS NOME FROM RDB$DATABASE UNION ALL "
        "SELECT 2, 'NICCOLÒ ROSSI' FROM RDB$DATABASE UNION ALL SELECT 3, 'NICCOLO BIANCHI' FROM RDB$DATABASE) "
        "WHERE ##WHERE##");
    m_lookup.KeyField = QStringLiteral("K");
    const struct {
        const char* text;
        int startingField;
        int expectedKey;
    } cases[] = {
        {"niccolò", 1, 3}, // in name order BIANCHI comes before ROSSI
        {"NICCOLO R", 1, 2},
        {"nicola", 1, 1},
        {"zzz", 1, 3},      // not found: the first row
        {"niccolò r", -1, 3}, // no starting position asked
    };
    for (const auto& c : cases) {
        m_lookup.SetSearchString(QString::fromUtf8(c.text));
        QString boxText;
        Run(
            [&](TfmQxSearch& form) {
                boxText = form.edSearch()->text();
                form.accept();
            },
            c.startingField, {QString(), QStringLiteral("Nome")});
        EXPECT_EQ(m_lookup.KeyValue().toInt(), c.expectedKey) << c.text;
        if (c.startingField >= 0) {
            EXPECT_EQ(boxText, QString::fromUtf8(c.text));
        }
    }
}

TEST_F(ExtLookupTest, TheSearchFormIsRegisteredByName)
{
    std::unique_ptr<QWidget> form(QxCreateClass(QStringLiteral("TfmKbaSearch")));
    auto* search = qobject_cast<TfmKbaSearch*>(form.get());
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->PerformStartingPos()); // nothing asked, no list
    search->StartingPosPerform(0);
    EXPECT_TRUE(search->StartingPosRequested());
    EXPECT_FALSE(search->PerformStartingPos()); // no text, no list
}

} // namespace
} // namespace Qx::Kba
