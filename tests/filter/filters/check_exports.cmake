# cmake -DNM=nm -DLIBRARIES="a.so;b.so" -P check_exports.cmake
# Fails unless the dynamic symbol table of each library defines exactly the three COM
# entry points.
set(expected "DllCanUnloadNow;DllGetClassObject;DllMain")
foreach(library ${LIBRARIES})
  execute_process(COMMAND ${NM} -D --defined-only ${library}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${library}: ${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(symbols "")
  foreach(line ${lines})
    # "<address> <type> <name>"; the version node of the export map shows as type A.
    if(line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) ([^ ]+)$")
      if(NOT CMAKE_MATCH_1 STREQUAL "A")
        list(APPEND symbols ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  list(SORT symbols)
  if(NOT symbols STREQUAL expected)
    message(FATAL_ERROR "${library} exports [${symbols}], expected [${expected}]")
  endif()
  message(STATUS "${library}: ${symbols}")
endforeach()
