#pragma once
#include "platform/Text.h"

#include <QString>
#include <vector>

// The controls that hold the current settings: the settings have no copy of their own in
// memory. The main window and the settings window implement this; tests use a plain fake.
class SettingsControls {
public:
    virtual ~SettingsControls() = default;

    // The font box's chosen name, empty when none is chosen.
    virtual QString FontName() const = 0;
    // Selects the font in the font box and applies it to the editor; an unknown name leaves
    // both as they were.
    virtual void SelectFont(const QString& name) = 0;
    virtual int FontSize() const = 0;
    virtual void SetFontSize(int points) = 0;
    // Index of the chosen colour box entry, -1 when none.
    virtual int ColorIndex() const = 0;
    virtual void SetColorIndex(int index) = 0;

    virtual int WindowLeft() const = 0;
    virtual int WindowTop() const = 0;
    virtual int WindowWidth() const = 0;
    virtual int WindowHeight() const = 0;
    virtual void SetWindowLeft(int left) = 0;
    virtual void SetWindowTop(int top) = 0;

    // The settings window and its two check boxes; it does not exist during the main window's
    // own creation.
    virtual bool HasSettingsWindow() const = 0;
    virtual bool SoundEffects() const = 0;
    virtual void SetSoundEffects(bool on) = 0;
    virtual bool CloseConfirmation() const = 0;
    virtual void SetCloseConfirmation(bool on) = 0;

    virtual std::vector<Text> Templates() const = 0;
    virtual void SetTemplates(std::vector<Text> entries) = 0;
    virtual std::vector<Text> Nicknames() const = 0;
    virtual void SetNicknames(std::vector<Text> entries) = 0;
};
