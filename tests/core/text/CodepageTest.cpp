// Windows-1250 by the game's own table against the C library's iconv, which
// the game used before: every character, every byte, and malformed UTF-8.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text/Codepage.h"

namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() { iconv_close(cd_); }
  std::optional<std::string> operator()(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> out(in.size() * 4 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    char* dst = out.data();
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != 0) return std::nullopt;
    return std::string(out.data(), dst);
  }

 private:
  iconv_t cd_;
};

TEST(Codepage, EveryCharacterIsStoredAsIconvStoresIt) {
  Iconv toCp1250("CP1250", "UTF-8");
  int storable = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    const std::string text = Utf8Encode(code);
    std::optional<std::string> expected = toCp1250(text);
    // glibc drops Unicode's tag characters without a word; a name here is
    // refused rather than stored without them, as musl's iconv had it.
    if (code >= 0xE0000 && code <= 0xE007F && expected == "") expected.reset();
    ASSERT_EQ(Utf8ToCp1250(text), expected) << std::hex << std::uint32_t(code);
    ASSERT_EQ(IsCp1250Character(code), expected && code >= 0x20 && code != 0x7F)
        << std::hex << std::uint32_t(code);
    storable += expected.has_value();
  }
  EXPECT_EQ(storable, 256 - 5);
}

TEST(Codepage, EveryByteReadsAsIconvReadsIt) {
  Iconv toUtf8("UTF-8", "CP1250");
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, char(byte));
    EXPECT_EQ(Cp1250ToUtf8(one), toUtf8(one).value_or(kReplacementCharacter)) << byte;
  }
  std::string all;
  for (int byte = 255; byte >= 0; --byte) all += char(byte);
  EXPECT_EQ(Utf8ToCp1250Storable(Cp1250ToUtf8(all)).size(), all.size());
}

TEST(Codepage, MalformedTextIsRefusedAsByIconv) {
  Iconv toCp1250("CP1250", "UTF-8");
  const std::vector<std::string> texts = {
      "",
      "Šárka Příliš",
      "\x80",
      "\xBF",
      "\xC5",
      "Pepa\xC5",
      "\xC5\xA0\xC5",
      "\xC0\x80",
      "\xC1\x81",
      "\xE0\x80\x80",
      "\xE0\x81\x81",
      "\xF0\x80\x80\x80",
      "\xF4\x90\x80\x80",
      "\xED\xA0\x80",
      "\xE2\x82",
      "\xE2\x82\xAC\xE2",
      "\xF8\x88\x80\x80\x80",
      "\xFE",
      "\xFF",
      "\xC5\x41",
      std::string("A\0B", 3),
  };
  for (const std::string& text : texts) EXPECT_EQ(Utf8ToCp1250(text), toCp1250(text)) << text;
}

}  // namespace
