#include "web/PageWaves.h"

#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "app/PackedWave.h"
#include "core/Errors.h"
#include "core/files/Files.h"

void UnpackPageWaves(const std::filesystem::path& sounds) {
  std::error_code error;
  std::vector<std::filesystem::path> packed;
  for (const auto& entry : std::filesystem::directory_iterator(sounds, error))
    if (entry.path().extension() == ".packed") packed.push_back(entry.path());
  for (const auto& path : packed) {
    std::optional<std::vector<std::uint8_t>> wave;
    try {
      wave = UnpackWave(ReadWholeFile(path, 1 << 24));
    } catch (const EInOutError&) {
    }
    std::filesystem::remove(path, error);
    if (!wave) continue;
    // In one write: the page's streams would hand the file system a piece at a time.
    if (std::FILE* out =
            std::fopen(std::filesystem::path(path).replace_extension().c_str(), "wb")) {
      std::fwrite(wave->data(), 1, wave->size(), out);
      std::fclose(out);
    }
  }
}
