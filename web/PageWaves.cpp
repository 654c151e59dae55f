#include "web/PageWaves.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/PackedWave.h"

void UnpackPageWaves(const std::filesystem::path& sounds) {
  std::error_code error;
  std::vector<std::filesystem::path> packed;
  for (const auto& entry : std::filesystem::directory_iterator(sounds, error))
    if (entry.path().extension() == ".packed") packed.push_back(entry.path());
  for (const auto& path : packed) {
    std::vector<std::uint8_t> bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(path, error);
    const auto wave = UnpackWave(bytes);
    if (!wave) continue;
    std::ofstream out(std::filesystem::path(path).replace_extension(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(wave->data()), std::streamsize(wave->size()));
  }
}
