# Installing on Linux: the program, its desktop menu entry, the icons, the AppStream metadata and
# the manual page, with the copyright and changelog. `make install` (PREFIX, DESTDIR) and
# `make deb` (scripts/build-deb.sh, with CMAKE_INSTALL_BINDIR=games) both use these rules.
# Other systems and cross builds install nothing from here: the icon tool runs on the build host.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_CROSSCOMPILING)
  return()
endif()

include(GNUInstallDirs)

# The name the desktop knows the game by: its desktop entry, icon and metadata files.
set(MUNYOPE_APP_ID "jp.munyope.episode1")
set(PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)
set(INSTALL_GEN_DIR ${PROJECT_BINARY_DIR}/install)

# The newest changelog entry is the release: its version must be the project's, its date goes
# into the metadata and the manual page.
file(STRINGS ${PACKAGING_DIR}/changelog CHANGELOG_LINES)
list(GET CHANGELOG_LINES 0 CHANGELOG_HEAD)
if(NOT CHANGELOG_HEAD MATCHES "^munyope \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/linux/changelog: the first line is not 'munyope (VERSION) ...'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/linux/changelog's newest entry is ${CMAKE_MATCH_1} but the "
                      "project's version is ${PROJECT_VERSION}: add a changelog entry")
endif()
foreach(line IN LISTS CHANGELOG_LINES)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    break()
  endif()
endforeach()
set(MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND MONTHS "${month_name}" month)
if(NOT DEFINED year OR month EQUAL -1)
  message(FATAL_ERROR "packaging/linux/changelog: no ' -- NAME <MAIL>  DATE' line in the newest entry")
endif()
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month "0${month}")
endif()
if(day LESS 10)
  set(day "0${day}")
endif()
set(MUNYOPE_RELEASE_DATE "${year}-${month}-${day}")

configure_file(${PACKAGING_DIR}/munyope.desktop.in
               ${INSTALL_GEN_DIR}/${MUNYOPE_APP_ID}.desktop @ONLY)
configure_file(${PACKAGING_DIR}/munyope.metainfo.xml.in
               ${INSTALL_GEN_DIR}/${MUNYOPE_APP_ID}.metainfo.xml @ONLY)
configure_file(${PACKAGING_DIR}/munyope.6.in ${INSTALL_GEN_DIR}/munyope.6 @ONLY)

# The icons at each size of the hicolor theme, drawn from the artwork by munyope-icons.
add_executable(munyope-icons tools/desktop_icons.cpp)
target_link_libraries(munyope-icons PRIVATE munyope_draw)
set(ICON_DIR ${INSTALL_GEN_DIR}/icons)
add_custom_command(
  OUTPUT ${ICON_DIR}/done
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ICON_DIR}
  COMMAND munyope-icons ${ICON_DIR} ${MUNYOPE_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${ICON_DIR}/done
  DEPENDS munyope-icons
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(desktop-icons ALL DEPENDS ${ICON_DIR}/done)

install(TARGETS munyope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${INSTALL_GEN_DIR}/${MUNYOPE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        PATTERN done EXCLUDE)
install(FILES ${INSTALL_GEN_DIR}/${MUNYOPE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_DIR}/munyope.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${MUNYOPE_APP_ID}.xml)
install(FILES ${INSTALL_GEN_DIR}/munyope.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_DIR}/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
