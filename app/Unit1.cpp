#include "app/Unit1.h"

#include "app/CommandContext.h"
#include "app/DocumentController.h"
#include "app/FirstFrameReport.h"
#include "app/FontComboBox.h"
#include "app/FontControls.h"
#include "app/HintController.h"
#include "app/MainHeader.h"
#include "app/ShellCommands.h"
#include "app/Unit2.h"
#include "app/Unit8.h"
#include "app/UpDown.h"
#include "app/WindowChrome.h"
#include "components/StatusLine.h"
#include "components/zkBevel.h"
#include "editor/EditorView.h"
#include "features/accessibility/AccessibilityFeature.h"
#include "features/count/CountFeature.h"
#include "features/gradient/GradientFeature.h"
#include "features/history/HistoryFeature.h"
#include "features/incoming/IncomingFeature.h"
#include "features/preview/PreviewFeature.h"
#include "features/spelling/SpellingFeature.h"
#include "features/splitter/SplitterFeature.h"
#include "features/tagcheck/TagCheckFeature.h"
#include "lists/CompletionPopup.h"
#include "lists/Unit5.h"
#include "panels/ColorBox.h"
#include "panels/EveryWordPanel.h"
#include "panels/NumberListPanel.h"
#include "panels/ReplacePanel.h"
#include "panels/SmilePanel.h"
#include "platform/CueNames.h"
#include "platform/Dialogs.h"
#include "platform/DrawEdge.h"
#include "platform/FileIo.h"
#include "platform/LineList.h"
#include "platform/PixelFont.h"
#include "tools/Unit6.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kDesignedWidth = 753;
constexpr int kDesignedHeight = 536;
constexpr int kStartNoticeMs = 8000;

Text ShippedPreviewColors() {
    QFile shipped(QStringLiteral(":/parameters/preview colors.txt"));
    shipped.open(QIODevice::ReadOnly);
    return shipped.readAll().toStdString();
}

} // namespace

TForm1::TForm1(AppServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_fader(this, services.clock),
      Timer1(m_fader.Timer1), Timer2(services.clock, 15), Timer3(services.clock, 1000),
      m_services(std::move(services)), m_guard(m_services.dialogs), m_lists(m_services.folder),
      m_settings(m_services.folder.File(QStringLiteral("parameters.ini"))),
      m_cues(m_settings, m_services.sound), m_instance(m_services.instanceFolder),
      m_commands(this, m_services.dialogs), m_text(std::make_shared<TextModel>()),
      m_tagIndex(std::make_unique<TagIndex>(*m_text)) {
    setObjectName(QStringLiteral("Form1"));
    // Until the window has faded in, an error is kept for then.
    m_guard.Hold();
    BuildWindow();
    m_built = true;
    // The font box's first frame shows the chosen font; the list of all of them comes after.
    AfterFirstFrame(this, [this] { m_font->FontBox()->ListFamilies(); });
    FormCreate();
}

TForm1::~TForm1() {
    if (m_hints)
        qApp->removeEventFilter(m_hints);
    // The features first: they lean on what the window owns.
    m_features.clear();
}

// ---- the design ------------------------------------------------------------------------

void TForm1::BuildWindow() {
    setWindowTitle(QStringLiteral("Ornivo"));
    setGeometry(348, 210, kDesignedWidth, kDesignedHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(kWindowColor));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(PixelFont("MS Sans Serif", 11));

    zkBevel1 = new TzkBevel(this);
    zkBevel1->setObjectName(QStringLiteral("zkBevel1"));
    zkBevel1->setCursor(Qt::SizeFDiagCursor);
    connect(zkBevel1, &TzkBevel::OnMouseDown, this, [this] { zkBevel1MouseDown(QCursor::pos()); });

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new MainHeader(Panel2);
    connect(Panel1, &MainHeader::DragPressed, this, &TForm1::Image1MouseDown);
    connect(Panel1, &MainHeader::MaximizeClicked, this, &TForm1::Image2Click);
    connect(Panel1, &MainHeader::CloseClicked, this, &TForm1::Image3Click);

    ActionMainMenuBar1 = m_commands.MakeMenuBar(Panel2);
    ToolBar2 = m_commands.MakeToolBar(Panel2);
    BuildToolBarControls();

    Memo1 = new EditorView(m_text, m_services.clipboard, Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->SetReservedKeys(m_commands.ReservedKeys());
    layout->addWidget(Panel1);
    layout->addWidget(ActionMainMenuBar1);
    layout->addWidget(ToolBar2);
    layout->addWidget(Memo1, 1);
    BuildLists();
    Status = new StatusLine(Panel1, m_services.clock);
    Status->setObjectName(QStringLiteral("CharacterCount"));
    Status->move(22, 100);
    // Never under the window's buttons, whatever it has to say.
    auto room = [this] { Status->SetRoom(Panel1->Image2->x() - 8 - Status->x()); };
    connect(Panel1, &MainHeader::Resized, Status, room);
    room();
    Documents = new DocumentController(*m_text, m_cues, m_services.dialogs,
                                       m_services.folder.Folder(), this);

    m_chrome = new WindowChrome(this);
    connect(m_chrome, &WindowChrome::UserMoveEnded, this, [this] {
        // The end of a move or of a resize by the user (the program's own changes have stored
        // themselves already).
        if (geometry() != m_storedGeometry)
            Guarded([this] { StorePosition(); });
    });

    Timer1.setInterval(100);
    connect(&m_fader, &Fader::FadedIn, this, &TForm1::FadeInEnded);
    connect(&Timer2, &AnimationTimer::timeout, this, &TForm1::Timer2Timer);
    connect(&Timer3, &AnimationTimer::timeout, this, &TForm1::Timer3Timer);

    // A panel of the context: the four made first, when they are not yet.
    auto made = [this](auto member) {
        return [ this, member ]() -> auto& {
            MakePanels();
            return *(this->*member);
        };
    };
    m_context.reset(new CommandContext{.window = *this,
                                       .text = *m_text,
                                       .editor = *Memo1,
                                       .cues = m_cues,
                                       .dialogs = m_services.dialogs,
                                       .settings = m_settings,
                                       .lists = m_lists,
                                       .documents = *Documents,
                                       .tags = Tags,
                                       .actions = m_commands,
                                       .panels = m_panels,
                                       .everyWord = made(&TForm1::Panel_EveryWord),
                                       .numberList = made(&TForm1::Panel_NumberList),
                                       .replace = made(&TForm1::Panel_Replace),
                                       .smile = made(&TForm1::Panel_Smile),
                                       .colorBox = *ComboBoxColor,
                                       .nicknamesPopup = *SynCompletionProposal1,
                                       .templatesPopup = *SynCompletionProposal2});
    m_commands.SetContext(m_context.get());
    m_host.reset(new FeatureHost{.window = *this,
                                 .editor = *Memo1,
                                 .text = *m_text,
                                 .settings = m_settings,
                                 .commands = m_commands,
                                 .status = *Status,
                                 .guard = m_guard,
                                 .dialogs = m_services.dialogs,
                                 .clipboard = m_services.clipboard,
                                 .clock = m_services.clock,
                                 .folder = m_services.folder,
                                 .palette = m_palette,
                                 .tags = *m_tagIndex,
                                 .lists = m_lists,
                                 .contextMenu = *PopupMenu1});
    WireControls();
    LayoutChildren();
}

void TForm1::BuildToolBarControls() {
    m_font = new FontControls(ToolBar2);
    ComboBoxColor = new ColorBox(m_palette, ToolBar2);
    ComboBoxColor->setObjectName(QStringLiteral("ComboBoxColor"));
    ComboBoxColor->setFixedSize(113, 19);
    ComboBoxColor->setToolTip(QStringLiteral("Цвет выделенного — Ctrl+Space"));
    ComboBoxColor->setAccessibleName(QStringLiteral("Цвет выделенного"));
    ComboBoxColor->setAccessibleDescription(ComboBoxColor->toolTip());
    m_commands.FillToolBar(ToolBar2, {nullptr, m_font->FontBox(), m_font->SizeDisplay(),
                                      m_font->SizeSpinner(), ComboBoxColor});
}

void TForm1::MakePanels() {
    if (Panel_EveryWord)
        return;
    // Children of Panel2 outside its layout: they lie over the editor at places of their own,
    // above everything else in it, as the last children made.
    TextModel& text = *m_text;
    AnimationClock& clock = m_services.clock;
    // All four or none: a failure while making one (memory running out) leaves no half of
    // them for the next command to find.
    auto everyWord = std::make_unique<EveryWordPanel>(Panel2, text, m_cues, m_services.dialogs,
                                                      m_palette, clock);
    auto numberList =
        std::make_unique<NumberListPanel>(Panel2, text, m_cues, m_services.dialogs, clock);
    auto replace = std::make_unique<ReplacePanel>(Panel2, text, m_cues, m_services.dialogs, clock);
    auto smile = std::make_unique<SmilePanel>(Panel2, text, m_cues, clock);
    Panel_EveryWord = everyWord.release(); // owned by Panel2 from here on
    Panel_NumberList = numberList.release();
    Panel_Replace = replace.release();
    Panel_Smile = smile.release();
    for (SlidePanel* panel : std::initializer_list<SlidePanel*>{Panel_EveryWord, Panel_NumberList,
                                                                Panel_Replace, Panel_Smile}) {
        m_panels.Add(panel);
        connect(panel, &SlidePanel::DragPressed, this, &TForm1::Image1MouseDown);
        connect(panel, &SlidePanel::OutOfMemory, this,
                [this] { m_services.dialogs.ShowError(kOutOfMemoryMessage); });
        // A screen reader that keeps its own copy of the window's tree is told they are new.
        QAccessibleEvent made(panel, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&made);
    }
    connect(Panel_Replace, &ReplacePanel::Replaced, Status, [this](qint64 count) {
        Status->ShowNotice(QStringLiteral("заменено: %1").arg(count));
    });
    for (const auto& feature : m_features)
        feature->PanelsMade();
}

void TForm1::BuildLists() {
    using Kind = QuickListStore::Kind;
    SynCompletionProposal1 = new CompletionPopup(Memo1, QKeySequence(Commands::kPopupKeys[0]),
                                                 m_lists.Entries(Kind::Nicknames));
    SynCompletionProposal1->setObjectName(QStringLiteral("SynCompletionProposal1"));
    SynCompletionProposal1->onCodeCompletion = &TForm1::SynCompletionProposal1CodeCompletion;
    SynCompletionProposal1->SetTypedWhenNothingOffered(QStringLiteral(" "));
    SynCompletionProposal2 = new CompletionPopup(Memo1, QKeySequence(Commands::kPopupKeys[1]),
                                                 m_lists.Entries(Kind::Templates));
    SynCompletionProposal2->setObjectName(QStringLiteral("SynCompletionProposal2"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_commands.BuildContextMenu(PopupMenu1);
    // Its two "add to a list" entries want a selection.
    connect(PopupMenu1, &QMenu::aboutToShow, &m_commands, &CommandActions::UpdateStates);
    connect(Memo1, &EditorView::ContextMenuRequested, PopupMenu1,
            [this](QPoint at) { ShowContextMenu(at); });
}

void TForm1::SetWindows(TForm_About* about, TForm_Pattern* pattern, TForm_DelLine* delLine,
                        TForm_Settings* settings) {
    m_context->about = about;
    m_context->pattern = pattern;
    m_context->delLine = delLine;
    m_context->settingsWindow = settings;
    m_settingsWindow = settings;
    for (FadeWindow* window : std::initializer_list<FadeWindow*>{about, pattern, delLine, settings})
        if (window)
            window->SetCuePlayer(&m_cues);
}

void TForm1::WireControls() {
    // The controls report the player's own changes, not the values ApplySettings shows.
    connect(m_font->FontBox(), &QComboBox::currentIndexChanged, this, &TForm1::FontComboBox2Change);
    connect(m_font->SizeSpinner(), &UpDown::Clicked, this, [this] { UpDown1Click(); });
    // A pick of the colour already shown applies it too: the player selected new text.
    connect(ComboBoxColor, &QComboBox::activated, this,
            [this] { m_commands.Run(Command::ColorFill); });
    // Once its list closes, the keyboard goes back to the text.
    connect(ComboBoxColor, &ColorBox::PopupClosed, this, &TForm1::FocusEditor);
    connect(Memo1, &EditorView::CharTyped, this, &TForm1::Memo1KeyPress);
    connect(Memo1, &EditorView::OutOfMemory, this,
            [this] { m_services.dialogs.ShowError(kOutOfMemoryMessage); });
}

void TForm1::LayoutChildren() {
    zkBevel1->setGeometry(rect());
    zkBevel1->lower();
    // Panel2 keeps the designed margins on all four sides, unless it fills the window.
    if (m_panel2Fills)
        Panel2->setGeometry(rect());
    else
        Panel2->setGeometry(4, 4, width() - (kDesignedWidth - 744),
                            height() - (kDesignedHeight - 526));
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayoutChildren();
}

void TForm1::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    m_settings.Set(DesignSettings::kLeft, x());
    m_settings.Set(DesignSettings::kTop, y());
}

QPixmap TForm1::HeaderPicture() const {
    return Panel1->Picture();
}

// ---- start-up --------------------------------------------------------------------------

void TForm1::FormCreate() {
    if (!m_instance.TryAcquire()) {
        m_terminated = true; // another instance runs: end silently, touching no file
        return;
    }
    // A file opened from a file manager while this instance runs comes here.
    m_instance.Listen([this](const QString& path) {
        Guarded([&] { Documents->OpenPath(path); });
        raise();
        activateWindow();
    });
    // Said at start, beside what the features say, long enough to be read after the fade-in.
    if (const QString said = Documents->FinishInterruptedSaves(); !said.isEmpty())
        Status->AddNotice(said, kStartNoticeMs);
    ComposeFeatures();
    const QString colors = m_services.folder.File(QStringLiteral("preview colors.txt"));
    if (!Guarded([&] { m_palette.Load(LineList::LoadFile(colors)); })) {
        // The design's message is shown and the rest of creation skipped; the shipped colours
        // are put back, so that this run draws them and the next finds them.
        const Text shipped = ShippedPreviewColors();
        m_palette.Load(LineList::Split(shipped));
        if (!QFileInfo(colors).isDir())
            Guarded([&] { FileIo::WriteAtomically(colors, shipped); });
        return;
    }
    m_hints = new HintController(this);
    qApp->installEventFilter(m_hints);
    PlayCue(Cue::RUN);
    RunLoadSettings();
}

bool TForm1::OpenFromCommandLine(const QString& path) {
    if (m_terminated)
        return m_instance.Hand(path);
    Guarded([&] { Documents->OpenPath(path); });
    return true;
}

void TForm1::ComposeFeatures() {
    Compose<CountFeature>();
    Compose<GradientFeature>();
    Compose<HistoryFeature>();
    Compose<IncomingFeature>();
    Compose<PreviewFeature>();
    Compose<SpellingFeature>(m_services.spellChecker);
    Compose<TagCheckFeature>();
    Compose<SplitterFeature>();
    Compose<AccessibilityFeature>();
    // Their keys are the window's too.
    Memo1->SetReservedKeys(m_commands.ReservedKeys());
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TForm1::FormShow() {
    RunLoadSettings();
    // The player types at once: the editor has the keyboard whenever the window shows.
    FocusEditor();
    for (const auto& feature : m_features)
        feature->WindowShown();
    Timer1.setInterval(1);
    m_fader.StartFadeIn();
}

void TForm1::ShowContextMenu(QPoint globalPos) {
    for (const auto& feature : m_features)
        if (feature->ShowContextMenu(globalPos))
            return;
    PopupMenu1->popup(globalPos);
}

void TForm1::FocusEditor() {
    Memo1->setFocus(Qt::OtherFocusReason);
}

// ---- closing ---------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* e) {
    // FormCloseQuery: every close request is refused and becomes the split animation.
    e->ignore();
    if (!Timer2.isActive()) {
        Timer2.start();
        for (const auto& feature : m_features)
            feature->Closing();
    }
    PlayCue(Cue::SHOW);
}

void TForm1::Timer2Timer() {
    m_splitOffset += 10;
    const int w = width(), h = height();
    const int half = w / 2;
    QRegion visible;
    if (half - m_splitOffset > 0)
        visible += QRect(0, 0, half - m_splitOffset, h);
    if (w - (half + m_splitOffset) > 0)
        visible += QRect(half + m_splitOffset, 0, w - (half + m_splitOffset), h);
    // An empty mask means no mask at all to the window system: once nothing is left to show,
    // the window is hidden instead.
    if (visible.isEmpty()) {
        hide();
    } else {
        setMask(visible);
        repaint();
    }
    if (!Timer3.isActive())
        Timer3.start();
}

void TForm1::Timer3Timer() {
    Timer3.stop();
    Timer2.stop();
    for (const auto& feature : m_features)
        feature->Ending();
    // Not quit(): that asks the windows to close first, and this one always refuses.
    QCoreApplication::exit(0);
}

void TForm1::Image3Click() {
    // The option as the settings window's check box holds it.
    if (m_settings.Get(DesignSettings::kConfirmClose) &&
        m_services.dialogs.Message(QStringLiteral("Закрыть программу сейчас?"), QString(),
                                   DialogIcon::Information,
                                   DialogButtons::YesNo) != DialogResult::Yes)
        return;
    close();
}

void TForm1::Image2Click() {
    Guarded([this] { MaximizeOrRestore(); });
    LayoutChildren();
}

void TForm1::MaximizeOrRestore() {
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (height() == work.height()) {
        m_panel2Fills = false;
        SetBounds(x(), y(), width(), 507);
        SetBounds(x(), y(), kDesignedWidth, 507);
    } else {
        SetBounds(work.left(), y(), width(), height());
        SetBounds(x(), work.top(), width(), height());
        SetBounds(x(), y(), width(), work.height());
        SetBounds(x(), y(), work.width(), height());
        m_panel2Fills = true;
    }
}

// ---- chrome ----------------------------------------------------------------------------

void TForm1::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    if (m_built)
        StorePosition();
}

void TForm1::StorePosition() {
    m_storedGeometry = geometry();
    m_settings.Set(DesignSettings::kLeft, x());
    m_settings.Set(DesignSettings::kTop, y());
    // A failure reaches the handler that moved the window.
    m_settings.Save(DesignSettings::kPosition);
}

void TForm1::Image1MouseDown(QWidget* pressed, QPoint globalPos) {
    m_chrome->StartMove(pressed, globalPos);
}

void TForm1::zkBevel1MouseDown(QPoint globalPos) {
    m_chrome->StartResize(zkBevel1, globalPos);
}

// ---- the controls ----------------------------------------------------------------------

void TForm1::SynCompletionProposal1CodeCompletion(Text& value) {
    value = "%" + value + "%";
}

void TForm1::FontComboBox2Change() {
    const QString picked = m_font->NewPick(m_settings.Get(DesignSettings::kFont));
    if (picked.isEmpty())
        return;
    m_settings.Set(DesignSettings::kFont, picked);
    m_font->Apply(*Memo1);
    PlayCue(Cue::SELECT);
    RunSaveSettings();
    FocusEditor();
}

void TForm1::UpDown1Click() {
    m_settings.Set(DesignSettings::kSize, m_font->Size());
    m_font->Apply(*Memo1);
    PlayCue(Cue::SELECT1);
    RunSaveSettings();
    FocusEditor();
}

void TForm1::Memo1KeyPress(char) {
    PlayCue(Cue::SELECT1);
}

void TForm1::PlayCue(std::string_view cue) {
    m_cues.PlaySoundCue(cue);
}

void TForm1::FadeInEnded() {
    for (const auto& feature : m_features)
        feature->StartFinished();
    RunLoadSettings();
    m_guard.Release();
}

// ---- the settings ----------------------------------------------------------------------

bool TForm1::RunSaveSettings() {
    return Guarded([this] { SaveSettings(m_settings, m_lists); });
}

void TForm1::RunLoadSettings() {
    Guarded([this] {
        LoadSettings(m_settings, m_lists, size());
        ApplySettings();
    });
}

void TForm1::ApplySettings() {
    const SettingsStore& v = m_settings;
    // The font box's handler tells a shown value from the player's choice.
    m_font->Show(v.Get(DesignSettings::kFont), v.Get(DesignSettings::kSize), *Memo1);
    // A stored colour the box does not have shows white; the stored value stays as it is until
    // the player picks one (a blank box would write "[]" tags).
    const int color = v.Get(DesignSettings::kColor);
    ComboBoxColor->setCurrentIndex(color >= 0 && color < ComboBoxColor->count() ? color : 0);
    // Each placement passes the bounds override, which writes the position back; a failed
    // write stops here, as any handler stops at its failing step.
    const int left = v.Get(DesignSettings::kLeft), top = v.Get(DesignSettings::kTop);
    SetBounds(left, y(), width(), height());
    SetBounds(x(), top, width(), height());
    KeepOnScreen(left, top);
}

void TForm1::KeepOnScreen(int storedLeft, int storedTop) {
    // A position stored on another screen (a larger one, or a second one since unplugged) would
    // leave part of the window where no one sees it: the window comes onto the screen, and the
    // stored position stays as it is for the screen it was meant for. The design's own position
    // (half the window's size, no position stored) is left as designed.
    if (storedLeft == width() / 2 && storedTop == height() / 2)
        return;
    const QScreen* at = QGuiApplication::screenAt(geometry().center());
    if (!at)
        at = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!at)
        return;
    const QRect room = at->availableGeometry();
    if (room.contains(geometry()))
        return;
    const int x = std::max(room.left(), std::min(this->x(), room.right() + 1 - width()));
    const int y = std::max(room.top(), std::min(this->y(), room.bottom() + 1 - height()));
    move(x, y);
    m_settings.Set(DesignSettings::kLeft, storedLeft);
    m_settings.Set(DesignSettings::kTop, storedTop);
}
