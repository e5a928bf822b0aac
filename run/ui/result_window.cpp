/*
 * Builds a window that lists the rows of a run, explains the problem verdicts behind clickable
 * labels and places itself on the primary screen as it comes up. The constructor creates the
 * widgets, lays them out and connects them last. After that ShowResults feeds the window: the rows
 * go to the table model, the book is kept for the corrected copy, and the summary is worked out
 * from both, so the two are replaced in the same call. Events of the links and the grid pass
 * through eventFilter, which tries the grid's context menu first.
 */
#include "run/ui/result_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include "run/ui/verdict_bar.h"

namespace velkoria {
namespace {

// The size before the first show; PlaceOnScreen replaces it when the window comes up.
constexpr int kClientWidth = 632;
constexpr int kClientHeight = 360;
constexpr int kRowHeight = 16;
// One width for each of the nine columns, 976 pixels together, so at the starting width of 632 the
// grid scrolls sideways.
constexpr int kColumnWidths[] = {88, 88, 80, 120, 120, 120, 120, 120, 120};

const QColor kLinkColour(0, 0, 128);
const QColor kLinkHoverColour(0, 0, 255);

// For a conversion error the postal code alone is suspect, so this text asks the user to check
// just that.
constexpr char16_t kConversionErrorExplanation[] =
    u"「診断結果」の「住所変換エラー！」に関して\n\n"
    u"チェックプログラムにより、郵便番号データに誤りがあると思われる場合に表示されるメッセージで"
    u"す。\n"
    u"よって、このメッセージが表示された場合には、郵便番号データを確認していただく必要がありま"
    u"す。";
// For a mismatch the postal code, the address or both may be wrong, so the user is sent to both.
constexpr char16_t kMismatchExplanation[] =
    u"「診断結果」の「住所アンマッチ！」に関して\n\n"
    u"チェックプログラムにより、郵便番号データおよび住所データのどちらか一方、または両方に誤り"
    u"があると思われる場合に表示されるメッセージです。\n"
    u"よって、このメッセージが表示された場合には、郵便番号データおよび住所データを確認していた"
    u"だく必要があります。";
// Here the checks passed apart from the comparison of the town name; the text recommends a look at
// that part and does not demand it.
constexpr char16_t kOkExceptPartExplanation[] =
    u"「診断結果」の「一部を除きＯＫ！」に関して\n\n"
    u"チェックプログラムにより、町域名の照合を除いては誤りがなかったと思われる場合に表示される"
    u"メッセージです。\n"
    u"このメッセージが表示された場合には、念のため郵便番号データおよび住所データの町域名部分を"
    u"確認していただく事が望ましいでしょう。";

// Changes a copy of the label's palette and sets it back, so the label's other colours stay as
// they are.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent. The Create methods must run
// before the layout and the name table, which use the widgets they make.
ResultWindow::ResultWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("処理結果"));
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);

    resultsLabel_ = new QLabel(QStringLiteral("結果表示："), this);
    summaryLabel_ = new QLabel(this);
    verdictBar_ = new VerdictBar(this);
    // The grid comes before the candidate menu, which installs event filters on it.
    CreateGrid();
    CreateLinks();
    CreateExportControls();
    CreateCandidateMenu();
    CreateCorrectionControls();
    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton_->setFixedSize(80, 24);

    auto* links = new QVBoxLayout;
    links->setSpacing(4);
    // Aligned left, a link is no wider than its text, so the space beside it neither highlights
    // nor reacts to a click.
    for (QLabel* link : {conversionErrorLink_, mismatchLink_, partlyOkLink_}) {
        links->addWidget(link, 0, Qt::AlignLeft);
    }
    auto* heading = new QHBoxLayout;
    heading->addWidget(resultsLabel_);
    heading->addStretch(1);
    heading->addWidget(summaryLabel_);
    heading->addWidget(verdictBar_);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(heading, 0, 0, 1, 4);
    layout->addWidget(resultGrid_, 1, 0, 1, 4);
    layout->setRowStretch(1, 1);
    layout->addLayout(links, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Column 1 holds nothing in the row of the links; it takes the spare width and so pushes the
    // export group and the close button to the right edge.
    layout->setColumnStretch(1, 1);
    layout->addWidget(exportGroup_, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(closeButton_, 2, 3, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(correctionGroup_, 3, 0, 1, 3, Qt::AlignLeft | Qt::AlignBottom);
    resize(kClientWidth, kClientHeight);

    // The tests find the controls by these names, so a changed name has to be changed there too.
    const std::pair<QWidget*, const char*> names[] = {
        {resultsLabel_, "resultsLabel"},
        {summaryLabel_, "summaryLabel"},
        {verdictBar_, "verdictBar"},
        {resultGrid_, "resultGrid"},
        {conversionErrorLink_, "conversionErrorLink"},
        {mismatchLink_, "mismatchLink"},
        {partlyOkLink_, "partlyOkLink"},
        {exportGroup_, "exportGroup"},
        {exportChoiceComboBox_, "exportChoiceComboBox"},
        {exportButton_, "exportButton"},
        {correctionGroup_, "correctionGroup"},
        {correctAllButton_, "correctAllButton"},
        {saveCopyButton_, "saveCopyButton"},
        {closeButton_, "closeButton"},
    };
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    // Tab goes from the grid through the controls below it as they stand,
    // left to right, and back to the grid.
    QWidget* const tabOrder[] = {resultGrid_,   conversionErrorLink_,  mismatchLink_,
                                 partlyOkLink_, exportChoiceComboBox_, exportButton_,
                                 closeButton_,  correctAllButton_,     saveCopyButton_};
    // Links neighbours pair by pair, nine widgets in eight calls. The calls must run in this
    // order, since each one continues the chain left by the one before.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    ConnectEvents();
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::CreateGrid() {
    model_ = new ResultTableModel(this);
    resultGrid_ = new QTableView(this);
    // The model is set before the widths below, because a header without a model has no sections
    // to widen.
    resultGrid_->setModel(model_);
    resultGrid_->setFrameShape(QFrame::Box);
    resultGrid_->setFrameShadow(QFrame::Plain);
    resultGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resultGrid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    resultGrid_->setWordWrap(false);
    resultGrid_->setTextElideMode(Qt::ElideNone);
    resultGrid_->setCornerButtonEnabled(false);
    // Tab leaves the grid for the next control; the arrow keys move between cells.
    resultGrid_->setTabKeyNavigation(false);
    // Every row is as high as the next, so the view never measures one: a
    // hundred thousand rows scroll as lightly as a hundred.
    QHeaderView* rows = resultGrid_->verticalHeader();
    rows->hide();
    // The minimum is set as well as the default, since a style's own minimum may be above 16
    // pixels.
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* columns = resultGrid_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setFixedHeight(kRowHeight + 1);
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
        resultGrid_->setColumnWidth(column, kColumnWidths[column]);
    }
}

void ResultWindow::CreateLinks() {
    // The three pointers are set before the loop installs the event filter, because eventFilter
    // compares against all of them.
    conversionErrorLink_ =
        new LinkLabel(QStringLiteral("「診断結果」の「住所変換エラー！」に関して.."), this);
    mismatchLink_ =
        new LinkLabel(QStringLiteral("「診断結果」の「住所アンマッチ！」に関して..."), this);
    partlyOkLink_ =
        new LinkLabel(QStringLiteral("「診断結果」の「一部を除きＯＫ！」に関して..."), this);
    for (QLabel* link : {conversionErrorLink_, mismatchLink_, partlyOkLink_}) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        SetTextColour(link, kLinkColour);
        link->setCursor(Qt::PointingHandCursor);
        link->setToolTip(QStringLiteral("クリックしてください！"));
        // Without tracking, a label gets mouse moves only while a button is held down.
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }
}

void ResultWindow::ConnectEvents() {
    using platform::Guarded;
    connect(closeButton_, &QPushButton::clicked, this,
            Guarded([this] { CloseAndClearExportChoice(); }));
    // `activated` reports choices made by the user, not those made by setCurrentIndex. Resetting
    // the choice in code therefore does not run ChooseExportRows.
    connect(exportChoiceComboBox_, &QComboBox::activated, this,
            Guarded([this] { ChooseExportRows(); }));
    connect(exportButton_, &QPushButton::clicked, this, Guarded([this] { Export(); }));
}

// The model and book_ must be filled before ShowSummary, which reads the counts from one and
// whether a copy is possible from the other. popupRow_ is left alone, which is why the menu's
// handlers check it against the row count again.
void ResultWindow::ShowResults(ResultRows rows, JudgedBook book) {
    model_->SetRows(std::move(rows));
    book_ = std::move(book);
    ShowSummary();
    // A minimised window does not count as hidden, so setVisible would leave it where it is; it is
    // restored and placed here instead.
    if (isMinimized()) {
        PlaceOnScreen();
    }
    show();
    raise();
    activateWindow();
}

const ResultRows& ResultWindow::Results() const { return model_->Rows(); }

// Places the window before the base class shows it, so it appears in its final position. Showing a
// window that is already up moves nothing.
void ResultWindow::setVisible(bool visible) {
    if (visible && isHidden()) {
        platform::RunGuarded([this] { PlaceOnScreen(); });
    }
    QWidget::setVisible(visible);
}

void ResultWindow::PlaceOnScreen() {
    const WindowPlacement placement = ResultWindowPlacement(platform::PrimaryScreenSize());
    // The state is cleared first so that the position and size apply to the normal window;
    // maximising comes last and leaves them as the size to restore to.
    setWindowState(Qt::WindowNoState);
    move(placement.left, placement.top);
    resize(placement.width, placement.height);
    if (placement.maximised) {
        setWindowState(Qt::WindowMaximized);
    }
}

// Returns true for a handled context menu and for the keys that open an explanation. Other link
// events change colours or open a text and still reach the label.
bool ResultWindow::eventFilter(QObject* watched, QEvent* event) {
    if (GridContextMenu(watched, event)) {
        return true;
    }
    for (QLabel* link : {conversionErrorLink_, mismatchLink_, partlyOkLink_}) {
        if (watched != link) {
            continue;
        }
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove:
                platform::RunGuarded([this, link] { HighlightLink(link); });
                break;
            case QEvent::Leave:
                platform::RunGuarded([this, link] { DimLink(link); });
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                    platform::RunGuarded([this, link] { ExplainVerdict(link); });
                    return true;
                }
                break;
            }
            case QEvent::MouseButtonRelease: {
                const auto* release = static_cast<QMouseEvent*>(event);
                if (release->button() == Qt::LeftButton &&
                    link->rect().contains(release->position().toPoint())) {
                    platform::RunGuarded([this, link] { ExplainVerdict(link); });
                }
                break;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ResultWindow::HighlightLink(QLabel* link) { SetTextColour(link, kLinkHoverColour); }

void ResultWindow::DimLink(QLabel* link) { SetTextColour(link, kLinkColour); }

void ResultWindow::ExplainVerdict(QLabel* link) {
    // A link that is neither of the first two counts as the partly OK one, so a fourth link would
    // need a case of its own here.
    const char16_t* text = link == conversionErrorLink_ ? kConversionErrorExplanation
                           : link == mismatchLink_      ? kMismatchExplanation
                                                        : kOkExceptPartExplanation;
    platform::ShowInformation(platform::ui::HandleOf(this), text);
}

void ResultWindow::CloseAndClearExportChoice() {
    // The focus leaves the export controls before the button is disabled, and the window comes up
    // again with the grid focused.
    resultGrid_->setFocus();
    exportChoiceComboBox_->setCurrentIndex(0);
    // Disabled by hand, because setting the index in code does not send the signal that
    // ChooseExportRows waits for.
    exportButton_->setEnabled(false);
    close();
}

}  // namespace velkoria
