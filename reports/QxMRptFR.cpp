#include "reports/QxMRptFR.h"

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportPreview.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "reports/QxCfrDBDataset.h"
#include "reports/QxCRptTreeView.h"
#include "reports/QxFRptTemplate.h"
#include "reports/QxMRptCatalog.h"
#include "reports/QxURptConst.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace Qx::Rpt {

namespace {
const QString kFrfFilter = QStringLiteral("File Report (*.frf)");
}

TdmQxRptFR::TdmQxRptFR(QObject* parent) : QObject(parent)
{
    SaveFileName = [](const QString& dir, const QString& proposed) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Esporta il report"),
                                            QDir(dir).filePath(proposed), kFrfFilter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    OpenFileName = [](const QString& dir) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Importa un report"), dir, kFrfFilter);
    };
    PrintSetup = [](QPrinter& printer) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    };
}

TdmQxRptFR::~TdmQxRptFR()
{
    delete m_preview;
}

QString TdmQxRptFR::ExtractReportName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

bool TdmQxRptFR::LoadReportFromQxDB(int id)
{
    TQxRptStored stored;
    if (!TdmQxRptCatalog(m_connection).Read(m_kind, id, stored))
        return false;
    if (!stored.report.isEmpty())
        m_report.LoadDefinition(stored.report);
    m_name = stored.name;
    if (!stored.variables.isEmpty())
        m_report.LoadDictionary(stored.variables);
    return true;
}

bool TdmQxRptFR::Load(int id, int kind)
{
    SetRptImageIndex(kind);
    m_report.Clear();
    m_name.clear();
    if (LoadReportFromQxDB(id))
        return true;
    QxMessageDlg(QStringLiteral("Il report non è più nel catalogo (o non esiste più il modello da cui deriva)."), mtWarning, mbOk);
    return false;
}

bool TdmQxRptFR::frReportBeginDoc()
{
    for (const TQxReportPage& page : m_report.Definition().Pages)
        for (const TQxReportBand& band : page.Bands) {
            if (band.Kind != TQxBandKind::MasterData)
                continue;
            if (auto* selection = dynamic_cast<TQxfrDBDataSet*>(m_report.FindDataSet(band.DataSet)))
                return selection->ShowForm() == mrOk;
        }
    return true;
}

void TdmQxRptFR::PreviewReportFromQxDB(int id, int kind)
{
    if (!Load(id, kind) || !frReportBeginDoc())
        return;
    m_report.Definition().Title = m_name;
    delete m_preview;
    auto* preview = new TQxReportPreview;
    preview->setObjectName(QStringLiteral("frPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(m_name);
    m_preview = preview;
    try {
        if (!preview->Prepare(m_report)) {
            delete preview;
            return;
        }
    } catch (...) {
        delete preview;
        throw;
    }
    preview->resize(900, 700);
    preview->show();
}

void TdmQxRptFR::PrintReportFromQxDB(int id, int kind)
{
    if (!Load(id, kind) || !frReportBeginDoc())
        return;
    TQxPreparedReport prepared;
    try {
        prepared = m_report.Prepare();
    } catch (const EQxReportCancelled&) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_name);
    if (!PrintSetup(printer))
        return;
    QxPrintReport(prepared, printer, printer.fromPage() > 0 ? printer.fromPage() : 1, printer.toPage());
}

void TdmQxRptFR::ExportReportFromQxDB(int id, int kind)
{
    if (!Load(id, kind))
        return;
    for (;;) {
        QString path = SaveFileName(SaveDir, m_name);
        if (path.isEmpty())
            return;
        if (!path.endsWith(QLatin1String(".frf"), Qt::CaseInsensitive))
            path = QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".frf");
        if (QFileInfo::exists(path)
            && QxDocMessageBox(QStringLiteral("Conferma sostituzione report"), QStringLiteral("sostituire il report già esistente ?"),
                               MB_YESNO | MB_ICONQUESTION)
                   != mrYes)
            continue;
        m_report.SaveToFile(path);
        return;
    }
}

void TdmQxRptFR::ImportReportFromQxDB(int reportId, int folderId, TQxRptTreeView* tree)
{
    const QString path = OpenFileName(OpenDir);
    if (path.isEmpty())
        return;
    m_report.Clear();
    m_report.LoadFromFile(path); // a damaged or foreign file is refused here
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQxError(QStringLiteral("Impossibile leggere il file %1: %2").arg(path, file.errorString()));
    const QByteArray report = file.readAll();
    const QByteArray variables = m_report.SaveDictionary();
    if (reportId <= 0) {
        InsertRptTemplate(nullptr, folderId, ExtractReportName(path), report, variables, tree);
        return;
    }
    if (QxDocMessageBox(QStringLiteral("Conferma"), QStringLiteral("Confermare la sostituzione del report già presente ?"),
                        MB_OKCANCEL | MB_ICONQUESTION)
        != mrOk)
        return;
    EditRptTemplate(nullptr, reportId, report, variables, tree);
}

} // namespace Qx::Rpt
