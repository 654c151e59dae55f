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

// For tests: writes fail after this many bytes (a full disk); nullopt writes normally.
void SimulateFullDiskAfter(std::optional<std::size_t> bytes);
