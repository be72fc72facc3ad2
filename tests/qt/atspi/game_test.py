"""The Linux program as a screen reader meets it on the accessibility bus:
the main window is a frame holding a board that offers its 10 x 10 squares
only while a game is drawn, one by one (no table interface); a menu item's
key binding ends in its shortcut; a game starts with the Start Game button's
action and the focused square follows the arrow keys; every square is played
through its own "Place" action along a knight's tour while names,
descriptions and the selection follow and are announced; the win box reads
in full and closes through its OK button's action; every line of the three
information dialogs is a label of its own, and Tab reaches the version
dialog's links, which Enter and Space follow.

Usage: game_test.py <velmora>, with DISPLAY naming an X server of its own.
"""

import os
import sys
import tempfile
import time

from session import Session, run_test

SIDE = 10
KEYSYMS = {"Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54, "Return": 0xFF0D, "Tab": 0xFF09,
           "space": 0x20, "F1": 0xFFBE}
ALT_MASK = 1 << 3  # Mod1
PATIENCE = 10.0  # seconds for any one change to reach the bus

# Filled in once the session's buses are in the environment.
pyatspi = None
GLib = None


def knights_tour(start=(1, 1)):
    """Every square once, each a knight's move from the one before: the
    square with the fewest onward moves first, going back from a dead end."""
    moves = [(1, 2), (2, 1), (2, -1), (1, -2), (-1, -2), (-2, -1), (-2, 1), (-1, 2)]
    tour, visited = [start], {start}

    def free(square):
        col, row = square
        return 1 <= col <= SIDE and 1 <= row <= SIDE and square not in visited

    def onward(square):
        return sum(free((square[0] + dc, square[1] + dr)) for dc, dr in moves)

    def extend():
        if len(tour) == SIDE * SIDE:
            return True
        col, row = tour[-1]
        for square in sorted((s for s in ((col + dc, row + dr) for dc, dr in moves) if free(s)), key=onward):
            tour.append(square)
            visited.add(square)
            if extend():
                return True
            tour.pop()
            visited.remove(square)
        return False

    if not extend():
        raise RuntimeError("no knight's tour found")
    return tour


def wait_for(what, condition, patience=PATIENCE):
    """The first true value of condition(), asked again until it comes; the
    bus's events are delivered meanwhile. An object that goes away while it
    is asked counts as not yet."""
    deadline = time.monotonic() + patience
    while True:
        try:
            value = condition()
        except GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {patience:g} s in vain for {what}")
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.005)


def states(accessible):
    return set(accessible.getState().getStates())


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and (name is None or a.name == name))


def require(found, what):
    if found is None:
        raise AssertionError(f"no {what}")
    return found


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def press(accessible, action_name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(action_name in names, f"{accessible.name!r} offers the actions {names}, not {action_name!r}")
    action.doAction(names.index(action_name))


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def top_level(app, role):
    return next((window for window in app if window is not None and window.getRole() == role), None)


def square_name(col, row, content="empty"):
    return f"Column {col}, row {row}, {content}"


def square(board, col, row):
    """The square's cell as it is now: a cell whose text changed under the
    focus is made anew, so that a screen reader reads it again."""
    return board.getChildAtIndex((row - 1) * SIDE + (col - 1))


def check_board_absent(board):
    check(board.childCount == 0, f"the board offers {board.childCount} squares in the start look")
    check(pyatspi.STATE_FOCUSABLE not in states(board), "the board is focusable in the start look")
    print("ok: no board is offered in the start look")


def check_board(board):
    wait_for("the squares of a game", lambda: board.childCount == SIDE * SIDE)
    check("Table" not in pyatspi.listInterfaces(board), "the board offers the table interface")
    cell = square(board, 3, 4)
    check(cell.getRole() == pyatspi.ROLE_TABLE_CELL, f"a square is a {cell.getRoleName()}")
    check(cell.name == square_name(3, 4), f"child 32 is {cell.name!r}")
    print("ok: in a game the board is a table of 100 squares, each named by its place")


def check_menu(frame):
    # "mnemonic;keys from the window;shortcut": a screen reader speaks the shortcut.
    for name, binding in (("New Game", "n;;F2"), ("Правила", "п;<Alt>i:п;F1"), ("Exit", "e;;F12")):
        item = require(find(frame, pyatspi.ROLE_MENU_ITEM, name), f"{name} menu item")
        action = item.queryAction()
        check(action.getKeyBinding(0) == binding, f"the {name} item's key binding is {action.getKeyBinding(0)!r}")
    print("ok: a menu item is named by its caption, its key binding ends in its shortcut")
    # The program runs in a folder without Data: it finds the one beside it.
    sound = require(find(frame, pyatspi.ROLE_CHECK_MENU_ITEM, "Sound Effect")
                    or find(frame, pyatspi.ROLE_MENU_ITEM, "Sound Effect"), "Sound Effect menu item")
    check(pyatspi.STATE_ENABLED in states(sound), "Sound Effect is greyed: no Data found")
    print("ok: started in a folder without Data, the program has its sounds")


def check_counter_is_labelled(frame):
    edit = require(find(frame, pyatspi.ROLE_TEXT, "Осталось:"), "edit named by its label")
    labels = [target.name for relation in edit.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    check(labels == ["Осталось:"], f"the edit is labelled by {labels}")
    return edit


def check_ticker_is_announced(events):
    # The welcome ticker scrolls its painted text until a game starts.
    wait_for("a new name of the welcome ticker",
             lambda: any(kind == "object:property-change:accessible-name" and role == pyatspi.ROLE_LABEL
                         for kind, _, _, role in events.heard))
    print("ok: a painted label's new text is announced")


def start_game(frame, board):
    counter = check_counter_is_labelled(frame)
    press(require(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Start Game"), "Start Game button"), "Press")
    wait_for("focus on the board", lambda: pyatspi.STATE_FOCUSED in states(board))
    check_board(board)
    text = counter.queryText()
    check(text.getText(0, -1) == "100", f"{text.getText(0, -1)!r} squares are left at the start")
    print("ok: the Start Game button's action starts a game and the board takes the focus")


class BusEvents:
    """What the bus announced: (event type, detail, source name, source
    role) in order, for the focus, the selection, names and descriptions."""

    TYPES = ("object:state-changed:focused", "object:state-changed:selected",
             "object:property-change:accessible-name", "object:property-change:accessible-description")

    def __init__(self):
        self.heard = []
        for event_type in self.TYPES:
            pyatspi.Registry.registerEventListener(self._record, event_type)

    def _record(self, event):
        try:
            self.heard.append((event.type, event.detail1, event.source.name, event.source.getRole()))
        except GLib.Error:
            pass  # gone already, as a closed box

    def gained_focus(self):
        return [name for kind, detail, name, _ in self.heard if kind == "object:state-changed:focused" and detail]

    def since(self, start):
        return self.heard[start:]


def focused_square(board):
    for cell in board:
        if pyatspi.STATE_FOCUSED in states(cell):
            return cell.name
    return None


def check_cursor_keys(board, events):
    # The board's own focus event comes first, then its cursor square's.
    wait_for(f"a focus event for {square_name(1, 1)} when the board took the focus",
             lambda: events.gained_focus()[-2:] == ["Board", square_name(1, 1)])
    check(focused_square(board) == square_name(1, 1), f"{focused_square(board)!r} has the focus at the start")
    for key, col, row in (("Right", 2, 1), ("Down", 2, 2), ("Left", 1, 2), ("Up", 1, 1)):
        pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
        wait_for(f"focus on {square_name(col, row)} after {key}",
                 lambda: focused_square(board) == square_name(col, row))
        wait_for(f"a focus event for {square_name(col, row)} after {key}",
                 lambda: events.gained_focus()[-1:] == [square_name(col, row)])
    print("ok: the focused square follows the arrow keys")


def play(board, tour, events):
    """Plays the tour; for every move the bus announces the square's new name
    and description (the newest number and the count), its selection and the
    end of the previous one's; the first, under the cursor, as a new focus."""
    previous = None
    for number, (col, row) in enumerate(tour, 1):
        cell = square(board, col, row)
        check(cell.description == "legal move",
              f"{cell.name!r} is described as {cell.description!r} before move {number}")
        heard = len(events.heard)
        press(cell, "Place")
        name = square_name(col, row, number)
        wait_for(f"{number} on the board", lambda: square(board, col, row).name == name)
        cell = square(board, col, row)
        check(pyatspi.STATE_SELECTED in states(cell), f"{name!r}, the newest number, is not selected")
        newest = f"newest number, {number} placed, {SIDE * SIDE - number} left"
        check(cell.description == newest, f"{name!r}, the newest, is described as {cell.description!r}")
        expected = [("object:property-change:accessible-name", name),
                    ("object:property-change:accessible-description", name), ("object:state-changed:selected", name, 1)]
        if (col, row) == (1, 1):
            # Under the cursor: the square made anew takes the focus, the
            # changes of the one it replaced are gone with it.
            expected = [("object:state-changed:focused", name, 1)]
        if previous is not None:
            previous = square(board, *previous)
            check(pyatspi.STATE_SELECTED not in states(previous), f"{previous.name!r} stays selected")
            check(previous.description == "", f"{previous.name!r} is still described as {previous.description!r}")
            expected.append(("object:state-changed:selected", previous.name, 0))
        wait_for(f"the events of move {number}", lambda: all(announced(events.since(heard), e) for e in expected))
        previous = (col, row)
        if number == 3:
            print("ok: each square's action plays on it; its name, description and selection follow, and are announced")
    print("ok: a whole game played with the squares' actions")


def announced(heard, expected):
    kind, name, *detail = expected
    return any(h[0] == kind and h[2] == name and (not detail or h[1] == detail[0]) for h in heard)


def close_win_box(app, frame):
    box = wait_for("the win box", lambda: top_level(app, pyatspi.ROLE_ALERT))
    check(box.name == "Доигрался!", f"the win box is called {box.name!r}")
    labels = pyatspi.findAllDescendants(box, lambda a: a.getRole() == pyatspi.ROLE_LABEL)
    texts = " ".join(label.name for label in labels)
    for line in ("Ура ! ! !", "Вы Выйграли!", "Вы Герой!", "Вырешьте себе медаль из картошки!"):
        check(line in texts, f"the win box does not read {line!r}: it reads {texts!r}")
    press(require(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"), "OK button in the win box"), "Press")
    wait_for("the win box to close", lambda: top_level(app, pyatspi.ROLE_ALERT) is None)
    win = require(find(frame, pyatspi.ROLE_LABEL, "You Win"), "You Win label")
    wait_for("You Win to show", lambda: pyatspi.STATE_SHOWING in states(win))
    print("ok: the win box reads in full and its OK button's action closes it")
    board = require(find(frame, pyatspi.ROLE_TABLE, "Board"), "board")
    wait_for("the board's squares to go", lambda: board.childCount == 0)
    start = require(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Start Game"), "Start Game button")
    check(start.description.startswith("You Win"), f"the start button is described as {start.description!r}")
    print("ok: after the win the board is gone and the start button tells the outcome")


def press_keys(*names):
    for name in names:
        pyatspi.Registry.generateKeyboardEvent(KEYSYMS[name], None, pyatspi.KEY_SYM)


def activate_main_window(frame):
    """The main window takes the focus back as a screen reader asks: nothing
    else gives it back without a window manager."""
    check(frame.queryComponent().grabFocus(), "the main window does not take the focus")
    wait_for("the main window to be active", lambda: pyatspi.STATE_ACTIVE in states(frame))


def open_info_menu(frame):
    registry = pyatspi.Registry
    registry.generateKeyboardEvent(ALT_MASK, None, pyatspi.KEY_LOCKMODIFIERS)
    registry.generateKeyboardEvent(ord("i"), None, pyatspi.KEY_SYM)
    registry.generateKeyboardEvent(ALT_MASK, None, pyatspi.KEY_UNLOCKMODIFIERS)
    info = require(find(frame, pyatspi.ROLE_MENU_ITEM, "Info"), "Info menu")
    wait_for("the Info menu to open", lambda: pyatspi.STATE_SHOWING in states(info[0]))


def check_about_dialog(app, frame):
    """The about dialog opens from the keyboard, Alt+I and the menu's second
    item; its gallery buttons lie outside it until the gallery opens."""
    activate_main_window(frame)
    open_info_menu(frame)
    press_keys("Down", "Return")
    dialog = wait_for("the about dialog", lambda: top_level(app, pyatspi.ROLE_DIALOG))
    check(pyatspi.STATE_MODAL in states(dialog), f"{dialog.name!r}, shown modally, is not modal")
    for name in ("<<Preview", "Next>>"):
        button = require(find(dialog, pyatspi.ROLE_PUSH_BUTTON, name), f"gallery button {name}")
        seen = states(button) & {pyatspi.STATE_VISIBLE, pyatspi.STATE_SHOWING}
        check(not seen, f"{name!r}, outside the dialog, is reported {[pyatspi.stateToString(s) for s in seen]}")
    check_lines(dialog, [])  # the author's name
    press(require(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cool Game"), "Cool Game button"), "Press")
    wait_for("the about dialog to close", lambda: pyatspi.STATE_SHOWING not in states(dialog))
    print("ok: the about dialog is a modal dialog whose lines are labels on show and whose gallery buttons are"
          " not on show while outside it")


def open_dialog(app, frame, name, open_it):
    """Opens a dialog from the keyboard and waits until its OK button has the
    focus."""
    activate_main_window(frame)
    open_it()
    dialog = wait_for(f"the {name} dialog",
                      lambda: next((w for w in app if w and w.getRole() == pyatspi.ROLE_DIALOG and w.name == name
                                    and pyatspi.STATE_SHOWING in states(w)), None))
    ok = require(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"), f"OK button in {name}")
    wait_for(f"the focus on OK in {name}", lambda: pyatspi.STATE_FOCUSED in states(ok))
    return dialog


def check_lines(dialog, lines):
    """Each line is a label of its own on show, named by its text and tied to
    no control: a screen reader reads it as the dialog's text."""
    labels = pyatspi.findAllDescendants(dialog, lambda a: a is not None and a.getRole() == pyatspi.ROLE_LABEL)
    names = [label.name for label in labels]
    check(names, f"{dialog.name!r} has no lines")
    for line in lines:
        check(line in names, f"{dialog.name!r} has no line {line!r}: it has {names}")
    for label in labels:
        check(pyatspi.STATE_SHOWING in states(label), f"{label.name!r} of {dialog.name!r} is not on show")
        check(not label.getRelationSet(), f"{label.name!r} of {dialog.name!r} is tied to another object")


def check_rules_dialog(app, frame):
    dialog = open_dialog(app, frame, "About Rules", lambda: press_keys("F1"))
    check_lines(dialog, ["Цель игры - набрать 100 очков.", "Ходить можно:", "†     Вперёд!!!! ====>>>"])
    press_keys("Return")
    wait_for("the rules dialog to close", lambda: pyatspi.STATE_SHOWING not in states(dialog))
    print("ok: F1 opens the rules dialog, whose every line is a label on show, and Enter closes it")


def check_version_dialog(app, frame, launched):
    def from_info_menu():
        open_info_menu(frame)
        press_keys("Down", "Down", "Return")

    dialog = open_dialog(app, frame, "About Version", from_info_menu)
    check_lines(dialog, ["Game:                   Velmora", "Version:                 1.0.2.120"])
    links = pyatspi.findAllDescendants(dialog, lambda a: a is not None and a.getRole() == pyatspi.ROLE_LINK)
    check(len(links) == 3, f"the version dialog has {len(links)} links")
    # In the order they show: the mail links, then the web page.
    addresses = [("mailto:" + link.name) if "@" in link.name else link.name for link in links]
    for count, (link, key) in enumerate(zip(links, ("Return", "space", "Return")), 1):
        press_keys("Tab")
        wait_for(f"the focus on {link.name!r}", lambda: pyatspi.STATE_FOCUSED in states(link))
        press_keys(key)
        wait_for(f"{key} to follow {link.name!r}", lambda: launched() == addresses[:count])
    check(pyatspi.STATE_SHOWING in states(dialog), "following a link closed the version dialog")
    press_keys("Tab")
    ok = require(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"), "OK button")
    wait_for("the focus back on OK, round the end", lambda: pyatspi.STATE_FOCUSED in states(ok))
    press_keys("Return")
    wait_for("the version dialog to close", lambda: pyatspi.STATE_SHOWING not in states(dialog))
    print("ok: Tab reaches the version dialog's links after its OK button; Enter and Space follow them")


def fake_launcher(folder):
    """An xdg-open in the folder, which writes down the addresses it is
    given; returns what it wrote down so far."""
    record = os.path.join(folder, "opened")
    script = os.path.join(folder, "xdg-open")
    with open(script, "w") as out:
        out.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{record}"\n')
    os.chmod(script, 0o755)

    def launched():
        if not os.path.exists(record):
            return []
        with open(record) as opened:
            return opened.read().splitlines()
    return launched


def run(program):
    global pyatspi, GLib
    tour = knights_tour()
    launcher = tempfile.TemporaryDirectory(prefix="velmora-launcher.")
    launched = fake_launcher(launcher.name)
    ahead = {"PATH": launcher.name + os.pathsep + os.environ["PATH"]}  # the program finds it first
    with launcher, Session(program, ahead) as session:
        import pyatspi as atspi
        from gi.repository import GLib as glib
        pyatspi, GLib = atspi, glib
        events = BusEvents()
        app = wait_for("the program on the accessibility bus", lambda: application(session.process.pid))
        frame = wait_for("the main window", lambda: top_level(app, pyatspi.ROLE_FRAME))
        check(frame.name == "Velmora", f"the main window is called {frame.name!r}")
        board = require(find(frame, pyatspi.ROLE_TABLE, "Board"), "board")
        check_board_absent(board)
        check_menu(frame)
        check_ticker_is_announced(events)
        start_game(frame, board)
        check_cursor_keys(board, events)
        play(board, tour, events)
        close_win_box(app, frame)
        check_about_dialog(app, frame)
        check_rules_dialog(app, frame)
        check_version_dialog(app, frame, launched)
        check(session.process.poll() is None, "the program ended by itself")


if __name__ == "__main__":
    sys.exit(run_test(run))
