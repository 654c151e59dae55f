#include "core/files/Files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "core/Errors.h"
#include "core/text/Texts.h"
namespace {
std::optional<std::size_t> fullDiskAfter;
}

void SimulateFullDiskAfter(std::optional<std::size_t> bytes) { fullDiskAfter = bytes; }

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(path, ec))
    throw EInOutError(TText(texts::kCannotOpenFile, {path.generic_string()}));
  std::vector<std::uint8_t> bytes;
  char buffer[65536];
  while (bytes.size() < maxBytes) {
    std::size_t want = std::min<std::size_t>(sizeof buffer, maxBytes - bytes.size());
    in.read(buffer, std::streamsize(want));
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.gcount() < std::streamsize(want)) break;
  }
  if (in.bad()) throw EInOutError(TText(texts::kCannotReadFile, {path.generic_string()}));
  return bytes;
}

void ReplaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  auto fail = [&](const char* what) {
    throw EInOutError(TText(texts::kCannotWriteFile, {path.generic_string(), what}));
  };
  // Renaming over a file needs only a writable folder; a file the player may
  // not write must stay as it is all the same.
  std::error_code ec;
  const auto old = std::filesystem::status(path, ec);
  const bool replacing = !ec && std::filesystem::exists(old);
  if (replacing && access(path.c_str(), W_OK) != 0) fail(texts::kFileReadOnly);
  std::filesystem::path temp = path;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) fail(texts::kFileNotCreated);
    std::size_t count = bytes.size();
    if (fullDiskAfter && *fullDiskAfter < count) count = *fullDiskAfter;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(count));
    out.flush();
    if (!out || count < bytes.size()) {
      out.close();
      std::filesystem::remove(temp, ec);
      fail(texts::kDiskFull);
    }
  }
  // The new file keeps the old one's permissions.
  if (replacing) std::filesystem::permissions(temp, old.permissions(), ec);
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    fail(texts::kFileNotReplaced);
  }
}
