// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the modal dialogs of a drawing-sheet test through their widgets.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

// Answers the modal dialogs of a test in the order they open. Each answer runs once its dialog
// is the active modal widget; a dialog left open too long is closed so a failing test ends.
class ModalAnswers : public QObject {
public:
    using Match = std::function<bool(QWidget*)>;
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() {
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(10);
    }
    template <class T> void Expect(Answer answer) {
        m_answers.push_back({[](QWidget* p) { return qobject_cast<T*>(p) != nullptr; }, answer});
    }
    bool AllAnswered() const { return m_answers.empty(); }
    QStringList m_opened;

private:
    void Poll() {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal) {
            m_nWaited = 0;
            return;
        }
        if (!m_answers.empty() && m_answers.front().first(pModal) && pModal != m_pLast) {
            m_pLast = pModal;
            // The same dialog object may open again for the next answer.
            if (auto* pDialog = qobject_cast<QDialog*>(pModal))
                connect(
                    pDialog, &QDialog::finished, this, [this] { m_pLast = nullptr; },
                    Qt::SingleShotConnection);
            m_opened << QString::fromLatin1(pModal->metaObject()->className());
            const Answer answer = m_answers.front().second;
            m_answers.pop_front();
            m_nWaited = 0;
            answer(pModal);
            return;
        }
        if (++m_nWaited > 500) {
            m_opened << QStringLiteral("unexpected ") +
                            QString::fromLatin1(pModal->metaObject()->className());
            if (auto* pDialog = qobject_cast<QDialog*>(pModal))
                pDialog->reject();
            else
                pModal->close();
            m_nWaited = 0;
        }
    }
    QTimer m_timer;
    std::deque<std::pair<Match, Answer>> m_answers;
    QWidget* m_pLast = nullptr;
    int m_nWaited = 0;
};
