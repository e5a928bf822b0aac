#include "platform/ui/font_substitution.h"

#include <QFont>
#include <QFontDatabase>

namespace platform::ui {

void SubstituteMissingFonts() {
    struct Substitute {
        const char16_t* requested;
        const char16_t* installed;
    };
    static constexpr Substitute kSubstitutes[] = {
        {u"ＭＳ Ｐゴシック", u"VL PGothic"},
    };
    for (const Substitute& substitute : kSubstitutes) {
        const QString requested = QString::fromUtf16(substitute.requested);
        if (!QFontDatabase::hasFamily(requested)) {
            QFont::insertSubstitution(requested, QString::fromUtf16(substitute.installed));
        }
    }
}

}  // namespace platform::ui
