/*
 * Builds the fixed-size main window and joins its controls to the steps of the work. Continue1 and
 * Reset1 are actions shared by the tool bar and the menu, so enabling one of them changes both
 * places at once. ConnectEvents leads the signals through Guarded to the handlers, while focus
 * changes and drops arrive as events. A dropped address book is put into Edit1 and from there
 * takes the same path as a typed one.
 */
#include "input/ui/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "input/csv_extension.h"
#include "input/ui/column_combo_box.h"
#include "input/ui/tool_pictures.h"
#include "platform/application.h"
#include "platform/executable.h"
#include "platform/guarded_run.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/window_handle.h"
#include "platform/ui/window_layout.h"

namespace velkoria {
namespace {

using platform::ui::Place;

// The area below the menu bar; the menu bar adds to the window's height.
constexpr int kClientWidth = 324;
constexpr int kClientHeight = 338;
constexpr int kHintHidePause = 10000;
constexpr int kBlinkInterval = 500;

QCheckBox* ColumnCheckBox(const QString& caption, QWidget* parent, int y) {
    auto* box = Place(new QCheckBox(caption, parent), 8, y, 80, 17);
    // A ColumnComboBox disables itself when made, so the whole row starts switched off.
    box->setEnabled(false);
    return box;
}

ColumnComboBox* ColumnList(QWidget* parent, int y) {
    return Place(new ColumnComboBox(parent), 110, y, 190, 20);
}

// An entry of the menu or the tool bar that stands for `action` under its
// own caption or hint: it follows the action's enabling and triggers it.
QAction* StandIn(QAction* action, const QString& text, QObject* owner) {
    auto* standIn = new QAction(action->icon(), text, owner);
    standIn->setToolTip(action->toolTip());
    standIn->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, standIn, &QAction::setEnabled);
    QObject::connect(standIn, &QAction::triggered, action, &QAction::trigger);
    return standIn;
}

// Also receives the empty string that DraggedFile gives for a drag it turns down; the drag
// handlers have no other test for it.
bool IsCsvFile(const QString& path) {
    return HasCsvExtension(platform::AnsiFormOfPath(platform::PathFromText(path.toStdU16String())));
}

// The one local file a drag carries, or nothing.
QString DraggedFile(const QMimeData* data) {
    // The order of the tests matters: data is used only when not null, and front() is reached only
    // when there is exactly one URL.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile()) {
        return {};
    }
    return data->urls().front().toLocalFile();
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velkoria"));
    // With CustomizeWindowHint the title bar gets just the parts listed. The maximise button is
    // left out, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setAcceptDrops(true);

    // The order is needed: the controls and the menu both take in the two actions, and
    // ConnectEvents uses the widgets, the timer and the menu items. Called earlier, a step would
    // read pointers that are not set yet.
    CreateActions();
    CreateControls();
    CreateMenu();
    ConnectEvents();
    // The hint takes in the menu bar as well as the client area, so it is read after both exist,
    // and centring follows once the size is final.
    setFixedSize(sizeHint());
    platform::ui::CentreOnScreen(*this);

    ProgramFolder = platform::ExecutableFolder();
    platform::Application::SetHintHidePause(kHintHidePause);
    // Ticks come through the event loop, so the first one finds the window fully built.
    Timer1->start();
}

TMainForm::~TMainForm() = default;

bool TMainForm::HeaderOption() const { return CheckBox1->isChecked(); }

void TMainForm::SetHelpActions(std::function<void()> manual, std::function<void()> latestEdition,
                               std::function<void()> about) {
    openManual_ = std::move(manual);
    checkLatestEdition_ = std::move(latestEdition);
    showAbout_ = std::move(about);
    // An item is enabled only when there is a function behind it. The handlers call these
    // functions without a test, and calling an empty std::function throws.
    Manual1->setEnabled(static_cast<bool>(openManual_));
    LatestEdition1->setEnabled(static_cast<bool>(checkLatestEdition_));
    About1->setEnabled(static_cast<bool>(showAbout_));
}

void TMainForm::CreateActions() {
    Continue1 = new QAction(ContinuePicture(), QStringLiteral("続行(&C)"), this);
    Continue1->setToolTip(QStringLiteral("続行：処理を進めます。"));
    Continue1->setEnabled(false);
    Reset1 = new QAction(ResetPicture(), QStringLiteral("リセット(&R)"), this);
    Reset1->setToolTip(QStringLiteral("リセット：アプリケーションを初期化します。"));
    Reset1->setEnabled(false);
}

void TMainForm::CreateControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    ToolBar1 = Place(new QToolBar(client), 0, 0, kClientWidth, 26);
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContentsMargins(8, 0, 0, 0);
    ToolBar1->setFocusPolicy(Qt::NoFocus);
    // Etched lines along the top and the bottom edge, as on the classic desktop.
    for (int y : {0, 24}) {
        // The lower line covers 24 and 25, the last two rows of the bar's 26.
        auto* edge = Place(new QFrame(ToolBar1), 0, y, kClientWidth, 2);
        edge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }
    auto* buttonAction = StandIn(Continue1, Continue1->text(), this);
    buttonAction->setToolTip(QStringLiteral("続行：作業を進めます。"));
    ToolBar1->addAction(buttonAction);
    ToolBar1->addAction(Reset1);
    // The bar makes the button when the action is added, so this must follow addAction. The cast
    // relies on both being ordinary actions, for which Qt makes a QToolButton.
    ToolButton1 = static_cast<QToolButton*>(ToolBar1->widgetForAction(buttonAction));
    ToolButton2 = static_cast<QToolButton*>(ToolBar1->widgetForAction(Reset1));

    Label1 =
        Place(new QLabel(QStringLiteral("まず最初に、CSV形式の住所録ファイルを用意してください。"),
                         client),
              8, 34, 302, 12);
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(navy);

    Label2 = Place(new QLabel(QStringLiteral("CSVファイルのパス："), client), 8, 64, 105, 12);
    Edit1 = Place(new QLineEdit(client), 118, 61, 168, 20);
    // A dropped file names the address book through the window, never as
    // text pasted into the box.
    Edit1->setAcceptDrops(false);
    Button1 = Place(new QPushButton(QStringLiteral("..."), client), 290, 63, 16, 16);
    Button1->setToolTip(QStringLiteral("「CSVファイルの参照」ダイアログを表示します。"));
    CheckBox1 =
        Place(new QCheckBox(QStringLiteral("先頭行に列名が入ったCSVファイルを使用する"), client), 8,
              88, 265, 17);
    CheckBox1->setEnabled(false);

    // The box ends at 8 + 308 = 316 across and 112 + 218 = 330 down, which leaves 8 pixels of the
    // client area on both sides. The rows inside count from the box's own corner: the last list
    // ends at 182 + 20 = 202 of 218.
    GroupBox1 = Place(new QGroupBox(QStringLiteral("出力する列の設定"), client), 8, 112, 308, 218);
    CheckBox2 = ColumnCheckBox(QStringLiteral("氏名："), GroupBox1, 24);
    ComboBox1 = ColumnList(GroupBox1, 22);
    CheckBox3 = ColumnCheckBox(QStringLiteral("氏名（２）："), GroupBox1, 48);
    ComboBox2 = ColumnList(GroupBox1, 46);
    // This column is required, so its row has a label where the others have a tick box, and
    // nothing to switch it off with.
    Label3 = Place(new QLabel(QStringLiteral("郵便番号（必須）："), GroupBox1), 8, 80, 90, 12);
    Label3->setEnabled(false);
    ComboBox3 = ColumnList(GroupBox1, 78);
    CheckBox4 = ColumnCheckBox(QStringLiteral("住所："), GroupBox1, 112);
    ComboBox4 = ColumnList(GroupBox1, 110);
    CheckBox5 = ColumnCheckBox(QStringLiteral("住所（２）："), GroupBox1, 136);
    ComboBox5 = ColumnList(GroupBox1, 134);
    CheckBox6 = ColumnCheckBox(QStringLiteral("住所（３）："), GroupBox1, 160);
    ComboBox6 = ColumnList(GroupBox1, 158);
    CheckBox7 = ColumnCheckBox(QStringLiteral("住所（４）："), GroupBox1, 184);
    ComboBox7 = ColumnList(GroupBox1, 182);

    // Each object name repeats the member's name, so that a widget can be looked up with
    // findChild. A new control needs its own entry here.
    const std::pair<QWidget*, const char*> names[] = {
        {ToolBar1, "ToolBar1"},   {Label1, "Label1"},       {Label2, "Label2"},
        {Edit1, "Edit1"},         {Button1, "Button1"},     {CheckBox1, "CheckBox1"},
        {GroupBox1, "GroupBox1"}, {CheckBox2, "CheckBox2"}, {ComboBox1, "ComboBox1"},
        {CheckBox3, "CheckBox3"}, {ComboBox2, "ComboBox2"}, {Label3, "Label3"},
        {ComboBox3, "ComboBox3"}, {CheckBox4, "CheckBox4"}, {ComboBox4, "ComboBox4"},
        {CheckBox5, "CheckBox5"}, {ComboBox5, "ComboBox5"}, {CheckBox6, "CheckBox6"},
        {ComboBox6, "ComboBox6"}, {CheckBox7, "CheckBox7"}, {ComboBox7, "ComboBox7"},
    };
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    for (QWidget* caption :
         std::initializer_list<QWidget*>{Label1, Label2, Label3, CheckBox1, CheckBox2, CheckBox3,
                                         CheckBox4, CheckBox5, CheckBox6, CheckBox7}) {
        platform::ui::FitCaption(*caption);
    }

    // Only set up here; the constructor starts it as its last step.
    Timer1 = new QTimer(this);
    Timer1->setInterval(kBlinkInterval);

    OpenDialog1.owner = platform::ui::HandleOf(this);
    OpenDialog1.filter = u"CSVファイル(*.csv)|*.csv";
    OpenDialog1.title = u"CSVファイルの参照";
    OpenDialog1.okButtonText = u"選択(&S)";
}

void TMainForm::CreateMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    New1 = file->addAction(QStringLiteral("新規作成(&N)..."));
    file->addSeparator();
    Exit1 = file->addAction(QStringLiteral("アプリケーションの終了(&X)"));

    QMenu* work = menuBar()->addMenu(QStringLiteral("作業(&W)"));
    work->addAction(StandIn(Continue1, QStringLiteral("続行(&C)..."), this));
    work->addAction(Reset1);
    work->addSeparator();
    Option1 = work->addAction(QStringLiteral("オプション(&O)..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    Manual1 = help->addAction(QStringLiteral("アプリケーション マニュアル(&M)"));
    help->addSeparator();
    LatestEdition1 = help->addAction(QStringLiteral("最新版の確認と更新(&L)..."));
    help->addSeparator();
    About1 = help->addAction(QStringLiteral("本アプリケーションについて(&A)..."));
    for (QAction* item : {Manual1, LatestEdition1, About1}) {
        // SetHelpActions enables them one by one as it receives their functions.
        item->setEnabled(false);
    }
}

void TMainForm::ConnectEvents() {
    using platform::Guarded;
    // textChanged comes for setText as well as for typing, so a dropped path runs the same
    // handler.
    connect(Edit1, &QLineEdit::textChanged, this, Guarded([this] { Edit1Change(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    // eventFilter sees the events of these two controls only because of these calls; another
    // control whose leaving matters must be added here and there.
    Edit1->installEventFilter(this);
    Button1->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, Guarded([this] { Timer1Timer(); }));
    // Only the user's own changes: a tick or a selection set by the window
    // itself never runs these rules.
    connect(CheckBox1, &QCheckBox::clicked, this, Guarded([this] { CheckBox1Click(); }));
    for (QCheckBox* box : {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7}) {
        // One handler serves six boxes, so each connection passes its own. The pointer is captured
        // by value because the loop variable is gone when the click comes.
        connect(box, &QCheckBox::clicked, this, Guarded([this, box] { CheckBox2Click(box); }));
    }
    for (ColumnComboBox* list : ColumnLists()) {
        // The list of the required column has no tick box beside it and gets a handler of its own.
        if (list == ComboBox3) {
            connect(list, &QComboBox::activated, this, Guarded([this] { ComboBox3Change(); }));
        } else {
            connect(list, &QComboBox::activated, this,
                    Guarded([this, list] { ComboBox1Change(list); }));
        }
    }
    connect(Continue1, &QAction::triggered, this, Guarded([this] { Continue1Execute(); }));
    connect(Reset1, &QAction::triggered, this, Guarded([this] { Reset1Execute(); }));
    connect(New1, &QAction::triggered, this, Guarded([this] { New1Click(); }));
    connect(Exit1, &QAction::triggered, this, Guarded([this] { Exit1Click(); }));
    connect(Option1, &QAction::triggered, this, Guarded([this] { OptionClick(); }));
    // The member is read at the click, not now, so a function that SetHelpActions stores later is
    // the one that runs.
    connect(Manual1, &QAction::triggered, this, Guarded([this] { openManual_(); }));
    connect(LatestEdition1, &QAction::triggered, this, Guarded([this] { checkLatestEdition_(); }));
    connect(About1, &QAction::triggered, this, Guarded([this] { showAbout_(); }));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving a control for another one of this window; not the window
        // losing the focus to another window, a popup or the menu.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason) {
            if (watched == Edit1) {
                // Qt calls an event filter directly and not through one of the guarded
                // connections, and exceptions must not escape into its event loop, so the guard is
                // put on here.
                platform::RunGuarded([this] { Edit1Exit(); });
            } else if (watched == Button1) {
                platform::RunGuarded([this] { Button1Exit(); });
            }
        }
    }
    // The event is only watched: it still goes on to the control, which has to handle its own loss
    // of focus.
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only where the drag was accepted, so leaving the event alone refuses the
    // file.
    if (IsCsvFile(DraggedFile(event->mimeData()))) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    // The drop carries its own data, so the file is tested again before its path is used.
    if (IsCsvFile(path)) {
        event->acceptProposedAction();
        NameAddressBook(path);
    }
}

// The line edit signals a change only when the text differs, so dropping the file that is already
// named does not run Edit1Change again.
void TMainForm::NameAddressBook(const QString& path) { Edit1->setText(path); }

}  // namespace velkoria
