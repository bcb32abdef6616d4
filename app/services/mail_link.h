#pragma once
// A prepared e-mail as a mailto address for the system's mail program.

#include <QString>
#include <QUrl>

namespace zeriko::mail_link {

// UTF-8 bytes percent-encoded as a URI component: letters, digits and
// -_.!~*'() stay, every other byte becomes %XX (upper-case hex).
QByteArray encodeComponent(const QString& text);
// mailto:<address>?subject=<encoded>&body=<encoded>
QUrl mailto(const QString& address, const QString& subject, const QString& body);

}  // namespace zeriko::mail_link
