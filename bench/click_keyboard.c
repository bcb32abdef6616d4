/* The least a click keyboard can do: one plain X window, no toolkit, that
 * never takes the focus and sends an XTest "a" on each button press. The
 * floor the on-screen keyboard's click-to-character time is compared with. */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

/* usage: click_keyboard [x y] */
int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    const int screen = DefaultScreen(d);
    const int x = argc > 2 ? atoi(argv[1]) : 0, y = argc > 2 ? atoi(argv[2]) : 0;
    const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), x, y, 240, 120, 0, BlackPixel(d, screen),
                                         WhitePixel(d, screen));
    XWMHints hints = {.flags = InputHint, .input = False};
    XSetWMHints(d, w, &hints);
    XSizeHints place = {.flags = USPosition, .x = x, .y = y};
    XSetWMNormalHints(d, w, &place);
    const long pid = getpid();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    (const unsigned char*)&pid, 1);
    XStoreName(d, w, "click keyboard");
    XSelectInput(d, w, ButtonPressMask);
    XMapWindow(d, w);
    const KeyCode a = XKeysymToKeycode(d, XK_a);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == ButtonPress) {
            XTestFakeKeyEvent(d, a, True, CurrentTime);
            XTestFakeKeyEvent(d, a, False, CurrentTime);
            XFlush(d);
        }
    }
}
