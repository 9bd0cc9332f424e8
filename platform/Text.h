#pragma once
#include <string>
#include <string_view>

// The program's text: code page 1251 bytes, one byte a character. Unicode exists only at the
// edges (painting, keyboard, clipboard), never as a second copy of the text.
using Text = std::string;
using TextView = std::string_view;
