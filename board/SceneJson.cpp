// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/SceneJson.h"

#include "board/analysis.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace calquor::board {

namespace {

// Writing ---------------------------------------------------------------------------------------

// Text is written as valid UTF-8 whatever it holds: a byte that does not start or continue a
// character becomes U+FFFD, so the file can always be read back.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

class Writer {
public:
    std::string out;

    void String(std::string_view s) {
        out += '"';
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t n = Utf8Length(s, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            const char c = s[i];
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static const char* kHex = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out.append(s.substr(i, n));
            }
            i += n;
        }
        out += '"';
    }
    // The shortest text that reads back as the same double. An unbounded end (infinity) is
    // written as the largest double, which stands for it; a NaN, which no object should hold,
    // as 0.
    void Number(double d) {
        if (std::isnan(d)) d = 0;
        if (std::isinf(d))
            d = d > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        out.append(buf, r.ptr);
    }
    void Integer(long long n) { out += std::to_string(n); }
    void Key(std::string_view key) {
        Separate();
        String(key);
        out += ':';
        m_bFirst = true; // the value follows without a comma
    }
    void Separate() {
        if (!m_bFirst) out += ',';
        m_bFirst = false;
    }
    void Open(char c) {
        out += c;
        m_bFirst = true;
    }
    void Close(char c) {
        out += c;
        m_bFirst = false;
    }

    void Field(std::string_view key, std::string_view s) {
        Key(key);
        String(s);
        m_bFirst = false;
    }
    void Field(std::string_view key, double d) {
        Key(key);
        Number(d);
        m_bFirst = false;
    }
    void BoolField(std::string_view key, bool b) {
        Key(key);
        out += b ? "true" : "false";
        m_bFirst = false;
    }
    void IntField(std::string_view key, long long n) {
        Key(key);
        Integer(n);
        m_bFirst = false;
    }
    void Field(std::string_view key, WorldPoint p) {
        Key(key);
        Open('[');
        Number(p.x);
        out += ',';
        Number(p.y);
        Close(']');
    }
    void Field(std::string_view key, const Pen& pen) {
        Key(key);
        Open('{');
        IntField("colour", pen.cr);
        IntField("style", pen.nStyle);
        IntField("width", pen.nWidth);
        Close('}');
    }

private:
    bool m_bFirst = true;
};

struct ObjectWriter {
    Writer& w;
    PictureBlobs& blobs;

    void Kind(const char* psz) { w.Field("kind", std::string_view(psz)); }

    // Fields at their defaults are left out, so a plain curve is written as it always was.
    void Visible(bool bVisible) {
        if (!bVisible) w.BoolField("visible", false);
    }
    void operator()(const CurveObject& c) {
        Kind("curve");
        w.Field("formula", c.strFormula);
        w.Field("pen", c.pen);
        w.Field("from", c.dFrom);
        w.Field("to", c.dTo);
        if (c.nOrder != 0) w.IntField("order", c.nOrder);
        Visible(c.bVisible);
    }
    void operator()(const ParametricObject& c) {
        Kind("parametric");
        w.Field("x", c.strX);
        w.Field("y", c.strY);
        w.Field("from", c.dFrom);
        w.Field("to", c.dTo);
        w.Field("pen", c.pen);
        Visible(c.bVisible);
    }
    void operator()(const PolarObject& c) {
        Kind("polar");
        w.Field("r", c.strR);
        w.Field("from", c.dFrom);
        w.Field("to", c.dTo);
        w.Field("pen", c.pen);
        Visible(c.bVisible);
    }
    void operator()(const ImplicitObject& c) {
        Kind("implicit");
        w.Field("equation", c.strEquation);
        w.Field("pen", c.pen);
        Visible(c.bVisible);
    }
    void operator()(const InequalityObject& c) {
        Kind("inequality");
        w.Field("text", c.strText);
        w.IntField("shade", c.crShade);
        w.BoolField("complement", c.bComplement);
        w.Field("pen", c.pen);
        Visible(c.bVisible);
    }
    void operator()(const MarkObject& m) {
        static const char* const kNames[] = {"mark", "crossing", "maximum", "minimum",
                                             "inflection"};
        Kind(kNames[m.kind]);
        w.Field("at", m.at);
        w.IntField("colour", m.cr);
    }
    void operator()(const HatchObject& h) {
        Kind("hatch");
        w.Field("current", h.strCurrent);
        w.Field("saved", h.strSaved);
        w.Field("left", h.dLeft);
        w.Field("right", h.dRight);
        w.IntField("colour", h.cr);
    }
    void operator()(const LineObject& l) {
        Kind(l.bSecant ? "secant" : "tangent");
        w.Field("p0", l.p0);
        w.Field("p1", l.p1);
        w.Field("slope", l.dSlope);
        w.Field("label", l.strLabel);
        w.Field("pen", l.pen);
    }
    void operator()(const MorphFrameObject& m) {
        Kind("morph");
        w.Field("from", m.strFrom);
        w.Field("to", m.strTo);
        w.IntField("frame", m.nFrame);
        w.IntField("penWidth", m.nPenWidth);
    }
    void operator()(const FigureObject& f) {
        static const char* const kNames[] = {"point",  "segment", "rectangle",
                                             "square", "circle",  "ellipse"};
        Kind(kNames[f.kind]);
        w.Field("p0", f.p0);
        w.Field("p1", f.p1);
        w.Field("pen", f.pen);
    }
    void operator()(const ConicObject& c) {
        Kind(c.bHyperbola ? "hyperbola" : "parabola");
        w.IntField("focus", c.nFocus);
        w.Field("first", c.dFirst);
        w.Field("second", c.dSecond);
        w.Field("pen", c.pen);
    }
    void operator()(const StrokeObject& s) {
        Kind(s.bEraser ? "eraser" : "stroke");
        w.Key("points");
        w.Open('[');
        for (const WorldPoint& p : s.points) {
            w.Separate();
            w.Number(p.x);
            w.out += ',';
            w.Number(p.y);
        }
        w.Close(']');
        w.Field("pen", s.pen);
    }
    void operator()(const TextObject& t) {
        Kind("text");
        w.Field("at", t.at);
        w.Field("text", t.strText);
        w.Field("font", t.strFont);
        w.IntField("colour", t.cr);
    }
    void operator()(const PictureObject& p) {
        Kind("picture");
        w.Key("rect");
        w.Open('[');
        for (const double d : {p.rect.dLeft, p.rect.dBottom, p.rect.dRight, p.rect.dTop}) {
            w.Separate();
            w.Number(d);
        }
        w.Close(']');
        // A picture shared by several objects is stored once.
        std::size_t nIndex = 0;
        while (nIndex < blobs.size() && blobs[nIndex] != p.pPng &&
               !(blobs[nIndex] && p.pPng && *blobs[nIndex] == *p.pPng))
            ++nIndex;
        if (nIndex == blobs.size())
            blobs.push_back(p.pPng ? p.pPng : std::make_shared<const std::string>());
        w.IntField("picture", static_cast<long long>(nIndex));
    }
};

// Reading: a strict parser into a small tree ---------------------------------------------------

struct Json {
    enum Type { Null, Bool, Number, String, Array, Object } type = Null;
    bool b = false;
    double d = 0;
    std::string s;
    std::vector<Json> items;
    std::vector<double> numbers; // an array of numbers only keeps them here, compactly
    std::vector<std::pair<std::string, Json>> members;

    const Json* Find(std::string_view key) const {
        for (const auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
};

class Parser {
public:
    Parser(std::string_view text, const SceneJsonLimits& limits)
        : m_text(text), m_limits(limits), m_nNodesLeft(16 * limits.nMaxObjects + 1024),
          m_nNumbersLeft(2 * limits.nMaxTotalPoints + 16 * limits.nMaxObjects + 1024) {}

    SceneJsonError error = SceneJsonError::None;

    bool Parse(Json& root) {
        SkipSpace();
        if (!Value(root, 0)) return false;
        SkipSpace();
        if (m_nPos != m_text.size()) return Fail(SceneJsonError::Syntax);
        return true;
    }

private:
    bool Fail(SceneJsonError e) {
        if (error == SceneJsonError::None) error = e;
        return false;
    }
    void SkipSpace() {
        while (m_nPos < m_text.size() && (m_text[m_nPos] == ' ' || m_text[m_nPos] == '\t' ||
                                          m_text[m_nPos] == '\n' || m_text[m_nPos] == '\r'))
            ++m_nPos;
    }
    bool Literal(std::string_view word) {
        if (m_text.substr(m_nPos, word.size()) != word) return Fail(SceneJsonError::Syntax);
        m_nPos += word.size();
        return true;
    }

    bool Value(Json& v, int nDepth) {
        if (m_nPos >= m_text.size()) return Fail(SceneJsonError::Syntax);
        switch (m_text[m_nPos]) {
        case '{':
            return ObjectValue(v, nDepth + 1);
        case '[':
            return ArrayValue(v, nDepth + 1);
        case '"':
            v.type = Json::String;
            return StringValue(v.s);
        case 't':
            v.type = Json::Bool;
            v.b = true;
            return Literal("true");
        case 'f':
            v.type = Json::Bool;
            v.b = false;
            return Literal("false");
        case 'n':
            v.type = Json::Null;
            return Literal("null");
        default:
            v.type = Json::Number;
            return NumberValue(v.d);
        }
    }

    bool CountNode() {
        if (m_nNodesLeft == 0) return Fail(SceneJsonError::TooLarge);
        --m_nNodesLeft;
        return true;
    }

    bool ObjectValue(Json& v, int nDepth) {
        if (nDepth > m_limits.nMaxDepth) return Fail(SceneJsonError::TooLarge);
        v.type = Json::Object;
        ++m_nPos;
        SkipSpace();
        if (m_nPos < m_text.size() && m_text[m_nPos] == '}') {
            ++m_nPos;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (m_nPos >= m_text.size() || m_text[m_nPos] != '"')
                return Fail(SceneJsonError::Syntax);
            std::string key;
            if (!StringValue(key)) return false;
            if (v.Find(key)) return Fail(SceneJsonError::Syntax); // a key given twice
            SkipSpace();
            if (m_nPos >= m_text.size() || m_text[m_nPos] != ':')
                return Fail(SceneJsonError::Syntax);
            ++m_nPos;
            SkipSpace();
            if (!CountNode()) return false;
            Json member;
            if (!Value(member, nDepth)) return false;
            v.members.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (m_nPos >= m_text.size()) return Fail(SceneJsonError::Syntax);
            if (m_text[m_nPos] == '}') {
                ++m_nPos;
                return true;
            }
            if (m_text[m_nPos] != ',') return Fail(SceneJsonError::Syntax);
            ++m_nPos;
        }
    }

    bool ArrayValue(Json& v, int nDepth) {
        if (nDepth > m_limits.nMaxDepth) return Fail(SceneJsonError::TooLarge);
        v.type = Json::Array;
        ++m_nPos;
        SkipSpace();
        if (m_nPos < m_text.size() && m_text[m_nPos] == ']') {
            ++m_nPos;
            return true;
        }
        for (;;) {
            SkipSpace();
            Json item;
            if (!Value(item, nDepth)) return false;
            if (item.type == Json::Number && v.items.empty()) {
                if (m_nNumbersLeft == 0) return Fail(SceneJsonError::TooLarge);
                --m_nNumbersLeft;
                v.numbers.push_back(item.d);
            } else {
                // A mixed array keeps every item as a node.
                for (const double d : v.numbers) {
                    if (!CountNode()) return false;
                    Json n;
                    n.type = Json::Number;
                    n.d = d;
                    v.items.push_back(std::move(n));
                }
                v.numbers.clear();
                if (!CountNode()) return false;
                v.items.push_back(std::move(item));
            }
            SkipSpace();
            if (m_nPos >= m_text.size()) return Fail(SceneJsonError::Syntax);
            if (m_text[m_nPos] == ']') {
                ++m_nPos;
                return true;
            }
            if (m_text[m_nPos] != ',') return Fail(SceneJsonError::Syntax);
            ++m_nPos;
        }
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool Hex4(std::uint32_t& u) {
        if (m_nPos + 4 > m_text.size()) return Fail(SceneJsonError::Syntax);
        u = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = HexDigit(m_text[m_nPos++]);
            if (h < 0) return Fail(SceneJsonError::Syntax);
            u = u * 16 + std::uint32_t(h);
        }
        return true;
    }
    static void AppendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }

    // Strings longer than any text of an object are refused while they are read.
    bool StringValue(std::string& s) {
        ++m_nPos; // the opening quote
        for (;;) {
            if (s.size() > m_limits.nMaxTextBytes) return Fail(SceneJsonError::TooLarge);
            if (m_nPos >= m_text.size()) return Fail(SceneJsonError::Syntax);
            const char c = m_text[m_nPos];
            if (c == '"') {
                ++m_nPos;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return Fail(SceneJsonError::Syntax);
            if (c != '\\') {
                const std::size_t n = Utf8Length(m_text, m_nPos);
                if (n == 0) return Fail(SceneJsonError::Syntax);
                s.append(m_text.substr(m_nPos, n));
                m_nPos += n;
                continue;
            }
            if (++m_nPos >= m_text.size()) return Fail(SceneJsonError::Syntax);
            const char e = m_text[m_nPos++];
            switch (e) {
            case '"':
                s += '"';
                break;
            case '\\':
                s += '\\';
                break;
            case '/':
                s += '/';
                break;
            case 'b':
                s += '\b';
                break;
            case 'f':
                s += '\f';
                break;
            case 'n':
                s += '\n';
                break;
            case 'r':
                s += '\r';
                break;
            case 't':
                s += '\t';
                break;
            case 'u': {
                std::uint32_t u = 0;
                if (!Hex4(u)) return false;
                if (u >= 0xDC00 && u <= 0xDFFF) return Fail(SceneJsonError::Syntax);
                if (u >= 0xD800 && u <= 0xDBFF) {
                    // A high surrogate must be followed by its low one.
                    std::uint32_t low = 0;
                    if (m_text.substr(m_nPos, 2) != "\\u") return Fail(SceneJsonError::Syntax);
                    m_nPos += 2;
                    if (!Hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return Fail(SceneJsonError::Syntax);
                    u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(s, u);
                break;
            }
            default:
                return Fail(SceneJsonError::Syntax);
            }
        }
    }

    // The number grammar of JSON exactly; a number too large for a double is refused.
    bool NumberValue(double& d) {
        const std::size_t nStart = m_nPos;
        auto digit = [&] {
            return m_nPos < m_text.size() && m_text[m_nPos] >= '0' && m_text[m_nPos] <= '9';
        };
        if (m_nPos < m_text.size() && m_text[m_nPos] == '-') ++m_nPos;
        if (!digit()) return Fail(SceneJsonError::Syntax);
        if (m_text[m_nPos] == '0') {
            ++m_nPos;
        } else {
            while (digit())
                ++m_nPos;
        }
        if (m_nPos < m_text.size() && m_text[m_nPos] == '.') {
            ++m_nPos;
            if (!digit()) return Fail(SceneJsonError::Syntax);
            while (digit())
                ++m_nPos;
        }
        if (m_nPos < m_text.size() && (m_text[m_nPos] == 'e' || m_text[m_nPos] == 'E')) {
            ++m_nPos;
            if (m_nPos < m_text.size() && (m_text[m_nPos] == '+' || m_text[m_nPos] == '-'))
                ++m_nPos;
            if (!digit()) return Fail(SceneJsonError::Syntax);
            while (digit())
                ++m_nPos;
        }
        const char* pBegin = m_text.data() + nStart;
        const char* pEnd = m_text.data() + m_nPos;
        const auto r = std::from_chars(pBegin, pEnd, d);
        // A number beyond the doubles (1e400, or 1e-400 that would silently become 0) is no
        // number the program writes.
        if (r.ec == std::errc::result_out_of_range) return Fail(SceneJsonError::BadObject);
        if (r.ec != std::errc() || r.ptr != pEnd || !std::isfinite(d))
            return Fail(SceneJsonError::Syntax);
        return true;
    }

    std::string_view m_text;
    const SceneJsonLimits& m_limits;
    std::size_t m_nPos = 0;
    std::size_t m_nNodesLeft;
    std::size_t m_nNumbersLeft;
};

// Reading the objects ----------------------------------------------------------------------------

class ObjectReader {
public:
    ObjectReader(const Json& object, const PictureBlobs& blobs, const SceneJsonLimits& limits,
                 std::size_t& nPointsLeft)
        : m_object(object), m_blobs(blobs), m_limits(limits), m_nPointsLeft(nPointsLeft) {}

    SceneJsonError error = SceneJsonError::None;
    std::string strField;

    std::optional<SceneObject> Read() {
        if (m_object.type != Json::Object) return Bad("object");
        const Json* pKind = m_object.Find("kind");
        if (!pKind || pKind->type != Json::String) return Bad("kind");
        const std::string& k = pKind->s;
        if (k == "curve") {
            CurveObject c;
            if (!Text("formula", c.strFormula) || !PenOf("pen", c.pen) ||
                !Number("from", c.dFrom) || !Number("to", c.dTo) ||
                !OptionalInteger("order", c.nOrder, 0, 2) || !OptionalBool("visible", c.bVisible))
                return {};
            return c;
        }
        if (k == "parametric") {
            ParametricObject c;
            if (!Text("x", c.strX) || !Text("y", c.strY) || !Number("from", c.dFrom) ||
                !Number("to", c.dTo) || !PenOf("pen", c.pen) ||
                !OptionalBool("visible", c.bVisible))
                return {};
            return c;
        }
        if (k == "polar") {
            PolarObject c;
            if (!Text("r", c.strR) || !Number("from", c.dFrom) || !Number("to", c.dTo) ||
                !PenOf("pen", c.pen) || !OptionalBool("visible", c.bVisible))
                return {};
            return c;
        }
        if (k == "implicit") {
            ImplicitObject c;
            if (!Text("equation", c.strEquation) || !PenOf("pen", c.pen) ||
                !OptionalBool("visible", c.bVisible))
                return {};
            return c;
        }
        if (k == "inequality") {
            InequalityObject c;
            if (!Text("text", c.strText) || !ColourOf("shade", c.crShade) ||
                !Bool("complement", c.bComplement) || !PenOf("pen", c.pen) ||
                !OptionalBool("visible", c.bVisible))
                return {};
            return c;
        }
        static const std::pair<const char*, MarkObject::Kind> kMarks[] = {
            {"mark", MarkObject::Mark},
            {"crossing", MarkObject::Crossing},
            {"maximum", MarkObject::Maximum},
            {"minimum", MarkObject::Minimum},
            {"inflection", MarkObject::Inflection}};
        for (const auto& [pszName, kind] : kMarks)
            if (k == pszName) {
                MarkObject m;
                m.kind = kind;
                if (!Point("at", m.at) || !ColourOf("colour", m.cr)) return {};
                return m;
            }
        if (k == "hatch") {
            HatchObject h;
            if (!Text("current", h.strCurrent) || !Text("saved", h.strSaved) ||
                !Number("left", h.dLeft) || !Number("right", h.dRight) || !ColourOf("colour", h.cr))
                return {};
            return h;
        }
        if (k == "tangent" || k == "secant") {
            LineObject l;
            l.bSecant = k == "secant";
            if (!Point("p0", l.p0) || !Point("p1", l.p1) || !Number("slope", l.dSlope) ||
                !Text("label", l.strLabel) || !PenOf("pen", l.pen))
                return {};
            return l;
        }
        if (k == "morph") {
            MorphFrameObject m;
            if (!Text("from", m.strFrom) || !Text("to", m.strTo) ||
                !Integer("frame", m.nFrame, 0, kMorphFrames - 1) ||
                !Integer("penWidth", m.nPenWidth, 1, kMaxPenWidth))
                return {};
            return m;
        }
        static const std::pair<const char*, FigureObject::Kind> kFigures[] = {
            {"point", FigureObject::Point},         {"segment", FigureObject::Segment},
            {"rectangle", FigureObject::Rectangle}, {"square", FigureObject::Square},
            {"circle", FigureObject::Circle},       {"ellipse", FigureObject::Ellipse}};
        for (const auto& [pszName, kind] : kFigures)
            if (k == pszName) {
                FigureObject f;
                f.kind = kind;
                if (!Point("p0", f.p0) || !Point("p1", f.p1) || !PenOf("pen", f.pen)) return {};
                return f;
            }
        if (k == "parabola" || k == "hyperbola") {
            ConicObject c;
            c.bHyperbola = k == "hyperbola";
            if (!Integer("focus", c.nFocus, 0, 1) || !Number("first", c.dFirst) ||
                !Number("second", c.dSecond) || !PenOf("pen", c.pen))
                return {};
            return c;
        }
        if (k == "stroke" || k == "eraser") {
            StrokeObject s;
            s.bEraser = k == "eraser";
            if (!Points("points", s.points) || !PenOf("pen", s.pen)) return {};
            return s;
        }
        if (k == "text") {
            TextObject t;
            if (!Point("at", t.at) || !Text("text", t.strText) || !Text("font", t.strFont) ||
                !ColourOf("colour", t.cr))
                return {};
            return t;
        }
        if (k == "picture") {
            PictureObject p;
            const Json* pRect = Field("rect");
            if (!pRect || pRect->type != Json::Array || pRect->numbers.size() != 4 ||
                !pRect->items.empty())
                return Bad("rect");
            p.rect = WorldRect{pRect->numbers[0], pRect->numbers[1], pRect->numbers[2],
                               pRect->numbers[3]};
            if (p.rect.IsEmpty()) return Bad("rect");
            int nIndex = 0;
            if (!Integer("picture", nIndex, 0, std::numeric_limits<int>::max())) return {};
            if (std::size_t(nIndex) >= m_blobs.size() || !m_blobs[nIndex]) {
                error = SceneJsonError::BadPicture;
                strField = "picture";
                return {};
            }
            p.pPng = m_blobs[nIndex];
            return p;
        }
        error = SceneJsonError::UnknownKind;
        strField = "kind";
        return {};
    }

private:
    static constexpr int kMaxPenWidth = 64;

    std::nullopt_t Bad(const char* pszField, SceneJsonError e = SceneJsonError::BadObject) {
        error = e;
        strField = pszField;
        return std::nullopt;
    }
    const Json* Field(const char* pszKey) const { return m_object.Find(pszKey); }

    bool Number(const char* pszKey, double& d) {
        const Json* p = Field(pszKey);
        if (!p || p->type != Json::Number || !std::isfinite(p->d)) return Bad(pszKey), false;
        d = p->d;
        return true;
    }
    bool Integer(const char* pszKey, int& n, int nMin, int nMax) {
        const Json* p = Field(pszKey);
        if (!p || p->type != Json::Number || p->d != std::floor(p->d) || p->d < nMin || p->d > nMax)
            return Bad(pszKey), false;
        n = static_cast<int>(p->d);
        return true;
    }
    bool OptionalInteger(const char* pszKey, int& n, int nMin, int nMax) {
        return !Field(pszKey) || Integer(pszKey, n, nMin, nMax);
    }
    bool Bool(const char* pszKey, bool& b) {
        const Json* p = Field(pszKey);
        if (!p || p->type != Json::Bool) return Bad(pszKey), false;
        b = p->b;
        return true;
    }
    bool OptionalBool(const char* pszKey, bool& b) { return !Field(pszKey) || Bool(pszKey, b); }
    bool ColourOf(const char* pszKey, Colour& cr) {
        int n = 0;
        if (!Integer(pszKey, n, 0, 0xFFFFFF)) return false;
        cr = static_cast<Colour>(n);
        return true;
    }
    bool Text(const char* pszKey, std::string& s) {
        const Json* p = Field(pszKey);
        if (!p || p->type != Json::String) return Bad(pszKey), false;
        if (p->s.size() > m_limits.nMaxTextBytes)
            return Bad(pszKey, SceneJsonError::TooLarge), false;
        s = p->s;
        return true;
    }
    bool Point(const char* pszKey, WorldPoint& pt) {
        const Json* p = Field(pszKey);
        if (!p || p->type != Json::Array || p->numbers.size() != 2 || !p->items.empty())
            return Bad(pszKey), false;
        pt = WorldPoint{p->numbers[0], p->numbers[1]};
        return true;
    }
    bool Points(const char* pszKey, std::vector<WorldPoint>& points) {
        const Json* p = Field(pszKey);
        if (!p || p->type != Json::Array || !p->items.empty() || p->numbers.size() % 2 != 0)
            return Bad(pszKey), false;
        const std::size_t n = p->numbers.size() / 2;
        if (n > m_limits.nMaxPoints || n > m_nPointsLeft)
            return Bad(pszKey, SceneJsonError::TooLarge), false;
        m_nPointsLeft -= n;
        points.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            points.push_back({p->numbers[2 * i], p->numbers[2 * i + 1]});
        return true;
    }
    bool PenOf(const char* pszKey, Pen& pen) {
        const Json* p = Field(pszKey);
        if (!p || p->type != Json::Object) return Bad(pszKey), false;
        ObjectReader r(*p, m_blobs, m_limits, m_nPointsLeft);
        if (!r.ColourOf("colour", pen.cr) || !r.Integer("style", pen.nStyle, 0, 4) ||
            !r.Integer("width", pen.nWidth, 1, kMaxPenWidth)) {
            error = r.error;
            strField = std::string(pszKey) + "." + r.strField;
            return false;
        }
        return true;
    }

    const Json& m_object;
    const PictureBlobs& m_blobs;
    const SceneJsonLimits& m_limits;
    std::size_t& m_nPointsLeft;
};

} // namespace

std::string SceneToJson(const Scene& scene, PictureBlobs& blobs) {
    Writer w;
    w.Open('{');
    w.Key("objects");
    w.Open('[');
    for (const ObjectPtr& pObject : scene.objects) {
        if (!pObject) continue;
        w.out += w.out.back() == '[' ? "\n" : ",\n";
        w.Open('{');
        std::visit(ObjectWriter{w, blobs}, *pObject);
        w.Close('}');
    }
    w.Close(']');
    w.Close('}');
    w.out += '\n';
    return std::move(w.out);
}

SceneJsonResult SceneFromJson(std::string_view text, const PictureBlobs& blobs, Scene& sceneOut,
                              const SceneJsonLimits& limits) {
    if (text.size() > limits.nMaxBytes) return {SceneJsonError::TooLarge, "size"};
    if (blobs.size() > limits.nMaxPictures) return {SceneJsonError::TooLarge, "pictures"};
    Json root;
    Parser parser(text, limits);
    if (!parser.Parse(root)) return {parser.error, std::string()};
    if (root.type != Json::Object) return {SceneJsonError::BadObject, "scene"};
    const Json* pObjects = root.Find("objects");
    if (!pObjects || pObjects->type != Json::Array) return {SceneJsonError::BadObject, "objects"};
    // An empty array of objects holds no numbers; an array of numbers is not one of objects.
    if (!pObjects->numbers.empty()) return {SceneJsonError::BadObject, "objects"};
    if (pObjects->items.size() > limits.nMaxObjects) return {SceneJsonError::TooLarge, "objects"};
    Scene scene;
    scene.objects.reserve(pObjects->items.size());
    std::size_t nPointsLeft = limits.nMaxTotalPoints;
    for (std::size_t i = 0; i < pObjects->items.size(); ++i) {
        ObjectReader reader(pObjects->items[i], blobs, limits, nPointsLeft);
        std::optional<SceneObject> object = reader.Read();
        if (!object) return {reader.error, "objects[" + std::to_string(i) + "]." + reader.strField};
        scene.Add(std::move(*object));
    }
    sceneOut = std::move(scene);
    return {};
}

} // namespace calquor::board
