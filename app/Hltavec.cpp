/*
 * Gives the shared global pointers their storage, all null at first.
 */
#include "app/Hltavec.h"

TWokno* Wokno = nullptr;
TTabulkaNej* TabulkaNej = nullptr;
TRekord* Rekord = nullptr;
TAbout* About = nullptr;
TWorld* World = nullptr;
TRoboti* Roboti = nullptr;
THltavec* Hero = nullptr;
platform::TImage* LifeIcons[5] = {};
