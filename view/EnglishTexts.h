#pragma once

#include <span>

// A text of the table and its English, both UTF-8.
struct TTranslation {
  const char* Source;
  const char* English;
};

// The English of the table's texts, made from translations/hltavec_en.ts when
// the game is built (tools/translations); a text missing here shows in Czech.
std::span<const TTranslation> EnglishTexts();
