// Runs a diagnosis through the progress window as the main window's Continue
// does once the user has said yes, with the application's own servicing of
// messages, and reports how long it takes from the start of the run to the
// painted grid, how long the result window takes to show its grid after the
// last record, what the run costs in memory, and how long the grid takes to
// draw one step of scrolling. With --runs N the run is repeated in the same
// windows, the earlier results shown meanwhile, as a user who starts again
// does. With --pictures it also saves what the progress window and the result
// window look like.
//
//   velkoria_result_window_timing PROGRAM_FOLDER BOOK.csv [--runs N] [--pictures DIR]
//
// The book is read with a column-name line and the columns of
// bench/make_address_books.py: name 1, postal code 2, address 3 and 4.
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "input/address_book.h"
#include "input/column_mapping.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/ui/qt_application.h"
#include "run/ui/progress_dialog.h"
#include "run/ui/result_table_model.h"
#include "run/ui/result_window.h"
#include "shell/ui/main_window.h"

namespace {

// A figure of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
        }
    }
    return 0;
}

// Notes when the widget is first painted once armed.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    bool armed = false;
    qint64 at = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && armed && at < 0) {
            at = clock_.nsecsElapsed();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QElapsedTimer& clock_;
};

// Saves the window, or a part of it at twice its size.
void Save(QWidget& window, const std::string& folder, const char* name, QRect part = {}) {
    const QString path = QString::fromStdString(folder + "/" + name);
    QPixmap picture = window.grab(part.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : part);
    if (!part.isNull()) {
        picture = picture.scaled(picture.size() * 2);
    }
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string pictures;
    int runs = 1;
    bool usable = argc >= 3;
    for (int i = 3; usable && i < argc; i += 2) {
        const std::string option = argv[i];
        usable = i + 1 < argc && (option == "--pictures" || option == "--runs");
        if (usable && option == "--pictures") {
            pictures = argv[i + 1];
        } else if (usable) {
            runs = std::atoi(argv[i + 1]);
            usable = runs >= 1;
        }
    }
    if (!usable) {
        std::fprintf(stderr,
                     "usage: velkoria_result_window_timing PROGRAM_FOLDER BOOK.csv [--runs N] "
                     "[--pictures DIR]\n");
        return 2;
    }
    platform::ui::QtApplication application(argc, argv);

    velkoria::MainWindow main;
    velkoria::ProgressDialog progress(main, argv[1]);
    velkoria::ResultWindow result;
    progress.SetResultWindow(&result);
    // The book as the main window holds it, with the columns a user chooses.
    velkoria::AddressBook book;
    if (!velkoria::LoadAddressBook(argv[2], book)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    velkoria::ColumnMapping mapping;
    mapping.nameColumn = 1;
    mapping.postalCodeColumn = 2;
    mapping.address1Column = 3;
    mapping.address2Column = 4;
    main.show();

    const std::size_t records = book.RecordLines->size() - 1;
    QElapsedTimer clock;
    qint64 lastRecord = 0;
    std::size_t judged = 0;
    // The run asks the clock once for each record, whether or not it lets
    // the messages through then.
    const platform::ScopedHooks hooks({.steadyClock = [&] {
        lastRecord = clock.nsecsElapsed();
        if (++judged == std::max<std::size_t>(records * 2 / 3, 1) && !pictures.empty()) {
            Save(progress, pictures, "progress.png");
        }
        return std::chrono::steady_clock::now();
    }});
    auto* grid = result.findChild<QTableView*>(QStringLiteral("resultGrid"));
    FirstPaint painted(clock);
    grid->viewport()->installEventFilter(&painted);
    // The grid shows the earlier results during a later run: what counts is
    // its first paint with the new ones.
    QObject::connect(&result.Model(), &QAbstractItemModel::rowsInserted,
                     [&painted] { painted.armed = true; });

    std::printf("records:                          %zu\n", records);
    std::printf("resident size with the book:      %.1f MB (peak %.1f MB)\n",
                StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
    for (int run = 1; run <= runs; ++run) {
        painted.armed = false;
        painted.at = -1;
        clock.start();
        progress.PrepareRun({book.RecordLines, mapping, true});
        progress.ShowModal();
        while (painted.at < 0 && clock.elapsed() < lastRecord / 1000000 + 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        std::printf("run %d:\n", run);
        std::printf("  start of the run to the grid:   %.3f s\n", painted.at / 1e9);
        std::printf("  run, first to last record:      %.2f s\n", lastRecord / 1e9);
        std::printf("  last record to the grid painted: %.1f ms\n",
                    (painted.at - lastRecord) / 1e6);
        std::printf("  resident size with the results: %.1f MB (peak %.1f MB)\n",
                    StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
    }

    QScrollBar* scroll = grid->verticalScrollBar();
    const int steps = 200;
    qint64 slowest = 0;
    QElapsedTimer step;
    step.start();
    for (int i = 0; i <= steps; ++i) {
        // The thumb dragged from top to bottom in even steps.
        const qint64 begin = step.nsecsElapsed();
        scroll->setValue(static_cast<int>(static_cast<qint64>(scroll->maximum()) * i / steps));
        grid->viewport()->repaint();
        slowest = std::max(slowest, step.nsecsElapsed() - begin);
    }
    std::printf("one scroll step drawn:            %.2f ms on average, %.2f ms at most\n",
                step.nsecsElapsed() / 1e6 / (steps + 1), slowest / 1e6);

    if (!pictures.empty()) {
        scroll->setValue(0);
        Save(result, pictures, "result.png");
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(result.findChild<QLabel*>(QStringLiteral("mismatchLink")),
                                    &enter);
        const QRect links =
            result.findChild<QLabel*>(QStringLiteral("conversionErrorLink"))
                ->geometry()
                .united(result.findChild<QLabel*>(QStringLiteral("partlyOkLink"))->geometry());
        Save(result, pictures, "links_pointer_on_mismatch_link.png", links.adjusted(-4, -4, 4, 4));
    }
    return 0;
}
