# cmake -DPAGE=<file> -DVERSION=<x.y.z> -DREADME=<README.md> -P check_man_page.cmake
# A manual page must name the project version in its title line, say where to
# report a problem (the README's section, which the About page points to too),
# hold no placeholder left for a build to fill in, and render without a single
# groff warning.
file(STRINGS ${PAGE} title REGEX "^\\.TH ")
if(NOT title MATCHES "\"mazewalk ${VERSION}\"")
    message(FATAL_ERROR "${PAGE}: title line does not carry version ${VERSION}: ${title}")
endif()

file(READ ${PAGE} text)
set(section "Reporting a problem, reaching the maintainers")
file(READ ${README} readme)
string(FIND "${readme}" "\n## ${section}\n" at)
if(at LESS 0)
    message(FATAL_ERROR "${README} has no section \"${section}\"")
endif()
if(NOT text MATCHES "\n\\.SH REPORTING BUGS\n[^.]*\"${section}\"")
    message(FATAL_ERROR "${PAGE}: no REPORTING BUGS section naming the README's \"${section}\"")
endif()
if(text MATCHES "@[A-Za-z_]+@")
    message(FATAL_ERROR "${PAGE}: unexpanded placeholder ${CMAKE_MATCH_0}")
endif()

find_program(GROFF groff)
if(NOT GROFF)
    message("groff is not installed: the page cannot be rendered here")
    return()
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "groff on ${PAGE}: status ${status}\n${out}${err}")
endif()
