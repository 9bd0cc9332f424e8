#pragma once
#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// Parts the secondary windows and the tool panels share.

// A caption drawn over the window's header picture: a font of its own, a colour, no background,
// sized to its text at `at`.
QLabel* HeaderCaption(QWidget* parent, const char* name, const QString& text, const char* family,
                      int pixels, const QColor& color, QPoint at, bool bold = false);

// A flat button of a window or panel, as the classic speed button: it never takes the
// keyboard, and shows the hand under the pointer.
QToolButton* WindowButton(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry);
