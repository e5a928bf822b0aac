#pragma once

#include <span>

// Pairs of kanji that place names are written with either way, an old or
// variant form and the form now usual: Japan Post uses one, people often
// write the other. Kept as a table so that a pair is added without touching
// the code that folds them.
namespace text {

struct KanjiVariant {
    char16_t from;  // the form folded away
    char16_t to;    // the form both sides are folded to
};

// Every row, each `from` once and never a `to`; all of them exist in code page 932.
std::span<const KanjiVariant> KanjiVariants();

}  // namespace text
