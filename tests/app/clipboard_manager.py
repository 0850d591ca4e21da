#!/usr/bin/python3
"""A clipboard manager for the tests on a virtual X display, as a desktop runs one: it owns
the CLIPBOARD_MANAGER selection, and when a program that is about to end asks it to
SAVE_TARGETS (ICCCM, the freedesktop clipboard-manager protocol) it copies the
program's clipboard text, takes the CLIPBOARD over and goes on serving it. It prints
"ready" once it owns the selection, and a line "saved N bytes" after each save.

    clipboard_manager.py          (DISPLAY names the display; needs python3-xlib)
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event


def main():
    screen = display.Display()
    atom = lambda name: screen.intern_atom(name)
    manager, clipboard = atom("CLIPBOARD_MANAGER"), atom("CLIPBOARD")
    save_targets, targets, utf8 = atom("SAVE_TARGETS"), atom("TARGETS"), atom("UTF8_STRING")
    incoming = atom("VUMO_TEST_INCOMING")
    window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                event_mask=X.PropertyChangeMask)
    window.set_selection_owner(manager, X.CurrentTime)
    screen.flush()
    if screen.get_selection_owner(manager) != window:
        sys.exit("could not own CLIPBOARD_MANAGER")
    print("ready", flush=True)
    saved = None

    def fetch(target):
        """The clipboard owner's data for target, or None."""
        window.convert_selection(clipboard, target, incoming, X.CurrentTime)
        screen.flush()
        while True:
            e = screen.next_event()
            if e.type == X.SelectionNotify:
                break
            if e.type == X.SelectionRequest:
                refuse(e)
        if e.property == X.NONE:
            return None
        reply = window.get_full_property(incoming, X.AnyPropertyType, sizehint=1 << 20)
        window.delete_property(incoming)
        return reply

    def answer(request, property_atom):
        notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target,
                                       property=property_atom)
        request.requestor.send_event(notify)
        screen.flush()

    def refuse(request):
        answer(request, X.NONE)

    while True:
        e = screen.next_event()
        if e.type != X.SelectionRequest:
            continue
        if e.selection == manager and e.target == save_targets:
            offered = fetch(targets)
            text = fetch(utf8) if offered and utf8 in offered.value else None
            if text is None:
                refuse(e)
                continue
            saved = bytes(text.value)
            window.set_selection_owner(clipboard, X.CurrentTime)
            e.requestor.change_property(e.property, Xatom.ATOM, 32, [])
            answer(e, e.property)
            print("saved %d bytes" % len(saved), flush=True)
        elif e.selection == clipboard and saved is not None and e.target in (targets, utf8):
            if e.target == targets:
                e.requestor.change_property(e.property, Xatom.ATOM, 32, [targets, utf8])
            else:
                e.requestor.change_property(e.property, utf8, 8, saved)
            answer(e, e.property)
        else:
            refuse(e)


if __name__ == "__main__":
    main()
