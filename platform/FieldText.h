#pragma once
#include "platform/Text.h"

#include <QString>
#include <optional>

class Dialogs;

// The first character of `text` that code page 1251 cannot hold, or nothing.
std::optional<QString> FirstUnencodable(const QString& text);

// What a field that searches or stores holds, in code page 1251; or nothing, after a message
// that names the first character the code page cannot hold. Such a character would silently
// become "?": a search for it would find every real question mark.
std::optional<Text> FieldText(const QString& text, Dialogs& dialogs);
