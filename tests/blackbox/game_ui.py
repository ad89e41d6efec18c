# SPDX-License-Identifier: GPL-3.0-or-later
"""Playing the running game from outside, as a learner does: what is on screen is read over the
accessibility bus (pyatspi), and every action is real X input (xdotool): key presses, typed
text and mouse clicks. Nothing here calls into the program or presses a button over the
accessibility bus, so modal windows, default buttons and the focus work as they do for a person.

Import this module only after desktop.Desktop has started: pyatspi connects to the bus it finds
in the environment at import time.
"""

import os
import subprocess

import pyatspi
from gi.repository import GLib

from outcome import game_output_path
from waits import wait_until

SHOWING = pyatspi.STATE_SHOWING
FOCUSED = pyatspi.STATE_FOCUSED
CHECKED = pyatspi.STATE_CHECKED
ENABLED = pyatspi.STATE_ENABLED
SELECTED = pyatspi.STATE_SELECTED

# Bounds of the waits, in seconds. Generous: a loaded CI machine builds and tests in parallel.
SHORT = 10
LONG = 30


def xdotool(*args):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def state_of(node):
    return node.getState()


def is_showing(node):
    try:
        return node is not None and state_of(node).contains(SHOWING)
    except Exception:  # noqa: BLE001 - a node that went away shows nothing
        return False


def role_of(node):
    """The node's role, or None once it has gone away between the listing and this look: a
    window the game closed and deleted, or the whole game as it ends. How the game ended is its
    exit status's to say, not this look's."""
    try:
        return node.getRoleName()
    except GLib.Error:
        return None


def text_of(node):
    """The text of a box (Text interface) or the name of anything else (labels, buttons)."""
    try:
        text = node.queryText()
    except NotImplementedError:
        return node.name
    return text.getText(0, -1)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


# Keys that the game never reads: unbound keycodes and the media and office keys, besides the
# characters bound earlier (U followed by the code). Typing binds characters to them.
_SPARE_KEYSYMS = ("XF86", "Sun", "Cancel", "Redo", "Undo", "Find", "Help", "Menu", "U")


def _spare_key(line):
    keycode, _, symbols = line.partition("=")
    symbols = symbols.split()
    return int(keycode.split()[1]) >= 121 and (not symbols or symbols[0].startswith(
        _SPARE_KEYSYMS))


def matches(node, role, name):
    if role is not None and node.getRoleName() != role:
        return False
    if name is None:
        return True
    if callable(name):
        return name(node.name)
    return node.name == name


def seen_how_to_play(home):
    """Stores 次から表示しない in the settings of `home` unless a choice is stored already; the
    file and its folders belong to the owner of `home`, who may be a learner of their own."""
    folder = os.path.join(home, ".config", "Terravia")
    path = os.path.join(folder, "Terravia.ini")
    lines = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    if any(line.startswith("hideHowToPlay=") for line in lines):
        return
    if "[Startup]" not in lines:
        lines.append("[Startup]")
    lines.insert(lines.index("[Startup]") + 1, "hideHowToPlay=true")
    os.makedirs(folder, exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    owner = os.stat(home)
    for made in (os.path.dirname(folder), folder, path):
        os.chown(made, owner.st_uid, owner.st_gid)


class Game:
    """One run of the built program in a start directory, on a started desktop."""

    def __init__(self, desktop, binary, start_dir, home, first_start_help=False):
        self.desktop = desktop
        # あそびかた opens by itself on a learner's first start. Unless a test is about that,
        # its learner is one who ticked 次から表示しない before (see seen_how_to_play).
        self.first_start_help = first_start_help
        self.binary = binary
        self.start_dir = start_dir
        self.home = home
        self.process = None
        self.app = None
        self.log_path = game_output_path(home)
        self.bound_keys = {}  # character -> keycode bound by xmodmap for typing
        self.wrap = []  # a command prefix that the game runs under (a mount namespace)

    # --- the process -------------------------------------------------------------------------

    def start(self):
        if not self.first_start_help:
            seen_how_to_play(self.home)
        log = open(self.log_path, "ab")
        self.process = subprocess.Popen([*self.wrap, self.binary], cwd=self.start_dir, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=subprocess.STDOUT,
                                        env=self.desktop.game_environment(self.home))
        log.close()
        self.app = wait_until(self._find_app, LONG, "the game appears on the accessibility bus")
        return self

    def _find_app(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the game ended at start with status {self.process.returncode}"
                                 f"; output:\n{self.output()}")
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def wait_exit(self, timeout=SHORT):
        return wait_until(lambda: self.process.poll() is not None, timeout,
                          "the game ends") and self.process.returncode

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def alive(self):
        return self.process.poll() is None

    # --- what is on screen -------------------------------------------------------------------

    def windows(self):
        """The top-level windows that are showing: hidden dialogs stay in the tree. None once
        the game has left the bus as it ends; its exit status says how it ended."""
        try:
            return [w for w in self.app if is_showing(w)]
        except GLib.Error:
            return []

    def describe(self):
        lines = []
        for w in self.windows():
            lines.append(f"{w.getRoleName()} {w.name!r}")
            for node in descendants(w):
                if is_showing(node) and node.getRoleName() in ("label", "text", "push button",
                                                                "alert", "dialog"):
                    lines.append(f"    {node.getRoleName()} {node.name!r} = {text_of(node)!r}")
        return "\n".join(lines) or "(no window showing)"

    def window(self, role, name=None, timeout=SHORT):
        """Waits for a showing top-level window of this role (and name, or name test)."""
        def probe():
            if not self.alive():
                raise AssertionError(f"the game ended (status {self.process.returncode})")
            for w in self.windows():
                if matches(w, role, name):
                    return w
            return None
        return self._wait_on_screen(probe, timeout, f"a {role} {name!r} is showing")

    def gone(self, window, timeout=SHORT):
        wait_until(lambda: not is_showing(window), timeout, f"{window.name!r} closes")

    def find(self, root, role, name=None, timeout=SHORT):
        """Waits for a showing descendant of root with this role and name."""
        def probe():
            for node in descendants(root):
                if matches(node, role, name) and is_showing(node):
                    return node
            return None
        return self._wait_on_screen(probe, timeout, f"a {role} {name!r} in {root.name!r}")

    def _wait_on_screen(self, probe, timeout, what):
        """wait_until, with what the game shows added to a failure: a wait for a window or a
        control that never came is read beside the screen it met."""
        try:
            return wait_until(probe, timeout, what)
        except AssertionError as error:
            raise AssertionError(f"{error}\non screen:\n{self.describe()}") from None

    def find_all(self, root, role, name=None):
        return [n for n in descendants(root) if matches(n, role, name) and is_showing(n)]

    def unnamed_controls(self, root):
        """Showing input boxes and buttons without an accessible name: a screen reader could
        only say "text" or "button" for them."""
        return [f"{n.getRoleName()} in {self.top_level_of(n).name!r}"
                for n in descendants(root) if is_showing(n) and not n.name
                and n.getRoleName() in ("text", "push button", "combo box", "check box",
                                        "radio button", "list", "toggle button")]

    def labels(self, window):
        return [n.name for n in self.find_all(window, "label")]

    def alert(self, timeout=SHORT):
        """Waits for a message box; returns (box, its text)."""
        box = self.window("alert", timeout=timeout)
        texts = [n.name for n in self.find_all(box, "label") if n.name]
        return box, "\n".join(texts)

    def modal_in_front(self):
        shown = self.windows()
        for role in ("alert", "dialog"):
            found = [w for w in shown if w.getRoleName() == role]
            if found:
                return found
        return []

    # --- acting as the learner ---------------------------------------------------------------

    def top_level_of(self, node):
        while node.parent is not None and node.parent.getRoleName() != "application":
            node = node.parent
        return node

    def x_window(self, window):
        """The X window that shows this top-level window: the same title and place."""
        x, y, w, h = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        def probe():
            for xid in xdotool("search", "--onlyvisible", "--pid",
                               str(self.process.pid), "--name", "").split():
                if xdotool("getwindowname", xid).rstrip("\n") != window.name:
                    continue
                geometry = xdotool("getwindowgeometry", "--shell", xid)
                values = dict(line.split("=", 1) for line in geometry.split())
                if (int(values["X"]), int(values["Y"])) == (x, y):
                    return xid
            return None
        return wait_until(probe, SHORT, f"the X window of {window.name!r}")

    def focus(self, window):
        """Gives this window the keyboard focus, as a click on its title bar would. Needed
        without a window manager: the focus falls back to the screen when a modal closes."""
        xdotool("windowfocus", "--sync", self.x_window(window))
        wait_until(lambda: state_of(window).contains(pyatspi.STATE_ACTIVE), SHORT,
                   f"{window.name!r} is the active window")

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", *keys)

    def click(self, node):
        """A real mouse click on the middle of the control. Refused when a modal window other
        than the control's own is in front: a learner could not reach it either."""
        own = self.top_level_of(node)
        front = self.modal_in_front()
        if front and not any(own == w for w in front):
            raise AssertionError(f"{node.name!r} lies behind the modal {front[0].name!r}")
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        target = (x + w // 2, y + h // 2)
        location = dict(part.split(":") for part in xdotool("getmouselocation").split())
        # A synchronous move to where the pointer already is waits for a motion that never
        # comes.
        if (int(location["x"]), int(location["y"])) != target:
            xdotool("mousemove", "--sync", str(target[0]), str(target[1]))
        xdotool("click", "1")

    def focused(self, node):
        return state_of(node).contains(FOCUSED)

    def wait_focus(self, node, timeout=SHORT):
        wait_until(lambda: self.focused(node), timeout, f"{node.name!r} has the focus")

    def tab_to(self, scope, node, limit=20, backwards=False):
        """Presses Tab until the control has the focus. Each press waits until the focus has
        moved among the focusable controls of `scope` (a window or a panel)."""
        controls = [n for n in descendants(scope) if is_showing(n) and n.getRoleName() in (
            "push button", "text", "radio button", "check box", "list", "list item",
            "combo box", "toggle button")]

        def focused_now():
            return [i for i, n in enumerate(controls) if self.focused(n)]

        for _ in range(limit):
            if self.focused(node):
                return
            before = focused_now()
            self.key("shift+Tab" if backwards else "Tab")
            try:
                wait_until(lambda: focused_now() != before, 1.0, "the focus moves on Tab")
            except AssertionError:
                pass  # it moved to a control outside the scope, or stayed: press again
        raise AssertionError(f"Tab never reached {node.name!r} in {scope.name!r}")

    def _bind_characters(self, text):
        """Gives every character of the text that the keymap lacks a key of its own, so that
        typing it is one plain key press (xdotool's own remapping drops characters)."""
        chars = [c for c in dict.fromkeys(text) if not c.isascii()]
        missing = [c for c in chars if c not in self.bound_keys]
        if not missing:
            return
        table = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True,
                               check=True).stdout
        free = {int(line.split()[1]) for line in table.splitlines()
                if line.startswith("keycode") and _spare_key(line)}
        free -= set(self.bound_keys.values())
        if len(free) < len(missing):
            # The keymap is small: give up the keys of characters this text does not need.
            keep = {c: k for c, k in self.bound_keys.items() if c in chars}
            free |= set(self.bound_keys.values()) - set(keep.values())
            self.bound_keys = keep
        if len(free) < len(missing):
            raise AssertionError(f"{len(missing)} characters to type but {len(free)} free keys")
        expressions = []
        for char, keycode in zip(missing, sorted(free)):
            self.bound_keys[char] = keycode
            expressions += ["-e", f"keycode {keycode} = U{ord(char):04X}"]
        subprocess.run(["xmodmap", *expressions], check=True)

    def sign_in(self, name):
        """Types a name into the name dialog of a fresh start and confirms it with Enter."""
        dialog = self.window("dialog", "テラヴィア", timeout=LONG)
        box = self.find(dialog, "text", "名　前:")
        self.wait_focus(box)
        self.type_text(box, name)
        self.key("Return")
        self.gone(dialog, timeout=LONG)

    def type_text(self, box, text, attempts=3):
        """Types the text into the box with the keyboard and checks that it arrived whole.
        The box must have the focus. Returns the box's text."""
        for _ in range(attempts):
            self._bind_characters(text)
            before = text_of(box)
            xdotool("type", "--delay", "15", "--clearmodifiers", text)
            try:
                return wait_until(lambda: text_of(box) == before + text and before + text,
                                  SHORT, f"{text!r} arrives in {box.name!r}")
            except AssertionError:
                # A key map change that the program had not yet taken: clear and type again.
                wrong = len(text_of(box)) - len(before)
                if wrong > 0:
                    self.key(*(["BackSpace"] * wrong))
                wait_until(lambda: text_of(box) == before, SHORT, "the box is cleared")
        raise AssertionError(f"typing {text!r} into {box.name!r} gave {text_of(box)!r}")

    def menu_path(self, window, *captions):
        """Opens a menu of the window's menu bar with the mouse and clicks through the
        captions; the last one is the item chosen."""
        bar = self.menu_bar(window)
        node = next(n for n in bar if n is not None and n.name == captions[0])
        self.click(node)
        for caption in captions[1:]:
            item = wait_until(lambda: self._open_menu_item(bar, caption), SHORT,
                              f"menu item {caption!r} shows")
            self.click(item)

    def menu_bar(self, window):
        return next(n for n in window if n is not None and n.getRoleName() == "menu bar")

    def _open_menu_item(self, bar, caption):
        for node in descendants(bar):
            if node.getRoleName() in ("menu item", "menu", "check menu item",
                                      "radio menu item") and node.name == caption \
                    and is_showing(node) and node.parent.getRoleName() != "menu bar":
                return node
        return None

    def menu_item(self, window, *captions):
        """The menu item at the end of the captions, without opening anything."""
        node = self.menu_bar(window)
        for caption in captions:
            # A submenu's items sit in its popup menu.
            children = [n for n in node if n is not None]
            children += [g for n in children if n.getRoleName() == "popup menu" for g in n
                         if g is not None]
            node = next((n for n in children if n.name == caption
                         and n.getRoleName() != "popup menu"), None)
            if node is None:
                raise AssertionError(f"no menu item {caption!r} under {captions}")
        return node

