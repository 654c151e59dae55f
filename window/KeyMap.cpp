#include "window/KeyMap.h"

#include <map>

TKey VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return TKey('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return TKey('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return TKey(112 + (key - Qt::Key_F1));
  static const std::map<int, TKey> keys = {{Qt::Key_Left, 37},          {Qt::Key_Up, 38},
                                           {Qt::Key_Right, 39},         {Qt::Key_Down, 40},
                                           {Qt::Key_Return, 13},        {Qt::Key_Enter, 13},
                                           {Qt::Key_Escape, 27},        {Qt::Key_Space, 32},
                                           {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},
                                           {Qt::Key_Shift, 16},         {Qt::Key_Control, 17},
                                           {Qt::Key_Alt, 18},           {Qt::Key_Pause, 19},
                                           {Qt::Key_CapsLock, 20},      {Qt::Key_PageUp, 33},
                                           {Qt::Key_PageDown, 34},      {Qt::Key_End, 35},
                                           {Qt::Key_Home, 36},          {Qt::Key_Insert, 45},
                                           {Qt::Key_Delete, 46},        {Qt::Key_Meta, 91},
                                           {Qt::Key_Menu, 93},          {Qt::Key_NumLock, 144},
                                           {Qt::Key_ScrollLock, 145},   {Qt::Key_Plus, 187},
                                           {Qt::Key_Comma, 188},        {Qt::Key_Minus, 189},
                                           {Qt::Key_Period, 190},       {Qt::Key_Slash, 191},
                                           {Qt::Key_Semicolon, 186},    {Qt::Key_Equal, 187},
                                           {Qt::Key_BracketLeft, 219},  {Qt::Key_Backslash, 220},
                                           {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222}};
  auto found = keys.find(key);
  return found == keys.end() ? 0 : found->second;
}

TShiftState ShiftState(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  return shift;
}
