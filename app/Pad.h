#pragma once

#include <optional>
#include <string>

#include "core/game/Input.h"

// "UP", "START", … as the runner's scripts name them.
std::optional<TPadButton> PadButtonNamed(const std::string& name);
// The name a script gives the button.
const char* PadButtonName(TPadButton button);
