// SPDX-License-Identifier: GPL-3.0-or-later
// What the board's window tests share: pixel probes and a fixture that shows a fresh view and
// types into its fields and clicks its buttons.
#pragma once

#include "board/CVEKView.h"
#include "platform/CDC.h"
#include "platform/Platform.h"
#include "resources/ControlIds.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace boardtest {

// A colour of the board's state as the pixels show it.
inline QRgb Rgb(platform::COLORREF cr) {
    return platform::ToQRgb(cr) & 0xFFFFFF;
}

inline QRgb At(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFF;
}

// The board is painted antialiased: a pixel shows a colour when it is that colour laid over
// white at half strength or more (a thin line covering half of it), and of no other hue. White
// itself must be nearly exact.
inline bool IsColour(QRgb pixel, QRgb colour) {
    const double d[3] = {255.0 - qRed(colour), 255.0 - qGreen(colour), 255.0 - qBlue(colour)};
    const double p[3] = {255.0 - qRed(pixel), 255.0 - qGreen(pixel), 255.0 - qBlue(pixel)};
    const double dLength2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (dLength2 < 1)
        return std::max({p[0], p[1], p[2]}) <= 24 && std::min({p[0], p[1], p[2]}) >= -24;
    // How much of the colour the pixel holds, and how far it is from that mix.
    const double dShare = (d[0] * p[0] + d[1] * p[1] + d[2] * p[2]) / dLength2;
    double dResidual2 = 0;
    for (int i = 0; i < 3; ++i)
        dResidual2 += (p[i] - dShare * d[i]) * (p[i] - dShare * d[i]);
    return dShare >= 0.45 && dResidual2 <= 48.0 * 48.0;
}

inline int CountColour(const QImage& img, const QRect& rc, QRgb colour) {
    int n = 0;
    const QRect area = rc.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsColour(At(img, x, y), colour)) ++n;
    return n;
}

inline bool HasColourNear(const QImage& img, int x, int y, QRgb colour) {
    return CountColour(img, QRect(x - 1, y - 1, 3, 3), colour) > 0;
}

inline void TypeInto(QLineEdit* pEdit, const QString& str) {
    pEdit->setFocus();
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClicks(pEdit, str);
}

// Opens a modal dialog (open() shows it and returns when it closes) and, once it is up, runs the
// steps on it. A watchdog closes a dialog the steps left open, so a failed step cannot hang the
// run. True when the steps ran and closed the dialog themselves.
template <class Dialog>
bool RunDialog(Dialog& dlg, const std::function<void()>& open,
               const std::function<void(Dialog&)>& steps) {
    bool bRan = false;
    bool bWatchdog = false;
    QTimer::singleShot(0, &dlg, [&] {
        bRan = dlg.isVisible();
        if (bRan) steps(dlg);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dlg, [&] {
        bWatchdog = true;
        dlg.done(QDialog::Rejected);
    });
    watchdog.start(10000);
    open();
    return bRan && !bWatchdog && !dlg.isVisible();
}

// Runs a test class on one offscreen screen of 1920 x 1080, as a classroom's projector has.
template <class Test> int RunOnProjectorScreen(int argc, char* argv[]) {
    QTemporaryDir dir;
    const QString strConfig = dir.filePath(QStringLiteral("screen.json"));
    QFile file(strConfig);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [{"name": "projector", "x": 0, "y": 0, "width": 1920,
                   "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + strConfig).toUtf8());
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// A fresh board view for each test; message boxes are answered with OK and their texts kept.
class ViewFixture {
protected:
    std::unique_ptr<CVEKView> m_pView;
    QStringList m_messages;

    void CatchMessages() {
        platform::SetTestMode(true);
        platform::SetMessageBoxHandler(
            [this](QWidget*, const QString& strText, const QString&, unsigned) {
                m_messages << strText;
                return platform::IDOK;
            });
    }
    void ShowFreshView() {
        m_messages.clear();
        platform::ClearEvents();
        m_pView = std::make_unique<CVEKView>();
        m_pView->OnInitialUpdate();
        m_pView->resize(m_pView->sizeHint());
        m_pView->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pView.get()));
    }

    QLineEdit* Edit(int nId) { return qobject_cast<QLineEdit*>(m_pView->Control(nId)); }
    // The board as its state paints it at the board's own size.
    QImage Board() { return m_pView->BoardImage(); }

    void Type(int nId, const QString& str) {
        QLineEdit* pEdit = Edit(nId);
        QVERIFY(pEdit);
        TypeInto(pEdit, str);
    }
    void Click(int nId) {
        auto* pButton = qobject_cast<QPushButton*>(m_pView->Control(nId));
        QVERIFY(pButton);
        QVERIFY(pButton->isEnabled());
        QTest::mouseClick(pButton, Qt::LeftButton);
    }
};

} // namespace boardtest
