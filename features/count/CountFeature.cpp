/*
 * Keeps one status line entry and the editor's overflow mark in step with the text and the checked
 * limits. The constructor loads the checks, then subscribes to the text and the settings, and both
 * notices lead to the same full recount. The recount rebuilds the shared count state from nothing,
 * writes it out as coloured HTML and hands the editor the offset where the overflow starts. Since
 * nothing is carried over from the previous count, notices may come in any order.
 */
#include "features/count/CountFeature.h"

#include "components/StatusLine.h"
#include "editor/EditorView.h"
#include "features/count/CountSettings.h"
#include "platform/DrawEdge.h"
#include "platform/Guarded.h"

#include <algorithm>

CountFeature::CountFeature(FeatureHost& host) : Feature(host), m_part(host.status.AddPart()) {
    // Loaded before the settings notice is connected below, so reading the stored checks cannot
    // set off a save of them.
    host.guard.Run([&] { host.settings.Load(CountSettings::kRows); });
    connect(&host.text, &TextModel::Changed, this, &CountFeature::Refresh);
    // Every later change of a check is kept for the next start.
    connect(&host.settings, &SettingsStore::Changed, this, [this](const SettingRow* row) {
        // The store reports rows of other features too; rows are matched by address, and a foreign
        // one causes neither a save nor a recount.
        if (std::find(CountSettings::kRows.begin(), CountSettings::kRows.end(), row) ==
            CountSettings::kRows.end())
            return;
        this->host.guard.Run([this] { this->host.settings.Save(CountSettings::kRows); });
        Refresh();
    });
    Refresh();
}

void CountFeature::Refresh() {
    const TextModel& model = host.text;
    const SettingsStore& settings = host.settings;
    m_state.total = model.Lines().TextLength();
    // A column block counts its rows' parts and the breaks between them, as it would be copied.
    m_state.selected = !model.HasSelection()     ? 0
                       : model.ColumnSelection() ? static_cast<int64_t>(model.SelText().size())
                                                 : model.SelLength();
    m_state.checked.clear();
    if (settings.Get(CountSettings::kGift))
        m_state.checked.push_back(kGiftLimit);
    if (settings.Get(CountSettings::kChat))
        m_state.checked.push_back(kChatLimit);
    if (settings.Get(CountSettings::kForum))
        m_state.checked.push_back(kForumLimit);
    // OverflowFrom takes the front entry as the smallest limit, so the order must hold however the
    // checks above are arranged.
    std::sort(m_state.checked.begin(), m_state.checked.end(),
              [](const CharacterLimit& a, const CharacterLimit& b) { return a.limit < b.limit; });
    m_state.marksHidden = settings.Get(CountSettings::kNoLimits);

    const QString light = ToQColor(cl3DLight).name();
    QString html =
        QStringLiteral("<span style='color:%1'>символов: %2").arg(light).arg(m_state.total);
    if (m_state.selected > 0)
        html += QStringLiteral(", выделено: %1").arg(m_state.selected);
    html += QStringLiteral("</span>");
    // "без ограничений": the plain count, whatever else is checked.
    for (const CharacterLimit& limit : m_state.marksHidden ? std::vector<CharacterLimit>{}
                                                           : m_state.checked) {
        // A text exactly at the limit still fits: with 201 and 451 checked, 451 characters turn
        // only the first count red, and marking starts at offset 201.
        const bool over = m_state.total > limit.limit;
        html += QStringLiteral("&nbsp;&nbsp;<span style='color:%1'>%2: %3 / %4</span>")
                    .arg(over ? QStringLiteral("#ff4040") : light, QString::fromUtf8(limit.label))
                    .arg(m_state.total)
                    .arg(limit.limit);
    }
    host.status.SetPart(m_part, html);
    host.editor.SetOverflowFrom(m_state.OverflowFrom());
}
