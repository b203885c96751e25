# One bounded fuzz run, as a test:
#   cmake -DFUZZER=<target> -DWORK=<scratch dir> -DSEEDS=<dir;dir> -DRUNS=<n> -P RunFuzz.cmake
# The corpus starts as a fresh copy of the seed files (libFuzzer adds what it finds to it),
# so that a run does not depend on the runs before it and never writes into the sources.
# A crash leaves its input in WORK/crash-* and fails the test.
cmake_minimum_required(VERSION 3.25)
foreach(var FUZZER WORK SEEDS RUNS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunFuzz.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}/corpus")
file(MAKE_DIRECTORY "${WORK}/corpus")
set(count 0)
foreach(dir ${SEEDS})
    file(GLOB seeds LIST_DIRECTORIES false "${dir}/*.json" "${dir}/*.txt" "${dir}/*.db")
    foreach(seed ${seeds})
        file(COPY "${seed}" DESTINATION "${WORK}/corpus")
        math(EXPR count "${count} + 1")
    endforeach()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "no seed files in ${SEEDS}")
endif()

execute_process(COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -max_total_time=60
                        -artifact_prefix=${WORK}/ "${WORK}/corpus"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "Done [0-9]+ runs in [0-9]+ second\\(s\\)" done "${err}")
if(NOT rc EQUAL 0)
    message("${out}${err}")
    message(FATAL_ERROR "${FUZZER} failed (exit ${rc}); the input is in ${WORK}/")
endif()
message(STATUS "${count} seeds; ${done}")
