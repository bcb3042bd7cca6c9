// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Menus.h"

#include "resources/GraphTexts.h"

#include <map>

namespace {

using E = MenuEntry;

E Item(int nId, const char* pszText, bool bGrayed = false) {
    return {E::kItem, nId, pszText, bGrayed};
}
E Popup(const char* pszText) {
    return {E::kPopup, 0, pszText, false};
}
E Sep() {
    return {E::kSeparator, 0, "", false};
}
E End() {
    return {E::kEnd, 0, "", false};
}

const std::vector<MenuEntry> s_menuMain = {
    Popup("文件(&F)"),
    Item(57600, "新建(&N)\tCtrl+N"),
    Item(57601, "打开(&O)...\tCtrl+O"),
    Item(57603, "保存(&S)\tCtrl+S"),
    Item(57604, "另存为(&A)..."),
    Item(32901, "另存为图片(&I)..."),
    Sep(),
    Item(57607, "打印(&P)...\tCtrl+P"),
    Item(57609, "打印预览(&V)"),
    Item(57606, "打印设置(&R)..."),
    Sep(),
    Item(57612, "传送(&D)..."),
    Sep(),
    Item(57616, "最近文件", true),
    Sep(),
    Item(57665, "退出(&X)"),
    End(),
    Popup("编辑(&E)"),
    Item(57643, "撤消(&U)\tCtrl+Z"),
    Item(57644, "重做(&R)\tCtrl+Y"),
    Sep(),
    Item(57635, "剪切(&T)\tCtrl+X"),
    Item(57634, "复制(&C)\tCtrl+C"),
    Item(57637, "粘贴(&P)\tCtrl+V"),
    Item(57639, "选择性粘贴(&S)..."),
    Sep(),
    Item(57856, "插入新对象(&N)..."),
    Item(57857, "链接(&K)..."),
    Item(57872, "<<用 OLE 谓词替换此处>>"),
    End(),
    Popup("查看(&V)"),
    Item(59392, "工具栏(&T)"),
    Item(59393, "状态栏(&S)"),
    Item(32820, "放大显示(&Z)"),
    Item(32840, "函数列表(&L)"),
    Item(32854, calquor::texts::kSlidersMenu),
    End(),
    Popup("绘图工具(&D)"),
    Item(1055, "绘函数图象(&G)\tEnter"),
    Item(1100, "文字(&T)"),
    Item(1177, "字体(&N)..."),
    Item(1102, "橡皮擦(&E)"),
    Sep(),
    Item(1103, "画点(&P)"),
    Item(1095, "画线(&L)"),
    Item(1104, "画正方形(&Q)"),
    Item(1096, "画矩形(&R)"),
    Item(1097, "画圆(&C)"),
    Item(1099, "画椭圆(&O)"),
    Item(1098, "随手画(&F)"),
    Sep(),
    Item(1114, "精确绘点(&1)..."),
    Item(1115, "精确绘线(&2)..."),
    Item(1116, "精确绘正方形(&3)..."),
    Item(1117, "精确绘矩形(&4)..."),
    Item(1118, "精确绘圆(&5)..."),
    Item(1119, "精确绘椭圆(&6)..."),
    Item(1107, "精确绘抛物线(&7)..."),
    Item(1108, "精确绘双曲线(&8)..."),
    End(),
    Popup("特殊功能(&S)"),
    Item(1057, "线条颜色(&C)..."),
    Item(1064, "背景颜色(&B)..."),
    Item(1065, "线条样式(&L)..."),
    Sep(),
    Item(1060, "保存函数(&S)"),
    Item(1066, "绘制切线(&T)..."),
    Item(1139, "计算 Y(&Y)\tCtrl+Enter"),
    Item(1073, "标记(&K)\tCtrl+M"),
    Item(1059, "标记交点(&I)"),
    Item(1061, "计算面积(&A)"),
    Item(32830, "数值表(&Z)..."),
    Item(32841, "极值点与拐点(&J)"),
    Sep(),
    Item(32850, calquor::texts::kCurveMenuParametric),
    Item(32851, calquor::texts::kCurveMenuPolar),
    Item(32852, calquor::texts::kCurveMenuImplicit),
    Item(32853, calquor::texts::kCurveMenuInequality),
    Sep(),
    Item(1058, "清屏(&E)"),
    Item(1078, "修改坐标(&X)..."),
    Item(1140, "清空函数式(&D)"),
    Item(1062, "曲线变形(&M)"),
    Item(1063, "变形速度(&V)..."),
    Item(1044, "音乐欣赏(&U)"),
    End(),
    Popup("功能选项(&O)"),
    Item(32771, "教学(&J)"),
    Item(32772, "计算(&C)..."),
    Item(32782, "课程表(&K)..."),
    Item(32773, "帮助向导(&W)..."),
    Item(32795, "刷新(&R)\tF5"),
    Sep(),
    Item(32784, "区域截图(&A)"),
    Item(32787, "精确截图(&P)..."),
    Item(32785, "全屏截图(&F)"),
    Sep(),
    Item(32775, "锁机(&L)"),
    Item(32796, "修改解锁密码(&M)…"),
    Item(32821, "提示音(&T)"),
    End(),
    Popup("帮助(&H)"),
    Item(32794, "启动向导(&S)..."),
    Item(32773, "帮助向导(&W)..."),
    Item(57667, "帮助主题(&H)"),
    Sep(),
    Item(32783, "参与软件制作(&C)..."),
    Item(1179, "Calquor 封面(&L)"),
    Item(57664, "关于 Calquor(&A)..."),
    End(),
};

const std::vector<MenuEntry> s_menuContext = {
    Popup("_POPUP_"),
    Item(1058, "清屏", true),
    Item(1055, "绘函数图象"),
    Popup("绘图工具"),
    Item(1103, "画点"),
    Item(1095, "画线"),
    Item(1104, "画正方形"),
    Item(1096, "画矩形"),
    Item(1097, "画圆"),
    Item(1099, "画椭圆"),
    Item(1098, "随手画"),
    Sep(),
    Item(1114, "精确绘点"),
    Item(1115, "精确绘线"),
    Item(1116, "精确绘正方形"),
    Item(1117, "精确绘矩形"),
    Item(1118, "精确绘圆"),
    Item(1119, "精确绘椭圆"),
    Item(1107, "绘抛物线"),
    Item(1108, "绘双曲线"),
    Sep(),
    Item(1102, "橡皮擦"),
    End(),
    Sep(),
    Item(1060, "保存函数", true),
    Item(1057, "线条颜色"),
    Item(1065, "线条样式"),
    Item(1062, "曲线变形"),
    Item(1044, "音乐欣赏"),
    Popup("截取图象"),
    Item(32784, "区域截图"),
    Item(32787, "精确截图"),
    Item(32785, "全屏截图"),
    End(),
    Sep(),
    Item(1059, "交点"),
    Item(1061, "面积"),
    Item(1100, "文字"),
    End(),
};

const std::vector<int> s_toolBar = {
    57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0,
    32771, 32772, 32782, 0, 32784, 32773, 32775, 0, 57664, 57669,
};

const std::map<int, const char*> s_toolBarImages = {
    {57600, ":/toolbar/new.png"},         {57601, ":/toolbar/open.png"},
    {57603, ":/toolbar/save.png"},        {57635, ":/toolbar/cut.png"},
    {57634, ":/toolbar/copy.png"},        {57637, ":/toolbar/paste.png"},
    {57607, ":/toolbar/print.png"},       {32771, ":/toolbar/teach.png"},
    {32772, ":/toolbar/calc.png"},        {32782, ":/toolbar/curriculum.png"},
    {32784, ":/toolbar/capture.png"},     {32773, ":/toolbar/wizard.png"},
    {32775, ":/toolbar/lock.png"},        {57664, ":/toolbar/about.png"},
    {57669, ":/toolbar/contexthelp.png"},
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

const std::vector<Accelerator> s_accel = {
    {Qt::Key_N, kCtrl, 57600},      {Qt::Key_O, kCtrl, 57601},
    {Qt::Key_S, kCtrl, 57603},      {Qt::Key_P, kCtrl, 57607},
    {Qt::Key_Z, kCtrl, 57643},      {Qt::Key_Backspace, kAlt, 57643},
    {Qt::Key_Y, kCtrl, 57644},      {Qt::Key_Z, kCtrl | kShift, 57644},
    {Qt::Key_X, kCtrl, 57635},      {Qt::Key_Delete, kShift, 57635},
    {Qt::Key_C, kCtrl, 57634},      {Qt::Key_Insert, kCtrl, 57634},
    {Qt::Key_V, kCtrl, 57637},      {Qt::Key_Insert, kShift, 57637},
    {Qt::Key_Escape, kNone, 32768}, {Qt::Key_F1, kNone, 57670},
    {Qt::Key_F1, kShift, 57669},    {Qt::Key_F5, kNone, 32795},
    {Qt::Key_F6, kNone, 57680},     {Qt::Key_F6, kShift, 57681},
    {Qt::Key_Return, kNone, 1055},  {Qt::Key_Return, kCtrl, 1139},
    {Qt::Key_M, kCtrl, 1073},
};

} // namespace

const std::vector<MenuEntry>& LoadMenu(int nId) {
    static const std::vector<MenuEntry> s_none;
    if (nId == IDR_MAINFRAME_MENU) return s_menuMain;
    if (nId == IDR_CONTEXT_MENU) return s_menuContext;
    return s_none;
}

const std::vector<int>& LoadToolBar(int nId) {
    static const std::vector<int> s_none;
    return nId == 128 ? s_toolBar : s_none;
}

const char* ToolBarImage(int nCommand) {
    const auto it = s_toolBarImages.find(nCommand);
    return it == s_toolBarImages.end() ? "" : it->second;
}

const std::vector<Accelerator>& LoadAccelerators(int nId) {
    static const std::vector<Accelerator> s_none;
    return nId == 128 ? s_accel : s_none;
}

int FindAccelerator(int nTable, int nKey, Qt::KeyboardModifiers modifiers) {
    if (nKey == Qt::Key_Enter) nKey = Qt::Key_Return;
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    for (const Accelerator& accel : LoadAccelerators(nTable))
        if (accel.eKey == nKey && accel.modifiers == modifiers) return accel.nCommand;
    return 0;
}
