# The corpus test reads the print tickets inside the XPS packages in place with minizip.
target_link_libraries(${name}_tests PRIVATE PkgConfig::MINIZIP)
