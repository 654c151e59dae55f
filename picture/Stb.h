#pragma once

// stb_image and stb_image_write as the game builds them: the formats a picture
// file may be in, and no picture larger than a bitmap may be. Not JPEG: its
// decoder here reads past a table on a damaged file, and no picture of the game is one.
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS (1 << 14)
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
