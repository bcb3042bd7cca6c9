// SPDX-License-Identifier: GPL-3.0-or-later
// calquor-calc run as a program: single values, batches, root fields, bad usage.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    std::string strOut;
    std::string strErr;
    int nStatus;
};

std::string Quote(const std::string& str) {
    std::string strQuoted = "'";
    for (char ch : str)
        strQuoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return strQuoted + "'";
}

std::string ReadAll(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class Output { Pipe, FullDisk, ClosedPipe };

// Runs the tool with the given arguments (shell-quoted here) and optional stdin text; standard
// output goes to a pipe or to a full disk (/dev/full), standard error to a file.
RunResult RunTool(const std::vector<std::string>& args, const std::string& strStdin = "",
                  Output eOutput = Output::Pipe) {
    std::string strCmd = CALQUOR_CALC_PATH;
    for (const std::string& s : args)
        strCmd.append(" ").append(Quote(s));
    // CTest runs the cases as parallel processes: each needs its own files.
    const std::string strStem = ::testing::TempDir() + "calquor_calc_" + std::to_string(getpid());
    const std::string strInput = strStem + "_stdin.txt";
    const std::string strError = strStem + "_stderr.txt";
    std::ofstream(strInput) << strStdin;
    const std::string strStatus = strStem + "_status.txt";
    strCmd.append(" < ").append(Quote(strInput)).append(" 2> ").append(Quote(strError));
    if (eOutput == Output::FullDisk) strCmd += " > /dev/full";
    // The reader of the pipe is gone before the tool writes: the tool's status is kept apart.
    if (eOutput == Output::ClosedPipe)
        strCmd = "(sleep 0.3; " + strCmd + "; echo $? > " + Quote(strStatus) + ") | true";
    FILE* pPipe = popen(strCmd.c_str(), "r");
    RunResult result{{}, {}, -1};
    if (!pPipe) return result;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pPipe)) > 0)
        result.strOut.append(buf, n);
    const int nWait = pclose(pPipe);
    result.strErr = ReadAll(strError);
    std::remove(strInput.c_str());
    std::remove(strError.c_str());
    result.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    if (eOutput == Output::ClosedPipe) {
        result.nStatus = std::atoi(ReadAll(strStatus).c_str());
        std::remove(strStatus.c_str());
    }
    return result;
}

struct CliCase {
    const char* pszName;
    std::vector<std::string> args;
    std::string strStdin;
    std::string strOut;
    int nStatus;
    // Each of these must be on standard error, in this order (the usage text is checked apart).
    std::vector<std::string> errs = {};
    Output eOutput = Output::Pipe;
};

class Cli : public ::testing::TestWithParam<CliCase> {};

TEST_P(Cli, PrintsAndExits) {
    const CliCase& c = GetParam();
    const RunResult r = RunTool(c.args, c.strStdin, c.eOutput);
    // --help and -h print the usage on standard output.
    if (c.args == std::vector<std::string>{"--help"} || c.args == std::vector<std::string>{"-h"}) {
        EXPECT_EQ(r.strOut.rfind("usage: calquor-calc", 0), 0u) << r.strOut;
        EXPECT_EQ(r.nStatus, 0);
        EXPECT_EQ(r.strErr, "");
        return;
    }
    EXPECT_EQ(r.strOut, c.strOut);
    EXPECT_EQ(r.nStatus, c.nStatus);
    size_t nAt = 0;
    for (const std::string& strErr : c.errs) {
        const size_t nFound = r.strErr.find(strErr, nAt);
        ASSERT_NE(nFound, std::string::npos) << "'" << strErr << "' not in order in:\n" << r.strErr;
        nAt = nFound + strErr.size();
    }
    if (c.errs.empty() && c.nStatus == 0) {
        EXPECT_EQ(r.strErr, "");
    }

    // Bad usage gives its reason first, then the usage text.
    const size_t nUsage = r.strErr.find("usage: calquor-calc");
    if (c.nStatus == 2 && c.strStdin.empty()) {
        ASSERT_NE(nUsage, std::string::npos);
        EXPECT_EQ(r.strErr.rfind("calquor-calc: ", 0), 0u) << r.strErr;
        EXPECT_LT(r.strErr.find('\n'), nUsage);
    } else {
        EXPECT_EQ(nUsage, std::string::npos) << r.strErr;
    }
}

const CliCase kCliCases[] = {
    {"DefaultFormulaAtTwo",
     {"--x", "2", "5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))"},
     "",
     "14.499999999999998\n",
     0},
    {"XIsZeroUnlessGiven", {"x*x-3*x-10"}, "", "-10\n", 0},
    {"Degrees", {"sin(30)"}, "", "0.5\n", 0},
    {"Radians", {"--radians", "sin(30)"}, "", "-0.98803162409286183\n", 0},
    {"PiKnown", {"--radians", "sin(pi/6)"}, "", "0.49999999999999994\n", 0},
    {"PiWithTheOldSwitch", {"--pi", "--radians", "2*pi"}, "", "6.2831853071795862\n", 0},
    {"E", {"ln(e)"}, "", "1\n", 0},
    {"SyntaxFault", {"2+"}, "", "error\n", 1},
    // No "-0".
    {"LeadingMinusAfterSeparator", {"--", "-x"}, "", "0\n", 0},
    {"PowerBeforeUnaryMinus", {"--", "-2^2"}, "", "-4\n", 0},
    {"PoleIsAnError", {"tan(90)"}, "", "error\n", 1},
    {"Help", {"--help"}, "", "", 0},
    {"ShortHelp", {"-h"}, "", "", 0},
    {"NotANumberResult", {"1e308*10-1e308*10"}, "", "nan\n", 3},
    {"InfiniteResult", {"1e308*10"}, "", "inf\n", 3},
    {"MinusInfiniteResult", {"--x", "-1e308", "x*10"}, "", "-inf\n", 3},
    {"TinyXIsFinite", {"--x", "1e-999", "x+1"}, "", "1\n", 0},
    {"Batch",
     {"--batch"},
     "5\tx*x-3*x-10\n2\tx*x-3*x-10\nabc\tx\n3\n-2.5\tround(x)\n1\t1/(x-1)\n4\tsqrt(x)\t+1\n",
     "0\n-12\nerror\nerror\n-3\nerror\nerror\n",
     2,
     {"line 3: X 'abc' is not a number", "line 4: no tab between X and the formula",
      "line 6: the formula cannot be evaluated", "line 7: the formula cannot be evaluated"}},
    {"BatchAllGood", {"--batch"}, "1\tx*x-2\n2\tsqrt(x)\n", "-1\n1.4142135623730951\n", 0},
    {"BatchEveryLineFailed",
     {"--batch"},
     "1\t2+\n\n",
     "error\nerror\n",
     1,
     {"line 1: the formula cannot be evaluated", "line 2: the line is empty"}},
    {"BatchInfiniteX",
     {"--batch"},
     "1e999\tx\n1\tx\n",
     "error\n1\n",
     2,
     {"line 1: X '1e999' is not a finite number"}},
    {"BatchNotFinite",
     {"--batch"},
     "1\tx\n1\t1e308*10\n",
     "1\ninf\n",
     3,
     {"line 2: the value is not a finite number"}},
    {"BatchFailedBeatsNotFinite", {"--batch"}, "1\t1e308*10\n1\t2+\n", "inf\nerror\n", 1},
    {"BatchRadiansAndPi", {"--batch", "--radians", "--pi"}, "0.5\tsin(pi*x)\n", "1\n", 0},
    {"BatchFormulaIsTheRestOfTheLine", {"--batch"}, "1\tx + 2 * x\r\n", "3\n", 0},
    {"RootsDefault", {"--roots", "x*x-3*x-10"}, "", "-2.0000\n5.0000\n\n\n", 0},
    {"RootsNone", {"--roots", "x*x+1"}, "", "\n\n\n\n在 −60 到 60 之间没有实数根\n", 0},
    {"RootsMore",
     {"--roots", "(x-1)*(x-2)*(x-3)*(x-4)*(x-5)"},
     "",
     "1.0000\n2.0000\n3.0000\n4.0000\n还有更多的根\n",
     0},
    {"RootsInRadians",
     {"--roots", "--radians", "sin(x)-1"},
     "",
     "-54.9779\n-48.6947\n-42.4115\n-36.1283\n还有更多的根\n",
     0},
    {"RootsBehindTheCheckPoint", {"--roots", "ln(x-18)"}, "", "19.0000\n\n\n\n", 0},
    {"RootsRefused",
     {"--roots", "sinx"},
     "",
     "输入错误!第1个字符“s”有误\n输入错误!\n输入错误!\n输入错误!\n",
     1},
    {"FullWidth", {"--x", "2", "（ｘ＋１）＊ｘ"}, "", "6\n", 0},
    {"RootsFullWidth", {"--roots", "ｘ＾２－４"}, "", "-2.0000\n2.0000\n\n\n", 0},
    {"BatchFullWidth", {"--batch"}, "3\tｘ＊ｘ\n", "9\n", 0},
    // A linear system from stdin, solved as the window solves it.
    {"SystemDefault",
     {"--system"},
     "7 2 1 -2 4\n9 15 3 -2 7\n-2 -2 11 5 -1\n1 3 2 13 0\n",
     "0.49793125397835775\n0.14449395289624442\n0.062858052196053463\n-0.081317632081476771\n",
     0},
    {"SystemTwoByTwo", {"--system"}, "1 1 3\n1 -1 1\n", "2\n1\n", 0},
    {"SystemTabsBlankLinesAndCr", {"--system"}, "\n 4\t2 \r\n\n", "0.5\n", 0},
    {"SystemFullWidth", {"--system"}, "１　１　３\n１　－１　１\n", "2\n1\n", 0},
    {"SystemOverdetermined", {"--system"}, "1 1 3\n1 -1 1\n2 3 7\n", "2\n1\n", 0},
    {"SystemInfinitelyMany", {"--system"}, "1 1 1\n2 2 2\n", "此方程组有无穷多组解！\n", 1},
    {"SystemTwoByThree", {"--system"}, "1 2 3 4\n5 6 7 8\n", "此方程组有无穷多组解！\n", 1},
    {"SystemContradictory", {"--system"}, "1 2 1\n2 4 1\n", "此方程组无解！\n", 1},
    {"SystemNotANumber", {"--system"}, "1 x 1\n2 4 1\n", "请键入一个数。\n", 1},
    {"SystemRagged", {"--system"}, "1 2 1\n2 1\n", "请键入一个数。\n", 1},
    {"SystemInfinite", {"--system"}, "1e999 1\n", "请键入一个数。\n", 1},
    {"SystemEmpty", {"--system"}, "", "阶数必须是1到5之间的整数！\n", 1},
    {"SystemOnlyConstants", {"--system"}, "3\n", "阶数必须是1到5之间的整数！\n", 1},
    {"SystemSixUnknowns", {"--system"}, "1 1 1 1 1 1 1\n", "阶数必须是1到5之间的整数！\n", 1},
    {"SystemSixEquations",
     {"--system"},
     "1 1\n1 1\n1 1\n1 1\n1 1\n1 1\n",
     "阶数必须是1到5之间的整数！\n",
     1},
    {"SystemWithFormula", {"--system", "x"}, "", "", 2},
    {"SystemWithRoots", {"--system", "--roots"}, "", "", 2},
    {"NoFormula", {}, "", "", 2, {"no formula given"}},
    {"TwoFormulas", {"x", "x"}, "", "", 2, {"only one formula"}},
    {"UnknownOption", {"--degrees", "x"}, "", "", 2, {"unknown option --degrees"}},
    {"BadX", {"--x", "two", "x"}, "", "", 2, {"X 'two' is not a number"}},
    {"InfiniteX", {"--x", "1e999", "x"}, "", "", 2, {"X '1e999' is not a finite number"}},
    {"NanX", {"--x", "nan", "x"}, "", "", 2, {"X 'nan' is not a number"}},
    {"MissingX", {"x", "--x"}, "", "", 2, {"--x needs a value"}},
    {"BatchWithFormula", {"--batch", "x"}, "", "", 2, {"--batch reads X and the formula"}},
    {"RootsWithPi", {"--roots", "--pi", "x-pi"}, "", "", 2, {"--roots takes no"}},
    {"IllConditionedSystem",
     {"--system"},
     "1 1 2\n1 1.0000000001 2.0000000001\n",
     "1\n1\n",
     0,
     {"方程组接近奇异，结果只有前 "}},
    // A reader that has gone: the reason and status 4, not death by SIGPIPE (141).
    {"ClosedPipe", {"x"}, "", "", 4, {"cannot write the output"}, Output::ClosedPipe},
    {"ClosedPipeBatch",
     {"--batch"},
     "1\tx\n2\tx\n",
     "",
     4,
     {"cannot write the output"},
     Output::ClosedPipe},
    {"WriteFailsSingle", {"x"}, "", "", 4, {"cannot write the output"}, Output::FullDisk},
    {"WriteFailsBatch",
     {"--batch"},
     "1\tx\n",
     "",
     4,
     {"cannot write the output"},
     Output::FullDisk},
    {"WriteFailsRoots",
     {"--roots", "x*x-3*x-10"},
     "",
     "",
     4,
     {"cannot write the output"},
     Output::FullDisk},
};

// Test names in CTest's list show the case's name, not its bytes.
void PrintTo(const CliCase& c, std::ostream* pOs) {
    *pOs << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Table, Cli, ::testing::ValuesIn(kCliCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
