// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own animations (.swf in the data folder) each have a still picture beside them
// (the same name, .png): it stands in the area until the Flash player has its first frame, so
// that the start dialog, the lock and the music indicator never show an empty box meanwhile.
#pragma once

#include "platform/CWebBrowser2.h"
#include "platform/DataPaths.h"

#include <QString>

namespace calquor {

// strSwf is a relative data path such as "\image\calquor.swf".
inline void NavigateAnimation(CWebBrowser2* pView, const QString& strSwf) {
    QString strStill = strSwf;
    if (strStill.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        strStill.replace(strStill.size() - 4, 4, QStringLiteral(".png"));
    pView->SetStill(platform::DataPath(strStill));
    pView->Navigate(platform::DataPath(strSwf));
}

} // namespace calquor
