#include "engine/report/QxReportXml.h"

#include "engine/report/QxReportError.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace Qx {

namespace {

const QString kReportRoot = QStringLiteral("QxReport");
const QString kDictionaryRoot = QStringLiteral("QxReportVariables");

// --- writing ---------------------------------------------------------------

class TWriter {
public:
    explicit TWriter(QByteArray* out) : m_xml(out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
        m_xml.writeStartDocument();
    }
    ~TWriter() { m_xml.writeEndDocument(); }
    QXmlStreamWriter& Xml() { return m_xml; }

    void Str(const char* name, const QString& value, const QString& def = {})
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), value);
    }
    void Num(const char* name, double value, double def)
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), QString::number(value, 'g', 12));
    }
    void Int(const char* name, int value, int def)
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), QString::number(value));
    }
    void Bool(const char* name, bool value, bool def)
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void Color(const char* name, const QColor& value, const QColor& def)
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), value.isValid() ? value.name(QColor::HexArgb) : QString());
    }

private:
    QXmlStreamWriter m_xml;
};

void WriteObject(TWriter& w, const TQxReportObject& o)
{
    const TQxReportObject d;
    w.Xml().writeStartElement(QStringLiteral("Object"));
    w.Str("kind", QxObjectKindName(o.Kind));
    w.Str("name", o.Name);
    w.Num("x", o.X, d.X);
    w.Num("y", o.Y, d.Y);
    w.Num("width", o.Width, d.Width);
    w.Num("height", o.Height, d.Height);
    w.Str("text", o.Text);
    w.Str("format", o.Format);
    w.Str("font", o.Font.Family, d.Font.Family);
    w.Num("fontSize", o.Font.Size, d.Font.Size);
    w.Bool("bold", o.Font.Bold, false);
    w.Bool("italic", o.Font.Italic, false);
    w.Bool("underline", o.Font.Underline, false);
    w.Color("color", o.TextColor, d.TextColor);
    w.Color("fill", o.FillColor, d.FillColor);
    w.Color("frameColor", o.FrameColor, d.FrameColor);
    w.Int("frame", o.Frame, d.Frame);
    w.Num("frameWidth", o.FrameWidth, d.FrameWidth);
    w.Int("hAlign", int(o.HAlign), int(d.HAlign));
    w.Int("vAlign", int(o.VAlign), int(d.VAlign));
    w.Bool("wordWrap", o.WordWrap, d.WordWrap);
    w.Bool("stretch", o.Stretch, d.Stretch);
    w.Str("symbology", o.Symbology, d.Symbology);
    w.Bool("barcodeText", o.ShowBarcodeText, d.ShowBarcodeText);
    w.Bool("keepAspect", o.KeepAspect, d.KeepAspect);
    w.Int("chart", int(o.Chart), int(d.Chart));
    w.Str("chartLabels", o.ChartLabels);
    if (!o.Picture.isEmpty())
        w.Xml().writeTextElement(QStringLiteral("Picture"), QString::fromLatin1(o.Picture.toBase64()));
    w.Xml().writeEndElement();
}

void WriteBand(TWriter& w, const TQxReportBand& b)
{
    const TQxReportBand d;
    w.Xml().writeStartElement(QStringLiteral("Band"));
    w.Str("kind", QxBandKindName(b.Kind));
    w.Str("name", b.Name);
    w.Num("height", b.Height, d.Height);
    w.Str("dataSet", b.DataSet);
    w.Str("condition", b.Condition);
    w.Str("filter", b.Filter);
    w.Str("child", b.Child);
    w.Bool("stretch", b.Stretch, d.Stretch);
    w.Bool("keepTogether", b.KeepTogether, d.KeepTogether);
    w.Bool("startNewPage", b.StartNewPage, d.StartNewPage);
    w.Bool("repeat", b.Repeat, d.Repeat);
    w.Bool("printOnFirstPage", b.PrintOnFirstPage, d.PrintOnFirstPage);
    w.Bool("printIfEmpty", b.PrintIfEmpty, d.PrintIfEmpty);
    w.Int("columns", b.Columns, d.Columns);
    w.Num("columnWidth", b.ColumnWidth, d.ColumnWidth);
    for (const auto& o : b.Objects)
        WriteObject(w, o);
    w.Xml().writeEndElement();
}

// --- reading ---------------------------------------------------------------

[[noreturn]] void Damaged(const QXmlStreamReader& xml, const QString& why)
{
    throw EQxReportError(QStringLiteral("Il report è danneggiato o non è un report valido (riga %1): %2")
                             .arg(xml.lineNumber())
                             .arg(why));
}

class TReader {
public:
    explicit TReader(QXmlStreamReader& xml) : m_xml(xml) {}

    QString Str(const char* name, const QString& def = {}) const
    {
        const auto a = m_xml.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : def;
    }
    double Num(const char* name, double def, double min, double max) const
    {
        const QString s = Str(name);
        if (s.isNull())
            return def;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < min || v > max)
            Damaged(m_xml, QStringLiteral("valore non valido per \"%1\"").arg(QLatin1String(name)));
        return v;
    }
    int Int(const char* name, int def, int min, int max) const
    {
        return int(Num(name, def, min, max));
    }
    bool Bool(const char* name, bool def) const
    {
        const QString s = Str(name);
        return s.isNull() ? def : s == QLatin1String("1");
    }
    QColor Color(const char* name, const QColor& def) const
    {
        const QString s = Str(name);
        if (s.isNull())
            return def;
        if (s.isEmpty())
            return {};
        QColor c(s);
        if (!c.isValid())
            Damaged(m_xml, QStringLiteral("colore non valido"));
        return c;
    }

private:
    QXmlStreamReader& m_xml;
};

constexpr double kMaxMm = 10000;

void CheckVersion(QXmlStreamReader& xml, const QString& root, int supported, const QString& what)
{
    if (xml.name() != root)
        Damaged(xml, QStringLiteral("l'elemento principale non è \"%1\"").arg(root));
    bool ok = false;
    const int version = xml.attributes().value(QStringLiteral("version")).toInt(&ok);
    if (!ok || version < 1)
        Damaged(xml, QStringLiteral("numero di versione mancante"));
    if (version > supported)
        throw EQxReportError(QStringLiteral("Il %1 è di una versione più recente (%2) di quella supportata (%3): "
                                            "aggiornare il programma.")
                                 .arg(what)
                                 .arg(version)
                                 .arg(supported));
}

TQxReportObject ReadObject(QXmlStreamReader& xml)
{
    TReader r(xml);
    TQxReportObject o;
    if (!QxObjectKindFromName(r.Str("kind"), o.Kind))
        Damaged(xml, QStringLiteral("tipo di oggetto sconosciuto \"%1\"").arg(r.Str("kind")));
    o.Name = r.Str("name");
    o.X = r.Num("x", o.X, -kMaxMm, kMaxMm);
    o.Y = r.Num("y", o.Y, -kMaxMm, kMaxMm);
    o.Width = r.Num("width", o.Width, -kMaxMm, kMaxMm);
    o.Height = r.Num("height", o.Height, -kMaxMm, kMaxMm);
    o.Text = r.Str("text");
    o.Format = r.Str("format");
    o.Font.Family = r.Str("font", o.Font.Family);
    o.Font.Size = r.Num("fontSize", o.Font.Size, 1, 500);
    o.Font.Bold = r.Bool("bold", false);
    o.Font.Italic = r.Bool("italic", false);
    o.Font.Underline = r.Bool("underline", false);
    o.TextColor = r.Color("color", o.TextColor);
    o.FillColor = r.Color("fill", o.FillColor);
    o.FrameColor = r.Color("frameColor", o.FrameColor);
    o.Frame = r.Int("frame", o.Frame, 0, FrameAll);
    o.FrameWidth = r.Num("frameWidth", o.FrameWidth, 0, 100);
    o.HAlign = TQxHAlign(r.Int("hAlign", int(o.HAlign), 0, 3));
    o.VAlign = TQxVAlign(r.Int("vAlign", int(o.VAlign), 0, 2));
    o.WordWrap = r.Bool("wordWrap", o.WordWrap);
    o.Stretch = r.Bool("stretch", o.Stretch);
    o.Symbology = r.Str("symbology", o.Symbology);
    o.ShowBarcodeText = r.Bool("barcodeText", o.ShowBarcodeText);
    o.KeepAspect = r.Bool("keepAspect", o.KeepAspect);
    o.Chart = TQxChartKind(r.Int("chart", int(o.Chart), 0, 2));
    o.ChartLabels = r.Str("chartLabels");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Picture")) {
            const QByteArray raw = xml.readElementText().toLatin1();
            auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                Damaged(xml, QStringLiteral("immagine non valida"));
            o.Picture = *decoded;
        } else {
            xml.skipCurrentElement();
        }
    }
    return o;
}

TQxReportBand ReadBand(QXmlStreamReader& xml)
{
    TReader r(xml);
    TQxReportBand b;
    if (!QxBandKindFromName(r.Str("kind"), b.Kind))
        Damaged(xml, QStringLiteral("tipo di banda sconosciuto \"%1\"").arg(r.Str("kind")));
    b.Name = r.Str("name");
    b.Height = r.Num("height", b.Height, 0, kMaxMm);
    b.DataSet = r.Str("dataSet");
    b.Condition = r.Str("condition");
    b.Filter = r.Str("filter");
    b.Child = r.Str("child");
    b.Stretch = r.Bool("stretch", b.Stretch);
    b.KeepTogether = r.Bool("keepTogether", b.KeepTogether);
    b.StartNewPage = r.Bool("startNewPage", b.StartNewPage);
    b.Repeat = r.Bool("repeat", b.Repeat);
    b.PrintOnFirstPage = r.Bool("printOnFirstPage", b.PrintOnFirstPage);
    b.PrintIfEmpty = r.Bool("printIfEmpty", b.PrintIfEmpty);
    b.Columns = r.Int("columns", b.Columns, 1, 100);
    b.ColumnWidth = r.Num("columnWidth", b.ColumnWidth, 0, kMaxMm);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Object"))
            b.Objects.append(ReadObject(xml));
        else
            xml.skipCurrentElement();
    }
    return b;
}

TQxReportPage ReadPage(QXmlStreamReader& xml)
{
    TReader r(xml);
    TQxReportPage p;
    p.Width = r.Num("width", p.Width, 10, kMaxMm);
    p.Height = r.Num("height", p.Height, 10, kMaxMm);
    p.Landscape = r.Bool("landscape", p.Landscape);
    p.MarginLeft = r.Num("marginLeft", p.MarginLeft, 0, kMaxMm);
    p.MarginTop = r.Num("marginTop", p.MarginTop, 0, kMaxMm);
    p.MarginRight = r.Num("marginRight", p.MarginRight, 0, kMaxMm);
    p.MarginBottom = r.Num("marginBottom", p.MarginBottom, 0, kMaxMm);
    if (p.PrintableWidth() < 1 || p.PrintableHeight() < 1)
        Damaged(xml, QStringLiteral("margini più grandi della pagina"));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Band"))
            p.Bands.append(ReadBand(xml));
        else
            xml.skipCurrentElement();
    }
    const QString cycle = p.ChildCycle();
    if (!cycle.isNull())
        Damaged(xml, QStringLiteral("la banda \"%1\" si ripete all'infinito attraverso le bande figlie").arg(cycle));
    return p;
}

void Finish(QXmlStreamReader& xml)
{
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        Damaged(xml, xml.errorString());
}

} // namespace

QByteArray QxSaveDefinition(const TQxReportDefinition& definition)
{
    QByteArray out;
    {
        TWriter w(&out);
        w.Xml().writeStartElement(kReportRoot);
        w.Xml().writeAttribute(QStringLiteral("version"), QString::number(QxReportDefinitionVersion));
        w.Str("title", definition.Title);
        w.Bool("doublePass", definition.DoublePass, false);
        const TQxReportPage d;
        for (const auto& p : definition.Pages) {
            w.Xml().writeStartElement(QStringLiteral("Page"));
            w.Num("width", p.Width, d.Width);
            w.Num("height", p.Height, d.Height);
            w.Bool("landscape", p.Landscape, d.Landscape);
            w.Num("marginLeft", p.MarginLeft, d.MarginLeft);
            w.Num("marginTop", p.MarginTop, d.MarginTop);
            w.Num("marginRight", p.MarginRight, d.MarginRight);
            w.Num("marginBottom", p.MarginBottom, d.MarginBottom);
            for (const auto& b : p.Bands)
                WriteBand(w, b);
            w.Xml().writeEndElement();
        }
        w.Xml().writeEndElement();
    }
    return out;
}

TQxReportDefinition QxLoadDefinition(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        Damaged(xml, xml.hasError() ? xml.errorString() : QStringLiteral("contenuto vuoto"));
    CheckVersion(xml, kReportRoot, QxReportDefinitionVersion, QStringLiteral("report"));
    TReader r(xml);
    TQxReportDefinition def;
    def.Title = r.Str("title");
    def.DoublePass = r.Bool("doublePass", false);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Page"))
            def.Pages.append(ReadPage(xml));
        else
            xml.skipCurrentElement();
    }
    Finish(xml);
    return def;
}

QByteArray QxSaveDictionary(const TQxReportDictionary& dictionary)
{
    QByteArray out;
    {
        TWriter w(&out);
        w.Xml().writeStartElement(kDictionaryRoot);
        w.Xml().writeAttribute(QStringLiteral("version"), QString::number(QxReportDictionaryVersion));
        for (const auto& c : dictionary.Categories) {
            w.Xml().writeStartElement(QStringLiteral("Category"));
            w.Str("name", c.Name);
            for (const auto& v : c.Variables) {
                w.Xml().writeStartElement(QStringLiteral("Variable"));
                w.Str("name", v.Name);
                w.Str("value", v.Value);
                w.Xml().writeEndElement();
            }
            w.Xml().writeEndElement();
        }
        w.Xml().writeEndElement();
    }
    return out;
}

TQxReportDictionary QxLoadDictionary(const QByteArray& bytes)
{
    TQxReportDictionary dict;
    if (bytes.isEmpty())
        return dict;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        Damaged(xml, xml.hasError() ? xml.errorString() : QStringLiteral("contenuto vuoto"));
    CheckVersion(xml, kDictionaryRoot, QxReportDictionaryVersion, QStringLiteral("dizionario delle variabili"));
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Category")) {
            xml.skipCurrentElement();
            continue;
        }
        TReader r(xml);
        TQxReportVariableCategory cat{r.Str("name"), {}};
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Variable"))
                cat.Variables.append({r.Str("name"), r.Str("value")});
            xml.skipCurrentElement();
        }
        dict.Categories.append(cat);
    }
    Finish(xml);
    return dict;
}

} // namespace Qx
