// The game's two fonts opened and a composer over them, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw/compose.h"
#include "platform/font_lookup.h"

// The fonts as the system has them, in `text`.
class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    text = platform::openText(error);
    ASSERT_TRUE(text) << error;
  }
  std::unique_ptr<draw::Text> text;
};

class ComposerTest : public FontsTest {
 protected:
  void SetUp() override {
    FontsTest::SetUp();
    if (HasFatalFailure()) return;
    composer = std::make_unique<draw::Composer>(*text);
  }
  std::unique_ptr<draw::Composer> composer;
};
