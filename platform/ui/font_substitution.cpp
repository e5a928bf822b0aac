#include "platform/ui/font_substitution.h"

#include <QFont>
#include <QFontDatabase>

namespace platform::ui {

void SubstituteMissingFonts() {
    struct Substitute {
        const char16_t* requested;
        const char16_t* installed;
    };
    // IPA P Gothic keeps the advance widths of MS P Gothic, so captions take
    // the widths they were laid out for. It also draws the Japanese captions
    // of the Tahoma dialogs, as MS UI Gothic does for Tahoma on Windows.
    static constexpr Substitute kSubstitutes[] = {
        {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
        {u"Tahoma", u"IPAPGothic"},
    };
    for (const Substitute& substitute : kSubstitutes) {
        const QString requested = QString::fromUtf16(substitute.requested);
        if (!QFontDatabase::hasFamily(requested)) {
            QFont::insertSubstitution(requested, QString::fromUtf16(substitute.installed));
        }
    }
}

}  // namespace platform::ui
