// Audio player and recorder plug-ins on Qt Multimedia, built as a module that
// the host loads on first use.

#include <plugins.h>

#include <QAudioOutput>
#include <QAudioSource>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QtEndian>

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

QByteArray wavHeader(int sampleRate, int channels, quint32 dataBytes) {
    QByteArray h(44, '\0');
    auto put32 = [&h](int at, quint32 v) { qToLittleEndian(v, h.data() + at); };
    auto put16 = [&h](int at, quint16 v) { qToLittleEndian(v, h.data() + at); };
    memcpy(h.data(), "RIFF", 4);
    put32(4, 36 + dataBytes);
    memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, quint16(channels));
    put32(24, quint32(sampleRate));
    put32(28, quint32(sampleRate * channels * 2));
    put16(32, quint16(channels * 2));
    put16(34, 16);
    memcpy(h.data() + 36, "data", 4);
    put32(40, dataBytes);
    return h;
}

// Qt 6.4 on PulseAudio does not always name the default source: prefer it
// unless it is a monitor, else the first real input.
QAudioDevice chooseInput() {
    const QAudioDevice preferred = QMediaDevices::defaultAudioInput();
    if (!preferred.isNull() && !preferred.id().endsWith(".monitor")) return preferred;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        if (!device.id().endsWith(".monitor")) return device;
    return preferred;
}

class MediaAudioRecorder final : public engine::AudioRecorder {
public:
    bool hasPermission() override { return !QMediaDevices::audioInputs().isEmpty(); }

    bool start(const QString& path, int sampleRate, int channels) override {
        stop();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = chooseInput();
        if (device.isNull()) return false;
        file_ = std::make_unique<QFile>(path);
        if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file_.reset();
            return false;
        }
        file_->write(wavHeader(sampleRate, channels, 0));
        sampleRate_ = sampleRate;
        channels_ = channels;
        source_ = std::make_unique<QAudioSource>(device, format);
        io_ = source_->start();
        if (!io_) {
            source_.reset();
            file_.reset();
            return false;
        }
        QObject::connect(io_, &QIODevice::readyRead, io_, [this] { file_->write(io_->readAll()); });
        return true;
    }

    QString stop() override {
        if (!source_) return {};
        // Take what is still buffered before stopping, or the tail is lost.
        file_->write(io_->readAll());
        source_->stop();
        const auto dataBytes = quint32(file_->size() - 44);
        file_->seek(0);
        file_->write(wavHeader(sampleRate_, channels_, dataBytes));
        file_->close();
        const QString path = file_->fileName();
        io_ = nullptr;
        source_.reset();
        file_.reset();
        return path;
    }

    bool isRecording() const override { return source_ != nullptr; }

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* io_ = nullptr;
    int sampleRate_ = 16000;
    int channels_ = 1;
};

}  // namespace

extern "C" Q_DECL_EXPORT engine::AudioPlayer* zeriko_media_create_player() {
    return new MediaAudioPlayer;
}

extern "C" Q_DECL_EXPORT engine::AudioRecorder* zeriko_media_create_recorder() {
    return new MediaAudioRecorder;
}
