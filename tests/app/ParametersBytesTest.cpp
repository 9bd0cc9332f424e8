#include "MainWindowFixture.h"
#include "app/UpDown.h"

#include <QComboBox>
#include <QToolButton>

namespace {

// The same choices made in the real window give parameters.ini byte for byte as the program
// wrote it before its settings became rows: the design's sections and ours, their keys, their
// order and their values (the file was written by that program and kept as a fixture).
class ParametersBytesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_spellChecker = [] { return std::make_unique<SpellChecker>(); };
        form = Make();
        FadeIn(*form);
    }
    void Run(const char* name) { Named(*form, name)->trigger(); }
    std::unique_ptr<TForm1> form;
};

TEST_F(ParametersBytesTest, TheSameChoicesWriteTheSameBytes) {
    Run("Action23"); // the limits
    Run("Action29");
    Run("Action25");
    Run("Action23");
    Run("ActionPreview"); // the preview, its background, closed again
    form->findChild<QToolButton*>("PreviewLight")->click();
    Run("ActionPreview");
    Run("ActionTagMarks");
    form->Feature<SpellingFeature>()->FinishLoading();
    Run("ActionSpelling");
    form->findChild<UpDown*>("UpDown1")->UpButton()->click(); // the font size
    form->Memo1->Model().SetText("abc");
    form->Memo1->Model().SelectAll();
    auto* box = form->findChild<QComboBox*>("ComboBoxColor"); // a colour
    box->setCurrentIndex(5);
    emit box->activated(5);
    form->SetBounds(100, 120, form->width(), form->height()); // the position
    TForm_Settings* window = m_settingsWindow;                // the sound, in the settings window
    WhenModalRuns(window, [&] {
        QTest::mouseClick(window->zkCheckBox_SoundEffect, Qt::LeftButton, {}, QPoint(5, 8));
        window->SpeedButton1->click();
        m_clock.RunUntilIdle();
    });
    Run("Action22");

    QFile written(m_dir.filePath("parameters.ini"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile before(ORNIVO_SOURCE_DIR "/tests/fixtures/parameters-after-choices.ini");
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before.readAll());
}

} // namespace
