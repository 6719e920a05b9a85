# Every C++ file of the project reads as .clang-format writes it: a stale
# format fails the tests, not only scripts/lint. The files are gathered when
# the test runs, so a new one is checked without touching the build. Each
# file that differs is named once; `clang-format -i` it.
#   cmake -DCLANG_FORMAT=... -DSOURCE=... -P format_check.cmake
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found when the build was configured (scripts/setup installs it)")
endif()
set(files)
foreach(folder src tests tools bench)
  file(GLOB_RECURSE found ${SOURCE}/${folder}/*.cpp ${SOURCE}/${folder}/*.hpp)
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ files under ${SOURCE}: the wrong folder was given")
endif()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE code ERROR_VARIABLE said)
if(NOT code EQUAL 0)
  # clang-format says "path:line:column: error: code should be clang-formatted".
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error: code should be clang-formatted" lines "${said}")
  set(stale)
  foreach(line ${lines})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: .*" "" file "${line}")
    file(RELATIVE_PATH file ${SOURCE} ${file})
    list(APPEND stale ${file})
  endforeach()
  list(REMOVE_DUPLICATES stale)
  list(JOIN stale "\n  " named)
  if(named STREQUAL "")
    message(FATAL_ERROR "clang-format ended with ${code}:\n${said}")
  endif()
  message(FATAL_ERROR "not as .clang-format writes them (clang-format -i each):\n  ${named}")
endif()
message(STATUS "${count} C++ files as .clang-format writes them")
