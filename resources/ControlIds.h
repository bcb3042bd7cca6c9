// SPDX-License-Identifier: GPL-3.0-or-later
// The control ids of the program's windows, one table for the windows, their tests and the
// texts. Ids are unique within a window only (the form templates reuse numbers from window to
// window), so each window has a namespace of its own.
#pragma once

namespace calquor::ids {

// The board view's form.
namespace view {
enum Id : int {
    IDC_BOARD = 1000,
    // Mouse tools and their precise forms.
    IDC_POINT = 1103,
    IDC_PRECISE_POINT = 1114,
    IDC_LINE = 1095,
    IDC_PRECISE_LINE = 1115,
    IDC_SQUARE = 1104,
    IDC_PRECISE_SQUARE = 1116,
    IDC_RECTANGLE = 1096,
    IDC_PRECISE_RECTANGLE = 1117,
    IDC_CIRCLE = 1097,
    IDC_PRECISE_CIRCLE = 1118,
    IDC_ELLIPSE = 1099,
    IDC_PRECISE_ELLIPSE = 1119,
    IDC_PARABOLA = 1107,
    IDC_HYPERBOLA = 1108,
    IDC_TEXT = 1100,
    IDC_FONT = 1177,
    IDC_FREEHAND = 1098,
    IDC_ERASER = 1102,
    IDC_ERASER_SIZE = 1110,
    // Zoom, axes and clearing.
    IDC_ZOOM = 1056,
    IDC_CLEAR_BOARD = 1058,
    IDC_AXES = 1078,
    // The formula row under the board.
    IDC_DRAW = 1055,
    IDC_FORMULA = 1138,
    IDC_CLEAR_FORMULA = 1140,
    IDC_CALC_Y = 1139,
    IDC_VALUE_X = 1002,
    IDC_VALUE_Y = 1001,
    IDC_MARK = 1073,
    IDC_COPYRIGHT = 1112,
    // The settings and functions column.
    IDC_LOGO = 1179,
    IDC_LINE_COLOR = 1057,
    IDC_BACK_COLOR = 1064,
    IDC_LINE_STYLE = 1065,
    IDC_SAVE_FUNCTION = 1060,
    IDC_TANGENT = 1066,
    IDC_INTERSECT = 1059,
    IDC_AREA = 1061,
    IDC_ANIMATE = 1101,
    IDC_MORPH = 1062,
    IDC_MORPH_SPEED = 1063,
    // Music.
    IDC_MUSIC_PAGE = 1047,
    IDC_MUSIC_CHOICE = 1048,
    IDC_MUSIC_PLAYER = 1049,
    IDC_MUSIC = 1044,
};
} // namespace view

// "切线": tangent or secant.
namespace tangent {
enum Id : int {
    IDC_TANGENT = 1081,
    IDC_SECANT = 1082,
    IDC_TANGENT_X = 1084,
    IDC_SECANT_X1 = 1085,
    IDC_SECANT_X2 = 1086,
    IDC_LABEL_X = 1112,
    IDC_LABEL_X1 = 1111,
    IDC_LABEL_X2 = 1113,
    IDC_OK = 1079,
    IDC_CANCEL = 1080,
};
} // namespace tangent

// "坐标系": zoom, centre and the axes' look.
namespace axes {
enum Id : int {
    IDC_TRIG = 1093,
    IDC_CENTRE = 1092,
    IDC_CENTRE_X = 1090,
    IDC_CENTRE_Y = 1091,
    IDC_LABEL_X = 1112,
    IDC_LABEL_Y = 1111,
    IDC_SCALE = 1094,
    IDC_HIDE_AXES = 1178,
    IDC_BLACK_AXES = 1179,
    IDC_SHOW_COORDS = 1184,
    IDC_OK = 1088,
    IDC_CANCEL = 1089,
    IDC_DEFAULTS = 1072,
};
} // namespace axes

// "线条": line style and width.
namespace linestyle {
enum Id : int {
    IDC_SOLID = 1066,
    IDC_DASHED = 1067,
    IDC_DOTTED = 1068,
    IDC_THIN = 1069,
    IDC_MEDIUM = 1070,
    IDC_THICK = 1071,
    IDC_OK = 1051,
    IDC_CANCEL = 1176,
    IDC_DEFAULTS = 1072,
};
} // namespace linestyle

// "速度": the morph's pace.
namespace speed {
enum Id : int {
    IDC_FAST = 1061,
    IDC_NORMAL = 1062,
    IDC_SLOW = 1063,
    IDC_OK = 1051,
    IDC_CANCEL = 1065,
};
} // namespace speed

// "抛物线": the fields and radios the parabola's focus switches between.
namespace parabola {
enum Id : int {
    IDC_FOCUS_X = 1155,
    IDC_FOCUS_Y = 1156,
    IDC_P1 = 1149,
    IDC_P2 = 1153,
    IDC_P1_LABEL = 1112,
    IDC_P2_LABEL = 1111,
};
} // namespace parabola

// "文字": where and what to write.
namespace text {
enum Id : int {
    IDC_TEXT_X = 1102,
    IDC_TEXT_Y = 1103,
    IDC_TEXT = 1104,
    IDC_OK = 1107,
    IDC_CANCEL = 1106,
};
} // namespace text

// The calculator.
namespace calc {
enum Id : int {
    IDC_X = 1016,
    IDC_WINCALC = 1015,
    IDC_BACK = 1009,
    IDC_EXPR = 1011,
    IDC_CLEAR_EXPR = 1142,
    IDC_COMPUTE = 1013,
    IDC_ANSWER = 1014,
    IDC_DIVIDER = 1018,
    IDC_FX = 1012,
    IDC_CLEAR_EQUATION = 1027,
    IDC_SOLVE = 1019,
    IDC_X1 = 1017,
    IDC_VERIFY1 = 1041,
    IDC_X2 = 1020,
    IDC_VERIFY2 = 1043,
    IDC_X3 = 1022,
    IDC_VERIFY3 = 1042,
    IDC_X4 = 1023,
    IDC_VERIFY4 = 1044,
    IDC_LINEAR = 1021,
    IDC_DEGREES = 1150,   // the angle unit: degrees ...
    IDC_RADIANS = 1151,   // ... or radians
    IDC_TONES = 1152,     // "提示音": tones on or off
    IDC_ROOT_NOTE = 1153, // the line under the roots
};
} // namespace calc

// The linear-system solver.
namespace linear {
enum Id : int {
    IDC_ROWS = 1031,
    IDC_COLS = 1032,
    IDC_SET_ORDER = 1166,
    IDC_BACK = 1028,
    IDC_COMPUTE = 1021,
    IDC_CLEAR = 1040,
    IDC_VERIFY = 1042,
    // X1..X5 are IDC_SOLUTION1 + 0..4.
    IDC_SOLUTION1 = 1034,
};
} // namespace linear

// "修改解锁密码": the current password and the new one twice.
namespace changepassword {
enum Id : int {
    IDC_CURRENT = 1201,
    IDC_NEW = 1202,
    IDC_AGAIN = 1203,
    IDC_OK = 1,
    IDC_CANCEL = 2,
};
} // namespace changepassword

// The screen lock.
namespace lock {
enum Id : int {
    IDC_LOGO = 1053,
    IDC_PASSWORD = 1054,
    IDC_OK = 1051,
};
} // namespace lock

// "参与软件制作": the credits.
namespace credits {
enum Id : int {
    IDC_CREDITS = 1126,
    IDC_THANKS = 1139,
};
} // namespace credits

// A teaching window.
namespace teach {
enum Id : int {
    IDC_DRAW = 1004,
    IDC_COURSE = 1005,
    IDC_CALC = 1006,
    IDC_GUIDE = 1007,
    IDC_PATH = 1008,
    IDC_TEACH = 1009,
    IDC_BOARD = 1025,
    IDC_CLEAR = 1026,
    IDC_OPEN = 1029,
    IDC_MUSIC_SWF = 1043,
    IDC_MUSIC = 1044,
    IDC_MUSIC_PAGE = 1045,
    IDC_MUSIC_LIST = 1046,
    IDC_FULL_SCREEN = 1047,
};
} // namespace teach

// The help wizard.
namespace helpwizard {
enum Id : int {
    IDC_BROWSER = 1050,
    IDC_VIDEO = 1180,
    IDC_PLAY = 1181,
    IDC_CLOSE = 1182,
    IDC_REFRESH = 1183,
    IDC_VIDEO_MESSAGE = 1184,
    IDC_VIDEO_WINDOW = 1185,
    IDC_VIDEO_FULL_SCREEN = 1186,
};
} // namespace helpwizard

// The start dialog.
namespace start {
enum Id : int {
    IDC_DRAW = 1003,
    IDC_TEACH = 1004,
    IDC_CALC = 1005,
    IDC_HELP = 1006,
    IDC_BOTTOM_ANIM = 1019,
    IDC_TOP_ANIM = 1020,
};
} // namespace start

// "数值表": the table of values.
namespace valuetable {
enum Id : int {
    IDC_FROM = 1190,
    IDC_TO = 1191,
    IDC_STEP = 1192,
    IDC_DERIVATIVE = 1193,
    IDC_LIST = 1194,
    IDC_TABLE = 1195,
    IDC_COPY = 1196,
    IDC_SAVE_CSV = 1197,
    IDC_CLOSE = 1198,
};
} // namespace valuetable

// "新曲线": a parametric, polar or implicit curve, or an inequality's region.
namespace curve {
enum Id : int {
    IDC_KIND = 1260,
    IDC_FIRST = 1261,
    IDC_SECOND = 1262,
    IDC_FROM = 1263,
    IDC_TO = 1264,
    IDC_DASHED = 1265,
    IDC_COMPLEMENT = 1266,
    IDC_OK = 1267,
    IDC_CANCEL = 1268,
};
} // namespace curve

} // namespace calquor::ids
