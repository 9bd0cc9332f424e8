#pragma once
#include "features/Feature.h"
#include "features/gradient/Gradient.h"

#include <QTimer>
#include <optional>

class EveryWordPanel;
class GradientWindow;

// Colour gradients, and the price of colouring shown before it is paid. "Текст → плавный
// переход цвета" opens a window on the selection: the stops, letters or words, spaces, the
// result as the game shows it and its price against the smallest checked limit, "компактнее"
// while it does not fit, and "Применить" as one undoable step. While the colour alternation
// panel is open with a selection, the header shows the price of its "Выполнить " beside the
// count; the panel itself is the design's, untouched.
class GradientFeature : public Feature {
public:
    explicit GradientFeature(FeatureHost& host);
    ~GradientFeature() override;

    // The gradient's window, made when first wanted.
    GradientWindow* Window();
    void Open();
    // The window's result for the selection as it is now, if there is one to colour.
    std::optional<Gradient::Result> Result();
    void Apply();
    void Compact();
    // The alternation panel's price as the header shows it (empty when not shown).
    const QString& AlternationPrice() const { return m_alternationPrice; }

    void WindowShown() override;
    void StartFinished() override;
    void PanelsMade() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Gradient::Options Options();
    void Refresh();
    void StoreOptions();
    // The smallest limit checked in "Вид → количество символов", if any.
    std::optional<int64_t> Limit() const;
    QString PriceText(int64_t added, const char* what, bool& over) const;
    void WatchAlternation();
    void RefreshAlternationPrice();

    GradientWindow* m_window = nullptr;
    int m_levels = 0; // "компактнее" lowers it; 0 is every step
    QTimer m_refresh;
    EveryWordPanel* m_alternation = nullptr;
    bool m_started = false;
    int m_part;
    QString m_alternationPrice;
    QTimer m_alternationRefresh;
};
