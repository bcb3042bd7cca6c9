// SPDX-License-Identifier: GPL-3.0-or-later
// The hosted browser: one area that shows a page, a picture, an animation, a document or a video
// for a path. Navigate returns at once; loading goes on by itself. An empty path silences and
// empties the area (a music page stops playing).
#pragma once

#include <QString>
#include <QWidget>

class IWebPage;
class QMovie;

class CWebBrowser2 : public QWidget {
    Q_OBJECT
public:
    explicit CWebBrowser2(QWidget* pParent = nullptr);
    ~CWebBrowser2() override;

    void Navigate(const QString& strPath);
    // The path of the last Navigate ("" after an empty one).
    QString LocationPath() const { return m_strPath; }
    // True once the last path is shown (page loaded, picture or message page up).
    bool IsShown() const { return m_bShown; }

    // A picture that stands in the area while the next page or animation loads (an animation's
    // first frame, say); it goes once the page is ready. An empty path removes it.
    void SetStill(const QString& strImagePath);
    bool IsShowingStill() const;
    // The still set last ("" when none).
    QString StillPath() const;

    // What the area shows now: the web view, the PDF pane, the video pane, the message page or
    // the empty area. Tests look into it.
    QWidget* CurrentView() const;
    // The web view, once a page has needed it (nullptr before).
    IWebPage* WebPage() const;
    // The native animation playing in the area, when it shows one of the program's own movies
    // that way (nullptr otherwise).
    QMovie* NativeAnimation() const;
    // True while a presentation is being converted.
    bool IsConverting() const;

signals:
    // The last path is shown; bOk is false when a message page stands in for it.
    void Shown(bool bOk);

protected:
    QString m_strPath;
    bool m_bShown = false;

private:
    class Impl;
    Impl* m_pImpl = nullptr;
};
