// SPDX-License-Identifier: GPL-3.0-or-later
// calquor-calc: the calculator's formula evaluation and equation search on the command line,
// through the same evaluator and solver as the calculator window.
#include "calculator/CalcFormula.h"
#include "calculator/LinearSolver.h"
#include "evaluator/AngleUnit.h"
#include "evaluator/FormulaText.h"
#include "resources/CalcTexts.h"

#include <cerrno>
#include <cmath>
#include <csignal>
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
    "       calquor-calc --roots [--radians] FORMULA\n"
    "       calquor-calc --system   (stdin: one equation a line, coefficients then constant)\n"
    "       calquor-calc --help\n"
    "Prints the value with 17 significant digits, 'inf', '-inf' or 'nan' when it is not a\n"
    "finite number, or 'error' when the formula cannot be evaluated.\n"
    "x is 0 unless given; angles are in degrees unless --radians; 'pi' and 'e' are known\n"
    "(--pi is still accepted).\n"
    "--roots prints the four root fields X1..X4 of the calculator window for F(x) = 0, then\n"
    "its note when there are more roots or none in [-60, 60].\n"
    "--system prints X1, X2, ... one a line, or the solver window's message (exit status 1);\n"
    "an ill-conditioned system prints only its reliable digits and says so on standard error.\n"
    "Exit status: 0 done; 1 the formula cannot be evaluated (--batch: a line failed); 2 bad\n"
    "usage or an X that is not a finite number; 3 the value is not a finite number; 4 the\n"
    "output could not be written.\n";

enum ExitStatus : int {
    kExitOk = 0,
    kExitFailed = 1,
    kExitUsage = 2,
    kExitNotFinite = 3,
    kExitWriteFailed = 4,
};

int Usage(const std::string& strReason) {
    if (!strReason.empty()) std::fprintf(stderr, "calquor-calc: %s\n", strReason.c_str());
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// Plain decimal notation only, blanks around it allowed (no "inf", "nan" or hexadecimal), and
// finite: "1e999" is refused rather than taken as infinity.
bool ParseNumber(std::string str, double* pd, std::string* pstrReason) {
    const auto nFirst = str.find_first_not_of(' ');
    if (nFirst == std::string::npos) {
        *pstrReason = "X is empty";
        return false;
    }
    str = str.substr(nFirst, str.find_last_not_of(' ') - nFirst + 1);
    char* pEnd = nullptr;
    const double d = str.find_first_not_of("0123456789.+-eE") == std::string::npos
                         ? std::strtod(str.c_str(), &pEnd)
                         : 0.0;
    if (pEnd != str.c_str() + str.size()) {
        *pstrReason = "X '" + str + "' is not a number";
        return false;
    }
    if (!std::isfinite(d)) {
        *pstrReason = "X '" + str + "' is not a finite number";
        return false;
    }
    *pd = d;
    return true;
}

std::string FormatValue(const calquor::FormulaValue& value) {
    if (value.bError) return "error";
    if (std::isnan(value.dResult)) return "nan";
    if (std::isinf(value.dResult)) return value.dResult > 0 ? "inf" : "-inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", value.dResult + 0.0); // no "-0"
    return buf;
}

int StatusOf(const calquor::FormulaValue& value) {
    if (value.bError) return kExitFailed;
    return std::isfinite(value.dResult) ? kExitOk : kExitNotFinite;
}

void WriteLine(const std::string& strText) {
    std::fputs(strText.c_str(), stdout);
    std::fputc('\n', stdout);
}

// Output lost to a full disk or a closed pipe must not pass for a result.
int FinishOutput(int nStatus) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int nError = errno;
        std::fprintf(stderr, "calquor-calc: cannot write the output: %s\n",
                     nError ? std::strerror(nError) : "write error");
        return kExitWriteFailed;
    }
    return nStatus;
}

// The status of a batch: a bad X counts most, then a failed line, then a value that is not finite.
int WorseBatchStatus(int nA, int nB) {
    auto rank = [](int n) {
        switch (n) {
        case kExitUsage:
            return 3;
        case kExitFailed:
            return 2;
        case kExitNotFinite:
            return 1;
        default:
            return 0;
        }
    };
    return rank(nB) > rank(nA) ? nB : nA;
}

void LineNote(long nLine, const std::string& strReason) {
    std::fprintf(stderr, "calquor-calc: line %ld: %s\n", nLine, strReason.c_str());
}

// One line of a batch: prints its value or "error" and returns its status.
int RunBatchLine(long nLine, std::string strLine, bool bWithPi) {
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    const auto nTab = strLine.find('\t');
    if (nTab == std::string::npos) {
        LineNote(nLine, strLine.empty() ? "the line is empty" : "no tab between X and the formula");
        WriteLine("error");
        return kExitFailed;
    }
    double x = 0.0;
    std::string strReason;
    if (!ParseNumber(strLine.substr(0, nTab), &x, &strReason)) {
        LineNote(nLine, strReason);
        WriteLine("error");
        return kExitUsage;
    }
    const calquor::FormulaValue value =
        calquor::EvaluateFormula(strLine.substr(nTab + 1), x, bWithPi);
    WriteLine(FormatValue(value));
    const int nStatus = StatusOf(value);
    if (nStatus == kExitFailed)
        LineNote(nLine, "the formula cannot be evaluated");
    else if (nStatus == kExitNotFinite)
        LineNote(nLine, "the value is not a finite number");
    return nStatus;
}

int RunBatch(bool bWithPi) {
    std::string strLine;
    int nStatus = kExitOk;
    for (long nLine = 1; std::getline(std::cin, strLine); ++nLine)
        nStatus = WorseBatchStatus(nStatus, RunBatchLine(nLine, strLine, bWithPi));
    return FinishOutput(nStatus);
}

int RunRoots(const std::string& strFx) {
    const calquor::EquationResult result = calquor::SolveEquation(strFx);
    for (const std::string& strText : calquor::RootTexts(result))
        WriteLine(strText);
    const std::string strNote = calquor::RootNote(result);
    if (!strNote.empty()) WriteLine(strNote);
    return FinishOutput(result.bRefused ? kExitFailed : kExitOk);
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
            std::string strReason;
            if (!ParseNumber(strWord, &d, &strReason)) {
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
        WriteLine(pszMessage);
        return FinishOutput(kExitFailed);
    }
    for (int c = 0; c < sys.nCols; ++c) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", sol.x[c] + 0.0);
        WriteLine(buf);
    }
    if (sol.IsIllConditioned())
        std::fprintf(stderr, "calquor-calc: %s\n", calquor::IllConditionedMessage(sol).c_str());
    return FinishOutput(kExitOk);
}

int RunSingle(const std::string& strFormula, double x, bool bWithPi) {
    const calquor::FormulaValue value = calquor::EvaluateFormula(strFormula, x, bWithPi);
    WriteLine(FormatValue(value));
    return FinishOutput(StatusOf(value));
}

struct Options {
    bool bBatch = false, bRoots = false, bRadians = false, bWithPi = false, bHaveX = false;
    bool bSystem = false, bHelp = false;
    double x = 0.0;
    const char* pszFormula = nullptr;
};

// Reads the arguments; on a fault returns false with the reason.
bool ParseOptions(int argc, char** argv, Options* pOpt, std::string* pstrReason) {
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        if (std::strcmp(pszArg, "--help") == 0 || std::strcmp(pszArg, "-h") == 0) {
            pOpt->bHelp = true;
        } else if (std::strcmp(pszArg, "--batch") == 0) {
            pOpt->bBatch = true;
        } else if (std::strcmp(pszArg, "--roots") == 0) {
            pOpt->bRoots = true;
        } else if (std::strcmp(pszArg, "--system") == 0) {
            pOpt->bSystem = true;
        } else if (std::strcmp(pszArg, "--radians") == 0) {
            pOpt->bRadians = true;
        } else if (std::strcmp(pszArg, "--pi") == 0) {
            pOpt->bWithPi = true;
        } else if (std::strcmp(pszArg, "--x") == 0) {
            if (++i >= argc) {
                *pstrReason = "--x needs a value";
                return false;
            }
            if (!ParseNumber(argv[i], &pOpt->x, pstrReason)) return false;
            pOpt->bHaveX = true;
        } else if (std::strcmp(pszArg, "--") == 0) {
            // Everything after "--" is the formula, so one may begin with "-".
            if (i + 2 != argc || pOpt->pszFormula) {
                *pstrReason = "exactly one formula may follow --";
                return false;
            }
            pOpt->pszFormula = argv[++i];
        } else if (pszArg[0] == '-' && pszArg[1] == '-') {
            *pstrReason = std::string("unknown option ") + pszArg;
            return false;
        } else {
            if (pOpt->pszFormula) {
                *pstrReason = "only one formula is taken (quote a formula with blanks)";
                return false;
            }
            pOpt->pszFormula = pszArg;
        }
    }
    return true;
}

// The combinations the modes allow; on a fault returns false with the reason.
bool CheckModes(const Options& opt, std::string* pstrReason) {
    if (opt.bSystem &&
        (opt.bBatch || opt.bRoots || opt.bRadians || opt.bWithPi || opt.bHaveX || opt.pszFormula))
        *pstrReason = "--system reads the equations from standard input and takes no other option";
    else if (opt.bSystem)
        return true;
    else if (opt.bBatch && opt.bRoots)
        *pstrReason = "--batch and --roots cannot be combined";
    else if (opt.bBatch && (opt.pszFormula || opt.bHaveX))
        *pstrReason = "--batch reads X and the formula from standard input";
    else if (!opt.bBatch && !opt.pszFormula)
        *pstrReason = "no formula given";
    else if (opt.bRoots && (opt.bWithPi || opt.bHaveX))
        *pstrReason = "--roots takes no --pi or --x";
    else
        return true;
    return false;
}

// --help and -h: the usage text on standard output.
int Help() {
    std::fputs(kUsage, stdout);
    return FinishOutput(kExitOk);
}

} // namespace

int main(int argc, char** argv) {
    // A closed pipe is a write error like any other (exit status 4 with its reason), not the
    // end of the program by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    Options opt;
    std::string strReason;
    if (!ParseOptions(argc, argv, &opt, &strReason)) return Usage(strReason);
    if (opt.bHelp) return Help();
    if (!CheckModes(opt, &strReason)) return Usage(strReason);
    if (opt.bSystem) return RunSystem();
    calquor::TheAngleUnit().m_bRadians = opt.bRadians ? 1 : 0;
    if (opt.bRoots) return RunRoots(opt.pszFormula);
    if (opt.bBatch) return RunBatch(opt.bWithPi);
    return RunSingle(opt.pszFormula, opt.x, opt.bWithPi);
}
