// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluator/FormulaText.h"

#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"
#include "resources/FormulaTexts.h"

#include <cstdio>

namespace calquor {

namespace {

// One character of UTF-8 text: its code point and its length in bytes. A byte that starts no
// well-formed sequence is a character of its own (code point -1).
struct Utf8Char {
    long nCode;
    std::size_t nLen;
};

Utf8Char DecodeAt(std::string_view str, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(str[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1};
    std::size_t nLen = 0;
    long nCode = 0;
    long nMin = 0;
    if ((b0 & 0xE0) == 0xC0) {
        nLen = 2;
        nCode = b0 & 0x1F;
        nMin = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        nLen = 3;
        nCode = b0 & 0x0F;
        nMin = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        nLen = 4;
        nCode = b0 & 0x07;
        nMin = 0x10000;
    } else {
        return {-1, 1};
    }
    if (i + nLen > str.size()) return {-1, 1};
    for (std::size_t k = 1; k < nLen; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {-1, 1};
        nCode = (nCode << 6) | (byte(i + k) & 0x3F);
    }
    if (nCode < nMin || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF)) return {-1, 1};
    return {nCode, nLen};
}

// The ASCII form of a character typed with a Chinese input method, or 0 when it has none.
char AsciiForm(long nCode) {
    if (nCode >= 0xFF01 && nCode <= 0xFF5E) return static_cast<char>(nCode - 0xFF01 + 0x21);
    switch (nCode) {
    case 0x3000: // ideographic space
    case '\n':
    case '\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return ' ';
    case 0x00D7: // ×
        return '*';
    case 0x00F7: // ÷
        return '/';
    case 0x2212: // minus sign
        return '-';
    default:
        return 0;
    }
}

} // namespace

std::string NormalizeFormulaText(std::string_view strText) {
    std::string strOut;
    strOut.reserve(strText.size());
    for (std::size_t i = 0; i < strText.size();) {
        const Utf8Char ch = DecodeAt(strText, i);
        const char chAscii = AsciiForm(ch.nCode);
        if (chAscii != 0)
            strOut += chAscii;
        else
            strOut.append(strText.substr(i, ch.nLen));
        i += ch.nLen;
    }
    return strOut;
}

FormulaFault FindFormulaFault(std::string_view strText, bool bWithPi) {
    const std::string strNormal = NormalizeFormulaText(strText);
    CFormulaParser parser(strNormal);
    parser.AddVariable(18.0, "x");
    if (bWithPi) parser.AddVariable(kPi, "pi");
    parser.Evaluate();
    FormulaFault fault;
    const std::size_t nByte = parser.FaultPosition();
    if (nByte == std::string_view::npos) return fault;
    fault.bFault = true;
    if (nByte >= strNormal.size()) {
        fault.bAtEnd = true;
        return fault;
    }
    // Count the characters before the fault in the normalised text; the same count finds the
    // character in the text as typed.
    std::size_t nChars = 0;
    for (std::size_t i = 0; i < nByte; i += DecodeAt(strNormal, i).nLen)
        ++nChars;
    fault.nChar = nChars + 1;
    std::size_t i = 0;
    for (std::size_t n = 0; n < nChars && i < strText.size(); ++n)
        i += DecodeAt(strText, i).nLen;
    if (i < strText.size())
        fault.strChar = std::string(strText.substr(i, DecodeAt(strText, i).nLen));
    return fault;
}

std::string FaultNote(const FormulaFault& fault) {
    if (!fault.bFault) return std::string();
    if (fault.bAtEnd) return texts::kFaultAtEnd;
    char buf[128];
    std::snprintf(buf, sizeof buf, texts::kFaultAtCharacter, fault.nChar, fault.strChar.c_str());
    return buf;
}

} // namespace calquor
