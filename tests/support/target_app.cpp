// A target application for typing tests: one focused text field whose text
// is written to a file after every change. With --stamp it also prints, per
// change, the monotonic time in nanoseconds and the text's length.

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString outPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool stamp = argc > 2 && QByteArray(argv[2]) == "--stamp";
    QPlainTextEdit edit;
    edit.setWindowTitle(QStringLiteral("nuqtara-target"));
    edit.setGeometry(200, 760, 600, 200);
    QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [&edit, outPath, stamp] {
        if (stamp) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("%lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                        static_cast<long long>(edit.document()->characterCount() - 1));
            std::fflush(stdout);
        }
        if (outPath.isEmpty()) return;
        QFile file(outPath + QStringLiteral(".tmp"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        file.write(edit.toPlainText().toUtf8());
        file.close();
        QFile::remove(outPath);
        file.rename(outPath);
    });
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    return app.exec();
}
