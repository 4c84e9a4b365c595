#include "addon/uxconffile.h"

#include "framework/QxExceptions.h"
#include "framework/QxSaveFile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace Qx::Qxu::Internal {

namespace {

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.exists())
        return {};
    // A file there but not readable is not an empty one: saving over it
    // would lose what it holds.
    if (!f.open(QIODevice::ReadOnly))
        throw EQxError(QStringLiteral("Impossibile leggere le impostazioni in %1: %2")
                           .arg(QDir::toNativeSeparators(file), f.errorString()));
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeLines(const QString& file, const QStringList& lines)
{
    QString error;
    const QByteArray bytes = lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!QxWriteConfBytes(file, bytes, true, &error))
        throw EQxError(QStringLiteral("Impossibile salvare le impostazioni in %1: %2")
                           .arg(QDir::toNativeSeparators(file), error));
}

// The section name of a "[name]" line, or a null string.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

QString keyOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return QString();
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    return eq <= 0 ? QString() : t.left(eq).trimmed();
}

} // namespace

QStringList QxReadIniSection(const QString& file, const QString& section)
{
    QStringList found;
    bool inside = false;
    for (const QString& line : readLines(file)) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside && !keyOf(line).isEmpty())
            found << line.trimmed();
    }
    return found;
}

void QxWriteIniSection(const QString& file, const QString& section, const QStringList& lines)
{
    QStringList out = readLines(file);
    qsizetype start = -1; // the section's header line
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (sectionOf(out[i]).compare(section, Qt::CaseInsensitive) == 0) {
            start = i;
            break;
        }
    }
    if (start < 0) {
        if (!out.isEmpty() && !out.last().trimmed().isEmpty())
            out << QString();
        out << QLatin1Char('[') + section + QLatin1Char(']');
        start = out.size() - 1;
    }
    for (const QString& line : lines) {
        const QString key = keyOf(line);
        qsizetype end = start + 1;
        qsizetype at = -1;
        for (; end < out.size() && sectionOf(out[end]).isNull(); ++end) {
            if (keyOf(out[end]).compare(key, Qt::CaseInsensitive) == 0)
                at = end;
        }
        if (at >= 0) {
            out[at] = line;
        } else {
            // After the section's last setting, before the blank lines that
            // separate it from the next.
            qsizetype insertAt = end;
            while (insertAt > start + 1 && out[insertAt - 1].trimmed().isEmpty())
                --insertAt;
            out.insert(insertAt, line);
        }
    }
    writeLines(file, out);
}

QStringList QxReadConfLines(const QString& file)
{
    return readLines(file);
}

void QxWriteConfLines(const QString& file, const QStringList& lines)
{
    writeLines(file, lines);
}

bool QxWriteConfBytes(const QString& file, const QByteArray& bytes, bool ownerOnly, QString* error)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    // On the new file before anything is written into it.
    if (ownerOnly && fchmod(out.handle(), S_IRUSR | S_IWUSR) != 0) {
        out.cancelWriting();
        if (error)
            *error = QStringLiteral("impossibile limitarne l'accesso al proprietario");
        return false;
    }
    out.write(bytes);
    return QxCommitSaveFile(out, error);
}

QString QxFileStamp(const QString& file)
{
    struct stat info {};
    if (stat(QFile::encodeName(file).constData(), &info) != 0)
        return QStringLiteral("-1");
    return QStringLiteral("%1.%2:%3:%4:%5")
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec))
        .arg(qint64(info.st_size))
        .arg(quint64(info.st_dev))
        .arg(quint64(info.st_ino));
}

} // namespace Qx::Qxu::Internal
