# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory>
#       -DCXX=<compiler> -DGENERATOR=<generator> "-DFLAGS=<extra flags>"
#       -DEXAMPLE=<form or contacts> -DE2E_TEST=<its end-to-end test>
#       -P check_installed_example.cmake
# An example as a user builds it: the package installed into an empty prefix,
# examples/ built against that prefix alone, and the program so built driven
# end to end in tmux. The test finds the program in <EXAMPLE>_PATH.
set(PREFIX ${WORK_DIR}/prefix)
set(BUILD ${WORK_DIR}/examples)
file(REMOVE_RECURSE ${WORK_DIR})

include(${SOURCE_DIR}/tests/native/run_step.cmake)

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
run("configuring the examples" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${BUILD}
    -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${PREFIX}
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building ${EXAMPLE}" ${CMAKE_COMMAND} --build ${BUILD} --target ${EXAMPLE})

string(TOUPPER ${EXAMPLE} variable)
set(ENV{${variable}_PATH} ${BUILD}/${EXAMPLE})
execute_process(COMMAND ${E2E_TEST} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXAMPLE} end to end failed (${status})")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
