// SPDX-License-Identifier: GPL-3.0-or-later
// Every command of the board's context menu and of the main menu, with the real waits switched
// on (cut short): beeps, growing curves and window animations let queued work run in the middle
// of a command, and nothing may be deleted or half-closed under it. The windows the commands
// open are used a little and closed by the walker.
#include "UseKit.h"

#include "board/CVEKView.h"
#include "platform/Platform.h"
#include "resources/Menus.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

namespace {

struct Item {
    QString strPath;
    int nId;
};

void CollectItems(const QMenu* pMenu, const QString& strPrefix, QList<Item>& items) {
    for (const QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || !pAction->isVisible()) continue;
        const QString strPath = strPrefix + pAction->text();
        if (pAction->menu())
            CollectItems(pAction->menu(), strPath + QLatin1Char('/'), items);
        else if (pAction->data().isValid())
            items.push_back({strPath, pAction->data().toInt()});
    }
}

bool Holds(const QMenu* pMenu, int nId) {
    for (const QAction* pAction : pMenu->actions()) {
        if (pAction->menu() ? Holds(pAction->menu(), nId)
                            : pAction->data().isValid() && pAction->data().toInt() == nId)
            return true;
    }
    return false;
}

} // namespace

class TestRealWaits : public QObject {
    Q_OBJECT

    usekit::Dice m_dice{20261216};
    usekit::StepLog m_log;
    std::unique_ptr<usekit::ModalWalker> m_pWalker;
    usekit::Program m_program;

    CMainFrame* Frame() { return m_program.Frame(); }
    CVEKView* View() { return m_program.View(); }

    void OpenContextMenu() {
        const QPoint pt = View()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pt, View()->mapToGlobal(pt));
        QApplication::sendEvent(View(), &event);
    }

    bool ProgramIsWell() {
        const bool bSettled = usekit::Settle(30000);
        const QString strWrong = usekit::SaneState(Frame());
        const bool bWell = bSettled && m_pWalker->Stuck().isEmpty() && usekit::Answers(10000) &&
                           strWrong.isEmpty();
        if (!bWell) m_log.Print(20261216, strWrong.isEmpty() ? QStringLiteral("stuck") : strWrong);
        return bWell;
    }

private slots:
    void initTestCase() {
        platform::SetShortWaits(3);
        m_pWalker = std::make_unique<usekit::ModalWalker>(m_dice, m_log);
        m_pWalker->ExcludeCommands({ID_APP_EXIT});
        QVERIFY(m_program.Start());
        QVERIFY(ProgramIsWell());
        // Two functions on the board, so the analysis commands have something to work on.
        auto* pFormula = qobject_cast<QLineEdit*>(View()->Control(1138));
        QVERIFY(pFormula);
        pFormula->setText(QStringLiteral("0"));
        Frame()->OnCmdMsg(ID_SAVE_FUNCTION);
        pFormula->setText(QStringLiteral("x*x-2"));
        Frame()->OnCmdMsg(ID_DRAW_FUNCTION);
        QVERIFY(ProgramIsWell());
    }

    void cleanupTestCase() { m_pWalker.reset(); }

    void contextMenuCommands_data() {
        QTest::addColumn<int>("id");
        // The items of the context menu as the resource lists them, enabled where a handler is.
        QStringList path;
        bool bInMenu = false;
        int nDepth = 0;
        for (const MenuEntry& entry : LoadMenu(IDR_CONTEXT_MENU)) {
            if (entry.eKind == MenuEntry::kPopup) {
                if (bInMenu) path << QString::fromUtf8(entry.pszText);
                bInMenu = true;
                ++nDepth;
            } else if (entry.eKind == MenuEntry::kEnd) {
                if (--nDepth == 0) break;
                path.removeLast();
            } else if (entry.eKind == MenuEntry::kItem && bInMenu &&
                       Frame()->HasCommandHandler(entry.nId)) {
                const QString strName =
                    (path + QStringList{QString::fromUtf8(entry.pszText)}).join(QLatin1Char('/'));
                QTest::newRow(qPrintable(strName)) << entry.nId;
            }
        }
    }

    // The item is chosen with the mouse, as a user does; its command runs with the menu gone,
    // and whatever it waits for lets queued deletions and timers run.
    void contextMenuCommands() {
        QFETCH(int, id);
        platform::ClearEvents();
        bool bChosen = false;
        m_pWalker->SetMenuChoice([&bChosen, id](QMenu* pMenu) -> QAction* {
            for (QAction* pAction : pMenu->actions()) {
                const bool bTarget =
                    !pAction->menu() && pAction->data().isValid() && pAction->data().toInt() == id;
                if (!bTarget && !(pAction->menu() && Holds(pAction->menu(), id))) continue;
                if (bTarget) bChosen = true;
                return pAction;
            }
            return nullptr;
        });
        const QImage before = View()->BoardImage();
        OpenContextMenu();
        const bool bWell = ProgramIsWell();
        m_pWalker->SetMenuChoice(nullptr);
        QVERIFY(bWell);
        QVERIFY(bChosen);
        if (id == ID_SAVE_FUNCTION) {
            QCOMPARE(View()->State().bFuncSaved, 1);
            QCOMPARE(platform::CountEvents(platform::Event::Beep), 1);
        }
        if (id == ID_DRAW_FUNCTION || id == ID_CLEAR_BOARD) QVERIFY(View()->BoardImage() != before);
    }

    void mainMenuCommands_data() {
        QTest::addColumn<int>("id");
        QList<Item> items;
        for (QAction* pAction : Frame()->menuBar()->actions())
            if (pAction->menu())
                CollectItems(pAction->menu(), pAction->text() + QLatin1Char('/'), items);
        QVERIFY(!items.isEmpty());
        for (const Item& item : items)
            if (item.nId != ID_APP_EXIT && Frame()->HasCommandHandler(item.nId))
                QTest::newRow(qPrintable(item.strPath)) << item.nId;
    }

    // Each command as the menu runs it, and the windows it opens used a little and closed.
    void mainMenuCommands() {
        QFETCH(int, id);
        QAction* pAction = Frame()->CommandAction(id);
        QVERIFY(pAction && pAction->isEnabled());
        pAction->trigger();
        QVERIFY(ProgramIsWell());
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestRealWaits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_real_waits.moc"
