#include "web/PageHelp.h"

#include <string>
#include <utility>
#include <vector>

#include "app/KeyBindings.h"
#include "core/text/Texts.h"
#include "view/Language.h"

namespace {

// The game's keys on the page: the player cannot change them here.
const std::vector<std::pair<std::string, TControl>> kControlKeys = {
    {"↑", TControl::Up},    {"↓", TControl::Down},   {"←", TControl::Left},
    {"→", TControl::Right}, {"F3", TControl::Pause}, {"F2", TControl::NewGame}};

}  // namespace

nlohmann::json PageHelp() {
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& [key, control] : kControlKeys) keys.push_back({key, Tr(ControlName(control))});
  keys.push_back({Tr(texts::kHelpClick), Tr(texts::kControlPause)});
  const std::pair<const char*, const char*> items[] = {{"F4", texts::kMenuOpen},
                                                       {"M", texts::kMenuMute},
                                                       {"F1", texts::kMenuHelp},
                                                       {"Ctrl+Q", texts::kMenuQuit}};
  for (const auto& [key, caption] : items) {
    std::string shown = Tr(caption);
    std::erase(shown, '&');
    keys.push_back({key, shown});
  }
  return {{"title", Tr(texts::kHelpTitle)},
          {"ok", Tr(texts::kOk)},
          {"sections",
           {{{"title", Tr(texts::kHelpKeyboard)}, {"rows", keys}},
            {{"title", Tr(texts::kPageTouchTitle)}, {"text", Tr(texts::kPageTouchHelp)}},
            {{"title", Tr(texts::kHelpPadTitle)}, {"text", Tr(texts::kHelpPad)}},
            {{"title", Tr(texts::kHelpRulesTitle)}, {"text", Tr(texts::kHelpRules)}}}}};
}
