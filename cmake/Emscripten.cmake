# The browser build (emcmake): the same core with the same floating-point flags, compiled
# to WebAssembly. The data-file checks report failures by exception, so exceptions are
# caught as on the desktop.
target_compile_options(vumo_options INTERFACE -fexceptions)
target_link_options(vumo_options INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)

# Node runs the batch tool and the test programs. Node 18 and later have a global fetch,
# which emscripten 3.1.6's loader takes for a browser's and then fails to load the module.
find_program(VUMO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VUMO_NODE} --no-experimental-fetch)

# vumo_node_program(target): a program run under node that reads and writes the real files.
# Its objects are optimised as every build's are; the link runs only binaryen's light passes
# over the whole module: the full ones cost some 18 CPU-seconds a test program. (Not -O0,
# whose runtime checks leave node waiting now and then after main has returned.)
function(vumo_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -O1)
endfunction()
