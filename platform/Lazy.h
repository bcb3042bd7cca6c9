// SPDX-License-Identifier: GPL-3.0-or-later
// A member window made at its first use and kept from then on, so it keeps its values between
// showings while start-up pays nothing for windows the user may never open.
#pragma once

#include <memory>

class QWidget;

namespace calquor {

template <class T> class Lazy {
public:
    Lazy() = default;
    // The window is made as a child of pParent (a dialog centred on and modal to its owner).
    explicit Lazy(QWidget* pParent) : m_pParent(pParent) {}

    T& Get() {
        if (!m_p) m_p = m_pParent ? std::make_unique<T>(m_pParent) : std::make_unique<T>();
        return *m_p;
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }
    // True once the window has been made.
    bool IsMade() const { return m_p != nullptr; }

private:
    QWidget* m_pParent = nullptr;
    std::unique_ptr<T> m_p;
};

} // namespace calquor
