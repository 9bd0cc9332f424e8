/*
 * Draws a check box with configurable background, box, mark, caption and frame, and turns mouse
 * and key input into signals and toggles. The nested part objects hold the settings; their setters
 * call Changed, which repaints the owning control, so each part must know its owner. On a paint
 * event PaintTo lays the parts over one another in an image, which is then copied to the screen.
 * BoxRect is the base of the geometry: the mark is placed in it and CaptionRect starts from its
 * edge. State changes by input go through SetChecked, which emits OnSetChecked.
 */
#include "components/zkCheckBox.h"

#include "platform/DrawEdge.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// A line from a to b, b itself not drawn, one pixel wide and without smoothing, as the classic
// raster routine draws it.
void Line(QPainter& p, QPoint a, QPoint b, const QColor& color) {
    // Integer line stepping: `err` tracks the distance from the ideal line, with `dy` kept
    // negative. From (3, 5) to (6, 8) both tests pass at each step, so (3, 5), (4, 6) and (5, 7)
    // are painted. Equal points paint nothing.
    const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    QPoint at = a;
    while (at != b) {
        p.fillRect(QRect(at, QSize(1, 1)), color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            at.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            at.ry() += sy;
        }
    }
}

// The region frame of the classic routine: bands `w` wide and `h` high along the inside of the
// rectangle (right and bottom exclusive).
void FrameRect(QPainter& p, const QRect& r, const QColor& color, int w, int h) {
    const int left = r.left(), top = r.top(), right = r.left() + r.width(),
              bottom = r.top() + r.height();
    // An empty or inverted rectangle has no inside to frame.
    if (right <= left || bottom <= top)
        return;
    // The bands are clamped to the rectangle: a width of 20 on a box 13 wide fills the 13 pixels
    // and does not spill over the edge.
    p.fillRect(QRect(left, top, right - left, std::min(h, bottom - top)), color);
    p.fillRect(QRect(left, std::max(top, bottom - h), right - left, std::min(h, bottom - top)),
               color);
    p.fillRect(QRect(left, top, std::min(w, right - left), bottom - top), color);
    p.fillRect(QRect(std::max(left, right - w), top, std::min(w, right - left), bottom - top),
               color);
}

// A rectangle from edges, right and bottom exclusive; it may be empty or inverted.
QRect Edges(int left, int top, int right, int bottom) {
    // QRect's own right() is left + width - 1, so code that needs the exclusive edge adds the
    // width to the left, as is done throughout here.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void DrawGradient(QPainter& painter, const QRect& rect, bool horizontal,
                  const std::vector<TColor>& colors) {
    // Thrown before anything is painted; a segment needs a colour at each end.
    if (colors.size() < 2)
        throw EMathError(QStringLiteral("Укажите не менее двух цветов!"));
    const int left = rect.left(), top = rect.top();
    const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
    const int span = horizontal ? right - left : bottom - top;
    struct Rgb {
        int r, g, b;
    };
    std::vector<Rgb> rgb;
    for (TColor c : colors) {
        const TColor v = ColorToRgb(c);
        rgb.push_back({ColorRed(v), ColorGreen(v), ColorBlue(v)});
    }
    const int segments = static_cast<int>(colors.size()) - 1;
    // The nearest integer, a half going to the even neighbour.
    const int segLen = static_cast<int>(std::nearbyint(static_cast<double>(span) / segments));
    for (int s = 0; s < segments; ++s) {
        // The last segment takes what rounding left over. Three colours over 97 pixels give 48.5,
        // rounded to 48: the first segment covers 0 to 48, the last has length 97 - 48 - 1 = 48
        // and covers 48 to 96. The shared pixel is painted twice in the same middle colour. For
        // two colours over an empty span the length is -1 and the loop does not run.
        const int len = s == segments - 1 ? span - s * segLen - 1 : segLen;
        for (int k = 0; k <= len; ++k) {
            const int pos = s * segLen + k;
            // A segment of length 0 (a one-pixel area) is its first colour.
            const double t = len == 0 ? 0.0 : static_cast<double>(k) / len;
            // The fraction is cut off: half-way from 0 to 255 gives 127.
            auto channel = [&](int a, int b) { return static_cast<int>(a + (b - a) * t); };
            const QColor color(channel(rgb[s].r, rgb[s + 1].r), channel(rgb[s].g, rgb[s + 1].g),
                               channel(rgb[s].b, rgb[s + 1].b));
            if (horizontal)
                painter.fillRect(QRect(left + pos, top, 1, bottom - top), color);
            else
                painter.fillRect(QRect(left, top + pos, right - left, 1), color);
        }
    }
}

// ---- the nested objects ------------------------------------------------------------------

void TCheckBoxPart::Changed() const {
    // Until an owner is set, a setter only stores its value.
    if (m_owner)
        m_owner->update();
}

// Like the other setters of the parts, this does not compare with the old value, so setting the
// same one again also asks for a repaint.
void TGradientCheckBox::SetColorBegin(TColor c) {
    m_begin = c;
    Changed();
}
void TGradientCheckBox::SetColorEnd(TColor c) {
    m_end = c;
    Changed();
}
void TGradientCheckBox::SetDirection(TDirectionGradient d) {
    m_direction = d;
    Changed();
}
void TFrameCheckBox::SetWidth(int w) {
    m_width = w;
    Changed();
}
void TFrameCheckBox::SetColor(TColor c) {
    m_color = c;
    Changed();
}
void TIndent::SetX(int x) {
    m_x = x;
    Changed();
}
void TIndent::SetY(int y) {
    m_y = y;
    Changed();
}
void TBackgroundCheckBox::SetBitmap(const QPixmap& picture) {
    m_bitmap = picture; // a copy of its own
    Changed();
}
void TBackgroundCheckBox::SetOwners(TzkCheckBox* owner) {
    SetOwner(owner);
    // The nested gradient needs the owner as well, or its own setters would change it without a
    // repaint.
    m_gradient.SetOwner(owner);
}
void TBoxCheckBox::SetCtl3D(bool on) {
    m_ctl3d = on;
    Changed();
}
void TBoxCheckBox::SetBitmap(const QPixmap& picture) {
    m_bitmap = picture;
    Changed();
}
void TBoxCheckBox::SetWidth(int w) {
    m_width = w;
    Changed();
}
void TBoxCheckBox::SetHeight(int h) {
    m_height = h;
    Changed();
}
void TBoxCheckBox::SetAlignment(TAlignmentCheckBox a) {
    m_alignment = a;
    Changed();
}
// The gradient, frame and indent inside the box are parts of their own and must be given the owner
// too. BoxRect also reads the control's size through it.
void TBoxCheckBox::SetOwners(TzkCheckBox* owner) {
    SetOwner(owner);
    m_gradient.SetOwner(owner);
    m_frame.SetOwner(owner);
    m_indent.SetOwner(owner);
}

QRect TBoxCheckBox::BoxRect() const {
    const TzkCheckBox* box = Owner();
    const int w = box ? box->width() : 0, h = box ? box->height() : 0;
    const int f = box ? box->Frame().Width() : 0;
    const int ix = m_indent.X(), iy = m_indent.Y();
    // Both halves are cut to whole numbers separately, so an odd height loses a pixel: 17 high
    // with a box height of 13 gives 8 - 6 = 2 to 8 + 6 = 14, which is 12 rows.
    const int top = h / 2 - m_height / 2 + iy, bottom = h / 2 + m_height / 2 + iy;
    if (m_alignment == abLeftJustify)
        return Edges(ix + f, top, ix + f + m_width, bottom);
    // Measured from the right edge inside the control's frame: 97 wide with a 13-pixel box and no
    // frame or indent gives 84 to 97. A positive X indent moves the box to the right in this
    // layout too.
    return Edges(w - f - m_width + ix, top, w - f + ix, bottom);
}

void TCheckCheckBox::SetBitmap(const QPixmap& picture) {
    m_bitmap = picture;
    Changed();
}
void TCheckCheckBox::SetColor(TColor c) {
    m_color = c;
    Changed();
}
void TCheckCheckBox::SetStyle(TCheckStyle s) {
    m_style = s;
    Changed();
}
void TAlignmentCaption::SetX(TAlignment x) {
    m_x = x;
    Changed();
}
void TAlignmentCaption::SetY(TAlignmentY y) {
    m_y = y;
    Changed();
}
void TLuminousCaption::SetActive(bool on) {
    m_active = on;
    Changed();
}
void TLuminousCaption::SetColor(TColor c) {
    m_color = c;
    Changed();
}
void TLuminousCaption::SetOptions(TOptionsLuminousCaption o) {
    m_options = o;
    Changed();
}

// ---- the control -------------------------------------------------------------------------

TzkCheckBox::TzkCheckBox(QWidget* parent) : QWidget(parent) {
    // Painted whole, into an image first: the background is never drawn twice on screen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_information.SetDescription(QStringLiteral("TzkCheckBox"));
    // The parts get their owner before the defaults are set through them.
    PointOwnersHere();
    resize(97, 17);
    m_background.Gradient().SetDirection(gdHorizontal);
    m_background.Gradient().SetColorBegin(clBtnFace);
    m_background.Gradient().SetColorEnd(clBtnFace);
    // Set directly, because SetChecked would emit OnSetChecked from the constructor.
    m_checked = false;
    m_frame.SetColor(clGray);
    m_frame.SetWidth(0);
    m_box.SetCtl3D(true);
    m_box.SetAlignment(abLeftJustify);
    m_box.SetWidth(13);
    m_box.SetHeight(13);
    m_box.Gradient().SetDirection(gdHorizontal);
    m_box.Gradient().SetColorBegin(clWhite);
    m_box.Gradient().SetColorEnd(clWhite);
    m_box.Frame().SetColor(clGray);
    m_box.Frame().SetWidth(0);
    m_check.SetColor(clBlack);
    m_luminousCaption.SetOptions(TLuminousCaption::kAll);
    m_luminousCaption.SetColor(clWhite);
    m_luminousCaption.SetActive(true);
    SetTabStop(false);
    connect(this, &QObject::objectNameChanged, this, [this] { PointOwnersHere(); });
}

// A part added to the control has to be listed here, or its changes will not repaint it.
void TzkCheckBox::PointOwnersHere() {
    m_information.SetOwner(this);
    m_background.SetOwners(this);
    m_frame.SetOwner(this);
    m_box.SetOwners(this);
    m_check.SetOwner(this);
    m_alignmentCaption.SetOwner(this);
    m_indentCaption.SetOwner(this);
    m_luminousCaption.SetOwner(this);
}

// Emits even when the value stays the same. The new state is stored first, so a handler that reads
// it back sees the new value.
void TzkCheckBox::SetChecked(bool value) {
    m_checked = value;
    emit OnSetChecked(this, value);
    update();
}

void TzkCheckBox::SetCaption(const QStringList& lines) {
    m_caption = lines;
    update();
}

void TzkCheckBox::SetTabStop(bool on) {
    m_tabStop = on;
    // Not a tab stop, it still takes the focus from a click, so that Enter can toggle it.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// The room between the box and the far edge of the control, inside its frame. With no frame or
// indents on a control of 97 by 17, a left box of 13 leaves 13 to 97 and a right one leaves 0 to
// 84. The result can be empty or inverted when the control is too narrow.
QRect TzkCheckBox::CaptionRect() const {
    const QRect box = m_box.BoxRect();
    const int w = width(), h = height(), f = m_frame.Width();
    const int cx = m_indentCaption.X(), cy = m_indentCaption.Y();
    if (m_box.Alignment() == abLeftJustify)
        return Edges(box.left() + box.width() + cx, cy + f, w - f, h - f);
    return Edges(f, f, box.left() - cx, cy + h - f);
}

void TzkCheckBox::paintEvent(QPaintEvent*) {
    QImage buffer(size(), QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the image is drawn to the widget.
        QPainter p(&buffer);
        PaintTo(p);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

// The order of the steps is the stacking order: background, box, check mark, box border, caption,
// outer frame. A picture takes precedence over the gradient or drawn mark it stands for and is
// stretched to its rectangle. The flat box frame is painted only when Ctl3D is off.
void TzkCheckBox::PaintTo(QPainter& p) {
    const QRect client(0, 0, width(), height());
    // Gives each pixel of the new image a defined colour; it shows through where a background
    // picture is transparent.
    p.fillRect(client, Qt::white);
    const TGradientCheckBox& bg = m_background.Gradient();
    if (!m_background.Bitmap().isNull())
        p.drawPixmap(client, m_background.Bitmap());
    else
        DrawGradient(p, client, bg.Direction() == gdHorizontal, {bg.ColorBegin(), bg.ColorEnd()});

    const QRect box = m_box.BoxRect();
    const TGradientCheckBox& boxFill = m_box.Gradient();
    if (!m_box.Bitmap().isNull()) {
        p.drawPixmap(box, m_box.Bitmap());
    } else if (boxFill.ColorBegin() == boxFill.ColorEnd()) {
        // A single colour needs no strips. The box can come out empty or inverted from its
        // settings, and then nothing is filled.
        if (box.width() > 0 && box.height() > 0)
            p.fillRect(box, ToQColor(boxFill.ColorBegin()));
    } else {
        DrawGradient(p, box, boxFill.Direction() == gdHorizontal,
                     {boxFill.ColorBegin(), boxFill.ColorEnd()});
    }

    if (m_checked) {
        if (!m_check.Bitmap().isNull())
            p.drawPixmap(box, m_check.Bitmap());
        else
            PaintCheck(p, box);
    }

    // The border lies over the check mark.
    if (m_box.Ctl3D())
        DrawEdge(p, box, EDGE_SUNKEN, BF_RECT);
    else if (m_box.Frame().Width() > 0)
        FrameRect(p, box, ToQColor(m_box.Frame().Color()), m_box.Frame().Width(),
                  m_box.Frame().Width());

    // A painter on an image does not start with the control's font, while PaintCaption measures
    // with font(), so the two are matched here.
    p.setFont(font());
    PaintCaption(p);

    // Painted after the caption, so text that runs into the border is covered by it.
    if (m_frame.Width() > 0)
        FrameRect(p, client, ToQColor(m_frame.Color()), m_frame.Width(), m_frame.Width());
    // Called from paintEvent, this comes before the image is copied to the widget.
    emit OnPaint(this);
}

void TzkCheckBox::PaintCheck(QPainter& p, const QRect& box) {
    const QColor c = ToQColor(m_check.Color());
    const int l = box.left(), t = box.top();
    const int bw = m_box.Width(), bh = m_box.Height(); // the height itself, not the box's
    // Offsets are counted from the box's top left corner, and the end point is left out, as in
    // Line.
    auto line = [&](int x1, int y1, int x2, int y2) {
        Line(p, QPoint(l + x1, t + y1), QPoint(l + x2, t + y2), c);
    };
    switch (m_check.Style()) {
    case csMark:
        // Three copies, each a pixel lower, make strokes three pixels thick. The short arm covers
        // columns 3 to 5 and the long one 6 to 9, with no gap because the second starts where the
        // first leaves off. These offsets are fixed and do not grow with the box.
        for (int i = 0; i < 3; ++i) {
            line(3, 5 + i, 6, 8 + i);
            line(6, 6 + i, 10, 2 + i);
        }
        break;
    case csCross:
        // Each diagonal is a middle stroke with a shorter one on either side. For a size of 13 the
        // middle ones run from (9, 3) down to (3, 9) and from (3, 3) to (9, 9), the excluded ends
        // being one step further.
        line(bw - 5, 3, 2, bh - 4);
        line(bw - 4, 3, 2, bh - 3);
        line(bw - 4, 4, 3, bh - 3);
        line(3, 4, bw - 4, bh - 3);
        line(3, 3, bw - 3, bh - 3);
        line(4, 3, bw - 3, bh - 4);
        break;
    case csEllipse: {
        const QRect bound = Edges(l + 4, t + 4, l + bw - 4, t + bh - 4);
        if (bound.width() > 0 && bound.height() > 0) {
            // Saved and restored so that the pen, brush and hint do not carry over into the later
            // layers.
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(c);
            p.setBrush(c);
            // The one-pixel pen adds to the width and height, so the rectangle is made one
            // smaller: a size of 13 gives a bound of 5 by 5 and an ellipse that fills just that.
            p.drawEllipse(bound.adjusted(0, 0, -1, -1));
            p.restore();
        }
        break;
    }
    case csRhombus:
        // The tips are single pixels; with the lines between them the rows are 1, 3, 5, 7, 5, 3
        // and 1 pixels wide, centred on column 6. The offsets are fixed, as for the check mark.
        p.fillRect(QRect(l + 6, t + 3, 1, 1), c);
        p.fillRect(QRect(l + 6, t + 9, 1, 1), c);
        line(5, 4, 8, 4);
        line(5, 8, 8, 8);
        line(4, 5, 9, 5);
        line(4, 7, 9, 7);
        line(3, 6, 10, 6);
        break;
    case csRectangle: {
        // An inset of 4 on each side leaves 5 by 5 for a size of 13, and nothing for a size of 8
        // or less.
        const QRect fill = Edges(l + 4, t + 4, l + bw - 4, t + bh - 4);
        if (fill.width() > 0 && fill.height() > 0)
            p.fillRect(fill, c);
        break;
    }
    }
}

void TzkCheckBox::PaintCaption(QPainter& p) {
    if (m_caption.isEmpty())
        return;
    const QFontMetrics fm(font());
    const QRect area = CaptionRect();
    const int areaRight = area.left() + area.width(), areaBottom = area.top() + area.height();
    const int w = width(), h = height();
    const int cx = m_indentCaption.X(), cy = m_indentCaption.Y();
    const int bw = m_box.Width(), ix = m_box.Indent().X();
    // Left edge for a text `tw` wide. Centred text is shifted from the control's middle by half
    // the box and its indent, away from the box: 97 wide, a text of 40 and a box of 13 give 48 -
    // 20 + 6 = 34 with the box on the left and 22 with it on the right.
    auto textX = [&](int tw) {
        switch (m_alignmentCaption.X()) {
        case taLeftJustify:
            return area.left();
        case taRightJustify:
            return areaRight - tw;
        case taCenter:
            break;
        }
        return m_box.Alignment() == abLeftJustify ? w / 2 - tw / 2 + (bw + ix) / 2
                                                  : w / 2 - tw / 2 - (bw + ix) / 2;
    };
    auto output = [&](const QString& line, int x, int y) {
        // drawText expects the baseline, so the ascent is added to the top of the line.
        p.drawText(QPoint(x, y + fm.ascent()), line);
    };
    const QColor normal = palette().color(QPalette::WindowText);
    // The glow is up to four copies of the text, each one pixel off to a chosen side. They must
    // come before the normal text, which would otherwise be covered by them.
    auto draw = [&](const QString& line, int tx, int ty) {
        if (m_luminousCaption.Active()) {
            p.setPen(ToQColor(m_luminousCaption.Color()));
            const TOptionsLuminousCaption o = m_luminousCaption.Options();
            if (o & (1 << olcLeft))
                output(line, tx + cx - 1, ty + cy);
            if (o & (1 << olcRight))
                output(line, tx + cx + 1, ty + cy);
            if (o & (1 << olcTop))
                output(line, tx + cx, ty + cy - 1);
            if (o & (1 << olcBottom))
                output(line, tx + cx, ty + cy + 1);
        }
        p.setPen(normal);
        output(line, tx + cx, ty + cy);
    };
    if (m_caption.size() == 1) {
        const QString& line = m_caption.front();
        const int tw = fm.horizontalAdvance(line), th = fm.height();
        // A single line is centred on half the caption area's bottom edge, whereas several lines
        // are centred as a block on the control's full height.
        const int ty = m_alignmentCaption.Y() == taTop       ? area.top()
                       : m_alignmentCaption.Y() == taVCenter ? areaBottom / 2 - th / 2
                                                             : areaBottom - th;
        draw(line, textX(tw), ty);
        return;
    }
    const int totalH = fm.height() * static_cast<int>(m_caption.size());
    int y = m_alignmentCaption.Y() == taTop       ? area.top()
            : m_alignmentCaption.Y() == taVCenter ? h / 2 - totalH / 2
                                                  : areaBottom - totalH;
    for (const QString& line : m_caption) {
        // Each line is aligned by its own width, so centred lines of different lengths have
        // different left edges.
        draw(line, textX(fm.horizontalAdvance(line)), y);
        y += fm.height();
    }
}

// ---- input -------------------------------------------------------------------------------

void TzkCheckBox::mousePressEvent(QMouseEvent* e) {
    // Remembers that the press began here; mouseReleaseEvent needs it to tell a click from a
    // release alone.
    if (e->button() == Qt::LeftButton)
        m_leftPressedHere = true;
    emit OnMouseDown(e->button(), e->position().toPoint());
}

void TzkCheckBox::mouseMoveEvent(QMouseEvent* e) {
    emit OnMouseMove(e->position().toPoint());
}

void TzkCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    // The platform's order: OnClick (a left press and release both on the control), then
    // OnMouseUp, and the toggle last, so both still see the old state.
    if (e->button() == Qt::LeftButton && m_leftPressedHere &&
        rect().contains(e->position().toPoint()))
        emit OnClick();
    // Cleared whether or not a click was reported, so a press counts for one release at most.
    if (e->button() == Qt::LeftButton)
        m_leftPressedHere = false;
    emit OnMouseUp(e->button(), e->position().toPoint());
    SetChecked(!m_checked);
}

void TzkCheckBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: its release toggles once more.
    if (e->button() == Qt::LeftButton)
        m_leftPressedHere = true;
    // The second press is reported by this signal alone; OnMouseDown is not emitted for it.
    emit OnDblClick();
}

void TzkCheckBox::keyReleaseEvent(QKeyEvent* e) {
    // Releases made by auto-repeat are skipped, so holding the key down toggles once, when it is
    // let go.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat())
        SetChecked(!m_checked);
    QWidget::keyReleaseEvent(e);
}

void TzkCheckBox::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    emit OnMouseEnter(this);
}

void TzkCheckBox::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    emit OnMouseLeave(this);
}

void TzkCheckBox::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Qt sends this change also when a parent is enabled or disabled, so the signal follows the
    // effective state.
    if (e->type() == QEvent::EnabledChange)
        emit OnSetEnabled(this);
}
