// SPDX-License-Identifier: GPL-3.0-or-later
/* Starts a program and measures, from the outside, how long it takes until its main window is
 * mapped on the X display, and the peak resident memory of the program and its child processes.
 *
 *   mapwait TITLE SETTLE_MS -- PROGRAM [ARGS...]
 *
 * The main window is the first top-level window of at least 300 x 200 pixels whose name
 * contains TITLE; it counts from the moment it was mapped, even when it is named a moment later.
 * After it is mapped the program runs SETTLE_MS longer (its first paint and whatever it does right
 * after showing), then it and its children are ended. Prints one line: "<milliseconds to mapped>
 * <peak kB>", or "timeout" after 60 s. With MAPWAIT_THEN=TITLE2 in the environment a third number
 * follows: the milliseconds from the main window's mapping to the mapping of a window named TITLE2
 * (-1 when none came within SETTLE_MS). With MAPWAIT_ENGINE=NAME two more numbers follow: the peak
 * memory until a library whose path contains NAME was first mapped into the program (the web
 * engine, loaded on demand; the whole peak when it never was), and the milliseconds from the main
 * window's mapping to that moment
 * (-1 when it did not happen before the end).
 * Peak memory is the sum over the process tree of each process's own peak (VmHWM), read every
 * 2 ms and once more just before the end.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_PIDS 256

static pid_t g_pids[MAX_PIDS];
static long g_peakKb[MAX_PIDS];
static int g_nPids;

static double NowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static pid_t ParentOf(pid_t pid) {
    char path[64], buf[512];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    char* p = strrchr(buf, ')');
    if (!p) return -1;
    char state;
    int ppid;
    if (sscanf(p + 2, "%c %d", &state, &ppid) != 2) return -1;
    return ppid;
}

static int Known(pid_t pid) {
    for (int i = 0; i < g_nPids; ++i)
        if (g_pids[i] == pid) return i;
    return -1;
}

/* Adds every process whose parent is already known (repeated until nothing new turns up). */
static void FindChildren(void) {
    int bGrew = 1;
    while (bGrew) {
        bGrew = 0;
        DIR* d = opendir("/proc");
        if (!d) return;
        struct dirent* e;
        while ((e = readdir(d))) {
            pid_t pid = atoi(e->d_name);
            if (pid <= 0 || Known(pid) >= 0 || g_nPids >= MAX_PIDS) continue;
            if (Known(ParentOf(pid)) >= 0) {
                g_pids[g_nPids] = pid;
                g_peakKb[g_nPids++] = 0;
                bGrew = 1;
            }
        }
        closedir(d);
    }
}

static void ReadPeaks(void) {
    for (int i = 0; i < g_nPids; ++i) {
        char path[64], line[256];
        snprintf(path, sizeof path, "/proc/%d/status", g_pids[i]);
        FILE* f = fopen(path, "r");
        if (!f) continue;
        while (fgets(line, sizeof line, f)) {
            long kb;
            if (sscanf(line, "VmHWM: %ld kB", &kb) == 1 && kb > g_peakKb[i]) g_peakKb[i] = kb;
        }
        fclose(f);
    }
}

static long SumPeaks(void) {
    long sum = 0;
    for (int i = 0; i < g_nPids; ++i)
        sum += g_peakKb[i];
    return sum;
}

/* Whether a mapping of the process's path contains the name. */
static int HasMapping(pid_t pid, const char* name) {
    char path[64], line[1024];
    snprintf(path, sizeof path, "/proc/%d/maps", pid);
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    int bFound = 0;
    while (!bFound && fgets(line, sizeof line, f))
        bFound = strstr(line, name) != NULL;
    fclose(f);
    return bFound;
}

static int HasTitle(Display* dpy, Window w, const char* title) {
    int bMatch = 0;
    XTextProperty prop;
    if (XGetWMName(dpy, w, &prop) && prop.value) {
        bMatch = strstr((const char*)prop.value, title) != NULL;
        XFree(prop.value);
    }
    /* Some toolkits name the window only in the UTF-8 property, or name it after mapping. */
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    if (!bMatch && XGetTextProperty(dpy, w, &prop, netName) && prop.value) {
        bMatch = strstr((const char*)prop.value, title) != NULL;
        XFree(prop.value);
    }
    return bMatch;
}

static int IsLargeEnough(Display* dpy, Window w) {
    XWindowAttributes attr;
    return XGetWindowAttributes(dpy, w, &attr) && attr.width >= 300 && attr.height >= 200;
}

int main(int argc, char** argv) {
    if (argc < 5 || strcmp(argv[3], "--") != 0) {
        fprintf(stderr, "usage: mapwait TITLE SETTLE_MS -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* title = argv[1];
    const double settleMs = atof(argv[2]);
    const char* thenTitle = getenv("MAPWAIT_THEN");
    const char* engineName = getenv("MAPWAIT_ENGINE");
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "mapwait: no X display\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const double t0 = NowMs();
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    setpgid(child, child);
    g_pids[g_nPids++] = child;

    /* Windows mapped so far, with their mapping time, until one of them carries the title. */
    Window candidates[64];
    double candidateMs[64];
    int nCandidates = 0;
    double tMapped = -1, tThen = -1, tLastScan = 0, tEngine = -1;
    long peakBeforeEngine = -1;
    int iMain = -1;
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    for (;;) {
        const double now = NowMs();
        if (tMapped < 0 && now - t0 > 60000) break;
        if (tMapped >= 0 && now - tMapped >= settleMs) break;
        if (now - tLastScan >= 2) {
            FindChildren();
            /* The peaks read so far are those before the engine came. */
            if (engineName && tEngine < 0 && HasMapping(child, engineName)) {
                tEngine = now;
                peakBeforeEngine = SumPeaks();
            }
            ReadPeaks();
            tLastScan = now;
        }
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect && nCandidates < 64) {
                candidates[nCandidates] = ev.xmap.window;
                candidateMs[nCandidates++] = NowMs();
            }
        }
        for (int i = 0; i < nCandidates && tMapped < 0; ++i)
            if (IsLargeEnough(dpy, candidates[i]) && HasTitle(dpy, candidates[i], title)) {
                tMapped = candidateMs[i];
                iMain = i;
            }
        for (int i = 0; thenTitle && tMapped >= 0 && tThen < 0 && i < nCandidates; ++i)
            if (i != iMain && candidateMs[i] >= tMapped && IsLargeEnough(dpy, candidates[i]) &&
                HasTitle(dpy, candidates[i], thenTitle))
                tThen = candidateMs[i];
        poll(&pfd, 1, 1);
    }
    FindChildren();
    ReadPeaks();
    kill(-child, SIGTERM);
    for (int i = 0; i < g_nPids; ++i)
        kill(g_pids[i], SIGTERM);
    usleep(200000);
    kill(-child, SIGKILL);
    for (int i = 0; i < g_nPids; ++i)
        kill(g_pids[i], SIGKILL);
    waitpid(child, NULL, 0);
    if (tMapped < 0) {
        printf("timeout\n");
        return 1;
    }
    printf("%.1f %ld", tMapped - t0, SumPeaks());
    if (thenTitle) printf(" %.1f", tThen < 0 ? -1.0 : tThen - tMapped);
    if (engineName)
        printf(" %ld %.1f", peakBeforeEngine < 0 ? SumPeaks() : peakBeforeEngine,
               tEngine < 0 ? -1.0 : tEngine - tMapped);
    printf("\n");
    XCloseDisplay(dpy);
    return 0;
}
