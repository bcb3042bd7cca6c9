// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up milestones for the benchmark (bench/startup/run.sh): with CALQUOR_STARTUP_TRACE=1 in
// the environment, each is written to standard error as "calquor-trace <event> <ms>", the time on
// the monotonic clock that the benchmark's own timer reads too. Without it nothing is written.
#pragma once

class QWidget;
class CWebBrowser2;

namespace calquor {

void TraceStartup(const char* pszEvent);
// Traces the event when the window is first painted on the screen (mapped and drawn).
void TraceFirstExposure(QWidget* pWindow, const char* pszEvent);
// Traces the event each time the area shows a page it was asked for (a native animation: when
// its first frame is painted).
void TracePageShown(CWebBrowser2* pBrowser, const char* pszEvent);

} // namespace calquor
