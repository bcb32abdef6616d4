// Voice typing: the recording path, the upload as the backend receives it,
// its answers, the insertion rule and the flow on the real screen.

#include "../support/identity_fixture.h"
#include "../support/recording_sink.h"

#include "main/action_button.h"
#include "main/status_line.h"
#include "main/text_model.h"
#include "main/zeriko_app.h"
#include "main/zeriko_screen.h"
#include "main/zeriko_screen_state.h"
#include "services/platform_plugins.h"
#include "services/transcription_service.h"
#include "services/voice_recorder_service.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <future>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

// Stands in for the host's recorder: writes a small file where it is told.
struct FakeRecorder final : engine::AudioRecorder {
    bool permission = true;
    bool startWorks = true;
    bool leavesFile = true;
    QString path;
    bool recording = false;
    bool hasPermission() override { return permission; }
    bool start(const QString& p, int rate, int channels) override {
        if (!startWorks) return false;
        path = p;
        format = {rate, channels};
        recording = true;
        return true;
    }
    QString stop() override {
        if (!recording) return {};
        recording = false;
        if (!leavesFile) return {};
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("RIFF\x00\x01WAVE", 10) + QByteArray(300, '\x7f'));
        return path;
    }
    bool isRecording() const override { return recording; }
    std::pair<int, int> format;
    Seam<engine::AudioRecorder>::Guard guard{platform_plugins::audioRecorderSeam(), this};
};

QString transcribeFailure(const QString& path) {
    return failureOf(TranscriptionService::transcribeArabic(path, u"egyptian"_s));
}

}  // namespace

TEST(VoiceRecorder, PathIsInTheTemporaryFolderWithTheTimeInMilliseconds) {
    EXPECT_EQ(PlatformVoiceRecorder::recordingPath(u"/var/tmp"_s, 1765000000123),
              u"/var/tmp/arabic_voice_1765000000123.wav"_s);
    FakeRecorder recorder;
    VoiceRecorderService service;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_TRUE(runTask(service.startRecording()));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const QString prefix = QDir::tempPath() + u"/arabic_voice_"_s;
    ASSERT_TRUE(recorder.path.startsWith(prefix)) << recorder.path.toStdString();
    const qint64 stamp = recorder.path.mid(prefix.size()).chopped(4).toLongLong();
    EXPECT_TRUE(recorder.path.endsWith(u".wav"_s));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(recorder.format, (std::pair<int, int>{16000, 1}));
    EXPECT_EQ(runTask(service.stopRecording()), recorder.path);
    EXPECT_EQ(runTask(service.stopRecording()), std::nullopt) << "nothing recording: no file";

    recorder.permission = false;
    EXPECT_FALSE(runTask(service.startRecording()));
    recorder.permission = true;
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent-nuqtara-tmp");
    EXPECT_EQ(failureOf(service.startRecording()), u"Unable to get temporary directory"_s);
    qputenv("TMPDIR", tmp);
}

TEST_F(Identity, TranscriptionUploadsTheDialectThenTheFileAsReceived) {
    signedIn();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"arabic_voice_1765000000123.wav"_s);
    QByteArray audio("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    for (int i = 0; i < 70000; ++i) audio.append(char(i * 7));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(audio);
    file.close();
    backend->answer("/v1/transcribe",
                    CannedAnswer{200, "application/json", R"({"transcript":"  مَرْحَبًا بِكُمْ  "})"});
    EXPECT_EQ(runTask(TranscriptionService::transcribeArabic(path, u"egyptian"_s)), u"مَرْحَبًا بِكُمْ"_s);

    const auto sent = backend->requestsTo("/v1/transcribe");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer id-1");
    EXPECT_EQ(sent[0].header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    const auto& parts = sent[0].parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "dialect") << "the dialect field comes first";
    EXPECT_EQ(parts[0].content, "egyptian");
    EXPECT_EQ(parts[1].name, "audio");
    EXPECT_EQ(parts[1].filename, "arabic_voice_1765000000123.wav");
    EXPECT_EQ(parts[1].contentType, "application/octet-stream");
    EXPECT_EQ(parts[1].content, audio.toStdString()) << "the file's bytes as they are";
}

TEST_F(Identity, TranscriptionAnswersFollowTheTable) {
    signedIn();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"arabic_voice_1.wav"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    file.close();
    struct Case {
        const char* name;
        CannedAnswer answer;
        QString outcome;
    };
    const std::vector<Case> cases{
        {"HTML 500",
         {500, "text/html", "<html>Internal Server Error</html>"},
         u"Servern returnerade ett ogiltigt svar"_s},
        {"empty body", {200, "application/json", ""}, u"Servern returnerade ett ogiltigt svar"_s},
        {"a JSON array", {200, "application/json", "[]"}, u"Servern returnerade ett ogiltigt svar"_s},
        {"only spaces",
         {200, "application/json", R"({"transcript":"   "})"},
         u"Servern returnerade ingen transkribering"_s},
        {"missing",
         {200, "application/json", R"({"text":"x"})"},
         u"Servern returnerade ingen transkribering"_s},
        {"null",
         {200, "application/json", R"({"transcript":null})"},
         u"Servern returnerade ingen transkribering"_s},
        {"a number",
         {200, "application/json", R"({"transcript":12})"},
         u"type 'number' is not a subtype of type 'String?'"_s},
        {"error member",
         {429, "application/json", R"({"error":"För många inspelningar"})"},
         u"För många inspelningar"_s},
        {"error a number", {500, "application/json", R"({"error":503})"}, u"503"_s},
        {"no error member",
         {500, "application/json", R"({"detail":"x"})"},
         u"Transkriberingen misslyckades"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->answer("/v1/transcribe", c.answer);
        EXPECT_EQ(transcribeFailure(path), c.outcome);
    }
    backend->clear();
    const QString gone = dir.filePath(u"deleted.wav"_s);
    EXPECT_TRUE(transcribeFailure(gone).startsWith(u"Filen kunde inte skrivas"_s) ||
                transcribeFailure(gone).contains(gone));
    EXPECT_TRUE(backend->requests().empty()) << "nothing sent without the file";
}

TEST(VoiceTyping, TranscriptGoesInWithASpaceOnlyAfterAWordCharacter) {
    struct Case {
        const char* name;
        TextValue value;
        QString insertion;
    };
    const auto at = [](const QString& t, int s, int e) { return TextValue{t, s, e, -1, -1}; };
    const std::vector<Case> cases{
        {"empty text", TextValue{}, u"نص "_s},
        {"caret at the start", at(u"كلمة"_s, 0, 0), u"نص "_s},
        {"after a letter", at(u"كلمة"_s, 4, 4), u" نص "_s},
        {"no selection: the end", at(u"كلمة"_s, -1, -1), u" نص "_s},
        {"after a space", at(u"كلمة "_s, 5, 5), u"نص "_s},
        {"after a line feed", at(u"كلمة\n"_s, 5, 5), u"نص "_s},
        {"after a no-break space", at(u"كلمة\u00A0"_s, 5, 5), u"نص "_s},
        {"after a thin space", at(u"كلمة\u2009"_s, 5, 5), u"نص "_s},
        {"after a zero-width joiner (not white space)", at(u"كلمة\u200D"_s, 5, 5), u" نص "_s},
        {"a selection: its start counts", at(u"ab cd"_s, 3, 5), u"نص "_s},
        {"a backwards selection", at(u"ab cd"_s, 5, 1), u" نص "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transcriptInsertion(c.value, u"  نص \n"_s), c.insertion);
    }
}

// The real screen in the compact layout: status line and microphone button
// in each state.
struct VoiceFlow : Identity {
    void SetUp() override {
        Identity::SetUp();
        ZerikoApp::applyTheme(qEnvironmentVariable("NUQTARA_ASSETS"));
        screen = std::make_unique<ZerikoScreen>(true, qEnvironmentVariable("NUQTARA_ASSETS"),
                                                [](std::function<void()> f) { QTimer::singleShot(0, f); });
        screen->resize(600, 800);
        screen->show();
        QObject::connect(screen->state(), &ZerikoScreenState::notice,
                         [this](const QString& t, QRgb) { notices << t; });
    }
    QString seen() const {
        return screen->statusLine()->text() + u" | "_s + screen->actionButtons()[0]->look().label;
    }
    FakeRecorder recorder;
    RecordingSink sink;
    std::unique_ptr<ZerikoScreen> screen;
    QStringList notices;
};

TEST_F(VoiceFlow, StatesFromPressToTranscriptAndPressesInBetweenIgnored) {
    signedIn();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    backend->answer("/v1/transcribe", [gate](const SeenRequest&) {
        gate.wait();
        return CannedAnswer{200, "application/json", R"({"transcript":"مَرْحَبًا"})"};
    });
    ZerikoScreenState* state = screen->state();
    state->insertText(u"قال"_s, false);
    const QString idle = u"جَاهِزٌ لِلْكِتَابَة | صوت / Mic"_s;
    EXPECT_EQ(seen(), idle);

    auto starting = state->toggleRecording();
    EXPECT_EQ(seen(), u"تَجَهَّزْ لِلتَّحَدُّث... | استعد"_s);
    EXPECT_TRUE(recorder.recording) << "recording already while the user gets ready";
    runTask(state->toggleRecording());  // ignored while preparing
    runTask(std::move(starting));
    EXPECT_EQ(seen(), u"جَارِي التَّسْجِيل... | إيقاف"_s);

    auto stopping = state->toggleRecording();
    EXPECT_EQ(seen(), u"اِنْتَظِرْ... إِنْهَاءُ التَّسْجِيل | انتظر"_s);
    EXPECT_TRUE(recorder.recording) << "the tail is still recorded";
    runTask(state->toggleRecording());  // ignored while stopping
    runTask(state->speakText());        // and the other services refuse
    EXPECT_TRUE(QTest::qWaitFor([&] { return !backend->requestsTo("/v1/transcribe").empty(); }, 5000));
    EXPECT_FALSE(recorder.recording);
    EXPECT_EQ(seen(), u"جَارِي تَحْوِيلِ الصَّوْت... | انتظر"_s);
    release.set_value();
    runTask(std::move(stopping));
    EXPECT_EQ(seen(), idle);
    EXPECT_EQ(state->textValue().text, u"قال مَرْحَبًا "_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u" مَرْحَبًا "_s);
    const std::vector<std::vector<KeyEvent>> ctrlV{{vkDown(0x11), vkDown(0x56), vkUp(0x56), vkUp(0x11)}};
    EXPECT_EQ(sink.batches, ctrlV) << "pasted once, not typed a second time";
    EXPECT_EQ(notices, QStringList{u"تم تحويل الصوت إلى نص مشكول"_s});
    EXPECT_TRUE(QFile::exists(recorder.path)) << "the recording stays";
    EXPECT_EQ(backend->requestsTo("/v1/transcribe").size(), 1u);
    EXPECT_TRUE(backend->requestsTo("/v1/text-to-speech").empty());
}

TEST_F(VoiceFlow, FailuresReturnToIdleAndANewRecordingStartsAtOnce) {
    ZerikoScreenState* state = screen->state();
    // No microphone.
    recorder.permission = false;
    runTask(state->toggleRecording());
    EXPECT_EQ(notices, QStringList{u"Recording could not be started"_s});
    EXPECT_EQ(seen(), u"جَاهِزٌ لِلْكِتَابَة | صوت / Mic"_s);
    // The recorder refuses to start: an error, handled the same way.
    recorder.permission = true;
    recorder.startWorks = false;
    runTask(state->toggleRecording());
    EXPECT_EQ(notices.last(), u"Recording could not be started"_s);
    EXPECT_FALSE(state->flags().anyBusy());
    // A recording that leaves no file: back to idle without a word.
    recorder.startWorks = true;
    recorder.leavesFile = false;
    runTask(state->toggleRecording());
    runTask(state->toggleRecording());
    EXPECT_EQ(notices.size(), 2);
    EXPECT_FALSE(state->flags().anyBusy());
    // Transcription fails: the text form unchanged, the diagnostic line, idle.
    recorder.leavesFile = true;
    ::testing::internal::CaptureStderr();
    runTask(state->toggleRecording());
    runTask(state->toggleRecording());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(notices.last(), u"Exception: Du måste logga in"_s);
    EXPECT_NE(err.find("Transcription failed: Exception: Du måste logga in\n"), std::string::npos) << err;
    EXPECT_FALSE(state->flags().anyBusy());
    EXPECT_TRUE(sink.batches.empty());
    // And at once a new one.
    runTask(state->toggleRecording());
    EXPECT_TRUE(state->flags().isRecording);
}
