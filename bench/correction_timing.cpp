// Times the result window's corrected copy on a judged book, as a user
// meets it: 「候補が一つの行をすべて修正」 from the click to the marked grid
// (the question answered yes at once), and 「修正した住所録を保存」 from the
// click to the file written (the save dialog answered at once). The book is
// judged first, outside the timings, with the columns of
// bench/make_address_books.py: name 1, postal code 2, address 3 and 4. The
// reverse index of the candidates is built aside from the end of the run, as
// the program does; with --at-once the click comes right away and waits for
// it, without it the click comes once it is built (timed apart).
//
//   velkoria_correction_timing PROGRAM_FOLDER BOOK.csv OUTPUT.csv [--at-once]
//
// OUTPUT.csv must not exist: the window never replaces a file.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <string>

#include "check/check_program.h"
#include "input/address_book.h"
#include "platform/hooks.h"
#include "platform/path_text.h"
#include "platform/ui/qt_application.h"
#include "run/diagnosis_run.h"
#include "run/sure_corrections.h"
#include "run/ui/result_table_model.h"
#include "run/ui/result_window.h"

int main(int argc, char** argv) {
    const bool atOnce = argc == 5 && std::string(argv[4]) == "--at-once";
    if (argc != 4 && !atOnce) {
        std::fprintf(stderr,
                     "usage: velkoria_correction_timing PROGRAM_FOLDER BOOK.csv OUTPUT.csv "
                     "[--at-once]\n");
        return 2;
    }
    platform::ui::QtApplication application(argc, argv);
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() /
        ("velkoria-correction-timing-" + std::to_string(QCoreApplication::applicationPid()));
    velkoria::CheckProgram engine({.programFolder = argv[1], .workFolder = work.string()});
    velkoria::AddressBook book;
    if (!velkoria::LoadAddressBook(argv[2], book)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    const velkoria::ColumnMapping mapping{
        .nameColumn = 1, .postalCodeColumn = 2, .address1Column = 3, .address2Column = 4};
    velkoria::DiagnosisRun run(book.RecordLines, mapping, true,
                               [&](const velkoria::AddressRecord& record) {
                                   return engine.DiagnoseRecord(nullptr, record);
                               });
    if (run.Run([](const velkoria::DiagnosisRun&) {}) != velkoria::RunOutcome::Completed) {
        std::fprintf(stderr, "the run did not complete\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    engine.StartSuggestions(true);
    if (!atOnce) {
        engine.SuggestPostalCodes({});
        std::printf("reverse index built aside:   %.3f s\n", clock.nsecsElapsed() / 1e9);
    }

    velkoria::ResultWindow result;
    result.SetSureCorrectionSource([&](const velkoria::ResultRows& rows) {
        return velkoria::FindSureCorrections(engine, rows);
    });
    result.ShowResults(run.TakeResults(), {book.Path, book.Identity, mapping, true});
    QCoreApplication::processEvents();
    const std::string output = argv[3];
    const platform::ScopedHooks answers({
        .messageBox =
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Yes; },
        .saveFileDialog =
            [&](const platform::SaveFileDialog&) {
                return std::optional<std::u16string>(platform::PathText(output));
            },
    });

    clock.restart();
    result.findChild<QPushButton*>(QStringLiteral("correctAllButton"))->click();
    QCoreApplication::processEvents();
    const double correctAll = clock.nsecsElapsed() / 1e9;
    clock.restart();
    result.findChild<QPushButton*>(QStringLiteral("saveCopyButton"))->click();
    const double save = clock.nsecsElapsed() / 1e9;

    std::printf("records:                 %zu\n", result.Model().rowCount() + std::size_t{0});
    std::printf("rows corrected:          %zu\n", result.Model().Corrections().size());
    std::printf("correct all (click to grid): %.3f s\n", correctAll);
    std::printf("save (click to file):        %.3f s\n", save);
    std::printf("%s\n",
                qPrintable(result.findChild<QLabel*>(QStringLiteral("summaryLabel"))->text()));
    std::filesystem::remove_all(work);
    return std::filesystem::exists(output) ? 0 : 1;
}
