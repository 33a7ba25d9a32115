# cmake -DDEB_DIR=<directory with the packages> -DOUTPUT=<report file> -P check_lintian.cmake
# lintian on every package made: no error and no warning, and none of the
# hardening tags either, which lintian gives only as information.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message("lintian is not installed: the packages cannot be linted here")
    return()
endif()
file(GLOB packages ${DEB_DIR}/*.deb)
list(LENGTH packages count)
if(count LESS 2)
    message(FATAL_ERROR "${DEB_DIR} holds ${count} packages, not the two: \"${packages}\"")
endif()
execute_process(COMMAND ${LINTIAN} --display-info --tag-display-limit 0 ${packages}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
file(WRITE ${OUTPUT} "${report}")
string(REGEX MATCHALL "(^|\n)([EW]: [^\n]+|I: [^ ]+ hardening-[^\n]+)" faults "${report}")
if(NOT status EQUAL 0 OR faults)
    message(FATAL_ERROR "lintian (status ${status}) on ${packages}:\n${report}${errors}")
endif()
message("lintian: ${count} packages, no error, warning or hardening tag\n${report}")
