// Windows keeps the settings in %APPDATA%\munyope, read by its UTF-16 name: a user whose folder
// is named in Japanese, on a machine whose ANSI code page has no Japanese, keeps them too.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "common/file_path.h"
#include "platform/settings_place.h"
#include "scratch_folder.h"
#include "settings/settings_file.h"

namespace {

TEST(SettingsPlace, WindowsKeepsThemInAppDataByItsWideName) {
  testing_support::ScratchFolder dir;
  // Joined as text: a path made from a std::string reads it in the ANSI code page.
  const std::string appData = dir / "" + "\xE5\xB1\xB1\xE7\x94\xB0\\AppData";  // 山田
  const std::u16string wide = common::utf16Of(appData);
  wchar_t kept[32768];
  const DWORD had = GetEnvironmentVariableW(L"APPDATA", kept, 32768);
  ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", std::wstring(wide.begin(), wide.end()).c_str()));
  std::string why;
  const auto file = platform::settingsFile(why);
  SetEnvironmentVariableW(L"APPDATA", had ? kept : nullptr);
  ASSERT_TRUE(file) << why;
  EXPECT_EQ(*file, appData + "\\munyope\\settings.ini");

  settings::Settings s = settings::defaults();
  s.scale = 3;
  std::string error;
  ASSERT_TRUE(settings::writeSettings(*file, s, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(common::pathOf(appData) / L"munyope" / L"settings.ini"));
  EXPECT_EQ(settings::readSettings(*file).settings.scale, 3);
  // Written over in one step, as the file is there already.
  s.scale = 4;
  ASSERT_TRUE(settings::writeSettings(*file, s, error)) << error;
  EXPECT_EQ(settings::readSettings(*file).settings.scale, 4);
}

}  // namespace
