#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Root of everything that can be the sender of an event.
class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler with a name, so that tools can tell which handler a timer holds.
struct TNotifyEvent {
  std::string Name;
  std::function<void(TObject*)> Call;

  explicit operator bool() const { return static_cast<bool>(Call); }
  void operator()(TObject* sender) const { Call(sender); }
};

using Word = std::uint16_t;

// Modifier keys of a key event.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

// Menu short cuts: a virtual-key code with the modifier bits above it.
using TShortCut = std::uint32_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(Word key, TShiftState shift);

namespace vk {
constexpr Word Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
               Space = 32, Left = 37, Up = 38, Right = 39, Down = 40, F1 = 112;
}

// 0x00BBGGRR like the original's colours, but stored as plain RGB here.
struct TColor {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TColor&) const = default;
};

namespace colors {
constexpr TColor WindowBackground{215, 228, 242};  // the inactive caption gradient
constexpr TColor CaptionText{255, 255, 255};
constexpr TColor WindowText{0, 0, 0};
constexpr TColor BtnFace{240, 240, 240};
constexpr TColor BtnHighlight{255, 255, 255};
constexpr TColor BtnShadow{160, 160, 160};
constexpr TColor Window{255, 255, 255};
constexpr TColor Silver{192, 192, 192};
}  // namespace colors

struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool Contains(int x, int y) const {
    return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
  }
};

enum class TAlignment { Left, Right, Center };

struct TFont {
  int Height = 11;  // character height in pixels
  bool Bold = false;
  TColor Color = colors::WindowText;
};

}  // namespace platform
