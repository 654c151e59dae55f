#include "session/replay/ReplayFile.h"

#include <algorithm>
#include <fstream>  // IWYU pragma: keep (std::ofstream; the tool mixes up the stream headers)
#include <stdexcept>

#include "core/files/Files.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// "# key: value" → value, when the line has that key.
std::optional<std::string> Field(const std::string& line, const std::string& key) {
  const std::string prefix = "# " + key + ": ";
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  return line.substr(prefix.size());
}

// A refusal that names the line of the replay it is about (counted from 1).
[[noreturn]] void RefuseLine(std::size_t index, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(index + 1) + ": " + why);
}

std::optional<std::vector<std::uint8_t>> FileField(const std::string& value, const char* what,
                                                   std::size_t index) {
  if (value == "none") return std::nullopt;
  auto bytes = DecodeBase64(value);
  if (!bytes) RefuseLine(index, std::string("the replay's ") + what + " is damaged");
  return bytes;
}

// "# rules: N": a whole number from 1; anything else is no version of the rules.
int RulesField(const std::string& value, std::size_t index) {
  if (value.empty() || value.size() > 6 || value[0] == '0' ||
      value.find_first_not_of("0123456789") != std::string::npos)
    RefuseLine(index, "it names no version of the rules");
  return std::stoi(value);
}

// The components of a path as the replay writes it, "/" between them.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts(1);
  for (const char c : path)
    if (c == '/')
      parts.emplace_back();
    else
      parts.back() += c;
  return parts;
}

// A map's name that could point anywhere but at a file of its own in the
// folder it is staged in.
bool StrayMapName(const std::string& name) {
  const std::vector<std::string> parts = Components(name);
  return name.find('\0') != std::string::npos || name.find('\n') != std::string::npos ||
         parts.back().empty() || parts.back() == "." ||
         std::find(parts.begin(), parts.end(), "..") != parts.end();
}

// The start map names a file of the game folder, never one outside it.
bool OutsideGameFolder(const std::string& path) {
  const std::vector<std::string> parts = Components(path);
  return path.find('\0') != std::string::npos || (!path.empty() && path[0] == '/') ||
         std::find(parts.begin(), parts.end(), "..") != parts.end();
}

}  // namespace

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n = std::uint32_t(bytes[i]) << 16 |
                            (i + 1 < bytes.size() ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                            (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    text += kAlphabet[n >> 18 & 63];
    text += kAlphabet[n >> 12 & 63];
    text += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint32_t n = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      // Only at the end, and at most two.
      if (i + 2 < text.size() || ++padding > 2) return std::nullopt;
      continue;
    }
    if (padding) return std::nullopt;
    const char* found = c ? std::char_traits<char>::find(kAlphabet, 64, c) : nullptr;
    if (!found) return std::nullopt;
    n = n << 6 | std::uint32_t(found - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(std::uint8_t(n >> bits));
    }
  }
  return bytes;
}

std::string ReadReplayFile(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file, kReplayFileCap);
  return {bytes.begin(), bytes.end()};
}

bool IsReplay(const std::string& text) { return text.rfind(kReplayMark, 0) == 0; }

TReplay ParseReplay(const std::string& text) {
  if (!IsReplay(text)) throw std::runtime_error("this file is no replay of Hltavec");
  TReplay replay;
  replay.Lines.reserve(std::min<std::size_t>(
      std::size_t(std::count(text.begin(), text.end(), '\n')) + 1, kReplayMostLines));
  // Line by line as getline reads them, without a stream: a long replay is read often.
  std::size_t at = 0;
  const auto nextLine = [&text, &at](std::string& line) {
    if (at >= text.size()) return false;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    line.assign(text, at, end - at);
    at = end + 1;
    return true;
  };
  std::string line;
  nextLine(line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kReplayMark)
    throw std::runtime_error("this replay is of a version the game cannot play");
  replay.Lines.push_back(kReplayMark);
  bool inHeader = true;
  std::optional<TReplay::TMap> pendingMap;
  while (nextLine(line)) {
    if (replay.Lines.size() >= kReplayMostLines)
      throw std::runtime_error("it has more than " + std::to_string(kReplayMostLines) +
                               " lines, more than the game records of any run");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t index = replay.Lines.size();
    if (inHeader && line.rfind("# ", 0) == 0 && line.rfind("# map ", 0) != 0) {
      TReplayHeader& h = replay.Header;
      if (auto v = Field(line, "date")) h.Date = *v;
      if (auto v = Field(line, "version")) h.Version = *v;
      if (auto v = Field(line, "rules")) h.Rules = RulesField(*v, index);
      if (auto v = Field(line, "language")) h.Language = *v;
      if (auto v = Field(line, "start map")) {
        if (OutsideGameFolder(*v))
          RefuseLine(index, "it starts from " + *v + ", which is no map of the game folder");
        h.StartMap = *v;
      }
      if (auto v = Field(line, "table")) h.Table = FileField(*v, "high-score table", index);
      if (auto v = Field(line, "saves")) h.Saves = FileField(*v, "saved games", index);
      replay.Lines.push_back(line);
      continue;
    }
    inHeader = false;
    if (auto v = line.rfind("# ", 0) == 0 ? Field(line, "final score") : std::nullopt) {
      try {
        replay.Header.FinalScore = std::stoi(*v);
      } catch (const std::exception&) {
      }
    }
    if (line.rfind("# map ", 0) == 0) {
      const std::size_t colon = line.rfind(": ");
      auto bytes = colon == std::string::npos ? std::nullopt : DecodeBase64(line.substr(colon + 2));
      if (!bytes) RefuseLine(index, "the replay's map is damaged");
      const std::string name = line.substr(6, colon - 6);
      if (StrayMapName(name))
        RefuseLine(index, "it names a map " + name + ", which is no file name");
      pendingMap = TReplay::TMap{name, std::move(*bytes), 0};
    } else if (line.rfind("open ", 0) == 0 || line.rfind("play ", 0) == 0) {
      // An opened or played map comes with the line before it; such a line
      // without its map is no line of a replay (TStagedReplay refuses it).
      if (pendingMap && pendingMap->Path == line.substr(5)) {
        if (replay.Maps.size() >= kReplayMostMaps)
          RefuseLine(index, "it opens more than " + std::to_string(kReplayMostMaps) + " maps");
        pendingMap->Line = index;
        replay.Maps.push_back(std::move(*pendingMap));
      }
      pendingMap.reset();
    }
    replay.Lines.push_back(line);
  }
  if (replay.Header.Language != "cs" && replay.Header.Language != "en")
    throw std::runtime_error("the replay names no language of the game");
  return replay;
}

std::string ReplayHeaderText(const TReplayHeader& h) {
  auto file = [](const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? EncodeBase64(*bytes) : std::string("none");
  };
  return std::string(kReplayMark) + "\n# date: " + h.Date + "\n# version: " + h.Version +
         (h.Rules ? "\n# rules: " + std::to_string(*h.Rules) : std::string()) +
         "\n# language: " + h.Language + "\n# start map: " + h.StartMap +
         "\n# table: " + file(h.Table) + "\n# saves: " + file(h.Saves) + "\n";
}

std::string ReplayMapLine(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return "# map " + path + ": " + EncodeBase64(bytes);
}

std::string CarriedMapName(const std::string& path) { return Components(path).back(); }

namespace {

// A file of the staging folder: made there for this run and gone with it, so
// nothing to keep through a power cut.
void WriteStaged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string() + " to play it from");
}

}  // namespace

std::vector<std::string> StageReplay(const TReplay& replay, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder / "sources");
  if (replay.Header.Table) WriteStaged(folder / "sources/HiScore.dat", *replay.Header.Table);
  if (replay.Header.Saves) WriteStaged(folder / "sources/saves.sav", *replay.Header.Saves);
  std::vector<std::string> lines = replay.Lines;
  for (std::size_t n = 0; n < replay.Maps.size(); ++n) {
    const TReplay::TMap& map = replay.Maps[n];
    // Each its own folder: the same name may hold another map later.
    const fs::path staged = folder / "maps" / std::to_string(n) / CarriedMapName(map.Path);
    fs::create_directories(staged.parent_path());
    WriteStaged(staged, map.Bytes);
    // "open " or "play ", as the line has it.
    lines[map.Line] = lines[map.Line].substr(0, 5) + staged.generic_string();
  }
  return lines;
}
