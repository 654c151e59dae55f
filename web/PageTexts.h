#pragma once

#include <string>

// The page's own words (its bar, its Files and Replays, its notices) in the
// language set last, by the names page's scripts ask for, as JSON:
// {"files": "&Soubory", …}.
std::string PageTexts();
