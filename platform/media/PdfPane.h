// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF (or a presentation converted to one) shown one page at a time, fitted to the area, with
// buttons and keys to turn the pages like slides. It needs no web engine.
#pragma once

#include "platform/MediaModule.h"

#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

class CPdfPane : public QWidget, public IPdfPane {
    Q_OBJECT
public:
    explicit CPdfPane(QWidget* pParent = nullptr);
    ~CPdfPane() override;

    // Opens the file on its first page; on failure returns false with a one-line reason.
    QWidget* Widget() override { return this; }
    bool Open(const QString& strPath, QString* pstrReason) override;
    void Close() override;

    int PageCount() const;
    // 0-based.
    int CurrentPage() const;
    void GoToPage(int nPage);
    void NextPage() { GoToPage(CurrentPage() + 1); }
    void PreviousPage() { GoToPage(CurrentPage() - 1); }

    QPdfView* View() const { return m_pView; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    bool HandleKey(int nKey);
    void UpdateBar();

    QPdfDocument* m_pDoc = nullptr;
    QPdfView* m_pView = nullptr;
    QPushButton* m_pPrev = nullptr;
    QPushButton* m_pNext = nullptr;
    QLabel* m_pPageLabel = nullptr;
};
