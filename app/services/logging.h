#pragma once
// One log category per module. Nothing the user typed, no token and no
// password is ever logged.

#include <QLoggingCategory>

namespace zeriko {

Q_DECLARE_LOGGING_CATEGORY(lcTyping)
Q_DECLARE_LOGGING_CATEGORY(lcIdentity)
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
Q_DECLARE_LOGGING_CATEGORY(lcMedia)

}  // namespace zeriko
