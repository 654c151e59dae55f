#pragma once

#include <optional>
#include <string>

#include "core/text/Text.h"
#include "picture/Scene.h"

// The languages the game speaks. Czech is the table's own; English comes from
// the translation built with the game.
enum class TLanguage { Czech, English };

// Switches the game's texts to the language. The window switches Qt's own
// texts with them (window/QtLanguage.h).
void SetLanguage(TLanguage language);
TLanguage Language();

// A text of the table in the language set last, in UTF-8.
std::string Tr(const char* text);
// The status strip's labels in the language set last.
TStripLabels StripLabels();
// A text with its values, in the language set last.
std::string Shown(const TText& text);

// "cs", "en": how the settings and the runner's command line name them.
std::string LanguageCode(TLanguage language);
std::optional<TLanguage> LanguageFromCode(const std::string& code);
