// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluator/CFormulaParser.h"

#include "evaluator/AngleUnit.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// 3.141592654 / 180; see AngleUnit.h. The shared setting carries the same value, but a caller that
// overwrites it must not change results, so the evaluator keeps its own copy.
constexpr double kDegToRad = 0.017453292522222223;

// Argument ranges of the library functions and of the power; a value outside them (or NaN)
// is a math error.
constexpr double kTrigLimit = 9e18;
constexpr double kExpLimit = 11356.0;
constexpr double kSqrLimit = 1e246;
constexpr double kIntLimit = 1e9;
constexpr double kMinDivisor = 1e-6;

// A name of up to 8 characters packed into one integer, so a name is matched in one comparison.
constexpr std::uint64_t Pack(const char* p, std::size_t n) {
    std::uint64_t k = 0;
    for (std::size_t i = 0; i < n; ++i)
        k |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return k;
}

struct FunctionName {
    const char* name;
    std::size_t len;
    std::uint64_t packed;
};

constexpr FunctionName Fn(const char* p, std::size_t n) {
    return {p, n, Pack(p, n)};
}

enum Function : std::int8_t {
    F_ABS,
    F_TAN,
    F_COT,
    F_ATAN,
    F_COS,
    F_ACOS,
    F_SEC,
    F_CSC,
    F_EXP,
    F_LN,
    F_LOG,
    F_ROUND,
    F_SIN,
    F_ASIN,
    F_SQRT,
    F_SQR,
    F_TRUNC,
    F_NOT,
    F_BOOL,
    F_SGN,
    F_COUNT
};

constexpr FunctionName kFunctions[F_COUNT] = {
    Fn("ABS", 3),  Fn("TAN", 3),   Fn("COT", 3), Fn("ATAN", 4), Fn("COS", 3),
    Fn("ACOS", 4), Fn("SEC", 3),   Fn("CSC", 3), Fn("EXP", 3),  Fn("LN", 2),
    Fn("LOG", 3),  Fn("ROUND", 5), Fn("SIN", 3), Fn("ASIN", 4), Fn("SQRT", 4),
    Fn("SQR", 3),  Fn("TRUNC", 5), Fn("NOT", 3), Fn("BOOL", 4), Fn("SGN", 3)};
constexpr std::uint64_t kPackedMod = Pack("MOD", 3);

inline bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}
inline bool IsLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
inline bool IsNameChar(char ch) {
    return IsLetter(ch) || IsDigit(ch) || ch == '_';
}
inline char ToUpper(char ch) {
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}

inline bool InRange(double x, double lo, double hi) {
    return x >= lo && x <= hi;
}

// Value of a literal that std::from_chars found out of range: +inf on overflow, 0 on underflow.
// The literal's decimal magnitude decides which: overflow needs 10^309, underflow 10^-324.
double OutOfRangeLiteral(const char* p, const char* pEnd) {
    long nMagnitude = 0;
    bool bSeenDot = false;
    bool bFound = false;
    long nIntDigits = 0;
    long nLeadingFrac = 0;
    for (; p < pEnd && (IsDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            bSeenDot = true;
        } else if (!bSeenDot) {
            if (bFound || *p != '0') {
                bFound = true;
                ++nIntDigits;
            }
        } else if (!bFound) {
            if (*p != '0')
                bFound = true;
            else
                ++nLeadingFrac;
        }
    }
    if (!bFound) return 0.0;
    nMagnitude = nIntDigits > 0 ? nIntDigits : -nLeadingFrac;
    if (p < pEnd && *p == 'E') {
        ++p;
        bool bNegative = false;
        if (p < pEnd && (*p == '+' || *p == '-')) bNegative = *p++ == '-';
        long nExp = 0;
        for (; p < pEnd && IsDigit(*p); ++p)
            nExp = nExp * 10 + (*p - '0');
        nMagnitude += bNegative ? -nExp : nExp;
    }
    return nMagnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// a^b. The range check is on y = b ln|a|, so e^y overflowing the doubles gives +inf without an
// error. A negative base has a real power only for a whole exponent (its sign by the exponent's
// parity); 0 to a positive power is 0, to any other power an error. std::pow, not e^y, computes
// the value, so a whole power of a whole number is exact (3^2 is 9).
bool Power(double a, double b, double& r) {
    if (std::isnan(a) || std::isnan(b)) return false;
    if (a == 0.0) {
        r = 0.0;
        return b > 0.0;
    }
    if (a < 0.0 && b != std::trunc(b)) return false;
    const double y = b * std::log(std::fabs(a));
    if (!InRange(y, -kExpLimit, kExpLimit)) return false;
    r = std::pow(a, b);
    return true;
}

} // namespace

CFormulaParser::CFormulaParser(std::string_view strText) : m_nLen(strText.size()) {
    char* pDest = m_achText;
    if (m_nLen > kInlineText) {
        m_pHeapText.reset(new char[m_nLen]);
        pDest = m_pHeapText.get();
    }
    // Upper-cased once here so that names and the exponent letter are case-insensitive; only
    // ASCII letters matter, every other byte is an invalid token anyway.
    for (std::size_t i = 0; i < m_nLen; ++i)
        pDest[i] = ToUpper(strText[i]);
}

CFormulaParser::CFormulaParser(const CFormulaParser& other)
    : m_bError(other.m_bError), m_dResult(other.m_dResult), m_nStatus(other.m_nStatus),
      m_bMathError(other.m_bMathError), m_pTrace(other.m_pTrace), m_cur(other.m_cur),
      m_nLookahead(other.m_nLookahead), m_nTokenStart(other.m_nTokenStart), m_nLen(other.m_nLen),
      m_nVars(other.m_nVars), m_moreVars(other.m_moreVars) {
    char* pDest = m_achText;
    if (m_nLen > kInlineText) {
        m_pHeapText.reset(new char[m_nLen]);
        pDest = m_pHeapText.get();
    }
    if (m_nLen > 0) std::memcpy(pDest, other.Text(), m_nLen);
    for (int i = 0; i < m_nVars && i < kInlineVars; ++i)
        m_vars[i] = other.m_vars[i];
}

CFormulaParser& CFormulaParser::operator=(const CFormulaParser& other) {
    if (this != &other) {
        CFormulaParser copy(other);
        m_bError = copy.m_bError;
        m_dResult = copy.m_dResult;
        m_nStatus = copy.m_nStatus;
        m_bMathError = copy.m_bMathError;
        m_pTrace = copy.m_pTrace;
        m_cur = copy.m_cur;
        m_nLookahead = copy.m_nLookahead;
        m_nTokenStart = copy.m_nTokenStart;
        m_nLen = copy.m_nLen;
        m_pHeapText = std::move(copy.m_pHeapText);
        if (!m_pHeapText && m_nLen > 0) std::memcpy(m_achText, copy.m_achText, m_nLen);
        m_nVars = copy.m_nVars;
        for (int i = 0; i < m_nVars && i < kInlineVars; ++i)
            m_vars[i] = copy.m_vars[i];
        m_moreVars = std::move(copy.m_moreVars);
    }
    return *this;
}

void CFormulaParser::AddVariable(double dValue, std::string_view strName) {
    if (strName.size() > kMaxNameLen) return;
    VARIABLE_REC rec;
    rec.value = dValue;
    rec.len = static_cast<std::uint8_t>(strName.size());
    for (std::size_t i = 0; i < strName.size(); ++i)
        rec.name[i] = ToUpper(strName[i]);
    if (m_nVars < kInlineVars)
        m_vars[m_nVars] = rec;
    else
        m_moreVars.push_back(rec);
    ++m_nVars;
}

double CFormulaParser::RoundToInt(double x) {
    return std::ceil(x - 0.5);
}

void CFormulaParser::AppendTrace(char chKind, int nNumber) {
    m_pTrace->push_back(chKind + std::to_string(nNumber));
}

// ---------------------------------------------------------------------------------------------
// Scanner

int CFormulaParser::MatchKeyword(const char* pName, std::size_t nLen) const {
    if (nLen < 2 || nLen > 5) return -1;
    const std::uint64_t k = Pack(pName, nLen);
    for (int i = 0; i < F_COUNT; ++i) {
        if (kFunctions[i].packed == k) return i;
    }
    return -1;
}

const CFormulaParser::VARIABLE_REC* CFormulaParser::LookupVariable(const char* pName,
                                                                   std::size_t nLen) const {
    for (int i = 0; i < m_nVars; ++i) {
        const VARIABLE_REC& rec = i < kInlineVars ? m_vars[i] : m_moreVars[i - kInlineVars];
        if (rec.len != nLen) continue;
        std::size_t n = 0;
        while (n < nLen && rec.name[n] == pName[n])
            ++n;
        if (n == nLen) return &rec;
    }
    return nullptr;
}

int CFormulaParser::ReadVariable(std::size_t nStart) {
    const VARIABLE_REC* pRec = LookupVariable(Text() + nStart, m_nPos - nStart);
    if (!pRec) return TK_INVALID;
    m_cur.value = pRec->value;
    const std::ptrdiff_t nIndex = pRec >= m_vars && pRec < m_vars + kInlineVars
                                      ? pRec - m_vars
                                      : kInlineVars + (pRec - m_moreVars.data());
    m_nCurVar = nIndex <= 127 ? static_cast<std::int8_t>(nIndex) : -1;
    return TK_NUMBER;
}

// A literal is digits with at most one ".", then optionally "E", one sign and up to 4 digits;
// the "E" and sign belong to it even when nothing valid follows ('2E' is 2). A leading "." reads
// as "0." wherever it stands ('.5', 'x*.5'). A lone "." (no digit before the exponent) is
// rejected wherever it stands, so "." and "(." are invalid tokens, never a silent 0.
int CFormulaParser::ReadNumber() {
    const char* pText = Text();
    const std::size_t nStart = m_nPos;
    std::size_t i = nStart;
    bool bDot = false;
    bool bDigit = false;
    for (; i < m_nLen; ++i) {
        const char ch = pText[i];
        if (IsDigit(ch)) {
            bDigit = true;
        } else if (ch == '.' && !bDot) {
            bDot = true;
        } else {
            break;
        }
    }
    if (!bDigit) return TK_INVALID;
    if (i < m_nLen && pText[i] == 'E') {
        ++i;
        if (i < m_nLen && (pText[i] == '+' || pText[i] == '-')) ++i;
        for (int n = 0; n < 4 && i < m_nLen && IsDigit(pText[i]); ++n)
            ++i;
    }
    double dValue = 0.0;
    const auto result = std::from_chars(pText + nStart, pText + i, dValue);
    if (result.ec == std::errc::result_out_of_range)
        dValue = OutOfRangeLiteral(pText + nStart, result.ptr);
    m_cur.value = dValue;
    m_nCurVar = -1;
    m_nPos = i;
    return TK_NUMBER;
}

int CFormulaParser::NextToken() {
    const char* pText = Text();
    while (m_nPos < m_nLen && pText[m_nPos] == ' ')
        ++m_nPos;
    m_nTokenStart = m_nPos;
    if (m_nPos >= m_nLen) return TK_END;
    const char ch = pText[m_nPos];
    if (ch == '!') return TK_BANG;
    if (IsDigit(ch) || ch == '.') return ReadNumber();
    if (IsLetter(ch)) {
        const std::size_t nStart = m_nPos;
        std::size_t nEnd = nStart + 1;
        while (nEnd < m_nLen && IsNameChar(pText[nEnd]))
            ++nEnd;
        m_nPos = nEnd;
        const std::size_t nNameLen = nEnd - nStart;
        const int nFunc = MatchKeyword(pText + nStart, nNameLen);
        if (nFunc >= 0) {
            m_cur.func = static_cast<std::int8_t>(nFunc);
            return TK_FUNCTION;
        }
        if (nNameLen == 3 && Pack(pText + nStart, 3) == kPackedMod) return TK_MOD;
        return ReadVariable(nStart);
    }
    switch (ch) {
    case '+':
        ++m_nPos;
        return TK_PLUS;
    case '-':
        ++m_nPos;
        return TK_MINUS;
    case '*':
        ++m_nPos;
        return TK_TIMES;
    case '/':
        ++m_nPos;
        return TK_DIVIDE;
    case '^':
        ++m_nPos;
        return TK_POWER;
    case '(':
        ++m_nPos;
        return TK_LPAREN;
    case ')':
        ++m_nPos;
        return TK_RPAREN;
    default:
        return TK_INVALID;
    }
}

// ---------------------------------------------------------------------------------------------
// Parser

void CFormulaParser::Push(const PARSE_ENTRY& entry) {
    if (m_nTop >= kStackSize - 1) {
        m_nStatus = 1;
        return;
    }
    m_stack[++m_nTop] = entry;
}

void CFormulaParser::Pop(PARSE_ENTRY& entry) {
    entry = m_stack[m_nTop--];
}

void CFormulaParser::Shift(int nState) {
    Trace('s', nState);
    m_cur.state = static_cast<std::uint8_t>(nState);
    Push(m_cur);
    if (m_nStatus == 0) m_nLookahead = NextToken();
}

// Returns -1 for a (production, state) pair the tables never produce.
inline int CFormulaParser::GotoState(int nProduction, int nState) {
    switch (nProduction) {
    case 1:
    case 2:
    case 3: // Expr
        switch (nState) {
        case 0:
            return 1;
        case 9:
            return 19;
        case 20:
            return 28;
        }
        break;
    case 4:
    case 5:
    case 6: // Term
        switch (nState) {
        case 0:
        case 9:
        case 20:
            return 2;
        case 12:
            return 21;
        case 13:
            return 22;
        }
        break;
    case 7:
    case 8:
    case 100: // Factor
        switch (nState) {
        case 0:
        case 9:
        case 12:
        case 13:
        case 20:
            return 3;
        case 14:
            return 23;
        case 15:
            return 24;
        case 16:
            return 25;
        case 40:
            return 80;
        }
        break;
    case 9:
    case 10: // Unary
        switch (nState) {
        case 0:
        case 9:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 20:
        case 40:
            return 4;
        }
        break;
    case 12: // Operand
        switch (nState) {
        case 0:
        case 9:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 20:
        case 40:
            return 6;
        case 5:
            return 17;
        }
        break;
    case 14:
    case 15:
    case 16: // Primary
        switch (nState) {
        case 0:
        case 5:
        case 9:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 20:
        case 40:
            return 8;
        }
        break;
    }
    return -1;
}

double CFormulaParser::ApplyFunction(int nFunc, double x, int& bMathError) {
    const bool bRadians = calquor::TheAngleUnit().m_bRadians == 1;
    const double dIn = bRadians ? x : x * kDegToRad;
    const double dOut = bRadians ? 1.0 : kDegToRad;
    const double dInf = std::numeric_limits<double>::infinity();
    double lo = -dInf;
    double hi = dInf;
    switch (nFunc) {
    case F_SIN:
    case F_COS:
    case F_SEC:
    case F_CSC:
    case F_ASIN:
    case F_ACOS:
        lo = -kTrigLimit;
        hi = kTrigLimit;
        break;
    case F_EXP:
        lo = -kExpLimit;
        hi = kExpLimit;
        break;
    case F_SQR:
        lo = -kSqrLimit;
        hi = kSqrLimit;
        break;
    case F_ROUND:
    case F_TRUNC:
        lo = -kIntLimit;
        hi = kIntLimit;
        break;
    case F_SQRT:
        lo = 0.0;
        break;
    default:
        break;
    }
    // A NaN lies in no range, so it fails even where any number is accepted.
    const bool bLogDomain = (nFunc != F_LN && nFunc != F_LOG) || x > 0.0;
    if (!InRange(x, lo, hi) || !bLogDomain) {
        bMathError = 1;
        return x;
    }
    switch (nFunc) {
    case F_ABS:
        return std::fabs(x);
    case F_SIN:
        return std::sin(dIn);
    case F_COS:
        return std::cos(dIn);
    case F_TAN:
        return std::tan(dIn);
    case F_COT:
        return 1.0 / std::tan(dIn);
    case F_SEC:
        return 1.0 / std::cos(dIn);
    case F_CSC:
        return 1.0 / std::sin(dIn);
    case F_ASIN:
        return std::asin(x) / dOut;
    case F_ACOS:
        return std::acos(x) / dOut;
    case F_ATAN:
        return std::atan(x) / dOut;
    case F_EXP:
        return std::exp(x);
    case F_LN:
        return std::log(x);
    case F_LOG:
        return std::log10(x);
    case F_SQRT:
        return std::sqrt(x);
    case F_SQR:
        return x * x;
    case F_ROUND:
        return RoundToInt(x);
    case F_TRUNC:
        return std::trunc(x);
    case F_NOT:
        return (x > -0.001 && x < 0.001) ? 1.0 : 0.0;
    case F_BOOL:
        return (x > -0.001 && x < 0.001) ? 0.0 : 1.0;
    case F_SGN:
        return x > 0.0 ? 1.0 : 0.0;
    default:
        return x;
    }
}

double CFormulaParser::ApplyBinary(int nProduction, double a, double b, int& bMathError) {
    double r = 0.0;
    switch (nProduction) {
    case 1:
        r = a + b;
        break;
    case 2:
        r = a - b;
        break;
    case 4:
        r = a * b;
        break;
    case 5:
        if (std::fabs(b) >= kMinDivisor)
            r = a / b;
        else
            bMathError = 1;
        break;
    case 7:
        if (!Power(a, b, r)) bMathError = 1;
        break;
    case 100: {
        // Operands are rounded to 32-bit integers; one that does not fit is a math error
        // rather than an undefined conversion.
        const double ra = RoundToInt(a);
        const double rb = RoundToInt(b);
        constexpr double kMin = -2147483648.0;
        constexpr double kMax = 2147483647.0;
        if (std::fabs(b) >= kMinDivisor && InRange(ra, kMin, kMax) && InRange(rb, kMin, kMax) &&
            rb != 0.0) {
            // 64-bit so that INT32_MIN mod -1 cannot overflow.
            const std::int64_t na = static_cast<std::int64_t>(ra);
            const std::int64_t nb = static_cast<std::int64_t>(rb);
            r = static_cast<double>(na % nb);
        } else {
            bMathError = 1;
        }
        break;
    }
    }
    return r;
}

void CFormulaParser::Reduce(int nProduction) {
    Trace('r', nProduction);
    PARSE_ENTRY right;
    PARSE_ENTRY middle;
    PARSE_ENTRY left;
    switch (nProduction) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 100: {
        Pop(right);
        Pop(middle);
        Pop(left);
        m_cur.value = ApplyBinary(nProduction, left.value, right.value, m_bMathError);
        if (m_pProgram)
            m_pProgram->m_ops.push_back(
                {Program::OP_BINARY, static_cast<std::int8_t>(nProduction), 0.0});
        break;
    }
    case 9:
        Pop(right);
        Pop(middle);
        m_cur.value = -right.value;
        if (m_pProgram) m_pProgram->m_ops.push_back({Program::OP_NEGATE, 0, 0.0});
        break;
    case 14:
        Pop(right);
        Pop(m_cur);
        Pop(left);
        break;
    case 16:
        Pop(right);
        Pop(m_cur);
        Pop(middle);
        Pop(left);
        m_cur.value = ApplyFunction(left.func, m_cur.value, m_bMathError);
        if (m_pProgram) m_pProgram->m_ops.push_back({Program::OP_FUNCTION, left.func, 0.0});
        break;
    default: // 3, 6, 8, 10, 12, 15: one entry, value unchanged
        Pop(m_cur);
        break;
    }
    const int nState = GotoState(nProduction, m_stack[m_nTop].state);
    if (nState < 0) {
        m_nStatus = 2; // cannot happen with these tables; the fuzzer watches for it
        return;
    }
    m_cur.state = static_cast<std::uint8_t>(nState);
    Push(m_cur);
}

// The productions that pop one entry and keep its value (3, 6, 8, 10, 12, 15).
inline void CFormulaParser::ReduceSingle(int nProduction) {
    Trace('r', nProduction);
    Pop(m_cur);
    const int nState = GotoState(nProduction, m_stack[m_nTop].state);
    if (nState < 0) {
        m_nStatus = 2;
        return;
    }
    m_cur.state = static_cast<std::uint8_t>(nState);
    Push(m_cur);
}

// A number or variable is always reduced to a Unary at once (states 10, 8, 6 and 17 reduce
// whatever the lookahead); doing it here in a straight line spares the table dispatch, which
// dominates the cost of short formulas.
void CFormulaParser::ShiftOperand() {
    if (m_pProgram)
        m_pProgram->m_ops.push_back(m_nCurVar >= 0
                                        ? Program::Op{Program::OP_VARIABLE, m_nCurVar, 0.0}
                                        : Program::Op{Program::OP_NUMBER, 0, m_cur.value});
    Shift(10);
    if (m_nStatus != 0) return;
    ReduceSingle(15);
    ReduceSingle(12);
    if (m_nStatus != 0) return;
    if (m_stack[m_nTop].state == 17)
        Reduce(9);
    else
        ReduceSingle(10);
}

void CFormulaParser::Evaluate() {
    m_nPos = 0;
    m_nTop = -1;
    m_nStatus = 0;
    m_bMathError = 0;
    m_bError = 0;
    Push(PARSE_ENTRY{0, -1, 0.0});
    m_nLookahead = NextToken();

    bool bDone = false;
    while (m_nStatus == 0 && !bDone) {
        const int nState = m_stack[m_nTop].state;
        const int t = m_nLookahead;
        switch (nState) {
        case 0:
        case 9:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 20:
        case 40:
            // An operand is expected.
            switch (t) {
            case TK_MINUS:
                Shift(5);
                break;
            case TK_LPAREN:
                Shift(9);
                break;
            case TK_NUMBER:
                ShiftOperand();
                break;
            case TK_FUNCTION:
                Shift(11);
                break;
            case TK_BANG:
                // A "!" where an operand is expected stops the parse as a math error.
                m_bMathError = 1;
                bDone = true;
                break;
            default:
                m_nStatus = 3;
                break;
            }
            break;
        case 1:
            switch (t) {
            case TK_END:
                if (m_pTrace) m_pTrace->push_back("acc");
                bDone = true;
                break;
            case TK_PLUS:
                Shift(12);
                break;
            case TK_MINUS:
                Shift(13);
                break;
            default:
                m_nStatus = 4;
                break;
            }
            break;
        case 2:
        case 21:
        case 22:
            if (t == TK_TIMES)
                Shift(14);
            else if (t == TK_DIVIDE)
                Shift(15);
            else if (nState == 2)
                ReduceSingle(3);
            else
                Reduce(nState == 21 ? 1 : 2);
            break;
        case 3:
            if (t == TK_MOD)
                Shift(40);
            else
                ReduceSingle(6);
            break;
        case 4:
            if (t == TK_POWER)
                Shift(16);
            else
                ReduceSingle(8);
            break;
        case 5:
            // After a unary minus only a number, a known variable or a function name may follow;
            // anything else is a syntax fault rather than a nameless function call.
            if (t == TK_NUMBER)
                ShiftOperand();
            else if (t == TK_FUNCTION)
                Shift(11);
            else
                m_nStatus = 5;
            break;
        case 6:
            ReduceSingle(10);
            break;
        case 8:
            ReduceSingle(12);
            break;
        case 10:
            ReduceSingle(15);
            break;
        case 11:
            if (t == TK_LPAREN)
                Shift(20);
            else
                m_nStatus = 5;
            break;
        case 17:
            Reduce(9);
            break;
        case 19:
        case 28:
            switch (t) {
            case TK_PLUS:
                Shift(12);
                break;
            case TK_MINUS:
                Shift(13);
                break;
            case TK_RPAREN:
                Shift(nState == 19 ? 27 : 29);
                break;
            default:
                m_nStatus = 6;
                break;
            }
            break;
        case 23:
            Reduce(4);
            break;
        case 24:
            Reduce(5);
            break;
        case 25:
            Reduce(7);
            break;
        case 27:
            Reduce(14);
            break;
        case 29:
            Reduce(16);
            break;
        case 80:
            Reduce(100);
            break;
        default:
            m_nStatus = 2;
            break; // unreachable
        }
    }

    if (m_bMathError == 0 && m_nStatus == 0) {
        m_bError = 0;
        m_dResult = m_stack[m_nTop].value;
    } else {
        m_bError = 1;
        m_dResult = 0.0;
    }
}

CFormulaParser::Program CFormulaParser::Compile(std::string_view strText,
                                                const std::vector<std::string_view>& names) {
    Program program;
    CFormulaParser parser(strText);
    for (std::string_view strName : names)
        parser.AddVariable(0.0, strName);
    parser.m_pProgram = &program;
    parser.Evaluate();
    // A math error of this reading depends on the values given (0 here) and is not kept; a "!"
    // where an operand is expected stops every reading the same way.
    program.m_bSyntaxFault = parser.HasSyntaxFault();
    program.m_bAlwaysFails = parser.m_nStatus != 0 || parser.m_nLookahead == TK_BANG;
    if (program.m_bAlwaysFails) program.m_ops.clear();
    return program;
}

double CFormulaParser::Program::Run(const double* pValues, int& bError) const {
    bError = 1;
    if (m_bAlwaysFails || m_ops.empty()) return 0.0;
    // The parser's stack bounds the depth of the values, so the same size holds them.
    double adStack[kStackSize];
    int nTop = -1;
    int bMathError = 0;
    for (const Op& op : m_ops) {
        switch (op.code) {
        case OP_NUMBER:
            adStack[++nTop] = op.value;
            break;
        case OP_VARIABLE:
            adStack[++nTop] = pValues[op.arg];
            break;
        case OP_BINARY:
            --nTop;
            adStack[nTop] = ApplyBinary(op.arg, adStack[nTop], adStack[nTop + 1], bMathError);
            break;
        case OP_NEGATE:
            adStack[nTop] = -adStack[nTop];
            break;
        case OP_FUNCTION:
            adStack[nTop] = ApplyFunction(op.arg, adStack[nTop], bMathError);
            break;
        }
    }
    if (bMathError != 0) return 0.0;
    bError = 0;
    return adStack[nTop];
}
