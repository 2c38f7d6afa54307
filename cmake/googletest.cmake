# GoogleTest for the tests of every build, set up before the tools, whose
# tests use it too: Debian's build natively; for Windows built from the
# sources Debian ships with it.
if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(GTEST_TARGETS gtest gmock)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    # 64-bit test programs run their tests above 4 GB (see the source).
    add_library(trembix_high_address_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/high_address_main.cpp)
    target_link_libraries(trembix_high_address_main PUBLIC gtest)
    set(GTEST_MAIN trembix_high_address_main)
  else()
    set(GTEST_MAIN gtest_main)
  endif()
else()
  # GoogleTest's own package configuration names GTest::gmock in every
  # CMake; the finder of CMake before 3.23 (Debian 11's) does not.
  find_package(GTest CONFIG REQUIRED)
  set(GTEST_TARGETS GTest::gtest GTest::gmock)
  set(GTEST_MAIN GTest::gtest_main)
endif()
