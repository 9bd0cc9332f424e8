#include "app/Unit1.h"

#include "app/CommandTable.h"
#include "app/FontComboBox.h"
#include "app/HintController.h"
#include "app/ImageList.h"
#include "app/Unit8.h"
#include "app/UpDown.h"
#include "app/WindowChrome.h"
#include "components/zkBevel.h"
#include "editor/EditorView.h"
#include "markup/Palette.h"
#include "platform/Dialogs.h"
#include "platform/DrawEdge.h"
#include "platform/FileError.h"
#include "platform/LineList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace {

constexpr int kDesignedWidth = 753;
constexpr int kDesignedHeight = 536;
constexpr int kHeaderHeight = 121;
constexpr int kHeaderDesignedWidth = 744;

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QFont PixelFont(const char* family, int pixels, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, TColor color) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

} // namespace

TForm1::TForm1(AppServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_services(std::move(services)),
      m_settings(m_services.folder, m_services.sound), m_instance(m_services.instanceFolder) {
    setObjectName(QStringLiteral("Form1"));
    BuildWindow();
    m_built = true;
    FormCreate();
}

TForm1::~TForm1() {
    if (m_hints)
        qApp->removeEventFilter(m_hints);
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
    BuildHeader(Panel2);
    BuildActions();
    BuildMenuBar();
    BuildToolBar();
    Memo1 = new EditorView(m_services.clipboard, Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Panel1);
    layout->addWidget(ActionMainMenuBar1);
    layout->addWidget(ToolBar2);
    layout->addWidget(Memo1, 1);

    m_chrome = new WindowChrome(this);
    m_chrome->onUserMoveEnded = [this] {
        if (pos() != m_storedPosition)
            StorePosition();
    };

    Timer1.setInterval(100);
    Timer2.setInterval(15);
    Timer3.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(&Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    ConnectHandlers();
    LayoutChildren();
}

void TForm1::BuildHeader(QWidget* panel2) {
    Panel1 = new QWidget(panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kHeaderHeight);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    Panel1->setAutoFillBackground(true);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ImageList::Header());
    Image1->setScaledContents(true);
    Label1 =
        MakeLabel(Panel1, QStringLiteral("Ornivo"), PixelFont("Times New Roman", 53), cl3DLight);
    Label2 =
        MakeLabel(Panel1, QStringLiteral("Автоматизированная"), PixelFont("Arial", 33), clYellow);
    Label3 = MakeLabel(Panel1, QStringLiteral("информационная система"), PixelFont("Arial", 33),
                       clYellow);
    Label4 = MakeLabel(Panel1, QStringLiteral("для редактирования и оформления текста"),
                       PixelFont("Arial", 20), cl3DLight);
    Label1->move(20, 19);
    Image2 = new QLabel(Panel1);
    Image3 = new QLabel(Panel1);
    Image2->setPixmap(ImageList::MaximizeButton());
    Image3->setPixmap(ImageList::CloseButton());
    for (QLabel* picture : {Image2, Image3}) {
        picture->setFixedSize(16, 16);
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
    }
    Image2->setObjectName(QStringLiteral("Image2"));
    Image3->setObjectName(QStringLiteral("Image3"));
    for (QWidget* grip : std::initializer_list<QWidget*>{Image1, Label1, Label2, Label3, Label4})
        grip->installEventFilter(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Panel1->installEventFilter(this);
}

void TForm1::BuildActions() {
    for (const CommandSpec& spec : CommandTable::kCommands) {
        auto* action = new QAction(FromUtf8(spec.caption), this);
        const QString name = FromUtf8(spec.name);
        action->setObjectName(name);
        action->setProperty("category", FromUtf8(spec.category));
        if (spec.shortcut != CommandTable::kNone)
            action->setShortcut(QKeySequence(spec.shortcut));
        if (spec.image >= 0)
            action->setIcon(ImageList::Picture(spec.image));
        action->setCheckable(spec.checkable);
        action->setEnabled(false); // until a handler is connected
        addAction(action);         // shortcuts work window-wide
        m_actions.insert(name, action);
    }
}

void TForm1::BuildMenuBar() {
    ActionMainMenuBar1 = new QMenuBar(Panel2);
    ActionMainMenuBar1->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    ActionMainMenuBar1->setNativeMenuBar(false);
    ActionMainMenuBar1->setFixedHeight(24);
    ActionMainMenuBar1->setFont(PixelFont("Tahoma", 11));
    QPalette pal = ActionMainMenuBar1->palette();
    pal.setColor(QPalette::Highlight, ToQColor(clHighlight));
    pal.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    ActionMainMenuBar1->setPalette(pal);
    std::vector<QMenu*> stack;
    for (std::string_view entry : CommandTable::kMenuBar) {
        if (entry.front() == '#') {
            stack = {ActionMainMenuBar1->addMenu(FromUtf8(entry.substr(1)))};
        } else if (entry == "-") {
            stack.back()->addSeparator();
        } else if (entry.front() == '>') {
            stack.push_back(stack.back()->addMenu(FromUtf8(entry.substr(1))));
        } else if (entry == "<") {
            stack.pop_back();
        } else if (const size_t eq = entry.find('='); eq == std::string_view::npos) {
            stack.back()->addAction(m_actions.value(FromUtf8(entry)));
        } else {
            // The entry shows a caption of its own and stands for its action.
            QAction* target = m_actions.value(FromUtf8(entry.substr(0, eq)));
            QAction* shown =
                stack.back()->addAction(target->icon(), FromUtf8(entry.substr(eq + 1)));
            shown->setCheckable(target->isCheckable());
            shown->setEnabled(target->isEnabled());
            connect(shown, &QAction::triggered, target, [target, shown] {
                target->trigger();
                shown->setChecked(target->isChecked());
            });
            connect(target, &QAction::toggled, shown, &QAction::setChecked);
            connect(target, &QAction::enabledChanged, shown, &QAction::setEnabled);
        }
    }
    for (QMenu* menu : ActionMainMenuBar1->findChildren<QMenu*>())
        menu->setFont(PixelFont("Tahoma", 11));
}

void TForm1::BuildToolBar() {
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
    auto button = [this](const char* action, const char* name) {
        ToolBar2->addAction(m_actions.value(QString::fromLatin1(action)));
        ToolBar2->widgetForAction(m_actions.value(QString::fromLatin1(action)))
            ->setObjectName(QString::fromLatin1(name));
    };
    button("Action1", "ToolButton4");
    // Drawn with a drop-down arrow, but with nothing to drop down.
    auto* open = new QToolButton(ToolBar2);
    open->setObjectName(QStringLiteral("ToolButton10"));
    open->setDefaultAction(m_actions.value(QStringLiteral("Action2")));
    open->setPopupMode(QToolButton::MenuButtonPopup);
    open->setMenu(new QMenu(open));
    ToolBar2->addWidget(open);
    button("Action4", "ToolButton11");
    ToolBar2->addSeparator();
    button("Action24", "ToolButton16");
    ToolButton16 = qobject_cast<QToolButton*>(
        ToolBar2->widgetForAction(m_actions.value(QStringLiteral("Action24"))));
    button("Action9", "ToolButton22");
    button("Action10", "ToolButton24");
    ToolBar2->addSeparator();

    FontComboBox2 = new FontComboBox(ToolBar2);
    FontComboBox2->setObjectName(QStringLiteral("FontComboBox2"));
    FontComboBox2->setFixedWidth(125);
    ToolBar2->addWidget(FontComboBox2);
    Edit2 = new QLineEdit(QStringLiteral("10"), ToolBar2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setFixedWidth(26);
    Edit2->setToolTip(QStringLiteral("Font Size|Select font size"));
    ToolBar2->addWidget(Edit2);
    UpDown1 = new UpDown(ToolBar2);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    ToolBar2->addWidget(UpDown1);
    ToolBar2->addSeparator();
    button("ActionFormatBold", "tbBold");
    button("ActionFormatItalic", "tbItalic");
    button("ActionFormatUnderline", "tbUnderline");
    ToolBar2->addSeparator();
    ToolBar2->addSeparator();
    button("Action53", "ToolButton37");
    button("Action50", "ToolButton38");
    button("Action52", "ToolButton39");
    ToolBar2->addSeparator();
    ComboBoxColor = new QComboBox(ToolBar2);
    ComboBoxColor->setObjectName(QStringLiteral("ComboBoxColor"));
    ComboBoxColor->setFixedSize(113, 19);
    ComboBoxColor->setMaxVisibleItems(24);
    for (std::string_view name : Palette::kNames)
        ComboBoxColor->addItem(FromUtf8(name));
    ToolBar2->addWidget(ComboBoxColor);
    button("ActionEveryWord", "ToolButton1");
    button("ActionNumberList", "ToolButton2");
    button("ActionReplace", "ToolButton3");
    button("ActionSmile", "ToolButton5");
    button("Action_ClearFormat", "ToolButton6");
}

void TForm1::ConnectHandlers() {
    auto on = [this](const char* name, auto handler) {
        QAction* action = m_actions.value(QString::fromLatin1(name));
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    };
    on("Action9", [this] { Action9Execute(); });
    on("Action10", [this] { Action9Execute(); });
    on("Action50", [this] { Memo1->CopyToClipboard(); });
    on("Action52", [this] { Memo1->PasteFromClipboard(); });
    on("Action53", [this] { Memo1->CutToClipboard(); });
    on("Action54", [this] { Memo1->SelectAll(); });
    on("Action24", [this] { Action24Execute(); });
    on("Action_ExSymbols", [this] { Action_ExSymbolsExecute(); });
    // The character-limit entries only toggle their check marks.
    for (const char* limit : {"Action25", "Action23", "Action26", "Action29"})
        on(limit, [] {});

    connect(FontComboBox2, &QFontComboBox::currentFontChanged, this, [this] {
        if (!m_loading)
            FontComboBox2Change();
    });
    connect(UpDown1, &UpDown::PositionChanged, this,
            [this](int position) { Edit2->setText(QString::number(position)); });
    connect(UpDown1, &UpDown::Clicked, this, [this] { UpDown1Click(); });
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
}

// ---- start-up --------------------------------------------------------------------------

void TForm1::FormCreate() {
    if (!m_instance.TryAcquire()) {
        m_terminated = true; // another instance runs: end silently
        return;
    }
    const bool loaded = Guarded([this] {
        m_previewColors =
            LineList::LoadFile(m_services.folder.File(QStringLiteral("preview colors.txt")));
    });
    if (!loaded)
        return;
    m_hints = new HintController(this);
    qApp->installEventFilter(m_hints);
    PlayCue("RUN");
    RunLoadSettings();
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TForm1::FormShow() {
    RunLoadSettings();
    SetOpacity(0);
    Timer1.setInterval(1);
    Timer1.start();
}

void TForm1::Timer1Timer() {
    if (m_opacity != 255) {
        SetOpacity(m_opacity + 3);
        return;
    }
    RunLoadSettings();
    Timer1.stop();
}

void TForm1::SetOpacity(int value) {
    m_opacity = value;
    setWindowOpacity(value / 255.0);
    // A step made from a timer may not reach the X server while the program is otherwise idle.
    QGuiApplication::sync();
}

// ---- closing ---------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* e) {
    // FormCloseQuery: every close request is refused and becomes the split animation.
    e->ignore();
    if (!Timer2.isActive())
        Timer2.start();
    PlayCue("SHOW");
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
    LayoutChildren();
}

// ---- chrome ----------------------------------------------------------------------------

void TForm1::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    if (m_built)
        StorePosition();
}

void TForm1::StorePosition() {
    m_storedPosition = pos();
    Guarded([this] { m_settings.SavePosition(x(), y()); });
}

void TForm1::Image1MouseDown(QWidget* pressed, QPoint globalPos) {
    m_chrome->StartMove(pressed, globalPos);
}

void TForm1::zkBevel1MouseDown(QPoint globalPos) {
    m_chrome->StartResize(zkBevel1, globalPos);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel1 && event->type() == QEvent::Resize) {
        Image1->setGeometry(Panel1->rect());
        const int shift = Panel1->width() - kHeaderDesignedWidth;
        const int right = kHeaderDesignedWidth - 30 + shift;
        Label2->move(right - Label2->width(), 2);
        Label3->move(right - Label3->width(), 38);
        Label4->move(right - Label4->width(), 74);
        Image2->move(694 + shift, 101);
        Image3->move(720 + shift, 101);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == Image1 || widget == Label1 || widget == Label2 || widget == Label3 ||
            widget == Label4) {
            Image1MouseDown(widget, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool inside = widget && widget->rect().contains(
                                          static_cast<QMouseEvent*>(event)->position().toPoint());
        if (widget == Image2 && inside) {
            Image2Click();
            return true;
        }
        if (widget == Image3 && inside) {
            Image3Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- commands --------------------------------------------------------------------------

void TForm1::Action9Execute() {
    Memo1->UndoEdit();
    PlayCue("BACK"); // even when nothing was undone
}

void TForm1::Action24Execute() {
    QAction* action = m_actions.value(QStringLiteral("Action24"));
    const bool readOnly = !Memo1->Model().ReadOnly();
    Memo1->Model().SetReadOnly(readOnly);
    action->setChecked(readOnly);
    action->setIcon(ImageList::Picture(readOnly ? 140 : 141));
    PlayCue("MESSAGE");
}

void TForm1::Action_ExSymbolsExecute() {
    TextModel& model = Memo1->Model();
    const bool show = !model.HasOption(eoShowSpecialChars);
    model.SetOptions(show ? model.Options() | eoShowSpecialChars
                          : model.Options() & ~eoShowSpecialChars);
    m_actions.value(QStringLiteral("Action_ExSymbols"))
        ->setText(show ? QStringLiteral("скрыть спец. символы")
                       : QStringLiteral("показать спец. символы"));
}

void TForm1::FontComboBox2Change() {
    ApplyEditorFont();
    PlayCue("SELECT");
    RunSaveSettings();
}

void TForm1::UpDown1Click() {
    ApplyEditorFont();
    PlayCue("SELECT1");
    RunSaveSettings();
}

void TForm1::Memo1KeyPress(char) {
    PlayCue("SELECT1");
}

void TForm1::ApplyEditorFont() {
    const QString family =
        FontComboBox2->currentIndex() >= 0 ? FontComboBox2->currentText() : Memo1->FontFamily();
    Memo1->SetEditorFont(family, UpDown1->Position());
}

void TForm1::PlayCue(const char* name) {
    m_settings.PlaySoundCue(QString::fromLatin1(name));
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

void TForm1::RunLoadSettings() {
    m_loading = true;
    Guarded([this] { m_settings.LoadSettings(*this); });
    m_loading = false;
}

void TForm1::RunSaveSettings() {
    Guarded([this] { m_settings.SaveSettings(*this); });
}

// ---- the controls that hold the settings -----------------------------------------------

QString TForm1::FontName() const {
    return FontComboBox2->currentIndex() >= 0 ? FontComboBox2->currentText() : QString();
}

void TForm1::SelectFont(const QString& name) {
    const bool wasLoading = m_loading;
    m_loading = true;
    if (FontComboBox2->SelectFamily(name))
        ApplyEditorFont();
    m_loading = wasLoading;
}

int TForm1::FontSize() const {
    return UpDown1->Position();
}

void TForm1::SetFontSize(int points) {
    UpDown1->SetPosition(points);
    Edit2->setText(QString::number(UpDown1->Position()));
    ApplyEditorFont();
}

int TForm1::ColorIndex() const {
    return ComboBoxColor->currentIndex();
}

void TForm1::SetColorIndex(int index) {
    ComboBoxColor->setCurrentIndex(index >= 0 && index < ComboBoxColor->count() ? index : -1);
}

void TForm1::SetWindowLeft(int left) {
    SetBounds(left, y(), width(), height());
}
void TForm1::SetWindowTop(int top) {
    SetBounds(x(), top, width(), height());
}

bool TForm1::SoundEffects() const {
    return m_settingsWindow ? m_settingsWindow->SoundEffects() : true;
}
void TForm1::SetSoundEffects(bool on) {
    if (m_settingsWindow)
        m_settingsWindow->SetSoundEffects(on);
}
bool TForm1::CloseConfirmation() const {
    return m_settingsWindow ? m_settingsWindow->CloseConfirmation() : true;
}
void TForm1::SetCloseConfirmation(bool on) {
    if (m_settingsWindow)
        m_settingsWindow->SetCloseConfirmation(on);
}
