#include "logging.h"

namespace zeriko {

Q_LOGGING_CATEGORY(lcTyping, "nuqtara.typing")
Q_LOGGING_CATEGORY(lcIdentity, "nuqtara.identity")
Q_LOGGING_CATEGORY(lcHttp, "nuqtara.http")
Q_LOGGING_CATEGORY(lcMedia, "nuqtara.media")

}  // namespace zeriko
