#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// Plays a script as hltavec-headless does: start-up, then its lines until the
// end (first: lines already read from it); dumps go to out, what went wrong to
// err. With a shot file, the picture at the end goes there
// (HeadlessSession::ShotAtEnd). The runner's exit code.
int RunScript(const std::filesystem::path& exeDir, std::istream& input, std::ostream& out,
              std::ostream& err, const std::string& shot = {},
              const std::vector<std::string>& first = {});

// Runs play, which plays a session; what went wrong goes to err as the runner
// reports it. The runner's exit code.
int ExitCodeOf(const std::function<void()>& play, std::ostream& out, std::ostream& err);
