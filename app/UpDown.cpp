/*
 * Stacks two arrow buttons that feed one bounded position. Clicks go through Step into
 * SetPosition, which programs can also call directly.
 */
#include "app/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(QStringLiteral("больше"));
    m_down->setAccessibleName(QStringLiteral("меньше"));
    for (QToolButton* b : {m_up, m_down}) {
        b->setFixedSize(15, 10);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Step(Button::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(Button::Down); });
    setFixedSize(15, 20);
}

// Clamps first, then compares, so a request beyond a bound already reached emits nothing: at 100,
// asking for 101 gives 100 and returns.
void UpDown::SetPosition(int position) {
    position = std::clamp(position, m_min, m_max);
    if (position == m_position)
        return;
    m_position = position;
    emit PositionChanged(m_position);
}

// PositionChanged, if due, comes before Clicked, so a Clicked handler already sees the new
// position.
void UpDown::Step(Button button) {
    SetPosition(m_position + (button == Button::Up ? 1 : -1));
    emit Clicked(button);
}
