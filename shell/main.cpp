// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Platform.h"
#include "shell/BoardExport.h"
#include "shell/CMyApp.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    const CCommandLineInfo cmdInfo =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Answered before anything of Qt starts, so they need no display.
    if (cmdInfo.m_bHelp || cmdInfo.m_bVersion) {
        const std::string strText = cmdInfo.m_bHelp ? HelpText() : VersionText();
        std::fputs(strText.c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (!cmdInfo.m_strError.empty()) {
        std::fprintf(stderr, "%s\n", cmdInfo.m_strError.c_str());
        return 2;
    }
    if (cmdInfo.m_bExport) {
        // No window and no display: the board is drawn off the screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return RunExport(cmdInfo);
    }
    // The board is a picture of 706 x 442 pixels: on a dense screen every board pixel becomes a
    // square block of whole screen pixels, never a mix of one- and two-pixel rows.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Everything is drawn without OpenGL: the board is a picture, pages compose in software and
    // video converts its frames on the processor. Loading the driver anyway (Mesa's LLVM among
    // it) cost 35 MB once the first page showed. CALQUOR_WEB_GPU=1 lets pages use the GPU.
    if (qEnvironmentVariableIntValue("CALQUOR_WEB_GPU") == 0 &&
        qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
        // Read when drawing is first set up, at any time of the run, so it stays set.
        platform::SetOwnVariable("QT_XCB_GL_INTEGRATION", "none");
    }
    QApplication app(argc, argv);
    // One program per user and display: a window started while another runs hands its file to
    // that one and ends. Started to serve or to (un)register, nothing is shown, so nothing is
    // handed over either.
    CSingleInstance instance;
    const bool bShowsWindow = !cmdInfo.m_bRunEmbedded && !cmdInfo.m_bRunAutomated &&
                              cmdInfo.m_nShellCommand != CCommandLineInfo::AppRegister &&
                              cmdInfo.m_nShellCommand != CCommandLineInfo::AppUnregister;
    if (bShowsWindow) {
        QList<QByteArray> files;
        if (!cmdInfo.m_strFileName.empty())
            files << AbsoluteNativePath(QByteArray::fromStdString(cmdInfo.m_strFileName));
        switch (instance.Claim(files)) {
        case CSingleInstance::Role::First:
            break;
        case CSingleInstance::Role::HandedOver:
            return 0;
        case CSingleInstance::Role::Failed:
            std::fprintf(stderr, "%s\n", instance.ErrorText().toLocal8Bit().constData());
            // Never a second window beside a running one; without the means to tell, the
            // program still starts.
            if (instance.OtherIsRunning()) return 1;
            break;
        }
    }
    CMyApp theApp;
    QObject::connect(&instance, &CSingleInstance::FilesHanded, &app,
                     [&theApp](const QList<QByteArray>& files) { theApp.OnFilesHanded(files); });
    if (!theApp.InitInstance(QApplication::arguments())) return 1;
    if (!theApp.m_pMainWnd) return 0;
    // Asked to end once shown, and that moment passed during start-up already.
    if (theApp.m_bQuitWhenShown && theApp.m_bWasShown) return 0;
    return QApplication::exec();
}
