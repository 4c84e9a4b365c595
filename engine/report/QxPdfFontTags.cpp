#include "engine/report/QxPdfFontTags.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <optional>

namespace Qx {

namespace {

// One object of the file: where it starts, and its dictionary (what stands
// before a stream, if any) as text; bytes and Latin-1 characters match one
// to one, so positions carry over.
struct TPdfObject {
    qsizetype offset = 0;
    QString dictionary;
};

struct TXref {
    qsizetype keywordPos = 0; // the "xref" keyword
    qsizetype tablePos = 0;   // where the entries start
    int first = 0;
    QList<qsizetype> offsets; // -1 for a free entry
};

std::optional<qsizetype> NumberAt(const QByteArray& text, qsizetype pos)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    qsizetype end = pos;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    bool ok = false;
    const qsizetype value = text.mid(pos, end - pos).toLongLong(&ok);
    return ok ? std::optional<qsizetype>(value) : std::nullopt;
}

std::optional<TXref> ReadXref(const QByteArray& text)
{
    const qsizetype start = text.lastIndexOf("startxref");
    const std::optional<qsizetype> xref = start < 0 ? std::nullopt : NumberAt(text, start + 9);
    if (!xref || text.mid(*xref, 4) != "xref")
        return std::nullopt; // a cross-reference stream: left alone
    static const QRegularExpression header(QStringLiteral("^xref\\s+(\\d+)\\s+(\\d+)\\s*\\n"));
    const auto head = header.match(QString::fromLatin1(text.mid(*xref, 40)));
    if (!head.hasMatch())
        return std::nullopt;
    TXref result;
    result.keywordPos = *xref;
    result.first = head.captured(1).toInt();
    const int count = head.captured(2).toInt();
    result.tablePos = *xref + head.capturedLength(0);
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = text.mid(result.tablePos + qsizetype(i) * 20, 20);
        if (entry.size() < 18)
            return std::nullopt;
        result.offsets.append(entry.at(17) == 'n' ? entry.left(10).toLongLong() : -1);
    }
    // A file written in several sections (incremental updates) is not ours.
    if (!text.mid(result.tablePos + qsizetype(count) * 20).trimmed().startsWith("trailer"))
        return std::nullopt;
    return result;
}

QHash<int, TPdfObject> ReadObjects(const QByteArray& text, const TXref& xref)
{
    QHash<int, TPdfObject> objects;
    for (qsizetype i = 0; i < xref.offsets.size(); ++i) {
        const qsizetype offset = xref.offsets[i];
        if (offset < 0)
            continue;
        qsizetype end = text.indexOf("endobj", offset);
        const qsizetype stream = text.indexOf("stream", offset);
        if (stream >= 0 && (end < 0 || stream < end))
            end = stream;
        if (end < 0)
            continue;
        // Only dictionaries that speak of fonts matter here.
        if (QByteArrayView(text).sliced(offset, end - offset).indexOf("/Font") < 0)
            continue;
        objects.insert(xref.first + int(i), {offset, QString::fromLatin1(text.mid(offset, end - offset))});
    }
    return objects;
}

// The keys this pass reads; each pattern is compiled once.
const QRegularExpression& ReferencePattern(const char* key)
{
    static const QRegularExpression descriptor(QStringLiteral("/FontDescriptor\\s*(\\d+)\\s+0\\s+R"));
    static const QRegularExpression descendants(QStringLiteral("/DescendantFonts\\s*\\[?\\s*(\\d+)\\s+0\\s+R"));
    return qstrcmp(key, "FontDescriptor") == 0 ? descriptor : descendants;
}

const QRegularExpression& NamePattern(const char* key)
{
    static const QRegularExpression fontName(QStringLiteral("/FontName\\s*/([^\\s/<>\\[\\]()]+)"));
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([^\\s/<>\\[\\]()]+)"));
    return qstrcmp(key, "FontName") == 0 ? fontName : baseFont;
}

std::optional<int> Reference(const QString& dictionary, const char* key)
{
    const auto m = ReferencePattern(key).match(dictionary);
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}

QString NameOf(const QString& dictionary, const char* key)
{
    const auto m = NamePattern(key).match(dictionary);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool IsTagged(const QString& name)
{
    static const QRegularExpression tag(QStringLiteral("^[A-Z]{6}\\+"));
    return tag.match(name).hasMatch();
}

// The tagged name each font dictionary should carry, by object number.
QHash<int, QString> TaggedNames(const QHash<int, TPdfObject>& objects)
{
    QHash<int, QString> cidNames;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto descriptor = Reference(it->dictionary, "FontDescriptor");
        if (!descriptor || !objects.contains(*descriptor))
            continue;
        const QString tagged = NameOf(objects[*descriptor].dictionary, "FontName");
        const QString base = NameOf(it->dictionary, "BaseFont");
        if (IsTagged(tagged) && !IsTagged(base) && tagged.mid(7) == base)
            cidNames.insert(it.key(), tagged);
    }
    QHash<int, QString> names = cidNames;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto descendant = Reference(it->dictionary, "DescendantFonts");
        if (descendant && cidNames.contains(*descendant) && !IsTagged(NameOf(it->dictionary, "BaseFont")))
            names.insert(it.key(), cidNames[*descendant]);
    }
    return names;
}

struct TEdit {
    qsizetype pos;
    qsizetype length;
    QString text;
};

QList<TEdit> NameEdits(const QHash<int, TPdfObject>& objects, const QHash<int, QString>& names)
{
    const QRegularExpression& baseFont = NamePattern("BaseFont");
    QList<TEdit> edits;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const TPdfObject& object = objects[it.key()];
        const auto m = baseFont.match(object.dictionary);
        if (m.hasMatch())
            edits.append({object.offset + m.capturedStart(1), m.capturedLength(1), it.value()});
    }
    std::sort(edits.begin(), edits.end(), [](const TEdit& a, const TEdit& b) { return a.pos < b.pos; });
    return edits;
}

qsizetype Shifted(qsizetype offset, const QList<TEdit>& edits)
{
    qsizetype shift = 0;
    for (const TEdit& e : edits)
        if (e.pos < offset)
            shift += e.text.size() - e.length;
    return shift + offset;
}

} // namespace

QByteArray QxTagFontSubsets(const QByteArray& pdf)
{
    const std::optional<TXref> xref = ReadXref(pdf);
    if (!xref)
        return pdf;
    const QHash<int, TPdfObject> objects = ReadObjects(pdf, *xref);
    const QList<TEdit> edits = NameEdits(objects, TaggedNames(objects));
    if (edits.isEmpty())
        return pdf;
    QByteArray out = pdf;
    for (auto e = edits.crbegin(); e != edits.crend(); ++e)
        out.replace(e->pos, e->length, e->text.toLatin1());
    // Entries keep their 20 characters: only their numbers change.
    const qsizetype table = Shifted(xref->tablePos, edits);
    for (qsizetype i = 0; i < xref->offsets.size(); ++i)
        if (xref->offsets[i] >= 0)
            out.replace(table + i * 20, 10, QByteArray::number(Shifted(xref->offsets[i], edits)).rightJustified(10, '0'));
    const qsizetype start = out.lastIndexOf("startxref");
    const qsizetype eof = out.indexOf("%%EOF", start);
    out.replace(start, eof - start, "startxref\n" + QByteArray::number(Shifted(xref->keywordPos, edits)) + '\n');
    return out;
}

} // namespace Qx
