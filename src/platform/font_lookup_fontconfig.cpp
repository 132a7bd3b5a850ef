// Finding the fonts on Linux: through fontconfig, among the fonts installed on the system.
#include <fontconfig/fontconfig.h>

#include "platform/font_lookup.h"

namespace platform {

using draw::FontFiles;

namespace {

// The file of the best match for `pattern`, if it covers `lang`.
std::string match(const char* pattern, const char* lang) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return {};
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!found) return {};
  std::string file;
  FcChar8* path = nullptr;
  FcLangSet* langs = nullptr;
  bool covers =
      !lang || (FcPatternGetLangSet(found, FC_LANG, 0, &langs) == FcResultMatch &&
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual);
  if (covers && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  FcPatternDestroy(found);
  return file;
}

// Once the two files are known fontconfig is done with: its configuration and caches (about
// half a megabyte) are let go before the window opens.
bool findFontsWithFontconfig(FontFiles& files, std::string& error) {
  for (const char* name : {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic",
                           "TakaoPGothic", "sans-serif:lang=ja"}) {
    files.gothic = match(name, "ja");
    if (!files.gothic.empty()) break;
  }
  if (files.gothic.empty()) {
    error = "no Japanese font found; install the package fonts-ipafont-gothic";
    return false;
  }
  files.window = match("DejaVu Sans", "en");
  if (files.window.empty()) files.window = files.gothic;
  return true;
}

}  // namespace

// A font fontconfig found is on the system: what stops it is the file itself or the system
// (too many open files), never a package to install.
std::string fontFailure(const std::string& file, const std::string&) {
  return fontFileProblem(file);
}

bool findFonts(FontFiles& files, std::string& error) {
  if (!FcInit()) {
    error = "fontconfig could not start; install the package fontconfig";
    return false;
  }
  const bool found = findFontsWithFontconfig(files, error);
  FcFini();
  return found;
}

}  // namespace platform
