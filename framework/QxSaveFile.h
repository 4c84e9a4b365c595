#pragma once
// Files written whole or not at all. QSaveFile writes beside the target and
// renames over it on commit, but a buffered write that fails only when the
// buffer is flushed (a full disk) still commits a truncated file: the flush
// is checked first.

#include "framework/qx_framework_export.h"

#include <QSaveFile>

namespace Qx {

// Flushes and commits; on any failure discards the new file, keeps the old
// one and returns false with the reason in error.
QX_FRAMEWORK_EXPORT bool QxCommitSaveFile(QSaveFile& file, QString* error = nullptr);

// Writes bytes to path that way; false on failure, with the reason in error.
QX_FRAMEWORK_EXPORT bool QxWriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A device for writers that ignore short writes (QTextStream, image and
// vector writers): written through a QSaveFile, refusing the whole file when
// any write comes up short.
class QX_FRAMEWORK_EXPORT TQxWholeFile : public QIODevice {
public:
    explicit TQxWholeFile(const QString& path) : m_file(path) {}
    bool open(OpenMode mode) override; // write only; false with errorString()
    QString fileName() const { return m_file.fileName(); }
    // Replaces the target with what was written; false, the target left as
    // it was, when anything failed.
    bool Commit(QString* error);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    QSaveFile m_file;
    QString m_error;
};

} // namespace Qx
