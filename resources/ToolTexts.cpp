// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ToolTexts.h"

namespace calquor {

QString ToolString(ToolText id) {
    switch (id) {
    case ToolText::RegionCaptureCaption:
        return QStringLiteral("精确截图");
    case ToolText::RegionCaptured:
        return QStringLiteral("已经把矩形区域内的图象复制到剪贴板上了！");
    case ToolText::FullCaptureCaption:
        return QStringLiteral("全屏截图");
    case ToolText::FullCaptured:
        return QStringLiteral("已经把全屏的图象复制到剪贴板上了！");
    case ToolText::CaptureTooSmall:
        return QStringLiteral("选定的区域太小（宽或高不足 3 个像素），没有复制任何图象。");
    case ToolText::CaptureOutside:
        return QStringLiteral("截图区域是空的或不在绘图板内，没有复制任何图象。");
    case ToolText::ClipboardFailed:
        return QStringLiteral("无法把图象放到剪贴板上，请再试一次。");
    case ToolText::FigureOutside:
        return QStringLiteral("图形的位置超出了绘图板的范围，没有画出。");
    case ToolText::ConicOutside:
        return QStringLiteral("按这些参数，曲线在绘图板内没有可画的部分。");
    case ToolText::TextOutside:
        return QStringLiteral("文字的位置超出了绘图板的范围，没有写出。");
    }
    return QString();
}

QString TextTooLongMessage(int nLimit) {
    return QStringLiteral("“请填入不多于%1个的字符。”").arg(nLimit);
}

} // namespace calquor
