// SPDX-License-Identifier: GPL-3.0-or-later
/* Sends one input to the X display and measures, from the outside, how long the picture in a
 * rectangle of the screen takes to settle: the time from the input to the last drawing into the
 * rectangle, drawing being what the X server reports through the DAMAGE extension (every
 * rectangle a client draws into the screen, raw, as it is drawn).
 *
 *   settle X Y W H QUIET_MS TIMEOUT_MS INPUT
 *
 * X Y W H: the rectangle watched, in screen pixels. INPUT: "wheel-up", "wheel-down" (one click of
 * the wheel where the pointer is), "click" (the left button there) or "key:NAME" with NAME a key
 * symbol (key:plus), either with "ctrl+" before it for the Control key held (ctrl+wheel-up,
 * ctrl+key:1). Before the input the rectangle must be quiet for QUIET_MS (drawing still going on
 * from before is waited for, at most TIMEOUT_MS); after it, the picture counts as settled once
 * nothing has been drawn into the rectangle for QUIET_MS.
 *
 * Prints one line: "<ms to the last drawing> <ms to the first drawing> <drawings> <ms between
 * the last picture and the one before it>" (0 for one picture; rectangles reported within a
 * millisecond of each other count as one picture), the times counted from the moment the input
 * was handed to the server (XTest). "none" when nothing was
 * drawn within TIMEOUT_MS, "busy" when the rectangle was never quiet before the input. The times
 * are read from the monotonic clock when each report arrives: their resolution is that of the
 * reports' delivery (well under a millisecond on an idle machine), not of a screenshot poll.
 * With SETTLE_VERBOSE set in the environment every report is written to the standard error.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double NowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

typedef struct {
    int x, y, w, h;
} Rect;

static int Intersects(const Rect* r, const XRectangle* a) {
    return a->x < r->x + r->w && r->x < a->x + a->width && a->y < r->y + r->h &&
           r->y < a->y + a->height;
}

/* Reads the damage reports that arrive within nWaitMs; returns how many touched the rectangle
 * and sets *pLast (and *pFirst, when it is still negative) to the time of those that did. */
/* The time between the last two drawings (what the last frame of an animation took). */
static double g_dGapBeforeLast = 0;

static int Drain(Display* pDisplay, int nDamageEvent, const Rect* pRect, int nWaitMs,
                 double* pFirst, double* pLast) {
    int nHits = 0;
    struct pollfd pfd = {ConnectionNumber(pDisplay), POLLIN, 0};
    if (XPending(pDisplay) == 0 && poll(&pfd, 1, nWaitMs) <= 0) return 0;
    while (XPending(pDisplay) > 0) {
        XEvent event;
        XNextEvent(pDisplay, &event);
        if (event.type != nDamageEvent + XDamageNotify) continue;
        const XDamageNotifyEvent* pDamage = (const XDamageNotifyEvent*)&event;
        if (!Intersects(pRect, &pDamage->area)) continue;
        const double dNow = NowMs();
        if (getenv("SETTLE_VERBOSE"))
            fprintf(stderr, "settle: %.2f ms: %dx%d+%d+%d\n", dNow, pDamage->area.width,
                    pDamage->area.height, pDamage->area.x, pDamage->area.y);
        if (*pFirst < 0) *pFirst = dNow;
        /* Rectangles of one picture arrive together: a gap is counted between pictures. */
        if (*pLast > 0 && dNow - *pLast > 1.0) g_dGapBeforeLast = dNow - *pLast;
        *pLast = dNow;
        ++nHits;
    }
    return nHits;
}

/* Waits until nothing has been drawn into the rectangle for nQuietMs; 0 when that took longer
 * than nTimeoutMs. Returns the drawings seen meanwhile through *pHits. */
static int WaitQuiet(Display* pDisplay, int nDamageEvent, const Rect* pRect, int nQuietMs,
                     int nTimeoutMs, double dStart, double* pFirst, double* pLast, int* pHits) {
    double dLastSeen = *pLast > 0 ? *pLast : dStart;
    for (;;) {
        const double dNow = NowMs();
        if (dNow - dLastSeen >= nQuietMs) return 1;
        if (dNow - dStart > nTimeoutMs) return 0;
        const int nLeft = (int)(nQuietMs - (dNow - dLastSeen)) + 1;
        const int n = Drain(pDisplay, nDamageEvent, pRect, nLeft, pFirst, pLast);
        *pHits += n;
        if (n > 0) dLastSeen = *pLast;
    }
}

static int SendInput(Display* pDisplay, const char* pszInput) {
    KeyCode ctrl = 0;
    if (strncmp(pszInput, "ctrl+", 5) == 0) {
        ctrl = XKeysymToKeycode(pDisplay, XStringToKeysym("Control_L"));
        pszInput += 5;
    }
    unsigned nButton = 0;
    KeyCode code = 0;
    if (strcmp(pszInput, "wheel-up") == 0 || strcmp(pszInput, "wheel-down") == 0) {
        nButton = pszInput[6] == 'u' ? 4 : 5;
    } else if (strcmp(pszInput, "click") == 0) {
        nButton = 1;
    } else if (strncmp(pszInput, "key:", 4) == 0) {
        const KeySym sym = XStringToKeysym(pszInput + 4);
        code = sym == NoSymbol ? 0 : XKeysymToKeycode(pDisplay, sym);
    }
    if (nButton == 0 && code == 0) return 0;
    /* The modifier is held a moment before, as a hand would. */
    if (ctrl) {
        XTestFakeKeyEvent(pDisplay, ctrl, True, CurrentTime);
        XSync(pDisplay, False);
        struct timespec ts = {0, 20 * 1000 * 1000};
        nanosleep(&ts, NULL);
    }
    if (nButton) {
        XTestFakeButtonEvent(pDisplay, nButton, True, CurrentTime);
        XTestFakeButtonEvent(pDisplay, nButton, False, CurrentTime);
    } else {
        XTestFakeKeyEvent(pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(pDisplay, code, False, CurrentTime);
    }
    if (ctrl) XTestFakeKeyEvent(pDisplay, ctrl, False, CurrentTime);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 8) {
        fprintf(stderr, "usage: settle X Y W H QUIET_MS TIMEOUT_MS INPUT\n");
        return 2;
    }
    const Rect rect = {atoi(argv[1]), atoi(argv[2]), atoi(argv[3]), atoi(argv[4])};
    const int nQuietMs = atoi(argv[5]);
    const int nTimeoutMs = atoi(argv[6]);
    Display* pDisplay = XOpenDisplay(NULL);
    if (!pDisplay) {
        fprintf(stderr, "settle: no display\n");
        return 2;
    }
    int nDamageEvent = 0, nDamageError = 0, nTestEvent = 0, nTestError = 0, nMajor = 0, nMinor = 0;
    if (!XDamageQueryExtension(pDisplay, &nDamageEvent, &nDamageError) ||
        !XTestQueryExtension(pDisplay, &nTestEvent, &nTestError, &nMajor, &nMinor)) {
        fprintf(stderr, "settle: the display has no DAMAGE or no XTEST extension\n");
        return 2;
    }
    /* The root window's damage holds whatever any window draws onto the screen. */
    XDamageCreate(pDisplay, DefaultRootWindow(pDisplay), XDamageReportRawRectangles);
    XSync(pDisplay, False);

    double dFirst = -1, dLast = -1;
    int nHits = 0;
    if (!WaitQuiet(pDisplay, nDamageEvent, &rect, nQuietMs, nTimeoutMs, NowMs(), &dFirst, &dLast,
                   &nHits)) {
        printf("busy\n");
        return 1;
    }
    dFirst = dLast = -1;
    nHits = 0;
    g_dGapBeforeLast = 0;
    if (!SendInput(pDisplay, argv[7])) {
        fprintf(stderr, "settle: unknown input %s\n", argv[7]);
        return 2;
    }
    const double dInput = NowMs();
    XFlush(pDisplay);
    /* At first nothing may come for a while: the program works out the new picture. */
    while (nHits == 0 && NowMs() - dInput < nTimeoutMs)
        nHits += Drain(pDisplay, nDamageEvent, &rect, 50, &dFirst, &dLast);
    if (nHits == 0) {
        printf("none\n");
        return 1;
    }
    WaitQuiet(pDisplay, nDamageEvent, &rect, nQuietMs, nTimeoutMs, dInput, &dFirst, &dLast, &nHits);
    printf("%.2f %.2f %d %.2f\n", dLast - dInput, dFirst - dInput, nHits, g_dGapBeforeLast);
    XCloseDisplay(pDisplay);
    return 0;
}
