#include "exceptions.h"

namespace zeriko {

QString userMessage(const std::exception& error) {
    QString text;
    if (const auto* app = dynamic_cast<const AppError*>(&error))
        text = app->textForm();
    else
        text = QString::fromUtf8(error.what());
    const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0) text.remove(at, prefix.size());
    return text;
}

}  // namespace zeriko
