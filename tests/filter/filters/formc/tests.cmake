# The form-create filter's code lives in its own static library.
target_link_libraries(${name}_tests PRIVATE xpsformcreate_core)
