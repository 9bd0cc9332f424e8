#pragma once
#include <vector>

class SlidePanel;

// The one rule the tool panels share: at most one stays open. An open command closes the others
// that show anything, then toggles its own panel.
class ToolPanels {
public:
    void Add(SlidePanel* panel) { m_panels.push_back(panel); }
    void OpenCommand(SlidePanel* panel);
    const std::vector<SlidePanel*>& Panels() const { return m_panels; }

private:
    std::vector<SlidePanel*> m_panels;
};
