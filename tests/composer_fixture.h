// The game's two fonts opened and a composer over them, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw/compose.h"
#include "platform/font_lookup.h"

class ComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    text = platform::openText(error);
    ASSERT_TRUE(text) << error;
    composer = std::make_unique<draw::Composer>(*text);
  }
  std::unique_ptr<draw::Text> text;
  std::unique_ptr<draw::Composer> composer;
};
