// Recording with the real recorder (from the media module the host loads)
// on the test's sound server: a tone played into a feed sink whose monitor
// is the default source, as a microphone would be.

#include "../support/run_task.h"

#include "services/platform_plugins.h"
#include "services/voice_recorder_service.h"

#include "../support/media_module.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace zeriko;
using zeriko::testing::runTask;

namespace {

// Plays a 440 Hz tone into the feed sink while it lives.
struct Tone {
    explicit Tone(const QString& sink) {
        const int rate = 16000;
        QByteArray pcm(rate * 2 * 6, '\0');  // 6 s
        for (int i = 0; i < rate * 6; ++i)
            qToLittleEndian(qint16(12000 * std::sin(2 * M_PI * 440 * i / rate)), pcm.data() + 2 * i);
        player.start(u"pacat"_s, {u"--playback"_s, u"--device="_s + sink, u"--format=s16le"_s,
                                  u"--rate=16000"_s, u"--channels=1"_s});
        player.waitForStarted();
        player.write(pcm);
        player.closeWriteChannel();
        QTest::qWait(300);
    }
    ~Tone() {
        player.kill();
        player.waitForFinished();
    }
    QProcess player;
};

struct Wav {
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0, declaredBytes = 0;
    QByteArray data;
};

Wav readWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    Wav w;
    if (all.size() < 44 || !all.startsWith("RIFF") || all.mid(8, 8) != "WAVEfmt ") return w;
    w.format = qFromLittleEndian<quint16>(all.constData() + 20);
    w.channels = qFromLittleEndian<quint16>(all.constData() + 22);
    w.rate = qFromLittleEndian<quint32>(all.constData() + 24);
    w.bits = qFromLittleEndian<quint16>(all.constData() + 34);
    w.declaredBytes = qFromLittleEndian<quint32>(all.constData() + 40);
    w.data = all.mid(44);
    return w;
}

double rms(const QByteArray& pcm16) {
    double sum = 0;
    const qsizetype n = pcm16.size() / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm16.constData() + 2 * i);
        sum += v * v;
    }
    return n ? std::sqrt(sum / double(n)) : 0;
}

// Two and a half seconds through the screen's recorder service. A null
// sink's monitor hands its audio over in blocks of about a second, later
// than a microphone would; what is still on the server at the stop is not
// in the file.
Wav recordASecond() {
    auto recorder = zeriko::testing::fromMediaModule<engine::AudioRecorder>("zeriko_media_create_recorder");
    Seam<engine::AudioRecorder>::Guard real(platform_plugins::audioRecorderSeam(), recorder.get());
    VoiceRecorderService service;
    EXPECT_TRUE(runTask(service.startRecording()));
    QTest::qWait(2500);
    const std::optional<QString> path = runTask(service.stopRecording());
    runTask(service.dispose());
    if (!path) return {};
    const Wav wav = readWav(*path);
    QFile::remove(*path);
    return wav;
}

void expectA16kMonoRecordingOfTheTone(const Wav& wav) {
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.rate, 16000u);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.declaredBytes, quint32(wav.data.size())) << "the header is finished on stop";
    EXPECT_GE(wav.data.size(), 16000 * 2 * 8 / 10) << "the blocks that arrived: at least 0.8 s of audio";
    EXPECT_GT(rms(wav.data), 1000.0) << "the tone is in it, not silence";
}

}  // namespace

TEST(RealRecording, TheMicrophoneGivesA16kMonoWavThatIsNotSilent) {
    Tone tone(u"mic_feed"_s);
    expectA16kMonoRecordingOfTheTone(recordASecond());
}

// Run with the 48 kHz stereo float source as the default.
TEST(RealRecording, A48kStereoFloatMicrophoneIsConverted) {
    Tone tone(u"mic48_feed"_s);
    expectA16kMonoRecordingOfTheTone(recordASecond());
}
