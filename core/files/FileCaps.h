#pragma once

#include <climits>
#include <cstddef>

// What each kind of file may weigh at most: far above any real one, far below
// what would hold the game up. A larger file counts as damaged.
inline constexpr std::size_t kMapFileCap = 1024 * 1024;
inline constexpr std::size_t kTableFileCap = 256 * 1024;
inline constexpr std::size_t kSavesFileCap = 1024 * 1024;
inline constexpr std::size_t kPictureFileCap = 16 * 1024 * 1024;
inline constexpr std::size_t kSoundFileCap = 32 * 1024 * 1024;
inline constexpr std::size_t kCursorFileCap = 1024 * 1024;

// Image and sound decoders take sizes as int.
static_assert(kPictureFileCap <= INT_MAX && kSoundFileCap <= INT_MAX && kCursorFileCap <= INT_MAX);
