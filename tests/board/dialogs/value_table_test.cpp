// SPDX-License-Identifier: GPL-3.0-or-later
// "数值表" driven through its real widgets: the board's functions listed against exact values,
// the derivative column, the copy as tab-separated text, the CSV file, and the messages for
// input it cannot list.
#include "board/CValueTableDlg.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "resources/ControlIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace calquor::ids::valuetable;
namespace board = calquor::board;

class ValueTableTest : public QObject {
    Q_OBJECT

    QStringList m_messages;

    void Type(CValueTableDlg& dlg, int nId, const QString& strText) {
        auto* pEdit = qobject_cast<QLineEdit*>(dlg.Control(nId));
        QVERIFY(pEdit);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, strText);
    }
    void Click(CValueTableDlg& dlg, int nId) {
        auto* pButton = qobject_cast<QAbstractButton*>(dlg.Control(nId));
        QVERIFY(pButton);
        QTest::mouseClick(pButton, Qt::LeftButton);
    }
    static QTableWidget* Table(CValueTableDlg& dlg) {
        return qobject_cast<QTableWidget*>(dlg.Control(IDC_TABLE));
    }
    static QStringList Column(CValueTableDlg& dlg, int nColumn) {
        QStringList out;
        QTableWidget* pTable = Table(dlg);
        for (int r = 0; r < pTable->rowCount(); ++r)
            out << pTable->item(r, nColumn)->text();
        return out;
    }
    // The dialog set up for a board and shown (not modally: the test drives it).
    void Open(CValueTableDlg& dlg, const board::BoardState& state) {
        dlg.SetBoard(state);
        dlg.show();
        dlg.OnList();
    }

private slots:
    void init() {
        m_messages.clear();
        platform::SetMessageBoxHandler(
            [this](QWidget*, const QString& strText, const QString&, unsigned) {
                m_messages << strText;
                return 1;
            });
    }
    void cleanup() {
        platform::SetMessageBoxHandler({});
        platform::SetFileDialogHandler({});
    }

    void squaresAndTheSavedFunction() {
        board::BoardState state;
        state.strFormula = "x^2";
        state.strSavedFunc = "sin(x)";
        state.bFuncSaved = 1;
        CValueTableDlg dlg;
        Open(dlg, state);
        Type(dlg, IDC_FROM, "0");
        Type(dlg, IDC_TO, "1");
        Type(dlg, IDC_STEP, "0.1");
        Click(dlg, IDC_LIST);
        QVERIFY(m_messages.isEmpty());
        QTableWidget* pTable = Table(dlg);
        QCOMPARE(pTable->columnCount(), 3);
        QCOMPARE(pTable->horizontalHeaderItem(1)->text(), QStringLiteral("f(x) = x^2"));
        QCOMPARE(pTable->horizontalHeaderItem(2)->text(), QStringLiteral("g(x) = sin(x)"));
        QCOMPARE(Column(dlg, 0), QString("0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1").split(' '));
        QCOMPARE(Column(dlg, 1),
                 QString("0 0.01 0.04 0.09 0.16 0.25 0.36 0.49 0.64 0.81 1").split(' '));
        // sin in radians, as the board plots it.
        QCOMPARE(pTable->item(5, 2)->text(), QStringLiteral("0.4794255386"));

        // The derivative as a column of its own beside each function.
        Click(dlg, IDC_DERIVATIVE);
        QCOMPARE(pTable->columnCount(), 5);
        QCOMPARE(pTable->horizontalHeaderItem(2)->text(), QStringLiteral("f′(x)"));
        QCOMPARE(Column(dlg, 2), QString("0 0.2 0.4 0.6 0.8 1 1.2 1.4 1.6 1.8 2").split(' '));
        QCOMPARE(pTable->item(0, 4)->text(), QStringLiteral("1")); // cos(0)

        // Copy: the heads and rows, tab-separated.
        QGuiApplication::clipboard()->clear();
        Click(dlg, IDC_COPY);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.value(0), QStringLiteral("x\tf(x) = x^2\tf′(x)\tg(x) = sin(x)\tg′(x)"));
        QCOMPARE(lines.value(4), QStringLiteral("0.3\t0.09\t0.6\t0.2955202067\t0.9553364891"));
        QCOMPARE(lines.size(), 13); // heads, 11 rows, and the empty text after the last line end
    }

    void savedAsCsv() {
        QTemporaryDir dir;
        const QString strPath = dir.filePath("表.csv");
        QString strFilter;
        platform::SetFileDialogHandler(
            [&](QWidget*, platform::FileDialogKind kind, const QString&, const QString& filter) {
                strFilter = filter;
                return kind == platform::FileDialogKind::Save ? strPath : QString();
            });
        board::BoardState state;
        state.strFormula = "if(x<0, -x, sqrt(x))";
        CValueTableDlg dlg;
        Open(dlg, state);
        Type(dlg, IDC_FROM, "-1");
        Type(dlg, IDC_TO, "4");
        Type(dlg, IDC_STEP, "pi/2");
        Click(dlg, IDC_LIST);
        Click(dlg, IDC_SAVE_CSV);
        QVERIFY(strFilter.contains("*.csv"));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // UTF-8 with its mark, for spreadsheets; x in exact decimals; sqrt to ten digits.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 QStringLiteral("x,\"f(x) = if(x<0, -x, sqrt(x))\"\r\n"
                                "-1,1\r\n"
                                "0.570796326794897,0.7555106398\r\n"
                                "2.14159265358979,1.46341814\r\n"
                                "3.71238898038469,1.926756077\r\n"));
        QVERIFY(m_messages.isEmpty());
    }

    void parametersOfTheBoard() {
        board::BoardState state;
        state.strFormula = "a*x+b";
        state.parameters = {{"a", 2}};
        CValueTableDlg dlg;
        Open(dlg, state); // b is new to the board: it starts at 1
        Type(dlg, IDC_FROM, "0");
        Type(dlg, IDC_TO, "2");
        Type(dlg, IDC_STEP, "1");
        Click(dlg, IDC_LIST);
        QCOMPARE(Column(dlg, 1), QString("1 3 5").split(' '));
    }

    void inputItCannotList_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "abc"
                                      << "1"
                                      << "0.1"
                                      << "“从”应当是一个数";
        QTest::newRow("end not a number") << "0"
                                          << "x"
                                          << "0.1"
                                          << "“到”应当是一个数";
        QTest::newRow("step of zero") << "0"
                                      << "1"
                                      << "0"
                                      << "步长必须是正数";
        QTest::newRow("negative step") << "0"
                                       << "1"
                                       << "-0.5"
                                       << "步长必须是正数";
        QTest::newRow("start after end") << "2"
                                         << "1"
                                         << "0.1"
                                         << "“从”必须小于或等于“到”";
        QTest::newRow("too many rows") << "0"
                                       << "1000"
                                       << "0.001"
                                       << "共有 1000001 行，数值表最多列出 10000 行";
    }
    void inputItCannotList() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, step);
        QFETCH(QString, message);
        board::BoardState state;
        state.strFormula = "x";
        CValueTableDlg dlg;
        Open(dlg, state);
        const int nRowsBefore = Table(dlg)->rowCount();
        QVERIFY(nRowsBefore > 0);
        m_messages.clear();
        Type(dlg, IDC_FROM, from);
        Type(dlg, IDC_TO, to);
        Type(dlg, IDC_STEP, step);
        Click(dlg, IDC_LIST);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(message), qPrintable(m_messages[0]));
        // The table listed before stays.
        QCOMPARE(Table(dlg)->rowCount(), nRowsBefore);
    }

    void noFunctionOrABadOne() {
        board::BoardState state;
        state.strFormula = "";
        CValueTableDlg dlg;
        Open(dlg, state);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains("没有可以列表的函数"));
        m_messages.clear();
        state.strFormula = "2x";
        dlg.SetBoard(state);
        QVERIFY(!dlg.OnList());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains("函数式输入错误") && m_messages[0].contains("2x"),
                 qPrintable(m_messages[0]));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ValueTableTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "value_table_test.moc"
