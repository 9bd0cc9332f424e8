// Draws the smiley panel's pictures at build time, each at the size the panel places it and
// showing what its code names, and the panel's background. Nothing here is a recording of
// anyone's artwork: every picture is a few painted shapes.
#include "markup/Smileys.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <functional>
#include <map>

namespace {

const QColor kInk(60, 36, 10);
const QColor kYellow(255, 214, 40);
const QColor kRed(214, 30, 40);

// The painter works on a 16 x 16 grid, scaled to the picture's size.
struct Canvas {
    // One painter serves a whole picture, so a pen, brush or transform set by one helper stays set
    // for the next call. A drawing that paints through `p` directly has to set its own pen and
    // brush after a helper has run.
    QPainter& p;
    // The shading is centred up and left of the disc, as if lit from there: the default face at
    // (8, 8) is brightest at (6, 5.5). With radius 7.2 and half of the 0.9 pen it reaches 7.65
    // from the centre, just inside the 16-unit grid.
    void Face(QColor fill = kYellow, QPointF c = {8, 8}, double r = 7.2) {
        QRadialGradient g(c - QPointF(2, 2.5), r * 1.4);
        g.setColorAt(0, fill.lighter(135));
        g.setColorAt(1, fill.darker(112));
        p.setBrush(g);
        p.setPen(QPen(kInk, 0.9));
        p.drawEllipse(c, r, r);
    }
    // Turns the pen off, so the radius is exact; an outline wanted after a dot needs its pen set
    // again.
    void Dot(QPointF at, double r = 1.0, QColor c = kInk) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at, r, r);
    }
    void Line(QPointF a, QPointF b, double w = 1.1, QColor c = kInk) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    }
    // An arc through three points, as a mouth or a closed eye.
    void Curve(QPointF a, QPointF mid, QPointF b, double w = 1.1, QColor c = kInk) {
        QPainterPath path(a);
        // A quadratic curve passes halfway between its control point and the middle of its ends,
        // so the control point is pushed out to make the curve go through `mid`. For Smile, mid
        // (8, 12.2) with ends at y = 9.6 gives the control point (8, 14.8).
        path.quadTo(2 * mid - (a + b) / 2, b);
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // The eyes mirror each other about x = 8, the default centre of Face; a face placed elsewhere
    // may need dots of its own, as the two in Image23 do.
    void Eyes() {
        Dot({5.6, 6.2});
        Dot({10.4, 6.2});
    }
    void Smile() { Curve({4.6, 9.6}, {8, 12.2}, {11.4, 9.6}); }
    // y grows downwards, so a middle point above the ends (9.8 against 12) bends the mouth down;
    // in Smile it lies below them.
    void Frown() { Curve({4.8, 12}, {8, 9.8}, {11.2, 12}); }
    // Two mirrored curves, from the tip up to the notch and back. The tip lies 0.9 `s` below `c`
    // and the notch 0.35 `s` above it: size 6.4 at (8, 8.4) puts them at y = 14.16 and 6.16.
    void Heart(QPointF c, double s, QColor fill = kRed) {
        QPainterPath path;
        path.moveTo(c.x(), c.y() + s * 0.9);
        path.cubicTo(c.x() - s * 1.3, c.y() - s * 0.1, c.x() - s * 0.6, c.y() - s * 1.1, c.x(),
                     c.y() - s * 0.35);
        path.cubicTo(c.x() + s * 0.6, c.y() - s * 1.1, c.x() + s * 1.3, c.y() - s * 0.1, c.x(),
                     c.y() + s * 0.9);
        p.setPen(QPen(fill.darker(150), 0.6));
        p.setBrush(fill);
        p.drawPath(path);
    }
    void Text(const QString& s, QRectF r, QColor c, double size, bool bold = true) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // Pixel sizes are whole numbers, so 6.5 is cut to 6. They count grid units here, because
        // the painter is already scaled.
        f.setPixelSize(static_cast<int>(size));
        f.setBold(bold);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, s);
    }
};

using Painter = std::function<void(Canvas&)>;

// Maps a smiley's picture name to the code that paints it; built on the first call and kept. Draw
// looks names up with at(), so each picture listed in Smileys::kAll needs an entry, or the
// generator stops with std::out_of_range. Keys must be unique: of two equal ones the map silently
// keeps one.
const std::map<QString, Painter>& Drawings() {
    static const std::map<QString, Painter> drawings = {
        // (добро): a kind face under a halo.
        {"Image4",
         [](Canvas& c) {
             // Lower and smaller than the default face, which frees the top for the halo; the halo
             // comes after it and so passes in front.
             c.Face(kYellow, {8, 9}, 6.6);
             c.p.setPen(QPen(QColor(250, 230, 120), 1.2));
             c.p.setBrush(Qt::NoBrush);
             c.p.drawEllipse(QPointF(8, 1.8), 4.2, 1.3);
             c.Curve({4.8, 7.6}, {5.8, 6.8}, {6.8, 7.6});
             c.Curve({9.2, 7.6}, {10.2, 6.8}, {11.2, 7.6});
             c.Curve({5, 10.6}, {8, 13.2}, {11, 10.6});
         }},
        // :$ blushing.
        {"Image5",
         [](Canvas& c) {
             c.Face();
             c.Eyes();
             // Alpha 190 lets the face's shading show through the cheeks.
             c.Dot({4.2, 9.2}, 1.6, QColor(240, 110, 110, 190));
             c.Dot({11.8, 9.2}, 1.6, QColor(240, 110, 110, 190));
             c.Line({6, 11}, {10, 11});
         }},
        // (бомба): a round bomb with a burning fuse.
        {"Image6",
         [](Canvas& c) {
             c.Dot({7, 10}, 5.6, QColor(40, 40, 48));
             c.Dot({5.2, 8.2}, 1.4, QColor(130, 130, 150));
             c.p.fillRect(QRectF(9.6, 3.6, 3, 2.6), QColor(70, 70, 80));
             c.Curve({11.6, 3.8}, {13, 1.6}, {14.6, 2.2}, 0.9, QColor(150, 110, 60));
             c.Dot({14.8, 2}, 1.3, QColor(255, 170, 0));
             c.Dot({14.8, 2}, 0.6, QColor(255, 250, 180));
         }},
        // (книга): an open book.
        {"Image7",
         [](Canvas& c) {
             c.p.setPen(QPen(QColor(80, 40, 20), 0.8));
             c.p.setBrush(QColor(150, 60, 40));
             c.p.drawRect(QRectF(1, 3, 14, 10.5));
             c.p.setBrush(QColor(250, 246, 230));
             // The two pages leave a gap of 0.4 at the middle, where the cover shows as the spine.
             // They are drawn before the text lines, since Line replaces the pen that outlines
             // them.
             c.p.drawRect(QRectF(2, 2.5, 5.8, 10));
             c.p.drawRect(QRectF(8.2, 2.5, 5.8, 10));
             for (double y = 4.5; y < 12; y += 2) {
                 c.Line({3, y}, {7, y}, 0.6, QColor(120, 120, 140));
                 c.Line({9, y}, {13, y}, 0.6, QColor(120, 120, 140));
             }
         }},
        // (монеты): a stack of gold coins.
        {"Image8",
         [](Canvas& c) {
             // From the bottom up: the coins start at y = 11 and rise 2.6 at a time to 3.2. Each
             // is 4 tall, so it covers part of the one below.
             for (int i = 0; i < 4; ++i) {
                 c.p.setPen(QPen(QColor(140, 90, 0), 0.7));
                 c.p.setBrush(QColor(240, 190, 40));
                 c.p.drawEllipse(QRectF(2, 11 - i * 2.6, 10, 4));
             }
             c.p.setBrush(QColor(255, 215, 70));
             c.p.drawEllipse(QRectF(8, 8, 7.5, 7.5));
             c.Text(QStringLiteral("$"), QRectF(8, 8, 7.5, 7.5), QColor(140, 90, 0), 6.5);
         }},
        // (cool): sunglasses.
        {"Image9",
         [](Canvas& c) {
             c.Face();
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(20, 20, 30));
             c.p.drawRoundedRect(QRectF(3.2, 5, 4.4, 2.8), 1, 1);
             c.p.drawRoundedRect(QRectF(8.4, 5, 4.4, 2.8), 1, 1);
             c.Line({7.6, 5.6}, {8.4, 5.6}, 0.8, QColor(20, 20, 30));
             c.Curve({5.2, 10.4}, {8.6, 12.4}, {11, 9.8});
         }},
        // %) dizzy: spiral eyes.
        {"Image10",
         [](Canvas& c) {
             c.Face();
             for (QPointF e : {QPointF(5.6, 6.4), QPointF(10.4, 6.4)}) {
                 QPainterPath spiral;
                 // The angle reaches 13.2 radians, a little over two turns, while the radius grows
                 // from 0.2 to 2.36. The eyes are 4.8 apart, so the paths of the two spirals do
                 // not meet.
                 for (int i = 0; i <= 24; ++i) {
                     const double a = i * 0.55, r = 0.2 + i * 0.09;
                     const QPointF pt = e + QPointF(std::cos(a) * r, std::sin(a) * r);
                     i == 0 ? spiral.moveTo(pt) : spiral.lineTo(pt);
                 }
                 c.p.setPen(QPen(kInk, 0.7));
                 // Face leaves its gradient as the brush, which would fill the spiral.
                 c.p.setBrush(Qt::NoBrush);
                 c.p.drawPath(spiral);
             }
             c.Curve({5, 11}, {7, 12.2}, {11, 10.2});
         }},
        // ;( a wink and a tear.
        {"Image11",
         [](Canvas& c) {
             c.Face();
             // The middle point below the ends makes a lid that droops shut; above the ends, as in
             // Image4, it makes a raised arch.
             c.Curve({4.6, 6.4}, {5.6, 7.2}, {6.6, 6.4});
             c.Dot({10.4, 6.2});
             c.Frown();
             c.Dot({11.4, 9}, 1.1, QColor(90, 160, 255));
         }},
        // ;-] a wink and a sly grin.
        {"Image12",
         [](Canvas& c) {
             c.Face();
             c.Curve({4.6, 6.4}, {5.6, 7.2}, {6.6, 6.4});
             c.Dot({10.4, 6.2});
             c.Line({5, 10.4}, {10.4, 10.4});
             c.Line({10.4, 10.4}, {11.6, 9});
         }},
        // :D a broad grin, teeth showing.
        {"Image27",
         [](Canvas& c) {
             c.Face();
             c.Eyes();
             QPainterPath mouth(QPointF(4.2, 9));
             // The lower lip dips to y = 12.2, halfway to its control point; closing the path adds
             // the straight upper edge.
             mouth.quadTo(8, 15.4, 11.8, 9);
             mouth.closeSubpath();
             c.p.setPen(QPen(kInk, 0.9));
             c.p.setBrush(Qt::white);
             c.p.drawPath(mouth);
         }},
        // (не знаю): a shrug under a question mark.
        {"Image14",
         [](Canvas& c) {
             c.Face(kYellow, {8, 9.5}, 6.2);
             c.Dot({6, 8.4}, 0.9);
             c.Dot({10, 8.4}, 0.9);
             c.Line({6, 12}, {10, 12});
             c.Text(QStringLiteral("?"), QRectF(10, -1, 8, 8), QColor(40, 80, 200), 8);
         }},
        // (love): heart eyes.
        {"Image21",
         [](Canvas& c) {
             c.Face();
             c.Heart({5.4, 6.2}, 1.9);
             c.Heart({10.6, 6.2}, 1.9);
             c.Smile();
         }},
        // (сердце): a heart.
        {"Image26",
         [](Canvas& c) {
             c.Heart({8, 8.4}, 6.4);
         }},
        // (зло): red and horned, frowning brows.
        {"Image17",
         [](Canvas& c) {
             // The horns go first, so the face covers part of their base.
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(150, 10, 10));
             QPolygonF left({QPointF(2.6, 4.6), QPointF(2.2, 0.6), QPointF(5.8, 3)});
             QPolygonF right({QPointF(13.4, 4.6), QPointF(13.8, 0.6), QPointF(10.2, 3)});
             c.p.drawPolygon(left);
             c.p.drawPolygon(right);
             c.Face(QColor(220, 50, 40), {8, 9}, 6.6);
             c.Line({4.4, 6.2}, {7, 7.4});
             c.Line({11.6, 6.2}, {9, 7.4});
             c.Dot({6, 8.6}, 0.9);
             c.Dot({10, 8.6}, 0.9);
             c.Curve({5, 12.6}, {8, 11}, {11, 12.6});
         }},
        // (ох): a sigh, mouth open, a drop of sweat.
        {"Image18",
         [](Canvas& c) {
             c.Face();
             c.Curve({4.6, 6.8}, {5.6, 6}, {6.6, 6.8});
             c.Curve({9.4, 6.8}, {10.4, 6}, {11.4, 6.8});
             c.Dot({8, 11.2}, 1.5);
             c.Dot({13, 4.4}, 1.2, QColor(90, 160, 255));
         }},
        // :) a smile.
        {"Image19",
         [](Canvas& c) {
             c.Face();
             c.Eyes();
             c.Smile();
         }},
        // (танцую): a dancing face with a note beside it.
        {"Image13",
         [](Canvas& c) {
             // The turn is about the grid's origin, not the face: -12 degrees alone carries its
             // centre from (8, 9) to about (9.7, 7.1), and the shift of (-1, 1) brings it back to
             // about (8.7, 8.1).
             c.p.translate(-1, 1);
             c.p.rotate(-12);
             c.Face(kYellow, {8, 9}, 6.4);
             c.Eyes();
             c.Smile();
             // Undone in reverse order, so the note is drawn on the upright grid again.
             c.p.rotate(12);
             c.p.translate(1, -1);
             // A note beside the face (this picture is 20 grid units wide).
             c.Line({18, 3}, {18, 10}, 0.9, QColor(120, 40, 160));
             c.Line({18, 3}, {20, 4.4}, 0.9, QColor(120, 40, 160));
             c.Dot({16.8, 10.2}, 1.4, QColor(120, 40, 160));
         }},
        // (привет): a face and a waving hand.
        {"Image25",
         [](Canvas& c) {
             c.Face(kYellow, {7.5, 8}, 6.8);
             c.Eyes();
             c.Smile();
             c.p.setPen(QPen(kInk, 0.7));
             c.p.setBrush(QColor(255, 200, 150));
             c.p.drawRoundedRect(QRectF(16, 6, 5, 6), 1.5, 1.5);
             // Fingers at x = 16.2, 17.8 and 19.4, with 0.2 between them; their lower 0.6 overlaps
             // the palm, so they look attached.
             for (int i = 0; i < 3; ++i)
                 c.p.drawRoundedRect(QRectF(16.2 + i * 1.6, 2.6, 1.4, 4), 0.7, 0.7);
             // Reaches x = 22.6, so this picture has to be about 23 grid units wide to show it,
             // against 16 in height.
             c.Curve({21.4, 2.4}, {22.6, 4}, {21.6, 6}, 0.6);
         }},
        // (друзья): two faces side by side.
        {"Image23",
         [](Canvas& c) {
             c.Face(kYellow, {6.5, 8}, 6);
             c.Dot({4.6, 6.6}, 0.8);
             c.Dot({8.2, 6.6}, 0.8);
             c.Curve({3.8, 9.6}, {6.5, 11.8}, {9.2, 9.6});
             // The first face with everything moved 10 to the right. It starts at x = 10.5, over
             // the edge of the first but clear of its mouth, which ends at 9.2.
             c.Face(QColor(255, 170, 60), {16.5, 8}, 6);
             c.Dot({14.6, 6.6}, 0.8);
             c.Dot({18.2, 6.6}, 0.8);
             c.Curve({13.8, 9.6}, {16.5, 11.8}, {19.2, 9.6});
         }},
        // (роза): a red rose on its stem.
        {"Image30",
         [](Canvas& c) {
             c.Line({2, 12}, {20, 8.4}, 1.2, QColor(40, 130, 40));
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(60, 160, 60));
             c.p.drawEllipse(QRectF(9, 7.6, 5, 2.6));
             c.p.drawEllipse(QRectF(13, 10, 4.4, 2.2));
             c.Dot({24, 7.6}, 5.2, QColor(200, 20, 40));
             // Dot has turned the pen off, and these petals are outlines only.
             c.p.setPen(QPen(QColor(120, 0, 20), 0.7));
             c.p.setBrush(Qt::NoBrush);
             c.p.drawEllipse(QPointF(24, 7.4), 3, 2.6);
             c.p.drawEllipse(QPointF(24.4, 7.2), 1.3, 1.1);
         }},
        // (браво): two clapping hands and spark lines.
        {"Image15",
         [](Canvas& c) {
             c.p.setPen(QPen(kInk, 0.7));
             c.p.setBrush(QColor(255, 200, 150));
             c.p.save();
             // The hand is drawn around the origin, so it turns about its own middle; save and
             // restore keep that turn from the second hand, which leans the other way.
             c.p.translate(10, 9);
             c.p.rotate(-20);
             c.p.drawRoundedRect(QRectF(-3, -5, 6, 10), 2.4, 2.4);
             c.p.restore();
             c.p.save();
             c.p.translate(16, 9);
             c.p.rotate(20);
             c.p.drawRoundedRect(QRectF(-3, -5, 6, 10), 2.4, 2.4);
             c.p.restore();
             const QColor spark(230, 150, 0);
             c.Line({3, 3}, {5.4, 5}, 1, spark);
             c.Line({2, 8}, {5, 8}, 1, spark);
             c.Line({25, 3}, {22.6, 5}, 1, spark);
             c.Line({26, 8}, {23, 8}, 1, spark);
         }},
        // (like): a thumb up.
        {"Image35",
         [](Canvas& c) {
             c.p.setPen(QPen(QColor(30, 60, 140), 0.8));
             c.p.setBrush(QColor(70, 110, 200));
             c.p.drawRect(QRectF(1.5, 7, 3.5, 7.5));
             c.p.setBrush(QColor(255, 205, 160));
             // One closed outline, clockwise from the wrist: up the thumb to y = 1.4, along the
             // top of the fist, then four bulges for the fingers down the right side and back
             // along the bottom.
             QPainterPath hand(QPointF(5, 7.4));
             hand.lineTo(7.4, 4.6);
             hand.lineTo(8, 1.4);
             hand.quadTo(10.2, 1.4, 9.8, 4.4);
             hand.lineTo(9.4, 6.2);
             hand.lineTo(13.4, 6.2);
             hand.quadTo(15, 7, 14, 8.6);
             hand.quadTo(14.8, 10, 13.4, 11);
             hand.quadTo(14, 12.6, 12.4, 13.2);
             hand.quadTo(12.6, 14.6, 11, 14.6);
             hand.lineTo(5, 14.6);
             hand.closeSubpath();
             c.p.drawPath(hand);
         }},
        // (письмо): an envelope.
        {"Image34",
         [](Canvas& c) {
             c.p.setPen(QPen(QColor(90, 90, 110), 0.8));
             c.p.setBrush(QColor(250, 250, 245));
             c.p.drawRect(QRectF(1, 3.5, 14, 9.5));
             c.Line({1.2, 3.8}, {8, 9}, 0.8, QColor(90, 90, 110));
             c.Line({14.8, 3.8}, {8, 9}, 0.8, QColor(90, 90, 110));
             c.Heart({8, 11}, 1.4);
         }},
        // :О astonished, mouth round.
        {"Image33",
         [](Canvas& c) {
             c.Face();
             c.Dot({5.6, 6}, 1.2);
             c.Dot({10.4, 6}, 1.2);
             c.p.setPen(QPen(kInk, 1));
             c.p.setBrush(QColor(120, 40, 20));
             c.p.drawEllipse(QPointF(8, 11), 1.8, 2.2);
         }},
        // :| a straight face.
        {"Image32",
         [](Canvas& c) {
             c.Face();
             c.Eyes();
             c.Line({5, 10.8}, {11, 10.8});
         }},
        // (тошнит): green and queasy, a wavy mouth.
        {"Image31",
         [](Canvas& c) {
             c.Face(QColor(150, 210, 80), {9, 9}, 7.6);
             c.Line({5.4, 6.4}, {7.4, 7.2}, 0.9);
             c.Line({12.6, 6.4}, {10.6, 7.2}, 0.9);
             QPainterPath wave(QPointF(5, 12));
             // Odd steps go up to y = 11, even ones down to 13, giving a zigzag from x = 5 to 13.
             for (int i = 1; i <= 8; ++i)
                 wave.lineTo(5 + i, 12 + (i % 2 ? -1 : 1));
             c.p.setPen(QPen(kInk, 0.9));
             c.p.setBrush(Qt::NoBrush);
             c.p.drawPath(wave);
         }},
        // ;) a wink.
        {"Image36",
         [](Canvas& c) {
             c.Face();
             c.Curve({4.6, 6.4}, {5.6, 7.2}, {6.6, 6.4});
             c.Dot({10.4, 6.2});
             c.Smile();
         }},
        // (целую): a kiss, pursed lips and a small heart.
        {"Image20",
         [](Canvas& c) {
             c.Face();
             c.Curve({4.6, 6.8}, {5.6, 6}, {6.6, 6.8});
             c.Curve({9.4, 6.8}, {10.4, 6}, {11.4, 6.8});
             c.Dot({8, 11}, 1.3, QColor(210, 40, 80));
             c.Heart({13.2, 3.4}, 1.6);
         }},
        // (рубин): a ruby.
        {"Image28",
         [](Canvas& c) {
             QPolygonF gem({QPointF(4, 2.5), QPointF(12, 2.5), QPointF(15, 6), QPointF(8, 14.5),
                            QPointF(1, 6)});
             // Runs from upper left to lower right, bright to dark. The facet lines drawn later
             // start and end on the polygon's corners or on its widest line at y = 6.
             QLinearGradient g(0, 2, 16, 14);
             g.setColorAt(0, QColor(255, 90, 120));
             g.setColorAt(1, QColor(150, 0, 30));
             c.p.setPen(QPen(QColor(100, 0, 20), 0.7));
             c.p.setBrush(g);
             c.p.drawPolygon(gem);
             c.Line({1, 6}, {15, 6}, 0.6, QColor(100, 0, 20));
             c.Line({5.5, 6}, {8, 14.5}, 0.5, QColor(100, 0, 20));
             c.Line({10.5, 6}, {8, 14.5}, 0.5, QColor(100, 0, 20));
             c.Dot({5, 4.2}, 0.8, QColor(255, 230, 235));
         }},
        // :( a sad face.
        {"Image43",
         [](Canvas& c) {
             c.Face();
             c.Eyes();
             c.Frown();
         }},
        // (сплю): asleep, a "z" above.
        {"Image42",
         [](Canvas& c) {
             c.Face(kYellow, {7, 9}, 6.4);
             c.Curve({4.2, 8}, {5.2, 8.8}, {6.2, 8});
             c.Curve({7.8, 8}, {8.8, 8.8}, {9.8, 8});
             c.Dot({7, 12}, 0.9);
             c.Text(QStringLiteral("z"), QRectF(10, -1, 6, 7), QColor(40, 80, 200), 7);
         }},
        // (солнце): the sun with its rays.
        {"Image41",
         [](Canvas& c) {
             for (int i = 0; i < 12; ++i) {
                 // Steps of 30 degrees. At i = 3 the ray points straight down, from (8, 13.4) to
                 // (8, 15.6). The face comes after the rays and lies over their rounded inner
                 // ends.
                 const double a = i * 3.14159265 / 6;
                 c.Line({8 + std::cos(a) * 5.4, 8 + std::sin(a) * 5.4},
                        {8 + std::cos(a) * 7.6, 8 + std::sin(a) * 7.6}, 1.1, QColor(240, 150, 0));
             }
             c.Face(QColor(255, 200, 0), {8, 8}, 4.6);
             c.Dot({6.4, 7}, 0.6);
             c.Dot({9.6, 7}, 0.6);
             c.Curve({6, 9.2}, {8, 10.6}, {10, 9.2}, 0.8);
         }},
        // (думаю): thinking, a hand at the chin and a thought bubble.
        {"Image40",
         [](Canvas& c) {
             c.Face(kYellow, {7, 9}, 6.2);
             c.Dot({5.2, 7.6}, 0.8);
             c.Dot({8.8, 7.6}, 0.8);
             c.Line({5.4, 11.4}, {8.4, 11}, 0.9);
             c.p.setPen(QPen(kInk, 0.6));
             c.p.setBrush(QColor(255, 200, 150));
             c.p.drawEllipse(QRectF(7.6, 12, 4, 3));
             c.p.setBrush(Qt::white);
             c.p.drawEllipse(QRectF(11, 0.6, 4.6, 3.6));
             c.p.drawEllipse(QPointF(12, 5.2), 0.7, 0.7);
         }},
        // (:P) tongue out.
        {"Image39",
         [](Canvas& c) {
             c.Face();
             c.Eyes();
             c.Line({5, 10}, {11, 10});
             c.p.setPen(QPen(QColor(150, 30, 40), 0.7));
             c.p.setBrush(QColor(240, 90, 110));
             c.p.drawRoundedRect(QRectF(7, 10, 3.4, 3.6), 1.6, 1.6);
         }},
        // (дерево): a tree.
        {"Image38",
         [](Canvas& c) {
             // The trunk runs up to y = 10 while the crown reaches down to 11.8, so the leaves
             // painted next hide its top.
             c.p.fillRect(QRectF(7, 10, 2.2, 5.5), QColor(120, 70, 30));
             c.Dot({8, 6.4}, 5.4, QColor(40, 140, 50));
             c.Dot({5.6, 8.4}, 3, QColor(50, 160, 60));
             c.Dot({10.6, 8.2}, 3, QColor(35, 125, 45));
             c.Dot({6.6, 4.8}, 1.2, QColor(120, 210, 110));
         }},
        // (об стену): a dazed head against a brick wall.
        {"Image37",
         [](Canvas& c) {
             const QColor brick(170, 70, 40);
             c.p.fillRect(QRectF(12, 0, 6, 18), brick);
             c.p.setPen(QPen(QColor(230, 210, 190), 0.6));
             for (double y = 3; y < 18; y += 3)
                 c.p.drawLine(QPointF(12, y), QPointF(18, y));
             // Upright joints alternate between x = 16 and 14 from row to row, so the bricks are
             // staggered; a row is 3 high, matching the lines above.
             for (int row = 0; row < 6; ++row)
                 c.p.drawLine(QPointF(row % 2 ? 14 : 16, row * 3),
                              QPointF(row % 2 ? 14 : 16, row * 3 + 3));
             // The centre 6.4 plus radius 5.6 is 12, the wall's left edge, so the head just
             // touches it.
             c.Face(kYellow, {6.4, 9}, 5.6);
             c.Line({3.4, 7}, {5, 8.4}, 0.8);
             c.Line({3.4, 8.4}, {5, 7}, 0.8);
             c.Line({7.4, 7}, {9, 8.4}, 0.8);
             c.Line({7.4, 8.4}, {9, 7}, 0.8);
             c.Frown();
             c.Text(QStringLiteral("*"), QRectF(7, -1, 6, 6), QColor(240, 170, 0), 7);
         }},
    };
    return drawings;
}

// Drawn in logical pixels, `scale` device pixels to each, so that a screen of that scale shows
// it sharp.
QImage Draw(const Smiley& s, qreal scale) {
    QImage image(QSize(s.width, s.height) * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Square pictures are drawn on the 16 grid; wide ones keep their own width in grid units.
    const double unit = s.height / 16.0;
    // A picture 30 wide and 20 high would get a unit of 1.25 and so a grid of 24 x 16. The device
    // pixel ratio applies on top of this, so the drawings need not know of it.
    p.scale(unit, unit);
    Canvas canvas{p};
    // The length is passed along, so the name needs no terminating zero.
    Drawings().at(QString::fromLatin1(s.picture.data(), static_cast<int>(s.picture.size())))(
        canvas);
    return image;
}

// The gradient covers the whole picture, so it needs neither an alpha channel nor a clearing fill.
QImage Background(qreal scale) {
    QImage image(QSize(233, 137) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 137);
    g.setColorAt(0, QColor(0, 122, 122));
    g.setColorAt(1, QColor(0, 78, 84));
    p.fillRect(QRect(0, 0, 233, 137), g);
    // Soft bubbles, as a chat window's backdrop.
    for (int i = 0; i < 14; ++i) {
        // The remainders scatter the bubbles without a random generator, the same at both scales.
        // For i = 5 the centre is (49, 60) and the radius 15.
        const QPointF c(17 + (i * 53) % 233, 12 + (i * 37) % 137);
        const double r = 6 + (i * 7) % 13;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawEllipse(c, r, r);
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede QGuiApplication, which picks its platform when built. The application object
    // is needed for the text in the drawings.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    // As sharp again for screens of 1.5 and 2 (name@2x.png).
    for (const auto& [scale, suffix] : {std::pair(1.0, ""), std::pair(2.0, "@2x")}) {
        const QString at = QString::fromLatin1(suffix);
        // Image16 is the background's file name, so no smiley may use it as its picture.
        ok &= Background(scale).save(out + "/Image16" + at + ".png");
        // The picture name gives both the drawing and the file; smileys that share a name write
        // the same file, and the last one stays.
        for (const Smiley& s : Smileys::kAll)
            ok &= Draw(s, scale).save(
                out + "/" +
                QString::fromLatin1(s.picture.data(), static_cast<int>(s.picture.size())) + at +
                ".png");
    }
    return ok ? 0 : 1;
}
