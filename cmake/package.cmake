# The distribution folder build/dist, made from the staged trees after every
# build: what a user copies to install from (cmake/package.sh says what it
# holds).
find_program(RYX_ZIP zip REQUIRED)
set(RYX_DIST_OUT "${CMAKE_BINARY_DIR}/dist")
add_custom_target(distribution ALL
  COMMAND bash "${CMAKE_SOURCE_DIR}/cmake/package.sh" "${RYX_STAGE_DIR}" "${RYX_DIST_OUT}" "${RYX_ZIP}"
          "${CMAKE_SOURCE_DIR}/setup/README.TXT" "$<TARGET_FILE:setup_install>" "$<TARGET_FILE:setup_uninstall>"
          "$<TARGET_FILE:setup_pkzip25>"
  COMMENT "Making the distribution folder ${RYX_DIST_OUT}"
  VERBATIM)
add_dependencies(distribution stage setup_install setup_client setup_uninstall setup_pkzip25)
foreach(program ryxgui ryx3270)
  if(TARGET ${program})
    add_dependencies(distribution ${program})
  endif()
endforeach()
