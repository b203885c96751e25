# Runs a program (under RUNNER when given, e.g. node for a WebAssembly build) and compares
# what it prints with the transcript in EXPECTED. Used as a test: cmake -DPROGRAM=...
# -DEXPECTED=... [-DRUNNER=...] -P CompareOutput.cmake
foreach(var PROGRAM EXPECTED)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CompareOutput.cmake: ${var} is not set")
    endif()
endforeach()
if(NOT EXISTS "${EXPECTED}")
    message(FATAL_ERROR "expected transcript ${EXPECTED} does not exist")
endif()

execute_process(COMMAND ${RUNNER} "${PROGRAM}"
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${RUNNER} ${PROGRAM} failed (exit ${rc}):\n${actual}${errors}")
endif()

get_filename_component(name "${PROGRAM}" NAME)
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
    set(actual_file "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual.txt")
    file(WRITE "${actual_file}" "${actual}")
    # The diff goes straight to the output: message() would rewrap its lines.
    execute_process(COMMAND diff -u "${EXPECTED}" "${actual_file}")
    message(FATAL_ERROR "${name} printed something else than ${EXPECTED} (diff above; "
                        "if the change is intended, copy ${actual_file} over it)")
endif()
message(STATUS "${name} printed the expected transcript")
