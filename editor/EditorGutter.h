#pragma once
#include <QWidget>

class EditorView;

// The line-number strip in the editor's left margin; the editor paints it.
class EditorGutter : public QWidget {
public:
    explicit EditorGutter(EditorView* editor);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    EditorView* m_editor;
};
