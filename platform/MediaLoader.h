// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the media module the first time a video, a PDF or a tone is needed. Loading takes a few
// tens of milliseconds and always follows something the user did, so it is done at once.
#pragma once

#include "platform/MediaModule.h"

#include <QString>

namespace platform {

// The module, loaded now if it is not yet; nullptr with the reason when it cannot be loaded (the
// areas then say so in one line, and tones are silent). Only the first call tries.
IMediaModule* LoadMediaModuleNow(QString* pstrError = nullptr);

// The file the module is loaded from; empty when it is not found.
QString MediaModulePath();

// Tests that look into the panes' own classes link the module's code and hand it over here, so
// the panes they see are of their own types; nullptr stands for a machine without the module.
void SetMediaModuleForTests(IMediaModule* pModule);

} // namespace platform
