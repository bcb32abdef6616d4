#pragma once
// A loopback HTTPS server for tests, standing in for the identity provider or
// the product backend. Its certificate is made when the test starts and is
// trusted only by the test (through ZERIKO_EXTRA_CA_FILE).

#include <httplib.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zeriko::testing {

struct SeenPart {
    std::string name, filename, contentType, content;
};

struct SeenRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> query;
    httplib::Headers headers;
    std::string body;  // empty for a multipart form: see parts
    std::vector<SeenPart> parts;

    std::string header(const std::string& name) const {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    std::string queryValue(const std::string& name) const {
        const auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    }
};

struct CannedAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body = "{}";
    bool closeMidway = false;  // send the headers, then drop the connection
};

class FakeHttpsServer {
public:
    // A self-signed certificate for 127.0.0.1 in dir (made once per process).
    static void makeCertificate(const QString& dir);
    static QString certificateFile();

    FakeHttpsServer();
    ~FakeHttpsServer();

    // "https://127.0.0.1:<port>"
    QString baseUrl() const;

    // Answers for a path; the default answer is 404 with an empty JSON object.
    void answer(const std::string& path, CannedAnswer canned);
    void answer(const std::string& path, std::function<CannedAnswer(const SeenRequest&)> handler);

    std::vector<SeenRequest> requests() const;
    std::vector<SeenRequest> requestsTo(const std::string& path) const;
    void clear();

private:
    CannedAnswer handle(const SeenRequest& request);

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::map<std::string, std::function<CannedAnswer(const SeenRequest&)>> handlers_;
};

}  // namespace zeriko::testing
