#include "engine/report/QxReportFile.h"

#include "engine/report/QxReportError.h"
#include "framework/QxSaveFile.h"

#include <QFile>

namespace Qx {

namespace {

const QByteArray kMagic = QByteArrayLiteral("QXFRF 1\n");

[[noreturn]] void Damaged()
{
    throw EQxReportError(QStringLiteral("Il file non è un report valido oppure è danneggiato."));
}

void PutSection(QByteArray& out, const char* name, const QByteArray& data)
{
    out += name;
    out += ' ';
    out += QByteArray::number(data.size());
    out += '\n';
    out += data;
    out += '\n';
}

QByteArray TakeSection(const QByteArray& in, qsizetype& pos, const QByteArray& name)
{
    const QByteArray head = name + ' ';
    if (in.mid(pos, head.size()) != head)
        Damaged();
    pos += head.size();
    const qsizetype eol = in.indexOf('\n', pos);
    if (eol < 0 || eol - pos > 12 || eol == pos)
        Damaged();
    bool ok = false;
    const qlonglong n = in.mid(pos, eol - pos).toLongLong(&ok);
    pos = eol + 1;
    if (!ok || n < 0 || n > in.size() - pos - 1 || in.at(pos + n) != '\n')
        Damaged();
    QByteArray data = in.mid(pos, n);
    pos += n + 1;
    return data;
}

} // namespace

QByteArray QxPackReportFile(const TQxReportFileContent& content)
{
    QByteArray out = kMagic;
    PutSection(out, "definition", content.Definition);
    PutSection(out, "dictionary", content.Dictionary);
    return out;
}

TQxReportFileContent QxUnpackReportFile(const QByteArray& bytes)
{
    if (!bytes.startsWith(kMagic)) {
        if (bytes.trimmed().startsWith('<'))
            return {bytes, {}};
        if (bytes.startsWith("QXFRF "))
            throw EQxReportError(
                QStringLiteral("Il file report è di una versione più recente di quella supportata: aggiornare il programma."));
        Damaged();
    }
    qsizetype pos = kMagic.size();
    TQxReportFileContent content;
    content.Definition = TakeSection(bytes, pos, "definition");
    content.Dictionary = TakeSection(bytes, pos, "dictionary");
    if (pos != bytes.size())
        Damaged();
    return content;
}

TQxReportFileContent QxReadReportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQxReportError(QStringLiteral("Impossibile aprire il file report \"%1\": %2").arg(path, file.errorString()));
    return QxUnpackReportFile(file.readAll());
}

void QxWriteReportFile(const QString& path, const TQxReportFileContent& content)
{
    QString error;
    if (!QxWriteWholeFile(path, QxPackReportFile(content), &error))
        throw EQxReportError(QStringLiteral("Impossibile scrivere il file report \"%1\": %2").arg(path, error));
}

} // namespace Qx
