// libFuzzer: the expression parser refuses bad text with EQxReportError; what
// parses is evaluated against a context that knows a few names.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExpression.h"

#include <cstddef>
#include <cstdint>

namespace {

class TContext : public Qx::TQxExpressionContext {
public:
    bool Field(const QString&, const QString& field, QVariant& value) override
    {
        value = field.size();
        return field.size() < 4;
    }
    bool Variable(const QString& name, QVariant& value) override
    {
        value = name;
        return name.startsWith(QLatin1Char('V'));
    }
    QVariant AggregateValue(const Qx::TQxAggregateRef&) override { return 1; }
    QVariant Input(const QString&, const QVariant& def) override { return def; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TContext context;
    Qx::TQxReportEvaluator evaluator(context);
    try {
        (void)Qx::TQxTextTemplate::Parse(text).Evaluate(evaluator, QStringLiteral("N2"));
    } catch (const Qx::EQxReportError&) {
    }
    try {
        (void)Qx::TQxExpression::Parse(text).Evaluate(evaluator);
    } catch (const Qx::EQxReportError&) {
    }
    return 0;
}
