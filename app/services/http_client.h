#pragma once
// The one HTTP client of the application, over Qt Network: HTTPS with
// certificate verification always on (plus the extra CA a test may name),
// no time limit and no retry of its own.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHttpMultiPart>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

namespace zeriko::http_client {

// Lets whoever started a request drop it (a dialog cancelled while it waits
// for a server that never answers): the reply is aborted and send fails.
class Cancellation final : public QObject {
    Q_OBJECT
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }

Q_SIGNALS:
    void cancelled();

private:
    bool cancelled_ = false;
};

struct Request {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;  // sent in this order
    QByteArray body;
    // Instead of the body: a multipart form, its parts read from their
    // devices as it is sent (a recording is not loaded into memory).
    std::shared_ptr<QHttpMultiPart> multipart;
    std::shared_ptr<Cancellation> cancellation;  // optional
};

struct Response {
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    bool ok() const { return status >= 200 && status <= 299; }
    // The body decoded by the charset its content type names; JSON without one
    // is UTF-8, any other type without one ISO-8859-1.
    QString text() const;
};

// Fails with HttpClientError when no complete answer arrives.
QCoro::Task<Response> send(Request request);

}  // namespace zeriko::http_client
