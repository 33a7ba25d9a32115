# cmake -DSCREENSHOT=<tool> -DIMAGES=<docs/images> -DWORK_DIR=<scratch> -P check_pictures.cmake
# Draws every picture again and compares it, byte for byte, with the one in
# docs/images: a change to how any program or the modern layer looks shows
# here, and `cmake --build <build> --target screenshots` takes the new ones.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${SCREENSHOT} ${WORK_DIR} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the screenshot tool failed: ${status}")
endif()
file(GLOB drawn RELATIVE ${WORK_DIR} ${WORK_DIR}/*.svg)
foreach(picture form-80x25.svg form-120x40.svg unicode-sample.svg)
    if(NOT picture IN_LIST drawn)
        message(FATAL_ERROR "the screenshot tool drew no ${picture}")
    endif()
endforeach()
foreach(picture IN LISTS drawn)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${picture}
                            ${IMAGES}/${picture}
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${picture} differs from docs/images/${picture} "
                            "(drawn in ${WORK_DIR})")
    endif()
endforeach()
