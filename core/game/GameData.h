#pragma once

#include "core/Errors.h"

// The game could not start: a file it needs is missing or damaged.
class EStartupError : public EGameError {
 public:
  using EGameError::EGameError;
};

// The files the game reads before it starts, each step as whoever shows the
// game keeps pictures and sounds. A step raises the file's error; the game
// decides the order and what an error means.
class TGameData {
 public:
  virtual ~TGameData() = default;
  virtual void LoadDecorations() = 0;
  // False when there is no cursor to read: the game goes on with a message.
  virtual bool LoadCursor() = 0;
  virtual void LoadLifeIcon() = 0;
  virtual void LoadHero() = 0;
  virtual void LoadSounds() = 0;
  virtual void LoadRobots() = 0;
  virtual void LoadTiles() = 0;
  // The game was started from another folder than its own, where the pictures
  // read from the working directory are not.
  virtual bool StartedElsewhere() const = 0;
};
