// The business index built from small business files: every row of seven
// digits is kept with the fields that comma text and LoadLines give it,
// however the index cuts the file itself.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "input/comma_text.h"
#include "platform/files.h"
#include "postal/business_index_build.h"
#include "postal/code_table.h"
#include "postal/japan_post_file.h"
#include "text/cp932.h"
#include "text/lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria;
    using namespace velkoria::fuzz;
    const std::string program = RunFolder();
    std::filesystem::create_directories(program + "/data");
    const std::string bytes(AsText(data, size));
    // The folder has to exist before the file is written, and the file before the index is built
    // from it.
    platform::WriteFileBytes(BusinessFilePath(program), bytes);

    BusinessReading reading;
    const BusinessIndex index = BuildBusinessIndex(program, reading);
    // Whatever bytes the file holds, the build must report it as present and without a failure.
    FUZZ_CHECK(reading.present && reading.failure.empty());

    // The rows as comma text cuts the lines of the text.
    const std::string text = JapanPostTextInCodePage932(bytes);
    std::vector<std::vector<std::string>> rows;
    text::ForEachLine(std::string_view(text), [&](std::string_view line) {
        std::vector<std::string> fields = SplitCommaText(line);
        // The size test comes first because the tests after it read up to fields[7]. A row with
        // any of fields 2 to 7 longer than 65535 bytes is not expected in the index.
        if (fields.size() >= 8 && SevenDigits(fields[7]) &&
            std::all_of(fields.begin() + 2, fields.begin() + 8,
                        [](const std::string& f) { return f.size() <= UINT16_MAX; })) {
            rows.push_back(std::move(fields));
        }
    });
    // Equal counts let each id below serve as an index into both the expected rows and the index,
    // which must keep the file's order.
    FUZZ_CHECK(index.RowCount() == rows.size());
    for (BusinessIndex::Id id = 0; id < rows.size(); ++id) {
        const std::vector<std::string>& row = rows[id];
        const BusinessFields fields = index.Fields(id);
        FUZZ_CHECK(index.Code(id) == row[7]);
        FUZZ_CHECK(fields.name == text::CanonicalAnsi(row[2]));
        FUZZ_CHECK(fields.prefecture == text::CanonicalAnsi(row[3]));
        FUZZ_CHECK(fields.city == text::CanonicalAnsi(row[4]));
        FUZZ_CHECK(fields.town == text::CanonicalAnsi(row[5]));
        FUZZ_CHECK(fields.rest == text::CanonicalAnsi(row[6]));
        bool found = false;
        // Rows may share a code: if rows 0 and 2 do, the list for that code must hold both ids and
        // no row of another code.
        for (const BusinessIndex::Id other : index.RowsOf(row[7])) {
            FUZZ_CHECK(index.Code(other) == row[7]);
            found = found || other == id;
        }
        FUZZ_CHECK(found);
    }
    return 0;
}
