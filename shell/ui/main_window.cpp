/*
 * Builds the fixed-size main window, in which the user names a CSV address book and picks the
 * columns to put out, and connects its controls to their handlers. The constructor makes the
 * actions, the controls, the menu and last the connections, since each step uses pointers set by
 * the ones before. A path that is typed, dropped or passed to NameAddressBook() ends up in the
 * path box, whose change of text runs ReadNamedBook(). Signal handlers are wrapped in
 * platform::Guarded. The Help items stay off until SetHelpActions() supplies their functions.
 */
#include "shell/ui/main_window.h"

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
#include "platform/application.h"
#include "platform/executable.h"
#include "platform/guarded_run.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/window_handle.h"
#include "platform/ui/window_layout.h"
#include "shell/ui/tool_pictures.h"

namespace velkoria {
namespace {

using platform::ui::Place;

// The size without the menu bar. It leaves a margin of 8 around the column group: 8 + 308 + 8 =
// 324 across and 112 + 218 + 8 = 338 down.
constexpr int kClientWidth = 324;
constexpr int kClientHeight = 338;
constexpr int kHintHidePause = 10000;
// In milliseconds, so BlinkHint() runs twice a second.
constexpr int kBlinkInterval = 500;

// Made disabled, so a column cannot be ticked until the window enables its box. `y` counts from
// the top of `parent`, which also owns the box.
QCheckBox* ColumnCheckBox(const QString& caption, QWidget* parent, int y) {
    auto* box = Place(new QCheckBox(caption, parent), 8, y, 80, 17);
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
    // enabledChanged reports later changes only, so the state at this moment has to be copied by
    // hand.
    standIn->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, standIn, &QAction::setEnabled);
    QObject::connect(standIn, &QAction::triggered, action, &QAction::trigger);
    return standIn;
}

bool IsCsvFile(const QString& path) {
    return HasCsvExtension(platform::AnsiFormOfPath(platform::PathFromText(path.toStdU16String())));
}

// The one local file a drag carries, or nothing.
QString DraggedFile(const QMimeData* data) {
    // The count is tested before front(), which must not be called on an empty list. A drag of two
    // files gives an empty path, just like a drag of a web address.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile()) {
        return {};
    }
    return data->urls().front().toLocalFile();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velkoria"));
    // CustomizeWindowHint switches off the default title bar, so only the parts listed here
    // appear. The maximise button is left out, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Set before the controls are made, so that they already have this font when CreateControls()
    // fits their captions.
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setAcceptDrops(true);

    // The tool bar and the menu both take in continueAction_ and resetAction_, so these must exist
    // first; ConnectEvents() needs everything.
    CreateActions();
    CreateControls();
    CreateMenu();
    ConnectEvents();
    // Only now does the size hint take in both the menu bar and the fixed client area. Centring
    // follows, because it depends on the final size.
    setFixedSize(sizeHint());
    platform::ui::CentreOnScreen(*this);

    programFolder_ = platform::ExecutableFolder();
    platform::Application::SetHintHidePause(kHintHidePause);
    // Started last, when all that a tick could touch has been made.
    blinkTimer_->start();
}

MainWindow::~MainWindow() = default;

bool MainWindow::HeaderOption() const { return headerOptionCheckBox_->isChecked(); }

void MainWindow::SetHelpActions(std::function<void()> manual, std::function<void()> latestEdition,
                                std::function<void()> about) {
    openManual_ = std::move(manual);
    checkLatestEdition_ = std::move(latestEdition);
    showAbout_ = std::move(about);
    // The members are tested, not the parameters, which have been moved from. An empty function
    // turns its item off, and this keeps the handlers in ConnectEvents() from calling it.
    manualAction_->setEnabled(static_cast<bool>(openManual_));
    latestEditionAction_->setEnabled(static_cast<bool>(checkLatestEdition_));
    aboutAction_->setEnabled(static_cast<bool>(showAbout_));
}

void MainWindow::SetLatestEditionEnabled(bool enabled) {
    // Sets the item whether or not a function was given. For the item to be usable after `true`,
    // SetHelpActions() must have supplied one.
    latestEditionAction_->setEnabled(enabled);
}

void MainWindow::CreateActions() {
    continueAction_ = new QAction(ContinuePicture(), QStringLiteral("続行(&C)"), this);
    continueAction_->setToolTip(QStringLiteral("続行：処理を進めます。"));
    continueAction_->setEnabled(false);
    resetAction_ = new QAction(ResetPicture(), QStringLiteral("リセット(&R)"), this);
    resetAction_->setToolTip(QStringLiteral("リセット：アプリケーションを初期化します。"));
    resetAction_->setEnabled(false);
}

void MainWindow::CreateControls() {
    // The window takes ownership of its central widget, and this fixed size is what the window's
    // size hint is based on.
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    // A plain child of the client area, not docked by the main window: it takes up the top 26 of
    // the client's height, and the controls below are placed accordingly.
    toolBar_ = Place(new QToolBar(client), 0, 0, kClientWidth, 26);
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContentsMargins(8, 0, 0, 0);
    toolBar_->setFocusPolicy(Qt::NoFocus);
    // Etched lines along the top and the bottom edge, as on the classic desktop.
    for (int y : {0, 24}) {
        // With a height of 2, the lines cover rows 0 to 1 and 24 to 25 of the 26 rows of the bar.
        auto* edge = Place(new QFrame(toolBar_), 0, y, kClientWidth, 2);
        edge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }
    auto* buttonAction = StandIn(continueAction_, continueAction_->text(), this);
    buttonAction->setToolTip(QStringLiteral("続行：作業を進めます。"));
    toolBar_->addAction(buttonAction);
    toolBar_->addAction(resetAction_);
    // The tool bar creates the button when the action is added, so this lookup must follow
    // addAction(). For a plain action that widget is a QToolButton, which makes the cast valid.
    continueButton_ = static_cast<QToolButton*>(toolBar_->widgetForAction(buttonAction));
    resetButton_ = static_cast<QToolButton*>(toolBar_->widgetForAction(resetAction_));

    openingHint_ =
        Place(new QLabel(QStringLiteral("まず最初に、CSV形式の住所録ファイルを用意してください。"),
                         client),
              8, 34, 302, 12);
    // Changes a copy of the label's palette, so the colours other than the text colour stay as
    // they were.
    QPalette navy = openingHint_->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    openingHint_->setPalette(navy);

    pathLabel_ = Place(new QLabel(QStringLiteral("CSVファイルのパス："), client), 8, 64, 105, 12);
    bookPathEdit_ = Place(new QLineEdit(client), 118, 61, 168, 20);
    // A dropped file names the address book through the window, never as
    // text pasted into the box.
    bookPathEdit_->setAcceptDrops(false);
    browseButton_ = Place(new QPushButton(QStringLiteral("..."), client), 290, 63, 16, 16);
    browseButton_->setToolTip(QStringLiteral("「CSVファイルの参照」ダイアログを表示します。"));
    headerOptionCheckBox_ =
        Place(new QCheckBox(QStringLiteral("先頭行に列名が入ったCSVファイルを使用する"), client), 8,
              88, 265, 17);
    headerOptionCheckBox_->setEnabled(false);

    columnsGroup_ =
        Place(new QGroupBox(QStringLiteral("出力する列の設定"), client), 8, 112, 308, 218);
    // The last value numbers the column: 0 and 1 for the names, then from 3 for the address parts.
    // No optional column gets 2; the postal code, which has no tick box, stands between them.
    name_ = {ColumnCheckBox(QStringLiteral("氏名："), columnsGroup_, 24),
             ColumnList(columnsGroup_, 22), 0};
    secondName_ = {ColumnCheckBox(QStringLiteral("氏名（２）："), columnsGroup_, 48),
                   ColumnList(columnsGroup_, 46), 1};
    postalCodeLabel_ =
        Place(new QLabel(QStringLiteral("郵便番号（必須）："), columnsGroup_), 8, 80, 90, 12);
    postalCodeLabel_->setEnabled(false);
    postalCodeComboBox_ = ColumnList(columnsGroup_, 78);
    const QString addressCaptions[] = {QStringLiteral("住所："), QStringLiteral("住所（２）："),
                                       QStringLiteral("住所（３）："),
                                       QStringLiteral("住所（４）：")};
    for (std::size_t part = 0; part < addressParts_.size(); ++part) {
        // Rows are 24 apart. The fourth part, with `part` 3, lies at 112 + 72 = 184 and gets
        // number 6.
        const int y = 112 + 24 * static_cast<int>(part);
        // The list starts 2 higher than its tick box because it is taller, 20 against 17, so that
        // their middles line up.
        addressParts_[part] = {ColumnCheckBox(addressCaptions[part], columnsGroup_, y),
                               ColumnList(columnsGroup_, y - 2), 3 + part};
    }

    // Tests find the controls by these names through findChild(), so a renamed entry breaks such
    // lookups without any error from the compiler.
    const std::pair<QObject*, QString> names[] = {
        {toolBar_, "toolBar"},
        {continueAction_, "continueAction"},
        {resetAction_, "resetAction"},
        {continueButton_, "continueButton"},
        {resetButton_, "resetButton"},
        {openingHint_, "openingHint"},
        {pathLabel_, "pathLabel"},
        {bookPathEdit_, "bookPathEdit"},
        {browseButton_, "browseButton"},
        {headerOptionCheckBox_, "headerOptionCheckBox"},
        {columnsGroup_, "columnsGroup"},
        {name_.checkBox, "nameCheckBox"},
        {name_.comboBox, "nameComboBox"},
        {secondName_.checkBox, "secondNameCheckBox"},
        {secondName_.comboBox, "secondNameComboBox"},
        {postalCodeLabel_, "postalCodeLabel"},
        {postalCodeComboBox_, "postalCodeComboBox"},
    };
    for (const auto& [object, name] : names) {
        object->setObjectName(name);
    }
    for (std::size_t part = 0; part < addressParts_.size(); ++part) {
        // Names count from 1 while the array counts from 0: part 0 becomes "address1CheckBox" and
        // "address1ComboBox".
        const QString number = QString::number(part + 1);
        addressParts_[part].checkBox->setObjectName("address" + number + "CheckBox");
        addressParts_[part].comboBox->setObjectName("address" + number + "ComboBox");
    }
    // Done after every caption has been made and placed. The lists, the push button and the
    // group's title are not among them.
    std::vector<QWidget*> captions{openingHint_,          pathLabel_,     postalCodeLabel_,
                                   headerOptionCheckBox_, name_.checkBox, secondName_.checkBox};
    for (const OptionalColumn& part : addressParts_) {
        captions.push_back(part.checkBox);
    }
    for (QWidget* caption : captions) {
        platform::ui::FitCaption(*caption);
    }

    // Only set up here; the constructor starts it at its end.
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setObjectName(QStringLiteral("blinkTimer"));
    blinkTimer_->setInterval(kBlinkInterval);

    bookDialog_.owner = platform::ui::HandleOf(this);
    // The text shown to the user, a bar, and then the pattern.
    bookDialog_.filter = u"CSVファイル(*.csv)|*.csv";
    bookDialog_.title = u"CSVファイルの参照";
    bookDialog_.okButtonText = u"選択(&S)";
}

void MainWindow::CreateMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    newAction_ = file->addAction(QStringLiteral("新規作成(&N)..."));
    file->addSeparator();
    exitAction_ = file->addAction(QStringLiteral("アプリケーションの終了(&X)"));

    QMenu* work = menuBar()->addMenu(QStringLiteral("作業(&W)"));
    // The same action as on the tool bar under a caption with dots. Its hint is the action's own,
    // not the changed one of the button.
    work->addAction(StandIn(continueAction_, QStringLiteral("続行(&C)..."), this));
    work->addAction(resetAction_);
    work->addSeparator();
    optionsAction_ = work->addAction(QStringLiteral("オプション(&O)..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    manualAction_ = help->addAction(QStringLiteral("アプリケーション マニュアル(&M)"));
    help->addSeparator();
    latestEditionAction_ = help->addAction(QStringLiteral("最新版の確認と更新(&L)..."));
    help->addSeparator();
    aboutAction_ = help->addAction(QStringLiteral("本アプリケーションについて(&A)..."));
    // Off from the start, because the functions behind them are still empty; SetHelpActions()
    // turns them on.
    for (QAction* item : {manualAction_, latestEditionAction_, aboutAction_}) {
        item->setEnabled(false);
    }
    const std::pair<QAction*, const char*> names[] = {
        {newAction_, "newAction"},
        {exitAction_, "exitAction"},
        {optionsAction_, "optionsAction"},
        {manualAction_, "manualAction"},
        {latestEditionAction_, "latestEditionAction"},
        {aboutAction_, "aboutAction"},
    };
    for (const auto& [action, name] : names) {
        action->setObjectName(QString::fromLatin1(name));
    }
}

void MainWindow::ConnectEvents() {
    using platform::Guarded;
    // textChanged is also sent for text set by the program, so NameAddressBook() needs no call of
    // its own to have the book read. It is not sent when the text stays the same: naming the same
    // path twice in a row reads nothing the second time.
    connect(bookPathEdit_, &QLineEdit::textChanged, this, Guarded([this] { ReadNamedBook(); }));
    connect(browseButton_, &QPushButton::clicked, this, Guarded([this] { Browse(); }));
    // The filter lets eventFilter() see these two controls lose the focus, which is handled there
    // and not by a signal.
    bookPathEdit_->installEventFilter(this);
    browseButton_->installEventFilter(this);
    connect(blinkTimer_, &QTimer::timeout, this, Guarded([this] { BlinkHint(); }));
    // Only the user's own changes: a tick or a selection set by the window
    // itself never runs these rules.
    connect(headerOptionCheckBox_, &QCheckBox::clicked, this,
            Guarded([this] { ToggleHeaderOption(); }));
    std::vector<OptionalColumn> optional{name_, secondName_};
    optional.insert(optional.end(), addressParts_.begin(), addressParts_.end());
    for (const OptionalColumn& column : optional) {
        // The pointer is captured, not `column`, which refers into a vector that ends with this
        // function.
        QCheckBox* box = column.checkBox;
        connect(box, &QCheckBox::clicked, this, Guarded([this, box] { ToggleColumn(box); }));
    }
    for (ColumnComboBox* list : ColumnLists()) {
        connect(list, &QComboBox::activated, this, Guarded([this, list] { ChooseColumn(list); }));
    }
    // The tool bar button and the menu entry both trigger this action, so this one connection
    // serves both.
    connect(continueAction_, &QAction::triggered, this, Guarded([this] { StartRun(); }));
    connect(resetAction_, &QAction::triggered, this, Guarded([this] { Reset(); }));
    connect(newAction_, &QAction::triggered, this, Guarded([this] { StartNew(); }));
    connect(exitAction_, &QAction::triggered, this, Guarded([this] { Exit(); }));
    connect(optionsAction_, &QAction::triggered, this, Guarded([this] { ShowOptions(); }));
    // The member is read when the item is triggered, so a function set or replaced after this
    // connection is the one that runs.
    connect(manualAction_, &QAction::triggered, this, Guarded([this] { openManual_(); }));
    connect(latestEditionAction_, &QAction::triggered, this,
            Guarded([this] { checkLatestEdition_(); }));
    connect(aboutAction_, &QAction::triggered, this, Guarded([this] { showAbout_(); }));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving a control for another one of this window; not the window
        // losing the focus to another window, a popup or the menu.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving by Tab or by a click on another control runs the handler. Switching to another
        // program and back does not, and neither does opening the menu.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason) {
            if (watched == bookPathEdit_) {
                // An event handler must not let an exception out into Qt's event loop; as no
                // connection wraps this call, the guard is placed here.
                platform::RunGuarded([this] { LeavePathBox(); });
            } else if (watched == browseButton_) {
                platform::RunGuarded([this] { LeaveBrowseButton(); });
            }
        }
    }
    // The event is passed on in every case, so the control still does its own work on losing the
    // focus.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Unless the drag is accepted here, Qt delivers no drop. So a folder, several files or a file
    // of another kind cannot be dropped on the window.
    if (IsCsvFile(DraggedFile(event->mimeData()))) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    // The dropped data is tested again by itself, so this handler does not depend on what was
    // accepted on entering.
    if (IsCsvFile(path)) {
        event->acceptProposedAction();
        NameAddressBook(path);
    }
}

// Setting the text is enough: textChanged then runs ReadNamedBook(). It therefore works only once
// ConnectEvents() has run, which the constructor sees to.
void MainWindow::NameAddressBook(const QString& path) { bookPathEdit_->setText(path); }

}  // namespace velkoria
