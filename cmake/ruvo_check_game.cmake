# Runs ruvo-check on a game program (cmake -P), telling it where compact calls lead when the
# program set its tables with the kit's init_tables (symbols call_table, ruvo_call_common and
# ruvo_call_threshold). Writes STAMP when the check passes.
#   cmake -DCHECKER=... -DNM=... -DELF=... -DPROGRAM=... -DSTAMP=... -P ruvo_check_game.cmake
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the symbols of ${ELF}")
endif()
set(arguments)
foreach(pair call_table:--call-table ruvo_call_threshold:--call-threshold
             ruvo_call_common:--call-common)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 symbol)
  list(GET pair 1 option)
  if(symbols MATCHES "([0-9a-fA-F]+) [A-Za-z] ${symbol}\n")
    list(APPEND arguments ${option} 0x${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(COMMAND ${CHECKER} ${PROGRAM} ${arguments} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ruvo-check refused ${PROGRAM}")
endif()
file(TOUCH ${STAMP})
