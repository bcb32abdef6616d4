#include "dialog_parts.h"

#include "theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace zeriko::dialog_parts {

void makeCard(QWidget* dialog, int contentWidth) {
    dialog->setAutoFillBackground(false);
    dialog->setAttribute(Qt::WA_StyledBackground, true);
    dialog->setObjectName(QStringLiteral("dialogCard"));
    dialog->setStyleSheet(QStringLiteral("#dialogCard{background:white;border-radius:24px}"));
    dialog->setFixedWidth(contentWidth + 48);
}

QLabel* title(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(theme::arabicFont(22, QFont::Normal));
    return l;
}

QPushButton* textButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(theme::arabicFont(15, QFont::Medium));
    b->setStyleSheet(
        QStringLiteral("QPushButton{color:#00796B;border:none;padding:8px 12px;border-radius:18px}"
                       "QPushButton:hover{background:rgba(0,121,107,20)}"
                       "QPushButton:disabled{color:rgba(0,0,0,90)}"));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QIcon glyphIcon(char16_t icon, const QColor& color, int pixelSize) {
    const qreal scale = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(pixelSize, pixelSize) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setFont(theme::iconFont(pixelSize));
    p.setPen(color);
    p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, QString(QChar(icon)));
    return QIcon(pixmap);
}

QLabel* errorLine(QWidget* parent, Qt::Alignment alignment) {
    auto* l = new QLabel(parent);
    // A proxy's HTML error page must show as the text it is.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(alignment);
    l->setFont(theme::arabicFont(14));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0xFFD32F2F));
    l->setPalette(p);
    l->hide();
    return l;
}

void showError(QLabel* line, const QString& message) {
    line->setText(message);
    line->setVisible(!message.isEmpty());
}

QLineEdit* field(const QString& label, char16_t icon, QWidget* card, QWidget** row) {
    auto* box = new QWidget(card);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* caption = new QLabel(label, box);
    caption->setFont(theme::arabicFont(13));
    v->addWidget(caption);
    auto* line = new QHBoxLayout;
    auto* glyph = new QLabel(QString(QChar(icon)), box);
    glyph->setFont(theme::iconFont(22));
    line->addWidget(glyph);
    auto* edit = new QLineEdit(box);
    edit->setFont(theme::arabicFont(16));
    edit->setMinimumHeight(40);
    edit->setAccessibleName(label);
    caption->setBuddy(edit);
    line->addWidget(edit, 1);
    v->addLayout(line);
    if (row) *row = box;
    return edit;
}

}  // namespace zeriko::dialog_parts
