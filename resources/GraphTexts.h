// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the graphing toolkit (UTF-8): the labels of notable points, the legend, the table
// of values and its messages. Shared by the board's core, its renderer and its dialogs.
#pragma once

namespace calquor::texts {

// Labels of marks: the kind, then the coordinates "(2, −1)".
inline constexpr const char* kMaximum = "极大值";
inline constexpr const char* kMinimum = "极小值";
inline constexpr const char* kInflection = "拐点";

// The legend's lines: "y = x*x-2", the derivatives "y = (x*x-2)′" and "y = (x*x-2)″", a
// parametric curve "x = cos(t), y = sin(t)" and a polar one "r = 2".
inline constexpr const char* kLegendCurve = "y = %s";
inline constexpr const char* kLegendDerivative1 = "y = (%s)′";
inline constexpr const char* kLegendDerivative2 = "y = (%s)″";
inline constexpr const char* kLegendParametric = "x = %s, y = %s";
inline constexpr const char* kLegendPolar = "r = %s";

// The table of values.
inline constexpr const char* kValueTableCaption = "数值表";
inline constexpr const char* kValueTableMenu = "数值表(&V)...";
inline constexpr const char* kValueTablePrompt =
    "列出当前函数和保存的函数在一段 x 上的数值\n数值表";
inline constexpr const char* kTableFrom = "从";
inline constexpr const char* kTableTo = "到";
inline constexpr const char* kTableStep = "步长";
inline constexpr const char* kTableDerivative = "导数";
inline constexpr const char* kTableCopy = "复制";
inline constexpr const char* kTableSaveCsv = "保存为 CSV…";
inline constexpr const char* kTableClose = "关闭";
inline constexpr const char* kTableList = "列表";
inline constexpr const char* kTableCsvFilter = "CSV 表格 (*.csv)";
// Column heads: x, a function "f(x) = x*x-2" (its name f, g, h, f4, f5 ...) and its derivative
// "f′(x)". A cell without a value shows kTableNoValue (and stays empty in copies and files).
inline constexpr const char* kTableX = "x";
inline constexpr const char* kTableFunctionHead = "%s(x) = %s";
inline constexpr const char* kTableDerivativeHead = "%s′(x)";
inline constexpr const char* kTableNoValue = "—";
// Messages ("%1" ... as QString::arg fills them).
inline constexpr const char* kTableNoFunction = "没有可以列表的函数：请先在“函数 Y=”中输入函数。";
inline constexpr const char* kTableNotNumber = "“%1”应当是一个数，例如 -2、0.5 或 pi/2。";
inline constexpr const char* kTableStepNotPositive = "步长必须是正数。";
inline constexpr const char* kTableFromAfterTo = "“从”必须小于或等于“到”。";
inline constexpr const char* kTableTooManyRows =
    "从 %1 到 %2、步长 %3 共有 %4 行，数值表最多列出 %5 行；请加大步长或缩小范围。";
inline constexpr const char* kTableBadFormula = "函数式输入错误！%1：%2";
inline constexpr const char* kTableCopied = "已复制 %1 行到剪贴板。";
inline constexpr const char* kTableCannotSave = "无法保存“%1”。";

// The function list beside the board: its title, column heads, markers, actions (the buttons'
// short captions, then the full names of the row menu and of screen readers) and messages.
inline constexpr const char* kListTitle = "函数列表";
inline constexpr const char* kListDescription =
    "绘图板上的函数，每行一个：空格键显示或隐藏，F2 或双击编辑，Delete 删除，菜单键打开更多操作";
inline constexpr const char* kListHeadFunction = "函数";
inline constexpr const char* kListHeadMarker = "标记";
inline constexpr const char* kListCurrent = "当前";
inline constexpr const char* kListSaved = "保存";
inline constexpr const char* kListEmpty = "绘图板上还没有函数。输入函数式后按“绘图”。";
inline constexpr const char* kListLegend = "图例";
inline constexpr const char* kListLegendDescription = "在绘图板的右上角列出显示的函数和它们的颜色";
inline constexpr const char* kListEditShort = "编辑";
inline constexpr const char* kListColourShort = "颜色";
inline constexpr const char* kListPenShort = "线型";
inline constexpr const char* kListShowShort = "显隐";
inline constexpr const char* kListDeleteShort = "删除";
inline constexpr const char* kListSetCurrentShort = "当前";
inline constexpr const char* kListSetSavedShort = "保存";
inline constexpr const char* kListDerivative1Short = "f′";
inline constexpr const char* kListDerivative2Short = "f″";
inline constexpr const char* kListCurvePointsShort = "极值";
inline constexpr const char* kListEdit = "编辑函数式";
inline constexpr const char* kListColour = "颜色…";
inline constexpr const char* kListPen = "线型";
inline constexpr const char* kListShow = "显示";
inline constexpr const char* kListDelete = "删除";
inline constexpr const char* kListSetCurrent = "设为当前函数";
inline constexpr const char* kListSetSaved = "设为保存的函数";
inline constexpr const char* kListDerivative1 = "画导数 f′";
inline constexpr const char* kListDerivative2 = "画二阶导数 f″";
inline constexpr const char* kListCurvePoints = "极值点与拐点";
// The pen menu: the styles in the order of Pen::nStyle, then the widths.
inline constexpr const char* kListPenStyles[] = {"实线", "虚线", "点线", "点划线"};
inline constexpr const char* kListPenWidth = "线宽 %1";
// "极值点与拐点" finds nothing in view.
inline constexpr const char* kNoCurvePoints = "在当前视图中，y = %1 没有极值点和拐点。";
// New curves ("新曲线"): the dialog's kinds, labels and options, and its messages ("%1" ... as
// QString::arg fills them).
inline constexpr const char* kCurveCaption = "新曲线";
inline constexpr const char* kCurveKindLabel = "类型";
inline constexpr const char* kCurveParametric = "参数方程";
inline constexpr const char* kCurvePolar = "极坐标方程";
inline constexpr const char* kCurveImplicit = "隐函数";
inline constexpr const char* kCurveInequality = "不等式";
inline constexpr const char* kCurveXOfT = "x(t) =";
inline constexpr const char* kCurveYOfT = "y(t) =";
inline constexpr const char* kCurveROfTheta = "r(θ) =";
inline constexpr const char* kCurveEquation = "方程";
inline constexpr const char* kCurveTFrom = "t 从";
inline constexpr const char* kCurveThetaFrom = "θ 从";
inline constexpr const char* kCurveTo = "到";
inline constexpr const char* kCurveDashed = "虚线边界";
inline constexpr const char* kCurveComplement = "显示不成立的部分";
inline constexpr const char* kCurveOk = "确定";
inline constexpr const char* kCurveCancel = "取消";
// Examples shown in the empty fields.
inline constexpr const char* kCurveExampleX = "cos(t)";
inline constexpr const char* kCurveExampleY = "sin(t)";
inline constexpr const char* kCurveExampleR = "2*cos(3*θ)";
inline constexpr const char* kCurveExampleEquation = "x^2+y^2=4";
inline constexpr const char* kCurveExampleInequality = "y < x^2";
inline constexpr const char* kCurveEmpty = "请输入“%1”。";
inline constexpr const char* kCurveBadFormula = "“%1”输入错误！%2";
inline constexpr const char* kCurveNotNumber = "“%1”应当是一个数，例如 0、-pi 或 2*pi。";
inline constexpr const char* kCurveFromNotBelowTo = "“从”必须小于“到”。";
inline constexpr const char* kCurveRangeTooWide =
    "范围太大：起点和终点都应在 -%1 到 %1 之间，两者相差不超过 %2。";
inline constexpr const char* kCurveNotEquation = "方程只能有一个“=”，例如 x^2+y^2=4 或 y^2=x^3-x。";
inline constexpr const char* kCurveNotInequality =
    "无法识别这个不等式。请写成 y < x^2、x^2+y^2 <= 4 或 x-1 <= y <= x+1 这样的形式。";
// The menu items and their prompts.
inline constexpr const char* kCurveMenuParametric = "参数方程(&P)…";
inline constexpr const char* kCurveMenuPolar = "极坐标方程(&R)…";
inline constexpr const char* kCurveMenuImplicit = "隐函数(&F)…";
inline constexpr const char* kCurveMenuInequality = "不等式(&Q)…";

// The parameter sliders: one row per parameter of the board's formulas.
inline constexpr const char* kSlidersCaption = "参数";
inline constexpr const char* kSlidersMenu = "参数滑块(&P)";
inline constexpr const char* kSliderFrom = "从";
inline constexpr const char* kSliderTo = "到";
inline constexpr const char* kSliderStep = "步长";
inline constexpr const char* kSliderPlay = "播放";
inline constexpr const char* kSliderPause = "暂停";
inline constexpr const char* kSliderOnce = "一次";
inline constexpr const char* kSliderLoop = "循环";
inline constexpr const char* kSliderBounce = "往返";
inline constexpr const char* kSliderSlow = "慢";
inline constexpr const char* kSliderMedium = "中";
inline constexpr const char* kSliderFast = "快";
// Names and descriptions for screen readers ("%1": the parameter's name).
inline constexpr const char* kSliderName = "参数 %1";
inline constexpr const char* kSliderValueName = "参数 %1 的值";
inline constexpr const char* kSliderFromName = "参数 %1 的最小值";
inline constexpr const char* kSliderToName = "参数 %1 的最大值";
inline constexpr const char* kSliderStepName = "参数 %1 的步长";
inline constexpr const char* kSliderPlayName = "播放或暂停参数 %1 的动画（空格键）";
inline constexpr const char* kSliderModeName = "参数 %1 的动画方式";
inline constexpr const char* kSliderSpeedName = "参数 %1 的动画速度";
// Messages.
inline constexpr const char* kSliderNotNumber = "参数 %1 的“%2”应当是一个数，例如 -5、0.1 或 pi。";
inline constexpr const char* kSliderFromNotBelowTo = "参数 %1 的“从”必须小于“到”。";
inline constexpr const char* kSliderStepNotPositive =
    "参数 %1 的步长必须是正数，并且不大于“从”到“到”的距离。";
inline constexpr const char* kSliderTooLarge = "参数 %1 的数值应在 -%2 到 %2 之间。";

} // namespace calquor::texts
