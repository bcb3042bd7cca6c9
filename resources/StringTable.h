// SPDX-License-Identifier: GPL-3.0-or-later
// The program's string table: every command's status-bar prompt and tooltip, the fixed texts of
// start-up and of the status bar, and the framework's standard rows in Chinese.
#pragma once

#include <QString>

// The whole row of an id ("prompt\ntooltip" for commands); empty when the table has no such row.
QString LoadString(int nId);
// The status-bar prompt: the text before "\n" (the whole row when there is no "\n").
QString Prompt(int nId);
// The toolbar tooltip: the text after "\n"; empty when the row has none.
QString Tooltip(int nId);

// Ids of the rows the shell reads by name.
enum StringId : int {
    IDP_OLE_INIT_FAILED = 100,
    IDP_FAILED_TO_CREATE = 102,
    IDP_SOCKETS_INIT_FAILED = 104,
    ID_INDICATOR_DATE = 123,
    ID_INDICATOR_TIME = 124,
    IDR_MAINFRAME = 128,
    AFX_IDS_APP_TITLE = 57344,
    AFX_IDS_IDLEMESSAGE = 57345,
    AFX_IDS_UNTITLED = 61443,
    AFX_IDS_OBJECT_MENUITEM = 61573,
    ID_INDICATOR_EXT = 59136,
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
    ID_INDICATOR_OVR = 59140,
    ID_INDICATOR_REC = 59141,
};
