// The recorder plug-in on PulseAudio (Linux): the server delivers the
// format we ask for from the default source, converting from whatever the
// device gives; a reader thread writes it to the WAV file as it arrives.
// (Qt 6.4's audio input hands out no data on PulseAudio here.)

#include "wav_header.h"

#include <plugins.h>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QFile>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using host::plugins::wavHeader;

class PulseRecorder final : public engine::AudioRecorder {
public:
    ~PulseRecorder() override { stop(); }

    // The desktop asks no permission; a missing server or source shows as a
    // start that fails.
    bool hasPermission() override { return true; }

    bool start(const QString& path, int sampleRate, int channels) override {
        stop();
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(sampleRate), uint8_t(channels)};
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = uint32_t(sampleRate * channels * 2 / 20);  // 50 ms
        int error = 0;
        pa_simple* stream = pa_simple_new(nullptr, "Nuqtara", PA_STREAM_RECORD, nullptr, "voice typing",
                                          &spec, nullptr, &attr, &error);
        if (!stream) return false;
        file->write(wavHeader(sampleRate, channels, 0));
        file_ = std::move(file);
        stream_ = stream;
        sampleRate_ = sampleRate;
        channels_ = channels;
        running_ = true;
        reader_ = std::thread([this, chunk = attr.fragsize] {
            QByteArray buffer(int(chunk), '\0');
            int readError = 0;
            while (running_ && pa_simple_read(stream_, buffer.data(), size_t(buffer.size()), &readError) == 0)
                file_->write(buffer);
        });
        return true;
    }

    QString stop() override {
        if (!stream_) return {};
        running_ = false;
        reader_.join();  // the last read returns within a fragment
        pa_simple_free(stream_);
        stream_ = nullptr;
        const auto dataBytes = quint32(file_->size() - 44);
        file_->seek(0);
        file_->write(wavHeader(sampleRate_, channels_, dataBytes));
        file_->close();
        const QString path = file_->fileName();
        file_.reset();
        return path;
    }

    bool isRecording() const override { return stream_ != nullptr; }

private:
    std::unique_ptr<QFile> file_;  // written by the reader thread until stop
    pa_simple* stream_ = nullptr;
    std::thread reader_;
    std::atomic<bool> running_{false};
    int sampleRate_ = 16000;
    int channels_ = 1;
};

}  // namespace

extern "C" Q_DECL_EXPORT engine::AudioRecorder* zeriko_media_create_recorder() {
    return new PulseRecorder;
}
