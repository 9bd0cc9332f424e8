#include "features/recovery/RecoveryFeature.h"

#include "components/StatusLine.h"
#include "editor/TextModel.h"
#include "platform/ParametersFolder.h"

namespace {
// Said once, beside the count, long enough to be read after the window has faded in.
const QString kPreviousRunNotice =
    QStringLiteral("есть текст прошлого запуска: Файл → восстановить");
constexpr int kPreviousRunNoticeMs = 8000;
} // namespace

RecoveryFeature::RecoveryFeature(FeatureHost& host)
    : Feature(host), m_keeper(host.text, host.folder, host.clock) {
    m_keeper.KeepPreviousRun();
    m_waiting = m_keeper.PreviousText().has_value();
    host.commands.Add({.name = "ActionRecover",
                       .category = "Файл",
                       .caption = "восстановить текст прошлого запуска",
                       .menu = FeatureMenu::File,
                       .separatorBefore = true,
                       .run = [this] { Restore(); },
                       .enabledWhen = [this] { return m_waiting; }});
    if (m_waiting)
        host.status.AddNotice(kPreviousRunNotice, kPreviousRunNoticeMs);
}

void RecoveryFeature::Restore() {
    const std::optional<Text> text = m_keeper.PreviousText();
    if (!text)
        return;
    // One undoable step: a single undo brings back what the editor held.
    host.text.SelectAll();
    host.text.SetSelText(*text);
    m_keeper.Restored();
}
