// Packs the game's sounds for the page (app/PackedWave.h): each wave given
// becomes FOLDER/NAME.packed, unpacked by the page when it starts.
//
//   hltavec-pack-waves FOLDER WAVE...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/PackedWave.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hltavec-pack-waves FOLDER WAVE...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<std::uint8_t> wave{std::istreambuf_iterator<char>(in), {}};
    if (!in.eof() && !in.good()) {
      std::fprintf(stderr, "hltavec-pack-waves: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<std::uint8_t> packed = PackWave(wave);
    if (UnpackWave(packed) != wave) {
      std::fprintf(stderr, "hltavec-pack-waves: %s does not unpack as it was\n", argv[i]);
      return 1;
    }
    const auto name = folder / (std::filesystem::path(argv[i]).filename().string() + ".packed");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "hltavec-pack-waves: cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
