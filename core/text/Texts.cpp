/*
 * Fills %1 to %9 in one pass from left to right; a placeholder without a value stays in the text
 * as written.
 */
#include "core/text/Texts.h"

#include <vector>

std::string Format(const char* text, const std::vector<std::string>& value) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    const std::size_t n = c[0] == '%' && c[1] >= '1' && c[1] <= '9' ? std::size_t(c[1] - '1') : 0;
    if (c[0] == '%' && c[1] >= '1' && c[1] <= '9' && n < value.size()) {
      out += value[n];
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}
