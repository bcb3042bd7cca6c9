// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the board view: control captions, tooltips, labels and the view's messages.
#pragma once

#include <QString>
#include <QStringList>

namespace calquor {

// Caption and tooltip of a control of the board view, by control id; empty when it has none.
QString ViewCaption(int nId);
QString ViewTooltip(int nId);

enum class ViewText {
    ZoomUnit,     // "倍" after the zoom field
    FormulaLabel, // "函数 Y="
    XLabel,
    YLabel,
    SettingsLabel, // "<设置>"
    StarsLabel,    // "******"
    FunctionsLabel,
    Copyright,
    FormulaError,    // the formula cannot be plotted
    InputError,      // "计算 Y" cannot evaluate the formula
    ZeroZoom,        // a zoom of 0 was typed
    CrossNeedsSaved, // "交点" without a saved function
    AreaNeedsRegion, // "面积" before a region between two crossings was chosen
    AreaUndefined,   // a function has no value somewhere in the chosen region
    MorphNeedsSaved, // "变形" without a saved function
    ZoomNotPositive, // a negative zoom was typed
    NoValueAtX,      // "计算 Y" gives infinity or no number at X
    NoCrossInView,   // "交点" finds no crossing that lies on the board as shown
    NoTangentValue,  // "切线" at an X where the function has no value
    NoTangentHere,   // "切线" at a kink, a jump or a vertical tangent: no slope there
    NoSecantValue,   // a secant through an X where the function has no value
    OriginTooFar,    // "坐标系": the centre divided by the scale is beyond the numbers
};
QString ViewString(ViewText id);

// The message of "面积": the area, already formatted with "%f".
QString AreaMessage(const QString& strArea);
// "面积" without a double-clicked region, when X does not lie between two neighbouring crossings.
QString NoRegionAtXMessage(const QString& strX);
// "标记" at a point that lies off the board as shown: one line naming the point.
QString MarkOffBoardMessage(const QString& strX, const QString& strY);
// What "切线" writes beside its line: the equation ("y = 2x − 3") and the slope.
QString LineMessage(bool bSecant, const QString& strEquation, const QString& strSlope);

// The items of the two combo boxes, in the order the boxes list them.
QStringList EraserSizes();
QStringList MusicChoices();

} // namespace calquor
