#pragma once
// The small circular progress indicator and the filled button that shows it
// in place of its label while busy.

#include <QColor>
#include <QPushButton>

class QVariantAnimation;

namespace zeriko {

// 18 by 18, stroke 2.
class Spinner final : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QColor color, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    QVariantAnimation* turn_;
    qreal angle_ = 0;
};

class BusyButton final : public QPushButton {
    Q_OBJECT
public:
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    Spinner* spinner() const { return spinner_; }

private:
    QString label_;
    Spinner* spinner_;
    bool busy_ = false;
};

}  // namespace zeriko
