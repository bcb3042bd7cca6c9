#include "ViewTexts.h"

#include <QStringList>

namespace calquor {

namespace {

struct ControlText {
    int nId;
    const char* pszCaption;
    const char* pszTooltip;
};

// Every captioned or tooltipped control of the board view. A bitmap button keeps its caption
// for accessibility although it shows its image.
constexpr ControlText kControls[] = {
    {1103, "点", "点"},
    {1114, "精确定点", "精确画点"},
    {1095, "画线", "画线"},
    {1115, "精确定线", "精确画线"},
    {1104, "正方形", "正方形"},
    {1116, "精确定正方形", "精确画正方形"},
    {1096, "矩形", "矩形"},
    {1117, "精确定矩形", "精确画矩形"},
    {1097, "圆", "圆"},
    {1118, "精确定圆", "精确画圆"},
    {1099, "椭圆", "椭圆"},
    {1119, "精确定椭圆", "精确画椭圆"},
    {1107, "抛物线", "抛物线"},
    {1108, "双曲线", "双曲线"},
    {1100, "文字", "文字"},
    {1177, "字体", "设置字体"},
    {1098, "随手画", "随手画"},
    {1102, "橡皮擦", "橡皮擦"},
    {1110, "", "橡皮擦的大小"},
    {1056, "", "设置坐标系的缩放倍数"},
    {1058, "清屏", "清空绘图区域"},
    {1078, "坐标系", "修改坐标系"},
    {1055, "绘图", "绘制函数图象"},
    {1138, "", "输入函数解析式"},
    {1140, "清空", "清空函数解析式"},
    {1139, "计算 Y", "计算函数解析式"},
    {1073, "标记", "标记点(X,Y)的坐标"},
    {1179, "Calquor", "Calquor 教学软件，由 Calquor 工作室制作"},
    {1057, "颜色", "设置线条颜色"},
    {1064, "背景", "设置背景颜色"},
    {1065, "线条", "设置线条样式"},
    {1060, "保存函数", "保存当前函数解析式"},
    {1066, "切线", "绘制函数的切线或割线"},
    {1059, "交点", "标记两个函数的交点"},
    {1061, "面积", "计算两个函数构成的封闭区域的面积"},
    {1101, "AVI", "是否使用动态曲线变形"},
    {1062, "变形", "演示两条曲线的互化变形"},
    {1063, "速度", "设置曲线变形的速度"},
    {1048, "", "选择音乐曲目"},
    {1044, "Music", "音乐欣赏"},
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
        return QStringLiteral("缩放倍数不能为0，请输入一个非零的数。");
    case ViewText::CrossNeedsSaved:
        return QStringLiteral("求交点之前必须有保存了的函数！");
    case ViewText::AreaNeedsRegion:
        return QStringLiteral("求面积之前必须先用鼠标<双击> 封闭区域选定封闭区域！");
    case ViewText::AreaUndefined:
        return QStringLiteral("选定区域内函数没有定义，无法计算面积。");
    case ViewText::MorphNeedsSaved:
        return QStringLiteral("曲线变形之前必须有保存了的函数！");
    }
    return QString();
}

QString AreaMessage(const QString& strArea) {
    return QStringLiteral("选定封闭曲线面积为：\n\n     ") + strArea;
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
