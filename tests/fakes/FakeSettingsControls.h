/*
 * Keeps the state of the settings controls in memory, so code that reads or writes them through
 * SettingsControls runs without a window. A test sets the public fields, runs that code and then
 * checks the fields. Values are stored as given, with no range check; the font is the exception.
 */
#pragma once
#include "app/SettingsControls.h"

#include <QStringList>

// Plain fields standing in for the windows' controls; records the order of position writes.
class FakeSettingsControls : public SettingsControls {
public:
    QString FontName() const override { return fontName; }
    void SelectFont(const QString& name) override {
        // An unknown name leaves the earlier choice in place. The match is case-sensitive, so
        // "arial" does not select "Arial".
        if (installedFonts.contains(name))
            fontName = name;
    }
    int FontSize() const override { return fontSize; }
    void SetFontSize(int points) override { fontSize = points; }
    int ColorIndex() const override { return colorIndex; }
    void SetColorIndex(int index) override { colorIndex = index; }
    int WindowLeft() const override { return left; }
    int WindowTop() const override { return top; }
    int WindowWidth() const override { return width; }
    int WindowHeight() const override { return height; }
    void SetWindowLeft(int value) override {
        left = value;
        // Logged even when the value is unchanged, so a test sees each write and whether left came
        // before top.
        calls.append("left");
    }
    void SetWindowTop(int value) override {
        top = value;
        calls.append("top");
    }
    bool HasSettingsWindow() const override { return settingsWindow; }
    bool SoundEffects() const override { return sound; }
    void SetSoundEffects(bool on) override { sound = on; }
    bool CloseConfirmation() const override { return confirm; }
    void SetCloseConfirmation(bool on) override { confirm = on; }
    std::vector<Text> Templates() const override { return templates; }
    void SetTemplates(std::vector<Text> entries) override { templates = std::move(entries); }
    std::vector<Text> Nicknames() const override { return nicknames; }
    void SetNicknames(std::vector<Text> entries) override { nicknames = std::move(entries); }

    QStringList installedFonts = {"Courier New", "Arial", "Times New Roman"};
    QString fontName;
    int fontSize = 0;
    int colorIndex = -1;
    int left = 348, top = 210, width = 753, height = 536;
    bool settingsWindow = true;
    bool sound = false, confirm = false;
    // Starts with one empty entry, not an empty list: the size is 1, while nicknames starts at 0.
    std::vector<Text> templates = {""};
    std::vector<Text> nicknames;
    QStringList calls;
};
