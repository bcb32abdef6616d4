// The audio player plug-in on Qt Multimedia, in the module the host loads on
// first use (the recorder is in the same module, one file per platform).

#include <plugins.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>

#include <memory>

namespace {

class MediaAudioPlayer final : public engine::AudioPlayer {
public:
    void play(const QByteArray& mp3, std::function<void(const QString&)> onFinished) override {
        stop();
        onFinished_ = std::move(onFinished);
        // Without a sound device some backends "play" silently to the end.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            finish(QStringLiteral("no audio output device"));
            return;
        }
        buffer_ = std::make_unique<QBuffer>();
        buffer_->setData(mp3);
        buffer_->open(QIODevice::ReadOnly);
        player_ = std::make_unique<QMediaPlayer>();
        output_ = std::make_unique<QAudioOutput>();
        player_->setAudioOutput(output_.get());
        // Audio that cannot be prepared within 30 s is given up.
        preparing_ = std::make_unique<QTimer>();
        preparing_->setSingleShot(true);
        QObject::connect(preparing_.get(), &QTimer::timeout, preparing_.get(),
                         [this] { finish(QStringLiteral("the audio could not be prepared")); });
        preparing_->start(std::chrono::seconds(30));
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::BufferedMedia && preparing_) preparing_->stop();
                             if (status == QMediaPlayer::EndOfMedia) finish(QString());
                             if (status == QMediaPlayer::InvalidMedia)
                                 finish(QStringLiteral("invalid media"));
                         });
        // The backend may report an error more than once; finish() runs once.
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                         [this](QMediaPlayer::Error, const QString& text) { finish(text); });
        // The URL names the format; without it the GStreamer backend hangs.
        player_->setSourceDevice(buffer_.get(), QUrl(QStringLiteral("audio.mp3")));
        player_->play();
    }

    void stop() override {
        if (preparing_) preparing_->stop();
        if (player_) {
            player_->disconnect();
            player_->stop();
        }
        finish(QString());
    }

private:
    void finish(const QString& error) {
        if (preparing_) preparing_->stop();
        if (!onFinished_) return;
        auto callback = std::move(onFinished_);
        onFinished_ = nullptr;
        callback(error);
    }

    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QTimer> preparing_;
    std::function<void(const QString&)> onFinished_;
};

}  // namespace

extern "C" Q_DECL_EXPORT engine::AudioPlayer* zeriko_media_create_player() {
    return new MediaAudioPlayer;
}
