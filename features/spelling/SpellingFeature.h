#pragma once
#include "features/Feature.h"

#include <QTimer>
#include <functional>
#include <future>
#include <memory>

class QAction;
class SpellChecker;
class SpellMarks;

// Spelling as the player types: Hunspell with the system's dictionaries, read off the window's
// thread once the window is on screen; unknown words waved in red; a right click on one offers
// suggestions, "добавить в словарь" (the player's own dictionary) and "пропустить" before the
// design's context menu. "Вид → проверка орфографии" switches it, and the choice is kept.
// Without dictionaries the entry stays disabled and says what to install.
class SpellingFeature : public Feature {
public:
    using CheckerFactory = std::function<std::unique_ptr<SpellChecker>()>;

    // `makeChecker` reads the dictionaries (off the window's thread); none: no spelling check.
    SpellingFeature(FeatureHost& host, CheckerFactory makeChecker);
    ~SpellingFeature() override;

    // The marks, once the dictionaries are read (none before, or without them).
    SpellMarks* Marks() const { return m_marks; }
    // Waits for the dictionaries and switches the check on (tests; the window does it by itself).
    void FinishLoading();

    void StartFinished() override { Launch(); }
    bool ShowContextMenu(QPoint globalPos) override;

private:
    // Reads the dictionaries off the window's thread.
    void Launch();
    void Toggle();

    CheckerFactory m_makeChecker;
    std::unique_ptr<SpellChecker> m_checker;
    std::future<std::unique_ptr<SpellChecker>> m_load;
    QTimer m_poll;
    SpellMarks* m_marks = nullptr;
    QAction* m_entry; // "проверка орфографии"
};
