// SPDX-License-Identifier: GPL-3.0-or-later
// One music corner (the board's or a teaching window's): the list of pieces, the indicator, the
// almost invisible page that plays, and the corner's own state, so one corner never decides
// what another one does.
#pragma once

class CWebBrowser2;
class QComboBox;

class CMusicCorner {
public:
    // chMusic is the owner's member for the piece last started.
    CMusicCorner(char& chMusic, QComboBox* pList, CWebBrowser2* pIndicator, CWebBrowser2* pPage);

    // The window opens: nothing started yet, "1古典" chosen, the music-off indicator.
    void OnOpen();
    // "Music" or a new choice in the list; the owner pulls and pushes its fields around it.
    void Toggle();
    // Silence: the page is emptied, the indicator shows music off.
    void Stop();

    int m_nMusicState;

private:
    char& m_chMusic;
    QComboBox* m_pList;
    CWebBrowser2* m_pIndicator;
    CWebBrowser2* m_pPage;
};
