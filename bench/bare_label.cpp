// The baseline for start-up and memory: a Qt Widgets window with one label.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Nuqtara"));
    label.setWindowTitle(QStringLiteral("bare"));
    label.setGeometry(10, 10, 1280, 720);
    label.show();
    return app.exec();
}
