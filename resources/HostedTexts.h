// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the hosted browser and media control: the pages that stand in for a file that cannot
// be shown, the conversion of presentations, the paging and player buttons. %1 is a file name.
#pragma once

namespace hostedtext {

inline constexpr const char* kMissingTitle = "找不到文件";
inline constexpr const char* kMissingText =
    "找不到要显示的文件“%1”。\n请检查它是否还在原来的文件夹里。";
inline constexpr const char* kNotAFileText = "“%1”是一个文件夹，不是可以显示的文件。";
inline constexpr const char* kUnreadableText = "无法读取文件“%1”：没有读取它的权限。";
inline constexpr const char* kNotRegularText =
    "“%1”不是普通文件（而是设备、管道或套接字），不能显示。";
inline constexpr const char* kTooLargeText =
    "文件“%1”太大（%2 MB），不能显示：这类文件最大 %3 MB。";
inline constexpr const char* kRemoteText =
    "网址“%1”不会打开：教学区只显示本机上的文件，课件也不能连接网络。";

inline constexpr const char* kCannotShowTitle = "无法显示";
inline constexpr const char* kUnknownTypeText =
    "不知道如何显示文件“%1”。\n可以显示的有：网页、图片、Flash 动画、PDF、演示文稿、文档和视频。";
inline constexpr const char* kPageFailedText = "无法打开网页“%1”。";
inline constexpr const char* kPageCrashedText = "显示“%1”的网页组件意外停止了。请重新打开它。";
inline constexpr const char* kEngineMissingText =
    "无法载入网页组件，“%1”不能显示。\n请运行 scripts/setup.sh 安装 qt6-webengine。";
inline constexpr const char* kEngineOffText = "（网页显示已关闭）\n%1";

inline constexpr const char* kNotFlashText = "“%1”不是 Flash 动画文件（文件头不对），无法播放。";
inline constexpr const char* kFlashFailedText = "Flash 播放器无法播放“%1”：文件可能已损坏。";
inline constexpr const char* kRuffleMissingText =
    "无法播放 Flash 动画“%1”：没有找到 Flash 播放器 Ruffle。\n请运行 scripts/setup.sh 安装它。";

inline constexpr const char* kPdfFailedText = "无法显示 PDF 文件“%1”：%2";
inline constexpr const char* kPdfInvalid = "文件已损坏或不是 PDF 文件。";
inline constexpr const char* kPdfPassword = "文件有密码保护。";
inline constexpr const char* kPdfOther = "文件无法读取。";
inline constexpr const char* kPdfNoModule = "本机缺少显示 PDF 的组件（calquor_media）。";
inline constexpr const char* kPrevPage = "上一页";
inline constexpr const char* kNextPage = "下一页";
inline constexpr const char* kPageOf = "第 %1 / %2 页";

inline constexpr const char* kConvertingTitle = "正在准备课件";
inline constexpr const char* kConvertingText = "正在转换“%1”，第一次打开需要几秒钟……（已用 %2 秒）";
inline constexpr const char* kNoOfficeTitle = "需要安装 LibreOffice";
inline constexpr const char* kNoOfficeText =
    "要在这里显示演示文稿或文档“%1”，需要 LibreOffice 先把它转换成 PDF，\n"
    "但本机没有安装 LibreOffice。\n\n"
    "请让管理员安装：sudo apt-get install libreoffice-impress-nogui\n"
    "也可以用本机的默认程序打开这个文件。";
inline constexpr const char* kOpenWithDefault = "用默认程序打开";
inline constexpr const char* kOpenFailed = "没有能打开这个文件的默认程序。";
inline constexpr const char* kConvertTimeoutText =
    "转换“%1”超过了 %2 秒，已经停止。\n文件可能太大或已损坏。";
inline constexpr const char* kConvertFailedText =
    "无法转换“%1”：文件可能已损坏，或不是演示文稿或文档。";
inline constexpr const char* kConvertStartFailedText = "无法启动 LibreOffice 来转换“%1”。";

inline constexpr const char* kPlay = "播放";
inline constexpr const char* kPause = "暂停";
inline constexpr const char* kVideoMissing = "找不到视频文件“%1”。";
inline constexpr const char* kVideoNoName = "没有指定视频文件。";
inline constexpr const char* kVideoFailed = "无法播放视频“%1”：格式不受支持或文件已损坏。";
inline constexpr const char* kVideoNoBackend = "无法播放视频“%1”：本机缺少播放组件（GStreamer）。";
inline constexpr const char* kVideoNoModule =
    "无法播放视频“%1”：本机缺少播放组件（calquor_media）。";

} // namespace hostedtext
