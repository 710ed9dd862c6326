# Building a game for ruvo from its sources.
#
# ruvo_add_game(<name> DIR <folder> [OUTPUT_DIR <folder>] [PROGRAM <file.s>]
#               [DICTIONARY <file>] [MESSAGES <file>] [PICTURES <manifest>] [WORLD <file>]
#               [DITHER])
#
# turns a game folder into the seven files the run-time plays: RUVO0 (dictionary), RUVO1
# (program), RUVO2 and RUVO3 (messages), RUVO4 (picture index), DISK1.PIX and DISK2.PIX.
# Defaults, all inside DIR: program main.s, dictionary dictionary.txt, messages messages.txt,
# picture manifest pictures.txt (ruvo-pack's format; the picture `name.rec` is drawn in
# pictures/name.png). OUTPUT_DIR defaults to the current binary folder.
#
# The program is assembled with the include files dictionary.inc and messages.inc that the
# builders write (symbols of words, sections and messages) and with every .s and .inc of DIR on
# the include path; then ruvo-check reads it, following compact calls when the program sets its
# tables with the kit's init_tables. A bad source fails the build with the tool's file:line
# message. A target <name> builds everything.
#
# A game on the adventure library (games/lib) has a world source, world.txt by default:
# ruvo-world turns it, after the library's own words, into world.inc (its tables, on the
# include path with the library) and into the game's dictionary source; messages.txt is then
# optional, for the game's own messages.

find_program(M68K_NM m68k-linux-gnu-nm REQUIRED)
set(RUVO_GAME_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ruvo_check_game.cmake CACHE INTERNAL "")

function(ruvo_add_game name)
  cmake_parse_arguments(ARG "DITHER"
                        "DIR;OUTPUT_DIR;PROGRAM;DICTIONARY;MESSAGES;PICTURES;WORLD" "" ${ARGN})
  get_filename_component(dir ${ARG_DIR} ABSOLUTE)
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  get_filename_component(out ${ARG_OUTPUT_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  foreach(part PROGRAM:main.s DICTIONARY:dictionary.txt MESSAGES:messages.txt
               PICTURES:pictures.txt)
    string(REPLACE ":" ";" part ${part})
    list(GET part 0 key)
    list(GET part 1 default)
    if(NOT ARG_${key})
      set(ARG_${key} ${default})
    endif()
    get_filename_component(${key} ${ARG_${key}} ABSOLUTE BASE_DIR ${dir})
  endforeach()
  foreach(tool ruvo-dict ruvo-msg ruvo-pic ruvo-pack ruvo-check ruvo-world)
    if(NOT TARGET ${tool})
      message(WARNING "ruvo_add_game(${name}): the tool ${tool} is not part of this build")
      return()
    endif()
  endforeach()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${work} ${out})

  set(library_dir ${CMAKE_SOURCE_DIR}/games/lib)
  if(NOT ARG_WORLD AND EXISTS ${dir}/world.txt)
    set(ARG_WORLD world.txt)
  endif()
  set(library_includes)
  set(library_sources)
  if(ARG_WORLD)
    get_filename_component(world ${ARG_WORLD} ABSOLUTE BASE_DIR ${dir})
    set(DICTIONARY ${work}/dictionary.txt)
    add_custom_command(
      OUTPUT ${work}/world.inc ${work}/dictionary.txt
      COMMAND ruvo-world ${library_dir}/library.txt ${world} --inc ${work}/world.inc
              --dictionary ${work}/dictionary.txt
      DEPENDS ruvo-world ${library_dir}/library.txt ${world}
      COMMENT "Building the world of ${name}"
      VERBATIM)
    if(NOT EXISTS ${MESSAGES})
      set(MESSAGES ${work}/messages.txt)
      file(WRITE ${MESSAGES} "# The game has no messages of its own.\n")
    endif()
    set(library_includes ${library_dir})
    file(GLOB library_sources CONFIGURE_DEPENDS ${library_dir}/*.s ${library_dir}/*.inc)
    list(APPEND library_sources ${work}/world.inc)
  endif()

  add_custom_command(
    OUTPUT ${out}/RUVO0 ${work}/dictionary.inc
    COMMAND ruvo-dict ${DICTIONARY} -o ${out}/RUVO0 --inc ${work}/dictionary.inc
    DEPENDS ruvo-dict ${DICTIONARY}
    COMMENT "Building the dictionary of ${name}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${out}/RUVO2 ${out}/RUVO3 ${work}/messages.inc
    COMMAND ruvo-msg ${MESSAGES} --table ${out}/RUVO2 --stream ${out}/RUVO3
            --inc ${work}/messages.inc
    DEPENDS ruvo-msg ${MESSAGES}
    COMMENT "Building the messages of ${name}"
    VERBATIM)

  # Pictures: one record per manifest line, drawn in pictures/<record name>.png.
  set(dither)
  if(ARG_DITHER)
    set(dither --dither)
  endif()
  set(records)
  file(STRINGS ${PICTURES} manifest_lines)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PICTURES})
  foreach(line ${manifest_lines})
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(line MATCHES "^[ \t]*[0-9]+[ \t]+([^ \t]+)\\.rec[ \t]")
      set(stem ${CMAKE_MATCH_1})
      set(png ${dir}/pictures/${stem}.png)
      add_custom_command(
        OUTPUT ${work}/${stem}.rec
        COMMAND ruvo-pic ${png} -o ${work}/${stem}.rec ${dither}
        DEPENDS ruvo-pic ${png}
        COMMENT "Building picture ${stem} of ${name}"
        VERBATIM)
      list(APPEND records ${work}/${stem}.rec)
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${out}/DISK1.PIX ${out}/DISK2.PIX ${out}/RUVO4
    COMMAND ruvo-pack ${PICTURES} -o ${out} --records ${work}
    DEPENDS ruvo-pack ${PICTURES} ${records}
    COMMENT "Packing the pictures of ${name}"
    VERBATIM)

  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.s ${dir}/*.inc)
  ruvo_add_m68k_program(${name}_program SOURCE ${PROGRAM} OUTPUT ${out}/RUVO1
                        INCLUDE_DIRS ${work} ${dir} ${library_includes}
                        DEPENDS ${sources} ${library_sources} ${work}/dictionary.inc
                                ${work}/messages.inc
                                ${CMAKE_SOURCE_DIR}/tools/kit/ruvo.inc)
  add_custom_command(
    OUTPUT ${work}/checked
    COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:ruvo-check> -DNM=${M68K_NM}
            -DELF=${CMAKE_CURRENT_BINARY_DIR}/${name}_program.elf -DPROGRAM=${out}/RUVO1
            -DSTAMP=${work}/checked -P ${RUVO_GAME_CHECK_SCRIPT}
    DEPENDS ruvo-check ${out}/RUVO1 ${RUVO_GAME_CHECK_SCRIPT}
    COMMENT "Checking the program of ${name}"
    VERBATIM)

  add_custom_target(${name} ALL
    DEPENDS ${out}/RUVO0 ${out}/RUVO2 ${out}/RUVO3 ${out}/RUVO4 ${out}/DISK1.PIX
            ${out}/DISK2.PIX ${work}/checked)
  add_dependencies(${name} ${name}_program)
endfunction()
