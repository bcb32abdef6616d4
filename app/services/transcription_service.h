#pragma once
// Transcription of a recording by the backend, in a dialect, with diacritics.

#include <QCoro/QCoroTask>
#include <QString>

namespace zeriko {

class TranscriptionService {
public:
    TranscriptionService() = delete;
    // The transcript, trimmed and never empty.
    static QCoro::Task<QString> transcribeArabic(QString path, QString dialect);
};

}  // namespace zeriko
