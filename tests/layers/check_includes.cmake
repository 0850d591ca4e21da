# cmake -DSOURCE_DIR=<tree> -P check_includes.cmake
# Fails on an #include "folder/..." that points up the layers or across: a file may
# include its own folder and the layers below it, never a layer above nor another folder
# of its own layer (spectrum/ and views/, the two shells and tools/ know nothing of each
# other).
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(folders data spectrum views transport app/control app/qt app/web tools)
set(levels  0    1        1     2         3           4      4       4)

function(layer_of path out_level out_folder)
  set(level "")
  set(found "")
  foreach(folder folder_level IN ZIP_LISTS folders levels)
    if(path MATCHES "^${folder}/")
      set(level ${folder_level})
      set(found ${folder})
    endif()
  endforeach()
  set(${out_level} "${level}" PARENT_SCOPE)
  set(${out_folder} "${found}" PARENT_SCOPE)
endfunction()

set(upward "")
set(read 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    layer_of(${source} own own_folder)
    math(EXPR read "${read} + 1")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
      layer_of(${included} theirs their_folder)
      if(NOT theirs STREQUAL "" AND (theirs GREATER own OR
                                     (theirs EQUAL own AND NOT their_folder STREQUAL own_folder)))
        string(APPEND upward "\n  ${source} includes ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(read EQUAL 0)
  message(FATAL_ERROR "No sources under ${SOURCE_DIR}")
endif()
if(upward)
  message(FATAL_ERROR "Includes that point up or across the layers:${upward}")
endif()
