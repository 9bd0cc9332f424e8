/*
 * Completes the word before the editor's caret from a list of entries. The event filter sees the
 * editor's keys first: the hot key runs Activate, which fixes the line and the word's start, and
 * while the list is open the other keys go to HandleKey. Typed text reaches the editor, whose
 * change notice runs Refilter to narrow the rows or close the list. Choose then puts the
 * highlighted entry in the word's place. The rows are indexes into the entry list, so a row must
 * be mapped through them to reach its text.
 */
#include "lists/CompletionPopup.h"
#include "platform/FontSubstitutes.h"

#include "editor/EditorView.h"
#include "lists/QuickLists.h"
#include "platform/Cp1251.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

// The shown entries as a list model: a million entries cost only their indexes until drawn.
class CompletionModel : public QAbstractListModel {
public:
    // Keeps a reference, so the entry list must outlive the model.
    explicit CompletionModel(const std::vector<Text>& entries, QObject* parent)
        : QAbstractListModel(parent), m_entries(entries) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(shown.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.row() < 0 ||
            index.row() >= static_cast<int>(shown.size()))
            return {};
        // An entry of several lines shows its first.
        QString text = Cp1251::ToUnicode(m_entries[static_cast<size_t>(shown[index.row()])]);
        // With no line break indexOf gives -1, and left with a negative count returns the whole
        // string, so a one-line entry passes uncut.
        return text.left(text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]"))));
    }
    void SetShown(std::vector<int> rows) {
        // The reset makes the view drop its current row, which is why Refilter sets the highlight
        // again afterwards.
        beginResetModel();
        shown = std::move(rows);
        endResetModel();
    }
    std::vector<int> shown;

private:
    const std::vector<Text>& m_entries;
};

// Neither the window nor its list accepts focus, so keys keep going to the editor and arrive here
// through the event filter.
CompletionPopup::CompletionPopup(EditorView* editor, QKeySequence hotKey,
                                 const std::vector<Text>& entries)
    : QFrame(editor, Qt::ToolTip | Qt::FramelessWindowHint), m_editor(editor), m_hotKey(hotKey),
      m_entries(entries) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    m_model = new CompletionModel(m_entries, this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setFocusPolicy(Qt::NoFocus);
    // Lets the view measure one row and take it for all, instead of asking for the size of each
    // entry.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font(DrawnFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSize(8);
    m_list->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);
    connect(m_list, &QListView::doubleClicked, this, [this] { Choose(); });
    editor->installEventFilter(this);
    connect(&editor->Model(), &TextModel::Changed, this, [this] {
        if (isVisible())
            Refilter();
    });
    hide();
}

const std::vector<int>& CompletionPopup::Shown() const {
    return m_model->shown;
}

// Gives -1 when no row is current, which Choose tests for.
int CompletionPopup::Highlighted() const {
    return m_list->currentIndex().row();
}

bool CompletionPopup::Activate() {
    if (m_editor->Model().ReadOnly() || m_entries.empty())
        return false;
    const TextPos caret = m_editor->Model().Caret();
    // A selection (say, the nickname just added to the list) gives way: the list opens at the
    // caret, and a choice replaces the word there, not the selected text.
    if (m_editor->Model().HasSelection())
        m_editor->Model().MoveCaret(caret, false);
    // Refilter compares the caret with this line and word start, so both must be set before it
    // runs.
    m_line = caret.line;
    m_wordStart = QuickLists::WordStart(m_editor->Model().Lines().Line(caret.line), caret.col);
    if (!Refilter())
        return false;
    // Always fifteen rows high, as many as there may be to show.
    const int rowHeight = std::max(1, m_list->sizeHintForRow(0));
    // The row height is taken after Refilter has filled the model, since the view has no size hint
    // for a row that does not exist.
    setFixedSize(kWidth, kRows * rowHeight + 2 * frameWidth() + 2 * m_list->frameWidth() + 2);
    const QPoint at = m_editor->PointOf(caret) + QPoint(0, m_editor->LineHeight());
    move(m_editor->viewport()->mapToGlobal(at));
    show();
    raise();
    return true;
}

// Closes when the caret leaves the word the list opened for. In "one two" with the caret at 7 the
// word starts at 4; a blank typed there moves both the caret and the word start to 8, so the list
// closes.
bool CompletionPopup::Refilter() {
    const TextModel& model = m_editor->Model();
    const TextPos caret = model.Caret();
    const TextView line = model.Lines().Line(caret.line);
    if (caret.line != m_line || caret.col < m_wordStart || model.HasSelection() ||
        QuickLists::WordStart(line, caret.col) != m_wordStart) {
        Close();
        return false;
    }
    // A caret past the line's end counts only the text there: column 7 in a line of 5 with the
    // word from 2 gives 3 characters. An empty word offers every entry.
    const auto length =
        std::min<int64_t>(caret.col, static_cast<int64_t>(line.size())) - m_wordStart;
    std::vector<int> shown = QuickLists::Filter(
        m_entries, line.substr(static_cast<size_t>(m_wordStart),
                               static_cast<size_t>(std::max<int64_t>(0, length))));
    if (shown.empty()) {
        Close();
        return false;
    }
    m_model->SetShown(std::move(shown));
    MoveHighlight(0);
    return true;
}

// Out of range rows are clamped, so the highlight does not wrap: up from row 0 asks for -1 and
// stays at 0.
void CompletionPopup::MoveHighlight(int to) {
    const int last = static_cast<int>(Shown().size()) - 1;
    if (last < 0)
        return;
    m_list->setCurrentIndex(m_model->index(std::clamp(to, 0, last)));
}

// Leaves m_wordStart as it was, because Choose still reads it after closing.
void CompletionPopup::Close() {
    hide();
    m_line = -1;
}

void CompletionPopup::Choose() {
    const int row = Highlighted();
    if (!isVisible() || row < 0)
        return;
    // A copy, so onCodeCompletion can change the text without touching the list.
    Text text = m_entries[static_cast<size_t>(Shown()[static_cast<size_t>(row)])];
    if (onCodeCompletion)
        onCodeCompletion(text);
    TextModel& model = m_editor->Model();
    const TextPos caret = model.Caret();
    // Hidden before the edit, so the change notice it raises does not filter the list again.
    Close();
    // The word from its start to the caret gives way to the entry: one undoable step.
    model.Select({caret.line, m_wordStart}, caret);
    model.SetSelText(text);
}

// True means the list has used the key up; false lets the editor have it as well.
bool CompletionPopup::HandleKey(QKeyEvent* e) {
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // One less than the rows in view, so a page keeps one row in sight: Page Down from row 0 goes
    // to row 14.
    const int page = kRows - 1;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        Choose();
        return true;
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_Up:
        MoveHighlight(mods & Qt::ControlModifier ? 0 : Highlighted() - 1);
        return true;
    case Qt::Key_Down:
        MoveHighlight(mods & Qt::ControlModifier ? static_cast<int>(Shown().size()) - 1
                                                 : Highlighted() + 1);
        return true;
    case Qt::Key_PageUp:
        MoveHighlight(Highlighted() - page);
        return true;
    case Qt::Key_PageDown:
        MoveHighlight(Highlighted() + page);
        return true;
    case Qt::Key_Home:
        MoveHighlight(0);
        return true;
    case Qt::Key_End:
        MoveHighlight(static_cast<int>(Shown().size()) - 1);
        return true;
    default:
        break;
    }
    const QString text = e->text();
    // Ctrl and Alt combinations are commands rather than typing, so they do not choose an entry.
    if (text.size() == 1 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const char c = static_cast<char>(Cp1251::FromUnicodeChar(text[0].unicode()));
        if (QuickLists::kWordEnds.find(c) != TextView::npos) {
            // An end-of-word character chooses, then is typed like any other.
            Choose();
            return false;
        }
    }
    return false; // typed into the editor; the change notice narrows the list
}

bool CompletionPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_editor)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Tested before visibility, since this key opens the list. It is swallowed even when
        // nothing opens, so the editor gets at most the substitute text.
        if (QKeySequence(ke->keyCombination()) == m_hotKey) {
            if (!Activate() && !m_typedWhenNothingOffered.isEmpty() &&
                !m_editor->Model().ReadOnly())
                m_editor->TypeUnicode(m_typedWhenNothingOffered);
            return true;
        }
        if (!isVisible())
            return false;
        const bool dot = ke->text() == QStringLiteral(".");
        if (HandleKey(ke))
            return true;
        // Calling event directly bypasses the event filters, so the key does not come back here;
        // returning true keeps it from being delivered twice.
        if (dot) {
            // The "." is typed first, then the list opens again at the new caret.
            static_cast<QObject*>(m_editor)->event(event);
            Activate();
            return true;
        }
        return false;
    }
    // Accepting the override makes Qt send the key as an ordinary press instead of firing a
    // shortcut bound to it.
    if (event->type() == QEvent::ShortcutOverride && isVisible()) {
        auto* ke = static_cast<QKeyEvent*>(event);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
        Close();
    return false;
}
