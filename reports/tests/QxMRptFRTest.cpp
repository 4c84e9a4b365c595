// The engine around a catalogue report: loading by kind, export to a report
// file with the overwrite question, import as a new template or over the
// selected report, preview of the stored definition.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportFile.h"
#include "engine/report/QxReportPreview.h"
#include "reports/QxCRptTreeView.h"
#include "reports/QxCfrReport.h"
#include "reports/QxCfrDBDataset.h"
#include "reports/QxFMultiSelect.h"
#include "framework/TQxQueryCollection.h"
#include "reports/QxFRptTemplate.h"
#include "reports/QxMRptFR.h"
#include "reports/QxMRptTreeView.h"
#include "reports/tests/QxRptTestData.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPrinter>
#include <QTimer>

namespace Qx::Rpt::Test {
namespace {

class QxMRptFRTest : public QxRptTest {
protected:
    void SetUp() override
    {
        QxRptTest::SetUp();
        Folder(1001, 0, QStringLiteral("Classi"), true);
        Template(2001, 1001, QStringLiteral("Elenco"), ListReportBytes(), VariablesBytes(QStringLiteral("Classe 1A")));
        Template(2002, 1001, QStringLiteral("Vuoto"), ListReportBytes());
        Custom(3001, 2001, 1001, QStringLiteral("Mio elenco"), ListReportBytes());
        m_rows.SetFields({QStringLiteral("NOME")});
        m_rows.AddRow({QStringLiteral("Rossi Anna")});
        m_rows.AddRow({QStringLiteral("Bianchi Luca")});
        QxRptRegisterDataSet(QStringLiteral("ALUNNI"), &m_rows);
    }
    void TearDown() override
    {
        QxRptUnregisterDataSet(QStringLiteral("ALUNNI"));
        QxRptTest::TearDown();
    }
    TQxReportMemoryDataSet m_rows;
};

TEST_F(QxMRptFRTest, LoadsByKindAndAMissingReportAnswersFalse)
{
    TdmQxRptFR fr;
    fr.SetSQLConnection(&Conn());
    fr.SetRptImageIndex(kImgRptCustom);
    ASSERT_TRUE(fr.LoadReportFromQxDB(3001));
    EXPECT_EQ(fr.ReportName(), QStringLiteral("Mio elenco"));
    ASSERT_NE(fr.frReport().Dictionary().Find(QStringLiteral("TITOLO")), nullptr) << "the template's variables";
    fr.frReport().Clear();
    fr.SetRptImageIndex(kImgRptTemplate);
    ASSERT_TRUE(fr.LoadReportFromQxDB(2002));
    EXPECT_EQ(fr.frReport().Dictionary().Find(QStringLiteral("TITOLO")), nullptr) << "an empty variables blob: an empty dictionary";
    EXPECT_FALSE(fr.LoadReportFromQxDB(9999));
    Messages().expect(QStringLiteral("non è più nel catalogo"));
    fr.PreviewReportFromQxDB(9999, kImgRptTemplate);
    EXPECT_EQ(fr.Preview(), nullptr);
}

TEST_F(QxMRptFRTest, PreviewShowsTheRowsUnderTheReportsName)
{
    TdmQxRptFR fr;
    fr.SetSQLConnection(&Conn());
    fr.PreviewReportFromQxDB(2001, kImgRptTemplate);
    ASSERT_NE(fr.Preview(), nullptr);
    EXPECT_EQ(fr.Preview()->windowTitle(), QStringLiteral("Elenco"));
    const QString text = QxReportToText(fr.Preview()->Report());
    EXPECT_TRUE(text.contains(QStringLiteral("Classe 1A")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bianchi Luca")));
}

TEST_F(QxMRptFRTest, ExportAsksBeforeReplacingAndForcesTheExtension)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("Elenco.frf"));
    QFile(existing).open(QIODevice::WriteOnly);
    TdmQxRptFR fr;
    fr.SetSQLConnection(&Conn());
    QStringList offered;
    QStringList answers{existing, dir.filePath(QStringLiteral("altro.txt"))};
    fr.SaveFileName = [&](const QString&, const QString& proposed) {
        offered << proposed;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    Messages().expect(QStringLiteral("sostituire il report già esistente"), mrNo);
    fr.ExportReportFromQxDB(2001, kImgRptTemplate);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Elenco"), QStringLiteral("Elenco")})) << "No shows the dialog again";
    EXPECT_EQ(QFile(existing).size(), 0);
    const TQxReportFileContent written = QxReadReportFile(dir.filePath(QStringLiteral("altro.frf")));
    TQxReport back;
    back.LoadDefinition(written.Definition);
    EXPECT_EQ(back.Definition(), ListDefinition());
    EXPECT_TRUE(Messages().pending().isEmpty());
}

TEST_F(QxMRptFRTest, ImportMakesANewTemplateOrReplacesTheSelectedReport)
{
    QTemporaryDir dir;
    TQxReport source;
    source.Definition() = ListDefinition(QStringLiteral("Importato"));
    source.Dictionary().SetValue(QStringLiteral("Generale"), QStringLiteral("TITOLO"), QStringLiteral("'Da file'"));
    const QString path = dir.filePath(QStringLiteral("Registro.di classe.frf"));
    source.SaveToFile(path);
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();

    TQxRptTreeView tree;
    tree.SetCodAppl(QStringLiteral("KAT"));
    TdmQxRptFR* fr = tree.GetfrReport();
    fr->OpenFileName = [&](const QString&) { return path; };
    tree.SelectRpt(1001, kImgFolderCloseLocked);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfmQxRptTemplate*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->edDesc()->text(), QStringLiteral("Registro.di classe")) << "the name before the last dot";
        d->buOk()->click();
    });
    tree.DataModule()->Action(xRptImport)->trigger();
    EXPECT_EQ(Count(QStringLiteral("TYRPT_RPTTEMPLATE"), QStringLiteral("SYRPTDESC = 'Registro.di classe'")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BYRPTREPORT FROM TYRPT_RPTTEMPLATE WHERE SYRPTDESC = 'Registro.di classe'")).toByteArray(),
              bytes);

    tree.SelectRpt(3001, kImgRptCustom);
    Messages().expect(QStringLiteral("Confermare la sostituzione"), mrCancel);
    tree.DataModule()->Action(xRptImport)->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SYRPCDESC FROM TYRPC_RPTCUSTOM WHERE IYRPCID = 3001")).toString(), QStringLiteral("Mio elenco"));
    Messages().expect(QStringLiteral("Confermare la sostituzione"), mrOk);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfmQxRptTemplate*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->edDesc()->setText(QStringLiteral("Mio elenco nuovo"));
        d->buOk()->click();
    });
    tree.DataModule()->Action(xRptImport)->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BYRPCREPORT FROM TYRPC_RPTCUSTOM WHERE IYRPCID = 3001")).toByteArray(), bytes);
    EXPECT_EQ(tree.Selected()->text(0), QStringLiteral("Mio elenco nuovo"));

    // A damaged file changes nothing.
    QFile damaged(dir.filePath(QStringLiteral("rotto.frf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("QXFRF 1\ndefinition 999\n<report");
    damaged.close();
    const int before = Count(QStringLiteral("TYRPT_RPTTEMPLATE"));
    fr->OpenFileName = [&](const QString&) { return damaged.fileName(); };
    tree.SelectRpt(1001, kImgFolderCloseLocked);
    EXPECT_THROW(fr->ImportReportFromQxDB(0, 1001, &tree), EQxReportError);
    EXPECT_EQ(Count(QStringLiteral("TYRPT_RPTTEMPLATE")), before);
    EXPECT_TRUE(Messages().unexpected().isEmpty());
}

TEST_F(QxMRptFRTest, PrintGoesThroughThePrinterSetUp)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    TdmQxRptFR fr;
    fr.SetSQLConnection(&Conn());
    fr.PrintSetup = [](QPrinter&) { return false; };
    fr.PrintReportFromQxDB(2001, kImgRptTemplate);
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled print dialog prints nothing";
    fr.PrintSetup = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    fr.PrintReportFromQxDB(2001, kImgRptTemplate);
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(5) == "%PDF-");
}

TEST_F(QxMRptFRTest, ACancelledSelectionEndsTheReportSilently)
{
    QxRptRegisterForms();
    Exec(QStringLiteral("INSERT INTO TYRFO_RPTFOLDER (IYRFOID, SYRFODESC, ILOCKED) VALUES (1100, 'Zeta', 0)"));
    TQxQueryCollection rows;
    rows.SetConnection(&Conn());
    rows.SetCommandText(QStringLiteral("SELECT IYRFOID, SYRFODESC AS NOME FROM TYRFO_RPTFOLDER ORDER BY IYRFOID"));
    TQxfrDBDataSet selection(&rows);
    QxRptRegisterDataSet(QStringLiteral("ALUNNI"), &selection);
    TdmQxRptFR fr;
    fr.SetSQLConnection(&Conn());
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TfmQxMultiSelect*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr) << "the selection comes before the report";
        form->buCancel()->click();
    });
    fr.PreviewReportFromQxDB(2001, kImgRptTemplate);
    EXPECT_EQ(fr.Preview(), nullptr);

    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TfmQxMultiSelect*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->buOk()->click(); // nothing marked: every row
    });
    fr.PreviewReportFromQxDB(2001, kImgRptTemplate);
    ASSERT_NE(fr.Preview(), nullptr);
    const QString text = QxReportToText(fr.Preview()->Report());
    EXPECT_TRUE(text.contains(QStringLiteral("Classi")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zeta")));
    QxRptUnregisterForms();
    EXPECT_TRUE(Messages().unexpected().isEmpty());
}

TEST_F(QxMRptFRTest, ExtractReportName)
{
    EXPECT_EQ(TdmQxRptFR::ExtractReportName(QStringLiteral("/a/b/Elenco.frf")), QStringLiteral("Elenco"));
    EXPECT_EQ(TdmQxRptFR::ExtractReportName(QStringLiteral("/a.b/Elenco")), QString());
    EXPECT_EQ(TdmQxRptFR::ExtractReportName(QStringLiteral("x.y.frf")), QStringLiteral("x.y"));
}

} // namespace
} // namespace Qx::Rpt::Test
