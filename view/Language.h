#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/text/Text.h"
#include "picture/Scene.h"

class QLocale;

// The languages the game speaks. Czech is the table's own; English comes from
// the translation built with the game.
enum class TLanguage { Czech, English };

// Switches the game's texts, Qt's own dialogs and the default locale to the
// language, at once: every window gets a LanguageChange event. Works before
// there is an application too (the command line's help); called again once
// there is one, it hands the same translations to it.
void SetLanguage(TLanguage language);
TLanguage Language();

// A text of the table in the language set last.
QString Tr(const char* text);
// The status strip's labels in the language set last.
TStripLabels StripLabels();
// A text with its values, in the language set last.
QString Shown(const TText& text);

// "cs", "en": how the settings and the runner's command line name them.
std::string LanguageCode(TLanguage language);
std::optional<TLanguage> LanguageFromCode(const std::string& code);
// For a first start: Czech on a Czech or Slovak desktop, English elsewhere.
TLanguage DesktopLanguage(const QLocale& desktop);
