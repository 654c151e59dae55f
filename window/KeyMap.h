#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>

#include "core/game/Keys.h"

// The virtual-key code Windows would give the key; every key has one, so
// that any key reaches the hero.
TKey VirtualKey(const QKeyEvent& event);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);

// The key sequence that Qt matches for the key with modifiers; empty where Qt
// has none to match (the keypad's keys).
QKeySequence KeySequenceOf(TKey key, TShiftState shift = 0);
// The key's name, as the player sees it on the keyboard.
QString KeyLabel(TKey key);
