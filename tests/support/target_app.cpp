// A target application for typing tests: one focused text field whose text
// is written to a file after every change.

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString outPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QPlainTextEdit edit;
    edit.setWindowTitle(QStringLiteral("nuqtara-target"));
    edit.setGeometry(200, 760, 600, 200);
    QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [&edit, outPath] {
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
