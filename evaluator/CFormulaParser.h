// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One formula evaluation: a shift-reduce parser that computes while it reduces (its grammar and
// automaton are described in CFormulaParser.cpp). Build one object per evaluation, add the
// variables, call Evaluate, read m_bError / m_dResult. Besides the variables added, the names
// "pi" and "e" are known (a variable of the same name wins). Relations, "and", "or" and
// if(c, a, b) make piecewise formulas; "mod", "and", "or" and the function names are no
// variables.
//
// Plotting and root finding build one object per point, so construction is cheap: the text is
// upper-cased once into an inline buffer (heap only for long texts), the parser stack and the
// variable records are left as uninitialised storage and only the used part is ever touched.
class CFormulaParser {
public:
    // A formula read once and then computed at many values of its variables (plotting, root
    // finding). What the parser does depends on the text alone, never on the values, so the
    // operations of one reading are recorded in order and replayed: the same arithmetic in the
    // same order, so the same results as a fresh evaluation, without reading the text again.
    class Program {
    public:
        // pValues holds one value per name given to Compile, in that order. Returns the
        // result; bError is set to 1 where a fresh evaluation fails (the result is then 0.0).
        double Run(const double* pValues, int& bError) const;
        bool HasSyntaxFault() const { return m_bSyntaxFault; }
        // The formula chooses between pieces: it compares, joins conditions with and / or, or
        // calls if().
        bool IsPiecewise() const;

    private:
        friend class CFormulaParser;
        enum Code : std::uint8_t {
            OP_NUMBER,
            OP_VARIABLE,
            OP_BINARY,
            OP_NEGATE,
            OP_FUNCTION,
            OP_FUNCTION2,
            OP_MARK,  // a guarded operand begins: the math errors so far are set aside
            OP_LOGIC, // and / or: the right operand counts only where the left does not decide
            OP_IF     // if(c, a, b): only the chosen operand's errors count
        };
        struct Op {
            Code code;
            std::int8_t arg; // production of OP_BINARY, function of OP_FUNCTION(2), variable
            double value;    // the literal of OP_NUMBER
        };
        std::vector<Op> m_ops;
        bool m_bAlwaysFails = false; // a syntax fault, a full stack or a "!" in operand position
        bool m_bSyntaxFault = false;
    };
    // The names of the text that are neither the given names, nor a function, a keyword or the
    // constants pi and e: the formula's unknowns, in the order they first appear, each once
    // (names are compared without regard to case). Views into strText.
    static std::vector<std::string_view> UnknownNames(std::string_view strText,
                                                      const std::vector<std::string_view>& names);
    // Names beyond 127 or longer than kMaxNameLen are not defined, as with AddVariable.
    static Program Compile(std::string_view strText, const std::vector<std::string_view>& names);

    explicit CFormulaParser(std::string_view strText);
    CFormulaParser(const CFormulaParser& other);
    CFormulaParser& operator=(const CFormulaParser& other);
    ~CFormulaParser() = default;

    // Names are compared without regard to case; the first one added wins. A name longer than
    // kMaxNameLen characters is refused (never truncated into a different name).
    void AddVariable(double dValue, std::string_view strName);
    void Evaluate();

    // True for a syntax fault: a non-zero parse status, or a "!" (which is never valid, although
    // where an operand is expected it stops the parse as a math error with status 0).
    bool HasSyntaxFault() const { return m_nStatus != 0 || m_nLookahead == TK_BANG; }
    // Where the reading stopped after a syntax fault: the byte offset of the token that could not
    // be taken (the text's length when the text ended too early); npos without a syntax fault.
    std::size_t FaultPosition() const {
        return HasSyntaxFault() ? m_nTokenStart : std::string_view::npos;
    }

    // The integer nearest to x; halfway values go to the lower integer (2.5 -> 2, -2.5 -> -3).
    // MOD rounds its operands so; round() rounds halves away from zero.
    static double RoundToInt(double x);

    int m_bError = 0;       // 1 = failed
    double m_dResult = 0.0; // 0.0 on failure
    int m_nStatus = 0;      // 0 ok/accepted (possibly with math error), 1 stack full, 3..6 syntax
    int m_bMathError = 0;

    static constexpr std::size_t kMaxNameLen = 63;
    static constexpr int kStackSize = 100;

    enum Token : std::uint8_t {
        TK_PLUS,
        TK_MINUS,
        TK_TIMES,
        TK_DIVIDE,
        TK_POWER,
        TK_LPAREN,
        TK_RPAREN,
        TK_NUMBER,
        TK_FUNCTION,
        TK_END,
        TK_INVALID,
        TK_BANG,
        TK_MOD,
        TK_COMMA,
        TK_RELATION, // < <= > >= == != (which one: m_nRelation, a production P_LT .. P_NE)
        TK_AND,
        TK_OR
    };

    // The states of the automaton. Those up to S_LAST_OPERAND expect an operand: the start,
    // after "(", after a function's "(" and ",", and after each binary operator.
    enum State : std::uint8_t {
        S_START,
        S_OPEN,   // "(" of a parenthesis
        S_ARG,    // FUNCTION "("
        S_ARG2,   // FUNCTION "(" Or ","
        S_ARG3,   // FUNCTION "(" Or "," Or ","
        S_OR_OP,  // Or OR
        S_AND_OP, // And AND
        S_REL,    // Expr RELATION
        S_ADD,    // Expr "+"
        S_SUB,    // Expr "-"
        S_MUL,    // Term "*"
        S_DIV,    // Term "/"
        S_MOD,    // Factor MOD
        S_POW,    // Operand "^"
        S_LAST_OPERAND = S_POW,
        S_NEG,         // a unary "-": a number, a variable or a function must follow
        S_FUNC,        // FUNCTION: "(" must follow
        S_OR,          // a whole Or: the end or OR may follow
        S_OPEN_OR,     // "(" Or
        S_ARG_OR,      // FUNCTION "(" Or
        S_ARG2_OR,     // FUNCTION "(" Or "," Or
        S_ARG3_OR,     // FUNCTION "(" Or "," Or "," Or
        S_CLOSE,       // "(" Or ")"
        S_CALL_CLOSE,  // FUNCTION "(" Or ")"
        S_CALL2_CLOSE, // FUNCTION "(" Or "," Or ")"
        S_CALL3_CLOSE, // FUNCTION "(" Or "," Or "," Or ")"
        S_AND,         // an And that begins an Or: AND may follow
        S_OR_AND,      // Or OR And
        S_CMP,         // a Cmp that begins an And
        S_AND_CMP,     // And AND Cmp
        S_EXPR,        // an Expr that begins a Cmp: "+", "-" or a relation may follow
        S_REL_EXPR,    // Expr RELATION Expr
        S_TERM,        // a Term that begins an Expr
        S_ADD_TERM,    // Expr "+" Term
        S_SUB_TERM,    // Expr "-" Term
        S_FACTOR,      // a Factor that begins a Term: MOD may follow
        S_MUL_FACTOR,  // Term "*" Factor
        S_DIV_FACTOR,  // Term "/" Factor
        S_MOD_SIGNED,  // Factor MOD Signed
        S_SIGNED,      // a Signed that makes a Factor
        S_POW_SIGNED,  // Operand "^" Signed
        S_POWER,       // a Power that makes a Signed
        S_NEG_POWER,   // "-" Power
        S_OPERAND,     // an Operand: "^" may follow
    };

    // The productions, named by what they build (the grammar is in CFormulaParser.cpp).
    // P_POW_ODD_ROOT and P_POW_EVEN_ROOT are the power with an exponent written as a fraction of
    // whole numbers with an odd denominator, whose numerator is odd or even. P_LT .. P_NE are
    // P_CMP by its relation.
    enum Production : std::uint8_t {
        P_ADD,
        P_SUB,
        P_EXPR,
        P_MUL,
        P_DIV,
        P_TERM,
        P_MOD,
        P_FACTOR,
        P_NEG,
        P_SIGNED,
        P_POW,
        P_POWER,
        P_NUMBER,
        P_PAREN,
        P_CALL,
        P_CALL2,
        P_POW_ODD_ROOT,
        P_POW_EVEN_ROOT,
        P_CALL3,
        P_OR,
        P_ORTERM,
        P_AND,
        P_ANDTERM,
        P_CMP,
        P_CMPTERM,
        P_LT,
        P_LE,
        P_GT,
        P_GE,
        P_EQ,
        P_NE,
    };

private:
    // One parser-stack entry; m_cur has the same shape. A function name is kept as its index in
    // the function table (-1 = none); form tells how a value was written (a whole literal, a
    // fraction of whole literals), which the power needs.
    struct PARSE_ENTRY {
        std::uint8_t state;
        std::int8_t func;
        std::uint8_t form;
        std::uint8_t err; // on a "," AND or OR: the math errors before it, set aside
        double value;
    };
    struct VARIABLE_REC {
        double value;
        std::uint8_t len;
        char name[kMaxNameLen]; // upper case, not NUL-terminated
    };

    static constexpr std::size_t kInlineText = 120;
    static constexpr int kInlineVars = 4;

    const char* Text() const { return m_pHeapText ? m_pHeapText.get() : m_achText; }
    int NextToken();
    int MatchKeyword(const char* pName, std::size_t nLen) const;
    int ReadVariable(std::size_t nStart);
    const VARIABLE_REC* LookupVariable(const char* pName, std::size_t nLen) const;
    int ReadNumber();
    void Shift(int nState);
    void Reduce(int nProduction);
    void Goto(int nProduction);
    void ShiftOperand();
    void ShiftMark(int nState);
    void Record(std::uint8_t code, int nArg);
    static int GotoState(int nProduction, int nState);
    static int ArgumentCount(int nFunc);
    void Push(const PARSE_ENTRY& entry);
    static double ApplyFunction(int nFunc, double x, int& bMathError);
    static double ApplyFunction2(int nFunc, double x, double y, int& bMathError);
    static double Trigonometric(int nFunc, double x, int& bMathError);
    static double TrigonometricDegrees(int nFunc, double x, int& bMathError);
    static double ApplyBinary(int nOp, double a, double b, int& bMathError);
    static double ApplyLogic(int nOp, double a, double b, int nSaved, int& bMathError);
    static double ApplyIf(double c, double a, double b, int nSavedCond, int nSavedA,
                          int& bMathError);

    // m_nCurVar for an operand that is no variable: a literal, or the constant pi or e.
    static constexpr std::int8_t kLiteral = -1;
    static constexpr std::int8_t kConstant = -2;

    PARSE_ENTRY m_cur{0, -1, 0, 0, 0.0};
    PARSE_ENTRY m_stack[kStackSize]; // deliberately uninitialised
    int m_nTop = -1;
    int m_nLookahead = TK_END;
    std::size_t m_nPos = 0;
    std::size_t m_nTokenStart = 0; // where the lookahead token begins
    std::size_t m_nLen = 0;
    Program* m_pProgram = nullptr;    // set while Compile records
    std::int8_t m_nCurVar = kLiteral; // the variable the operand token read
    std::uint8_t m_nRelation = P_LT;  // the relation a TK_RELATION token read

    char m_achText[kInlineText]; // used when the text fits
    std::unique_ptr<char[]> m_pHeapText;

    int m_nVars = 0;
    VARIABLE_REC m_vars[kInlineVars];
    std::vector<VARIABLE_REC> m_moreVars;
};
