// The fonts the page and the Windows zip carry are the system's two fonts cut down to the
// characters the program can draw (scripts/font-subset.py). Drawn with them, every character the
// program's texts hold and every frame of whole games, game-over boxes and the run time's signs
// included, must come out pixel for pixel as with the whole fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "composer_fixture.h"
#include "draw/compose.h"
#include "platform/font_lookup.h"
#include "session/session.h"

namespace {

using draw::Composer;
using draw::Frame;
using draw::Text;

// "the same", or where two frames first differ.
std::string difference(const Frame& a, const Frame& b) {
  for (size_t k = 0; k < a.px.size(); ++k)
    if (a.px[k] != b.px[k])
      return "pixel (" + std::to_string(k % Frame::W) + ", " + std::to_string(k / Frame::W) +
             ") differs";
  return "the same";
}

// The whole fonts in `text`, the cut ones in `cut`.
class FontSubsetTest : public FontsTest {
 protected:
  void SetUp() override {
    FontsTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    const std::string dir = MUNYOPE_SUBSET_FONTS;
    cut = Text::open({dir + "/" + draw::kGothicFontFile, dir + "/" + draw::kWindowFontFile},
                     platform::fontFailure, error);
    ASSERT_TRUE(cut) << error;
  }
  std::unique_ptr<Text> cut;
};

// Every character the subsets were made from, one by one, in both faces and in the sizes the
// game draws them at: the subsets hold each glyph the whole fonts hold, hinted the same.
TEST_F(FontSubsetTest, EveryCharacterOfTheProgramsTextsDrawsAsWithTheWholeFont) {
  std::ifstream in(MUNYOPE_FONT_CHARS, std::ios::binary);
  const std::string chars{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(chars.size(), 95u) << MUNYOPE_FONT_CHARS;
  for (size_t k = 0; k < chars.size();) {
    size_t n = 1;  // one UTF-8 sequence
    while (k + n < chars.size() && (static_cast<unsigned char>(chars[k + n]) & 0xC0) == 0x80) ++n;
    const std::string c = chars.substr(k, n);
    k += n;
    for (auto face : {forms::Face::Gothic, forms::Face::Window}) {
      for (double points : {8.25, 9.0, 14.25, 15.0, 48.0}) {
        const draw::TextMask& a = text->render(face, points, c);
        const draw::TextMask& b = cut->render(face, points, c);
        EXPECT_TRUE(a.w == b.w && a.h == b.h && a.alpha == b.alpha)
            << "'" << c << "' in face " << static_cast<int>(face) << " at " << points << " points";
      }
    }
  }
}

// Whole games as the window shows them: the title card, play, scores, the game-over box, the
// bosses and every staff-roll card, and the run time's pause sign over them.
TEST_F(FontSubsetTest, FramesOfWholeGamesAreTheSameAsWithTheWholeFonts) {
  Composer a(*text), b(*cut);
  for (const char* name : {"bot-game.replay", "random-keys.replay"}) {
    SCOPED_TRACE(name);
    session::Replay replay;
    std::string error;
    ASSERT_TRUE(
        session::loadReplay(std::string(MUNYOPE_SOURCE_DIR) + "/tests/data/" + name, replay, error))
        << error;
    game::Game g;
    Frame fa, fb;
    int boxes = 0;
    session::Session::Hooks hooks;
    hooks.messageBox = [&](const std::string& message, const std::string& title) {
      a.compose(g.f, fa);
      b.compose(g.f, fb);
      a.drawMessageBox(fa, message, title);
      b.drawMessageBox(fb, message, title);
      ++boxes;
      ASSERT_EQ(difference(fa, fb), "the same") << "the box '" << title << ": " << message << "'";
    };
    hooks.settle = [&a](game::Form& f) { a.settleWindowText(f); };
    session::Session run(g, std::move(hooks), &replay, {});
    run.start();
    while (!run.over()) {
      const int64_t frame = run.next();
      run.step();
      a.compose(g.f, fa);
      b.compose(g.f, fb);
      if (frame % 600 == 0) {
        a.drawSign(fa, "PAUSED");
        b.drawSign(fb, "PAUSED");
      }
      ASSERT_EQ(difference(fa, fb), "the same") << "frame " << frame;
    }
    if (std::string(name) == "random-keys.replay") {
      EXPECT_GT(boxes, 0);
    }
  }
}

}  // namespace
