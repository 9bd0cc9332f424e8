#include "editor/EditorGutter.h"

#include "editor/EditorView.h"

#include <QMouseEvent>

EditorGutter::EditorGutter(EditorView* editor) : QWidget(editor), m_editor(editor) {
    setCursor(Qt::ArrowCursor);
}

void EditorGutter::paintEvent(QPaintEvent* e) {
    m_editor->PaintGutter(e);
}

// A click on a line number puts the caret at the start of that line.
void EditorGutter::mousePressEvent(QMouseEvent* e) {
    const QPoint inViewport(0, e->position().toPoint().y() - (m_editor->viewport()->y() - y()));
    const TextPos pos = m_editor->PosAt(inViewport, false);
    m_editor->Model().MoveCaret({pos.line, 0}, e->modifiers() & Qt::ShiftModifier);
    m_editor->setFocus(Qt::MouseFocusReason);
}
