#pragma once
#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// Parts the secondary windows share.

// A caption drawn over the window's header picture: a font of its own, a colour, no background,
// sized to its text at `at`.
QLabel* HeaderCaption(QWidget* parent, const char* name, const QString& text, const char* family,
                      int pixels, const QColor& color, QPoint at, bool bold = false);

// A button of a window's own row: it never takes the keyboard, and shows the hand under the
// pointer.
QToolButton* WindowButton(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry);
