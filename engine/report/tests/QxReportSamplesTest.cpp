// The sample definitions, rendered to PDF and read back.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportFile.h"
#include "engine/report/QxReportPalette.h"
#include "engine/report/QxReportXml.h"
#include "engine/report/tests/QxReportTestData.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Qx;
using namespace Qx::Test;

namespace {

QStringList PagesOf(const QString& pdfText) { return pdfText.split(QLatin1Char('\f'), Qt::SkipEmptyParts); }

} // namespace

TEST(QxReportSamples, ClassListPagesTotalsAndKeepTogether)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("classlist.frf"));
    TQxReportMemoryDataSet pupils;
    FillPupils(pupils, 20);
    report.AddDataSet(QStringLiteral("Alunni"), &pupils);
    if (qEnvironmentVariableIsSet("QX_REPORT_KEEP"))
        QxExportPdf(report.Prepare(), qEnvironmentVariable("QX_REPORT_KEEP"));
    report.SetPrintDate(QDateTime(QDate(2024, 10, 7), QTime(9, 30)));
    const TQxPreparedReport prepared = report.Prepare();
    ASSERT_GE(prepared.PageCount(), 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("classi.pdf"));
    QxExportPdf(prepared, pdf);
    EXPECT_EQ(PdfPages(pdf), prepared.PageCount());
    // Every font embedded, as a subset, its name tagged as such.
    const QStringList fonts = PdfFonts(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    static const QRegularExpression subset(QStringLiteral("^[A-Z]{6}\\+\\S+\\s.*\\syes\\s+yes\\s+yes\\s"));
    for (const QString& font : fonts)
        EXPECT_TRUE(subset.match(font).hasMatch()) << font.toStdString();
    EXPECT_TRUE(PdfXrefIsExact(pdf));
    const QString text = PdfText(pdf);
    for (const char* expected : {"Elenco alunni – Liceo Scientifico «Enrico Fermi»", "città di Forlì", "Bellò0 Niccolò",
                                 "Carità1 Mattia", "D'Alì2 Zoë", "Ferrè4", "attività sportiva", "perché",
                                 "Stampato il 07/10/2024", "Totale alunni: 60"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const QStringList pages = PagesOf(text);
    ASSERT_EQ(pages.size(), prepared.PageCount());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(pages.size()))) << i;
    // Group totals, and each class whole on one page with its footer.
    for (const char* cls : {"1A", "2B", "3C"}) {
        EXPECT_TRUE(text.contains(QStringLiteral("Alunni nella classe %1: 20 – media dei voti 7,00").arg(QLatin1String(cls))))
            << cls;
        int headerPage = -1, footerPage = -1;
        for (int i = 0; i < pages.size(); ++i) {
            if (headerPage < 0 && pages[i].contains(QStringLiteral("Classe %1").arg(QLatin1String(cls))))
                headerPage = i;
            if (pages[i].contains(QStringLiteral("Alunni nella classe %1").arg(QLatin1String(cls))))
                footerPage = i;
        }
        EXPECT_EQ(headerPage, footerPage) << cls;
    }
}

TEST(QxReportSamples, LetterWithRtfLetterheadOnePagePerRecipient)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("letter.frf"));
    TQxReportMemoryDataSet people({QStringLiteral("iId"), QStringLiteral("sNome"), QStringLiteral("sClasse")});
    people.AddRow({1, QStringLiteral("sig.ra Lucia Mazzà"), QStringLiteral("2B")});
    people.AddRow({2, QStringLiteral("sig. Nicolò Fabbri"), QStringLiteral("3C")});
    report.AddDataSet(QStringLiteral("Destinatari"), &people);
    report.SetPrintDate(QDateTime(QDate(2024, 9, 2), QTime(8, 0)));
    QTemporaryDir dir;
    const QString pdf = qEnvironmentVariableIsSet("QX_REPORT_KEEP") ? QStringLiteral("/tmp/lettera.pdf") : dir.filePath(QStringLiteral("lettera.pdf"));
    QxExportPdf(report.Prepare(), pdf);
    EXPECT_EQ(PdfPages(pdf), 2);
    const QStringList pages = PagesOf(PdfText(pdf));
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Istituto Comprensivo di Sant\u00e0ngelo")));
        EXPECT_TRUE(page.contains(QStringLiteral("Via dell'Universit\u00e0 1 \u2013 47121 Forl\u00ec")));
        EXPECT_TRUE(page.contains(QStringLiteral("FOIC81200X")));
        EXPECT_TRUE(page.contains(QStringLiteral("Forlì, 02 settembre 2024")));
        EXPECT_TRUE(page.contains(QStringLiteral("perché")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Gentile sig.ra Lucia Mazzà")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Gentile sig. Nicolò Fabbri")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("classe 3C è convocata")));
}

TEST(QxReportSamples, LabelsThreeAcrossWithBarcodes)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("labels.frf"));
    TQxReportMemoryDataSet labels({QStringLiteral("sNome"), QStringLiteral("sIndirizzo"), QStringLiteral("sCodice")});
    for (int i = 0; i < 25; ++i)
        labels.AddRow({QStringLiteral("Famiglia Ricciò %1").arg(i), QStringLiteral("Via Garibaldi %1\n47121 Forlì (FC)").arg(i + 1),
                       QStringLiteral("ALU%1").arg(1000 + i)});
    report.AddDataSet(QStringLiteral("Etichette"), &labels);
    const TQxPreparedReport prepared = report.Prepare();
    // Seven rows of three fit an A4 sheet: 25 labels take two pages.
    ASSERT_EQ(prepared.PageCount(), 2);
    QTemporaryDir dir;
    const QString pdf = qEnvironmentVariableIsSet("QX_REPORT_KEEP") ? QStringLiteral("/tmp/etichette.pdf") : dir.filePath(QStringLiteral("etichette.pdf"));
    QxExportPdf(prepared, pdf);
    const QStringList pages = PagesOf(PdfText(pdf));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Famiglia Ricciò 20")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Famiglia Ricciò 21")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("47121 Forlì (FC)")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ALU1000"))); // the code's human-readable text
    // Three labels side by side: the first three names share a line.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Ricciò 0 +Famiglia Ricciò 1 +Famiglia Ricciò 2"))));
    int bars = 0;
    for (const auto& item : prepared.Pages()[0].Items)
        bars += item.Kind == TQxPrimitiveKind::Rect && qAlpha(item.Fill) != 0;
    EXPECT_GT(bars, 21 * 10);
}

TEST(QxReportSamples, SamplesSaveCanonicallyAndEveryFormatIsWritten)
{
    for (const char* name : {"classlist.frf", "letter.frf", "labels.frf"}) {
        TQxReport report;
        report.LoadFromFile(SamplePath(name));
        const QByteArray def = report.SaveDefinition();
        const QByteArray dict = report.SaveDictionary();
        TQxReport again;
        again.LoadDefinition(QxPackReportFile({def, dict}));
        EXPECT_EQ(again.SaveDefinition(), def) << name;
        EXPECT_EQ(again.SaveDictionary(), dict) << name;
    }
    TQxReport report;
    report.LoadFromFile(SamplePath("classlist.frf"));
    TQxReportMemoryDataSet pupils;
    FillPupils(pupils, 20);
    report.AddDataSet(QStringLiteral("Alunni"), &pupils);
    const TQxPreparedReport prepared = report.Prepare();
    QTemporaryDir dir;
    const std::vector<std::pair<TQxExportFormat, QByteArray>> formats = {
        {TQxExportFormat::Html, "<!DOCTYPE html>"}, {TQxExportFormat::Rtf, "{\\rtf1"}, {TQxExportFormat::Text, ""},
        {TQxExportFormat::Csv, "\xEF\xBB\xBF"}, {TQxExportFormat::Png, "\x89PNG"}, {TQxExportFormat::Jpeg, "\xFF\xD8"},
        {TQxExportFormat::Bmp, "BM"}, {TQxExportFormat::Gif, "GIF8"}, {TQxExportFormat::Svg, "<?xml"}};
    for (const auto& [format, magic] : formats) {
        const QString path = dir.filePath(QStringLiteral("out.") + QxExportFormatSuffix(format));
        const QStringList files = QxExport(prepared, format, path);
        const bool perPage = format >= TQxExportFormat::Png;
        ASSERT_EQ(files.size(), perPage ? prepared.PageCount() : 1);
        for (const QString& file : files) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            const QByteArray bytes = f.readAll();
            EXPECT_TRUE(bytes.startsWith(magic)) << file.toStdString();
            EXPECT_GT(bytes.size(), 100);
        }
        if (format == TQxExportFormat::Gif) {
            QImage gif(files[0]);
            EXPECT_FALSE(gif.isNull());
            EXPECT_EQ(gif.size(), QxRenderPage(prepared, 0, 96).size());
        }
    }
    const QString text = QxReportToText(prepared);
    EXPECT_TRUE(text.contains(QStringLiteral("Bellò0 Niccolò")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), prepared.PageCount() - 1);
    const QString csv = QxReportToCsv(prepared);
    EXPECT_TRUE(csv.contains(QStringLiteral("1;Bellò0 Niccolò;01/01/2010;\"Certificato medico per l'attività sportiva consegnato; esonero"))) << csv.left(600).toStdString();
    QFile html(dir.filePath(QStringLiteral("out.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString htmlText = QString::fromUtf8(html.readAll());
    EXPECT_EQ(htmlText.count(QStringLiteral("class=\"page\"")), prepared.PageCount());
    EXPECT_TRUE(htmlText.contains(QStringLiteral("D&#x27;Alì2")) || htmlText.contains(QStringLiteral("D'Alì2")));
}

namespace {

// Files of this process may not grow past a few KiB while it lives: writes
// fail as on a full disk (EFBIG, the signal ignored).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    sighandler_t m_handler;
};

} // namespace

TEST(QxReportSamples, AnExportThatCannotBeWrittenWholeFailsAndLeavesTheOldFile)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("classlist.frf"));
    TQxReportMemoryDataSet pupils;
    FillPupils(pupils, 20);
    report.AddDataSet(QStringLiteral("Alunni"), &pupils);
    const TQxPreparedReport prepared = report.Prepare();
    for (int f = int(TQxExportFormat::Pdf); f <= int(TQxExportFormat::Svg); ++f) {
        const auto format = TQxExportFormat(f);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("uscita.") + QxExportFormatSuffix(format));
        // One page only, so that picture formats write the path itself.
        TQxPreparedReport one = prepared;
        one.ClearPages();
        one.AddPage(prepared.Page(0));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("versione precedente");
        old.close();
        // Room for half the file only.
        const QString whole = dir.filePath(QStringLiteral("intero.") + QxExportFormatSuffix(format));
        QxExport(one, format, whole);
        const qint64 size = QFileInfo(whole).size();
        ASSERT_GT(size, 200) << QxExportFormatSuffix(format).toStdString();
        QFile::remove(whole);
        {
            TFileSizeLimit full(rlim_t(size / 2));
            EXPECT_THROW(QxExport(one, format, path), EQxReportError) << QxExportFormatSuffix(format).toStdString();
        }
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("versione precedente")) << QxExportFormatSuffix(format).toStdString();
        old.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()})
            << QxExportFormatSuffix(format).toStdString();
    }
    // Prepared pages and report files alike.
    QTemporaryDir dir;
    const QString pages = dir.filePath(QStringLiteral("pagine.qxp"));
    const QString file = dir.filePath(QStringLiteral("report.frf"));
    {
        TFileSizeLimit full(1024);
        EXPECT_THROW(prepared.SaveToFile(pages), EQxReportError);
        EXPECT_THROW(report.SaveToFile(file), EQxReportError);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(QxReportSamples, GifColoursComeFromThePicture)
{
    // Three shaded fills (360 colours) and a few exact ones.
    QImage picture(360, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 360; ++x) {
        const int shade = x % 120;
        const QRgb c = x < 120 ? qRgb(130 + shade, 20, 40) : x < 240 ? qRgb(10, 60 + shade, 90) : qRgb(200, 180, 40 + shade);
        for (int y = 0; y < 30; ++y)
            picture.setPixel(x, y, c);
    }
    const QImage indexed = QxOptimisedIndexed8(picture);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    int worst = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y), b = indexed.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 4);
    EXPECT_EQ(indexed.pixel(5, 35), qRgb(255, 255, 255)) << "white stays white";
    // A picture of few colours keeps them exactly.
    QImage few(10, 10, QImage::Format_RGB32);
    few.fill(qRgb(12, 34, 56));
    EXPECT_EQ(QxOptimisedIndexed8(few).pixel(3, 3), qRgb(12, 34, 56));
}
