// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of lessons as files: opening, saving, the save prompt, pictures, printing and the
// command-line export (UTF-8). "%1" is the file's name.
#pragma once

namespace calquor::doctext {

// File dialogs.
inline constexpr const char* kFilter = "Calquor文件 (*.vek)";
inline constexpr const char* kAllFiles = "所有文件 (*)";
inline constexpr const char* kPictureFilter = "图片 (*.png *.jpg *.jpeg *.svg *.bmp)";
inline constexpr const char* kPngFilter = "PNG 图片 (*.png)";
// 另存为图片: a PNG of the screen's size, or an SVG drawing.
inline constexpr const char* kBoardPictureFilter = "PNG 图片 (*.png);;SVG 矢量图 (*.svg)";
inline constexpr const char* kOpenCaption = "打开";
inline constexpr const char* kSaveAsCaption = "另存为";
inline constexpr const char* kSaveImageCaption = "另存为图片";
inline constexpr const char* kInsertCaption = "插入新对象";

// The prompt before a changed lesson is closed: yes saves, no discards, cancel keeps it open.
inline constexpr const char* kAskToSave = "是否保存对“%1”的修改？";

// Opening refused; the board stays as it was.
inline constexpr const char* kCannotRead = "无法打开“%1”：文件不存在或不能读取。";
inline constexpr const char* kNotLesson = "无法打开“%1”：这不是 Calquor 文件。";
inline constexpr const char* kDamaged = "无法打开“%1”：文件已损坏或不完整。";
inline constexpr const char* kTooLarge = "无法打开“%1”：文件中的内容大得不合理，可能已损坏。";
inline constexpr const char* kUnsafeName = "无法打开“%1”：文件中含有不安全的路径名。";
inline constexpr const char* kNewerVersion =
    "无法打开“%1”：它由更新版本的 Calquor 保存（格式版本 %2），请升级本程序。";
inline constexpr const char* kBadPicture = "无法打开“%1”：文件中的绘图板图片已损坏或大小不对。";
inline constexpr const char* kBadScene = "无法打开“%1”：文件中绘图板上的对象已损坏或多得不合理。";
inline constexpr const char* kBadSetting = "无法打开“%1”：文件中的设置“%2”无效。";
inline constexpr const char* kBadSettingWhy = "无法打开“%1”：文件中的设置“%2”无效：%3";

// Saving failed; an existing file keeps its old content.
inline constexpr const char* kCannotSave =
    "无法保存“%1”。原有文件保持不变。请检查磁盘空间和写入权限。";
inline constexpr const char* kCannotSaveImage = "无法保存图片“%1”。请检查磁盘空间和写入权限。";
// Saving onto a name that is not a regular file: nothing is written there.
inline constexpr const char* kNotRegularTarget =
    "无法保存“%1”：它不是普通文件（而是设备、管道、套接字或文件夹），不能用文件替换它。";
inline constexpr const char* kNoPrinting = "无法打印：本机缺少打印组件（calquor_media）。";

// Inserting a picture.
inline constexpr const char* kBadImage = "无法读取图片“%1”。支持的格式有 PNG、JPEG、SVG 和 BMP。";
inline constexpr const char* kPictureNotAFile =
    "“%1”不是普通文件（而是设备、管道或套接字），不能作为图片插入。";
inline constexpr const char* kPictureTooLarge = "图片文件“%1”太大（%2 MB），最大只能是 %3 MB。";
inline constexpr const char* kPlacePicture = "在绘图板上单击要放置图片的位置；按 Esc 取消";

// The printed page's caption.
inline constexpr const char* kCaptionFormula = "Y = %1";
inline constexpr const char* kCaptionSaved = "保存的函数：Y = %1";
inline constexpr const char* kCaptionDate = "日期：%1";

// The command-line export (one line each, on the error stream). "%1" is the option or value.
inline constexpr const char* kExportWriteFailed = "calquor: 无法写入“%1”。";
inline constexpr const char* kExportNotRegular =
    "calquor: “%1”不是普通文件（而是设备、管道、套接字或文件夹），不写入。";
inline constexpr const char* kArgMissingValue = "calquor: 选项 %1 缺少参数。";
inline constexpr const char* kArgUnknown = "calquor: 不认识的选项 %1。";
inline constexpr const char* kArgTwice = "calquor: 选项 %1 只能给一次。";
inline constexpr const char* kArgNeedsExport = "calquor: 选项 %1 只能与 --export 一起使用。";
inline constexpr const char* kArgNeedsFormula = "calquor: 选项 %1 只能与 --formula 一起使用。";
inline constexpr const char* kArgBadZoom = "calquor: --zoom 需要一个正数，“%1”不是。";
// "%1" the option, "%2" its value, "%3" the reason the board's zoom field gives too.
inline constexpr const char* kArgBadValueWhy = "calquor: %1 “%2”无效：%3";
inline constexpr const char* kArgBadCentre = "calquor: --centre 需要“X,Y”形式的两个数，“%1”不是。";
inline constexpr const char* kArgNoSource = "calquor: --export 需要一个 Calquor 文件或 --formula。";
inline constexpr const char* kArgTwoSources =
    "calquor: --export 只能导出一个来源：文件“%1”或 --formula，不能两个都给。";
inline constexpr const char* kArgExtra = "calquor: 多余的参数“%1”。";
inline constexpr const char* kArgBadSize =
    "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“%1”不是。";

} // namespace calquor::doctext
