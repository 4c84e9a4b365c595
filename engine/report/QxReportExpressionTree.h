#pragma once
// Private: the parsed form of an expression.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportExpression.h"

#include <QStringList>

namespace Qx::Internal {

enum class TQxNodeType { Literal, Field, Name, Unary, Binary, If, Call, Aggregate, Input, Library };

enum class TQxOp { Neg, Not, Add, Sub, Mul, Div, IntDiv, Mod, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

struct QX_REPORT_EXPORT TQxExprNode {
    TQxNodeType Type = TQxNodeType::Literal;
    QVariant Value;            // literal
    QString Name;              // field, name, function (upper case for calls)
    QString DataSet;           // field
    TQxOp Op = TQxOp::Add;     // unary; binary: the first operator
    // Binary: a chain of operands of one precedence level, Ops[i] joining
    // Args[i] and Args[i + 1], evaluated from the left. A long chain stays
    // one node, so neither evaluation nor destruction recurses per term.
    std::vector<TQxOp> Ops;
    int Builtin = -1;          // index of a built-in function
    std::vector<std::unique_ptr<TQxExprNode>> Args;
    QStringList ArgTexts;      // library calls: the unevaluated arguments
    std::unique_ptr<TQxAggregateRef> Aggregate;
};

struct QX_REPORT_EXPORT TQxExprTree {
    QString Text;
    std::unique_ptr<TQxExprNode> Root;
    bool TotalPages = false;
    bool Input = false;
    std::vector<TQxAggregateRef*> Aggregates;
};

// Built-in functions (QxReportBuiltins.cpp).
QX_REPORT_EXPORT int QxFindBuiltin(const QString& upperName); // -1 when unknown
QX_REPORT_EXPORT bool QxBuiltinArity(int builtin, int count);
QX_REPORT_EXPORT QVariant QxCallBuiltin(int builtin, const std::vector<QVariant>& args);

} // namespace Qx::Internal
