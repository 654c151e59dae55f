/*
 * Turns a TText into its final string: the pattern is translated, each value is shown by the same
 * rule, then Format joins them.
 */
#include "core/text/Text.h"

#include "core/text/Texts.h"

std::string TText::Shown(const TTranslate& translate) const {
  if (!fromTable_) return text_;
  const std::string pattern = translate ? translate(text_.c_str()) : text_;
  std::vector<std::string> values;
  for (const TText& value : values_) values.push_back(value.Shown(translate));
  return Format(pattern.c_str(), values);
}

std::string TText::Czech() const { return Shown(nullptr); }
