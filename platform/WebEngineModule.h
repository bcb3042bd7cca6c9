// SPDX-License-Identifier: GPL-3.0-or-later
// The contract between the program and its web-engine module. The module is the only part of the
// program linked with the web engine; it is opened with QPluginLoader the first time a page is
// shown, so starting the program costs neither the engine's time nor its memory. Only plain
// abstract classes and callbacks cross the boundary: the module needs no symbol of the program.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

// One engine view. The widget is a child of the parent given at creation and owns the view;
// deleting the widget ends the page (and any sound it plays).
class IWebPage {
public:
    virtual ~IWebPage() = default;
    virtual QWidget* Widget() = 0;
    // Starts showing a local page or picture. It is served from its folder's own site (see
    // PageSite.h): it reads files of that folder and below, reaches no network address and no
    // other folder, and keeps what it stores apart from pages of other folders. Returns the
    // address that loads.
    virtual QUrl ShowFile(const QString& strFile) = 0;
    // Starts playing a Flash movie in the program's player page inside the movie's folder's site.
    virtual QUrl PlayMovie(const QString& strMovie) = 0;
    // Empties the view and stops its sound.
    virtual void Blank() = 0;
    // Runs a script in the page; the result arrives later (never after the page is gone).
    virtual void RunJavaScript(const QString& strScript,
                               std::function<void(const QVariant&)> onResult) = 0;
};

struct WebPageCallbacks {
    // A load ended: bOk false when it failed; url is the address whose load ended.
    std::function<void(bool bOk, const QUrl& url)> onLoaded;
    // The page's title changed (generated pages report their state through it).
    std::function<void(const QString& strTitle)> onTitle;
    // The page's renderer process ended unexpectedly (crash, killed, out of memory).
    std::function<void()> onCrashed;
};

class IWebEngineModule {
public:
    virtual ~IWebEngineModule() = default;
    virtual IWebPage* CreatePage(QWidget* pParent, WebPageCallbacks callbacks) = 0;
};

#define CALQUOR_WEBENGINE_IID "org.calquor.WebEngineModule/2"
Q_DECLARE_INTERFACE(IWebEngineModule, CALQUOR_WEBENGINE_IID)
