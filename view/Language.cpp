/*
 * Holds the one language setting the whole program shares and looks texts up in it. The Czech text
 * itself is the key, and English comes from a table built at the first lookup.
 */
#include "view/Language.h"

#include <string_view>
#include <unordered_map>

#include "core/text/Texts.h"
#include "view/EnglishTexts.h"

namespace {

TLanguage current = TLanguage::Czech;

const std::unordered_map<std::string_view, std::string_view>& English() {
  static const auto english = [] {
    std::unordered_map<std::string_view, std::string_view> table;
    // The table holds views, not copies, so the translations must outlive it. For a repeated
    // source text the first translation stays.
    for (const TTranslation& text : EnglishTexts()) table.emplace(text.Source, text.English);
    return table;
  }();
  return english;
}

}  // namespace

void SetLanguage(TLanguage language) { current = language; }

TLanguage Language() { return current; }

std::string Tr(const char* text) {
  if (current == TLanguage::English)
    if (const auto found = English().find(text); found != English().end())
      return std::string(found->second);
  // Reached for Czech, and for an English text without a translation, which then shows in Czech.
  return text;
}

TStripLabels StripLabels() {
  return {Tr(texts::kHolderLabel), Tr(texts::kRecordLabel), Tr(texts::kPointsLabel)};
}

std::string Shown(const TText& text) { return text.Shown(Tr); }

std::string LanguageCode(TLanguage language) {
  return language == TLanguage::English ? "en" : "cs";
}

std::optional<TLanguage> LanguageFromCode(const std::string& code) {
  if (code == "cs") return TLanguage::Czech;
  if (code == "en") return TLanguage::English;
  return std::nullopt;
}
