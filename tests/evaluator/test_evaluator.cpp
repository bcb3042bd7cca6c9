// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = 0.017453292519943295; // the double nearest to pi / 180
constexpr double kPi = 3.141592653589793;     // the double nearest to pi
const double kInf = std::numeric_limits<double>::infinity();

struct Outcome {
    int bError;
    double dResult;
    int nStatus;
    int bMathError;
    bool bSyntax;
};

// Sets the process-wide angle unit for one scope and puts degrees back afterwards.
class AngleScope {
public:
    explicit AngleScope(int bRadians) { calquor::TheAngleUnit().m_bRadians = bRadians; }
    ~AngleScope() { calquor::TheAngleUnit().m_bRadians = 0; }
};

CFormulaParser::Program Compiled(const std::string& strText, bool bX, bool bPi) {
    std::vector<std::string_view> names;
    if (bX) names.push_back("x");
    if (bPi) names.push_back("pi");
    return CFormulaParser::Compile(strText, names);
}

// Every evaluation below is also read once and replayed, which must give the same outcome to
// the bit: plotting and root finding compute through the replay.
void ExpectSameReplay(const std::string& strText, std::optional<double> x, bool bPi,
                      const CFormulaParser& parser) {
    const CFormulaParser::Program program = Compiled(strText, x.has_value(), bPi);
    std::vector<double> values;
    if (x) values.push_back(*x);
    if (bPi) values.push_back(kPi);
    int bError = -1;
    const double dResult = program.Run(values.data(), bError);
    EXPECT_EQ(bError, parser.m_bError) << "replay of '" << strText << "'";
    EXPECT_EQ(program.HasSyntaxFault(), parser.HasSyntaxFault()) << "replay of '" << strText << "'";
    const bool bSame = std::isnan(dResult) ? std::isnan(parser.m_dResult)
                                           : std::bit_cast<std::uint64_t>(dResult) ==
                                                 std::bit_cast<std::uint64_t>(parser.m_dResult);
    EXPECT_TRUE(bSame) << "replay of '" << strText << "' gives " << dResult << ", not "
                       << parser.m_dResult;
}

Outcome Eval(const std::string& strText, std::optional<double> x = std::nullopt, bool bPi = false,
             int bRadians = 0) {
    AngleScope scope(bRadians);
    CFormulaParser parser(strText);
    if (x) parser.AddVariable(*x, "x");
    if (bPi) parser.AddVariable(kPi, "pi");
    parser.Evaluate();
    ExpectSameReplay(strText, x, bPi, parser);
    return {parser.m_bError, parser.m_dResult, parser.m_nStatus, parser.m_bMathError,
            parser.HasSyntaxFault()};
}

// A formula that evaluates; dTol 0 demands the exact double.
struct ValueCase {
    const char* text;
    std::optional<double> x;
    bool pi;
    int radians;
    double expected;
    double tol;
};

void CheckValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string("formula '") + c.text + "' radians=" + std::to_string(c.radians));
        const Outcome r = Eval(c.text, c.x, c.pi, c.radians);
        ASSERT_EQ(r.bError, 0);
        EXPECT_EQ(r.nStatus, 0);
        EXPECT_FALSE(r.bSyntax);
        if (std::isinf(c.expected)) {
            EXPECT_EQ(r.dResult, c.expected);
        } else if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(r.dResult));
        } else if (c.tol == 0.0) {
            EXPECT_EQ(r.dResult, c.expected);
        } else {
            EXPECT_NEAR(r.dResult, c.expected, c.tol);
        }
        // A zero is never shown as "-0".
        if (c.expected == 0.0 && c.tol == 0.0) {
            EXPECT_FALSE(std::signbit(r.dResult));
        }
    }
}

// A formula that fails: status 0 means a math error, anything else a syntax fault.
struct FailCase {
    const char* text;
    std::optional<double> x;
    int status;
};

void CheckFailures(const std::vector<FailCase>& cases, bool bPi = false) {
    for (const FailCase& c : cases) {
        SCOPED_TRACE(std::string("formula '") + c.text + "'");
        const Outcome r = Eval(c.text, c.x, bPi);
        EXPECT_EQ(r.bError, 1);
        EXPECT_EQ(r.dResult, 0.0);
        EXPECT_EQ(r.nStatus, c.status);
        if (c.status == 0) {
            EXPECT_EQ(r.bMathError, 1);
        }
        EXPECT_EQ(r.bSyntax, c.status != 0);
    }
}

std::string Nested(int nPairs, const std::string& strInner) {
    return std::string(nPairs, '(') + strInner + std::string(nPairs, ')');
}

TEST(FormulaParser, Arithmetic) {
    CheckValues({
        {"x*x-3*x-10", 5.0, false, 0, 0.0, 0},
        {"x*x-3*x-10", 2.0, false, 0, -12.0, 0},
        {"2+3*4", {}, false, 0, 14.0, 0},
        {"10-4-3", {}, false, 0, 3.0, 0},
        {"24/4/3", {}, false, 0, 2.0, 0},
        {"(2+3)*4", {}, false, 0, 20.0, 0},
        {"1/0.000001", {}, false, 0, 1e6, 1e-6},
        {"X*2", 3.5, false, 0, 7.0, 0},
        {"  7  ", {}, false, 0, 7.0, 0},
    });
}

// How the operators group, shown by formulas whose grouping changes the value.
TEST(FormulaParser, Grammar) {
    CheckValues({
        // "*" and "/" before "+" and "-", all grouped from the left.
        {"2+3*4", {}, false, 0, 14.0, 0},
        {"2*3+4", {}, false, 0, 10.0, 0},
        {"10-4-3", {}, false, 0, 3.0, 0},
        {"24/4/3", {}, false, 0, 2.0, 0},
        {"2-3*4-5", {}, false, 0, -15.0, 0},
        // "^" before "*", grouped from the right.
        {"2*3^2", {}, false, 0, 18.0, 0},
        {"2^3^2", {}, false, 0, 512.0, 0},
        {"(2^3)^2", {}, false, 0, 64.0, 0},
        // A unary minus binds looser than "^" and tighter than "*", "/" and MOD.
        {"-x^2", 3.0, false, 0, -9.0, 0},
        {"-2^2", {}, false, 0, -4.0, 0},
        {"-2^3^2", {}, false, 0, -512.0, 0},
        {"2^-x", 2.0, false, 0, 0.25, 0},
        {"2^-2^2", {}, false, 0, 0.0625, 0}, // 2^(-(2^2))
        {"3*-2^2", {}, false, 0, -12.0, 0},
        {"-2*3", {}, false, 0, -6.0, 0},
        {"1--x^2", 2.0, false, 0, 5.0, 0},
        {"-2.5 mod 3", {}, false, 0, 0.0, 0}, // (-2.5) mod 3: -2.5 rounds to -3
        // Parentheses and function calls are operands.
        {"(1+2)*(3+4)", {}, false, 0, 21.0, 0},
        {"sqrt(9)^2", {}, false, 0, 9.0, 0},
        {"-sqrt(9)^2", {}, false, 0, -9.0, 0},
        {"root(2^6, 2*3)", {}, false, 0, 2.0, 0},
    });
    CheckFailures({
        {"2*7 mod 4", {}, 4}, // MOD does not follow a product
        {"root(8)", {}, 6},   // root takes two arguments
        {"root(8,3,1)", {}, 6},
        {"sin(30,2)", {}, 6}, // sin takes one
        {"(1,2)", {}, 6},
        {"2,3", {}, 4},
    });
}

// Relations, "and", "or" and if() give piecewise formulas; they bind looser than arithmetic,
// "and" tighter than "or", and an operand that does not decide the value cannot make it fail.
TEST(FormulaParser, PiecewiseGrammar) {
    CheckValues({
        {"x<1", 0.0, false, 0, 1.0, 0},
        {"x<1", 1.0, false, 0, 0.0, 0},
        {"x<=1", 1.0, false, 0, 1.0, 0},
        {"x>1", 1.0, false, 0, 0.0, 0},
        {"x >= 1", 1.0, false, 0, 1.0, 0},
        {"x==1", 1.0, false, 0, 1.0, 0},
        {"x!=1", 1.0, false, 0, 0.0, 0},
        {"x!=1", 2.0, false, 0, 1.0, 0},
        // Arithmetic first: (x+1) > (2*x), (1+2) < (2*2).
        {"x+1 > 2*x", 0.0, false, 0, 1.0, 0},
        {"1+2<2*2", {}, false, 0, 1.0, 0},
        {"(x>1)*x^2+(x<=1)*x", 2.0, false, 0, 4.0, 0},
        {"(x>1)*x^2+(x<=1)*x", -3.0, false, 0, -3.0, 0},
        // "and" before "or": 1 or (0 and 0).
        {"1 or 0 and 0", {}, false, 0, 1.0, 0},
        {"0 and 1 or 1", {}, false, 0, 1.0, 0},
        {"x>0 AND x<2", 1.0, false, 0, 1.0, 0},
        {"x>0 and x<2", 3.0, false, 0, 0.0, 0},
        {"x<0 or x>2", 3.0, false, 0, 1.0, 0},
        {"not(x>1)", 0.0, false, 0, 1.0, 0},
        // A condition is true where bool() is 1.
        {"0.0005 or 0", {}, false, 0, 0.0, 0},
        {"if(x<0, -x, x)", -3.0, false, 0, 3.0, 0},
        {"if(x<0, 0, if(x<1, x, 1))", 0.5, false, 0, 0.5, 0},
        {"if(x<0, 0, if(x<1, x, 1))", 5.0, false, 0, 1.0, 0},
        {"2^if(x>0, 3, 1)", 1.0, false, 0, 8.0, 0},
        {"if(x<2 and x>0, x, 0)+if(x<0 or x>5, 1, 0)", 1.5, false, 0, 1.5, 0},
        // The operand not chosen has no say.
        {"if(x<0, sqrt(-x), sqrt(x))", 4.0, false, 0, 2.0, 0},
        {"if(x<0, sqrt(-x), sqrt(x))", -4.0, false, 0, 2.0, 0},
        {"if(x==0, 1, sin(x)/x)", 0.0, false, 1, 1.0, 0},
        {"x>0 and ln(x)<1", -1.0, false, 0, 0.0, 0},
        {"x>0 and ln(x)<1", 1.0, false, 0, 1.0, 0},
        {"x<=0 or ln(x)>1", -1.0, false, 0, 1.0, 0},
        {"root(if(x<0, x, -x), 3)", -8.0, false, 0, -2.0, 0},
    });
    CheckFailures({
        {"0<x<1", 0.5, 4}, // relations do not chain
        {"x=1", 1.0, 4},   // an equation is no value
        {"x< =1", 1.0, 3},
        {"x<", 1.0, 3},
        {"and x", 1.0, 3},
        {"x or", 1.0, 3},
        {"if(x<0, 1)", 1.0, 6},
        {"if(1, 2, 3, 4)", {}, 6},
        {"(x<1", 1.0, 6},
        {"x! =1", 1.0, 4},
        // The operands that decide still fail.
        {"if(1/0 > 0, 1, 2)", {}, 0},
        {"if(x>0, 1/0, 2)", 1.0, 0},
        {"if(x>0, 2, 1/0)", -1.0, 0},
        {"x>0 and 1/0", 1.0, 0},
        {"x>0 or ln(x)>1", -1.0, 0},
        {"asin(2) < 1", {}, 0}, // a side without a value
        {"if(asin(2), 1, 2)", {}, 0},
    });
    CFormulaParser chained("0<x<1");
    chained.AddVariable(0.5, "x");
    chained.Evaluate();
    EXPECT_EQ(chained.FaultPosition(), 3u);
}

TEST(FormulaParser, MixedFormulaInDegreesShowsFourDecimals) {
    const Outcome r = Eval("5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))", 2.0);
    ASSERT_EQ(r.bError, 0);
    EXPECT_NEAR(r.dResult, 14.5, 1e-14);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", r.dResult);
    EXPECT_STREQ(buf, "14.5000");
}

// pi and the degree factor are the doubles nearest to pi and pi / 180, and a whole number of
// degrees meets its exact value.
TEST(FormulaParser, AngleUnitAndCase) {
    CheckValues({
        {"sin(30)", {}, false, 0, 0.5, 0},
        {"sin(30)", {}, false, 1, std::sin(30.0), 0},
        {"sin(30)", {}, false, 2, 0.5, 0}, // only 1 means radians
        {"SIN(30)", {}, false, 0, 0.5, 0},
        {"Sin(30)", {}, false, 0, 0.5, 0},
        {"sin( 30 )", {}, false, 0, 0.5, 0},
        {"sin(-30)", {}, false, 0, -0.5, 0},
        {"sin(150)", {}, false, 0, 0.5, 0},
        {"sin(45)", {}, false, 0, 0.7071067811865476, 0},
        {"sin(60)", {}, false, 0, 0.8660254037844386, 0},
        {"sin(90)", {}, false, 0, 1.0, 0},
        {"sin(180)", {}, false, 0, 0.0, 0},
        {"sin(390)", {}, false, 0, 0.5, 0},
        {"cos(60)", {}, false, 0, 0.5, 0},
        {"cos(90)", {}, false, 0, 0.0, 0},
        {"cos(120)", {}, false, 0, -0.5, 0},
        {"tan(45)", {}, false, 0, 1.0, 0},
        {"tan(135)", {}, false, 0, -1.0, 0},
        {"tan(60)", {}, false, 0, 1.7320508075688772, 0},
        {"sec(60)", {}, false, 0, 2.0, 0},
        {"csc(30)", {}, false, 0, 2.0, 0},
        {"cot(45)", {}, false, 0, 1.0, 0},
        {"sin(0.5)", {}, false, 0, std::sin(0.5 * kDeg), 1e-18},
        {"asin(1)", {}, false, 0, 90.0, 0},
        {"asin(0.5)", {}, false, 0, 30.000000000000004, 1e-14},
        {"asin(1)", {}, false, 1, std::asin(1.0), 0},
        {"acos(0)", {}, false, 0, 90.0, 0},
        {"atan(1)", {}, false, 0, 45.0, 0},
        {"atan(1)", {}, false, 1, std::atan(1.0), 0},
        {"pi", {}, false, 0, 3.141592653589793, 0},
        {"sin(pi)", {}, false, 1, std::sin(kPi), 0},
        {"sin(pi/6)", {}, false, 1, std::sin(kPi / 6), 0},
        {"sin(x)", 90.0, true, 0, 1.0, 0},
        {"tan(pi/4)", {}, false, 1, std::tan(kPi / 4), 0},
    });
}

// A tangent, cotangent, secant or cosecant at its pole fails: in degrees at the exact
// multiples, in radians where the argument is a pole to its own rounding.
TEST(FormulaParser, PolesAreErrors) {
    for (int bRadians : {0, 1}) {
        for (const char* text :
             bRadians ? std::vector<const char*>{"tan(pi/2)", "tan(-pi/2)", "tan(3*pi/2)",
                                                 "tan(pi/2+100*pi)", "sec(pi/2)", "cot(0)",
                                                 "cot(pi)", "cot(-2*pi)", "csc(pi)", "csc(0)"}
                      : std::vector<const char*>{"tan(90)", "tan(-90)", "tan(270)",
                                                 "tan(90+180*1e6)", "sec(90)", "cot(0)", "cot(180)",
                                                 "cot(-360)", "csc(180)", "csc(0)"}) {
            SCOPED_TRACE(std::string(text) + (bRadians ? " radians" : " degrees"));
            const Outcome r = Eval(text, std::nullopt, false, bRadians);
            EXPECT_EQ(r.bError, 1);
            EXPECT_EQ(r.bMathError, 1);
            EXPECT_FALSE(r.bSyntax);
        }
    }
    // Beside a pole the values are large but real.
    CheckValues({
        {"tan(89.999)", {}, false, 0, std::tan(89.999 * kDeg), 1e-6},
        {"tan(x)", std::nextafter(kPi / 2, 0.0) - 1e-15, false, 1,
         std::tan(std::nextafter(kPi / 2, 0.0) - 1e-15), 0},
        {"cot(x)", 1e-300, false, 1, 1.0 / std::tan(1e-300), 0},
        {"tan(1e300)", {}, false, 1, std::tan(1e300), 0},
    });
}

TEST(FormulaParser, AngleUnitIsReadAtEachFunction) {
    // The same object evaluated twice follows the setting of the moment.
    CFormulaParser parser("sin(30)");
    {
        AngleScope rad(1);
        parser.Evaluate();
        EXPECT_EQ(parser.m_dResult, std::sin(30.0));
    }
    parser.Evaluate();
    EXPECT_EQ(parser.m_dResult, 0.5);
}

TEST(FormulaParser, Power) {
    CheckValues({
        {"2^3^2", {}, false, 0, 512.0, 0},
        {"2^-1", {}, false, 0, 0.5, 0},
        {"0-2^2", {}, false, 0, -4.0, 0},
        {"x^0.5", 4.0, false, 0, 2.0, 0},
        {"1^1000000", {}, false, 0, 1.0, 0},
        {"2^2000", {}, false, 0, kInf, 0}, // y in range, e^y beyond the doubles: +inf
        // A whole power is exact, not e^(b ln a).
        {"3^2", {}, false, 0, 9.0, 0},
        {"10^3", {}, false, 0, 1000.0, 0},
        {"x^3", 1.1, false, 0, std::pow(1.1, 3), 0},
        // A negative base with a whole exponent: the sign follows the exponent's parity.
        {"x^2", -3.0, false, 0, 9.0, 0},
        {"x^3", -2.0, false, 0, -8.0, 0},
        {"x^3-3*x", -1.0, false, 0, 2.0, 0},
        {"x^2-4", -2.0, false, 0, 0.0, 0},
        {"(0-2)^-1", {}, false, 0, -0.5, 0},
        {"(0-2)^-2", {}, false, 0, 0.25, 0},
        {"x^0", -5.0, false, 0, 1.0, 0},
        {"(0-1)^1000001", {}, false, 0, -1.0, 0},
        {"x^4", -1e-100, false, 0, 0.0, 0},
        // A unary minus binds looser than "^": '-2^2' is -(2^2).
        {"-2^2", {}, false, 0, -4.0, 0},
        {"-2^3", {}, false, 0, -8.0, 0},
        {"-x^2", 3.0, false, 0, -9.0, 0},
        {"-x^2", -3.0, false, 0, -9.0, 0},
        {"-sin(30)^2", {}, false, 0, -0.25, 0},
        {"-2^2.5", {}, false, 0, -std::pow(2.0, 2.5), 0},
        // An exponent written as a fraction of whole numbers with an odd denominator (in lowest
        // terms) gives the real odd root of a negative base.
        {"x^(1/3)", -8.0, false, 0, -2.0, 0},
        {"x^(1/3)", 8.0, false, 0, 2.0, 0},
        {"(0-8)^(1/3)", {}, false, 0, -2.0, 0},
        {"x^(2/3)", -8.0, false, 0, std::pow(8.0, 2.0 / 3), 0},
        {"x^(-5/3)", -8.0, false, 0, -std::pow(8.0, -5.0 / 3), 0},
        {"x^(2/6)", -8.0, false, 0, -2.0, 0}, // 1/3 in lowest terms
        {"x^(3/5)", -32.0, false, 0, -std::pow(32.0, 0.6), 0},
        {"x^((1/3))", -8.0, false, 0, -2.0, 0},
        {"x^(4/2)", -3.0, false, 0, 9.0, 1e-14}, // a whole exponent anyway
        // cbrt and root.
        {"cbrt(x)", -27.0, false, 0, -3.0, 0},
        {"cbrt(8)", {}, false, 0, 2.0, 0},
        {"root(x, 3)", -8.0, false, 0, -2.0, 0},
        {"root(x, 5)", -32.0, false, 0, -2.0, 0},
        {"root(16, 4)", {}, false, 0, 2.0, 0},
        {"root(x, 2)", 9.0, false, 0, 3.0, 0},
        {"root(8, -3)", {}, false, 0, 0.5, 0},
        {"root(0, 3)", {}, false, 0, 0.0, 0},
        // 0 to a positive power is 0.
        {"0^2", {}, false, 0, 0.0, 0},
        {"x^2", 0.0, false, 0, 0.0, 0},
        {"0^0.5", {}, false, 0, 0.0, 0},
    });
    CheckFailures({
        {"2^20000", {}, 0},
        {"(0-2)^20000", {}, 0}, // the range check on b ln|a| still holds
        {"(0-2)^-20000", {}, 0},
        // No real power of a negative base with any other fractional exponent.
        {"x^0.5", -4.0, 0},
        {"x^(1/2)", -4.0, 0},
        {"x^(3/6)", -4.0, 0},     // 1/2 in lowest terms
        {"x^(1/3*1)", -8.0, 0},   // not written as a fraction only
        {"x^(1.0/3.5)", -8.0, 0}, // not of whole numbers
        {"x^(x/3)", -8.0, 0},     // not of literals
        {"x^0.3333333333333333", -8.0, 0},
        {"root(x, 2)", -4.0, 0},
        {"root(x, 2.5)", -4.0, 0},
        {"root(x, 0)", 4.0, 0},
        {"root(0, -3)", {}, 0},
        // 0 to the power 0 or a negative power.
        {"0^0", {}, 0},
        {"0^-1", {}, 0},
        {"x^(0-2)", 0.0, 0},
        {"asin(2)^2", {}, 0}, // a base that is not a number
        {"2^asin(2)", {}, 0},
    });
}

TEST(FormulaParser, FaultPosition) {
    struct Case {
        const char* text;
        std::size_t nPos; // byte offset; npos: no syntax fault
    };
    const std::size_t npos = std::string_view::npos;
    for (const Case& c : std::vector<Case>{
             {"2x", 1},
             {"2+", 2}, // the text ended too early
             {"(2+3", 4},
             {"", 0},
             {"sin(q)", 4},
             {"x!", 1},
             {"!x", 0},
             {"2 + #", 4},
             {"abc+1", 0},
             {"sin 30", 4},
             {"2+\xe4\xb8\x80", 2},
             {"2*x+1", npos},
             {"sqrt(0-1)", npos}, // a math error is no fault of the text
         }) {
        SCOPED_TRACE(c.text);
        CFormulaParser parser(c.text);
        parser.AddVariable(1.0, "x");
        parser.Evaluate();
        EXPECT_EQ(parser.FaultPosition(), c.nPos);
        // A copy reports the same.
        EXPECT_EQ(CFormulaParser(parser).FaultPosition(), c.nPos);
    }
}

TEST(FormulaParser, Division) {
    CheckFailures({
        {"8/0", {}, 0},
        {"1/0.0000001", {}, 0},
        {"1/(2-2)", {}, 0},
    });
}

TEST(FormulaParser, Remainder) {
    CheckValues({
        {"10 mod 3", {}, false, 0, 1.0, 0},
        {"10.6 MOD 3", {}, false, 0, 2.0, 0},
        {"-7 mod 3", {}, false, 0, -1.0, 0},
        {"7 mod -3", {}, false, 0, 1.0, 0},
        {"7 mod 4 * 2", {}, false, 0, 6.0, 0},
        {"1 + 7 mod 4", {}, false, 0, 4.0, 0},
        {"2^3 mod 5", {}, false, 0, 3.0, 1e-12},
        {"5 mod 2^3", {}, false, 0, 5.0, 0},
        {"7 mod 4 mod 3", {}, false, 0, 0.0, 0},
        {"(2*7) mod 4", {}, false, 0, 2.0, 0},
        {"2.5 mod 3", {}, false, 0, 2.0, 0}, // 2.5 rounds down to 2
        {"2147483647 mod 10", {}, false, 0, 7.0, 0},
        {"-2147483648 mod -1", {}, false, 0, 0.0, 0},
    });
    CheckFailures({
        {"7 mod 0.4", {}, 0},
        {"7 mod 0", {}, 0},
        {"2*7 mod 4", {}, 4},
        {"8/4 mod 3", {}, 4},
        // Operands beyond the 32-bit range are a math error, not a wrapped integer.
        {"3e9 mod 7", {}, 0},
        {"7 mod 3e9", {}, 0},
        {"2147483648 mod 10", {}, 0},
        {"x mod 10", 1e300, 0},
    });
}

TEST(FormulaParser, FunctionLibrary) {
    CheckValues({
        // Halves away from zero.
        {"round(2.5)", {}, false, 0, 3.0, 0},
        {"round(0.5)", {}, false, 0, 1.0, 0},
        {"round(-2.5)", {}, false, 0, -3.0, 0},
        {"round(-0.5)", {}, false, 0, -1.0, 0},
        {"round(2.49)", {}, false, 0, 2.0, 0},
        {"round(2.51)", {}, false, 0, 3.0, 0},
        {"round(-2.7)", {}, false, 0, -3.0, 0},
        {"round(3)", {}, false, 0, 3.0, 0},
        {"trunc(-2.7)", {}, false, 0, -2.0, 0},
        // No -0 from rounding a small negative number.
        {"round(-0.4)", {}, false, 0, 0.0, 0},
        {"trunc(-0.5)", {}, false, 0, 0.0, 0},
        {"sgn(-5)", {}, false, 0, -1.0, 0},
        {"sgn(-0.001)", {}, false, 0, -1.0, 0},
        {"sgn(0)", {}, false, 0, 0.0, 0},
        {"sgn(3)", {}, false, 0, 1.0, 0},
        {"not(0.0005)", {}, false, 0, 1.0, 0},
        {"not(0.001)", {}, false, 0, 0.0, 0},
        {"bool(-0.001)", {}, false, 0, 1.0, 0},
        {"bool(0)", {}, false, 0, 0.0, 0},
        {"abs(-3)", {}, false, 0, 3.0, 0},
        {"sqr(-3)", {}, false, 0, 9.0, 0},
        {"sqrt(16)", {}, false, 0, 4.0, 0},
        {"ln(x)", 2.0, false, 0, std::log(2.0), 0},
        {"log(1000)", {}, false, 0, 3.0, 0},
        {"lg(1000)", {}, false, 0, 3.0, 0},
        {"LG(0.01)", {}, false, 0, -2.0, 0},
        {"exp(1)", {}, false, 0, std::exp(1.0), 0},
        {"asin(2)", {}, false, 0, std::numeric_limits<double>::quiet_NaN(), 0},
        {"exp(1000)", {}, false, 0, kInf, 0},
        {"exp(-11356)", {}, false, 0, 0.0, 0},
        {"tan(1e300)", {}, false, 1, std::tan(1e300), 0},
    });
    CheckFailures({
        {"round(2e9)", {}, 0},
        {"trunc(-1.5e9)", {}, 0},
        {"exp(11357)", {}, 0},
        {"sqrt(-1)", {}, 0},
        {"ln(0)", {}, 0},
        {"log(-1)", {}, 0},
        {"sin(1e19)", {}, 0},
        {"sqr(2e246)", {}, 0},
        {"abs(asin(2))", {}, 0}, // a not-a-number argument lies in no range
        {"lg(0)", {}, 0},
    });
}

TEST(FormulaParser, NumberLiterals) {
    CheckValues({
        {"1e3", {}, false, 0, 1000.0, 0},
        {"1E-3", {}, false, 0, 0.001, 0},
        {"2E", {}, false, 0, 2.0, 0},
        {"1E+", {}, false, 0, 1.0, 0},
        {"x*.5", 4.0, false, 0, 2.0, 0},
        {"5.", {}, false, 0, 5.0, 0},
        {"1e400", {}, false, 0, kInf, 0},
        {"1e-400", {}, false, 0, 0.0, 0},
        // A leading "." reads as "0." wherever it stands, also at the very start.
        {".5", {}, false, 0, 0.5, 0},
        {"(.5)", {}, false, 0, 0.5, 0},
    });
    CheckFailures({
        {"1.2.3", {}, 4},
        {"2E12345", {}, 4}, // at most four exponent digits: the fifth starts a new number
        // A lone "." is rejected wherever it stands.
        {".", {}, 3},
        {"(.", {}, 3},
        {"1+.", {}, 3},
        {".+1", {}, 3},
        {".E3", {}, 3},
    });
}

TEST(FormulaParser, UnaryMinus) {
    CheckValues({
        {"-sin(30)", {}, false, 0, -0.5, 0},
        {"-x", 3.0, false, 0, -3.0, 0},
        {"2*-3", {}, false, 0, -6.0, 0},
        {"2--3", {}, false, 0, 5.0, 0},
        {"(-2)", {}, false, 0, -2.0, 0},
    });
    CheckFailures({
        {"--2", {}, 5},
        {"-(3)", {}, 5},
        // After a unary minus an unknown name or an operator is a syntax fault, never a
        // function call with no name or with a name left over from an earlier function.
        {"-+(3)", {}, 5},
        {"-foo(2)", {}, 5},
        {"sin(30)+-foo(90)", {}, 5},
        {"-y", 3.0, 5},
        {"-", {}, 5},
    });
}

TEST(FormulaParser, SyntaxFaults) {
    CheckFailures({
        {"", {}, 3},
        {"    ", {}, 3},
        {"2+", {}, 3},
        {"(", {}, 3},
        {"+2", {}, 3},
        {"2 3", {}, 4},
        {"2x", 1.0, 4},
        {"2+3)", {}, 4},
        {"sin 30", {}, 5},
        {"sin", {}, 5},
        {"(2+3", {}, 6},
        {"sin(30", {}, 6},
        {"sinx(30)", {}, 3},
        {"sin2(30)", {}, 3},
        {"x!", 1.0, 4},
        {"2\t+3", {}, 4},
        {"y+1", 1.0, 3},
        {"sin(pj)", 1.0, 3},
        {"2+\xe4\xb8\x80", {}, 3},
    });
}

TEST(FormulaParser, BangIsNeverValid) {
    // Where an operand is expected a "!" stops the parse as a math error with status 0; the
    // callers still have to see it as a syntax fault.
    for (const char* text : {"!", "2+!", "sin(!)", "x!", "!+3"}) {
        SCOPED_TRACE(text);
        const Outcome r = Eval(text, 1.0);
        EXPECT_EQ(r.bError, 1);
        EXPECT_EQ(r.dResult, 0.0);
        EXPECT_TRUE(r.bSyntax);
    }
    EXPECT_EQ(Eval("2+!").nStatus, 0);
    EXPECT_EQ(Eval("2+!").bMathError, 1);
    // An ordinary math error is not a syntax fault.
    EXPECT_FALSE(Eval("1/0").bSyntax);
}

// "pi" and "e" are known without being added; a variable of that name wins, so every formula
// that read before keeps its value, and the exponent letter of a literal is still read as such.
TEST(FormulaParser, ConstantsPiAndE) {
    CheckValues({
        {"pi", {}, false, 0, kPi, 0},
        {"PI", {}, false, 0, kPi, 0},
        {"e", {}, false, 0, std::exp(1.0), 0},
        {"E^2", {}, false, 0, std::pow(std::exp(1.0), 2), 0},
        {"ln(e)", {}, false, 0, 1.0, 0},
        {"2*pi", {}, false, 0, 2 * kPi, 0},
        {"-e", {}, false, 0, -std::exp(1.0), 0},
        {"1e2", {}, false, 0, 100.0, 0},
        {"2e", {}, false, 0, 2.0, 0},
        {"exp(1)", {}, false, 0, std::exp(1.0), 0},
    });
    CFormulaParser own("e+pi");
    own.AddVariable(1.0, "E");
    own.AddVariable(2.0, "pi");
    own.Evaluate();
    EXPECT_EQ(own.m_dResult, 3.0);
    CheckFailures({
        {"ee", {}, 3}, {"pie", {}, 3}, {"1e+e", {}, 4}, // "1e+" is the literal 1, then a name
    });
}

TEST(FormulaParser, NestedParenthesesFillTheStack) {
    const Outcome r97 = Eval(Nested(97, "7"));
    EXPECT_EQ(r97.bError, 0);
    EXPECT_EQ(r97.dResult, 7.0);
    const Outcome r98 = Eval(Nested(98, "7"));
    EXPECT_EQ(r98.bError, 1);
    EXPECT_EQ(r98.nStatus, 1);
    EXPECT_EQ(r98.dResult, 0.0);
    EXPECT_TRUE(r98.bSyntax);
}

TEST(FormulaParser, Variables) {
    CFormulaParser parser("a+B*Cc_1");
    parser.AddVariable(1.0, "A");
    parser.AddVariable(2.0, "b");
    parser.AddVariable(3.0, "cC_1");
    parser.AddVariable(100.0, "a"); // the first of two equal names wins
    parser.AddVariable(5.0, "d");
    parser.AddVariable(6.0, "e");
    parser.Evaluate();
    EXPECT_EQ(parser.m_bError, 0);
    EXPECT_EQ(parser.m_dResult, 7.0);

    CFormulaParser many("v1+v2+v3+v4+v5+v6+v7+v8+v9");
    for (int i = 1; i <= 9; ++i)
        many.AddVariable(i, std::string("v").append(std::to_string(i)));
    many.Evaluate();
    EXPECT_EQ(many.m_dResult, 45.0);

    // A variable named like a function is shadowed by it.
    CFormulaParser shadow("sin");
    shadow.AddVariable(1.0, "sin");
    shadow.Evaluate();
    EXPECT_EQ(shadow.m_nStatus, 5);
}

TEST(FormulaParser, LongVariableNameIsNeverTruncated) {
    const std::string strLong(70, 'q');
    const std::string strPrefix(63, 'q');
    CFormulaParser prefix(strPrefix + "+1");
    prefix.AddVariable(5.0, strLong);
    prefix.Evaluate();
    EXPECT_EQ(prefix.m_bError, 1);
    EXPECT_EQ(prefix.m_nStatus, 3);

    // The long name is refused as a whole.
    CFormulaParser whole(strLong + "+1");
    whole.AddVariable(5.0, strLong);
    whole.Evaluate();
    EXPECT_EQ(whole.m_bError, 1);

    // 63 characters are kept whole.
    CFormulaParser limit(strPrefix + "+1");
    limit.AddVariable(5.0, strPrefix);
    limit.Evaluate();
    EXPECT_EQ(limit.m_bError, 0);
    EXPECT_EQ(limit.m_dResult, 6.0);
}

TEST(FormulaParser, TextsBeyond65535CharactersAreReadInFull) {
    // 40000 terms: the sum proves every one was read.
    std::string strSum = "1";
    for (int i = 1; i < 40000; ++i)
        strSum += "+1";
    ASSERT_GT(strSum.size(), 65535u);
    const Outcome sum = Eval(strSum);
    EXPECT_EQ(sum.bError, 0);
    EXPECT_EQ(sum.dResult, 40000.0);

    // Here a 16-bit position would wrap to the start and read "4" again instead of the "+3".
    std::string strWrap = std::string("4").append(65535, ' ').append("+3");
    const Outcome wrap = Eval(strWrap);
    EXPECT_EQ(wrap.bError, 0);
    EXPECT_EQ(wrap.dResult, 7.0);

    std::string strBad = std::string("4").append(65535, ' ').append("+");
    EXPECT_EQ(Eval(strBad).nStatus, 3);
}

TEST(FormulaParser, EvaluateAgainAndCopies) {
    CFormulaParser parser("x*x+" + std::string(200, ' ') + "1");
    parser.AddVariable(3.0, "x");
    parser.Evaluate();
    EXPECT_EQ(parser.m_dResult, 10.0);
    parser.Evaluate();
    EXPECT_EQ(parser.m_dResult, 10.0);

    CFormulaParser copy(parser);
    copy.Evaluate();
    EXPECT_EQ(copy.m_dResult, 10.0);

    CFormulaParser shortOne("x");
    shortOne.AddVariable(4.0, "x");
    shortOne = copy;
    shortOne.Evaluate();
    EXPECT_EQ(shortOne.m_dResult, 10.0);

    CFormulaParser failed("1/0");
    failed.Evaluate();
    failed = CFormulaParser("2");
    failed.Evaluate();
    EXPECT_EQ(failed.m_bError, 0);
    EXPECT_EQ(failed.m_dResult, 2.0);
}

TEST(FormulaParser, OneReadingReplayedAtManyValues) {
    // Whether a value fails depends on x (roots of negatives, poles, the remainder's range), and
    // the angle unit is read at each run, not at the reading.
    const std::string strLong = "x*x-2" + std::string(20000, ' ') + "+0*x-(-x)^2+x";
    for (const std::string& strText :
         {std::string("sqrt(x)+ln(x)-1/(x-2)+x mod 3+tan(x*45)"), std::string("-x^3+sin(pi*x)/x"),
          std::string("abs(-x)^0.5*sgn(x)+round(x*x)+trunc(-x)+not(x)+bool(x)"),
          std::string("if(x<0, sqrt(-x), ln(x))*(x>1 and 1/(x-2)>0 or x<-4)+sqrt(x+9)"), strLong}) {
        SCOPED_TRACE(strText.substr(0, 60));
        const CFormulaParser::Program program = Compiled(strText, true, true);
        for (int bRadians : {0, 1}) {
            AngleScope scope(bRadians);
            int nFailed = 0;
            for (double x = -5; x <= 5; x += 0.25) {
                CFormulaParser parser(strText);
                parser.AddVariable(x, "x");
                parser.AddVariable(kPi, "pi");
                parser.Evaluate();
                const double adValues[] = {x, kPi};
                int bError = -1;
                const double dResult = program.Run(adValues, bError);
                ASSERT_EQ(bError, parser.m_bError) << "x=" << x;
                EXPECT_EQ(dResult, parser.m_dResult) << "x=" << x;
                nFailed += bError;
            }
            // The first formula fails for negative x and at its pole: both kinds are exercised.
            if (strText[0] == 's') {
                EXPECT_GT(nFailed, 10);
            }
        }
    }
}

} // namespace
