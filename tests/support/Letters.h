#pragma once

#include <QString>
#include <algorithm>

namespace test {

// Letters Czech has and English does not: a text with one is not English.
inline bool HasCzechLetters(const QString& text) {
  static const QString czech = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
  return std::any_of(text.begin(), text.end(), [](QChar c) { return czech.contains(c); });
}

}  // namespace test
