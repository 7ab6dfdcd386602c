# Runs the benchmark program (BENCH) with a filter that picks two quick benchmarks, and checks that
# --benchmark_format=json prints JSON with exactly those benchmarks, that --benchmark_out writes
# JSON to a file while the console gets the table and the ratio report. Scratch files go to WORK.
set(filter "--benchmark_filter=^BM_(Evaluate|MuParserEval)/0$")
set(quick --benchmark_min_time=0.001 --benchmark_repetitions=1)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_bench out_var)
    execute_process(COMMAND ${BENCH} ${filter} ${quick} ${ARGN}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "grafiki_bench ${ARGN} exited with ${status}:\n${out}\n${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The names of the benchmarks in a JSON report, sorted; fails when the text is not JSON.
function(benchmark_names json what out_var)
    string(JSON count ERROR_VARIABLE error LENGTH "${json}" benchmarks)
    if(error)
        message(FATAL_ERROR "${what} is not a JSON report (${error}):\n${json}")
    endif()
    string(JSON executable ERROR_VARIABLE error GET "${json}" context executable)
    if(error)
        message(FATAL_ERROR "${what} has no context: ${error}")
    endif()
    set(names)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON name GET "${json}" benchmarks ${i} name)
        list(APPEND names ${name})
    endforeach()
    list(SORT names)
    set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

set(expected "BM_Evaluate/0;BM_MuParserEval/0")

run_bench(json --benchmark_format=json)
benchmark_names("${json}" "the output of --benchmark_format=json" names)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "--benchmark_format=json ran '${names}', not '${expected}'")
endif()
if(json MATCHES "Ratios")
    message(FATAL_ERROR "the JSON output carries the console's ratio report:\n${json}")
endif()

run_bench(console --benchmark_out=${WORK}/out.json --benchmark_out_format=json)
file(READ ${WORK}/out.json written)
benchmark_names("${written}" "the file of --benchmark_out" names)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "--benchmark_out wrote '${names}', not '${expected}'")
endif()
foreach(line "BM_Evaluate/0 " "BM_MuParserEval/0 " "Ratios of median CPU times"
        "BM_Evaluate/0 / BM_MuParserEval/0")
    string(FIND "${console}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the console output lacks '${line}':\n${console}")
    endif()
endforeach()

