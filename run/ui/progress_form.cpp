/*
 * Carries out a diagnosis run inside a modal window, on the window's own thread. PrepareRun stores
 * the request and marks a run as due, ShowModal enters the modal loop, and activation there leads
 * through FormActivate to RunDiagnosis, which steps the run, shows its progress and hands the
 * outcome to EndRun. RunState and runDue_ together decide whether an activation starts a run.
 * activeRun_ is set from just before the first step until RunDiagnosis ends, and the cancel button
 * and closeEvent go by it.
 */
#include "run/ui/progress_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindowStateChangeEvent>

#include "check/check_program.h"
#include "platform/guarded_run.h"
#include "platform/message_box.h"
#include "platform/message_pacing.h"
#include "platform/ui/window_handle.h"
#include "platform/ui/window_layout.h"
#include "run/diagnosis_run.h"
#include "run/ui/result_form.h"

namespace velkoria {
namespace {

constexpr int kClientWidth = 416;
constexpr int kClientHeight = 108;
// How often a run lets the window's messages through: often enough for the
// cancel button to answer at once, seldom enough to cost the run nothing.
constexpr std::chrono::milliseconds kMessageInterval{10};

using platform::ui::Place;

}  // namespace

TProgressForm::TProgressForm(RunOwner& owner, const std::string& programFolder) : owner_(owner) {
    setWindowTitle(QStringLiteral("処理中..."));
    // CustomizeWindowHint drops the default title bar buttons, so only the ones listed appear and
    // there is no maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setFixedSize(kClientWidth, kClientHeight);

    GroupBox1 = Place(new QGroupBox(QStringLiteral("進捗状況"), this), 8, 8, 400, 56);
    Label1 = Place(new QLabel(QStringLiteral("0%"), GroupBox1), 360, 16, 32, 14);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressBar1 = Place(new QProgressBar(GroupBox1), 8, 32, 384, 16);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // (416 - 80) / 2 = 168 centres the button in the client width.
    Button1 = Place(new QPushButton(QStringLiteral("キャンセル"), this), 168, 74, 80, 24);
    const std::pair<QWidget*, const char*> names[] = {{GroupBox1, "GroupBox1"},
                                                      {Label1, "Label1"},
                                                      {ProgressBar1, "ProgressBar1"},
                                                      {Button1, "Button1"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    connect(Button1, &QPushButton::clicked, this, platform::Guarded([this] { Button1Click(); }));

    platform::ui::CentreOnScreen(*this);

    engine_ = std::make_unique<CheckProgram>(programFolder);
}

TProgressForm::~TProgressForm() = default;

void TProgressForm::PrepareRun(const RunRequest& request) {
    request_ = request;
    Label1->setText(QStringLiteral("0%"));
    shownPercent_ = 0;
    ProgressBar1->setRange(0, static_cast<int>(request.recordLines.size()));
    ProgressBar1->setValue(0);
    RunState = 0;
    runDue_ = true;
}

void TProgressForm::ShowModal() { exec(); }

bool TProgressForm::event(QEvent* event) {
    // The base class finishes the activation first; a due run then goes on inside this call, which
    // returns once the run has ended.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        platform::RunGuarded([this] { FormActivate(); });
    }
    return handled;
}

void TProgressForm::FormActivate() {
    if (RunState != 0 || !runDue_) {
        return;
    }
    // Cleared before the run starts, since messages let through during the run can activate the
    // window again. After a failed diagnosis RunState is back at 0, and then this flag alone
    // prevents a second start.
    runDue_ = false;
    RunState = 1;
    RunDiagnosis();
}

void TProgressForm::Button1Click() {
    // Set even when no run is active: a due run then does not start until PrepareRun puts RunState
    // back to 0.
    RunState = -1;
    if (activeRun_ != nullptr) {
        activeRun_->Cancel();
    }
}

void TProgressForm::RunDiagnosis() {
    DiagnosisRun run(request_.recordLines, request_.mapping, request_.headerOption,
                     [this](const AddressRecord& record) {
                         return engine_->DiagnoseRecord(platform::ui::HandleOf(this), record);
                     });
    // On every way out the run is forgotten and the window asked to close;
    // the close takes effect once the run has returned to the modal loop.
    struct Ending {
        TProgressForm& form;
        ~Ending() {
            // The guard is declared after run and so destroyed before it, which keeps activeRun_
            // from pointing to a destroyed run. closeEvent needs the null as well, or it would
            // refuse the queued close.
            form.activeRun_ = nullptr;
            TProgressForm* window = &form;
            QMetaObject::invokeMethod(
                window, [window] { window->close(); }, Qt::QueuedConnection);
        }
    } ending{*this};
    // Set before the first step, since a step can let through a cancel click or a close request.
    activeRun_ = &run;
    const platform::MessagePacing pacing(kMessageInterval);
    while (run.Step()) {
        ShowProgress(run);
        if (run.AtEnd()) {
            // A click made while the last records were judged still counts.
            QCoreApplication::processEvents();
        }
    }
    EndRun(run);
}

// The label and the bar are set only when what they show changes; the
// messages let through during the run paint them.
void TProgressForm::ShowProgress(const DiagnosisRun& run) {
    if (run.Percent() != shownPercent_) {
        shownPercent_ = run.Percent();
        Label1->setText(QString::number(shownPercent_) + u'%');
    }
    const auto position = static_cast<int>(run.BarPosition());
    const int maximum = ProgressBar1->maximum();
    const int width = ProgressBar1->width();
    // Compares filled pixels, not positions. With 10000 lines and a width of 384, position 26
    // gives 26 * 384 / 10000 = 0 and 27 gives 1, so the bar is first moved at 27. A maximum of 0
    // is caught before the division, the end sets the exact position whatever the pixels say, and
    // long long keeps the product from overflowing int in a large book.
    if (run.AtEnd() || maximum <= 0 ||
        static_cast<long long>(position) * width / maximum !=
            static_cast<long long>(ProgressBar1->value()) * width / maximum) {
        ProgressBar1->setValue(position);
    }
}

void TProgressForm::EndRun(DiagnosisRun& run) {
    // A minimised progress window has hidden the main window; whatever the
    // outcome, the user gets it back.
    owner_.StepAside(false);
    switch (run.Outcome()) {
        case RunOutcome::Completed:
            if (resultForm_ != nullptr) {
                resultForm_->ShowResults(run.TakeResultLines());
            }
            break;
        case RunOutcome::FormatError:
            platform::ShowError(platform::ui::HandleOf(this), kFormatErrorMessage);
            owner_.ResetAfterFormatError();
            break;
        case RunOutcome::ExceptionMarker:
            platform::ShowError(platform::ui::HandleOf(this), kRunExceptionMessage);
            RunState = 0;
            owner_.CloseAfterFailure();
            break;
        case RunOutcome::OutOfMemory:
            platform::ShowError(platform::ui::HandleOf(this), kOutOfMemoryMessage);
            break;
        case RunOutcome::Cancelled:
        case RunOutcome::Running:
            break;
    }
}

void TProgressForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const bool wasMinimised =
        static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized);
    // Only a change into or out of the minimised state counts, so other state changes leave the
    // main window alone.
    if (isMinimized() && !wasMinimised) {
        owner_.StepAside(true);
    } else if (!isMinimized() && wasMinimised) {
        owner_.StepAside(false);
    }
}

void TProgressForm::closeEvent(QCloseEvent* event) {
    // Only the cancel button stops a run; a close request waits for its end.
    if (activeRun_ != nullptr) {
        event->ignore();
        return;
    }
    // Clears a minimised state before the window goes, so that the next showing does not start
    // minimised.
    FormClose();
    QDialog::closeEvent(event);
}

void TProgressForm::FormClose() { setWindowState(Qt::WindowNoState); }

}  // namespace velkoria
