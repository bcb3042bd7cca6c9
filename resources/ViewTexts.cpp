// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewTexts.h"

#include "resources/ControlIds.h"
#include "resources/MappingTexts.h"
#include <QStringList>

namespace calquor {

namespace {

using namespace ids::view;

struct ControlText {
    int nId;
    const char* pszCaption;
    const char* pszTooltip;
};

// Every captioned or tooltipped control of the board view. A bitmap button keeps its caption
// for accessibility although it shows its image.
constexpr ControlText kControls[] = {
    {IDC_POINT, "点", "点"},
    {IDC_PRECISE_POINT, "精确定点", "精确画点"},
    {IDC_LINE, "画线", "画线"},
    {IDC_PRECISE_LINE, "精确定线", "精确画线"},
    {IDC_SQUARE, "正方形", "正方形"},
    {IDC_PRECISE_SQUARE, "精确定正方形", "精确画正方形"},
    {IDC_RECTANGLE, "矩形", "矩形"},
    {IDC_PRECISE_RECTANGLE, "精确定矩形", "精确画矩形"},
    {IDC_CIRCLE, "圆", "圆"},
    {IDC_PRECISE_CIRCLE, "精确定圆", "精确画圆"},
    {IDC_ELLIPSE, "椭圆", "椭圆"},
    {IDC_PRECISE_ELLIPSE, "精确定椭圆", "精确画椭圆"},
    {IDC_PARABOLA, "抛物线", "抛物线"},
    {IDC_HYPERBOLA, "双曲线", "双曲线"},
    {IDC_TEXT, "文字", "文字"},
    {IDC_FONT, "字体", "设置字体"},
    {IDC_FREEHAND, "随手画", "随手画"},
    {IDC_ERASER, "橡皮擦", "橡皮擦"},
    {IDC_ERASER_SIZE, "", "橡皮擦的大小"},
    {IDC_ZOOM, "", "设置坐标系的缩放倍数"},
    {IDC_CLEAR_BOARD, "清屏", "清空绘图区域"},
    {IDC_AXES, "坐标系", "修改坐标系"},
    {IDC_DRAW, "绘图", "绘制函数图象"},
    {IDC_FORMULA, "", "输入函数解析式"},
    {IDC_CLEAR_FORMULA, "清空", "清空函数解析式"},
    {IDC_CALC_Y, "计算 Y", "计算函数解析式"},
    {IDC_MARK, "标记", "标记点(X,Y)的坐标"},
    {IDC_LOGO, "Calquor", "Calquor 教学软件，由 Calquor 工作室制作"},
    {IDC_LINE_COLOR, "颜色", "设置线条颜色"},
    {IDC_BACK_COLOR, "背景", "设置背景颜色"},
    {IDC_LINE_STYLE, "线条", "设置线条样式"},
    {IDC_SAVE_FUNCTION, "保存函数", "保存当前函数解析式"},
    {IDC_TANGENT, "切线", "绘制函数的切线或割线"},
    {IDC_INTERSECT, "交点", "标记两个函数的交点"},
    {IDC_AREA, "面积", "计算两个函数构成的封闭区域的面积"},
    {IDC_ANIMATE, "AVI", "是否使用动态曲线变形"},
    {IDC_MORPH, "变形", "演示两条曲线的互化变形"},
    {IDC_MORPH_SPEED, "速度", "设置曲线变形的速度"},
    {IDC_MUSIC_CHOICE, "", "选择音乐曲目"},
    {IDC_MUSIC, "Music", "音乐欣赏"},
};

const ControlText* Find(int nId) {
    for (const ControlText& c : kControls)
        if (c.nId == nId) return &c;
    return nullptr;
}

} // namespace

QString ViewCaption(int nId) {
    const ControlText* p = Find(nId);
    return p ? QString::fromUtf8(p->pszCaption) : QString();
}

QString ViewTooltip(int nId) {
    const ControlText* p = Find(nId);
    return p ? QString::fromUtf8(p->pszTooltip) : QString();
}

QString ViewString(ViewText id) {
    switch (id) {
    case ViewText::ZoomUnit:
        return QStringLiteral("倍");
    case ViewText::FormulaLabel:
        return QStringLiteral("函数 Y=");
    case ViewText::XLabel:
        return QStringLiteral("X =");
    case ViewText::YLabel:
        return QStringLiteral("Y =");
    case ViewText::SettingsLabel:
        return QStringLiteral("<设置>");
    case ViewText::StarsLabel:
        return QStringLiteral("******");
    case ViewText::FunctionsLabel:
        return QStringLiteral("<功能>");
    case ViewText::Copyright:
        return QStringLiteral("© Calquor 教学软件");
    case ViewText::FormulaError:
        return QStringLiteral("函数式输入错误！");
    case ViewText::InputError:
        return QStringLiteral("输入错误!");
    case ViewText::ZeroZoom:
        return QString::fromUtf8(mappingtext::kZoomZero);
    case ViewText::CrossNeedsSaved:
        return QStringLiteral("求交点之前必须有保存了的函数！");
    case ViewText::AreaNeedsRegion:
        return QStringLiteral("求面积之前必须先用鼠标<双击> 封闭区域选定封闭区域！");
    case ViewText::AreaUndefined:
        return QStringLiteral("选定区域内函数没有定义，无法计算面积。");
    case ViewText::MorphNeedsSaved:
        return QStringLiteral("曲线变形之前必须有保存了的函数！");
    case ViewText::ZoomNotPositive:
        return QString::fromUtf8(mappingtext::kZoomNotPositive);
    case ViewText::NoValueAtX:
        return QStringLiteral("该点函数值不存在或超出范围");
    case ViewText::NoCrossInView:
        return QStringLiteral("在当前显示的范围内两个函数没有交点。");
    case ViewText::NoTangentValue:
        return QStringLiteral("该点函数值不存在，无法绘制切线。");
    case ViewText::NoTangentHere:
        return QStringLiteral("曲线在该点没有切线（该点是尖点、断点，或切线是竖直的）。");
    case ViewText::NoSecantValue:
        return QStringLiteral("割线经过的点函数值不存在，无法绘制割线。");
    case ViewText::OriginTooFar:
        return QString::fromUtf8(mappingtext::kOriginTooFar);
    }
    return QString();
}

QString AreaMessage(const QString& strArea) {
    return QStringLiteral("选定封闭曲线面积为：\n\n     ") + strArea;
}

QString NoRegionAtXMessage(const QString& strX) {
    return QStringLiteral("X = %1 不在两个相邻的交点之间，没有可以计算面积的封闭区域。\n\n"
                          "请在 X 框里输入两个交点之间的数，再按“面积”；"
                          "也可以用鼠标双击封闭区域。")
        .arg(strX);
}

QString MarkOffBoardMessage(const QString& strX, const QString& strY) {
    return QStringLiteral("点 (%1, %2) 不在绘图板的范围内，没有标记。").arg(strX, strY);
}

QString LineMessage(bool bSecant, const QString& strEquation, const QString& strSlope) {
    return (bSecant ? QStringLiteral("割线 %1，斜率 k = %2")
                    : QStringLiteral("切线 %1，斜率 k = %2"))
        .arg(strEquation, strSlope);
}

QStringList EraserSizes() {
    // The box is sorted, and a Chinese sorted list goes by pinyin: da, teda, xiao, zhong.
    return {QStringLiteral("大"), QStringLiteral("特大"), QStringLiteral("小"),
            QStringLiteral("中")};
}

QStringList MusicChoices() {
    return {QStringLiteral("1古典"), QStringLiteral("2流行"), QStringLiteral("3欢快")};
}

} // namespace calquor
