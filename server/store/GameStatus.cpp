#include "server/store/GameStatus.h"

std::string_view StatusName(EGameStatus status) {
  switch (status) {
    case EGameStatus::Queued:
      return "queued";
    case EGameStatus::Verified:
      return "verified";
    case EGameStatus::Refused:
      return "refused";
  }
  return "queued";
}

std::optional<EGameStatus> StatusFromName(std::string_view name) {
  for (const EGameStatus status :
       {EGameStatus::Queued, EGameStatus::Verified, EGameStatus::Refused})
    if (StatusName(status) == name) return status;
  return std::nullopt;
}
