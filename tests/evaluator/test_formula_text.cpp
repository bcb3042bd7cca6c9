// SPDX-License-Identifier: GPL-3.0-or-later
// Formula text from a Chinese input method or a paste, read as ASCII; the first bad character
// of a formula that still fails, named with its position.
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using calquor::FaultNote;
using calquor::FindFormulaFault;
using calquor::NormalizeFormulaText;

TEST(FormulaText, FullWidthAndLineBreaksReadAsAscii) {
    struct Case {
        const char* text;
        const char* ascii;
    };
    for (const Case& c : std::vector<Case>{
             {"（ｘ＋１）＊（ｘ－２）", "(x+1)*(x-2)"},
             {"ｘ＾２－４", "x^2-4"},
             {"３．５×ｘ÷２", "3.5*x/2"},
             {"ＳＩＮ（３０）", "SIN(30)"},
             {"ｓｑｒｔ（ｘ）", "sqrt(x)"},
             {"x\u3000+\u30001", "x + 1"},         // ideographic spaces
             {"x*x\n-2", "x*x -2"},                // a pasted line break
             {"x*x\r\n-2", "x*x  -2"},             // one space for each character
             {"2\u2212x", "2-x"},                  // the minus sign
             {"x*x-2", "x*x-2"},                   // plain ASCII unchanged
             {"2+\xe4\xb8\x80", "2+\xe4\xb8\x80"}, // other characters unchanged
             {"1\xff+2", "1\xff+2"},               // a byte that is no UTF-8
             {"\t2", "\t2"},                       // a tab is no line break
             {"", ""},
         }) {
        EXPECT_EQ(NormalizeFormulaText(c.text), c.ascii) << c.text;
    }
}

TEST(FormulaText, NormalisedFormulasEvaluate) {
    for (const char* text : {"（ｘ＋１）＊（ｘ－２）", "ｘ＾２－４", "x*x\n-2", "３．５×ｘ÷２"}) {
        CFormulaParser parser(NormalizeFormulaText(text));
        parser.AddVariable(2.0, "x");
        parser.Evaluate();
        EXPECT_EQ(parser.m_bError, 0) << text;
    }
    // The evaluator itself stays exact: it does not read full-width forms.
    CFormulaParser parser("ｘ＋１");
    parser.AddVariable(2.0, "x");
    parser.Evaluate();
    EXPECT_EQ(parser.m_bError, 1);
}

TEST(FormulaText, FirstBadCharacterAndItsPosition) {
    struct Case {
        const char* text;
        bool bWithPi;
        const char* note;
    };
    for (const Case& c : std::vector<Case>{
             {"2x", false, "第2个字符“x”有误"},
             {"x+#", false, "第3个字符“#”有误"},
             {"sin(pj)", false, "第5个字符“p”有误"},
             {"sin(pi)+e", false, ""},               // pi and e are known
             {"root(8，3)", false, ""},              // a full-width comma separates arguments too
             {"ｘ＋ｙ", false, "第3个字符“ｙ”有误"}, // named as typed
             {"x＋一", false, "第3个字符“一”有误"},
             {"（ｘ＋１", false, "算式不完整"},
             {"x*", false, "算式不完整"},
             {"", false, "算式不完整"},
             {"x，2", false, "第2个字符“，”有误"},
             {"sin(1，2)", false, "第6个字符“，”有误"},
             {"x!", false, "第2个字符“!”有误"},
             {"sqrt(0-1)", false, ""}, // a math error is no fault of the text
             {"x*x-2", false, ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FaultNote(FindFormulaFault(c.text, c.bWithPi)), c.note);
    }
    const calquor::FormulaFault fault = FindFormulaFault("x+一", false);
    EXPECT_TRUE(fault.bFault);
    EXPECT_FALSE(fault.bAtEnd);
    EXPECT_EQ(fault.nChar, 3u);
    EXPECT_EQ(fault.strChar, "一");
}

} // namespace
