#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reads at most maxBytes of a file; raises EInOutError when it cannot be opened or read.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path,
                                        std::size_t maxBytes = SIZE_MAX);

// Writes a whole file so that a failure leaves the old one intact: the bytes go to a
// new file beside it, which replaces the old one only once it is complete. Raises
// EInOutError naming the file. A file the player may not write is refused, and
// a replaced file keeps its permissions.
void ReplaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// For tests: writes fail after this many bytes (a full disk); nullopt writes normally.
void SimulateFullDiskAfter(std::optional<std::size_t> bytes);
