// The yardstick for velkoria-check: the same job done plainly, judging
// nothing. It reads the whole address book, cuts every line into its fields
// (commas separate; a field in double quotes may hold commas and doubled
// quotes) and writes four fields of each record to a file, a megabyte at a
// time. bench/measure_speed.sh runs it beside the command, so that the
// command's time can be told as a multiple of it on any machine.
//
//   velkoria_floor BOOK.csv OUTPUT.csv
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlock = 1 << 20;

std::string ReadWhole(std::FILE* in) {
    std::string text;
    if (std::fseek(in, 0, SEEK_END) == 0) {
        text.reserve(static_cast<std::size_t>(std::max(0L, std::ftell(in))));
        std::rewind(in);
    }
    std::string block(kBlock, '\0');
    for (std::size_t got; (got = std::fread(block.data(), 1, kBlock, in)) > 0;) {
        text.append(block.data(), got);
    }
    return text;
}

// The fields of one line, each in a string of its own, its quotes taken off.
void Split(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    for (;;) {
        std::string& field = fields.emplace_back();
        if (i < line.size() && line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
                field.push_back(line[i]);
            }
        }
        while (i < line.size() && line[i] != ',') {
            field.push_back(line[i++]);
        }
        if (i == line.size()) {
            return;
        }
        ++i;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velkoria_floor BOOK.csv OUTPUT.csv\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    std::FILE* out = std::fopen(argv[2], "wb");
    if (in == nullptr || out == nullptr) {
        std::perror("velkoria_floor");
        return 1;
    }
    const std::string book = ReadWhole(in);
    std::fclose(in);
    std::string written;
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start < book.size()) {
        std::size_t end = book.find('\n', start);
        if (end == std::string::npos) {
            end = book.size();
        }
        std::string_view line = std::string_view(book).substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        Split(line, fields);
        for (std::size_t k = 0; k < 4; ++k) {
            if (k > 0) {
                written.push_back(',');
            }
            if (k < fields.size()) {
                written += fields[k];
            }
        }
        written += "\r\n";
        if (written.size() >= kBlock) {
            std::fwrite(written.data(), 1, written.size(), out);
            written.clear();
        }
    }
    std::fwrite(written.data(), 1, written.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
