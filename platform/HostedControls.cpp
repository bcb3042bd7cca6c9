// A first, plain form of the hosted controls: the browser names the file it stands for and the
// media control keeps its state. The web engine and the media player take their place.
#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"

#include <QLabel>
#include <QVBoxLayout>

class CWebBrowser2::Impl {
public:
    QLabel* pLabel = nullptr;
};

CWebBrowser2::CWebBrowser2(QWidget* pParent) : QWidget(pParent), m_pImpl(new Impl) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pImpl->pLabel = new QLabel(this);
    m_pImpl->pLabel->setAlignment(Qt::AlignCenter);
    m_pImpl->pLabel->setWordWrap(true);
    pLayout->addWidget(m_pImpl->pLabel);
}

CWebBrowser2::~CWebBrowser2() {
    delete m_pImpl;
}

void CWebBrowser2::Navigate(const QString& strPath) {
    m_strPath = strPath;
    m_pImpl->pLabel->setText(strPath);
    m_bShown = true;
    emit Shown(!strPath.isEmpty());
}

class Cmci::Impl {
public:
    bool bOpen = false;
    bool bPlaying = false;
};

Cmci::Cmci(QWidget* pParent) : QWidget(pParent), m_pImpl(new Impl) {}
Cmci::~Cmci() {
    delete m_pImpl;
}

void Cmci::SetFileName(const QString& strFileName) {
    m_strFileName = strFileName;
}

void Cmci::SetCommand(const QString& strCommand) {
    const QString strCmd = strCommand.toUpper();
    if (strCmd == "OPEN") {
        m_pImpl->bOpen = !m_strFileName.isEmpty();
    } else if (strCmd == "PLAY") {
        m_pImpl->bPlaying = m_pImpl->bOpen;
    } else if (strCmd == "CLOSE") {
        m_pImpl->bOpen = m_pImpl->bPlaying = false;
    }
}

bool Cmci::IsOpen() const {
    return m_pImpl->bOpen;
}
bool Cmci::IsPlaying() const {
    return m_pImpl->bPlaying;
}
