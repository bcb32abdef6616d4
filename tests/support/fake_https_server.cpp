#include "fake_https_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace zeriko::testing {
namespace {

QString& certDir() {
    static QString dir;
    return dir;
}

}  // namespace

void FakeHttpsServer::makeCertificate(const QString& dir) {
    if (!certDir().isEmpty()) return;
    QDir().mkpath(dir);
    QProcess openssl;
    openssl.start(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"),
         QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
         QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
         dir + QStringLiteral("/key.pem"), QStringLiteral("-out"), dir + QStringLiteral("/cert.pem")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make the test certificate");
    certDir() = dir;
}

QString FakeHttpsServer::certificateFile() {
    return certDir() + QStringLiteral("/cert.pem");
}

FakeHttpsServer::FakeHttpsServer() {
    const std::string cert = certificateFile().toStdString();
    const std::string key = (certDir() + QStringLiteral("/key.pem")).toStdString();
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!server_->is_valid()) throw std::runtime_error("the fake HTTPS server could not start");
    // One request per connection, so stopping never waits for an idle one.
    server_->set_keep_alive_max_count(1);
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res, const std::string& body,
                           std::vector<SeenPart> parts = {}) {
        SeenRequest seen{req.method, req.path, {}, req.headers, body, std::move(parts)};
        for (const auto& [k, v] : req.params) seen.query.emplace(k, v);
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
        }
        const CannedAnswer canned = handle(seen);
        res.status = canned.status;
        if (canned.closeMidway) {
            // Promise more than is sent; the stream provider then gives up.
            res.set_content_provider(canned.body.size() + 1000, canned.contentType,
                                     [body = canned.body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) sink.write(body.data(), body.size());
                                         return false;
                                     });
            return;
        }
        res.set_content(canned.body, canned.contentType);
    };
    // The body as it came over the wire, multipart forms included.
    server_->Post(".*", [dispatch](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& read) {
        std::string body;
        std::vector<SeenPart> parts;
        if (req.is_multipart_form_data()) {
            // The parts in the order they came.
            read(
                [&parts](const httplib::MultipartFormData& part) {
                    parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&parts](const char* data, size_t length) {
                    parts.back().content.append(data, length);
                    return true;
                });
        } else {
            read([&body](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
        }
        dispatch(req, res, body, std::move(parts));
    });
    server_->Get(".*", [dispatch](const httplib::Request& req, httplib::Response& res) {
        dispatch(req, res, req.body);
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

FakeHttpsServer::~FakeHttpsServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

QString FakeHttpsServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

void FakeHttpsServer::answer(const std::string& path, CannedAnswer canned) {
    answer(path, [canned](const SeenRequest&) { return canned; });
}

void FakeHttpsServer::answer(const std::string& path,
                             std::function<CannedAnswer(const SeenRequest&)> handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

CannedAnswer FakeHttpsServer::handle(const SeenRequest& request) {
    std::function<CannedAnswer(const SeenRequest&)> handler;
    {
        std::lock_guard lock(mutex_);
        const auto it = handlers_.find(request.path);
        if (it != handlers_.end()) handler = it->second;
    }
    if (!handler) return {404, "application/json", "{}"};
    return handler(request);
}

std::vector<SeenRequest> FakeHttpsServer::requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<SeenRequest> FakeHttpsServer::requestsTo(const std::string& path) const {
    std::vector<SeenRequest> out;
    for (const SeenRequest& r : requests())
        if (r.path == path) out.push_back(r);
    return out;
}

void FakeHttpsServer::clear() {
    std::lock_guard lock(mutex_);
    seen_.clear();
}

}  // namespace zeriko::testing
