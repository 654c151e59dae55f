#include "core/text/Codepage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

std::optional<std::string> Convert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::vector<char> out(in.size() * 4 + 4);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  std::size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // A C library may store what it cannot convert as a stand-in ('*' in musl,
  // the browser build's) and only count it: that is no conversion either.
  if (result != 0) return std::nullopt;
  return std::string(out.data(), dst);
}

}  // namespace

std::string Cp1250ToUtf8(const std::string& bytes) {
  // Five bytes of Windows-1250 have no character; they are shown as the
  // replacement character, which a file written back stores as '?'.
  std::string text;
  for (char c : bytes) {
    auto converted = Convert("UTF-8", "CP1250", std::string(1, c));
    text += converted ? *converted : kReplacementCharacter;
  }
  return text;
}

std::optional<std::string> Utf8ToCp1250(const std::string& text) {
  return Convert("CP1250", "UTF-8", text);
}

std::string Utf8Encode(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

bool IsCp1250Character(char32_t c) {
  if (c < 0x20 || c == 0x7F) return false;
  auto bytes = Utf8ToCp1250(Utf8Encode(c));
  return bytes && bytes->size() == 1;
}

std::string Utf8ToCp1250Storable(const std::string& text, std::size_t maxBytes) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size() && bytes.size() < maxBytes;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    auto converted = Utf8ToCp1250(text.substr(i, len));
    bytes += converted && converted->size() == 1 ? *converted : "?";
    i += len;
  }
  return bytes;
}

std::size_t Utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Utf8Prefix(const std::string& text, std::size_t maxChars) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (n == maxChars) return text.substr(0, i);
      ++n;
    }
  }
  return text;
}
