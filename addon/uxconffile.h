#pragma once
// The two shapes of settings file the communication settings use, read and
// written whole: an INI file of which one section is edited (everything else
// kept as it stands) and a plain list of KEY=value lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Qx::Qxu::Internal {

// The "key=value" lines of [section] (name compared ignoring case).
QStringList QxReadIniSection(const QString& file, const QString& section);
// Sets the given "key=value" lines in [section], creating file or section;
// other sections, keys, comments and blank lines stay. Raises EQxError.
// Reading a missing file gives nothing; one that is there but cannot be read
// raises EQxError, so that nobody saves over settings they could not see.
void QxWriteIniSection(const QString& file, const QString& section, const QStringList& lines);

QStringList QxReadConfLines(const QString& file);
void QxWriteConfLines(const QString& file, const QStringList& lines); // raises EQxError

// Replaces file with bytes in one step; ownerOnly makes it readable and
// writable by its owner only (settings holding passwords).
bool QxWriteConfBytes(const QString& file, const QByteArray& bytes, bool ownerOnly, QString* error);

// Modification time, size and file identity, or "-1" when missing: a file
// replaced within the same instant still differs.
QString QxFileStamp(const QString& file);

} // namespace Qx::Qxu::Internal
