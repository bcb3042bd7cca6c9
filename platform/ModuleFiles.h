// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds the modules it opens on demand (the web engine, the media module).
#pragma once

#include <QString>

namespace platform {

// The absolute path of the module file of that name, or empty when none is found. Looked for in
// CALQUOR_PLUGIN_DIR when set, beside an installed program, then in the build tree.
QString FindModuleFile(const QString& strFileName);

} // namespace platform
