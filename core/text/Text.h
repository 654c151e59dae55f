#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A text for the player, kept as the table's pattern and its values until it is
// shown, so that the window and the runner can show it in the player's
// language. A const char* is one of the table's texts (translated when shown);
// a std::string is a value shown as it is (a file name, a number).
class TText {
 public:
  TText() = default;
  TText(const char* text) : text_(text ? text : ""), fromTable_(true) {}
  TText(std::string value) : text_(std::move(value)) {}
  TText(const char* pattern, std::initializer_list<TText> values)
      : text_(pattern), fromTable_(true), values_(values) {}

  // translate gives the table's text in the player's language, as UTF-8.
  using TTranslate = std::function<std::string(const char* text)>;
  std::string Shown(const TTranslate& translate) const;
  // As the table has it.
  std::string Czech() const;
  bool Empty() const { return text_.empty() && values_.empty(); }

 private:
  std::string text_;
  bool fromTable_ = false;
  std::vector<TText> values_;
};
