// Placing bands on pages: the page footer's space is reserved first, bands
// that do not fit move to a new page or split at a line boundary, groups may
// be kept together, headers repeat, and two-pass runs lay everything out twice.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportRender.h"
#include "engine/report/QxReportRunner.h"

#include <algorithm>

namespace Qx {

namespace {
constexpr double kEps = 0.01;
}

TQxPreparedReport TQxReportRunner::Run()
{
    m_now = m_report.m_printDate.isValid() ? m_report.m_printDate : QDateTime::currentDateTime();
    Compile();
    if (m_twoPass) {
        m_pass = 1;
        RunPass();
        m_totalPages = m_pagesDone;
        for (TAcc& acc : m_accs) { // the totals still open at the end
            acc.History.resize(size_t(std::max(0, acc.Instance)) + 1);
            acc.History[size_t(std::max(0, acc.Instance))] = AccValue(acc);
        }
    }
    m_pass = 2;
    if (m_countPass || KeepGroupTooTall()) {
        // The first pass laid out other heights than the final one will
        // (totals still empty, groups moved that will not be): the pages
        // are counted on a layout with the final decisions.
        RunPass();
        m_totalPages = m_pagesDone;
    }
    RunPass();
    if (!m_twoPass)
        m_totalPages = PageTotal();
    return std::move(m_out);
}

bool TQxReportRunner::KeepGroupTooTall() const
{
    for (const auto& section : m_sections)
        for (const TBand* g : section->GroupHeaders)
            if (std::find(g->KeepHeights.begin(), g->KeepHeights.end(), -1.0) != g->KeepHeights.end())
                return true;
    return false;
}

void TQxReportRunner::RunPass()
{
    m_out.ClearPages();
    m_pagesDone = 0;
    m_pageNo = 0;
    m_page = nullptr;
    m_rowSource = nullptr;
    for (const auto& section : m_sections)
        for (TBand* g : section->GroupHeaders) {
            g->KeepInstance = 0;
            if (m_pass == 1)
                g->KeepHeights.clear();
        }
    for (TAcc& acc : m_accs) {
        acc.Instance = -1;
        acc.Sum = 0;
        acc.Count = 0;
        acc.Min = acc.Max = QVariant();
    }
    for (TReset r : {TReset::Report, TReset::Page, TReset::Group, TReset::Traversal})
        for (TAcc& acc : m_accs)
            if (acc.Reset == r && acc.Instance < 0)
                acc.Instance = 0;
    for (auto& section : m_sections)
        RunSection(*section);
    FinishPage();
}

void TQxReportRunner::RunSection(TSection& s)
{
    m_section = &s;
    m_inData = false;
    m_keepPage = -1;
    m_colBand = nullptr;
    if (s.Master && !s.Master->Def->PrintIfEmpty) {
        // Nothing at all is printed for an empty data set.
        TQxReportDataSet* ds = m_report.FindDataSet(s.Master->Def->DataSet);
        if (ds) {
            ds->SetTwoPass(m_twoPass);
            ds->Init();
            ds->First();
            const bool empty = ds->Eof();
            ds->Exit();
            if (empty)
                return;
        }
    }
    StartPage();
    if (s.Master)
        RunMaster(s);
    FlushColumns();
    if (s.Summary)
        PrintBand(s.Summary);
    EndPage();
}

void TQxReportRunner::RunMaster(TSection& s)
{
    TBand& master = *s.Master;
    TQxReportDataSet* ds = m_report.FindDataSet(master.Def->DataSet);
    if (!ds)
        throw EQxReportError(QStringLiteral("Dati \"%1\" della banda \"%2\" non trovati")
                                 .arg(master.Def->DataSet, master.Def->Name));
    master.Data = ds;
    ds->SetTwoPass(m_twoPass);
    ds->Init();
    ds->First();
    m_dataStack.push_back(ds);
    m_lineStack.push_back(0);
    ResetAccs(TReset::Traversal, -1, &master);
    for (TBand* g : s.GroupHeaders)
        g->GroupOpen = false;
    bool any = false;
    while (!ds->Eof()) {
        if (!master.Filter.IsEmpty() && !QxToBool(EvalBandExpression(master, master.Filter, "condizione di filtro"))) {
            ds->Next();
            continue;
        }
        // The first group whose condition changed closes with all groups
        // inside it; its footers still see the previous row.
        int changed = int(s.GroupHeaders.size());
        std::vector<QVariant> values;
        for (size_t g = 0; g < s.GroupHeaders.size(); ++g) {
            TBand* h = s.GroupHeaders[g];
            values.push_back(EvalBandExpression(*h, h->Condition, "condizione"));
            if (changed == int(s.GroupHeaders.size()) && (!h->GroupOpen || values.back() != h->GroupValue))
                changed = int(g);
        }
        if (!any) {
            m_inData = true;
            if (s.ColumnHeader)
                PrintBand(s.ColumnHeader);
            if (s.MasterHeader)
                PrintBand(s.MasterHeader);
        }
        if (any && changed < int(s.GroupHeaders.size())) {
            ds->Prior();
            CloseGroups(s, changed);
            ds->Next();
        }
        for (size_t g = size_t(changed); g < s.GroupHeaders.size(); ++g)
            s.GroupHeaders[g]->GroupValue = values[g];
        OpenGroups(s, changed, !any);
        any = true;
        ++m_lineStack.back();
        Accumulate(master);
        PrintBand(&master);
        if (s.Detail)
            RunDetail(s);
        ds->Next();
    }
    if (any) {
        ds->Prior();
        CloseGroups(s, 0);
        FlushColumns();
        if (s.MasterFooter)
            PrintBand(s.MasterFooter);
        ds->Next();
    }
    if (any && s.ColumnFooter)
        PrintColumnFooter();
    m_inData = false;
    m_dataStack.pop_back();
    m_lineStack.pop_back();
    ds->Exit();
}

void TQxReportRunner::RunDetail(TSection& s)
{
    TBand& detail = *s.Detail;
    TQxReportDataSet* ds = m_report.FindDataSet(detail.Def->DataSet);
    if (!ds)
        throw EQxReportError(QStringLiteral("Dati \"%1\" della banda \"%2\" non trovati")
                                 .arg(detail.Def->DataSet, detail.Def->Name));
    detail.Data = ds;
    ds->SetTwoPass(m_twoPass);
    ds->Init();
    ds->First();
    m_dataStack.push_back(ds);
    m_lineStack.push_back(0);
    ResetAccs(TReset::Traversal, -1, &detail);
    bool any = false;
    for (; !ds->Eof(); ds->Next()) {
        if (!detail.Filter.IsEmpty() && !QxToBool(EvalBandExpression(detail, detail.Filter, "condizione di filtro")))
            continue;
        if (!any && s.DetailHeader)
            PrintBand(s.DetailHeader);
        any = true;
        m_inDetail = true;
        ++m_lineStack.back();
        Accumulate(detail);
        PrintBand(&detail);
    }
    m_inDetail = false;
    if (any && s.DetailFooter) {
        ds->Prior();
        PrintBand(s.DetailFooter);
        ds->Next();
    }
    m_dataStack.pop_back();
    m_lineStack.pop_back();
    ds->Exit();
}

void TQxReportRunner::OpenGroups(TSection& s, int from, bool first)
{
    for (size_t g = size_t(from); g < s.GroupHeaders.size(); ++g) {
        TBand* h = s.GroupHeaders[g];
        FlushColumns();
        if (h->Def->StartNewPage && !first && m_y > m_contentTop + kEps)
            NewPage();
        if (h->Def->KeepTogether && m_keepGroup < 0)
            StartKeepGroup(*h, int(g));
        ResetAccs(TReset::Group, int(g), nullptr);
        h->GroupOpen = true;
        PrintBand(h);
    }
}

void TQxReportRunner::CloseGroups(TSection& s, int from)
{
    for (int g = int(s.GroupHeaders.size()) - 1; g >= from; --g) {
        FlushColumns();
        if (s.GroupFooters[size_t(g)])
            PrintBand(s.GroupFooters[size_t(g)]);
        s.GroupHeaders[size_t(g)]->GroupOpen = false;
        if (m_keepGroup == g)
            EndKeepGroup();
    }
}

// First pass: the group is followed (and moved when it overflows) to learn
// its height. Second pass: it starts on a new page when it does not fit
// here but fits on a page, before anything of it is printed.
void TQxReportRunner::StartKeepGroup(TBand& header, int group)
{
    if (m_pass == 1) {
        m_keepGroup = group;
        m_keepHeader = &header;
        m_keepPage = PageTotal() - 1;
        m_keepItem = m_page->Items.size();
        m_keepY = m_y;
        return;
    }
    const size_t instance = header.KeepInstance++;
    if (instance >= header.KeepHeights.size())
        return;
    const double height = header.KeepHeights[instance];
    if (height >= 0 && height > m_bottom - m_y + kEps && m_y > m_contentTop + kEps)
        NewPage();
}

void TQxReportRunner::EndKeepGroup()
{
    if (m_keepHeader) {
        // a group still spread over two pages after its move fits on none
        const bool onePage = m_keepPage == PageTotal() - 1;
        m_keepHeader->KeepHeights.push_back(onePage ? m_y - m_keepY : -1.0);
    }
    m_keepGroup = -1;
    m_keepPage = -1;
    m_keepHeader = nullptr;
}

void TQxReportRunner::PrintBand(TBand* band)
{
    // A band, then its children in turn; each band ends after those printed
    // after it, the innermost child first. Loading refuses cycles.
    std::vector<TBand*> chain;
    for (TBand* b = band; b; b = b->Child != b ? b->Child : nullptr) {
        PlaceBand(*b);
        chain.push_back(b);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        EndBand(**it);
}

namespace {

// The role of a band's output for the exports that keep only the data.
quint8 RoleFlags(TQxBandKind kind)
{
    switch (kind) {
    case TQxBandKind::ReportTitle:
    case TQxBandKind::ReportSummary:
    case TQxBandKind::PageHeader:
    case TQxBandKind::PageFooter:
    case TQxBandKind::ColumnFooter:
        return PrimPageFrame;
    case TQxBandKind::ColumnHeader:
        return PrimColumnHeader;
    default:
        return 0;
    }
}

} // namespace

void TQxReportRunner::RenderBandMarked(TBand& band, TOutput& out)
{
    RenderBand(band, out);
    if (const quint8 role = RoleFlags(band.Def->Kind))
        for (TQxPrimitive& p : out.Items)
            p.Flags |= role;
}

void TQxReportRunner::PlaceBand(TBand& band)
{
    TOutput out;
    RenderBandMarked(band, out);
    if (band.Def->Columns <= 1)
        FlushColumns();
    if (!PlaceOutput(band, out, true)) {
        // It goes to the next page as a whole: drawn again there, so that its
        // page number and page totals are that page's.
        BreakBefore(band);
        out = TOutput();
        RenderBandMarked(band, out);
        PlaceOutput(band, out, false);
    }
    if (&band == m_rowSource)
        m_rowSource = nullptr;
}

bool TQxReportRunner::PlaceOutput(TBand& band, TOutput& out, bool mayBreakBefore)
{
    return band.Def->Columns > 1 ? PlaceColumns(band, out, mayBreakBefore) : Place(band, out, mayBreakBefore);
}

bool TQxReportRunner::MovesKeepBlock(const TOutput& out)
{
    if (m_keepGroup < 0 || m_keepPage != PageTotal() - 1 || m_keepY <= m_contentTop + kEps)
        return false;
    // A group that would not fit on a fresh page either stays where it began.
    if (m_y - m_keepY + out.Height > m_bottom - m_contentTop + kEps) {
        if (m_keepHeader)
            m_keepPage = -1; // measured as spread over pages
        return false;
    }
    return true;
}

void TQxReportRunner::BreakBefore(const TBand& band)
{
    const bool row = &band == m_rowSource;
    if (row)
        UncountRowOnPage();
    NewPage();
    if (row)
        RecountRowOnPage();
}

// The column footer's space was kept free on every page; printing it gives
// the space back.
void TQxReportRunner::PrintColumnFooter()
{
    m_bottom += m_section->ColumnFooter->Def->Height;
    PrintBand(m_section->ColumnFooter);
}

void TQxReportRunner::EndBand(const TBand& band)
{
    if (m_report.m_endBand)
        m_report.m_endBand(*band.Def);
    if (m_progressHidden) {
        m_report.m_progress->SetShown(m_progressWasShown);
        m_progressHidden = false;
    }
}

void TQxReportRunner::Emit(const std::vector<TQxPrimitive>& items, double dx, double dy)
{
    for (const TQxPrimitive& p : items) {
        m_page->Items.push_back(p);
        m_page->Items.back().X += float(dx);
        m_page->Items.back().Y += float(dy);
    }
}

// False, with nothing placed, when mayBreakBefore and the band goes to
// the next page as a whole (it does not fit, cannot leave a part here and
// does not move with a group kept together).
bool TQxReportRunner::Place(TBand& band, TOutput& out, bool mayBreakBefore)
{
    const double left = m_section->Def->MarginLeft;
    const bool pageBand = band.Def->Kind == TQxBandKind::PageHeader || band.Def->Kind == TQxBandKind::PageFooter;
    bool emitted = false;
    for (int guard = 0; guard < 100000; ++guard) {
        const double avail = m_bottom - m_y;
        if (out.Height <= avail + kEps || pageBand) {
            Emit(out.Items, left, m_y);
            m_y += out.Height;
            return true;
        }
        if (MovesKeepBlock(out)) {
            MoveKeepBlock();
            continue;
        }
        const bool emptyPage = m_y <= m_contentTop + kEps;
        if (out.Splittable) {
            TOutput rest;
            Split(out, avail, rest);
            if (!out.Items.empty() && rest.Height < out.Height + rest.Height - kEps) {
                Emit(out.Items, left, m_y);
                emitted = true;
                out = std::move(rest);
                NewPage();
                continue;
            }
            // Not even a line fits here: try a fresh page with the whole band.
            out.Items.insert(out.Items.end(), rest.Items.begin(), rest.Items.end());
            out.Height = std::max(out.Height, rest.Height);
        }
        if (emptyPage) { // taller than a page and not divisible: it is cut
            Emit(out.Items, left, m_y);
            m_y = m_bottom;
            return true;
        }
        if (mayBreakBefore && !emitted)
            return false;
        NewPage();
    }
    return true;
}

void TQxReportRunner::Split(TOutput& out, double cut, TOutput& rest)
{
    // Everything above the cut stays, everything below moves to the next
    // page; texts crossing it split between two lines, frames in two parts.
    std::vector<TQxPrimitive> keep;
    double restTop = cut;
    for (const TQxPrimitive& p : out.Items)
        if (p.Kind == TQxPrimitiveKind::Text && p.Y < cut && p.Y + p.H > cut + kEps) {
            const int lines = int(p.Text.count(QLatin1Char('\n'))) + 1;
            const double lh = p.H / lines;
            const int fit = int((cut - p.Y + kEps) / lh);
            restTop = std::min(restTop, p.Y + fit * lh);
        }
    restTop = std::max(0.0, restTop);
    // A text split here starts the next page below its memo's top padding;
    // what follows it, frames included, moves down by as much.
    bool textSplit = false;
    for (const TQxPrimitive& p : out.Items)
        textSplit = textSplit || (p.Kind == TQxPrimitiveKind::Text && p.Y < restTop - kEps && p.Y + std::max(0.f, p.H) > restTop + kEps);
    const double inset = textSplit ? Internal::kMemoPadY : 0.0;
    for (TQxPrimitive p : out.Items) {
        const double bottom = p.Y + std::max(0.f, p.H);
        if (p.Kind == TQxPrimitiveKind::Text && p.Y < restTop - kEps && bottom > restTop + kEps) {
            const QStringList lines = p.Text.split(QLatin1Char('\n'));
            const double lh = p.H / lines.size();
            const int fit = std::max(0, int((restTop - p.Y + kEps) / lh));
            TQxPrimitive tail = p;
            p.Text = lines.mid(0, fit).join(QLatin1Char('\n'));
            p.H = float(fit * lh);
            tail.Text = lines.mid(fit).join(QLatin1Char('\n'));
            tail.H = float((lines.size() - fit) * lh);
            tail.Y = float(inset);
            if (fit > 0)
                keep.push_back(p);
            rest.Items.push_back(tail);
        } else if (bottom <= restTop + kEps) {
            keep.push_back(p);
        } else if (p.Y >= restTop - kEps) {
            p.Y = float(p.Y - restTop + inset);
            rest.Items.push_back(p);
        } else if (p.Kind == TQxPrimitiveKind::Rect || (p.Kind == TQxPrimitiveKind::Line && p.W == 0)) {
            TQxPrimitive tail = p;
            p.H = float(restTop - p.Y);
            tail.Y = 0;
            tail.H = float(bottom - restTop + inset);
            keep.push_back(p);
            rest.Items.push_back(tail);
        } else {
            keep.push_back(p);
        }
    }
    rest.Height = std::max(0.0, out.Height - restTop + inset);
    for (const TQxPrimitive& p : rest.Items)
        rest.Height = std::max(rest.Height, double(p.Y + p.H));
    rest.Splittable = true;
    out.Items = std::move(keep);
    out.Height = restTop;
}

bool TQxReportRunner::PlaceColumns(TBand& band, TOutput& out, bool mayBreakBefore)
{
    const TQxReportPage& page = *m_section->Def;
    const double width = band.Def->ColumnWidth > 0 ? band.Def->ColumnWidth : page.PrintableWidth() / band.Def->Columns;
    if (m_colBand != &band)
        FlushColumns();
    // A new row of labels that does not fit starts the next page.
    if (m_colIndex == 0 && out.Height > m_bottom - m_y + kEps && m_y > m_contentTop + kEps) {
        if (mayBreakBefore)
            return false;
        NewPage();
    }
    if (m_colIndex == 0) {
        m_colBand = &band;
        m_colTop = m_y;
        m_colHeight = 0;
    }
    Emit(out.Items, page.MarginLeft + m_colIndex * width, m_colTop);
    m_colHeight = std::max(m_colHeight, out.Height);
    m_y = m_colTop + m_colHeight;
    if (++m_colIndex >= band.Def->Columns)
        FlushColumns();
    return true;
}

void TQxReportRunner::FlushColumns()
{
    if (!m_colBand)
        return;
    m_y = m_colTop + m_colHeight;
    m_colBand = nullptr;
    m_colIndex = 0;
}

double TQxReportRunner::PageFooterHeight() const
{
    return m_section->PageFooter ? m_section->PageFooter->Def->Height : 0;
}

void TQxReportRunner::NewPage()
{
    const bool inColumns = m_colBand != nullptr;
    TBand* colBand = m_colBand;
    m_colBand = nullptr;
    m_colIndex = 0;
    EndPage();
    StartPage();
    Q_UNUSED(inColumns);
    Q_UNUSED(colBand);
}

void TQxReportRunner::StartPage()
{
    const TQxReportPage& def = *m_section->Def;
    FinishPage();
    m_current.Width = float(def.PageWidth());
    m_current.Height = float(def.PageHeight());
    m_current.Items.clear();
    m_page = &m_current;
    ++m_pageNo;
    m_y = def.MarginTop;
    // The page footer's space is taken first; so is the column footer's.
    m_bottom = def.PageHeight() - def.MarginBottom - PageFooterHeight();
    if (m_section->ColumnFooter)
        m_bottom -= m_section->ColumnFooter->Def->Height;
    m_contentTop = m_y;
    ResetAccs(TReset::Page, -1, nullptr);
    const bool first = PageTotal() == 1 || (m_section->Title && m_pageNo == 1);
    if (PageTotal() == 1 && m_section->Title)
        PrintBand(m_section->Title);
    if (m_section->PageHeader && (!first || m_section->PageHeader->Def->PrintOnFirstPage))
        PrintBand(m_section->PageHeader);
    if (m_inData) {
        if (m_section->ColumnHeader)
            PrintBand(m_section->ColumnHeader);
        if (m_section->MasterHeader && m_section->MasterHeader->Def->Repeat)
            PrintBand(m_section->MasterHeader);
        for (TBand* g : m_section->GroupHeaders)
            if (g->GroupOpen && g->Def->Repeat && !(m_suppressRepeat && g->Group >= m_keepGroup))
                PrintBand(g);
        if (m_inDetail && m_section->DetailHeader && m_section->DetailHeader->Def->Repeat)
            PrintBand(m_section->DetailHeader);
    }
    m_contentTop = m_y;
}

void TQxReportRunner::EndPage()
{
    if (!m_page)
        return;
    const TQxReportPage& def = *m_section->Def;
    FlushColumns();
    if (m_inData && m_section->ColumnFooter)
        PrintColumnFooter();
    if (TBand* footer = m_section->PageFooter; footer && (m_pageNo > 1 || footer->Def->PrintOnFirstPage)) {
        m_y = def.PageHeight() - def.MarginBottom - footer->Def->Height;
        PrintBand(footer);
    }
    if (m_report.m_progress) {
        bool cancel = false;
        m_report.m_progress->PageDone(PageTotal(), m_pass, cancel);
        if (cancel)
            throw EQxReportCancelled();
    }
}

// The page being laid out is the only one still open; the first of two passes
// only counts its pages.
void TQxReportRunner::FinishPage()
{
    if (!m_page)
        return;
    if (m_pass == 2)
        m_out.AddPage(m_current);
    ++m_pagesDone;
    m_page = nullptr;
}

void TQxReportRunner::MoveKeepBlock()
{
    std::vector<TQxPrimitive> block(m_page->Items.begin() + qsizetype(m_keepItem), m_page->Items.end());
    m_page->Items.resize(m_keepItem);
    const double height = m_y - m_keepY;
    m_suppressRepeat = true;
    NewPage();
    m_suppressRepeat = false;
    const double dy = m_y - m_keepY;
    m_keepPage = PageTotal() - 1;
    m_keepItem = m_page->Items.size();
    m_keepY = m_y;
    Emit(block, 0, dy);
    m_y += height;
    m_contentTop = m_keepY; // the group now starts the page: it is not moved again
}

} // namespace Qx
