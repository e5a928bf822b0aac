/*
 * Turns the arguments of velkoria-check into CheckOptions, or into a usage error that tells the
 * first problem found. Each option is an OptionRule whose closure parses the value and stores it
 * in the CheckOptions it is given; ParseCommandLine walks the arguments, finds the rule by name in
 * Rules() and calls it. What concerns several options together, such as a second name without a
 * name or a column chosen twice, is checked after the walk, so the options may come in any order.
 * In the column mapping, 0 stands for a column that was not chosen.
 */
#include "cli/check_options.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "text/unicode.h"

namespace velkoria {
namespace {

using text::Utf8ToUtf16;

// The column options in the order of the mapping's entries.
constexpr std::array<std::string_view, ColumnMapping::kEntryCount> kColumnOptions = {
    "--name", "--name2", "--postal", "--address", "--address2", "--address3", "--address4"};

// The word must match a name exactly, capitals included; an unknown word gives nothing. The
// deduced N lets one function serve tables of different lengths.
template <typename Value, std::size_t N>
std::optional<Value> Lookup(const std::array<std::pair<std::string_view, Value>, N>& table,
                            std::string_view word) {
    for (const auto& [name, value] : table) {
        if (name == word) {
            return value;
        }
    }
    return std::nullopt;
}

// The size must equal the number of rows: a spare element would have an empty name and match an
// empty value. The words are written out again in Rules() for the error message and in
// UsageText().
constexpr std::array<std::pair<std::string_view, MatchLevel>, 3> kLevels = {{
    {"all", MatchLevel::All},
    {"skip-prefecture", MatchLevel::SkipPrefecture},
    {"none", MatchLevel::NoMatching},
}};

// Two words cover more than one verdict: problems takes in error and mismatch, and review adds
// partial to these.
constexpr std::array<std::pair<std::string_view, ExportChoice>, 7> kChoices = {{
    {"all", ExportChoice::All},
    {"error", ExportChoice::ConversionError},
    {"mismatch", ExportChoice::Mismatch},
    {"partial", ExportChoice::OkExceptPart},
    {"ok", ExportChoice::Ok},
    {"problems", ExportChoice::ConversionErrorOrMismatch},
    {"review", ExportChoice::AnyProblem},
}};

constexpr std::array<std::pair<std::string_view, ExportEncoding>, 3> kEncodings = {{
    {"cp932", ExportEncoding::Cp932},
    {"utf-8", ExportEncoding::Utf8},
    {"utf-8-bom", ExportEncoding::Utf8WithBom},
}};

// A positive whole number of 32 bits, written in decimal digits only.
std::optional<std::int32_t> PositiveNumber(std::string_view text) {
    // INT32_MAX, 2147483647, has ten digits, so ten are enough, and even 9999999999 cannot
    // overflow the long long below. Leading zeros count: 0000000007 gives 7, but one more zero is
    // refused.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // Zero must not pass, because a mapping entry of 0 means that the column is not chosen.
    if (value < 1 || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// A part that is chosen without the one it follows, as the main window never allows.
std::optional<std::u16string> BrokenChain(const ColumnMapping& mapping) {
    // Each entry here needs the entry before it in the pair.
    constexpr std::array<std::pair<std::size_t, std::size_t>, 4> kNeeds = {
        {{1, 0}, {4, 3}, {5, 4}, {6, 5}}};
    // The numbers index kColumnOptions as well as the mapping. With --address3 5 but no
    // --address2, the pair {5, 4} finds entry 5 set and entry 4 at 0, and the message names both
    // options. Only the first broken pair is told.
    for (const auto& [entry, needed] : kNeeds) {
        if (mapping.Entry(entry) != 0 && mapping.Entry(needed) == 0) {
            return Utf8ToUtf16(kColumnOptions[entry]) + u" は " +
                   Utf8ToUtf16(kColumnOptions[needed]) + u" と一緒に指定してください";
        }
    }
    return std::nullopt;
}

bool ChoosesAColumnTwice(const ColumnMapping& mapping) {
    std::set<std::int32_t> chosen;
    for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
        const std::int32_t column = mapping.Entry(entry);
        // The second member is false when the column is already in the set. Unchosen entries all
        // hold 0 and would otherwise count as repeats.
        if (column != 0 && !chosen.insert(column).second) {
            return true;
        }
    }
    return false;
}

ParsedCommandLine UsageError(std::u16string problem) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::UsageError;
    parsed.problem = std::move(problem);
    return parsed;
}

// One option of the command line: its name, whether a value follows it, and
// what it does with the value; a problem is told after the option's name.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    // Returns nothing on success; otherwise the rest of the message, which ParseCommandLine joins
    // to the option's name without a space, so the text brings its own.
    std::function<std::optional<std::u16string>(std::string_view value, CheckOptions& options)>
        apply;
};

// The closure keeps a reference to the table and the bare pointer values, and the rules live until
// the program ends, so both must have static storage, as the constexpr tables and string literals
// do. Field is a type of its own because level is an optional MatchLevel while choice and encoding
// are plain enums.
template <typename Value, std::size_t N, typename Field>
OptionRule Choice(std::string_view name,
                  const std::array<std::pair<std::string_view, Value>, N>& table,
                  const char16_t* values, Field CheckOptions::*field) {
    return {name, true,
            [&table, values, field](std::string_view value,
                                    CheckOptions& options) -> std::optional<std::u16string> {
                const std::optional<Value> chosen = Lookup(table, value);
                if (!chosen) {
                    return u" の値が正しくありません: " + Utf8ToUtf16(value) + values;
                }
                options.*field = *chosen;
                return std::nullopt;
            }};
}

OptionRule Flag(std::string_view name, bool CheckOptions::*flag) {
    return {name, false, [flag](std::string_view, CheckOptions& options) {
                options.*flag = true;
                return std::optional<std::u16string>();
            }};
}

OptionRule Path(std::string_view name, std::optional<std::string> CheckOptions::*path) {
    return {name, true, [path](std::string_view value, CheckOptions& options) {
                options.*path = std::string(value);
                return std::optional<std::u16string>();
            }};
}

// More threads than this would only wait on each other.
constexpr std::int32_t kMostJobs = 256;

OptionRule Jobs() {
    return {"--jobs", true,
            [](std::string_view value, CheckOptions& options) -> std::optional<std::u16string> {
                const std::optional<std::int32_t> jobs = PositiveNumber(value);
                // PositiveNumber has already turned down 0, signs and letters, so 1 to 256 remain
                // and the cast to unsigned loses nothing.
                if (!jobs || *jobs > kMostJobs) {
                    return u" には1から256までの数を指定してください: " + Utf8ToUtf16(value);
                }
                options.jobs = static_cast<unsigned>(*jobs);
                return std::nullopt;
            }};
}

// The column count of the book is not known yet, so a number that is too high passes here and is
// found by MissingColumn in Check once the first line is read.
OptionRule Column(std::size_t entry) {
    return {
        kColumnOptions[entry], true,
        [entry](std::string_view value, CheckOptions& options) -> std::optional<std::u16string> {
            const std::optional<std::int32_t> column = PositiveNumber(value);
            if (!column) {
                return u" には1以上の列番号を指定してください: " + Utf8ToUtf16(value);
            }
            options.mapping.Entry(entry) = *column;
            return std::nullopt;
        }};
}

// Built at the first call and unchanged afterwards. ParseCommandLine relies on each call returning
// the same vector, because it compares iterators from separate calls.
const std::vector<OptionRule>& Rules() {
    static const std::vector<OptionRule> rules = [] {
        std::vector<OptionRule> all;
        for (std::size_t entry = 0; entry < kColumnOptions.size(); ++entry) {
            all.push_back(Column(entry));
        }
        all.push_back(Flag("--header", &CheckOptions::headerOption));
        all.push_back(Flag("--quiet", &CheckOptions::quiet));
        all.push_back(Flag("--tolerant", &CheckOptions::tolerant));
        all.push_back(Flag("--no-business-codes", &CheckOptions::noBusinessCodes));
        all.push_back(Flag("--suggest", &CheckOptions::suggest));
        all.push_back(
            Choice("--level", kLevels, u"（all, skip-prefecture, none）", &CheckOptions::level));
        all.push_back(Choice("--only", kChoices,
                             u"（all, error, mismatch, partial, ok, problems, review）",
                             &CheckOptions::choice));
        all.push_back(Choice("--encoding", kEncodings, u"（cp932, utf-8, utf-8-bom）",
                             &CheckOptions::encoding));
        all.push_back(Path("--output", &CheckOptions::outputPath));
        all.push_back(Path("--fix-output", &CheckOptions::fixOutputPath));
        all.push_back(Path("--program-folder", &CheckOptions::programFolder));
        all.push_back(Jobs());
        return all;
    }();
    return rules;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    // --help wins over --version and over mistakes elsewhere, whatever the order, hence a pass of
    // its own for each. The test looks at every argument, so --output --help shows the help too.
    for (const std::string& arg : args) {
        if (arg == "--help") {
            return {ParsedCommandLine::Action::Help, {}, {}};
        }
    }
    for (const std::string& arg : args) {
        if (arg == "--version") {
            return {ParsedCommandLine::Action::Version, {}, {}};
        }
    }

    CheckOptions options;
    std::set<std::string_view> seen;
    std::vector<std::string> addressBooks;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A file whose name begins with a hyphen has to be given with a folder, as ./-book.csv, or
        // it is looked up as an option.
        if (!arg.starts_with("-")) {
            addressBooks.push_back(arg);
            continue;
        }
        const std::u16string option = Utf8ToUtf16(arg);
        const auto rule = std::find_if(Rules().begin(), Rules().end(),
                                       [&](const OptionRule& r) { return r.name == arg; });
        if (rule == Rules().end()) {
            return UsageError(u"不明なオプションです: " + option);
        }
        // Without this a second --name would silently replace the first.
        if (!seen.insert(rule->name).second) {
            return UsageError(u"オプションが重複しています: " + option);
        }
        std::string_view value;
        if (rule->takesValue) {
            if (i + 1 >= args.size()) {
                return UsageError(option + u" には値が必要です");
            }
            // The increment steps over the value, so that the loop does not take it for an address
            // book. The value is not looked at here: in --output --quiet, the file name is
            // --quiet.
            value = args[++i];
        }
        if (std::optional<std::u16string> problem = rule->apply(value, options)) {
            return UsageError(option + *problem);
        }
    }

    if (addressBooks.size() != 1) {
        return UsageError(u"住所録のCSVファイルを一つ指定してください");
    }
    options.addressBookPath = addressBooks.front();
    if (options.mapping.postalCodeColumn == 0) {
        return UsageError(u"--postal は必須です");
    }
    if (std::optional<std::u16string> broken = BrokenChain(options.mapping)) {
        return UsageError(*broken);
    }
    if (ChoosesAColumnTwice(options.mapping)) {
        return UsageError(kColumnAlreadyChosenMessage);
    }
    // Without --output the second path is empty and equals no path given here. The comparison is
    // of the text as typed; another spelling of the address book's path is refused later by
    // OutputProblem, because that file exists.
    if (options.fixOutputPath && (options.fixOutputPath == options.outputPath ||
                                  *options.fixOutputPath == options.addressBookPath)) {
        return UsageError(
            u"--fix-output には住所録とも --output とも別のファイルを指定してください");
    }
    return {ParsedCommandLine::Action::Check, std::move(options), {}};
}

// The entry must be below ColumnMapping::kEntryCount. The view points at a string literal and
// stays valid.
std::string_view ColumnOptionName(std::size_t entry) { return kColumnOptions[entry]; }

// The option names and their words are typed by hand both here and for Rules(), and nothing
// compares the two, so a change to an option has to be made in both.
const char* UsageText() {
    return "使い方:\n"
           "  velkoria-check --postal N [--name N] [--name2 N] [--address N] [--address2 N]\n"
           "                 [--address3 N] [--address4 N] [--header]\n"
           "                 [--level all|skip-prefecture|none] [--tolerant]\n"
           "                 [--no-business-codes] [--only CHOICE]\n"
           "                 [--encoding cp932|utf-8|utf-8-bom] [--output FILE]\n"
           "                 [--fix-output FILE]\n"
           "                 [--program-folder DIR] [--jobs N]\n"
           "                 [--suggest] [--quiet] ADDRESS_BOOK\n"
           "  velkoria-check --help | --version\n"
           "\n"
           "住所録（CSVファイル）の郵便番号を住所と照らし合わせ、診断結果をCSVで書き出します。\n"
           "\n"
           "  --postal N          郵便番号の列（1から数えます。必須）\n"
           "  --name N            氏名の列\n"
           "  --name2 N           氏名（２）の列（--name が必要）\n"
           "  --address N         住所の列\n"
           "  --address2..4 N     住所（２）〜（４）の列（それぞれ一つ前の住所が必要）\n"
           "  --header            先頭行に列名が入ったCSVファイルを使用する\n"
           "  --level LEVEL       照合の程度: all（すべて）, skip-prefecture（都道府県を除く）,\n"
           "                      none（照合しない）。省略時は data/setup.dat の設定\n"
           "  --tolerant          表記ゆれを許容する（下記）。この実行だけのことで、設定は\n"
           "                      書き換えません。省略時は data/tolerance.dat の設定\n"
           "  --no-business-codes 事業所の個別番号（data/JIGYOSYO.CSV）を確かめない。\n"
           "                      この実行だけのことで、設定は書き換えません。省略時は\n"
           "                      data/business_codes.dat の設定（既定では確かめる）\n"
           "  --only CHOICE       書き出す行: all（すべて）, error（住所変換エラー！）,\n"
           "                      mismatch（住所アンマッチ！）, partial（一部を除きＯＫ！）,\n"
           "                      ok（ＯＫ！）, problems（error と mismatch）,\n"
           "                      review（error, mismatch と partial）\n"
           "  --encoding ENC      cp932（既定）, utf-8（BOMなし）または utf-8-bom（BOM付き。\n"
           "                      Excel が日本語として開きます）\n"
           "  --output FILE       "
           "結果を新しいファイルに書き出す（既存のファイルは上書きしません）\n"
           "  --program-folder DIR  data/KEN_ALL.CSV のあるフォルダ（既定: "
           "このコマンドのフォルダ）\n"
           "  --fix-output FILE   住所録の写しを新しいファイルに書き出す。住所から郵便番号が\n"
           "                      一つに決まる住所変換エラー！と住所アンマッチ！の行は、\n"
           "                      郵便番号の欄をその番号に書き換えます（書き方は元の欄に\n"
           "                      合わせ、ほかの文字は元のまま）\n"
           "  --suggest           10列目「郵便番号の候補」を加える: 住所変換エラー！と\n"
           "                      住所アンマッチ！の行に、住所に合う郵便番号を最大3件\n"
           "                      （「NNN-NNNN 住所」を「／」で区切って）\n"
           "  --jobs N            住所録を N 個のスレッドで診断する（既定: CPU のコア数）。\n"
           "                      結果の行の順序と内容は N によらず同じです\n"
           "  --quiet             進み具合と診断結果の件数を表示しない\n"
           "\n"
           "表記ゆれの許容: 書かれたとおりでは住所アンマッチ！になる住所を、次の違いを\n"
           "許して照合し直します。\n"
           "  郡の省略（北海道倶知安町）、算用数字と漢数字（条・丁・番・線・号・地割の前）、\n"
           "  ケ・ヶ・ヵ・が・ガ（漢字の間ではかも）、の・ノ・之、町域名や番地の前の大字・字、\n"
           "  旧字体・異体字（髙・﨑・澤・邊・齋・濱など）、「…の次に番地がくる場合」は\n"
           "  その地名に続く番地、「…一円」はその市町村のどの住所でも。\n"
           "都道府県名の省略（--level skip-prefecture を使います）、別の町域名や市区町村名、\n"
           "郵便番号の誤りは許しません。変換後住所は日本郵便の表記のままです。\n"
           "\n"
           "終了ステータス: 0 完了, 1 読み込みや診断の失敗, 2 指定の誤り\n";
}

}  // namespace velkoria
