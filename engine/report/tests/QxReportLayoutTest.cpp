// Layout rules on small definitions built in code.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportFunctions.h"
#include "engine/report/QxReportExpression.h"
#include "engine/report/QxReportText.h"
#include "engine/report/tests/QxReportBuilders.h"

#include <QBuffer>

#include <tuple>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Test;

namespace {

// Counts traversals, as a selection bridge would see them.
class TCountingDataSet : public TQxReportMemoryDataSet {
public:
    using TQxReportMemoryDataSet::TQxReportMemoryDataSet;
    int Inits = 0, Exits = 0;
    bool SawTwoPass = false;
    void Init() override { ++Inits; SawTwoPass = SawTwoPass || TwoPass(); }
    void Exit() override { ++Exits; }
};

QString AllText(const TQxPreparedReport& r)
{
    QString s;
    for (int i = 0; i < r.PageCount(); ++i)
        s += r.PageText(i);
    return s;
}

} // namespace

TEST(QxReportLayout, EmptyDataPrintsTitleAndSummaryOrNothing)
{
    TQxReportMemoryDataSet empty({QStringLiteral("x")});
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::ReportTitle, 10, {Memo(QStringLiteral("Titolo"))}),
                                Band(TQxBandKind::MasterData, 5, {Memo(QStringLiteral("[x]"))}, QStringLiteral("D")),
                                Band(TQxBandKind::ReportSummary, 10, {Memo(QStringLiteral("Fine [COUNT()]"))})});
    report.AddDataSet(QStringLiteral("D"), &empty);
    const TQxPreparedReport once = report.Prepare();
    ASSERT_EQ(once.PageCount(), 1);
    EXPECT_EQ(once.PageText(0), QStringLiteral("Titolo\nFine 0\n"));
    report.Definition().Pages[0].Bands[1].PrintIfEmpty = false;
    EXPECT_EQ(report.Prepare().PageCount(), 0);
}

TEST(QxReportLayout, LongTextSplitsAtLineBoundariesAcrossPages)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("riga numero %1 con qualche parola").arg(i);
    TQxReportMemoryDataSet data({QStringLiteral("t")});
    data.AddRow({lines.join(QLatin1Char('\n'))});
    TQxReportBand band = Band(TQxBandKind::MasterData, 5, {Memo(QStringLiteral("[t]"), 0, 190, true)}, QStringLiteral("D"));
    band.Stretch = true;
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::PageFooter, 10, {Memo(QStringLiteral("Pag. [PAGE#]"))}), band});
    report.AddDataSet(QStringLiteral("D"), &data);
    const TQxPreparedReport r = report.Prepare();
    ASSERT_GE(r.PageCount(), 2);
    QStringList seen;
    for (int p = 0; p < r.PageCount(); ++p) {
        for (const TQxPrimitive& item : r.Pages()[size_t(p)].Items) {
            if (item.Kind != TQxPrimitiveKind::Text || item.Text.startsWith(QLatin1String("Pag.")))
                continue;
            seen << item.Text.split(QLatin1Char('\n'));
            // Nothing runs into the page footer's reserved space.
            EXPECT_LE(item.Y + item.H, 297 - 10 - 10 + 0.05);
        }
        EXPECT_TRUE(r.PageText(p).contains(QStringLiteral("Pag. %1").arg(p + 1)));
    }
    EXPECT_EQ(seen, lines);
}

TEST(QxReportLayout, TwoPassRestartsDataAndGivesTotalPages)
{
    TCountingDataSet data({QStringLiteral("n")});
    for (int i = 0; i < 120; ++i)
        data.AddRow({i});
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::PageHeader, 8, {Memo(QStringLiteral("[PAGE#]/[TOTALPAGES]"))}),
                                Band(TQxBandKind::MasterData, 5, {Memo(QStringLiteral("Riga [n]"))}, QStringLiteral("D"))});
    report.AddDataSet(QStringLiteral("D"), &data);
    const TQxPreparedReport r = report.Prepare();
    EXPECT_EQ(data.Inits, 2);
    EXPECT_EQ(data.Exits, 2);
    EXPECT_TRUE(data.SawTwoPass);
    ASSERT_EQ(r.PageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(r.PageText(p).startsWith(QStringLiteral("%1/3\n").arg(p + 1)));
    EXPECT_TRUE(AllText(r).contains(QStringLiteral("Riga 119\n")));
}

TEST(QxReportLayout, MasterDetailWithFilterAndTotalsInHeaders)
{
    TQxReportMemoryDataSet classes({QStringLiteral("id"), QStringLiteral("nome")});
    classes.AddRow({1, QStringLiteral("1A")});
    classes.AddRow({2, QStringLiteral("2B")});
    TQxReportMemoryDataSet pupils({QStringLiteral("cls"), QStringLiteral("alunno"), QStringLiteral("voto")});
    pupils.AddRow({1, QStringLiteral("Anna"), 8});
    pupils.AddRow({2, QStringLiteral("Bruno"), 6});
    pupils.AddRow({1, QStringLiteral("Carla"), 7});
    TQxReportBand detail = Band(TQxBandKind::DetailData, 5, {Memo(QStringLiteral("- [Alunni.alunno] [voto]"))}, QStringLiteral("Alunni"));
    detail.Filter = QStringLiteral("[Alunni.\"cls\"] = [Classi.\"id\"]");
    TQxReport report;
    report.Definition() = List({
        Band(TQxBandKind::ReportTitle, 5, {Memo(QStringLiteral("Somma generale [SUM([voto], 'Dettaglio')]"))}),
        Band(TQxBandKind::MasterData, 5, {Memo(QStringLiteral("Classe [nome]"))}, QStringLiteral("Classi")),
        Band(TQxBandKind::DetailHeader, 5, {Memo(QStringLiteral("Media [AVG([voto])]"))}),
        detail,
        Band(TQxBandKind::DetailFooter, 5, {Memo(QStringLiteral("Totale [SUM([voto])] su [COUNT()]"))}),
    });
    report.Definition().Pages[0].Bands[3].Name = QStringLiteral("Dettaglio");
    report.AddDataSet(QStringLiteral("Classi"), &classes);
    report.AddDataSet(QStringLiteral("Alunni"), &pupils);
    const TQxPreparedReport r = report.Prepare();
    EXPECT_EQ(r.PageText(0), QStringLiteral("Somma generale 21\nClasse 1A\nMedia 7,5\n- Anna 8\n- Carla 7\nTotale 15 su 2\n"
                                            "Classe 2B\nMedia 6\n- Bruno 6\nTotale 6 su 1\n"));
}

TEST(QxReportLayout, ErrorsNameObjectAndExpression)
{
    TQxReportMemoryDataSet data({QStringLiteral("x")});
    data.AddRow({1});
    TQxReport report;
    TQxReportObject bad = Memo(QStringLiteral("Valore [x / 0]"));
    bad.Name = QStringLiteral("Quoziente");
    report.Definition() = List({Band(TQxBandKind::MasterData, 5, {bad}, QStringLiteral("D"))});
    report.AddDataSet(QStringLiteral("D"), &data);
    try {
        report.Prepare();
        FAIL();
    } catch (const EQxReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Errore nell'oggetto \"Quoziente\" della banda \"MasterData\", espressione "
                                              "\"Valore [x / 0]\": divisione per zero"));
    }
    report.Definition().Pages[0].Bands[0].Objects[0].Text = QStringLiteral("[x +]");
    EXPECT_THROW(report.Prepare(), EQxReportError);
    report.Definition().Pages[0].Bands[0].Objects[0].Text = QStringLiteral("[x]");
    report.Definition().Pages[0].Bands[0].DataSet = QStringLiteral("Manca");
    try {
        report.Prepare();
        FAIL();
    } catch (const EQxReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Dati \"Manca\""))) << e.message().toStdString();
    }
}

namespace {

class TProgress : public TQxReportProgress {
public:
    int Pages = 0;
    int CancelAt = 0;
    bool Shown = true;
    QList<bool> ShownDuringPrompt;
    void PageDone(int pages, int, bool& cancel) override
    {
        Pages = pages;
        cancel = CancelAt > 0 && pages >= CancelAt;
    }
    bool IsShown() const override { return Shown; }
    void SetShown(bool v) override { Shown = v; }
};

} // namespace

TEST(QxReportLayout, InputHidesProgressUntilBandEndsAndCancelStops)
{
    TQxReportMemoryDataSet data({QStringLiteral("n")});
    for (int i = 0; i < 200; ++i)
        data.AddRow({i});
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::ReportTitle, 5, {Memo(QStringLiteral("Anno [INPUT('Anno scolastico?', '2024')]"))}),
                                Band(TQxBandKind::MasterData, 5, {Memo(QStringLiteral("[n]"))}, QStringLiteral("D"))});
    report.AddDataSet(QStringLiteral("D"), &data);
    TProgress progress;
    report.SetProgress(&progress);
    QStringList prompts;
    report.SetPromptHandler([&](const QString& prompt, QString& value) {
        prompts << prompt + QLatin1Char('=') + value;
        progress.ShownDuringPrompt << progress.Shown;
        value = QStringLiteral("2025");
        return true;
    });
    QList<bool> shownAfterBands;
    report.SetEndBandHandler([&](const TQxReportBand&) { shownAfterBands << progress.Shown; });
    const TQxPreparedReport r = report.Prepare();
    EXPECT_TRUE(r.PageText(0).startsWith(QStringLiteral("Anno 2025\n")));
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Anno scolastico?=2024")});
    EXPECT_EQ(progress.ShownDuringPrompt, QList<bool>{false});
    EXPECT_TRUE(progress.Shown);
    EXPECT_EQ(progress.Pages, r.PageCount());

    progress.CancelAt = 2;
    EXPECT_THROW(report.Prepare(), EQxReportCancelled);
    progress.CancelAt = 0;
    report.SetPromptHandler([](const QString&, QString&) { return false; });
    EXPECT_THROW(report.Prepare(), EQxReportCancelled);
}

TEST(QxReportLayout, PreparedPagesSaveAndLoad)
{
    TQxReportMemoryDataSet data({QStringLiteral("n")});
    for (int i = 0; i < 80; ++i)
        data.AddRow({QStringLiteral("Città %1").arg(i)});
    TQxReportObject shape;
    shape.Kind = TQxObjectKind::Ellipse;
    shape.X = 150;
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::MasterData, 5, {Memo(QStringLiteral("[n]")), shape}, QStringLiteral("D"))});
    report.AddDataSet(QStringLiteral("D"), &data);
    const TQxPreparedReport r = report.Prepare();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    r.Save(buffer);
    const QByteArray bytes = buffer.data();
    EXPECT_LT(bytes.size() / r.PageCount(), 100 * 1024);
    buffer.seek(0);
    const TQxPreparedReport back = TQxPreparedReport::Load(buffer);
    ASSERT_EQ(back.PageCount(), r.PageCount());
    for (int p = 0; p < r.PageCount(); ++p)
        EXPECT_EQ(back.PageText(p), r.PageText(p));
    for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("QXPR"), QByteArray(64, '\xff')}) {
        QBuffer b;
        b.setData(damaged);
        b.open(QIODevice::ReadOnly);
        EXPECT_THROW(TQxPreparedReport::Load(b), EQxReportError);
    }
}

TEST(QxReportLayout, PagesUnpackExactlyAsAdded)
{
    TQxPreparedReport r;
    TQxPreparedPage page{297, 210, {}};
    const auto add = [&page](TQxPrimitiveKind kind, const QString& text, quint8 flags, qint32 data) {
        TQxPrimitive p;
        p.Kind = kind;
        p.Text = text;
        p.Flags = flags;
        p.Data = data;
        p.X = -1.25f + float(page.Items.size()), p.Y = 1e-7f, p.W = 123.456f, p.H = 0;
        page.Items.push_back(p);
        return &page.Items.back();
    };
    add(TQxPrimitiveKind::Text, QStringLiteral("Perché è già così\nseconda riga €"), quint8(TQxHAlign::Right), -1)->Font =
        r.FontIndex({});
    add(TQxPrimitiveKind::Rect, {}, 0, -1)->Radius = 2.5f;
    TQxPrimitive* line = add(TQxPrimitiveKind::Line, {}, 0, -1);
    line->PenWidth = 0.3f;
    line->Color = 0x80123456;
    add(TQxPrimitiveKind::Polygon, {}, PrimClosed, r.AddPolygon(QPolygonF({{0, 0}, {1, 2}})))->Fill = 0xffabcdef;
    add(TQxPrimitiveKind::Image, {}, 0, r.AddPicture("png"));
    add(TQxPrimitiveKind::Rich, QStringLiteral("<p>x</p>"), 0, -1);
    add(TQxPrimitiveKind::Text, {}, 0, -1)->Font = 0; // an empty text stays empty
    r.AddPage(page);
    r.AddPage({});

    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_EQ(r.PageSize(0), QSizeF(297, 210));
    EXPECT_TRUE(r.Page(1).Items.empty());
    const TQxPreparedPage back = r.Page(0);
    EXPECT_EQ(back.Width, page.Width);
    ASSERT_EQ(back.Items.size(), page.Items.size());
    for (size_t i = 0; i < page.Items.size(); ++i) {
        const TQxPrimitive& a = page.Items[i];
        const TQxPrimitive& b = back.Items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Kind, a.Kind);
        EXPECT_EQ(b.Flags, a.Flags);
        EXPECT_EQ(b.Font, a.Font);
        EXPECT_EQ(std::make_tuple(b.X, b.Y, b.W, b.H, b.PenWidth, b.Radius), std::make_tuple(a.X, a.Y, a.W, a.H, a.PenWidth, a.Radius));
        EXPECT_EQ(b.Color, a.Color);
        EXPECT_EQ(b.Fill, a.Fill);
        EXPECT_EQ(b.Text, a.Text);
        EXPECT_EQ(b.Data, a.Data);
    }
}

TEST(QxReportLayout, ChildChainsPrintInOrderAndCyclesAreRefused)
{
    // A long chain of children: each prints after its parent, and each band
    // ends after those printed after it.
    QList<TQxReportBand> bands;
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        TQxReportBand b = Band(i == 0 ? TQxBandKind::ReportTitle : TQxBandKind::Child, 1,
                               {Memo(QStringLiteral("riga %1").arg(i))});
        b.Name = QStringLiteral("B%1").arg(i);
        b.Child = i + 1 < count ? QStringLiteral("b%1").arg(i + 1) : QString();
        bands << b;
    }
    TQxReport report;
    report.Definition() = List(bands);
    QStringList ended;
    report.SetEndBandHandler([&](const TQxReportBand& b) { ended << b.Name; });
    const TQxPreparedReport prepared = report.Prepare();
    const QStringList lines = AllText(prepared).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), count);
    EXPECT_EQ(lines.first(), QStringLiteral("riga 0"));
    EXPECT_EQ(lines.last(), QStringLiteral("riga %1").arg(count - 1));
    ASSERT_EQ(ended.size(), count);
    EXPECT_EQ(ended.first(), QStringLiteral("B%1").arg(count - 1));
    EXPECT_EQ(ended.last(), QStringLiteral("B0"));

    // A definition built in code does not pass the loader: the run refuses it.
    report.Definition().Pages[0].Bands.last().Child = QStringLiteral("B1");
    try {
        report.Prepare();
        FAIL();
    } catch (const EQxReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("si ripete all'infinito"))) << e.message().toStdString();
    }
}

TEST(QxReportLayout, AFramedMemoSplitOverPagesKeepsEveryLineInsideItsFrame)
{
    // Lines, and the page header's height: the memo splits once, twice, three times.
    for (const auto& [count, header] : {std::pair{62, 12.3}, std::pair{90, 5.0}, std::pair{130, 8.0}}) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("riga %1 di un testo lungo dentro la sua cornice").arg(i);
        TQxReportMemoryDataSet data({QStringLiteral("t")});
        data.AddRow({lines.join(QLatin1Char('\n'))});
        TQxReportObject memo = Memo(QStringLiteral("[t]"), 10, 120, true);
        memo.Frame = 15;
        TQxReportBand band = Band(TQxBandKind::MasterData, 5, {memo}, QStringLiteral("D"));
        band.Stretch = true;
        TQxReport report;
        report.Definition() = List({Band(TQxBandKind::PageHeader, header, {Memo(QStringLiteral("Titolo"))}),
                                    Band(TQxBandKind::PageFooter, 10, {Memo(QStringLiteral("Pag. [PAGE#]"))}), band});
        report.AddDataSet(QStringLiteral("D"), &data);
        const TQxPreparedReport r = report.Prepare();
        QStringList seen;
        for (int p = 0; p < r.PageCount(); ++p) {
            const TQxPreparedPage page = r.Page(p);
            QRectF frame;
            for (const TQxPrimitive& item : page.Items)
                if (item.Kind == TQxPrimitiveKind::Line || item.Kind == TQxPrimitiveKind::Rect)
                    frame |= QRectF(item.X, item.Y, item.W, item.H).normalized();
            for (const TQxPrimitive& item : page.Items)
                if (item.Kind == TQxPrimitiveKind::Text && item.Text.startsWith(QLatin1String("riga"))) {
                    seen << item.Text.split(QLatin1Char('\n'));
                    EXPECT_LE(item.Y + item.H, frame.bottom() + 0.01) << count << " lines, page " << p + 1;
                }
        }
        EXPECT_EQ(seen, lines) << count;
    }
}
