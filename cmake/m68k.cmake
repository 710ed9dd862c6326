# Assembling programs for the virtual processor with GNU as for m68k.
#
# ruvo_add_m68k_program(<target> SOURCE <file.s> OUTPUT <path/RUVO1>
#                       [INCLUDE_DIRS <dir>...] [DEPENDS <file>...])
# assembles <file.s> for the 68000, links it at 0x0040 and writes the flat binary to OUTPUT.
# A custom target <target> builds it; tests add it as a dependency.

find_program(M68K_AS m68k-linux-gnu-as REQUIRED)
find_program(M68K_LD m68k-linux-gnu-ld REQUIRED)
find_program(M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)
set(RUVO_M68K_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ruvo1.ld CACHE INTERNAL "")

function(ruvo_add_m68k_program target)
  cmake_parse_arguments(ARG "" "SOURCE;OUTPUT" "INCLUDE_DIRS;DEPENDS" ${ARGN})
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE)
  get_filename_component(output ${ARG_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(output_dir ${output} DIRECTORY)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}.o)
  set(elf ${CMAKE_CURRENT_BINARY_DIR}/${target}.elf)
  set(includes -I ${CMAKE_SOURCE_DIR}/tools/kit)
  foreach(dir ${ARG_INCLUDE_DIRS})
    list(APPEND includes -I ${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${M68K_AS} -m68000 --register-prefix-optional ${includes} -o ${object} ${source}
    COMMAND ${M68K_LD} -T ${RUVO_M68K_LINKER_SCRIPT} -o ${elf} ${object}
    COMMAND ${M68K_OBJCOPY} -O binary ${elf} ${output}
    DEPENDS ${source} ${RUVO_M68K_LINKER_SCRIPT} ${ARG_DEPENDS}
    COMMENT "Assembling ${ARG_SOURCE}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
endfunction()
