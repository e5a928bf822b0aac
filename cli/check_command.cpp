#include "cli/check_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "check/check_program.h"
#include "cli/terminal_progress.h"
#include "diagnosis/verdict.h"
#include "input/address_book.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/message_box.h"
#include "platform/private_work_folder.h"
#include "run/code_suggestions.h"
#include "run/diagnosis_run.h"
#include "run/export_text.h"
#include "run/result_row.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

void Say(const std::u16string& text) {
    std::fprintf(stderr, "%s\n", text::Utf16ToUtf8(text).c_str());
}

std::u16string Number(std::size_t value) { return text::Utf8ToUtf16(std::to_string(value)); }

std::u16string PathText(const std::string& ansiPath) { return text::FromAnsi(ansiPath); }

// The engine reports failures in message boxes; here their texts are kept
// and told after the command's own message.
class ReportCollector {
  public:
    ReportCollector()
        : hooks_({.messageBox = [this](const platform::MessageBoxRequest& box) {
              texts_.push_back(box.text);
              return box.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                                    : platform::MessageAnswer::Ok;
          }}) {}
    ~ReportCollector() {
        for (const std::u16string& text : texts_) {
            Say(text);
        }
    }
    ReportCollector(const ReportCollector&) = delete;
    ReportCollector& operator=(const ReportCollector&) = delete;

  private:
    std::vector<std::u16string> texts_;
    platform::ScopedHooks hooks_;
};

// A chosen column that the book's first line does not have, as the main
// window would never offer it.
std::optional<std::u16string> MissingColumn(const ColumnMapping& mapping, std::size_t fieldCount) {
    for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
        const std::size_t column = static_cast<std::size_t>(mapping.Entry(entry));
        if (column > fieldCount) {
            return text::Utf8ToUtf16(ColumnOptionName(entry)) + u" の列 " + Number(column) +
                   u" は住所録の先頭行にありません（先頭行の列数: " + Number(fieldCount) + u"）";
        }
    }
    return std::nullopt;
}

// Where the output may go: a new file in an existing folder.
std::optional<std::u16string> OutputProblem(const std::string& ansiPath) {
    const std::filesystem::path native = platform::NativePath(ansiPath);
    std::error_code ignored;
    if (std::filesystem::symlink_status(native, ignored).type() !=
        std::filesystem::file_type::not_found) {
        return u"出力ファイルは既に存在します: " + PathText(ansiPath);
    }
    const std::filesystem::path folder =
        native.has_parent_path() ? native.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ignored)) {
        return u"出力ファイルのフォルダがありません: " + PathText(ansiPath);
    }
    return std::nullopt;
}

std::u16string VerdictCounts(const std::vector<std::string>& resultLines) {
    const Verdict verdicts[] = {Verdict::ConversionError, Verdict::Mismatch, Verdict::OkExceptPart,
                                Verdict::Ok};
    std::size_t counts[4] = {};
    std::vector<std::string> fields;
    for (std::size_t r = 1; r < resultLines.size(); ++r) {
        const std::string_view verdict = ResultRowVerdict(resultLines[r], fields);
        for (int v = 0; v < 4; ++v) {
            counts[v] += verdict == VerdictText(verdicts[v]) ? 1 : 0;
        }
    }
    std::u16string line;
    for (int v = 0; v < 4; ++v) {
        line += text::FromAnsi(VerdictText(verdicts[v])) + u" " + Number(counts[v]) + u"件" +
                (v < 3 ? u"、" : u"");
    }
    return line + u"（計 " + Number(resultLines.empty() ? 0 : resultLines.size() - 1) + u"件）";
}

// The export in the chosen encoding; pieces end with whole lines, so a piece
// converts on its own.
std::string OutputBytes(std::string_view exportPiece, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Utf8) {
        return text::Utf16ToUtf8(text::FromAnsi(exportPiece));
    }
    return std::string(exportPiece);
}

bool WriteToStandardOutput(const std::vector<std::string>& resultLines, const CheckOptions& options,
                           const ExtraColumn* extra) {
    bool written = true;
    WriteExport(
        resultLines, options.choice,
        [&](std::string_view piece) {
            const std::string bytes = OutputBytes(piece, options.encoding);
            written = written && std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
        },
        extra);
    return written && std::fflush(stdout) == 0;
}

// False when something is at the path already.
bool WriteToNewFile(const std::vector<std::string>& resultLines, const CheckOptions& options,
                    const ExtraColumn* extra) {
    const std::unique_ptr<platform::NewFile> file = platform::NewFile::Create(*options.outputPath);
    if (!file) {
        return false;
    }
    WriteExport(
        resultLines, options.choice,
        [&](std::string_view piece) { file->Write(OutputBytes(piece, options.encoding)); }, extra);
    file->Keep();
    return true;
}

int Check(const CheckOptions& options) {
    AddressBook book;
    if (!LoadAddressBook(options.addressBookPath, book)) {
        Say(kImportErrorMessage);
        return 1;
    }
    if (std::optional<std::u16string> missing =
            MissingColumn(options.mapping, book.FirstRecordFields.size())) {
        Say(*missing);
        return 2;
    }
    if (options.outputPath) {
        if (std::optional<std::u16string> problem = OutputProblem(*options.outputPath)) {
            Say(*problem);
            return 1;
        }
    }

    const std::string programFolder = options.programFolder.value_or(platform::ExecutableFolder());
    platform::PrivateWorkFolder workFolder;
    ReportCollector reports;
    CheckProgram engine(programFolder, workFolder.Path() + platform::kPathSeparator + "work");
    if (platform::Application::Terminated()) {
        return 1;
    }
    engine.FixedMatchLevel = options.level;
    if (options.tolerant) {
        engine.FixedTolerance = true;
    }

    DiagnosisRun run(
        book.RecordLines, options.mapping, options.headerOption,
        [&](const AddressRecord& record) { return engine.DiagnoseRecord(nullptr, record); });
    TerminalProgress progress(!options.quiet);
    run.Run([&](const DiagnosisRun& r) {
        progress.Show(r.Percent(), r.BarPosition(), r.BarMaximum());
    });
    progress.Finish();
    switch (run.Outcome()) {
        case RunOutcome::Completed:
            break;
        case RunOutcome::FormatError:
            Say(std::u16string(kFormatErrorMessage) + u" " + Number(run.FailedLineNumber()));
            return 1;
        case RunOutcome::ExceptionMarker:
            Say(kRunExceptionMessage);
            return 1;
        case RunOutcome::Running:
        case RunOutcome::Cancelled:
            return 1;
    }

    std::optional<ExtraColumn> candidates;
    if (options.suggest) {
        candidates = CandidatesColumn(engine);
    }
    const ExtraColumn* extra = candidates ? &*candidates : nullptr;
    if (options.outputPath) {
        bool created = false;
        workFolder.Uninterrupted(
            [&] { created = WriteToNewFile(run.ResultLines(), options, extra); });
        if (!created) {
            Say(u"出力ファイルは既に存在します: " + PathText(*options.outputPath));
            return 1;
        }
    } else if (!WriteToStandardOutput(run.ResultLines(), options, extra)) {
        Say(u"標準出力に書き込めませんでした");
        return 1;
    }
    if (!options.quiet) {
        Say(VerdictCounts(run.ResultLines()));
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
    } catch (const std::exception& failure) {
        Say(text::Utf8ToUtf16(failure.what()));
        return 1;
    }
}

}  // namespace velkoria
