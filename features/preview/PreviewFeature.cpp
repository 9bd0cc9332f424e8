/*
 * Ties the preview window to its command, to the main window's geometry and to the settings.
 * WindowShown applies the stored size, background and open flag; Toggle, the window's own signals
 * and Closing write them back through Store.
 */
#include "features/preview/PreviewFeature.h"

#include "editor/EditorView.h"
#include "features/preview/PreviewSettings.h"
#include "features/preview/PreviewWindow.h"
#include "platform/Guarded.h"

#include <QEvent>
#include <QSignalBlocker>

PreviewFeature::PreviewFeature(FeatureHost& host)
    : Feature(host),
      m_window(new PreviewWindow(&host.window, &host.editor, host.palette, host.tags)) {
    host.commands.Add({.name = "ActionPreview",
                       .category = "Вид",
                       .caption = "предпросмотр",
                       .key = QKeyCombination(Qt::Key_F8),
                       .menu = FeatureMenu::View,
                       .run = [this] { Toggle(); },
                       .checkedWhen = [this] { return m_open; }});
    connect(m_window, &PreviewWindow::Closed, this, [this] {
        m_open = false;
        this->host.commands.StatesChanged();
        this->host.guard.Run([this] { Store(false); }); // still visible here
    });
    connect(m_window, &PreviewWindow::BackgroundChanged, this,
            [this] { this->host.guard.Run([this] { Store(m_window->isVisible()); }); });
    // The preview moves with the window.
    host.window.installEventFilter(this);
}

bool PreviewFeature::eventFilter(QObject* watched, QEvent* event) {
    // A hidden preview needs no tracking: its showEvent calls Follow itself.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_window->isVisible())
        m_window->Follow();
    return Feature::eventFilter(watched, event);
}

void PreviewFeature::WindowShown() {
    host.settings.Load(PreviewSettings::kRows);
    m_window->resize(host.settings.Get(PreviewSettings::kWidth),
                     host.settings.Get(PreviewSettings::kHeight));
    // SetDark can make the window emit BackgroundChanged, whose handler stores isVisible() as the
    // open flag; with the window still hidden, kOpen would turn false before it is read below.
    const QSignalBlocker quiet(m_window); // applying stores nothing
    m_window->SetDark(host.settings.Get(PreviewSettings::kDark));
    if (host.settings.Get(PreviewSettings::kOpen) && !m_window->isVisible()) {
        m_window->show();
        m_open = true;
        host.commands.StatesChanged();
    }
}

void PreviewFeature::Closing() {
    // When hidden, the state was already stored by Toggle or by the Closed handler.
    if (!m_window->isVisible())
        return;
    // Open, at the size the player left it.
    host.guard.Run([this] { Store(true); });
    // Hiding sends no close event, so Closed is not emitted and the open flag just stored stays
    // true.
    m_window->hide();
}

void PreviewFeature::Toggle() {
    const bool show = !m_window->isVisible();
    m_window->setVisible(show);
    m_open = show;
    Store(show);
    host.editor.setFocus(Qt::OtherFocusReason);
}

void PreviewFeature::Store(bool open) {
    SettingsStore& settings = host.settings;
    settings.Set(PreviewSettings::kOpen, open);
    settings.Set(PreviewSettings::kWidth, m_window->width());
    settings.Set(PreviewSettings::kHeight, m_window->height());
    // The view's flag is current even inside the BackgroundChanged handler, as the window updates
    // the view before emitting.
    settings.Set(PreviewSettings::kDark, m_window->View()->Dark());
    settings.Save(PreviewSettings::kRows);
}
