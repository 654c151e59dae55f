#pragma once

#include <QKeyEvent>

#include "core/game/Keys.h"

// The virtual-key code the game knows for a Qt key; 0 when there is none.
TKey VirtualKey(const QKeyEvent& event);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);
