# GoogleTest for the tests of both builds, set up before the tools, whose
# tests use it too: Debian's build natively; for Windows built from the
# sources Debian ships with it.
if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(GTEST_TARGETS gtest gmock)
  set(GTEST_MAIN gtest_main)
else()
  find_package(GTest REQUIRED)
  set(GTEST_TARGETS GTest::gtest GTest::gmock)
  set(GTEST_MAIN GTest::gtest_main)
endif()
