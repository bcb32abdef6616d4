// Entry of the application library, called by the engine once it is up.

#include "zeriko_app.h"

#include "key_layout.h"

#include "../services/firebase_auth_service.h"
#include "../services/platform_plugins.h"
#include "../services/window_focus_service.h"
#include "../services/windows_keyboard_service.h"

#include <app_context.h>

#include <QCoro/QCoroTask>

namespace {

QCoro::Task<> appMain(engine::AppContext* context) {
    zeriko::window_focus_service::bindMessenger(context->messenger());
    zeriko::platform_plugins::bind(context->plugins());
    const QString assets = context->assetDirectory();
    zeriko::ZerikoApp::applyTheme(assets);
    // The stored identity first; if restoring fails the screen starts signed out.
    bool signedIn = false;
    try {
        auto restoring = zeriko::FirebaseAuthService::initialize();
        co_await restoring;
        signedIn = zeriko::FirebaseAuthService::isSignedIn();
    } catch (const std::exception&) {
        zeriko::FirebaseAuthService::signOut();
    }
    context->setRootWidget(zeriko::ZerikoApp::build(
        signedIn, assets,
        [context](std::function<void()> callback) { context->addNextFrameCallback(std::move(callback)); }));
    // Ready the typing keys once the window has been painted, not on the first click.
    context->addNextFrameCallback([context] {
        context->addNextFrameCallback(
            [] { zeriko::windows_keyboard_service::prepare(zeriko::typedCharacters()); });
    });
    co_return;
}

}  // namespace

extern "C" Q_DECL_EXPORT void zeriko_app_main(engine::AppContext* context) {
    appMain(context);
}
