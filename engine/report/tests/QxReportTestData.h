#pragma once
// Shared fixtures of the report tests: sample data sets, sample files and
// reading PDFs back with poppler's tools.

#include "engine/report/QxReportDataSet.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace Qx::Test {

inline QString SamplePath(const char* name) { return QStringLiteral(QX_REPORT_SAMPLES "/") + QLatin1String(name); }

// Pupils of three classes, with accented names and some long notes.
inline void FillPupils(TQxReportMemoryDataSet& ds, int perClass)
{
    ds.SetFields({QStringLiteral("sClasse"), QStringLiteral("sCognome"), QStringLiteral("sNome"), QStringLiteral("dNascita"),
                  QStringLiteral("sNote"), QStringLiteral("lRipetente"), QStringLiteral("nMedia")});
    const QStringList surnames{QStringLiteral("Bellò"), QStringLiteral("Carità"), QStringLiteral("D'Alì"),
                               QStringLiteral("Esposito"), QStringLiteral("Ferrè"), QStringLiteral("Gallì")};
    const QStringList names{QStringLiteral("Niccolò"), QStringLiteral("Mattia"), QStringLiteral("Zoë"),
                            QStringLiteral("Andrea"), QStringLiteral("Noemi")};
    int n = 0;
    for (const char* cls : {"1A", "2B", "3C"})
        for (int i = 0; i < perClass; ++i, ++n)
            ds.AddRow({QString::fromLatin1(cls), surnames[n % surnames.size()] + QString::number(n), names[n % names.size()],
                       QDate(2010, 1, 1).addDays(n * 13),
                       n % 7 == 0 ? QStringLiteral("Certificato medico per l'attività sportiva consegnato; "
                                                   "esonero parziale dall'educazione fisica perché in riabilitazione.")
                                  : QString(),
                       n % 9 == 0, 6.0 + (n % 5) * 0.5});
}

inline QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const QString& pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline int PdfPages(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline QString PdfFonts(const QString& pdf) { return RunTool(QStringLiteral("pdffonts"), {pdf}); }

// Whether every entry of the cross-reference table points at its object
// (readers quietly rebuild a broken table, so they do not tell).
inline bool PdfXrefIsExact(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray d = file.readAll();
    const qsizetype start = d.lastIndexOf("startxref");
    const qsizetype xref = d.mid(start + 9).trimmed().split('\n').value(0).toLongLong();
    const QList<QByteArray> head = d.mid(xref, 40).split('\n').value(1).split(' ');
    if (d.mid(xref, 4) != "xref" || head.size() < 2)
        return false;
    const qsizetype table = d.indexOf('\n', d.indexOf('\n', xref) + 1) + 1;
    for (int i = 0; i < head[1].toInt(); ++i) {
        const QByteArray entry = d.mid(table + qsizetype(i) * 20, 20);
        const QByteArray object = QByteArray::number(head[0].toInt() + i) + " 0 obj";
        if (entry.size() < 18 || (entry[17] == 'n' && d.mid(entry.left(10).toLongLong(), object.size()) != object))
            return false;
    }
    return true;
}

} // namespace Qx::Test
