# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory>
#       -DCXX=<compiler> -DGENERATOR=<generator> "-DFLAGS=<extra flags>"
#       -DE2E_TEST=<contacts_e2e_test> -P check_installed_contacts.cmake
# The contacts example as a user builds it: the package installed into an
# empty prefix, examples/ built against that prefix alone, and the program so
# built driven end to end in tmux.
set(PREFIX ${WORK_DIR}/prefix)
set(BUILD ${WORK_DIR}/examples)
file(REMOVE_RECURSE ${WORK_DIR})

include(${SOURCE_DIR}/tests/native/run_step.cmake)

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
run("configuring the examples" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${BUILD}
    -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${PREFIX}
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building contacts" ${CMAKE_COMMAND} --build ${BUILD} --target contacts)

set(ENV{CONTACTS_PATH} ${BUILD}/contacts)
execute_process(COMMAND ${E2E_TEST} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "contacts end to end failed (${status})")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
