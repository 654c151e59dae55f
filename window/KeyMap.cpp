#include "window/KeyMap.h"

#include <map>

namespace {

// The numeric keypad, with Num Lock on; with it off the keys are arrows,
// Home and the like, and named as those.
TKey KeypadKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return TKey(vk::Numpad0 + (key - Qt::Key_0));
  switch (key) {
    case Qt::Key_Asterisk:
      return vk::Multiply;
    case Qt::Key_Plus:
      return vk::Add;
    case Qt::Key_Minus:
      return vk::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return vk::Decimal;
    case Qt::Key_Slash:
      return vk::Divide;
    default:
      return 0;
  }
}

// The Czech keyboard's number row gives letters; Windows names the keys by
// their digits, as the row gives them with Shift.
TKey CzechNumberRow(int key) {
  // Qt's codes for these letters are their Unicode values; 0x160, for one, gives '3'.
  static const std::map<int, char> digits = {{0x11A, '2'}, {0x160, '3'}, {0x10C, '4'},
                                             {0x158, '5'}, {0x17D, '6'}, {0xDD, '7'},
                                             {0xC1, '8'},  {0xCD, '9'},  {0xC9, '0'}};
  auto found = digits.find(key);
  return found == digits.end() ? 0 : TKey(found->second);
}

// The keys with a name; the first of two with the same code is the one a
// short cut is made of.
const std::pair<int, TKey> kNamedKeys[] = {{Qt::Key_Left, vk::Left},
                                           {Qt::Key_Up, vk::Up},
                                           {Qt::Key_Right, vk::Right},
                                           {Qt::Key_Down, vk::Down},
                                           {Qt::Key_Return, vk::Return},
                                           {Qt::Key_Enter, vk::Return},
                                           {Qt::Key_Escape, vk::Escape},
                                           {Qt::Key_Space, vk::Space},
                                           {Qt::Key_Backspace, vk::Back},
                                           {Qt::Key_Tab, vk::Tab},
                                           {Qt::Key_Shift, vk::Shift},
                                           {Qt::Key_Control, vk::Control},
                                           {Qt::Key_Alt, vk::Menu},
                                           {Qt::Key_Pause, vk::Pause},
                                           {Qt::Key_CapsLock, vk::CapsLock},
                                           {Qt::Key_PageUp, vk::PageUp},
                                           {Qt::Key_PageDown, vk::PageDown},
                                           {Qt::Key_End, vk::End},
                                           {Qt::Key_Home, vk::Home},
                                           {Qt::Key_Insert, vk::Insert},
                                           {Qt::Key_Delete, vk::Delete},
                                           {Qt::Key_Meta, vk::LeftWindows},
                                           {Qt::Key_Menu, vk::Apps},
                                           {Qt::Key_NumLock, vk::NumLock},
                                           {Qt::Key_ScrollLock, vk::ScrollLock},
                                           {Qt::Key_Comma, vk::Comma},
                                           {Qt::Key_Minus, vk::Minus},
                                           {Qt::Key_Period, vk::Period},
                                           {Qt::Key_Slash, vk::Slash},
                                           {Qt::Key_Semicolon, vk::Semicolon},
                                           {Qt::Key_Equal, vk::Plus},
                                           {Qt::Key_BracketLeft, vk::BracketLeft},
                                           {Qt::Key_Backslash, vk::Backslash},
                                           {Qt::Key_BracketRight, vk::BracketRight},
                                           {Qt::Key_Apostrophe, vk::Apostrophe},
                                           {Qt::Key_QuoteLeft, vk::Grave},
                                           {Qt::Key_Print, vk::Print},
                                           {Qt::Key_Plus, vk::Plus}};

}  // namespace

TKey VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::KeypadModifier)
    if (const TKey pad = KeypadKey(key)) return pad;
  if (const TKey digit = CzechNumberRow(key)) return digit;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return TKey('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return TKey('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return TKey(vk::F1 + (key - Qt::Key_F1));
  for (const auto& [qt, code] : kNamedKeys)
    if (qt == key) return code;
  return vk::Unnamed;
}

// Only these three modifiers are carried over; others, such as the keypad flag, are dropped.
TShiftState ShiftState(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  return shift;
}

QKeySequence KeySequenceOf(TKey key, TShiftState shift) {
  int qt = 0;
  if (key >= 'A' && key <= 'Z')
    qt = Qt::Key_A + (key - 'A');
  else if (key >= '0' && key <= '9')
    qt = Qt::Key_0 + (key - '0');
  else if (key >= vk::F1 && key <= vk::F(24))
    qt = Qt::Key_F1 + (key - vk::F1);
  else
    for (const auto& [named, code] : kNamedKeys)
      if (code == key) {
        qt = named;
        break;
      }
  if (qt == 0) return {};
  int modifiers = 0;
  if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
  if (shift & ssShift) modifiers |= Qt::ShiftModifier;
  if (shift & ssAlt) modifiers |= Qt::AltModifier;
  return QKeySequence(qt | modifiers);
}

QString KeyLabel(TKey key) {
  if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) return QString("Num %1").arg(key - vk::Numpad0);
  static const std::map<TKey, const char*> keypad = {{vk::Multiply, "Num *"},
                                                     {vk::Add, "Num +"},
                                                     {vk::Subtract, "Num -"},
                                                     {vk::Decimal, "Num ."},
                                                     {vk::Divide, "Num /"}};
  if (auto found = keypad.find(key); found != keypad.end()) return found->second;
  const QKeySequence keys = KeySequenceOf(key);
  return keys.isEmpty() ? QString("#%1").arg(key) : keys.toString(QKeySequence::NativeText);
}
