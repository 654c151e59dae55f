#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "view/Language.h"

// Plays input as hltavec-headless plays its script, and decides which it is: a
// replay, known by its first line, is read whole (up to the size of the
// largest replay file) and played as RunReplay plays it; anything else is a
// script, run line by line as it arrives in language (Czech unless given), as
// RunScript runs it. The runner's exit code.
int RunScriptOrReplay(const std::filesystem::path& exeDir, std::istream& input,
                      std::optional<TLanguage> language, std::ostream& out, std::ostream& err,
                      const std::string& shot = {});
