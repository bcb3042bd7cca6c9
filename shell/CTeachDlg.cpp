// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CTeachDlg.h"

#include "platform/CWebBrowser2.h"
#include "platform/DataPaths.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "resources/ShellWindowTexts.h"
#include "resources/ViewTexts.h"
#include "shell/StartupTrace.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QString T(const char* psz) {
    return QString::fromUtf8(psz);
}

QString Banner() {
    return T(shellwnd::kBannerHead) + QString(shellwnd::kBannerSpaces, QLatin1Char(' ')) +
           T(shellwnd::kBannerTail);
}

CWebBrowser2* AddBrowser(QWidget* pParent, int nId, int x, int y, int w, int h) {
    auto* pBrowser = new CWebBrowser2(pParent);
    pBrowser->setObjectName(QString::number(nId));
    pBrowser->setGeometry(platform::DluRect(x, y, w, h));
    return pBrowser;
}

} // namespace

QString CTeachDlg::DefaultCourse() {
    return platform::DataPath(QStringLiteral("\\课件\\JX.ppt"));
}

CTeachDlg* CTeachDlg::CreateNew(QWidget* pOwner) {
    auto* pDlg = new CTeachDlg(pOwner);
    pDlg->OnInitDialog();
    // The window opens at the top left of the screen, over the main window.
    if (const QScreen* pScreen = pOwner ? pOwner->screen() : QGuiApplication::primaryScreen())
        pDlg->move(pScreen->availableGeometry().topLeft());
    pDlg->show();
    return pDlg;
}

CTeachDlg::CTeachDlg(QWidget* pOwner) : platform::CDialog(pOwner) {
    setObjectName(QStringLiteral("CTeachDlg"));
    setWindowTitle(T(shellwnd::kTeachCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::NonModal);
    SetDialogSize(395, 286);

    AddLabel(T(shellwnd::kTeachLabel), 12, 2, 40, 8);
    const struct {
        int nId;
        const char* pszText;
        int x, y, w, h;
        void (CTeachDlg::*pfn)();
    } buttons[] = {
        {IDC_DRAW, shellwnd::kDraw, 55, 1, 28, 10, &CTeachDlg::OnDraw},
        {IDC_CALC, shellwnd::kCalc, 92, 1, 27, 10, &CTeachDlg::OnCalc},
        {IDC_GUIDE, shellwnd::kGuide, 128, 1, 26, 10, &CTeachDlg::OnGuide},
        {IDC_TEACH, shellwnd::kTeach, 185, 0, 38, 12, &CTeachDlg::OnTeach},
        {IDC_OPEN, shellwnd::kOpen, 332, 0, 21, 12, &CTeachDlg::OnOpenFile},
        {IDC_CLEAR, shellwnd::kClear, 283, 269, 19, 12, &CTeachDlg::OnClearBoard},
        {IDC_MUSIC, shellwnd::kMusic, 361, 275, 32, 11, &CTeachDlg::OnMusic},
    };
    for (const auto& button : buttons) {
        QPushButton* pButton =
            AddButton(button.nId, T(button.pszText), button.x, button.y, button.w, button.h);
        connect(pButton, &QPushButton::clicked, this, [this, pfn = button.pfn] { (this->*pfn)(); });
    }
    m_pPathEdit = AddEdit(IDC_PATH, 223, 0, 108, 12);
    // Enter in the path field shows the path typed, like "教学".
    connect(m_pPathEdit, &QLineEdit::returnPressed, this, [this] { OnTeach(); });
    m_wndCourse = AddBrowser(this, IDC_COURSE, 13, 12, 367, 249);
    calquor::TraceFirstExposure(this, "teach-window");
    calquor::TracePageShown(m_wndCourse, "teach-page");
    AddLabel(T(shellwnd::kBoardLabel), 13, 270, 33, 8);
    m_pBoardEdit = new QPlainTextEdit(this);
    m_pBoardEdit->setObjectName(QString::number(IDC_BOARD));
    m_pBoardEdit->setGeometry(platform::DluRect(46, 264, 236, 19));
    m_pBoardEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wndMusicSwf = AddBrowser(this, IDC_MUSIC_SWF, 324, 266, 35, 15);
    m_cbMusic = new QComboBox(this);
    m_cbMusic->setObjectName(QString::number(IDC_MUSIC_LIST));
    m_cbMusic->addItems(calquor::MusicChoices());
    m_cbMusic->setGeometry(platform::DluRect(360, 262, 33, 12));
    m_wndMusicPage = AddBrowser(this, IDC_MUSIC_PAGE, 358, 274, 8, 7);
    // The music button lies over the tiny page, as in the window's template.
    Control(IDC_MUSIC)->raise();
    connect(m_cbMusic, &QComboBox::currentIndexChanged, this, [this] { OnMusic(); });
    m_pMusic = std::make_unique<CMusicCorner>(m_chMusic, m_cbMusic, m_wndMusicSwf, m_wndMusicPage);
}

bool CTeachDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strCourse = m_pPathEdit->text();
        m_strBoard = m_pBoardEdit->toPlainText();
    } else {
        m_pPathEdit->setText(m_strCourse);
        m_pBoardEdit->setPlainText(m_strBoard);
    }
    return true;
}

bool CTeachDlg::OnInitDialog() {
    m_strBoard = Banner();
    m_pMusic->OnOpen();
    if (m_strCourse.isEmpty()) m_strCourse = DefaultCourse();
    UpdateData(false);
    UpdateData(true);
    m_wndCourse->Navigate(m_strCourse);
    return true;
}

void CTeachDlg::OnDraw() {
    OnOK();
}

void CTeachDlg::OnOK() {
    EndDialog(platform::IDOK);
}

void CTeachDlg::OnCancel() {
    EndDialog(platform::IDCANCEL);
}

void CTeachDlg::done(int nResult) {
    if (m_bEnded) return;
    m_bEnded = true;
    // Nothing may play on from a window that can no longer be reached; the window and its views
    // are freed once the event that ended it is over.
    m_pMusic->Stop();
    platform::CDialog::done(nResult);
    deleteLater();
}

void CTeachDlg::keyPressEvent(QKeyEvent* pEvent) {
    // Enter does not end the window: in the path field it shows the path (returnPressed).
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) return;
    platform::CDialog::keyPressEvent(pEvent);
}

void CTeachDlg::OnCalc() {
    m_dlgCalc->DoModal();
}

void CTeachDlg::OnGuide() {
    m_dlgHelp->m_strURL = platform::DataPath(CHelpWizardDlg::HelpPage());
    m_dlgHelp->DoModal();
}

void CTeachDlg::OnTeach() {
    m_strCourse = DefaultCourse();
    UpdateData(true);
    m_wndCourse->Navigate(m_strCourse);
}

void CTeachDlg::OnOpenFile() {
    // Every file is listed: the area shows pages, pictures, documents and videos alike.
    const QString strChosen =
        platform::GetFileName(this, platform::FileDialogKind::Open, QString(), QString());
    if (!strChosen.isEmpty()) m_strCourse = strChosen;
    m_wndCourse->Navigate(m_strCourse);
    UpdateData(false);
}

void CTeachDlg::OnClearBoard() {
    m_strBoard.clear();
    UpdateData(false);
}

void CTeachDlg::OnMusic() {
    UpdateData(true);
    m_pMusic->Toggle();
    UpdateData(false);
}
