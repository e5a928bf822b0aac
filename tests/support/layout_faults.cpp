/*
 * Makes one pass over the direct children of each container, checking captions for size, font and
 * place, and then comparing every child with those after it. Findings gather in one list, so a
 * single run reports them all.
 */
#include "tests/support/layout_faults.h"

namespace velkoria::test_support {
namespace {

bool IsCaption(const QWidget* control) {
    return control->inherits("QLabel") || control->inherits("QCheckBox") ||
           control->inherits("QRadioButton");
}

}  // namespace

QStringList LayoutFaults(std::initializer_list<const QWidget*> containers, const QFont& font) {
    QStringList faults;
    for (const QWidget* container : containers) {
        const QList<QWidget*> controls =
            container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QWidget* control = controls[i];
            const QString name = control->objectName();
            if (IsCaption(control)) {
                // An exact fit passes: a hint of 80 is cut at a width of 79, not at 80. The height
                // is held against one line of the font.
                if (control->sizeHint().width() > control->width() ||
                    control->fontMetrics().height() > control->height()) {
                    faults.append(name + QStringLiteral(" is cut"));
                }
                if (control->font() != font) {
                    faults.append(name + QStringLiteral(" has its own type"));
                }
                if (!container->contentsRect().contains(control->geometry())) {
                    faults.append(name + QStringLiteral(" leaves ") + container->objectName());
                }
            }
            // Starting after i reports each pair once and keeps a control from being compared with
            // itself.
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QWidget* other = controls[j];
                const QRect shared = control->geometry() & other->geometry();
                // A strip one pixel wide or high passes, an overlap of 2 by 2 does not. In Qt a
                // child is visible only once its window is shown, so the window must be shown for
                // this check to find anything.
                if (control->isVisible() && other->isVisible() && shared.width() > 1 &&
                    shared.height() > 1) {
                    faults.append(name + QStringLiteral(" covers ") + other->objectName());
                }
            }
        }
    }
    return faults;
}

}  // namespace velkoria::test_support
