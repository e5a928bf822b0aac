/*
 * Builds the result window and handles its grid, its three explanation links, its placement and
 * its closing. The constructor creates the controls through the Create methods, then lays them
 * out, chains their tab order and connects their signals. The links' mouse and key events come
 * through eventFilter instead, which first offers an event to GridContextMenu. New results enter
 * through ShowResults, and showing a hidden window passes through setVisible, which has FormShow
 * place it first.
 */
#include "run/ui/result_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "platform/guarded_run.h"
#include "platform/message_box.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_handle.h"
#include "platform/ui/window_layout.h"
#include "run/result_placement.h"
#include "run/ui/link_label.h"
#include "run/ui/result_table_model.h"

namespace velkoria {
namespace {

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 360;
constexpr int kRowHeight = 16;
// One width in pixels for each of the nine columns. They add up to 976 (88 + 88 + 80 + 6 times
// 120), more than the 632 pixels the window starts with, so the grid scrolls sideways at that
// size.
constexpr int kColumnWidths[] = {88, 88, 80, 120, 120, 120, 120, 120, 120};

const QColor kLinkColour(0, 0, 128);
const QColor kLinkHoverColour(0, 0, 255);

constexpr char16_t kConversionErrorExplanation[] =
    u"「診断結果」の「住所変換エラー！」に関して\n\n"
    u"チェックプログラムにより、郵便番号データに誤りがあると思われる場合に表示されるメッセージで"
    u"す。\n"
    u"よって、このメッセージが表示された場合には、郵便番号データを確認していただく必要がありま"
    u"す。";
constexpr char16_t kMismatchExplanation[] =
    u"「診断結果」の「住所アンマッチ！」に関して\n\n"
    u"チェックプログラムにより、郵便番号データおよび住所データのどちらか一方、または両方に誤り"
    u"があると思われる場合に表示されるメッセージです。\n"
    u"よって、このメッセージが表示された場合には、郵便番号データおよび住所データを確認していた"
    u"だく必要があります。";
constexpr char16_t kOkExceptPartExplanation[] =
    u"「診断結果」の「一部を除きＯＫ！」に関して\n\n"
    u"チェックプログラムにより、町域名の照合を除いては誤りがなかったと思われる場合に表示される"
    u"メッセージです。\n"
    u"このメッセージが表示された場合には、念のため郵便番号データおよび住所データの町域名部分を"
    u"確認していただく事が望ましいでしょう。";

// A palette is a value, so the changed copy has to be set back on the label. Setting the role
// without naming a colour group changes it for the active, inactive and disabled states alike.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

TResultForm::TResultForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("処理結果"));
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);

    Label1 = new QLabel(QStringLiteral("結果表示："), this);
    // The grid has to exist before CreateCandidateMenu, which installs event filters on it, and
    // the controls before the layout, name and tab order steps below, which use their pointers.
    CreateGrid();
    CreateLinks();
    CreateExportControls();
    CreateCandidateMenu();
    Button2 = new QPushButton(QStringLiteral("閉じる"), this);
    Button2->setFixedSize(80, 24);

    auto* links = new QVBoxLayout;
    links->setSpacing(4);
    for (QLabel* link : {Label2, Label3, Label4}) {
        links->addWidget(link, 0, Qt::AlignLeft);
    }
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Label1, 0, 0, 1, 4);
    layout->addWidget(StringGrid1, 1, 0, 1, 4);
    layout->setRowStretch(1, 1);
    layout->addLayout(links, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Column 1 has no control of its own in the bottom row. As the one column with a stretch it
    // takes the spare width, which keeps the links at the left edge and the export box and close
    // button at the right.
    layout->setColumnStretch(1, 1);
    layout->addWidget(GroupBox1, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(Button2, 2, 3, Qt::AlignRight | Qt::AlignBottom);
    resize(kClientWidth, kClientHeight);

    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"},       {StringGrid1, "StringGrid1"}, {Label2, "Label2"},
        {Label3, "Label3"},       {Label4, "Label4"},           {GroupBox1, "GroupBox1"},
        {ComboBox1, "ComboBox1"}, {Button1, "Button1"},         {Button2, "Button2"},
    };
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    // Tab goes from the grid through the controls below it as they stand,
    // left to right, and back to the grid.
    QWidget* const tabOrder[] = {StringGrid1, Label2, Label3, Label4, ComboBox1, Button1, Button2};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    ConnectEvents();
}

TResultForm::~TResultForm() = default;

void TResultForm::CreateGrid() {
    model_ = new ResultTableModel(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setModel(model_);
    StringGrid1->setFrameShape(QFrame::Box);
    StringGrid1->setFrameShadow(QFrame::Plain);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setWordWrap(false);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setCornerButtonEnabled(false);
    // Tab leaves the grid for the next control; the arrow keys move between cells.
    StringGrid1->setTabKeyNavigation(false);
    // Every row is as high as the next, so the view never measures one: a
    // hundred thousand rows scroll as lightly as a hundred.
    QHeaderView* rows = StringGrid1->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* columns = StringGrid1->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setFixedHeight(kRowHeight + 1);
    // The header has sections only once the model is set, so the widths have to come after
    // setModel; before it they would be ignored.
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
        StringGrid1->setColumnWidth(column, kColumnWidths[column]);
    }
}

void TResultForm::CreateLinks() {
    Label2 = new LinkLabel(QStringLiteral("「診断結果」の「住所変換エラー！」に関して.."), this);
    Label3 = new LinkLabel(QStringLiteral("「診断結果」の「住所アンマッチ！」に関して..."), this);
    Label4 = new LinkLabel(QStringLiteral("「診断結果」の「一部を除きＯＫ！」に関して..."), this);
    // The filter goes on after the three pointers are set, because eventFilter compares the
    // watched object with each of them.
    for (QLabel* link : {Label2, Label3, Label4}) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        SetTextColour(link, kLinkColour);
        link->setCursor(Qt::PointingHandCursor);
        link->setToolTip(QStringLiteral("クリックしてください！"));
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }
}

void TResultForm::ConnectEvents() {
    using platform::Guarded;
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    // activated comes from the user's choice, not from setCurrentIndex, so code that puts the box
    // back to its first entry has to disable Button1 itself.
    connect(ComboBox1, &QComboBox::activated, this, Guarded([this] { ComboBox1Change(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
}

void TResultForm::ShowResults(std::vector<std::string> resultLines) {
    model_->SetLines(std::move(resultLines));
    // A minimised window does not count as hidden, so show() would not place it anew through
    // setVisible; FormShow is called here to bring it back to its normal state.
    if (isMinimized()) {
        FormShow();
    }
    show();
    raise();
    activateWindow();
}

const std::vector<std::string>& TResultForm::ResultLines() const { return model_->Lines(); }

// show() arrives here through the virtual call. The placement runs before the base class shows the
// window, so that it does not appear in one spot and jump to another; a window that is not hidden
// skips it.
void TResultForm::setVisible(bool visible) {
    if (visible && isHidden()) {
        platform::RunGuarded([this] { FormShow(); });
    }
    QWidget::setVisible(visible);
}

// The state goes back to normal before the move and resize, and maximising comes last, so that the
// computed place and size are the ones a maximised window is restored to.
void TResultForm::FormShow() {
    const WindowPlacement placement = ResultWindowPlacement(platform::PrimaryScreenSize());
    setWindowState(Qt::WindowNoState);
    move(placement.left, placement.top);
    resize(placement.width, placement.height);
    if (placement.maximised) {
        setWindowState(Qt::WindowMaximized);
    }
}

bool TResultForm::eventFilter(QObject* watched, QEvent* event) {
    if (GridContextMenu(watched, event)) {
        return true;
    }
    for (QLabel* link : {Label2, Label3, Label4}) {
        if (watched != link) {
            continue;
        }
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove:
                platform::RunGuarded([this, link] { Label2MouseMove(link); });
                break;
            case QEvent::Leave:
                platform::RunGuarded([this, link] { Label2MouseLeave(link); });
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                    platform::RunGuarded([this, link] { Label2Click(link); });
                    return true;
                }
                break;
            }
            case QEvent::MouseButtonRelease: {
                const auto* release = static_cast<QMouseEvent*>(event);
                // The label where the button went down also gets its release, wherever the pointer
                // is by then, so a press dragged off the link and let go outside opens nothing.
                if (release->button() == Qt::LeftButton &&
                    link->rect().contains(release->position().toPoint())) {
                    platform::RunGuarded([this, link] { Label2Click(link); });
                }
                break;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TResultForm::Label2MouseMove(QLabel* sender) { SetTextColour(sender, kLinkHoverColour); }

void TResultForm::Label2MouseLeave(QLabel* sender) { SetTextColour(sender, kLinkColour); }

// Serves the three links: the sender picks the text, and whatever is neither Label2 nor Label3
// gets the last one, so a further link would need its own branch.
void TResultForm::Label2Click(QLabel* sender) {
    const char16_t* text = sender == Label2   ? kConversionErrorExplanation
                           : sender == Label3 ? kMismatchExplanation
                                              : kOkExceptPartExplanation;
    platform::ShowInformation(platform::ui::HandleOf(this), text);
}

// Puts the export controls back to their unselected state before closing, so the next showing
// starts without a choice. close() hides the window, since the constructor does not ask for
// deletion on close.
void TResultForm::Button2Click() {
    StringGrid1->setFocus();
    ComboBox1->setCurrentIndex(0);
    Button1->setEnabled(false);
    close();
}

}  // namespace velkoria
