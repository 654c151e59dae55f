#pragma once

#include <QString>

#include "core/text/Text.h"
#include "view/Language.h"

class QLocale;

// Switches the game's texts (view/Language.h), Qt's own dialogs and the
// default locale to the language, at once: every window gets a LanguageChange
// event. Works before there is an application too (the command line's help);
// called again once there is one, it hands Qt's translation to it.
void SetWindowLanguage(TLanguage language);

// Tr and Shown for Qt's widgets.
QString QTr(const char* text);
QString QShown(const TText& text);

// For a first start: Czech on a Czech or Slovak desktop, English elsewhere.
TLanguage DesktopLanguage(const QLocale& desktop);
