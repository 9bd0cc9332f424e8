/*
 * Ties the cutting of messages to the menu commands, the settings, the clipboard and the
 * splitter's window. Open() starts the LiveSplit with options read from the window's fields; its
 * Cut signal leads to ShowParts(), which turns the parts into rows. A change in the fields comes
 * back as OptionsChanged, is stored and handed to the split again. Whether the splitter is open is
 * asked of the running split and not of the window's visibility, so the two have to be started and
 * stopped together. The copied marks live in the split as well.
 */
#include "features/splitter/SplitterFeature.h"

#include "components/StatusLine.h"
#include "features/count/CharacterCount.h"
#include "features/count/CountSettings.h"
#include "features/splitter/GameCopy.h"
#include "features/splitter/SplitterSettings.h"
#include "features/splitter/SplitterWindow.h"
#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/Guarded.h"

#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// The first characters of a part as its row shows them: one line, tags and all.
QString StartOf(TextView piece) {
    // At most 120 characters, so a long part costs a row no more than a short one. In cp1251 a
    // character is one byte, so the cut can't split a letter. A CR LF pair becomes two blanks.
    Text start(piece.substr(0, 120));
    std::replace(start.begin(), start.end(), '\r', ' ');
    std::replace(start.begin(), start.end(), '\n', ' ');
    return Cp1251::ToUnicode(start);
}

} // namespace

SplitterFeature::SplitterFeature(FeatureHost& host)
    : Feature(host), m_split(host.editor) {
    host.commands.Add({.name = "ActionSplitMessages",
                       .category = "Текст",
                       .caption = "разбить на сообщения",
                       .key = QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_M),
                       .menu = FeatureMenu::Text,
                       .separatorBefore = true,
                       .run = [this] { Toggle(); },
                       .checkedWhen = [this] { return IsOpen(); }});
    // The action is kept in m_next because Window() adds the same one to the splitter's window and
    // shows its shortcut in a tooltip.
    QAction* next = host.commands.Add({.name = "ActionCopyNextPart",
                                       .category = "Текст",
                                       .caption = "копировать следующую часть",
                                       .key = QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_K),
                                       .menu = FeatureMenu::Text,
                                       .run = [this] { CopyNext(); }});
    host.commands.Add({.name = "ActionCopyForGame",
                       .category = "Правка",
                       .caption = "Копировать для игры",
                       .key = QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_G),
                       .menu = FeatureMenu::Edit,
                       .separatorBefore = true,
                       .run = [this] { CopyForGame(); }});
    m_next = next;
    connect(&m_split, &LiveSplit::Cut, this, [this] { ShowParts(); });
    // Moves and resizes of the main window reach eventFilter() through this.
    host.window.installEventFilter(this);
}

// The window isn't deleted here: it is a child of the main window, which owns it.
SplitterFeature::~SplitterFeature() = default;

SplitterWindow* SplitterFeature::Window() {
    // Made when first wanted: nothing of it costs the start.
    if (m_window)
        return m_window;
    m_window = new SplitterWindow(&host.window);
    {
        const QSignalBlocker quiet(m_window); // applying stores nothing
        m_window->SetNumbered(host.settings.Get(SplitterSettings::kNumbered));
        m_window->SetPrefix(host.settings.Get(SplitterSettings::kPrefix));
    }
    // The next part's key works in the splitter's window too.
    m_window->addAction(m_next);
    m_window->CopyNextButton()->setToolTip(m_next->shortcut().toString(QKeySequence::NativeText));

    // Connected after the stored values are in the fields. Both steps read the fields afresh, so
    // the signal needs to carry no values.
    connect(m_window, &SplitterWindow::OptionsChanged, this, [this] {
        this->host.guard.Run([this] {
            StoreOptions();
            m_split.SetOptions(Options());
        });
    });
    // A row of -1 turns into the largest size_t here and is dropped by the range check in
    // CopyPart().
    connect(m_window, &SplitterWindow::CopyPart, this, [this](int part) {
        this->host.guard.Run([&] { CopyPart(static_cast<size_t>(part)); });
    });
    connect(m_window, &SplitterWindow::CopyNext, this,
            [this] { this->host.guard.Run([this] { CopyNext(); }); });
    // Closed comes from the window's closeEvent, so each way of closing the window stops the
    // split; a plain hide() does not come through here.
    connect(m_window, &SplitterWindow::Closed, this, [this] {
        m_split.Stop();
        this->host.commands.StatesChanged();
    });
    return m_window;
}

// The rows have to be loaded before Window() is first called, since it reads them once, when it
// fills the new window's fields.
void SplitterFeature::WindowShown() {
    host.settings.Load(SplitterSettings::kRows);
}

// Hides without a close event, so Closed is not emitted and the split is not stopped by this.
// IsOpen() is asked first so that a window never used is not made just to be hidden.
void SplitterFeature::Closing() {
    if (IsOpen())
        Window()->hide();
}

// IsOpen() is tested before Window(), otherwise the first move of the main window would create the
// splitter's. The event is watched and not consumed: the base class decides what is returned.
bool SplitterFeature::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && IsOpen())
        Window()->Follow();
    return Feature::eventFilter(watched, event);
}

// Open with nothing selected: closes and gives the focus back to the editor. Open with a
// selection: stays open and cuts that selection instead. Closed: opens. A column selection counts
// as none, so it leads to the whole text.
void SplitterFeature::Toggle() {
    const bool selection = host.text.HasSelection() && !host.text.ColumnSelection();
    if (IsOpen() && !selection) {
        Window()->close();
        host.editor.setFocus(Qt::OtherFocusReason);
        return;
    }
    Open(selection);
    Window()->activateWindow();
    Window()->PartsList()->setFocus(Qt::OtherFocusReason);
}

void SplitterFeature::Open(bool onSelection) {
    // Only an opening resets the limit; a new start while open keeps what the user has set in the
    // field. The signals are blocked because the new value would otherwise emit OptionsChanged,
    // which stores and cuts before Start() has been given its range.
    if (!IsOpen()) {
        const QSignalBlocker quiet(Window());
        Window()->SetLimit(static_cast<int>(SmallestCheckedLimit()));
    }
    // Options() reads the limit from the field, so this has to follow SetLimit().
    m_split.Start(onSelection, Options());
    Window()->PartsList()->setCurrentRow(Window()->PartsList()->count() > 0 ? 0 : -1);
    Window()->show();
    Window()->raise();
    host.commands.StatesChanged();
}

// The prefix is converted to cp1251, the form the parts are built in, so that its size is its
// count of characters.
MessageSplit::Options SplitterFeature::Options() {
    MessageSplit::Options options;
    options.limit = Window()->Limit();
    options.numbered = Window()->Numbered();
    options.prefix = Cp1251::FromUnicode(Window()->Prefix());
    return options;
}

int64_t SplitterFeature::SmallestCheckedLimit() const {
    // The rows are the count's; read here as it keeps them.
    const SettingsStore& settings = host.settings;
    // The first checked row wins, so the result is the smallest only while the table stays in
    // ascending order. With chat and forum checked and gift not, the chat limit is returned.
    for (const auto& [row, limit] : {std::pair{&CountSettings::kGift, kGiftLimit.limit},
                                     std::pair{&CountSettings::kChat, kChatLimit.limit},
                                     std::pair{&CountSettings::kForum, kForumLimit.limit}})
        if (settings.Get(*row))
            return limit;
    // Nothing checked: the chat limit serves as the default, so a caller can't tell this case from
    // a checked chat row.
    return kChatLimit.limit;
}

QString SplitterFeature::What() const {
    if (!m_split.OnSelection())
        return QStringLiteral("Весь текст");
    const int64_t first = host.text.PosOf(m_split.From()).line + 1;
    const int64_t last = host.text.PosOf(m_split.To()).line + 1;
    return first == last ? QStringLiteral("Выделение в строке %1").arg(first)
                         : QStringLiteral("Выделение, строки %1–%2").arg(first).arg(last);
}

void SplitterFeature::ShowParts() {
    const MessageSplit::Result& result = m_split.Parts();
    if (!result.error.isEmpty()) {
        Window()->ShowError(What(), result.error);
        return;
    }
    // A row starts after the prefix, which every part shares.
    const size_t prefix = Cp1251::FromUnicode(Window()->Prefix()).size();
    std::vector<SplitterWindow::Row> rows;
    rows.reserve(result.parts.size());
    for (size_t i = 0; i < result.parts.size(); ++i) {
        const MessageSplit::Part& part = result.parts[i];
        // With a prefix of 5 characters a part of 40 is shown from its character 5 on. The minimum
        // keeps the start inside a part shorter than the prefix, whose row is then empty.
        rows.push_back({part.Length(),
                        StartOf(TextView(part.text).substr(std::min(part.text.size(), prefix))),
                        m_split.Copied(i)});
    }
    Window()->ShowParts(What(), Window()->Limit(), rows);
}

// The parts are asked for first, so an index is checked against the present cut; one beyond its
// end does nothing. The mark has to be set before ShowParts(), which reads it for each row.
void SplitterFeature::CopyPart(size_t part) {
    const MessageSplit::Result& result = Parts();
    if (part >= result.parts.size())
        return;
    host.clipboard.SetText(result.parts[part].text);
    m_split.MarkCopied(part);
    ShowParts();
    Window()->PartsList()->setCurrentRow(static_cast<int>(part));
    host.status.ShowNotice(QStringLiteral("часть %1 из %2 скопирована")
                               .arg(part + 1)
                               .arg(result.parts.size()));
}

void SplitterFeature::CopyNext() {
    if (!IsOpen()) {
        // Tested before Open(), so an empty text brings up a notice and no window.
        if (host.text.Lines().TextLength() == 0) {
            host.status.ShowNotice(QStringLiteral("нечего копировать: текст пуст"));
            return;
        }
        Open(host.text.HasSelection() && !host.text.ColumnSelection());
    }
    const MessageSplit::Result& result = Parts();
    if (!result.error.isEmpty()) {
        host.status.ShowNotice(result.error);
        return;
    }
    if (result.parts.empty()) {
        host.status.ShowNotice(QStringLiteral("нечего копировать: в тексте одни пробелы"));
        return;
    }
    // With three parts all copied NextToCopy() has no value; the marks are dropped and the first
    // part, index 0, goes out again.
    if (!m_split.NextToCopy()) // all sent: round again from the first
        m_split.ForgetCopies();
    CopyPart(m_split.NextToCopy().value_or(0));
}

void SplitterFeature::CopyForGame() {
    const bool selection = host.text.HasSelection();
    const GameCopy::Copy copy = GameCopy::Prepare(selection ? host.text.SelText() : host.text.GetText());
    if (copy.text.empty()) {
        host.status.ShowNotice(QStringLiteral("нечего копировать"));
        return;
    }
    const int64_t limit = SmallestCheckedLimit();
    // Asked separately because SmallestCheckedLimit() gives the chat limit even when nothing is
    // checked. With no limit checked a text of any length is copied whole.
    const bool limited = host.settings.Get(CountSettings::kGift) ||
                         host.settings.Get(CountSettings::kChat) ||
                         host.settings.Get(CountSettings::kForum);
    // The prepared text is measured, not the source. At a limit of 451 a text of 451 is still
    // copied whole and one of 452 opens the splitter, leaving the clipboard as it was.
    if (limited && static_cast<int64_t>(copy.text.size()) > limit) {
        // Too long for one message: the parts instead.
        Open(selection && !host.text.ColumnSelection());
        Window()->activateWindow();
        Window()->PartsList()->setFocus(Qt::OtherFocusReason);
        host.status.ShowNotice(QStringLiteral("длиннее %1 символов: текст разбит на сообщения, "
                                              "копируйте по частям")
                                   .arg(limit));
        return;
    }
    host.clipboard.SetText(copy.text);
    host.status.ShowNotice(GameCopy::Said(copy));
}

// Runs at each OptionsChanged, so at each letter typed into the prefix, and also when only the
// limit has changed, which is not among the saved rows.
void SplitterFeature::StoreOptions() {
    host.settings.Set(SplitterSettings::kNumbered, Window()->Numbered());
    // Quoted, so that the blanks at its ends come back: the reading takes the quotes off.
    host.settings.Set(SplitterSettings::kPrefix, '"' + Window()->Prefix() + '"');
    host.settings.Save(SplitterSettings::kRows);
}
