/*
 * Converts between the UTF-8 the game works in and the Windows-1250 bytes its files store, using
 * one table both ways: by index to decode a byte, by a search to encode a character. Utf8ToCp1250
 * is all or nothing; IsCp1250Character and Utf8ToCp1250Storable build on it, the latter writing
 * '?' for a piece it refuses. Utf8Length and Utf8Prefix only look for bytes that start a
 * character, so they agree with each other but do not check that the text is well formed.
 */
#include "core/text/Codepage.h"

#include <array>

namespace {

// The characters of bytes 0x80 to 0xFF; 0 where Windows-1250 has none. The
// lower half is ASCII. A table of our own rather than iconv: the browser's C
// library would bring every East Asian code page along with it.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The character of one well-formed UTF-8 sequence at text[i], moving i past
// it; nullopt for a malformed one (overlong, a surrogate, cut short, too large).
std::optional<char32_t> DecodeOne(const std::string& text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // The leading one bits give the length: 0xC5 >> 5 is 6, so two bytes. A continuation byte in the
  // lead's place matches none of the tests and gives 0.
  const int length = lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
  if (length == 0) return std::nullopt;
  // The mask drops the length bits. For 0xC5 0xA1 it leaves 5, and the loop makes 5 << 6 | 0x21 =
  // 0x161.
  char32_t code = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k, ++i) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      return std::nullopt;
    code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  // Indexed by length: a smaller code had a shorter form. 0xC0 0x80 decodes to 0, below 0x80, and
  // is refused.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return std::nullopt;
  return code;
}

// Code 0 leaves by the ASCII branch, so the zeros that mark gaps in the table can never match.
std::optional<char> EncodeOne(char32_t code) {
  if (code < 0x80) return char(code);
  for (std::size_t k = 0; k < kUpperHalf.size(); ++k)
    if (kUpperHalf[k] == code) return char(0x80 + k);
  return std::nullopt;
}

}  // namespace

std::string Cp1250ToUtf8(const std::string& bytes) {
  // Five bytes of Windows-1250 have no character; they are shown as the
  // replacement character, which a file written back stores as '?'.
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t code = byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
    // Zero means a gap in the table, except for byte 0, which is a character of its own.
    text += code != 0 || byte == 0 ? Utf8Encode(code) : kReplacementCharacter;
  }
  return text;
}

std::optional<std::string> Utf8ToCp1250(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> code = DecodeOne(text, i);
    const std::optional<char> byte = code ? EncodeOne(*code) : std::nullopt;
    if (!byte) return std::nullopt;
    bytes += *byte;
  }
  return bytes;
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
  // Control characters convert without trouble, so they have to be refused before the conversion
  // is tried.
  if (c < 0x20 || c == 0x7F) return false;
  auto bytes = Utf8ToCp1250(Utf8Encode(c));
  return bytes && bytes->size() == 1;
}

std::string Utf8ToCp1250Storable(const std::string& text, std::size_t maxBytes) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size() && bytes.size() < maxBytes;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Each round adds exactly one byte, which keeps maxBytes exact. A sequence cut short at the
    // end is clamped by substr and becomes one '?'.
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
      // Cuts where the next character starts, so a sequence is never split.
      if (n == maxChars) return text.substr(0, i);
      ++n;
    }
  }
  return text;
}
