// The viewer of a watched replay: each key, the page's commands and the mouse on the timeline do
// what the key table says, on the bot's whole game.
#include "app/viewer.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/moment.h"

namespace {

using forms::KeyEvent;
using Asked = app::Viewer::Asked;

class ViewerTest : public ::testing::Test {
 protected:
  // The bot's game watched afresh, shown at frame 2000 at speed 1.
  struct Watching {
    game::Game g;
    session::Session run;
    session::Theatre theatre{run};
    app::Viewer viewer{theatre, 60, 1.0};
    explicit Watching(const session::Replay& r) : run(g, {}, &r, nullptr) {
      run.start();
      theatre.survey();
      theatre.seek(2000);
    }
  };

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(session::loadReplay(std::string(MUNYOPE_SOURCE_DIR) + "/tests/data/bot-game.replay",
                                    replay, error))
        << error;
    afresh();
  }
  void afresh() {
    w.reset();
    w = std::make_unique<Watching>(replay);
    theatre = &w->theatre;
    viewer = &w->viewer;
  }
  Asked press(int code) { return viewer->key({true, code}, now); }

  session::Replay replay;
  std::unique_ptr<Watching> w;
  session::Theatre* theatre = nullptr;
  app::Viewer* viewer = nullptr;
  app::Viewer::Steady::time_point now{};
};

TEST_F(ViewerTest, EachKeySeeksStepsPausesOrSetsTheSpeedAsTheKeyTableSays) {
  using namespace forms;
  const int64_t end = theatre->length() - 1;
  struct Case {
    std::vector<KeyEvent> keys;
    int64_t shown;  // from frame 2000
    bool paused;
  } const cases[] = {
      {{{true, kP}}, 2000, true},
      {{{true, kPause}, {true, kSpace}}, 2000, false},
      {{{true, kPeriod}}, 2001, true},
      {{{true, kComma}, {true, kComma}}, 1998, true},
      {{{true, kShift}, {true, kRight}, {true, kRight}, {false, kShift}}, 2002, true},
      {{{true, kShift}, {true, kLeft}, {false, kShift}, {true, kLeft}}, 1999 - 300, true},
      {{{true, kRight}}, 2300, false},
      {{{true, kLeft}, {true, kLeft}}, 1400, false},
      {{{true, kHome}}, 0, false},
      {{{true, kEnd}}, end, true},                  // the last frame stays
      {{{true, kEnd}, {true, kRight}}, end, true},  // never past the end
      {{{true, kHome}, {true, kLeft}}, 0, false},   // nor before the start
      {{{true, '0'}}, 0, false},
      {{{true, '5'}}, theatre->length() / 2, false},
      {{{true, '9'}}, theatre->length() * 9 / 10, false},
      {{{true, kZ}, {false, kP}}, 2000, false},  // not the viewer's; releases do nothing
  };
  for (const Case& c : cases) {
    afresh();
    for (const KeyEvent& k : c.keys) EXPECT_EQ(viewer->key(k, now), Asked::nothing);
    EXPECT_EQ(theatre->shown(), c.shown) << c.keys.front().code;
    EXPECT_EQ(viewer->paused(), c.paused) << c.keys.front().code;
  }
  EXPECT_EQ(press(kT), Asked::takeOver);
}

// Played to its end, a run watched without a viewer's key, click or page control ends there, as
// it always has; once the viewer has used one, the end is a place to stand: paused there, the
// watching goes on. A key that is not the viewer's uses nothing.
TEST_F(ViewerTest, TheEndIsAPlaceToStandOnceTheViewerHasUsedAKeyAClickOrThePage) {
  using namespace forms;
  using platform::PageCommand;
  const draw::Rect bar = draw::timelineLayout().bar;
  const std::function<void()> uses[] = {
      [&] { press(kRight); },
      [&] { press('9'); },
      [&] { press(kUp); },
      [&] {
        press(kP);
        press(kP);
      },
      [&] {
        viewer->order({PageCommand::seek, 1e9});
      },
      [&] {
        viewer->order({PageCommand::pause, 0});
      },
      [&] {
        viewer->pointer({bar.x + bar.w / 2, bar.y + 2, true, true, true}, now);
      },
  };
  for (const auto& use : uses) {
    afresh();
    use();
    EXPECT_FALSE(viewer->endsAtTheEnd()) << "used, then at the end";
    EXPECT_TRUE(viewer->paused());
    EXPECT_FALSE(viewer->endsAtTheEnd()) << "played on at the end: still there";
  }
  afresh();
  for (const int code : {kZ, kShift, int{'A'}}) press(code);
  viewer->pointer({bar.x, bar.y - 100, true, false, false}, now);  // a move shows the timeline
  EXPECT_TRUE(viewer->endsAtTheEnd()) << "watched untouched";
}

TEST_F(ViewerTest, TheSpeedsGoFromAQuarterToEightAndSetHowManyFramesRun) {
  using namespace forms;
  for (const int key : {kUp, kEquals, kPadPlus}) {
    press(key);
  }
  EXPECT_EQ(viewer->speed(), 8);
  press(kUp);
  EXPECT_EQ(viewer->speed(), 8);
  EXPECT_EQ(viewer->framesNow(), 8);
  for (const int key : {kDown, kMinus, kPadMinus, kDown, kDown, kDown}) press(key);
  EXPECT_EQ(viewer->speed(), 0.25);
  int frames = 0;
  for (int k = 0; k < 8; ++k) frames += viewer->framesNow();
  EXPECT_EQ(frames, 2);  // a frame every fourth turn
  press(kP);
  EXPECT_EQ(viewer->framesNow(), 0);
}

TEST_F(ViewerTest, ThePagesCommandsAreTheKeysOwnAndOthersAreRefused) {
  using platform::PageCommand;
  EXPECT_EQ(viewer->order({PageCommand::seek, 1e9}), Asked::nothing);
  EXPECT_EQ(theatre->shown(), theatre->length() - 1);
  viewer->order({PageCommand::seek, -5});
  EXPECT_EQ(theatre->shown(), 0);
  viewer->order({PageCommand::speed, 4});
  viewer->order({PageCommand::speed, 3});  // not one of the six
  EXPECT_EQ(viewer->speed(), 4);
  viewer->order({PageCommand::step, 1});
  EXPECT_EQ(theatre->shown(), 1);
  EXPECT_TRUE(viewer->paused());
  viewer->order({PageCommand::pause, 0});
  EXPECT_FALSE(viewer->paused());
  viewer->order({PageCommand::step, -1});
  EXPECT_EQ(theatre->shown(), 0);
  EXPECT_EQ(viewer->order({PageCommand::takeOver, 0}), Asked::takeOver);
}

TEST_F(ViewerTest, TheTimelineShowsWhilePausedAndTwoSecondsAfterAKeyAndTheMouseSeeksOnIt) {
  EXPECT_FALSE(viewer->timeline(now)) << "not before a key or a move";
  press(forms::kP);
  auto t = viewer->timeline(now + std::chrono::hours(1));
  ASSERT_TRUE(t) << "while paused";
  EXPECT_EQ(t->frame, 2000);
  EXPECT_EQ(t->text, "0:33.33  f2000 / " + common::momentText(theatre->length(), 60) + "   PAUSED");
  EXPECT_EQ(t->marks.size(), theatre->marks().size());
  press(forms::kP);
  EXPECT_TRUE(viewer->timeline(now + std::chrono::milliseconds(1999)));
  EXPECT_FALSE(viewer->timeline(now + std::chrono::milliseconds(2000)));

  // A press on the bar seeks; a drag seeks as it goes; once let go, moves only show it.
  const draw::Rect bar = draw::timelineLayout().bar;
  const int y = bar.y + 2;
  viewer->pointer({bar.x + bar.w / 2, y, true, true, true}, now);
  EXPECT_EQ(theatre->shown(), theatre->length() / 2);
  viewer->pointer({bar.x, y, true, false, true}, now);
  EXPECT_EQ(theatre->shown(), 0);
  viewer->pointer({bar.x + bar.w, y, true, false, false}, now);
  EXPECT_EQ(theatre->shown(), 0);
  // Past the bar's end, on the panel: the last frame; off the panel a press seeks nothing.
  const draw::Rect panel = draw::timelineLayout().panel;
  viewer->pointer({panel.x + panel.w - 1, y, true, true, true}, now);
  EXPECT_EQ(theatre->shown(), theatre->length() - 1);
  viewer->pointer({bar.x, y, true, false, false}, now);
  viewer->pointer({bar.x, panel.y - 1, true, true, true}, now);
  EXPECT_EQ(theatre->shown(), theatre->length() - 1);
}

}  // namespace
