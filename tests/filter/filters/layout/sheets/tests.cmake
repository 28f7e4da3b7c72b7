# The tests of the layout filter's sheets/: the filter's code and the shared fixtures.
include(${CMAKE_CURRENT_LIST_DIR}/../layout_tests.cmake)
