#pragma once

#include <QKeyEvent>

#include "platform/Types.h"

namespace platform::qt {

// The virtual-key code the game knows for a Qt key; 0 when there is none.
Word VirtualKey(const QKeyEvent& event);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace platform::qt
