#include "../native_plugins.h"

#include "../host_startup.h"

#include <engine_project.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLibrary>
#include <QPointer>

#include <cstdio>

namespace host::plugins {
namespace {

class DesktopUrlLauncher final : public engine::UrlLauncher {
public:
    bool launch(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

class DialogFileSelector final : public engine::FileSelector {
public:
    void getSaveLocation(const QString& suggestedName, const QString& filter,
                         std::function<void(const QString&)> onChosen) override {
        auto* dialog = new QFileDialog(nullptr, QString(), suggestedName, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(suggestedName);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, onChosen](int result) {
            const QStringList files = dialog->selectedFiles();
            onChosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
        });
        dialog->open();
    }
};

// Qt Multimedia is large; its plug-ins live in a module loaded on first use so
// that start-up does not pay for it.
QLibrary* mediaModule() {
    static QLibrary* library = [] {
        auto* lib = new QLibrary(QDir(QCoreApplication::applicationDirPath())
                                     .absoluteFilePath(QString::fromLatin1(engine::kMediaModuleFile)));
        if (!lib->load())
            qCWarning(host::lcHost, "cannot load the media plug-ins: %s", qPrintable(lib->errorString()));
        return lib;
    }();
    return library;
}

template <typename T>
std::unique_ptr<T> createFromMediaModule(const char* symbol) {
    using Factory = T* (*)();
    auto factory = reinterpret_cast<Factory>(mediaModule()->resolve(symbol));
    return std::unique_ptr<T>(factory ? factory() : nullptr);
}

}  // namespace

std::unique_ptr<engine::AudioPlayer> createAudioPlayer() {
    return createFromMediaModule<engine::AudioPlayer>("zeriko_media_create_player");
}

std::unique_ptr<engine::AudioRecorder> createAudioRecorder() {
    return createFromMediaModule<engine::AudioRecorder>("zeriko_media_create_recorder");
}

std::unique_ptr<engine::FileSelector> createFileSelector() {
    return std::make_unique<DialogFileSelector>();
}

std::unique_ptr<engine::UrlLauncher> createUrlLauncher() {
    return std::make_unique<DesktopUrlLauncher>();
}

}  // namespace host::plugins
