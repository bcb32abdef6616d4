#pragma once
// A modal dialog of lines to read with optional actions (account status,
// About), rendered from an InfoDialogModel. Clicking outside it closes it.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zeriko {

class InfoDialogModel;

class InfoDialog final : public QWidget {
    Q_OBJECT
public:
    static InfoDialog* show(InfoDialogModel& model, QWidget* over);

    QLabel* title() const { return title_; }
    QList<QLabel*> lines() const { return lines_; }
    QList<QPushButton*> actions() const { return actions_; }
    QPushButton* closeButton() const { return close_; }

private:
    InfoDialog(InfoDialogModel& model, int overHeight);
    QPointer<InfoDialogModel> model_;
    QLabel* title_;
    QList<QLabel*> lines_;
    QList<QPushButton*> actions_;
    QPushButton* close_;
};

}  // namespace zeriko
