#include "engine/report/QxReportCommand.h"

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExport.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace Qx {

namespace {

const char* kUsage =
    "Uso: report export --file F.frf --format pdf|html|rtf|txt|csv|png|jpeg|bmp|gif|svg --out PERCORSO "
    "[--dataset NOME=SQL]... [--var NOME=VALORE]... [--max-rows N] [--images CARTELLA] [--dpi N]";

struct TArgs {
    QString File, Format, Out, Images;
    qint64 MaxRows = TQxReportSqlDataSet::kDefaultMaxRows;
    int Dpi = 0; // pictures and SVG; 0: the exports' own
    std::vector<std::pair<QString, QString>> DataSets, Vars;
};

// The resolutions a picture export may be asked for.
constexpr int kMinDpi = 24;
constexpr int kMaxDpi = 1200;

bool SplitPair(const QString& text, std::pair<QString, QString>& pair)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    pair = {text.left(eq).trimmed(), text.mid(eq + 1)};
    return !pair.first.isEmpty();
}

QString Parse(QStringList args, TArgs& a)
{
    if (args.value(0) == QLatin1String("report"))
        args.removeFirst();
    if (args.value(0) == QLatin1String("export"))
        args.removeFirst();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& opt = args[i];
        if (i + 1 >= args.size())
            return QStringLiteral("Manca il valore dell'opzione %1.").arg(opt);
        const QString value = args[++i];
        std::pair<QString, QString> pair;
        if (opt == QLatin1String("--file"))
            a.File = value;
        else if (opt == QLatin1String("--format"))
            a.Format = value;
        else if (opt == QLatin1String("--out"))
            a.Out = value;
        else if (opt == QLatin1String("--images"))
            a.Images = value;
        else if (opt == QLatin1String("--max-rows")) {
            bool ok = false;
            a.MaxRows = value.toLongLong(&ok);
            if (!ok || a.MaxRows < 1)
                return QStringLiteral("Valore non valido per --max-rows: atteso un numero intero positivo.");
        }
        else if (opt == QLatin1String("--dpi")) {
            bool ok = false;
            a.Dpi = value.toInt(&ok);
            if (!ok || a.Dpi < kMinDpi || a.Dpi > kMaxDpi)
                return QStringLiteral("Valore non valido per --dpi: atteso un numero intero tra %1 e %2.").arg(kMinDpi).arg(kMaxDpi);
        }
        else if (opt == QLatin1String("--dataset") || opt == QLatin1String("--var")) {
            if (!SplitPair(value, pair))
                return QStringLiteral("Valore non valido per %1: atteso NOME=VALORE.").arg(opt);
            (opt == QLatin1String("--dataset") ? a.DataSets : a.Vars).push_back(pair);
        } else
            return QStringLiteral("Opzione sconosciuta: %1.").arg(opt);
    }
    if (a.File.isEmpty() || a.Format.isEmpty() || a.Out.isEmpty())
        return QStringLiteral("Le opzioni --file, --format e --out sono obbligatorie.");
    return {};
}

// The output may replace neither the report it is made from nor the
// database it reads.
void CheckOutput(const TArgs& a, const QSqlDatabase& db, QStringList databases)
{
    const QString out = QxCanonicalTarget(a.Out);
    const auto same = [&out](const QString& path) { return !path.isEmpty() && QxCanonicalTarget(path) == out; };
    if (same(a.File))
        throw EQxReportError(QStringLiteral("Il file di uscita \"%1\" è il report stesso: scegliere un altro percorso.").arg(a.Out));
    if (db.isValid())
        databases << db.databaseName();
    for (const QString& database : databases)
        if (same(database))
            throw EQxReportError(QStringLiteral("Il file di uscita \"%1\" è il database: scegliere un altro percorso.").arg(a.Out));
}

// Every --var names a variable of the report's dictionary.
void CheckVariables(const TArgs& a, const TQxReport& report)
{
    for (const auto& [name, value] : a.Vars)
        if (!report.Dictionary().Find(name)) {
            QStringList known;
            for (const auto& category : report.Dictionary().Categories)
                for (const auto& variable : category.Variables)
                    known << variable.Name;
            throw EQxReportError(known.isEmpty()
                                     ? QStringLiteral("Variabile sconosciuta: %1 (il report non ha variabili).").arg(name)
                                     : QStringLiteral("Variabile sconosciuta: %1 (il report definisce: %2).").arg(name, known.join(QStringLiteral(", "))));
        }
}

} // namespace

QString QxCanonicalTarget(const QString& path)
{
    const QFileInfo info(path);
    const QString existing = info.canonicalFilePath();
    if (!existing.isEmpty())
        return existing;
    // A file still to be written: its folder resolved, its name as given.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

bool QxReportExportNeedsDatabase(const QStringList& args)
{
    return args.contains(QStringLiteral("--dataset"));
}

int QxReportExportCommand(const QStringList& args, QSqlDatabase db, QTextStream& out, QTextStream& err,
                          const TQxReportCommandAccess& access)
{
    TArgs a;
    const QString wrong = Parse(args, a);
    TQxExportFormat format = TQxExportFormat::Pdf;
    if (wrong.isEmpty() && !QxExportFormatFromName(a.Format, format)) {
        err << QStringLiteral("Formato di esportazione sconosciuto: %1.").arg(a.Format) << '\n' << kUsage << '\n';
        return 2;
    }
    if (!wrong.isEmpty()) {
        err << wrong << '\n' << kUsage << '\n';
        return 2;
    }
    try {
        CheckOutput(a, db, access.Databases);
        TQxReport report;
        report.LoadFromFile(a.File);
        CheckVariables(a, report);
        if (!a.Images.isEmpty())
            report.SetImageFolder(a.Images);
        std::vector<std::unique_ptr<TQxReportSqlDataSet>> dataSets;
        for (const auto& [name, sql] : a.DataSets) {
            if (!db.isValid() || !db.isOpen())
                throw EQxReportError(QStringLiteral("Nessun database aperto per i dati \"%1\".").arg(name));
            if (access.CheckStatement)
                access.CheckStatement(sql);
            dataSets.push_back(std::make_unique<TQxReportSqlDataSet>(db, sql, a.MaxRows));
            dataSets.back()->SetMask(access.Mask);
            report.AddDataSet(name, dataSets.back().get());
        }
        for (const auto& [name, value] : a.Vars)
            report.SetVariable(name, value);
        TQxExportOptions options;
        options.Title = report.Definition().Title;
        if (a.Dpi > 0)
            options.Dpi = a.Dpi;
        const TQxPreparedReport prepared = report.Prepare();
        // A report that prints nothing without data writes no file (a file
        // of one blank page would say otherwise).
        if (prepared.PageCount() == 0) {
            out << QStringLiteral("Il report non ha pagine da stampare (nessun dato): nessun file scritto.") << '\n';
            return 0;
        }
        const QStringList files = QxExport(prepared, format, a.Out, options);
        const int pages = prepared.PageCount();
        out << QStringLiteral("Report esportato: %1 %2 in %3 file (%4).")
                   .arg(pages)
                   .arg(pages == 1 ? QStringLiteral("pagina") : QStringLiteral("pagine"))
                   .arg(files.size())
                   .arg(files.join(QStringLiteral(", ")))
            << '\n';
        return 0;
    } catch (const EQxReportCancelled&) {
        err << QStringLiteral("Report annullato.") << '\n';
    } catch (const EQxBase& e) {
        err << e.message() << '\n';
    }
    return 1;
}

} // namespace Qx
