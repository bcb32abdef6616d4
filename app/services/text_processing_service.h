#pragma once
// Diacritization by the backend: the whole text gets full Arabic diacritics
// (text in another language is translated into Arabic first).

#include <QCoro/QCoroTask>
#include <QString>

namespace zeriko {

struct TextProcessingResult {
    QString text;  // trimmed, never empty
    bool wasTranslated = false;
};

class TextProcessingService {
public:
    TextProcessingService() = delete;
    static QCoro::Task<TextProcessingResult> process(QString text, QString dialect);
};

}  // namespace zeriko
