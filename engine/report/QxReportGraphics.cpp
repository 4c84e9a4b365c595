// Bar codes (libzint's vector output) and charts, as primitives.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportFormat.h"
#include "engine/report/QxReportRender.h"

#include <zint.h>

#include <cmath>
#include <memory>

namespace Qx::Internal {

namespace {

int Symbology(const QString& name)
{
    static const std::pair<const char*, int> table[] = {
        {"CODE128", BARCODE_CODE128}, {"CODE39", BARCODE_CODE39}, {"CODE93", BARCODE_CODE93},
        {"EAN13", BARCODE_EANX}, {"EAN8", BARCODE_EANX}, {"UPCA", BARCODE_UPCA}, {"UPCE", BARCODE_UPCE},
        {"ITF", BARCODE_C25INTER}, {"CODABAR", BARCODE_CODABAR}, {"QR", BARCODE_QRCODE},
        {"DATAMATRIX", BARCODE_DATAMATRIX}, {"PDF417", BARCODE_PDF417}, {"AZTEC", BARCODE_AZTEC},
        {"GS1128", BARCODE_GS1_128}};
    const QString upper = name.toUpper().remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    for (const auto& [n, id] : table)
        if (upper == QLatin1String(n))
            return id;
    return -1;
}

TQxPrimitive Box(double x, double y, double w, double h, QRgb fill)
{
    TQxPrimitive p;
    p.Kind = TQxPrimitiveKind::Rect;
    p.X = float(x), p.Y = float(y), p.W = float(w), p.H = float(h);
    p.Fill = fill;
    return p;
}

} // namespace

void QxEmitBarcode(const TQxReportObject& o, const QString& data, double x, double y, TQxPreparedReport& report,
                   std::vector<TQxPrimitive>& out)
{
    const int symbology = Symbology(o.Symbology);
    if (symbology < 0)
        throw EQxReportError(QStringLiteral("tipo di codice a barre \"%1\" non supportato").arg(o.Symbology));
    if (data.isEmpty())
        return;
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology;
    // GS1 application identifiers are written in round brackets: square
    // ones would be read as expressions of the report.
    const bool gs1 = symbology == BARCODE_GS1_128;
    symbol->input_mode = gs1 ? (GS1_MODE | GS1PARENS_MODE) : UNICODE_MODE;
    symbol->show_hrt = o.ShowBarcodeText ? 1 : 0;
    const QByteArray utf8 = data.toUtf8();
    // Text beyond ASCII goes as UTF-8 under its ECI (26): the code page the
    // library would pick otherwise is one that many readers ignore.
    constexpr int kUtf8Eci = 26;
    if (utf8.size() != data.size() && ZBarcode_Cap(symbology, ZINT_CAP_ECI))
        symbol->eci = kUtf8Eci;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                                                     int(utf8.size()), 0);
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw EQxReportError(QStringLiteral("codice a barre non valido (%1): %2%3")
                                 .arg(data, QString::fromLatin1(symbol->errtxt),
                                      gs1 ? QStringLiteral(" (nei codici GS1 gli identificatori vanno tra parentesi tonde, "
                                                           "per esempio (01)09501101530003)")
                                          : QString()));
    const zint_vector* v = symbol->vector;
    if (v->width <= 0 || v->height <= 0)
        return;
    // Two-dimensional codes keep their proportions; linear ones fill the box.
    double sx = o.Width / v->width, sy = o.Height / v->height;
    double ox = x + o.X, oy = y + o.Y;
    if (symbol->rows > 1 || o.KeepAspect) {
        const double k = std::min(sx, sy);
        ox += (o.Width - v->width * k) / 2;
        oy += (o.Height - v->height * k) / 2;
        sx = sy = k;
    }
    const QRgb ink = QxRgb(o.TextColor);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        out.push_back(Box(ox + r->x * sx, oy + r->y * sy, r->width * sx, r->height * sy, r->colour == 8 ? 0xffffffff : ink));
    for (const zint_vector_circle* c = v->circles; c; c = c->next) {
        TQxPrimitive e;
        e.Kind = TQxPrimitiveKind::Ellipse;
        const double d = c->diameter * sx;
        e.X = float(ox + c->x * sx - d / 2), e.Y = float(oy + c->y * sy - d / 2), e.W = e.H = float(d);
        e.Fill = c->colour ? 0xffffffff : ink;
        out.push_back(e);
    }
    for (const zint_vector_hexagon* h = v->hexagons; h; h = h->next) {
        QPolygonF poly;
        const double radius = h->diameter * sx / 2;
        for (int k = 0; k < 6; ++k) {
            const double a = (60.0 * k + 30.0 + h->rotation) * M_PI / 180.0;
            poly << QPointF(radius * std::cos(a), radius * std::sin(a));
        }
        TQxPrimitive p;
        p.Kind = TQxPrimitiveKind::Polygon;
        p.Flags = PrimClosed;
        p.X = float(ox + h->x * sx), p.Y = float(oy + h->y * sy);
        p.Fill = ink;
        p.Data = report.AddPolygon(poly);
        out.push_back(p);
    }
    for (const zint_vector_string* s = v->strings; s; s = s->next) {
        TQxReportFont font;
        font.Family = o.Font.Family;
        font.Size = std::max(6.0, s->fsize * std::min(sx, sy) * 72 / 25.4 * 0.9);
        const TQxFontMeasure& m = QxFontMeasure(font);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        const double w = m.WidthMm(text);
        TQxPrimitive t;
        t.Kind = TQxPrimitiveKind::Text;
        t.Font = report.FontIndex(font);
        t.Color = ink;
        t.X = float(ox + s->x * sx - (s->halign == 0 ? w / 2 : s->halign == 2 ? w : 0));
        t.Y = float(oy + s->y * sy - m.AscentMm);
        t.W = float(w), t.H = float(m.LineMm);
        t.Text = text;
        out.push_back(t);
    }
}

void QxEmitChart(const TQxReportObject& o, const QStringList& values, const QStringList& labels, double x, double y,
                 TQxPreparedReport& report, std::vector<TQxPrimitive>& out)
{
    static const QRgb palette[] = {0xff4472c4, 0xffed7d31, 0xffa5a5a5, 0xffffc000, 0xff5b9bd5, 0xff70ad47, 0xff264478, 0xff9e480e};
    std::vector<double> v;
    for (const QString& s : values) {
        double d = 0;
        if (!QxToNumber(s, d))
            d = 0;
        // An infinite slice has no share of the pie and no bar a height.
        if (!std::isfinite(d))
            throw EQxReportError(QStringLiteral("valore non valido nel grafico: \"%1\"").arg(s.trimmed()));
        v.push_back(d);
    }
    if (v.empty())
        return;
    const qint16 font = report.FontIndex(o.Font);
    const TQxFontMeasure& m = QxFontMeasure(o.Font);
    const double left = x + o.X, top = y + o.Y;
    const auto label = [&](const QString& text, double cx, double ty) {
        TQxPrimitive t;
        t.Kind = TQxPrimitiveKind::Text;
        t.Font = font;
        t.Flags = quint8(TQxHAlign::Center);
        t.Color = QxRgb(o.TextColor);
        t.W = float(std::max(1.0, m.WidthMm(text)));
        t.X = float(cx - t.W / 2), t.Y = float(ty), t.H = float(m.LineMm);
        t.Text = text;
        out.push_back(t);
    };
    if (o.Chart == TQxChartKind::Pie) {
        double total = 0;
        for (double d : v)
            total += std::max(0.0, d);
        if (!std::isfinite(total))
            throw EQxReportError(QStringLiteral("la somma dei valori del grafico è troppo grande"));
        if (total <= 0)
            return;
        const double d = std::min(o.Width * 0.6, o.Height);
        const double cx = left + d / 2, cy = top + o.Height / 2;
        double angle = -90;
        for (size_t i = 0; i < v.size(); ++i) {
            const double sweep = std::max(0.0, v[i]) / total * 360;
            QPolygonF slice;
            slice << QPointF(0, 0);
            for (int k = 0, steps = std::max(2, int(sweep / 5)); k <= steps; ++k) {
                const double a = (angle + sweep * k / steps) * M_PI / 180;
                slice << QPointF(d / 2 * std::cos(a), d / 2 * std::sin(a));
            }
            TQxPrimitive p;
            p.Kind = TQxPrimitiveKind::Polygon;
            p.Flags = PrimClosed;
            p.X = float(cx), p.Y = float(cy);
            p.Fill = palette[i % std::size(palette)];
            p.PenWidth = 0.1f;
            p.Color = 0xffffffff;
            p.Data = report.AddPolygon(slice);
            out.push_back(p);
            angle += sweep;
            const double ly = top + i * m.LineMm * 1.2;
            out.push_back(Box(left + d + 3, ly + m.LineMm * 0.2, 3, 3, p.Fill));
            TQxPrimitive t;
            t.Kind = TQxPrimitiveKind::Text;
            t.Font = font;
            t.Color = QxRgb(o.TextColor);
            t.X = float(left + d + 7), t.Y = float(ly), t.W = float(o.Width - d - 7), t.H = float(m.LineMm);
            t.Text = labels.value(int(i)) + QStringLiteral(" (") + QxDisplayValue(v[i]) + QLatin1Char(')');
            out.push_back(t);
        }
        return;
    }
    const double maxV = std::max(1e-9, *std::max_element(v.begin(), v.end()));
    const double plotTop = top + m.LineMm, plotBottom = top + o.Height - m.LineMm * 1.2;
    const double plotH = std::max(1.0, plotBottom - plotTop);
    const double slot = o.Width / double(v.size());
    TQxPrimitive axis;
    axis.Kind = TQxPrimitiveKind::Line;
    axis.PenWidth = 0.2f;
    axis.X = float(left), axis.Y = float(plotBottom), axis.W = float(o.Width), axis.H = 0;
    out.push_back(axis);
    QPolygonF line;
    for (size_t i = 0; i < v.size(); ++i) {
        const double h = std::max(0.0, v[i]) / maxV * plotH;
        const double cx = left + slot * (i + 0.5);
        if (o.Chart == TQxChartKind::Bars)
            out.push_back(Box(cx - slot * 0.35, plotBottom - h, slot * 0.7, h, palette[i % std::size(palette)]));
        else
            line << QPointF(cx - left, plotBottom - h - top);
        label(QxDisplayValue(v[i]), cx, plotBottom - h - m.LineMm);
        label(labels.value(int(i)), cx, plotBottom + 0.3);
    }
    if (!line.isEmpty()) {
        TQxPrimitive p;
        p.Kind = TQxPrimitiveKind::Polygon;
        p.X = float(left), p.Y = float(top);
        p.PenWidth = 0.5f;
        p.Color = palette[0];
        p.Data = report.AddPolygon(line);
        out.push_back(p);
    }
}

} // namespace Qx::Internal
