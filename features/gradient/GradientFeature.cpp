/*
 * Offers a gradient over the selection through a window, and shows on the status line what the
 * colour alternation panel's command would add. Changes of the text or the options start
 * zero-delay timers, whose handlers compute the result afresh: one fills the window's preview,
 * price and buttons, the other writes the status part. Applying computes the gradient once more
 * and replaces the selection. The level cap in m_levels ties the window's actions together: zero
 * means no cap, compacting lowers it, and opening the window or changing an option clears it.
 */
#include "features/gradient/GradientFeature.h"

#include "components/StatusLine.h"
#include "editor/EditorView.h"
#include "features/count/CharacterCount.h"
#include "features/count/CountSettings.h"
#include "features/gradient/GradientSettings.h"
#include "features/gradient/GradientWindow.h"
#include "features/preview/PreviewWindow.h"
#include "markup/ColorAlternation.h"
#include "markup/Palette.h"
#include "markup/PaletteColors.h"
#include "markup/PreviewRender.h"
#include "panels/EveryWordPanel.h"
#include "platform/Dialogs.h"
#include "platform/Guarded.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

namespace {

// Gives the palette index of a name, or -1 when the palette has none, so callers must check before
// indexing.
int IndexOf(const QString& name) {
    for (size_t k = 0; k < Palette::kNames.size(); ++k)
        if (name.compare(QLatin1String(Palette::kNames[k].data(),
                                       static_cast<qsizetype>(Palette::kNames[k].size())),
                         Qt::CaseInsensitive) == 0)
            return static_cast<int>(k);
    return -1;
}

// Dialogs never shown: the price is worked out only where the panel's command would not ask.
class NoDialogs : public Dialogs {
public:
    DialogResult Message(const QString&, const QString&, DialogIcon, DialogButtons) override {
        return {};
    }
    void ShowError(const QString&) override {}
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
};

} // namespace

GradientFeature::GradientFeature(FeatureHost& host) : Feature(host), m_part(host.status.AddPart()) {
    host.commands.Add({.name = "ActionGradient",
                       .category = "Текст",
                       .caption = "плавный переход цвета",
                       .key = QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_J),
                       .menu = FeatureMenu::Text,
                       .separatorBefore = true,
                       .run = [this] { Open(); }});
    // Starting a running single-shot timer only restarts it, so a burst of changes ends in one
    // recomputation, made once control is back in the event loop.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this,
            [this] { this->host.guard.Run([this] { Refresh(); }); });
    connect(&host.text, &TextModel::Changed, this, [this] {
        // A hidden window is left stale on purpose; Open refreshes it before showing it.
        if (m_window && m_window->isVisible())
            m_refresh.start();
        if (m_alternation)
            m_alternationRefresh.start();
    });
    m_alternationRefresh.setSingleShot(true);
    m_alternationRefresh.setInterval(0);
    connect(&m_alternationRefresh, &QTimer::timeout, this,
            [this] { this->host.guard.Run([this] { RefreshAlternationPrice(); }); });
}

GradientFeature::~GradientFeature() = default;

// Never returns null, and any caller may be the one that creates the window. The stored options
// are read only at that moment, so they must have been loaded by then.
GradientWindow* GradientFeature::Window() {
    // Made when first wanted: its 129 swatches cost the start nothing.
    if (m_window)
        return m_window;
    m_window = new GradientWindow(&host.window, host.palette);
    {
        const QSignalBlocker quiet(m_window); // applying stores nothing
        // Names the palette does not know are dropped and the order of the rest is kept. Fewer
        // than two may remain, in which case Refresh asks for more colours.
        std::vector<int> stops;
        for (const QString& name :
             host.settings.Get(GradientSettings::kStops).split(QLatin1Char(',')))
            if (const int k = IndexOf(name.trimmed()); k >= 0)
                stops.push_back(k);
        m_window->SetStops(stops);
        m_window->SetByWords(host.settings.Get(GradientSettings::kByWords));
        m_window->SetSkipSpaces(host.settings.Get(GradientSettings::kSkipSpaces));
    }
    connect(m_window, &GradientWindow::OptionsChanged, this, [this] {
        // A cap found by compacting belongs to the old options; kept, it would needlessly coarsen
        // the new gradient.
        m_levels = 0;
        this->host.guard.Run([this] { StoreOptions(); });
        m_refresh.start();
    });
    connect(m_window, &GradientWindow::Compact, this,
            [this] { this->host.guard.Run([this] { Compact(); }); });
    connect(m_window, &GradientWindow::Apply, this,
            [this] { this->host.guard.Run([this] { Apply(); }); });
    return m_window;
}

void GradientFeature::WindowShown() {
    host.settings.Load(GradientSettings::kRows);
}

void GradientFeature::StartFinished() {
    m_started = true;
    WatchAlternation();
}

void GradientFeature::PanelsMade() {
    // Before the start has finished this does nothing, as StartFinished looks for the panel
    // itself.
    if (m_started)
        WatchAlternation();
}

void GradientFeature::Open() {
    m_levels = 0;
    Refresh();
    Window()->show();
    Window()->raise();
    Window()->activateWindow();
    Window()->Swatches()->setFocus(Qt::OtherFocusReason);
}

Gradient::Options GradientFeature::Options() {
    Gradient::Options options;
    options.stops = Window()->Stops();
    options.byWords = Window()->ByWords();
    options.skipSpaces = Window()->SkipSpaces();
    options.levels = m_levels;
    return options;
}

std::optional<Gradient::Result> GradientFeature::Result() {
    const TextModel& text = host.text;
    // A gradient needs one continuous selection and two stops. Callers get no result otherwise,
    // and Refresh tells the user which of the two is lacking.
    if (!text.HasSelection() || text.ColumnSelection() || Window()->Stops().size() < 2)
        return std::nullopt;
    return Gradient::Apply(text.SelText(), Options(), Gradient::RgbOf(host.palette.Colors()));
}

std::optional<int64_t> GradientFeature::Limit() const {
    const SettingsStore& settings = host.settings;
    // The pairs must stay in ascending order: the first checked one is returned, which makes it
    // the smallest. With 451 and 4096 checked the answer is 451.
    for (const auto& [row, limit] : {std::pair{&CountSettings::kGift, kGiftLimit.limit},
                                     std::pair{&CountSettings::kChat, kChatLimit.limit},
                                     std::pair{&CountSettings::kForum, kForumLimit.limit}})
        if (settings.Get(*row))
            return limit;
    return std::nullopt;
}

// The addition is set against the whole text, not just the selection. A text of 190 characters
// gaining 24 reads "+24 символов, всего 214 из 201" when 201 is the limit, and sets over; without
// a limit over is false.
QString GradientFeature::PriceText(int64_t added, const char* what, bool& over) const {
    const int64_t total = host.text.Lines().TextLength() + added;
    const std::optional<int64_t> limit = Limit();
    over = limit && total > *limit;
    QString price = QStringLiteral("%1+%2 символов, всего %3")
                        .arg(QString::fromUtf8(what))
                        .arg(added)
                        .arg(total);
    if (limit)
        price += QStringLiteral(" из %1").arg(*limit);
    return price;
}

void GradientFeature::Refresh() {
    const std::optional<Gradient::Result> result = Result();
    if (!result) {
        Window()->Preview()->SetLines({}, 0);
        Window()->ShowPrice(Window()->Stops().size() < 2
                                ? QStringLiteral("выберите хотя бы два цвета")
                                : QStringLiteral("выделите текст, который раскрасить"),
                            false);
        // Both buttons need a result to work on, so they stay disabled until a later refresh finds
        // one.
        Window()->ApplyButton()->setEnabled(false);
        Window()->CompactButton()->setEnabled(false);
        return;
    }
    Window()->Preview()->SetLines(RenderPreview(result->text), 0);
    bool over = false;
    const int64_t added = result->Added(host.text.SelText());
    const QString price = PriceText(added, "", over);
    Window()->ShowPrice(price, over);
    Window()->ApplyButton()->setEnabled(true);
    // Offered while the result does not fit and fewer steps are possible.
    Window()->CompactButton()->setEnabled(over && result->levels > 2);
}

void GradientFeature::Compact() {
    const std::optional<Gradient::Result> now = Result();
    if (!now || now->levels <= 2)
        return;
    // Fewer steps, until the output is shorter than it is now.
    const std::vector<uint32_t> rgb = Gradient::RgbOf(host.palette.Colors());
    const Text source = host.text.SelText();
    Gradient::Options options = Options();
    // Starts at three quarters of the present levels: 12 gives 9, and 3 gives 2. One level less
    // need not shorten the output, since steps may already snap to the same colour, hence the
    // search downwards. The last count tried stays in m_levels even if none was shorter, and
    // another click goes on from there.
    for (int levels = std::max(2, now->levels * 3 / 4); levels >= 2; --levels) {
        options.levels = levels;
        m_levels = levels;
        if (Gradient::Apply(source, options, rgb).text.size() < now->text.size())
            break;
    }
    Refresh();
}

void GradientFeature::Apply() {
    // Computed anew rather than taken from the preview, which may lag behind while a refresh is
    // still waiting on its timer.
    const std::optional<Gradient::Result> result = Result();
    if (!result)
        return;
    TextModel& text = host.text;
    // Measured before the replacement below, after which the original selection is no longer there
    // to compare with.
    const int64_t added = result->Added(text.SelText());
    // One undoable step.
    text.BeginUndoGroup();
    text.SetSelText(result->text);
    text.EndUndoGroup();
    Window()->close();
    host.editor.setFocus(Qt::OtherFocusReason);
    host.status.ShowNotice(QStringLiteral("плавный переход: +%1 символов").arg(added));
}

void GradientFeature::StoreOptions() {
    // Stops are stored as palette names joined by commas, the form Window() splits and looks up
    // again, so they do not depend on the palette's order.
    QStringList names;
    for (int k : Window()->Stops())
        names << QString::fromLatin1(
            Palette::kNames[static_cast<size_t>(k)].data(),
            static_cast<qsizetype>(Palette::kNames[static_cast<size_t>(k)].size()));
    host.settings.Set(GradientSettings::kStops, names.join(QLatin1Char(',')));
    host.settings.Set(GradientSettings::kByWords, Window()->ByWords());
    host.settings.Set(GradientSettings::kSkipSpaces, Window()->SkipSpaces());
    // Saved once, after all three values are set, so the stored rows agree with each other.
    host.settings.Save(GradientSettings::kRows);
}

// ---- the colour alternation panel's price ----------------------------------------------

void GradientFeature::WatchAlternation() {
    // The panel is made the first time a tool panel is opened, which may be before or after
    // the start has finished; it is watched once, from whichever comes last.
    if (m_alternation)
        return;
    // Finds nothing until the panel exists; the pointer then stays null and a later call tries
    // again. Once it is set, the check above keeps the connections from being made twice.
    m_alternation = host.window.findChild<EveryWordPanel*>();
    if (!m_alternation)
        return;
    // It opens and closes by its height; its sequence and its mode are its widgets'.
    m_alternation->installEventFilter(this);
    QAbstractItemModel* sequence = m_alternation->ListBox_DoColorEveryWord->model();
    // These two signals share one signature and can be looped over. A model reset has another and
    // needs its own connection; clearing a list widget reports a reset, not removed rows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(sequence, signal, this, [this] { m_alternationRefresh.start(); });
    connect(sequence, &QAbstractItemModel::modelReset, this,
            [this] { m_alternationRefresh.start(); });
    connect(m_alternation->RadioButtonRadugaLine, &QRadioButton::toggled, this,
            [this] { m_alternationRefresh.start(); });
    // The price names the smallest checked limit, so a changed check can alter both its wording
    // and its colour.
    connect(&host.settings, &SettingsStore::Changed, this,
            [this] { m_alternationRefresh.start(); });
    RefreshAlternationPrice();
}

// Only watches: the event is passed on to the base class, and the panel's height is read later,
// when the timer fires.
bool GradientFeature::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_alternation &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Hide ||
         event->type() == QEvent::Show))
        m_alternationRefresh.start();
    return Feature::eventFilter(watched, event);
}

void GradientFeature::RefreshAlternationPrice() {
    // Stays empty when the panel is closed, its sequence is empty or there is no plain selection,
    // which clears the status part below.
    QString price;
    const TextModel& text = host.text;
    const bool open =
        m_alternation && m_alternation->DirectionFlag() == 1 && m_alternation->PanelHeight() > 0;
    const std::vector<Text> colors =
        m_alternation ? m_alternation->Sequence() : std::vector<Text>();
    if (open && !colors.empty() && text.HasSelection() && !text.ColumnSelection()) {
        // The panel's own command on a copy of the selection, with what follows it where
        // that matters (a line break after it), measured.
        TextModel copy;
        const Text selected = text.SelText();
        // The command runs on a scratch model, so the user's text and its undo history are
        // untouched. The tail stands for the following line and is left out of the selection.
        copy.SetText(selected + (text.BreakFollowsSelection() ? "\r\nx" : ""));
        copy.Select(copy.PosOf(0), copy.PosOf(static_cast<int64_t>(selected.size())), text.Mode());
        // Taken with the tail included, so the tail cancels out: 10 selected characters with a
        // break after them make 13, and a result of 40 means 27 added.
        const int64_t before = copy.Lines().TextLength();
        NoDialogs quiet;
        ColorSelection(copy, colors,
                       m_alternation->RadioButtonRadugaLine->isChecked() ? AlternationMode::Lines
                                                                         : AlternationMode::Letters,
                       quiet);
        bool over = false;
        price = PriceText(copy.Lines().TextLength() - before, "чередование: ", over);
        // The status part is HTML, so the plain price is escaped before it is wrapped in its
        // colour.
        price = QStringLiteral("<span style='color:%1'>%2</span>")
                    .arg(over ? QStringLiteral("#ff4040") : QStringLiteral("#f0f0f0"),
                         price.toHtmlEscaped());
    }
    // Many of the watched notices leave the price as it was; the status line is touched only when
    // the finished string differs.
    if (price == m_alternationPrice)
        return;
    m_alternationPrice = price;
    host.status.SetPart(m_part, price);
}
