#pragma once
#include "features/Feature.h"
#include "features/history/HistoryKeeper.h"

class QMenu;

// Nothing the player wrote is lost: the texts that leave the editor without the player's say
// (the running text at a crash or a close, a text replaced by opening a file, by a restore, by
// clearing the field or by a replace over the whole text) are kept, and "Файл → восстановить
// текст прошлого запуска" lists them, newest first, each by its time, first words and size;
// one chosen comes back as one undoable step. The header says at start when a text of the
// previous run waits.
class HistoryFeature : public Feature {
public:
    explicit HistoryFeature(FeatureHost& host);
    ~HistoryFeature() override;

    HistoryKeeper& Keeper() { return m_keeper; }
    // Puts a kept text in the editor (what it held goes into the history first).
    void Restore(const TextHistory::Kept& kept);

    void Closing() override { m_keeper.CloseRun(); }
    void Ending() override { m_keeper.Wait(); }

private:
    void Fill(QMenu& menu);
    void Clear();

    HistoryKeeper m_keeper;
    bool m_any = false; // the history has a text to offer
};
