#pragma once
#include "features/Feature.h"

class PreviewWindow;

// The live preview (F8): the message as the game shows it, in a window beside the main one that
// follows it. Its state (open, size, background) is kept for the next start; a preview open at
// the close opens again at the next start.
class PreviewFeature : public Feature {
public:
    explicit PreviewFeature(FeatureHost& host);

    PreviewWindow& Window() const { return *m_window; }

    void WindowShown() override;
    void Closing() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Toggle();
    // Keeps the state, as it is on screen with the given open flag.
    void Store(bool open);

    PreviewWindow* m_window; // a tool window of the main one, which owns it
    bool m_open = false;     // what its command's check mark shows
};
