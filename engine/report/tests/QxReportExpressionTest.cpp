#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExpression.h"
#include "engine/report/QxReportFormat.h"
#include "engine/report/QxReportFunctions.h"

#include <QDate>
#include <QHash>

#include <gtest/gtest.h>

using namespace Qx;

namespace {

class TContext : public TQxExpressionContext {
public:
    QHash<QString, QVariant> Fields{{QStringLiteral("Alunni.sCognome"), QStringLiteral("Rossi")},
                                    {QStringLiteral("Alunni.nVoto"), 7.5},
                                    {QStringLiteral("Alunni.iEta"), 15},
                                    {QStringLiteral("Alunni.dNascita"), QDate(2009, 3, 4)}};
    QHash<QString, QVariant> Vars{{QStringLiteral("PAGE#"), 3}, {QStringLiteral("Scuola"), QStringLiteral("Liceo")}};
    QStringList Prompts;

    bool Field(const QString& ds, const QString& f, QVariant& v) override
    {
        const QString key = (ds.isEmpty() ? QStringLiteral("Alunni") : ds) + QLatin1Char('.') + f;
        if (!Fields.contains(key))
            return false;
        v = Fields.value(key);
        return true;
    }
    bool Variable(const QString& name, QVariant& v) override
    {
        if (!Vars.contains(name))
            return false;
        v = Vars.value(name);
        return true;
    }
    QVariant AggregateValue(const TQxAggregateRef& ref) override { return ref.Id; }
    QVariant Input(const QString& prompt, const QVariant& def) override
    {
        Prompts << prompt;
        return def.toString() + QStringLiteral("!");
    }
};

QString Eval(TContext& ctx, const QString& text)
{
    TQxReportEvaluator ev(ctx);
    return QxDisplayValue(TQxExpression::Parse(text).Evaluate(ev));
}

class TLibrary : public TQxReportFunctionLibrary {
public:
    QStringList Seen;
    QList<TQxReportFunctionInfo> Functions() const override
    {
        return {{QStringLiteral("QXDOPPIO"), QStringLiteral("Prova"), QStringLiteral("QXDOPPIO(<X>)/Raddoppia")},
                {QStringLiteral("QXNIENTE"), QStringLiteral("Prova"), QStringLiteral("QXNIENTE()/Nulla")}};
    }
    void DoFunction(const QString& name, const QString& p1, const QString& p2, const QString& p3,
                    TQxReportEvaluator& ev, QVariant& result) override
    {
        Seen << name << p1 << p2 << p3 << result.toString();
        if (name == QLatin1String("QXDOPPIO"))
            result = ev.Evaluate(p1).toDouble() * 2;
    }
};

} // namespace

TEST(QxReportExpression, EvaluatesOperatorsFieldsAndFunctions)
{
    TContext ctx;
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 / 2", "3,5"},
        {"7 div 2", "3"},
        {"7 mod 4", "3"},
        {"-[Alunni.\"iEta\"] + 1", "-14"},
        {"[Alunni.\"sCognome\"] + ' ' + 'Mario'", "Rossi Mario"},
        {"Alunni.\"sCognome\"", "Rossi"},
        {"[sCognome]", "Rossi"},
        {"sCognome", "Rossi"},
        {"'L''alunno ' + [Alunni.sCognome]", "L'alunno Rossi"},
        {"[nVoto] >= 6 and not ([iEta] < 14)", "Vero"},
        {"[nVoto] = 7.5 or 1/0 = 1", "Vero"},
        {"IF([nVoto] >= 6, 'promosso', 1/0)", "promosso"},
        {"'Pagina ' + [PAGE#]", "Pagina 3"},
        {"UPPERCASE(Scuola) + LENGTH('àèì')", "LICEO3"},
        {"FORMATFLOAT('#,##0.00', 1234.5)", "1.234,50"},
        {"FORMATDATETIME('dd/mm/yyyy', [dNascita])", "04/03/2009"},
        {"FORMAT('N1', 2.25)", "2,3"},
        {"COPY('Registro', 3, 4)", "gist"},
        {"ROUND(2.456, 2)", "2,46"},
        {"'b' > 'a'", "Vero"},
        {"YEAROF([dNascita])", "2009"},
        {"9000000000000000000 * 10 > 0", "Vero"}, // overflow turns into a double
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Eval(ctx, QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(QxReportExpression, ErrorsAreItalianAndPrecise)
{
    TContext ctx;
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1 +", "espressione incompleta"},
        {"'aperto", "testo non chiuso"},
        {"[Campo", "parentesi quadra non chiusa"},
        {"(1 + 2", "atteso \")\""},
        {"IF(1, 2)", "IF richiede tre argomenti"},
        {"1 $ 2", "carattere non ammesso"},
        {"COPY('a')", "numero di argomenti errato"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            TQxExpression::Parse(QString::fromUtf8(text));
            ADD_FAILURE() << text;
        } catch (const EQxReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(expected))) << e.message().toStdString();
        }
    }
    for (const char* text : {"1 / 0", "[Ignoto]", "Alunni.\"Manca\"", "'abc' * 2", "QXSCONOSCIUTA(1)"})
        EXPECT_THROW(Eval(ctx, QString::fromUtf8(text)), EQxReportError) << text;
    EXPECT_THROW(TQxExpression::Parse(QString(500, QLatin1Char('('))), EQxReportError);
}

TEST(QxReportExpression, LongOperatorChainsParseAndEvaluateFromTheLeft)
{
    TContext ctx;
    // Chains far longer than the nesting limit: one flat node each.
    const int terms = 30000;
    QStringList ones(terms, QStringLiteral("1"));
    EXPECT_EQ(Eval(ctx, ones.join(QStringLiteral(" + "))), QString::number(terms));
    EXPECT_EQ(Eval(ctx, QStringLiteral("'x'+") + ones.join(QLatin1Char('+'))), QStringLiteral("x") + QString(terms, QLatin1Char('1')));
    EXPECT_EQ(Eval(ctx, ones.join(QStringLiteral(" * "))), QStringLiteral("1"));
    EXPECT_EQ(Eval(ctx, QStringList(terms, QStringLiteral("1 = 1")).join(QStringLiteral(" and "))), QStringLiteral("Vero"));
    EXPECT_EQ(Eval(ctx, QStringList(terms, QStringLiteral("0")).join(QStringLiteral(" or "))), QStringLiteral("Falso"));
    // Left to right, text taking over where it starts, precedence kept.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"10 - 3 - 2", "5"},
        {"1 + 2 + 'a' + 1 + 2", "3a12"},
        {"2 * 3 + 4 * 5 - 6 / 3", "24"},
        {"100 div 7 mod 4", "2"},
        {"1 = 1 and 2 > 1 and not 0", "Vero"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Eval(ctx, QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    EXPECT_THROW(Eval(ctx, QStringLiteral("'a' + 1 - 2")), EQxReportError);
}

TEST(QxReportExpression, AggregatesInputAndTotalPagesAreFound)
{
    const TQxExpression e = TQxExpression::Parse(QStringLiteral("SUM([nVoto], 'group') + COUNT() + MAX([iEta])"));
    ASSERT_EQ(e.Aggregates().size(), 3u);
    EXPECT_EQ(e.Aggregates()[0]->Kind, TQxAggregateKind::Sum);
    EXPECT_EQ(e.Aggregates()[0]->Scope, QStringLiteral("GROUP"));
    EXPECT_EQ(e.Aggregates()[1]->Argument, nullptr);
    EXPECT_TRUE(e.Aggregates()[2]->Scope.isEmpty());
    EXPECT_TRUE(TQxExpression::Parse(QStringLiteral("[PAGE#] + ' di ' + [TOTALPAGES]")).UsesTotalPages());
    TContext ctx;
    EXPECT_EQ(Eval(ctx, QStringLiteral("INPUT('Anno?', '2024')")), QStringLiteral("2024!"));
    EXPECT_EQ(ctx.Prompts, QStringList{QStringLiteral("Anno?")});
}

TEST(QxReportExpression, LibraryGetsUnevaluatedArgumentsAndZeroResult)
{
    TLibrary lib;
    QxRegisterFunctionLibrary(&lib);
    TContext ctx;
    EXPECT_EQ(Eval(ctx, QStringLiteral("qxdoppio([iEta] + 1)")), QStringLiteral("32"));
    EXPECT_EQ(lib.Seen, (QStringList{QStringLiteral("QXDOPPIO"), QStringLiteral("[iEta] + 1"), QString(), QString(),
                                     QStringLiteral("0")}));
    EXPECT_EQ(Eval(ctx, QStringLiteral("QXNIENTE()")), QStringLiteral("0"));
    QxUnregisterFunctionLibrary(&lib);
    EXPECT_THROW(Eval(ctx, QStringLiteral("QXDOPPIO(1)")), EQxReportError);
}

TEST(QxReportExpression, TextTemplatesFormatEachPart)
{
    TContext ctx;
    TQxReportEvaluator ev(ctx);
    const auto t = TQxTextTemplate::Parse(QStringLiteral("Voto: [nVoto] – età [iEta] [] [x"));
    EXPECT_EQ(t.Evaluate(ev, QStringLiteral("N2")), QStringLiteral("Voto: 7,50 – età 15,00 [] [x"));
    EXPECT_TRUE(TQxTextTemplate::Parse(QStringLiteral("fisso")).IsConstant());
    const std::vector<std::pair<double, const char*>> formats = {{1234567.891, "N2"}, {0.25, "P0"}, {1234.5, "C2"}, {3, "F1"}};
    const char* expected[] = {"1.234.567,89", "25%", "1.234,50 €", "3,0"};
    for (size_t i = 0; i < formats.size(); ++i)
        EXPECT_EQ(QxFormatValue(formats[i].first, QString::fromLatin1(formats[i].second)), QString::fromUtf8(expected[i]));
    EXPECT_EQ(QxFormatValue(QDate(2024, 9, 1), QStringLiteral("Ddd MMMM yyyy")), QStringLiteral("01 settembre 2024"));
}

// One meaning of "mm" (the month, minutes only after hours or as "nn") and
// one rounding (half away from zero on the decimal value) wherever a report
// formats or rounds.
TEST(QxReportExpression, DateFormatsAndRoundingAgreeEverywhere)
{
    const QDateTime when(QDate(2025, 3, 7), QTime(9, 5, 0));
    const struct {
        const char* format;
        const char* expected;
    } dates[] = {{"dd/mm/yyyy", "07/03/2025"}, {"dd/MM/yyyy", "07/03/2025"}, {"hh:mm", "09:05"},
                 {"dd/mm/yyyy hh:nn", "07/03/2025 09:05"}, {"dd/mm/yyyy hh.mm", "07/03/2025 09.05"}, {"d mmmm yyyy", "7 marzo 2025"}};
    for (const auto& c : dates) {
        EXPECT_EQ(QxFormatValue(when, QLatin1Char('D') + QString::fromLatin1(c.format)), QString::fromUtf8(c.expected)) << c.format;
        EXPECT_EQ(QxFormatDateTimePattern(QString::fromLatin1(c.format), when), QString::fromUtf8(c.expected)) << c.format;
    }
    TContext ctx;
    const struct {
        double value;
        const char* n2;
        const char* round;
    } numbers[] = {{2.675, "2,68", "2,68"},   {1.005, "1,01", "1,01"},       {-2.675, "-2,68", "-2,68"},
                   {0.125, "0,13", "0,13"},   {2.674999, "2,67", "2,67"},    {1e20, "100.000.000.000.000.000.000,00", nullptr}};
    for (const auto& c : numbers) {
        EXPECT_EQ(QxFormatValue(c.value, QStringLiteral("N2")), QString::fromLatin1(c.n2)) << c.value;
        if (c.round) {
            EXPECT_EQ(Eval(ctx, QStringLiteral("ROUND(%1, 2)").arg(c.value, 0, 'g', 17)), QString::fromLatin1(c.round)) << c.value;
        }
    }
}
