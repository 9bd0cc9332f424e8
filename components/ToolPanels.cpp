#include "components/ToolPanels.h"

#include "components/SlidePanel.h"

void ToolPanels::OpenCommand(SlidePanel* panel) {
    for (SlidePanel* other : m_panels)
        // A panel whose opening has begun counts as open even before its first step.
        if (other != panel && (other->PanelHeight() > 0 || other->DirectionFlag() == 1))
            other->Close();
    panel->show();
    if (panel->DirectionFlag() == 1) {
        panel->Close(); // the command toggles its panel
        return;
    }
    panel->StartOpening();
}
