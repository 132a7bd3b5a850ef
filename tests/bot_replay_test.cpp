// munyope-bot writes the bot's game as a replay file. Read by the game's own replay reader and
// played back key for key on a fresh game, with the seeds the file gives, the file must tell the
// same game: no game over, and the last card comes to rest a few hundred frames before the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bot/bot.h"
#include "scratch_folder.h"
#include "session/session.h"

namespace {

TEST(BotReplay, TheFilePlaysBackTheBotsWholeGame) {
  const testing_support::ScratchFolder scratch;
  const std::string path = scratch / "bot_game.replay";
  const std::string command = std::string(MUNYOPE_BOT_BINARY) + " '" + path + "' 99 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  session::Replay r;
  std::string error;
  ASSERT_TRUE(session::loadReplay(path, r, error)) << error;
  ASSERT_TRUE(r.end.has_value());
  EXPECT_EQ(r.seeds, std::vector<uint32_t>{99});  // one game, one seed

  game::Game g;
  int gameOvers = 0;
  session::Session::Hooks hooks;
  hooks.messageBox = [&](const std::string&, const std::string&) { ++gameOvers; };
  session::Session run(g, std::move(hooks), &r, {});
  run.start();
  int64_t restsFrom = -1;
  while (!run.over()) {
    run.step();
    if (restsFrom < 0 && bot::restsOnLastCard(g)) restsFrom = run.next();
  }
  EXPECT_EQ(gameOvers, 0);
  ASSERT_GT(restsFrom, 0) << "the game played back never reached its last card";
  EXPECT_EQ(*r.end - restsFrom, 300);
  EXPECT_EQ(g.f.Label1.Caption, "The Saga Continues...");
}

}  // namespace
