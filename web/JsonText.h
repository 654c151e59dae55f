#pragma once

#include <string>
#include <string_view>

// JSON written by hand where the page's start-up waits for it: nlohmann's
// values cost milliseconds there, the first call most.
// Adds value to text as a JSON string, quoted and escaped.
void AppendJsonString(std::string& text, std::string_view value);
