#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/Errors.h"

// A file larger than its kind may be: the game handles it like a damaged one.
class EFileTooLarge : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

// Reads a whole regular file of at most cap bytes. Raises EInOutError when it is
// missing, cannot be read or is no regular file (a FIFO, a device, a folder: it is
// never waited on), and EFileTooLarge when it holds more than cap bytes.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, std::size_t cap);

// Writes a whole file so that a failure leaves the old one intact, and what it
// reports written survives a power cut: the bytes go to a new file of its own
// beside the old one, reach the disk, and only then replace it; the folder is
// synced after. A symbolic link is written through to its target and stays a
// link. A file the player may not write, or one that is no regular file, is
// refused, and a replaced file keeps its permissions. Raises EInOutError naming
// path as given.
void ReplaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// What a file holds now (nullopt when it is missing or cannot be read as its
// kind) becomes what is to be written, or nullopt to leave it as it is.
using TFileChange = std::function<std::optional<std::vector<std::uint8_t>>(
    const std::optional<std::vector<std::uint8_t>>& current)>;

// Reads, changes and replaces a file as one step that no other copy of the game
// comes between: it holds its folder's lock meanwhile. Returns what was written.
// Raises EInOutError as ReplaceFile does, and when the folder cannot be locked.
std::optional<std::vector<std::uint8_t>> UpdateFile(const std::filesystem::path& path,
                                                    std::size_t cap, const TFileChange& change);

// Where the game keeps the files it reads and writes while it plays (the maps,
// the table, the saves): the disk, or memory for a game that may touch no file
// (one the server plays back to judge it). Each call raises as the function of
// the same name above does.
class TFileStore {
 public:
  virtual ~TFileStore() = default;
  virtual std::vector<std::uint8_t> Read(const std::filesystem::path& path,
                                         std::size_t cap) const = 0;
  virtual bool IsFile(const std::filesystem::path& path) const = 0;
  virtual void Replace(const std::filesystem::path& path,
                       const std::vector<std::uint8_t>& bytes) = 0;
  virtual std::optional<std::vector<std::uint8_t>> Update(const std::filesystem::path& path,
                                                          std::size_t cap,
                                                          const TFileChange& change) = 0;
};

// The disk, through the functions above; it keeps nothing of its own.
TFileStore& DiskFiles();

// A file that only grows, as a replay does while its game is played: made new,
// never over another file, each piece added whole or not at all, and on the
// disk when synced. While it is open it is locked, so that every copy of the
// game can tell it is being written (IsBeingWritten).
class TGrowingFile {
 public:
  // Raises EFileNotCreated when path is there already or cannot be made.
  explicit TGrowingFile(const std::filesystem::path& path);
  ~TGrowingFile();
  TGrowingFile(const TGrowingFile&) = delete;
  TGrowingFile& operator=(const TGrowingFile&) = delete;

  // False when the disk took less than all of it (errno tells why); the file
  // then holds what it held before.
  bool Append(const std::string& text);
  // What was added reaches the disk, and the first time the file's name in its
  // folder too. False when it could not.
  bool Sync();
  std::size_t Size() const { return size_; }
  // The file is closed and gone.
  void Remove();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::size_t size_ = 0;
  bool named_ = false;  // its folder was synced after it was made
};

// A new file that could not be made: there is one already, or why not.
class EFileNotCreated : public EInOutError {
 public:
  EFileNotCreated(const TText& message, const char* why, bool exists)
      : EInOutError(message), why_(why), exists_(exists) {}
  const char* Why() const { return why_; }  // one of the texts' reasons ("disk je plný")
  bool Exists() const { return exists_; }

 private:
  const char* why_;
  bool exists_;
};

// A copy of the game, this one or another, has this file open as a TGrowingFile.
bool IsBeingWritten(const std::filesystem::path& path);

// Removes what killed copies of the game left in folder while they replaced a
// file: ".NAME.PID.N.new" of a process that no longer runs. Run at start-up;
// a leftover of a copy that still runs may be its write in progress and stays.
void RemoveLeftovers(const std::filesystem::path& folder);

// For tests: writes fail after this many bytes (a full disk); nullopt writes normally.
void SimulateFullDiskAfter(std::optional<std::size_t> bytes);
