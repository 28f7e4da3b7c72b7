# The layout filter's code lives in its own static library.
target_link_libraries(${name}_tests PRIVATE xpslayout_core)
