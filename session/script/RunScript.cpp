#include "session/script/RunScript.h"

#include <exception>
#include <ostream>

#include "session/script/Session.h"
#include "view/Language.h"
#include "view/Startup.h"

int RunScript(const std::filesystem::path& exeDir, std::istream& input, std::ostream& out,
              std::ostream& err, const std::string& shot, const std::vector<std::string>& first) {
  return ExitCodeOf(
      [&] {
        HeadlessSession session(exeDir, &out);
        session.ShotAtEnd(shot);
        session.Queue(first);
        session.RunFrom(input);
      },
      out, err);
}

int ExitCodeOf(const std::function<void()>& play, std::ostream& out, std::ostream& err) {
  try {
    play();
  } catch (const EStartupError& error) {
    err << Shown(error.Message()) << std::endl;
    return kStartupFailed;
  } catch (const ScriptError& error) {
    out.flush();
    err << "line " << error.line << ": " << error.message << std::endl;
    return 2;
  } catch (const std::exception& error) {
    err << error.what() << std::endl;
    return 1;
  }
  return 0;
}
