// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KeyLocks.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// Qt keeps no lock-key state, so the X server's keyboard indicators are asked directly. libX11
// is opened at run time: it is always loaded with the X platform plugin, and the program needs
// no X headers or link dependency of its own for it.
using Atom = unsigned long;
using FnInternAtom = Atom (*)(Display*, const char*, int);
using FnGetNamedIndicator = int (*)(Display*, Atom, int*, int*, void*, int*);

struct X11Functions {
    FnInternAtom pInternAtom = nullptr;
    FnGetNamedIndicator pGetNamedIndicator = nullptr;
    X11Functions() {
        void* pLib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!pLib) pLib = dlopen("libX11.so.6", RTLD_LAZY);
        if (!pLib) return;
        pInternAtom = reinterpret_cast<FnInternAtom>(dlsym(pLib, "XInternAtom"));
        pGetNamedIndicator =
            reinterpret_cast<FnGetNamedIndicator>(dlsym(pLib, "XkbGetNamedIndicator"));
    }
};

bool IndicatorOn(const X11Functions& x11, Display* pDisplay, const char* pszName, bool& bKnown) {
    const Atom atom = x11.pInternAtom(pDisplay, pszName, 0);
    int nState = 0;
    if (!atom || !x11.pGetNamedIndicator(pDisplay, atom, nullptr, &nState, nullptr, nullptr)) {
        return false;
    }
    bKnown = true;
    return nState != 0;
}
#endif

} // namespace

KeyLocks QueryKeyLocks() {
    KeyLocks locks;
#if QT_CONFIG(xcb)
    auto* pX11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!pX11 || !pX11->display()) return locks;
    static const X11Functions s_x11;
    if (!s_x11.pInternAtom || !s_x11.pGetNamedIndicator) return locks;
    locks.bCaps = IndicatorOn(s_x11, pX11->display(), "Caps Lock", locks.bKnown);
    locks.bNum = IndicatorOn(s_x11, pX11->display(), "Num Lock", locks.bKnown);
    locks.bScroll = IndicatorOn(s_x11, pX11->display(), "Scroll Lock", locks.bKnown);
#endif
    return locks;
}
