// report_preview_page: one prepared page of the list report drawn by the
// preview widget (its page view rendered into an image at the preview's own
// zoom), against a loop over the same primitives calling QPainter directly on
// an image of the same size at the same scale. Each figure is the median of
// several rounds taken in turns. Prints "ratio report_preview_page
// <preview / direct>" and its spread;
// "--save DIR" also writes both pictures there.

#include "bench/QxBenchRatio.h"
#include "bench/QxReportBenchData.h"
#include "engine/report/QxReportPreview.h"
#include "engine/report/QxReportText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qx;

namespace {

constexpr int kRounds = 15;
constexpr int kDrawsPerRound = 20;

// The direct drawing of one page, unpacked beforehand like the preview's:
// fonts made once at the zoomed size, no transform.
class TQxDirectPage {
public:
    TQxDirectPage(const TQxPreparedReport& report, int page, double zoom) : m_page(report.Page(page)), m_scale(zoom)
    {
        const double natural = QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiX() / 25.4;
        for (const TQxReportFont& f : report.Fonts()) {
            QFont font = QxMakeFont(f);
            font.setPointSizeF(f.Size * zoom / natural);
            m_fonts.push_back(font);
            m_measures.push_back(&QxFontMeasure(f));
        }
    }

    // False when the page holds a primitive this loop does not draw.
    bool Draw(QImage& image) const
    {
        const double s = m_scale;
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing, true);
        int font = -1;
        QRgb color = 0;
        for (const TQxPrimitive& i : m_page.Items) {
            switch (i.Kind) {
            case TQxPrimitiveKind::Text: {
                if (font != i.Font) {
                    font = i.Font;
                    p.setFont(m_fonts[size_t(font)]);
                }
                if (color != i.Color) {
                    color = i.Color;
                    p.setPen(QColor::fromRgba(color));
                }
                const TQxFontMeasure& m = *m_measures[size_t(font)];
                const int align = i.Flags & PrimAlignMask;
                double y = i.Y + m.AscentMm;
                if (align == int(TQxHAlign::Left) && !i.Text.contains(QLatin1Char('\n'))) {
                    p.drawText(QPointF(i.X * s, y * s), i.Text);
                    break;
                }
                for (const QString& line : i.Text.split(QLatin1Char('\n'))) {
                    double x = i.X;
                    if (align == int(TQxHAlign::Center))
                        x += (i.W - m.WidthMm(line)) / 2;
                    else if (align == int(TQxHAlign::Right))
                        x += i.W - m.WidthMm(line);
                    p.drawText(QPointF(x * s, y * s), line);
                    y += m.LineMm;
                }
                break;
            }
            case TQxPrimitiveKind::Line:
                color = 0;
                p.setPen(QPen(QColor::fromRgba(i.Color), std::max(0.5, i.PenWidth * s)));
                p.drawLine(QPointF(i.X * s, i.Y * s), QPointF((i.X + i.W) * s, (i.Y + i.H) * s));
                break;
            case TQxPrimitiveKind::Rect:
                p.fillRect(QRectF(i.X * s, i.Y * s, i.W * s, i.H * s), QColor::fromRgba(i.Fill));
                break;
            default:
                return false;
            }
        }
        return true;
    }

private:
    const TQxPreparedPage m_page;
    double m_scale;
    std::vector<QFont> m_fonts;
    std::vector<const TQxFontMeasure*> m_measures;
};

template <typename F>
double DrawsMs(F&& draw)
{
    return Bench::QxElapsedMs([&] {
        for (int k = 0; k < kDrawsPerRound; ++k)
            draw();
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Three pages: the middle one is a full page of rows.
    Bench::TQxBenchPupils data(3 * Bench::kReportRowsPerPage);
    TQxReport report;
    report.Definition() = Bench::QxBenchListDefinition();
    report.AddDataSet(QStringLiteral("Alunni"), &data);
    TQxReportPreview preview;
    preview.SetReport(report.Prepare());
    preview.resize(900, 1000);
    preview.show();
    QApplication::processEvents();
    preview.SetPage(1);
    QApplication::processEvents();
    auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("scPages"));
    QWidget* view = scroll ? scroll->widget() : nullptr;
    if (!view || preview.Report().PageCount() != 3) {
        std::fprintf(stderr, "report_preview_page: no page view or wrong page count\n");
        return 1;
    }

    const int page = preview.Page();
    QImage shown(view->size(), QImage::Format_ARGB32_Premultiplied);
    QImage direct(view->size(), QImage::Format_ARGB32_Premultiplied);
    const TQxDirectPage baseline(preview.Report(), page, preview.Scale());
    if (!baseline.Draw(direct)) {
        std::fprintf(stderr, "report_preview_page: the page holds primitives the direct loop does not draw\n");
        return 1;
    }
    view->render(&shown); // warms the glyph caches of both paths

    Bench::QxRatioPlan plan;
    plan.minRounds = kRounds;
    plan.maxRounds = 3 * kRounds;
    const Bench::QxRatioResult r = Bench::QxMeasureRatio([&] { return DrawsMs([&] { baseline.Draw(direct); }); },
                                                         [&] { return DrawsMs([&] { view->render(&shown); }); }, plan);
    std::fprintf(stderr, "report_preview_page: %zu primitives on %dx%d px (%.2f px/mm); preview %.0f us, direct %.0f us\n",
                 preview.Report().Pages()[size_t(page)].Items.size(), view->width(), view->height(), preview.Scale(),
                 r.subject * 1e3 / kDrawsPerRound, r.baseline * 1e3 / kDrawsPerRound);
    if (argc == 3 && QByteArray(argv[1]) == "--save") { // both pictures, to compare them by eye
        shown.save(QStringLiteral("%1/preview.png").arg(QString::fromLocal8Bit(argv[2])));
        direct.save(QStringLiteral("%1/direct.png").arg(QString::fromLocal8Bit(argv[2])));
    }
    Bench::QxPrintRatio("report_preview_page", r);
    return 0;
}
