// Read-aloud with the real audio player (Qt Multimedia, from the media
// module the host loads) on the sound server the test command starts.

#include "../support/identity_fixture.h"

#include "main/screen_presenter.h"
#include "main/zeriko_screen_state.h"
#include "services/platform_plugins.h"
#include "services/text_to_speech_service.h"

#include "../support/media_module.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QtEndian>

#include <cmath>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

// A tone of the given length as MP3 (PCM made here, encoded by lame).
QByteArray toneMp3(double seconds) {
    static QTemporaryDir dir;
    const int rate = 22050;
    const int samples = int(seconds * rate);
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)), pcm.data() + 2 * i);
    QProcess lame;
    lame.start(QStringLiteral("lame"),
               {u"--quiet"_s, u"-r"_s, u"-s"_s, u"22.05"_s, u"--bitwidth"_s, u"16"_s, u"--signed"_s,
                u"--little-endian"_s, u"-m"_s, u"m"_s, u"-"_s, dir.filePath(u"tone.mp3"_s)});
    lame.write(pcm);
    lame.closeWriteChannel();
    if (!lame.waitForFinished(30000) || lame.exitCode() != 0) throw std::runtime_error("lame failed");
    QFile file(dir.filePath(u"tone.mp3"_s));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct RealPlayback : Identity {
    void SetUp() override {
        Identity::SetUp();
        player = zeriko::testing::fromMediaModule<engine::AudioPlayer>("zeriko_media_create_player");
        guard.emplace(platform_plugins::audioPlayerSeam(), player.get());
        signedIn();
    }
    void TearDown() override {
        guard.reset();
        Identity::TearDown();
    }
    // Runs the screen's read-aloud flow to its end; the notices it showed.
    QStringList readAloudNotices() {
        ZerikoScreenState state(true);
        QStringList notices;
        QObject::connect(&state, &ZerikoScreenState::notice, [&](const QString& t, QRgb) { notices << t; });
        state.insertText(u"مرحبا"_s, false);
        runTask(state.speakText(), 40000);
        EXPECT_FALSE(state.flags().isSpeaking);
        return notices;
    }
    std::unique_ptr<engine::AudioPlayer> player;
    std::optional<Seam<engine::AudioPlayer>::Guard> guard;
};

}  // namespace

TEST_F(RealPlayback, AShortMp3PlaysToItsEnd) {
    const QByteArray mp3 = toneMp3(0.8);
    backend->answer("/v1/text-to-speech", CannedAnswer{200, "audio/mpeg", mp3.toStdString()});
    QElapsedTimer timer;
    timer.start();
    runTask(TextToSpeechService::speak(u"مرحبا"_s), 20000);
    EXPECT_GE(timer.elapsed(), 600) << "completion comes at the end of the audio, not at its start";
    EXPECT_EQ(TextToSpeechService::lastAudioBytes(), mp3);
    runTask(TextToSpeechService::deleteAudio());
}

TEST_F(RealPlayback, BytesThatAreNoAudioFailAndClearTheFlag) {
    backend->answer("/v1/text-to-speech", CannedAnswer{200, "audio/mpeg", std::string(4000, 'z')});
    const QStringList notices = readAloudNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(u"Ljudet kunde inte spelas upp: "_s)) << notices[0].toStdString();
}

// Run with no sound server at all.
TEST_F(RealPlayback, WithoutASoundServerTheFlowEndsWithANotice) {
    backend->answer("/v1/text-to-speech", CannedAnswer{200, "audio/mpeg", toneMp3(0.5).toStdString()});
    const QStringList notices = readAloudNotices();
    EXPECT_EQ(notices, QStringList{u"Ljudet kunde inte spelas upp: no audio output device"_s});
}
