#pragma once
// Catalogue rows written straight into the test database, and small report
// definitions.

#include "engine/report/QxReportEngine.h"
#include "testsupport/QxDbTest.h"

#include <QByteArray>

namespace Qx::Rpt::Test {

class QxRptTest : public Qx::Test::QxDbTest {
protected:
    // A folder linked to the applications given (1 = "KAT").
    void Folder(int id, int parent, const QString& name, bool locked, QList<int> apps = {1})
    {
        Exec(QStringLiteral("INSERT INTO TYRFO_RPTFOLDER (IYRFOID, IYRFOID_P, SYRFODESC, ILOCKED) VALUES (?, ?, ?, ?)"),
             {id, parent > 0 ? QVariant(parent) : QVariant(QMetaType(QMetaType::Int)), name, locked ? 1 : 0});
        for (int app : apps)
            Exec(QStringLiteral("INSERT INTO TYAPVRFO (IYAPVRFOID, IYAPPID, IYRFOID) VALUES (?, ?, ?)"), {id * 10 + app, app, id});
    }
    void Template(int id, int folder, const QString& name, const QByteArray& report = {}, const QByteArray& vars = {})
    {
        Exec(QStringLiteral("INSERT INTO TYRPT_RPTTEMPLATE (IYRPTID, IYRFOID, SYRPTDESC, BYRPTREPORT, BYRPTVAR) VALUES (?, ?, ?, ?, ?)"),
             {id, folder, name, report, vars});
    }
    void Custom(int id, int tpl, int folder, const QString& name, const QByteArray& report = {})
    {
        Exec(QStringLiteral("INSERT INTO TYRPC_RPTCUSTOM (IYRPCID, IYRPTID, IYRFOID, SYRPCDESC, BYRPCREPORT) VALUES (?, ?, ?, ?, ?)"),
             {id, tpl, folder, name, report});
    }
    void App(int id, const QString& code)
    {
        Exec(QStringLiteral("INSERT INTO TYAPP_APPLICATION (IYAPPID, SYAPPCOD) VALUES (?, ?)"), {id, code});
    }
};

// A one-band list over the data set "ALUNNI": one line per row with the
// field NOME; the variable TITOLO in the title.
inline TQxReportDefinition ListDefinition(const QString& title = QStringLiteral("Elenco"))
{
    TQxReportObject header;
    header.Text = QStringLiteral("[TITOLO]");
    header.Width = 190;
    TQxReportObject line;
    line.Text = QStringLiteral("[NOME]");
    line.Width = 190;
    TQxReportBand titleBand;
    titleBand.Kind = TQxBandKind::ReportTitle;
    titleBand.Name = QStringLiteral("Titolo");
    titleBand.Height = 8;
    titleBand.Objects << header;
    TQxReportBand data;
    data.Kind = TQxBandKind::MasterData;
    data.Name = QStringLiteral("Righe");
    data.Height = 6;
    data.DataSet = QStringLiteral("ALUNNI");
    data.Objects << line;
    TQxReportDefinition def;
    def.Title = title;
    TQxReportPage page;
    page.Bands << titleBand << data;
    def.Pages << page;
    return def;
}

inline QByteArray ListReportBytes()
{
    TQxReport report;
    report.Definition() = ListDefinition();
    return report.SaveDefinition();
}

inline QByteArray VariablesBytes(const QString& title)
{
    TQxReport report;
    report.Dictionary().SetValue(QStringLiteral("Generale"), QStringLiteral("TITOLO"), QLatin1Char('\'') + title + QLatin1Char('\''));
    return report.SaveDictionary();
}

} // namespace Qx::Rpt::Test
