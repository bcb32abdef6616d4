// A stand-in application library for host tests. It prints its arguments as
// JSON, shows a plain widget, and forwards channel calls read from standard
// input ("<channel> <method> <json argument>"), printing each reply as JSON.

#include <app_context.h>

#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

using json = nlohmann::json;

QVariant toVariant(const json& j) {
    if (j.is_boolean()) return QVariant(j.get<bool>());
    if (j.is_number_integer()) return QVariant(j.get<int>());
    if (j.is_number()) return QVariant(j.get<double>());
    if (j.is_string()) return QVariant(QString::fromStdString(j.get<std::string>()));
    return {};
}

json fromVariant(const QVariant& v) {
    if (!v.isValid()) return nullptr;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toString().toStdString();
}

void emitLine(const json& j) {
    std::cout << j.dump() << std::endl;
}

}  // namespace

extern "C" Q_DECL_EXPORT void zeriko_app_main(engine::AppContext* context) {
    emitLine({{"arguments", context->arguments()}});
    auto* label = new QLabel(QStringLiteral("probe"));
    label->setFocusPolicy(Qt::StrongFocus);
    // "--delay-root=N" keeps the view empty for N ms, as a slow start would.
    int delay = 0;
    for (const std::string& a : context->arguments())
        if (a.rfind("--delay-root=", 0) == 0) delay = std::stoi(a.substr(13));
    if (delay > 0)
        QTimer::singleShot(delay, label, [context, label] { context->setRootWidget(label); });
    else
        context->setRootWidget(label);
    context->addNextFrameCallback([] { emitLine({{"frame", true}}); });

    auto* notifier = new QSocketNotifier(0, QSocketNotifier::Read, label);
    QObject::connect(notifier, &QSocketNotifier::activated, label, [context, notifier] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            notifier->setEnabled(false);
            return;
        }
        const auto first = line.find(' ');
        const auto second = line.find(' ', first + 1);
        const std::string channel = line.substr(0, first);
        const std::string method =
            line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        QVariant argument;
        if (second != std::string::npos) argument = toVariant(json::parse(line.substr(second + 1)));
        context->messenger()->invokeMethod(QString::fromStdString(channel),
                                           {QString::fromStdString(method), argument},
                                           [method](const engine::MethodReply& reply) {
                                               json out{{"method", method}};
                                               switch (reply.kind) {
                                                   case engine::MethodReply::Kind::Success:
                                                       out["reply"] = "success";
                                                       out["value"] = fromVariant(reply.value);
                                                       break;
                                                   case engine::MethodReply::Kind::Error:
                                                       out["reply"] = "error";
                                                       out["code"] = reply.code.toStdString();
                                                       out["message"] = reply.message.toStdString();
                                                       out["details"] = fromVariant(reply.details);
                                                       break;
                                                   case engine::MethodReply::Kind::NotImplemented:
                                                       out["reply"] = "not_implemented";
                                                       break;
                                               }
                                               emitLine(out);
                                           });
    });
}
