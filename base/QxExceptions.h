#pragma once
// Failures of the framework and the modules: exceptions carrying an Italian
// message. EQxAbort is the silent abort: it unwinds to the event loop (and,
// inside a save, rolls the save back) without showing anything.

#include "base/qx_base_export.h"

#include <QString>
#include <exception>
#include <string>

namespace Qx {

class QX_BASE_EXPORT EQxBase : public std::exception {
public:
    explicit EQxBase(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A failure the user can understand and act on (refused input, database error).
class QX_BASE_EXPORT EQxError : public EQxBase {
public:
    explicit EQxError(QString message, int code = 0) : EQxBase(std::move(message)), m_code(code) {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

// A statement left a mandatory column empty. The form that knows the
// column's caption names it to the user.
class QX_BASE_EXPORT EQxMissingValue : public EQxError {
public:
    EQxMissingValue(QString message, QString column, QString detail)
        : EQxError(std::move(message)), m_column(std::move(column)), m_detail(std::move(detail)) {}
    const QString& column() const noexcept { return m_column; }
    const QString& detail() const noexcept { return m_detail; } // the database's own words

private:
    QString m_column;
    QString m_detail;
};

enum class TQxSeverity { Information, Warning, Error };

class QX_BASE_EXPORT EQxException : public EQxBase {
public:
    EQxException(QString message, TQxSeverity severity, int code = 0)
        : EQxBase(std::move(message)), m_severity(severity), m_code(code) {}
    TQxSeverity severity() const noexcept { return m_severity; }
    int code() const noexcept { return m_code; }

private:
    TQxSeverity m_severity;
    int m_code;
};

// A broken promise inside the program itself.
class QX_BASE_EXPORT EQxInternalError : public EQxBase {
public:
    explicit EQxInternalError(QString message) : EQxBase(std::move(message)) {}
};

// The silent abort.
class QX_BASE_EXPORT EQxAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operazione annullata"; }
};

[[noreturn]] inline void Abort() { throw EQxAbort(); }

} // namespace Qx
