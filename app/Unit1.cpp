#include "app/Unit1.h"

#include "app/CharacterCounter.h"
#include "app/CommandTable.h"
#include "app/FontComboBox.h"
#include "app/HintController.h"
#include "app/ImageList.h"
#include "app/MainHeader.h"
#include "app/RecoveryKeeper.h"
#include "app/SettingsKeys.h"
#include "app/Unit2.h"
#include "app/Unit8.h"
#include "app/UpDown.h"
#include "app/WindowChrome.h"
#include "components/zkBevel.h"
#include "components/zkOpenDialog.h"
#include "editor/DocumentFile.h"
#include "editor/EditorView.h"
#include "lists/CompletionPopup.h"
#include "lists/QuickLists.h"
#include "lists/Unit5.h"
#include "markup/ClearFormatting.h"
#include "markup/ColorBox.h"
#include "markup/EveryWordPanel.h"
#include "markup/NumberListPanel.h"
#include "markup/PreviewColors.h"
#include "markup/PreviewWindow.h"
#include "markup/SmilePanel.h"
#include "platform/Cp1251.h"
#include "platform/CueNames.h"
#include "platform/Dialogs.h"
#include "platform/DrawEdge.h"
#include "platform/PixelFont.h"
#include "platform/FileError.h"
#include "platform/LineList.h"
#include "tools/CaseConversion.h"
#include "tools/EditorContextMenu.h"
#include "tools/LineTools.h"
#include "tools/ReplacePanel.h"
#include "tools/Unit6.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

constexpr int kDesignedWidth = 753;
constexpr int kDesignedHeight = 536;

// Which handler runs each command. Several actions may share a handler; an action that is in
// no row stays disabled.
struct HandlerEntry {
    std::string_view action;
    void (TForm1::*handler)();
};

constexpr auto kHandlers = std::to_array<HandlerEntry>({
    {"Action2", &TForm1::Action2Execute},
    {"Action4", &TForm1::Action4Execute},
    {"Action9", &TForm1::Action9Execute},
    {"ActionRecover", &TForm1::ActionRecoverExecute},
    {"ActionPreview", &TForm1::ActionPreviewExecute},
    {"Action10", &TForm1::Action9Execute},
    {"Action50", &TForm1::Action50Execute},
    {"Action52", &TForm1::Action52Execute},
    {"Action53", &TForm1::Action53Execute},
    {"Action54", &TForm1::Action54Execute},
    {"Action24", &TForm1::Action24Execute},
    {"Action_ExSymbols", &TForm1::Action_ExSymbolsExecute},
    {"Action25", &TForm1::Action25Execute},
    {"Action23", &TForm1::Action23Execute},
    {"Action26", &TForm1::Action26Execute},
    {"Action29", &TForm1::Action29Execute},
    {"ActionFormatBold", &TForm1::ActionFormatBoldExecute},
    {"ActionFormatItalic", &TForm1::ActionFormatItalicExecute},
    {"ActionFormatUnderline", &TForm1::ActionFormatUnderlineExecute},
    {"Action27", &TForm1::Action27Execute},
    {"ActionEveryWord", &TForm1::ActionEveryWordExecute},
    {"ActionNumberList", &TForm1::ActionNumberListExecute},
    {"ActionReplace", &TForm1::ActionReplaceExecute},
    {"ActionSmile", &TForm1::ActionSmileExecute},
    {"Action_ClearFormat", &TForm1::Action_ClearFormatExecute},
    {"Action57", &TForm1::Action57Execute},
    {"Action56", &TForm1::Action56Execute},
    {"Action58", &TForm1::Action58Execute},
    {"Action60", &TForm1::Action60Execute},
    {"Action16", &TForm1::Action16Execute},
    {"Action20", &TForm1::Action20Execute},
    {"Action28", &TForm1::Action28Execute},
    {"Action18", &TForm1::Action18Execute},
    {"Action22", &TForm1::Action22Execute},
    {"Action32", &TForm1::Action32Execute},
});

} // namespace

TForm1::TForm1(AppServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_fader(this, services.clock),
      Timer1(m_fader.Timer1), Timer2(services.clock, 15), Timer3(services.clock, 1000),
      m_services(std::move(services)), m_settings(m_services.folder, m_services.sound),
      m_instance(m_services.instanceFolder), m_commands(this) {
    setObjectName(QStringLiteral("Form1"));
    BuildWindow();
    m_built = true;
    FormCreate();
}

TForm1::~TForm1() {
    if (m_hints)
        qApp->removeEventFilter(m_hints);
    // Everything that listens to the editor's model goes before the editor does.
    delete Recovery;
    delete CharacterCount;
    delete Preview;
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

    Memo1 = new EditorView(m_services.clipboard, Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->SetReservedKeys(m_commands.ReservedKeys());
    layout->addWidget(Panel1);
    layout->addWidget(ActionMainMenuBar1);
    layout->addWidget(ToolBar2);
    layout->addWidget(Memo1, 1);
    BuildPanels();
    BuildLists();
    Preview = new PreviewWindow(this, Memo1, m_paletteColors);
    connect(Preview, &PreviewWindow::Closed, this, [this] {
        Action("ActionPreview")->setChecked(false);
        StorePreviewState(false); // still visible while its close is handled
    });
    connect(Preview, &PreviewWindow::BackgroundChanged, this,
            [this] { StorePreviewState(Preview->isVisible()); });
    CharacterCount = new CharacterCounter(Panel1, Memo1, Action("Action25"), Action("Action23"),
                                          Action("Action26"), Action("Action29"));
    CharacterCount->move(22, 100);
    zkOpenDialog_Save = new TzkOpenDialog(this);
    zkOpenDialog_Save->setObjectName(QStringLiteral("zkOpenDialog_Save"));
    zkOpenDialog_Save->Filter =
        QStringLiteral("Текстовый файл *.txt|*.txt|Отображать все файлы|*.**");
    zkOpenDialog_Save->StyleView = svDetails;

    m_chrome = new WindowChrome(this);
    m_chrome->onUserMoveEnded = [this] {
        // The end of a move or of a resize by the user (the program's own changes have stored
        // themselves already).
        if (geometry() != m_storedGeometry)
            Guarded([this] { StorePosition(); });
    };

    Timer1.setInterval(100);
    m_fader.onFadedIn = [this] { RunLoadSettings(); };
    connect(&Timer2, &AnimationTimer::timeout, this, &TForm1::Timer2Timer);
    connect(&Timer3, &AnimationTimer::timeout, this, &TForm1::Timer3Timer);
    BindHandlers();
    LayoutChildren();
}

void TForm1::BuildPanels() {
    // Children of Panel2 outside its layout: they lie over the editor at places of their own.
    TextModel& editor = Memo1->Model();
    AnimationClock& clock = m_services.clock;
    Panel_EveryWord =
        new EveryWordPanel(Panel2, editor, m_settings, m_services.dialogs, m_paletteColors, clock);
    Panel_NumberList = new NumberListPanel(Panel2, editor, m_settings, m_services.dialogs, clock);
    Panel_Replace = new ReplacePanel(Panel2, editor, m_settings, clock);
    Panel_Smile = new SmilePanel(Panel2, editor, m_settings, clock);
    for (SlidePanel* panel : std::initializer_list<SlidePanel*>{Panel_EveryWord, Panel_NumberList,
                                                                Panel_Replace, Panel_Smile}) {
        m_panels.Add(panel);
        connect(panel, &SlidePanel::DragPressed, this, &TForm1::Image1MouseDown);
    }
}

void TForm1::BuildLists() {
    SynCompletionProposal1 =
        new CompletionPopup(Memo1, QKeySequence(CommandTable::kPopupKeys[0]), m_nicknames);
    SynCompletionProposal1->setObjectName(QStringLiteral("SynCompletionProposal1"));
    SynCompletionProposal1->onCodeCompletion = [this](Text& value) {
        SynCompletionProposal1CodeCompletion(value);
    };
    SynCompletionProposal2 =
        new CompletionPopup(Memo1, QKeySequence(CommandTable::kPopupKeys[1]), m_templates);
    SynCompletionProposal2->setObjectName(QStringLiteral("SynCompletionProposal2"));

    PopupMenu1 = new EditorContextMenu(this, [](int index) { return ImageList::Picture(index); });
    PopupMenu1->hasSelection = [this] { return !Memo1->Model().SelText().empty(); };
    connect(PopupMenu1->N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(PopupMenu1->N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(PopupMenu1->N5, &QAction::triggered, this, &TForm1::Action50Execute);
    connect(PopupMenu1->dcnfdbnm1, &QAction::triggered, this, &TForm1::Action52Execute);
    connect(PopupMenu1->N4, &QAction::triggered, this, &TForm1::Action54Execute);
    connect(PopupMenu1->N6, &QAction::triggered, this, &TForm1::Action53Execute);
    connect(PopupMenu1->N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(PopupMenu1->N10, &QAction::triggered, this, &TForm1::N10Click);
    // Both undo entries run the undo command, "вернуть действие" too.
    connect(PopupMenu1->N11, &QAction::triggered, this, [this] { Action("Action9")->trigger(); });
    connect(PopupMenu1->N12, &QAction::triggered, this, [this] { Action("Action9")->trigger(); });
    connect(Memo1, &EditorView::ContextMenuRequested, PopupMenu1,
            [this](QPoint at) { PopupMenu1->popup(at); });
}

void TForm1::SetWindows(TForm_About* about, TForm_Pattern* pattern, TForm_DelLine* delLine,
                        TForm_Settings* settings) {
    m_aboutWindow = about;
    m_patternWindow = pattern;
    m_delLineWindow = delLine;
    SetSettingsWindow(settings);
    if (settings) {
        settings->headerPicture = [this] { return HeaderPicture(); };
        settings->storedOptions = [this] {
            return std::pair(m_settings.StoredSoundEffects(), m_settings.StoredCloseConfirmation());
        };
        settings->saveSettings = [this] { return RunSaveSettings(); };
    }
    for (FadeWindow* window : std::initializer_list<FadeWindow*>{about, pattern, delLine, settings})
        if (window)
            window->SetCuePlayer(&m_settings);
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
    m_paletteColors = ResolvePreviewColors({});
    ComboBoxColor = new ColorBox(m_paletteColors, ToolBar2);
    ComboBoxColor->setObjectName(QStringLiteral("ComboBoxColor"));
    ComboBoxColor->setFixedSize(113, 19);
    m_commands.BuildToolBar(ToolBar2, {{QStringLiteral("FontComboBox2"), FontComboBox2},
                                       {QStringLiteral("Edit2"), Edit2},
                                       {QStringLiteral("UpDown1"), UpDown1},
                                       {QStringLiteral("ComboBoxColor"), ComboBoxColor}});
}

void TForm1::BindHandlers() {
    for (const HandlerEntry& entry : kHandlers)
        m_commands.Bind(entry.action, [this, handler = entry.handler] { (this->*handler)(); });

    connect(FontComboBox2, &QFontComboBox::currentFontChanged, this, [this] {
        if (!m_loading)
            FontComboBox2Change();
    });
    connect(UpDown1, &UpDown::PositionChanged, this,
            [this](int position) { Edit2->setText(QString::number(position)); });
    connect(UpDown1, &UpDown::Clicked, this, [this] { UpDown1Click(); });
    connect(ComboBoxColor, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            ComboBoxColorChange();
    });
    // Once its list closes, the keyboard goes back to the text.
    connect(ComboBoxColor, &ColorBox::PopupClosed, this, &TForm1::FocusEditor);
    connect(Memo1, &EditorView::CharTyped, this, &TForm1::Memo1KeyPress);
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
        Action("ActionRecover")->setEnabled(false);
        return;
    }
    Recovery = new RecoveryKeeper(Memo1->Model(), m_services.folder, m_services.clock, this);
    Recovery->KeepPreviousRun();
    Action("ActionRecover")->setEnabled(Recovery->PreviousText().has_value());
    const bool loaded = Guarded([this] {
        m_previewColors =
            LineList::LoadFile(m_services.folder.File(QStringLiteral("preview colors.txt")));
    });
    m_paletteColors = ResolvePreviewColors(m_previewColors);
    if (!loaded)
        return;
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

void TForm1::FocusEditor() {
    Memo1->setFocus(Qt::OtherFocusReason);
}

// ---- closing ---------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* e) {
    // FormCloseQuery: every close request is refused and becomes the split animation.
    e->ignore();
    if (!Timer2.isActive()) {
        if (Preview->isVisible()) {
            StorePreviewState(true); // open, at the size the player left it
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
    const bool confirm = m_settingsWindow ? m_settingsWindow->CloseConfirmation()
                                          : m_settings.StoredCloseConfirmation();
    if (confirm && m_services.dialogs.Message(QStringLiteral("Закрыть программу сейчас?"),
                                              QString(), DialogIcon::Information,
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
    m_settings.SavePosition(x(), y()); // a failure reaches the handler that moved the window
}

void TForm1::Image1MouseDown(QWidget* pressed, QPoint globalPos) {
    m_chrome->StartMove(pressed, globalPos);
}

void TForm1::zkBevel1MouseDown(QPoint globalPos) {
    m_chrome->StartResize(zkBevel1, globalPos);
}

// ---- commands --------------------------------------------------------------------------

void TForm1::Action2Execute() {
    PlayCue(Cue::OPEN);
    zkOpenDialog_Save->Title = QStringLiteral("Укажите файл, который будет открыт");
    if (!zkOpenDialog_Save->Execute(this))
        return;
    const QString path = zkOpenDialog_Save->FileName;
    if (!QFileInfo::exists(path)) {
        // Each of these line breaks is written as LF then CR.
        const QString brk = QStringLiteral("\n\r\n\r");
        m_services.dialogs.Message(QStringLiteral("Файл ") + brk + QLatin1Char('"') + path +
                                       QLatin1Char('"') + brk +
                                       QStringLiteral("не найден. Выберите существующий файл."),
                                   QString(), DialogIcon::Error, DialogButtons::Ok);
        return;
    }
    Guarded([&] { DocumentFile::Load(Memo1->Model(), path); });
}

void TForm1::Action4Execute() {
    QString question = QStringLiteral("Сохранить в файл?");
    zkOpenDialog_Save->Title = QStringLiteral("Укажите имя, под которым будет сохранен файл");
    const TextModel& model = Memo1->Model();
    if (model.LineCount() == 1 && model.Lines().LineLength(0) == 0)
        question = QStringLiteral("Поле редактирования не содержит ни одного символа!\n\r"
                                  "Вы уверены, что действительно хотите сохранить пустой файл?");
    if (m_services.dialogs.Message(question, QString(), DialogIcon::Information,
                                   DialogButtons::YesNo) != DialogResult::Yes)
        return;
    if (!zkOpenDialog_Save->Execute(this))
        return;
    QString target = zkOpenDialog_Save->FileName;
    if (zkOpenDialog_Save->FilterIndex == 1 &&
        !target.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        target += QLatin1String(".txt");
    // Written beside the old file and renamed over it: a failed write leaves the old one.
    Guarded([&] { DocumentFile::Save(model, target); });
}

void TForm1::ActionRecoverExecute() {
    const std::optional<Text> text = Recovery ? Recovery->PreviousText() : std::nullopt;
    if (!text)
        return;
    // One undoable step: a single undo brings back what the editor held.
    Memo1->Model().SelectAll();
    Memo1->Model().SetSelText(*text);
}

void TForm1::ActionPreviewExecute() {
    const bool show = !Preview->isVisible();
    Preview->setVisible(show);
    Action("ActionPreview")->setChecked(show);
    StorePreviewState(show);
    FocusEditor();
}

void TForm1::StorePreviewState(bool open) {
    // A section of the program's own: the designed keys are never touched here.
    Guarded([this, open] {
        const IniFile ini = m_settings.Ini();
        using namespace SettingsKeys;
        ini.WriteBool(kPreviewSection, kPreviewOpen, open);
        ini.WriteInteger(kPreviewSection, kPreviewWidth, Preview->width());
        ini.WriteInteger(kPreviewSection, kPreviewHeight, Preview->height());
        ini.WriteBool(kPreviewSection, kPreviewDark, Preview->View()->Dark());
    });
}

void TForm1::RestorePreview() {
    using namespace SettingsKeys;
    const IniFile ini = m_settings.Ini();
    // Read in full before anything is applied: applying stores the state again.
    const int width = ini.ReadInteger(kPreviewSection, kPreviewWidth, 360);
    const int height = ini.ReadInteger(kPreviewSection, kPreviewHeight, 480);
    const bool dark = ini.ReadBool(kPreviewSection, kPreviewDark, true);
    const bool open = ini.ReadBool(kPreviewSection, kPreviewOpen, false);
    Preview->resize(std::clamp(width, 200, 4000), std::clamp(height, 150, 4000));
    const QSignalBlocker quiet(Preview);
    Preview->SetDark(dark);
    if (open && !Preview->isVisible()) {
        Preview->show();
        Action("ActionPreview")->setChecked(true);
    }
}

void TForm1::Action9Execute() {
    Memo1->UndoEdit();
    PlayCue(Cue::BACK); // even when nothing was undone
}

void TForm1::Action50Execute() {
    Memo1->CopyToClipboard();
}

void TForm1::Action52Execute() {
    Memo1->PasteFromClipboard();
}

void TForm1::Action53Execute() {
    Memo1->CutToClipboard();
}

void TForm1::Action54Execute() {
    Memo1->SelectAll();
}

void TForm1::Action24Execute() {
    QAction* action = Action("Action24");
    const bool readOnly = !Memo1->Model().ReadOnly();
    Memo1->Model().SetReadOnly(readOnly);
    action->setChecked(readOnly);
    action->setIcon(ImageList::Picture(readOnly ? 140 : 141));
    PlayCue(Cue::MESSAGE);
}

void TForm1::Action_ExSymbolsExecute() {
    SwitchSpecialCharacters();
}

void TForm1::N10Click() {
    SwitchSpecialCharacters();
}

void TForm1::SwitchSpecialCharacters() {
    TextModel& model = Memo1->Model();
    const bool show = !model.HasOption(eoShowSpecialChars);
    model.SetOptions(show ? model.Options() | eoShowSpecialChars
                          : model.Options() & ~eoShowSpecialChars);
    // N10 is no twin of the action: both captions are set here.
    const QString caption =
        show ? QStringLiteral("скрыть спец. символы") : QStringLiteral("показать спец. символы");
    Action("Action_ExSymbols")->setText(caption);
    PopupMenu1->N10->setText(caption);
}

void TForm1::N1Click() {
    m_templates.push_back(Memo1->Model().SelText()); // the same text may be added again
    RunSaveSettings();
}

void TForm1::N2Click() {
    const Text selected = Memo1->Model().SelText();
    if (QuickLists::FindEqual(m_nicknames, selected)) {
        m_services.dialogs.Message(Cp1251::ToUnicode(selected) + QStringLiteral(" уже есть в базе"),
                                   QString(), DialogIcon::None, DialogButtons::Ok);
        return;
    }
    m_nicknames.push_back(selected);
    RunSaveSettings();
}

void TForm1::N8Click() {
    // One undoable step, and it works while the editor is read-only.
    Memo1->Model().SelectAll();
    Memo1->Model().SetSelText({});
}

void TForm1::SynCompletionProposal1CodeCompletion(Text& value) {
    value = "%" + value + "%";
}

void TForm1::Action18Execute() {
    PlayCue(Cue::SHHOWW);
    if (!m_patternWindow)
        return;
    m_patternWindow->ChooseTemplates();
    m_patternWindow->exec();
}

void TForm1::Action22Execute() {
    PlayCue(Cue::SHHOWW);
    if (m_settingsWindow)
        m_settingsWindow->exec();
}

void TForm1::Action32Execute() {
    PlayCue(Cue::SHHOWW);
    if (m_aboutWindow)
        m_aboutWindow->exec();
}

void TForm1::ActionFormatBoldExecute() {
    ApplyTagToSelection(Memo1->Model(), "b", Cues(), Tags);
}

void TForm1::ActionFormatItalicExecute() {
    ApplyTagToSelection(Memo1->Model(), "i", Cues(), Tags);
}

void TForm1::ActionFormatUnderlineExecute() {
    ApplyTagToSelection(Memo1->Model(), "u", Cues(), Tags);
}

void TForm1::Action27Execute() {
    ComboBoxColorChange();
}

void TForm1::ComboBoxColorChange() {
    const Text color = ComboBoxColor->currentText().toStdString(); // palette names are ASCII
    ApplyTagToSelection(Memo1->Model(), color, Cues(), Tags, [this]() -> std::optional<int64_t> {
        if (!RunSaveSettings())
            return std::nullopt; // the handler stops at a failed write
        FocusEditor();
        return ComboBoxColor->currentText().size();
    });
}

void TForm1::ActionEveryWordExecute() {
    m_panels.OpenCommand(Panel_EveryWord);
}

void TForm1::ActionNumberListExecute() {
    m_panels.OpenCommand(Panel_NumberList);
}

void TForm1::ActionReplaceExecute() {
    m_panels.OpenCommand(Panel_Replace);
}

void TForm1::ActionSmileExecute() {
    m_panels.OpenCommand(Panel_Smile);
}

void TForm1::Action_ClearFormatExecute() {
    ClearSelectionFormatting(Memo1->Model(), Cues());
}

void TForm1::Action57Execute() {
    SelectionToUpper(Memo1->Model(), Cues());
}

void TForm1::Action56Execute() {
    SelectionToLower(Memo1->Model(), Cues());
}

void TForm1::Action58Execute() {
    SwapSelectionCase(Memo1->Model());
}

void TForm1::Action60Execute() {
    CapitalizeSelectionWords(Memo1->Model());
}

void TForm1::Action16Execute() {
    TrimSelection(Memo1->Model(), m_services.dialogs);
}

void TForm1::Action20Execute() {
    if (Memo1->Model().SelText().empty()) {
        m_services.dialogs.Message(QStringLiteral("Не выделено ни одной строки"), QString(),
                                   DialogIcon::Error, DialogButtons::Ok);
        return;
    }
    PlayCue(Cue::SHHOWW);
    if (m_delLineWindow)
        m_delLineWindow->exec();
}

void TForm1::Action28Execute() {
    DeleteCaretLine(Memo1->Model());
}

void TForm1::FontComboBox2Change() {
    ApplyEditorFont();
    PlayCue(Cue::SELECT);
    RunSaveSettings();
    FocusEditor();
}

void TForm1::UpDown1Click() {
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
        m_services.dialogs.ShowError(e.Message());
        return false;
    }
}

// ---- the settings, held by the controls ------------------------------------------------

SettingsValues TForm1::CurrentSettings() const {
    SettingsValues v;
    v.fontName = FontComboBox2->currentIndex() >= 0 ? FontComboBox2->currentText()
                                                    : FontComboBox2->placeholderText();
    v.fontSize = UpDown1->Position();
    v.colorIndex = ComboBoxColor->currentIndex();
    v.left = x();
    v.top = y();
    // Before the settings window exists, its options are what the file holds.
    v.soundEffects =
        m_settingsWindow ? m_settingsWindow->SoundEffects() : m_settings.StoredSoundEffects();
    v.closeConfirmation = m_settingsWindow ? m_settingsWindow->CloseConfirmation()
                                           : m_settings.StoredCloseConfirmation();
    v.templates = m_templates;
    v.nicknames = m_nicknames;
    return v;
}

bool TForm1::RunSaveSettings() {
    return Guarded([this] { m_settings.SaveSettings(CurrentSettings()); });
}

void TForm1::RunLoadSettings() {
    m_loading = true;
    Guarded([this] { ApplySettings(m_settings.LoadSettings(size())); });
    m_loading = false;
}

void TForm1::ApplySettings(const SettingsValues& v) {
    SelectFont(v.fontName);
    SetFontSize(v.fontSize);
    ComboBoxColor->setCurrentIndex(
        v.colorIndex >= 0 && v.colorIndex < ComboBoxColor->count() ? v.colorIndex : -1);
    // Each placement passes the bounds override, which writes the position back; a failed
    // write stops here, as any handler stops at its failing step.
    SetBounds(v.left, y(), width(), height());
    SetBounds(x(), v.top, width(), height());
    if (m_settingsWindow) {
        m_settingsWindow->SetSoundEffects(v.soundEffects);
        m_settingsWindow->SetCloseConfirmation(v.closeConfirmation);
    }
    if (v.templates)
        m_templates = *v.templates;
    if (v.nicknames)
        m_nicknames = *v.nicknames;
}

void TForm1::SelectFont(const QString& name) {
    if (FontComboBox2->SelectFamily(name)) {
        ApplyEditorFont();
        return;
    }
    // A font this machine lacks (a settings file from another one): the box shows its name
    // and keeps it for the next save, and the editor uses this machine's monospaced font
    // until the player chooses one.
    FontComboBox2->setPlaceholderText(name);
    Memo1->SetEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                         UpDown1->Position());
}

void TForm1::SetFontSize(int points) {
    UpDown1->SetPosition(points);
    Edit2->setText(QString::number(UpDown1->Position()));
    ApplyEditorFont();
}
