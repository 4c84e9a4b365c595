#include "framework/QxSqlText.h"

#include <QRegularExpression>

namespace Qx {

namespace {

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a quoted text or comment starting at i, or i when none
// starts there.
qsizetype skipQuotedOrComment(const QString& sql, qsizetype i)
{
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < sql.size()) {
            if (sql.at(j) == c) {
                if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return sql.size();
    }
    if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return i;
}

// The text with quoted parts and comments blanked out, same length.
QString codeOnly(const QString& sql)
{
    QString out = sql;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype next = skipQuotedOrComment(sql, i);
        if (next != i) {
            for (qsizetype k = i; k < next; ++k)
                out[k] = QLatin1Char(' ');
            i = next;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace

QStringList QxParamNames(const QString& sql)
{
    QStringList names;
    for (const QString& name : QxToPositional(sql).placeholders)
        if (!names.contains(name))
            names.append(name);
    return names;
}

QxPositionalSql QxToPositional(const QString& sql)
{
    QxPositionalSql out;
    out.text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype next = skipQuotedOrComment(sql, i);
        if (next != i) {
            out.text += QStringView(sql).mid(i, next - i);
            i = next;
            continue;
        }
        if (sql.at(i) == QLatin1Char(':') && i + 1 < sql.size() && isIdentChar(sql.at(i + 1))
            && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            qsizetype j = i + 1;
            while (j < sql.size() && isIdentChar(sql.at(j)))
                ++j;
            out.placeholders.append(sql.mid(i + 1, j - i - 1).toUpper());
            out.offsets.append(out.text.size());
            out.text += QLatin1Char('?');
            i = j;
            continue;
        }
        out.text += sql.at(i);
        ++i;
    }
    return out;
}

QxStatementTarget QxStatementTargetOf(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(INSERT\s+INTO|UPDATE\s+OR\s+INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+("?)([A-Za-z0-9_$]+)\2)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(codeOnly(sql));
    if (!m.hasMatch())
        return {};
    const QString verb = m.captured(1).toUpper();
    QxStatementTarget target;
    target.table = m.captured(3).toUpper();
    if (verb.startsWith(QLatin1String("INSERT")) || verb.contains(QLatin1String("OR")))
        target.kind = skInsert;
    else if (verb.startsWith(QLatin1String("UPDATE")))
        target.kind = skUpdate;
    else
        target.kind = skDelete;
    return target;
}

QString QxSelectMainTable(const QString& sql)
{
    const QString code = codeOnly(sql);
    int depth = 0;
    static const QRegularExpression fromRe(QStringLiteral(R"(\bFROM\s+("?)([A-Za-z0-9_$]+)\1)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (c == QLatin1Char('F') || c == QLatin1Char('f'))
                 && (i == 0 || !isIdentChar(code.at(i - 1)))) {
            const auto m = fromRe.match(code, i, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch())
                return m.captured(2).toUpper();
        }
    }
    return {};
}

QString QxKeyColumnOf(const QString& table)
{
    QString name = table.toUpper();
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    if (underscore > 0)
        name.truncate(underscore);
    return QStringLiteral("I") + name + QStringLiteral("ID");
}

QString QxSingleRowKeyParam(const QString& sql)
{
    const QxStatementTarget target = QxStatementTargetOf(sql);
    if (target.kind != skUpdate && target.kind != skDelete)
        return {};
    static const QRegularExpression where(QStringLiteral(R"(\bWHERE\s*\(?\s*("?)([A-Za-z0-9_$]+)\1\s*=\s*:([A-Za-z0-9_$]+)\s*\)?\s*;?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = where.match(codeOnly(sql));
    if (!m.hasMatch() || m.captured(2).compare(QxKeyColumnOf(target.table), Qt::CaseInsensitive) != 0)
        return {};
    return m.captured(3).toUpper();
}

QString QxCollapseBlanks(const QString& text)
{
    QString out = text;
    while (out.contains(QLatin1String("  ")))
        out.replace(QLatin1String("  "), QLatin1String(" "));
    while (out.contains(QLatin1String("\r\n\r\n")))
        out.replace(QLatin1String("\r\n\r\n"), QLatin1String("\r\n"));
    return out;
}

QString QxTidySql(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    qsizetype codeStart = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype next = skipQuotedOrComment(sql, i);
        if (next == i) {
            ++i;
            continue;
        }
        out += QxCollapseBlanks(sql.mid(codeStart, i - codeStart));
        out += QStringView(sql).mid(i, next - i);
        codeStart = i = next;
    }
    out += QxCollapseBlanks(sql.mid(codeStart));
    return out;
}

QString QxLikeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString QxSearchCollated(const QString& expression)
{
    return expression + QStringLiteral(" COLLATE UNICODE_CI_AI");
}

bool QxIsIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') && c != QLatin1Char('$'))
            return false;
    return !name.at(0).isDigit();
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

struct TopWord {
    QString word; // upper case
    qsizetype at;
};

// The words of the text outside quotes, parentheses and comments.
QVector<TopWord> topLevelWords(const QString& sql)
{
    QVector<TopWord> words;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == QLatin1Char('(')) {
            ++depth, ++i;
        } else if (c == QLatin1Char(')')) {
            --depth, ++i;
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < sql.size() && isWordChar(sql.at(end)))
                ++end;
            if (depth == 0)
                words.append({sql.mid(i, end - i).toUpper(), i});
            i = end;
        } else {
            ++i;
        }
    }
    return words;
}

} // namespace

qsizetype QxOrderByListStart(const QString& sql)
{
    const QVector<TopWord> words = topLevelWords(sql);
    for (qsizetype w = words.size() - 1; w > 0; --w) {
        if (words[w].word != QLatin1String("BY") || words[w - 1].word != QLatin1String("ORDER"))
            continue;
        qsizetype start = words[w].at + 2;
        while (start < sql.size() && sql.at(start).isSpace())
            ++start;
        return start;
    }
    return -1;
}

QxSelectParts QxSplitSelect(const QString& sql)
{
    static const QStringList refused = {QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("UNION"),
                                        QStringLiteral("PLAN"),  QStringLiteral("ROWS"),   QStringLiteral("FETCH"),
                                        QStringLiteral("OFFSET"), QStringLiteral("FIRST"), QStringLiteral("SKIP"),
                                        QStringLiteral("WITH"),  QStringLiteral("FOR")};
    QxSelectParts parts;
    const QVector<TopWord> words = topLevelWords(sql);
    if (words.isEmpty() || words.first().word != QLatin1String("SELECT"))
        return parts;
    qsizetype where = -1;
    qsizetype order = -1;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString& word = words[w].word;
        if (refused.contains(word))
            return parts;
        if (word == QLatin1String("WHERE")) {
            if (where >= 0 || order >= 0)
                return parts;
            where = words[w].at;
        } else if (word == QLatin1String("ORDER") && w + 1 < words.size() && words[w + 1].word == QLatin1String("BY")) {
            if (order >= 0)
                return parts;
            order = words[w].at;
        }
    }
    const qsizetype bodyEnd = order >= 0 ? order : sql.size();
    parts.head = (where >= 0 ? sql.left(where) : sql.left(bodyEnd)).trimmed();
    if (where >= 0)
        parts.where = sql.mid(where + 5, bodyEnd - where - 5).trimmed();
    if (order >= 0)
        parts.orderBy = sql.mid(QxOrderByListStart(sql)).trimmed();
    parts.ok = true;
    return parts;
}

QString QxLeadingAscendingOrder(const QString& orderBy)
{
    static const QRegularExpression leading(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_$]*(?:\\.[A-Za-z_][A-Za-z0-9_$]*)?)(\\s+ASC(?:ENDING)?)?\\s*(,|$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = leading.match(orderBy);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString QxSelectFrom(const QxSelectParts& parts, const QString& expression, const QString& param)
{
    QString text = parts.head + QStringLiteral(" WHERE ");
    if (!parts.where.isEmpty())
        text += QStringLiteral("(") + parts.where + QStringLiteral(") AND ");
    text += expression + QStringLiteral(" >= :") + param;
    if (!parts.orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + parts.orderBy;
    return text;
}

} // namespace Qx
