// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching area: courseware or any file in a large view, the board text for notes, buttons to
// the board, the calculator and the help wizard, and a music corner of its own. Every request
// makes a new window; an ended window stops its music and is destroyed. The window can be
// resized, maximised and shown full screen; the courseware fills what the controls leave.
#pragma once

#include "resources/ControlIds.h"

#include "calculator/CCalcDlg.h"
#include "platform/CDialog.h"
#include "platform/Lazy.h"
#include "shell/CHelpWizardDlg.h"
#include "shell/CMusicCorner.h"

#include <QMargins>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class CWebBrowser2;
class QComboBox;
class QLayout;
class QLineEdit;
class QPlainTextEdit;

class CTeachDlg : public platform::CDialog {
    Q_OBJECT
public:
    // A new teaching window, owned by the main window (pOwner), shown at once.
    static CTeachDlg* CreateNew(QWidget* pOwner);

    using enum calquor::ids::teach::Id;

    // The default courseware under the base directory.
    static QString DefaultCourse();

    // The notes of the lesson's teaching windows: those of the open windows and those kept from
    // closed ones, which the next new windows take up (one each) instead of the banner. A lesson
    // saves them and gives them back when it is opened.
    static std::vector<std::string> LessonNotes();
    static void SetLessonNotes(const std::vector<std::string>& notes);

    // The exchange of the two text fields and the music list: both strings move together.
    bool UpdateData(bool bSaveAndValidate = true);

    void OnDraw();
    void OnCalc();
    void OnGuide();
    void OnTeach();
    void OnOpenFile();
    void OnClearBoard();
    void OnMusic();
    // The courseware alone on the whole screen (F11, "全屏"), or back; Escape comes back too.
    void OnFullScreen();
    bool IsShowingFullScreen() const { return m_bFullScreen; }

    calquor::Lazy<CCalcDlg> m_dlgCalc;
    calquor::Lazy<CHelpWizardDlg> m_dlgHelp;
    char m_chMusic = '0';
    QString m_strCourse;
    QString m_strBoard;
    CWebBrowser2* m_wndCourse = nullptr;
    CWebBrowser2* m_wndMusicSwf = nullptr;
    CWebBrowser2* m_wndMusicPage = nullptr;
    QComboBox* m_cbMusic = nullptr;
    std::unique_ptr<CMusicCorner> m_pMusic;

protected:
    explicit CTeachDlg(QWidget* pOwner);
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void done(int nResult) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    // Size and place of a new window: below the main window's bars, a step from the last one.
    void Place(QWidget* pOwner);

    QLineEdit* m_pPathEdit = nullptr;
    std::vector<QLayout*> m_controls;
    QMargins m_marginsNormal;
    bool m_bFullScreen = false;
    bool m_bWasMaximized = false;
    QPlainTextEdit* m_pBoardEdit = nullptr;
    bool m_bEnded = false;
};
