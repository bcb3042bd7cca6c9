#include "shell/CMyApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The board is a picture of 706 x 442 pixels: on a dense screen every board pixel becomes a
    // square block of whole screen pixels, never a mix of one- and two-pixel rows.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    CMyApp theApp;
    if (!theApp.InitInstance(QApplication::arguments())) return 1;
    if (!theApp.m_pMainWnd) return 0;
    // Asked to end once shown, and that moment passed during start-up already.
    if (theApp.m_bQuitWhenShown && theApp.m_bWasShown) return 0;
    return QApplication::exec();
}
