# ruvo_add_subfolders(): adds every subfolder of the current source folder that has a
# CMakeLists.txt, so a new folder of tests, tools, benchmarks or games needs no edit elsewhere.
function(ruvo_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
