// SPDX-License-Identifier: GPL-3.0-or-later
// The plain page that stands in for a file the hosted browser cannot show (yet): a title, a few
// lines of text, and where it helps a button or a progress bar. It needs no web engine.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class CMessagePage : public QWidget {
    Q_OBJECT
public:
    explicit CMessagePage(QWidget* pParent = nullptr);

    // Shows the title and text; the button and the progress bar are hidden again.
    void ShowMessage(const QString& strTitle, const QString& strText);
    // Adds a button under the text; a click emits ButtonClicked.
    void ShowButton(const QString& strLabel);
    // Shows an endless progress bar (the work gives no fraction).
    void ShowBusy(bool bBusy);
    void SetText(const QString& strText);

    QString Title() const;
    QString Text() const;
    QPushButton* Button() const { return m_pButton; }
    bool IsBusy() const;

signals:
    void ButtonClicked();

private:
    QLabel* m_pTitle = nullptr;
    QLabel* m_pText = nullptr;
    QPushButton* m_pButton = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
