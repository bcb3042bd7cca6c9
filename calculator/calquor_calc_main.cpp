// calquor-calc: the calculator's formula evaluation and equation search on the command line,
// through the same evaluator and solver as the calculator window.
#include "calculator/CalcFormula.h"
#include "calculator/LinearSolver.h"
#include "evaluator/AngleUnit.h"
#include "evaluator/FormulaText.h"
#include "resources/CalcTexts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: calquor-calc [--radians] [--pi] [--x VALUE] FORMULA\n"
    "       calquor-calc --batch [--radians] [--pi]   (stdin lines: X<TAB>FORMULA)\n"
    "       calquor-calc --roots FORMULA\n"
    "Prints the value with 17 significant digits, or 'error' (exit status 1).\n"
    "x is 0 unless given; angles are in degrees unless --radians; 'pi' is known only with --pi.\n"
    "--roots prints the four root fields X1..X4 of the calculator window for F(x) = 0.\n"
    "       calquor-calc --system   (stdin: one equation a line, coefficients then constant)\n"
    "--system prints X1, X2, ... one a line, or the solver window's message (exit status 1).\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Plain decimal notation only, blanks around it allowed (no "inf", "nan" or hexadecimal).
bool ParseNumber(std::string str, double* pd) {
    const auto nFirst = str.find_first_not_of(' ');
    if (nFirst == std::string::npos) return false;
    str = str.substr(nFirst, str.find_last_not_of(' ') - nFirst + 1);
    if (str.find_first_not_of("0123456789.+-eE") != std::string::npos) return false;
    char* pEnd = nullptr;
    const double d = std::strtod(str.c_str(), &pEnd);
    if (pEnd != str.c_str() + str.size()) return false;
    *pd = d;
    return true;
}

std::string FormatValue(const calquor::FormulaValue& value) {
    if (value.bError) return "error";
    if (std::isnan(value.dResult)) return "nan";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", value.dResult);
    return buf;
}

int RunBatch(bool bWithPi) {
    std::string strLine;
    while (std::getline(std::cin, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        const auto nTab = strLine.find('\t');
        double x = 0.0;
        if (nTab == std::string::npos || !ParseNumber(strLine.substr(0, nTab), &x)) {
            std::cout << "error\n";
            continue;
        }
        std::cout << FormatValue(calquor::EvaluateFormula(strLine.substr(nTab + 1), x, bWithPi))
                  << '\n';
    }
    std::cout.flush();
    return 0;
}

int RunRoots(const std::string& strFx) {
    const calquor::EquationResult result = calquor::SolveEquation(strFx);
    for (const std::string& strText : calquor::RootTexts(result))
        std::cout << strText << '\n';
    std::cout.flush();
    return result.bRefused ? 1 : 0;
}

// A linear system from standard input, one equation a line: the coefficients, then the
// constant. The window's solver and messages; a number that does not read, or a line with
// fewer or more numbers than the first, is the window's prompt for a number.
int RunSystem() {
    calquor::LinearSystem sys;
    std::string strLine;
    int nRows = 0;
    int nCount = -1;
    const char* pszMessage = nullptr;
    while (!pszMessage && std::getline(std::cin, strLine)) {
        std::istringstream words(calquor::NormalizeFormulaText(strLine));
        std::vector<double> numbers;
        std::string strWord;
        while (words >> strWord) {
            double d = 0.0;
            if (!ParseNumber(strWord, &d) || !std::isfinite(d)) {
                pszMessage = calquor::texts::kEnterNumber;
                break;
            }
            numbers.push_back(d);
        }
        if (pszMessage || numbers.empty()) continue; // blank lines separate nothing
        if (nCount < 0) nCount = int(numbers.size());
        if (int(numbers.size()) != nCount) {
            pszMessage = calquor::texts::kEnterNumber;
        } else if (nRows == calquor::kMaxOrder || nCount - 1 > calquor::kMaxOrder) {
            pszMessage = calquor::texts::kBadOrder;
        } else {
            for (int c = 0; c + 1 < nCount; ++c)
                sys.a[nRows][c] = numbers[c];
            sys.b[nRows] = numbers.back();
            ++nRows;
        }
    }
    sys.nRows = nRows;
    sys.nCols = nCount - 1;
    const calquor::LinearSolution sol = calquor::SolveLinearSystem(sys);
    if (!pszMessage) pszMessage = calquor::SolutionMessage(sol);
    if (pszMessage) {
        std::cout << pszMessage << '\n';
        return 1;
    }
    for (int c = 0; c < sys.nCols; ++c) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", sol.x[c]);
        std::cout << buf << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool bBatch = false, bRoots = false, bRadians = false, bWithPi = false, bHaveX = false;
    bool bSystem = false;
    double x = 0.0;
    const char* pszFormula = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        if (std::strcmp(pszArg, "--batch") == 0)
            bBatch = true;
        else if (std::strcmp(pszArg, "--roots") == 0)
            bRoots = true;
        else if (std::strcmp(pszArg, "--system") == 0)
            bSystem = true;
        else if (std::strcmp(pszArg, "--radians") == 0)
            bRadians = true;
        else if (std::strcmp(pszArg, "--pi") == 0)
            bWithPi = true;
        else if (std::strcmp(pszArg, "--x") == 0) {
            if (++i >= argc || !ParseNumber(argv[i], &x)) return Usage();
            bHaveX = true;
        } else if (std::strcmp(pszArg, "--") == 0) {
            // Everything after "--" is the formula, so one may begin with "-".
            if (i + 2 != argc || pszFormula) return Usage();
            pszFormula = argv[++i];
        } else if (pszArg[0] == '-' && pszArg[1] == '-') {
            return Usage();
        } else {
            if (pszFormula) return Usage();
            pszFormula = pszArg;
        }
    }
    if (bSystem) {
        if (bBatch || bRoots || bRadians || bWithPi || bHaveX || pszFormula) return Usage();
        return RunSystem();
    }
    if (bBatch && bRoots) return Usage();
    if (bBatch) {
        if (pszFormula || bHaveX) return Usage();
        calquor::TheAngleUnit().m_bRadians = bRadians ? 1 : 0;
        return RunBatch(bWithPi);
    }
    if (!pszFormula) return Usage();
    if (bRoots) {
        // The calculator window's own settings: degrees, no "pi".
        if (bRadians || bWithPi || bHaveX) return Usage();
        return RunRoots(pszFormula);
    }
    calquor::TheAngleUnit().m_bRadians = bRadians ? 1 : 0;
    const calquor::FormulaValue value = calquor::EvaluateFormula(pszFormula, x, bWithPi);
    std::cout << FormatValue(value) << '\n';
    return value.bError ? 1 : 0;
}
