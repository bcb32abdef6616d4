// Diacritization against the loopback backend: the request, the answers and
// the screen's flow around it.

#include "../support/identity_fixture.h"
#include "../support/recording_sink.h"

#include "main/zeriko_screen_state.h"
#include "services/text_processing_service.h"
#include "services/window_focus_service.h"

#include <messenger.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <future>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

QString processFailure(const QString& text) {
    return failureOf(TextProcessingService::process(text, u"auto"_s));
}

}  // namespace

TEST_F(Identity, ProcessSendsTheTrimmedTextAndDialect) {
    signedIn();
    backend->answer("/v1/process-text",
                    CannedAnswer{200, "application/json", R"({"text":"  بِسْمِ  ","dialect":"gulf"})"});
    const TextProcessingResult result = runTask(TextProcessingService::process(u" \n بسم \t"_s, u"gulf"_s));
    EXPECT_EQ(result.text, u"بِسْمِ"_s);
    EXPECT_FALSE(result.wasTranslated);
    const auto sent = backend->requestsTo("/v1/process-text");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer id-1");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent[0].body, u"{\"text\":\"بسم\",\"dialect\":\"gulf\"}"_s.toStdString());
}

TEST_F(Identity, ProcessLengthLimitCountsUtf16UnitsBeforeAnyTraffic) {
    signedIn();
    backend->answer("/v1/process-text", CannedAnswer{200, "application/json", R"({"text":"ok"})"});
    EXPECT_EQ(runTask(TextProcessingService::process(QString(5000, u'ب'), u"auto"_s)).text, u"ok"_s);
    EXPECT_EQ(backend->requestsTo("/v1/process-text").size(), 1u);
    backend->clear();
    EXPECT_EQ(processFailure(QString(5001, u'ب')), u"Texten får innehålla högst 5000 tecken"_s);
    // 2500 emoji are 5000 code units: accepted; one more is too long.
    QString emoji;
    for (int i = 0; i < 2501; ++i) emoji += u"😀"_s;
    EXPECT_EQ(processFailure(emoji), u"Texten får innehålla högst 5000 tecken"_s);
    EXPECT_EQ(processFailure(u" \n\t "_s), u"Skriv eller klistra in en text först"_s);
    EXPECT_TRUE(backend->requests().empty());
}

TEST_F(Identity, ProcessAnswersFollowTheTable) {
    struct Case {
        const char* name;
        CannedAnswer answer;
        QString outcome;  // the failure text, or "text|translated" on success
    };
    const std::vector<Case> cases{
        {"translated", {200, "application/json", R"({"text":"نص","wasTranslated":true})"}, u"نص|1"_s},
        {"wasTranslated as text",
         {200, "application/json", R"({"text":"نص","wasTranslated":"true"})"},
         u"نص|0"_s},
        {"wasTranslated as number",
         {200, "application/json", R"({"text":"نص","wasTranslated":1})"},
         u"نص|0"_s},
        {"2xx not JSON", {200, "text/plain", "نص"}, u"Servern returnerade ingen bearbetad text"_s},
        {"text null",
         {200, "application/json", R"({"text":null})"},
         u"Servern returnerade ingen bearbetad text"_s},
        {"text blank",
         {201, "application/json", R"({"text":" \n "})"},
         u"Servern returnerade ingen bearbetad text"_s},
        {"text a number", {200, "application/json", R"({"text":12})"}, u"12|0"_s},
        {"error text", {402, "application/json", R"({"error":"Kvoten är slut"})"}, u"Kvoten är slut"_s},
        {"error a number", {500, "application/json", R"({"error":42})"}, u"42"_s},
        {"error an object", {500, "application/json", R"({"error":{"a":1}})"}, uR"({"a":1})"_s},
        {"error null", {500, "application/json", R"({"error":null})"}, u"Texten kunde inte bearbetas"_s},
        {"HTML error page",
         {502, "text/html", "<html><h1>Bad Gateway</h1></html>"},
         u"Texten kunde inte bearbetas"_s},
        {"a 3xx is a failure",
         {302, "application/json", R"({"text":"نص"})"},
         u"Texten kunde inte bearbetas"_s},
    };
    signedIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->answer("/v1/process-text", c.answer);
        QString outcome;
        try {
            const auto r = runTask(TextProcessingService::process(u"نص"_s, u"auto"_s));
            outcome = r.text + (r.wasTranslated ? u"|1"_s : u"|0"_s);
        } catch (const std::exception& e) {
            outcome = userMessage(e);
        }
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST_F(Identity, ProcessWithoutSessionOrServer) {
    EXPECT_EQ(processFailure(u"نص"_s), u"Du måste logga in"_s);
    EXPECT_TRUE(backend->requests().empty());
    signedIn();
    qputenv("ZERIKO_BACKEND_URL", "https://127.0.0.1:1");
    const QString failure = processFailure(u"نص"_s);
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(failure.startsWith(u"Exception"_s)) << "the client's own error text";
    EXPECT_NE(failure, u"(no failure)"_s);
}

// The screen's flow, with the host's focus requests and the keystrokes recorded.
struct ProcessTextFlow : Identity {
    void SetUp() override {
        Identity::SetUp();
        messenger.setMethodCallHandler("zeriko/window_focus",
                                       [this](const engine::MethodCall& call, auto reply) {
                                           focusCalls.push_back({call.method, sink.batches.size()});
                                           reply->success(true);
                                       });
        QObject::connect(&state, &ZerikoScreenState::notice, [this](const QString& t, QRgb c) {
            notices << t;
            colors.push_back(c);
        });
        QObject::connect(&state, &ZerikoScreenState::textFocusRequested,
                         [this](bool f) { focusRequests.push_back(f); });
    }
    engine::QueuedMessenger messenger;
    Seam<engine::Messenger>::Guard fakeHost{window_focus_service::messengerSeam(), &messenger};
    RecordingSink sink;
    ZerikoScreenState state{true};
    std::vector<std::pair<QString, std::size_t>> focusCalls;  // method, batches typed before it
    std::vector<bool> focusRequests;
    QStringList notices;
    std::vector<QRgb> colors;
};

TEST_F(ProcessTextFlow, ResultReplacesTheTextAndIsPastedAfterTheWindowLetsGo) {
    signedIn();
    backend->answer("/v1/process-text",
                    CannedAnswer{200, "application/json", R"({"text":"بِسْمِ اللَّهِ","wasTranslated":false})"});
    state.insertText(u"بسم الله "_s, false);
    QElapsedTimer timer;
    auto flow = state.processText();
    EXPECT_TRUE(state.flags().isProcessing);
    timer.start();
    runTask(std::move(flow));
    EXPECT_FALSE(state.flags().isProcessing);
    EXPECT_EQ(state.textValue(), TextValue::caretAt(u"بِسْمِ اللَّهِ"_s, 14));
    EXPECT_EQ(focusRequests, std::vector<bool>{false}) << "the text area loses the focus";
    ASSERT_EQ(focusCalls.size(), 1u);
    EXPECT_EQ(focusCalls[0].first, u"setFocusable"_s);
    EXPECT_EQ(focusCalls[0].second, 0u) << "nothing typed before the window let go";
    const std::vector<std::vector<KeyEvent>> ctrlV{{vkDown(0x11), vkDown(0x56), vkUp(0x56), vkUp(0x11)}};
    EXPECT_EQ(sink.batches, ctrlV);
    EXPECT_GE(sink.sentAfterNs(timer), 200'000'000) << "150 ms, then 50 ms before Ctrl+V";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"بِسْمِ اللَّهِ"_s);
    EXPECT_EQ(notices, QStringList{u"تَمَّتْ إِضَافَةُ التَّشْكِيلِ إِلَى النَّصِّ"_s});
    EXPECT_EQ(colors, std::vector<QRgb>{0xFF388E3C});
    EXPECT_EQ(backend->requestsTo("/v1/process-text")[0].body,
              u"{\"text\":\"بسم الله\",\"dialect\":\"auto\"}"_s.toStdString());

    backend->answer("/v1/process-text",
                    CannedAnswer{200, "application/json", R"({"text":"مرحبا","wasTranslated":true})"});
    runTask(state.processText());
    EXPECT_EQ(notices.last(), u"تَمَّتِ التَّرْجَمَةُ إِلَى الْعَرَبِيَّةِ وَإِضَافَةُ التَّشْكِيلِ"_s);
}

TEST_F(ProcessTextFlow, GuardsAndFailuresLeaveTheTextAndPasteNothing) {
    // Only white space: asks for a text, sends nothing.
    state.insertText(u" \n "_s, false);
    runTask(state.processText());
    EXPECT_EQ(notices.last(), u"اُكْتُبْ أَوِ الصِقْ نَصًّا أَوَّلًا"_s);
    // The screen's flag says signed in, the session does not.
    state.insertText(u"نص"_s, false);
    runTask(state.processText());
    EXPECT_EQ(notices.last(), u"يَجِبُ تَسْجِيلُ الدُّخُولِ أَوَّلًا"_s);
    EXPECT_EQ(colors, (std::vector<QRgb>{0, 0}));
    EXPECT_TRUE(backend->requests().empty());

    signedIn();
    backend->answer("/v1/process-text", CannedAnswer{503, "text/html", "<h1>Service Unavailable</h1>"});
    runTask(state.processText());
    EXPECT_EQ(notices.last(), u"Texten kunde inte bearbetas"_s);
    EXPECT_EQ(colors.back(), 0xFFF44336);
    EXPECT_EQ(state.textValue().text, u" \n نص"_s);
    EXPECT_TRUE(sink.batches.empty());
    EXPECT_TRUE(focusCalls.empty());
    EXPECT_FALSE(state.flags().isProcessing);

    // Busy: refused without a word.
    state.changeFlags([](ScreenFlags& f) { f.isSpeaking = true; });
    const int before = notices.size();
    runTask(state.processText());
    EXPECT_EQ(notices.size(), before);
    EXPECT_EQ(backend->requestsTo("/v1/process-text").size(), 1u);
}

TEST_F(ProcessTextFlow, ASlowBackendKeepsTheControlBusyAndTheKeysTyping) {
    signedIn();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    backend->answer("/v1/process-text", [gate](const SeenRequest&) {
        gate.wait();
        return CannedAnswer{200, "application/json", R"({"text":"نَصّ"})"};
    });
    state.insertText(u"نص"_s, false);
    auto flow = state.processText();
    QTest::qWait(100);
    EXPECT_TRUE(state.flags().isProcessing);
    state.insertText(u"ب"_s);  // typing goes on meanwhile
    EXPECT_EQ(sink.batches.size(), 2u);
    runTask(state.processText());  // a second press does nothing
    release.set_value();
    runTask(std::move(flow));
    EXPECT_EQ(backend->requestsTo("/v1/process-text").size(), 1u);
    EXPECT_EQ(state.textValue().text, u"نَصّ"_s);
    EXPECT_FALSE(state.flags().isProcessing);
}

TEST_F(ProcessTextFlow, APasteThatFailsKeepsTheResultAndSaysSo) {
    signedIn();
    backend->answer("/v1/process-text", CannedAnswer{200, "application/json", R"({"text":"نَصّ"})"});
    messenger.setMethodCallHandler("zeriko/window_focus", [](const engine::MethodCall&, auto reply) {
        reply->error(u"unavailable"_s, u"no window"_s, QVariant());
    });
    state.insertText(u"نص"_s, false);
    runTask(state.processText());
    EXPECT_EQ(state.textValue().text, u"نَصّ"_s);
    EXPECT_TRUE(sink.batches.empty());
    EXPECT_EQ(notices.last(), u"PlatformException(unavailable, no window, null, null)"_s);
    EXPECT_EQ(colors.back(), 0xFFF44336);
    EXPECT_FALSE(state.flags().isProcessing);
}
