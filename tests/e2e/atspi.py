#!/usr/bin/python3
"""What a screen reader sees of the program, through the desktop's accessibility bus (AT-SPI).

    atspi.py editor          the editor's role, a tab, its text (line feeds as \\n)
    atspi.py caret           the editor's caret offset
    atspi.py toolbar         the name and description of each button of the toolbar, a line each
    atspi.py status          the header's status bar: its role and what it says
    atspi.py inserted SECS   waits for text put into the editor and prints it (first event)
"""
import sys
import time

import pyatspi


def application(deadline=20):
    end = time.time() + deadline
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Ornivo":
                return app
        time.sleep(0.2)
    sys.exit("no application named Ornivo on the accessibility bus")


def find(node, test, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if test(node):
            return node
        for child in node:
            found = find(child, test, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def editor(app):
    found = find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == "Текст сообщения")
    if found is None:
        sys.exit("no editor")
    return found


def main():
    what = sys.argv[1]
    app = application()
    if what == "editor":
        node = editor(app)
        text = node.queryText()
        content = text.getText(0, text.characterCount)
        print(node.getRoleName() + "\t" + content.replace("\n", "\\n"))
    elif what == "caret":
        print(editor(app).queryText().caretOffset)
    elif what == "toolbar":
        bar = find(app, lambda n: n.getRole() == pyatspi.ROLE_TOOL_BAR)
        for child in bar:
            if child.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
                                   pyatspi.ROLE_CHECK_BOX):
                print(child.name + "\t" + child.description)
    elif what == "status":
        node = find(app, lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
        print(node.getRoleName() + "\t" + node.name)
    elif what == "inserted":
        seen = []

        def heard(event):
            if event.source is not None and event.source.name == "Текст сообщения":
                seen.append(event.any_data)
                pyatspi.Registry.stop()

        pyatspi.Registry.registerEventListener(heard, "object:text-changed:insert")
        print("listening", flush=True)
        from gi.repository import GLib
        GLib.timeout_add_seconds(int(sys.argv[2]), pyatspi.Registry.stop)
        pyatspi.Registry.start()
        print(seen[0] if seen else "")
    else:
        sys.exit(__doc__)


main()
