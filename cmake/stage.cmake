# Stages one installation tree per interface option under the build folder:
#   stage/ryxgui   bin dialogs help macros profiles templates user
#   stage/ryx3270  the same folders and menus
# filled from dist/, which holds the shipped text files laid out the same way;
# dist/<option>/ holds the files of one option only (ryxgui's dialog
# definitions, whose names ryx3270's text-mode definitions share).
# The programs of each option are copied into its bin folder, so a program
# started from there finds its files along its ZPATH lists.
set(RYX_DIST_DIR "${CMAKE_SOURCE_DIR}/dist")
set(RYX_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(RYX_STAGE_FOLDERS_ryxgui  bin dialogs help macros profiles templates user)
set(RYX_STAGE_FOLDERS_ryx3270 bin dialogs help macros menus profiles templates user)
# The template folders an installation carries: install has a part archive
# for the C templates alone, so only they are staged, and the staged tree
# holds what an installation holds.
set(RYX_STAGE_TEMPLATES C)

add_custom_target(stage ALL)
foreach(option ryxgui ryx3270)
  set(root "${RYX_STAGE_DIR}/${option}")
  foreach(folder ${RYX_STAGE_FOLDERS_${option}})
    add_custom_command(TARGET stage POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "${root}/${folder}"
      VERBATIM)
    if(folder STREQUAL "templates")
      # A template folder staged by an earlier build goes first.
      add_custom_command(TARGET stage POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E remove_directory "${root}/templates"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${root}/templates"
        VERBATIM)
      foreach(templates ${RYX_STAGE_TEMPLATES})
        add_custom_command(TARGET stage POST_BUILD
          COMMAND ${CMAKE_COMMAND} -E copy_directory "${RYX_DIST_DIR}/templates/${templates}"
                  "${root}/templates/${templates}"
          VERBATIM)
      endforeach()
    else()
      add_custom_command(TARGET stage POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory "${RYX_DIST_DIR}/${folder}" "${root}/${folder}"
        VERBATIM)
    endif()
    if(EXISTS "${RYX_DIST_DIR}/${option}/${folder}")
      add_custom_command(TARGET stage POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory "${RYX_DIST_DIR}/${option}/${folder}" "${root}/${folder}"
        VERBATIM)
    endif()
  endforeach()
endforeach()

# ryx_stage_program(<target> <option>...): copy a built program into bin,
# without its debugging information (the program in the build tree keeps
# it). Wine reads every section of a program into memory when it starts, so
# a program that carries 28 MB of debugging sections starts slower and holds
# that much more.
function(ryx_stage_program target)
  foreach(option ${ARGN})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "${RYX_STAGE_DIR}/${option}/bin"
      COMMAND "${CMAKE_STRIP}" --strip-debug -o "${RYX_STAGE_DIR}/${option}/bin/$<TARGET_FILE_NAME:${target}>"
              "$<TARGET_FILE:${target}>"
      VERBATIM)
  endforeach()
endfunction()
