// SPDX-License-Identifier: GPL-3.0-or-later
// The services the program takes from the desktop: message boxes, sounds, pauses, window
// animations and starting other programs. Tests switch off waiting and sound and answer
// message boxes themselves; the real implementations stay in place otherwise.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace platform {

// Message-box flags and answers (the values the rest of the program passes around).
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The alert sound of input errors.
constexpr unsigned kAlertSound = 0xFF38;

// Window animation flags.
enum : unsigned { AW_HIDE = 0x10000, AW_CENTER = 0x10, AW_BLEND = 0x80000, AW_SLIDE = 0x40000 };

struct Options {
    bool bNoWait = false;        // pauses and animations return at once
    bool bNoSound = false;       // tones and alert sounds are only recorded
    bool bNoWebEngine = false;   // hosted pages show their path instead of loading the web engine
    bool bNoDesktopOpen = false; // files handed to the desktop's programs are only recorded
    int nConversionLimitMs = 120000; // longest conversion of a presentation before it stops
    // When 0 or more, every pause, beep wait and window animation lasts at most this long but
    // still lets the windows repaint, as the real wait does.
    int nWaitCapMs = -1;
};
Options& GetOptions();
// Headless test runs: no waiting, no sound.
void SetTestMode(bool bOn);
// Headless runs that keep the real waits, cut to at most nCapMs each, and no sound: whatever the
// waits let run in the middle of a command runs in the tests too.
void SetShortWaits(int nCapMs);

// True while a pause, beep or window animation waits inside a command and lets the windows
// repaint: timers that would touch the board or the fields leave their work for a later tick,
// and nothing that would feed input to the program runs then (a user cannot either).
bool IsWaiting();

// What the program asked of the platform, in order; tests read and clear it.
struct Event {
    enum Kind { Beep, MessageBeep, MessageBox, Animate, StartProgram, Sleep, OpenFile } kind;
    int nA = 0; // frequency, sound type, flags or milliseconds
    int nB = 0; // duration or answer
    QString strText;
    QString strCaption;
};
std::vector<Event>& Events();
void ClearEvents();
int CountEvents(Event::Kind kind);

// A test may answer message boxes: the handler gets text, caption and flags and returns the
// button pressed. Without a handler a real modal message box is shown.
using MessageBoxHandler = std::function<int(QWidget* pParent, const QString& strText,
                                            const QString& strCaption, unsigned nFlags)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// The application's title, used as the caption where none is given.
// A tooltip that shows the text exactly as written, even where it looks like HTML (a file name
// such as "<b>x</b>.vek").
QString PlainToolTip(const QString& strText);

QString AppTitle();
void SetAppTitle(const QString& strTitle);

int MessageBox(QWidget* pParent, const QString& strText, const QString& strCaption = QString(),
               unsigned nFlags = MB_OK);
// A box owned by the application (the active window is its parent).
int AfxMessageBox(const QString& strText, unsigned nFlags = MB_OK);

// A sine tone of the given frequency. It plays while the program goes on: nothing waits for it.
void Beep(int nFrequency, int nMilliseconds);
void MessageBeep(unsigned nType);

// Tones and alert sounds play unless the user switched them off ("提示音"). The choice is kept in
// the program's settings (where the application has named them; otherwise for this run only).
bool TonesOn();
void SetTonesOn(bool bOn);

// Waits the given time while the windows keep repainting; user input waits until after. Safe
// to re-enter (a timer may wait too). Objects the caller holds can still be deleted by queued
// deletions while it waits: hold them by QPointer, or finish with them before waiting.
void Sleep(int nMilliseconds);

// Grows a window out of its centre, or fades it out (AW_BLEND | AW_HIDE), over the given time.
void AnimateWindow(QWidget* pWindow, int nMilliseconds, unsigned nFlags);

// Starts the first program of the list that is installed, detached from ours. Returns the
// program started, or an empty text when none of them is installed.
QString StartFirstProgram(const QStringList& programs);

// Sets an environment variable for this program only (how it draws): programs it opens never
// see it.
void SetOwnVariable(const char* pszName, const QByteArray& value);

// Opens a file with the desktop's default program for its type. Returns false when the desktop
// has none.
bool OpenWithDefaultProgram(const QString& strPath);

// Loads Qt's own Chinese texts, so the standard dialogs (colours, files, fonts) speak Chinese
// like the rest of the program. Returns false when the translations are not installed.
bool InstallChineseTranslations();

// A line edit holds text of any length: Qt's default would cut what is typed or pasted at 32767
// characters without a word, and a formula cut short is another formula.
void TakeAnyLength(QLineEdit* pEdit);

// Monospaced-free CJK font family chosen from the installed ones for a face name of the design
// ("宋体", "隶书", "System"...).
QString MapFontFamily(const QString& strFace);

} // namespace platform
