# cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory> -DCXX=<compiler>
#       -DGENERATOR=<generator> -P check_subproject.cmake
# Taken in by another project with add_subdirectory, the library builds with
# that project's flags: none of our -Wall -Wextra -Werror reaches any compile
# command, no test or benchmark is configured (so neither GoogleTest nor Google
# Benchmark is needed), and the program linking tui::tui builds and runs.
file(REMOVE_RECURSE ${WORK_DIR})
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}): ${ARGN}\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

run("configuring" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/native/subproject -B ${WORK_DIR}
    -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DMAZEWALK_SOURCE_DIR=${SOURCE_DIR}
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
file(READ ${WORK_DIR}/compile_commands.json commands)
foreach(flag -Werror -Wall -Wextra)
    string(FIND "${commands}" " ${flag} " at)
    if(at GREATER_EQUAL 0)
        message(FATAL_ERROR "a compile command carries ${flag}")
    endif()
endforeach()
foreach(file console.cpp window.cpp hello.cpp)
    string(FIND "${commands}" "/${file}" at)
    if(at LESS 0)
        message(FATAL_ERROR "no compile command for ${file}: the check would see nothing")
    endif()
endforeach()
if(EXISTS ${WORK_DIR}/mazewalk/tests OR EXISTS ${WORK_DIR}/mazewalk/bench)
    message(FATAL_ERROR "tests or benchmarks configured inside another project")
endif()

run("building hello" ${CMAKE_COMMAND} --build ${WORK_DIR} --target hello --parallel 4)
run("hello --version" ${WORK_DIR}/hello --version)
if(NOT output STREQUAL "hello 1.0\n")
    message(FATAL_ERROR "hello --version printed \"${output}\"")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
