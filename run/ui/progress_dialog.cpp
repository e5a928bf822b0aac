#include "run/ui/progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindowStateChangeEvent>

#include "check/check_program.h"
#include "check/record_diagnoser.h"
#include "platform/guarded_run.h"
#include "platform/message_box.h"
#include "platform/message_pacing.h"
#include "platform/ui/window_handle.h"
#include "platform/ui/window_layout.h"
#include "run/diagnosis_run.h"
#include "run/ui/result_window.h"

namespace velkoria {
namespace {

constexpr int kClientWidth = 416;
constexpr int kClientHeight = 108;
// How often a run lets the window's messages through: often enough for the
// cancel button to answer at once, seldom enough to cost the run nothing.
constexpr std::chrono::milliseconds kMessageInterval{10};

using platform::ui::Place;

}  // namespace

ProgressDialog::ProgressDialog(RunOwner& owner, const std::string& programFolder,
                               unsigned judgingThreads)
    : owner_(owner), judgingThreads_(judgingThreads) {
    setWindowTitle(QStringLiteral("処理中..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setFixedSize(kClientWidth, kClientHeight);

    progressGroup_ = Place(new QGroupBox(QStringLiteral("進捗状況"), this), 8, 8, 400, 56);
    percentLabel_ = Place(new QLabel(QStringLiteral("0%"), progressGroup_), 360, 16, 32, 14);
    percentLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progressBar_ = Place(new QProgressBar(progressGroup_), 8, 32, 384, 16);
    progressBar_->setTextVisible(false);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    cancelButton_ = Place(new QPushButton(QStringLiteral("キャンセル"), this), 168, 74, 80, 24);
    const std::pair<QWidget*, const char*> names[] = {{progressGroup_, "progressGroup"},
                                                      {percentLabel_, "percentLabel"},
                                                      {progressBar_, "progressBar"},
                                                      {cancelButton_, "cancelButton"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    connect(cancelButton_, &QPushButton::clicked, this, platform::Guarded([this] { Cancel(); }));

    platform::ui::CentreOnScreen(*this);

    engine_ = std::make_unique<CheckProgram>(CheckProgram::Options{.programFolder = programFolder});
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::PrepareRun(const RunRequest& request) {
    request_ = request;
    percentLabel_->setText(QStringLiteral("0%"));
    shownPercent_ = 0;
    progressBar_->setRange(0, static_cast<int>(request.recordLines->size()));
    progressBar_->setValue(0);
    runState_ = 0;
    runDue_ = true;
}

void ProgressDialog::ShowModal() { exec(); }

bool ProgressDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        platform::RunGuarded([this] { StartDueRun(); });
    }
    return handled;
}

void ProgressDialog::StartDueRun() {
    if (runState_ != 0 || !runDue_) {
        return;
    }
    runDue_ = false;
    runState_ = 1;
    RunDiagnosis();
}

void ProgressDialog::Cancel() {
    runState_ = -1;
    if (activeRun_ != nullptr) {
        activeRun_->Cancel();
    }
}

void ProgressDialog::RunDiagnosis() {
    const platform::WindowHandle window = platform::ui::HandleOf(this);
    DiagnosisRun run(
        request_.recordLines, request_.mapping, request_.headerOption,
        [this, window]() -> RecordDiagnosis {
            std::shared_ptr<RecordDiagnoser> diagnoser = engine_->NewDiagnoser();
            return [diagnoser, window](const AddressRecord& record) {
                return diagnoser->DiagnoseRecord(window, record);
            };
        },
        judgingThreads_, diagnosisCells_);
    // On every way out the run is forgotten and the window asked to close;
    // the close takes effect once the run has returned to the modal loop.
    struct Ending {
        ProgressDialog& dialog;
        ~Ending() {
            dialog.activeRun_ = nullptr;
            ProgressDialog* window = &dialog;
            QMetaObject::invokeMethod(
                window, [window] { window->close(); }, Qt::QueuedConnection);
        }
    } ending{*this};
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
void ProgressDialog::ShowProgress(const DiagnosisRun& run) {
    if (run.Percent() != shownPercent_) {
        shownPercent_ = run.Percent();
        percentLabel_->setText(QString::number(shownPercent_) + u'%');
    }
    const auto position = static_cast<int>(run.BarPosition());
    const int maximum = progressBar_->maximum();
    const int width = progressBar_->width();
    if (run.AtEnd() || maximum <= 0 ||
        static_cast<long long>(position) * width / maximum !=
            static_cast<long long>(progressBar_->value()) * width / maximum) {
        progressBar_->setValue(position);
    }
}

void ProgressDialog::EndRun(DiagnosisRun& run) {
    // A minimised progress window has hidden the main window; whatever the
    // outcome, the user gets it back.
    owner_.StepAside(false);
    switch (run.Outcome()) {
        case RunOutcome::Completed:
            // The rows' candidates are built while the user reads the rows,
            // so that the first right-click or "correct them all" need not.
            engine_->StartSuggestions(true);
            if (resultWindow_ != nullptr) {
                resultWindow_->ShowResults(
                    run.TakeResults(), {request_.bookPath, request_.bookIdentity, request_.mapping,
                                        request_.headerOption});
            }
            break;
        case RunOutcome::FormatError:
            platform::ShowError(platform::ui::HandleOf(this), kFormatErrorMessage);
            owner_.ResetAfterFormatError();
            break;
        case RunOutcome::DiagnosisFailed:
            platform::ShowError(platform::ui::HandleOf(this), kRunExceptionMessage);
            runState_ = 0;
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

void ProgressDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const bool wasMinimised =
        static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized);
    if (isMinimized() && !wasMinimised) {
        owner_.StepAside(true);
    } else if (!isMinimized() && wasMinimised) {
        owner_.StepAside(false);
    }
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    // Only the cancel button stops a run; a close request waits for its end.
    if (activeRun_ != nullptr) {
        event->ignore();
        return;
    }
    // The next showing starts in the normal state.
    setWindowState(Qt::WindowNoState);
    QDialog::closeEvent(event);
}

}  // namespace velkoria
