#!/usr/bin/python3
"""What a screen reader sees of the program, through the desktop's accessibility bus (AT-SPI).

    atspi.py editor          the editor's role, a tab, its text (line feeds as \\n)
    atspi.py caret           the editor's caret offset
    atspi.py toolbar         the name and description of each button of the toolbar, a line each
    atspi.py status          the header's status bar: its role and what it says
    atspi.py inserted SECS   waits for text put into the editor and prints it (first event)
    atspi.py added SECS      waits for controls added to the window and prints their names,
                             a line each, until SECS pass
    atspi.py where NAME [WINDOW]
                             the screen's x, y, width and height of the first showing control
                             named NAME (a button, a list entry), for a click where it is
    atspi.py named NAME [WINDOW]
                             whether a showing control named NAME exists (exit status)
    atspi.py starting TEXT [WINDOW]
                             the name of the first showing control whose name starts with TEXT
    WINDOW, when given, is the title of the window to look in.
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
    elif what == "added":
        def added(event):
            try:
                print(event.any_data.name, flush=True)
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(added, "object:children-changed:add")
        print("listening", flush=True)
        from gi.repository import GLib
        GLib.timeout_add_seconds(int(sys.argv[2]), pyatspi.Registry.stop)
        pyatspi.Registry.start()
    elif what in ("where", "named", "starting"):
        def showing(n):
            try:
                if what == "starting":
                    matches = n.name.startswith(sys.argv[2])
                else:
                    matches = n.name == sys.argv[2]
                return matches and n.getState().contains(pyatspi.STATE_SHOWING)
            except Exception:
                return False
        top = app
        if len(sys.argv) > 3:
            # The program's windows are the application's children.
            top = next((w for w in app if w is not None and w.name == sys.argv[3]), None)
        node = find(top, showing, 0) if top is not None else None
        if node is None:
            sys.exit(1)
        if what == "where":
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x, box.y, box.width, box.height)
        elif what == "starting":
            print(node.name)
    else:
        sys.exit(__doc__)


main()
