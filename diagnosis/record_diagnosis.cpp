/*
 * Diagnoses one address record: the postal code is reduced to ASCII digits and looked up, then the
 * four address parts are matched against the reference rows until one row fits. A match climbs
 * through stages, prefecture, then city, then town, and the stage reached carries over from one
 * part to the next within a row. The rows come from the parallel lists MatchPrefectures,
 * MatchCities and MatchTowns, so the lookup has to come before the matching. The result is the
 * reference text, a comma and the verdict, or a marker or error text alone when the record cannot
 * be judged.
 */
#include <array>

#include "diagnosis/text_normalisation.h"
#include "diagnosis/town_head.h"
#include "diagnosis/verdict.h"
#include "platform/application.h"
#include "platform/exception_report.h"
#include "postal/check_program.h"
#include "postal/reference_address.h"

namespace velkoria {
namespace {

// How far an address has got against one reference row.
enum Stage {
    // The numeric order matters: the row loop takes every stage from kTownUnspecifiable up as a
    // match and stops there.
    kNothingFound = 0,
    kPrefectureFound = 1,
    kCityFound = 2,
    kTownUnspecifiable = 3,
    kTownFound = 4,
};

// The level decides how much counts as found beforehand. NoMatching starts at kTownFound, so
// DiagnoseRecord skips the rows and the verdict is Ok.
int StartStage(MatchLevel level) {
    switch (level) {
        case MatchLevel::All:
            return kNothingFound;
        case MatchLevel::SkipPrefecture:
            return kPrefectureFound;
        case MatchLevel::NoMatching:
            return kTownFound;
    }
    return kNothingFound;
}

}  // namespace

int CheckProgram::MatchAddressPart(const std::string& part, int stage, int row) const {
    return MatchWidenedPart(ToFullWidth(part), stage, row);
}

int CheckProgram::MatchWidenedPart(const std::string& text, int stage, int row) const {
    const std::string& prefecture = MatchPrefectures[row];
    const std::string& city = MatchCities[row];
    const std::string& town = MatchTowns[row];
    // Each search starts one byte after the start of the previous find, not
    // after its end: the city may overlap the prefecture, the town the city.
    const auto townStep = [&](size_t from) {
        // Tested before any search, because such a row has no town name to look for: reaching the
        // city is enough.
        if (town == UnspecifiableTown()) {
            return static_cast<int>(kTownUnspecifiable);
        }
        return text.find(TownHead(town), from) != std::string::npos ? static_cast<int>(kTownFound)
                                                                    : stage;
    };
    switch (stage) {
        case kNothingFound: {
            const size_t p = text.find(prefecture);
            if (p == std::string::npos) {
                return stage;
            }
            stage = kPrefectureFound;
            const size_t c = text.find(city, p + 1);
            if (c == std::string::npos) {
                return stage;
            }
            stage = kCityFound;
            return townStep(c + 1);
        }
        case kPrefectureFound: {
            const size_t c = text.find(city);
            if (c == std::string::npos) {
                return stage;
            }
            stage = kCityFound;
            return townStep(c + 1);
        }
        case kCityFound:
            // The city was found before this text, so the town may stand at its very first byte.
            return townStep(0);
    }
    return stage;
}

std::string CheckProgram::DiagnoseRecord(platform::WindowHandle owner,
                                         const AddressRecord& record) {
    platform::Application::ProcessMessages();
    const std::string code = DigitsOnly(KanjiNumeralsToDigits(ToHalfWidth(record.postalCode)));
    const std::string reference = LookUpPostalCode(owner, code);
    if (reference == ExceptionMarker()) {
        return reference;
    }
    // An empty reference ends the record here, before the match level is read.
    if (reference.empty()) {
        return ConversionErrorResult();
    }
    MatchLevel level;
    if (FixedMatchLevel) {
        level = *FixedMatchLevel;
    } else {
        try {
            level = matchLevel_.Read(AppFolder, Settings);
        } catch (const platform::Exception& failure) {
            platform::ReportException(owner, failure);
            return ExceptionMarker();
        }
    }
    int stage = StartStage(level);
    if (stage != kTownFound) {
        // Each part is widened once, however many rows it is tried against.
        std::array<std::string, 4> widened;
        for (size_t part = 0; part < widened.size(); ++part) {
            widened[part] = ToFullWidth(record.addressParts[part]);
        }
        for (int row = 0; row < MatchCount; ++row) {
            // Every row starts afresh, so a prefecture found for one row never counts for the
            // next.
            stage = StartStage(level);
            for (size_t part = 0; part < record.addressParts.size(); ++part) {
                if (record.addressParts[part].empty() ||
                    (part > 0 && stage >= kTownUnspecifiable)) {
                    continue;
                }
                stage = MatchWidenedPart(widened[part], stage, row);
            }
            if (stage >= kTownUnspecifiable) {
                break;
            }
        }
    }
    // Stages 0 to 2 all give Mismatch, so it does not matter which row was tried last, or whether
    // there was one at all.
    const Verdict verdict = stage == kTownFound           ? Verdict::Ok
                            : stage == kTownUnspecifiable ? Verdict::OkExceptPart
                                                          : Verdict::Mismatch;
    return reference + ',' + VerdictText(verdict);
}

}  // namespace velkoria
