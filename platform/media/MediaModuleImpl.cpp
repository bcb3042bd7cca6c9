// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/MediaModuleImpl.h"

#include "platform/media/MediaPane.h"
#include "platform/media/PdfPane.h"
#include "platform/media/Printer.h"
#include "platform/media/Tone.h"

IMediaPane* CMediaModuleImpl::CreateMediaPane(bool bControls, QWidget* pParent,
                                              MediaPaneCallbacks callbacks) {
    auto* pPane = new CMediaPane(bControls, pParent);
    // The pane is the context: once it is deleted nothing more is called.
    if (callbacks.onFailed) QObject::connect(pPane, &CMediaPane::Failed, pPane, callbacks.onFailed);
    if (callbacks.onVideoSize)
        QObject::connect(pPane, &CMediaPane::VideoSizeChanged, pPane, callbacks.onVideoSize);
    if (callbacks.onStatusChanged)
        QObject::connect(pPane, &CMediaPane::StatusChanged, pPane, callbacks.onStatusChanged);
    return pPane;
}

IPdfPane* CMediaModuleImpl::CreatePdfPane(QWidget* pParent) {
    return new CPdfPane(pParent);
}

void CMediaModuleImpl::PlayTone(int nFrequency, int nMilliseconds) {
    platform::PlayTone(nFrequency, nMilliseconds);
}

IPrinter* CMediaModuleImpl::CreatePrinter() {
    return new CPrinter;
}

namespace platform {

IMediaModule* InProcessMediaModule() {
    static CMediaModuleImpl module;
    return &module;
}

} // namespace platform
