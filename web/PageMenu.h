#pragma once

#include <string>

class TGame;

// The game's menu as the page's bar shows it now, as JSON, from the window's own model:
// each item's name, parent, kind ("submenu", "command", "sound", "separator"),
// caption (an "&" before its access key), short cut ("F2", "Ctrl+Q"), whether
// it is drawn bold and whether it is checked. The pause item and the slots
// say what they would say in the window at this moment. After them the page's
// own items, which the page runs itself (kind "fullscreen", "language" with its
// value, "volume" with its value and the line it confirms with, "mute",
// "help", "ghost", "world" for the world table's settings), as the window
// has its own beside the game's. Before the game has started (no game) every
// item has the caption it always has.
std::string PageMenu(const TGame* game);
