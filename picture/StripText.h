#pragma once

#include <string>

#include "picture/Image.h"

// The strip's texts, drawn from the letters rendered when the game was built
// (picture/Glyphs.h): black, one line, centred in the strip's text rows.

constexpr int kStripFontSize = 13;

// The text's width in whole pixels at a font height.
int TextWidth(const std::string& text, int size);
// The strip's font height for a text in its place: smaller for a text too
// wide, but never below the smallest rendered.
int FittedSize(const std::string& text, int width);
// Draws the text at the left or the right of box, at the fitted size for
// area's width, and never past area nor clip.
void DrawStripText(TImage& target, const std::string& text, const TRect& box, bool rightAligned,
                   const TRect& area, const TRect& clip);
