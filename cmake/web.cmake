# The game as a web page, and the same program for node (make web), built with emscripten.
# Everything the page needs lands in MUNYOPE_WEB_OUT, ready to be served as static files.
set(MUNYOPE_WEB_OUT ${PROJECT_BINARY_DIR}/out CACHE PATH "Where the page and its files go")
set(WEB_SRC ${PROJECT_SOURCE_DIR}/web)
find_program(NODE node REQUIRED)

# The two fonts the desktop build finds through fontconfig travel with the page (in its data
# file, beside the program at /) and with munyope-node.js (in fonts/ beside it), cut down to the
# characters the program draws.
file(MAKE_DIRECTORY ${MUNYOPE_WEB_OUT}/fonts ${MUNYOPE_WEB_OUT}/replays)
munyope_font_subsets(${MUNYOPE_WEB_OUT}/fonts web-fonts)
# The licences of the game and of everything built into it, as the Windows zip carries them
# (scripts/package-windows.sh), the libraries' from the Debian sources they are built from
# (scripts/build-deps.sh), emscripten's run time in place of MinGW-w64's; with how the fonts were
# made. Each is "FILE|what it covers|where it comes from" (a pattern: the newest source that
# matches). The page links to licences/index.html, which lists them.
set(MUNYOPE_DEPS_SRC ${PROJECT_SOURCE_DIR}/build/deps-src CACHE PATH
    "The libraries' Debian sources (scripts/build-deps.sh fetches them)")
set(WEB_LICENCE_LIST
  "munyope.txt|the game, むにょぺ EPISODE 1|${PROJECT_SOURCE_DIR}/packaging/windows/munyope-licence.txt"
  "SDL2.txt|SDL2: the canvas, the keys and the gamepads|${MUNYOPE_DEPS_SRC}/libsdl2-2*/LICENSE.txt"
  "SDL2_ttf.txt|SDL2_ttf: the text|${MUNYOPE_DEPS_SRC}/libsdl2-ttf-*/LICENSE.txt"
  "FreeType.txt|FreeType, the FreeType Project License: the fonts read and drawn|${MUNYOPE_DEPS_SRC}/freetype-*/docs/FTL.TXT"
  "libpng.txt|libpng: screenshots and frames as PNG|${MUNYOPE_DEPS_SRC}/libpng1.6-*/LICENSE"
  "zlib.txt|zlib: compression, for libpng and FreeType|${MUNYOPE_DEPS_SRC}/zlib-*/LICENSE"
  "double-conversion.txt|double-conversion: numbers as text|${MUNYOPE_DEPS_SRC}/double-conversion-*/LICENSE"
  "inih.txt|inih: the settings file|${MUNYOPE_DEPS_SRC}/libinih-*/debian/copyright"
  "emscripten.txt|emscripten's run time and C and C++ libraries, built into the program|/usr/share/doc/emscripten/copyright"
  "IPA-font.txt|the IPA Font License: the Japanese font, made from IPA P Gothic|/usr/share/doc/fonts-ipafont-gothic/copyright"
  "DejaVu-fonts.txt|the DejaVu fonts' licence: the Latin font, made from DejaVu Sans|/usr/share/doc/fonts-dejavu-core/copyright"
  "fonts.txt|how the two fonts were made from those, and how to put the originals back|${PROJECT_SOURCE_DIR}/packaging/fonts/fonts.txt")
file(MAKE_DIRECTORY ${MUNYOPE_WEB_OUT}/licences)
set(WEB_LICENCES)
set(WEB_LICENCE_ITEMS)
foreach(entry ${WEB_LICENCE_LIST})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 what)
  list(GET entry 2 from)
  file(GLOB found ${from})
  if(NOT found)
    message(FATAL_ERROR "The licence ${name} is not at ${from}: make web-deps fetches the sources")
  endif()
  list(SORT found COMPARE NATURAL)
  list(GET found -1 found)
  configure_file(${found} ${MUNYOPE_WEB_OUT}/licences/${name} COPYONLY)
  list(APPEND WEB_LICENCES licences/${name})
  list(APPEND WEB_LICENCE_ITEMS "  <li><a href=\"${name}\">${what}</a></li>")
endforeach()
list(JOIN WEB_LICENCE_ITEMS "\n" WEB_LICENCE_ITEMS)
configure_file(${WEB_SRC}/licences.html ${MUNYOPE_WEB_OUT}/licences/index.html @ONLY)
list(APPEND WEB_LICENCES licences/index.html)
# The sample replays, to be watched with ?replay=replays/NAME.replay.
file(GLOB SAMPLE_REPLAYS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/data/*.replay)
foreach(replay ${SAMPLE_REPLAYS})
  get_filename_component(name ${replay} NAME)
  configure_file(${replay} ${MUNYOPE_WEB_OUT}/replays/${name} COPYONLY)
endforeach()

# -O3: -O2, -O3 and -Os are as fast, and -O3 fetches the fewest bytes of them; -Oz links
# emscripten's small C library (a memcpy a byte at a time, pow and log of its own) for 26 KB
# less. README.md has the measurements.
set(WEB_COMMON_LINK -O3 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The page: the frame loop, the pause and the game-over box wait through asyncify, handing the
# browser its turn. Asyncify instruments every function that may be on the stack during a wait;
# taking every indirect call for one would instrument nearly all of the program and its
# libraries (a third of the WebAssembly). So it follows direct calls only (SDL's own waits are
# found that way), and is told the rest: the program's own code, and std::function, through
# which the game reaches the game-over box. The libraries never wait. Nothing in the program
# catches an exception (a catch would not hold across a wait: asyncify resumes the stack from
# JavaScript without it), so the build has none of their landing pads.
set(WEB_ASYNCIFY -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT
  "-sASYNCIFY_ADD=['main','app::*','platform::*','session::*','game::*','forms::*','std::__2::__function::*']")

# The fonts come in the page's data file.
set_target_properties(munyope PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MUNYOPE_WEB_OUT})
target_link_options(munyope PRIVATE ${WEB_COMMON_LINK} ${WEB_ASYNCIFY} -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS -sEXPORTED_FUNCTIONS=_main,_munyope_theatre
  "SHELL:--preload-file ${MUNYOPE_WEB_OUT}/fonts@/"
  "SHELL:--pre-js ${WEB_SRC}/pre.js")
set_property(TARGET munyope APPEND PROPERTY LINK_DEPENDS ${WEB_SRC}/pre.js ${MUNYOPE_FONT_SUBSETS})
add_dependencies(munyope web-fonts)

# The same program under node, on the machine's own files: headless replays, traces and frames.
add_executable(munyope-node src/app/main.cpp)
target_link_libraries(munyope-node PRIVATE munyope_app)
set_target_properties(munyope-node PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MUNYOPE_WEB_OUT})
target_link_options(munyope-node PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node
  -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 "SHELL:--pre-js ${WEB_SRC}/pre-node.js")
set_property(TARGET munyope-node APPEND PROPERTY LINK_DEPENDS ${WEB_SRC}/pre-node.js)
add_dependencies(munyope-node web-fonts)

# What a seek costs in the page's own code (asyncify's instrumentation included), under node:
# node build/web/munyope-seek-bench.js tests/data/bot-game.replay (the fonts as munyope-node.js
# finds them).
add_executable(munyope-seek-bench bench/seek_bench.cpp)
target_link_libraries(munyope-seek-bench PRIVATE munyope_app)
set_target_properties(munyope-seek-bench PROPERTIES SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${MUNYOPE_WEB_OUT})
target_link_options(munyope-seek-bench PRIVATE ${WEB_COMMON_LINK} ${WEB_ASYNCIFY}
  -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
  "SHELL:--pre-js ${WEB_SRC}/pre-node.js")
add_dependencies(munyope-seek-bench web-fonts)

# The tab's icon: the window icon, drawn by a small tool run under node at build time.
add_executable(munyope-favicon tools/favicon.cpp)
target_link_libraries(munyope-favicon PRIVATE munyope_draw)
target_link_options(munyope-favicon PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
  -sWASM_ASYNC_COMPILATION=0)
add_custom_command(OUTPUT ${MUNYOPE_WEB_OUT}/favicon.png
  COMMAND ${NODE} $<TARGET_FILE:munyope-favicon> ${MUNYOPE_WEB_OUT}/favicon.png 2
  DEPENDS munyope-favicon VERBATIM)

# The icons for installing the page as an app, drawn as the desktop's are (munyope-icons --web).
add_executable(munyope-web-icons tools/desktop_icons.cpp)
target_link_libraries(munyope-web-icons PRIVATE munyope_draw)
target_link_options(munyope-web-icons PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
  -sWASM_ASYNC_COMPILATION=0)
set(WEB_ICONS)
foreach(size 192 512)
  list(APPEND WEB_ICONS icons/icon-${size}.png icons/maskable-${size}.png)
endforeach()
list(TRANSFORM WEB_ICONS PREPEND ${MUNYOPE_WEB_OUT}/ OUTPUT_VARIABLE WEB_ICONS_OUT)
add_custom_command(OUTPUT ${WEB_ICONS_OUT}
  COMMAND ${NODE} $<TARGET_FILE:munyope-web-icons> --web ${MUNYOPE_WEB_OUT}/icons
  DEPENDS munyope-web-icons VERBATIM)

# The page itself: index.html, its style, its modules (web/page/, preloaded by index.html) and
# its manifest.
file(GLOB WEB_PAGE_MODULES CONFIGURE_DEPENDS RELATIVE ${WEB_SRC} ${WEB_SRC}/page/*.js)
file(MAKE_DIRECTORY ${MUNYOPE_WEB_OUT}/page)
set(WEB_PAGE_FILES index.html page.css manifest.json ${WEB_PAGE_MODULES})
set(WEB_PAGE_OUT)
foreach(f ${WEB_PAGE_FILES})
  add_custom_command(OUTPUT ${MUNYOPE_WEB_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SRC}/${f} ${MUNYOPE_WEB_OUT}/${f}
    DEPENDS ${WEB_SRC}/${f} VERBATIM)
  list(APPEND WEB_PAGE_OUT ${MUNYOPE_WEB_OUT}/${f})
endforeach()

# The service worker, which keeps every file below for playing offline as one version: the
# build hashes them all into it (scripts/page-version.js), so any change makes a new version.
# Nothing else is kept: the sample replays and munyope-node.js are not the page's.
set(WEB_KEPT ${WEB_PAGE_FILES} favicon.png ${WEB_ICONS} munyope.js munyope.wasm munyope.data
  ${WEB_LICENCES})
list(TRANSFORM WEB_LICENCES PREPEND ${MUNYOPE_WEB_OUT}/ OUTPUT_VARIABLE WEB_LICENCES_OUT)
add_custom_command(OUTPUT ${MUNYOPE_WEB_OUT}/sw.js
  COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/scripts/page-version.js ${MUNYOPE_WEB_OUT} ${WEB_SRC}/sw.js
          ${WEB_KEPT}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/page-version.js ${WEB_SRC}/sw.js ${WEB_PAGE_OUT}
          ${MUNYOPE_WEB_OUT}/favicon.png ${WEB_ICONS_OUT} ${WEB_LICENCES_OUT} munyope
  VERBATIM)
add_custom_target(web-page ALL DEPENDS ${WEB_PAGE_OUT} ${MUNYOPE_WEB_OUT}/favicon.png ${WEB_ICONS_OUT}
  ${MUNYOPE_WEB_OUT}/sw.js)

# The page's floor (bench/webfloor/): a bare SDL2 program in a page of its own, with a service
# worker of its own, beside the page in MUNYOPE_WEB_OUT-floor; scripts/page-first-frame.sh holds
# the page's first frame against it.
set(WEB_FLOOR_OUT ${MUNYOPE_WEB_OUT}-floor)
add_executable(webfloor bench/webfloor/webfloor.cpp)
target_link_libraries(webfloor PRIVATE PkgConfig::SDL2)
set_target_properties(webfloor PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${WEB_FLOOR_OUT})
target_link_options(webfloor PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=web)
set(WEB_FLOOR_PAGE)
foreach(f index.html sw.js)
  add_custom_command(OUTPUT ${WEB_FLOOR_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/bench/webfloor/${f} ${WEB_FLOOR_OUT}/${f}
    DEPENDS ${PROJECT_SOURCE_DIR}/bench/webfloor/${f} VERBATIM)
  list(APPEND WEB_FLOOR_PAGE ${WEB_FLOOR_OUT}/${f})
endforeach()
add_custom_target(webfloor-page ALL DEPENDS ${WEB_FLOOR_PAGE} webfloor)
