// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CTeachDlg.h"

#include "platform/CWebBrowser2.h"
#include "platform/DataPaths.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "platform/WindowScale.h"
#include "resources/ShellWindowTexts.h"
#include "resources/ViewTexts.h"
#include "shell/StartupTrace.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <deque>

namespace {

QString T(const char* psz) {
    return QString::fromUtf8(psz);
}

QString Banner() {
    return T(shellwnd::kBannerHead) + QString(shellwnd::kBannerSpaces, QLatin1Char(' ')) +
           T(shellwnd::kBannerTail);
}

CWebBrowser2* AddBrowser(QWidget* pParent, int nId) {
    auto* pBrowser = new CWebBrowser2(pParent);
    pBrowser->setObjectName(QString::number(nId));
    return pBrowser;
}

// The window's size at scale 1: the size of its template.
constexpr QSize kTemplateSize(790, 572);

// The last window made: the next one opens a step down and right of it.
QPointer<CTeachDlg> g_pLastTeach;

// Notes of closed windows, oldest first, waiting for the next new windows.
std::deque<QString>& KeptNotes() {
    static std::deque<QString> s_notes;
    return s_notes;
}

} // namespace

QString CTeachDlg::DefaultCourse() {
    return platform::DataPath(QStringLiteral("\\课件\\JX.ppt"));
}

std::vector<std::string> CTeachDlg::LessonNotes() {
    std::vector<std::string> notes;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        auto* pTeach = qobject_cast<CTeachDlg*>(pWindow);
        if (!pTeach || pTeach->m_bEnded) continue;
        const QString strNotes = pTeach->m_pBoardEdit->toPlainText();
        if (!strNotes.isEmpty() && strNotes != Banner()) notes.push_back(strNotes.toStdString());
    }
    for (const QString& strNotes : KeptNotes())
        notes.push_back(strNotes.toStdString());
    return notes;
}

void CTeachDlg::SetLessonNotes(const std::vector<std::string>& notes) {
    KeptNotes().clear();
    for (const std::string& strNotes : notes)
        KeptNotes().push_back(QString::fromStdString(strNotes));
}

CTeachDlg* CTeachDlg::CreateNew(QWidget* pOwner) {
    auto* pDlg = new CTeachDlg(pOwner);
    pDlg->OnInitDialog();
    pDlg->Place(pOwner);
    pDlg->show();
    g_pLastTeach = pDlg;
    return pDlg;
}

void CTeachDlg::Place(QWidget* pOwner) {
    const QScreen* pScreen = pOwner ? pOwner->screen() : QGuiApplication::primaryScreen();
    if (!pScreen) return;
    // Below the main window's menu bar and toolbar, so its menus stay in reach; the window has
    // the size of its template at the windows' scale, or what the screen leaves below them.
    QRect rcRoom = pScreen->availableGeometry();
    if (auto* pMain = qobject_cast<QMainWindow*>(pOwner); pMain && pMain->centralWidget())
        rcRoom.setTop(std::max(rcRoom.top(), pMain->centralWidget()->mapToGlobal(QPoint()).y()));
    // Each new window a step down and right of the last, back at the start where it would leave
    // the screen: no window hides another one whole. The size leaves room for a few steps.
    const int nStep = QFontMetrics(font()).height() * 2;
    const QSize size = (kTemplateSize * platform::WindowScale())
                           .boundedTo(rcRoom.size() - QSize(3 * nStep, 3 * nStep));
    resize(size);
    QPoint pt = rcRoom.topLeft();
    if (g_pLastTeach && g_pLastTeach != this && g_pLastTeach->isVisible() &&
        !g_pLastTeach->isFullScreen()) {
        const QPoint ptNext = g_pLastTeach->pos() + QPoint(nStep, nStep);
        if (QRect(ptNext, size).bottom() <= rcRoom.bottom() &&
            QRect(ptNext, size).right() <= rcRoom.right() && ptNext.y() >= rcRoom.top())
            pt = ptNext;
    }
    move(pt);
}

CTeachDlg::CTeachDlg(QWidget* pOwner) : platform::CDialog(pOwner) {
    setObjectName(QStringLiteral("CTeachDlg"));
    setWindowTitle(T(shellwnd::kTeachCaption));
    // A window of its own that can be resized, maximised and shown full screen: the courseware
    // takes all the room the controls leave.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::NonModal);
    setSizeGripEnabled(true);

    const auto addButton = [this](int nId, const char* pszText, void (CTeachDlg::*pfn)()) {
        auto* pButton = new QPushButton(T(pszText), this);
        pButton->setObjectName(QString::number(nId));
        pButton->setAutoDefault(false);
        connect(pButton, &QPushButton::clicked, this, [this, pfn] { (this->*pfn)(); });
        return pButton;
    };
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(new QLabel(T(shellwnd::kTeachLabel), this));
    pTop->addWidget(addButton(IDC_DRAW, shellwnd::kDraw, &CTeachDlg::OnDraw));
    pTop->addWidget(addButton(IDC_CALC, shellwnd::kCalc, &CTeachDlg::OnCalc));
    pTop->addWidget(addButton(IDC_GUIDE, shellwnd::kGuide, &CTeachDlg::OnGuide));
    pTop->addStretch(1);
    pTop->addWidget(addButton(IDC_TEACH, shellwnd::kTeach, &CTeachDlg::OnTeach));
    m_pPathEdit = new QLineEdit(this);
    platform::TakeAnyLength(m_pPathEdit);
    m_pPathEdit->setObjectName(QString::number(IDC_PATH));
    m_pPathEdit->setAlignment(Qt::AlignCenter);
    m_pPathEdit->setAccessibleName(T(shellwnd::kCoursePathName));
    pTop->addWidget(m_pPathEdit, 3);
    pTop->addWidget(addButton(IDC_OPEN, shellwnd::kOpen, &CTeachDlg::OnOpenFile));
    QPushButton* pFull =
        addButton(IDC_FULL_SCREEN, shellwnd::kFullScreen, &CTeachDlg::OnFullScreen);
    pFull->setToolTip(T(shellwnd::kFullScreenTip));
    pTop->addWidget(pFull);
    // Enter in the path field shows the path typed, like "教学".
    connect(m_pPathEdit, &QLineEdit::returnPressed, this, [this] { OnTeach(); });
    m_wndCourse = AddBrowser(this, IDC_COURSE);
    m_wndCourse->setMinimumSize(platform::DluRect(0, 0, 120, 80).size());
    calquor::TraceFirstExposure(this, "teach-window");
    calquor::TracePageShown(m_wndCourse, "teach-page");

    auto* pBottom = new QHBoxLayout;
    auto* pBoardLabel = new QLabel(T(shellwnd::kBoardLabel), this);
    pBottom->addWidget(pBoardLabel);
    m_pBoardEdit = new QPlainTextEdit(this);
    m_pBoardEdit->setObjectName(QString::number(IDC_BOARD));
    m_pBoardEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes for the next control; Ctrl+Tab would be needed to type a tab.
    m_pBoardEdit->setTabChangesFocus(true);
    m_pBoardEdit->setFixedHeight(QFontMetrics(m_pBoardEdit->font()).lineSpacing() * 3 +
                                 2 * m_pBoardEdit->frameWidth() + 4);
    pBoardLabel->setBuddy(m_pBoardEdit);
    pBottom->addWidget(m_pBoardEdit, 1);
    pBottom->addWidget(addButton(IDC_CLEAR, shellwnd::kClear, &CTeachDlg::OnClearBoard));
    m_wndMusicSwf = AddBrowser(this, IDC_MUSIC_SWF);
    m_wndMusicSwf->setFixedSize(platform::DluRect(0, 0, 35, 15).size());
    pBottom->addWidget(m_wndMusicSwf);
    auto* pMusic = new QVBoxLayout;
    m_cbMusic = new QComboBox(this);
    m_cbMusic->setObjectName(QString::number(IDC_MUSIC_LIST));
    m_cbMusic->addItems(calquor::MusicChoices());
    pMusic->addWidget(m_cbMusic);
    pMusic->addWidget(addButton(IDC_MUSIC, shellwnd::kMusic, &CTeachDlg::OnMusic));
    pBottom->addLayout(pMusic);
    // The music page plays unseen; it has no room of its own in the window.
    m_wndMusicPage = AddBrowser(this, IDC_MUSIC_PAGE);
    m_wndMusicPage->setFixedSize(1, 1);
    pBottom->addWidget(m_wndMusicPage);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(m_wndCourse, 1);
    pLayout->addLayout(pBottom);
    m_controls = {pTop, pBottom};
    m_marginsNormal = pLayout->contentsMargins();

    auto* pFullKey = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(pFullKey, &QShortcut::activated, this, [this] { OnFullScreen(); });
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
    // A new window takes up the notes a closed one left; otherwise it greets.
    if (KeptNotes().empty()) {
        m_strBoard = Banner();
    } else {
        m_strBoard = KeptNotes().front();
        KeptNotes().pop_front();
    }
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
    // The notes written here stay with the lesson for its next teaching window.
    UpdateData(true);
    if (!m_strBoard.isEmpty() && m_strBoard != Banner()) KeptNotes().push_back(m_strBoard);
    // Nothing may play on from a window that can no longer be reached; the window and its views
    // are freed once the event that ended it is over.
    m_pMusic->Stop();
    platform::CDialog::done(nResult);
    deleteLater();
}

void CTeachDlg::keyPressEvent(QKeyEvent* pEvent) {
    // Enter does not end the window: in the path field it shows the path (returnPressed).
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) return;
    // Escape in full screen returns to the window; it does not end it.
    if (pEvent->key() == Qt::Key_Escape && m_bFullScreen) {
        OnFullScreen();
        return;
    }
    platform::CDialog::keyPressEvent(pEvent);
}

void CTeachDlg::OnFullScreen() {
    m_bFullScreen = !m_bFullScreen;
    // Full screen shows the courseware alone; the page keys go to it.
    const auto showItems = [](QLayout* pLayout, bool bShow) {
        for (int i = 0; i < pLayout->count(); ++i) {
            QLayoutItem* pItem = pLayout->itemAt(i);
            if (QWidget* pWidget = pItem->widget()) pWidget->setVisible(bShow);
            if (pItem->layout())
                for (int j = 0; j < pItem->layout()->count(); ++j)
                    if (QWidget* pInner = pItem->layout()->itemAt(j)->widget())
                        pInner->setVisible(bShow);
        }
    };
    for (QLayout* pControls : m_controls)
        showItems(pControls, !m_bFullScreen);
    layout()->setContentsMargins(m_bFullScreen ? QMargins() : m_marginsNormal);
    if (m_bFullScreen) {
        m_bWasMaximized = isMaximized();
        showFullScreen();
        m_wndCourse->setFocus();
    } else {
        if (m_bWasMaximized)
            showMaximized();
        else
            showNormal();
        if (QWidget* pButton = Control(IDC_FULL_SCREEN)) pButton->setFocus();
    }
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
