#include "window/SdlLibrary.h"

#include <dlfcn.h>

namespace {

const TSdlLibrary* Load() {
  // A program that links SDL itself (the tests do) gets that same copy.
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static TSdlLibrary sdl;
  bool complete = true;
#define HLTAVEC_SDL_LOAD(name)                                                      \
  sdl.name = reinterpret_cast<decltype(&SDL_##name)>(dlsym(library, "SDL_" #name)); \
  complete = complete && sdl.name;
  HLTAVEC_SDL_FUNCTIONS(HLTAVEC_SDL_LOAD)
#undef HLTAVEC_SDL_LOAD
  // An SDL too old for one of them is no SDL for us; it stays loaded, as
  // unloading a library that started threads is never safe.
  return complete ? &sdl : nullptr;
}

}  // namespace

const TSdlLibrary* Sdl() {
  static const TSdlLibrary* const loaded = Load();
  return loaded;
}
