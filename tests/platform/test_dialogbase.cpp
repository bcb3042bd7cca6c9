// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog base and the member exchange: number texts, the stop at a bad field, and the
// keyboard endings.
#include "platform/CDialog.h"
#include "platform/DataExchange.h"
#include "platform/Platform.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace platform;

namespace {

// Three fields bound in a fixed order, like a small form.
class CThreeFieldsDlg : public CDialog {
public:
    CThreeFieldsDlg() {
        SetDialogSize(100, 60);
        m_pText = AddEdit(1, 5, 5, 80, 12);
        m_pNumber = AddEdit(2, 5, 20, 80, 12);
        m_pLast = AddEdit(3, 5, 35, 80, 12);
        m_dx.Text(m_pText, &m_strText);
        m_dx.Double(m_pNumber, &m_dNumber);
        m_dx.Double(m_pLast, &m_dLast);
    }
    bool OnInitDialog() override {
        ++m_nInits;
        UpdateData(false);
        return true;
    }
    QString m_strText = "a";
    double m_dNumber = 1.0;
    double m_dLast = 2.0;
    int m_nInits = 0;
    QLineEdit* m_pText;
    QLineEdit* m_pNumber;
    QLineEdit* m_pLast;
};

} // namespace

class TestDialogBase : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SetTestMode(true);
        ClearEvents();
        SetMessageBoxHandler(
            [](QWidget*, const QString&, const QString&, unsigned) { return IDOK; });
    }

    void formatsDoublesWithFifteenDigits_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1.0 << "1";
        QTest::newRow("minus one and a half") << -1.5 << "-1.5";
        QTest::newRow("sum with rounding noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("default solution") << 0.49793129969738894 << "0.497931299697389";
        QTest::newRow("large") << 1e20 << "1e+20";
    }
    void formatsDoublesWithFifteenDigits() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatDouble(value), text);
    }

    void readsOnlyPlainDecimalNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("blanks around") << " 2.5 " << true << 2.5;
        QTest::newRow("exponent") << "1e-3" << true << 0.001;
        QTest::newRow("negative") << "-4" << true << -4.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("trailing junk") << "3x" << false << 0.0;
        QTest::newRow("inf word") << "inf" << false << 0.0;
        QTest::newRow("nan word") << "nan" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("beyond the double range") << "1e999" << false << 0.0;
    }
    void readsOnlyPlainDecimalNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double d = 0.0;
        QCOMPARE(ParseDouble(text, &d), ok);
        if (ok) QCOMPARE(d, value);
    }

    void badFieldStopsTheExchangeThere() {
        CThreeFieldsDlg dlg;
        dlg.UpdateData(false);
        dlg.m_pText->setText("new text");
        dlg.m_pNumber->setText("not a number");
        dlg.m_pLast->setText("7");
        QVERIFY(!dlg.UpdateData(true));
        QCOMPARE(dlg.m_strText, QString("new text")); // read before the bad field
        QCOMPARE(dlg.m_dNumber, 1.0);                 // the bad field keeps its member
        QCOMPARE(dlg.m_dLast, 2.0);                   // and so does every field after it
        QCOMPARE(CountEvents(Event::MessageBox), 1);
        QCOMPARE(Events().back().strText, QString("请键入一个数。"));
    }

    void enterEndsOnlyWithValidFields() {
        CThreeFieldsDlg dlg;
        int nResult = -1;
        bool bStillOpenAfterBadEnter = false;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.m_pNumber->setText("oops");
            QTest::keyClick(&dlg, Qt::Key_Return);
            bStillOpenAfterBadEnter = dlg.isVisible();
            dlg.m_pNumber->setText("42");
            QTest::keyClick(&dlg, Qt::Key_Return);
        });
        QTimer::singleShot(5000, &dlg, [&] { dlg.done(QDialog::Rejected); }); // watchdog
        nResult = dlg.DoModal();
        QVERIFY(bStillOpenAfterBadEnter);
        QCOMPARE(nResult, int(IDOK));
        QCOMPARE(dlg.m_dNumber, 42.0);
        QCOMPARE(dlg.m_nInits, 1);
    }

    void escapeCancelsWithoutReading() {
        CThreeFieldsDlg dlg;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.m_pNumber->setText("9");
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        QTimer::singleShot(5000, &dlg, [&] { dlg.done(QDialog::Accepted); }); // watchdog
        QCOMPARE(dlg.DoModal(), int(IDCANCEL));
        QCOMPARE(dlg.m_dNumber, 1.0);
    }
};

QTEST_MAIN(TestDialogBase)
#include "test_dialogbase.moc"
