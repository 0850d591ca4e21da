# Header-only libraries in a cross build. Debian installs them for the host under
# /usr/include, where the MinGW compiler must not look (the host C library's headers are
# there too), so each one's own folder is linked into the build tree and used from there.
function(vumo_host_header_library target folder)
  set(root ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endfunction()
