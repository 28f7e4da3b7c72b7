# The host's tests link the host library, and run a fake filter library of their
# own through it and through the xpspipe program.
target_link_libraries(${name}_tests PRIVATE xps_host)

add_library(xps_fake_filter SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_filter/fake_filter.cpp)
set_target_properties(xps_fake_filter PROPERTIES PREFIX "" OUTPUT_NAME fake_filter
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/host)
target_link_libraries(xps_fake_filter PRIVATE xps_platform)
target_link_options(xps_fake_filter PRIVATE -Wl,--exclude-libs,ALL
  -Wl,--version-script=${PROJECT_SOURCE_DIR}/xps/filter/filter_exports.map ${XPS_NO_UNDEFINED})

add_dependencies(${name}_tests xps_fake_filter xpspipe)
target_compile_definitions(${name}_tests PRIVATE
  XPS_FAKE_FILTER="$<TARGET_FILE:xps_fake_filter>" XPSPIPE="$<TARGET_FILE:xpspipe>")
