/*
 * Builds a fixed-size window around one list box whose content is one of two stored lists, picked
 * by the combo box. Loading runs from the store through ComboBox1Change to ShowRows. Changes run
 * the other way: a handler collects the visible rows with Rows, and Store replaces the whole
 * chosen list with them. The list box therefore acts as the working copy, and Chosen decides at
 * the moment of each call which list is read or written. Text is Unicode in the widgets and Cp1251
 * in the store, converted in Rows and ShowRows.
 */
#include "lists/Unit5.h"

#include "components/WindowParts.h"
#include "components/zkBevel.h"
#include "lists/QuickLists.h"
#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/CueNames.h"
#include "platform/Dialogs.h"
#include "platform/DrawEdge.h"
#include "platform/FieldText.h"
#include "platform/FileError.h"
#include "platform/OneLineValidator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Rows on white and light grey in turn; the chosen row orange with black text.
class PatternRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row itself without calling the base class, so no focus frame, icon or style
    // highlight appears. The stripe follows the row number, so the colours still alternate after a
    // row is removed.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // 33023 is 0x0080FF with blue in the high byte: red 255, green 128, blue 0.
        const QColor fill = selected               ? QColor(255, 128, 0) // 33023
                            : index.row() % 2 == 0 ? QColor(Qt::white)
                                                   : ToQColor(cl3DLight);
        // The view paints its rows with one painter, so the clip, font and pen set here must be
        // undone before the next row.
        p->save();
        p->fillRect(option.rect, fill);
        // Text longer than the row is cut at its edge instead of running outside it.
        p->setClipRect(option.rect);
        QFont font = option.font;
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        p->setFont(font);
        p->setPen(selected ? QColor(Qt::black) : ToQColor(clWindowText));
        p->drawText(option.rect.adjusted(1, 0, 0, 0),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
        p->restore();
    }
    // Every row gets the same height whatever its text, which the list's setUniformItemSizes(true)
    // relies on.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), 13};
    }
};

} // namespace

// The services hold references to the lists, dialogs and clipboard, so those objects must outlive
// the window. The parameter is moved from here; the body reads m_services only.
TForm_Pattern::TForm_Pattern(QWidget* mainWindow, AnimationClock& clock,
                             PatternWindowServices services)
    : FadeWindow(mainWindow, clock, QSize(455, 427), kWindowColor, CloseFrom::FullOpacity),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("Form_Pattern"));
    // Titled for a screen reader; the window itself shows no title bar.
    setAccessibleName(QStringLiteral("Шаблоны быстрой вставки"));
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(4, 4, 447, 121);
    image2->setScaledContents(true);
    image2->setPixmap(m_services.header);
    HeaderCaption(this, "Label1", QStringLiteral("Ornivo"), "Times New Roman", 53,
                  ToQColor(cl3DLight), QPoint(20, 19));
    auto* label2 = HeaderCaption(this, "Label2", QStringLiteral("Шаблоны быстрой вставки"), "Arial",
                                 24, ToQColor(clYellow), QPoint(0, 84));
    // The caption is right-aligned by hand, since its width is known only once it exists: a width
    // of 300 gives x = 455 - 24 - 300 = 131, leaving 24 pixels at the right.
    label2->move(455 - 24 - label2->width(), 84);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 132, 439, 22);
    QFont bold = ComboBox1->font();
    bold.setBold(true);
    ComboBox1->setFont(bold);
    // The order of these two items matters: Chosen takes index 1 as the nicknames.
    ComboBox1->addItem(QStringLiteral("шаблоны для быстрой вставки"));
    ComboBox1->addItem(QStringLiteral("список ников игроков"));
    Label_CountRecord = new QLabel(this);
    Label_CountRecord->setObjectName(QStringLiteral("Label_CountRecord"));
    Label_CountRecord->setGeometry(8, 157, 439, 14);
    Label_CountRecord->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette grey = Label_CountRecord->palette();
    grey.setColor(QPalette::WindowText, ToQColor(clGray));
    Label_CountRecord->setPalette(grey);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 172, 439, 212);
    // A child of the group box, so its position counts from there: (8, 10) falls at (16, 182) in
    // the window.
    ListBox1 = new QListWidget(group);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 10, 423, 194);
    // The view does not take ownership of a delegate; the parent given here is what frees it.
    ListBox1->setItemDelegate(new PatternRowDelegate(ListBox1));
    ListBox1->setUniformItemSizes(true);
    SpeedButton1 =
        WindowButton(this, "SpeedButton1", QStringLiteral("добавить"), QRect(8, 394, 75, 24));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(88, 395, 192, 22);
    Edit1->setValidator(new OneLineValidator(Edit1));
    SpeedButton2 =
        WindowButton(this, "SpeedButton2", QStringLiteral("удалить"), QRect(285, 394, 75, 24));
    SpeedButton3 =
        WindowButton(this, "SpeedButton3", QStringLiteral("закрыть окно"), QRect(365, 394, 82, 24));

    PopupMenu1 = new QMenu(ListBox1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* n1 = PopupMenu1->addAction(m_services.picture(59), QStringLiteral("редактировать"));
    n1->setObjectName(QStringLiteral("N1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    QAction* n5 = PopupMenu1->addAction(m_services.picture(117), QStringLiteral("копировать"));
    n5->setObjectName(QStringLiteral("N5"));
    QAction* n6 = PopupMenu1->addAction(m_services.picture(116), QStringLiteral("удалить"));
    n6->setObjectName(QStringLiteral("N6"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    QAction* n4 = PopupMenu1->addAction(QStringLiteral("удалить повторяющиеся шаблоны"));
    n4->setObjectName(QStringLiteral("N4"));
    // With this policy the list emits a signal instead of handling the menu itself. The point
    // arrives in viewport coordinates, hence the mapping through the viewport.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });

    // The activated signal comes only from the user's choice, not from setCurrentIndex, so code
    // that changes the index must call ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, &TForm_Pattern::ComboBox1Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_Pattern::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm_Pattern::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm_Pattern::BeginClose);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm_Pattern::ListBox1DblClick);
    connect(n1, &QAction::triggered, this, &TForm_Pattern::ListBox1DblClick);
    connect(n5, &QAction::triggered, this, &TForm_Pattern::N5Click);
    connect(n6, &QAction::triggered, this, &TForm_Pattern::SpeedButton2Click);
    connect(n4, &QAction::triggered, this, &TForm_Pattern::N4Click);
    // FormClose: the main window reads both lists back from their files.
    connect(this, &QDialog::finished, this, [this] {
        // The callback may be left empty, and calling an empty std::function would throw.
        if (m_services.loadSettings)
            m_services.loadSettings();
    });
    // Each lower() puts its widget beneath all its siblings, so the bevel, lowered last, ends at
    // the very bottom with the picture just above it and the captions over both.
    image2->lower();
    zkBevel1->lower();
}

// Any index other than 1, including -1 for no choice, means the templates.
QuickListStore::Kind TForm_Pattern::Chosen() const {
    return ComboBox1->currentIndex() == 1 ? QuickListStore::Kind::Nicknames
                                          : QuickListStore::Kind::Templates;
}

// Keeps the list box's order, so an index into the result is also a row number there.
std::vector<Text> TForm_Pattern::Rows() const {
    std::vector<Text> rows;
    rows.reserve(static_cast<size_t>(ListBox1->count()));
    for (int i = 0; i < ListBox1->count(); ++i)
        rows.push_back(Cp1251::FromUnicode(ListBox1->item(i)->text()));
    return rows;
}

// Changes only the display and writes nothing. Clearing the list also drops the current row and
// the selection.
void TForm_Pattern::ShowRows(const std::vector<Text>& rows) {
    ListBox1->clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const Text& row : rows)
        texts.append(Cp1251::ToUnicode(row));
    ListBox1->addItems(texts);
    UpdateCount();
}

void TForm_Pattern::UpdateCount() {
    Label_CountRecord->setText(QStringLiteral("шаблонов: %1").arg(ListBox1->count()));
}

void TForm_Pattern::ChooseTemplates() {
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
}

// After a failed read, `rows` is still empty, so the error box is followed by an empty list and
// not by the rows of the previous choice.
void TForm_Pattern::ComboBox1Change() {
    std::vector<Text> rows;
    try {
        rows = m_services.lists.ReadFile(Chosen());
    } catch (const FileError& e) {
        m_services.dialogs.ShowError(e.Report());
    }
    ShowRows(rows);
}

// Only FileError is turned into a message and false; any other exception passes to the caller.
bool TForm_Pattern::Store(std::vector<Text> rows) {
    try {
        m_services.lists.Replace(Chosen(), std::move(rows));
    } catch (const FileError& e) {
        m_services.dialogs.ShowError(e.Report());
        return false;
    }
    return true;
}

void TForm_Pattern::PrepareOnShow() {
    Edit1->clear();
    Edit1->setFocus(); // a new entry can be typed at once
}

void TForm_Pattern::SpeedButton1Click() {
    PlayCue(Cue::SELECT); // always, before any test
    const QString typed = Edit1->text();
    if (typed.isEmpty())
        return;
    // An empty result ends the click with the typed text left in the field.
    const auto field = FieldText(typed, m_services.dialogs);
    if (!field)
        return;
    const Text& entry = *field;
    // The repeat is looked for in the store's list, then separately in the visible rows to find
    // the one to highlight; if it is not among them, the selection stays as it was.
    if (QuickLists::FindEqual(m_services.lists.Entries(Chosen()), entry)) {
        m_services.dialogs.Message(typed + QStringLiteral(" уже есть в базе"), QString(),
                                   DialogIcon::None, DialogButtons::Ok);
        if (const auto row = QuickLists::FindEqual(Rows(), entry))
            ListBox1->setCurrentRow(static_cast<int>(*row));
        return;
    }
    // The new row is added to a copy and stored first, so a failed write leaves both the list box
    // and the typed text unchanged.
    std::vector<Text> rows = Rows();
    rows.push_back(entry);
    if (!Store(std::move(rows)))
        return;
    ListBox1->addItem(typed);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    Edit1->clear();
    if (m_services.saveSettings && !m_services.saveSettings())
        return;
    UpdateCount();
}

void TForm_Pattern::SpeedButton2Click() {
    QListWidgetItem* item = ListBox1->currentItem();
    // An item can be current without being selected, so both are checked before anything is
    // deleted.
    if (!item || !item->isSelected())
        return;
    PlayCue(Cue::SELECT);
    const QString question = QStringLiteral("Удалить шаблон \"%1\"?").arg(item->text());
    if (m_services.dialogs.Message(question, QString(), DialogIcon::Information,
                                   DialogButtons::YesNo) != DialogResult::Yes)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here. It has to leave the
    // list before Rows() collects what is to be stored.
    delete ListBox1->takeItem(ListBox1->row(item));
    Store(Rows());
    UpdateCount();
}

// Serves both the double click and the menu's edit command, so it works on the current item. Of an
// answer "a\r\nb" only "a" is kept.
void TForm_Pattern::ListBox1DblClick() {
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    QString text = item->text();
    // Cancelled, the dialog gives back the text it started with.
    m_services.dialogs.InputQuery(QStringLiteral("Редактирование шаблона"), QString(), text);
    // An entry is one line: only the first line of the answer is taken.
    text = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    // FieldText is used here only as a test: if it yields nothing, the row and the stored list
    // stay as they were.
    if (!FieldText(text, m_services.dialogs))
        return;
    item->setText(text);
    Store(Rows());
}

void TForm_Pattern::N5Click() {
    QListWidgetItem* item = ListBox1->currentItem();
    if (item && item->isSelected())
        m_services.clipboard.SetText(Cp1251::FromUnicode(item->text()));
}

void TForm_Pattern::N4Click() {
    // Counted before ShowRows refills the list box, or the difference would be lost: 5 rows
    // reduced to 3 are reported as 2 removed. The report appears only after a successful write.
    const size_t before = static_cast<size_t>(ListBox1->count());
    const std::vector<Text> kept = QuickLists::WithoutRepeats(Rows());
    ShowRows(kept);
    if (!Store(kept))
        return;
    UpdateCount();
    m_services.dialogs.Message(
        QStringLiteral("Было удалено: %1 дубликатов шаблонов").arg(before - kept.size()), QString(),
        DialogIcon::Information, DialogButtons::Ok);
}
