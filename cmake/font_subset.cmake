# The two fonts cut down to the characters the program can draw (scripts/font-subset.py), for
# the builds that carry their fonts with them: the page, the Windows zip, and the Linux tests that
# check them against the whole fonts. The Linux program itself keeps the system's fonts.
set(FONT_SUBSET_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/font-subset.py)

# Makes OUT_DIR/munyope-gothic.ttf and OUT_DIR/munyope-sans.ttf, and TARGET-chars.txt (the
# characters) in the current build folder, whenever a source file changes, through the target
# TARGET; MUNYOPE_FONT_SUBSETS names the two fonts.
function(munyope_font_subsets out_dir target)
  set(chars ${CMAKE_CURRENT_BINARY_DIR}/${target}-chars.txt)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
       ${PROJECT_SOURCE_DIR}/src/*.h)
  set(fonts ${out_dir}/munyope-gothic.ttf ${out_dir}/munyope-sans.ttf)
  add_custom_command(OUTPUT ${fonts} ${chars}
    COMMAND ${FONT_SUBSET_SCRIPT} ${out_dir} --chars ${chars}
    DEPENDS ${FONT_SUBSET_SCRIPT} ${sources}
    COMMENT "Cutting the fonts down to the characters the program draws" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${fonts})
  set(MUNYOPE_FONT_SUBSETS ${fonts} PARENT_SCOPE)
endfunction()
