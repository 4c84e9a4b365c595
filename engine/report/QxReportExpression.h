#pragma once
// The report's expression language, parsed once into a tree and evaluated
// many times.
//
//   fields        [Dataset."Field"], Dataset."Field", [Field], [Dataset.Field]
//   variables     names from the dictionary and the built-ins DATE, TIME, NOW,
//                 PAGE#, TOTALPAGES, LINE# (a bare name that is no variable is
//                 looked up as a field of the band's data sets)
//   literals      12, 3.5, 'text' ('' inside for a quote), "text"
//   operators     + - * / mod div, = <> < > <= >=, and or not; + joins texts
//   functions     IF(c, a, b) (only the chosen branch is evaluated), the
//                 built-ins of QxReportBuiltins, INPUT(prompt, default), the
//                 aggregates SUM/COUNT/AVG/MIN/MAX(expr [, 'scope']) with scope
//                 BAND, GROUP, PAGE, REPORT or a data band's name, and the
//                 functions of the registered libraries.

#include "engine/report/qx_report_export.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace Qx {

namespace Internal {
struct TQxExprNode;
struct TQxExprTree;
} // namespace Internal

class TQxReportEvaluator;

enum class TQxAggregateKind { Sum, Count, Avg, Min, Max };

// An aggregate call inside an expression; the engine gives it an id and
// keeps its running value.
struct QX_REPORT_EXPORT TQxAggregateRef {
    TQxAggregateKind Kind = TQxAggregateKind::Sum;
    const Internal::TQxExprNode* Argument = nullptr; // null for COUNT()
    QString Scope; // upper case; empty: from the band that shows it
    int Id = -1;
};

// What an expression needs from the running report.
class QX_REPORT_EXPORT TQxExpressionContext {
public:
    virtual ~TQxExpressionContext() = default;
    virtual bool Field(const QString& dataSet, const QString& field, QVariant& value) = 0;
    virtual bool Variable(const QString& name, QVariant& value) = 0;
    virtual QVariant AggregateValue(const TQxAggregateRef& ref) = 0;
    virtual QVariant Input(const QString& prompt, const QVariant& defaultValue) = 0;
};

class QX_REPORT_EXPORT TQxExpression {
public:
    TQxExpression() = default;
    // Throws EQxReportError naming the fault and its position.
    static TQxExpression Parse(const QString& text);

    QVariant Evaluate(TQxReportEvaluator& evaluator) const;
    QString Text() const;
    bool IsEmpty() const { return !m_tree; }
    bool UsesTotalPages() const;
    bool UsesInput() const;
    const std::vector<TQxAggregateRef*>& Aggregates() const;

private:
    std::shared_ptr<Internal::TQxExprTree> m_tree;
};

// Evaluates expressions against a context. Handed to function libraries so
// that they evaluate their own argument expressions.
class QX_REPORT_EXPORT TQxReportEvaluator {
public:
    explicit TQxReportEvaluator(TQxExpressionContext& context) : m_context(context) {}
    QVariant Evaluate(const QString& expression); // parsed once per distinct text
    QVariant Evaluate(const TQxExpression& expression) { return expression.Evaluate(*this); }
    QVariant EvaluateNode(const Internal::TQxExprNode* node);
    TQxExpressionContext& Context() { return m_context; }

private:
    QVariant EvaluateChain(const Internal::TQxExprNode* node);

    TQxExpressionContext& m_context;
    std::vector<std::pair<QString, TQxExpression>> m_cache;
};

// A text with [expression] parts, as memo objects hold it.
class QX_REPORT_EXPORT TQxTextTemplate {
public:
    static TQxTextTemplate Parse(const QString& text); // throws EQxReportError
    // Each expression's value is formatted with format before it is joined.
    QString Evaluate(TQxReportEvaluator& evaluator, const QString& format) const;
    bool IsConstant() const { return m_parts.size() <= 1 && (m_parts.empty() || m_parts[0].Expression.IsEmpty()); }
    const QString& ConstantText() const;
    bool UsesTotalPages() const;
    std::vector<const TQxExpression*> Expressions() const;

private:
    struct TPart {
        QString Literal;
        TQxExpression Expression;
    };
    std::vector<TPart> m_parts;
};

// Value helpers shared by the evaluator and the engine.
QX_REPORT_EXPORT bool QxToBool(const QVariant& value);

} // namespace Qx
