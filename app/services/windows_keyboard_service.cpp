#include "windows_keyboard_service.h"

#include "waits.h"
#include "windows_keyboard_service_native.h"

#include <QClipboard>
#include <QGuiApplication>

#include <chrono>

namespace zeriko::windows_keyboard_service {
namespace {

Seam<KeyEventSink> seam;

KeyEventSink& sink() {
    KeyEventSink* fake = seam.replacement();
    return fake ? *fake : windows_keyboard_service_native::platformSink();
}

void sendAll(const std::vector<Batch>& batches) {
    for (const Batch& b : batches) sink().send(b.data(), b.size());
}

void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace

Seam<KeyEventSink>& sinkSeam() {
    return seam;
}

void prepare(const QString& characters) {
    sink().prepare(characters);
}

void sendText(const QString& text) {
    sendAll(textBatches(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

void sendSpace() {
    sendAll(virtualKeyBatches(kVkSpace));
}
void sendEnter() {
    sendAll(virtualKeyBatches(kVkReturn));
}
void sendBackspace() {
    sendAll(virtualKeyBatches(kVkBack));
}
void clearAll() {
    sendAll(clearAllBatches());
}

QCoro::Task<> pasteText(QString text) {
    if (text.isEmpty()) co_return;
    setClipboardText(text);
    auto settling = waitAtLeast(std::chrono::milliseconds(50));
    co_await settling;
    sendAll({ctrlShortcutBatch(kVkV)});
}

QCoro::Task<> copyText(QString text) {
    setClipboardText(text);
    co_return;
}

}  // namespace zeriko::windows_keyboard_service
