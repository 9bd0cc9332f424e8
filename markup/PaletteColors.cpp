/*
 * Keeps the palette's drawing colours resolved from their lines, silver throughout until the first
 * Load.
 */
#include "markup/PaletteColors.h"

#include "markup/PreviewColors.h"

PaletteColors::PaletteColors(QObject* parent)
    : QObject(parent), m_colors(ResolvePreviewColors({})) {}

void PaletteColors::Load(std::vector<Text> lines) {
    m_lines = std::move(lines);
    m_colors = ResolvePreviewColors(m_lines);
    emit Changed();
}
