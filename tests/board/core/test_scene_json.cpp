// SPDX-License-Identifier: GPL-3.0-or-later
// The scene through its JSON text and back: every object kind returns equal, to the last bit of
// every number; damaged, hostile and unknown texts are refused and leave the scene as it was.
#include "board/SceneJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace calquor::board;

// The tables give each object only the fields that matter to the case; the rest keep defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

std::shared_ptr<const std::string> Blob(std::string s) {
    return std::make_shared<const std::string>(std::move(s));
}

Scene RoundTrip(const Scene& scene, PictureBlobs* pBlobs = nullptr) {
    PictureBlobs blobs;
    const std::string text = SceneToJson(scene, blobs);
    Scene back;
    const SceneJsonResult result = SceneFromJson(text, blobs, back);
    EXPECT_TRUE(result.Ok()) << int(result.error) << " " << result.strDetail << "\n" << text;
    if (pBlobs) *pBlobs = blobs;
    return back;
}

// One object of a kind, as the text writes it, for the refusal table.
std::string One(const std::string& strObject) {
    return "{\"objects\":[" + strObject + "]}";
}
const std::string kPen = "\"pen\":{\"colour\":255,\"style\":1,\"width\":2}";

} // namespace

TEST(SceneJson, EveryKindRoundTrips) {
    const Pen pen{0x00123456, 3, 7};
    const SceneObject objects[] = {
        CurveObject{"sin(x)/x", pen, -2.5, 1e308},
        CurveObject{"x*x-2"},
        MarkObject{MarkObject::Mark, {0.1, -1.0 / 3}, kRed},
        MarkObject{MarkObject::Crossing, {-1.4142135623730951, 2}, 0x00ABCDEF},
        HatchObject{"x*x", "2", -std::sqrt(2.0), std::sqrt(2.0), 0x00800000},
        LineObject{false, {1, 1}, {}, 2, "y = 2x − 1", pen},
        LineObject{true, {0, 0}, {1, 1}, 1, "", pen},
        MorphFrameObject{"x", "x^3", 24, 3},
        FigureObject{FigureObject::Point, {3, 4}, {}, pen},
        FigureObject{FigureObject::Segment, {3, -1}, {-2, 4e-300}, pen},
        FigureObject{FigureObject::Rectangle, {0, 2}, {4, -1}, pen},
        FigureObject{FigureObject::Square, {0, 0}, {2, 2}, pen},
        FigureObject{FigureObject::Circle, {-1, -1}, {1, 1}, pen},
        FigureObject{FigureObject::Ellipse, {-3, -1}, {3, 1}, pen},
        ConicObject{false, 0, 2.5, 0, pen},
        ConicObject{true, 1, 3, 4, pen},
        StrokeObject{{{0, 0}, {0.1, 0.2}, {-1e-7, 5e12}}, pen, false},
        StrokeObject{{{1, 1}, {2, 2}}, {kWhite, 0, 20}, true},
        StrokeObject{},
        TextObject{{1.5, -2},
                   "文字 \"quoted\" \\ tab\t line\nend \x01",
                   "Noto Sans CJK SC,12,-1",
                   0x000000FF},
        PictureObject{{-1, -2, 3, 4}, Blob(std::string("\x89PNG\r\n\x1a\n\0\xff", 10))},
        CurveObject{"a*(x-h)^2+k", pen, -1e308, 1e308, 1, true},
        CurveObject{"sin(x)", pen, -3, 3, 2, false},
        CurveObject{"if(x<1, x^2, 3-x)", pen, -1e308, 1e308, 0, false},
        MarkObject{MarkObject::Maximum, {2, -1}, 0x00008000},
        MarkObject{MarkObject::Minimum, {-0.5, 1e-300}, kRed},
        MarkObject{MarkObject::Inflection, {0, 0}, kBlue},
        ParametricObject{"cos(t)", "sin(2*t)", -1.5, 6.283185307179586, pen, true},
        ParametricObject{"t", "t^2", 0, 1, pen, false},
        PolarObject{"2*cos(3*θ)", 0, 3.14, pen, true},
        PolarObject{"r", -1, 1, pen, false},
        ImplicitObject{"x^2 + y^2 = 4", pen, true},
        ImplicitObject{"y^2 - x^3 + x", pen, false},
        InequalityObject{"y < x", 0x00FF9040, false, pen, true},
        InequalityObject{"x^2 <= y <= x + 2", 0x0040C0FF, true, pen, false},
    };
    for (const SceneObject& object : objects) {
        Scene scene;
        scene.Add(object);
        EXPECT_EQ(RoundTrip(scene), scene);
    }
    Scene all;
    for (const SceneObject& object : objects)
        all.Add(object);
    EXPECT_EQ(RoundTrip(all), all);
    EXPECT_EQ(RoundTrip(Scene{}), Scene{});
}

// Curves written before derivatives and hidden curves existed read as plain visible curves, and
// a plain curve is still written without the new fields.
TEST(SceneJson, OldCurvesStillRead) {
    Scene scene;
    ASSERT_TRUE(SceneFromJson("{\"objects\":[{\"kind\":\"curve\",\"formula\":\"x*x-2\"," + kPen +
                                  ",\"from\":-1e308,\"to\":1e308}]}",
                              {}, scene)
                    .Ok());
    const auto& curve = std::get<CurveObject>(*scene.objects.at(0));
    EXPECT_EQ(curve.nOrder, 0);
    EXPECT_TRUE(curve.bVisible);
    PictureBlobs blobs;
    const std::string text = SceneToJson(scene, blobs);
    EXPECT_EQ(text.find("order"), std::string::npos);
    EXPECT_EQ(text.find("visible"), std::string::npos);
}

// A picture placed twice is stored once; the objects still share it after reading.
TEST(SceneJson, SharedPictureStoredOnce) {
    const auto pPng = Blob("png bytes");
    Scene scene;
    scene.Add(PictureObject{{0, 0, 1, 1}, pPng});
    scene.Add(CurveObject{"x"});
    scene.Add(PictureObject{{2, 2, 3, 3}, pPng});
    scene.Add(PictureObject{{0, 0, 1, 1}, Blob("other")});
    PictureBlobs blobs;
    const Scene back = RoundTrip(scene, &blobs);
    EXPECT_EQ(back, scene);
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(*blobs[0], "png bytes");
    EXPECT_EQ(std::get<PictureObject>(*back.objects[0]).pPng,
              std::get<PictureObject>(*back.objects[2]).pPng);
}

// Text that is not UTF-8 is written as valid UTF-8 (U+FFFD for the bad bytes) and reads back.
TEST(SceneJson, InvalidUtf8IsMended) {
    Scene scene;
    scene.Add(TextObject{{0, 0}, "a\xff\xc3(b\xed\xa0\x80"});
    PictureBlobs blobs;
    Scene back;
    ASSERT_TRUE(SceneFromJson(SceneToJson(scene, blobs), blobs, back).Ok());
    EXPECT_EQ(std::get<TextObject>(*back.objects[0]).strText,
              "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(SceneJson, DamagedAndHostileTextsRefused) {
    SceneJsonLimits small;
    small.nMaxObjects = 3;
    small.nMaxPoints = 4;
    small.nMaxTotalPoints = 6;
    small.nMaxTextBytes = 8;
    small.nMaxDepth = 4;
    small.nMaxBytes = 4096;
    const std::string kStroke3 = "{\"kind\":\"stroke\",\"points\":[0,0,1,1,2,2]," + kPen + "}";
    struct Case {
        const char* pName;
        std::string text;
        SceneJsonError error;
    };
    const Case cases[] = {
        {"empty", "", SceneJsonError::Syntax},
        {"not JSON", "objects", SceneJsonError::Syntax},
        {"truncated", "{\"objects\":[{\"kind\":\"mark\"", SceneJsonError::Syntax},
        {"trailing text", "{\"objects\":[]} x", SceneJsonError::Syntax},
        {"trailing comma", "{\"objects\":[],}", SceneJsonError::Syntax},
        {"duplicate key", "{\"objects\":[],\"objects\":[]}", SceneJsonError::Syntax},
        {"leading zero", One("{\"kind\":\"mark\",\"at\":[01,2],\"colour\":0}"),
         SceneJsonError::Syntax},
        {"NaN", One("{\"kind\":\"mark\",\"at\":[NaN,2],\"colour\":0}"), SceneJsonError::Syntax},
        {"beyond a double", One("{\"kind\":\"mark\",\"at\":[1e400,2],\"colour\":0}"),
         SceneJsonError::BadObject},
        {"bad UTF-8",
         One("{\"kind\":\"text\",\"at\":[0,0],\"text\":\"\xc3\",\"font\":\"\","
             "\"colour\":0}"),
         SceneJsonError::Syntax},
        {"lone surrogate",
         One("{\"kind\":\"text\",\"at\":[0,0],\"text\":\"\\ud800\",\"font\":"
             "\"\",\"colour\":0}"),
         SceneJsonError::Syntax},
        {"control character",
         One("{\"kind\":\"text\",\"at\":[0,0],\"text\":\"\x01\","
             "\"font\":\"\",\"colour\":0}"),
         SceneJsonError::Syntax},
        {"too deep", "{\"objects\":[[[[[1]]]]]}", SceneJsonError::TooLarge},
        {"too long a text",
         One("{\"kind\":\"curve\",\"formula\":\"x+x+x+x+x\"," + kPen + ",\"from\":0,\"to\":1}"),
         SceneJsonError::TooLarge},
        {"too many objects", "{\"objects\":[" + kStroke3 + ",{},{},{}]}", SceneJsonError::TooLarge},
        {"too many points in a stroke",
         One("{\"kind\":\"stroke\",\"points\":[0,0,1,1,2,2,3,3,4,4]," + kPen + "}"),
         SceneJsonError::TooLarge},
        {"too many points together",
         "{\"objects\":[" + kStroke3 + "," + kStroke3 + "," + kStroke3 + "]}",
         SceneJsonError::TooLarge},
        {"too large", std::string(5000, ' '), SceneJsonError::TooLarge},
        {"not an object", "[]", SceneJsonError::BadObject},
        {"no objects", "{}", SceneJsonError::BadObject},
        {"objects of numbers", "{\"objects\":[1,2]}", SceneJsonError::BadObject},
        {"unknown kind", One("{\"kind\":\"spline\"}"), SceneJsonError::UnknownKind},
        {"no kind", One("{\"at\":[0,0]}"), SceneJsonError::BadObject},
        {"missing field", One("{\"kind\":\"mark\",\"at\":[0,0]}"), SceneJsonError::BadObject},
        {"point of three numbers", One("{\"kind\":\"mark\",\"at\":[0,0,0],\"colour\":0}"),
         SceneJsonError::BadObject},
        {"text as number", One("{\"kind\":\"mark\",\"at\":[\"0\",0],\"colour\":0}"),
         SceneJsonError::BadObject},
        {"colour out of range", One("{\"kind\":\"mark\",\"at\":[0,0],\"colour\":16777216}"),
         SceneJsonError::BadObject},
        {"fractional colour", One("{\"kind\":\"mark\",\"at\":[0,0],\"colour\":1.5}"),
         SceneJsonError::BadObject},
        {"pen too wide",
         One("{\"kind\":\"point\",\"p0\":[0,0],\"p1\":[0,0],\"pen\":{\"colour\""
             ":0,\"style\":0,\"width\":65}}"),
         SceneJsonError::BadObject},
        {"morph frame 25",
         One("{\"kind\":\"morph\",\"from\":\"x\",\"to\":\"x\",\"frame\":25,"
             "\"penWidth\":1}"),
         SceneJsonError::BadObject},
        {"odd number of stroke coordinates",
         One("{\"kind\":\"stroke\",\"points\":[0,0,1]," + kPen + "}"), SceneJsonError::BadObject},
        {"picture without a blob", One("{\"kind\":\"picture\",\"rect\":[0,0,1,1],\"picture\":0}"),
         SceneJsonError::BadPicture},
        {"picture of no extent", One("{\"kind\":\"picture\",\"rect\":[1,0,0,1],\"picture\":0}"),
         SceneJsonError::BadObject},
        {"derivative of order 3",
         One("{\"kind\":\"curve\",\"formula\":\"x\"," + kPen + ",\"from\":0,\"to\":1,\"order\":3}"),
         SceneJsonError::BadObject},
        {"visible as a number",
         One("{\"kind\":\"curve\",\"formula\":\"x\"," + kPen +
             ",\"from\":0,\"to\":1,\"visible\":0}"),
         SceneJsonError::BadObject},
        {"polar without its range", One("{\"kind\":\"polar\",\"r\":\"2\"," + kPen + "}"),
         SceneJsonError::BadObject},
        {"implicit without a pen", One("{\"kind\":\"implicit\",\"equation\":\"x=y\"}"),
         SceneJsonError::BadObject},
        {"too long an equation",
         One("{\"kind\":\"implicit\",\"equation\":\"x^2+y^2=400\"," + kPen + "}"),
         SceneJsonError::TooLarge},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.Add(CurveObject{"kept"});
        const Scene before = scene;
        const SceneJsonResult result = SceneFromJson(c.text, {}, scene, small);
        EXPECT_EQ(result.error, c.error) << c.pName << ": " << result.strDetail;
        EXPECT_EQ(scene, before) << c.pName;
    }
    // Kinds whose names alone are longer than the small limits allow, at the usual limits.
    const Case kinds[] = {
        {"parametric without y",
         One("{\"kind\":\"parametric\",\"x\":\"t\",\"from\":0,\"to\":1," + kPen + "}"),
         SceneJsonError::BadObject},
        {"inequality's complement as text",
         One("{\"kind\":\"inequality\",\"text\":\"y<x\",\"shade\":0,\"complement\":"
             "\"no\"," +
             kPen + "}"),
         SceneJsonError::BadObject},
        {"inequality's shade out of range",
         One("{\"kind\":\"inequality\",\"text\":\"y<x\",\"shade\":-1,\"complement\":"
             "false," +
             kPen + "}"),
         SceneJsonError::BadObject},
    };
    for (const Case& c : kinds) {
        Scene scene;
        EXPECT_EQ(SceneFromJson(c.text, {}, scene).error, c.error) << c.pName;
        EXPECT_TRUE(scene.objects.empty()) << c.pName;
    }
    // The same texts within the limits are read: the limits, not the reader, refused them.
    Scene scene;
    EXPECT_TRUE(
        SceneFromJson("{\"objects\":[" + kStroke3 + "," + kStroke3 + "]}", {}, scene, small).Ok());
    EXPECT_EQ(scene.objects.size(), 2u);
}
