#include "engine/report/QxReportPrepared.h"

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportRender.h"
#include "framework/QxSaveFile.h"

#include <QDataStream>
#include <QFile>

#include <cstring>

namespace Qx {

namespace {

constexpr quint32 kMagic = 0x51585052; // "QXPR"
constexpr quint16 kVersion = 1;

[[noreturn]] void Damaged()
{
    throw EQxReportError(QStringLiteral("Il report preparato è danneggiato o non è un report preparato valido."));
}

quint32 ReadCount(QDataStream& in, quint32 max)
{
    quint32 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok || n > max)
        Damaged();
    return n;
}

void Check(QDataStream& in)
{
    if (in.status() != QDataStream::Ok)
        Damaged();
}

// A packed page: the count of primitives, then for each its kind, a mask of
// the fields that differ from their defaults, those fields, the geometry and
// the text in UTF-8; the whole compressed. Floats are stored bit for bit, so
// a page unpacks exactly as it was added.
enum TPackField : quint8 {
    PackFlags = 1, PackFont = 2, PackPen = 4, PackRadius = 8, PackColor = 16, PackFill = 32, PackText = 64, PackData = 128
};
constexpr int kPackLevel = 1; // fastest: pages repeat themselves, the gain of higher levels is small

const TQxPrimitive kDefaultPrimitive;

void PutVarint(QByteArray& out, quint32 v)
{
    while (v >= 0x80) {
        out.append(char(v | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

template <typename T>
void PutRaw(QByteArray& out, T v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

class TUnpacker {
public:
    explicit TUnpacker(const QByteArray& bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}
    quint32 Varint()
    {
        quint32 v = 0;
        for (int shift = 0; m_p < m_end && shift < 35; shift += 7) {
            const quint8 b = quint8(*m_p++);
            v |= quint32(b & 0x7f) << shift;
            if (!(b & 0x80))
                break;
        }
        return v;
    }
    template <typename T>
    T Raw()
    {
        T v{};
        if (m_end - m_p >= qsizetype(sizeof(T)))
            std::memcpy(&v, m_p, sizeof(T));
        m_p += std::min<qsizetype>(m_end - m_p, sizeof(T));
        return v;
    }
    QString Utf8(quint32 size)
    {
        const qsizetype n = std::min<qsizetype>(m_end - m_p, size);
        const QString s = QString::fromUtf8(m_p, n);
        m_p += n;
        return s;
    }

private:
    const char* m_p;
    const char* m_end;
};

QByteArray Pack(const std::vector<TQxPrimitive>& items)
{
    QByteArray raw;
    raw.reserve(qsizetype(items.size()) * 32);
    PutVarint(raw, quint32(items.size()));
    for (const TQxPrimitive& i : items) {
        const QByteArray text = i.Text.toUtf8();
        quint8 mask = 0;
        mask |= i.Flags != kDefaultPrimitive.Flags ? PackFlags : 0;
        mask |= i.Font != kDefaultPrimitive.Font ? PackFont : 0;
        mask |= i.PenWidth != kDefaultPrimitive.PenWidth ? PackPen : 0;
        mask |= i.Radius != kDefaultPrimitive.Radius ? PackRadius : 0;
        mask |= i.Color != kDefaultPrimitive.Color ? PackColor : 0;
        mask |= i.Fill != kDefaultPrimitive.Fill ? PackFill : 0;
        mask |= !text.isEmpty() ? PackText : 0;
        mask |= i.Data != kDefaultPrimitive.Data ? PackData : 0;
        raw.append(char(i.Kind));
        raw.append(char(mask));
        if (mask & PackFlags) raw.append(char(i.Flags));
        if (mask & PackFont) PutRaw(raw, i.Font);
        if (mask & PackPen) PutRaw(raw, i.PenWidth);
        if (mask & PackRadius) PutRaw(raw, i.Radius);
        if (mask & PackColor) PutRaw(raw, i.Color);
        if (mask & PackFill) PutRaw(raw, i.Fill);
        if (mask & PackData) PutRaw(raw, i.Data);
        PutRaw(raw, i.X);
        PutRaw(raw, i.Y);
        PutRaw(raw, i.W);
        PutRaw(raw, i.H);
        if (mask & PackText) {
            PutVarint(raw, quint32(text.size()));
            raw.append(text);
        }
    }
    QByteArray packed = qCompress(raw, kPackLevel);
    packed.squeeze(); // qCompress leaves the capacity of the uncompressed size
    return packed;
}

std::vector<TQxPrimitive> Unpack(const QByteArray& packed)
{
    const QByteArray raw = qUncompress(packed);
    TUnpacker in(raw);
    std::vector<TQxPrimitive> items(in.Varint());
    for (TQxPrimitive& i : items) {
        i.Kind = TQxPrimitiveKind(in.Raw<quint8>());
        const quint8 mask = in.Raw<quint8>();
        if (mask & PackFlags) i.Flags = in.Raw<quint8>();
        if (mask & PackFont) i.Font = in.Raw<qint16>();
        if (mask & PackPen) i.PenWidth = in.Raw<float>();
        if (mask & PackRadius) i.Radius = in.Raw<float>();
        if (mask & PackColor) i.Color = in.Raw<QRgb>();
        if (mask & PackFill) i.Fill = in.Raw<QRgb>();
        if (mask & PackData) i.Data = in.Raw<qint32>();
        i.X = in.Raw<float>();
        i.Y = in.Raw<float>();
        i.W = in.Raw<float>();
        i.H = in.Raw<float>();
        if (mask & PackText)
            i.Text = in.Utf8(in.Varint());
    }
    return items;
}

} // namespace

TQxPreparedPage TQxPreparedReport::Page(int index) const
{
    const TPackedPage& p = m_pages[size_t(index)];
    return TQxPreparedPage{p.Width, p.Height, Unpack(p.Bytes)};
}

QSizeF TQxPreparedReport::PageSize(int index) const
{
    const TPackedPage& p = m_pages[size_t(index)];
    return QSizeF(p.Width, p.Height);
}

void TQxPreparedReport::AddPage(const TQxPreparedPage& page)
{
    m_pages.push_back(TPackedPage{page.Width, page.Height, Pack(page.Items)});
}

qint64 TQxPreparedReport::PackedBytes() const
{
    qint64 bytes = qint64(m_pages.capacity() * sizeof(TPackedPage));
    for (const TPackedPage& p : m_pages)
        bytes += p.Bytes.capacity() + qint64(sizeof(QArrayData));
    return bytes;
}

qint16 TQxPreparedReport::FontIndex(const TQxReportFont& font)
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == font)
            return qint16(i);
    m_fonts.push_back(font);
    return qint16(m_fonts.size() - 1);
}

qint32 TQxPreparedReport::AddPicture(const QByteArray& bytes)
{
    for (size_t i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].size() == bytes.size() && m_pictures[i] == bytes)
            return qint32(i);
    m_pictures.push_back(bytes);
    return qint32(m_pictures.size() - 1);
}

qint32 TQxPreparedReport::AddPolygon(const QPolygonF& polygon)
{
    m_polygons.push_back(polygon);
    return qint32(m_polygons.size() - 1);
}

QString TQxPreparedReport::PageText(int page) const
{
    QString out;
    for (const auto& item : Page(page).Items)
        if (item.Kind == TQxPrimitiveKind::Text) {
            out += item.Text;
            out += QLatin1Char('\n');
        }
    return out;
}

void TQxPreparedReport::Save(QIODevice& device) const
{
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion;
    out << quint32(m_fonts.size());
    for (const auto& f : m_fonts)
        out << f.Family << f.Size << f.Bold << f.Italic << f.Underline;
    out << quint32(m_pictures.size());
    for (const auto& p : m_pictures)
        out << p;
    out << quint32(m_polygons.size());
    for (const auto& p : m_polygons)
        out << p;
    out << quint32(m_pages.size());
    for (const auto& page : Pages()) {
        out << page.Width << page.Height << quint32(page.Items.size());
        for (const auto& i : page.Items)
            out << quint8(i.Kind) << i.Flags << i.Font << i.X << i.Y << i.W << i.H << i.PenWidth << i.Radius
                << i.Color << i.Fill << i.Text << i.Data;
    }
}

TQxPreparedReport TQxPreparedReport::Load(QIODevice& device)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        Damaged();
    if (version > kVersion)
        throw EQxReportError(QStringLiteral("Il report preparato è di una versione più recente: aggiornare il programma."));
    // Every element takes at least one byte, so no count can exceed what is left.
    const auto left = [&device] { return quint32(std::min<qint64>(device.bytesAvailable(), 0x7fffffff)); };
    TQxPreparedReport r;
    for (quint32 n = ReadCount(in, left()); n > 0; --n) {
        TQxReportFont f;
        in >> f.Family >> f.Size >> f.Bold >> f.Italic >> f.Underline;
        Check(in);
        r.m_fonts.push_back(f);
    }
    for (quint32 n = ReadCount(in, left()); n > 0; --n) {
        QByteArray p;
        in >> p;
        Check(in);
        r.m_pictures.push_back(p);
    }
    for (quint32 n = ReadCount(in, left()); n > 0; --n) {
        QPolygonF p;
        in >> p;
        Check(in);
        r.m_polygons.push_back(p);
    }
    for (quint32 n = ReadCount(in, left()); n > 0; --n) {
        TQxPreparedPage page;
        in >> page.Width >> page.Height;
        const quint32 items = ReadCount(in, left());
        page.Items.reserve(items);
        for (quint32 k = 0; k < items; ++k) {
            TQxPrimitive i;
            quint8 kind = 0;
            in >> kind >> i.Flags >> i.Font >> i.X >> i.Y >> i.W >> i.H >> i.PenWidth >> i.Radius >> i.Color >> i.Fill
                >> i.Text >> i.Data;
            Check(in);
            if (kind > quint8(TQxPrimitiveKind::Rich) || i.Font >= qint16(r.m_fonts.size()))
                Damaged();
            i.Kind = TQxPrimitiveKind(kind);
            if (i.Kind == TQxPrimitiveKind::Text && i.Font < 0)
                Damaged();
            if (i.Kind == TQxPrimitiveKind::Image && (i.Data < 0 || i.Data >= qint32(r.m_pictures.size())))
                Damaged();
            if (i.Kind == TQxPrimitiveKind::Polygon && (i.Data < 0 || i.Data >= qint32(r.m_polygons.size())))
                Damaged();
            if (i.Kind == TQxPrimitiveKind::Rich)
                Internal::QxCheckRichHtml(i.Text);
            page.Items.push_back(std::move(i));
        }
        r.AddPage(page);
    }
    return r;
}

void TQxPreparedReport::SaveToFile(const QString& path) const
{
    TQxWholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EQxReportError(QStringLiteral("Impossibile scrivere \"%1\": %2").arg(path, file.errorString()));
    Save(file);
    QString error;
    if (!file.Commit(&error))
        throw EQxReportError(QStringLiteral("Impossibile scrivere \"%1\": %2").arg(path, error));
}

TQxPreparedReport TQxPreparedReport::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQxReportError(QStringLiteral("Impossibile aprire \"%1\": %2").arg(path, file.errorString()));
    return Load(file);
}

} // namespace Qx
