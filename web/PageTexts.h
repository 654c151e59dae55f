#pragma once

#include <nlohmann/json.hpp>

// The page's own words (its bar, its Files and Replays, its notices) in the
// language set last, by the names page's scripts ask for: {"files": "&Soubory", …}.
nlohmann::json PageTexts();
