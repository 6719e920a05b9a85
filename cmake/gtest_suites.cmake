# One ctest entry per GoogleTest suite, each suite's cases in one process:
# a process per case cost more than the cases themselves on two cores.
# Run as a script after each link of the test binary; it writes the list
# that CTest includes.
#
# Usage: cmake -DTEST_BINARY=... -DOUTPUT=... -DTIMEOUT=... -P gtest_suites.cmake
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed: ${failed}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line starts in column one and ends in a dot, perhaps followed by
  # a comment naming a type parameter; its cases are indented below it.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
           "add_test([=[${suite}]=] [==[${TEST_BINARY}]==] [=[--gtest_filter=${suite}.*]=])\n"
           "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
