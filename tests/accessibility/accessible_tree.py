#!/usr/bin/python3
# The real program read as a screen reader reads it: through the AT-SPI accessibility bus, with
# pyatspi. Walks the window's accessible tree and checks every control's name and role, the
# slider's value text after a move, and the plot area's description after a pan, a zoom, a stored
# formula and a formula that stops at an error; then F6 and the trace keys, sent as real key
# presses, move the screen reader's focus to the plot area and to the cursor's words.
# Usage: accessible_tree.py PROGRAM (inside a D-Bus session with an accessibility bus and an X
# display; see accessibility_test.sh).
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            value = condition()
        except Exception:  # an object still being built answers with an error
            value = None
        if value:
            return value
        time.sleep(0.05)
    check(False, "timed out waiting for " + what)
    return None


def find_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "grafiki" and app.childCount > 0:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


CYRILLIC = re.compile("[\u0400-\u04ff]")

# Role and name of each control that a person acts on; None: any Bulgarian name.
CONTROLS = [
    ("push button", "Нагоре"),
    ("push button", "Надолу"),
    ("push button", "Наляво"),
    ("push button", "Надясно"),
    ("push button", "Увеличи"),
    ("push button", "Намали"),
    ("check box", "Скала: деления и числа по осите"),
    ("radio button", "Числа по x"),
    ("radio button", "Стойности на пи по х"),
    ("text", "Точност на скалата по x: знаменател n на пи върху n"),
    ("push button", "Цвят на Графика 1: черен"),
    ("check box", "Скрита: Графика 1"),
    ("text", "Израз на Графика 1"),
    ("push button", "Съхрани графиката"),
    ("text", "Минимум на k"),
    ("text", "Стъпка на k"),
    ("text", "Брой стъпки на k"),
    ("push button", "Съхрани променливата"),
    ("slider", "Плъзгач на k"),
    ("push button", "Начертай"),
    ("push button", "Помощ"),
    ("canvas", "Графики"),
]

# Roles whose objects a person acts on or reads: each has a non-empty name, Bulgarian but for the
# letters and numbers of the labels and lists.
NAMED_ROLES = {"push button", "check box", "radio button", "text", "slider", "canvas", "label",
               "combo box", "list item"}


def by_name(app, role, name):
    for node in walk(app):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    check(False, "no Press action on " + node.name)


def description_after(plot, before, action):
    action()
    return wait_for("the description to change", lambda: plot.description != before and
                    plot.description) or before


def main(program):
    events = []
    pyatspi.Registry.registerEventListener(
        lambda event: events.append((event.type, event.source.getRoleName(), event.source.name)),
        "object:property-change:accessible-description", "focus:")
    proc = subprocess.Popen([program])
    try:
        app = wait_for("the program on the accessibility bus", find_application, 30)
        if app is None:
            return
        plot = wait_for("the plot area", lambda: by_name(app, "canvas", "Графики"))
        wait_for("the first picture", lambda: plot.description.startswith("Изглед"))

        # Names and roles.
        for role, name in CONTROLS:
            check(by_name(app, role, name) is not None, "no %s named %r" % (role, name))
        for node in walk(app):
            role = node.getRoleName()
            if role not in NAMED_ROLES:
                continue
            check(node.name != "", "a %s without a name in %s" % (role, node.parent.name))
            if role not in ("label", "combo box", "list item"):
                check(CYRILLIC.search(node.name), "%s %r is not named in Bulgarian" % (role, node.name))
        for combo in (n for n in walk(app) if n.getRoleName() == "combo box"):
            check(CYRILLIC.search(combo.description), "combo box %r has no description" % combo.name)

        # The slider's value as the window shows it.
        slider = by_name(app, "slider", "Плъзгач на k")
        check(slider.description == "k = 0", "slider at start says %r" % slider.description)
        slider.queryValue().currentValue = 3.0
        wait_for("the slider's value text", lambda: slider.description == "k = 3")
        check(slider.queryValue().currentValue == 3.0, "the slider's value is not 3")

        # The plot's description: the view and each slot, after a pan, a zoom and a store.
        start = plot.description
        check(start.startswith("Изглед: x от -3,5 до 6,96, y от -4,56 до 4,69."),
              "the description starts " + start[:60])
        check("Графика 1: f(x) = sin(x), черен цвят, цялата е в изгледа." in start,
              "the description does not name graph 1: " + start)
        check("Графика 2: скрита." in start, "the description does not name graph 2 hidden")
        panned = description_after(plot, start,
                                   lambda: press(by_name(app, "push button", "Наляво")))
        check(panned.startswith("Изглед: x от -3,65 до 6,81,"), "after a pan: " + panned[:60])
        zoomed = description_after(plot, panned,
                                   lambda: press(by_name(app, "push button", "Намали")))
        check(zoomed != panned and zoomed.startswith("Изглед: x от -3,76"),
              "after a zoom: " + zoomed[:60])
        formula = by_name(app, "text", "Израз на Графика 1")
        formula.queryEditableText().setTextContents("x^2")
        stored = description_after(plot, zoomed,
                                   lambda: press(by_name(app, "push button", "Съхрани графиката")))
        check("Графика 1: f(x) = x^2, черен цвят, излиза над изгледа." in stored,
              "after storing x^2: " + stored)
        changes = [e for e in events if e[0].endswith("accessible-description") and e[1] == "canvas"]
        check(len(changes) >= 3, "%d description changes announced" % len(changes))

        # A graph that stops at an error, with its message. The error's box opens; the program
        # answers the bus all the same.
        formula.queryEditableText().setTextContents("sqrt(x)")
        stopped = description_after(plot, stored,
                                    lambda: press(by_name(app, "push button", "Съхрани графиката")))
        check("Графика 1: f(x) = sqrt(x), черен цвят, спира при x = -3,76 с грешка: "
              "Invalid floating point operation." in stopped, "after storing sqrt(x): " + stopped)
        box = wait_for("the error's box", lambda: next(
            (n for n in app if n is not None and n.getRoleName() in ("dialog", "alert")), None))
        if box is not None:
            ok = [n for n in walk(box) if n.getRoleName() == "push button"]
            check(len(ok) == 1, "the error's box has buttons %r" % [n.name for n in ok])
            if ok:
                press(ok[0])
            wait_for("the box to close", lambda: not any(
                n is not None and n.getRoleName() in ("dialog", "alert") for n in app))

        # F6 and the trace keys, pressed on the keyboard.
        formula.queryEditableText().setTextContents("sin(x)")
        press(by_name(app, "push button", "Съхрани графиката"))
        wait_for("sin(x) again", lambda: "f(x) = sin(x)" in plot.description)
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                                capture_output=True, text=True).stdout.split()
        check(bool(window), "xdotool finds no window")
        if window:
            subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
            time.sleep(0.5)
            events.clear()
            subprocess.run(["xdotool", "key", "F6"], check=True)
            wait_for("the plot area's focus",
                     lambda: plot.getState().contains(pyatspi.STATE_FOCUSED))
            subprocess.run(["xdotool", "key", "shift+Right", "shift+Right"], check=True)
            spoken = wait_for("the cursor's words", lambda: [
                e[2] for e in events if e[0].startswith("focus") and e[2].startswith("Графика 1: x=")])
            check(spoken is not None and spoken[-1] == "Графика 1: x=0,03, y=0,03",
                  "the trace cursor said %r" % spoken)
    finally:
        proc.terminate()
        proc.wait(10)


if __name__ == "__main__":
    main(sys.argv[1])
    if failures:
        sys.exit(1)
    print("accessible tree: all checks passed")
