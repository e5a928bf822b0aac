#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace velkoria::test_support {

// The control, action or timer of that object name among `window`'s
// children; a test that asks for one the window lacks stops there.
template <class T>
T* Find(const QObject& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (found == nullptr) {
        qFatal("%s has no %s", window.metaObject()->className(), qPrintable(name));
    }
    return found;
}

}  // namespace velkoria::test_support
