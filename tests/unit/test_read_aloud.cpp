// Read-aloud against the loopback backend with a stand-in player and save
// dialog: the request, the answers, the flow and the saving.

#include "../support/fake_plugins.h"
#include "../support/identity_fixture.h"

#include "main/dialog_models.h"
#include "main/question_dialog.h"
#include "main/screen_presenter.h"
#include "main/zeriko_app.h"
#include "main/zeriko_screen.h"
#include "main/zeriko_screen_state.h"
#include "services/audio_download.h"
#include "services/text_to_speech_service.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

const std::string kMp3 = std::string("ID3\x03\x00\x00\x00\x00\x00\x00\xff\xfb\x90\x00", 14) + "frames";

// Answers the save question as the test says.
struct AnsweringPresenter final : ScreenPresenter {
    bool answer = false;
    QStringList asked;
    bool isShown() const override { return true; }
    void showLoginDialog(LoginDialogModel&) override {}
    void showResetDialog(ResetDialogModel&) override {}
    void showInfo(InfoDialogModel&) override {}
    void showChoice(ChoiceDialogModel&) override {}
    void showQuestion(QuestionDialogModel& model) override {
        asked << model.title;
        QTimer::singleShot(0, &model, [&model, a = answer] { model.answer(a); });
    }
};

struct ReadAloud : Identity {
    void SetUp() override {
        Identity::SetUp();
        state.setPresenter(&presenter);
        QObject::connect(&state, &ZerikoScreenState::notice, [this](const QString& t, QRgb c) {
            notices << t;
            colors.push_back(c);
        });
    }
    void TearDown() override {
        runTask(TextToSpeechService::deleteAudio());
        Identity::TearDown();
    }
    void speechAnswers(CannedAnswer answer) { backend->answer("/v1/text-to-speech", std::move(answer)); }
    QString speakFailure(const QString& text) { return failureOf(TextToSpeechService::speak(text)); }

    FakePlayer player;
    FakeSaveDialog saveDialog;
    AnsweringPresenter presenter;
    ZerikoScreenState state{true};
    QStringList notices;
    std::vector<QRgb> colors;
    QTemporaryDir out;
};

}  // namespace

TEST_F(ReadAloud, RequestCarriesOnlyTheTextAndAsksForMp3) {
    signedIn();
    speechAnswers({200, "text/plain", kMp3});  // the body is the audio whatever its type
    runTask(state.setDialect(u"gulf"_s));
    runTask(TextToSpeechService::speak(u"  مرحبا \n"_s));
    const auto sent = backend->requestsTo("/v1/text-to-speech");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer id-1");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent[0].header("Accept"), "audio/mpeg");
    EXPECT_EQ(sent[0].body, u"{\"text\":\"مرحبا\"}"_s.toStdString()) << "no dialect";
    EXPECT_EQ(player.calls, (std::vector<QString>{u"stop"_s, QStringLiteral("play %1").arg(kMp3.size())}));
    EXPECT_EQ(player.played, QByteArray::fromStdString(kMp3));
    EXPECT_EQ(TextToSpeechService::lastAudioBytes(), QByteArray::fromStdString(kMp3));
}

TEST_F(ReadAloud, FailuresFollowTheTableAndLeaveThePlayerAlone) {
    EXPECT_EQ(speakFailure(u"نص"_s), u"Du måste logga in"_s);
    signedIn();
    EXPECT_EQ(speakFailure(u" \n "_s), u"Skriv en text som ska läsas upp"_s);
    EXPECT_EQ(speakFailure(QString(5001, u'ب')), u"Texten får innehålla högst 5000 tecken"_s);
    EXPECT_TRUE(backend->requests().empty());
    struct Case {
        CannedAnswer answer;
        QString failure;
    };
    const std::vector<Case> cases{
        {{400, "text/html", "<html><body>Bad request</body></html>"}, u"Rösten kunde inte skapas"_s},
        {{402, "application/json", R"({"error":"Kvoten för uppläsning är slut"})"},
         u"Kvoten för uppläsning är slut"_s},
        {{500, "application/json", R"({"error":null})"}, u"Rösten kunde inte skapas"_s},
        {{500, "application/json", R"({"error":7})"}, u"7"_s},
        {{500, "application/json", "[]"}, u"Rösten kunde inte skapas"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.toStdString());
        speechAnswers(c.answer);
        EXPECT_EQ(speakFailure(u"نص"_s), c.failure);
    }
    EXPECT_TRUE(player.calls.empty());
    EXPECT_FALSE(TextToSpeechService::lastAudioBytes());
    speechAnswers({200, "audio/mpeg", kMp3});
    runTask(TextToSpeechService::speak(QString(5000, u'ب')));  // exactly 5000 is sent
    EXPECT_EQ(backend->requestsTo("/v1/text-to-speech").size(), cases.size() + 1);
}

TEST_F(ReadAloud, FlowPlaysThenAsksAndNoDiscards) {
    signedIn();
    speechAnswers({200, "audio/mpeg", kMp3});
    state.insertText(u"مرحبا"_s, false);
    player.endsByItself = false;
    auto flow = state.speakText();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !player.calls.empty() && player.calls.back().startsWith(u"play"_s); }));
    EXPECT_TRUE(state.flags().isSpeaking);
    QTest::qWait(50);
    EXPECT_TRUE(presenter.asked.isEmpty()) << "never asked during playback";
    player.end(QString());
    runTask(std::move(flow));
    EXPECT_EQ(presenter.asked, QStringList{u"Vill du ladda ner ljudfilen?"_s});
    EXPECT_EQ(saveDialog.shown, 0) << "no: nothing saved";
    EXPECT_FALSE(TextToSpeechService::lastAudioBytes()) << "the audio is discarded";
    EXPECT_EQ(player.calls.back(), u"stop"_s);
    EXPECT_FALSE(state.flags().isSpeaking);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(state.textValue().text, u"مرحبا"_s);
    // A new press synthesizes again.
    player.endsByItself = true;
    runTask(state.speakText());
    EXPECT_EQ(backend->requestsTo("/v1/text-to-speech").size(), 2u);
}

TEST_F(ReadAloud, YesSavesTheBytesUnderAnMp3Name) {
    signedIn();
    speechAnswers({200, "audio/mpeg", kMp3});
    presenter.answer = true;
    state.insertText(u"مرحبا"_s, false);
    struct Case {
        QString chosen, written;
    };
    const std::vector<Case> cases{
        {u"speech.MP3"_s, u"speech.MP3"_s},
        {u"speech"_s, u"speech.mp3"_s},
        {u"speech.wav"_s, u"speech.wav.mp3"_s},
        {u"Tal.Mp3"_s, u"Tal.Mp3"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        saveDialog.answer = out.filePath(c.chosen);
        runTask(state.speakText());
        QFile file(out.filePath(c.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray::fromStdString(kMp3)) << "byte for byte";
        EXPECT_EQ(notices.last(), u"Ljudfilen har laddats ner"_s);
        EXPECT_FALSE(TextToSpeechService::lastAudioBytes());
    }
    EXPECT_EQ(saveDialog.suggested, u"nuqtara_audio.mp3"_s);
    EXPECT_EQ(saveDialog.filter, u"MP3 audio (*.mp3)"_s);

    // An existing file is replaced.
    QFile old(out.filePath(u"again.mp3"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    saveDialog.answer = old.fileName();
    runTask(state.speakText());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray::fromStdString(kMp3));

    // Cancelled: nothing written, no notice, audio discarded all the same.
    const int before = notices.size();
    saveDialog.answer.clear();
    runTask(state.speakText());
    EXPECT_EQ(notices.size(), before);
    EXPECT_FALSE(TextToSpeechService::lastAudioBytes());
}

TEST_F(ReadAloud, FailuresEndTheFlowWithARedNoticeAndNoQuestion) {
    signedIn();
    state.insertText(u"مرحبا"_s, false);
    // The player gives up on bytes it cannot play.
    speechAnswers({200, "audio/mpeg", "not audio at all"});
    player.endWith = u"invalid media"_s;
    runTask(state.speakText());
    EXPECT_EQ(notices.last(), u"Ljudet kunde inte spelas upp: invalid media"_s);
    EXPECT_EQ(colors.back(), 0xFFF44336);
    EXPECT_TRUE(presenter.asked.isEmpty());
    EXPECT_FALSE(state.flags().isSpeaking);

    // A save location that cannot be written: the file system's error, audio discarded.
    player.endWith.clear();
    speechAnswers({200, "audio/mpeg", kMp3});
    presenter.answer = true;
    saveDialog.answer = out.filePath(u"no-such-folder/speech.mp3"_s);
    runTask(state.speakText());
    EXPECT_TRUE(notices.last().startsWith(u"Filen kunde inte skrivas: "_s)) << notices.last().toStdString();
    EXPECT_TRUE(notices.last().contains(u"no-such-folder/speech.mp3"_s));
    EXPECT_EQ(colors.back(), 0xFFF44336);
    EXPECT_FALSE(TextToSpeechService::lastAudioBytes());
    EXPECT_FALSE(state.flags().isSpeaking);

    // Guards: busy refuses silently; empty text and no session say so.
    const int before = notices.size();
    state.changeFlags([](ScreenFlags& f) { f.isProcessing = true; });
    runTask(state.speakText());
    EXPECT_EQ(notices.size(), before);
    state.changeFlags([](ScreenFlags& f) { f.isProcessing = false; });
    state.clearText();
    runTask(state.speakText());
    EXPECT_EQ(notices.last(), u"اُكْتُبْ نَصًّا لِقِرَاءَتِهِ أَوَّلًا"_s);
    FirebaseAuthService::signOut();
    state.insertText(u"نص"_s, false);
    runTask(state.speakText());
    EXPECT_EQ(notices.last(), u"يَجِبُ تَسْجِيلُ الدُّخُولِ أَوَّلًا"_s);
}

TEST_F(ReadAloud, TheQuestionDialogOnTheScreen) {
    signedIn();
    speechAnswers({200, "audio/mpeg", kMp3});
    ZerikoApp::applyTheme(qEnvironmentVariable("NUQTARA_ASSETS"));
    ZerikoScreen screen(true, qEnvironmentVariable("NUQTARA_ASSETS"),
                        [](std::function<void()> f) { QTimer::singleShot(0, f); });
    screen.resize(1000, 700);
    screen.show();
    screen.state()->insertText(u"مرحبا"_s, false);
    auto flow = screen.state()->speakText();
    QuestionDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = screen.findChild<QuestionDialog*>()) != nullptr; }));
    EXPECT_EQ(dialog->title()->text(), u"Vill du ladda ner ljudfilen?"_s);
    EXPECT_EQ(dialog->body()->text(), u"هَلْ تُرِيدُ تَنْزِيلَ الْمَلَفِّ الصَّوْتِيِّ؟"_s);
    EXPECT_EQ(dialog->body()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(dialog->noButton()->text(), u"Nej / لا"_s);
    EXPECT_EQ(dialog->yesButton()->text(), u"Ja / نعم"_s);
    // A click outside the card does not close it.
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(50);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(screen.state()->flags().isSpeaking);
    QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
    runTask(std::move(flow));
    EXPECT_FALSE(screen.state()->flags().isSpeaking);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.findChildren<QuestionDialog*>().isEmpty(); }));
}
