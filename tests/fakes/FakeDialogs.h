/*
 * Answers dialogs without opening a window: a test fills the two queues before the action and
 * reads the records after it. Message boxes and text prompts draw from separate queues, front
 * first, while errors are recorded and need no answer.
 */
#pragma once
#include "platform/Dialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

// A scripted stand-in for message boxes: records every box and answers from a queue
// (Yes or Ok when the queue is empty).
class FakeDialogs : public Dialogs {
public:
    struct Shown {
        QString text;
        QString caption;
        DialogIcon icon;
        DialogButtons buttons;
    };

    DialogResult Message(const QString& text, const QString& caption, DialogIcon icon,
                         DialogButtons buttons) override {
        shown.push_back({text, caption, icon, buttons});
        if (!answers.empty()) {
            const DialogResult r = answers.front();
            answers.pop_front();
            return r;
        }
        return buttons == DialogButtons::YesNo ? DialogResult::Yes : DialogResult::Ok;
    }
    void ShowError(const QString& text) override { errors.append(text); }
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
        queries.append(prompt);
        // With no answer queued the prompt is still recorded, but false comes back and value keeps
        // what the caller put in it.
        if (inputAnswers.empty())
            return false;
        value = inputAnswers.front();
        inputAnswers.pop_front();
        return true;
    }

    std::vector<Shown> shown;
    std::deque<DialogResult> answers;
    QStringList errors;
    QStringList queries;
    std::deque<QString> inputAnswers;
};
