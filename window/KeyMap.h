#pragma once

#include <QKeyEvent>

#include "core/game/Keys.h"

// The virtual-key code Windows would give the key; every key has one, so
// that any key reaches the hero.
TKey VirtualKey(const QKeyEvent& event);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);
