/*
 * Builds a settings window whose two check boxes edit a settings store owned elsewhere. On
 * opening, PrepareOnShow reloads both options and then fills the boxes; from there a toggle goes
 * straight into the store. Closing passes through BeforeCloseCue, which writes the settings and
 * the quick lists and can refuse the close. The store, the lists and the dialogs are held by
 * reference, so they must outlive the window.
 */
#include "app/Unit8.h"

#include "platform/PixelFont.h"

#include "app/Unit_Settings.h"

#include "components/WindowParts.h"
#include "components/zkBevel.h"
#include "components/zkCheckBox.h"
#include "platform/Dialogs.h"
#include "platform/DrawEdge.h"
#include "platform/FileError.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Both boxes share one look: flat in the window's colour, a white box, a red square for the
// check, a black caption with the white halo.
TzkCheckBox* Option(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* box = new TzkCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setCursor(Qt::PointingHandCursor);
    // Equal begin and end colours turn each gradient into a plain fill, so the direction set here
    // makes no visible difference.
    box->Background().Gradient().SetColorBegin(kWindowColor);
    box->Background().Gradient().SetColorEnd(kWindowColor);
    box->Background().Gradient().SetDirection(gdHorizontal);
    box->Box().Gradient().SetColorBegin(clWhite);
    box->Box().Gradient().SetColorEnd(clWhite);
    box->Check().SetColor(clRed);
    box->Check().SetStyle(csRectangle);
    box->setFont(PixelFont("MS Sans Serif", 11));
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(pal);
    box->SetCaption({caption});
    return box;
}

} // namespace

TForm_Settings::TForm_Settings(QWidget* mainWindow, AnimationClock& clock, SettingsStore& settings,
                               QuickListStore& lists, Dialogs& dialogs,
                               std::function<QPixmap()> headerPicture)
    : FadeWindow(mainWindow, clock, QSize(627, 453), kWindowColor, CloseFrom::FullOpacity),
      m_settings(settings), m_lists(lists), m_dialogs(dialogs),
      m_headerPicture(std::move(headerPicture)) {
    setObjectName(QStringLiteral("Form_Settings"));
    // Titled for a screen reader; the window itself shows no title bar.
    setAccessibleName(QStringLiteral("Окно настроек"));
    zkBevel1->setCursor(Qt::ArrowCursor);
    // The label has no picture until PrepareOnShow supplies one; scaled contents then stretch it
    // to 621 by 121, whatever its own size.
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(4, 4, 621, 121);
    Image2->setScaledContents(true);
    HeaderCaption(this, "Label1", QStringLiteral("Ornivo"), "Times New Roman", 53,
                  ToQColor(cl3DLight), QPoint(272, 19));
    HeaderCaption(this, "Label2", QStringLiteral("Параметры и настройки"), "Arial", 33,
                  ToQColor(clYellow), QPoint(254, 77));
    zkCheckBox_SoundEffect = Option(this, "zkCheckBox_SoundEffect",
                                    QStringLiteral("Звуковые эффекты"), QRect(16, 144, 137, 17));
    // Set before the connections below exist, so this starting value cannot reach the store;
    // PrepareOnShow later replaces it with the stored one.
    zkCheckBox_SoundEffect->SetChecked(true);
    zkCheckBox_OnCloseDialog =
        Option(this, "zkCheckBox_OnCloseDialog", QStringLiteral("Подтверждать закрытие программы"),
               QRect(16, 168, 227, 17));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("закрыть окно"));
    SpeedButton1->setGeometry(541, 425, 81, 22);
    SpeedButton1->setFocusPolicy(Qt::TabFocus); // a click takes no focus; Tab reaches it
    SpeedButton1->setAutoRaise(true); // flat: a frame only under the pointer
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_Settings::BeginClose);
    // A toggle changes the option at once; only the close button stores it.
    connect(zkCheckBox_SoundEffect, &TzkCheckBox::OnSetChecked, this,
            [this](TzkCheckBox*, bool on) { m_settings.Set(DesignSettings::kSound, on); });
    connect(zkCheckBox_OnCloseDialog, &TzkCheckBox::OnSetChecked, this,
            [this](TzkCheckBox*, bool on) { m_settings.Set(DesignSettings::kConfirmClose, on); });
    // Each lower() call goes beneath everything before it, so the order leaves the bevel at the
    // very bottom, the picture just above it, and the captions and controls over both.
    Image2->lower();
    zkBevel1->lower();
}

bool TForm_Settings::SoundEffects() const {
    return zkCheckBox_SoundEffect->Checked();
}
bool TForm_Settings::CloseConfirmation() const {
    return zkCheckBox_OnCloseDialog->Checked();
}

void TForm_Settings::PrepareOnShow() {
    // The constructor's default is an empty function, and calling one would throw
    // std::bad_function_call. The picture is asked for anew on each pass, so it can change between
    // openings.
    if (m_headerPicture)
        Image2->setPixmap(m_headerPicture());
    // Its two options read afresh from the file.
    m_settings.Load(DesignSettings::kOptions);
    // These reads must follow the load, or the boxes would show what memory held before. Only the
    // two option rows are reloaded; font, colour and position keep their current values.
    zkCheckBox_SoundEffect->SetChecked(m_settings.Get(DesignSettings::kSound));
    zkCheckBox_OnCloseDialog->SetChecked(m_settings.Get(DesignSettings::kConfirmClose));
}

// Saves every settings row, not just the two options, because the toggles have already put their
// values into the store. Only FileError becomes a refusal to close; an exception of another type
// passes through to the caller.
bool TForm_Settings::BeforeCloseCue() {
    try {
        SaveSettings(m_settings, m_lists);
        return true;
    } catch (const FileError& e) {
        m_dialogs.ShowError(e.Report()); // the window stays open
        return false;
    }
}
