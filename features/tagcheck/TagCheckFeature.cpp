/*
 * Ties the tag marks in the editor to a saved switch, two menu commands and a part of the status
 * line. The switch's command only changes and saves the setting; the store's Changed signal then
 * leads to Apply, which turns the marks on or off. The marks report back through CountChanged, and
 * ShowCount redraws the status part and the F9 tooltip from their current state.
 */
#include "features/tagcheck/TagCheckFeature.h"

#include "components/StatusLine.h"
#include "editor/EditorView.h"
#include "features/tagcheck/TagCheckSettings.h"
#include "features/tagcheck/TagMarks.h"
#include "platform/DrawEdge.h"
#include "platform/Guarded.h"

#include <QAction>
#include <QMenu>

namespace {
// "теги: ошибок нет" after F9 found nothing, long enough to be seen.
constexpr int kNoProblemMs = 3000;
} // namespace

TagCheckFeature::TagCheckFeature(FeatureHost& host)
    : Feature(host), m_marks(new TagMarks(host.editor, host.palette, host.tags, this)),
      m_part(host.status.AddPart()) {
    SettingsStore& settings = host.settings;
    host.guard.Run([&] { settings.Load(TagCheckSettings::kRows); });
    host.commands.Add({.name = "ActionTagMarks",
                       .category = "Вид",
                       .caption = "подсветка тегов",
                       .menu = FeatureMenu::View,
                       .run =
                           [&settings] {
                               settings.Toggle(TagCheckSettings::kOn);
                               settings.Save(TagCheckSettings::kRows);
                           },
                       .checkedWhen = [&settings] { return settings.Get(TagCheckSettings::kOn); }});
    m_next = host.commands.Add({.name = "ActionNextTagProblem",
                       .category = "Текст",
                       .caption = "следующая ошибка в тегах",
                       .key = QKeyCombination(Qt::Key_F9),
                       .menu = FeatureMenu::Text,
                       .run = [this] { NextProblem(); },
                       .enabledWhen = [&settings] { return settings.Get(TagCheckSettings::kOn); }});
    // Rows are told apart by address, which works because kOn is an inline constant: one object
    // for the whole program.
    connect(&settings, &SettingsStore::Changed, this, [this](const SettingRow* row) {
        if (row == &TagCheckSettings::kOn.row)
            Apply();
    });
    connect(m_marks, &TagMarks::CountChanged, this, &TagCheckFeature::ShowCount);
    // F9's entry says in its tooltip what the check knows.
    for (QObject* holder : m_next->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            menu->setToolTipsVisible(true);
    Apply();
}

void TagCheckFeature::Apply() {
    m_marks->SetEnabled(host.settings.Get(TagCheckSettings::kOn));
    // SetEnabled returns without a signal when nothing changes, as at a start with the switch off,
    // so the display is refreshed here too.
    ShowCount();
}

void TagCheckFeature::ShowCount() {
    if (!m_marks->Enabled()) {
        host.status.SetPart(m_part, {});
        m_next->setToolTip({});
        return;
    }
    // Empty while the text is still being read: the part then shows "теги: …" in the quiet colour
    // and the tooltip stays empty.
    const std::optional<int64_t> problems = m_marks->ProblemCount();
    m_next->setToolTip(problems ? TagProblemCountText(*problems) : QString());
    host.status.SetPart(
        m_part,
        QStringLiteral("<span style='color:%1'>%2</span>")
            .arg(problems.value_or(0) > 0 ? QStringLiteral("#ff4040") : ToQColor(cl3DLight).name(),
                 problems ? TagProblemCountText(*problems) : QStringLiteral("теги: …")));
}

void TagCheckFeature::NextProblem() {
    // The entry is disabled while the tags are not checked; a key may still come.
    if (!m_marks->Enabled())
        return;
    // Finishes the count before it searches, so an empty result means no problems, not an
    // unfinished reading. It looks strictly after the caret, then wraps: with a single problem and
    // the caret at its start, F9 returns the same place.
    const std::optional<TextPos> next = m_marks->NextProblem(host.text.Caret());
    if (!next) {
        host.status.ShowNotice(TagProblemCountText(0), kNoProblemMs);
        return;
    }
    host.text.MoveCaret(*next, false);
    // After the move, since it is the caret's new line that gets centred.
    host.editor.CenterCaretLine();
    host.editor.setFocus(Qt::OtherFocusReason);
}
