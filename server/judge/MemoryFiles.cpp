#include "server/judge/MemoryFiles.h"

#include "core/text/Texts.h"

namespace {

std::string Key(const std::filesystem::path& path) {
  return path.lexically_normal().generic_string();
}

}  // namespace

void TMemoryFiles::Put(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
  std::vector<std::uint8_t>& held = files_[Key(path)];
  held_ = held_ - held.size() + bytes.size();
  held = std::move(bytes);
}

// Missing and too large as the disk's functions say them, for the same handling.
std::vector<std::uint8_t> TMemoryFiles::Read(const std::filesystem::path& path,
                                             std::size_t cap) const {
  const auto found = files_.find(Key(path));
  if (found == files_.end())
    throw EInOutError(TText(texts::kCannotOpenFile, {path.generic_string()}));
  if (found->second.size() > cap)
    throw EFileTooLarge(TText(texts::kFileTooLarge, {path.generic_string()}));
  return found->second;
}

bool TMemoryFiles::IsFile(const std::filesystem::path& path) const {
  return files_.count(Key(path)) > 0;
}

void TMemoryFiles::Replace(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes) {
  Put(path, bytes);
}

std::optional<std::vector<std::uint8_t>> TMemoryFiles::Update(const std::filesystem::path& path,
                                                              std::size_t cap,
                                                              const TFileChange& change) {
  std::optional<std::vector<std::uint8_t>> current;
  if (const auto found = files_.find(Key(path));
      found != files_.end() && found->second.size() <= cap)
    current = found->second;
  std::optional<std::vector<std::uint8_t>> changed = change(current);
  if (changed) Put(path, *changed);
  return changed;
}
