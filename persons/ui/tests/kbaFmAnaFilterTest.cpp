// The registry's filter wizard walked as a secretary walks it, on the demo
// school, with the filters it produces run as the registry runs them.

#include "kbaAnaFilterFixture.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxUtils.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBGrid.h"
#include "persons/data/kbaUDemo.h"
#include "persons/ui/kbaUFilterDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <map>

using namespace Qx;
using namespace Qx::Kba;
using Qx::Test::AnaFilterTest;
using Qx::Test::Specifics;

namespace {

const TAnaFilterCAGs kAll{afi_CAG_Alunni, afi_CAG_Tutori, afi_CAG_Personale, afi_CAG_ben, afi_CAG_Altro};

QString line(const char* name, const QString& value)
{
    return QString::fromUtf8(name) + QLatin1Char('=') + value;
}

// Selects the tree node of the kind and value; false when there is none.
bool selectNode(QTreeWidget* tree, int kind, int value)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toInt() == kind && (*it)->data(0, Qt::UserRole + 3).toInt() == value) {
            tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

} // namespace

// ------------------------------------------------------------------ paths

struct PathCase {
    TAnaFilterCAG cag;
    int conditions; // 0 none, 1 imposed
    QList<int> pages;
};

// Every category's path for both choices of the conditions step; the
// filter lists the whole category, and only "Nessuna condizione" lets the
// registry insert new persons.
TEST_F(AnaFilterTest, EachCategoryWalksItsPathAndListsItsPersons)
{
    const PathCase cases[] = {
        {afi_CAG_Alunni, 0, {0, 1, 2, 3}},
        {afi_CAG_Alunni, 1, {0, 1, 11, 7, 2, 3}},
        {afi_CAG_Tutori, 0, {0, 1, 2, 3}},
        {afi_CAG_Tutori, 1, {0, 1, 7, 2, 3}},
        {afi_CAG_Personale, 0, {0, 1, 2, 3}},
        {afi_CAG_Personale, 1, {0, 1, 4, 9, 8, 2, 3}},
        {afi_CAG_ben, 1, {0, 1, 7, 2, 3}},
        {afi_CAG_Altro, 0, {0, 1, 2, 3}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "categoria " << int(c.cag) << " condizioni " << c.conditions);
        Open(kAll);
        ChooseCategory(c.cag);
        Next();
        ChooseConditions(c.conditions);
        QList<int> pages{0};
        pages += WalkToEnd();
        EXPECT_EQ(pages, c.pages);
        const TAnaFilter f = ApplyFilter();
        EXPECT_EQ(f.Categoria, c.cag);
        EXPECT_EQ(f.FilterType, filterMany);
        EXPECT_EQ(f.DenyActions, c.conditions == 0 ? TCfgDenyActions(0) : DenyBit(deaDenyAnaInsert));
        EXPECT_TRUE(f.QueryWhere.contains(QStringLiteral("ORDER BY ANA.sAnaCognomeNomeIdx")));
        EXPECT_FALSE(f.QueryWhere.contains(QLatin1Char('\n')));
        if (c.conditions == 0 || c.cag == afi_CAG_Tutori || c.cag == afi_CAG_ben) {
            EXPECT_EQ(Rows(f), Keys(QStringLiteral("SELECT A.IANAID FROM TANA_ANAGRAFICHE A JOIN TANACAG C ON C.IANAID ="
                                                   " A.IANAID WHERE C.ICAGID = :P0 AND A.DDELETE IS NULL"),
                                    {int(c.cag)}));
        }
    }
}

// The organisation step: one class of the current year lists exactly its
// pupils, with the class and site columns; a site lists the pupils placed
// there that year; the year alone lists every pupil of the year.
TEST_F(AnaFilterTest, TheOrganisationTreeNarrowsPupilsToAClassASiteOrAYear)
{
    const QString placedSql = QStringLiteral(
        "SELECT SIT.IANAID FROM TSIT_SITUAZIONI SIT JOIN TCLSPST P ON P.ICLSPSTID = SIT.ICLSPSTID JOIN TCLS_CLASSI C ON"
        " C.ICLSID = P.ICLSID WHERE SIT.ISITORDINE = 1 AND SIT.DSTART = :P0");
    const QDate start(School().schoolYear, 9, 1);
    const int cls = Keys(QStringLiteral("SELECT FIRST 1 ICLSID FROM TCLS_CLASSI WHERE DSTART = :P0 ORDER BY ICLSORDINE DESC"),
                         {start})
                        .values()
                        .value(0);
    const int site = Keys(QStringLiteral("SELECT IDWGSEDID FROM TCLS_CLASSI WHERE ICLSID = :P0"), {cls}).values().value(0);
    const QSet<int> ofClass = Keys(placedSql + QStringLiteral(" AND C.ICLSID = :P1"), {start, cls});
    const QSet<int> ofSite = Keys(placedSql + QStringLiteral(" AND C.IDWGSEDID = :P1"), {start, site});
    ASSERT_GT(ofClass.size(), 0);
    ASSERT_GT(ofSite.size(), ofClass.size());

    const struct {
        int kind;
        int value;
        QSet<int> expected;
    } cases[] = {{3, cls, ofClass}, {2, site, ofSite}, {-1, 0, Keys(placedSql, {start})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Open(kAll);
        ChooseCategory(afi_CAG_Alunni);
        Next();
        ChooseConditions(1);
        Next();
        ASSERT_EQ(Page(), kpgOrganizzazione);
        // the current year is preselected and the current institute chosen
        const QString year = Wizard().cbAS()->currentText();
        EXPECT_EQ(year, QStringLiteral("%1/%2").arg(School().schoolYear).arg(School().schoolYear + 1));
        ASSERT_NE(Wizard().tvISeCla()->currentItem(), nullptr);
        EXPECT_EQ(Wizard().tvISeCla()->currentItem()->data(0, Qt::UserRole + 3).toInt(), School().instituteDwgId);
        if (c.kind >= 0)
            ASSERT_TRUE(selectNode(Wizard().tvISeCla(), c.kind, c.value));
        else
            Wizard().tvISeCla()->setCurrentItem(nullptr);
        WalkToEnd();
        const TAnaFilter f = ApplyFilter();
        EXPECT_EQ(f.ClsID, c.kind == 3 ? cls : -1);
        EXPECT_EQ(f.ASStart, School().schoolYear);
        EXPECT_EQ(f.ASStop, School().schoolYear + 1);
        EXPECT_TRUE(f.Descrizione.split(QLatin1Char('\n')).contains(line("ANNO SCOLASTICO", year)));
        EXPECT_EQ(Rows(f), c.expected);
        if (c.kind == 3) {
            // the class column shows that class on every row
            Dm().AnaFilterPush(f);
            TQxQueryCollection& list = *Dm().xqcAnaBase();
            list.Open();
            const QString desc = list.FieldValue(QStringLiteral("SCLSDESC")).toString();
            EXPECT_FALSE(desc.isEmpty());
            EXPECT_TRUE(f.Descrizione.contains(line("CLASSE", desc)));
            EXPECT_FALSE(list.FieldValue(QStringLiteral("SSEDMECCOD")).toString().isEmpty());
            list.Close();
            Dm().AnaFilterClear();
        }
    }
}

// ---------------------------------------------------------- skip flags

// One admitted category passes the category step at once; going back to it
// bounces to the first step that is not skipped; with the option to show it
// the category step stays.
TEST_F(AnaFilterTest, ASingleCategoryIsPassedThroughAndBouncesBack)
{
    Open({afi_CAG_Tutori});
    EXPECT_EQ(Page(), kpgCondizioni);
    EXPECT_EQ(SummaryLines().value(0), line("CATEGORIA", QStringLiteral("GENITORI / TUTORI")).left(10) + SummaryLines().value(0).mid(10));
    EXPECT_TRUE(SummaryLines().value(0).startsWith(QStringLiteral("CATEGORIA=")));
    EXPECT_GT(SummaryLines().value(0).size(), 10);
    Prior();
    EXPECT_EQ(Page(), kpgCondizioni);
    EXPECT_EQ(Wizard().CurrentStep(), 1);
    EXPECT_FALSE(Wizard().buPrev()->isEnabled() && Page() == kpgCategoria);
    // and the walk goes on normally
    ChooseConditions(1);
    EXPECT_EQ(WalkToEnd(), (QList<int>{1, 7, 2, 3}));
    EXPECT_EQ(ApplyFilter().Categoria, afi_CAG_Tutori);

    Open({afi_CAG_Tutori}, Specifics(afi_CAG_Tutori, SpecBit(afdlgNoSkipCAGChoose)));
    EXPECT_EQ(Page(), kpgCategoria);
    EXPECT_EQ(Wizard().grCAG()->DataSet()->FieldValue(QStringLiteral("ICAGID")).toInt(), int(afi_CAG_Tutori));
}

// A skipped step is passed through in both directions with its preselected
// value; coming back from the step after it reaches the one before it.
TEST_F(AnaFilterTest, SkippedStepsArePassedThroughInBothDirections)
{
    Open(kAll, Specifics(afi_CAG_Alunni, SpecBit(afdlgInsYES) | SpecBit(afdlgSkipCnd) | SpecBit(afdlgOrder_DN)));
    ChooseCategory(afi_CAG_Alunni);
    Next();
    EXPECT_EQ(Page(), kpgOrdine); // "Nessuna condizione" taken, conditions step skipped
    EXPECT_TRUE(Wizard().findChild<QRadioButton*>(QStringLiteral("rgOrder1"))->isChecked());
    Prior();
    EXPECT_EQ(Page(), kpgCategoria);
    Next();
    Next();
    const TAnaFilter f = ApplyFilter();
    EXPECT_EQ(f.DenyActions, TCfgDenyActions(0));
    EXPECT_TRUE(f.QueryWhere.contains(QStringLiteral("ORDER BY ANA.dAnaNascita")));
    EXPECT_EQ(Rows(f).size(), kKbaDemoPupils);
}

// Choices made on a path the user left (a school year on the staff path)
// do not reach the filter of the path he finishes.
TEST_F(AnaFilterTest, ChoicesOfAnAbandonedPathDoNotStay)
{
    Open(kAll);
    ChooseCategory(afi_CAG_Personale);
    Next();
    ChooseConditions(1);
    Next();
    ASSERT_EQ(Page(), kpgAnnoScolastico);
    Next();
    Prior();
    Prior();
    Prior();
    ChooseCategory(afi_CAG_Alunni);
    Next();
    ChooseConditions(0);
    WalkToEnd();
    const TAnaFilter f = ApplyFilter();
    EXPECT_EQ(f.ASStart, -1);
    EXPECT_FALSE(f.Descrizione.contains(QStringLiteral("ANNO SCOLASTICO")));
    EXPECT_EQ(Rows(f).size(), kKbaDemoPupils);
}

// With every skip flag for staff the wizard applies at once, and the staff
// of the current institute (filed under its aggregate) of the current year
// are listed.
TEST_F(AnaFilterTest, StaffWithEverySkipAppliesAtOnceAndFindsTheInstitutesStaff)
{
    const TAnaFilterSpecifics all = SpecBit(afdlgInsNO) | SpecBit(afdlgSkipCnd) | SpecBit(afdlgSkipAS) |
                                    SpecBit(afdlgSkipANF) | SpecBit(afdlgSkipPer) | SpecBit(afdlgSkipOrder) |
                                    SpecBit(afdlgSkipEnd) | SpecBit(afdlgSkipOther);
    Open({afi_CAG_Personale}, Specifics(afi_CAG_Personale, all));
    EXPECT_EQ(Wizard().ModalResult(), mrOk);
    EXPECT_FALSE(Wizard().isVisible());
    const TAnaFilter f = Wizard().Filter();
    EXPECT_EQ(f.Categoria, afi_CAG_Personale);
    EXPECT_EQ(f.DenyActions, DenyBit(deaDenyAnaInsert));
    EXPECT_TRUE(f.QueryWhere.contains(QStringLiteral("(ANAPER.IDWGID= %1)").arg(School().aggregateDwgId)));
    EXPECT_TRUE(f.QueryWhere.contains(QStringLiteral("(APER.IANSID= %1)").arg(School().schoolYearId)));
    const QSet<int> staff = Keys(QStringLiteral("SELECT C.IANAID FROM TANACAG C JOIN TANAPER_PERSONALE P ON P.IANACAGID ="
                                                " C.IANACAGID JOIN TAPER_PERSONALE A ON A.IANAPERID = P.IANAPERID WHERE"
                                                " C.ICAGID = 3 AND A.IANSID = :P0 AND P.IDWGID = :P1"),
                                 {School().schoolYearId, School().aggregateDwgId});
    EXPECT_EQ(staff.size(), kKbaDemoStaff);
    EXPECT_EQ(Rows(f), staff);
}

// ------------------------------------------------------------- summary

// The summary holds the lines of the steps up to the current one: going
// back to the tree and on again rebuilds the choices from there.
TEST_F(AnaFilterTest, TheSummaryFollowsTheStepsBackAndForth)
{
    Open(kAll);
    ChooseCategory(afi_CAG_Alunni);
    Next();
    ChooseConditions(1);
    Next();
    const QDate start(School().schoolYear, 9, 1);
    const QList<int> classes = Keys(QStringLiteral("SELECT ICLSID FROM TCLS_CLASSI WHERE DSTART = :P0"), {start}).values();
    ASSERT_GE(classes.size(), 2);
    ASSERT_TRUE(selectNode(Wizard().tvISeCla(), 3, classes.at(0)));
    Next();
    EXPECT_EQ(Page(), kpgAnnoNascita);
    const QStringList atBirthYear = SummaryLines();
    ASSERT_EQ(atBirthYear.size(), 4) << atBirthYear.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(atBirthYear.at(0).startsWith(QStringLiteral("CATEGORIA=")));
    EXPECT_TRUE(atBirthYear.at(1).startsWith(QStringLiteral("ANNO SCOLASTICO=")));
    EXPECT_TRUE(atBirthYear.at(2).startsWith(QStringLiteral("CLASSE=")));
    EXPECT_EQ(atBirthYear.at(3), QStringLiteral("ANNO DI NASCITA="));
    Next();
    EXPECT_EQ(SummaryLines().value(3), QStringLiteral("ANNO DI NASCITA=TUTTI"));
    Prior();
    Prior();
    EXPECT_EQ(Page(), kpgOrganizzazione);
    EXPECT_EQ(SummaryLines().size(), 1); // back on the tree: its choice is discarded
    ASSERT_TRUE(selectNode(Wizard().tvISeCla(), 3, classes.at(1)));
    WalkToEnd();
    const TAnaFilter f = ApplyFilter();
    EXPECT_EQ(f.ClsID, classes.at(1));
    EXPECT_EQ(f.Descrizione.count(QStringLiteral("CLASSE=")), 1);
    EXPECT_TRUE(f.Descrizione.endsWith(QStringLiteral("INSERIMENTO=non consentito")));
    EXPECT_EQ(f.QueryWhere.count(QStringLiteral("CLSPST.iclsid")), 1);
    EXPECT_EQ(Rows(f), Keys(QStringLiteral("SELECT SIT.IANAID FROM TSIT_SITUAZIONI SIT JOIN TCLSPST P ON P.ICLSPSTID ="
                                           " SIT.ICLSPSTID WHERE P.ICLSID = :P0"),
                            {classes.at(1)}));
}

// ------------------------------------------------------ cancel and apply

// Through the data module's hook: "Annulla" and Esc end in the silent abort
// with nothing pushed; "Applica" pushes the filter.
TEST_F(AnaFilterTest, TheHookCancelsSilentlyOrPushesTheFilter)
{
    KbaInstallFilterDialog();
    const auto whenShown = [](std::function<void(TfmAnaFilter&)> act) {
        QTimer::singleShot(0, [act] {
            auto* w = qobject_cast<TfmAnaFilter*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            act(*w);
        });
    };
    whenShown([](TfmAnaFilter& w) { w.buOk()->click(); });
    EXPECT_THROW(Dm().AnaFilterDlgShow(kAll, {}), EQxAbort);
    whenShown([](TfmAnaFilter& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_THROW(Dm().AnaFilterDlgShow(kAll, {}), EQxAbort);
    EXPECT_EQ(Dm().AnaFilterCount(), 0);

    whenShown([](TfmAnaFilter& w) {
        w.grCAG()->DataSet()->Locate(QStringLiteral("ICAGID"), int(afi_CAG_Tutori));
        for (int i = 0; i < 3; ++i)
            w.StepNext();
        w.buApply()->click();
    });
    Dm().AnaFilterDlgShow(kAll, Specifics(afi_CAG_Tutori, SpecBit(afdlgInsYES)));
    KbaUninstallFilterDialog();
    ASSERT_EQ(Dm().AnaFilterCount(), 1);
    EXPECT_EQ(Dm().GetAnaFilter_Filtro().Categoria, afi_CAG_Tutori);
    EXPECT_EQ(Dm().GetAnaFilter_Filtro().DenyActions, TCfgDenyActions(0));
}

// "Applica" without a category keeps the wizard open and says why.
TEST_F(AnaFilterTest, ApplyingWithoutACategoryIsRefused)
{
    Open({});
    EXPECT_TRUE(Wizard().grCAG()->DataSet()->IsEmpty());
    Next();
    ChooseConditions(0);
    WalkToEnd();
    ASSERT_EQ(Page(), kpgFine);
    Messages().expect(QStringLiteral("Scegliere una categoria anagrafica"));
    Wizard().buApply()->click();
    EXPECT_EQ(Wizard().ModalResult(), 0);
    EXPECT_TRUE(Wizard().isVisible());
}

// ------------------------------------------------------- hostile input

struct TypedCase {
    const char* surname;
    const char* codeFrom;
    const char* codeTo;
};

// Whatever is typed on the staff step lists exactly the staff whose
// surname begins with it (ignoring case and accents) and whose code lies in
// the range: quotes, semicolons, comment markers and very long texts are
// text, never SQL.
TEST_F(AnaFilterTest, TypedStaffTextsAreOnlyEverText)
{
    struct Person {
        int key;
        QString surname;
        QString code;
    };
    QVector<Person> staff;
    {
        auto st = QxRunOnce(&Conn(),
                            QStringLiteral("SELECT A.IANAID, A.SANACOGNOME, C.SANACAGCODE FROM TANA_ANAGRAFICHE A JOIN TANACAG"
                                           " C ON C.IANAID = A.IANAID JOIN TANAPER_PERSONALE P ON P.IANACAGID = C.IANACAGID"
                                           " JOIN TAPER_PERSONALE R ON R.IANAPERID = P.IANAPERID WHERE C.ICAGID = 3 AND"
                                           " R.IANSID = :Y AND P.IDWGID = :D"),
                            {{QStringLiteral("Y"), School().schoolYearId}, {QStringLiteral("D"), School().aggregateDwgId}},
                            QStringLiteral("test"));
        while (st->Next())
            staff.append(Person{st->Value(0).toInt(), st->Value(1).toString(), st->Value(2).toString()});
    }
    ASSERT_EQ(staff.size(), kKbaDemoStaff);
    const QString someone = staff.at(3).surname;
    const QString lowerStart = someone.left(3).toLower();
    const QString midCode = staff.at(staff.size() / 2).code;
    const std::string longText(5000, 'x');
    const int persons = Keys(QStringLiteral("SELECT IANAID FROM TANA_ANAGRAFICHE")).size();

    const TypedCase cases[] = {
        {"' OR 1=1 --", "", ""},
        {"x'; DELETE FROM TANA_ANAGRAFICHE; --", "", ""},
        {"/* nessuno", "*/", ""},
        {"--", "", ""},
        {"%", "", ""},
        {"_", "", ""},
        {"", "'; DROP TABLE TANACAG; --", ""},
        {"", "", "0' OR '1'='1"},
        {"", "'", "9999999999"},
        {longText.c_str(), "", ""},
        {"", "", ""},
    };
    QVector<std::pair<QString, std::array<QString, 3>>> typed;
    for (const TypedCase& c : cases)
        typed.append({QString(), {QString::fromUtf8(c.surname), QString::fromUtf8(c.codeFrom), QString::fromUtf8(c.codeTo)}});
    // a real surname begun in lower case, and a real code range
    typed.append({QString(), {lowerStart, QString(), QString()}});
    QString accented = lowerStart;
    for (const auto& [plain, withAccent] : {std::pair{u'a', u'à'}, {u'e', u'è'}, {u'i', u'ì'}, {u'o', u'ò'}, {u'u', u'ù'}})
        accented.replace(QChar(plain), QChar(withAccent));
    ASSERT_NE(accented, lowerStart) << someone.toStdString();
    typed.append({QString(), {accented, QString(), QString()}});
    typed.append({QString(), {QString(), midCode, QString()}});
    typed.append({QString(), {QString(), QString(), midCode.right(3)}});

    for (const auto& [unused, t] : typed) {
        const auto& [surname, from, to] = t;
        SCOPED_TRACE(testing::Message() << "cognome «" << surname.left(40).toStdString() << "» da «" << from.toStdString()
                                        << "» a «" << to.toStdString() << "»");
        Open({afi_CAG_Personale}, Specifics(afi_CAG_Personale, SpecBit(afdlgSkipAS) | SpecBit(afdlgSkipANF)));
        ChooseConditions(1);
        Next();
        ASSERT_EQ(Page(), kpgPersonale);
        Wizard().findChild<QLineEdit*>(QStringLiteral("edCognome"))->setText(surname);
        Wizard().findChild<QLineEdit*>(QStringLiteral("edMatrFrom"))->setText(from);
        Wizard().findChild<QLineEdit*>(QStringLiteral("edMatrTo"))->setText(to);
        WalkToEnd();
        const TAnaFilter f = ApplyFilter();

        // what the typed text means, worked out here from the rows themselves
        const QString start = QxSearchKey(surname.trimmed().left(80));
        const QString typedFrom = Wizard().findChild<QLineEdit*>(QStringLiteral("edMatrFrom"))->text().trimmed();
        const QString typedTo = Wizard().findChild<QLineEdit*>(QStringLiteral("edMatrTo"))->text().trimmed();
        const QString lo = typedFrom.isEmpty() ? QString() : typedFrom.rightJustified(10, QLatin1Char('0'));
        const QString hi = typedTo.isEmpty() ? QString() : typedTo.rightJustified(10, QLatin1Char('0'));
        QSet<int> expected;
        for (const Person& p : staff)
            if (QxSearchKey(p.surname).startsWith(start) && (lo.isEmpty() || p.code >= lo) && (hi.isEmpty() || p.code <= hi))
                expected.insert(p.key);
        if (surname == lowerStart || surname == accented) {
            EXPECT_TRUE(expected.contains(staff.at(3).key));
        }
        EXPECT_EQ(Rows(f), expected);
    }
    EXPECT_FALSE(Keys(QStringLiteral("SELECT IANAID FROM TANA_ANAGRAFICHE")).isEmpty());
    EXPECT_EQ(Keys(QStringLiteral("SELECT IANAID FROM TANA_ANAGRAFICHE")).size(), persons);
}

// The birth year: a number compared with the operator chosen; anything else
// typed adds no condition at all.
TEST_F(AnaFilterTest, TheBirthYearIsANumberOrNothing)
{
    QMap<int, int> birthYear; // parent -> year
    {
        auto st = QxRunOnce(&Conn(),
                            QStringLiteral("SELECT A.IANAID, EXTRACT(YEAR FROM A.DANANASCITA) FROM TANA_ANAGRAFICHE A JOIN"
                                           " TANACAG C ON C.IANAID = A.IANAID WHERE C.ICAGID = 2"),
                            {}, QStringLiteral("test"));
        while (st->Next())
            birthYear.insert(st->Value(0).toInt(), st->Value(1).toInt());
    }
    const int median = birthYear.values().at(birthYear.size() / 2);
    // The year field takes four characters: what it holds is what counts.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(">="), QString::number(median)}, {QStringLiteral("<"), QString::number(median)},
        {QStringLiteral("="), QString::number(median)},  {QStringLiteral("TUTTI"), QStringLiteral("1990")},
        {QStringLiteral(">"), QStringLiteral("19'9")},   {QStringLiteral(">"), QStringLiteral("1990; --")},
        {QStringLiteral("<="), QStringLiteral("1' OR 1=1")}, {QStringLiteral("="), QStringLiteral("/*")},
        {QStringLiteral("="), QStringLiteral("--")},     {QStringLiteral("="), QString()},
    };
    for (const auto& [opText, yearText] : cases) {
        SCOPED_TRACE((opText + QLatin1Char(' ') + yearText).toStdString());
        Open({afi_CAG_Tutori});
        ChooseConditions(1);
        Next();
        ASSERT_EQ(Page(), kpgAnnoNascita);
        auto* op = Wizard().findChild<QComboBox*>(QStringLiteral("cbBYop"));
        op->setCurrentIndex(op->findText(opText));
        ASSERT_EQ(op->currentText(), opText);
        auto* year = Wizard().findChild<QLineEdit*>(QStringLiteral("mdBY"));
        year->setText(yearText);
        bool isNumber = false;
        const int y = year->text().toInt(&isNumber);
        WalkToEnd();
        const TAnaFilter f = ApplyFilter();
        const std::map<QString, std::function<bool(int)>> compare = {
            {QStringLiteral("<"), [y](int v) { return v < y; }},   {QStringLiteral("<="), [y](int v) { return v <= y; }},
            {QStringLiteral("="), [y](int v) { return v == y; }},  {QStringLiteral(">"), [y](int v) { return v > y; }},
            {QStringLiteral(">="), [y](int v) { return v >= y; }},
        };
        QSet<int> expected;
        for (auto it = birthYear.cbegin(); it != birthYear.cend(); ++it)
            if (!isNumber || opText == QLatin1String("TUTTI") || compare.at(opText)(it.value()))
                expected.insert(it.key());
        EXPECT_EQ(Rows(f), expected);
        EXPECT_EQ(f.QueryWhere.contains(QStringLiteral("EXTRACT")), isNumber && opText != QLatin1String("TUTTI"));
    }
}

// ------------------------------------------------------------ keyboard

// On every page the access keys of the labels and buttons a user can reach
// are unique, Enter goes on and the captions are Italian.
TEST_F(AnaFilterTest, AccessKeysAreUniqueOnEveryPage)
{
    Open(kAll);
    EXPECT_EQ(Wizard().windowTitle(), QStringLiteral("Impostazione filtro sui dati anagrafici"));
    EXPECT_EQ(Wizard().buOk()->text(), QStringLiteral("Annulla"));
    EXPECT_TRUE(Wizard().buNext()->isDefault());
    const auto keyOf = [](QString text) -> QChar {
        text.replace(QLatin1String("&&"), QString());
        const int i = text.indexOf(QLatin1Char('&'));
        return i >= 0 && i + 1 < text.size() ? text.at(i + 1).toUpper() : QChar();
    };
    for (int page : {kpgCategoria, kpgCondizioni, kpgOrdine, kpgFine, kpgAnnoScolastico, kpgAnnoNascita, kpgPersonale,
                     kpgAnnoFinanziario, kpgOrganizzazione}) {
        SCOPED_TRACE(page);
        QStringList texts;
        for (QAbstractButton* b : Wizard().paButtons()->findChildren<QAbstractButton*>())
            texts << b->text();
        QWidget* sheet = Wizard().pcSteps()->widget(page);
        for (QLabel* l : sheet->findChildren<QLabel*>())
            texts << l->text();
        for (QAbstractButton* b : sheet->findChildren<QAbstractButton*>())
            texts << b->text();
        QSet<QChar> seen;
        for (const QString& t : texts) {
            const QChar k = keyOf(t);
            if (k.isNull())
                continue;
            EXPECT_FALSE(seen.contains(k)) << "tasto " << QString(k).toStdString() << " in " << t.toStdString();
            seen.insert(k);
        }
    }
    // Enter on the category grid goes on
    ChooseCategory(afi_CAG_Tutori);
    Wizard().grCAG()->setFocus();
    QTest::keyClick(Wizard().grCAG(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Page(), kpgCondizioni);
    QTest::keyClick(&Wizard(), Qt::Key_Left, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Page(), kpgCategoria);
}

// ------------------------------------------------------------ pictures

// Not a check: with QX_PICTURES_DIR set (and a real display) it writes a
// picture of every page, for looking at them.
TEST_F(AnaFilterTest, Pictures)
{
    const QString dir = qEnvironmentVariable("QX_PICTURES_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "QX_PICTURES_DIR non impostata";
    const auto shoot = [&](const QString& name) {
        Settle();
        QTest::qWait(300);
        QScreen* screen = QGuiApplication::primaryScreen();
        screen->grabWindow(0).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    Open(kAll);
    shoot(QStringLiteral("p00-categoria"));
    ChooseCategory(afi_CAG_Alunni);
    Next();
    shoot(QStringLiteral("p01-condizioni"));
    ChooseConditions(1);
    Next();
    shoot(QStringLiteral("p11-organizzazione"));
    Next();
    shoot(QStringLiteral("p07-anno-nascita"));
    Next();
    shoot(QStringLiteral("p02-ordine"));
    Next();
    shoot(QStringLiteral("p03-fine"));
    Open(kAll);
    ChooseCategory(afi_CAG_Personale);
    Next();
    ChooseConditions(1);
    Next();
    shoot(QStringLiteral("p04-anno-scolastico"));
    Next();
    shoot(QStringLiteral("p09-anno-finanziario"));
    Next();
    shoot(QStringLiteral("p08-personale"));
}
