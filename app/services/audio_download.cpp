#include "audio_download.h"

#include "callback_future.h"
#include "exceptions.h"
#include "platform_plugins.h"

#include <QCoro/QCoroFuture>
#include <QFile>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace zeriko::audio_download {
namespace {

QFuture<QString> chooseLocation() {
    engine::FileSelector* selector = platform_plugins::fileSelector();
    if (!selector) throw ReadableError(QStringLiteral("Det går inte att välja var filen ska sparas"));
    return futureOfCallback<QString>([selector](auto done) {
        selector->getSaveLocation(QString::fromLatin1(kSuggestedName), QStringLiteral("MP3 audio (*.mp3)"),
                                  std::move(done));
    });
}

void writeFlushed(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileSystemError(file.errorString(), path);
    if (file.write(bytes) != bytes.size() || !file.flush()) throw FileSystemError(file.errorString(), path);
#ifndef Q_OS_WIN
    // On the disk, not only in the page cache, before we say it is saved.
    if (::fsync(file.handle()) != 0) throw FileSystemError(QStringLiteral("fsync failed"), path);
#endif
    file.close();
}

}  // namespace

QString withMp3Extension(const QString& path) {
    return path.toLower().endsWith(QLatin1String(".mp3")) ? path : path + QStringLiteral(".mp3");
}

QCoro::Task<bool> downloadAudio(QByteArray bytes) {
    auto choosing = chooseLocation();
    const QString chosen = co_await choosing;
    if (chosen.isEmpty()) co_return false;
    writeFlushed(withMp3Extension(chosen), bytes);
    co_return true;
}

}  // namespace zeriko::audio_download
