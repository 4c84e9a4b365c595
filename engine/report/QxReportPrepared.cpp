#include "engine/report/QxReportPrepared.h"

#include "engine/report/QxReportError.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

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

} // namespace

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
    for (const auto& item : m_pages[size_t(page)].Items)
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
    for (const auto& page : m_pages) {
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
            page.Items.push_back(std::move(i));
        }
        r.m_pages.push_back(std::move(page));
    }
    return r;
}

void TQxPreparedReport::SaveToFile(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EQxReportError(QStringLiteral("Impossibile scrivere \"%1\": %2").arg(path, file.errorString()));
    Save(file);
    if (!file.commit())
        throw EQxReportError(QStringLiteral("Impossibile scrivere \"%1\": %2").arg(path, file.errorString()));
}

TQxPreparedReport TQxPreparedReport::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQxReportError(QStringLiteral("Impossibile aprire \"%1\": %2").arg(path, file.errorString()));
    return Load(file);
}

} // namespace Qx
