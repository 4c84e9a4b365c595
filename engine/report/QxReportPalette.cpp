#include "engine/report/QxReportPalette.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <array>
#include <vector>

namespace Qx {

namespace {

constexpr int kMaxColours = 256;
constexpr int kBits = 5; // per channel, for the histogram
constexpr int kLevels = 1 << kBits;

int Bin(QRgb c)
{
    return ((qRed(c) >> (8 - kBits)) << (2 * kBits)) | ((qGreen(c) >> (8 - kBits)) << kBits) | (qBlue(c) >> (8 - kBits));
}

struct TBin {
    int key;
    qint64 count;
    std::array<qint64, 3> sum; // of the true channel values
};

int Channel(const TBin& b, int channel) { return (b.key >> ((2 - channel) * kBits)) & (kLevels - 1); }

// A box of histogram bins; it is split across its widest channel at the
// median pixel.
struct TBox {
    std::vector<TBin>::iterator begin, end;
    qint64 Pixels() const
    {
        qint64 n = 0;
        for (auto it = begin; it != end; ++it)
            n += it->count;
        return n;
    }
    int WidestChannel(int* range) const
    {
        int best = 0;
        *range = -1;
        for (int c = 0; c < 3; ++c) {
            const auto [lo, hi] = std::minmax_element(begin, end, [c](const TBin& a, const TBin& b) { return Channel(a, c) < Channel(b, c); });
            if (Channel(*hi, c) - Channel(*lo, c) > *range) {
                *range = Channel(*hi, c) - Channel(*lo, c);
                best = c;
            }
        }
        return best;
    }
    QRgb Mean() const
    {
        qint64 n = 0;
        std::array<qint64, 3> s{};
        for (auto it = begin; it != end; ++it) {
            n += it->count;
            for (int c = 0; c < 3; ++c)
                s[size_t(c)] += it->sum[size_t(c)];
        }
        return qRgb(int(s[0] / n), int(s[1] / n), int(s[2] / n));
    }
};

std::vector<TBin> Histogram(const QImage& image)
{
    QHash<int, TBin> bins;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            TBin& b = bins[Bin(c)];
            b.key = Bin(c);
            ++b.count;
            b.sum[0] += qRed(c);
            b.sum[1] += qGreen(c);
            b.sum[2] += qBlue(c);
        }
    }
    return {bins.cbegin(), bins.cend()};
}

QList<QRgb> MedianCut(std::vector<TBin>& bins)
{
    std::vector<TBox> boxes{{bins.begin(), bins.end()}};
    while (int(boxes.size()) < kMaxColours) {
        // The most populous box that can still be split.
        int chosen = -1;
        qint64 most = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const qint64 pixels = boxes[i].end - boxes[i].begin > 1 ? boxes[i].Pixels() : 0;
            if (pixels > most) {
                most = pixels;
                chosen = int(i);
            }
        }
        if (chosen < 0)
            break;
        TBox& box = boxes[size_t(chosen)];
        int range = 0;
        const int c = box.WidestChannel(&range);
        std::sort(box.begin, box.end, [c](const TBin& a, const TBin& b) { return Channel(a, c) < Channel(b, c); });
        qint64 half = most / 2;
        auto cut = box.begin;
        for (; cut != box.end - 1 && half > 0; ++cut)
            half -= cut->count;
        if (cut == box.begin)
            ++cut;
        const TBox upper{cut, box.end};
        box.end = cut;
        boxes.push_back(upper);
    }
    QList<QRgb> table;
    for (const TBox& b : boxes)
        table.append(b.Mean());
    return table;
}

int Nearest(const QList<QRgb>& table, QRgb c)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const int dr = qRed(c) - qRed(table[i]), dg = qGreen(c) - qGreen(table[i]), db = qBlue(c) - qBlue(table[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

} // namespace

QImage QxOptimisedIndexed8(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Few colours: Qt keeps them exactly.
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height() && seen.size() <= kMaxColours; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width() && seen.size() <= kMaxColours; ++x)
            seen.insert(line[x], 0);
    }
    if (seen.size() <= kMaxColours)
        return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);

    std::vector<TBin> bins = Histogram(image);
    const QList<QRgb> table = MedianCut(bins);
    QHash<QRgb, uchar> index; // each distinct colour looked up once
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* target = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            auto it = index.constFind(c);
            if (it == index.constEnd())
                it = index.insert(c, uchar(Nearest(table, c)));
            target[x] = *it;
        }
    }
    return out;
}

} // namespace Qx
