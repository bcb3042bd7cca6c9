// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/PdfPane.h"

#include "resources/HostedTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

CPdfPane::CPdfPane(QWidget* pParent) : QWidget(pParent) {
    m_pDoc = new QPdfDocument(this);
    m_pView = new QPdfView(this);
    m_pView->setDocument(m_pDoc);
    m_pView->setPageMode(QPdfView::PageMode::SinglePage);
    m_pView->setZoomMode(QPdfView::ZoomMode::FitInView);
    m_pView->installEventFilter(this);
    m_pView->viewport()->installEventFilter(this);

    m_pPrev = new QPushButton(QString::fromUtf8(hostedtext::kPrevPage), this);
    m_pNext = new QPushButton(QString::fromUtf8(hostedtext::kNextPage), this);
    m_pPageLabel = new QLabel(this);
    m_pPrev->setFocusPolicy(Qt::NoFocus);
    m_pNext->setFocusPolicy(Qt::NoFocus);
    connect(m_pPrev, &QPushButton::clicked, this, &CPdfPane::PreviousPage);
    connect(m_pNext, &QPushButton::clicked, this, &CPdfPane::NextPage);
    connect(m_pView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &CPdfPane::UpdateBar);

    auto* pBar = new QHBoxLayout;
    pBar->setContentsMargins(4, 2, 4, 2);
    pBar->addStretch(1);
    pBar->addWidget(m_pPrev);
    pBar->addWidget(m_pPageLabel);
    pBar->addWidget(m_pNext);
    pBar->addStretch(1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pView, 1);
    pLayout->addLayout(pBar);
    setFocusProxy(m_pView);
    UpdateBar();
}

CPdfPane::~CPdfPane() = default;

bool CPdfPane::Open(const QString& strPath, QString* pstrReason) {
    m_pDoc->close();
    // pdfium reads pages on demand, so even a huge file opens quickly; pages render as shown.
    const QPdfDocument::Error error = m_pDoc->load(strPath);
    if (error != QPdfDocument::Error::None) {
        if (pstrReason) {
            const char* pReason = hostedtext::kPdfOther;
            if (error == QPdfDocument::Error::InvalidFileFormat)
                pReason = hostedtext::kPdfInvalid;
            else if (error == QPdfDocument::Error::IncorrectPassword ||
                     error == QPdfDocument::Error::UnsupportedSecurityScheme)
                pReason = hostedtext::kPdfPassword;
            *pstrReason = QString::fromUtf8(pReason);
        }
        m_pDoc->close();
        UpdateBar();
        return false;
    }
    if (m_pDoc->pageCount() < 1) {
        if (pstrReason) *pstrReason = QString::fromUtf8(hostedtext::kPdfInvalid);
        m_pDoc->close();
        UpdateBar();
        return false;
    }
    GoToPage(0);
    UpdateBar();
    return true;
}

void CPdfPane::Close() {
    m_pDoc->close();
    UpdateBar();
}

int CPdfPane::PageCount() const {
    return m_pDoc->pageCount();
}

int CPdfPane::CurrentPage() const {
    return m_pView->pageNavigator()->currentPage();
}

void CPdfPane::GoToPage(int nPage) {
    const int nCount = PageCount();
    if (nCount <= 0) return;
    nPage = std::clamp(nPage, 0, nCount - 1);
    m_pView->pageNavigator()->jump(nPage, QPointF(), 0);
    UpdateBar();
}

void CPdfPane::UpdateBar() {
    const int nCount = PageCount();
    const int nPage = nCount > 0 ? CurrentPage() : -1;
    m_pPageLabel->setText(
        nCount > 0 ? QString::fromUtf8(hostedtext::kPageOf).arg(nPage + 1).arg(nCount) : QString());
    m_pPrev->setEnabled(nCount > 0 && nPage > 0);
    m_pNext->setEnabled(nCount > 0 && nPage < nCount - 1);
}

bool CPdfPane::HandleKey(int nKey) {
    switch (nKey) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
        NextPage();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Backspace:
        PreviousPage();
        return true;
    case Qt::Key_Home:
        GoToPage(0);
        return true;
    case Qt::Key_End:
        GoToPage(PageCount() - 1);
        return true;
    default:
        return false;
    }
}

bool CPdfPane::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->modifiers() == Qt::NoModifier && HandleKey(pKey->key())) return true;
    } else if (pEvent->type() == QEvent::MouseButtonRelease && pWatched == m_pView->viewport()) {
        // A click on the slide turns to the next one, as in a slide show.
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton) NextPage();
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CPdfPane::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->modifiers() == Qt::NoModifier && HandleKey(pEvent->key())) return;
    QWidget::keyPressEvent(pEvent);
}
