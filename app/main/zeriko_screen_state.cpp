#include "zeriko_screen_state.h"

#include "../services/dialect_preferences_service.h"
#include "../services/voice_recorder_service.h"
#include "../services/windows_keyboard_service.h"

#include <QPointer>

namespace zeriko {

namespace keys = windows_keyboard_service;

ZerikoScreenState::ZerikoScreenState(bool isSignedIn, QObject* parent)
    : QObject(parent), voiceRecorder_(std::make_unique<VoiceRecorderService>()) {
    flags_.isSignedIn = isSignedIn;
}

// The microphone is released with the screen; a recording file stays.
ZerikoScreenState::~ZerikoScreenState() {
    voiceRecorder_->dispose();
}

void ZerikoScreenState::apply(const EditResult& edit) {
    text_ = edit.value;
    Q_EMIT textChanged(edit.change, text_);
}

void ZerikoScreenState::changeFlags(const std::function<void(ScreenFlags&)>& change) {
    change(flags_);
    Q_EMIT flagsChanged();
}

void ZerikoScreenState::insertText(const QString& text, bool sendToWindows) {
    if (sendToWindows) {
        if (text == QLatin1String(" "))
            keys::sendSpace();
        else
            keys::sendText(text);
    }
    apply(insertAtSelection(text_, text));
}

void ZerikoScreenState::backspace() {
    keys::sendBackspace();
    const EditResult edit = deleteBackward(text_);
    if (edit.changed) apply(edit);
}

void ZerikoScreenState::handleEnter() {
    keys::sendEnter();
    insertText(QStringLiteral("\n"), false);
}

void ZerikoScreenState::clearText() {
    keys::clearAll();
    apply(clearAll(text_));
}

QCoro::Task<> ZerikoScreenState::copyText() {
    const QString trimmed = text_.text.trimmed();
    if (trimmed.isEmpty()) {
        Q_EMIT notice(QStringLiteral("There is no text to copy / لا يوجد نص للنسخ"), 0);
        co_return;
    }
    QPointer<ZerikoScreenState> self(this);
    co_await keys::copyText(trimmed);
    if (!self) co_return;
    Q_EMIT notice(QStringLiteral("Text copied / تم نسخ النص"), 0);
}

void ZerikoScreenState::toggleDeviceKeyboard() {
    const bool on = !flags_.useDeviceKeyboard;
    changeFlags([on](ScreenFlags& f) { f.useDeviceKeyboard = on; });
    Q_EMIT textFocusRequested(on);
}

QCoro::Task<> ZerikoScreenState::setDialect(QString code) {
    changeFlags([&code](ScreenFlags& f) { f.dialect = code; });
    QPointer<ZerikoScreenState> self(this);
    try {
        auto saving = DialectPreferencesService::save(code);
        co_await saving;
    } catch (const std::exception&) {
        // The choice stays in effect for this run; nothing to tell the user.
    }
    if (self) Q_EMIT notice(QStringLiteral("Voice dialect: ") + dialectLabel(code), 0);
}

QCoro::Task<> ZerikoScreenState::loadDialectPreference() {
    QPointer<ZerikoScreenState> self(this);
    auto loading = DialectPreferencesService::load();
    const QString code = co_await loading;
    if (self) changeFlags([&code](ScreenFlags& f) { f.dialect = code; });
}

void ZerikoScreenState::setTextFromView(const TextValue& value) {
    text_ = value;
}

}  // namespace zeriko
