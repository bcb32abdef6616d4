#pragma once
// What the login and reset dialogs show and what the user asks of them. The
// screen state runs the flows on these; the widgets only render them and
// report the user's requests, so no flow depends on a widget.

#include <QObject>
#include <QString>

#include <vector>

namespace zeriko {

class LoginDialogModel final : public QObject {
    Q_OBJECT
public:
    enum class Request { SignIn, CreateAccount, ResetPassword, Cancel };
    Q_ENUM(Request)

    // The texts as typed; the view keeps them current.
    QString email, password;

    bool busy() const { return busy_; }
    void setBusy(bool busy);
    // Empty: no error line.
    const QString& error() const { return error_; }
    void setError(const QString& error);

    void ask(Request request) { Q_EMIT requested(request); }
    void close() { Q_EMIT closed(); }

Q_SIGNALS:
    void requested(zeriko::LoginDialogModel::Request request);
    void changed();
    void closed();

private:
    bool busy_ = false;
    QString error_;
};

class ResetDialogModel final : public QObject {
    Q_OBJECT
public:
    enum class Request { Send, Close };
    Q_ENUM(Request)

    QString email;

    bool busy() const { return busy_; }
    bool sent() const { return sent_; }
    const QString& error() const { return error_; }
    void setState(bool busy, bool sent, const QString& error);

    void ask(Request request) { Q_EMIT requested(request); }
    void close() { Q_EMIT closed(); }

Q_SIGNALS:
    void requested(zeriko::ResetDialogModel::Request request);
    void changed();
    void closed();

private:
    bool busy_ = false;
    bool sent_ = false;
    QString error_;
};

// Lines to read, optional actions, and one button that closes; clicking
// outside closes too.
class InfoDialogModel final : public QObject {
    Q_OBJECT
public:
    struct Line {
        QString text;  // empty with separator set
        bool bold = false;
        bool separator = false;
        bool rightToLeft = false;
        bool rightAligned = false;
        bool selectable = false;
    };
    enum class ActionStyle { Outlined, Filled };
    struct Action {
        QString label;
        char16_t icon = 0;
        ActionStyle style = ActionStyle::Outlined;
    };
    QString title, closeLabel;
    char16_t titleIcon = 0;  // 0: none
    bool scrollable = false;
    int contentWidth = 400;
    std::vector<Line> lines;
    std::vector<Action> actions;  // shown before the close button, in order

    void ask(int action) { Q_EMIT actionRequested(action); }
    void close() { Q_EMIT closed(); }

Q_SIGNALS:
    void actionRequested(int action);
    void closed();
};

// Options to choose one from; closing without a choice yields no code.
class ChoiceDialogModel final : public QObject {
    Q_OBJECT
public:
    struct Option {
        QString label, code;
    };
    QString title;
    std::vector<Option> options;

    void select(const QString& code) {
        chosen_ = code;
        Q_EMIT closed();
    }
    void close() { Q_EMIT closed(); }
    // Empty until an option was chosen.
    const QString& chosen() const { return chosen_; }

Q_SIGNALS:
    void closed();

private:
    QString chosen_;
};

// A question with a no and a yes; closing without an answer counts as no.
class QuestionDialogModel final : public QObject {
    Q_OBJECT
public:
    QString title, body, no, yes;
    bool bodyRightToLeft = false;

    void answer(bool yes) { Q_EMIT answered(yes); }
    void close() { Q_EMIT closed(); }

Q_SIGNALS:
    void answered(bool yes);
    void closed();
};

}  // namespace zeriko
