// SPDX-License-Identifier: GPL-3.0-or-later
// The media module's code: video areas, PDF panes, tones and printers. Built into the module that
// the program opens on demand, and into tests that look into the panes' own classes.
#pragma once

#include "platform/MediaModule.h"

class CMediaModuleImpl : public IMediaModule {
public:
    IMediaPane* CreateMediaPane(bool bControls, QWidget* pParent,
                                MediaPaneCallbacks callbacks) override;
    IPdfPane* CreatePdfPane(QWidget* pParent) override;
    void PlayTone(int nFrequency, int nMilliseconds) override;
    IPrinter* CreatePrinter() override;
};

namespace platform {
// One instance for the whole run, for a program that has the module's code built in.
IMediaModule* InProcessMediaModule();
} // namespace platform
