// Renders the status strip's letters into a C++ source, as Qt draws them on
// this machine: every character a Windows-1250 name or a score can hold and
// U+FFFD, bold Liberation Sans at each height the strip's font shrinks to, at
// each 64th of a pixel the pen can stand on, with advances and kerning. The
// game draws from the tables and needs neither Qt nor the machine's fonts.
//
//   hltavec-glyphs OUTPUT.cpp
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/text/Codepage.h"
#include "picture/GlyphPacking.h"

namespace {

constexpr int kSmallest = 7, kLargest = 13;
// Every panel's text stands in rows 7 to 29, centred; the pen's whole pixel is
// kMargin pixels in, so that a letter reaching left of the pen is caught too.
constexpr int kTextTop = 7, kTextHeight = 23, kMargin = 16;
constexpr int kCanvasWidth = 64, kCanvasHeight = 40;

QFont StripFont(int size) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(size);
  font.setBold(true);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

std::vector<char32_t> Characters() {
  std::vector<char32_t> codes;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;
    const QString text = QString::fromStdString(Cp1250ToUtf8(std::string(1, char(byte))));
    const char32_t code = text.toUcs4().value(0);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

struct Shape {
  int From, Left, Top, Width, Height;
  std::vector<std::uint8_t> Coverage;
  bool SameAs(const Shape& other) const {
    return Left == other.Left && Top == other.Top && Width == other.Width &&
           Height == other.Height && Coverage == other.Coverage;
  }
};

// The letter as Qt draws it black on white with the pen at kMargin + sixtyfourths/64.
Shape Render(const QFont& font, const QString& letter, int sixtyfourths) {
  QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(kMargin + sixtyfourths / 64.0, kTextTop, kCanvasWidth, kTextHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, letter);
  }
  int left = kCanvasWidth, top = kCanvasHeight, right = -1, bottom = -1;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) {
      const QRgb pixel = canvas.pixel(x, y);
      if (qRed(pixel) != qGreen(pixel) || qRed(pixel) != qBlue(pixel)) {
        std::fprintf(stderr, "hltavec-glyphs: letters are drawn in colour, not in grey\n");
        std::exit(1);
      }
      if (qRed(pixel) == 255) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  Shape shape{sixtyfourths, 0, 0, 0, 0, {}};
  if (right < 0) return shape;
  if (left == 0 || right == kCanvasWidth - 1 || bottom == kCanvasHeight - 1) {
    std::fprintf(stderr, "hltavec-glyphs: a letter does not fit the canvas\n");
    std::exit(1);
  }
  shape = {sixtyfourths, left - kMargin, top, right - left + 1, bottom - top + 1, {}};
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) shape.Coverage.push_back(255 - qRed(canvas.pixel(x, y)));
  return shape;
}

// One table's column as a C++ array, 24 numbers a line.
template <typename Rows, typename Value>
void Column(QTextStream& out, const char* type, const char* name, const Rows& rows, Value value) {
  out << "\nconst " << type << " " << name << "[] = {";
  std::size_t i = 0;
  for (const auto& row : rows) out << (i++ % 24 == 0 ? "\n    " : " ") << value(row) << ",";
  out << "\n};\n";
}

int Sixtyfourths(qreal pixels) { return int(std::lround(pixels * 64)); }

// A number for a field of the tables' narrow types; one that does not fit stops the build.
template <typename T>
int Fitting(int value) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
    std::fprintf(stderr, "hltavec-glyphs: %d does not fit the tables\n", value);
    std::exit(1);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hltavec-glyphs OUTPUT.cpp\n");
    return 2;
  }
  // The fonts as the runner draws them, with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qt(argc, argv);

  const std::vector<char32_t> codes = Characters();
  std::vector<std::uint8_t> coverage;
  std::vector<glyphs::TShape> shapes;
  std::vector<glyphs::TGlyph> glyphTable;
  std::vector<glyphs::TKerning> kerning;
  for (int size = kSmallest; size <= kLargest; ++size) {
    const QFont font = StripFont(size);
    const QFontMetricsF metrics(font);
    std::vector<int> advance;
    for (const char32_t code : codes) {
      const QString letter = QString::fromUcs4(&code, 1);
      std::vector<Shape> distinct;
      for (int k = 0; k < 64; ++k) {
        Shape shape = Render(font, letter, k);
        if (!distinct.empty() && distinct.back().SameAs(shape)) continue;
        distinct.push_back(std::move(shape));
      }
      advance.push_back(Sixtyfourths(metrics.horizontalAdvance(letter)));
      glyphTable.push_back({std::uint32_t(coverage.size()),
                            std::int16_t(Fitting<std::int16_t>(advance.back())),
                            std::uint16_t(Fitting<std::uint16_t>(int(shapes.size()))),
                            std::uint8_t(distinct.size())});
      // A letter often comes again a pixel further right: its bytes are kept once.
      for (std::size_t k = 0; k < distinct.size(); ++k) {
        const Shape& shape = distinct[k];
        std::size_t like = 0;
        while (like < k && distinct[like].Coverage != shape.Coverage) ++like;
        if (like == k)
          coverage.insert(coverage.end(), shape.Coverage.begin(), shape.Coverage.end());
        shapes.push_back({std::uint8_t(shape.From), std::int8_t(Fitting<std::int8_t>(shape.Left)),
                          std::uint8_t(shape.Top), std::uint8_t(shape.Width),
                          std::uint8_t(shape.Height), std::uint8_t(like)});
      }
    }
    for (std::size_t first = 0; first < codes.size(); ++first)
      for (std::size_t second = 0; second < codes.size(); ++second) {
        const char32_t pair[] = {codes[first], codes[second]};
        const int adjust = Sixtyfourths(metrics.horizontalAdvance(QString::fromUcs4(pair, 2))) -
                           advance[first] - advance[second];
        if (adjust != 0)
          kerning.push_back({std::uint8_t(size), std::uint8_t(Fitting<std::uint8_t>(int(first))),
                             std::uint8_t(Fitting<std::uint8_t>(int(second))),
                             std::int8_t(Fitting<std::int8_t>(adjust))});
      }
  }

  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "hltavec-glyphs: cannot write %s\n", argv[1]);
    return 1;
  }
  QTextStream out(&file);
  out << "// Generated by hltavec-glyphs from the machine's Liberation Sans; do not edit.\n"
      << "#include \"picture/GlyphPacking.h\"\n\nnamespace glyphs {\nnamespace {\n";
  const std::vector<std::uint8_t> differences = glyphs::Differences(coverage, shapes, glyphTable);
  Column(out, "char32_t", "kCodes", codes, [](char32_t code) { return std::uint32_t(code); });
  Column(out, "std::uint8_t", "kDifferences", differences, [](auto v) { return int(v); });
  Column(out, "std::uint8_t", "kShapeFrom", shapes, [](const auto& s) { return int(s.From); });
  Column(out, "std::int8_t", "kShapeLeft", shapes, [](const auto& s) { return int(s.Left); });
  Column(out, "std::uint8_t", "kShapeTop", shapes, [](const auto& s) { return int(s.Top); });
  Column(out, "std::uint8_t", "kShapeWidth", shapes, [](const auto& s) { return int(s.Width); });
  Column(out, "std::uint8_t", "kShapeHeight", shapes, [](const auto& s) { return int(s.Height); });
  Column(out, "std::uint8_t", "kShapeLike", shapes, [](const auto& s) { return int(s.Like); });
  Column(out, "std::int16_t", "kAdvances", glyphTable,
         [](const auto& g) { return int(g.Advance); });
  Column(out, "std::uint8_t", "kShapeCounts", glyphTable,
         [](const auto& g) { return int(g.Shapes); });
  Column(out, "std::uint8_t", "kKerningSize", kerning, [](const auto& k) { return int(k.Size); });
  Column(out, "std::uint8_t", "kKerningFirst", kerning, [](const auto& k) { return int(k.First); });
  Column(out, "std::uint8_t", "kKerningSecond", kerning,
         [](const auto& k) { return int(k.Second); });
  Column(out, "std::int8_t", "kKerningAdjust", kerning,
         [](const auto& k) { return int(k.Adjust); });
  out << "\n}  // namespace\n\nconst TPacked& Packed() {\n  static const TPacked packed{"
      << kSmallest << ", " << kLargest << ", " << kTextTop << ", " << kTextHeight
      << ", kCodes, kDifferences,\n      {kShapeFrom, kShapeLeft, kShapeTop, kShapeWidth, "
         "kShapeHeight, kShapeLike},\n      kAdvances, kShapeCounts,\n      {kKerningSize, "
         "kKerningFirst, kKerningSecond, kKerningAdjust}};\n  return packed;\n}\n\n}  // "
         "namespace glyphs\n";
  return file.flush() ? 0 : 1;
}
