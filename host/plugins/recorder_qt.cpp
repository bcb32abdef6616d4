// The recorder plug-in on Qt Multimedia (Windows): 16-bit PCM WAV written
// as the audio arrives.

#include "wav_header.h"

#include <plugins.h>

#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>

#include <memory>

namespace {

using host::plugins::wavHeader;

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

extern "C" Q_DECL_EXPORT engine::AudioRecorder* zeriko_media_create_recorder() {
    return new MediaAudioRecorder;
}
