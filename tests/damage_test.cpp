// Drawing only what changed: a still frame is never composed again, any change of what a control
// shows is, and the changed areas cover every pixel that differs, frame after frame of whole games.
#include "draw/damage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "composer_fixture.h"
#include "draw/screen_fit.h"
#include "game/artwork.h"
#include "game/game.h"
#include "platform/font_lookup.h"
#include "platform/window.h"
#include "session/session.h"

using namespace draw;
using namespace platform;

namespace {

// Every pixel that differs between two frames lies in one of the rectangles.
::testing::AssertionResult covers(std::span<const Rect> rects, const Frame& before,
                                  const Frame& after) {
  std::vector<uint8_t> inside(before.px.size());
  for (const Rect& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y)
      std::fill_n(&inside[static_cast<size_t>(y) * Frame::W + r.x], r.w, 1);
  for (size_t k = 0; k < before.px.size(); ++k)
    if (before.px[k] != after.px[k] && !inside[k])
      return ::testing::AssertionFailure()
             << "pixel (" << k % Frame::W << ", " << k / Frame::W << ") changed outside "
             << rects.size() << " changed areas";
  return ::testing::AssertionSuccess();
}

class DamageTest : public ComposerTest {
 protected:
  Frame composed(const game::Game& g) {
    Frame out;
    composer->compose(g.f, out);
    return out;
  }
};

// The title card, and a game some way into play with the score printed on every tick.
game::Game titleCard() {
  game::Game g;
  g.f.rt.takeSeed = [] { return 7u; };
  session::Clock clock(g);
  clock.start();
  return g;
}

game::Game inPlay() {
  game::Game g = titleCard();
  session::Clock clock(g);
  const forms::KeyEvent start[] = {{true, 32}, {false, 32}};
  clock.frame(start);
  for (int k = 0; k < 120; ++k) clock.frame({});
  return g;
}

TEST_F(DamageTest, AStillFrameIsNotComposedAgain) {
  for (auto [what, g] : {std::pair{"title card", titleCard()}, std::pair{"in play", inPlay()}}) {
    SCOPED_TRACE(what);
    Damage damage(*composer);
    const auto first = damage.update(g.f);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], kFrameRect);
    for (int k = 0; k < 3; ++k) {
      // What the run time does every frame: the window's text settled, the score printed anew.
      composer->settleWindowText(g.f);
      if (!g.f.form1.prints.empty()) {
        const PrintItem last = g.f.form1.prints.back();
        g.f.form1.CurrentX = last.x;
        g.f.form1.CurrentY = last.y;
        g.f.form1.Print(last.text);
      }
      EXPECT_TRUE(damage.update(g.f).empty());
    }
    EXPECT_EQ(damage.composes(), 1);
    EXPECT_EQ(damage.frame().px, composed(g).px);
  }
}

TEST_F(DamageTest, EveryKindOfChangeComposesTheNextFrameAndCoversWhatChanged) {
  static const Bitmap* const fire = &game::artwork("fire");
  struct Case {
    const char* what;
    std::function<void(game::Game&)> change;
  };
  const Case cases[] = {
      {"the hero moved", [](game::Game& g) { g.f.jiki.Move(g.f.jiki.x + 3, g.f.jiki.y + 1); }},
      {"an enemy moved far", [](game::Game& g) { g.f.ahiru[0].Move(20, 20); }},
      {"the explosion shown", [](game::Game& g) { g.f.fire.Move(100, 100); }},
      {"the hero hidden", [](game::Game& g) { g.f.jiki.Visible = false; }},
      {"the cloud shown", [](game::Game& g) { g.f.toumei.Visible = true, g.f.toumei.Move(0, 0); }},
      {"the hero repictured", [](game::Game& g) { g.f.jiki.Picture = fire; }},
      {"the boss box recoloured",
       [](game::Game& g) { g.f.boss.Move(100, 50), g.f.boss.BackColor = 255; }},
      {"a label recoloured",
       [](game::Game& g) { g.f.Label1.Move(0, 100), g.f.Label1.ForeColor = 255; }},
      {"a label captioned",
       [](game::Game& g) { g.f.Label2.Move(10, 10), g.f.Label2.Caption.assign(3, 'X'); }},
      {"the window recoloured", [](game::Game& g) { g.f.form1.SetBackColor(8421504); }},
      {"a score printed", [](game::Game& g) { g.f.form1.Print("SCORE 99"); }},
      {"a shorter score printed over a longer one",
       [](game::Game& g) {
         g.f.form1.CurrentX = g.f.form1.CurrentY = 0;
         g.f.form1.Print("9999999");
         g.f.form1.Print("1");
       }},
      {"text printed on laser",
       [](game::Game& g) {
         g.f.laser.Move(0, 0);
         g.f.laser.Print("むにょぺ");
       }},
      {"laser resized", [](game::Game& g) { g.f.laser.Move(0, 0), g.f.laser.SetWidth(100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Game g = inPlay();
    Damage damage(*composer);
    damage.update(g.f);
    ASSERT_TRUE(damage.update(g.f).empty());
    const Frame before = damage.frame();
    c.change(g);
    const auto changed = damage.update(g.f);
    EXPECT_FALSE(changed.empty());
    EXPECT_EQ(damage.composes(), 2);
    const Frame after = composed(g);
    EXPECT_NE(before.px, after.px) << "the case changes nothing on screen";
    EXPECT_EQ(damage.frame().px, after.px);
    EXPECT_TRUE(covers(changed, before, after));
  }
}

TEST_F(DamageTest, ChangesOutOfSightComposeNothing) {
  game::Game g = inPlay();
  Damage damage(*composer);
  g.f.tela[0].Move(300, 500);  // a shot waiting below the window
  damage.update(g.f);
  g.f.tela[0].Move(200, 600);
  g.f.toumei.Move(5, 6);     // hidden
  g.f.jiki.BackColor = 255;  // an image shows no back colour
  EXPECT_TRUE(damage.update(g.f).empty());
  EXPECT_EQ(damage.composes(), 1);
}

// Plays a replay file headless, the window's text settled as a window settles it, calling
// `after` after every frame.
void playReplay(Composer& composer, const std::string& file,
                const std::function<void(game::Game&)>& after) {
  session::Replay replay;
  std::string error;
  ASSERT_TRUE(
      session::loadReplay(std::string(MUNYOPE_SOURCE_DIR) + "/tests/data/" + file, replay, error))
      << error;
  auto g = std::make_unique<game::Game>();
  session::Session::Hooks hooks;
  hooks.settle = [&composer](game::Form& f) { composer.settleWindowText(f); };
  session::Session run(*g, std::move(hooks), &replay, {});
  run.start();
  while (!run.over()) {
    run.step();
    after(*g);
  }
}

TEST_F(DamageTest, ChangedAreasCoverEveryChangedPixelOfWholeGames) {
  for (const char* file : {"bot-game.replay", "random-keys.replay"}) {
    SCOPED_TRACE(file);
    Damage damage(*composer);
    Frame before, after;
    int64_t frames = 0;
    bool ok = true;
    playReplay(*composer, file, [&](game::Game& g) {
      if (!ok) return;
      const auto changed = damage.update(g.f);
      composer->compose(g.f, after);
      ok = (changed.empty() || damage.frame().px == after.px) && covers(changed, before, after);
      EXPECT_TRUE(ok) << "frame " << frames << ": " << covers(changed, before, after).message();
      std::swap(before, after);
      ++frames;
    });
    EXPECT_GT(frames, 3000);
    // Still frames (the title card, the cards of the ending) compose nothing.
    EXPECT_LT(damage.composes(), frames);
  }
}

// The window's own surface, read back: after every present it holds the frame, in the window
// and in fullscreen, where the frame sits scaled and centred on black.
TEST_F(DamageTest, WindowSurfaceHoldsTheWholeFrameAfterEveryPresent) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window surface in memory, no display needed
  std::string error;
  auto window = Window::open(3, false, *composer, error);
  ASSERT_TRUE(window) << error;
  SDL_Window* sdl = SDL_GetWindowFromID(1);
  ASSERT_NE(sdl, nullptr);
  Damage damage(*composer);
  int64_t frames = 0;
  bool ok = true;
  playReplay(*composer, "bot-game.replay", [&](game::Game& g) {
    if (frames == 900 || frames == 1900) window->toggleFullscreen();
    window->present(damage.frame(), damage.update(g.f));
    if (!ok || frames++ % 4 != 0) return;
    SDL_Surface* screen = SDL_GetWindowSurface(sdl);
    ASSERT_EQ(screen->format->BytesPerPixel, 4);
    const FramePlace at = fitFrame(screen->w, screen->h);
    for (int y = 0; y < screen->h && ok; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(y) * screen->pitch);
      for (int x = 0; x < screen->w && ok; ++x) {
        const int fx = (x - at.x) / at.scale, fy = (y - at.y) / at.scale;
        const bool inFrame = x >= at.x && y >= at.y && fx < Frame::W && fy < Frame::H;
        ok = (row[x] & 0xFFFFFF) == (inFrame ? damage.frame().at(fx, fy) & 0xFFFFFF : 0);
      }
    }
    EXPECT_TRUE(ok) << "the window differs from the frame after frame " << frames - 1 << " ("
                    << screen->w << " x " << screen->h << ")";
  });
  EXPECT_GT(frames, 2000);
}

}  // namespace
