// SPDX-License-Identifier: GPL-3.0-or-later
// The media module's entry: the program opens it with QPluginLoader the first time a video, a PDF,
// a tone or a printer is needed.
#include "platform/media/MediaModuleImpl.h"

#include <QObject>

class CMediaPlugin : public QObject, public CMediaModuleImpl {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CALQUOR_MEDIA_IID)
    Q_INTERFACES(IMediaModule)
};

#include "MediaPlugin.moc"
