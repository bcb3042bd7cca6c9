// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluator/CFormulaParser.h"

#include "evaluator/AngleUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

using calquor::kDegToRad;
// pi / 2 in three parts of 33 bits each (n times a part is exact for |n| < 2^20): the distance of
// an argument from a multiple of pi / 2, to decide whether it stands on a pole.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kMaxPoleSteps = 1048576.0; // 2^20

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
    F_LG,
    F_CBRT,
    F_ROOT,
    F_IF,
    F_COUNT
};

constexpr FunctionName kFunctions[F_COUNT] = {
    Fn("ABS", 3),  Fn("TAN", 3),  Fn("COT", 3),  Fn("ATAN", 4), Fn("COS", 3),   Fn("ACOS", 4),
    Fn("SEC", 3),  Fn("CSC", 3),  Fn("EXP", 3),  Fn("LN", 2),   Fn("LOG", 3),   Fn("ROUND", 5),
    Fn("SIN", 3),  Fn("ASIN", 4), Fn("SQRT", 4), Fn("SQR", 3),  Fn("TRUNC", 5), Fn("NOT", 3),
    Fn("BOOL", 4), Fn("SGN", 3),  Fn("LG", 2),   Fn("CBRT", 4), Fn("ROOT", 4),  Fn("IF", 2)};
constexpr std::uint64_t kPackedMod = Pack("MOD", 3);
constexpr std::uint64_t kPackedAnd = Pack("AND", 3);
constexpr std::uint64_t kPackedOr = Pack("OR", 2);
constexpr std::uint64_t kPackedPi = Pack("PI", 2);
constexpr std::uint64_t kPackedE = Pack("E", 1);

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

// How a value was written, for the power: a negative base has a real odd root, so "x^(1/3)" and
// "x^(-5/3)" are defined for negative x when the exponent is written as a fraction of whole
// numbers whose denominator is odd in lowest terms.
enum Form : std::uint8_t {
    FORM_NONE,      // anything else
    FORM_WHOLE,     // a whole-number literal, possibly negated or in parentheses
    FORM_ODD_ROOT,  // p/q of whole literals, q odd in lowest terms, p odd: (-a)^(p/q) = -(a^(p/q))
    FORM_EVEN_ROOT, // the same with p even: (-a)^(p/q) = a^(p/q)
};

// The form of p/q for two whole literals.
Form FractionForm(double p, double q) {
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (q == 0 || !(std::fabs(p) < kExact && std::fabs(q) < kExact)) return FORM_NONE;
    auto a = static_cast<std::int64_t>(std::fabs(p));
    auto b = static_cast<std::int64_t>(std::fabs(q));
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    const auto nNum = static_cast<std::int64_t>(std::fabs(p)) / a;
    const auto nDen = static_cast<std::int64_t>(std::fabs(q)) / a;
    if (nDen % 2 == 0) return FORM_NONE;
    return nNum % 2 != 0 ? FORM_ODD_ROOT : FORM_EVEN_ROOT;
}

// a^b. The range check is on y = b ln|a|, so e^y overflowing the doubles gives +inf without an
// error. A negative base has a real power for a whole exponent (its sign by the exponent's
// parity) and for an exponent written as a fraction with an odd denominator (eForm); 0 to a
// positive power is 0, to any other power an error. std::pow, not e^y, computes the value, so a
// whole power of a whole number is exact (3^2 is 9).
bool Power(double a, double b, Form eForm, double& r) {
    if (std::isnan(a) || std::isnan(b)) return false;
    if (a == 0.0) {
        r = 0.0;
        return b > 0.0;
    }
    const bool bOddRoot = a < 0.0 && (eForm == FORM_ODD_ROOT || eForm == FORM_EVEN_ROOT);
    if (a < 0.0 && b != std::trunc(b) && !bOddRoot) return false;
    const double y = b * std::log(std::fabs(a));
    if (!InRange(y, -kExpLimit, kExpLimit)) return false;
    if (bOddRoot) {
        const double dMagnitude = std::pow(-a, b);
        r = eForm == FORM_ODD_ROOT ? -dMagnitude : dMagnitude;
    } else {
        r = std::pow(a, b);
    }
    return true;
}

// The cube root, corrected by one Newton step in long double so that a cube of a whole number
// gives that number back exactly (cbrt(-27) is -3).
double CubeRoot(double x) {
    const double r = std::cbrt(x);
    if (x == 0.0 || !std::isfinite(x)) return r;
    const long double rl = r;
    return static_cast<double>(rl - (rl * rl * rl - x) / (3 * rl * rl));
}

// The n-th root: any real n but 0 for a positive x, an odd whole n for a negative x.
bool Root(double x, double n, double& r) {
    if (std::isnan(x) || !std::isfinite(n) || n == 0.0) return false;
    if (n == 3.0) {
        r = CubeRoot(x);
        return true;
    }
    if (x < 0.0) {
        if (n != std::trunc(n) || std::fmod(n, 2.0) == 0.0) return false;
        r = -std::pow(-x, 1.0 / n);
        return true;
    }
    if (x == 0.0) {
        r = 0.0;
        return n > 0.0;
    }
    r = std::pow(x, 1.0 / n);
    return true;
}

// Degrees: the angle is reduced exactly to r in [-45, 45] and a quarter turn q (x = 90 q + r).
// A whole r takes its sine, cosine and tangent from a table made once in long double, so each
// result is rounded once: sin(30) is 0.5, sin(45) the double nearest to sqrt(2)/2, tan(45) is 1,
// cos(90) is 0. Any other r is turned into radians by the double nearest to pi / 180.
struct DegreeAngle {
    int q;     // quarter turns, 0..3
    bool zero; // r is exactly 0: on an axis
    long double sin, cos, tan;
};

struct WholeDegrees {
    long double sin[46], cos[46], tan[46];
    WholeDegrees() {
        constexpr long double kDegToRadLong = 0.0174532925199432957692369076848861271L;
        for (int k = 0; k <= 45; ++k) {
            sin[k] = std::sin(k * kDegToRadLong);
            cos[k] = std::cos(k * kDegToRadLong);
            tan[k] = k == 45 ? 1.0L : std::tan(k * kDegToRadLong);
        }
    }
};

DegreeAngle ReduceDegrees(double x, int nFunc) {
    int nQuo = 0;
    const double r = std::remquo(x, 90.0, &nQuo);
    DegreeAngle a{((nQuo % 4) + 4) % 4, r == 0.0, 0, 1, 0};
    const double ar = std::fabs(r);
    if (ar == std::trunc(ar)) {
        static const WholeDegrees s_table;
        const int k = static_cast<int>(ar);
        const long double sign = r < 0 ? -1.0L : 1.0L;
        a.sin = sign * s_table.sin[k];
        a.cos = s_table.cos[k];
        a.tan = sign * s_table.tan[k];
    } else {
        const double rad = r * kDegToRad;
        if (nFunc == F_TAN || nFunc == F_COT) {
            a.tan = std::tan(rad);
        } else {
            a.sin = std::sin(rad);
            a.cos = std::cos(rad);
        }
    }
    return a;
}

// sin and cos of degrees by the quarter turn.
long double SinDegrees(const DegreeAngle& a) {
    switch (a.q) {
    case 0:
        return a.sin;
    case 1:
        return a.cos;
    case 2:
        return -a.sin;
    default:
        return -a.cos;
    }
}

long double CosDegrees(const DegreeAngle& a) {
    switch (a.q) {
    case 0:
        return a.cos;
    case 1:
        return -a.sin;
    case 2:
        return -a.cos;
    default:
        return a.sin;
    }
}

// Radians: true when x is, to its own rounding (two units in its last place), an odd multiple of
// pi / 2 (bOdd: a pole of tan and sec) or a multiple of pi (a pole of cot and csc).
bool OnRadianPole(double x, bool bOdd) {
    const double n = std::nearbyint(x / (0.5 * calquor::kPi));
    if (std::fabs(n) >= kMaxPoleSteps) return false;
    if ((std::fmod(n, 2.0) != 0.0) != bOdd) return false;
    const double d = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    const double ax = std::fabs(x);
    const double dUlp = std::nextafter(ax, std::numeric_limits<double>::infinity()) - ax;
    return std::fabs(d) <= 2 * dUlp;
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
      m_bMathError(other.m_bMathError), m_cur(other.m_cur), m_nLookahead(other.m_nLookahead),
      m_nTokenStart(other.m_nTokenStart), m_nLen(other.m_nLen), m_nVars(other.m_nVars),
      m_moreVars(other.m_moreVars) {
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

// A variable the caller added, else one of the constants "pi" and "e" (so a caller's own "pi"
// or "e" keeps its value). A constant is a number like a literal, but never a whole literal.
int CFormulaParser::ReadVariable(std::size_t nStart) {
    const std::size_t nNameLen = m_nPos - nStart;
    const VARIABLE_REC* pRec = LookupVariable(Text() + nStart, nNameLen);
    if (!pRec) {
        const std::uint64_t k = Pack(Text() + nStart, nNameLen <= 2 ? nNameLen : 0);
        if (nNameLen > 2 || (k != kPackedPi && k != kPackedE)) return TK_INVALID;
        m_cur.value = k == kPackedPi ? calquor::kPi : calquor::kE;
        m_nCurVar = kConstant;
        return TK_NUMBER;
    }
    m_cur.value = pRec->value;
    const std::ptrdiff_t nIndex = pRec >= m_vars && pRec < m_vars + kInlineVars
                                      ? pRec - m_vars
                                      : kInlineVars + (pRec - m_moreVars.data());
    m_nCurVar = nIndex <= 127 ? static_cast<std::int8_t>(nIndex) : kConstant;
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
    m_nCurVar = kLiteral;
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
    // "!" alone is never valid; "!=" is a relation, as are "<", "<=", ">", ">=" and "==" (a
    // lone "=" is not: an equation is no value).
    const bool bEqualFollows = m_nPos + 1 < m_nLen && pText[m_nPos + 1] == '=';
    if (ch == '!' && !bEqualFollows) return TK_BANG;
    if (ch == '<' || ch == '>' || ch == '=' || ch == '!') {
        if (ch == '=' && !bEqualFollows) return TK_INVALID;
        m_nPos += bEqualFollows ? 2 : 1;
        switch (ch) {
        case '<':
            m_nRelation = bEqualFollows ? P_LE : P_LT;
            break;
        case '>':
            m_nRelation = bEqualFollows ? P_GE : P_GT;
            break;
        case '=':
            m_nRelation = P_EQ;
            break;
        default:
            m_nRelation = P_NE;
            break;
        }
        return TK_RELATION;
    }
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
        if (nNameLen <= 3) {
            const std::uint64_t k = Pack(pText + nStart, nNameLen);
            if (k == kPackedMod) return TK_MOD;
            if (k == kPackedAnd) return TK_AND;
            if (k == kPackedOr) return TK_OR;
        }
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
    case ',':
        ++m_nPos;
        return TK_COMMA;
    default:
        return TK_INVALID;
    }
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

double CFormulaParser::ApplyFunction(int nFunc, double x, int& bMathError) {
    const bool bRadians = calquor::TheAngleUnit().m_bRadians == 1;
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
    const bool bLogDomain = (nFunc != F_LN && nFunc != F_LOG && nFunc != F_LG) || x > 0.0;
    if (!InRange(x, lo, hi) || !bLogDomain) {
        bMathError = 1;
        return x;
    }
    switch (nFunc) {
    case F_SIN:
    case F_COS:
    case F_TAN:
    case F_COT:
    case F_SEC:
    case F_CSC:
        return bRadians ? Trigonometric(nFunc, x, bMathError)
                        : TrigonometricDegrees(nFunc, x, bMathError);
    case F_ABS:
        return std::fabs(x);
    case F_ASIN:
        return bRadians ? std::asin(x) : std::asin(x) / kDegToRad;
    case F_ACOS:
        return bRadians ? std::acos(x) : std::acos(x) / kDegToRad;
    case F_ATAN:
        return bRadians ? std::atan(x) : std::atan(x) / kDegToRad;
    case F_EXP:
        return std::exp(x);
    case F_LN:
        return std::log(x);
    case F_LOG:
    case F_LG:
        return std::log10(x);
    case F_SQRT:
        return std::sqrt(x);
    case F_CBRT:
        return CubeRoot(x);
    case F_SQR:
        return x * x;
    case F_ROUND:
        // Halves away from zero, as taught (2.5 -> 3, -2.5 -> -3); + 0.0 turns -0 into 0.
        return std::round(x) + 0.0;
    case F_TRUNC:
        return std::trunc(x) + 0.0;
    case F_NOT:
        return (x > -0.001 && x < 0.001) ? 1.0 : 0.0;
    case F_BOOL:
        return (x > -0.001 && x < 0.001) ? 0.0 : 1.0;
    case F_SGN:
        return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0;
    default:
        return x;
    }
}

// Radians: a pole (within the argument's rounding) is a math error, not a huge number.
double CFormulaParser::Trigonometric(int nFunc, double x, int& bMathError) {
    const bool bPole = ((nFunc == F_TAN || nFunc == F_SEC) && OnRadianPole(x, true)) ||
                       ((nFunc == F_COT || nFunc == F_CSC) && OnRadianPole(x, false));
    if (bPole) {
        bMathError = 1;
        return x;
    }
    switch (nFunc) {
    case F_SIN:
        return std::sin(x);
    case F_COS:
        return std::cos(x);
    case F_TAN:
        return std::tan(x);
    case F_COT:
        return 1.0 / std::tan(x);
    case F_SEC:
        return 1.0 / std::cos(x);
    default:
        return 1.0 / std::sin(x);
    }
}

// Degrees: the poles are the exact odd multiples of 90 (tan, sec) and multiples of 180 (cot,
// csc); a whole number of degrees is reduced exactly, so tan(90) fails and tan(45) is 1.
double CFormulaParser::TrigonometricDegrees(int nFunc, double x, int& bMathError) {
    if (!std::isfinite(x)) return nFunc == F_SIN || nFunc == F_COS ? std::sin(x) : std::tan(x);
    const DegreeAngle a = ReduceDegrees(x, nFunc);
    const bool bOddQuarter = a.q % 2 == 1;
    const bool bPole = a.zero && ((nFunc == F_TAN || nFunc == F_SEC)   ? bOddQuarter
                                  : (nFunc == F_COT || nFunc == F_CSC) ? !bOddQuarter
                                                                       : false);
    if (bPole) {
        bMathError = 1;
        return x;
    }
    long double r = 0;
    switch (nFunc) {
    case F_SIN:
        r = SinDegrees(a);
        break;
    case F_COS:
        r = CosDegrees(a);
        break;
    case F_TAN:
    case F_COT: {
        // After an odd quarter turn tan is -cot and cot is -tan.
        const long double t = a.tan;
        if (nFunc == F_TAN)
            r = bOddQuarter ? -1.0L / t : t;
        else
            r = bOddQuarter ? -t : 1.0L / t;
        break;
    }
    case F_SEC:
        r = 1.0L / CosDegrees(a);
        break;
    default:
        r = 1.0L / SinDegrees(a);
        break;
    }
    return static_cast<double>(r) + 0.0; // no -0 on an axis
}

double CFormulaParser::ApplyFunction2(int nFunc, double x, double y, int& bMathError) {
    double r = 0.0;
    if (nFunc != F_ROOT || !Root(x, y, r)) bMathError = 1;
    return r;
}

namespace {

// A condition holds where its value is not 0, with the tolerance of not() and bool(): a value
// within 0.001 of 0 is false. A condition without a value (NaN) is a math error.
bool Truth(double v, int& bMathError) {
    if (std::isnan(v)) bMathError = 1;
    return !(v > -0.001 && v < 0.001);
}

} // namespace

// a AND b, a OR b. nSaved holds the math errors up to and with a, bMathError those of b: b's
// count only where a does not decide ("x > 0 and ln(x) < 1" is 0, not a failure, for x <= 0).
double CFormulaParser::ApplyLogic(int nOp, double a, double b, int nSaved, int& bMathError) {
    int bLeftError = nSaved;
    const bool bLeft = Truth(a, bLeftError);
    if (bLeftError != 0 || (nOp == P_AND) != bLeft) {
        bMathError = bLeftError;
        return bLeft ? 1.0 : 0.0;
    }
    const bool bRight = Truth(b, bMathError);
    return bRight ? 1.0 : 0.0;
}

// if(c, a, b): nSavedCond holds the math errors up to and with c, nSavedA those of a, bMathError
// those of b; only the chosen operand's count ("if(x < 0, sqrt(-x), sqrt(x))" has a value
// everywhere).
double CFormulaParser::ApplyIf(double c, double a, double b, int nSavedCond, int nSavedA,
                               int& bMathError) {
    int bCondError = nSavedCond;
    const bool bCond = Truth(c, bCondError);
    if (bCondError != 0) {
        bMathError = 1;
        return 0.0;
    }
    if (bCond) bMathError = nSavedA;
    return bCond ? a : b;
}

double CFormulaParser::ApplyBinary(int nOp, double a, double b, int& bMathError) {
    double r = 0.0;
    switch (nOp) {
    // A relation gives 1 or 0; one side without a value (asin(2)) leaves it without a value.
    case P_LT:
    case P_LE:
    case P_GT:
    case P_GE:
    case P_EQ:
    case P_NE:
        if (std::isnan(a) || std::isnan(b)) {
            bMathError = 1;
            return 0.0;
        }
        break;
    default:
        break;
    }
    switch (nOp) {
    case P_LT:
        return a < b ? 1.0 : 0.0;
    case P_LE:
        return a <= b ? 1.0 : 0.0;
    case P_GT:
        return a > b ? 1.0 : 0.0;
    case P_GE:
        return a >= b ? 1.0 : 0.0;
    case P_EQ:
        return a == b ? 1.0 : 0.0;
    case P_NE:
        return a != b ? 1.0 : 0.0;
    case P_ADD:
        r = a + b;
        break;
    case P_SUB:
        r = a - b;
        break;
    case P_MUL:
        r = a * b;
        break;
    case P_DIV:
        if (std::fabs(b) >= kMinDivisor)
            r = a / b;
        else
            bMathError = 1;
        break;
    case P_POW:
    case P_POW_ODD_ROOT:
    case P_POW_EVEN_ROOT: {
        const Form eForm = nOp == P_POW_ODD_ROOT    ? FORM_ODD_ROOT
                           : nOp == P_POW_EVEN_ROOT ? FORM_EVEN_ROOT
                                                    : FORM_NONE;
        if (!Power(a, b, eForm, r)) bMathError = 1;
        break;
    }
    case P_MOD: {
        // Operands are rounded with RoundToInt to 32-bit integers; one that does not fit is a
        // math error rather than an undefined conversion.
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

// ---------------------------------------------------------------------------------------------
// Parser
//
// The grammar, one production per line (P_... names them; the parser computes as it reduces):
//
//   Or      -> Or OR And                P_OR       (1 or 0)
//            | And                      P_ORTERM
//   And     -> And AND Cmp              P_AND      (1 or 0)
//            | Cmp                      P_ANDTERM
//   Cmp     -> Expr RELATION Expr       P_CMP      (1 or 0; P_LT .. P_NE by the relation)
//            | Expr                     P_CMPTERM
//   Expr    -> Expr "+" Term            P_ADD
//            | Expr "-" Term            P_SUB
//            | Term                     P_EXPR
//   Term    -> Term "*" Factor          P_MUL
//            | Term "/" Factor          P_DIV      (a divisor below 1e-6 in size fails)
//            | Factor                   P_TERM
//   Factor  -> Factor MOD Signed        P_MOD      (only a Factor that begins a Term)
//            | Signed                   P_FACTOR
//   Signed  -> "-" Power                P_NEG
//            | Power                    P_SIGNED
//   Power   -> Operand "^" Signed       P_POW      (right-associative: 2^3^2 is 2^9)
//            | Operand                  P_POWER
//   Operand -> NUMBER                   P_NUMBER   (a literal, a variable, pi or e)
//            | "(" Or ")"               P_PAREN
//            | FUNCTION "(" Or ")"      P_CALL
//            | FUNCTION "(" Or "," Or ")"  P_CALL2  (root(x, n))
//            | FUNCTION "(" Or "," Or "," Or ")"  P_CALL3  (if(c, a, b))
//
// So "-" binds looser than "^" (-x^2 is -(x^2)) and tighter than "*", "/" and MOD, and an
// exponent may carry its own sign (2^-x). A unary minus must be followed directly by a number,
// a variable or a function call ('-(3)' and '--2' are refused), and MOD may not follow a product
// or a quotient ('2*7 mod 4' is refused, '(2*7) mod 4' is 2). Relations bind looser than all
// arithmetic, AND looser than a relation and OR loosest; relations do not chain ('0 < x < 1' is
// refused: '0 < x and x < 1' says it). A formula without a relation, AND, OR or if reduces
// through the unit productions P_CMPTERM, P_ANDTERM and P_ORTERM to the value it always had.
//
// The right operand of AND and OR and the operands of a call are guarded: the math errors
// before them are set aside in the entry of the "," AND or OR, so that if() and the logic can
// keep only the errors of the operands that decide the value.
//
// The automaton: each stack entry holds the state reached when it was pushed, named after what
// the entry holds (S_ADD_TERM: a Term after Expr "+"; the enum in CFormulaParser.h lists them).
// The states up to S_LAST_OPERAND expect an operand: the start, after "(", after a function's
// "(" or ",", and after every operator. Each production reduces to its nonterminal, and the
// Goto functions below give the state that nonterminal reaches over the state beneath it.

namespace {

using State = CFormulaParser::State;
using Production = CFormulaParser::Production;

// The states where a whole Or begins: the start, a parenthesis and the arguments of a call.
bool BeginsOr(int nState) {
    switch (nState) {
    case State::S_START:
    case State::S_OPEN:
    case State::S_ARG:
    case State::S_ARG2:
    case State::S_ARG3:
        return true;
    default:
        return false;
    }
}

// The state after reducing to a nonterminal, by the state now on top (-1 never happens).
int GotoOr(int nState) {
    switch (nState) {
    case State::S_START:
        return State::S_OR;
    case State::S_OPEN:
        return State::S_OPEN_OR;
    case State::S_ARG:
        return State::S_ARG_OR;
    case State::S_ARG2:
        return State::S_ARG2_OR;
    case State::S_ARG3:
        return State::S_ARG3_OR;
    default:
        return -1;
    }
}

int GotoAnd(int nState) {
    if (nState == State::S_OR_OP) return State::S_OR_AND;
    return BeginsOr(nState) ? State::S_AND : -1;
}

int GotoCmp(int nState) {
    if (nState == State::S_AND_OP) return State::S_AND_CMP;
    return BeginsOr(nState) || nState == State::S_OR_OP ? State::S_CMP : -1;
}

// An Expr begins a Cmp wherever a Cmp may stand.
bool BeginsExpr(int nState) {
    return BeginsOr(nState) || nState == State::S_OR_OP || nState == State::S_AND_OP;
}

int GotoExpr(int nState) {
    if (nState == State::S_REL) return State::S_REL_EXPR;
    return BeginsExpr(nState) ? State::S_EXPR : -1;
}

int GotoTerm(int nState) {
    switch (nState) {
    case State::S_ADD:
        return State::S_ADD_TERM;
    case State::S_SUB:
        return State::S_SUB_TERM;
    default:
        return BeginsExpr(nState) || nState == State::S_REL ? State::S_TERM : -1;
    }
}

int GotoFactor(int nState) {
    switch (nState) {
    case State::S_MUL:
        return State::S_MUL_FACTOR;
    case State::S_DIV:
        return State::S_DIV_FACTOR;
    case State::S_ADD:
    case State::S_SUB:
        return State::S_FACTOR;
    default:
        return BeginsExpr(nState) || nState == State::S_REL ? State::S_FACTOR : -1;
    }
}

int GotoSigned(int nState) {
    switch (nState) {
    case State::S_MOD:
        return State::S_MOD_SIGNED;
    case State::S_POW:
        return State::S_POW_SIGNED;
    case State::S_NEG:
        return -1;
    default:
        return nState <= State::S_LAST_OPERAND ? State::S_SIGNED : -1;
    }
}

} // namespace

int CFormulaParser::GotoState(int nProduction, int nState) {
    switch (nProduction) {
    case P_OR:
    case P_ORTERM:
        return GotoOr(nState);
    case P_AND:
    case P_ANDTERM:
        return GotoAnd(nState);
    case P_CMP:
    case P_CMPTERM:
        return GotoCmp(nState);
    case P_ADD:
    case P_SUB:
    case P_EXPR:
        return GotoExpr(nState);
    case P_MUL:
    case P_DIV:
    case P_TERM:
        return GotoTerm(nState);
    case P_MOD:
    case P_FACTOR:
        return GotoFactor(nState);
    case P_NEG:
    case P_SIGNED:
        return GotoSigned(nState);
    case P_POW:
    case P_POWER: // Power
        if (nState == S_NEG) return S_NEG_POWER;
        return nState <= S_LAST_OPERAND ? S_POWER : -1;
    default: // Operand
        return nState <= S_LAST_OPERAND || nState == S_NEG ? S_OPERAND : -1;
    }
}

void CFormulaParser::Push(const PARSE_ENTRY& entry) {
    if (m_nTop >= kStackSize - 1) {
        m_nStatus = 1;
        return;
    }
    m_stack[++m_nTop] = entry;
}

void CFormulaParser::Shift(int nState) {
    m_cur.state = static_cast<std::uint8_t>(nState);
    m_cur.form = FORM_NONE;
    Push(m_cur);
    if (m_nStatus == 0) m_nLookahead = NextToken();
}

// Puts the reduced entry m_cur on the stack in the state its nonterminal reaches.
void CFormulaParser::Goto(int nProduction) {
    const int nState = GotoState(nProduction, m_stack[m_nTop].state);
    if (nState < 0) {
        m_nStatus = 2; // cannot happen with these tables; the fuzzer watches for it
        return;
    }
    m_cur.state = static_cast<std::uint8_t>(nState);
    Push(m_cur);
}

void CFormulaParser::Record(std::uint8_t code, int nArg) {
    if (m_pProgram)
        m_pProgram->m_ops.push_back(
            {static_cast<Program::Code>(code), static_cast<std::int8_t>(nArg), 0.0});
}

int CFormulaParser::ArgumentCount(int nFunc) {
    return nFunc == F_IF ? 3 : nFunc == F_ROOT ? 2 : 1;
}

// Shifts a "," AND or OR: the math errors so far are kept in its entry and counting starts anew
// for the operand that follows.
void CFormulaParser::ShiftMark(int nState) {
    m_cur.err = static_cast<std::uint8_t>(m_bMathError);
    m_bMathError = 0;
    Record(Program::OP_MARK, 0);
    Shift(nState);
    m_cur.err = 0;
}

void CFormulaParser::Reduce(int nProduction) {
    switch (nProduction) {
    case P_ADD:
    case P_SUB:
    case P_MUL:
    case P_DIV:
    case P_MOD:
    case P_POW: {
        const PARSE_ENTRY& right = m_stack[m_nTop];
        const PARSE_ENTRY& left = m_stack[m_nTop - 2];
        Form eForm = FORM_NONE;
        int nOp = nProduction;
        if (nProduction == P_DIV && left.form == FORM_WHOLE && right.form == FORM_WHOLE)
            eForm = FractionForm(left.value, right.value);
        if (nProduction == P_POW && (right.form == FORM_ODD_ROOT || right.form == FORM_EVEN_ROOT))
            nOp = right.form == FORM_ODD_ROOT ? P_POW_ODD_ROOT : P_POW_EVEN_ROOT;
        m_cur.value = ApplyBinary(nOp, left.value, right.value, m_bMathError);
        m_cur.form = eForm;
        m_nTop -= 3;
        Record(Program::OP_BINARY, nOp);
        break;
    }
    case P_NEG:
        m_cur = m_stack[m_nTop];
        m_cur.value = -m_cur.value;
        m_nTop -= 2;
        Record(Program::OP_NEGATE, 0);
        break;
    case P_PAREN:
        m_cur = m_stack[m_nTop - 1];
        m_nTop -= 3;
        break;
    case P_CALL: {
        const int nFunc = m_stack[m_nTop - 3].func;
        m_cur = m_stack[m_nTop - 1];
        m_cur.value = ApplyFunction(nFunc, m_cur.value, m_bMathError);
        m_cur.form = FORM_NONE;
        m_nTop -= 4;
        Record(Program::OP_FUNCTION, nFunc);
        break;
    }
    case P_CALL2: {
        const int nFunc = m_stack[m_nTop - 5].func;
        m_bMathError |= m_stack[m_nTop - 2].err;
        m_cur = m_stack[m_nTop - 3];
        m_cur.value = ApplyFunction2(nFunc, m_cur.value, m_stack[m_nTop - 1].value, m_bMathError);
        m_cur.form = FORM_NONE;
        m_nTop -= 6;
        Record(Program::OP_FUNCTION2, nFunc);
        break;
    }
    case P_CALL3: { // if(c, a, b), the only call with three operands
        const PARSE_ENTRY& c = m_stack[m_nTop - 5];
        const PARSE_ENTRY& a = m_stack[m_nTop - 3];
        const double b = m_stack[m_nTop - 1].value;
        const int nSavedCond = m_stack[m_nTop - 4].err;
        const int nSavedA = m_stack[m_nTop - 2].err;
        m_cur = a;
        m_cur.value = ApplyIf(c.value, a.value, b, nSavedCond, nSavedA, m_bMathError);
        m_cur.form = FORM_NONE;
        m_nTop -= 8;
        Record(Program::OP_IF, 0);
        break;
    }
    case P_OR:
    case P_AND: {
        const double a = m_stack[m_nTop - 2].value;
        const int nSaved = m_stack[m_nTop - 1].err;
        m_cur = m_stack[m_nTop];
        m_cur.value = ApplyLogic(nProduction, a, m_cur.value, nSaved, m_bMathError);
        m_cur.form = FORM_NONE;
        m_nTop -= 3;
        Record(Program::OP_LOGIC, nProduction);
        break;
    }
    case P_CMP: {
        // The relation was kept in the func of its entry.
        const int nOp = m_stack[m_nTop - 1].func;
        const double a = m_stack[m_nTop - 2].value;
        m_cur = m_stack[m_nTop];
        m_cur.value = ApplyBinary(nOp, a, m_cur.value, m_bMathError);
        m_cur.form = FORM_NONE;
        m_nTop -= 3;
        Record(Program::OP_BINARY, nOp);
        break;
    }
    default: // one entry, value and form unchanged
        m_cur = m_stack[m_nTop--];
        break;
    }
    Goto(nProduction);
}

// A number or variable is reduced to an Operand at once, whatever follows; doing it here in a
// straight line spares the table dispatch, which dominates the cost of short formulas.
void CFormulaParser::ShiftOperand() {
    if (m_pProgram)
        m_pProgram->m_ops.push_back(m_nCurVar >= 0
                                        ? Program::Op{Program::OP_VARIABLE, m_nCurVar, 0.0}
                                        : Program::Op{Program::OP_NUMBER, 0, m_cur.value});
    const double dValue = m_cur.value;
    const bool bWhole = m_nCurVar == kLiteral && dValue == std::trunc(dValue);
    m_nLookahead = NextToken();
    m_cur.value = dValue;
    m_cur.form = bWhole ? FORM_WHOLE : FORM_NONE;
    if (m_nLookahead == TK_POWER) return Goto(P_NUMBER);
    // Without a "^" the operand is a Power at once, then a Signed (negated after a unary minus),
    // then a Factor wherever a Signed makes one: the reductions P_NUMBER, P_POWER, P_NEG or
    // P_SIGNED and P_FACTOR in a straight line.
    int nUnder = m_stack[m_nTop].state;
    if (nUnder == S_NEG) {
        m_cur.value = -m_cur.value;
        --m_nTop;
        Record(Program::OP_NEGATE, 0);
        nUnder = m_stack[m_nTop].state;
    }
    int nState = GotoSigned(nUnder);
    if (nState == S_SIGNED) nState = GotoFactor(nUnder);
    if (nState < 0) {
        m_nStatus = 2;
        return;
    }
    m_cur.state = static_cast<std::uint8_t>(nState);
    Push(m_cur);
}

void CFormulaParser::Evaluate() {
    m_nPos = 0;
    m_nTop = -1;
    m_nStatus = 0;
    m_bMathError = 0;
    m_bError = 0;
    Push(PARSE_ENTRY{S_START, -1, FORM_NONE, 0, 0.0});
    m_nLookahead = NextToken();

    bool bDone = false;
    while (m_nStatus == 0 && !bDone) {
        const int nState = m_stack[m_nTop].state;
        const int t = m_nLookahead;
        switch (nState) {
        case S_START:
        case S_OPEN:
        case S_ARG:
        case S_ARG2:
        case S_ARG3:
        case S_OR_OP:
        case S_AND_OP:
        case S_REL:
        case S_ADD:
        case S_SUB:
        case S_MUL:
        case S_DIV:
        case S_MOD:
        case S_POW:
            // An operand is expected.
            switch (t) {
            case TK_MINUS:
                Shift(S_NEG);
                break;
            case TK_LPAREN:
                Shift(S_OPEN);
                break;
            case TK_NUMBER:
                ShiftOperand();
                break;
            case TK_FUNCTION:
                Shift(S_FUNC);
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
        case S_NEG:
            // After a unary minus only a number, a known variable or a function name may follow.
            if (t == TK_NUMBER)
                ShiftOperand();
            else if (t == TK_FUNCTION)
                Shift(S_FUNC);
            else
                m_nStatus = 5;
            break;
        case S_OR:
            if (t == TK_END)
                bDone = true;
            else if (t == TK_OR)
                ShiftMark(S_OR_OP);
            else
                m_nStatus = 4;
            break;
        case S_AND:
        case S_OR_AND:
            if (t == TK_AND)
                ShiftMark(S_AND_OP);
            else
                Reduce(nState == S_AND ? P_ORTERM : P_OR);
            break;
        case S_CMP:
            Reduce(P_ANDTERM);
            break;
        case S_AND_CMP:
            Reduce(P_AND);
            break;
        case S_EXPR:
        case S_REL_EXPR:
            if (t == TK_PLUS) {
                Shift(S_ADD);
            } else if (t == TK_MINUS) {
                Shift(S_SUB);
            } else if (t != TK_RELATION) {
                if (nState == S_EXPR && t != TK_AND && t != TK_OR &&
                    BeginsOr(m_stack[m_nTop - 1].state)) {
                    // An Expr that is a whole Or: the unit reductions P_CMPTERM, P_ANDTERM
                    // and P_ORTERM in one step, so a formula without relations parses as fast
                    // as before they were known.
                    m_cur = m_stack[m_nTop--];
                    Goto(P_ORTERM);
                } else {
                    Reduce(nState == S_EXPR ? P_CMPTERM : P_CMP);
                }
            } else if (nState == S_EXPR) {
                m_cur.func = static_cast<std::int8_t>(m_nRelation);
                Shift(S_REL);
            } else {
                m_nStatus = 4; // relations do not chain
            }
            break;
        case S_TERM:
        case S_ADD_TERM:
        case S_SUB_TERM:
            if (t == TK_TIMES)
                Shift(S_MUL);
            else if (t == TK_DIVIDE)
                Shift(S_DIV);
            else
                Reduce(nState == S_TERM ? P_EXPR : nState == S_ADD_TERM ? P_ADD : P_SUB);
            break;
        case S_FACTOR:
            if (t == TK_MOD)
                Shift(S_MOD);
            else
                Reduce(P_TERM);
            break;
        case S_MUL_FACTOR:
            Reduce(P_MUL);
            break;
        case S_DIV_FACTOR:
            Reduce(P_DIV);
            break;
        case S_MOD_SIGNED:
            Reduce(P_MOD);
            break;
        case S_SIGNED:
            Reduce(P_FACTOR);
            break;
        case S_POW_SIGNED:
            Reduce(P_POW);
            break;
        case S_POWER:
            Reduce(P_SIGNED);
            break;
        case S_NEG_POWER:
            Reduce(P_NEG);
            break;
        case S_OPERAND:
            if (t == TK_POWER)
                Shift(S_POW);
            else
                Reduce(P_POWER);
            break;
        case S_FUNC:
            if (t == TK_LPAREN)
                Shift(S_ARG);
            else
                m_nStatus = 5;
            break;
        case S_OPEN_OR:
        case S_ARG_OR:
        case S_ARG2_OR:
        case S_ARG3_OR:
            if (t == TK_OR) {
                ShiftMark(S_OR_OP);
            } else if (nState == S_OPEN_OR) {
                if (t == TK_RPAREN)
                    Shift(S_CLOSE);
                else
                    m_nStatus = 6;
            } else {
                // The function decides how many arguments it takes.
                const int nArgs = nState == S_ARG_OR ? 1 : nState == S_ARG2_OR ? 2 : 3;
                const int nWanted = ArgumentCount(m_stack[m_nTop - 2 * nArgs].func);
                if (t == TK_RPAREN && nArgs == nWanted)
                    Shift(nArgs == 1 ? S_CALL_CLOSE : nArgs == 2 ? S_CALL2_CLOSE : S_CALL3_CLOSE);
                else if (t == TK_COMMA && nArgs < nWanted)
                    ShiftMark(nArgs == 1 ? S_ARG2 : S_ARG3);
                else
                    m_nStatus = 6;
            }
            break;
        case S_CLOSE:
            Reduce(P_PAREN);
            break;
        case S_CALL_CLOSE:
            Reduce(P_CALL);
            break;
        case S_CALL2_CLOSE:
            Reduce(P_CALL2);
            break;
        case S_CALL3_CLOSE:
            Reduce(P_CALL3);
            break;
        default:
            m_nStatus = 2; // unreachable
            break;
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

bool CFormulaParser::Program::IsPiecewise() const {
    for (const Op& op : m_ops) {
        if (op.code == OP_IF || op.code == OP_LOGIC) return true;
        if (op.code == OP_BINARY && op.arg >= P_LT && op.arg <= P_NE) return true;
    }
    return false;
}

std::vector<std::string_view>
CFormulaParser::UnknownNames(std::string_view strText, const std::vector<std::string_view>& names) {
    std::vector<std::string_view> out;
    CFormulaParser parser(strText);
    for (std::string_view strName : names)
        parser.AddVariable(0.0, strName);
    // The scanner reads the text as the parser does; a name it cannot take is an unknown, any
    // other character it cannot take is stepped over.
    for (;;) {
        const int nToken = parser.NextToken();
        if (nToken == TK_END) break;
        const std::size_t nStart = parser.m_nTokenStart;
        if (nToken == TK_INVALID && IsLetter(parser.Text()[nStart])) {
            const std::string_view strName = strText.substr(nStart, parser.m_nPos - nStart);
            const bool bSeen = std::any_of(out.begin(), out.end(), [&](std::string_view s) {
                return s.size() == strName.size() &&
                       std::equal(s.begin(), s.end(), strName.begin(),
                                  [](char a, char b) { return ToUpper(a) == ToUpper(b); });
            });
            if (!bSeen) out.push_back(strName);
        }
        if (parser.m_nPos == nStart) ++parser.m_nPos;
    }
    return out;
}

double CFormulaParser::Program::Run(const double* pValues, int& bError) const {
    bError = 1;
    if (m_bAlwaysFails || m_ops.empty()) return 0.0;
    // The parser's stack bounds the depth of the values, so the same size holds them.
    double adStack[kStackSize];
    int anSaved[kStackSize]; // the math errors set aside at each open mark
    int nTop = -1;
    int nMarks = -1;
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
        case OP_FUNCTION2:
            --nTop;
            bMathError |= anSaved[nMarks--];
            adStack[nTop] = ApplyFunction2(op.arg, adStack[nTop], adStack[nTop + 1], bMathError);
            break;
        case OP_MARK:
            anSaved[++nMarks] = bMathError;
            bMathError = 0;
            break;
        case OP_LOGIC:
            --nTop;
            adStack[nTop] =
                ApplyLogic(op.arg, adStack[nTop], adStack[nTop + 1], anSaved[nMarks--], bMathError);
            break;
        case OP_IF:
            nTop -= 2;
            adStack[nTop] = ApplyIf(adStack[nTop], adStack[nTop + 1], adStack[nTop + 2],
                                    anSaved[nMarks - 1], anSaved[nMarks], bMathError);
            nMarks -= 2;
            break;
        }
    }
    if (bMathError != 0) return 0.0;
    bError = 0;
    return adStack[nTop];
}
