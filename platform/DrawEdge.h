#pragma once
#include "platform/TColor.h"

#include <QColor>
#include <QRect>

class QPainter;

// Edge and side flags of the classic edge-drawing routine.
enum EdgeFlags : unsigned {
    BDR_RAISEDOUTER = 0x0001,
    BDR_SUNKENOUTER = 0x0002,
    BDR_RAISEDINNER = 0x0004,
    BDR_SUNKENINNER = 0x0008,
    BDR_OUTER = 0x0003,
    BDR_INNER = 0x000C,
    BDR_RAISED = 0x0005,
    BDR_SUNKEN = 0x000A,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
};

enum SideFlags : unsigned {
    BF_LEFT = 0x0001,
    BF_TOP = 0x0002,
    BF_RIGHT = 0x0004,
    BF_BOTTOM = 0x0008,
    BF_RECT = 0x000F,
    BF_DIAGONAL = 0x0010,
};

QColor ToQColor(TColor color);

// Draws a 3-D edge along the chosen sides of `rect` (right and bottom exclusive, as the
// classic routine counts them) and never touches the interior. The outer part of the edge
// takes the outermost pixel, the inner part the next one in; an edge with only one of the two
// parts draws a single pixel on the boundary. Raised: light top-left, dark bottom-right; sunken
// the reverse. Where a part has both its raised and sunken bit, sunken wins. The bottom and
// right lines are drawn last and so own the top-right and bottom-left corners. BF_DIAGONAL is
// not drawn.
void DrawEdge(QPainter& painter, const QRect& rect, unsigned edge, unsigned sides);
