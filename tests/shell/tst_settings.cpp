// SPDX-License-Identifier: GPL-3.0-or-later
// The settings under the program's own name, and the one-time move of a file written under the
// old wizard's generic key. Every case runs in a private configuration folder.
#include "board/CVEKView.h"
#include "platform/Platform.h"
#include "resources/Menus.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"

#include <QAction>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QString kOld = QStringLiteral("Local AppWizard-Generated Applications");
const QString kNew = QStringLiteral("Calquor");
const QString kApp = QStringLiteral("Calquor");

void Write(const QString& strOrg, const QVariantMap& values) {
    QSettings settings(strOrg, kApp);
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
}

QVariantMap Read(const QString& strOrg) {
    QSettings settings(strOrg, kApp);
    QVariantMap values;
    for (const QString& strKey : settings.allKeys())
        values.insert(strKey, settings.value(strKey));
    return values;
}

// Starts the program; start-up ends with the start dialog, which is closed unchosen. Returns the
// object names of the modal windows that came up.
QStringList StartClosingModals(CMyApp& app, bool& bResult) {
    QStringList modals;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* pModal = QApplication::activeModalWidget(); pModal && pModal->isVisible()) {
            modals << pModal->objectName();
            pModal->close();
        }
    });
    timer.start();
    bResult = app.InitInstance({QStringLiteral("calquor")});
    return modals;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pDir;

private slots:
    void init() {
        m_pDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pDir->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_pDir->path());
    }
    void cleanup() { m_pDir.reset(); }

    void move_data() {
        QTest::addColumn<QVariantMap>("old");
        QTest::addColumn<QVariantMap>("now");
        QTest::addColumn<QVariantMap>("expected"); // under the new name afterwards
        QTest::addColumn<bool>("oldRemains");
        const QVariantMap advice{{"Settings/NoResolutionAdvice", 1},
                                 {"Recent File List/File1", "/home/t/a.vek"}};
        const QVariantMap mine{{"Settings/NoResolutionAdvice", 0}};
        QTest::newRow("old file only: moved") << advice << QVariantMap() << advice << false;
        QTest::newRow("both: the new one wins, the old stays") << advice << mine << mine << true;
        QTest::newRow("new file only") << QVariantMap() << mine << mine << false;
        QTest::newRow("neither") << QVariantMap() << QVariantMap() << QVariantMap() << false;
    }
    void move() {
        QFETCH(QVariantMap, old);
        QFETCH(QVariantMap, now);
        QFETCH(QVariantMap, expected);
        QFETCH(bool, oldRemains);
        if (!old.isEmpty()) Write(kOld, old);
        if (!now.isEmpty()) Write(kNew, now);
        QVERIFY(CMyApp::MoveOldSettings(kOld, kNew));
        QCOMPARE(Read(kNew), expected);
        const QString strOldFile = QSettings(kOld, kApp).fileName();
        QCOMPARE(QFileInfo::exists(strOldFile), oldRemains);
        QCOMPARE(QFileInfo::exists(QFileInfo(strOldFile).path()), oldRemains);
        QVERIFY(QFileInfo(QSettings(kNew, kApp).fileName())
                    .absoluteFilePath()
                    .startsWith(QDir(m_pDir->path()).absoluteFilePath(kNew) + '/'));
        // A second start finds nothing more to move.
        QVERIFY(CMyApp::MoveOldSettings(kOld, kNew));
        QCOMPARE(Read(kNew), expected);
    }

    // The program reads an old file at start-up from its new place: the recent files come back.
    void startReadsTheMovedFile() {
        Write(kOld, {{"Recent File List/File1", "/home/t/a.vek"},
                     {"Recent File List/File2", "/home/t/b.vek"}});
        CMyApp app;
        QVERIFY(app.InitInstance({QStringLiteral("calquor"), QStringLiteral("-Embedding")}));
        QVERIFY(!app.m_pMainWnd);
        QCOMPARE(app.RecentFiles(), (QStringList{"/home/t/a.vek", "/home/t/b.vek"}));
        QCOMPARE(QCoreApplication::organizationName(), kNew);
        QVERIFY(!QFileInfo::exists(QSettings(kOld, kApp).fileName()));
        QCOMPARE(Read(kNew).value("Recent File List/File2").toString(),
                 QStringLiteral("/home/t/b.vek"));
    }

    // "放大显示" (on by default) turns the scaled form off and on; the choice is kept for the
    // next start.
    void projectorChoiceIsRemembered() {
        Write(kNew, {{"Settings/NoResolutionAdvice", 1}});
        for (bool bOnAtStart : {true, false, true}) {
            CMyApp app;
            bool bStarted = false;
            QCOMPARE(StartClosingModals(app, bStarted), QStringList{QStringLiteral("CStartDlg")});
            QVERIFY(bStarted);
            QVERIFY(app.m_pMainWnd);
            CVEKView* pView = app.m_pMainWnd->GetActiveView();
            QCOMPARE(pView->IsProjectorMode(), bOnAtStart);
            QAction* pAction = app.m_pMainWnd->CommandAction(ID_VIEW_PROJECTOR);
            QVERIFY(pAction);
            QVERIFY(pAction->isEnabled());
            QCOMPARE(pAction->isChecked(), bOnAtStart);
            pAction->trigger();
            QCOMPARE(pView->IsProjectorMode(), !bOnAtStart);
            QCOMPARE(pAction->isChecked(), !bOnAtStart);
            QCOMPARE(Read(kNew).value("Settings/ProjectorDisplay").toInt(), bOnAtStart ? 0 : 1);
        }
    }

    // "提示音" switches the answers' tones off and on for the whole program and keeps the choice;
    // the calculator's own box shows the same choice the next time it opens.
    void tonesChoiceIsKept() {
        Write(kNew, {{"Settings/NoResolutionAdvice", 1}});
        CMyApp app;
        bool bStarted = false;
        QCOMPARE(StartClosingModals(app, bStarted), QStringList{QStringLiteral("CStartDlg")});
        QAction* pAction = app.m_pMainWnd->CommandAction(ID_TONES);
        QVERIFY(pAction);
        QVERIFY(pAction->isEnabled() && pAction->isCheckable());
        const bool bBefore = platform::TonesOn();
        QCOMPARE(pAction->isChecked(), bBefore);
        for (bool bExpected : {!bBefore, bBefore}) {
            pAction->trigger();
            QCOMPARE(platform::TonesOn(), bExpected);
            QCOMPARE(pAction->isChecked(), bExpected);
            QCOMPARE(Read(kNew).value("Options/Tones").toBool(), bExpected);
        }
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
