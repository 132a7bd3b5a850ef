#!/usr/bin/env bash
# The Windows build against the Linux build, under Wine:
#   scripts/test-windows.sh LINUX-BUILD WINDOWS-BUILD ZIP
# 1. The same replays trace byte for byte the same on both (scripts/same-trace.sh): the sample
#    replays, fresh bot games (whose replay files the two bots must also write byte for byte
#    alike) and long random-key sessions.
# 2. The zip as a player gets it: unpacked, its munyope.exe started with nothing but its own folder
#    to find DLLs in, answers --version, traces a replay like Linux, and opens its window under
#    Xvfb showing the title card pixel for pixel as the Linux build's window and headless run do,
#    at the scale its settings file in %APPDATA% says, keeping a key chosen on its keys screen;
#    it reads a replay with a Japanese name, says a folder is one, and refuses two outputs that
#    Windows takes for one file and the names of devices; names in Japanese, Greek, Cyrillic and
#    accented Latin work through every option, munyope.com and a dropped file, and a reader that
#    closes the trace's pipe ends a run quietly. Without a DLL it fails,
#    without a font (or with an empty one) it says which and why and stops with 1, in a message
#    box when it has no console; a headless run never shows a box.
#    Both programs carry the icon and the version; munyope.com works from cmd (its status, pipes,
#    names in UTF-8); a replay named alone is watched in the window; --from and --to write the
#    whole run's frame; a watched run taken over (P, T) is recorded from the watched part on.
# BOT_SEEDS and RANDOM_SESSIONS (default 4 and 3) set how many fresh games are compared.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 3 ] || { echo "usage: $0 LINUX-BUILD WINDOWS-BUILD ZIP" >&2; exit 2; }
linux=$(realpath "$1") windows=$(realpath "$2") zip=$(realpath "$3")
wine=$PWD/scripts/wine-run.sh
work=$(dirname "$zip")/test
rm -rf "$work"
mkdir -p "$work/replays"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Wine's own paths for a Linux path: drive Z: is the Linux root.
winpath() { echo "Z:${1//\//\\}"; }

# 1. Traces.
for seed in $(seq 101 $((100 + ${BOT_SEEDS:-4}))); do
  "$linux/munyope-bot" "$work/replays/bot-$seed.replay" "$seed" >/dev/null
  # The Windows bot writes under a Japanese name: its arguments are read as typed too.
  LC_ALL=C.UTF-8 "$wine" "$windows/munyope-bot.exe" "$(winpath "$work/ボット-$seed.replay")" "$seed" >/dev/null
  cmp -s "$work/replays/bot-$seed.replay" "$work/ボット-$seed.replay" ||
    fail "the bot's game for seed $seed differs between Linux and Windows"
done
# Random keys for 20 minutes of play each: arrows and Z pressed and released at random, every
# reset seeded.
for n in $(seq 1 "${RANDOM_SESSIONS:-3}"); do
  awk -v s="$n" 'BEGIN {
    srand(s); print "munyope-replay 1"; print "# random keys"
    for (i = 0; i < 400; i++) printf "seed %d\n", int(rand() * 4294967295)
    split("37 38 39 40 90 32", key, " "); frame = 0
    while (frame < 72000) {
      frame += 1 + int(rand() * 12); k = key[1 + int(rand() * 6)]
      printf "%d %s %d\n", frame, (held[k] ? "up" : "down"), k; held[k] = !held[k]
    }
    printf "%d end\n", frame + 60 }' >"$work/replays/random-$n.replay"
done
replays=(tests/data/*.replay "$work"/replays/*.replay)
scripts/same-trace.sh "$linux/munyope" "$windows/munyope.exe" -- "${replays[@]}" ||
  fail "replays trace differently on Windows than on Linux (above)"

# --from and --to bound what is written, not what runs: the frame written is the whole run's.
rm -rf "$work/part" "$work/all-frames"
"$wine" "$windows/munyope.exe" --headless --replay "$(winpath "$PWD/tests/data/bot-game.replay")" \
  --from f3000 --to f3001 --frames "$(winpath "$work/part")" >/dev/null
"$linux/munyope" --headless --replay tests/data/bot-game.replay --frames "$work/all-frames" \
  --frame-every 1000
[ "$(ls "$work/part")" = frame-003000.png ] || fail "--from f3000 --to f3001 wrote $(ls "$work/part")"
n=$(compare -metric AE "$work/part/frame-003000.png" "$work/all-frames/frame-003000.png" null: 2>&1 || true)
[ "${n%% *}" = 0 ] || fail "frame 3000 written with --from and --to under Wine differs from Linux's in $n pixels"

# 2. The zip.
unzip -q "$zip" -d "$work/unzipped"
folder=$(echo "$work"/unzipped/munyope-*)
[ -d "$folder" ] || fail "the zip holds no munyope-<version>/ folder"
for f in munyope.exe munyope.com SDL2.dll SDL2_ttf.dll munyope-gothic.ttf munyope-sans.ttf \
         README.txt licences/munyope.txt licences/fonts.txt; do
  [ -f "$folder/$f" ] || fail "the zip has no $f"
done
# Nothing but the program's own folder to find DLLs in, started from elsewhere.
packaged() { (cd "$work" && WINEPATH= "$wine" "$1/munyope.exe" "${@:2}"); }
version=$(packaged "$folder" --version 2>&1) || true
[ "$version" = "munyope $(basename "$folder" | sed 's/^munyope-//')" ] ||
  fail "the packaged munyope.exe --version says '$version'"
# Both programs carry the chick as their icon, every size, drawn as the desktop icons are, and a
# version resource with the product, its version and their own file names (read with icoutils).
"$linux/munyope-icons" "$work/desktop-icons" munyope
for program in munyope.exe munyope.com; do
  [ -f "$folder/$program" ] || continue
  resources=$(wrestool -l "$folder/$program")
  grep -q -- '--type=14 ' <<<"$resources" || fail "$program has no icon"
  wrestool -x -t 14 "$folder/$program" >"$work/$program.ico"
  rm -rf "$work/$program-icon" && mkdir "$work/$program-icon"
  icotool -x -o "$work/$program-icon" "$work/$program.ico" 2>/dev/null || fail "$program's icon does not read"
  for size in 16 24 32 48 64 128 256; do
    png=$(echo "$work/$program-icon"/*_"${size}x${size}x32.png")
    [ -f "$png" ] || { fail "$program's icon has no ${size}x${size} picture"; continue; }
    [ "$(compare -metric AE "$png" "$work/desktop-icons/${size}x${size}/apps/munyope.png" null: 2>&1)" = 0 ] ||
      fail "$program's ${size}x${size} icon differs from the desktop icon"
  done
  wrestool -x --raw -t 16 "$folder/$program" | strings -el >"$work/$program-version.txt"
  for field in "ProductName Munyope EPISODE 1" "ProductVersion ${version#munyope }" \
    "FileVersion ${version#munyope }" "OriginalFilename $program"; do
    grep -A1 -x "${field%% *}" "$work/$program-version.txt" | grep -qx "${field#* }" ||
      fail "$program's version resource has no $field"
  done
done

# munyope.com, the console launcher: `munyope` typed at a prompt in the game's folder runs it (cmd
# prefers .com to .exe) and it runs munyope.exe with the same arguments; cmd waits, the game's
# exit status reaches %ERRORLEVEL% and its output goes through pipes. The players' README names
# every option it lists. Wine's cmd waits for a windowed program too, so what makes Windows' cmd
# wait is checked where it lies: the programs' subsystems.
for pair in "munyope.exe Windows GUI" "munyope.com Windows CUI"; do
  headers=$(x86_64-w64-mingw32-objdump -p "$folder/${pair%% *}")
  grep -qE "^Subsystem.*\(${pair#* }\)" <<<"$headers" ||
    fail "${pair%% *} is not a ${pair#* } program"
done
printf '%s\r\n' '@echo off' 'munyope --bogus 2>NUL' 'echo status %ERRORLEVEL%' \
  'munyope --version >NUL' 'echo status %ERRORLEVEL%' 'start /wait munyope --bogus' \
  'echo status %ERRORLEVEL%' 'munyope --version | more' 'munyope --help | more' \
  >"$folder/commands.cmd"
(cd "$folder" && WINEPATH= "$wine" cmd /c commands.cmd) </dev/null >"$work/commands.txt" 2>&1 ||
  fail "cmd ran commands.cmd with status $?"
rm "$folder/commands.cmd"
printf '%s\n' "status 2" "status 0" "status 2" "$version" >"$work/commands-expected.txt"
"$linux/munyope" --help >>"$work/commands-expected.txt"
# more pages by the console's height, which differs from one Wine prefix to another: its prompt
# is not the game's output.
diff <(tr -d '\r' <"$work/commands.txt" | grep -v '^-- More') "$work/commands-expected.txt" >&2 ||
  fail "munyope.com under cmd (above: < what came, > what should)"
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$folder/munyope.com" >"$work/munyope-com.sh"
chmod +x "$work/munyope-com.sh"
WINEPATH= tests/players_readme_check.sh "$work/munyope-com.sh" "$PWD" >/dev/null ||
  fail "the players' README against munyope.com --help (above)"
# A name in any script, in an error, goes into a pipe as its UTF-8 bytes. (Wine's console, through
# a pseudo terminal, shows the C library's writes to it unreliably, so the console itself is left
# to Windows.)
said=$(cd "$folder" && LC_ALL=C.UTF-8 WINEPATH= "$wine" cmd /c 'munyope --replay café.replay' 2>&1 </dev/null) ||
  true
[ "$said" = "munyope: café.replay: cannot read the replay file: No such file or directory" ] ||
  fail "a missing café.replay, through a pipe: '$said'"
# The launcher hands on its arguments as they were given, quotes, spaces and all.
said=$(cd "$folder" && LC_ALL=C.UTF-8 WINEPATH= "$wine" munyope.com --replay "café 2.replay" 2>&1 </dev/null) ||
  true
[ "$said" = "munyope: café 2.replay: cannot read the replay file: No such file or directory" ] ||
  fail "munyope.com --replay 'café 2.replay': '$said'"

# It traces like Linux, and plays a replay named in Japanese (UTF-8 file names).
cp tests/data/random-keys.replay "$work/ゲーム.replay"
(cd "$work" && LC_ALL=C.UTF-8 WINEPATH= "$OLDPWD/scripts/same-trace.sh" "$linux/munyope" "$folder/munyope.exe" \
  -- "$OLDPWD/tests/data/bot-game.replay" "$work/ゲーム.replay") ||
  fail "the packaged munyope.exe traces differently from Linux (above)"
status=0
packaged "$folder" --headless --replay "$(winpath "$work")" >/dev/null 2>"$work/folder.txt" || status=$?
[ "$status" -eq 2 ] && grep -q ': cannot read the replay file: Is a directory' "$work/folder.txt" ||
  fail "a folder as replay: status $status, '$(cat "$work/folder.txt")'"

# Names that Windows takes for one file, or for a device, are refused before anything is written:
# two outputs differing only in case or in trailing dots and spaces, and the devices' names.
# The null device stays a sink.
cp tests/data/bot-game.replay "$work/names.replay"
# A device opened in error can wait for ever: each run has a minute. Wine's ANSI code page here
# is the Western 1252, which has none of the letters of the names below but é (and that as one
# byte, where UTF-8 has two); the C locale would garble the arguments before the program sees them.
locale=C.UTF-8
names() {  # names STATUS SAYS ARGS...: $program (munyope.exe) run in $work exits STATUS saying SAYS
  local want=$1 says=$2 status=0
  shift 2
  (cd "$work" && LC_ALL=$locale WINEPATH= timeout 60 "$wine" "$folder/${program:-munyope.exe}" "$@") \
    >/dev/null 2>"$work/names.txt" || status=$?
  [ "$status" -eq "$want" ] && [ "$(wc -l <"$work/names.txt")" -le 1 ] &&
    { [ -z "$says" ] && [ ! -s "$work/names.txt" ] || grep -qF -- "$says" "$work/names.txt"; } ||
    fail "${program:-munyope.exe} $*: status $status, '$(cat "$work/names.txt")'"
}
names 2 "are the same file" --record A.replay --trace a.replay
names 2 "are the same file" --record x.replay --trace x.replay.
names 2 "are the same file" --record "x.replay " --trace x.replay
names 2 "are the same file" --headless --replay names.replay --trace out.jsonl --frames OUT.JSONL
names 2 "is the device AUX, not a file" --headless --replay names.replay --trace aux.replay
names 2 "is the device CON, not a file" --headless --replay names.replay --trace CON
names 2 "is the device COM1, not a file" --record com1.txt
names 2 "is the device LPT1, not a file" --headless --replay names.replay --frames lpt1
names 0 "" --headless --replay names.replay --trace NUL
# A colon after a device's name, a stream's name or nothing, opens the device too; so do the
# superscript digits.
names 2 "is the device COM1, not a file" --record COM1:
names 2 "is the device AUX, not a file" --headless --replay names.replay --trace aux:x
names 2 "is the device AUX, not a file" --headless --replay names.replay --trace aux:
names 2 "is the device CON, not a file" --headless --replay names.replay --trace CON:
names 2 "is the device COM¹, not a file" --headless --replay names.replay --trace COM¹.jsonl
names 2 "is the device COM³, not a file" --record com³
for made in A.replay a.replay x.replay out.jsonl OUT.JSONL; do
  [ ! -e "$work/$made" ] || fail "a refused start made $made"
done

# Names in any script, under a locale whose ANSI code page has none of these characters, as typed
# at a prompt (munyope.com) and as a dropped file gives them (its whole path, the one argument):
# a replay in the folder ゲーム given alone and by --replay, its trace and frames written under
# such names with the trace Linux's, the same file in other letters refused, a name that is not
# there said to be missing.
mkdir "$work/ゲーム"
printf 'munyope-replay 1\nseed 1\nseed 2\n5 down 32\n6 up 32\n300 end\n' >"$work/ゲーム/リプレイ.replay"
"$linux/munyope" --headless --replay "$work/ゲーム/リプレイ.replay" --trace "$work/short-linux.jsonl"
cp tests/data/bot-game.replay "$work/café.replay"
program=munyope.com names 0 "" --headless 'ゲーム\リプレイ.replay' --trace 'ゲーム\トレース.jsonl'
cmp -s "$work/ゲーム/トレース.jsonl" "$work/short-linux.jsonl" ||
  fail "munyope.com --headless ゲーム\\リプレイ.replay: trace ゲーム/トレース.jsonl $(cmp "$work/ゲーム/トレース.jsonl" "$work/short-linux.jsonl" 2>&1)"
names 0 "" --headless "$(winpath "$work/ゲーム/リプレイ.replay")" --trace Игра.jsonl
cmp -s "$work/Игра.jsonl" "$work/short-linux.jsonl" ||
  fail "munyope.exe --headless (a dropped ゲーム/リプレイ.replay): trace Игра.jsonl $(cmp "$work/Игра.jsonl" "$work/short-linux.jsonl" 2>&1)"
program=munyope.com names 0 "" --headless --replay ゲーム/リプレイ.replay --frames 'Παιχνίδι\café' \
  --frame-every 100
[ -f "$work/Παιχνίδι/café/frame-000000.png" ] && [ -f "$work/Παιχνίδι/café/frame-000200.png" ] ||
  fail "--frames Παιχνίδι\\café: made $(cd "$work" && find . -name 'frame-000000.png')"
program=munyope.com names 2 "is the replay file café.replay itself" --headless --replay café.replay \
  --trace CAFÉ.replay
cmp -s "$work/café.replay" tests/data/bot-game.replay || fail "--trace CAFÉ.replay changed café.replay"
program=munyope.com names 2 "ゲーム/なし.replay: cannot read the replay file: No such file or directory" \
  ゲーム/なし.replay
names 2 "gmae.replay: cannot read the replay file: No such file or directory" gmae.replay
# A reader that has read enough ends a headless run quietly, as on Linux.
{
  status=0
  (cd "$work" && LC_ALL=$locale WINEPATH= timeout 60 "$wine" "$folder/munyope.com" --headless \
    --replay café.replay --trace - 2>"$work/pipe.txt") || status=$?
  echo "$status" >"$work/pipe-status.txt"
} | head -c 100 >/dev/null
[ "$(cat "$work/pipe-status.txt")" = 0 ] && [ ! -s "$work/pipe.txt" ] ||
  fail "munyope.com --trace - | head -c 100: status $(cat "$work/pipe-status.txt"), '$(cat "$work/pipe.txt")'"

# Proof that the DLL check bites: the same folder without SDL2.dll must not run.
cp -r "$folder" "$work/no-dll"
rm "$work/no-dll/SDL2.dll"
if packaged "$work/no-dll" --version >/dev/null 2>&1; then
  fail "munyope.exe ran without SDL2.dll: the packaging test cannot see a missing DLL"
fi
# Without a font: one line naming it, and status 1.
cp -r "$folder" "$work/no-font"
rm "$work/no-font/munyope-gothic.ttf"
status=0
packaged "$work/no-font" --headless --replay "$(winpath "$PWD/tests/data/bot-game.replay")" \
  --frames "$(winpath "$work/frames")" >/dev/null 2>"$work/no-font.txt" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/no-font.txt")" -eq 1 ] && grep -q munyope-gothic.ttf "$work/no-font.txt" ||
  fail "without its font munyope.exe exits $status saying '$(cat "$work/no-font.txt")'"
# An empty munyope-sans.ttf: that file named, why, and what mends it; no Linux package.
cp -r "$folder" "$work/empty-font"
: >"$work/empty-font/munyope-sans.ttf"
status=0
packaged "$work/empty-font" --headless --replay "$(winpath "$PWD/tests/data/bot-game.replay")" \
  --frames "$(winpath "$work/frames")" >/dev/null 2>"$work/empty-font.txt" || status=$?
[ "$status" -eq 1 ] && grep -qxE 'munyope: cannot open the font .*munyope-sans\.ttf: the file is empty; it ships beside the program: unpack the whole download again' "$work/empty-font.txt" ||
  fail "with an empty munyope-sans.ttf munyope.exe exits $status saying '$(cat "$work/empty-font.txt")'"

# The Wine runs above had no display. A Wine server still up from them would keep its desktop
# without one, and the next program's window could not be made ("Couldn't create window"): the
# programs below start a server of their own, on the test's Xvfb.
WINEPREFIX=$PWD/build/windows/wine timeout 60 wineserver -w || true

# The window under Xvfb: the title card, pixel for pixel as the Linux build shows it.
(
  cd "$work"
  pid=""
  fail() { echo "FAIL: $*" >&2; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }
  source "$OLDPWD/tests/xvfb.sh"
  # The title card as the headless run draws it, then in both windows.
  printf 'munyope-replay 1\nseed 1\n1 end\n' >title.replay
  rm -rf title-frames
  "$linux/munyope" --headless --replay title.replay --frames title-frames
  convert title-frames/frame-000000.png -alpha off title-headless.png
  "$linux/munyope" --scale 1 &
  pid=$!
  wid=$(window)
  shot_until "$wid" linux-title.png same_as title-headless.png ||
    fail "the Linux window never showed the title card ($(differing linux-title.png title-headless.png) pixels differ)"
  kill "$pid" && wait "$pid" || true
  (WINEPATH= exec "$wine" "$folder/munyope.exe" --scale 1) &
  pid=$!
  wid=$(window)
  shot_until "$wid" windows-title.png same_as linux-title.png ||
    fail "the title card under Wine differs from Linux's in $(differing linux-title.png windows-title.png) pixels"
  kill "$pid" && wait "$pid" || true
  echo "the window under Wine: the title card as on Linux ($work/windows-title.png)"

  # The settings under Wine: in %APPDATA%\munyope (the Wine prefix's own), read at the start (the
  # file's scale 2) and written as soon as a key is chosen on the keys screen (F1).
  settings=$OLDPWD/build/windows/wine/drive_c/users/$(id -un)/AppData/Roaming/munyope/settings.ini
  mkdir -p "$(dirname "$settings")"
  printf '[window]\nscale = 2\n' >"$settings"
  (WINEPATH= exec "$wine" "$folder/munyope.exe") &
  pid=$!
  wid=$(window)
  size=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
  [ "$size" = 784x572 ] || fail "the settings' scale 2 under Wine gave a ${size} window"
  xdotool windowfocus --sync "$wid" key F1 Return space Escape
  for _ in $(seq 100); do grep -qx 'left = Left Space' "$settings" 2>/dev/null && break; sleep 0.1; done
  grep -qx 'left = Left Space' "$settings" ||
    fail "the key chosen under Wine was not kept in $settings: $(cat "$settings")"
  kill "$pid" && wait "$pid" || true
  rm -f "$settings"
  echo "the settings under Wine: read from and kept in %APPDATA%\\munyope"

  # A replay named alone, as a file dropped on the program names it (in a folder named in
  # Japanese), is watched in the window, to its end: the same trace as Linux's.
  "$linux/munyope" --headless --replay "$OLDPWD/tests/data/bot-game.replay" --trace bare-linux.jsonl
  cp "$OLDPWD/tests/data/bot-game.replay" ゲーム/ボット.replay
  status=0
  LC_ALL=$locale WINEPATH= timeout 300 "$wine" "$folder/munyope.exe" --hz 1000 --scale 1 \
    --trace 見る.jsonl "$(winpath "$work/ゲーム/ボット.replay")" >/dev/null 2>bare.txt || status=$?
  [ "$status" -eq 0 ] && cmp -s 見る.jsonl bare-linux.jsonl ||
    fail "a replay named alone: status $status, '$(cat bare.txt)', trace $(cmp 見る.jsonl bare-linux.jsonl 2>&1)"

  # Watching: the viewer pauses (P) and takes the run over (T) where it stands, with --record:
  # the new replay is the watched run's lines up to that frame, so up to it both trace alike.
  bot=$(winpath "$OLDPWD/tests/data/bot-game.replay")
  (LC_ALL=$locale WINEPATH= exec "$wine" "$folder/munyope.exe" --scale 1 --replay "$bot" \
    --from f2000 --speed 0.25 --record "$(winpath "$work/ゲーム/続き.replay")" 2>taken.txt) &
  pid=$!
  wid=$(window)
  xdotool key --window "$wid" p t
  for _ in $(seq 300); do grep -qs ' played$' ゲーム/続き.replay && break; sleep 0.1; done
  xdotool key --window "$wid" z
  sleep 1
  kill "$pid" && wait "$pid" || true
  pid=""
  "$linux/munyope" --headless --replay ゲーム/続き.replay --to f2000 --trace taken-part.jsonl ||
    fail "the run taken over under Wine does not play back: $(cat taken.txt)"
  "$linux/munyope" --headless --replay "$OLDPWD/tests/data/bot-game.replay" --to f2000 \
    --trace watched-part.jsonl
  cmp -s taken-part.jsonl watched-part.jsonl ||
    fail "the run taken over under Wine is not the watched run up to its frame"
  echo "taking a run over under Wine: recorded from the watched part on ($work/ゲーム/続き.replay)"

  # Started with no console at all (as by a double-click) and without its font: the reason shows
  # in a message box titled munyope; once it is closed the program ends with status 1.
  (WINEPATH= exec "$wine" start /wait /unix "$work/no-font/munyope.exe" --scale 1) &
  pid=$!
  box=""
  drawn() { [ "$(convert "$1" -format %k info:)" -gt 8 ]; }
  for _ in $(seq 300); do
    box=$(xdotool search --onlyvisible --name '^munyope$' 2>/dev/null | head -n 1) && [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || fail "munyope.exe ended with no message box"
    sleep 0.2
  done
  [ -n "$box" ] || fail "no message box with no console and no font"
  # Its icon and its words are drawn after it maps.
  shot_until "$box" message-box-window.png drawn || fail "the message box stays empty"
  import -window root message-box.png
  xdotool windowfocus --sync "$box" key Return
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 1 ] || fail "closing the message box: status $status, not 1"
  echo "the message box under Wine ($work/message-box.png)"

  # A headless run never shows a box, even with no console at all: it ends with its status.
  status=0
  (WINEPATH= exec timeout 60 "$wine" start /wait /unix "$folder/munyope.exe" --headless \
    --replay missing.replay) || status=$?
  if [ "$status" -ne 2 ]; then
    for box in $(xdotool search --onlyvisible --name '^munyope$' 2>/dev/null); do
      xdotool windowfocus --sync "$box" key Return || true
    done
    fail "a headless run with no console: status $status, not 2"
  fi
) || failures=$((failures + 1))
WINEPREFIX=$PWD/build/windows/wine timeout 60 wineserver -w || true

if [ "$failures" -ne 0 ]; then
  echo "test-windows: $failures failures" >&2
  exit 1
fi
echo "test-windows: ok (${#replays[@]} replays traced the same on Linux and Windows; the zip plays)"
