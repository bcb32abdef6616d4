#include "exceptions.h"

namespace zeriko {

QString textForm(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppError*>(&error)) return app->textForm();
    return QString::fromUtf8(error.what());
}

QString userMessage(const std::exception& error) {
    QString text = textForm(error);
    const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0) text.remove(at, prefix.size());
    return text;
}

}  // namespace zeriko
