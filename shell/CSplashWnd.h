// SPDX-License-Identifier: GPL-3.0-or-later
// The splash picture: shown while the main window is made and on each click of the board's logo
// button, gone after a second or at the first key or mouse press of the program, which does
// nothing else. At most one exists; it frees itself.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    ~CSplashWnd() override;

    static void EnableSplashScreen(bool bEnable);
    static void ShowSplashScreen(QWidget* pOwner);
    static void HideSplashScreen();
    // The splash's look at the program's input: true when the event ended the splash and must go
    // no further.
    static bool PreTranslateAppMessage(QObject* pReceiver, QEvent* pEvent);
    // The one splash window, or nullptr.
    static CSplashWnd* Current();
    // Where the picture comes from; a picture that cannot be loaded means no splash.
    static QString& PicturePath();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    explicit CSplashWnd(QWidget* pOwner);
    bool Create(QWidget* pOwner);

    QPixmap m_bitmap;
    QTimer m_timer;
};
