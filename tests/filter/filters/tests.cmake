# The filter libraries are loaded at run time by path, so they must be built first.
add_dependencies(${name}_tests xpslayout xpsformcreate xpspattern)
target_link_libraries(${name}_tests PRIVATE ${CMAKE_DL_LIBS})

# Each library exports its three entry points and nothing else.
add_test(NAME filter_library_exports
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM}
    "-DLIBRARIES=$<TARGET_FILE:xpslayout>;$<TARGET_FILE:xpsformcreate>;$<TARGET_FILE:xpspattern>"
    -P ${CMAKE_CURRENT_LIST_DIR}/check_exports.cmake)
