/*
 * Translates between Qt's keys and the Windows key codes the game works with, in both directions.
 * VirtualKey() and ShiftState() turn a key event into a code and its shift flags; KeySequenceOf()
 * goes back from those to a Qt short cut, and KeyLabel() builds on it to name a key for the
 * player. Both directions share kNamedKeys, so a key added there works for events, short cuts and
 * labels alike.
 */
#include "window/KeyMap.h"

#include <map>

namespace {

// The codes Windows gives the keypad.
constexpr TKey kNumpad0 = 96, kMultiply = 106, kAdd = 107, kSubtract = 109, kDecimal = 110,
               kDivide = 111;
// A key Windows has no code for either; the hero does not steer by it.
constexpr TKey kUnnamed = 255;

// The numeric keypad, with Num Lock on; with it off the keys are arrows,
// Home and the like, and named as those.
TKey KeypadKey(int key) {
  // Key_7 on the keypad becomes 96 + 7 = 103, while the same digit on the main row is '7', 55.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return TKey(kNumpad0 + (key - Qt::Key_0));
  switch (key) {
    case Qt::Key_Asterisk:
      return kMultiply;
    case Qt::Key_Plus:
      return kAdd;
    case Qt::Key_Minus:
      return kSubtract;
    // The decimal key gives a period or a comma depending on the layout; both are the one key.
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return kDecimal;
    case Qt::Key_Slash:
      return kDivide;
    default:
      // Zero means not a keypad key of its own: the caller goes on, so the keypad's Enter is still
      // found in the named keys as 13.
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
const std::pair<int, TKey> kNamedKeys[] = {{Qt::Key_Left, 37},        {Qt::Key_Up, 38},
                                           {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
                                           {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
                                           {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
                                           {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},
                                           {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
                                           {Qt::Key_Alt, 18},         {Qt::Key_Pause, 19},
                                           {Qt::Key_CapsLock, 20},    {Qt::Key_PageUp, 33},
                                           {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
                                           {Qt::Key_Home, 36},        {Qt::Key_Insert, 45},
                                           {Qt::Key_Delete, 46},      {Qt::Key_Meta, 91},
                                           {Qt::Key_Menu, 93},        {Qt::Key_NumLock, 144},
                                           {Qt::Key_ScrollLock, 145}, {Qt::Key_Comma, 188},
                                           {Qt::Key_Minus, 189},      {Qt::Key_Period, 190},
                                           {Qt::Key_Slash, 191},      {Qt::Key_Semicolon, 186},
                                           {Qt::Key_Equal, 187},      {Qt::Key_BracketLeft, 219},
                                           {Qt::Key_Backslash, 220},  {Qt::Key_BracketRight, 221},
                                           {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteLeft, 192},
                                           {Qt::Key_Print, 44},       {Qt::Key_Plus, 187}};

}  // namespace

TKey VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  // The keypad has to come first: Qt gives its keys the same codes as the main ones, and a keypad
  // minus would otherwise end as 189 instead of 109.
  if (event.modifiers() & Qt::KeypadModifier)
    if (const TKey pad = KeypadKey(key)) return pad;
  if (const TKey digit = CzechNumberRow(key)) return digit;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return TKey('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return TKey('0' + (key - Qt::Key_0));
  // F1 is 112 and the rest follow in order, so F5 is 116 and F24 is 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return TKey(112 + (key - Qt::Key_F1));
  for (const auto& [qt, code] : kNamedKeys)
    if (qt == key) return code;
  // A key no table knows still gets a code other than zero.
  return kUnnamed;
}

// Only these three modifiers are carried over; others, such as the keypad flag, are dropped.
TShiftState ShiftState(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  return shift;
}

// Gives an empty sequence for a code with no Qt key here, such as 255. Letters, digits and
// function keys are worked out by offset, the rest looked up.
QKeySequence KeySequenceOf(TKey key, TShiftState shift) {
  int qt = 0;
  if (key >= 'A' && key <= 'Z')
    qt = Qt::Key_A + (key - 'A');
  else if (key >= '0' && key <= '9')
    qt = Qt::Key_0 + (key - '0');
  else if (key >= vk::F1 && key < vk::F1 + 24)
    qt = Qt::Key_F1 + (key - vk::F1);
  else
    for (const auto& [named, code] : kNamedKeys)
      if (code == key) {
        // The first match wins: 13 becomes Return rather than Enter, and 187 the equals key rather
        // than plus.
        qt = named;
        break;
      }
  if (qt == 0) return {};
  int modifiers = 0;
  if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
  if (shift & ssShift) modifiers |= Qt::ShiftModifier;
  if (shift & ssAlt) modifiers |= Qt::AltModifier;
  // Qt keeps the key and its modifiers in separate bits of one number, so they can be joined with
  // a bitwise or.
  return QKeySequence(qt | modifiers);
}

QString KeyLabel(TKey key) {
  // The keypad is named before KeySequenceOf() is asked, as kNamedKeys has none of its codes; 103
  // reads "Num 7".
  if (key >= kNumpad0 && key <= kNumpad0 + 9) return QString("Num %1").arg(key - kNumpad0);
  static const std::map<TKey, const char*> keypad = {{kMultiply, "Num *"},
                                                     {kAdd, "Num +"},
                                                     {kSubtract, "Num -"},
                                                     {kDecimal, "Num ."},
                                                     {kDivide, "Num /"}};
  if (auto found = keypad.find(key); found != keypad.end()) return found->second;
  const QKeySequence keys = KeySequenceOf(key);
  // A code without a Qt key is shown as its number, so 255 reads "#255" and the label is not
  // blank.
  return keys.isEmpty() ? QString("#%1").arg(key) : keys.toString(QKeySequence::NativeText);
}
