#include "platform/TColor.h"

#include "platform/Cp1251.h"
#include "platform/IniFile.h"

#include <iterator>

namespace {

// The classic desktop scheme, indexed by system colour number.
constexpr TColor kSystemTable[] = {
    RgbColor(212, 208, 200), // scroll bar
    RgbColor(58, 110, 165),  // desktop
    RgbColor(10, 36, 106),   // active caption
    RgbColor(128, 128, 128), // inactive caption
    RgbColor(212, 208, 200), // menu
    RgbColor(255, 255, 255), // window
    RgbColor(0, 0, 0),       // window frame
    RgbColor(0, 0, 0),       // menu text
    RgbColor(0, 0, 0),       // window text
    RgbColor(255, 255, 255), // caption text
    RgbColor(212, 208, 200), // active border
    RgbColor(212, 208, 200), // inactive border
    RgbColor(128, 128, 128), // application work space
    RgbColor(10, 36, 106),   // highlight
    RgbColor(255, 255, 255), // highlight text
    RgbColor(212, 208, 200), // button face
    RgbColor(128, 128, 128), // button shadow
    RgbColor(128, 128, 128), // grey text
    RgbColor(0, 0, 0),       // button text
    RgbColor(212, 208, 200), // inactive caption text
    RgbColor(255, 255, 255), // button highlight
    RgbColor(64, 64, 64),    // 3-D dark shadow
    RgbColor(212, 208, 200), // 3-D light
    RgbColor(0, 0, 0),       // info text
    RgbColor(255, 255, 225), // info background
    RgbColor(180, 180, 180), // (unused slot)
    RgbColor(0, 0, 128),     // hot light
    RgbColor(166, 202, 240), // gradient active caption
    RgbColor(192, 192, 192), // gradient inactive caption
    RgbColor(49, 106, 197),  // menu highlight
    RgbColor(212, 208, 200), // menu bar
};

struct NamedColor {
    const char* name;
    TColor value;
};

constexpr NamedColor kNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
    {"clNone", clNone},
    {"clDefault", clDefault},
};

} // namespace

TColor ColorToRgb(TColor color) {
    if ((color & kSystemColorFlag) != kSystemColorFlag)
        return color;
    const int index = color & 0xFF;
    if (index < static_cast<int>(std::size(kSystemTable)))
        return kSystemTable[index];
    return clBlack;
}

std::optional<TColor> ColorFromString(TextView text) {
    for (const auto& named : kNames)
        if (Cp1251::EqualIgnoreCase(text, named.name))
            return named.value;
    return IniFile::ParseInteger(text);
}
