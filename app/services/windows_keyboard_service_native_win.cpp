// Windows delivery of key events: each batch is one SendInput call.

#include "windows_keyboard_service_native.h"

#include "send_input_win.h"

namespace zeriko::windows_keyboard_service_native {
namespace {

class SendInputSink final : public windows_keyboard_service::KeyEventSink {
public:
    void send(const windows_keyboard_service::KeyEvent* events, std::size_t count) override {
        sendInputBatch(events, count);
    }
};

}  // namespace

windows_keyboard_service::KeyEventSink& platformSink() {
    static SendInputSink sink;
    return sink;
}

}  // namespace zeriko::windows_keyboard_service_native
