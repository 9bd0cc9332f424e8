#pragma once
#include <QWidget>

class QToolButton;

// A spinner of two small arrow buttons bound to a position from Min to Max. A click on either
// arrow moves the position by one (within the bounds) and is reported, even at a bound.
class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Up, Down };
    explicit UpDown(QWidget* parent = nullptr);

    int Position() const { return m_position; }
    void SetPosition(int position);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void PositionChanged(int position);
    void Clicked(UpDown::Button button);

private:
    void Step(Button button);

    QToolButton* m_up;
    QToolButton* m_down;
    int m_position = 10;
    int m_min = 0;
    int m_max = 100;
};
