#pragma once
#include <QApplication>
#include <functional>
#include <new>

// The application object of the program: an action that runs out of memory (a replace whose
// result would not fit, a paste of gigabytes) is reported and abandoned, and the program and
// the text the player wrote carry on, instead of the whole program ending.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    std::function<void()> onOutOfMemory;

    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::bad_alloc&) {
            if (onOutOfMemory)
                onOutOfMemory();
            return true;
        }
    }
};
