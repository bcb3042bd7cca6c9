// SPDX-License-Identifier: GPL-3.0-or-later
// The board's settings dialogs driven through their real widgets: a showing counts only when it
// ends with the dialog's OK button, cancelled showings leave the members alone, bad numbers keep
// the dialog open, and each dialog's enabling rules, values, texts and colours.
#include "board/CAxesDlg.h"
#include "board/CLineStyleDlg.h"
#include "board/CSpeedDlg.h"
#include "board/CTangentDlg.h"
#include "platform/ColorDialog.h"
#include "platform/Platform.h"
#include "resources/ViewTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using platform::IDCANCEL;
using platform::IDOK;

namespace {

QStringList g_messages;

const QString kNotANumber = QStringLiteral("请键入一个数。");
const QString kZeroScale = QStringLiteral("缩放倍数不能为0，请输入一个非零的数。");

struct Showing {
    int nResult = 0;
    bool bWatchdog = false;
};

// Shows the dialog modally and runs the steps once it is up. A watchdog ends a showing that the
// steps left open, so a failed step cannot hang the run.
Showing Show(platform::CDialog& dlg, const std::function<void()>& steps) {
    Showing showing;
    QTimer::singleShot(0, &dlg, steps);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dlg, [&] {
        showing.bWatchdog = true;
        dlg.done(QDialog::Rejected);
    });
    watchdog.start(10000);
    showing.nResult = dlg.DoModal();
    return showing;
}

template <class T> T* Ctl(const platform::CDialog& dlg, int nId) {
    return qobject_cast<T*>(dlg.Control(nId));
}

void Type(const platform::CDialog& dlg, int nId, const QString& strText) {
    QLineEdit* pEdit = Ctl<QLineEdit>(dlg, nId);
    if (!pEdit) QFAIL(qPrintable(QStringLiteral("no edit %1").arg(nId)));
    pEdit->setFocus();
    pEdit->selectAll();
    if (strText.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Delete);
    else
        QTest::keyClicks(pEdit, strText);
}

void Click(const platform::CDialog& dlg, int nId) {
    QWidget* pControl = dlg.Control(nId);
    if (!pControl) QFAIL(qPrintable(QStringLiteral("no control %1").arg(nId)));
    // Radio buttons and check boxes are clicked on their indicator, push buttons in the middle.
    const QPoint pt = qobject_cast<QPushButton*>(pControl) ? pControl->rect().center()
                                                           : QPoint(6, pControl->height() / 2);
    QTest::mouseClick(pControl, Qt::LeftButton, {}, pt);
}

bool Checked(const platform::CDialog& dlg, int nId) {
    auto* pButton = Ctl<QAbstractButton>(dlg, nId);
    return pButton && pButton->isChecked();
}

QString Text(const platform::CDialog& dlg, int nId) {
    QWidget* p = dlg.Control(nId);
    if (auto* pEdit = qobject_cast<QLineEdit*>(p)) return pEdit->text();
    if (auto* pLabel = qobject_cast<QLabel*>(p)) return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(p)) return pButton->text();
    return QStringLiteral("<missing %1>").arg(nId);
}

// The controls of the list that are disabled, in list order.
QList<int> Disabled(const platform::CDialog& dlg, const QList<int>& ids) {
    QList<int> disabled;
    for (int nId : ids)
        if (!dlg.Control(nId) || !dlg.Control(nId)->isEnabled()) disabled << nId;
    return disabled;
}

enum Ending { OkButton, EnterKey, CancelButton, EscapeKey, CloseBox };

void End(platform::CDialog& dlg, int nEnding, int nOkId, int nCancelId, int nEditId) {
    switch (nEnding) {
    case OkButton:
        Click(dlg, nOkId);
        break;
    case EnterKey:
        QTest::keyClick(dlg.Control(nEditId), Qt::Key_Return);
        break;
    case CancelButton:
        Click(dlg, nCancelId);
        break;
    case EscapeKey:
        QTest::keyClick(dlg.Control(nEditId), Qt::Key_Escape);
        break;
    case CloseBox:
        dlg.close();
        break;
    }
}

const QList<int> kTangentFields = {1112, 1084, 1111, 1113, 1085, 1086};
const QList<int> kAxesControls = {1112, 1111, 1090, 1091, 1093, 1092, 1179, 1178, 1184, 1094};

} // namespace

class BoardDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        platform::SetTestMode(true);
        platform::SetMessageBoxHandler(
            [](QWidget*, const QString& strText, const QString&, unsigned) {
                g_messages << strText;
                return IDOK;
            });
    }
    void init() { g_messages.clear(); }

    void acceptedOnlyByOk_data() {
        QTest::addColumn<int>("nEnding");
        QTest::addColumn<bool>("bAccepted");
        QTest::newRow("确定 button") << int(OkButton) << true;
        QTest::newRow("Enter key") << int(EnterKey) << true;
        QTest::newRow("取消 button") << int(CancelButton) << false;
        QTest::newRow("Esc key") << int(EscapeKey) << false;
        QTest::newRow("close box") << int(CloseBox) << false;
    }
    void acceptedOnlyByOk() {
        QFETCH(int, nEnding);
        QFETCH(bool, bAccepted);
        CTangentDlg dlg;
        QCOMPARE(dlg.m_bAccepted, 0);
        const Showing first = Show(dlg, [&] {
            Type(dlg, 1084, "1.5");
            Type(dlg, 1085, "-1");
            Type(dlg, 1086, "2");
            Click(dlg, 1079);
        });
        QVERIFY(!first.bWatchdog);
        QCOMPARE(first.nResult, IDOK);
        QCOMPARE(dlg.m_bAccepted, 1);

        int nAcceptedAtOpening = -1;
        const Showing second = Show(dlg, [&] {
            nAcceptedAtOpening = dlg.m_bAccepted;
            Type(dlg, 1084, "7");
            Type(dlg, 1085, "3.25");
            Type(dlg, 1086, "-4e-3");
            Click(dlg, 1082);
            End(dlg, nEnding, 1079, 1080, 1086);
        });
        QVERIFY(!second.bWatchdog);
        QCOMPARE(nAcceptedAtOpening, 0);
        QCOMPARE(second.nResult, bAccepted ? IDOK : IDCANCEL);
        QCOMPARE(dlg.m_bAccepted, bAccepted ? 1 : 0);
        QCOMPARE(dlg.m_nTangentMode, bAccepted ? 1 : 0);
        QCOMPARE(dlg.m_dTangentX, bAccepted ? 7.0 : 1.5);
        QCOMPARE(dlg.m_dSecantX1, bAccepted ? 3.25 : -1.0);
        QCOMPARE(dlg.m_dSecantX2, bAccepted ? -0.004 : 2.0);
        // The fields show the members again: typed text of a dropped showing is gone.
        QCOMPARE(Text(dlg, 1084), bAccepted ? QString("7") : QString("1.5"));
        QCOMPARE(Text(dlg, 1086), bAccepted ? QString("-0.004") : QString("2"));
        QCOMPARE(Checked(dlg, 1082), bAccepted);
        QCOMPARE(Checked(dlg, 1081), !bAccepted);
        QVERIFY(g_messages.isEmpty());
    }

    void badNumberKeepsDialogOpen_data() {
        QTest::addColumn<int>("nField");
        QTest::addColumn<QString>("strBad");
        QTest::addColumn<bool>("bThenFix");
        QTest::newRow("letters in X, then fixed") << 1084 << "abc" << true;
        QTest::newRow("empty X1, then fixed") << 1085 << "" << true;
        QTest::newRow("comma in X2, then fixed") << 1086 << "1,5" << true;
        QTest::newRow("overflow in X1, then fixed") << 1085 << "1e999" << true;
        QTest::newRow("letters in X2, then cancelled") << 1086 << "x" << false;
        QTest::newRow("overflow in X, then cancelled") << 1084 << "-1e400" << false;
    }
    void badNumberKeepsDialogOpen() {
        QFETCH(int, nField);
        QFETCH(QString, strBad);
        QFETCH(bool, bThenFix);
        CTangentDlg dlg;
        dlg.m_dTangentX = 1.5;
        dlg.m_dSecantX1 = -1;
        dlg.m_dSecantX2 = 2;
        bool bOpenAfterBad = false;
        int nAcceptedAfterBad = -1;
        QWidget* pFocusAfterBad = nullptr;
        QStringList messagesAfterBad;
        const Showing showing = Show(dlg, [&] {
            Type(dlg, 1084, "10");
            Type(dlg, 1085, "20");
            Type(dlg, 1086, "30");
            Type(dlg, nField, strBad);
            Click(dlg, 1079);
            bOpenAfterBad = dlg.isVisible();
            nAcceptedAfterBad = dlg.m_bAccepted;
            pFocusAfterBad = dlg.focusWidget();
            messagesAfterBad = g_messages;
            if (bThenFix) {
                Type(dlg, nField, "5");
                Click(dlg, 1079);
            } else {
                Click(dlg, 1080);
            }
        });
        QVERIFY(!showing.bWatchdog);
        QVERIFY(bOpenAfterBad);
        QCOMPARE(nAcceptedAfterBad, 0);
        QCOMPARE(messagesAfterBad, QStringList{kNotANumber});
        QCOMPARE(pFocusAfterBad, dlg.Control(nField));
        QCOMPARE(dlg.m_bAccepted, bThenFix ? 1 : 0);
        if (bThenFix) {
            QCOMPARE(dlg.m_dTangentX, nField == 1084 ? 5.0 : 10.0);
            QCOMPARE(dlg.m_dSecantX1, nField == 1085 ? 5.0 : 20.0);
            QCOMPARE(dlg.m_dSecantX2, nField == 1086 ? 5.0 : 30.0);
        } else {
            // The fields read before the bad one do not leak into the members.
            QCOMPARE(dlg.m_dTangentX, 1.5);
            QCOMPARE(dlg.m_dSecantX1, -1.0);
            QCOMPARE(dlg.m_dSecantX2, 2.0);
        }
    }

    void tangentRadiosEnableFields_data() {
        QTest::addColumn<int>("nMode");
        QTest::addColumn<int>("nClick");
        QTest::addColumn<QList<int>>("disabled");
        QTest::newRow("tangent mode, secant clicked") << 0 << 1082 << QList<int>{1112, 1084};
        QTest::newRow("secant mode, tangent clicked")
            << 1 << 1081 << QList<int>{1111, 1113, 1085, 1086};
        QTest::newRow("secant then tangent") << 0 << 1081 << QList<int>{1111, 1113, 1085, 1086};
    }
    void tangentRadiosEnableFields() {
        QFETCH(int, nMode);
        QFETCH(int, nClick);
        QFETCH(QList<int>, disabled);
        CTangentDlg dlg;
        // A cancelled showing that disabled some fields must not carry that into the next one.
        Show(dlg, [&] {
            Click(dlg, nClick == 1082 ? 1081 : 1082);
            Click(dlg, 1080);
        });
        dlg.m_nTangentMode = nMode;
        QList<int> disabledAtOpening{-1}, disabledAfterClick{-1};
        bool bTangentChecked = false, bSecantChecked = false;
        const Showing showing = Show(dlg, [&] {
            disabledAtOpening = Disabled(dlg, kTangentFields);
            bTangentChecked = Checked(dlg, 1081);
            bSecantChecked = Checked(dlg, 1082);
            if (nClick == 1081) Click(dlg, 1082);
            Click(dlg, nClick);
            disabledAfterClick = Disabled(dlg, kTangentFields);
            Click(dlg, 1079);
        });
        QVERIFY(!showing.bWatchdog);
        QCOMPARE(disabledAtOpening, QList<int>{});
        QCOMPARE(bTangentChecked, nMode == 0);
        QCOMPARE(bSecantChecked, nMode == 1);
        QCOMPARE(disabledAfterClick, disabled);
        QCOMPARE(dlg.m_nTangentMode, nClick == 1081 ? 0 : 1);
    }

    void speedValues_data() {
        QTest::addColumn<int>("nClick");
        QTest::addColumn<QString>("strText");
        QTest::addColumn<bool>("bOk");
        QTest::addColumn<int>("nSpeed");
        QTest::addColumn<int>("nPause");
        QTest::newRow("快速") << 1061 << "快速" << true << 0 << 40;
        QTest::newRow("正常") << 1062 << "正常" << true << 1 << 100;
        QTest::newRow("慢速") << 1063 << "慢速" << true << 2 << 200;
        QTest::newRow("慢速 cancelled") << 1063 << "慢速" << false << 1 << 100;
        QTest::newRow("快速 cancelled by Esc") << 1061 << "快速" << false << 1 << 100;
    }
    void speedValues() {
        QFETCH(int, nClick);
        QFETCH(QString, strText);
        QFETCH(bool, bOk);
        QFETCH(int, nSpeed);
        QFETCH(int, nPause);
        CSpeedDlg dlg;
        bool bNormalAtOpening = false;
        const Showing showing = Show(dlg, [&] {
            bNormalAtOpening = Checked(dlg, 1062) && !Checked(dlg, 1061) && !Checked(dlg, 1063);
            Click(dlg, nClick);
            if (bOk)
                Click(dlg, 1051);
            else if (strText == "快速")
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                Click(dlg, 1065);
        });
        QVERIFY(!showing.bWatchdog);
        QVERIFY(bNormalAtOpening);
        QCOMPARE(Text(dlg, nClick), strText);
        QCOMPARE(dlg.m_nSpeed, nSpeed);
        QCOMPARE(dlg.PauseMs(), nPause);
        QCOMPARE(Checked(dlg, nClick), nClick == 1062 || bOk);
    }

    void lineStyleValues_data() {
        QTest::addColumn<int>("nStyleId");
        QTest::addColumn<QString>("strStyle");
        QTest::addColumn<int>("nWidthId");
        QTest::addColumn<QString>("strWidth");
        QTest::addColumn<int>("nPenStyle");
        QTest::addColumn<int>("nPenWidth");
        // "虚线" gives the dotted pen (PS_DOT 2), "点线" the dash-dot pen (PS_DASHDOT 3).
        QTest::newRow("实线 细") << 1066 << "实线" << 1069 << "细" << 0 << 1;
        QTest::newRow("虚线 一般") << 1067 << "虚线" << 1070 << "一般" << 2 << 2;
        QTest::newRow("点线 粗") << 1068 << "点线" << 1071 << "粗" << 3 << 4;
        QTest::newRow("虚线 粗") << 1067 << "虚线" << 1071 << "粗" << 2 << 4;
    }
    void lineStyleValues() {
        QFETCH(int, nStyleId);
        QFETCH(QString, strStyle);
        QFETCH(int, nWidthId);
        QFETCH(QString, strWidth);
        QFETCH(int, nPenStyle);
        QFETCH(int, nPenWidth);
        CLineStyleDlg dlg;
        QCOMPARE(dlg.PenStyle(), 0);
        QCOMPARE(dlg.PenWidth(), 1);
        const Showing showing = Show(dlg, [&] {
            Click(dlg, nStyleId);
            Click(dlg, nWidthId);
            Click(dlg, 1051);
        });
        QVERIFY(!showing.bWatchdog);
        QCOMPARE(dlg.m_bAccepted, 1);
        QCOMPARE(Text(dlg, nStyleId), strStyle);
        QCOMPARE(Text(dlg, nWidthId), strWidth);
        QCOMPARE(dlg.m_nStyle, nStyleId - 1066);
        QCOMPARE(dlg.m_nWidth, nWidthId - 1069);
        QCOMPARE(dlg.PenStyle(), nPenStyle);
        QCOMPARE(dlg.PenWidth(), nPenWidth);
    }

    void lineStyleRestoreDefaults_data() {
        QTest::addColumn<bool>("bOk");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void lineStyleRestoreDefaults() {
        QFETCH(bool, bOk);
        CLineStyleDlg dlg;
        dlg.m_nStyle = 2;
        dlg.m_nWidth = 1;
        bool bShownDefaults = false;
        const Showing showing = Show(dlg, [&] {
            Click(dlg, 1072);
            bShownDefaults = Checked(dlg, 1066) && Checked(dlg, 1069) && !Checked(dlg, 1068) &&
                             !Checked(dlg, 1070);
            Click(dlg, bOk ? 1051 : 1176);
        });
        QVERIFY(!showing.bWatchdog);
        QVERIFY(bShownDefaults);
        // The pen changes only when the showing is confirmed.
        QCOMPARE(dlg.PenStyle(), bOk ? 0 : 3);
        QCOMPARE(dlg.PenWidth(), bOk ? 1 : 2);
        QCOMPARE(Checked(dlg, 1068), !bOk);
    }

    void axesOpening() {
        CAxesDlg dlg;
        QCOMPARE(dlg.m_nAxesMode, 1);
        // A showing that disables controls and is cancelled.
        Show(dlg, [&] {
            Click(dlg, 1178);
            Click(dlg, 1089);
        });
        dlg.m_nAxesMode = 0;
        dlg.m_bHideAxes = 1;
        dlg.m_bBlackAxes = 1;
        dlg.m_bShowCoords = 0;
        dlg.m_dScale = 2;
        dlg.m_dCenterX = -3;
        QList<int> disabledAtOpening{-1};
        bool bLookAtOpening = false, bTrigChecked = false;
        QString strScale, strCentreX;
        const Showing showing = Show(dlg, [&] {
            disabledAtOpening = Disabled(dlg, kAxesControls);
            bLookAtOpening = !Checked(dlg, 1178) && !Checked(dlg, 1179) && Checked(dlg, 1184);
            bTrigChecked = Checked(dlg, 1093) && !Checked(dlg, 1092);
            strScale = Text(dlg, 1094);
            strCentreX = Text(dlg, 1090);
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        QVERIFY(!showing.bWatchdog);
        QCOMPARE(disabledAtOpening, QList<int>{});
        QVERIFY(bLookAtOpening);
        QVERIFY(bTrigChecked);
        QCOMPARE(strScale, QString("2"));
        QCOMPARE(strCentreX, QString("-3"));
        // The opening's own look settings stay after a cancel; the rest is as it was.
        QCOMPARE(dlg.m_bAccepted, 0);
        QCOMPARE(dlg.m_bHideAxes, 0);
        QCOMPARE(dlg.m_bBlackAxes, 0);
        QCOMPARE(dlg.m_bShowCoords, 1);
        QCOMPARE(dlg.m_nAxesMode, 0);
        QCOMPARE(dlg.m_dScale, 2.0);
    }

    void axesEnablingRules_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("disabled");
        QTest::newRow("trigonometric radio")
            << QList<int>{1093} << QList<int>{1112, 1111, 1090, 1091};
        QTest::newRow("trigonometric, then centre radio") << QList<int>{1093, 1092} << QList<int>{};
        QTest::newRow("hide axes")
            << QList<int>{1178} << QList<int>{1112, 1111, 1090, 1091, 1093, 1092, 1179, 1184};
        QTest::newRow("hide axes checked and cleared")
            << QList<int>{1178, 1178} << QList<int>{1112, 1111, 1090, 1091, 1093, 1092, 1179, 1184};
        QTest::newRow("black axes")
            << QList<int>{1179} << QList<int>{1112, 1111, 1090, 1091, 1093, 1092, 1178};
        QTest::newRow("hide axes, then defaults") << QList<int>{1178, 1072} << QList<int>{};
        QTest::newRow("trigonometric and black, then defaults")
            << QList<int>{1093, 1179, 1072} << QList<int>{};
    }
    void axesEnablingRules() {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, disabled);
        CAxesDlg dlg;
        dlg.m_dScale = 1;
        QList<int> disabledAfter{-1};
        const Showing showing = Show(dlg, [&] {
            for (int nId : clicks)
                Click(dlg, nId);
            disabledAfter = Disabled(dlg, kAxesControls);
            Click(dlg, 1089);
        });
        QVERIFY(!showing.bWatchdog);
        QCOMPARE(disabledAfter, disabled);
    }

    void axesRestoreDefaults_data() {
        QTest::addColumn<bool>("bOk");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void axesRestoreDefaults() {
        QFETCH(bool, bOk);
        CAxesDlg dlg;
        dlg.m_nAxesMode = 0;
        dlg.m_dScale = 3;
        dlg.m_dCenterX = 2;
        dlg.m_dCenterY = -1;
        QStringList shown;
        const Showing showing = Show(dlg, [&] {
            Type(dlg, 1094, "9");
            Click(dlg, 1179);
            Click(dlg, 1184);
            Click(dlg, 1072);
            shown << Text(dlg, 1094) << Text(dlg, 1090) << Text(dlg, 1091);
            for (int nId : {1093, 1092, 1178, 1179, 1184})
                shown << QString::number(Checked(dlg, nId));
            Click(dlg, bOk ? 1088 : 1089);
        });
        QVERIFY(!showing.bWatchdog);
        QCOMPARE(shown, (QStringList{"1", "0", "0", "0", "1", "0", "0", "1"}));
        QCOMPARE(dlg.m_bAccepted, bOk ? 1 : 0);
        QCOMPARE(dlg.m_dScale, bOk ? 1.0 : 3.0);
        QCOMPARE(dlg.m_dCenterX, bOk ? 0.0 : 2.0);
        QCOMPARE(dlg.m_dCenterY, bOk ? 0.0 : -1.0);
        QCOMPARE(dlg.m_nAxesMode, bOk ? 1 : 0);
        QCOMPARE(dlg.m_bBlackAxes, 0);
        QCOMPARE(dlg.m_bShowCoords, 1);
    }

    void axesOkForcesCentredMode_data() {
        QTest::addColumn<int>("nCheck");
        QTest::addColumn<int>("nMode");
        QTest::addColumn<int>("bHide");
        QTest::addColumn<int>("bBlack");
        QTest::newRow("trigonometric kept") << 0 << 0 << 0 << 0;
        QTest::newRow("hide axes forces centred") << 1178 << 1 << 1 << 0;
        QTest::newRow("black axes forces centred") << 1179 << 1 << 0 << 1;
    }
    void axesOkForcesCentredMode() {
        QFETCH(int, nCheck);
        QFETCH(int, nMode);
        QFETCH(int, bHide);
        QFETCH(int, bBlack);
        CAxesDlg dlg;
        dlg.m_dScale = 1;
        bool bModeShown = false;
        const Showing showing = Show(dlg, [&] {
            Click(dlg, 1093);
            if (nCheck) Click(dlg, nCheck);
            Click(dlg, 1088);
            bModeShown = Checked(dlg, nMode == 1 ? 1092 : 1093);
        });
        QVERIFY(!showing.bWatchdog);
        QCOMPARE(dlg.m_bAccepted, 1);
        QCOMPARE(dlg.m_nAxesMode, nMode);
        QCOMPARE(dlg.m_bHideAxes, bHide);
        QCOMPARE(dlg.m_bBlackAxes, bBlack);
        QVERIFY(bModeShown);
    }

    void axesRefusesZeroScale_data() {
        QTest::addColumn<QString>("strZero");
        QTest::addColumn<bool>("bThenFix");
        QTest::addColumn<QString>("strMessage");
        const QString negative = QStringLiteral("缩放倍数必须是正数");
        QTest::newRow("0, then 2") << "0" << true << kZeroScale;
        QTest::newRow("-0, then 2") << "-0" << true << kZeroScale;
        QTest::newRow("0.000, then cancelled") << "0.000" << false << kZeroScale;
        QTest::newRow("0e7, then cancelled") << "0e7" << false << kZeroScale;
        // A negative scale would mirror the board against its labels: refused the same way.
        QTest::newRow("-2, then 2") << "-2" << true << negative;
        QTest::newRow("-0.5, then cancelled") << "-0.5" << false << negative;
    }
    void axesRefusesZeroScale() {
        QFETCH(QString, strZero);
        QFETCH(bool, bThenFix);
        QFETCH(QString, strMessage);
        CAxesDlg dlg;
        dlg.m_dScale = 1.5;
        dlg.m_dCenterX = 3;
        bool bOpenAfterZero = false;
        int nAcceptedAfterZero = -1;
        QWidget* pFocusAfterZero = nullptr;
        QStringList messagesAfterZero;
        const Showing showing = Show(dlg, [&] {
            Type(dlg, 1090, "4");
            Type(dlg, 1094, strZero);
            Click(dlg, 1088);
            bOpenAfterZero = dlg.isVisible();
            nAcceptedAfterZero = dlg.m_bAccepted;
            pFocusAfterZero = dlg.focusWidget();
            messagesAfterZero = g_messages;
            if (bThenFix) {
                Type(dlg, 1094, "2");
                Click(dlg, 1088);
            } else {
                Click(dlg, 1089);
            }
        });
        QVERIFY(!showing.bWatchdog);
        QVERIFY(bOpenAfterZero);
        QCOMPARE(nAcceptedAfterZero, 0);
        QCOMPARE(messagesAfterZero, QStringList{strMessage});
        QCOMPARE(pFocusAfterZero, dlg.Control(1094));
        QCOMPARE(g_messages.size(), 1);
        QCOMPARE(dlg.m_bAccepted, bThenFix ? 1 : 0);
        QCOMPARE(dlg.m_dScale, bThenFix ? 2.0 : 1.5);
        QCOMPARE(dlg.m_dCenterX, bThenFix ? 4.0 : 3.0);
        QCOMPARE(Text(dlg, 1094), bThenFix ? QString("2") : QString("1.5"));
    }

    void axesRefusesFarOrigin_data() {
        QTest::addColumn<bool>("bTrig");
        QTest::addColumn<QString>("strX");
        QTest::addColumn<QString>("strY");
        QTest::addColumn<QString>("strScale");
        QTest::addColumn<int>("nFocus"); // the field the refusal selects; 0 when accepted
        QTest::newRow("X beyond the doubles") << false << "1e308"
                                              << "5"
                                              << "0.5" << 1090;
        QTest::newRow("Y beyond at a tiny scale") << false << "5"
                                                  << "-1e308"
                                                  << "1e-10" << 1091;
        // A lesson keeps an origin of at most 1e12, and the dialog takes no other: a board the
        // dialog accepts can always be saved and opened again.
        QTest::newRow("finite but beyond a lesson's") << false << "1e300"
                                                      << "0"
                                                      << "1" << 1090;
        QTest::newRow("largest a lesson keeps") << false << "2e12"
                                                << "-2e12"
                                                << "2" << 0;
        // The trigonometric axes drop the centre, so its size does not matter.
        QTest::newRow("trigonometric axes") << true << "1e308"
                                            << "5"
                                            << "0.5" << 0;
    }
    void axesRefusesFarOrigin() {
        QFETCH(bool, bTrig);
        QFETCH(QString, strX);
        QFETCH(QString, strY);
        QFETCH(QString, strScale);
        QFETCH(int, nFocus);
        CAxesDlg dlg;
        dlg.m_dScale = 1;
        QWidget* pFocusAfterOk = nullptr;
        bool bOpenAfterOk = false;
        const Showing showing = Show(dlg, [&] {
            Type(dlg, 1090, strX);
            Type(dlg, 1091, strY);
            Type(dlg, 1094, strScale);
            if (bTrig) Click(dlg, 1093);
            Click(dlg, 1088);
            bOpenAfterOk = dlg.isVisible();
            pFocusAfterOk = dlg.focusWidget();
            if (bOpenAfterOk) Click(dlg, 1089);
        });
        QVERIFY(!showing.bWatchdog);
        QCOMPARE(bOpenAfterOk, nFocus != 0);
        QCOMPARE(dlg.m_bAccepted, nFocus != 0 ? 0 : 1);
        if (nFocus != 0) {
            QCOMPARE(g_messages, QStringList{calquor::ViewString(calquor::ViewText::OriginTooFar)});
            QCOMPARE(pFocusAfterOk, dlg.Control(nFocus));
        } else {
            QCOMPARE(g_messages, QStringList{});
        }
    }

    void looks_data() {
        QTest::addColumn<QString>("strDialog");
        QTest::addColumn<QSize>("sizeDlu");
        QTest::addColumn<QColor>("textColour");
        QTest::addColumn<QStringList>("texts"); // id=text
        QTest::newRow("tangent") << "tangent" << QSize(197, 165) << QColor(Qt::black)
                                 << QStringList{"1081=切线经过曲线上的点",
                                                "1082=割线经过曲线上固定两点",
                                                "1112=X =",
                                                "1111=X1 =",
                                                "1113=X2 =",
                                                "1079=确定",
                                                "1080=取消"};
        QTest::newRow("speed") << "speed" << QSize(150, 90) << QColor(0x40, 0x00, 0xFF)
                               << QStringList{"1061=快速", "1062=正常", "1063=慢速", "1051=确定",
                                              "1065=取消"};
        QTest::newRow("line style")
            << "line style" << QSize(189, 165) << QColor(0x00, 0x00, 0xFF)
            << QStringList{"1066=实线", "1067=虚线", "1068=点线", "1069=细",        "1070=一般",
                           "1071=粗",   "1051=确定", "1176=取消", "1072=恢复默认值"};
        QTest::newRow("axes") << "axes" << QSize(197, 194) << QColor(0xC8, 0x00, 0xC8)
                              << QStringList{"1093=使用三角坐标系          Pi 表示圆周率",
                                             "1092=修改坐标原点为：",
                                             "1112=X =",
                                             "1111=Y =",
                                             "1178=禁止显示坐标系",
                                             "1179=使用黑色实线坐标系",
                                             "1184=显示坐标",
                                             "1088=确定",
                                             "1089=取消",
                                             "1072=恢复默认值"};
    }
    void looks() {
        QFETCH(QString, strDialog);
        QFETCH(QSize, sizeDlu);
        QFETCH(QColor, textColour);
        QFETCH(QStringList, texts);
        std::unique_ptr<platform::CAcceptDlg> pDlg;
        if (strDialog == "tangent")
            pDlg = std::make_unique<CTangentDlg>();
        else if (strDialog == "speed")
            pDlg = std::make_unique<CSpeedDlg>();
        else if (strDialog == "line style")
            pDlg = std::make_unique<CLineStyleDlg>();
        else
            pDlg = std::make_unique<CAxesDlg>();
        platform::CAcceptDlg& dlg = *pDlg;
        QCOMPARE(dlg.size(), QSize(int(sizeDlu.width() * platform::kDluX),
                                   int(sizeDlu.height() * platform::kDluY)));
        const QString strFamily = dlg.font().family();
        QVERIFY2(
            QFontDatabase::writingSystems(strFamily).contains(QFontDatabase::SimplifiedChinese),
            qPrintable(strFamily));
        for (const QString& strEntry : texts) {
            const int nId = strEntry.section('=', 0, 0).toInt();
            QCOMPARE(Text(dlg, nId), strEntry.section('=', 1));
        }

        dlg.show();
        const QImage image = dlg.grab().toImage();
        const QRect rcDialog = dlg.rect();
        QList<QWidget*> controls;
        for (QWidget* p : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString strText =
                qobject_cast<QLabel*>(p)            ? static_cast<QLabel*>(p)->text()
                : qobject_cast<QAbstractButton*>(p) ? static_cast<QAbstractButton*>(p)->text()
                : qobject_cast<QGroupBox*>(p)       ? static_cast<QGroupBox*>(p)->title()
                                                    : QString();
            QVERIFY2(rcDialog.contains(p->geometry()), qPrintable(strText + " leaves the dialog"));
            if (qobject_cast<QGroupBox*>(p)) continue;
            // The whole text is readable in its control (an edit scrolls its text instead).
            if (!qobject_cast<QLineEdit*>(p)) {
                QVERIFY2(p->sizeHint().width() <= p->width(), qPrintable(strText + " is cut off"));
                QVERIFY2(p->sizeHint().height() <= p->height() + 2,
                         qPrintable(strText + " is cut off"));
            }
            for (QWidget* q : controls)
                QVERIFY2(!p->geometry().intersects(q->geometry()),
                         qPrintable(strText + " overlaps " + q->objectName()));
            controls << p;
            if (qobject_cast<QLineEdit*>(p) || strText.isEmpty()) continue;
            // Its text is drawn in the dialog's colour.
            int nInColour = 0;
            const QRect rc = p->geometry();
            for (int y = rc.top(); y <= rc.bottom(); ++y)
                for (int x = rc.left(); x <= rc.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - textColour.red()) <= 24 &&
                        qAbs(c.green() - textColour.green()) <= 24 &&
                        qAbs(c.blue() - textColour.blue()) <= 24)
                        ++nInColour;
                }
            QVERIFY2(nInColour >= 5, qPrintable(strText + " is not drawn in the dialog's colour"));
        }
        dlg.hide();
    }

    void chooseColor_data() {
        QTest::addColumn<bool>("bRealDialog");
        QTest::addColumn<bool>("bOk");
        QTest::newRow("handler, confirmed") << false << true;
        QTest::newRow("handler, cancelled") << false << false;
        QTest::newRow("colour dialog, confirmed") << true << true;
        QTest::newRow("colour dialog, cancelled") << true << false;
    }
    void chooseColor() {
        QFETCH(bool, bRealDialog);
        QFETCH(bool, bOk);
        const platform::COLORREF crInitial = 0x00FF0040; // red 0x40, blue 0xFF
        const platform::COLORREF crPicked = 0x00123456;
        QColor initialSeen;
        bool bWatchdog = false;
        QTimer watchdog;
        if (bRealDialog) {
            platform::SetColorDialogHandler(nullptr);
            QTimer::singleShot(0, [&] {
                auto* pDialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                if (!pDialog) return;
                initialSeen = pDialog->currentColor();
                pDialog->setCurrentColor(QColor(0x56, 0x34, 0x12));
                if (bOk)
                    pDialog->accept();
                else
                    pDialog->reject();
            });
            watchdog.setSingleShot(true);
            QObject::connect(&watchdog, &QTimer::timeout, [&] {
                bWatchdog = true;
                if (QWidget* p = QApplication::activeModalWidget()) p->close();
            });
            watchdog.start(10000);
        } else {
            platform::SetColorDialogHandler(
                [&](QWidget*, platform::COLORREF cr, platform::COLORREF* pcr) {
                    initialSeen = platform::ColorFromRef(cr);
                    *pcr = crPicked;
                    return bOk;
                });
        }
        bool bChosen = !bOk;
        const platform::COLORREF cr = platform::ChooseColor(nullptr, crInitial, &bChosen);
        platform::SetColorDialogHandler(nullptr);
        QVERIFY(!bWatchdog);
        QCOMPARE(initialSeen, QColor(0x40, 0x00, 0xFF));
        QCOMPARE(bChosen, bOk);
        QCOMPARE(cr, bOk ? crPicked : crInitial);
    }
};

QTEST_MAIN(BoardDialogsTest)
#include "board_dialogs_test.moc"
