#pragma once
#include "components/TypeProperty.h"
#include "platform/TColor.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <stdexcept>
#include <vector>

class QPainter;
class TzkCheckBox;

enum TDirectionGradient { gdHorizontal, gdVertical };
enum TAlignmentCheckBox { abLeftJustify, abRightJustify };
enum TCheckStyle { csMark, csCross, csEllipse, csRhombus, csRectangle };
enum TAlignmentY { taTop, taVCenter, taBottom };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TSetOptionsLuminousCaption : uint8_t { olcLeft, olcRight, olcTop, olcBottom };
using TOptionsLuminousCaption = uint8_t; // a set: bit n for the member of ordinal n

// The error of a gradient given fewer than two colours (of the math-error kind).
class EMathError : public std::domain_error {
public:
    explicit EMathError(const QString& message)
        : std::domain_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// Fills the rectangle (right and bottom exclusive) with a gradient through the colours, one
// line a column (horizontal) or a row: each segment runs from its colour to the next, the
// segments sharing their boundary line, every channel linear and truncated.
void DrawGradient(QPainter& painter, const QRect& rect, bool horizontal,
                  const std::vector<TColor>& colors);

// The nested property objects: each setter stores its value and repaints the check box.
class TCheckBoxPart {
public:
    TzkCheckBox* Owner() const { return m_owner; }
    void SetOwner(TzkCheckBox* owner) { m_owner = owner; }

protected:
    void Changed() const;

private:
    TzkCheckBox* m_owner = nullptr;
};

class TGradientCheckBox : public TCheckBoxPart {
public:
    TColor ColorBegin() const { return m_begin; }
    TColor ColorEnd() const { return m_end; }
    TDirectionGradient Direction() const { return m_direction; }
    void SetColorBegin(TColor c);
    void SetColorEnd(TColor c);
    void SetDirection(TDirectionGradient d);

private:
    TColor m_begin = clBtnFace, m_end = clBtnFace;
    TDirectionGradient m_direction = gdHorizontal;
};

class TFrameCheckBox : public TCheckBoxPart {
public:
    int Width() const { return m_width; }
    TColor Color() const { return m_color; }
    void SetWidth(int w);
    void SetColor(TColor c);

private:
    int m_width = 0;
    TColor m_color = clGray;
};

// An offset in pixels; the box and the caption each have one.
class TIndent : public TCheckBoxPart {
public:
    int X() const { return m_x; }
    int Y() const { return m_y; }
    void SetX(int x);
    void SetY(int y);

private:
    int m_x = 0, m_y = 0;
};
using TIndentBox = TIndent;
using TIndentCaption = TIndent;

class TBackgroundCheckBox : public TCheckBoxPart {
public:
    TGradientCheckBox& Gradient() { return m_gradient; }
    const TGradientCheckBox& Gradient() const { return m_gradient; }
    const QPixmap& Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap& picture);
    void SetOwners(TzkCheckBox* owner);

private:
    TGradientCheckBox m_gradient;
    QPixmap m_bitmap;
};

class TBoxCheckBox : public TCheckBoxPart {
public:
    bool Ctl3D() const { return m_ctl3d; }
    TGradientCheckBox& Gradient() { return m_gradient; }
    const TGradientCheckBox& Gradient() const { return m_gradient; }
    const QPixmap& Bitmap() const { return m_bitmap; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TFrameCheckBox& Frame() { return m_frame; }
    const TFrameCheckBox& Frame() const { return m_frame; }
    TAlignmentCheckBox Alignment() const { return m_alignment; }
    TIndentBox& Indent() { return m_indent; }
    const TIndentBox& Indent() const { return m_indent; }
    void SetCtl3D(bool on);
    void SetBitmap(const QPixmap& picture);
    void SetWidth(int w);
    void SetHeight(int h);
    void SetAlignment(TAlignmentCheckBox a);
    void SetOwners(TzkCheckBox* owner);
    // Where the box lies in the control (right and bottom exclusive). An odd height gives a
    // box one pixel shorter: the default 13 x 13 covers 13 columns and 12 rows.
    QRect BoxRect() const;

private:
    bool m_ctl3d = true;
    TGradientCheckBox m_gradient;
    QPixmap m_bitmap;
    int m_width = 13, m_height = 13;
    TFrameCheckBox m_frame;
    TAlignmentCheckBox m_alignment = abLeftJustify;
    TIndentBox m_indent;
};

class TCheckCheckBox : public TCheckBoxPart {
public:
    const QPixmap& Bitmap() const { return m_bitmap; }
    TColor Color() const { return m_color; }
    TCheckStyle Style() const { return m_style; }
    void SetBitmap(const QPixmap& picture);
    void SetColor(TColor c);
    void SetStyle(TCheckStyle s);

private:
    QPixmap m_bitmap;
    TColor m_color = clBlack;
    TCheckStyle m_style = csMark;
};

class TAlignmentCaption : public TCheckBoxPart {
public:
    TAlignment X() const { return m_x; }
    TAlignmentY Y() const { return m_y; }
    void SetX(TAlignment x);
    void SetY(TAlignmentY y);

private:
    TAlignment m_x = taCenter;
    TAlignmentY m_y = taVCenter;
};

class TLuminousCaption : public TCheckBoxPart {
public:
    static constexpr TOptionsLuminousCaption kAll = 0x0F;
    bool Active() const { return m_active; }
    TColor Color() const { return m_color; }
    TOptionsLuminousCaption Options() const { return m_options; }
    void SetActive(bool on);
    void SetColor(TColor c);
    void SetOptions(TOptionsLuminousCaption o);

private:
    bool m_active = true;
    TColor m_color = clWhite;
    TOptionsLuminousCaption m_options = kAll;
};

// A two-state check box that draws everything itself: a gradient or picture background, an
// outer frame, a box (gradient or picture, sunken edge or flat frame) at the left or the right,
// a check mark of five shapes or a picture, and a caption of one or more lines with an optional
// one-pixel halo. Any mouse button released over it toggles it (also after a press on it that
// ends outside, then without OnClick), as does Enter released while it has the focus; Space
// does not.
class TzkCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit TzkCheckBox(QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    // Fires OnSetChecked on every assignment, the same value included, then repaints.
    void SetChecked(bool value);
    const QStringList& Caption() const { return m_caption; }
    void SetCaption(const QStringList& lines);

    TBackgroundCheckBox& Background() { return m_background; }
    TFrameCheckBox& Frame() { return m_frame; }
    const TFrameCheckBox& Frame() const { return m_frame; }
    TBoxCheckBox& Box() { return m_box; }
    const TBoxCheckBox& Box() const { return m_box; }
    TCheckCheckBox& Check() { return m_check; }
    TAlignmentCaption& AlignmentCaption() { return m_alignmentCaption; }
    TIndentCaption& IndentCaption() { return m_indentCaption; }
    TLuminousCaption& LuminousCaption() { return m_luminousCaption; }
    TTypeProperty& Information() { return m_information; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool on);

    // The area the caption is placed in (right and bottom exclusive).
    QRect CaptionRect() const;
    // The whole drawing, as Paint does it, into any painter.
    void PaintTo(QPainter& painter);

signals:
    void OnPaint(TzkCheckBox* sender);
    void OnMouseEnter(TzkCheckBox* sender);
    void OnMouseLeave(TzkCheckBox* sender);
    void OnSetEnabled(TzkCheckBox* sender);
    void OnSetChecked(TzkCheckBox* sender, bool value);
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, QPoint pos);
    void OnMouseMove(QPoint pos);
    void OnMouseUp(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void PaintCheck(QPainter& p, const QRect& box);
    void PaintCaption(QPainter& p);
    void PointOwnersHere();

    bool m_checked = false;
    QStringList m_caption;
    TBackgroundCheckBox m_background;
    TFrameCheckBox m_frame;
    TBoxCheckBox m_box;
    TCheckCheckBox m_check;
    TAlignmentCaption m_alignmentCaption;
    TIndentCaption m_indentCaption;
    TLuminousCaption m_luminousCaption;
    TTypeProperty m_information;
    bool m_tabStop = false;
    bool m_leftPressedHere = false;
};
