"""A GTK target for typing tests: one focused text view whose text is written
to a file after every change."""

import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402


def main():
    out = sys.argv[1]
    window = Gtk.Window(title="nuqtara-gtk-target")
    window.set_default_size(600, 200)
    window.move(200, 760)
    view = Gtk.TextView()
    buffer = view.get_buffer()

    def changed(buf):
        text = buf.get_text(buf.get_start_iter(), buf.get_end_iter(), True)
        with open(out + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(out + ".tmp", out)

    buffer.connect("changed", changed)
    window.add(view)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    view.grab_focus()
    Gtk.main()


if __name__ == "__main__":
    main()
