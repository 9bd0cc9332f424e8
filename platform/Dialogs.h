#pragma once
#include <QString>

enum class DialogIcon { None, Information, Warning, Error, Question };
enum class DialogButtons { Ok, YesNo };
enum class DialogResult { Ok, Yes, No, Cancel };

// Message boxes and the one-line input dialog. Texts are Unicode: they are on their way to the
// screen.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual DialogResult Message(const QString& text, const QString& caption, DialogIcon icon,
                                 DialogButtons buttons) = 0;
    // The application's standard error box, for errors that reach the event boundary.
    virtual void ShowError(const QString& text) = 0;
    // False when cancelled; `value` holds the proposed text on entry and the answer on return.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
};
