#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

namespace velkoria::test_support {

// What is wrong with the fixed layout of the direct children of each of
// `containers`: a label, check box or radio button whose caption does not fit
// its place or is drawn in another type than `font`, a caption that reaches
// outside its container, and two visible controls that cover each other (the
// designs let neighbouring rows share a line of pixels).
// Each fault is one line naming the controls; none when all is well.
QStringList LayoutFaults(std::initializer_list<const QWidget*> containers, const QFont& font);

}  // namespace velkoria::test_support
