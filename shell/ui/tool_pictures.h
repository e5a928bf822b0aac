#pragma once

#include <QIcon>

namespace velkoria {

// The pictures of the two work actions, drawn here rather than shipped: a
// normal one, and a brighter one for the button under the mouse.
QIcon ContinuePicture();
QIcon ResetPicture();

}  // namespace velkoria
