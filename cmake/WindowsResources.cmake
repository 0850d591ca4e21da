# Windows resources: the program's icon, made from its PNG drawings, and a version
# resource in each executable.
set(VUMO_PUBLISHER "The Vumo developers" CACHE INTERNAL "the publisher in the version resources and the installer")
set(VUMO_COPYRIGHT "Copyright 2026 the Vumo developers" CACHE INTERNAL "the copyright line of the version resources")

# The version resource describes the program in English and in Japanese.
function(vumo_windows_resources target description description_ja)
  set(icon ${CMAKE_BINARY_DIR}/vumo.ico)
  if(NOT TARGET vumo_windows_icon)
    find_program(VUMO_ICOTOOL icotool REQUIRED)
    set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
    set(small)
    foreach(size 16 24 32 48 64 128)
      list(APPEND small ${icons}/vumo-${size}.png)
    endforeach()
    # Sizes up to 128 as bitmaps, which every version of Windows reads; 256 as PNG.
    add_custom_command(OUTPUT ${icon}
      COMMAND ${VUMO_ICOTOOL} -c -o ${icon} ${small} --raw=${icons}/vumo-256.png
      DEPENDS ${small} ${icons}/vumo-256.png)
    add_custom_target(vumo_windows_icon DEPENDS ${icon})
  endif()
  set(VUMO_RC_FILE_NAME ${target}.exe)
  set(VUMO_RC_ICON ${icon})
  set(VUMO_RC_DESCRIPTION ${description})
  set(VUMO_RC_DESCRIPTION_JA ${description_ja})
  set(VUMO_RC_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/vumo.manifest)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/vumo.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${icon};${VUMO_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} vumo_windows_icon)
endfunction()
