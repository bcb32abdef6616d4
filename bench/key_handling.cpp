// How long the keyboard spends on one key press: the click's handling (text
// model, text area, keystroke hand-off) and the repaint it causes, with an
// empty text and with 10,000 characters already typed.

#include "main/keyboard_button.h"
#include "main/keyboard_panel.h"
#include "main/zeriko_app.h"
#include "main/zeriko_screen.h"
#include "main/zeriko_screen_state.h"
#include "services/windows_keyboard_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zeriko;

namespace {

// Handling is measured without the X server round trips of a target.
struct NullSink final : windows_keyboard_service::KeyEventSink {
    void send(const windows_keyboard_service::KeyEvent*, std::size_t) override {}
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void click(QWidget* key) {
    const QPointF at(key->width() / 2.0, key->height() / 2.0);
    const QPointF global = key->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(key, &press);
    QApplication::sendEvent(key, &release);
}

void measure(ZerikoScreen& screen, const char* what, int presses) {
    std::vector<KeyboardButton*> letters;
    for (KeyboardButton* k : screen.panel()->keys())
        if (k->spec().action == KeyAction::Insert && k->spec().text.size() == 1) letters.push_back(k);
    std::vector<double> handling, repaint;
    QElapsedTimer timer;
    for (int i = 0; i < presses; ++i) {
        QWidget* key = letters[std::size_t(i) % letters.size()];
        timer.start();
        click(key);
        handling.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        screen.window()->repaint();  // what the next frame draws, synchronously
        QCoreApplication::processEvents();
        repaint.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("%-22s handling median %.3f ms, p90 %.3f ms | repaint median %.2f ms, p90 %.2f ms\n", what,
                percentile(handling, 0.5), percentile(handling, 0.9), percentile(repaint, 0.5),
                percentile(repaint, 0.9));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString assets = QCoreApplication::applicationDirPath() + QStringLiteral("/../data/assets");
    ZerikoApp::applyTheme(assets);
    NullSink sink;
    Seam<windows_keyboard_service::KeyEventSink>::Guard nothingTyped(windows_keyboard_service::sinkSeam(),
                                                                     &sink);
    ZerikoScreen screen(false, assets, [](std::function<void()> f) { QTimer::singleShot(0, f); });
    screen.resize(1280, 720);
    screen.show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();

    measure(screen, "empty text:", 300);
    if (qEnvironmentVariableIsSet("KH_EMPTY")) return 0;
    screen.state()->clearText();
    QString text;
    while (text.size() < 10000) text += QStringLiteral("بسم الله الرحمن الرحيم ");
    text.truncate(10000);
    screen.state()->insertText(text, false);
    QCoreApplication::processEvents();
    measure(screen, "after 10,000 chars:", 300);
    return 0;
}
