// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator and linear-system windows driven through their real widgets, offscreen.
#include "calculator/CCalcDlg.h"
#include "calculator/CLinearSystemDlg.h"
#include "evaluator/AngleUnit.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct Box {
    QString strText;
    QString strCaption;
    unsigned nFlags;
};

QLineEdit* EditOf(const platform::CDialog& dlg, int nId) {
    auto* pEdit = qobject_cast<QLineEdit*>(dlg.Control(nId));
    Q_ASSERT(pEdit);
    return pEdit;
}

QString TextOf(const platform::CDialog& dlg, int nId) {
    return EditOf(dlg, nId)->text();
}

// Types the text into the field as the user would: key by key, or for text beyond Latin-1 as
// the commit of an input method (how a Chinese input method hands over what was typed).
void Type(const platform::CDialog& dlg, int nId, const QString& strText) {
    QLineEdit* pEdit = EditOf(dlg, nId);
    pEdit->setFocus();
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_Delete);
    bool bLatin1 = true;
    for (QChar ch : strText)
        bLatin1 = bLatin1 && ch.unicode() < 0x80;
    if (bLatin1) {
        QTest::keyClicks(pEdit, strText);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(strText);
    QApplication::sendEvent(pEdit, &commit);
}

void Click(const platform::CDialog& dlg, int nId) {
    auto* pButton = qobject_cast<QPushButton*>(dlg.Control(nId));
    Q_ASSERT(pButton);
    QTest::mouseClick(pButton, Qt::LeftButton);
}

int Count(platform::Event::Kind kind, int nA, int nB = -1) {
    int n = 0;
    for (const platform::Event& e : platform::Events())
        if (e.kind == kind && e.nA == nA && (nB < 0 || e.nB == nB)) ++n;
    return n;
}
int Tones() {
    return Count(platform::Event::Beep, 1000, 500);
}
int Alerts() {
    return Count(platform::Event::MessageBeep, int(platform::kAlertSound));
}

// Runs the dialog modally with the body acting inside its loop. A dialog the body leaves open
// (a failed check returns early) is cancelled, and a watchdog ends a body that hangs.
int RunModal(platform::CDialog& dlg, const std::function<void()>& body) {
    QTimer::singleShot(0, &dlg, [&] {
        body();
        if (dlg.isVisible()) static_cast<QDialog&>(dlg).reject();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dlg, [&] {
        for (QWidget* pWindow : QApplication::topLevelWidgets())
            if (auto* pDialog = qobject_cast<QDialog*>(pWindow); pDialog && pDialog->isVisible())
                pDialog->reject();
        QFAIL("the dialog did not end");
    });
    watchdog.start(30000);
    return dlg.DoModal();
}

bool HasBlueText(QWidget* pWidget) {
    const QImage image = pWidget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 100 && c.green() < 100) return true;
        }
    return false;
}

} // namespace

class CalcDlgTest : public QObject {
    Q_OBJECT

    std::vector<Box> m_boxes;

    int BoxCount(const char* pszText) const {
        int n = 0;
        for (const Box& b : m_boxes)
            if (b.strText == QString::fromUtf8(pszText)) ++n;
        return n;
    }

private slots:
    void init() {
        platform::SetTestMode(true);
        platform::ClearEvents();
        m_boxes.clear();
        platform::SetMessageBoxHandler(
            [this](QWidget*, const QString& strText, const QString& strCaption, unsigned nFlags) {
                m_boxes.push_back({strText, strCaption, nFlags});
                return int(platform::IDOK);
            });
    }

    void openingShowsTheDefaultsAndComputes() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Calquor---计算"));
            QCOMPARE(TextOf(dlg, 1011), QStringLiteral("5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))"));
            QCOMPARE(TextOf(dlg, 1016), QStringLiteral("2"));
            QCOMPARE(TextOf(dlg, 1012), QStringLiteral("x*x-3*x-10"));
            for (int nId : {1014, 1017, 1020, 1022, 1023})
                QCOMPARE(TextOf(dlg, nId), QString());
            QCOMPARE(Count(platform::Event::Animate, platform::AW_CENTER, 1000), 1);
            QCOMPARE(dlg.focusWidget(), dlg.Control(1016));

            Click(dlg, 1013);
            // The answer and one tone, which nothing waits for.
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("14.5"));
            QCOMPARE(Tones(), 1);
            QCOMPARE(Alerts(), 0);
        });
    }

    // Powers of negative numbers through the window; the label tells the rule.
    void powersOfNegativeNumbers_data() {
        QTest::addColumn<QString>("strExpr");
        QTest::addColumn<QString>("strX");
        QTest::addColumn<QString>("strAnswer");
        QTest::newRow("cube of a negative") << "x^3"
                                            << "-2"
                                            << "-8";
        QTest::newRow("x^3-3*x") << "x^3-3*x"
                                 << "-1.5"
                                 << "1.125";
        QTest::newRow("power before the unary minus") << "-2^2"
                                                      << "0"
                                                      << "-4";
        QTest::newRow("-x^2") << "-x^2"
                              << "3"
                              << "-9";
        QTest::newRow("odd root of a negative") << "x^(1/3)"
                                                << "-8"
                                                << "-2";
        QTest::newRow("zero squared") << "0^2"
                                      << "0"
                                      << "0";
        QTest::newRow("fractional exponent") << "x^0.5"
                                             << "-4"
                                             << "输入错误!";
        QTest::newRow("zero to zero") << "x^0"
                                      << "0"
                                      << "输入错误!";
    }
    void powersOfNegativeNumbers() {
        QFETCH(QString, strExpr);
        QFETCH(QString, strX);
        QFETCH(QString, strAnswer);
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            bool bLabel = false;
            for (QLabel* pLabel : dlg.findChildren<QLabel*>())
                bLabel = bLabel || pLabel->text().contains(QStringLiteral("-x^2 即 -(x^2)"));
            QVERIFY(bLabel);
            Type(dlg, 1011, strExpr);
            Type(dlg, 1016, strX);
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), strAnswer);
        });
    }

    // Enter in the formula field computes, in F(x) it solves; elsewhere it still ends the window.
    void enterComputesAndSolves() {
        CCalcDlg dlg;
        bool bStayed = false;
        const int nResult = RunModal(dlg, [&] {
            Type(dlg, 1011, QStringLiteral("x*3"));
            QTest::keyClick(dlg.Control(1011), Qt::Key_Return);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("6"));
            Type(dlg, 1012, QStringLiteral("x-4"));
            QTest::keyClick(dlg.Control(1012), Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(TextOf(dlg, 1017), QStringLiteral("4.0000"));
            bStayed = dlg.isVisible();
            // In the X field Enter keeps ending the window, with the exchange.
            Type(dlg, 1016, QStringLiteral("3"));
            QTest::keyClick(dlg.Control(1016), Qt::Key_Return);
        });
        QVERIFY(bStayed);
        QCOMPARE(nResult, int(platform::IDOK));
        QCOMPARE(dlg.m_dX, 3.0);
        QCOMPARE(dlg.m_strAnswer, QStringLiteral("6"));
    }

    // A formula typed with a Chinese input method, and one pasted with a line break.
    void fullWidthAndPastedFormulas() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            Type(dlg, 1011, QStringLiteral("（ｘ＋１）＊ｘ÷２"));
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("3"));
            QApplication::clipboard()->setText(QStringLiteral("x*x\n-4"));
            Type(dlg, 1012, QString());
            QTest::keyClick(dlg.Control(1012), Qt::Key_V, Qt::ControlModifier);
            Click(dlg, 1019);
            QCOMPARE(TextOf(dlg, 1017), QStringLiteral("-2.0000"));
            QCOMPARE(TextOf(dlg, 1020), QStringLiteral("2.0000"));
            // What still cannot be read is named, and the whole message shows in the field.
            Type(dlg, 1011, QStringLiteral("２＊ｘ＋＃"));
            Click(dlg, 1013);
            QLineEdit* pAnswer = EditOf(dlg, 1014);
            QCOMPARE(pAnswer->text(), QStringLiteral("输入错误!第5个字符“＃”有误"));
            QCOMPARE(pAnswer->cursorPosition(), 0);
            QVERIFY(pAnswer->fontMetrics().horizontalAdvance(pAnswer->text()) <
                    pAnswer->contentsRect().width() - 8);
            QCOMPARE(pAnswer->toolTip(), QString());
        });
    }

    // An expression longer than Qt's default field limit (32767) is computed whole: cut at the
    // limit, its last "+1" would be lost.
    void longExpressionIsTakenWhole() {
        CCalcDlg dlg;
        const QString strExpr =
            QStringLiteral("1") + QStringLiteral("+0").repeated(20000) + QStringLiteral("+1");
        RunModal(dlg, [&] {
            QLineEdit* pEdit = EditOf(dlg, 1011);
            pEdit->setFocus();
            pEdit->selectAll();
            QGuiApplication::clipboard()->setText(strExpr);
            QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(pEdit->text(), strExpr);
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("2"));
        });
        QCOMPARE(dlg.m_strExpr, strExpr);
    }

    void tabFollowsTheTemplateOrder() {
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir dir;
        qputenv("PATH", dir.path().toLocal8Bit());
        CCalcDlg dlg;
        QList<int> ids;
        RunModal(dlg, [&] {
            for (int n = 0; n < 20; ++n) {
                ids << dlg.focusWidget()->objectName().toInt();
                QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
            }
        });
        qputenv("PATH", oldPath);
        // The disabled divider and the hidden "系统计算器" (no desktop calculator in the test's
        // PATH) are skipped.
        QCOMPARE(ids, (QList<int>{1016, 1150, 1151, 1009, 1152, 1011, 1142, 1013, 1014, 1012,
                                  1027, 1019, 1017, 1041, 1020, 1043, 1022, 1042, 1023, 1044}));
    }

    // pi and e are known; an unknown name is named, with the alert and no tone.
    void constantsAndUnknownNames() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            Type(dlg, 1011, QStringLiteral("2*pi+e"));
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("9.00146713563863"));
            platform::ClearEvents();
            Type(dlg, 1011, QStringLiteral("sin(pj)"));
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("输入错误!第5个字符“p”有误"));
            QCOMPARE(Tones(), 0);
            QCOMPARE(Alerts(), 1);
        });
    }

    // Degrees by default; radians when chosen, for the formula and the equation, kept by the
    // window; the evaluator's unit is the board's again afterwards.
    void angleUnitSwitch() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            auto* pDegrees = qobject_cast<QRadioButton*>(dlg.Control(1150));
            auto* pRadians = qobject_cast<QRadioButton*>(dlg.Control(1151));
            QVERIFY(pDegrees && pRadians);
            QVERIFY(pDegrees->isVisible() && pDegrees->isChecked() && !pRadians->isChecked());
            QCOMPARE(pDegrees->text(), QStringLiteral("角度"));
            QCOMPARE(pRadians->text(), QStringLiteral("弧度"));
            Type(dlg, 1011, QStringLiteral("sin(30)"));
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("0.5"));
            QTest::mouseClick(pRadians, Qt::LeftButton, {}, QPoint(5, pRadians->height() / 2));
            QVERIFY(pRadians->isChecked());
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("-0.988031624092862"));
            Type(dlg, 1011, QStringLiteral("tan(pi/2)"));
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("输入错误!"));
            Type(dlg, 1012, QStringLiteral("sin(x)"));
            Click(dlg, 1019);
            QCOMPARE(TextOf(dlg, 1017), QStringLiteral("-59.6903"));
            QCOMPARE(calquor::TheAngleUnit().m_bRadians, 0);
        });
        QVERIFY(dlg.m_bRadians);
        RunModal(dlg, [&] {
            QVERIFY(qobject_cast<QRadioButton*>(dlg.Control(1151))->isChecked());
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("15.9880316240929"));
        });
    }

    // "提示音" off: answers come without tones or alerts; on again, they sound again.
    void tonesSwitch() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            auto* pTones = qobject_cast<QCheckBox*>(dlg.Control(1152));
            QVERIFY(pTones && pTones->isVisible() && pTones->isChecked());
            QCOMPARE(pTones->text(), QStringLiteral("提示音"));
            pTones->click();
            QVERIFY(!platform::TonesOn());
            Click(dlg, 1013);
            Click(dlg, 1019);
            Type(dlg, 1011, QStringLiteral("x*"));
            Click(dlg, 1013);
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("输入错误!算式不完整"));
            QCOMPARE(Tones(), 0);
            QCOMPARE(Alerts(), 0);
            pTones->click();
            QVERIFY(platform::TonesOn());
            Click(dlg, 1013);
            QCOMPARE(Alerts(), 1);
        });
    }

    // More than four roots, or none in the range, is said under the roots.
    void rootNote() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            auto* pNote = qobject_cast<QLabel*>(dlg.Control(1153));
            QVERIFY(pNote);
            Type(dlg, 1012, QStringLiteral("(x-1)*(x-2)*(x-3)*(x-4)*(x-5)"));
            Click(dlg, 1019);
            QCOMPARE(TextOf(dlg, 1023), QStringLiteral("4.0000"));
            QCOMPARE(pNote->text(), QStringLiteral("还有更多的根"));
            Type(dlg, 1012, QStringLiteral("x-100"));
            Click(dlg, 1019);
            QCOMPARE(TextOf(dlg, 1017), QString());
            QCOMPARE(pNote->text(), QStringLiteral("在 −60 到 60 之间没有实数根"));
            QVERIFY(pNote->fontMetrics().horizontalAdvance(pNote->text()) <= pNote->width());
            Click(dlg, 1027);
            QCOMPARE(pNote->text(), QString());
        });
    }

    void solveVerifyAndClear() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            Click(dlg, 1019);
            QCOMPARE(TextOf(dlg, 1017), QStringLiteral("-2.0000"));
            QCOMPARE(TextOf(dlg, 1020), QStringLiteral("5.0000"));
            QCOMPARE(TextOf(dlg, 1022), QString());
            QCOMPARE(TextOf(dlg, 1023), QString());
            QCOMPARE(Tones(), 1);

            Click(dlg, 1041);
            QCOMPARE(m_boxes.size(), size_t(1));
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解正确!"));
            QCOMPARE(m_boxes.back().strCaption, QStringLiteral("Calquor"));
            Click(dlg, 1043);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解正确!"));
            // X3 holds no root: F at the empty mark is far from 0.
            Click(dlg, 1042);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解错误!"));

            // "清空" by F(x) clears the texts; the stored roots still verify against a new F.
            Click(dlg, 1027);
            for (int nId : {1012, 1017, 1020, 1022, 1023})
                QCOMPARE(TextOf(dlg, nId), QString());
            Type(dlg, 1012, QStringLiteral("x+2"));
            Click(dlg, 1041);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解正确!"));
            Click(dlg, 1043);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解错误!"));

            // "清空" by the formula clears formula and answer only.
            Click(dlg, 1013);
            Click(dlg, 1142);
            QCOMPARE(TextOf(dlg, 1011), QString());
            QCOMPARE(TextOf(dlg, 1014), QString());
            QCOMPARE(TextOf(dlg, 1012), QStringLiteral("x+2"));
        });
    }

    void equationChecksAndSearches_data() {
        QTest::addColumn<QString>("strFx");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("nAlerts");
        QTest::addColumn<QString>("strVerifyX1");
        const QString e = QStringLiteral("输入错误!");
        const QString right = QStringLiteral("此方程解正确!");
        const QString wrong = QStringLiteral("此方程解错误!");
        QTest::newRow("no value at 18")
            << "ln(x-18)" << QStringList{"19.0000", "", "", ""} << 0 << right;
        // The first field also says where the formula could not be read.
        QTest::newRow("missing operand")
            << "x*" << QStringList{e + "算式不完整", e, e, e} << 1 << wrong;
        QTest::newRow("unknown name")
            << "sinx" << QStringList{e + "第1个字符“s”有误", e, e, e} << 1 << wrong;
        QTest::newRow("bang") << "!x" << QStringList{e + "第1个字符“!”有误", e, e, e} << 1 << wrong;
        QTest::newRow("full-width")
            << "（ｘ－２）＊（ｘ＋３）" << QStringList{"-3.0000", "2.0000", "", ""} << 0 << right;
        QTest::newRow("full-width, bad character")
            << "ｘ＊ｘ－２＃" << QStringList{e + "第6个字符“＃”有误", e, e, e} << 1 << wrong;
        QTest::newRow("no value below 0")
            << "sqrt(x)-2" << QStringList{"4.0000", "", "", ""} << 0 << right;
        // X1 is empty, so "验算" checks F at 1e8, where 1/(x-0.3) is tiny.
        QTest::newRow("pole") << "1/(x-0.3)" << QStringList{"", "", "", ""} << 0 << right;
        QTest::newRow("no value at the empty mark")
            << "sqrt(-x)-1" << QStringList{"-1.0000", "", "", ""} << 0 << right;
        QTest::newRow("shared end") << "x-5.001" << QStringList{"5.0010", "", "", ""} << 0 << right;
        QTest::newRow("small roots")
            << "x*x-0.0001" << QStringList{"-0.0100", "0.0100", "", ""} << 0 << right;
        QTest::newRow("cubic") << "x^3-3*x" << QStringList{"-1.7321", "0.0000", "1.7321", ""} << 0
                               << right;
        QTest::newRow("touching") << "(x-3)^2*(x+1)" << QStringList{"-1.0000", "3.0000", "", ""}
                                  << 0 << right;
        QTest::newRow("no real root")
            << "x*x+0.000001" << QStringList{"", "", "", ""} << 0 << wrong;
    }

    void equationChecksAndSearches() {
        QFETCH(QString, strFx);
        QFETCH(QStringList, fields);
        QFETCH(int, nAlerts);
        QFETCH(QString, strVerifyX1);
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            // Roots of an earlier search must not survive a refused formula.
            Click(dlg, 1019);
            Type(dlg, 1012, strFx);
            platform::ClearEvents();
            Click(dlg, 1019);
            QCOMPARE((QStringList{TextOf(dlg, 1017), TextOf(dlg, 1020), TextOf(dlg, 1022),
                                  TextOf(dlg, 1023)}),
                     fields);
            QCOMPARE(Alerts(), nAlerts);
            QCOMPARE(Tones(), 1 - nAlerts);
            Click(dlg, 1041);
            QCOMPARE(m_boxes.back().strText, strVerifyX1);
            // F has no value at the empty mark 1e8 of X2 here, which is no confirmation.
            if (strFx == QStringLiteral("sqrt(-x)-1")) {
                Click(dlg, 1043);
                QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解错误!"));
            }
        });
    }

    void answersSurviveReopeningWhileFormulasReset() {
        CCalcDlg dlg;
        int nResult = RunModal(dlg, [&] {
            Click(dlg, 1013);
            Click(dlg, 1019);
            Type(dlg, 1011, QStringLiteral("1+1"));
            Type(dlg, 1012, QStringLiteral("x"));
            Type(dlg, 1016, QStringLiteral("7"));
            platform::ClearEvents();
            Click(dlg, 1009);
            QVERIFY(!dlg.isVisible());
        });
        QCOMPARE(nResult, int(platform::IDOK));
        QCOMPARE(Count(platform::Event::Animate, platform::AW_BLEND | platform::AW_HIDE, 1000), 1);
        QCOMPARE(dlg.m_strExpr, QStringLiteral("1+1"));
        QCOMPARE(dlg.m_dX, 7.0);

        RunModal(dlg, [&] {
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("14.5"));
            QCOMPARE(TextOf(dlg, 1017), QStringLiteral("-2.0000"));
            QCOMPARE(TextOf(dlg, 1020), QStringLiteral("5.0000"));
            QCOMPARE(TextOf(dlg, 1011), QStringLiteral("5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))"));
            QCOMPARE(TextOf(dlg, 1012), QStringLiteral("x*x-3*x-10"));
            QCOMPARE(TextOf(dlg, 1016), QStringLiteral("2"));
            Click(dlg, 1043);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解正确!"));
        });
    }

    void badXStopsTheExchangeAtThatField() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            Type(dlg, 1011, QStringLiteral("x+1"));
            Type(dlg, 1016, QStringLiteral("abc"));
            Type(dlg, 1012, QStringLiteral("x-1"));
            Click(dlg, 1013);
            QCOMPARE(BoxCount("请键入一个数。"), 1);
            // The formula before X was taken, X and the fields after it kept their members.
            QCOMPARE(TextOf(dlg, 1014), QStringLiteral("3"));
            QCOMPARE(TextOf(dlg, 1016), QStringLiteral("2"));
            QCOMPARE(TextOf(dlg, 1012), QStringLiteral("x*x-3*x-10"));
        });
    }

    void backWithABadXKeepsTheWindowOpen() {
        CCalcDlg dlg;
        bool bStayed = false;
        const int nResult = RunModal(dlg, [&] {
            Type(dlg, 1016, QStringLiteral("2,5"));
            platform::ClearEvents();
            Click(dlg, 1009);
            QCOMPARE(BoxCount("请键入一个数。"), 1);
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.windowOpacity(), 1.0);
            QCOMPARE(Count(platform::Event::Animate, platform::AW_BLEND | platform::AW_HIDE), 0);
            QCOMPARE(dlg.focusWidget(), dlg.Control(1016));
            bStayed = true;
            Type(dlg, 1016, QStringLiteral("2.5"));
            Click(dlg, 1009);
        });
        QVERIFY(bStayed);
        QCOMPARE(nResult, int(platform::IDOK));
        QCOMPARE(dlg.m_dX, 2.5);
    }

    // Coefficients typed as fractions; an ill-conditioned system shows only its right digits and
    // says how many.
    void fractionsAndIllConditionedSystems() {
        CLinearSystemDlg lin;
        RunModal(lin, [&] {
            Type(lin, 1031, QStringLiteral("2"));
            Type(lin, 1032, QStringLiteral("2"));
            Click(lin, 1166);
            // x/3 + y/2 = 1 and x - y = 1/6: x = 13/10, y = 17/15.
            Type(lin, 1104, QStringLiteral("1/3"));
            Type(lin, 1103, QStringLiteral("1/2"));
            Type(lin, 1105, QStringLiteral("1"));
            Type(lin, 1111, QStringLiteral("1"));
            Type(lin, 1112, QStringLiteral("-1"));
            Type(lin, 1106, QStringLiteral("1/6"));
            Click(lin, 1021);
            QCOMPARE(TextOf(lin, 1034), QStringLiteral("1.3"));
            QCOMPARE(TextOf(lin, 1035), QStringLiteral("1.13333333333333"));
            QCOMPARE(m_boxes.size(), size_t(0));
            // Nearly parallel lines: only the digits that are right, and the message.
            Type(lin, 1104, QStringLiteral("1"));
            Type(lin, 1103, QStringLiteral("1"));
            Type(lin, 1105, QStringLiteral("2"));
            Type(lin, 1111, QStringLiteral("1"));
            Type(lin, 1112, QStringLiteral("1.0000000001"));
            Type(lin, 1106, QStringLiteral("2.0000000001"));
            Click(lin, 1021);
            QCOMPARE(m_boxes.size(), size_t(1));
            QVERIFY(
                m_boxes.back().strText.startsWith(QStringLiteral("方程组接近奇异，结果只有前 ")));
            QVERIFY(m_boxes.back().strText.endsWith(QStringLiteral(" 位可靠")));
            QCOMPARE(TextOf(lin, 1034), QStringLiteral("1"));
            QCOMPARE(TextOf(lin, 1035), QStringLiteral("1"));
            // A cell that is no number says so and gets the focus.
            Type(lin, 1112, QStringLiteral("1/"));
            Click(lin, 1021);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("请键入一个数。"));
            QCOMPARE(lin.focusWidget(), lin.Control(1112));
        });
    }

    void linearSolverFromTheCalculator() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            CLinearSystemDlg& lin = *dlg.m_dlgLinear;
            QTimer::singleShot(0, &lin, [&] {
                QCOMPARE(lin.windowTitle(), QStringLiteral("Calquor---解方程组"));
                QCOMPARE(TextOf(lin, 1031), QStringLiteral("4"));
                QCOMPARE(TextOf(lin, 1032), QStringLiteral("4"));
                QCOMPARE(TextOf(lin, 1123), QStringLiteral("1"));
                QCOMPARE(TextOf(lin, 1101), QStringLiteral("-2"));
                platform::ClearEvents();
                // No answer before the first solve.
                for (int nId = 1034; nId <= 1038; ++nId)
                    QCOMPARE(TextOf(lin, nId), QString());
                Click(lin, 1021);
                // 3129/6284 to every digit shown, each field showing all of it; X5 lies beyond
                // the order and shows nothing.
                QCOMPARE(TextOf(lin, 1034), QStringLiteral("0.497931253978358"));
                QCOMPARE(TextOf(lin, 1037), QStringLiteral("-0.0813176320814768"));
                QCOMPARE(TextOf(lin, 1038), QString());
                for (int nId = 1034; nId <= 1037; ++nId) {
                    QLineEdit* pEdit = EditOf(lin, nId);
                    QVERIFY(TextOf(lin, nId).remove('-').remove('.').size() >= 15);
                    QCOMPARE(pEdit->cursorPosition(), 0);
                    QVERIFY(pEdit->fontMetrics().horizontalAdvance(pEdit->text()) <
                            pEdit->contentsRect().width() - 4);
                }
                QCOMPARE(Tones(), 1);
                Click(lin, 1042);
                QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解正确!"));
                QCOMPARE(m_boxes.back().strCaption, QStringLiteral("Calquor"));
                QCOMPARE(m_boxes.back().nFlags, unsigned(platform::MB_ICONINFORMATION));
                // A typed wrong value is caught.
                Type(lin, 1035, QStringLiteral("0.2"));
                Click(lin, 1042);
                QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解错误!"));
                Click(lin, 1028);
            });
            Click(dlg, 1021);
            QVERIFY(!lin.isVisible());
            QCOMPARE(lin.m_dSol[0], 0.0);
        });
    }

    void orderButtonEnablesTheChosenCells() {
        CLinearSystemDlg dlg;
        RunModal(dlg, [&] {
            Type(dlg, 1031, QStringLiteral("2"));
            Type(dlg, 1032, QStringLiteral("3"));
            Click(dlg, 1166);
            for (int r = 0; r < 5; ++r) {
                for (int c = 0; c < 5; ++c)
                    QCOMPARE(EditOf(dlg, CLinearSystemDlg::CellId(r, c))->isEnabled(),
                             r < 2 && c < 3);
                QCOMPARE(EditOf(dlg, CLinearSystemDlg::RhsId(r))->isEnabled(), r < 2);
                QVERIFY(EditOf(dlg, CLinearSystemDlg::SolutionId(r))->isEnabled());
            }
            // Two equations in three unknowns have a line of solutions, not one.
            Click(dlg, 1021);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程组有无穷多组解！"));
            for (int nId = 1034; nId <= 1038; ++nId)
                QCOMPARE(TextOf(dlg, nId), QString());

            // Orders the grid cannot hold are refused and change nothing.
            for (const char* pszOrder : {"6", "0"}) {
                Type(dlg, 1031, QString::fromLatin1(pszOrder));
                Click(dlg, 1166);
                QCOMPARE(m_boxes.back().strText, QStringLiteral("阶数必须是1到5之间的整数！"));
                QVERIFY(EditOf(dlg, CLinearSystemDlg::CellId(1, 2))->isEnabled());
                QVERIFY(!EditOf(dlg, CLinearSystemDlg::CellId(2, 2))->isEnabled());
                const size_t nBoxes = m_boxes.size();
                Click(dlg, 1021);
                QCOMPARE(m_boxes.size(), nBoxes + 1);
                QCOMPARE(m_boxes.back().strText, QStringLiteral("阶数必须是1到5之间的整数！"));
                Click(dlg, 1042);
                QCOMPARE(m_boxes.back().strText, QStringLiteral("阶数必须是1到5之间的整数！"));
            }
            // Letters do not get into the order fields.
            Type(dlg, 1032, QStringLiteral("a3"));
            QCOMPARE(TextOf(dlg, 1032), QStringLiteral("3"));

            // "清空" zeroes the numbers, keeps order and enabled cells.
            Click(dlg, 1040);
            QCOMPARE(TextOf(dlg, 1104), QStringLiteral("0"));
            QCOMPARE(TextOf(dlg, 1105), QStringLiteral("0"));
            QCOMPARE(TextOf(dlg, 1034), QString());
            QCOMPARE(TextOf(dlg, 1032), QStringLiteral("3"));
            QVERIFY(!EditOf(dlg, CLinearSystemDlg::CellId(2, 2))->isEnabled());
            Click(dlg, 1028);
        });
        // The next opening starts from the example system with every cell enabled.
        RunModal(dlg, [&] {
            QCOMPARE(TextOf(dlg, 1031), QStringLiteral("4"));
            QCOMPARE(TextOf(dlg, 1104), QStringLiteral("7"));
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 5; ++c)
                    QVERIFY(EditOf(dlg, CLinearSystemDlg::CellId(r, c))->isEnabled());
        });
    }

    void systemsTheSweepsCannotSolve_data() {
        QTest::addColumn<QString>("strRows");
        QTest::addColumn<QString>("strCols");
        QTest::addColumn<QStringList>("cells"); // row by row, then right-hand sides
        QTest::addColumn<QStringList>("solution");
        QTest::newRow("diverging")
            << "2"
            << "2" << QStringList{"1", "2", "3", "1", "1", "1"} << QStringList{"0.2", "0.4"};
        QTest::newRow("zero diagonal")
            << "2"
            << "2" << QStringList{"0", "1", "1", "0", "2", "3"} << QStringList{"3", "2"};
        QTest::newRow("singular") << "2"
                                  << "2" << QStringList{"1", "2", "2", "4", "1", "1"}
                                  << QStringList{"此方程组无解！"};
        QTest::newRow("infinitely many") << "2"
                                         << "2" << QStringList{"1", "1", "2", "2", "1", "2"}
                                         << QStringList{"此方程组有无穷多组解！"};
        QTest::newRow("more equations") << "3"
                                        << "2" << QStringList{} << QStringList{"此方程组无解！"};
    }

    void systemsTheSweepsCannotSolve() {
        QFETCH(QString, strRows);
        QFETCH(QString, strCols);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, solution);
        CLinearSystemDlg dlg;
        RunModal(dlg, [&] {
            Type(dlg, 1031, strRows);
            Type(dlg, 1032, strCols);
            Click(dlg, 1166);
            if (!cells.isEmpty()) {
                Type(dlg, CLinearSystemDlg::CellId(0, 0), cells[0]);
                Type(dlg, CLinearSystemDlg::CellId(0, 1), cells[1]);
                Type(dlg, CLinearSystemDlg::CellId(1, 0), cells[2]);
                Type(dlg, CLinearSystemDlg::CellId(1, 1), cells[3]);
                Type(dlg, CLinearSystemDlg::RhsId(0), cells[4]);
                Type(dlg, CLinearSystemDlg::RhsId(1), cells[5]);
            }
            Type(dlg, 1034, QStringLiteral("9"));
            platform::ClearEvents();
            Click(dlg, 1021);
            if (solution.size() == 1) {
                // The message, and no old answer left beside it.
                QCOMPARE(m_boxes.back().strText, solution[0]);
                for (int nId = 1034; nId <= 1038; ++nId)
                    QCOMPARE(TextOf(dlg, nId), QString());
                QCOMPARE(Tones(), 0);
                return;
            }
            QCOMPARE(TextOf(dlg, 1034), solution[0]);
            QCOMPARE(TextOf(dlg, 1035), solution[1]);
            QCOMPARE(Tones(), 1);
            Click(dlg, 1042);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解正确!"));
        });
    }

    // A new order clears the answers of the old one; fields beyond the order stay empty.
    void orderChangeClearsTheAnswers() {
        CLinearSystemDlg dlg;
        RunModal(dlg, [&] {
            Click(dlg, 1021);
            QVERIFY(!TextOf(dlg, 1034).isEmpty());
            Click(dlg, 1166); // the same order: the answers stay
            QVERIFY(!TextOf(dlg, 1034).isEmpty());
            Type(dlg, 1031, QStringLiteral("3"));
            Type(dlg, 1032, QStringLiteral("3"));
            Click(dlg, 1166);
            for (int nId = 1034; nId <= 1038; ++nId)
                QCOMPARE(TextOf(dlg, nId), QString());
            Click(dlg, 1021);
            for (int k = 0; k < 5; ++k)
                QCOMPARE(TextOf(dlg, CLinearSystemDlg::SolutionId(k)).isEmpty(), k >= 3);
            // "验算" takes the shown answers.
            Click(dlg, 1042);
            QCOMPARE(m_boxes.back().strText, QStringLiteral("此方程解正确!"));
            Click(dlg, 1028);
        });
    }

    // Enter in the grid moves to the next enabled cell, row by row, and never ends the window.
    void enterMovesThroughTheGrid() {
        CLinearSystemDlg dlg;
        QList<int> ids;
        bool bStayed = false;
        RunModal(dlg, [&] {
            Type(dlg, 1031, QStringLiteral("2"));
            Type(dlg, 1032, QStringLiteral("2"));
            Click(dlg, 1166);
            EditOf(dlg, CLinearSystemDlg::CellId(0, 0))->setFocus();
            for (int n = 0; n < 7; ++n) {
                ids << dlg.focusWidget()->objectName().toInt();
                QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
            }
            QTest::keyClicks(dlg.focusWidget(), QStringLiteral("5"));
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            bStayed = dlg.isVisible();
            ids << dlg.focusWidget()->objectName().toInt();
        });
        QVERIFY(bStayed);
        QCOMPARE(ids, (QList<int>{1104, 1103, 1105, 1111, 1112, 1106, 1104, 1105}));
        // What was typed replaced the cell's number, which Enter had selected.
        QCOMPARE(TextOf(dlg, 1103), QStringLiteral("5"));
    }

    void textsAreBlueAndFitTheirControls() {
        CCalcDlg dlg;
        RunModal(dlg, [&] {
            Click(dlg, 1013);
            QVERIFY(HasBlueText(dlg.Control(1014)));
            QVERIFY(!HasBlueText(dlg.Control(1013)));
            int nLabels = 0;
            for (QLabel* pLabel : dlg.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (pLabel->text().contains(QChar(0x2014))) continue; // the rule is meant to run on
                if (pLabel->text().isEmpty()) continue;               // the note under the roots
                ++nLabels;
                QVERIFY2(HasBlueText(pLabel), qPrintable(pLabel->text()));
                QVERIFY2(pLabel->sizeHint().height() <= pLabel->height() ||
                             pLabel->fontMetrics().height() <= pLabel->height(),
                         qPrintable(pLabel->text()));
                if (!pLabel->wordWrap())
                    QVERIFY2(pLabel->fontMetrics().horizontalAdvance(pLabel->text()) <=
                                 pLabel->width(),
                             qPrintable(pLabel->text()));
            }
            QCOMPARE(nLabels, 14);
            for (QAbstractButton* pButton :
                 dlg.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
                if (!pButton->isEnabled()) continue; // the divider
                // Radio buttons and check boxes have their mark before the text.
                const int nMark = qobject_cast<QPushButton*>(pButton) ? 0 : 24;
                QVERIFY2(pButton->fontMetrics().horizontalAdvance(pButton->text()) + nMark <=
                             pButton->width(),
                         qPrintable(pButton->text()));
            }
            // The longest answers show whole: 15 significant digits with sign and point.
            Type(dlg, 1011, QStringLiteral("-2/3*1000000"));
            Click(dlg, 1013);
            QLineEdit* pAnswer = EditOf(dlg, 1014);
            QCOMPARE(pAnswer->text(), QStringLiteral("-666666.666666667"));
            QVERIFY(pAnswer->fontMetrics().horizontalAdvance(pAnswer->text()) <
                    pAnswer->contentsRect().width() - 8);
        });
    }

    // "系统计算器" shows only when a desktop calculator is installed, and starts the first of the
    // list that is.
    void systemCalculatorStartsTheFirstInstalled() {
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto makeProgram = [&](const QString& strName) {
            QFile file(dir.filePath(strName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\necho > \"$0.started\"\n");
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        qputenv("PATH", dir.path().toLocal8Bit());
        CCalcDlg dlg;
        RunModal(dlg, [&] { QVERIFY(!dlg.Control(1015)->isVisible()); });
        makeProgram(QStringLiteral("xcalc"));
        makeProgram(QStringLiteral("mate-calc"));
        RunModal(dlg, [&] {
            auto* pButton = qobject_cast<QPushButton*>(dlg.Control(1015));
            QVERIFY(pButton->isVisible());
            QCOMPARE(pButton->text(), QStringLiteral("系统计算器"));
            Click(dlg, 1015);
            QCOMPARE(platform::CountEvents(platform::Event::StartProgram), 1);
            QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("mate-calc.started"))));
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("xcalc.started"))));
        });
        qputenv("PATH", oldPath);
        QCOMPARE(CCalcDlg::CalculatorPrograms(),
                 (QStringList{"gnome-calculator", "kcalc", "galculator", "mate-calc",
                              "qalculate-gtk", "xcalc"}));
    }
};

QTEST_MAIN(CalcDlgTest)
#include "calc_ui_test.moc"
