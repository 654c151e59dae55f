#pragma once

#include <string>
#include <string_view>

// For JSON written by hand where the page's start-up waits for it (the menu,
// the page's words): nlohmann's values cost milliseconds there, the first call
// most.

// Adds value to text as a JSON string, quoted and escaped.
void AppendJsonString(std::string& text, std::string_view value);
