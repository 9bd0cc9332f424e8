#include "app/Unit1.h"

#include "app/CharacterCounter.h"
#include "app/CommandContext.h"
#include "app/FirstFrameReport.h"
#include "app/DocumentController.h"
#include "app/FontComboBox.h"
#include "app/HintController.h"
#include "app/MainHeader.h"
#include "app/RecoveryKeeper.h"
#include "markup/TagMarks.h"
#include "tools/SpellMarks.h"
#include "platform/Cp1251.h"
#include "app/ShellCommands.h"
#include "app/Unit2.h"
#include "app/Unit8.h"
#include "app/UpDown.h"
#include "app/WindowChrome.h"
#include "components/zkBevel.h"
#include "editor/EditorView.h"
#include "lists/CompletionPopup.h"
#include "lists/Unit5.h"
#include "markup/ColorBox.h"
#include "markup/EveryWordPanel.h"
#include "markup/NumberListPanel.h"
#include "markup/PreviewWindow.h"
#include "markup/SmilePanel.h"
#include "platform/CueNames.h"
#include "platform/Dialogs.h"
#include "platform/DrawEdge.h"
#include "platform/FileError.h"
#include "platform/Guarded.h"
#include "platform/LineList.h"
#include "platform/PixelFont.h"
#include "tools/ReplacePanel.h"
#include "tools/Unit6.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kDesignedWidth = 753;
constexpr int kDesignedHeight = 536;
// The hint at start that a text of the previous run waits to be taken back.
const QString kPreviousRunNotice = QStringLiteral("есть текст прошлого запуска: Файл → восстановить");
constexpr int kPreviousRunNoticeMs = 8000;
// The player's own words, beside the settings.
const QString kPersonalDictionary = QStringLiteral("словарь.txt");
const QString kNoDictionary =
    QStringLiteral("Словари не найдены: установите пакеты hunspell-ru и hunspell-en-us");

} // namespace

TForm1::TForm1(AppServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_fader(this, services.clock),
      Timer1(m_fader.Timer1), Timer2(services.clock, 15), Timer3(services.clock, 1000),
      m_services(std::move(services)), m_lists(m_services.folder),
      m_settings(m_services.folder, m_services.sound, m_lists),
      m_instance(m_services.instanceFolder), m_commands(this),
      m_text(std::make_shared<TextModel>()) {
    setObjectName(QStringLiteral("Form1"));
    BuildWindow();
    m_built = true;
    // The font box's first frame shows the chosen font; the list of all of them comes after.
    AfterFirstFrame(this, [this] { FontComboBox2->ListFamilies(); });
    FormCreate();
}

TForm1::~TForm1() {
    if (m_hints)
        qApp->removeEventFilter(m_hints);
    if (m_spellLoad.valid())
        m_spellLoad.wait(); // the dictionaries' reader must not outlive the window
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

    ActionMainMenuBar1 = new QMenuBar(Panel2);
    ActionMainMenuBar1->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    ActionMainMenuBar1->setNativeMenuBar(false);
    ActionMainMenuBar1->setFixedHeight(24);
    ActionMainMenuBar1->setFont(PixelFont("Tahoma", 11));
    QPalette menuPal = ActionMainMenuBar1->palette();
    menuPal.setColor(QPalette::Highlight, ToQColor(clHighlight));
    menuPal.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    ActionMainMenuBar1->setPalette(menuPal);
    m_commands.BuildMenuBar(ActionMainMenuBar1);
    for (QMenu* menu : ActionMainMenuBar1->findChildren<QMenu*>())
        menu->setFont(PixelFont("Tahoma", 11));

    ToolBar2 = new QToolBar(Panel2);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(16, 16));
    ToolBar2->setMovable(false);
    ToolBar2->setFloatable(false);
    ToolBar2->setCursor(Qt::PointingHandCursor);
    ToolBar2->setContentsMargins(4, 2, 2, 2);
    ToolBar2->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; } QToolBar::separator { width: 5px; } "
                       "QToolButton { padding: 1px; margin: 0px; }"));
    BuildToolBarControls();

    Memo1 = new EditorView(m_text, m_services.clipboard, Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->SetReservedKeys(m_commands.ReservedKeys());
    layout->addWidget(Panel1);
    layout->addWidget(ActionMainMenuBar1);
    layout->addWidget(ToolBar2);
    layout->addWidget(Memo1, 1);
    BuildPanels();
    BuildLists();
    BuildPreview();
    CharacterCount = new CharacterCounter(Panel1, Memo1, m_commands, m_services.clock);
    connect(Panel_Replace, &ReplacePanel::Replaced, CharacterCount, [this](qint64 count) {
        CharacterCount->ShowNotice(QStringLiteral("заменено: %1").arg(count));
    });
    CharacterCount->move(22, 100);
    Documents = new DocumentController(*m_text, m_settings, m_services.dialogs,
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

    m_context.reset(new CommandContext{*this,
                                       *m_text,
                                       *Memo1,
                                       m_settings,
                                       m_services.dialogs,
                                       m_settings,
                                       m_lists,
                                       *Documents,
                                       Tags,
                                       m_commands,
                                       m_panels,
                                       *Panel_EveryWord,
                                       *Panel_NumberList,
                                       *Panel_Replace,
                                       *Panel_Smile,
                                       *ComboBoxColor,
                                       *PopupMenu1,
                                       *Preview,
                                       *SynCompletionProposal1,
                                       *SynCompletionProposal2});
    TagCheck = new TagMarks(*Memo1, m_palette, this);
    m_context->tagMarks = TagCheck;
    CharacterCount->SetTagMarks(TagCheck);
    m_commands.SetContext(m_context.get());
    WireControls();
    LayoutChildren();
}

void TForm1::BuildToolBarControls() {
    FontComboBox2 = new FontComboBox(ToolBar2);
    FontComboBox2->setObjectName(QStringLiteral("FontComboBox2"));
    FontComboBox2->setFixedWidth(125);
    Edit2 = new QLineEdit(QStringLiteral("10"), ToolBar2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setFixedWidth(26);
    Edit2->setToolTip(QStringLiteral("Font Size|Select font size"));
    UpDown1 = new UpDown(ToolBar2);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    ComboBoxColor = new ColorBox(m_palette, ToolBar2);
    ComboBoxColor->setObjectName(QStringLiteral("ComboBoxColor"));
    ComboBoxColor->setFixedSize(113, 19);
    ComboBoxColor->setToolTip(QStringLiteral("Цвет выделенного — Ctrl+Space"));
    FontComboBox2->setToolTip(QStringLiteral("Шрифт текста"));
    m_commands.BuildToolBar(ToolBar2, {nullptr, FontComboBox2, Edit2, UpDown1, ComboBoxColor});
}

void TForm1::BuildPanels() {
    // Children of Panel2 outside its layout: they lie over the editor at places of their own.
    TextModel& text = *m_text;
    AnimationClock& clock = m_services.clock;
    Panel_EveryWord =
        new EveryWordPanel(Panel2, text, m_settings, m_services.dialogs, m_palette, clock);
    Panel_NumberList = new NumberListPanel(Panel2, text, m_settings, m_services.dialogs, clock);
    Panel_Replace = new ReplacePanel(Panel2, text, m_settings, m_services.dialogs, clock);
    Panel_Smile = new SmilePanel(Panel2, text, m_settings, clock);
    for (SlidePanel* panel : std::initializer_list<SlidePanel*>{Panel_EveryWord, Panel_NumberList,
                                                                Panel_Replace, Panel_Smile}) {
        m_panels.Add(panel);
        connect(panel, &SlidePanel::DragPressed, this, &TForm1::Image1MouseDown);
        connect(panel, &SlidePanel::OutOfMemory, this,
                [this] { m_services.dialogs.ShowError(kOutOfMemoryMessage); });
    }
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
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(*m_context); });
    connect(Memo1, &EditorView::ContextMenuRequested, PopupMenu1,
            [this](QPoint at) { ShowContextMenu(at); });
}

void TForm1::BuildPreview() {
    Preview = new PreviewWindow(this, Memo1, m_palette);
    connect(Preview, &PreviewWindow::Closed, this, [this] {
        Action(Command::ActionPreview)->setChecked(false);
        Guarded([this] { StorePreviewState(*m_context, false); }); // still visible here
    });
    connect(Preview, &PreviewWindow::BackgroundChanged, this,
            [this] { Guarded([this] { StorePreviewState(*m_context, Preview->isVisible()); }); });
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
            window->SetCuePlayer(&m_settings);
}

void TForm1::WireControls() {
    // The controls report the player's own changes, not the values ApplySettings shows.
    connect(FontComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::FontComboBox2Change);
    connect(UpDown1, &UpDown::PositionChanged, this,
            [this](int position) { Edit2->setText(QString::number(position)); });
    connect(UpDown1, &UpDown::Clicked, this, [this] { UpDown1Click(); });
    // A pick of the colour already shown applies it too: the player selected new text.
    connect(ComboBoxColor, &QComboBox::activated, this,
            [this] { m_commands.Run(Command::Action27); });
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
    if (Preview && Preview->isVisible())
        Preview->Follow();
}

void TForm1::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    m_settings.SetPosition(x(), y());
    if (Preview && Preview->isVisible())
        Preview->Follow(); // the preview moves with the window
}

QPixmap TForm1::HeaderPicture() const {
    return Panel1->Picture();
}

// ---- start-up --------------------------------------------------------------------------

void TForm1::FormCreate() {
    if (!m_instance.TryAcquire()) {
        m_terminated = true; // another instance runs: end silently, touching no file
        Action(Command::ActionRecover)->setEnabled(false);
        return;
    }
    Recovery = new RecoveryKeeper(*m_text, m_services.folder, m_services.clock, this);
    m_context->recovery = Recovery;
    Recovery->KeepPreviousRun();
    const bool waiting = Recovery->PreviousText().has_value();
    Action(Command::ActionRecover)->setEnabled(waiting);
    // Said once, beside the count, long enough to be read after the window has faded in.
    if (waiting)
        CharacterCount->ShowNotice(kPreviousRunNotice, kPreviousRunNoticeMs);
    bool tagMarks = true;
    Guarded([&] { tagMarks = m_settings.LoadTagMarks(); });
    Action(Command::ActionTagMarks)->setChecked(tagMarks);
    Action(Command::ActionNextTagProblem)->setEnabled(tagMarks);
    TagCheck->SetEnabled(tagMarks);
    const bool loaded = Guarded([this] {
        m_palette.Load(
            LineList::LoadFile(m_services.folder.File(QStringLiteral("preview colors.txt"))));
    });
    if (!loaded)
        return;
    RestoreLimits();
    StartSpelling();
    m_hints = new HintController(this);
    qApp->installEventFilter(m_hints);
    PlayCue(Cue::RUN);
    RunLoadSettings();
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
    RestorePreview();
    Timer1.setInterval(1);
    m_fader.StartFadeIn();
}

void TForm1::RestorePreview() {
    const PreviewSettings stored = m_settings.LoadPreview();
    Preview->resize(stored.width, stored.height);
    const QSignalBlocker quiet(Preview); // applying stores nothing
    Preview->SetDark(stored.dark);
    if (stored.open && !Preview->isVisible()) {
        Preview->show();
        Action(Command::ActionPreview)->setChecked(true);
    }
}

void TForm1::RestoreLimits() {
    const Command limits[] = {Command::Action23, Command::Action29, Command::Action26,
                              Command::Action25};
    if (const std::optional<LimitSettings> stored = m_settings.LoadLimits()) {
        const bool checks[] = {stored->gift, stored->chat, stored->forum, stored->off};
        for (size_t i = 0; i < std::size(limits); ++i)
            Action(limits[i])->setChecked(checks[i]);
    }
    // Every later change of a check is kept for the next start.
    for (Command c : limits)
        connect(Action(c), &QAction::toggled, this, [this] {
            Guarded([this] {
                m_settings.SaveLimits({Action(Command::Action23)->isChecked(),
                                       Action(Command::Action29)->isChecked(),
                                       Action(Command::Action26)->isChecked(),
                                       Action(Command::Action25)->isChecked()});
            });
        });
}

void TForm1::StartSpelling() {
    QAction* entry = Action(Command::ActionSpelling);
    entry->setEnabled(false);
    entry->setToolTip(kNoDictionary);
    // Its menu shows what the entry's tooltip says (why it is disabled).
    for (QObject* holder : entry->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            menu->setToolTipsVisible(true);
    // Read after the fade-in: tens of megabytes of dictionaries are nothing the first frame
    // shows, and on two cores their reading would slow the start.
    m_spellingPending = m_services.spellChecker != nullptr;
}

void TForm1::LaunchSpelling() {
    if (!m_spellingPending)
        return;
    m_spellingPending = false;
    m_spellLoad = std::async(std::launch::async, m_services.spellChecker);
    m_spellPoll.setInterval(50);
    connect(&m_spellPoll, &QTimer::timeout, this, [this] {
        if (m_spellLoad.valid() &&
            m_spellLoad.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            FinishSpellingLoad();
    });
    m_spellPoll.start();
}

void TForm1::FinishSpellingLoad() {
    LaunchSpelling(); // when asked for before the fade-in ended: read now
    m_spellPoll.stop();
    if (!m_spellLoad.valid())
        return;
    m_spellChecker = m_spellLoad.get();
    QAction* entry = Action(Command::ActionSpelling);
    if (!m_spellChecker || !m_spellChecker->Available())
        return; // disabled, its tooltip naming the package to install
    Guarded([this] { m_spellChecker->LoadPersonal(m_services.folder.File(kPersonalDictionary)); });
    Spelling = new SpellMarks(*Memo1, *m_spellChecker, this);
    m_context->spelling = Spelling;
    Spelling->SetNicknames(m_lists.Entries(QuickListStore::Kind::Nicknames));
    connect(&m_lists, &QuickListStore::Changed, this, [this](QuickListStore::Kind kind) {
        if (kind == QuickListStore::Kind::Nicknames)
            Spelling->SetNicknames(m_lists.Entries(QuickListStore::Kind::Nicknames));
    });
    entry->setToolTip({});
    entry->setEnabled(true);
    entry->setChecked(m_settings.LoadSpelling());
    Spelling->SetEnabled(entry->isChecked());
}

void TForm1::ShowContextMenu(QPoint globalPos) {
    const TextPos at = Memo1->PosAt(Memo1->viewport()->mapFromGlobal(globalPos), false);
    const std::optional<SpellWord> word =
        Spelling && Spelling->Enabled() ? Spelling->MarkedWordAt(at) : std::nullopt;
    if (!word) {
        PopupMenu1->popup(globalPos);
        return;
    }
    // A marked word: its suggestions first, then the dictionary's two entries, then the
    // design's entries as they are.
    const Text spelled(m_text->Lines().Line(at.line).substr(static_cast<size_t>(word->col),
                                                            static_cast<size_t>(word->length)));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SpellingMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Text& suggestion : m_spellChecker->Suggest(spelled)) {
        QAction* fix = menu->addAction(Cp1251::ToUnicode(suggestion));
        connect(fix, &QAction::triggered, this, [this, line = at.line, word = *word, suggestion] {
            // One undoable step: the word gives way to the suggestion.
            m_text->Select({line, word.col}, {line, word.col + word.length});
            m_text->SetSelText(suggestion);
        });
    }
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    connect(menu->addAction(QStringLiteral("добавить в словарь")), &QAction::triggered, this,
            [this, spelled] {
                Guarded([&] { m_spellChecker->AddToPersonal(spelled); });
                Spelling->Refresh();
            });
    connect(menu->addAction(QStringLiteral("пропустить")), &QAction::triggered, this,
            [this, spelled] {
                m_spellChecker->Skip(spelled);
                Spelling->Refresh();
            });
    menu->addSeparator();
    menu->addActions(PopupMenu1->actions());
    menu->popup(globalPos);
}

void TForm1::FocusEditor() {
    Memo1->setFocus(Qt::OtherFocusReason);
}

// ---- closing ---------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* e) {
    // FormCloseQuery: every close request is refused and becomes the split animation.
    e->ignore();
    if (!Timer2.isActive()) {
        if (Preview->isVisible()) {
            // Open, at the size the player left it.
            Guarded([this] { StorePreviewState(*m_context, true); });
            Preview->hide();
        }
        Timer2.start();
        if (Recovery)
            Recovery->CloseRun(); // written while the window splits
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
    if (Recovery)
        Recovery->Wait();
    // Not quit(): that asks the windows to close first, and this one always refuses.
    QCoreApplication::exit(0);
}

void TForm1::Image3Click() {
    // The option as the settings window's check box holds it.
    if (m_settings.Values().closeConfirmation &&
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
    m_settings.SetPosition(x(), y());
    m_settings.SavePosition(); // a failure reaches the handler that moved the window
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
    // The stored font being shown (or no installed font for it) is not a new choice.
    if (FontComboBox2->currentIndex() < 0 ||
        FontComboBox2->currentText() == m_settings.Values().fontName)
        return;
    m_settings.SetFontName(FontComboBox2->currentText());
    ApplyEditorFont();
    PlayCue(Cue::SELECT);
    RunSaveSettings();
    FocusEditor();
}

void TForm1::UpDown1Click() {
    m_settings.SetFontSize(UpDown1->Position());
    ApplyEditorFont();
    PlayCue(Cue::SELECT1);
    RunSaveSettings();
    FocusEditor();
}

void TForm1::Memo1KeyPress(char) {
    PlayCue(Cue::SELECT1);
}

void TForm1::ApplyEditorFont() {
    const QString family =
        FontComboBox2->currentIndex() >= 0 ? FontComboBox2->currentText() : Memo1->FontFamily();
    Memo1->SetEditorFont(family, UpDown1->Position());
}

void TForm1::PlayCue(std::string_view cue) {
    m_settings.PlaySoundCue(cue);
}

bool TForm1::Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const FileError& e) {
        ShowError(e.Report());
    } catch (const std::bad_alloc&) {
        ShowError(kOutOfMemoryMessage);
    }
    return false;
}

void TForm1::ShowError(const QString& message) {
    // At start-up the settings are loaded three times, each placing the window: a broken
    // settings file would show the same box three times, before the window is even there.
    if (!m_starting) {
        m_services.dialogs.ShowError(message);
    } else if (!m_startErrors.contains(message)) {
        m_startErrors.append(message);
    }
}

void TForm1::FadeInEnded() {
    LaunchSpelling();
    RunLoadSettings();
    m_starting = false;
    if (!m_startErrors.isEmpty())
        m_services.dialogs.ShowError(m_startErrors.join(QStringLiteral("\n\n")));
    m_startErrors.clear();
}

// ---- the settings ----------------------------------------------------------------------

bool TForm1::RunSaveSettings() {
    return Guarded([this] { m_settings.SaveSettings(); });
}

void TForm1::RunLoadSettings() {
    Guarded([this] {
        m_settings.LoadSettings(size());
        ApplySettings();
    });
}

void TForm1::ApplySettings() {
    const SettingsValues& v = m_settings.Values();
    // The font box's handler tells a shown value from the player's choice.
    SelectFont(v.fontName);
    UpDown1->SetPosition(v.fontSize);
    Edit2->setText(QString::number(UpDown1->Position()));
    ApplyEditorFont();
    // A stored colour the box does not have shows white; the stored value stays as it is until
    // the player picks one (a blank box would write "[]" tags).
    ComboBoxColor->setCurrentIndex(
        v.colorIndex >= 0 && v.colorIndex < ComboBoxColor->count() ? v.colorIndex : 0);
    // Each placement passes the bounds override, which writes the position back; a failed
    // write stops here, as any handler stops at its failing step.
    const int left = v.left, top = v.top;
    SetBounds(left, y(), width(), height());
    SetBounds(x(), top, width(), height());
}

void TForm1::SelectFont(const QString& name) {
    if (FontComboBox2->SelectFamily(name)) {
        ApplyEditorFont();
        return;
    }
    // A font this machine lacks (a settings file from another one): the box shows its name,
    // the store keeps it for the next save, and the editor uses this machine's monospaced font
    // until the player chooses one.
    FontComboBox2->setPlaceholderText(name);
    Memo1->SetEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                         UpDown1->Position());
}
