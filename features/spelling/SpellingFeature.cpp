#include "features/spelling/SpellingFeature.h"

#include "editor/EditorView.h"
#include "features/spelling/SpellMarks.h"
#include "features/spelling/Spelling.h"
#include "features/spelling/SpellingSettings.h"
#include "lists/QuickListStore.h"
#include "platform/Cp1251.h"
#include "platform/Guarded.h"
#include "platform/ParametersFolder.h"

#include <QAction>
#include <QMenu>

namespace {
// The player's own words, beside the settings.
const QString kPersonalDictionary = QStringLiteral("словарь.txt");
const QString kNoDictionary =
    QStringLiteral("Словари не найдены: установите пакеты hunspell-ru и hunspell-en-us");
} // namespace

SpellingFeature::SpellingFeature(FeatureHost& host, CheckerFactory makeChecker)
    : Feature(host), m_makeChecker(std::move(makeChecker)) {
    m_entry = host.commands.Add(
        {.name = "ActionSpelling",
         .category = "Вид",
         .caption = "проверка орфографии",
         .menu = FeatureMenu::View,
         .run = [this] { Toggle(); },
         .enabledWhen = [this] { return m_marks != nullptr; },
         .checkedWhen =
             [this] { return m_marks && this->host.settings.Get(SpellingSettings::kOn); }});
    // Until the dictionaries are in, the entry says what it needs; its menu shows tooltips.
    m_entry->setToolTip(kNoDictionary);
    for (QObject* holder : m_entry->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            menu->setToolTipsVisible(true);
    connect(&host.settings, &SettingsStore::Changed, this, [this](const SettingRow* row) {
        if (row == &SpellingSettings::kOn.row && m_marks)
            m_marks->SetEnabled(this->host.settings.Get(SpellingSettings::kOn));
    });
}

SpellingFeature::~SpellingFeature() {
    if (m_load.valid())
        m_load.wait(); // the dictionaries' reader must not outlive the feature
}

void SpellingFeature::Launch() {
    // Read after the fade-in: tens of megabytes of dictionaries are nothing the first frame
    // shows, and on two cores their reading would slow the start.
    if (!m_makeChecker || m_load.valid() || m_checker)
        return;
    m_load = std::async(std::launch::async, m_makeChecker);
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (m_load.valid() && m_load.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            FinishLoading();
    });
    m_poll.start();
}

void SpellingFeature::FinishLoading() {
    Launch(); // when asked for before the fade-in ended: read now
    m_poll.stop();
    if (!m_load.valid())
        return;
    m_checker = m_load.get();
    if (!m_checker || !m_checker->Available())
        return; // disabled, its tooltip naming the packages to install
    host.guard.Run([this] { m_checker->LoadPersonal(host.folder.File(kPersonalDictionary)); });
    m_marks = new SpellMarks(host.editor, *m_checker, this);
    m_marks->SetNicknames(host.lists.Entries(QuickListStore::Kind::Nicknames));
    connect(&host.lists, &QuickListStore::Changed, this, [this](QuickListStore::Kind kind) {
        if (kind == QuickListStore::Kind::Nicknames)
            m_marks->SetNicknames(this->host.lists.Entries(QuickListStore::Kind::Nicknames));
    });
    host.settings.Load(SpellingSettings::kRows);
    m_marks->SetEnabled(host.settings.Get(SpellingSettings::kOn));
    m_entry->setToolTip({});
    host.commands.StatesChanged();
}

void SpellingFeature::Toggle() {
    if (!m_marks)
        return;
    host.settings.Toggle(SpellingSettings::kOn);
    host.settings.Save(SpellingSettings::kRows);
}

bool SpellingFeature::ShowContextMenu(QPoint globalPos) {
    EditorView& editor = host.editor;
    const TextPos at = editor.PosAt(editor.viewport()->mapFromGlobal(globalPos), false);
    const std::optional<SpellWord> word =
        m_marks && m_marks->Enabled() ? m_marks->MarkedWordAt(at) : std::nullopt;
    if (!word)
        return false;
    // A marked word: its suggestions first, then the dictionary's two entries, then the
    // design's entries as they are.
    const Text spelled = word->text; // the word as read, its tags left out
    auto* menu = new QMenu(&host.window);
    menu->setObjectName(QStringLiteral("SpellingMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Text& suggestion : m_checker->Suggest(spelled)) {
        QAction* fix = menu->addAction(Cp1251::ToUnicode(suggestion));
        connect(fix, &QAction::triggered, this, [this, line = at.line, word = *word, suggestion] {
            // One undoable step: the word gives way to the suggestion, the tags inside it
            // staying before the same letters.
            const TextView span = host.text.Lines().Line(line).substr(
                static_cast<size_t>(word.col), static_cast<size_t>(word.length));
            const Text respelled = Spelling::Respell(span, word, suggestion);
            host.text.Select({line, word.col}, {line, word.col + word.length});
            host.text.SetSelText(respelled);
        });
    }
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    connect(menu->addAction(QStringLiteral("добавить в словарь")), &QAction::triggered, this,
            [this, spelled] {
                host.guard.Run([&] { m_checker->AddToPersonal(spelled); });
                m_marks->Refresh();
            });
    connect(menu->addAction(QStringLiteral("пропустить")), &QAction::triggered, this,
            [this, spelled] {
                m_checker->Skip(spelled);
                m_marks->Refresh();
            });
    menu->addSeparator();
    menu->addActions(host.contextMenu.actions());
    menu->popup(globalPos);
    return true;
}
