// SPDX-License-Identifier: GPL-3.0-or-later
// A member window made at its first use and kept from then on, so it keeps its values between
// showings while start-up pays nothing for windows the user may never open.
#pragma once

#include <memory>

namespace calquor {

template <class T> class Lazy {
public:
    T& Get() {
        if (!m_p) m_p = std::make_unique<T>();
        return *m_p;
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }
    // True once the window has been made.
    bool IsMade() const { return m_p != nullptr; }

private:
    std::unique_ptr<T> m_p;
};

} // namespace calquor
