/*
 * Behaviour switches for the editor, one bit each, so a whole set is kept in a single 32-bit
 * number and built by or-ing the names together.
 */
#pragma once
#include <cstdint>

// The editor's behaviour options.
enum EditorOption : uint32_t {
    eoAltSetsColumnMode = 1u << 0,
    eoAutoIndent = 1u << 1,
    eoDragDropEditing = 1u << 2,
    eoDropFiles = 1u << 3,
    eoEnhanceEndKey = 1u << 4,
    eoGroupUndo = 1u << 5,
    eoScrollPastEol = 1u << 6,
    eoShowScrollHint = 1u << 7,
    eoSmartTabDelete = 1u << 8,
    eoSmartTabs = 1u << 9,
    eoTabsToSpaces = 1u << 10,
    eoShowSpecialChars = 1u << 11,
};
using EditorOptions = uint32_t;

// Bits 0 to 10 are on, which makes 0x7FF; only eoShowSpecialChars, bit 11, starts off.
constexpr EditorOptions kDefaultEditorOptions = eoAltSetsColumnMode | eoAutoIndent |
                                                eoDragDropEditing | eoDropFiles | eoEnhanceEndKey |
                                                eoGroupUndo | eoScrollPastEol | eoShowScrollHint |
                                                eoSmartTabDelete | eoSmartTabs | eoTabsToSpaces;
