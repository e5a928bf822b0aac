#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "diagnosis/business_candidates.h"
#include "diagnosis/postal_code_candidates.h"
#include "input/text_list.h"
#include "postal/business_index.h"
#include "postal/business_index_build.h"

namespace velkoria {

// The codes that Japan Post gives businesses, public offices and PO boxes,
// beside the postal index: the index of data/JIGYOSYO.CSV, which the
// diagnosis' lookups share (BusinessCodeLookup), and the candidates of a
// record that names a business.
//
// The diagnosis' threads look codes up; other threads may ask for
// candidates meanwhile, several at once: they share only what the build made,
// and the names the first candidates make.
class BusinessCodeCheck {
  public:
    // Builds the index from `appFolder`/data/JIGYOSYO.CSV, once per start.
    explicit BusinessCodeCheck(const std::string& appFolder);

    // How the build read data/JIGYOSYO.CSV.
    const BusinessReading& Reading() const { return reading_; }

    // The index, fixed once built.
    const BusinessIndex& Index() const { return index_; }

    // The business codes that the record's names or address parts (these at
    // full width) point to, while the check is on; none while it is off.
    // Throws platform::Exception when the setting cannot be read.
    std::vector<PostalCodeCandidate> Candidates(const std::array<std::string, 4>& widenedParts,
                                                const std::array<std::string, 2>& names,
                                                const std::string& appFolder,
                                                std::optional<bool> fixed);

  private:
    BusinessReading reading_;
    BusinessIndex index_;
    // Built by the first candidates, under the mutex.
    std::mutex namesMutex_;
    std::unique_ptr<BusinessNames> names_;

    const BusinessNames& Names();
};

}  // namespace velkoria
