#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/files/Files.h"

// The game's files kept in memory for one playback: what it reads is put here
// first, what it writes stays here, and nothing reaches a disk.
class TMemoryFiles : public TFileStore {
 public:
  void Put(const std::filesystem::path& path, std::vector<std::uint8_t> bytes);
  // Bytes held, for a limit on what a playback may make the judge keep.
  std::size_t Held() const { return held_; }

  std::vector<std::uint8_t> Read(const std::filesystem::path& path, std::size_t cap) const override;
  bool IsFile(const std::filesystem::path& path) const override;
  void Replace(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) override;
  std::optional<std::vector<std::uint8_t>> Update(const std::filesystem::path& path,
                                                  std::size_t cap,
                                                  const TFileChange& change) override;

 private:
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::size_t held_ = 0;
};
