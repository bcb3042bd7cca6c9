// SPDX-License-Identifier: GPL-3.0-or-later
// The prompts of What's-This mode over the board view's controls.
#include "board/CVEKView.h"

#include "resources/StringTable.h"
#include "resources/ViewTexts.h"

void CVEKView::InitPrompts() {
    // What's-This mode shows each control's prompt from the string table, or its tooltip.
    for (QWidget* pChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool bId = false;
        const int nId = pChild->objectName().toInt(&bId);
        if (!bId) continue;
        QString strHelp = Prompt(nId);
        if (strHelp.isEmpty()) strHelp = calquor::ViewTooltip(nId);
        if (!strHelp.isEmpty()) pChild->setWhatsThis(strHelp);
    }
}
