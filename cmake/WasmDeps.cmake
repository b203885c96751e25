# The browser build must never see the host's /usr/include (its C and C++ headers would
# shadow Emscripten's own). The header-only libraries we use are made visible through a
# build-time folder holding links to just their include folders.
set(RESCUE_WASM_INCLUDE "${CMAKE_BINARY_DIR}/wasm-include")
file(MAKE_DIRECTORY "${RESCUE_WASM_INCLUDE}")
foreach(dep glm nlohmann fmt)
    if(NOT EXISTS "/usr/include/${dep}")
        message(FATAL_ERROR "missing /usr/include/${dep}: install the -dev package (see scripts/setup.sh)")
    endif()
    file(CREATE_LINK "/usr/include/${dep}" "${RESCUE_WASM_INCLUDE}/${dep}" SYMBOLIC)
endforeach()
add_library(rescue_deps INTERFACE)
target_include_directories(rescue_deps SYSTEM INTERFACE "${RESCUE_WASM_INCLUDE}")
target_compile_definitions(rescue_deps INTERFACE FMT_HEADER_ONLY=1)
