// Draws the program's own pictures at build time: the header banner, the two title-bar picture
// buttons and the command pictures that stand in where the desktop's icon theme has none.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

// A picture of `size` logical pixels, `scale` device pixels to each: drawn in logical pixels,
// it comes out sharp on a screen of that scale.
QImage Canvas(QSize size, qreal scale, QImage::Format format = QImage::Format_ARGB32) {
    // A new QImage has undefined pixels, so the fill is what makes untouched corners transparent.
    // The ratio must be set before a QPainter opens on the image, as the painter takes its scaling
    // from it.
    QImage img(size * scale, format);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    return img;
}

// The layers go from back to front: gradient, glow, hatching, stars, gold. Shapes are placed in
// the 744 x 121 logical space, so both scales share one layout.
QImage Header(qreal scale) {
    QImage img = Canvas(QSize(744, 121), scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 744, 121);
    bg.setColorAt(0.0, QColor(8, 10, 32));
    bg.setColorAt(0.55, QColor(30, 14, 52));
    bg.setColorAt(1.0, QColor(6, 22, 44));
    // rect() counts device pixels: at scale 2 it is 1488 x 242, more than the logical picture, and
    // the painter clips the surplus.
    p.fillRect(img.rect(), bg);
    // A soft glow behind the product name.
    QRadialGradient glow(110, 55, 150);
    glow.setColorAt(0, QColor(120, 60, 160, 110));
    glow.setColorAt(1, QColor(120, 60, 160, 0));
    p.fillRect(img.rect(), glow);
    // Fine diagonal hatching.
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    // Each line climbs 121 to the right over the full height. Starting at -121 lets the first one
    // end in the top left corner, so the hatching leaves no bare wedge there.
    for (int x = -121; x < 744; x += 7)
        p.drawLine(x, 121, x + 121, 0);
    // Stars.
    QRandomGenerator rng(1251);
    // The fixed seed repeats the same numbers on each call, so the stars match between the two
    // scales. Radii run from 0.4 to just under 1.6, alpha from 60 to 199.
    for (int i = 0; i < 70; ++i) {
        const QPointF c(rng.bounded(744.0), rng.bounded(121.0));
        const double r = 0.4 + rng.bounded(1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 200, 60 + rng.bounded(140)));
        p.drawEllipse(c, r, r);
    }
    // Gold flourishes along the bottom edge.
    QPen gold(QColor(214, 170, 60), 1.6);
    p.setPen(gold);
    // Without this the star brush would still be set and would fill the wave.
    p.setBrush(Qt::NoBrush);
    QPainterPath wave;
    wave.moveTo(0, 112);
    for (int x = 0; x <= 744; x += 4)
        wave.lineTo(x, 112 + 3 * std::sin(x / 18.0));
    p.drawPath(wave);
    p.setPen(QPen(QColor(214, 170, 60, 120), 1));
    p.drawLine(0, 117, 744, 117);
    // Twelve curls, at x = 30, 92 and so on to 712. With its control points at y = 100 the curve
    // peaks at 103, so the dot at 104 sits just inside the top.
    for (int x = 30; x < 744; x += 62) {
        QPainterPath curl;
        curl.moveTo(x - 14, 112);
        curl.cubicTo(x - 7, 100, x + 7, 100, x + 14, 112);
        p.drawPath(curl);
        p.setBrush(QColor(214, 170, 60));
        p.drawEllipse(QPointF(x, 104), 1.6, 1.6);
        // The next curl is only an outline; the dot's brush would fill it.
        p.setBrush(Qt::NoBrush);
    }
    return img;
}

QImage Button(bool close, qreal scale) {
    QImage img = Canvas(QSize(16, 16), scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, close ? QColor(210, 70, 60) : QColor(90, 110, 170));
    g.setColorAt(1, close ? QColor(130, 20, 20) : QColor(40, 50, 100));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 200, 120), 1));
    // A pen one pixel wide centred on 0.5 covers whole pixels, which keeps the edge crisp and
    // inside the 16 x 16 picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    } else {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 4.5, 7, 7));
        p.drawLine(QPointF(4.5, 5.5), QPointF(11.5, 5.5));
    }
    return img;
}

// The program's icon, drawn at any size: a speech bubble on a night-purple tile, a gold pair
// of square brackets in it (the tags) and a star above.
QImage Icon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are placed on a 64 x 64 grid. At size 16 the factor is 0.25, so the bracket
    // pen of 4 comes out one pixel wide.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient bg(0, 0, 64, 64);
    bg.setColorAt(0, QColor(58, 30, 98));
    bg.setColorAt(1, QColor(16, 28, 64));
    p.setPen(QPen(QColor(214, 170, 60), 2));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(10, 14, 44, 30), 9, 9);
    QPainterPath tail(QPointF(20, 42));
    tail.lineTo(16, 54);
    tail.lineTo(30, 43);
    // The tail overlaps the bubble between y = 42 and 44. Added as a second subpath, the overlap
    // would be left unfilled by the path's default odd-even rule; the union makes one shape.
    bubble = bubble.united(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 240));
    p.drawPath(bubble);
    QPen gold(QColor(200, 140, 20), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(gold);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(25, 20), QPointF(19, 20), QPointF(19, 38), QPointF(25, 38)}));
    p.drawPolyline(QPolygonF({QPointF(39, 20), QPointF(45, 20), QPointF(45, 38), QPointF(39, 38)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 60));
    p.drawEllipse(QPointF(32, 29), 4.5, 4.5);
    p.setBrush(QColor(255, 220, 90));
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between radius 6 and 2.4. The start at -90
        // degrees points up, since y grows downwards: corner 0 is (50, 5), corner 5 is (50, 13.4).
        const double a = -3.14159265 / 2 + i * 3.14159265 / 5;
        const double r = i % 2 ? 2.4 : 6;
        const QPointF pt(50 + r * std::cos(a), 11 + r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    return img;
}

// A command picture: a rounded tile of a colour with a glyph on it.
QImage Tile(qreal scale, const QString& glyph, QColor color, bool bold = true,
            bool italic = false, bool underline = false) {
    QImage img = Canvas(QSize(16, 16), scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color);
    p.setBrush(g);
    p.setPen(QPen(color.darker(160), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Text such as "abc" needs the smaller size to fit the 16-pixel tile; a lone symbol gets 11.
    f.setPixelSize(glyph.size() > 1 ? 8 : 11);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, glyph);
    return img;
}

struct Picture {
    int index;
    QString glyph;
    QColor color;
    bool italic = false;
    bool underline = false;
};

} // namespace

int main(int argc, char** argv) {
    // Qt reads this when the application object is built, so it has to come first; the drawing
    // then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: GeneratePictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Each picture at the screen's own scale, and twice as sharp for screens of 1.5 and 2
    // (name@2x.png), which the program takes where the screen asks for more.
    bool ok = true;
    for (const auto& [scale, suffix] : {std::pair(1.0, ""), std::pair(2.0, "@2x")}) {
        const QString at = QString::fromLatin1(suffix);
        // `&=` does not short-circuit: after a failed save the rest are still drawn, and the exit
        // code becomes 1.
        ok &= Header(scale).save(out + "/header" + at + ".png");
        ok &= Button(false, scale).save(out + "/maximize" + at + ".png");
        ok &= Button(true, scale).save(out + "/close" + at + ".png");
    }
    // Icon sizes are real pixels, so there is no second scale here.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        ok &= Icon(size).save(QStringLiteral("%1/ornivo-%2.png").arg(out).arg(size));
    const QColor blue(50, 90, 170), green(40, 130, 70), red(170, 50, 50), grey(90, 90, 100),
        gold(180, 130, 20), purple(110, 60, 150);
    const Picture pictures[] = {
        {0, QStringLiteral("+"), grey},
        {1, QString(QChar(0x25B2)), gold},
        {2, QString(QChar(0x25BC)), blue},
        {18, QStringLiteral("abc"), purple},
        {23, QStringLiteral("1."), blue},
        {44, QStringLiteral("T+"), green},
        {50, QString(QChar(0x2716)), red},
        {59, QString(QChar(0x270F)), blue},
        {70, QStringLiteral("Aa"), blue},
        {80, QStringLiteral("[ ]"), grey},
        {103, QString(QChar(0x232B)), red},
        {116, QString(QChar(0x2702)), grey},
        {117, QStringLiteral("C"), blue},
        {118, QStringLiteral("V"), green},
        {119, QString(QChar(0x21B6)), gold},
        {120, QString(QChar(0x21B7)), gold},
        {122, QStringLiteral("AB"), blue},
        {123, QStringLiteral("B"), grey},
        {124, QStringLiteral("I"), grey, true},
        {125, QStringLiteral("U"), grey, false, true},
        {140, QString(QChar(0x2715)), red},
        {141, QString(QChar(0x270E)), green},
        {172, QString(QChar(0x00B6)), purple},
        {175, QStringLiteral("N+"), green},
        {205, QStringLiteral("-"), red},
        {208, QStringLiteral("ab"), blue},
        {214, QString(QChar(0x21C4)), purple},
        {244, QString(QChar(0x263A)), gold},
    };
    // Bold is the opposite of italic, so of these tiles only "I" is drawn in normal weight.
    for (const Picture& pic : pictures)
        for (const auto& [scale, suffix] : {std::pair(1.0, ""), std::pair(2.0, "@2x")})
            ok &= Tile(scale, pic.glyph, pic.color, !pic.italic, pic.italic, pic.underline)
                      .save(QStringLiteral("%1/%2%3.png").arg(out).arg(pic.index).arg(suffix));
    return ok ? 0 : 1;
}
