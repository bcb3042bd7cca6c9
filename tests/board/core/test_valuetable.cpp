// SPDX-License-Identifier: GPL-3.0-or-later
// The table of values: x in exact decimal steps, the functions' values and derivatives as the
// board shows numbers, the text for the clipboard and the CSV file, and what is refused.
#include "board/valuetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace calquor::board;

namespace {

std::vector<std::string> Column(const ValueTable& table, std::size_t nColumn) {
    std::vector<std::string> out;
    for (const auto& row : table.texts)
        out.push_back(row.at(nColumn));
    return out;
}

} // namespace

TEST(ValueTable, SquaresAtTenths) {
    ValueTableRequest request;
    request.formulas = {"x^2"};
    request.dFrom = 0;
    request.dTo = 1;
    request.dStep = 0.1;
    const ValueTable table = MakeValueTable(request);
    ASSERT_EQ(table.error, ValueTable::None);
    EXPECT_EQ(table.heads, (std::vector<std::string>{"x", "f(x) = x^2"}));
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5",
                                                          "0.6", "0.7", "0.8", "0.9", "1"}));
    EXPECT_EQ(Column(table, 1),
              (std::vector<std::string>{"0", "0.01", "0.04", "0.09", "0.16", "0.25", "0.36", "0.49",
                                        "0.64", "0.81", "1"}));
    // Each x is the decimal shown, not the sum of steps.
    EXPECT_EQ(table.rows[3][0], 0.3);
    EXPECT_EQ(table.rows[7][0], 0.7);
}

TEST(ValueTable, SineAndItsDerivative) {
    const double kPi = std::numbers::pi;
    ValueTableRequest request;
    request.formulas = {"sin(x)", "x*x-2"};
    request.dFrom = -kPi;
    request.dTo = kPi;
    request.dStep = kPi / 2;
    request.bDerivative = true;
    const ValueTable table = MakeValueTable(request);
    ASSERT_EQ(table.error, ValueTable::None);
    EXPECT_EQ(table.heads,
              (std::vector<std::string>{"x", "f(x) = sin(x)", "f′(x)", "g(x) = x*x-2", "g′(x)"}));
    ASSERT_EQ(table.texts.size(), 5u);
    // sin at −π, −π/2, 0, π/2, π: no "−0" and no 1.2e-16 for the zeros.
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"0", "-1", "0", "1", "0"}));
    EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"-1", "0", "1", "0", "-1"}));
    EXPECT_EQ(Column(table, 4), (std::vector<std::string>{"-6.283185307", "-3.141592654", "0",
                                                          "3.141592654", "6.283185307"}));
    for (std::size_t r = 0; r < 5; ++r) {
        const double x = table.rows[r][0];
        EXPECT_NEAR(table.rows[r][2], std::cos(x), 1e-9);
        EXPECT_NEAR(table.rows[r][4], 2 * x, 1e-9 * (1 + std::fabs(x)));
    }
}

TEST(ValueTable, NoValueAndParameters) {
    ValueTableRequest request;
    request.formulas = {"sqrt(x)", "a*x"};
    request.parameters = {{"a", 3}};
    request.dFrom = -1;
    request.dTo = 1;
    request.dStep = 1;
    const ValueTable table = MakeValueTable(request);
    ASSERT_EQ(table.error, ValueTable::None);
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"", "0", "1"}));
    EXPECT_TRUE(std::isnan(table.rows[0][1]));
    EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"-3", "0", "3"}));
}

// The f' column is empty where the slope does not exist: at the jump of a piecewise function
// and at the kink of |x| (a central difference alone would give 0 at both).
TEST(ValueTable, NoDerivativeAtJumpsAndKinks) {
    ValueTableRequest request;
    request.formulas = {"if(x<1, x^2, 3-x)", "abs(x)"};
    request.bDerivative = true;
    request.dFrom = -1;
    request.dTo = 1.5;
    request.dStep = 0.5;
    const ValueTable table = MakeValueTable(request);
    ASSERT_EQ(table.error, ValueTable::None);
    EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"-2", "-1", "0", "1", "", "-1"}));
    EXPECT_EQ(Column(table, 4), (std::vector<std::string>{"-1", "-1", "", "1", "1", "1"}));
}

TEST(ValueTable, TabSeparatedAndCsv) {
    ValueTableRequest request;
    request.formulas = {"if(x<0, -x, x)", "sqrt(x)"};
    request.dFrom = -1;
    request.dTo = 1;
    request.dStep = 1;
    const ValueTable table = MakeValueTable(request);
    ASSERT_EQ(table.error, ValueTable::None);
    EXPECT_EQ(TableText(table, '\t'), "x\tf(x) = if(x<0, -x, x)\tg(x) = sqrt(x)\n"
                                      "-1\t1\t\n"
                                      "0\t0\t0\n"
                                      "1\t1\t1\n");
    EXPECT_EQ(TableText(table, ','), "x,\"f(x) = if(x<0, -x, x)\",g(x) = sqrt(x)\r\n"
                                     "-1,1,\r\n"
                                     "0,0,0\r\n"
                                     "1,1,1\r\n");
    ValueTable quoted;
    quoted.heads = {"say \"hi\"", "a\tb"};
    EXPECT_EQ(TableText(quoted, ','), "\"say \"\"hi\"\"\",a\tb\r\n");
    EXPECT_EQ(TableText(quoted, '\t'), "say \"hi\"\ta b\n");
}

TEST(ValueTable, RefusedRequests) {
    const auto make = [](std::vector<std::string> formulas, double dFrom, double dTo,
                         double dStep) {
        ValueTableRequest request;
        request.formulas = std::move(formulas);
        request.dFrom = dFrom;
        request.dTo = dTo;
        request.dStep = dStep;
        return MakeValueTable(request);
    };
    EXPECT_EQ(make({}, 0, 1, 0.1).error, ValueTable::NoFunction);
    const ValueTable bad = make({"x*x", "2x"}, 0, 1, 0.1);
    EXPECT_EQ(bad.error, ValueTable::BadFormula);
    EXPECT_EQ(bad.nBadFormula, 1u);
    EXPECT_EQ(make({"a*x"}, 0, 1, 0.1).error, ValueTable::BadFormula); // a unknown
    EXPECT_EQ(make({"x"}, 0, 1, 0).error, ValueTable::StepNotPositive);
    EXPECT_EQ(make({"x"}, 0, 1, -0.1).error, ValueTable::StepNotPositive);
    EXPECT_EQ(make({"x"}, 0, 1, NAN).error, ValueTable::StepNotPositive);
    EXPECT_EQ(make({"x"}, 2, 1, 0.1).error, ValueTable::FromAfterTo);
    const ValueTable many = make({"x"}, 0, 1, 1e-5);
    EXPECT_EQ(many.error, ValueTable::TooManyRows);
    EXPECT_EQ(many.nRows, 100001u);
    EXPECT_TRUE(many.texts.empty());
    // The most rows are listed; one more is refused.
    EXPECT_EQ(make({"x"}, 0, 9999, 1).texts.size(), kMaxValueRows);
    EXPECT_EQ(make({"x"}, 0, 10000, 1).error, ValueTable::TooManyRows);
    EXPECT_EQ(make({"x"}, 0, 1e300, 1e-300).error, ValueTable::TooManyRows);
}

TEST(ValueTable, NumbersAsTheBoardShowsThem) {
    EXPECT_EQ(ValueText(-0.0, 0), "0");
    EXPECT_EQ(ValueText(1.2246467991473532e-16, std::numbers::pi), "0");
    EXPECT_EQ(ValueText(1e-18, 1e-6), "1e-18"); // a true small value stays
    EXPECT_EQ(ValueText(2.0 / 3, 1), "0.6666666667");
    EXPECT_EQ(ValueText(NAN, 1), "");
    EXPECT_EQ(DerivativeText(0.99999999997, 1e-9), "1");
    EXPECT_EQ(DerivativeText(0.5000000001, 1e-9), "0.5");
    EXPECT_EQ(DerivativeText(-3e-12, 1e-10), "0");
    EXPECT_EQ(DerivativeText(0.123456789, 1e-6), "0.12346");
}

TEST(ValueTable, NumbersAsTyped) {
    const struct {
        const char* pszText;
        bool bOk;
        double d;
    } cases[] = {
        {"-2", true, -2},
        {" 0.5 ", true, 0.5},
        {"pi/2", true, std::numbers::pi / 2},
        {"2*pi", true, 2 * std::numbers::pi},
        {"－１", true, -1},
        {"1e-3", true, 0.001},
        {"x", false, 0},
        {"", false, 0},
        {"1/0", false, 0},
        {"sqrt(-1)", false, 0},
        {"a", false, 0},
        {"2,5", false, 0},
    };
    for (const auto& c : cases) {
        double d = 12345;
        EXPECT_EQ(ReadTableNumber(c.pszText, d), c.bOk) << c.pszText;
        EXPECT_EQ(d, c.bOk ? c.d : 12345) << c.pszText;
    }
}
