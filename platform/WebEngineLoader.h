// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the web-engine module the first time a page needs it, a moment after the program's
// windows have painted, so the main window and the start dialog never wait for the engine.
#pragma once

#include "platform/WebEngineModule.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

namespace platform {

// False when pages must not use the engine: a test switched it off (Options::bNoWebEngine), the
// environment says CALQUOR_NO_WEBENGINE=1, or the program is built
// with the address sanitizer. Pages then show their path in a plain stand-in.
bool WebEngineEnabled();

// The engine's switches: those given (QTWEBENGINE_CHROMIUM_FLAGS) with the program's own that
// keep pages small added, unless the given ones already set them.
QByteArray WebEngineFlags(const QByteArray& given);

// True once the module is loaded (or failed to load) in this process.
bool WebEngineLoadAttempted();

// Calls fn with the module once it is loaded (right away when it already is), or with nullptr and
// a reason when it cannot be loaded. Nothing is called once pContext is gone.
void WhenWebEngineReady(QObject* pContext,
                        std::function<void(IWebEngineModule* pModule, const QString& strError)> fn);

// Loads the module now (tests and benchmarks); returns nullptr with the reason when it cannot.
IWebEngineModule* LoadWebEngineNow(QString* pstrError = nullptr);

} // namespace platform
