"""The Linux program played with the keyboard under a real screen reader,
as a blind player hears it: Orca with its default settings, under a window
manager, in an English and then a Russian locale. Each key must make the
reader say what it changed and nothing else: the square the cursor reaches
(not its whole row), a placement with its number and the counts, a box,
the square the focus returns to, a new game, a loss; and the board is never
offered when none is drawn. A counter is read label first, with its whole
number; a menu item is read with its shortcut; Tab reaches the version
dialog's links.

Usage: orca_test.py <velmora>, with DISPLAY naming an X server of its own
that a window manager runs on.
"""

import os
import re
import sys
import tempfile

from screen_reader import ScreenReader, make_locales
from session import Session, run_test

LOCALES = ("en_US.UTF-8", "ru_RU.UTF-8")
# Orca names each key pressed (its echo), in English or Russian.
KEY_ECHOES = {"return", "space", "tab", "пробел", "табуляция"}

WORDS = {
    "en": {"square": "Column {c}, row {r}, {content}", "empty": "empty", "legal": "legal move",
           "newest": "newest number, {placed} placed, {left} left"},
    "ru": {"square": "Столбец {c}, строка {r}, {content}", "empty": "пусто", "legal": "допустимый ход",
           "newest": "последнее число, поставлено {placed}, осталось {left}"},
}


SETTINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "config", "settings.h")


def setting(name):
    """A text setting of this build (the author's addresses)."""
    with open(SETTINGS, encoding="utf-8") as settings:
        return re.search(rf'\b{name} = "([^"]*)"', settings.read()).group(1)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


class Player:
    """Presses keys and checks what the reader said about each."""

    def __init__(self, reader, language):
        self.reader = reader
        self.words = WORDS[language]

    def square(self, col, row, content=None):
        return self.words["square"].format(c=col, r=row, content=self.words["empty"] if content is None else content)

    def press(self, key, says, step):
        """`says`: the texts the reader must speak, in this order and in
        full; it may say the key's name and, as the focus comes back to the
        main window, the window's, and nothing else."""
        heard = self.reader.press(key, expecting=says)
        texts = [u.text.rstrip(".") for u in heard]
        spoken = [t for t in texts if t.lower() not in KEY_ECHOES | {key.lower()} and not t.startswith("Velmora ")]
        check(spoken == list(says), f"{step}: the reader said {heard}, not {list(says)}")
        cut = [u for u in heard if not u.finished and u.text.rstrip(".") in says]
        check(not cut, f"{step}: {cut} was cut off")
        print(f"ok: {step}: {spoken}")
        return heard

    def press_then_hear(self, key, says_in_order, step):
        """For boxes, whose texts the reader reads with its own words
        between: each text must be among what it said, in this order."""
        heard = self.reader.press(key, expecting=says_in_order)
        texts = " | ".join(u.text for u in heard)
        at = 0
        for text in says_in_order:
            found = texts.find(text, at)
            check(found >= 0, f"{step}: the reader did not say {text!r} (in order): it said {heard}")
            at = found + len(text)
        print(f"ok: {step}: {texts}")
        return heard


def play(reader, language):
    player = Player(reader, language)
    w = player.words
    sq = player.square
    reader.wait_for_speech("the start button", lambda text: text.startswith("Start Game"))
    player.press("Return", [sq(1, 1), w["legal"]], "a new game started with Enter puts the focus on the board")
    player.press("Down", [sq(1, 2), w["legal"]], "Down reads the one square it reaches, not its row")
    player.press("Right", [sq(2, 2), w["legal"]], "Right reads the next square")
    player.press("space", [sq(2, 2, 1), w["newest"].format(placed=1, left=99)], "a placement says its number")
    player.press("Down", [sq(2, 3)], "a square no knight reaches says only its place")
    player.press_then_hear("space", ["Этот Ход Не Допустим!!!"], "a refused move opens the warning box")
    player.press("Return", [sq(2, 3)], "back from the box the reader says where the cursor is, not a row")
    player.press("Down", [sq(2, 4)], "a row change reads one square")
    player.press("Right", [sq(3, 4), w["legal"]], "the next square is a knight's move from 1")
    player.press("space", [sq(3, 4, 2), w["newest"].format(placed=2, left=98)], "the second number")
    # Its whole number after its label: not "98 selected" before it, nor "9" for 98.
    player.press_then_hear("shift+Tab", ["Осталось:", "98"], "Shift+Tab reads the counter, label first")
    player.press_then_hear("Tab", [sq(3, 4, 2)], "Tab goes back to the board")
    player.press("Left", [sq(2, 4)], "no longer a legal move")
    player.press_then_hear("F2", ["Вы хотите закончить эту игру?"], "F2 asks before it ends the game")
    player.press("Return", [sq(1, 1), w["legal"]], "a new game from the board says where the cursor is")
    player.press("F2", [sq(1, 1), w["legal"]], "a new game of an empty board is heard too")
    # Four numbers that end walled in by the first and the third.
    for keys, col, row, number in ((("Right", "Right", "Down"), 3, 2, 1), (("Right", "Down", "Down"), 4, 4, 2),
                                   (("Left", "Left", "Up"), 2, 3, 3)):
        for key in keys:
            reader.press(key, wait=False)
        player.press("space", [sq(col, row, number), w["newest"].format(placed=number, left=100 - number)],
                     f"number {number}")
    for key in ("Left", "Up", "Up"):
        reader.press(key, wait=False)
    player.press_then_hear("space", ["Доигрался!", "Вы Проиграли!"], "a dead end opens the loss box")
    player.press_then_hear("Return", ["Start Game", "You Lose"], "after the loss the focus tells the outcome")
    # The start button and the mail link are all the tab order holds now.
    heard = reader.press("Tab")
    check(not any(word in u.text for u in heard for word in ("Board", "Поле", w["empty"])),
          f"Tab after the game reached the board: {heard}")
    print(f"ok: Tab after the game offers no board: {heard}")
    # The dialog's texts are the same in either locale: once is enough.
    if language == "en":
        player.press_then_hear("Tab", ["Start Game"], "Tab comes round to the start button")
        check_version_dialog(player)


def check_version_dialog(player):
    """From the start button, through the Info menu; closed with Enter on its
    OK button."""
    player.press_then_hear("alt+i", ["Правила F1"], "a menu item is read with its shortcut")
    player.press_then_hear("Down", ["Обо мне"], "the next item")
    player.press_then_hear("Down", ["Version"], "the version item")
    player.press_then_hear("Return", ["About Version", "Малявы присылать по E-Mail:", "OK"],
                           "the version dialog opens on its OK button")
    for address in (setting("AuthorMailPrimary"), setting("AuthorMailSecondary"), setting("FriendPageAddress")):
        player.press_then_hear("Tab", [address], "Tab reaches a link")
    player.press_then_hear("Tab", ["OK"], "and round to OK")
    player.press_then_hear("Return", ["Start Game"], "OK closes the version dialog")


def run(program):
    with tempfile.TemporaryDirectory(prefix="velmora-locales.") as locales:
        make_locales(locales, LOCALES)
        for locale in LOCALES:
            language = locale[:2]
            print(f"== {locale}")
            environment = {"LOCPATH": locales, "LANG": locale, "LC_ALL": locale, "LANGUAGE": ""}
            holder = {}

            def start_reader(session):
                holder["reader"] = ScreenReader(session)
                holder["reader"].start()

            with Session(program, environment, before_program=start_reader):
                reader = holder["reader"]
                play(reader, language)
                said = reader.heard_since(0)
                english = [u for u in said if any(word in u.text for word in ("Column", "legal"))]
                check(language == "en" or not english, f"English words in the Russian session: {english}")
                squares = [u for u in said if u.text.startswith(WORDS[language]["square"].split()[0])]
                voices = {u.language for u in squares}
                check(voices == {language}, f"the squares were spoken with the voices {voices}")


if __name__ == "__main__":
    sys.exit(run_test(run))
