// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessagePage.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CMessagePage::CMessagePage(QWidget* pParent) : QWidget(pParent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
    setPalette(pal);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(24, 24, 24, 24);
    pLayout->addStretch(1);
    m_pTitle = new QLabel(this);
    QFont font = m_pTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    m_pTitle->setFont(font);
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pTitle->setTextFormat(Qt::PlainText);
    pLayout->addWidget(m_pTitle);
    m_pText = new QLabel(this);
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setWordWrap(true);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pLayout->addWidget(m_pText);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setRange(0, 0);
    m_pProgress->setTextVisible(false);
    m_pProgress->setMaximumWidth(320);
    pLayout->addWidget(m_pProgress, 0, Qt::AlignHCenter);
    m_pButton = new QPushButton(this);
    pLayout->addWidget(m_pButton, 0, Qt::AlignHCenter);
    pLayout->addStretch(2);
    connect(m_pButton, &QPushButton::clicked, this, &CMessagePage::ButtonClicked);
    m_pProgress->hide();
    m_pButton->hide();
}

void CMessagePage::ShowMessage(const QString& strTitle, const QString& strText) {
    m_pTitle->setText(strTitle);
    m_pTitle->setVisible(!strTitle.isEmpty());
    m_pText->setText(strText);
    m_pButton->hide();
    m_pProgress->hide();
}

void CMessagePage::ShowButton(const QString& strLabel) {
    m_pButton->setText(strLabel);
    m_pButton->show();
}

void CMessagePage::ShowBusy(bool bBusy) {
    m_pProgress->setVisible(bBusy);
}

void CMessagePage::SetText(const QString& strText) {
    m_pText->setText(strText);
}

QString CMessagePage::Title() const {
    return m_pTitle->text();
}
QString CMessagePage::Text() const {
    return m_pText->text();
}
bool CMessagePage::IsBusy() const {
    return !m_pProgress->isHidden();
}
