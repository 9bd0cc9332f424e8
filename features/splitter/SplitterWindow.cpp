/*
 * Shows the parts of a cut text in a tool window beside the main one and passes on what the user
 * asks for, without cutting or copying anything itself. ShowParts() writes each part's figures
 * into list items under the roles below, and the delegate paints the rows from them. Changes in
 * the limit, numbering and prefix fields all end in one OptionsChanged signal, after which the
 * receiver reads the fields through the getters. A click on a row's button, an activated row and
 * Space all end in CopyPart with the row's index. The setters emit as typing does, so a caller who
 * wants silence has to block the window's signals.
 */
#include "features/splitter/SplitterWindow.h"

#include "components/Beside.h"
#include "platform/RussianPlural.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Starts at Qt::UserRole to stay clear of the roles Qt uses itself. ShowParts() writes these and
// paint() reads them, so a change of a value's type concerns both.
enum Role { kLength = Qt::UserRole, kLimit, kStart, kCopied };

// A part as one row: its number, its count against the limit, its first characters, and its
// "копировать" button drawn in the row, so that thousands of parts cost no widgets.
class PartDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's parent and so deletes it.
    explicit PartDelegate(QListWidget* list) : QStyledItemDelegate(list), m_list(list) {}

    // Used for both painting and hit testing, so that the place drawn is the place that can be
    // clicked. For a row with right edge 299, top 0 and height 28 the button covers x 199 to 294
    // and y 2 to 25.
    static QRect ButtonRect(const QRect& row) {
        return QRect(row.right() - 100, row.top() + 2, 96, row.height() - 4);
    }

    // The height leaves 12 pixels around the font's: a font of 16 gives rows of 28 and, by
    // ButtonRect(), a button of 24.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(200, option.fontMetrics.height() + 12);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool copied = index.data(kCopied).toBool();
        const bool current = option.state & QStyle::State_Selected;
        const QRect row = option.rect;
        // The painter is shared with the other rows, so the font and pen set here have to be put
        // back by restore() at the end.
        p->save();
        // Copied parts on a pale green; the current one in the selection's colours.
        if (current)
            p->fillRect(row, option.palette.highlight());
        else if (copied)
            p->fillRect(row, QColor(222, 244, 222));
        const QColor ink = current ? option.palette.highlightedText().color()
                                   : option.palette.text().color();
        const int limit = index.data(kLimit).toInt();
        const auto length = index.data(kLength).toLongLong();
        // The 106 pixels kept free on the right hold the button: with a right edge of 299 the text
        // ends at 193 and the button begins at 199.
        QRect text = row.adjusted(6, 0, -106, 0);
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(ink);
        const QString number = QString::number(index.row() + 1);
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, number);
        // The columns move on by the width of a sample text and not of the number drawn, so that
        // the counts stand under each other from row to row.
        text.setLeft(text.left() + option.fontMetrics.horizontalAdvance(QStringLiteral("000")));
        p->setFont(option.font);
        const QString count = QStringLiteral("%1/%2").arg(length).arg(limit);
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, count);
        text.setLeft(text.left() +
                     option.fontMetrics.horizontalAdvance(QStringLiteral("0000/0000 ")));
        // The first characters are grey, except on the current row, where they need the
        // selection's own text colour to be readable.
        p->setPen(current ? ink : QColor(70, 70, 70));
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                    option.fontMetrics.elidedText(index.data(kStart).toString(), Qt::ElideRight,
                                                  text.width()));
        // The button, drawn by the style as a push button would be.
        QStyleOptionButton button;
        button.rect = ButtonRect(row);
        // The caption tells a copied part even on the current row, where the highlight takes the
        // place of the green.
        button.text = copied ? QStringLiteral("скопировано") : QStringLiteral("копировать");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        button.fontMetrics = option.fontMetrics;
        // The list is passed along so that the style can draw for the widget the button appears
        // in.
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, p, m_list);
        p->restore();
    }

    // The button is no widget, so its click is found here, from a left release inside
    // ButtonRect(). Other events return false and are left to the view, which goes on selecting
    // rows as usual.
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                ButtonRect(option.rect).contains(mouse->position().toPoint())) {
                // Sent as the list's own signal, so that the button takes the same path to
                // CopyPart as an activated row.
                emit m_list->itemActivated(m_list->item(index.row()));
                return true;
            }
        }
        return false;
    }

private:
    QListWidget* m_list;
};

} // namespace

// As a tool window with a parent it stays above the main window and is deleted with it. Closing
// merely hides it, since Qt::WA_DeleteOnClose is not set, so the same object can be shown again
// with its fields as they were.
SplitterWindow::SplitterWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), m_main(mainWindow) {
    setObjectName(QStringLiteral("SplitterWindow"));
    setWindowTitle(QStringLiteral("Разбить на сообщения"));
    setAccessibleName(windowTitle());
    resize(340, 420);
    auto* layout = new QVBoxLayout(this);

    auto* limitRow = new QHBoxLayout;
    auto* limitLabel = new QLabel(QStringLiteral("&Лимит:"), this);
    m_limit = new QSpinBox(this);
    m_limit->setObjectName(QStringLiteral("SplitterLimit"));
    // The spin box brings a value outside this range to the nearer end, also one given through
    // SetLimit(), so Limit() is at least 1.
    m_limit->setRange(1, 100000);
    m_limit->setValue(451);
    m_limit->setAccessibleName(QStringLiteral("Лимит символов в одном сообщении"));
    limitLabel->setBuddy(m_limit);
    limitRow->addWidget(limitLabel);
    limitRow->addWidget(m_limit);
    // The game's limits at a click: a gift note, a chat line, a forum topic.
    for (const auto& [limit, name] : {std::pair{201, "подарок"}, std::pair{451, "чат"},
                                      std::pair{4096, "топик"}}) {
        auto* button = new QToolButton(this);
        button->setText(QString::number(limit));
        button->setObjectName(QStringLiteral("SplitterLimit%1").arg(limit));
        button->setToolTip(QString::fromUtf8(name));
        button->setAccessibleName(QStringLiteral("Лимит %1 (%2)").arg(limit).arg(QString::fromUtf8(name)));
        button->setFocusPolicy(Qt::StrongFocus);
        // The limit is copied into the lambda, as the list looped over is gone by the time of a
        // click. A click on the limit already set changes nothing and so emits no OptionsChanged.
        connect(button, &QToolButton::clicked, this, [this, limit = limit] { m_limit->setValue(limit); });
        limitRow->addWidget(button);
    }
    limitRow->addStretch(1);
    layout->addLayout(limitRow);

    m_numbered = new QCheckBox(QStringLiteral("Н&умеровать части: (1/3)"), this);
    m_numbered->setObjectName(QStringLiteral("SplitterNumbered"));
    layout->addWidget(m_numbered);
    auto* prefixRow = new QHBoxLayout;
    auto* prefixLabel = new QLabel(QStringLiteral("&Начало каждой части:"), this);
    m_prefix = new QLineEdit(this);
    m_prefix->setObjectName(QStringLiteral("SplitterPrefix"));
    m_prefix->setAccessibleName(QStringLiteral("Начало каждой части"));
    // Holds for SetPrefix() too: a longer text is cut to its first 100 characters.
    m_prefix->setMaxLength(100);
    prefixLabel->setBuddy(m_prefix);
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(m_prefix, 1);
    layout->addLayout(prefixRow);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("SplitterSummary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_parts = new QListWidget(this);
    m_parts->setObjectName(QStringLiteral("SplitterParts"));
    m_parts->setAccessibleName(QStringLiteral("Части"));
    m_parts->setItemDelegate(new PartDelegate(m_parts));
    // Lets the view measure one row for all, which sizeHint() allows because its result doesn't
    // depend on the index.
    m_parts->setUniformItemSizes(true);
    // For the Space key, which the list would otherwise take for itself.
    m_parts->installEventFilter(this);
    layout->addWidget(m_parts, 1);

    auto* buttons = new QHBoxLayout;
    m_copyNext = new QPushButton(QStringLiteral("Копировать &следующую"), this);
    m_copyNext->setObjectName(QStringLiteral("SplitterCopyNext"));
    m_copyNext->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("SplitterClose"));
    close->setAutoDefault(false);
    buttons->addWidget(m_copyNext);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Connected after the starting values are set, so building the window emits no OptionsChanged.
    connect(m_limit, &QSpinBox::valueChanged, this, &SplitterWindow::OptionsChanged);
    connect(m_numbered, &QCheckBox::toggled, this, &SplitterWindow::OptionsChanged);
    connect(m_prefix, &QLineEdit::textChanged, this, &SplitterWindow::OptionsChanged);
    connect(m_parts, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit CopyPart(m_parts->row(item)); });
    connect(m_copyNext, &QPushButton::clicked, this, &SplitterWindow::CopyNext);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Brings the list to one item per part and rewrites each item. The number of copied parts is
// counted from the rows and named only when there are some.
void SplitterWindow::ShowParts(const QString& what, int64_t limit, const std::vector<Row>& rows) {
    const auto count = static_cast<int64_t>(rows.size());
    const auto copied = std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.copied; });
    QString summary = QStringLiteral("%1: %2 %3")
                          .arg(what)
                          .arg(count)
                          .arg(QString::fromUtf8(RussianPlural(count, "часть", "части", "частей")));
    if (copied > 0)
        summary += QStringLiteral(", скопировано %1").arg(copied);
    m_summary->setText(summary);
    // Takes off the red that ShowError() may have left; the list it disabled is enabled again
    // below.
    m_summary->setStyleSheet(QString());
    m_parts->setEnabled(true);
    // Rows kept where they are, so that the current one and the scroll stay put while typing.
    while (m_parts->count() > count)
        delete m_parts->takeItem(m_parts->count() - 1);
    // takeItem() hands over the item, hence the delete above. From 5 rows to 3, rows 4 and 3 go;
    // from 3 to 5, two empty items are added and filled below.
    while (m_parts->count() < count)
        m_parts->addItem(new QListWidgetItem);
    // Items are reused, so each role is written for each row; one left out would show the figures
    // of an earlier cut.
    for (int i = 0; i < count; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        QListWidgetItem* item = m_parts->item(i);
        item->setData(kLength, static_cast<qlonglong>(row.length));
        item->setData(kLimit, static_cast<int>(limit));
        item->setData(kStart, row.start);
        item->setData(kCopied, row.copied);
        // What a screen reader says of the row.
        item->setText(QStringLiteral("Часть %1 из %2, %3 из %4 символов, %5: %6")
                          .arg(i + 1)
                          .arg(count)
                          .arg(row.length)
                          .arg(limit)
                          .arg(row.copied ? QStringLiteral("скопирована")
                                          : QStringLiteral("не скопирована"),
                               row.start));
    }
    // Off when the text gave no parts, for instance when it holds only blanks.
    m_copyNext->setEnabled(count > 0);
}

// The rows are removed, so that none of an earlier cut can be copied while the error stands. The
// current row and the scroll are lost with them.
void SplitterWindow::ShowError(const QString& what, const QString& error) {
    // Both texts go into one arg() call: a "%2" inside the first is then left as it is and not
    // replaced by the second.
    m_summary->setText(QStringLiteral("%1: %2").arg(what, error));
    m_summary->setStyleSheet(QStringLiteral("color: #b00000"));
    m_parts->clear();
    m_parts->setEnabled(false);
    m_copyNext->setEnabled(false);
}

int SplitterWindow::Limit() const {
    return m_limit->value();
}

// A value that differs emits OptionsChanged, as if the user had typed it.
void SplitterWindow::SetLimit(int limit) {
    m_limit->setValue(limit);
}

bool SplitterWindow::Numbered() const {
    return m_numbered->isChecked();
}

void SplitterWindow::SetNumbered(bool on) {
    m_numbered->setChecked(on);
}

QString SplitterWindow::Prefix() const {
    return m_prefix->text();
}

void SplitterWindow::SetPrefix(const QString& prefix) {
    m_prefix->setText(prefix);
}

// Without a main window or any screen the window stays where it is.
void SplitterWindow::Follow() {
    if (!m_main)
        return;
    const QScreen* screen = m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Frames are used on both sides, title bars included, because move() places the frame's corner
    // and not the contents. The available geometry leaves out the taskbar.
    move(PlaceBeside(m_main->frameGeometry(), frameGeometry().size(), screen->availableGeometry(),
                     Side::Left, kGap));
}

// The close button, Escape and the title bar all come through here, which makes Closed the one
// signal for the end of the work.
void SplitterWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    emit Closed();
}

// Each showing puts the window beside the main one again, wherever it had been dragged before.
void SplitterWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Follow();
}

// Reached when the focused field or list has not used the key itself. Escape with a modifier is
// passed on.
void SplitterWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool SplitterWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space copies the current part, as Enter does.
    if (watched == m_parts && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            m_parts->currentRow() >= 0) {
            // Returning true keeps the key from the list. Without a current row the index would be
            // -1, so Space then goes on to the list.
            emit CopyPart(m_parts->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
