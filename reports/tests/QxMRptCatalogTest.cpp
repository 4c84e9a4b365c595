// The catalogue's statements on a real database: what an application sees,
// and changes that are refused because they would orphan other rows.

#include "framework/QxExceptions.h"
#include "reports/QxMRptCatalog.h"
#include "reports/QxURptConst.h"
#include "reports/tests/QxRptTestData.h"

namespace Qx::Rpt::Test {
namespace {

class QxMRptCatalogTest : public QxRptTest {
protected:
    void SetUp() override
    {
        QxRptTest::SetUp();
        App(2, QStringLiteral("ALT"));
        Folder(1001, 0, QStringLiteral("Classi"), true);
        Folder(1002, 1001, QStringLiteral("Registri"), true);
        Folder(1003, 0, QStringLiteral("Solo altrove"), false, {2});
        Template(2001, 1001, QStringLiteral("Elenco alunni"), ListReportBytes(), VariablesBytes(QStringLiteral("Classe")));
        Custom(3001, 2001, 1002, QStringLiteral("Elenco mio"), QByteArrayLiteral("copia"));
    }
    TdmQxRptCatalog Catalog() { return TdmQxRptCatalog(&Conn()); }
};

TEST_F(QxMRptCatalogTest, ListsOnlyTheApplicationsFoldersAndReports)
{
    const auto folders = Catalog().Folders(QStringLiteral("KAT"));
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0].id, 1001);
    EXPECT_EQ(folders[0].parentId, 0) << "a top-level folder comes back with parent 0";
    EXPECT_TRUE(folders[0].locked);
    EXPECT_EQ(folders[1].parentId, 1001);
    const auto reports = Catalog().Reports(QStringLiteral("KAT"));
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].kind, kImgRptTemplate);
    EXPECT_EQ(reports[1].kind, kImgRptCustom);
    EXPECT_EQ(reports[1].name, QStringLiteral("Elenco mio"));
    EXPECT_TRUE(Catalog().Reports(QStringLiteral("NONE")).isEmpty());
}

TEST_F(QxMRptCatalogTest, ACustomReportReadsItsTemplatesVariables)
{
    TQxRptStored stored;
    ASSERT_TRUE(Catalog().Read(kImgRptCustom, 3001, stored));
    EXPECT_EQ(stored.report, QByteArrayLiteral("copia"));
    EXPECT_EQ(stored.variables, VariablesBytes(QStringLiteral("Classe")));
    EXPECT_EQ(stored.templateId, 2001);
    EXPECT_FALSE(Catalog().Read(kImgRptTemplate, 9999, stored)) << "a missing report answers false";
}

TEST_F(QxMRptCatalogTest, NewFolderWritesFolderAndLinkTogether)
{
    const int id = Catalog().InsertFolder(QStringLiteral("KAT"), 1001, QStringLiteral("Nuova"), false);
    EXPECT_EQ(Count(QStringLiteral("TYRFO_RPTFOLDER"), QStringLiteral("IYRFOID = %1 AND IYRFOID_P = 1001 AND ILOCKED = 0").arg(id)), 1);
    EXPECT_EQ(Count(QStringLiteral("TYAPVRFO"), QStringLiteral("IYRFOID = %1 AND IYAPPID = 1").arg(id)), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICNTID FROM PYGETID('TYRFO_RPTFOLDER')")).toInt(), id);

    const int before = Count(QStringLiteral("TYRFO_RPTFOLDER"));
    try {
        Catalog().InsertFolder(QStringLiteral("XYZ"), 0, QStringLiteral("Persa"), false);
        FAIL() << "an unknown application code is refused";
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("codice applicazione non trovato XYZ"));
    }
    EXPECT_EQ(Count(QStringLiteral("TYRFO_RPTFOLDER")), before);
}

TEST_F(QxMRptCatalogTest, FoldersAndTemplatesStillInUseAreNotDeleted)
{
    // A sub-folder only another application sees, and a report in it.
    Folder(1004, 1003, QStringLiteral("Nascosta"), false, {2});
    EXPECT_FALSE(Catalog().FolderDeleteRefusal(1003).isEmpty());
    EXPECT_THROW(Catalog().DeleteFolder(1003), EQxError);
    EXPECT_EQ(Count(QStringLiteral("TYRFO_RPTFOLDER"), QStringLiteral("IYRFOID = 1003")), 1);
    EXPECT_FALSE(Catalog().FolderDeleteRefusal(1002).isEmpty()) << "it holds a custom report";

    Catalog().DeleteFolder(1004);
    EXPECT_EQ(Count(QStringLiteral("TYAPVRFO"), QStringLiteral("IYRFOID = 1004")), 0);
    EXPECT_EQ(Count(QStringLiteral("TYRFO_RPTFOLDER"), QStringLiteral("IYRFOID = 1004")), 0);

    EXPECT_TRUE(Catalog().DeleteRefusal(kImgRptTemplate, 2001).contains(QStringLiteral("1 report personalizzati")));
    EXPECT_THROW(Catalog().Delete(kImgRptTemplate, 2001), EQxError);
    EXPECT_EQ(Count(QStringLiteral("TYRPT_RPTTEMPLATE")), 1);
    Catalog().Delete(kImgRptCustom, 3001);
    Catalog().Delete(kImgRptTemplate, 2001);
    EXPECT_EQ(Count(QStringLiteral("TYRPT_RPTTEMPLATE")), 0);
}

TEST_F(QxMRptCatalogTest, ACustomReportNeedsItsTemplate)
{
    EXPECT_THROW(Catalog().InsertCustom(0, 1001, QStringLiteral("Orfano"), QByteArray("x")), EQxError);
    EXPECT_EQ(Count(QStringLiteral("TYRPC_RPTCUSTOM")), 1);
}

TEST_F(QxMRptCatalogTest, RenameWritesTheNameAndReplaceTheStreams)
{
    Catalog().Rename(kImgRptTemplate, 2001, QStringLiteral("Elenco della classe"));
    TQxRptStored stored;
    ASSERT_TRUE(Catalog().Read(kImgRptTemplate, 2001, stored));
    EXPECT_EQ(stored.name, QStringLiteral("Elenco della classe"));
    EXPECT_EQ(stored.report, ListReportBytes()) << "a plain rename keeps the streams";

    Catalog().Replace(kImgRptCustom, 3001, QStringLiteral("Importato"), QByteArray("nuovo"), QByteArray("ignorato"));
    ASSERT_TRUE(Catalog().Read(kImgRptCustom, 3001, stored));
    EXPECT_EQ(stored.name, QStringLiteral("Importato"));
    EXPECT_EQ(stored.report, QByteArrayLiteral("nuovo"));
    EXPECT_EQ(stored.variables, VariablesBytes(QStringLiteral("Classe"))) << "a custom report never writes variables";
}

TEST_F(QxMRptCatalogTest, PropertiesOfBothKinds)
{
    const QStringList t = Catalog().Properties(kImgRptTemplate, 2001);
    EXPECT_EQ(t.value(0), QStringLiteral("INFORMAZIONI TECNICHE"));
    EXPECT_EQ(t.value(2), QStringLiteral("ID REPORT :    2001 (template)"));
    EXPECT_EQ(t.value(4), QStringLiteral("VERSIONE :    n.a."));
    EXPECT_EQ(t.value(5), QString());
    EXPECT_EQ(t.value(7), QStringLiteral("NOME CARTELLA :    Classi"));
    EXPECT_FALSE(t.join(QLatin1Char('\n')).contains(QStringLiteral("NULLO")));
    const QStringList c = Catalog().Properties(kImgRptCustom, 3001);
    EXPECT_EQ(c.value(2), QStringLiteral("ID REPORT :    3001 (custom)"));
    EXPECT_TRUE(c.contains(QStringLiteral("NOME TEMPLATE :    Elenco alunni")));
    const QStringList none = Catalog().Properties(kImgRptCustom, 9999);
    EXPECT_EQ(none, (QStringList{QStringLiteral("CAN'T FIND INFO FOR:"), QStringLiteral("Report ID: 9999"),
                                 QStringLiteral("Report Type: 5")}));
}

TEST_F(QxMRptCatalogTest, MoveChangesTheFolderOfOneKind)
{
    EXPECT_EQ(Catalog().Move(kImgRptCustom, 3001, 1001), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IYRFOID FROM TYRPC_RPTCUSTOM WHERE IYRPCID = 3001")).toInt(), 1001);
    EXPECT_EQ(Catalog().Move(kImgRptCustom, 2001, 1001), 0) << "the template's id is no custom report";
}

} // namespace
} // namespace Qx::Rpt::Test
