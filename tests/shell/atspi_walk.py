#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the program: starts it under a display and an accessibility bus
of their own, walks its windows with an AT-SPI client (pyatspi) and fails on any control that
takes the keyboard focus without a name. The start dialog is walked as the program opens, then
the main window once "绘图" has closed the dialog; the board must be there by name and read out
what it shows.

Usage: atspi_walk.py PROGRAM CONTENT_DIR
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time


def start_display():
    """An X server of its own; returns (process, display name)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    display = number.decode().strip()
    # The server may still be settling on a busy machine: wait until it takes a connection.
    deadline = time.time() + 20
    while time.time() < deadline:
        for path in ("\0/tmp/.X11-unix/X" + display, "/tmp/.X11-unix/X" + display):
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect(path)
                    return xvfb, ":" + display
                except OSError:
                    pass
        time.sleep(0.2)
    raise RuntimeError("Xvfb on :%s takes no connection" % display)


def walk(acc, depth=0, out=None):
    """Every object below acc (inclusive), with its depth."""
    if out is None:
        out = []
    out.append((acc, depth))
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None and depth < 40:
            walk(child, depth + 1, out)
    return out


def find_app(pyatspi, proc, seconds):
    pid = proc.pid
    deadline = time.time() + seconds
    while time.time() < deadline and proc.poll() is None:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def wait_for(predicate, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.2)
    return None


def unnamed_focusable(pyatspi, app):
    """(unnamed, all) focusable and showing controls of the application's windows."""
    unnamed, controls = [], []
    for acc, _ in walk(app):
        try:
            states = acc.getState()
        except Exception:
            continue
        if not (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)):
            continue
        controls.append(acc)
        if not (acc.name or "").strip():
            unnamed.append("%s in %s" % (acc.getRoleName(), acc.parent.name if acc.parent else "?"))
    return unnamed, controls


def main():
    program, content = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = []
    tmp = tempfile.mkdtemp(prefix="calquor-atspi-")
    xvfb, display = start_display()
    env = dict(os.environ)
    env.update({
        "DISPLAY": display,
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "CALQUOR_NO_WEBENGINE": "1",
        "XDG_CONFIG_HOME": os.path.join(tmp, "config"),
        "XDG_CACHE_HOME": os.path.join(tmp, "cache"),
        "XDG_RUNTIME_DIR": os.path.join(tmp, "runtime"),
        "LC_ALL": "C.UTF-8",
    })
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    os.environ.update({k: env[k] for k in ("DISPLAY", "XDG_RUNTIME_DIR")})
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program_proc = None
    try:
        time.sleep(1.0)
        import pyatspi  # Debian's python3-pyatspi; it finds the bus started above

        log = open(os.path.join(tmp, "program.log"), "w")
        program_proc = subprocess.Popen([program], cwd=content, env=env, stdout=log, stderr=log)
        app = find_app(pyatspi, program_proc, 60)
        if app is None and program_proc.poll() is not None:
            # It could not start (a display that dropped it under load): once more.
            program_proc = subprocess.Popen([program], cwd=content, env=env, stdout=log, stderr=log)
            app = find_app(pyatspi, program_proc, 60)
        if app is None:
            print("the program never appeared on the accessibility bus (exit code %s)"
                  % program_proc.poll())
            with open(os.path.join(tmp, "program.log")) as f:
                print(f.read()[-3000:])
            return 1

        def start_dialog_button():
            for acc, _ in walk(app):
                if acc.getRoleName() == "push button" and acc.name == "绘图":
                    return acc
            return None

        button = wait_for(start_dialog_button, 60)
        if button is None:
            failures.append("the start dialog's \"绘图\" was not found")
        unnamed, controls = unnamed_focusable(pyatspi, app)
        print("start: %d focusable controls, %d without a name" % (len(controls), len(unnamed)))
        failures += ["start: " + u for u in unnamed]

        if button is not None:
            action = button.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("press", "click", "Press"):
                    action.doAction(i)
                    break
            else:
                action.doAction(0)

        def board():
            for acc, _ in walk(app):
                if acc.name == "绘图板":
                    states = acc.getState()
                    if states.contains(pyatspi.STATE_SHOWING):
                        return acc
            return None

        board_acc = wait_for(board, 60)
        if board_acc is None:
            failures.append("the board (绘图板) was not found in the main window")
        elif "坐标范围" not in (board_acc.description or ""):
            failures.append("the board does not read out what it shows: %r" % board_acc.description)
        else:
            print("board: %s" % board_acc.description.replace("\n", " | "))
        unnamed, controls = unnamed_focusable(pyatspi, app)
        print("main window: %d focusable controls, %d without a name" % (len(controls), len(unnamed)))
        failures += ["main window: " + u for u in unnamed]
    finally:
        if program_proc is not None:
            program_proc.terminate()
            try:
                program_proc.wait(10)
            except subprocess.TimeoutExpired:
                program_proc.kill()
        bus.terminate()
        bus.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(tmp, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
