# Qt Test ends a test function after five minutes of its own, however long
# ctest lets the program run; on a busy machine a long function outlasts
# that while the program is well inside its ctest limit. Worse, the watchdog
# thread of Qt 6.4 misses the step from one function to the next when it is
# not scheduled in between, and then times several functions as one: beside
# 16 busy loops, data rows of 3 ms each were ended after 1,555 of them under
# a limit of 2 s. So each test's function limit (QTEST_FUNCTION_TIMEOUT, in
# milliseconds) follows its ctest limit: its TIMEOUT, or ctest's own 1500 s
# where it sets none. It stays a twentieth short of it, so that a function
# that hangs is named by Qt Test before ctest ends the program without a
# word.

# Sets the function limit of every test of the current folder from its
# TIMEOUT as it stands at the end of the folder.
function(velunda_follow_test_timeouts)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(_t IN LISTS _tests)
    get_test_property(${_t} TIMEOUT _timeout)
    if(NOT _timeout)
      set(_timeout 1500)
    endif()
    math(EXPR _limit "${_timeout} * 950")
    get_test_property(${_t} ENVIRONMENT _env)
    if(NOT _env)
      set(_env)
    endif()
    list(FILTER _env EXCLUDE REGEX "^QTEST_FUNCTION_TIMEOUT=")
    list(APPEND _env "QTEST_FUNCTION_TIMEOUT=${_limit}")
    set_property(TEST ${_t} PROPERTY ENVIRONMENT ${_env})
  endforeach()
endfunction()

# Called where a folder adds a test: the limits are set once, when the
# folder is read to its end, so a TIMEOUT set after the test was added,
# and any test the folder adds by hand, are followed too.
function(velunda_follow_test_timeouts_at_end)
  get_property(_scheduled DIRECTORY PROPERTY VELUNDA_FOLLOWS_TEST_TIMEOUTS)
  if(NOT _scheduled)
    set_property(DIRECTORY PROPERTY VELUNDA_FOLLOWS_TEST_TIMEOUTS ON)
    cmake_language(DEFER CALL velunda_follow_test_timeouts)
  endif()
endfunction()
