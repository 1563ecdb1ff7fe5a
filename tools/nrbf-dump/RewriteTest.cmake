# cmake -DDUMP=... -DIN=... -DOUT=... -P RewriteTest.cmake: dumps IN, rewrites it to OUT, and
# fails unless the dump succeeded and OUT equals IN.
execute_process(COMMAND ${DUMP} ${IN} --rewrite ${OUT} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nrbf-dump failed with ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${IN} ${OUT} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the rewritten stream differs from ${IN}")
endif()
