/*
 * Builds the caption labels and flat buttons used on windows and panels, each fully set up in one
 * call. The parent given owns the new widget, so callers may keep the pointer but must not rely on
 * it after the parent is gone.
 */
#include "components/WindowParts.h"

#include "platform/PixelFont.h"

#include <QLabel>
#include <QToolButton>

QLabel* HeaderCaption(QWidget* parent, const char* name, const QString& text, const char* family,
                      int pixels, const QColor& color, QPoint at, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = PixelFont(family, pixels);
    font.setBold(bold);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // The size is measured from the font, so this has to follow setFont, or the text could be
    // clipped.
    label->adjustSize();
    label->move(at);
    return label;
}

QToolButton* WindowButton(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setGeometry(geometry);
    // A click leaves the keyboard where it was; Tab still reaches it.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
