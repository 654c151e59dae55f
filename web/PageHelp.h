#pragma once

#include <nlohmann/json.hpp>

// The help as the page shows it (F1, Info → Help, the bar's "?"), in the
// language set last: {title, ok, sections: [{title, rows: [[key, what]]} or
// {title, text}]}. The keys are the page's, which are the game's own, then
// the swipes and taps, the controller and the rules.
nlohmann::json PageHelp();
