#pragma once

#include <QWidget>

#include "platform/message_box.h"

// The engine names windows by an opaque handle; on this side it is the widget.
namespace platform::ui {

inline WindowHandle HandleOf(QWidget* window) { return window; }
inline QWidget* WidgetOf(WindowHandle handle) { return static_cast<QWidget*>(handle); }

}  // namespace platform::ui
