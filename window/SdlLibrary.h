#pragma once

#include <SDL.h>

// SDL brings the sound servers' and codecs' libraries with it, and loading them
// all takes longer than drawing the first frame. So the game does not link it:
// it loads it itself, once that frame is on the screen.
#define HLTAVEC_SDL_FUNCTIONS(X) \
  X(BuildAudioCVT)               \
  X(CloseAudioDevice)            \
  X(ConvertAudio)                \
  X(FlushEvents)                 \
  X(FreeWAV)                     \
  X(GameControllerClose)         \
  X(GameControllerGetAxis)       \
  X(GameControllerGetJoystick)   \
  X(GameControllerOpen)          \
  X(GetCurrentAudioDriver)       \
  X(GetQueuedAudioSize)          \
  X(InitSubSystem)               \
  X(IsGameController)            \
  X(JoystickClose)               \
  X(JoystickGetAxis)             \
  X(JoystickInstanceID)          \
  X(JoystickOpen)                \
  X(LoadWAV_RW)                  \
  X(OpenAudioDevice)             \
  X(PauseAudioDevice)            \
  X(PeepEvents)                  \
  X(PumpEvents)                  \
  X(QueueAudio)                  \
  X(QuitSubSystem)               \
  X(RWFromConstMem)              \
  X(SetHint)

// The SDL functions the window uses, named without their SDL_ prefix.
struct TSdlLibrary {
#define HLTAVEC_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
  HLTAVEC_SDL_FUNCTIONS(HLTAVEC_SDL_MEMBER)
#undef HLTAVEC_SDL_MEMBER
};

// Loads SDL at the first call. nullptr when it cannot be loaded: the game is
// then silent and reads no controllers.
const TSdlLibrary* Sdl();
