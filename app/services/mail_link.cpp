#include "mail_link.h"

namespace zeriko::mail_link {

QByteArray encodeComponent(const QString& text) {
    // Qt leaves letters, digits and -._~ as they are; the rest of the
    // component's unreserved set is named here.
    return QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()"));
}

QUrl mailto(const QString& address, const QString& subject, const QString& body) {
    const QByteArray uri = "mailto:" + address.toUtf8() + "?subject=" + encodeComponent(subject) +
                           "&body=" + encodeComponent(body);
    return QUrl::fromEncoded(uri, QUrl::StrictMode);
}

}  // namespace zeriko::mail_link
