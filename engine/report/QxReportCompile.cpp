// Compiling a definition for a run, evaluating, and rendering bands.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportFormat.h"
#include "engine/report/QxReportRender.h"
#include "engine/report/QxReportRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Qx {

using namespace Internal;

namespace {

bool IsHeader(TQxBandKind k)
{
    return k == TQxBandKind::ReportTitle || k == TQxBandKind::GroupHeader || k == TQxBandKind::MasterHeader ||
           k == TQxBandKind::DetailHeader || k == TQxBandKind::ColumnHeader || k == TQxBandKind::PageHeader;
}

bool IsDetailLevel(TQxBandKind k)
{
    return k == TQxBandKind::DetailHeader || k == TQxBandKind::DetailData || k == TQxBandKind::DetailFooter;
}

} // namespace

TQxReportRunner::TQxReportRunner(TQxReport& report) : m_report(report), m_eval(*this) {}

void TQxReportRunner::Compile()
{
    m_twoPass = m_report.m_definition.DoublePass;
    for (const TQxReportPage& page : m_report.m_definition.Pages) {
        auto section = std::make_unique<TSection>();
        section->Def = &page;
        for (const TQxReportBand& band : page.Bands)
            CompileBand(*section, band);
        TSection& s = *section;
        // Group footers pair with the headers from the inside out, the way
        // they enclose the data band on the page.
        std::reverse(s.GroupFooters.begin(), s.GroupFooters.end());
        s.GroupFooters.resize(s.GroupHeaders.size(), nullptr);
        for (size_t i = 0; i < s.GroupHeaders.size(); ++i) {
            s.GroupHeaders[i]->Group = int(i);
            if (s.GroupFooters[i])
                s.GroupFooters[i]->Group = int(i);
        }
        // Definitions built in code do not pass the loader's check.
        const QString cycle = page.ChildCycle();
        if (!cycle.isNull())
            throw EQxReportError(QStringLiteral("La banda \"%1\" si ripete all'infinito attraverso le bande figlie.").arg(cycle));
        const std::vector<int> children = page.ChildIndexes();
        for (size_t i = 0; i < s.Bands.size(); ++i)
            if (children[i] >= 0)
                s.Bands[i]->Child = s.Bands[size_t(children[i])].get();
        for (auto& band : s.Bands) {
            for (TObj& obj : band->Objects) {
                for (const TQxExpression* e : obj.Text.Expressions())
                    CompileAggregates(s, *band, *e);
                for (const TQxExpression* e : obj.Labels.Expressions())
                    CompileAggregates(s, *band, *e);
            }
        }
        m_sections.push_back(std::move(section));
    }
}

void TQxReportRunner::CompileBand(TSection& s, const TQxReportBand& def)
{
    auto band = std::make_unique<TBand>();
    band->Def = &def;
    const auto parse = [&](const QString& text, const char* what) {
        try {
            return TQxExpression::Parse(text);
        } catch (const EQxReportError& e) {
            throw EQxReportError(QStringLiteral("Errore nella %1 della banda \"%2\": %3")
                                     .arg(QLatin1String(what), def.Name, e.message()));
        }
    };
    band->Condition = parse(def.Condition, "condizione");
    band->Filter = parse(def.Filter, "condizione di filtro");
    for (const TQxReportObject& o : def.Objects) {
        TObj obj;
        obj.Def = &o;
        try {
            obj.Text = TQxTextTemplate::Parse(o.Text);
            obj.Labels = TQxTextTemplate::Parse(o.ChartLabels);
        } catch (const EQxReportError& e) {
            throw EQxReportError(QStringLiteral("Errore nell'oggetto \"%1\": %2").arg(o.Name, e.message()));
        }
        if (o.Kind == TQxObjectKind::Memo) {
            obj.Measure = &QxFontMeasure(o.Font);
            obj.Font = m_out.FontIndex(o.Font);
        }
        if (obj.Text.UsesTotalPages() || obj.Labels.UsesTotalPages())
            m_twoPass = true;
        band->Objects.push_back(std::move(obj));
    }
    // A kept-together group is measured in the first pass and placed in
    // the second, where it fits, before its header is printed.
    if (def.Kind == TQxBandKind::GroupHeader && def.KeepTogether)
        m_twoPass = true;
    TBand* b = band.get();
    switch (def.Kind) {
    case TQxBandKind::ReportTitle: s.Title = b; break;
    case TQxBandKind::ReportSummary: s.Summary = b; break;
    case TQxBandKind::PageHeader: s.PageHeader = b; break;
    case TQxBandKind::PageFooter: s.PageFooter = b; break;
    case TQxBandKind::ColumnHeader: s.ColumnHeader = b; break;
    case TQxBandKind::ColumnFooter: s.ColumnFooter = b; break;
    case TQxBandKind::MasterHeader: s.MasterHeader = b; break;
    case TQxBandKind::MasterData: if (!s.Master) s.Master = b; break;
    case TQxBandKind::MasterFooter: s.MasterFooter = b; break;
    case TQxBandKind::DetailHeader: s.DetailHeader = b; break;
    case TQxBandKind::DetailData: if (!s.Detail) s.Detail = b; break;
    case TQxBandKind::DetailFooter: s.DetailFooter = b; break;
    case TQxBandKind::GroupHeader: s.GroupHeaders.push_back(b); break;
    case TQxBandKind::GroupFooter: s.GroupFooters.push_back(b); break;
    case TQxBandKind::Child: break;
    }
    s.Bands.push_back(std::move(band));
}

void TQxReportRunner::CompileAggregates(TSection& s, TBand& host, const TQxExpression& e)
{
    for (TQxAggregateRef* ref : e.Aggregates()) {
        TAcc acc;
        acc.Ref = ref;
        const TQxBandKind kind = host.Def->Kind;
        acc.Source = IsDetailLevel(kind) && s.Detail ? s.Detail : s.Master;
        acc.InHeader = IsHeader(kind);
        const QString& scope = ref->Scope;
        if (!scope.isEmpty() && scope != QLatin1String("BAND") && scope != QLatin1String("GROUP") &&
            scope != QLatin1String("PAGE") && scope != QLatin1String("REPORT")) {
            acc.Source = nullptr;
            for (auto& band : s.Bands)
                if (band->Def->Name.compare(scope, Qt::CaseInsensitive) == 0)
                    acc.Source = band.get();
            if (!acc.Source)
                throw EQxReportError(QStringLiteral("Errore nella banda \"%1\": banda \"%2\" dell'aggregato sconosciuta")
                                         .arg(host.Def->Name, scope));
        }
        if (scope == QLatin1String("REPORT") || kind == TQxBandKind::ReportTitle || kind == TQxBandKind::ReportSummary)
            acc.Reset = TReset::Report;
        else if (scope == QLatin1String("PAGE") || kind == TQxBandKind::PageHeader || kind == TQxBandKind::PageFooter ||
                 kind == TQxBandKind::ColumnFooter || kind == TQxBandKind::ColumnHeader)
            acc.Reset = TReset::Page;
        else if (scope == QLatin1String("GROUP") || host.Group >= 0) {
            acc.Reset = TReset::Group;
            acc.Group = host.Group >= 0 ? host.Group : int(s.GroupHeaders.size()) - 1;
        } else {
            acc.Reset = TReset::Traversal;
        }
        if (acc.InHeader && acc.Reset != TReset::Page) {
            // A total before its rows is taken from the first pass; the
            // header may grow with it, so the pages are counted again.
            m_twoPass = true;
            m_countPass = true;
        }
        ref->Id = int(m_accs.size());
        m_accs.push_back(acc);
    }
}

// --- context ------------------------------------------------------------------

bool TQxReportRunner::Field(const QString& dataSet, const QString& field, QVariant& value)
{
    if (!dataSet.isEmpty()) {
        auto it = m_dataSetCache.find(dataSet);
        if (it == m_dataSetCache.end())
            it = m_dataSetCache.insert(dataSet, m_report.FindDataSet(dataSet));
        TQxReportDataSet* ds = *it;
        if (!ds || !ds->HasField(field))
            return false;
        value = ds->FieldValue(field);
        return true;
    }
    for (auto it = m_dataStack.rbegin(); it != m_dataStack.rend(); ++it)
        if ((*it)->HasField(field)) {
            value = (*it)->FieldValue(field);
            return true;
        }
    for (TQxReportDataSet* ds : m_report.m_dataSets)
        if (ds->HasField(field)) {
            value = ds->FieldValue(field);
            return true;
        }
    return false;
}

bool TQxReportRunner::Variable(const QString& name, QVariant& value)
{
    const auto is = [&](const char* builtin) { return name.compare(QLatin1String(builtin), Qt::CaseInsensitive) == 0; };
    if (is("PAGE#")) { value = m_pageNo; return true; }
    if (is("TOTALPAGES")) { value = m_totalPages; return true; }
    if (is("LINE#")) { value = m_lineStack.empty() ? 0 : m_lineStack.back(); return true; }
    if (is("DATE")) { value = m_now.date(); return true; }
    if (is("TIME")) { value = m_now.time().toString(QStringLiteral("hh:mm")); return true; }
    if (is("NOW")) { value = m_now; return true; }
    const QString key = name.toUpper();
    const auto over = m_report.m_overrides.constFind(key);
    if (over != m_report.m_overrides.constEnd()) {
        value = *over;
        return true;
    }
    if (const TQxReportVariable* v = m_report.m_dictionary.Find(name)) {
        auto it = m_variableExprs.find(key);
        if (it == m_variableExprs.end())
            it = m_variableExprs.insert(key, TQxExpression::Parse(v->Value));
        if (++m_variableDepth > 32) {
            m_variableDepth = 0;
            throw EQxReportError(QStringLiteral("la variabile \"%1\" si riferisce a se stessa").arg(name));
        }
        const TQxExpression expr = *it;
        value = expr.Evaluate(m_eval);
        --m_variableDepth;
        return true;
    }
    if (m_report.m_getValue) {
        QVariant v;
        m_report.m_getValue(name, v);
        if (v.isValid()) {
            value = v;
            return true;
        }
    }
    return false;
}

QVariant TQxReportRunner::AggregateValue(const TQxAggregateRef& ref)
{
    const TAcc& acc = m_accs[size_t(ref.Id)];
    if (m_pass == 2 && acc.InHeader && acc.Instance >= 0 && size_t(acc.Instance) < acc.History.size())
        return acc.History[size_t(acc.Instance)];
    return AccValue(acc);
}

QVariant TQxReportRunner::AccValue(const TAcc& acc) const
{
    switch (acc.Ref->Kind) {
    case TQxAggregateKind::Sum: return acc.Sum;
    case TQxAggregateKind::Count: return acc.Count;
    case TQxAggregateKind::Avg: return acc.Count ? acc.Sum / double(acc.Count) : 0.0;
    case TQxAggregateKind::Min: return acc.Min;
    case TQxAggregateKind::Max: return acc.Max;
    }
    return {};
}

void TQxReportRunner::ResetAccs(TReset reset, int group, const TBand* source)
{
    for (TAcc& acc : m_accs) {
        if (acc.Reset != reset || (reset == TReset::Group && acc.Group != group) ||
            (reset == TReset::Traversal && acc.Source != source))
            continue;
        if (m_pass == 1 && acc.Instance >= 0) {
            acc.History.resize(size_t(acc.Instance) + 1);
            acc.History[size_t(acc.Instance)] = AccValue(acc);
        }
        ++acc.Instance;
        acc.Sum = 0;
        acc.Count = 0;
        acc.Min = acc.Max = QVariant();
    }
}

void TQxReportRunner::Accumulate(const TBand& source)
{
    m_rowSource = &source;
    m_rowPageStates.clear();
    for (size_t i = 0; i < m_accs.size(); ++i) {
        TAcc& acc = m_accs[i];
        if (acc.Source != &source)
            continue;
        if (acc.Reset == TReset::Page)
            m_rowPageStates.push_back({i, acc.Sum, acc.Count, acc.Min, acc.Max});
        AccumulateOne(acc, source);
    }
}

// The row moves to the next page before it is printed: the page it leaves
// closes with the totals it had before the row...
void TQxReportRunner::UncountRowOnPage()
{
    for (const TAccState& st : m_rowPageStates) {
        TAcc& acc = m_accs[st.Index];
        acc.Sum = st.Sum;
        acc.Count = st.Count;
        acc.Min = st.Min;
        acc.Max = st.Max;
    }
}

// ... and the new page counts it.
void TQxReportRunner::RecountRowOnPage()
{
    for (const TAccState& st : m_rowPageStates)
        AccumulateOne(m_accs[st.Index], *m_rowSource);
}

void TQxReportRunner::AccumulateOne(TAcc& acc, const TBand& source)
{
    if (!acc.Ref->Argument) {
        ++acc.Count;
        return;
    }
    QVariant v;
    try {
        v = m_eval.EvaluateNode(acc.Ref->Argument);
    } catch (const EQxReportError& e) {
        throw EQxReportError(QStringLiteral("Errore nel calcolo di un totale sulla banda \"%1\": %2")
                                 .arg(source.Def->Name, e.message()));
    }
    if (v.isNull())
        return;
    double d = 0;
    const bool numeric = QxToNumber(v, d);
    if (numeric)
        acc.Sum += d;
    ++acc.Count;
    const QVariant cmp = numeric ? QVariant(d) : v;
    const auto less = [](const QVariant& a, const QVariant& b) { return QVariant::compare(a, b) == QPartialOrdering::Less; };
    if (acc.Min.isNull() || less(cmp, acc.Min))
        acc.Min = cmp;
    if (acc.Max.isNull() || less(acc.Max, cmp))
        acc.Max = cmp;
}

QVariant TQxReportRunner::Input(const QString& prompt, const QVariant& defaultValue)
{
    const auto it = m_inputs.constFind(prompt);
    if (it != m_inputs.constEnd())
        return *it;
    TQxReportProgress* progress = m_report.m_progress;
    if (progress && !m_progressHidden) {
        m_progressWasShown = progress->IsShown();
        progress->SetShown(false);
        m_progressHidden = true;
    }
    QString value = QxDisplayValue(defaultValue);
    if (m_report.m_prompt && !m_report.m_prompt(prompt, value))
        throw EQxReportCancelled();
    m_inputs.insert(prompt, value);
    return value;
}

// --- rendering -------------------------------------------------------------------

QByteArray TQxReportRunner::RichImage(const QString& name) const
{
    if (name.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        const qsizetype comma = name.indexOf(QLatin1Char(','));
        const bool base64 = comma > 0 && name.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
        if (comma > 0 && base64)
            return QByteArray::fromBase64(name.mid(comma + 1).toLatin1());
        if (comma > 0)
            return QByteArray::fromPercentEncoding(name.mid(comma + 1).toLatin1());
    }
    for (const TQxReportPage& page : m_report.m_definition.Pages)
        for (const TQxReportBand& band : page.Bands)
            for (const TQxReportObject& o : band.Objects)
                if (!o.Picture.isEmpty() && !o.Name.isEmpty() && o.Name.compare(name, Qt::CaseInsensitive) == 0)
                    return o.Picture;
    const QString folder = m_report.m_imageFolder.isEmpty() ? QString() : QFileInfo(m_report.m_imageFolder).canonicalFilePath();
    if (!folder.isEmpty()) {
        const QUrl url(name);
        const QString path = url.isLocalFile() ? url.toLocalFile() : name;
        const QString file = QFileInfo(QDir(folder), path).canonicalFilePath();
        if (!file.isEmpty() && file.startsWith(folder + QLatin1Char('/'))) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                throw EQxReportError(QStringLiteral("impossibile leggere l'immagine \"%1\": %2").arg(name, f.errorString()));
            return f.readAll();
        }
    }
    throw EQxReportError(QStringLiteral("l'immagine \"%1\" non è tra quelle del report né nella cartella delle immagini").arg(name));
}

void TQxReportRunner::ObjectError(const TBand& band, const TObj& obj, const QString& detail) const
{
    throw EQxReportError(QStringLiteral("Errore nell'oggetto \"%1\" della banda \"%2\", espressione \"%3\": %4")
                             .arg(obj.Def->Name, band.Def->Name, obj.Def->Text, detail));
}

QVariant TQxReportRunner::EvalBandExpression(const TBand& band, const TQxExpression& e, const char* what)
{
    try {
        return e.Evaluate(m_eval);
    } catch (const EQxReportError& err) {
        throw EQxReportError(QStringLiteral("Errore nella %1 della banda \"%2\", espressione \"%3\": %4")
                                 .arg(QLatin1String(what), band.Def->Name, e.Text(), err.message()));
    }
}

void TQxReportRunner::RenderObject(TBand& /*band*/, TObj& obj, std::vector<TQxPrimitive>& out, double& bottom,
                                   std::vector<TStretch>& stretched)
{
    const TQxReportObject& o = *obj.Def;
    const auto text = [&] { return obj.Text.IsConstant() ? obj.Text.ConstantText() : obj.Text.Evaluate(m_eval, o.Format); };
    switch (o.Kind) {
    case TQxObjectKind::Memo: {
        const TQxMemoLayout layout = QxLayoutMemo(o, text(), *obj.Measure);
        const double h = o.Stretch ? std::max(o.Height, layout.ContentHeight) : o.Height;
        bottom = std::max(bottom, o.Y + h);
        const size_t first = out.size();
        QxEmitMemo(o, layout, *obj.Measure, obj.Font, 0, 0, h, out);
        if (o.Stretch)
            stretched.push_back({first, out.size(), o.Y, h});
        break;
    }
    case TQxObjectKind::RichText: {
        const QString html = QxEmbedRichImages(QxRichToHtml(text()), [this](const QString& name) { return RichImage(name); }, m_out);
        const double h = o.Stretch ? std::max(o.Height, QxMeasureRich(html, o.Width, &m_out)) : o.Height;
        TQxPrimitive p;
        p.Kind = TQxPrimitiveKind::Rich;
        p.X = float(o.X), p.Y = float(o.Y), p.W = float(o.Width), p.H = float(h);
        p.Text = html;
        out.push_back(p);
        bottom = std::max(bottom, o.Y + h);
        break;
    }
    case TQxObjectKind::CheckBox:
        QxEmitCheckBox(o, !obj.Text.IsConstant() ? QxToBool(obj.Text.Expressions().front()->Evaluate(m_eval))
                                                 : QxToBool(obj.Text.ConstantText()),
                       0, 0, out);
        break;
    case TQxObjectKind::Image: {
        QByteArray picture = o.Picture;
        if (!obj.Text.IsConstant()) {
            const QVariant v = obj.Text.Expressions().front()->Evaluate(m_eval);
            picture = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray::fromBase64(v.toString().toLatin1());
        }
        QxEmitImage(o, picture, 0, 0, m_out, out);
        break;
    }
    case TQxObjectKind::Barcode:
        QxEmitBarcode(o, text(), 0, 0, m_out, out);
        break;
    case TQxObjectKind::Chart:
        QxEmitChart(o, text().split(QLatin1Char(';'), Qt::SkipEmptyParts),
                    (obj.Labels.IsConstant() ? obj.Labels.ConstantText() : obj.Labels.Evaluate(m_eval, {})).split(QLatin1Char(';')),
                    0, 0, m_out, out);
        break;
    default:
        QxEmitShape(o, 0, 0, out);
        break;
    }
    if (o.Kind != TQxObjectKind::Memo && o.Kind != TQxObjectKind::RichText)
        bottom = std::max(bottom, o.Y + o.Height);
}

void TQxReportRunner::RenderBand(TBand& band, TOutput& out)
{
    std::vector<TStretch> stretched;
    double bottom = 0;
    for (TObj& obj : band.Objects) {
        try {
            RenderObject(band, obj, out.Items, bottom, stretched);
        } catch (const EQxReportCancelled&) {
            throw;
        } catch (const EQxReportError& e) {
            ObjectError(band, obj, e.message());
        }
    }
    out.Height = band.Def->Stretch ? std::max(band.Def->Height, bottom) : band.Def->Height;
    // Stretched memos of a stretched band share its height, so that the
    // frames of a table row line up; their text stays where it is.
    if (band.Def->Stretch && !stretched.empty()) {
        for (size_t k = 0; k < stretched.size(); ++k) {
            const size_t begin = stretched[k].First;
            const size_t end = stretched[k].End;
            const TStretch& st = stretched[k];
            for (size_t i = begin; i < end; ++i) {
                TQxPrimitive& p = out.Items[i];
                if (p.Kind == TQxPrimitiveKind::Text) {
                    if (p.Text.contains(QLatin1Char('\n')))
                        out.Splittable = true;
                } else if (p.Kind == TQxPrimitiveKind::Rect) {
                    p.H = float(out.Height - st.Top);
                } else if (p.Kind == TQxPrimitiveKind::Line && p.H > 0) {
                    p.H = float(out.Height - st.Top);
                } else if (p.Kind == TQxPrimitiveKind::Line && std::abs(p.Y - (st.Top + st.Height)) < 0.01) {
                    p.Y = float(out.Height);
                }
            }
        }
    }
}

} // namespace Qx
