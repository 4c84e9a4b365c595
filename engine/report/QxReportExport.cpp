#include "engine/report/QxReportExport.h"

#include "engine/report/QxPdfFontTags.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportPainter.h"
#include "engine/report/QxReportPalette.h"
#include "framework/QxSaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <gif_lib.h>

namespace Qx {

namespace {

[[noreturn]] void WriteError(const QString& path, const QString& why = {})
{
    throw EQxReportError(QStringLiteral("Impossibile scrivere il file \"%1\"%2").arg(path, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
}

QString PageFile(const QString& path, int page, int count)
{
    if (count == 1)
        return path;
    const QFileInfo info(path);
    const QString name = QStringLiteral("%1_%2").arg(info.completeBaseName()).arg(page + 1);
    return info.dir().filePath(info.suffix().isEmpty() ? name : name + QLatin1Char('.') + info.suffix());
}

QPageSize PageSizeOf(const TQxPreparedReport& report, int page)
{
    return QPageSize(report.PageSize(page), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Each file is written beside its place and renamed over it only when
// complete: a failure, a full disk included, leaves no truncated file.
class TOutputFile {
public:
    explicit TOutputFile(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            WriteError(path, m_file.errorString());
    }
    QIODevice& Device() { return m_file; }
    void Commit()
    {
        QString error;
        if (!m_file.Commit(&error))
            WriteError(m_file.fileName(), error);
    }

private:
    TQxWholeFile m_file;
};

int GifOutput(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* file = static_cast<QIODevice*>(gif->UserData);
    return file->write(reinterpret_cast<const char*>(bytes), length) == length ? length : 0;
}

void WriteGif(const QImage& source, const QString& path)
{
    const QImage image = QxOptimisedIndexed8(source);
    TOutputFile out(path);
    int error = 0;
    GifFileType* gif = EGifOpen(&out.Device(), GifOutput, &error);
    if (!gif)
        WriteError(path, QString::fromLatin1(GifErrorString(error)));
    QList<QRgb> table = image.colorTable();
    int bits = 1;
    while ((1 << bits) < table.size() && bits < 8)
        ++bits;
    std::vector<GifColorType> colors(size_t(1) << bits);
    for (qsizetype i = 0; i < table.size() && size_t(i) < colors.size(); ++i)
        colors[size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};
    ColorMapObject* map = GifMakeMapObject(int(colors.size()), colors.data());
    bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(image.constScanLine(y)), image.width()) == GIF_OK;
    if (map)
        GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        WriteError(path, QString::fromLatin1(GifErrorString(error)));
    out.Commit();
}

} // namespace

bool QxExportFormatFromName(const QString& name, TQxExportFormat& format)
{
    static const std::pair<const char*, TQxExportFormat> names[] = {
        {"pdf", TQxExportFormat::Pdf}, {"html", TQxExportFormat::Html}, {"htm", TQxExportFormat::Html},
        {"rtf", TQxExportFormat::Rtf}, {"txt", TQxExportFormat::Text}, {"text", TQxExportFormat::Text},
        {"csv", TQxExportFormat::Csv}, {"png", TQxExportFormat::Png}, {"jpeg", TQxExportFormat::Jpeg},
        {"jpg", TQxExportFormat::Jpeg}, {"bmp", TQxExportFormat::Bmp}, {"gif", TQxExportFormat::Gif},
        {"svg", TQxExportFormat::Svg}};
    for (const auto& [n, f] : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
            format = f;
            return true;
        }
    return false;
}

QString QxExportFormatSuffix(TQxExportFormat format)
{
    static const char* suffixes[] = {"pdf", "html", "rtf", "txt", "csv", "png", "jpg", "bmp", "gif", "svg"};
    return QString::fromLatin1(suffixes[int(format)]);
}

QStringList QxExport(const TQxPreparedReport& report, TQxExportFormat format, const QString& path,
                     const TQxExportOptions& options)
{
    switch (format) {
    case TQxExportFormat::Pdf: QxExportPdf(report, path, options); break;
    case TQxExportFormat::Html: QxExportHtml(report, path, options); break;
    case TQxExportFormat::Rtf: QxExportRtf(report, path, options); break;
    case TQxExportFormat::Text: QxExportText(report, path, options); break;
    case TQxExportFormat::Csv: QxExportCsv(report, path, options); break;
    case TQxExportFormat::Svg: return QxExportSvg(report, path, options);
    default: return QxExportPictures(report, format, path, options);
    }
    return {path};
}

void QxExportPdf(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options)
{
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QPdfWriter writer(&written);
    writer.setCreator(options.Creator);
    writer.setTitle(options.Title);
    writer.setResolution(1200);
    const int count = report.PageCount();
    if (count > 0) {
        writer.setPageSize(PageSizeOf(report, 0));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    QPainter painter;
    if (!painter.begin(&writer))
        WriteError(path);
    TQxPagePainter pagePainter(report);
    const double s = writer.resolution() / 25.4;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            writer.setPageSize(PageSizeOf(report, i));
            writer.newPage();
        }
        pagePainter.Draw(painter, i, s);
    }
    if (!painter.end())
        WriteError(path);
    TOutputFile out(path);
    const QByteArray pdf = QxTagFontSubsets(written.data());
    if (out.Device().write(pdf) != pdf.size())
        WriteError(path, out.Device().errorString());
    out.Commit();
}

QImage QxRenderPage(const TQxPreparedReport& report, int page, int dpi)
{
    const TQxPreparedPage p = report.Page(page);
    const double s = dpi / 25.4;
    const double width = std::max(1.0, std::round(p.Width * s)), height = std::max(1.0, std::round(p.Height * s));
    if (!(width * height <= double(kQxMaxPagePixels)))
        throw EQxReportError(QStringLiteral("La pagina %1 è troppo grande per un'immagine a %2 dpi (%3 × %4 punti, al massimo "
                                            "%5 milioni): ridurre la risoluzione o esportare in PDF o SVG.")
                                 .arg(page + 1)
                                 .arg(dpi)
                                 .arg(qint64(width))
                                 .arg(qint64(height))
                                 .arg(kQxMaxPagePixels / 1'000'000));
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        throw EQxReportError(QStringLiteral("Memoria insufficiente per l'immagine della pagina %1.").arg(page + 1));
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    TQxPagePainter(report).Draw(painter, p, s);
    return image;
}

QStringList QxExportPictures(const TQxPreparedReport& report, TQxExportFormat format, const QString& path,
                             const TQxExportOptions& options)
{
    QStringList files;
    const int count = report.PageCount();
    for (int i = 0; i < count; ++i) {
        const QString file = PageFile(path, i, count);
        const QImage image = QxRenderPage(report, i, options.Dpi);
        if (format == TQxExportFormat::Gif) {
            WriteGif(image, file);
        } else {
            TOutputFile out(file);
            if (!image.save(&out.Device(), format == TQxExportFormat::Png ? "PNG" : format == TQxExportFormat::Jpeg ? "JPEG" : "BMP",
                            format == TQxExportFormat::Jpeg ? options.JpegQuality : -1))
                WriteError(file, out.Device().errorString());
            out.Commit();
        }
        files << file;
    }
    return files;
}

QStringList QxExportSvg(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options)
{
    QStringList files;
    const int count = report.PageCount();
    for (int i = 0; i < count; ++i) {
        const QString file = PageFile(path, i, count);
        const TQxPreparedPage p = report.Page(i);
        const double s = options.Dpi / 25.4;
        TOutputFile out(file);
        QSvgGenerator svg;
        svg.setOutputDevice(&out.Device());
        svg.setResolution(options.Dpi);
        svg.setSize(QSize(int(p.Width * s + 0.5), int(p.Height * s + 0.5)));
        svg.setViewBox(QRectF(0, 0, p.Width * s, p.Height * s));
        svg.setTitle(options.Title);
        svg.setDescription(options.Creator);
        QPainter painter;
        if (!painter.begin(&svg))
            WriteError(file);
        // the paper, as in the picture exports: an SVG is transparent otherwise
        painter.fillRect(QRectF(0, 0, p.Width * s, p.Height * s), Qt::white);
        TQxPagePainter(report).Draw(painter, p, s);
        if (!painter.end())
            WriteError(file);
        out.Commit();
        files << file;
    }
    return files;
}

void QxPrintReport(const TQxPreparedReport& report, QPrinter& printer, int from, int to)
{
    const int count = report.PageCount();
    from = std::max(1, from);
    to = to <= 0 ? count : std::min(to, count);
    if (from > to)
        return;
    printer.setFullPage(true);
    printer.setPageSize(PageSizeOf(report, from - 1));
    QPainter painter;
    if (!painter.begin(&printer))
        throw EQxReportError(QStringLiteral("Impossibile avviare la stampa."));
    TQxPagePainter pagePainter(report);
    const double s = printer.resolution() / 25.4;
    for (int i = from - 1; i < to; ++i) {
        if (i > from - 1) {
            printer.setPageSize(PageSizeOf(report, i));
            printer.newPage();
        }
        pagePainter.Draw(painter, i, s);
    }
    painter.end();
}

} // namespace Qx
