#include "db/QxSqlScript.h"

#include "base/QxExceptions.h"

#include <QRegularExpression>

namespace Qx::Internal {

namespace {

class Splitter {
public:
    explicit Splitter(const QString& script) : m_text(script) {}

    QList<QxSqlScriptItem> run()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                copyQuoted(c);
            else if (startsWith(QStringLiteral("--")))
                lineComment();
            else if (startsWith(QStringLiteral("/*")))
                blockComment();
            else if (startsWith(m_terminator))
                endStatement();
            else
                take();
        }
        if (!m_current.trimmed().isEmpty())
            fail(QStringLiteral("istruzione senza terminatore \"%1\"").arg(m_terminator), m_startLine);
        return m_items;
    }

private:
    bool startsWith(const QString& s) const { return QStringView(m_text).mid(m_pos).startsWith(s); }

    void take()
    {
        const QChar c = m_text.at(m_pos++);
        if (m_current.trimmed().isEmpty() && !c.isSpace())
            m_startLine = m_line;
        if (c == QLatin1Char('\n'))
            ++m_line;
        m_current += c;
    }

    void copyQuoted(QChar quote)
    {
        const int startLine = m_line;
        take();
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("testo tra virgolette non chiuso"), startLine);
            const QChar c = m_text.at(m_pos);
            take();
            if (c == quote) {
                if (m_pos < m_text.size() && m_text.at(m_pos) == quote)
                    take();  // doubled quote inside the text
                else
                    return;
            }
        }
    }

    void lineComment()
    {
        int end = m_text.indexOf(QLatin1Char('\n'), m_pos);
        if (end < 0)
            end = m_text.size();
        const QString comment = m_text.mid(m_pos, end - m_pos);
        static const QRegularExpression step(QStringLiteral("^--@step\\s+([A-Za-z0-9_]+)\\s*$"));
        const QRegularExpressionMatch m = step.match(comment.trimmed());
        if (m.hasMatch()) {
            if (!m_current.trimmed().isEmpty())
                fail(QStringLiteral("passo dentro un'istruzione"), m_line);
            m_items.append({QxSqlScriptItem::Kind::Step, m.captured(1), m_line});
            m_current.clear();
        }
        m_pos = end;
    }

    void blockComment()
    {
        const int end = m_text.indexOf(QStringLiteral("*/"), m_pos + 2);
        if (end < 0)
            fail(QStringLiteral("commento non chiuso"), m_line);
        m_line += QStringView(m_text).mid(m_pos, end - m_pos).count(QLatin1Char('\n'));
        m_pos = end + 2;
        m_current += QLatin1Char(' ');
    }

    void endStatement()
    {
        m_pos += m_terminator.size();
        const QString statement = m_current.trimmed();
        m_current.clear();
        if (statement.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = setTerm.match(statement);
        if (m.hasMatch()) {
            m_terminator = m.captured(1);
            return;
        }
        m_items.append({QxSqlScriptItem::Kind::Statement, statement, m_startLine});
    }

    [[noreturn]] void fail(const QString& what, int line) const
    {
        throw EQxInternalError(QStringLiteral("Script SQL non valido alla riga %1: %2").arg(line).arg(what));
    }

    const QString& m_text;
    int m_pos = 0;
    int m_line = 1;
    int m_startLine = 1;
    QString m_terminator = QStringLiteral(";");
    QString m_current;
    QList<QxSqlScriptItem> m_items;
};

} // namespace

QList<QxSqlScriptItem> QxSplitSqlScript(const QString& script)
{
    return Splitter(script).run();
}

} // namespace Qx::Internal
