#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

// Where a window that accompanies the main one goes: beside the main window's frame, `gap`
// pixels away, on the side it prefers when the screen has room there, else on the other, else
// on the screen over the roomier side's edge; level with the main window's top, on the screen.
// The preview prefers the right, the splitter the left, so that both fit beside a window.
enum class Side { Right, Left };

inline QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& room, Side first,
                          int gap) {
    const int rightRoom = room.right() - main.right() - gap;
    const int leftRoom = main.left() - gap - room.left();
    const int right = main.right() + gap + 1, left = main.left() - gap - size.width();
    int x;
    if (first == Side::Right && rightRoom >= size.width())
        x = right;
    else if (leftRoom >= size.width())
        x = left;
    else if (rightRoom >= size.width())
        x = right;
    else // no room on either side: over the window's edge on the roomier side, on the screen
        x = rightRoom >= leftRoom ? room.right() + 1 - size.width() : room.left();
    const int y =
        std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    return {x, y};
}
