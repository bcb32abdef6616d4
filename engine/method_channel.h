#pragma once
// Method channels between the application and the host. A call is a method
// name plus one value; a reply is a success with a value, an error with code,
// message and details, or not-implemented. Only abstract interfaces and inline
// value types live here: the application library uses them without linking the
// engine.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace engine {

struct MethodCall {
    QString method;
    QVariant arguments;
};

struct MethodReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    QVariant value;  // success
    QString code;    // error
    QString message;
    QVariant details;

    static MethodReply success(const QVariant& v) { return {Kind::Success, v, {}, {}, {}}; }
    static MethodReply error(const QString& c, const QString& m, const QVariant& d = {}) {
        return {Kind::Error, {}, c, m, d};
    }
    static MethodReply notImplemented() { return {}; }
};

// The reply object handed to a call handler; answers the call exactly once.
class MethodResult {
public:
    virtual ~MethodResult() = default;
    virtual void success(const QVariant& value = {}) = 0;
    virtual void error(const QString& code, const QString& message, const QVariant& details = {}) = 0;
    virtual void notImplemented() = 0;
};

using MethodCallHandler = std::function<void(const MethodCall&, std::unique_ptr<MethodResult>)>;
using ReplyCallback = std::function<void(const MethodReply&)>;

class Messenger {
public:
    virtual ~Messenger() = default;
    // An empty handler removes the channel.
    virtual void setMethodCallHandler(const QString& channel, MethodCallHandler handler) = 0;
    // The call is delivered from the event loop, never re-entrantly; a call to
    // a channel nobody handles is answered not-implemented.
    virtual void invokeMethod(const QString& channel, const MethodCall& call, ReplyCallback onReply) = 0;
};

// A named channel on a messenger; a thin handle, cheap to copy.
class MethodChannel {
public:
    MethodChannel(Messenger* messenger, QString name) : messenger_(messenger), name_(std::move(name)) {}

    const QString& name() const { return name_; }
    void setMethodCallHandler(MethodCallHandler handler) {
        messenger_->setMethodCallHandler(name_, std::move(handler));
    }
    void invokeMethod(const QString& method, const QVariant& arguments, ReplyCallback onReply) {
        messenger_->invokeMethod(name_, MethodCall{method, arguments}, std::move(onReply));
    }

private:
    Messenger* messenger_;
    QString name_;
};

}  // namespace engine
