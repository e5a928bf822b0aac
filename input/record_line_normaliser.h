#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkoria {

// Rewrites the lines of an address book so that a later split by
// SplitCommaText yields the fields the file means: line breaks inside quoted
// fields vanish, empty lines go, and each line is rebuilt with quotes where
// a field holds a space or a comma. The text may come in pieces of any size;
// what is left of a line at the end of one piece goes on in the next.
class RecordLineNormaliser {
  public:
    // Appends to `lines` every line that the text given so far completes,
    // normalised and followed by an LF (a normalised line holds none). The
    // text is code page 932 with CR LF, CR or LF breaks.
    void Add(std::string_view text, std::string& lines);
    // Appends the last line, when the text did not end with a break.
    void Finish(std::string& lines);

    // NormaliseRecordLine's rewrite of one line (no line break in it); the
    // result lives until the next call.
    std::string_view Normalise(std::string_view line);

  private:
    void EndLine(std::string& lines);

    std::string current_;
    bool insideQuotes_ = false;
    // The piece before ended with a CR, so an LF that starts this one is
    // part of that break.
    bool afterCr_ = false;
    // Storage that normalising one line after another reuses.
    std::vector<size_t> emptyFields_;
    std::string marked_;
    std::vector<std::string> fields_;
    std::string rebuilt_;
};

// Whether the rewrite leaves a line's fields as its commas alone cut it: a
// line without quotes, control characters or the text of the rewrite's
// markers.
bool CutsAtCommasAlone(std::string_view line);

}  // namespace velkoria
