/*
 * Packs a key and its modifiers into one number: Ctrl+F1 gives 0x4070.
 */
#include "platform/Types.h"

namespace platform {

TShortCut ShortCut(Word key, TShiftState shift) {
  TShortCut result = key;
  if (shift & ssShift) result |= scShift;
  if (shift & ssCtrl) result |= scCtrl;
  if (shift & ssAlt) result |= scAlt;
  return result;
}

}  // namespace platform
