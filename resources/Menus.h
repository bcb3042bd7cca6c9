// SPDX-License-Identifier: GPL-3.0-or-later
// The menus, the toolbar and the accelerator table of the main frame, kept as data the way the
// resource script holds them; the frame builds its widgets from these tables.
#pragma once

#include <Qt>
#include <vector>

struct MenuEntry {
    enum Kind { kItem, kSeparator, kPopup, kEnd };
    Kind eKind;
    int nId = 0;              // command id of an item
    const char* pszText = ""; // UTF-8, "&" marks the access key, "\t" starts the shortcut text
    bool bGrayed = false;     // marked inactive in the resource
};

enum MenuId : int { IDR_MAINFRAME_MENU = 128, IDR_CONTEXT_MENU = 105 };

// A menu as a flat list: kPopup opens a sub-menu, kEnd closes it. Empty for an unknown id.
const std::vector<MenuEntry>& LoadMenu(int nId);

// Toolbar 128 from left to right; 0 stands for a separator.
const std::vector<int>& LoadToolBar(int nId);
// The picture of a toolbar button in the resources (":/toolbar/..."), empty when none.
const char* ToolBarImage(int nCommand);

struct Accelerator {
    Qt::Key eKey;
    Qt::KeyboardModifiers modifiers;
    int nCommand;
};
// Accelerator table 128 of the main frame.
const std::vector<Accelerator>& LoadAccelerators(int nId);
// The command of a key press in table nTable, 0 when the key is not in it. Enter on the keypad
// counts as Enter; the keypad flag is ignored.
int FindAccelerator(int nTable, int nKey, Qt::KeyboardModifiers modifiers);

// Command ids the shell names.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_SAVE_IMAGE = 32901,
    ID_FILE_SEND_MAIL = 57612,
    ID_FILE_MRU_FILE1 = 57616,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_PASTE_SPECIAL = 57639,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_HELP_INDEX = 57671,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_OLE_INSERT_NEW = 57856,
    ID_OLE_EDIT_LINKS = 57857,
    ID_OLE_VERB_FIRST = 57872,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_CANCEL_EDIT_CNTR = 32768,
    ID_TEACH = 32771,
    ID_CALC = 32772,
    ID_HELP_WIZARD = 32773,
    ID_LOCK = 32775,
    ID_CURRICULUM = 32782,
    ID_CREDITS = 32783,
    ID_CAPTURE_REGION = 32784,
    ID_CAPTURE_FULL = 32785,
    ID_CAPTURE_PRECISE = 32787,
    ID_START_WIZARD = 32794,
    ID_REFRESH = 32795,
    ID_CHANGE_PASSWORD = 32796,
    ID_VIEW_PROJECTOR = 32820,
    ID_TONES = 32821,
    ID_VALUE_TABLE = 32830,
    ID_VIEW_FUNCTION_LIST = 32840,
    ID_CURVE_POINTS = 32841,
    ID_NEW_PARAMETRIC = 32850,
    ID_NEW_POLAR = 32851,
    ID_NEW_IMPLICIT = 32852,
    ID_NEW_INEQUALITY = 32853,
    ID_VIEW_PARAMETERS = 32854,
    ID_MUSIC = 1044,
    ID_DRAW_FUNCTION = 1055,
    ID_CLEAR_BOARD = 1058,
    ID_SAVE_FUNCTION = 1060,
    ID_COMPUTE_Y = 1139,
};
