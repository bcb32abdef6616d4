// Method channels, the host's focus-call protocol and the application's focus requests.

#include <engine_project.h>
#include <focus_call.h>
#include <messenger.h>
#include <services/exceptions.h>
#include <services/window_focus_service.h>

#include <QCoro/QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include "../support/run_task.h"

using namespace zeriko;

TEST(Messenger, RepliesAndUnhandledChannels) {
    engine::QueuedMessenger messenger;
    messenger.setMethodCallHandler("a", [](const engine::MethodCall& call, auto result) {
        if (call.method == "echo") result->success(call.arguments);
        if (call.method == "fail") result->error("c", "m", 5);
        if (call.method == "twice") {
            result->success(1);
            result->success(2);  // ignored: answered once only
        }
        // "drop": the reply object goes away unanswered
    });
    std::vector<engine::MethodReply> replies;
    bool delivered = false;
    auto record = [&](const engine::MethodReply& r) { replies.push_back(r); };
    messenger.invokeMethod("a", {"echo", QVariant(true)}, record);
    EXPECT_TRUE(replies.empty()) << "calls are delivered from the event loop, not re-entrantly";
    messenger.invokeMethod("a", {"fail", {}}, record);
    messenger.invokeMethod("a", {"twice", {}}, record);
    messenger.invokeMethod("a", {"drop", {}}, record);
    messenger.invokeMethod("nobody", {"echo", 1}, record);
    messenger.invokeMethod("a", {"echo", 2}, [&](const engine::MethodReply&) { delivered = true; });
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(delivered);
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[0].kind, engine::MethodReply::Kind::Success);
    EXPECT_EQ(replies[0].value, QVariant(true));
    EXPECT_EQ(replies[1].kind, engine::MethodReply::Kind::Error);
    EXPECT_EQ(replies[1].code, "c");
    EXPECT_EQ(replies[1].details, QVariant(5));
    EXPECT_EQ(replies[2].value, QVariant(1));
    EXPECT_EQ(replies[3].kind, engine::MethodReply::Kind::NotImplemented);
    EXPECT_EQ(replies[4].kind, engine::MethodReply::Kind::NotImplemented);
}

namespace {

struct RecordingTarget : host::FocusTarget {
    std::vector<std::string> calls;
    void Minimize() override { calls.push_back("minimize"); }
    void MakeFocusable() override { calls.push_back("focusable"); }
    void MakeNonFocusable() override { calls.push_back("non-focusable"); }
};

}  // namespace

TEST(FocusCall, EveryRowOfTheMethodTable) {
    using Arg = host::FocusCall::Arg;
    using Kind = host::FocusReply::Kind;
    struct Case {
        std::string method;
        Arg arg;
        bool value;
        Kind kind;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"minimize", Arg::Missing, false, Kind::Success, {"minimize"}},
        {"minimize", Arg::Other, false, Kind::Success, {"minimize"}},
        {"setFocusable", Arg::Bool, true, Kind::Success, {"focusable"}},
        {"setFocusable", Arg::Bool, false, Kind::Success, {"non-focusable"}},
        {"setFocusable", Arg::Missing, false, Kind::Error, {}},
        {"setFocusable", Arg::Other, false, Kind::Error, {}},
        {"Minimize", Arg::Missing, false, Kind::NotImplemented, {}},
        {"setfocusable", Arg::Bool, true, Kind::NotImplemented, {}},
        {"", Arg::Missing, false, Kind::NotImplemented, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        RecordingTarget target;
        const host::FocusReply reply = host::HandleFocusCall(target, {c.method, c.arg, c.value});
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(target.calls, c.calls);
        if (c.kind == Kind::Success) {
            EXPECT_TRUE(reply.value);
        }
        if (c.kind == Kind::Error) {
            EXPECT_EQ(reply.code, "invalid_argument");
            EXPECT_EQ(reply.message, "setFocusable requires a boolean");
        }
    }
}

TEST(WindowFocusService, SendsCallsAndPassesFailuresUnchanged) {
    engine::QueuedMessenger messenger;
    Seam<engine::Messenger>::Guard fake(window_focus_service::messengerSeam(), &messenger);
    std::vector<engine::MethodCall> seen;
    messenger.setMethodCallHandler("zeriko/window_focus", [&](const engine::MethodCall& call, auto result) {
        seen.push_back(call);
        if (call.method == "setFocusable" && call.arguments.toBool())
            result->error("invalid_argument", "setFocusable requires a boolean");
        else if (call.method == "setFocusable")
            result->success(true);
        else
            result->notImplemented();
    });

    zeriko::testing::runTask(window_focus_service::setFocusable(false));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "setFocusable");
    EXPECT_EQ(seen[0].arguments.typeId(), QMetaType::Bool);

    try {
        zeriko::testing::runTask(window_focus_service::setFocusable(true));
        FAIL() << "an error reply must fail the request";
    } catch (const ChannelError& e) {
        EXPECT_EQ(e.code(), "invalid_argument");
        EXPECT_EQ(e.textForm(),
                  "PlatformException(invalid_argument, setFocusable requires a boolean, null, null)");
    }
    try {
        zeriko::testing::runTask(window_focus_service::minimize());
        FAIL() << "a not-implemented reply must fail the request";
    } catch (const MissingPluginError& e) {
        EXPECT_EQ(e.textForm(),
                  "MissingPluginException(No implementation found for method minimize "
                  "on channel zeriko/window_focus)");
    }
    EXPECT_FALSE(seen.back().arguments.isValid()) << "minimize sends no argument";

    messenger.setMethodCallHandler("zeriko/window_focus", nullptr);
    EXPECT_THROW(zeriko::testing::runTask(window_focus_service::setFocusable(false)), MissingPluginError);
}

TEST(Exceptions, UserMessageDropsTheFirstPrefixOnly) {
    EXPECT_EQ(userMessage(ReadableError("Ingen anslutning")), "Ingen anslutning");
    EXPECT_EQ(userMessage(ReadableError("Exception: inner")), "Exception: inner");
    EXPECT_EQ(userMessage(ChannelError("c", "m")), "PlatformException(c, m, null, null)");
}

// The file names the host and the engine load are those the build makes.
TEST(BuildLayout, TheFilesTheHostLoadsAreInTheBuiltTree) {
    const QDir runtime(QStringLiteral(NUQTARA_TEST_RUNTIME_DIR));
    const auto project = engine::EngineProject::fromDataDirectory(QStringLiteral("data"));
    EXPECT_TRUE(QFile::exists(runtime.filePath(project.appLibraryFile)))
        << project.appLibraryFile.toStdString();
    EXPECT_TRUE(QFile::exists(runtime.filePath(QString::fromLatin1(engine::kMediaModuleFile))))
        << engine::kMediaModuleFile;
}
