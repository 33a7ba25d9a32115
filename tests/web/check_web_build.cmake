# The six programs built for the web page (the web preset, configured into
# a folder of this test's own): every call they make must exist in the
# browser's C library, which declares some that it lacks, so that only a link
# tells. The site itself, and its tests in Chromium, are tools/run-tests' part.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P check_web_build.cmake
foreach(step "--preset;web;-B;${BUILD_DIR}"
             "--build;${BUILD_DIR};--target;mazewalk;numprompt;menudemo;buttondemo;form;contacts")
    execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY ${SOURCE_DIR}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "cmake ${step} failed:\n${output}")
    endif()
endforeach()
