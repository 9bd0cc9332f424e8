#pragma once
#include "features/Feature.h"
#include "features/recovery/RecoveryKeeper.h"

// The last text comes back: the keeper writes the editor's text for the next run, and "Файл →
// восстановить текст прошлого запуска" puts the previous run's text back as one undoable step.
// The header says at start when such a text waits.
class RecoveryFeature : public Feature {
public:
    explicit RecoveryFeature(FeatureHost& host);

    RecoveryKeeper& Keeper() { return m_keeper; }

    void Closing() override { m_keeper.CloseRun(); }
    void Ending() override { m_keeper.Wait(); }

private:
    void Restore();

    RecoveryKeeper m_keeper;
    bool m_waiting = false;
};
