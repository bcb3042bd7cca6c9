// calquor-calc run as a program: single values, batches, root fields, bad usage.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    std::string strOut;
    int nStatus;
};

std::string Quote(const std::string& str) {
    std::string strQuoted = "'";
    for (char ch : str)
        strQuoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return strQuoted + "'";
}

// Runs the tool with the given arguments (shell-quoted here) and optional stdin text.
RunResult RunTool(const std::vector<std::string>& args, const std::string& strStdin = "",
                  bool bWithStderr = false) {
    std::string strCmd = CALQUOR_CALC_PATH;
    for (const std::string& s : args)
        strCmd.append(" ").append(Quote(s));
    // CTest runs the cases as parallel processes: each needs its own input file.
    const std::string strInput =
        ::testing::TempDir() + "calquor_calc_stdin_" + std::to_string(getpid()) + ".txt";
    std::ofstream(strInput) << strStdin;
    strCmd.append(" < ").append(Quote(strInput));
    strCmd += bWithStderr ? " 2>&1" : " 2>/dev/null";
    FILE* pPipe = popen(strCmd.c_str(), "r");
    RunResult result{{}, -1};
    if (!pPipe) return result;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pPipe)) > 0)
        result.strOut.append(buf, n);
    const int nWait = pclose(pPipe);
    std::remove(strInput.c_str());
    result.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    return result;
}

struct CliCase {
    const char* pszName;
    std::vector<std::string> args;
    std::string strStdin;
    std::string strOut;
    int nStatus;
};

class Cli : public ::testing::TestWithParam<CliCase> {};

TEST_P(Cli, PrintsAndExits) {
    const CliCase& c = GetParam();
    const RunResult r = RunTool(c.args, c.strStdin);
    EXPECT_EQ(r.strOut, c.strOut);
    EXPECT_EQ(r.nStatus, c.nStatus);
}

const CliCase kCliCases[] = {
    {"DefaultFormulaAtTwo",
     {"--x", "2", "5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))"},
     "",
     "14.49999999994079\n",
     0},
    {"XIsZeroUnlessGiven", {"x*x-3*x-10"}, "", "-10\n", 0},
    {"Degrees", {"sin(30)"}, "", "0.5000000000592083\n", 0},
    {"Radians", {"--radians", "sin(30)"}, "", "-0.98803162409286183\n", 0},
    {"PiUnknownByDefault", {"sin(pi)"}, "", "error\n", 1},
    {"PiWhenAsked", {"--pi", "--radians", "2*pi"}, "", "6.2831853080000002\n", 0},
    {"SyntaxFault", {"2+"}, "", "error\n", 1},
    {"LeadingMinusAfterSeparator", {"--", "-x"}, "", "-0\n", 0},
    {"Batch",
     {"--batch"},
     "5\tx*x-3*x-10\n2\tx*x-3*x-10\nabc\tx\n3\n-2.5\tround(x)\n1\t1/(x-1)\n4\tsqrt(x)\t+1\n",
     "0\n-12\nerror\nerror\n-3\nerror\nerror\n",
     0},
    {"BatchRadiansAndPi", {"--batch", "--radians", "--pi"}, "0.5\tsin(pi*x)\n", "1\n", 0},
    {"BatchFormulaIsTheRestOfTheLine", {"--batch"}, "1\tx + 2 * x\r\n", "3\n", 0},
    {"RootsDefault", {"--roots", "x*x-3*x-10"}, "", "-2.0000\n5.0000\n\n\n", 0},
    {"RootsNone", {"--roots", "x*x+1"}, "", "无实数根\n\n\n\n", 0},
    {"RootsBehindTheCheckPoint", {"--roots", "ln(x-18)"}, "", "19.0000\n\n\n\n", 0},
    {"RootsRefused",
     {"--roots", "sinx"},
     "",
     "输入错误!第1个字符“s”有误\n输入错误!\n输入错误!\n输入错误!\n",
     1},
    {"FullWidth", {"--x", "2", "（ｘ＋１）＊ｘ"}, "", "6\n", 0},
    {"RootsFullWidth", {"--roots", "ｘ＾２－４"}, "", "-2.0000\n2.0000\n\n\n", 0},
    {"BatchFullWidth", {"--batch"}, "3\tｘ＊ｘ\n", "9\n", 0},
    {"NoFormula", {}, "", "", 2},
    {"TwoFormulas", {"x", "x"}, "", "", 2},
    {"UnknownOption", {"--degrees", "x"}, "", "", 2},
    {"BadX", {"--x", "two", "x"}, "", "", 2},
    {"MissingX", {"x", "--x"}, "", "", 2},
    {"BatchWithFormula", {"--batch", "x"}, "", "", 2},
    {"RootsWithPi", {"--roots", "--pi", "x-pi"}, "", "", 2},
};

// Test names in CTest's list show the case's name, not its bytes.
void PrintTo(const CliCase& c, std::ostream* pOs) {
    *pOs << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Table, Cli, ::testing::ValuesIn(kCliCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(Cli, UsageGoesToStandardError) {
    const RunResult r = RunTool({"--nonsense"}, "", true);
    EXPECT_EQ(r.nStatus, 2);
    EXPECT_NE(r.strOut.find("usage: calquor-calc"), std::string::npos);
    EXPECT_EQ(RunTool({"--nonsense"}).strOut, "");
}

} // namespace
