#pragma once
#include <array>
#include <cstdint>

// The command pictures of the design's image list, by the index the design gives each. Every
// value but None is drawn by resources/GeneratePictures.cpp; a test fails when one is not.
enum class Picture : int16_t {
    None = -1,
    New = 0,
    Open = 1,
    SaveAs = 2,
    EveryWord = 18,
    NumberList = 23,
    AddTemplate = 44,
    ClearText = 50,
    EditEntry = 59,
    Case = 70,
    SelectAll = 80,
    ClearFormat = 103,
    Cut = 116,
    Copy = 117,
    Paste = 118,
    Undo = 119,
    Redo = 120,
    Upper = 122,
    Bold = 123,
    Italic = 124,
    Underline = 125,
    ReadOnly = 140,
    Editable = 141,
    SpecialCharacters = 172,
    AddNickname = 175,
    LineTools = 205,
    Lower = 208,
    Replace = 214,
    Smile = 244,
};

inline constexpr std::array kAllPictures = {
    Picture::New,
    Picture::Open,
    Picture::SaveAs,
    Picture::EveryWord,
    Picture::NumberList,
    Picture::AddTemplate,
    Picture::ClearText,
    Picture::EditEntry,
    Picture::Case,
    Picture::SelectAll,
    Picture::ClearFormat,
    Picture::Cut,
    Picture::Copy,
    Picture::Paste,
    Picture::Undo,
    Picture::Redo,
    Picture::Upper,
    Picture::Bold,
    Picture::Italic,
    Picture::Underline,
    Picture::ReadOnly,
    Picture::Editable,
    Picture::SpecialCharacters,
    Picture::AddNickname,
    Picture::LineTools,
    Picture::Lower,
    Picture::Replace,
    Picture::Smile,
};

constexpr int PictureIndex(Picture p) {
    return static_cast<int>(p);
}
