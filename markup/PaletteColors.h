#pragma once
#include "platform/TColor.h"
#include "platform/Text.h"

#include <QObject>
#include <vector>

// The one owner of the palette's drawing colours: the lines of `preview colors.txt` (the
// design's PreviewColors) and the colour decided from each. The colour box, the palette list
// and the preview read them through a const reference and repaint on Changed.
class PaletteColors : public QObject {
    Q_OBJECT
public:
    explicit PaletteColors(QObject* parent = nullptr);

    void Load(std::vector<Text> lines);
    const std::vector<Text>& Lines() const { return m_lines; }
    const std::vector<TColor>& Colors() const { return m_colors; }
    // Entry k's colour; silver beyond the list.
    TColor Color(size_t k) const { return k < m_colors.size() ? m_colors[k] : clSilver; }

signals:
    void Changed();

private:
    std::vector<Text> m_lines;
    std::vector<TColor> m_colors;
};
