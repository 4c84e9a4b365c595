#include "framework/QxSaveFile.h"

namespace Qx {

bool QxCommitSaveFile(QSaveFile& file, QString* error)
{
    const bool flushed = file.flush();
    const QString reason = file.errorString();
    if (!flushed)
        file.cancelWriting();
    const bool committed = file.commit(); // after cancelWriting: discards the new file
    if (flushed && committed)
        return true;
    if (error)
        *error = flushed ? file.errorString() : reason;
    return false;
}

bool QxWriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return QxCommitSaveFile(file, error);
}

bool TQxWholeFile::open(OpenMode mode)
{
    if (!m_file.open(mode)) {
        setErrorString(m_file.errorString());
        return false;
    }
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

qint64 TQxWholeFile::writeData(const char* data, qint64 length)
{
    if (!m_error.isEmpty())
        return -1;
    if (m_file.write(data, length) != length) {
        m_error = m_file.errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("scrittura incompleta (disco pieno?)");
        return -1;
    }
    return length;
}

bool TQxWholeFile::Commit(QString* error)
{
    QIODevice::close();
    if (m_error.isEmpty())
        return QxCommitSaveFile(m_file, error);
    m_file.cancelWriting();
    m_file.commit();
    if (error)
        *error = m_error;
    return false;
}

} // namespace Qx
