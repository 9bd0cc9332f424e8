/*
 * Connects the history to the program: the menu entry, the notices and the editor's signal that a
 * whole text is about to be replaced. At start it marks this run as live, takes over the texts of
 * ended runs and only then offers the menu. Later texts go through m_keeper, which writes them on
 * another thread, so code here that lists or clears the history calls Wait first. m_any decides
 * whether the entry is enabled.
 */
#include "features/history/HistoryFeature.h"

#include "components/StatusLine.h"
#include "editor/TextModel.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/ParametersFolder.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMenu>

namespace {

// Said once, beside the count, long enough to be read after the window has faded in.
const QString kPreviousRunNotice =
    QStringLiteral("есть текст прошлого запуска: Файл → восстановить");
constexpr int kPreviousRunNoticeMs = 8000;

// «сегодня 14:32», «вчера 09:10», a date beyond that.
QString When(int64_t time) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(time);
    // Counts calendar days, not spans of 24 hours: a text from 23:50 is already yesterday's at
    // 00:10. A time on a future date gives a negative count and is shown with its full date.
    const int daysAgo = static_cast<int>(at.date().daysTo(QDate::currentDate()));
    const QString clock = at.toString(QStringLiteral("HH:mm"));
    if (daysAgo == 0)
        return QStringLiteral("сегодня ") + clock;
    if (daysAgo == 1)
        return QStringLiteral("вчера ") + clock;
    return at.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The Russian locale gives a decimal comma: 1536 bytes read as 1,5 КБ, while 1023 stay in bytes.
QString Size(int64_t bytes) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (bytes < 1024)
        return QStringLiteral("%1 Б").arg(bytes);
    if (bytes < 1024 * 1024)
        return russian.toString(bytes / 1024.0, 'f', 1) + QStringLiteral(" КБ");
    return russian.toString(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" МБ");
}

} // namespace

HistoryFeature::HistoryFeature(FeatureHost& host)
    : Feature(host), m_keeper(host.text, host.folder.File(QStringLiteral("history")), host.clock) {
    TextHistory& history = m_keeper.History();
    history.Join();
    // Has to come before this run writes its running text: AdoptEnded treats a file under our own
    // process id as left by an ended run.
    const bool previousRun = history.AdoptEnded(host.folder.Folder()) > 0;
    m_any = !history.Texts().empty();
    host.commands.Add({.name = "ActionRecover",
                       .category = "Файл",
                       .caption = "восстановить текст прошлого запуска",
                       .menu = FeatureMenu::File,
                       .separatorBefore = true,
                       .enabledWhen = [this] { return m_any; },
                       .fillMenu = [this](QMenu& menu) { Fill(menu); }});
    if (previousRun)
        host.status.AddNotice(kPreviousRunNotice, kPreviousRunNoticeMs);
    // A whole text that leaves the editor without the player's say is kept first.
    connect(&host.text, &TextModel::ReplacingWholeText, this, [this] { m_keeper.KeepLeaving(); });
    // KeptSome comes when the write is queued, not when it is done; Fill waits for it. Inside
    // these lambdas this->host is needed, as a bare host would name the constructor's parameter,
    // which isn't captured.
    connect(&m_keeper, &HistoryKeeper::KeptSome, this, [this] {
        m_any = true;
        this->host.commands.StatesChanged();
    });
    connect(&m_keeper, &HistoryKeeper::TooLarge, this, [this] {
        this->host.status.AddNotice(
            QStringLiteral("текст больше 64 МБ не сохранён для восстановления"),
            kPreviousRunNoticeMs);
    });
}

HistoryFeature::~HistoryFeature() {
    // The write under way ends before Leave removes the live mark by which other runs see this one
    // as running.
    m_keeper.Wait();
    m_keeper.History().Leave();
}

void HistoryFeature::Fill(QMenu& menu) {
    m_keeper.Wait(); // what was just kept is listed
    for (const TextHistory::Kept& kept : m_keeper.History().Texts()) {
        const QString words = Cp1251::ToUnicode(m_keeper.History().FirstWords(kept));
        // One arg() call fills all three places at once, so a text that itself starts with
        // something like %3 is shown as written.
        QAction* entry = menu.addAction(
            QStringLiteral("%1 — %2 (%3)").arg(When(kept.time), words, Size(kept.size)));
        // kept is captured by value, since the list it comes from is gone when the entry is
        // chosen.
        connect(entry, &QAction::triggered, this, [this, kept] { Restore(kept); });
    }
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("очистить историю")), &QAction::triggered, this,
            &HistoryFeature::Clear);
}

void HistoryFeature::Restore(const TextHistory::Kept& kept) {
    // Read before KeepLeaving, whose trimming could remove this very file if it is the oldest. A
    // file that can't be read leaves the editor untouched.
    const std::optional<Text> text = m_keeper.History().Read(kept);
    if (!text) {
        host.status.ShowNotice(QStringLiteral("этого текста больше нет в истории"));
        return;
    }
    // One undoable step: a single undo brings back what the editor held, which is kept too.
    m_keeper.KeepLeaving();
    host.text.SelectAll();
    host.text.SetSelText(*text);
}

void HistoryFeature::Clear() {
    if (host.dialogs.Message(QStringLiteral("Удалить все сохранённые тексты из истории?"),
                             QString(), DialogIcon::Information,
                             DialogButtons::YesNo) != DialogResult::Yes)
        return;
    // Otherwise a write still under way could put a text back after the clearing.
    m_keeper.Wait();
    m_keeper.History().Clear();
    m_any = false;
    host.commands.StatesChanged();
}
