#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The game keeps text in UTF-8; files that store names use Windows-1250.
// The five bytes Windows-1250 leaves undefined read as U+FFFD.
std::string Cp1250ToUtf8(const std::string& bytes);
inline constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";
// nullopt when the text holds a character that Windows-1250 cannot store.
std::optional<std::string> Utf8ToCp1250(const std::string& text);
bool IsCp1250Character(char32_t c);
// Windows-1250 bytes of a UTF-8 text, at most maxBytes; a character that
// Windows-1250 cannot store becomes '?', one byte.
std::string Utf8ToCp1250Storable(const std::string& text, std::size_t maxBytes = SIZE_MAX);
// The first maxChars characters of a UTF-8 text.
std::string Utf8Prefix(const std::string& text, std::size_t maxChars);
std::size_t Utf8Length(const std::string& text);
std::string Utf8Encode(char32_t c);
