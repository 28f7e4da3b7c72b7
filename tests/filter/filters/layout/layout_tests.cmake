# What the test folder of each of the layout filter's folders links: the filter's code
# and the fixtures they share (support/), built once.
if(NOT TARGET xpslayout_test_support)
  file(GLOB layout_support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp)
  add_library(xpslayout_test_support STATIC ${layout_support_sources})
  target_link_libraries(xpslayout_test_support PUBLIC xpslayout_core xps_test_support)
endif()
target_link_libraries(${name}_tests PRIVATE xpslayout_test_support)
