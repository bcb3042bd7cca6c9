// SPDX-License-Identifier: GPL-3.0-or-later
// The help wizard: a page (the help page or the curriculum) and the demonstration video of the
// program's use, with "Play", "Close" and "刷新". The video plays in a window of its own. A video
// that is missing or cannot be played is told in one line beside the buttons.
#pragma once

#include "resources/ControlIds.h"

#include "platform/CDialog.h"

#include <QString>

class CWebBrowser2;
class Cmci;
class QLabel;

class CHelpWizardDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CHelpWizardDlg(QWidget* pParent = nullptr);

    using enum calquor::ids::helpwizard::Id;

    // The relative paths of the two pages and of the video under the base directory.
    static QString HelpPage();
    static QString CurriculumPage();
    static QString VideoPath();

    void OnPlay();
    void OnCloseVideo();
    void OnRefresh();
    // The line beside the buttons ("" when all is well).
    QString VideoMessage() const;

    QString m_strURL;
    CWebBrowser2* m_wndBrowser = nullptr;
    Cmci* m_wndVideo = nullptr;
    // The video's own window, shown by "Play", hidden by "Close".
    QWidget* m_pVideoWindow = nullptr;

protected:
    bool OnInitDialog() override;
    void done(int nResult) override;

private:
    void SetVideoMessage(const QString& strMessage);

    QLabel* m_pMessage = nullptr;
    QString m_strMessage;
};
