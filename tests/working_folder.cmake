# The folder every test runs in, which it must leave as it found it: a test writes only into a
# temporary folder or the output folder it is given.
#   cmake -DDIR=FOLDER -DMODE=empty -P working_folder.cmake    empties it, before the tests
#   cmake -DDIR=FOLDER -DMODE=check -P working_folder.cmake    fails naming what they left in it
file(GLOB left LIST_DIRECTORIES true RELATIVE "${DIR}" "${DIR}/*" "${DIR}/.*")
if(MODE STREQUAL "empty")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
elseif(left)
  list(JOIN left ", " names)
  message(FATAL_ERROR "tests wrote into the folder they run in (${DIR}), not a temporary one: ${names}")
endif()
