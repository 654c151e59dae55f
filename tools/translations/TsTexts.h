#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// A translation source (.ts) read as lrelease compiles it and QTranslator then
// finds a text of one context with no disambiguation: each source with the
// translation it is shown in.
struct TTsTexts {
  std::vector<std::pair<QString, QString>> Texts;
  QString Error;  // the file's fault; no texts then
};

TTsTexts ReleasedTexts(const QString& tsFile, const QString& context);
