#include "engine/report/QxReportCommand.h"

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExport.h"

#include <memory>
#include <vector>

namespace Qx {

namespace {

const char* kUsage =
    "Uso: report export --file F.frf --format pdf|html|rtf|txt|csv|png|jpeg|bmp|gif|svg --out PERCORSO "
    "[--dataset NOME=SQL]... [--var NOME=VALORE]...";

struct TArgs {
    QString File, Format, Out;
    std::vector<std::pair<QString, QString>> DataSets, Vars;
};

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

} // namespace

int QxReportExportCommand(const QStringList& args, QSqlDatabase db, QTextStream& out, QTextStream& err)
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
        TQxReport report;
        report.LoadFromFile(a.File);
        std::vector<std::unique_ptr<TQxReportSqlDataSet>> dataSets;
        for (const auto& [name, sql] : a.DataSets) {
            if (!db.isValid() || !db.isOpen())
                throw EQxReportError(QStringLiteral("Nessun database aperto per i dati \"%1\".").arg(name));
            dataSets.push_back(std::make_unique<TQxReportSqlDataSet>(db, sql));
            report.AddDataSet(name, dataSets.back().get());
        }
        for (const auto& [name, value] : a.Vars)
            report.SetVariable(name, value);
        TQxExportOptions options;
        options.Title = report.Definition().Title;
        const TQxPreparedReport prepared = report.Prepare();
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
