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

// A pause in typing long enough to cut again; the cuts move with the text in between.
constexpr int kCutAfterMs = 150;

// The first characters of a part as its row shows them: one line, tags and all.
QString StartOf(TextView piece) {
    Text start(piece.substr(0, 120));
    std::replace(start.begin(), start.end(), '\r', ' ');
    std::replace(start.begin(), start.end(), '\n', ' ');
    return Cp1251::ToUnicode(start);
}

// An offset after an edit: moved with what follows the edit, or to the edit's start when the
// edit took away what it pointed into.
int64_t Moved(int64_t offset, const TextEdit& edit) {
    if (offset <= edit.offset)
        return offset;
    if (offset >= edit.offset + edit.removed)
        return offset + edit.inserted - edit.removed;
    return edit.offset;
}

} // namespace

SplitterFeature::SplitterFeature(FeatureHost& host)
    : Feature(host), m_window(new SplitterWindow(&host.window)) {
    host.commands.Add({.name = "ActionSplitMessages",
                       .category = "Текст",
                       .caption = "разбить на сообщения",
                       .key = QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_M),
                       .menu = FeatureMenu::Text,
                       .separatorBefore = true,
                       .run = [this] { Toggle(); },
                       .checkedWhen = [this] { return m_open; }});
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
    // The next part's key works in the splitter's window too.
    m_window->addAction(next);
    m_window->CopyNextButton()->setToolTip(next->shortcut().toString(QKeySequence::NativeText));

    m_cutLater.setSingleShot(true);
    m_cutLater.setInterval(kCutAfterMs);
    connect(&m_cutLater, &QTimer::timeout, this, [this] { this->host.guard.Run([this] { CutAgain(); }); });
    connect(&host.text, &TextModel::Changed, this, &SplitterFeature::FollowEdits);
    connect(m_window, &SplitterWindow::OptionsChanged, this, [this] {
        this->host.guard.Run([this] {
            StoreOptions();
            CutAgain();
        });
    });
    connect(m_window, &SplitterWindow::CopyPart, this, [this](int part) {
        this->host.guard.Run([&] { CopyPart(static_cast<size_t>(part)); });
    });
    connect(m_window, &SplitterWindow::CopyNext, this,
            [this] { this->host.guard.Run([this] { CopyNext(); }); });
    connect(m_window, &SplitterWindow::Closed, this, [this] { Close(); });
    host.editor.AddLineMarker(this);
    host.window.installEventFilter(this);
}

SplitterFeature::~SplitterFeature() {
    host.editor.RemoveLineMarker(this);
}

void SplitterFeature::WindowShown() {
    host.settings.Load(SplitterSettings::kRows);
    const QSignalBlocker quiet(m_window); // applying stores nothing
    m_window->SetNumbered(host.settings.Get(SplitterSettings::kNumbered));
    m_window->SetPrefix(host.settings.Get(SplitterSettings::kPrefix));
}

void SplitterFeature::Closing() {
    if (m_open)
        m_window->hide();
}

bool SplitterFeature::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_open)
        m_window->Follow();
    return Feature::eventFilter(watched, event);
}

void SplitterFeature::Toggle() {
    const bool selection = host.text.HasSelection() && !host.text.ColumnSelection();
    if (m_open && !selection) {
        m_window->close();
        host.editor.setFocus(Qt::OtherFocusReason);
        return;
    }
    Open(selection);
    m_window->activateWindow();
    m_window->PartsList()->setFocus(Qt::OtherFocusReason);
}

void SplitterFeature::Open(bool onSelection) {
    m_onSelection = onSelection;
    if (onSelection) {
        m_from = host.text.SelStart();
        m_to = host.text.SelEnd();
    }
    if (!m_open) {
        const QSignalBlocker quiet(m_window);
        m_window->SetLimit(static_cast<int>(SmallestCheckedLimit()));
    }
    m_copied.clear();
    m_open = true;
    CutAgain();
    m_window->show();
    m_window->raise();
    host.commands.StatesChanged();
}

void SplitterFeature::Close() {
    m_open = false;
    m_cutLater.stop();
    m_result = {};
    m_cuts.clear();
    m_copied.clear();
    host.editor.viewport()->update();
    host.commands.StatesChanged();
}

int64_t SplitterFeature::SmallestCheckedLimit() const {
    // The rows are the count's; read here as it keeps them.
    const SettingsStore& settings = host.settings;
    for (const auto& [row, limit] : {std::pair{&CountSettings::kGift, kGiftLimit.limit},
                                     std::pair{&CountSettings::kChat, kChatLimit.limit},
                                     std::pair{&CountSettings::kForum, kForumLimit.limit}})
        if (settings.Get(*row))
            return limit;
    return kChatLimit.limit;
}

QString SplitterFeature::What() const {
    if (!m_onSelection)
        return QStringLiteral("Весь текст");
    const int64_t first = host.text.PosOf(m_from).line + 1, last = host.text.PosOf(m_to).line + 1;
    return first == last ? QStringLiteral("Выделение в строке %1").arg(first)
                         : QStringLiteral("Выделение, строки %1–%2").arg(first).arg(last);
}

void SplitterFeature::FollowEdits(const ModelChange& change) {
    if (!m_open || !change.TextChanged())
        return;
    if (change.reset) {
        m_onSelection = false;
        m_cuts.clear();
    }
    for (const TextEdit& edit : change.edits) {
        for (int64_t& cut : m_cuts)
            cut = Moved(cut, edit);
        if (m_onSelection) {
            // An edit at the range's start or inside it belongs to it, one at its end does not.
            if (edit.offset < m_from)
                m_from = Moved(m_from, edit);
            if (edit.offset < m_to)
                m_to = edit.offset + edit.removed <= m_to ? m_to + edit.inserted - edit.removed
                                                          : edit.offset + edit.inserted;
        }
    }
    if (m_onSelection && m_to <= m_from)
        m_onSelection = false; // the selection's text is gone: the whole text, then
    host.editor.viewport()->update();
    m_cutLater.start();
}

const MessageSplit::Result& SplitterFeature::Parts() {
    if (m_cutLater.isActive())
        CutAgain();
    return m_result;
}

void SplitterFeature::CutAgain() {
    m_cutLater.stop();
    if (!m_open)
        return;
    const Text text = m_onSelection ? host.text.Lines().Range(m_from, m_to) : host.text.GetText();
    const int64_t base = m_onSelection ? m_from : 0;
    MessageSplit::Options options;
    options.limit = m_window->Limit();
    options.numbered = m_window->Numbered();
    options.prefix = Cp1251::FromUnicode(m_window->Prefix());
    MessageSplit::Result result = MessageSplit::Split(text, options);
    // A part copied before keeps its mark while the edit left it as it was.
    std::vector<bool> copied(result.parts.size(), false);
    for (size_t i = 0; i < copied.size() && i < m_result.parts.size(); ++i)
        copied[i] = i < m_copied.size() && m_copied[i] && m_result.parts[i].text == result.parts[i].text;
    m_result = std::move(result);
    m_copied = std::move(copied);
    m_cuts.clear();
    for (size_t i = 1; i < m_result.parts.size(); ++i)
        m_cuts.push_back(base + m_result.parts[i].from);
    ShowParts();
    host.editor.viewport()->update();
}

void SplitterFeature::ShowParts() {
    if (!m_result.error.isEmpty()) {
        m_window->ShowError(What(), m_result.error);
        return;
    }
    // A row starts after the prefix, which every part shares.
    const size_t prefix = Cp1251::FromUnicode(m_window->Prefix()).size();
    std::vector<SplitterWindow::Row> rows;
    rows.reserve(m_result.parts.size());
    for (size_t i = 0; i < m_result.parts.size(); ++i) {
        const MessageSplit::Part& part = m_result.parts[i];
        rows.push_back({part.Length(),
                        StartOf(TextView(part.text).substr(std::min(part.text.size(), prefix))),
                        m_copied[i]});
    }
    m_window->ShowParts(What(), m_window->Limit(), rows);
}

void SplitterFeature::CutsOf(int64_t line, std::vector<LineMarker::Cut>& out) {
    if (!m_open || m_cuts.empty())
        return;
    const int64_t start = host.text.OffsetOf({line, 0});
    const int64_t end = start + host.text.Lines().LineLength(line);
    auto it = std::lower_bound(m_cuts.begin(), m_cuts.end(), start);
    for (; it != m_cuts.end() && *it <= end; ++it)
        out.push_back({*it - start, QStringLiteral("часть %1").arg(it - m_cuts.begin() + 2)});
}

void SplitterFeature::CopyPart(size_t part) {
    const MessageSplit::Result& result = Parts();
    if (part >= result.parts.size())
        return;
    host.clipboard.SetText(result.parts[part].text);
    m_copied[part] = true;
    ShowParts();
    m_window->PartsList()->setCurrentRow(static_cast<int>(part));
    host.status.ShowNotice(QStringLiteral("часть %1 из %2 скопирована")
                               .arg(part + 1)
                               .arg(result.parts.size()));
}

void SplitterFeature::CopyNext() {
    if (!m_open) {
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
    auto next = std::find(m_copied.begin(), m_copied.end(), false);
    if (next == m_copied.end()) { // all sent: round again from the first
        std::fill(m_copied.begin(), m_copied.end(), false);
        next = m_copied.begin();
    }
    CopyPart(static_cast<size_t>(next - m_copied.begin()));
}

void SplitterFeature::CopyForGame() {
    const bool selection = host.text.HasSelection();
    const GameCopy::Copy copy = GameCopy::Prepare(selection ? host.text.SelText() : host.text.GetText());
    if (copy.text.empty()) {
        host.status.ShowNotice(QStringLiteral("нечего копировать"));
        return;
    }
    const int64_t limit = SmallestCheckedLimit();
    const bool limited = host.settings.Get(CountSettings::kGift) ||
                         host.settings.Get(CountSettings::kChat) ||
                         host.settings.Get(CountSettings::kForum);
    if (limited && static_cast<int64_t>(copy.text.size()) > limit) {
        // Too long for one message: the parts instead.
        Open(selection && !host.text.ColumnSelection());
        m_window->activateWindow();
        m_window->PartsList()->setFocus(Qt::OtherFocusReason);
        host.status.ShowNotice(QStringLiteral("длиннее %1 символов: текст разбит на сообщения, "
                                              "копируйте по частям")
                                   .arg(limit));
        return;
    }
    host.clipboard.SetText(copy.text);
    host.status.ShowNotice(GameCopy::Said(copy));
}

void SplitterFeature::StoreOptions() {
    host.settings.Set(SplitterSettings::kNumbered, m_window->Numbered());
    // Quoted, so that the blanks at its ends come back: the reading takes the quotes off.
    host.settings.Set(SplitterSettings::kPrefix, '"' + m_window->Prefix() + '"');
    host.settings.Save(SplitterSettings::kRows);
}
