// The painter without Qt against the painter as it was with QPainter and the
// machine's fonts: the same pixels for the game's states and the strip's texts.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "core/files/Files.h"
#include "core/game/Game.h"
#include "picture/Decode.h"
#include "picture/Painter.h"
#include "picture/PictureFiles.h"
#include "tests/support/Maps.h"
#include "tests/support/QtGamePainter.h"
#include "tests/support/TestGame.h"
#include "view/Language.h"

namespace {

using namespace test;

// How many pixels of area differ, and the first of them.
std::string Differences(const QImage& before, const TImage& after, const TRect& area) {
  // The count rises only on a differing pixel, because && skips count++ when the pixels match; the
  // position is noted just once, when the count was still 0. Rows are scanned from the top, so
  // this is the topmost difference.
  int count = 0;
  std::string first;
  for (int y = area.Top; y < area.Bottom(); ++y)
    for (int x = area.Left; x < area.Right(); ++x)
      if (before.pixel(x, y) != after.Line(y)[x] && count++ == 0)
        first = " first at " + std::to_string(x) + "," + std::to_string(y);
  // An empty string means equal, so a test comparing with "" prints the count and the place when
  // it fails.
  return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Paints one running game with both painters. Old and New read the live state at each call, so a
// test changes Core() once and compares the two results. The order of the fields matters: the Qt
// pictures are read from the folder of game_, and the Qt painter is built on those pictures.
class Painter : public ::testing::Test {
 protected:
  Painter() : qtPictures_(game_.Folder().Path()) {}
  // The language outlives a test, so the one that switches to English must not leave its labels to
  // the next.
  void TearDown() override { SetLanguage(TLanguage::Czech); }

  TImage New() { return painter_.Compose(SceneOf(Core(), Pictures(), StripLabels())); }
  QImage Old() { return qtPainter_.Compose(Core()); }
  const TPictures& Pictures() { return game_.Session().Pictures(); }

  Game game_{{kBox}};
  TQtPictures qtPictures_;
  TQtGamePainter qtPainter_{qtPictures_};
  TPainter painter_;
};

TEST_F(Painter, DecodesEveryPictureOfTheGameAsQtDid) {
  for (const auto& entry : std::filesystem::directory_iterator(game_.Folder().Path() / "images")) {
    if (entry.path().extension() != ".bmp") continue;
    const std::optional<TImage> decoded = DecodePicture(ReadWholeFile(entry.path(), 1 << 20));
    ASSERT_TRUE(decoded) << entry.path();
    const QImage qt = QImage(QString::fromStdString(entry.path().string()));
    for (bool transparent : {false, true}) {
      const QImage expected = qt.convertToFormat(QImage::Format_RGB32);
      const TImage drawn = DrawnPicture(*decoded, transparent);
      ASSERT_EQ(drawn.Width, qt.width());
      ASSERT_EQ(drawn.Height, qt.height());
      // The colour of the bottom left pixel is the one seen through. Its alpha is set to 255 to
      // match the pixels of the RGB32 copy, which read as opaque.
      const QRgb see = qt.pixel(0, qt.height() - 1) | 0xFF000000u;
      for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x) {
          const QRgb pixel = expected.pixel(x, y);
          // In a transparent picture, a pixel of the see-through colour becomes 0, alpha included;
          // the others keep their colour. With a white corner, 0xFFFFFFFF turns into 0 wherever it
          // occurs, not just at the edges.
          ASSERT_EQ(drawn.Line(y)[x], transparent && pixel == see ? 0u : pixel)
              << entry.path() << " at " << x << "," << y;
        }
    }
  }
}

// Files Qt writes in the formats a player's picture may come in.
TEST_F(Painter, DecodesOtherFormatsAsQtDoes) {
  // A width of 13 makes bitmap rows need padding to a multiple of four bytes: 39 bytes become 40
  // at 24 bits a pixel, and 13 become 16 at 8 bits. A decoder that ignored the padding would shift
  // each row after the first.
  QImage source(13, 7, QImage::Format_RGB32);
  // Red reaches 12 * 19 = 228 and green 6 * 36 = 216, both within a byte; blue would reach 504 and
  // is cut to its low eight bits.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) source.setPixel(x, y, qRgb(x * 19, y * 36, (x * y * 7) & 255));
  struct Case {
    const char* name;
    QImage image;
    const char* format;
  };
  const Case cases[] = {
      {"24-bit bitmap", source, "BMP"},
      {"8-bit bitmap", source.convertToFormat(QImage::Format_Indexed8), "BMP"},
      {"1-bit bitmap", source.convertToFormat(QImage::Format_Mono), "BMP"},
      {"32-bit bitmap", source.convertToFormat(QImage::Format_ARGB32), "BMP"},
      {"PNG", source, "PNG"},
      {"PNG with alpha", source.convertToFormat(QImage::Format_ARGB32), "PNG"},
      {"paletted PNG", source.convertToFormat(QImage::Format_Indexed8), "PNG"},
  };
  for (const Case& c : cases) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(c.image.save(&buffer, c.format)) << c.name;
    const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    const std::optional<TImage> decoded = DecodePicture(file);
    ASSERT_TRUE(decoded) << c.name;
    // The reference is read back from the written bytes and not taken from source, because the
    // paletted and 1-bit forms do not keep all its colours.
    const QImage qt = QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
    const TImage drawn = DrawnPicture(*decoded, false);
    ASSERT_EQ(drawn.Width, qt.width()) << c.name;
    for (int y = 0; y < qt.height(); ++y)
      for (int x = 0; x < qt.width(); ++x)
        ASSERT_EQ(drawn.Line(y)[x], qt.pixel(x, y)) << c.name << " at " << x << "," << y;
  }
}

TEST_F(Painter, RefusesWhatIsNoPicture) {
  const std::vector<std::uint8_t> bitmap =
      ReadWholeFile(game_.Folder().Path() / "images/Dot.bmp", 1 << 20);
  // A single missing byte at the end is enough for a refusal.
  const std::vector<std::uint8_t> cut(bitmap.begin(), bitmap.end() - 1);
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  // The signature is a correct PNG one, but the data breaks off three bytes later, so a known
  // beginning alone must not pass.
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0};
  for (const auto& bytes : {cut, text, png, std::vector<std::uint8_t>()})
    EXPECT_FALSE(DecodePicture(bytes));
}

TEST_F(Painter, DrawsTheGameAsQtDid) {
  TGame& game = Core();
  struct State {
    const char* name;
    std::function<void()> change;
  };
  // The changes add up, as none is undone: the later states still have the moved robots, the dead
  // hero's picture and the eaten dots. Adding a state in the middle alters those after it.
  const State states[] = {
      {"started", [] {}},
      {"robots about",
       [&] {
         for (int n = 1; n <= 4; ++n) {
           game.Roboti.Robots[n].Picture = {TPicture::Robot, n, 0};
           game.Roboti.Robots[n].Left = 50 + 37 * n;
           game.Roboti.Robots[n].Top = 90 + 11 * n;
           // Robots 2 and 4 are see-through, 1 and 3 opaque, so one picture covers both ways of
           // drawing.
           game.Roboti.Robots[n].Transparent = n % 2 == 0;
         }
       }},
      {"hero between cells", [&] { game.Hero.Left += 13, game.Hero.Top += 7; }},
      {"hero dying",
       [&] {
         game.Hero.Picture = {TPicture::Dead, 3, 0};
       }},
      {"hero opaque", [&] { game.Hero.Transparent = false; }},
      {"dots eaten", [&] { game.World.Cells[2][5].Tile = 0, game.World.Cells[3][9].Tile = 0; }},
      {"badge", [&] { game.NewRecordShown = true; }},
      {"two lives", [&] { game.Hero.Lives = 2; }},
      {"no lives", [&] { game.Hero.Lives = 0; }},
      {"game over", [&] { game.GameOverShown = true; }},
      {"hero under the plate", [&] { game.Hero.Left = 275, game.Hero.Top = 205; }},
      {"creature off the board", [&] { game.Roboti.Robots[2].Left = 590; }},
  };
  for (const State& state : states) {
    // Changes the live game, so it must come before Old and New, which both read it.
    state.change();
    EXPECT_EQ(Differences(Old(), New(), layout::kPicture), "") << state.name;
  }
}

// Drawing a part only: what lies outside it stays as it was, text cut at its edge too.
TEST_F(Painter, DrawsAPartAsQtDid) {
  // Both pictures are taken before the game changes; they are the old contents that must survive
  // outside the painted part.
  const QImage oldBefore = Old();
  const TImage newBefore = New();
  Core().Hero.Score = 987654;
  Core().Table.HiScorer = "Wolfgang";
  Core().Hero.Left += 25;
  // The parts are the whole strip, a piece that cuts through it, a column over the full height,
  // the cells of columns 2 and 3 in row 1, and a block that starts in the strip and ends on the
  // board.
  for (const TRect area : {TRect{0, 0, 600, 40}, TRect{30, 10, 61, 13}, TRect{150, 0, 70, 440},
                           TRect{25, 40, 50, 25}, TRect{333, 20, 200, 200}}) {
    // Each part starts from a fresh copy, or the parts painted earlier would hide pixels wrongly
    // left alone.
    QImage before = oldBefore;
    {
      // The inner block ends the QPainter before the image is compared.
      QPainter qt(&before);
      qtPainter_.Paint(qt, Core(), QRect(area.Left, area.Top, area.Width, area.Height));
    }
    TImage after = newBefore;
    painter_.Paint(after, SceneOf(Core(), Pictures(), StripLabels()), area);
    // Compares the whole picture and not just the area, so that a pixel drawn outside it is caught
    // too.
    EXPECT_EQ(Differences(before, after, layout::kPicture), "")
        << area.Left << "," << area.Top << " " << area.Width << "x" << area.Height;
  }
}

// The strip's texts: Czech letters, kerning pairs, names that shrink to the
// smallest size and beyond, long scores, the characters a name may hold.
TEST_F(Painter, DrawsTheStripsTextsAsQtDid) {
  // Spaces at the ends, soft hyphens and replacement characters are here because they can change a
  // text's width or show nothing where a character stands.
  const std::vector<std::string> texts = {
      "",
      "Pepa",
      "Příliš žluťoučký kůň",
      "ĚŠČŘŽÝÁÍÉÚŮŤĎŇÓ",
      "ěščřžýáíéúůťďňó",
      "AW To Yo LT Ty Av",
      "AVAVAVAVAV",
      "WAWAWAWA",
      "Tomáš Wolf",
      "fi fl ff",
      " Pepa",
      "Pepa ",
      "  ",
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
      "Mmmmmmmmmmmmmm",
      "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
      "2147483647",
      "99999999999999999999",
      "€‚„…†‡‰Š‹ŚŤŽŹ‘’“”•–—™š›śťžź",
      " ˇ˘Ł¤Ą¦§¨©Ş«¬­®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż",
      "ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß",
      "ŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙",
      "\xEF\xBF\xBD\xEF\xBF\xBD",
      "Pe\u00ADpa",
      "Pepa\u00AD",
      "\u00AD",
      "Pepa\u00A0Wolf",
      "!\"#$%&'()*+,-./0123456789:;<=>?@",
      "[\\]^_`{|}~",
  };
  constexpr TRect kStrip{0, 0, layout::kWidth, kStripHeight};
  for (const std::string& text : texts) {
    Core().Table.HiScorer = text;
    // The same text also goes in the place of the high score, so both fields are tried with
    // letters as well as digits.
    Core().Table.HiScore = text;
    EXPECT_EQ(Differences(Old(), New(), kStrip), "") << "\"" << text << "\"";
  }
  // From a single digit to 2147483647, the largest value a 32-bit int holds.
  for (int score : {0, 7, 1234567, 2147483647}) {
    Core().Hero.Score = score;
    EXPECT_EQ(Differences(Old(), New(), kStrip), "") << score;
  }
}

TEST_F(Painter, DrawsTheLabelsOfEveryLanguageAsQtDid) {
  for (TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    // New asks for the strip's labels at each call, so the switch takes effect without building
    // the game or the painter again.
    SetLanguage(language);
    EXPECT_EQ(Differences(Old(), New(), layout::kPicture), "") << LanguageCode(language);
  }
}

}  // namespace
