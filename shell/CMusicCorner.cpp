// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CMusicCorner.h"

#include "platform/CWebBrowser2.h"
#include "platform/DataPaths.h"
#include "shell/AnimationStill.h"
#include "shell/music.h"

#include <QComboBox>

namespace music = calquor::music;

CMusicCorner::CMusicCorner(char& chMusic, QComboBox* pList, CWebBrowser2* pIndicator,
                           CWebBrowser2* pPage)
    : m_nMusicState(music::kSilent), m_chMusic(chMusic), m_pList(pList), m_pIndicator(pIndicator),
      m_pPage(pPage) {}

void CMusicCorner::OnOpen() {
    m_chMusic = '0';
    const QSignalBlocker blocker(m_pList);
    m_pList->setCurrentIndex(m_pList->findText(QStringLiteral("1"), Qt::MatchStartsWith));
    calquor::NavigateAnimation(m_pIndicator, QString::fromUtf8(music::kIndicatorOff));
}

void CMusicCorner::Toggle() {
    const QString strChoice = m_pList->currentText().left(5);
    const char chChoice = strChoice.isEmpty() ? '\0' : strChoice.at(0).toLatin1();
    const music::Step step = music::Toggle(m_nMusicState, m_chMusic, chChoice);
    m_nMusicState = step.nState;
    m_chMusic = step.chMusic;
    if (step.eIndicator == music::Indicator::On) {
        if (step.pszPage) m_pPage->Navigate(platform::DataPath(QString::fromUtf8(step.pszPage)));
        calquor::NavigateAnimation(m_pIndicator, QString::fromUtf8(music::kIndicatorOn));
    } else {
        calquor::NavigateAnimation(m_pIndicator, QString::fromUtf8(music::kIndicatorOff));
        m_pPage->Navigate(QString());
    }
}

void CMusicCorner::Stop() {
    if (m_nMusicState == music::kSilent) return;
    calquor::NavigateAnimation(m_pIndicator, QString::fromUtf8(music::kIndicatorOff));
    m_pPage->Navigate(QString());
    m_nMusicState = music::kSilent;
}
