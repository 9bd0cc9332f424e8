#pragma once
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QLabel;

// The main window's header `Panel1`: the header picture `Image1` with the product name and
// the three title labels, and the maximise and close pictures `Image2` and `Image3`. The
// labels and the two pictures keep to the right edge as the window grows. A press on the
// picture or a label asks for the window to be dragged.
class MainHeader : public QWidget {
    Q_OBJECT
public:
    explicit MainHeader(QWidget* parent);

    // Taken when the header first shows (or is asked for it), so that its reading on another
    // core can go on while the window is built.
    QPixmap Picture() const;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Image2;
    QLabel* Image3;

signals:
    void DragPressed(QWidget* pressed, QPoint globalPos);
    void MaximizeClicked();
    void CloseClicked();
    // Its size changed, and the pictures on the right moved with it.
    void Resized();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void TakePicture() const;
    mutable bool m_pictureTaken = false;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
