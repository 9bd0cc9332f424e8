/*
 * Checks that the status line can be read and that it fits its place. Colours are measured on a
 * grabbed image with the contrast formula of the web accessibility guidelines. The text is checked
 * through the label's own string, where the notice is shortened and the count is not.
 */
#include "components/StatusLine.h"
#include "platform/DrawEdge.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Relative luminance from 0 for black to 1 for white: each sRGB channel is made linear first, then
// weighted by how bright it looks.
double Luminance(QColor c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
// Runs from 1 for equal colours to 21 for black on white. The lighter one goes on top, so the
// order of the arguments does not matter.
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The line stands on a chip of its own: each colour it writes in reads at 4.5 to 1 on it, and
// no line of the picture behind shows through.
TEST(StatusLine, ItsColoursReadOnItsChipAndNothingShowsThrough) {
    AnimationClock clock(AnimationClock::Mode::Manual);
    QWidget header;
    header.resize(744, 121);
    QPalette stripes;
    stripes.setColor(QPalette::Window, QColor(255, 200, 60)); // the picture's gold
    header.setPalette(stripes);
    // Without this the header would not paint the gold as its background.
    header.setAutoFillBackground(true);
    StatusLine line(&header, clock);
    line.move(22, 100);
    const int part = line.AddPart();
    line.SetPart(part, QStringLiteral("<span style='color:%1'>символов: 9</span>")
                           .arg(ToQColor(cl3DLight).name()));
    const QImage shot = line.grab().toImage();
    const QColor chip = shot.pixelColor(1, shot.height() / 2);
    // The gold has a luminance of about 0.63, so even a little of it showing through would pass
    // this limit.
    EXPECT_LT(Luminance(chip), 0.02) << "dark, and opaque over the gold";
    for (const QColor ink : {ToQColor(cl3DLight), QColor("#ff4040"), ToQColor(clYellow)})
        EXPECT_GE(Contrast(ink, chip), 4.5) << ink.name().toStdString();
}

TEST(StatusLine, ALongNoticeGivesWayWithinItsRoom) {
    AnimationClock clock(AnimationClock::Mode::Manual);
    QWidget header;
    header.resize(744, 121);
    StatusLine line(&header, clock);
    line.SetPart(line.AddPart(), QStringLiteral("символов: 230  подарок: 230 / 201"));
    line.SetRoom(300);
    line.ShowNotice(QStringLiteral("есть текст прошлого запуска: Файл → восстановить"));
    EXPECT_LE(line.width(), 300);
    EXPECT_TRUE(line.text().contains(QStringLiteral("…")));
    EXPECT_TRUE(line.text().contains(QStringLiteral("символов: 230"))) << "the count stays whole";
    // The description keeps the whole notice, so a screen reader is not given the shortened text.
    EXPECT_EQ(line.accessibleDescription(),
              QStringLiteral("есть текст прошлого запуска: Файл → восстановить"));
    // More room brings the full notice back without a second ShowNotice(): it is shortened for
    // display, not in what is kept.
    line.SetRoom(2000);
    EXPECT_TRUE(line.text().contains(QStringLiteral("Файл → восстановить")));
}

} // namespace
