/* Milliseconds from starting a program to the first pixels drawn into a
 * window of it, as the X server sees them (DAMAGE on every new top-level
 * window; a window is the program's by its _NET_WM_PID).
 *
 * usage: first_paint <program> [arguments...]
 * Prints "<pid> <ms>" once the first pixels are there, then keeps the
 * program running until standard input closes, and stops it. */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Windows come and go while we look at them. */
static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static long window_pid(Display* d, Window w, Atom net_wm_pid) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(d, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = *(long*)data;
    if (data) XFree(data);
    return pid;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: first_paint <program> [arguments...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error)) {
        fprintf(stderr, "first_paint: no X display with DAMAGE\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Atom net_wm_pid = XInternAtom(d, "_NET_WM_PID", False);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify) {
            XDamageCreate(d, e.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(d);
        } else if (e.type == damage_event + XDamageNotify) {
            const XDamageNotifyEvent* de = (const XDamageNotifyEvent*)&e;
            if (window_pid(d, de->drawable, net_wm_pid) == child) {
                printf("%d %.2f\n", (int)child, now_ms() - start);
                fflush(stdout);
                break;
            }
            XDamageSubtract(d, de->damage, None, None);
        }
    }
    XCloseDisplay(d);
    char buffer[64];
    while (fgets(buffer, sizeof buffer, stdin)) {
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    return 0;
}
