#include "tools/server/loadgen/LoadReplays.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::string_view kDateLine = "# date: ";
constexpr std::string_view kScoreLine = "# final score: ";
// Each run's dates start a day after the one before, from this moment.
constexpr std::int64_t kFirstDate = 1'798'761'600;  // 2027-01-01 00:00:00 UTC

std::string DateOf(std::int64_t run, std::int64_t index) {
  const std::time_t at = kFirstDate + run * 86'400 + index;
  std::tm utc{};
  gmtime_r(&at, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The first line that plays (not a "#" line).
std::size_t FirstPlayedLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].starts_with('#')) return i;
  return lines.size();
}

ELoadKind KindOf(std::int64_t index, const THostileShare& hostile) {
  // Spread evenly: submission i is hostile when the share's count steps up at i.
  const auto hostileBefore = [&](std::int64_t i) { return i * hostile.PerHundred / 100; };
  if (hostile.Kinds.empty() || hostileBefore(index + 1) == hostileBefore(index))
    return ELoadKind::Honest;
  return hostile.Kinds[static_cast<std::size_t>(hostileBefore(index)) % hostile.Kinds.size()];
}

}  // namespace

const char* LoadKindName(ELoadKind kind) {
  switch (kind) {
    case ELoadKind::Honest:
      return "honest";
    case ELoadKind::RaisedClaim:
      return "raised-claim";
    case ELoadKind::BadSignature:
      return "bad-signature";
    case ELoadKind::Damaged:
      return "damaged";
    case ELoadKind::Shot:
      return "shot";
  }
  return "?";
}

const std::vector<ELoadKind>& HostileKinds() {
  static const std::vector<ELoadKind> kinds = {ELoadKind::BadSignature, ELoadKind::Damaged,
                                               ELoadKind::Shot, ELoadKind::RaisedClaim};
  return kinds;
}

std::optional<ELoadKind> LoadKindNamed(const std::string& name) {
  for (const ELoadKind kind : HostileKinds())
    if (name == LoadKindName(kind)) return kind;
  return std::nullopt;
}

std::vector<TLoadReplay> ReadLoadReplays(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<TLoadReplay> replays;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    TLoadReplay replay{std::string(std::istreambuf_iterator<char>(in), {}), std::nullopt};
    for (const auto& line : Lines(replay.Text))
      if (line.starts_with(kScoreLine)) replay.Score = std::stoll(line.substr(kScoreLine.size()));
    if (!replay.Score) throw std::runtime_error(file.string() + " has no \"# final score\" line");
    if (replay.Text.find(std::string("\n") + std::string(kDateLine)) == std::string::npos)
      throw std::runtime_error(file.string() + " has no \"# date\" line");
    replays.push_back(std::move(replay));
  }
  if (replays.empty()) throw std::runtime_error("no .replay file in " + folder.string());
  return replays;
}

TLoadSubmission MakeSubmission(const std::vector<TLoadReplay>& replays, std::int64_t run,
                               std::int64_t index, const THostileShare& hostile) {
  const TLoadReplay& source = replays[static_cast<std::size_t>(index) % replays.size()];
  TLoadSubmission s;
  s.Index = index;
  s.Kind = KindOf(index, hostile);
  std::vector<std::string> lines = Lines(source.Text);
  for (auto& line : lines)
    if (line.starts_with(kDateLine)) line = std::string(kDateLine) + DateOf(run, index);
  const std::size_t played = FirstPlayedLine(lines);
  switch (s.Kind) {
    case ELoadKind::Honest:
    case ELoadKind::BadSignature:
      s.ExpectedScore = s.Kind == ELoadKind::Honest ? source.Score : std::nullopt;
      s.Replay = Joined(lines);
      break;
    case ELoadKind::RaisedClaim:
      for (auto& line : lines)
        if (line.starts_with(kScoreLine))
          line = std::string(kScoreLine) + std::to_string(*source.Score + 1000);
      s.ExpectedScore = source.Score;
      s.Replay = Joined(lines);
      break;
    case ELoadKind::Damaged:
      lines.resize(std::max<std::size_t>(played + 1, lines.size() / 2));
      lines.back() = "wait 12x";
      s.Replay = Joined(lines);
      break;
    case ELoadKind::Shot:
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(played + 1, lines.size())),
                   "shot x.png");
      s.Replay = Joined(lines);
      break;
  }
  return s;
}
