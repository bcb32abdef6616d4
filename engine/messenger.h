#pragma once

#include "method_channel.h"

#include <QHash>
#include <QObject>

namespace engine {

// Delivers calls through the Qt event loop of the thread that owns it.
class QueuedMessenger final : public QObject, public Messenger {
    Q_OBJECT
public:
    using QObject::QObject;
    void setMethodCallHandler(const QString& channel, MethodCallHandler handler) override;
    void invokeMethod(const QString& channel, const MethodCall& call, ReplyCallback onReply) override;

private:
    void deliver(const QString& channel, const MethodCall& call, ReplyCallback onReply);
    QHash<QString, MethodCallHandler> handlers_;
};

}  // namespace engine
