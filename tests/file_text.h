// A whole file as text, and a file written from text, for tests that read what the program
// wrote or give it a file of their own. Names are UTF-8, as everywhere in the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/file_path.h"

namespace testing_support {

// The file's bytes, or "(none)" when it cannot be opened.
inline std::string slurp(const std::string& name) {
  FILE* f = common::openFile(name, "rb");
  if (!f) return "(none)";
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

inline void put(const std::string& name, const std::string& text) {
  FILE* f = common::openFile(name, "wb");
  ASSERT_TRUE(f) << name;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace testing_support
