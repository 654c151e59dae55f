#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>

// Plays a script as hltavec-headless does: start-up, then its lines until the
// end; dumps go to out, what went wrong to err. The runner's exit code.
int RunScript(const std::filesystem::path& exeDir, std::istream& input, std::ostream& out,
              std::ostream& err);

// Runs play, which plays a session; what went wrong goes to err as the runner
// reports it. The runner's exit code.
int ExitCodeOf(const std::function<void()>& play, std::ostream& out, std::ostream& err);
