#include "postal/postal_index_entry.h"

#include <set>

#include "postal/content_hash.h"
#include "text/cp932.h"
#include "text/file_name.h"

// An entry is a fixed header (the format, the reference file's key and the
// checksum of the rest) followed by the content: every number as eight bytes,
// lowest first, and every text as its length and its bytes.
namespace velkoria {
namespace {

// Names the layout and what a build writes: a change to either changes it,
// so that no entry of an older program is ever taken.
constexpr std::string_view kFormat = "velkoria postal index 1\n";

void PutNumber(std::string& out, std::uint64_t number) {
    for (int i = 0; i < 8; ++i) {
        out += static_cast<char>(number >> (8 * i));
    }
}

void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size());
    out += text;
}

// Takes numbers and texts from the front of an entry's bytes, never past
// their end.
class EntryReader {
  public:
    explicit EntryReader(std::string_view bytes) : rest_(bytes) {}

    std::optional<std::uint64_t> Number() {
        if (rest_.size() < 8) {
            return std::nullopt;
        }
        std::uint64_t number = 0;
        for (int i = 7; i >= 0; --i) {
            number = (number << 8) | static_cast<unsigned char>(rest_[static_cast<size_t>(i)]);
        }
        rest_.remove_prefix(8);
        return number;
    }

    std::optional<std::string_view> Text() {
        const std::optional<std::uint64_t> size = Number();
        if (!size || *size > rest_.size()) {
            return std::nullopt;
        }
        const std::string_view text = rest_.substr(0, static_cast<size_t>(*size));
        rest_.remove_prefix(text.size());
        return text;
    }

    // A count of items of at least `least` bytes each that the rest can hold.
    std::optional<std::uint64_t> Count(std::size_t least) {
        const std::optional<std::uint64_t> count = Number();
        if (!count || *count > rest_.size() / least) {
            return std::nullopt;
        }
        return count;
    }

    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

std::string EncodeContent(const PostalIndexContent& content) {
    std::string out;
    std::size_t size = 24;
    for (const WorkFileText& file : content.workFiles) {
        size += 16 + file.prefecture.size() + file.text.size();
    }
    for (const std::string_view range : content.ranges) {
        size += 8 + range.size();
    }
    out.reserve(size);
    PutNumber(out, content.rows);
    PutNumber(out, content.ranges.size());
    for (const std::string_view range : content.ranges) {
        PutText(out, range);
    }
    PutNumber(out, content.workFiles.size());
    for (const WorkFileText& file : content.workFiles) {
        PutText(out, file.prefecture);
        PutText(out, file.text);
    }
    return out;
}

std::optional<PostalIndexContent> DecodeContent(std::string_view bytes) {
    EntryReader reader(bytes);
    PostalIndexContent content;
    const std::optional<std::uint64_t> rows = reader.Number();
    const std::optional<std::uint64_t> ranges = reader.Count(8);
    if (!rows || !ranges) {
        return std::nullopt;
    }
    content.rows = static_cast<std::size_t>(*rows);
    for (std::uint64_t r = 0; r < *ranges; ++r) {
        const std::optional<std::string_view> range = reader.Text();
        if (!range) {
            return std::nullopt;
        }
        content.ranges.push_back(*range);
    }
    const std::optional<std::uint64_t> files = reader.Count(16);
    if (!files) {
        return std::nullopt;
    }
    // The prefecture becomes a work file's name: one that would name another
    // place, or a file twice, must never reach the file system.
    std::set<std::string_view> names;
    for (std::uint64_t f = 0; f < *files; ++f) {
        const std::optional<std::string_view> prefecture = reader.Text();
        const std::optional<std::string_view> text = reader.Text();
        if (!prefecture || !text || !text::IsPlainFileName(text::FromAnsi(*prefecture)) ||
            !names.insert(*prefecture).second) {
            return std::nullopt;
        }
        content.workFiles.push_back({*prefecture, *text});
    }
    if (!reader.Rest().empty()) {
        return std::nullopt;
    }
    return content;
}

}  // namespace

std::string EncodeIndexEntry(const ReferenceKey& key, const PostalIndexContent& content) {
    const std::string body = EncodeContent(content);
    std::string entry(kFormat);
    PutNumber(entry, key.size);
    PutNumber(entry, key.hash);
    PutNumber(entry, HashOf(body));
    entry += body;
    return entry;
}

std::optional<PostalIndexContent> DecodeIndexEntry(std::string_view bytes,
                                                   const ReferenceKey& key) {
    if (!bytes.starts_with(kFormat)) {
        return std::nullopt;
    }
    EntryReader reader(bytes.substr(kFormat.size()));
    const std::optional<std::uint64_t> size = reader.Number();
    const std::optional<std::uint64_t> hash = reader.Number();
    const std::optional<std::uint64_t> checksum = reader.Number();
    if (!checksum || *size != key.size || *hash != key.hash || *checksum != HashOf(reader.Rest())) {
        return std::nullopt;
    }
    return DecodeContent(reader.Rest());
}

}  // namespace velkoria
