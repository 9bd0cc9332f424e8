#include "features/tagcheck/TagCheckFeature.h"

#include "components/StatusLine.h"
#include "editor/EditorView.h"
#include "features/tagcheck/TagCheckSettings.h"
#include "features/tagcheck/TagMarks.h"
#include "platform/DrawEdge.h"
#include "platform/Guarded.h"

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
    host.commands.Add({.name = "ActionNextTagProblem",
                       .category = "Текст",
                       .caption = "следующая ошибка в тегах",
                       .key = QKeyCombination(Qt::Key_F9),
                       .menu = FeatureMenu::Text,
                       .run = [this] { NextProblem(); },
                       .enabledWhen = [&settings] { return settings.Get(TagCheckSettings::kOn); }});
    connect(&settings, &SettingsStore::Changed, this, [this](const SettingRow* row) {
        if (row == &TagCheckSettings::kOn.row)
            Apply();
    });
    connect(m_marks, &TagMarks::CountChanged, this, &TagCheckFeature::ShowCount);
    Apply();
}

void TagCheckFeature::Apply() {
    m_marks->SetEnabled(host.settings.Get(TagCheckSettings::kOn));
    ShowCount();
}

void TagCheckFeature::ShowCount() {
    if (!m_marks->Enabled()) {
        host.status.SetPart(m_part, {});
        return;
    }
    const std::optional<int64_t> problems = m_marks->ProblemCount();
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
    const std::optional<TextPos> next = m_marks->NextProblem(host.text.Caret());
    if (!next)
        return;
    host.text.MoveCaret(*next, false);
    host.editor.EnsureCaretVisible();
    host.editor.setFocus(Qt::OtherFocusReason);
}
