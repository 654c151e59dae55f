// Writes the English of the table's texts into a C++ source, as lrelease and
// QTranslator would show them, so that the game speaks English without Qt.
// translations/hltavec_en.ts stays the file translators edit.
//
//   hltavec-translations INPUT.ts OUTPUT.cpp
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "tools/translations/TsTexts.h"

namespace {

// The context lupdate gives the table's texts: their namespace.
constexpr const char* kContext = "texts";

// A C++ string literal of the text's UTF-8: printable ASCII as it is, every
// other byte as three octal digits, which no following digit can lengthen.
QByteArray Literal(const QString& text) {
  QByteArray literal = "\"";
  for (const char c : text.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\')
      literal += '\\' + QByteArray(1, c);
    else if (byte >= 0x20 && byte < 0x7F)
      literal += c;
    else
      literal += QByteArray("\\") + QByteArray::number(byte, 8).rightJustified(3, '0');
  }
  return literal + '"';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: hltavec-translations INPUT.ts OUTPUT.cpp\n", stderr);
    return 2;
  }
  const TTsTexts english = ReleasedTexts(QString::fromLocal8Bit(argv[1]), kContext);
  if (!english.Error.isEmpty()) {
    std::fprintf(stderr, "hltavec-translations: %s\n", qPrintable(english.Error));
    return 1;
  }
  QByteArray source =
      "// Made by hltavec-translations from translations/hltavec_en.ts; edit that file.\n"
      "#include \"view/EnglishTexts.h\"\n\n";
  if (english.Texts.empty()) {
    // An array of no elements is no C++.
    source += "std::span<const TTranslation> EnglishTexts() { return {}; }\n";
  } else {
    source += "namespace {\n\nconstexpr TTranslation kEnglish[] = {\n";
    for (const auto& [czech, translation] : english.Texts)
      source += "    {" + Literal(czech) + ",\n     " + Literal(translation) + "},\n";
    source +=
        "};\n\n}  // namespace\n\n"
        "std::span<const TTranslation> EnglishTexts() { return kEnglish; }\n";
  }
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
    std::fprintf(stderr, "hltavec-translations: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
