#include "text/width_mapping.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/cp932.h"
#include "text/cp932_tables.h"

namespace text {
namespace {

constexpr char16_t kVoiced = u'ﾞ';
constexpr char16_t kSemiVoiced = u'ﾟ';

// The katakana and punctuation rows; the ASCII rows follow a rule and are generated.
constexpr WidthPair kKanaRows[] = {
    {u'。', u'｡', 0},           {u'「', u'｢', 0},           {u'」', u'｣', 0},
    {u'、', u'､', 0},           {u'・', u'･', 0},           {u'ー', u'ｰ', 0},
    {u'゛', u'ﾞ', 0},           {u'゜', u'ﾟ', 0},           {u'ヲ', u'ｦ', 0},
    {u'ァ', u'ｧ', 0},           {u'ィ', u'ｨ', 0},           {u'ゥ', u'ｩ', 0},
    {u'ェ', u'ｪ', 0},           {u'ォ', u'ｫ', 0},           {u'ャ', u'ｬ', 0},
    {u'ュ', u'ｭ', 0},           {u'ョ', u'ｮ', 0},           {u'ッ', u'ｯ', 0},
    {u'ア', u'ｱ', 0},           {u'イ', u'ｲ', 0},           {u'ウ', u'ｳ', 0},
    {u'エ', u'ｴ', 0},           {u'オ', u'ｵ', 0},           {u'カ', u'ｶ', 0},
    {u'キ', u'ｷ', 0},           {u'ク', u'ｸ', 0},           {u'ケ', u'ｹ', 0},
    {u'コ', u'ｺ', 0},           {u'サ', u'ｻ', 0},           {u'シ', u'ｼ', 0},
    {u'ス', u'ｽ', 0},           {u'セ', u'ｾ', 0},           {u'ソ', u'ｿ', 0},
    {u'タ', u'ﾀ', 0},           {u'チ', u'ﾁ', 0},           {u'ツ', u'ﾂ', 0},
    {u'テ', u'ﾃ', 0},           {u'ト', u'ﾄ', 0},           {u'ナ', u'ﾅ', 0},
    {u'ニ', u'ﾆ', 0},           {u'ヌ', u'ﾇ', 0},           {u'ネ', u'ﾈ', 0},
    {u'ノ', u'ﾉ', 0},           {u'ハ', u'ﾊ', 0},           {u'ヒ', u'ﾋ', 0},
    {u'フ', u'ﾌ', 0},           {u'ヘ', u'ﾍ', 0},           {u'ホ', u'ﾎ', 0},
    {u'マ', u'ﾏ', 0},           {u'ミ', u'ﾐ', 0},           {u'ム', u'ﾑ', 0},
    {u'メ', u'ﾒ', 0},           {u'モ', u'ﾓ', 0},           {u'ヤ', u'ﾔ', 0},
    {u'ユ', u'ﾕ', 0},           {u'ヨ', u'ﾖ', 0},           {u'ラ', u'ﾗ', 0},
    {u'リ', u'ﾘ', 0},           {u'ル', u'ﾙ', 0},           {u'レ', u'ﾚ', 0},
    {u'ロ', u'ﾛ', 0},           {u'ワ', u'ﾜ', 0},           {u'ン', u'ﾝ', 0},
    {u'ガ', u'ｶ', kVoiced},     {u'ギ', u'ｷ', kVoiced},     {u'グ', u'ｸ', kVoiced},
    {u'ゲ', u'ｹ', kVoiced},     {u'ゴ', u'ｺ', kVoiced},     {u'ザ', u'ｻ', kVoiced},
    {u'ジ', u'ｼ', kVoiced},     {u'ズ', u'ｽ', kVoiced},     {u'ゼ', u'ｾ', kVoiced},
    {u'ゾ', u'ｿ', kVoiced},     {u'ダ', u'ﾀ', kVoiced},     {u'ヂ', u'ﾁ', kVoiced},
    {u'ヅ', u'ﾂ', kVoiced},     {u'デ', u'ﾃ', kVoiced},     {u'ド', u'ﾄ', kVoiced},
    {u'バ', u'ﾊ', kVoiced},     {u'ビ', u'ﾋ', kVoiced},     {u'ブ', u'ﾌ', kVoiced},
    {u'ベ', u'ﾍ', kVoiced},     {u'ボ', u'ﾎ', kVoiced},     {u'ヴ', u'ｳ', kVoiced},
    {u'パ', u'ﾊ', kSemiVoiced}, {u'ピ', u'ﾋ', kSemiVoiced}, {u'プ', u'ﾌ', kSemiVoiced},
    {u'ペ', u'ﾍ', kSemiVoiced}, {u'ポ', u'ﾎ', kSemiVoiced},
};

// The ideographic space, then U+FF01 to U+FF5E for ASCII 0x21 to 0x7E, then the kana.
constexpr auto BuildTable() {
    std::array<WidthPair, 1 + (0x7E - 0x21 + 1) + std::size(kKanaRows)> rows{};
    size_t i = 0;
    rows[i++] = {u'\u3000', u' ', 0};
    for (char16_t c = 0x21; c <= 0x7E; ++c) {
        rows[i++] = {static_cast<char16_t>(c - 0x21 + 0xFF01), c, 0};
    }
    for (const WidthPair& row : kKanaRows) {
        rows[i++] = row;
    }
    return rows;
}

constexpr auto kTable = BuildTable();

// The table in code page 932 bytes, so that a text is mapped in one pass over
// its bytes without a round trip through UTF-16. Two-byte codes are lead << 8 | trail.
struct AnsiWidthTables {
    // The half-width form of each two-byte character, indexed like
    // Cp932Tables::pair: its letter byte, and its mark byte << 8 when it has one.
    // 0 when the character has none.
    std::uint16_t halfOfPair[128 * 256];
    // The full-width code of each single byte; 0 when it has none.
    std::uint16_t fullOfByte[256];
    // The full-width code of a half-width letter byte joined with the voiced
    // mark (index 0) or the semi-voiced mark (index 1); 0 where there is none.
    std::uint16_t joined[2][256];
};

// The half-width voiced mark's byte; the semi-voiced mark's is the next one.
constexpr unsigned char kVoicedByte = 0xDE;

std::unique_ptr<AnsiWidthTables> BuildAnsiTables() {
    const Cp932Tables& cp = Cp932TablesInstance();
    auto t = std::make_unique<AnsiWidthTables>();
    std::vector<std::uint16_t> halfOfCharacter(0x10000, 0);
    for (const WidthPair& row : kTable) {
        const std::uint16_t full = cp.encode[row.full];
        const std::uint16_t half = cp.encode[row.half];
        if (row.mark == 0) {
            halfOfCharacter[row.full] = half;
            t->fullOfByte[half] = full;
        } else {
            const std::uint16_t mark = cp.encode[row.mark];
            halfOfCharacter[row.full] = static_cast<std::uint16_t>(half | mark << 8);
            t->joined[mark - kVoicedByte][half] = full;
        }
    }
    // Through the decoding table, so that every code of a character that code
    // page 932 holds twice maps as well.
    for (size_t i = 0; i < std::size(t->halfOfPair); ++i) {
        t->halfOfPair[i] = halfOfCharacter[cp.pair[i]];
    }
    return t;
}

const AnsiWidthTables& Tables() {
    static const std::unique_ptr<AnsiWidthTables> tables = BuildAnsiTables();
    return *tables;
}

bool StartsPair(const unsigned char* s, size_t i, size_t n) {
    return IsAnsiLeadByte(s[i]) && i + 1 < n && IsAnsiTrailByte(s[i + 1]);
}

}  // namespace

std::span<const WidthPair> WidthTable() { return kTable; }

std::string HalfWidthAnsi(std::string_view ansi) {
    const AnsiWidthTables& t = Tables();
    std::string out(ansi.size(), '\0');
    char* o = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(ansi.data());
    const size_t n = ansi.size();
    for (size_t i = 0; i < n; ++i) {
        if (!StartsPair(s, i, n)) {
            *o++ = static_cast<char>(s[i]);
            continue;
        }
        const std::uint16_t half = t.halfOfPair[(s[i] - 0x80) << 8 | s[i + 1]];
        if (half == 0) {
            *o++ = static_cast<char>(s[i]);
            *o++ = static_cast<char>(s[i + 1]);
        } else {
            *o++ = static_cast<char>(half & 0xFF);
            if (half >> 8 != 0) {
                *o++ = static_cast<char>(half >> 8);
            }
        }
        ++i;
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

std::string FullWidthAnsi(std::string_view ansi) {
    std::string out;
    FullWidthAnsi(ansi, out);
    return out;
}

void FullWidthAnsi(std::string_view ansi, std::string& out) {
    const AnsiWidthTables& t = Tables();
    out.resize(ansi.size() * 2);
    char* o = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(ansi.data());
    const size_t n = ansi.size();
    for (size_t i = 0; i < n; ++i) {
        if (StartsPair(s, i, n)) {
            *o++ = static_cast<char>(s[i]);
            *o++ = static_cast<char>(s[++i]);
            continue;
        }
        std::uint16_t full = t.fullOfByte[s[i]];
        if (full == 0) {
            *o++ = static_cast<char>(s[i]);
            continue;
        }
        if (i + 1 < n && (s[i + 1] == kVoicedByte || s[i + 1] == kVoicedByte + 1)) {
            const std::uint16_t joined = t.joined[s[i + 1] - kVoicedByte][s[i]];
            if (joined != 0) {
                full = joined;
                ++i;
            }
        }
        *o++ = static_cast<char>(full >> 8);
        *o++ = static_cast<char>(full & 0xFF);
    }
    out.resize(static_cast<size_t>(o - out.data()));
}

}  // namespace text
