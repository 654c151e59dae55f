#pragma once

// The game's single global instances, shared by every part of the game.

namespace platform {
class TImage;
}

class TWokno;
class TTabulkaNej;
class TRekord;
class TAbout;
class TWorld;
class TRoboti;
class THltavec;

extern TWokno* Wokno;
extern TTabulkaNej* TabulkaNej;
extern TRekord* Rekord;
extern TAbout* About;
extern TWorld* World;
extern TRoboti* Roboti;
extern THltavec* Hero;
// Indexed 1 to 4; slot 0 is unused.
extern platform::TImage* LifeIcons[5];
