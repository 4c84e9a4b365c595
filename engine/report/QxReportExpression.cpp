#include "engine/report/QxReportExpression.h"

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExpressionTree.h"
#include "engine/report/QxReportFormat.h"
#include "engine/report/QxReportFunctions.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace Qx {

using namespace Internal;

namespace {

constexpr int kMaxDepth = 200;

enum class TTok { End, Number, String, Ident, Bracket, Op, LParen, RParen, Comma, Dot };

struct TToken {
    TTok Type = TTok::End;
    QString Text;
    qsizetype Start = 0;
    qsizetype End = 0;
};

class TParser {
public:
    explicit TParser(const QString& text) : m_text(text) { Advance(); }

    std::unique_ptr<TQxExprNode> ParseAll(TQxExprTree& tree)
    {
        m_tree = &tree;
        auto node = ParseOr();
        if (m_tok.Type != TTok::End)
            Fail(QStringLiteral("simbolo inatteso \"%1\"").arg(m_tok.Text));
        return node;
    }

private:
    [[noreturn]] void Fail(const QString& why) const
    {
        throw EQxReportError(QStringLiteral("Errore di sintassi nell'espressione \"%1\" (posizione %2): %3")
                                 .arg(m_text)
                                 .arg(m_tok.Start + 1)
                                 .arg(why));
    }

    void Advance()
    {
        const QString& s = m_text;
        qsizetype i = m_pos;
        while (i < s.size() && s[i].isSpace())
            ++i;
        m_tok = TToken{};
        m_tok.Start = i;
        if (i >= s.size()) {
            m_tok.Type = TTok::End;
            m_pos = m_tok.End = i;
            return;
        }
        const QChar c = s[i];
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < s.size() && s[j].isDigit())
                ++j;
            if (j + 1 < s.size() && s[j] == QLatin1Char('.') && s[j + 1].isDigit()) {
                ++j;
                while (j < s.size() && s[j].isDigit())
                    ++j;
            }
            m_tok.Type = TTok::Number;
            m_tok.Text = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= s.size())
                    Fail(QStringLiteral("testo non chiuso"));
                if (s[j] == c) {
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += s[j++];
            }
            m_tok.Type = TTok::String;
            m_tok.Text = value;
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            int depth = 0;
            qsizetype j = i;
            QChar quote;
            for (; j < s.size(); ++j) {
                if (!quote.isNull()) {
                    if (s[j] == quote)
                        quote = QChar();
                } else if (s[j] == QLatin1Char('"') || s[j] == QLatin1Char('\'')) {
                    quote = s[j];
                } else if (s[j] == QLatin1Char('[')) {
                    ++depth;
                } else if (s[j] == QLatin1Char(']') && --depth == 0) {
                    break;
                }
            }
            if (j >= s.size())
                Fail(QStringLiteral("parentesi quadra non chiusa"));
            m_tok.Type = TTok::Bracket;
            m_tok.Text = s.mid(i + 1, j - i - 1).trimmed();
            i = j + 1;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('#')))
                ++j;
            m_tok.Type = TTok::Ident;
            m_tok.Text = s.mid(i, j - i);
            i = j;
        } else {
            static const QStringList two{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            const QString pair = s.mid(i, 2);
            m_tok.Text = two.contains(pair) ? pair : QString(c);
            i += m_tok.Text.size();
            switch (c.unicode()) {
            case '(': m_tok.Type = TTok::LParen; break;
            case ')': m_tok.Type = TTok::RParen; break;
            case ',': case ';': m_tok.Type = TTok::Comma; break;
            case '.': m_tok.Type = TTok::Dot; break;
            case '+': case '-': case '*': case '/': case '=': case '<': case '>': m_tok.Type = TTok::Op; break;
            default: Fail(QStringLiteral("carattere non ammesso \"%1\"").arg(c));
            }
        }
        m_pos = m_tok.End = i;
    }

    bool IsWord(const char* word) const
    {
        return m_tok.Type == TTok::Ident && m_tok.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsOp(const char* op) const { return m_tok.Type == TTok::Op && m_tok.Text == QLatin1String(op); }

    struct TDepth {
        explicit TDepth(TParser& p) : m_p(p)
        {
            if (++m_p.m_depth > kMaxDepth)
                m_p.Fail(QStringLiteral("espressione troppo annidata"));
        }
        ~TDepth() { --m_p.m_depth; }
        TParser& m_p;
    };

    static std::unique_ptr<TQxExprNode> Make(TQxNodeType type)
    {
        auto n = std::make_unique<TQxExprNode>();
        n->Type = type;
        return n;
    }
    static std::unique_ptr<TQxExprNode> Binary(TQxOp op, std::unique_ptr<TQxExprNode> a, std::unique_ptr<TQxExprNode> b)
    {
        auto n = Make(TQxNodeType::Binary);
        n->Op = op;
        n->Ops.push_back(op);
        n->Args.push_back(std::move(a));
        n->Args.push_back(std::move(b));
        return n;
    }
    // Adds "op b" to the chain in left: a chain node of the same level grows,
    // anything else becomes the first operand of a new chain.
    static std::unique_ptr<TQxExprNode> Chain(std::unique_ptr<TQxExprNode> left, TQxOp op, std::unique_ptr<TQxExprNode> b,
                                              bool& open)
    {
        if (!open) {
            open = true;
            return Binary(op, std::move(left), std::move(b));
        }
        left->Ops.push_back(op);
        left->Args.push_back(std::move(b));
        return left;
    }
    static std::unique_ptr<TQxExprNode> Unary(TQxOp op, std::unique_ptr<TQxExprNode> a)
    {
        auto n = Make(TQxNodeType::Unary);
        n->Op = op;
        n->Args.push_back(std::move(a));
        return n;
    }

    std::unique_ptr<TQxExprNode> ParseOr()
    {
        TDepth guard(*this);
        auto left = ParseAnd();
        bool chain = false;
        while (IsWord("or")) {
            Advance();
            left = Chain(std::move(left), TQxOp::Or, ParseAnd(), chain);
        }
        return left;
    }
    std::unique_ptr<TQxExprNode> ParseAnd()
    {
        auto left = ParseNot();
        bool chain = false;
        while (IsWord("and")) {
            Advance();
            left = Chain(std::move(left), TQxOp::And, ParseNot(), chain);
        }
        return left;
    }
    std::unique_ptr<TQxExprNode> ParseNot()
    {
        if (IsWord("not")) {
            TDepth guard(*this);
            Advance();
            return Unary(TQxOp::Not, ParseNot());
        }
        return ParseComparison();
    }
    std::unique_ptr<TQxExprNode> ParseComparison()
    {
        auto left = ParseAdditive();
        static const std::pair<const char*, TQxOp> ops[] = {{"=", TQxOp::Eq}, {"<>", TQxOp::Ne}, {"<", TQxOp::Lt},
                                                            {">", TQxOp::Gt}, {"<=", TQxOp::Le}, {">=", TQxOp::Ge}};
        for (const auto& [text, op] : ops)
            if (IsOp(text)) {
                Advance();
                return Binary(op, std::move(left), ParseAdditive());
            }
        return left;
    }
    std::unique_ptr<TQxExprNode> ParseAdditive()
    {
        auto left = ParseMultiplicative();
        bool chain = false;
        while (IsOp("+") || IsOp("-")) {
            const TQxOp op = IsOp("+") ? TQxOp::Add : TQxOp::Sub;
            Advance();
            left = Chain(std::move(left), op, ParseMultiplicative(), chain);
        }
        return left;
    }
    std::unique_ptr<TQxExprNode> ParseMultiplicative()
    {
        auto left = ParseUnary();
        bool chain = false;
        for (;;) {
            TQxOp op;
            if (IsOp("*"))
                op = TQxOp::Mul;
            else if (IsOp("/"))
                op = TQxOp::Div;
            else if (IsWord("mod"))
                op = TQxOp::Mod;
            else if (IsWord("div"))
                op = TQxOp::IntDiv;
            else
                return left;
            Advance();
            left = Chain(std::move(left), op, ParseUnary(), chain);
        }
    }
    std::unique_ptr<TQxExprNode> ParseUnary()
    {
        if (IsOp("-") || IsOp("+")) {
            TDepth guard(*this);
            const bool neg = IsOp("-");
            Advance();
            auto operand = ParseUnary();
            return neg ? Unary(TQxOp::Neg, std::move(operand)) : std::move(operand);
        }
        return ParsePrimary();
    }

    std::unique_ptr<TQxExprNode> FieldNode(const QString& dataSet, const QString& field)
    {
        auto n = Make(TQxNodeType::Field);
        n->DataSet = dataSet;
        n->Name = field;
        return n;
    }

    // The inside of [ ]: Dataset."Field", Dataset.Field, "Field" or a name.
    std::unique_ptr<TQxExprNode> BracketNode(const QString& inner)
    {
        QString text = inner;
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            return FieldNode({}, text.mid(1, text.size() - 2));
        const qsizetype dot = text.indexOf(QLatin1String(".\""));
        if (dot > 0 && text.endsWith(QLatin1Char('"')))
            return FieldNode(text.left(dot).trimmed(), text.mid(dot + 2, text.size() - dot - 3));
        if (text.isEmpty())
            Fail(QStringLiteral("nome mancante tra parentesi quadre"));
        const qsizetype plainDot = text.indexOf(QLatin1Char('.'));
        if (plainDot > 0 && !text.contains(QLatin1Char(' ')))
            return FieldNode(text.left(plainDot), text.mid(plainDot + 1));
        if (text.toUpper() == QLatin1String("TOTALPAGES"))
            m_tree->TotalPages = true;
        auto n = Make(TQxNodeType::Name);
        n->Name = text;
        return n;
    }

    std::unique_ptr<TQxExprNode> ParsePrimary()
    {
        TDepth guard(*this);
        switch (m_tok.Type) {
        case TTok::Number: {
            auto n = Make(TQxNodeType::Literal);
            bool isInt = false;
            const qlonglong i = m_tok.Text.toLongLong(&isInt);
            n->Value = isInt ? QVariant(i) : QVariant(m_tok.Text.toDouble());
            Advance();
            return n;
        }
        case TTok::String: {
            auto n = Make(TQxNodeType::Literal);
            n->Value = m_tok.Text;
            Advance();
            return n;
        }
        case TTok::Bracket: {
            const QString inner = m_tok.Text;
            Advance();
            return BracketNode(inner);
        }
        case TTok::LParen: {
            Advance();
            auto n = ParseOr();
            Expect(TTok::RParen, ")");
            return n;
        }
        case TTok::Ident:
            return ParseName();
        default:
            Fail(m_tok.Type == TTok::End ? QStringLiteral("espressione incompleta")
                                         : QStringLiteral("simbolo inatteso \"%1\"").arg(m_tok.Text));
        }
    }

    void Expect(TTok type, const char* what)
    {
        if (m_tok.Type != type)
            Fail(QStringLiteral("atteso \"%1\"").arg(QLatin1String(what)));
        Advance();
    }

    std::unique_ptr<TQxExprNode> ParseName()
    {
        const QString name = m_tok.Text;
        Advance();
        if (m_tok.Type == TTok::Dot) {
            Advance();
            if (m_tok.Type != TTok::String && m_tok.Type != TTok::Ident)
                Fail(QStringLiteral("nome del campo mancante"));
            const QString field = m_tok.Text;
            Advance();
            return FieldNode(name, field);
        }
        if (m_tok.Type != TTok::LParen) {
            const QString upper = name.toUpper();
            if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                auto n = Make(TQxNodeType::Literal);
                n->Value = upper == QLatin1String("TRUE");
                return n;
            }
            if (upper == QLatin1String("TOTALPAGES"))
                m_tree->TotalPages = true;
            auto n = Make(TQxNodeType::Name);
            n->Name = name;
            return n;
        }
        return ParseCall(name.toUpper());
    }

    std::unique_ptr<TQxExprNode> ParseCall(const QString& upper)
    {
        Advance(); // (
        auto n = Make(TQxNodeType::Call);
        n->Name = upper;
        if (m_tok.Type != TTok::RParen) {
            for (;;) {
                const qsizetype start = m_tok.Start;
                n->Args.push_back(ParseOr());
                n->ArgTexts << m_text.mid(start, m_tok.Start - start).trimmed();
                if (m_tok.Type != TTok::Comma)
                    break;
                Advance();
            }
        }
        Expect(TTok::RParen, ")");
        Classify(*n);
        return n;
    }

    void Classify(TQxExprNode& n)
    {
        const int count = int(n.Args.size());
        static const std::pair<const char*, TQxAggregateKind> aggs[] = {
            {"SUM", TQxAggregateKind::Sum}, {"COUNT", TQxAggregateKind::Count}, {"AVG", TQxAggregateKind::Avg},
            {"MIN", TQxAggregateKind::Min}, {"MAX", TQxAggregateKind::Max}};
        for (const auto& [name, kind] : aggs) {
            if (n.Name != QLatin1String(name))
                continue;
            auto ref = std::make_unique<TQxAggregateRef>();
            ref->Kind = kind;
            int valueArgs = count;
            const auto isScope = [&](int i) {
                return n.Args[size_t(i)]->Type == TQxNodeType::Literal &&
                       n.Args[size_t(i)]->Value.typeId() == QMetaType::QString;
            };
            if (count >= 1 && isScope(count - 1) && (count == 2 || kind == TQxAggregateKind::Count)) {
                ref->Scope = n.Args.back()->Value.toString().trimmed().toUpper();
                valueArgs = count - 1;
            }
            if (valueArgs > 1 || (valueArgs == 0 && kind != TQxAggregateKind::Count))
                Fail(QStringLiteral("numero di argomenti errato per %1").arg(n.Name));
            ref->Argument = valueArgs == 1 ? n.Args[0].get() : nullptr;
            n.Type = TQxNodeType::Aggregate;
            m_tree->Aggregates.push_back(ref.get());
            n.Aggregate = std::move(ref);
            return;
        }
        if (n.Name == QLatin1String("IF")) {
            if (count != 3)
                Fail(QStringLiteral("IF richiede tre argomenti"));
            n.Type = TQxNodeType::If;
            return;
        }
        if (n.Name == QLatin1String("INPUT")) {
            if (count < 1 || count > 2)
                Fail(QStringLiteral("INPUT richiede uno o due argomenti"));
            n.Type = TQxNodeType::Input;
            m_tree->Input = true;
            return;
        }
        n.Builtin = QxFindBuiltin(n.Name);
        if (n.Builtin >= 0) {
            if (!QxBuiltinArity(n.Builtin, count))
                Fail(QStringLiteral("numero di argomenti errato per %1").arg(n.Name));
            return;
        }
        if (count > 3)
            Fail(QStringLiteral("una funzione di libreria accetta al massimo tre argomenti"));
        n.Type = TQxNodeType::Library;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    TToken m_tok;
    int m_depth = 0;
    TQxExprTree* m_tree = nullptr;
};

// --- evaluation ------------------------------------------------------------

bool IsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}
bool IsInteger(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::Short ||
           t == QMetaType::UShort;
}
bool IsString(const QVariant& v) { return v.typeId() == QMetaType::QString; }
bool IsDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

double Num(const QVariant& v)
{
    double d = 0;
    if (!QxToNumber(v, d))
        throw EQxReportError(QStringLiteral("\"%1\" non è un numero").arg(v.toString()));
    return d;
}

int Compare(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (IsDate(a) && IsDate(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if ((IsNumber(a) || a.typeId() == QMetaType::Bool) && (IsNumber(b) || b.typeId() == QMetaType::Bool)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    double x = 0, y = 0;
    if ((IsNumber(a) || IsNumber(b)) && QxToNumber(a, x) && QxToNumber(b, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    return QString::compare(QxDisplayValue(a), QxDisplayValue(b));
}

QVariant Arith(TQxOp op, const QVariant& a, const QVariant& b)
{
    if (op == TQxOp::Add && (IsString(a) || IsString(b)))
        return QxDisplayValue(a) + QxDisplayValue(b);
    if (op == TQxOp::Add && IsDate(a) && IsNumber(b))
        return a.toDate().addDays(qint64(std::clamp(b.toDouble(), -1e7, 1e7)));
    if (op == TQxOp::Sub && IsDate(a) && IsDate(b))
        return qlonglong(a.toDate().daysTo(b.toDate()) * -1);
    const bool ints = IsInteger(a) && IsInteger(b);
    if (ints && op != TQxOp::Div) {
        // Integers stay integers until they would overflow; then doubles.
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        qlonglong r = 0;
        switch (op) {
        case TQxOp::Add: if (!__builtin_add_overflow(x, y, &r)) return r; break;
        case TQxOp::Sub: if (!__builtin_sub_overflow(x, y, &r)) return r; break;
        case TQxOp::Mul: if (!__builtin_mul_overflow(x, y, &r)) return r; break;
        case TQxOp::IntDiv:
        case TQxOp::Mod:
            if (y == 0)
                throw EQxReportError(QStringLiteral("divisione per zero"));
            if (y == -1)
                return op == TQxOp::Mod ? QVariant(qlonglong(0)) : QVariant(-double(x));
            return op == TQxOp::Mod ? x % y : x / y;
        default: break;
        }
    }
    const double x = Num(a), y = Num(b);
    switch (op) {
    case TQxOp::Add: return x + y;
    case TQxOp::Sub: return x - y;
    case TQxOp::Mul: return x * y;
    case TQxOp::Div:
    case TQxOp::IntDiv:
    case TQxOp::Mod:
        if (y == 0)
            throw EQxReportError(QStringLiteral("divisione per zero"));
        if (op == TQxOp::Div)
            return x / y;
        if (op == TQxOp::IntDiv)
            return std::trunc(x / y);
        return std::fmod(x, y);
    default:
        return {};
    }
}

} // namespace

bool QxToBool(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (IsNumber(value))
        return value.toDouble() != 0;
    const QString s = value.toString().trimmed().toUpper();
    return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("FALSE") || s == QLatin1String("FALSO") ||
             s == QLatin1String("F") || s == QLatin1String("N") || s == QLatin1String("NO"));
}

TQxExpression TQxExpression::Parse(const QString& text)
{
    TQxExpression e;
    if (text.trimmed().isEmpty())
        return e;
    auto tree = std::make_shared<TQxExprTree>();
    tree->Text = text;
    TParser parser(text);
    tree->Root = parser.ParseAll(*tree);
    e.m_tree = std::move(tree);
    return e;
}

QVariant TQxExpression::Evaluate(TQxReportEvaluator& evaluator) const
{
    return m_tree ? evaluator.EvaluateNode(m_tree->Root.get()) : QVariant();
}

QString TQxExpression::Text() const { return m_tree ? m_tree->Text : QString(); }
bool TQxExpression::UsesTotalPages() const { return m_tree && m_tree->TotalPages; }
bool TQxExpression::UsesInput() const { return m_tree && m_tree->Input; }

const std::vector<TQxAggregateRef*>& TQxExpression::Aggregates() const
{
    static const std::vector<TQxAggregateRef*> none;
    return m_tree ? m_tree->Aggregates : none;
}

QVariant TQxReportEvaluator::Evaluate(const QString& expression)
{
    for (const auto& [text, parsed] : m_cache)
        if (text == expression)
            return parsed.Evaluate(*this);
    m_cache.emplace_back(expression, TQxExpression::Parse(expression));
    return m_cache.back().second.Evaluate(*this);
}

QVariant TQxReportEvaluator::EvaluateNode(const TQxExprNode* n)
{
    switch (n->Type) {
    case TQxNodeType::Literal:
        return n->Value;
    case TQxNodeType::Field: {
        QVariant v;
        if (!m_context.Field(n->DataSet, n->Name, v))
            throw EQxReportError(n->DataSet.isEmpty()
                                     ? QStringLiteral("campo \"%1\" sconosciuto").arg(n->Name)
                                     : QStringLiteral("campo \"%1\".\"%2\" sconosciuto").arg(n->DataSet, n->Name));
        return v;
    }
    case TQxNodeType::Name: {
        QVariant v;
        if (m_context.Variable(n->Name, v) || m_context.Field({}, n->Name, v))
            return v;
        throw EQxReportError(QStringLiteral("variabile o campo \"%1\" sconosciuto").arg(n->Name));
    }
    case TQxNodeType::Unary: {
        const QVariant a = EvaluateNode(n->Args[0].get());
        if (n->Op == TQxOp::Not)
            return !QxToBool(a);
        if (IsInteger(a) && a.toLongLong() != std::numeric_limits<qlonglong>::min())
            return -a.toLongLong();
        return -Num(a);
    }
    case TQxNodeType::Binary:
        return EvaluateChain(n);
    case TQxNodeType::If:
        return EvaluateNode(QxToBool(EvaluateNode(n->Args[0].get())) ? n->Args[1].get() : n->Args[2].get());
    case TQxNodeType::Aggregate:
        return m_context.AggregateValue(*n->Aggregate);
    case TQxNodeType::Input: {
        const QVariant prompt = EvaluateNode(n->Args[0].get());
        const QVariant def = n->Args.size() > 1 ? EvaluateNode(n->Args[1].get()) : QVariant(QString());
        return m_context.Input(QxDisplayValue(prompt), def);
    }
    case TQxNodeType::Call: {
        std::vector<QVariant> args;
        args.reserve(n->Args.size());
        for (const auto& a : n->Args)
            args.push_back(EvaluateNode(a.get()));
        return QxCallBuiltin(n->Builtin, args);
    }
    case TQxNodeType::Library: {
        TQxReportFunctionLibrary* library = QxFindFunctionLibrary(n->Name);
        if (!library)
            throw EQxReportError(QStringLiteral("funzione \"%1\" sconosciuta").arg(n->Name));
        QVariant result = QStringLiteral("0");
        library->DoFunction(n->Name, n->ArgTexts.value(0), n->ArgTexts.value(1), n->ArgTexts.value(2), *this, result);
        return result;
    }
    }
    return {};
}

QVariant TQxReportEvaluator::EvaluateChain(const TQxExprNode* n)
{
    const auto& args = n->Args;
    if (n->Op == TQxOp::And || n->Op == TQxOp::Or) {
        const bool stopOn = n->Op == TQxOp::Or;
        for (const auto& a : args)
            if (QxToBool(EvaluateNode(a.get())) == stopOn)
                return stopOn;
        return !stopOn;
    }
    QVariant acc = EvaluateNode(args[0].get());
    // Text joined with "+" grows in place: a long concatenation stays linear.
    QString text;
    bool isText = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const TQxOp op = n->Ops[i - 1];
        const QVariant b = EvaluateNode(args[i].get());
        if (op == TQxOp::Add && (isText || IsString(acc) || IsString(b))) {
            if (!isText) {
                text = QxDisplayValue(acc);
                isText = true;
            }
            text += QxDisplayValue(b);
            continue;
        }
        if (isText) {
            acc = text;
            isText = false;
        }
        switch (op) {
        case TQxOp::Eq: acc = Compare(acc, b) == 0; break;
        case TQxOp::Ne: acc = Compare(acc, b) != 0; break;
        case TQxOp::Lt: acc = Compare(acc, b) < 0; break;
        case TQxOp::Gt: acc = Compare(acc, b) > 0; break;
        case TQxOp::Le: acc = Compare(acc, b) <= 0; break;
        case TQxOp::Ge: acc = Compare(acc, b) >= 0; break;
        default: acc = Arith(op, acc, b); break;
        }
    }
    return isText ? QVariant(text) : acc;
}

// --- text templates ----------------------------------------------------------

TQxTextTemplate TQxTextTemplate::Parse(const QString& text)
{
    TQxTextTemplate t;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // Find the matching bracket, skipping quoted texts and inner brackets.
        int depth = 0;
        qsizetype j = i;
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || (c == QLatin1Char('"') && depth > 0)) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                break;
            }
        }
        if (j >= text.size() || j == i + 1) {
            literal += text.mid(i, j >= text.size() ? -1 : j - i + 1);
            i = j >= text.size() ? text.size() : j + 1;
            continue;
        }
        t.m_parts.push_back({literal, TQxExpression::Parse(text.mid(i + 1, j - i - 1))});
        literal.clear();
        i = j + 1;
    }
    if (!literal.isEmpty() || t.m_parts.empty())
        t.m_parts.push_back({literal, {}});
    return t;
}

QString TQxTextTemplate::Evaluate(TQxReportEvaluator& evaluator, const QString& format) const
{
    QString out;
    for (const auto& part : m_parts) {
        out += part.Literal;
        if (!part.Expression.IsEmpty())
            out += QxFormatValue(part.Expression.Evaluate(evaluator), format);
    }
    return out;
}

const QString& TQxTextTemplate::ConstantText() const
{
    static const QString empty;
    return m_parts.empty() ? empty : m_parts[0].Literal;
}

bool TQxTextTemplate::UsesTotalPages() const
{
    for (const auto& part : m_parts)
        if (part.Expression.UsesTotalPages())
            return true;
    return false;
}

std::vector<const TQxExpression*> TQxTextTemplate::Expressions() const
{
    std::vector<const TQxExpression*> out;
    for (const auto& part : m_parts)
        if (!part.Expression.IsEmpty())
            out.push_back(&part.Expression);
    return out;
}

} // namespace Qx
