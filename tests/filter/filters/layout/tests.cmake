# The tests of the layout filter's flow: the filter's code and the shared fixtures.
include(${CMAKE_CURRENT_LIST_DIR}/layout_tests.cmake)

# A filter library for the end-to-end tests: the page objects through the real host (in
# place, on N-up sheets and posters), chosen by class ID.
xps_add_filter_library(layout_test_filter
  ${CMAKE_CURRENT_LIST_DIR}/test_filter/test_filter_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_filter/source_page_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_filter/sheet_filter.cpp)
set_target_properties(layout_test_filter PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/filter/filters/layout)
target_link_libraries(layout_test_filter PRIVATE xpslayout_core)
