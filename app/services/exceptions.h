#pragma once
// The failures that services raise. Each has the text form the screen shows.

#include <QString>
#include <QVariant>

#include <exception>
#include <string>

namespace zeriko {

class AppError : public std::exception {
public:
    // The failure's text form, e.g. "Exception: Ingen anslutning".
    virtual QString textForm() const = 0;
    const char* what() const noexcept override {
        what_ = textForm().toStdString();
        return what_.c_str();
    }

private:
    mutable std::string what_;
};

// A failure meant for the user.
class ReadableError : public AppError {
public:
    explicit ReadableError(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    QString textForm() const override { return QStringLiteral("Exception: ") + message_; }

private:
    QString message_;
};

// The host answered a channel call with an error.
class ChannelError : public AppError {
public:
    ChannelError(QString code, QString message, QVariant details = {})
        : code_(std::move(code)), message_(std::move(message)), details_(std::move(details)) {}
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const QVariant& details() const { return details_; }
    QString textForm() const override {
        const QString details = details_.isValid() ? details_.toString() : QStringLiteral("null");
        return QStringLiteral("PlatformException(%1, %2, %3, null)").arg(code_, message_, details);
    }

private:
    QString code_;
    QString message_;
    QVariant details_;
};

// Nobody on the host side implements the method (or the channel).
class MissingPluginError : public AppError {
public:
    MissingPluginError(QString method, QString channel)
        : method_(std::move(method)), channel_(std::move(channel)) {}
    QString textForm() const override {
        return QStringLiteral("MissingPluginException(No implementation found for method %1 on channel %2)")
            .arg(method_, channel_);
    }

private:
    QString method_;
    QString channel_;
};

// The HTTP client could not complete an exchange (no connection, name lookup,
// TLS, a connection closed mid-answer); its text is the client's own.
class HttpClientError : public AppError {
public:
    explicit HttpClientError(QString message) : message_(std::move(message)) {}
    QString textForm() const override { return message_; }

private:
    QString message_;
};

// A body that should have been a JSON object was not. Its text form has no
// "Exception: " in it, which the screen would cut out of the middle.
class JsonDecodeError : public AppError {
public:
    explicit JsonDecodeError(QString detail) : detail_(std::move(detail)) {}
    QString textForm() const override {
        return QStringLiteral("Ogiltigt JSON-svar från servern: ") + detail_;
    }

private:
    QString detail_;
};

// The file system refused to write a path. Like the JSON error, its text
// form has no "Exception: " for the screen to cut out of the middle.
class FileSystemError : public AppError {
public:
    FileSystemError(QString message, QString path) : message_(std::move(message)), path_(std::move(path)) {}
    QString textForm() const override {
        return QStringLiteral("Filen kunde inte skrivas: %1 (%2)").arg(path_, message_);
    }

private:
    QString message_;
    QString path_;
};

// A value of another type than the one expected.
class TypeError : public AppError {
public:
    explicit TypeError(QString message) : message_(std::move(message)) {}
    QString textForm() const override { return message_; }

private:
    QString message_;
};

// An argument outside what an operation accepts.
class InvalidArgumentError : public AppError {
public:
    InvalidArgumentError(QString name, QString message, QString value)
        : name_(std::move(name)), message_(std::move(message)), value_(std::move(value)) {}
    QString textForm() const override {
        return QStringLiteral("Invalid argument (%1): %2: \"%3\"").arg(name_, message_, value_);
    }

private:
    QString name_;
    QString message_;
    QString value_;
};

// A failure's text form, e.g. "Exception: Ingen anslutning".
QString textForm(const std::exception& error);
// The text the screen shows for a failure: its text form without the first "Exception: ".
QString userMessage(const std::exception& error);

}  // namespace zeriko
