# The two Windows programs:
# - munyope.exe, the game, a windowed program: a double-click opens no console;
# - munyope.com, its console launcher, a few kilobytes: cmd prefers .com to .exe, so `munyope ...`
#   typed at a prompt in the game's folder runs it; it starts munyope.exe with the same command
#   line, its standard handles and its console, waits for it and ends with its exit status
#   (src/platform/console_launcher_windows.cpp).
# Here, how each is linked and the names in its version resource. Both carry the chick as their icon, drawn from
# the artwork at build time by munyope-icons, built for the build machine (the cross-built tools
# cannot run here), and a manifest that makes UTF-8 their code page for file names and argv.
include(ExternalProject)

set(NATIVE_DIR ${PROJECT_BINARY_DIR}/native)
set(NATIVE_ICONS ${NATIVE_DIR}/munyope-icons)
ExternalProject_Add(native-icons
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${NATIVE_DIR}
  PREFIX ${NATIVE_DIR}/external
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DMUNYOPE_TESTS=OFF
  # A build of its own, not a part of this one's parallel make (whose job slots it cannot see).
  BUILD_COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS ${CMAKE_COMMAND} --build <BINARY_DIR>
                --target munyope-icons
  BUILD_ALWAYS ON  # its own build decides what changed (the artwork, the drawing)
  BUILD_BYPRODUCTS ${NATIVE_ICONS}
  INSTALL_COMMAND ""
  EXCLUDE_FROM_ALL ON)

set(MUNYOPE_ICO ${PROJECT_BINARY_DIR}/rc/munyope.ico)
add_custom_command(OUTPUT ${MUNYOPE_ICO}
  COMMAND ${NATIVE_ICONS} --ico ${MUNYOPE_ICO}
  DEPENDS native-icons ${NATIVE_ICONS}
  COMMENT "Drawing the programs' icon" VERBATIM)
add_custom_target(windows-icon DEPENDS ${MUNYOPE_ICO})
set_property(SOURCE src/app/munyope.rc APPEND PROPERTY OBJECT_DEPENDS ${MUNYOPE_ICO})

# munyope_windows_program(TARGET FILE_NAME DESCRIPTION): the resources of one of the two.
function(munyope_windows_program target RC_FILE_NAME RC_DESCRIPTION)
  set(rc_dir ${PROJECT_BINARY_DIR}/rc/${target})
  configure_file(${PROJECT_SOURCE_DIR}/src/app/munyope_version.rc.in
                 ${rc_dir}/munyope_version.rc.h @ONLY)
  target_include_directories(${target} PRIVATE ${rc_dir})
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/munyope.rc)
  add_dependencies(${target} windows-icon windows-fonts)  # it finds the fonts beside it
endfunction()

set_target_properties(munyope PROPERTIES WIN32_EXECUTABLE ON)
munyope_windows_program(munyope munyope.exe "Munyope EPISODE 1")

# The launcher needs nothing but kernel32: no C or C++ run time, no start-up code of theirs, its
# own entry point.
add_executable(munyope-com src/platform/console_launcher_windows.cpp)
target_include_directories(munyope-com PRIVATE src)
target_compile_options(munyope-com PRIVATE -Os -ffreestanding -fno-exceptions -fno-rtti
                       -fno-asynchronous-unwind-tables -fno-stack-protector -mno-stack-arg-probe)
target_link_options(munyope-com PRIVATE -nostdlib -nostartfiles -Wl,--entry=munyopeLauncher -s)
target_link_libraries(munyope-com PRIVATE kernel32)
set_target_properties(munyope-com PROPERTIES OUTPUT_NAME munyope SUFFIX .com)
munyope_windows_program(munyope-com munyope.com "Munyope EPISODE 1 (command line)")
