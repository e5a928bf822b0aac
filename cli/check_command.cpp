#include "cli/check_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "check/check_program.h"
#include "check/record_diagnoser.h"
#include "cli/export_destination.h"
#include "cli/fixed_copy.h"
#include "cli/report_collector.h"
#include "cli/terminal_progress.h"
#include "diagnosis/verdict.h"
#include "input/address_book.h"
#include "input/address_book_reader.h"
#include "input/comma_text.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/executable.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "platform/path_text.h"
#include "platform/private_work_folder.h"
#include "platform/standard_streams.h"
#include "postal/postal_index_build.h"
#include "run/code_suggestions.h"
#include "run/diagnosis_run.h"
#include "run/export_text.h"
#include "run/export_thread.h"
#include "run/parallel_judge.h"
#include "run/record_line_judge.h"
#include "run/verdict_counts.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

void Say(const std::u16string& text) {
    platform::WriteText(stderr, text::Utf16ToUtf8(text + u"\n"));
}

// Why a book that the reader turned down, or that holds no line, cannot be
// taken in.
std::u16string WhyNotTakenIn(const std::string& path) {
    try {
        if (platform::FileReader::OpenExisting(path)->Size() == 0) {
            return u"ファイルが空です: " + platform::PathText(path);
        }
        return u"ファイルに行がありません: " + platform::PathText(path);
    } catch (const platform::EFOpenError& failure) {
        return failure.Message();
    }
}

// A chosen column that the book's first line does not have, as the main
// window would never offer it.
std::optional<std::u16string> MissingColumn(const ColumnMapping& mapping, std::size_t fieldCount) {
    for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
        const std::size_t column = static_cast<std::size_t>(mapping.Entry(entry));
        if (column > fieldCount) {
            return text::Utf8ToUtf16(ColumnOptionName(entry)) + u" の列 " +
                   text::DecimalText(column) + u" は住所録の先頭行にありません（先頭行の列数: " +
                   text::DecimalText(fieldCount) + u"）";
        }
    }
    return std::nullopt;
}

// Where the output may go: a new file in an existing folder that takes new
// files, known before the run rather than after it.
std::optional<std::u16string> OutputProblem(const std::string& path) {
    const std::filesystem::path output = platform::FilesystemPath(path);
    std::error_code ignored;
    if (std::filesystem::symlink_status(output, ignored).type() !=
        std::filesystem::file_type::not_found) {
        return u"出力ファイルは既に存在します: " + platform::PathText(path);
    }
    const std::filesystem::path folder =
        output.has_parent_path() ? output.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ignored)) {
        return u"出力ファイルのフォルダがありません: " + platform::PathText(path);
    }
    if (!platform::IsWritableFolder(platform::NativePath(folder))) {
        return u"出力ファイルのフォルダに書き込めません: " + platform::PathText(path);
    }
    return std::nullopt;
}

// What the command says when the index could not take the reference file in.
std::optional<std::u16string> ReferenceProblem(const std::string& programFolder,
                                               const ReferenceReading& reading) {
    const std::u16string file = platform::PathText(ReferenceFilePath(programFolder));
    if (reading.failedLine != 0) {
        return u"郵便番号データの " + text::DecimalText(reading.failedLine) +
               u" 行目を読み込めませんでした: " + file;
    }
    if (!platform::Application::Terminated() && reading.rows == 0) {
        return u"郵便番号データに行が一つもありません: " + file;
    }
    return std::nullopt;
}

// The level of a run without --level.
struct LevelWithoutOption {
    // Set when data/setup.dat would need to be created or repaired and cannot
    // be (a read-only program folder): the default, "all", and the file is
    // left as it is. Not set when the run can read the file record by record
    // as the windows do, or meets a failure that the run then reports as they
    // would.
    std::optional<MatchLevel> level;
    // What standard error says of a level that was set so.
    std::u16string note;
};

LevelWithoutOption LevelWithoutRepair(const std::string& programFolder) {
    TextList lines;
    try {
        ReadMatchLevel(programFolder, lines);
        return {};
    } catch (const platform::EFCreateError& failure) {
        return {MatchLevel::All,
                u"data/setup.dat を作成も修復もできないため、照合の程度 all で続けます"
                u"（--level で指定できます）: " +
                    failure.Message()};
    } catch (const platform::Exception&) {
        return {};
    }
}

// What the command says of a line that could not be judged; nothing for a
// line judged.
std::optional<std::u16string> FailureMessage(LineOutcome outcome, std::size_t lineNumber) {
    switch (outcome) {
        case LineOutcome::Judged:
            return std::nullopt;
        case LineOutcome::FormatError:
            return std::u16string(kFormatErrorMessage) + u" " + text::DecimalText(lineNumber);
        case LineOutcome::DiagnosisFailed:
            return std::u16string(kRunExceptionMessage);
        case LineOutcome::OutOfMemory:
            return std::u16string(kOutOfMemoryMessage);
    }
    return std::nullopt;
}

int Check(const CheckOptions& options) {
    AddressBookReader book;
    std::optional<std::string_view> line;
    if (!book.Open(options.addressBookPath) || !(line = book.NextLine())) {
        Say(std::u16string(kImportErrorMessage) + u"\n" + WhyNotTakenIn(options.addressBookPath));
        return 1;
    }
    if (std::optional<std::u16string> missing =
            MissingColumn(options.mapping, CountCommaFields(*line))) {
        Say(*missing);
        return 2;
    }
    for (const std::optional<std::string>& output : {options.outputPath, options.fixOutputPath}) {
        if (output) {
            if (std::optional<std::u16string> problem = OutputProblem(*output)) {
                Say(*problem);
                return 1;
            }
        }
    }

    const std::string programFolder = options.programFolder.value_or(platform::ExecutableFolder());
    platform::PrivateWorkFolder workFolder;
    // Only now, so that the reading thread holds back the interrupts as well
    // and leaves them to the work folder's watcher.
    book.ReadAhead();
    ReportCollector reports(Say);
    const LevelWithoutOption unset =
        options.level ? LevelWithoutOption{} : LevelWithoutRepair(programFolder);
    CheckProgram engine({
        .programFolder = programFolder,
        .workFolder = workFolder.Path() + platform::kPathSeparator + "work",
        .fixedMatchLevel = options.level ? options.level : unset.level,
        .fixedTolerance = options.tolerant ? std::optional<bool>(true) : std::nullopt,
        .fixedBusinessCodes = options.noBusinessCodes ? std::optional<bool>(false) : std::nullopt,
    });
    if (std::optional<std::u16string> problem =
            ReferenceProblem(programFolder, engine.ReferenceData())) {
        Say(*problem);
        return 1;
    }
    if (platform::Application::Terminated()) {
        return 1;
    }
    if (unset.level) {
        Say(unset.note);
    }
    if (!options.noBusinessCodes && !engine.BusinessData().failure.empty()) {
        Say(u"事業所の個別番号のデータを読み込めないため、その番号は確かめずに続けます: " +
            engine.BusinessData().failure);
    }

    ExportDestination destination(options, workFolder);
    if (!destination.Ready(options)) {
        Say(u"出力ファイルは既に存在します: " + platform::PathText(*options.outputPath));
        return 1;
    }
    std::optional<FixedCopy> fixedCopy;
    if (options.fixOutputPath) {
        fixedCopy.emplace(*options.fixOutputPath, options.addressBookPath,
                          options.mapping.postalCodeColumn, workFolder);
        if (!fixedCopy->Ready()) {
            Say(u"出力ファイルは既に存在します: " + platform::PathText(*options.fixOutputPath));
            return 1;
        }
    }
    std::optional<ExportSuggestions> suggestions;
    std::optional<ExtraColumn> candidates;
    if (options.suggest || fixedCopy) {
        engine.StartSuggestions(fixedCopy.has_value());
        suggestions.emplace(engine, fixedCopy.has_value());
    }
    if (options.suggest) {
        candidates = suggestions->CandidatesColumn();
    }
    ExportWriter exportWriter(
        options.choice, [&](std::string_view piece) { destination.Write(piece); },
        candidates ? &*candidates : nullptr);
    VerdictCounts counter;
    // The record whose row is exported next, among the record lines.
    std::uint64_t rowRecord = options.headerOption ? 1 : 0;
    const auto exportRow = [&](std::string_view row, std::string_view prepared) {
        if (suggestions) {
            suggestions->Take(prepared);
        }
        exportWriter.Add(row);
        if (fixedCopy) {
            fixedCopy->Add(rowRecord++, suggestions->Correction(exportWriter.LastFields()));
        }
    };
    // The candidates are worth a thread of their own, and at the end of the
    // run this thread finds them too, ahead of the export; a plain export is
    // not: it would cost more processor time than it saves the judging.
    std::optional<ExportThread> exporting;
    if (suggestions) {
        exporting.emplace(exportRow,
                          [&](std::string_view row) { return suggestions->Prepare(row); });
    }
    TerminalProgress progress(!options.quiet);
    std::uint64_t shownBytes = 0;
    // The lines count from 1 among the record lines, the column-name line
    // included.
    const std::size_t firstLineNumber = options.headerOption ? 2 : 1;
    if (options.headerOption) {
        line = book.NextLine();
    }
    std::optional<std::u16string> failure;
    ParallelJudge judging(
        options.mapping,
        [&]() -> RecordDiagnosis {
            std::shared_ptr<RecordDiagnoser> diagnoser = engine.NewDiagnoser();
            return [diagnoser](const AddressRecord& record) {
                return diagnoser->DiagnoseRecord(nullptr, record);
            };
        },
        options.jobs.value_or(CoreCount()),
        [&](const JudgedBatch& batch) {
            reports.Add(batch.reports);
            for (std::size_t row = 0; row < batch.RowCount(); ++row) {
                counter.Count(batch.verdicts[row]);
                if (exporting) {
                    exporting->Add(batch.Row(row),
                                   ExportSuggestions::Suggests(batch.verdicts[row]));
                } else {
                    exportRow(batch.Row(row), {});
                }
            }
            failure =
                FailureMessage(batch.outcome, firstLineNumber + batch.firstLine + batch.RowCount());
            return !failure;
        });
    for (; line && judging.Add(*line); line = book.NextLine()) {
        if (book.BytesRead() != shownBytes) {
            shownBytes = book.BytesRead();
            progress.Show(shownBytes, book.Size());
        }
    }
    if (failure || !judging.Finish()) {
        progress.Finish();
        Say(*failure);
        return 1;
    }
    if (exporting) {
        exporting->Finish();
    }
    progress.Finish();
    exportWriter.Finish();
    if (fixedCopy) {
        fixedCopy->Finish();
    }
    if (!destination.Complete()) {
        Say(u"標準出力に書き込めませんでした");
        return 1;
    }
    if (fixedCopy) {
        fixedCopy->Keep();
    }
    if (!options.quiet) {
        Say(counter.Line());
        if (fixedCopy) {
            Say(fixedCopy->Line());
        }
    }
    return 0;
}

}  // namespace

int RunCheckCommand(const CheckOptions& options) {
    try {
        return Check(options);
    } catch (const platform::Exception& failure) {
        Say(failure.Message());
        return 1;
    } catch (const std::bad_alloc&) {
        Say(kOutOfMemoryMessage);
        return 1;
    } catch (const std::exception& failure) {
        Say(text::Utf8ToUtf16(failure.what()));
        return 1;
    }
}

}  // namespace velkoria
