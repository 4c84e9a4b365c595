#pragma once
// Private: one run of a report, from compiled definition to prepared pages.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExpression.h"
#include "engine/report/QxReportText.h"

#include <memory>
#include <vector>

namespace Qx {

class QX_REPORT_EXPORT TQxReportRunner final : public TQxExpressionContext {
public:
    explicit TQxReportRunner(TQxReport& report);
    TQxPreparedReport Run();

    bool Field(const QString& dataSet, const QString& field, QVariant& value) override;
    bool Variable(const QString& name, QVariant& value) override;
    QVariant AggregateValue(const TQxAggregateRef& ref) override;
    QVariant Input(const QString& prompt, const QVariant& defaultValue) override;

private:
    struct TObj {
        const TQxReportObject* Def = nullptr;
        TQxTextTemplate Text;
        TQxTextTemplate Labels;
        const TQxFontMeasure* Measure = nullptr;
        qint16 Font = -1;
    };
    struct TBand {
        const TQxReportBand* Def = nullptr;
        std::vector<TObj> Objects;
        TQxExpression Condition;
        TQxExpression Filter;
        TBand* Child = nullptr;
        TQxReportDataSet* Data = nullptr;
        int Group = -1; // group headers and footers: level, 0 outermost
        QVariant GroupValue;
        bool GroupOpen = false;
        // kept-together group headers: the height of each instance of the
        // group as the first pass laid it out (-1: taller than a page)
        std::vector<double> KeepHeights;
        size_t KeepInstance = 0;
    };
    struct TSection {
        const TQxReportPage* Def = nullptr;
        std::vector<std::unique_ptr<TBand>> Bands;
        TBand* Title = nullptr;
        TBand* Summary = nullptr;
        TBand* PageHeader = nullptr;
        TBand* PageFooter = nullptr;
        TBand* ColumnHeader = nullptr;
        TBand* ColumnFooter = nullptr;
        TBand* MasterHeader = nullptr;
        TBand* Master = nullptr;
        TBand* MasterFooter = nullptr;
        TBand* DetailHeader = nullptr;
        TBand* Detail = nullptr;
        TBand* DetailFooter = nullptr;
        std::vector<TBand*> GroupHeaders; // outermost first
        std::vector<TBand*> GroupFooters; // same order as the headers
    };
    enum class TReset { Report, Page, Group, Traversal };
    struct TAcc {
        TQxAggregateRef* Ref = nullptr;
        TBand* Source = nullptr;
        TReset Reset = TReset::Report;
        int Group = -1;
        bool InHeader = false;
        double Sum = 0;
        qlonglong Count = 0;
        QVariant Min, Max;
        int Instance = -1;
        std::vector<QVariant> History;
    };
    struct TAccState {
        size_t Index;
        double Sum;
        qlonglong Count;
        QVariant Min, Max;
    };
    struct TStretch {
        size_t First, End; // primitives of the memo
        double Top, Height;
    };
    struct TOutput {
        std::vector<TQxPrimitive> Items;
        double Height = 0;
        bool Splittable = false;
    };

    // compiling (QxReportCompile.cpp)
    void Compile();
    void CompileBand(TSection& section, const TQxReportBand& def);
    void CompileAggregates(TSection& section, TBand& host, const TQxExpression& e);
    void RenderBand(TBand& band, TOutput& out);
    void RenderObject(TBand& band, TObj& obj, std::vector<TQxPrimitive>& out, double& height,
                      std::vector<TStretch>& stretched);
    QByteArray RichImage(const QString& name) const;
    [[noreturn]] void ObjectError(const TBand& band, const TObj& obj, const QString& detail) const;
    QVariant EvalBandExpression(const TBand& band, const TQxExpression& e, const char* what);
    QVariant AccValue(const TAcc& acc) const;
    void ResetAccs(TReset reset, int group, const TBand* source);
    void Accumulate(const TBand& source);
    void AccumulateOne(TAcc& acc, const TBand& source);
    void UncountRowOnPage();
    void RecountRowOnPage();

    // layout (QxReportLayout.cpp)
    void RunPass();
    bool KeepGroupTooTall() const;
    void RunSection(TSection& section);
    void RunMaster(TSection& s);
    void RunDetail(TSection& s);
    void OpenGroups(TSection& s, int from, bool first);
    void CloseGroups(TSection& s, int from);
    void PrintBand(TBand* band);
    void PlaceBand(TBand& band);
    void RenderBandMarked(TBand& band, TOutput& out);
    bool MovesKeepBlock(const TOutput& out);
    void BreakBefore(const TBand& band);
    void PrintColumnFooter();
    void StartKeepGroup(TBand& header, int group);
    void EndKeepGroup();
    bool PlaceOutput(TBand& band, TOutput& out, bool mayBreakBefore);
    bool Place(TBand& band, TOutput& out, bool mayBreakBefore);
    bool PlaceColumns(TBand& band, TOutput& out, bool mayBreakBefore);
    void FlushColumns();
    void Emit(const std::vector<TQxPrimitive>& items, double dx, double dy);
    static void Split(TOutput& out, double cut, TOutput& rest);
    void NewPage();
    void StartPage();
    void EndPage();
    void FinishPage();
    int PageTotal() const { return m_pagesDone + (m_page ? 1 : 0); }
    void MoveKeepBlock();
    void EndBand(const TBand& band);
    double PageFooterHeight() const;

    TQxReport& m_report;
    TQxReportEvaluator m_eval;
    std::vector<std::unique_ptr<TSection>> m_sections;
    std::vector<TAcc> m_accs;
    QHash<QString, TQxExpression> m_variableExprs;
    QHash<QString, QVariant> m_inputs;
    QHash<QString, TQxReportDataSet*> m_dataSetCache;
    std::vector<TQxReportDataSet*> m_dataStack;
    std::vector<int> m_lineStack;
    QDateTime m_now;
    bool m_twoPass = false;
    bool m_countPass = false; // pages counted on a layout like the final one
    int m_pass = 0;
    int m_totalPages = 0;
    int m_variableDepth = 0;
    bool m_progressHidden = false;
    bool m_progressWasShown = false;

    // pass state
    TQxPreparedReport m_out;
    TSection* m_section = nullptr;
    TQxPreparedPage m_current;
    TQxPreparedPage* m_page = nullptr; // &m_current while a page is open
    int m_pagesDone = 0;               // pages finished in this pass
    int m_pageNo = 0;
    double m_y = 0, m_bottom = 0, m_contentTop = 0;
    bool m_inData = false;
    bool m_inDetail = false;
    bool m_suppressRepeat = false;
    // the data band whose row was counted last, and its page totals before
    const TBand* m_rowSource = nullptr;
    std::vector<TAccState> m_rowPageStates;
    int m_keepPage = -1;
    size_t m_keepItem = 0;
    double m_keepY = 0;
    int m_keepGroup = -1;
    TBand* m_keepHeader = nullptr;
    TBand* m_colBand = nullptr;
    int m_colIndex = 0;
    double m_colTop = 0, m_colHeight = 0;
};

} // namespace Qx
