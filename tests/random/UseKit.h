// SPDX-License-Identifier: GPL-3.0-or-later
// What the random-use tests share: the dice, the log of the last steps, random texts a user
// might type, the program started as it starts for a user, and a walker that answers whatever
// modal window or popup menu comes up (so windows added later are used without being named).
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

class CMainFrame;
class QAction;
class CMyApp;
class CVEKView;
class QMenu;
class QTemporaryDir;
class QWidget;

namespace usekit {

class Dice {
public:
    explicit Dice(quint64 nSeed) : m_rng(nSeed) {}
    // 0 <= result < n
    int Below(int n) { return n <= 1 ? 0 : int(m_rng() % quint64(n)); }
    bool Chance(double d) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < d; }
    template <typename T> const T& Pick(const T* p, int n) { return p[Below(n)]; }

private:
    std::mt19937_64 m_rng;
};

// The last steps, kept for the report of a failure; readable from the watchdog thread.
class StepLog {
public:
    ~StepLog();
    // Every step also goes to this file as it is taken, so a crash leaves the steps behind.
    void WriteTo(const QString& strPath);
    void Add(const QString& str);
    qint64 Count() const { return m_nCount; }
    QStringList Last(int n) const;
    void Print(quint64 nSeed, const QString& strWhy) const;

private:
    mutable std::mutex m_mutex;
    std::deque<QString> m_steps;
    qint64 m_nCount = 0;
    FILE* m_pFile = nullptr;
};

// Types the text key by key; characters with no key of their own (full-width, Chinese) arrive
// as the input method sends them, as text.
void TypeText(QWidget* pWidget, const QString& strText);

// Formulas valid and invalid, full-width, Chinese, long and deeply nested.
QString RandomFormula(Dice& dice);
// Numbers and things that are not numbers, as typed into a number field.
QString RandomNumberText(Dice& dice);
// Any text a user might type into a field of a window we do not know.
QString RandomText(Dice& dice);

// Aborts with the seed and the last steps when the event loop stops turning for too long (a
// freeze): a hung main thread cannot report itself.
class FreezeWatch {
public:
    FreezeWatch(const StepLog& log, quint64 nSeed, int nSeconds);
    ~FreezeWatch();
    void Beat() { m_nLastBeatMs = Now(); }

private:
    static qint64 Now();
    const StepLog& m_log;
    quint64 m_nSeed;
    std::atomic<qint64> m_nLastBeatMs;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// Answers modal windows and popup menus as a user would: a few random actions inside (clicks on
// enabled buttons, text in fields, keys), then closes them. It acts only between the program's
// waits, as input does, and never on something a command is still building.
class ModalWalker : public QObject {
public:
    ModalWalker(Dice& dice, StepLog& log, FreezeWatch* pWatch = nullptr);
    // Commands never chosen from a menu (leaving the program).
    void ExcludeCommands(const QSet<int>& ids) { m_excluded = ids; }
    // Chooses the item of a popup menu instead of the dice (nullptr leaves it to the dice).
    void SetMenuChoice(std::function<QAction*(QMenu*)> fn) { m_fnMenuChoice = std::move(fn); }
    // The most actions taken in one window before closing it.
    void SetMaxActions(int n) { m_nMaxActions = n; }
    // A window that would not close however it was asked; empty when none.
    QString Stuck() const { return m_strStuck; }
    // True while some modal window or popup is up.
    static bool AnythingOpen();
    static QWidget* TopWindow();

private:
    void Tick();
    void Post(const QString& strWhat, std::function<void()> fnAction);
    void RunOutsideWaits(std::function<void()> fnAction);
    void ActOnMenu(QMenu* pMenu);
    void ActOnWindow(QWidget* pWindow);
    void CloseWindow(QWidget* pWindow, int nAttempt);

    Dice& m_dice;
    StepLog& m_log;
    FreezeWatch* m_pWatch;
    QTimer m_timer;
    QSet<int> m_excluded;
    std::function<QAction*(QMenu*)> m_fnMenuChoice;
    int m_nMaxActions = 6;
    bool m_bPending = false;
    QPointer<QWidget> m_pCurrent;
    int m_nBudget = 0;
    int m_nActions = 0;
    int m_nCloseAttempts = 0;
    // The lock's pause has been noted in the log (once for each pause).
    bool m_bLockPauseLogged = false;
    QElapsedTimer m_timerCurrent;
    QString m_strStuck;
};

// The program as a user starts it: the application object, its start-up, the main frame with
// the board; settings in a private folder, the working directory a private copy of the content
// folder's entries, and no external program to start.
class Program {
public:
    Program();
    ~Program();
    bool Start();
    CMainFrame* Frame() const;
    CVEKView* View() const;

private:
    std::unique_ptr<QTemporaryDir> m_pHome;
    std::unique_ptr<CMyApp> m_pApp;
};

// Processes events until no modal window or popup is left (the walker answers them) or the time
// is up; false when something stayed open.
bool Settle(int nMaxMs);

// The program still answers: a queued call runs within the time.
bool Answers(int nMaxMs);

// Checks the board and its fields; returns what is wrong, or an empty text.
QString SaneState(CMainFrame* pFrame);

} // namespace usekit
