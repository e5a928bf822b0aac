/*
 * Writes a copy of the address book in which records with a sure correction get a new postal code,
 * and counts what became of the problem records. Add counts the other kinds at once and queues the
 * sure ones as bytes; Write, called through writing_, unpacks them for copy_, whose output goes to
 * file_. Finish has to come before Keep and Line, since the last corrections are written and
 * counted only then.
 */
#include "cli/fixed_copy.h"

#include <cstring>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

// 1802 as "1,802".
std::u16string Grouped(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three. In 123456 that holds at i = 3; it holds at i = 0 too, where the first test
        // prevents a leading comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return text::Utf8ToUtf16(grouped);
}

}  // namespace

FixedCopy::FixedCopy(const std::string& path, const std::string& bookPath,
                     std::int32_t postalCodeColumn, platform::PrivateWorkFolder& workFolder)
    : workFolder_(workFolder), file_(workFolder.CreateOutputFile(path)) {
    if (file_) {
        // Without a file, copy_ and writing_ stay empty, so Add and Finish may be called only when
        // the file was created.
        copy_ = std::make_unique<CorrectedBook>(
            bookPath, postalCodeColumn, [this](std::string_view bytes) { file_->Write(bytes); });
        writing_.emplace([this](std::string_view queued) { Write(queued); });
    }
}

FixedCopy::~FixedCopy() {
    // The thread writes no more before the file goes.
    writing_.reset();
    if (file_ && !kept_) {
        workFolder_.DiscardOutputFile(std::move(file_));
    }
}

void FixedCopy::Add(std::uint64_t record, const RowCorrection& correction) {
    switch (correction.kind) {
        case RowCorrection::Kind::NotAProblem:
            return;
        case RowCorrection::Kind::CodeIsRight:
            ++codeIsRight_;
            return;
        case RowCorrection::Kind::SeveralCandidates:
            ++several_;
            return;
        case RowCorrection::Kind::NoCandidate:
            ++none_;
            return;
        case RowCorrection::Kind::Sure:
            break;
    }
    // The record's number, then its code.
    std::string queued(sizeof record, '\0');
    std::memcpy(queued.data(), &record, sizeof record);
    queued += correction.code;
    writing_->Add(queued);
}

void FixedCopy::Write(std::string_view queued) {
    std::uint64_t record = 0;
    std::memcpy(&record, queued.data(), sizeof record);
    switch (copy_->Correct(record, queued.substr(sizeof record))) {
        case CorrectedBook::Outcome::CodeWritten:
            ++fixed_;
            return;
        case CorrectedBook::Outcome::RecordKept:
            ++keptAsWritten_;
            return;
        case CorrectedBook::Outcome::NoSuchRecord:
            throw platform::EFOpenError(
                u"住所録が診断中に変わったため、修正した住所録を書き出せません");
    }
}

void FixedCopy::Finish() {
    // The queue is emptied first: a correction still waiting there would come too late for a copy
    // that is already finished.
    writing_->Finish();
    copy_->Finish();
}

void FixedCopy::Keep() {
    workFolder_.Finish([&] { file_->Keep(); });
    kept_ = true;
}

std::u16string FixedCopy::Line() const {
    std::u16string line = u"郵便番号を修正 " + Grouped(fixed_) + u"件（候補が複数のため未修正 " +
                          Grouped(several_) + u"件、候補なし " + Grouped(none_) + u"件";
    if (codeIsRight_ > 0) {
        line += u"、番号は正しく住所に誤りがあるため未修正 " + Grouped(codeIsRight_) + u"件";
    }
    if (keptAsWritten_ > 0) {
        line += u"、欄の書式のため未修正 " + Grouped(keptAsWritten_) + u"件";
    }
    return line + u"）";
}

}  // namespace velkoria
