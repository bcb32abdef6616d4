#include "http_client.h"

#include "app_settings.h"
#include "exceptions.h"
#include "logging.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringDecoder>

#include <memory>

namespace zeriko::http_client {
namespace {

QNetworkAccessManager& manager() {
    static QPointer<QNetworkAccessManager> instance;
    if (!instance) instance = new QNetworkAccessManager(qApp);
    return *instance;
}

QSslConfiguration sslConfiguration() {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    const QString extra = app_settings::extraCaFile();
    if (!extra.isEmpty()) {
        // One more authority to trust (a loopback test server's); the system's
        // authorities and peer verification stay as they are.
        config.addCaCertificates(QSslCertificate::fromPath(extra, QSsl::Pem));
    }
    return config;
}

QByteArray charsetOf(const QByteArray& contentType) {
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray value = p.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

bool isJsonType(const QByteArray& contentType) {
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type == "application/json" || type.endsWith("+json");
}

bool isTransportFailure(QNetworkReply::NetworkError error) {
    // Connection, proxy and TLS failures, and an answer cut short; HTTP error
    // statuses come with a complete answer and are not failures here.
    return error != QNetworkReply::NoError && (int(error) < 200 || error == QNetworkReply::ProtocolFailure ||
                                               error == QNetworkReply::UnknownNetworkError);
}

}  // namespace

QString Response::text() const {
    QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty()) charset = isJsonType(contentType) ? "UTF-8" : "ISO-8859-1";
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

void Cancellation::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    Q_EMIT cancelled();
}

QCoro::Task<Response> send(Request request) {
    const std::shared_ptr<Cancellation> cancellation = request.cancellation;
    if (cancellation && cancellation->isCancelled())
        throw HttpClientError(QStringLiteral("Operation canceled"));
    QNetworkRequest req(request.url);
    req.setSslConfiguration(sslConfiguration());
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setTransferTimeout(0);
    for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
    QNetworkReply* raw = request.multipart
                             ? manager().sendCustomRequest(req, request.method, request.multipart.get())
                             : manager().sendCustomRequest(req, request.method, request.body);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        raw, [](QNetworkReply* r) { r->deleteLater(); });
    if (cancellation)
        QObject::connect(cancellation.get(), &Cancellation::cancelled, raw, &QNetworkReply::abort);
    if (!raw->isFinished()) {
        // A named awaiter: GCC 12 mishandles temporaries inside co_await expressions.
        auto finished = qCoro(raw, &QNetworkReply::finished);
        co_await finished;
    }
    const QNetworkReply::NetworkError error = raw->error();
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportFailure(error) || !status.isValid()) {
        // The path only: the query may carry the provider's key.
        qCDebug(lcHttp) << "no answer from" << request.url.host() << request.url.path() << raw->errorString();
        throw HttpClientError(raw->errorString());
    }
    Response response;
    response.status = status.toInt();
    response.contentType = raw->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (response.contentType.isEmpty()) response.contentType = raw->rawHeader("Content-Type");
    response.body = raw->readAll();
    co_return response;
}

}  // namespace zeriko::http_client
