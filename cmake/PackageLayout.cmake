# Read by cpack before it makes a package: the Debian packages come only from
# a build configured for /usr, whose libraries go to Debian's multiarch
# directory; a build for another prefix would put them in usr/lib.
if(NOT CPACK_MAZEWALK_CONFIGURED_PREFIX MATCHES "^/usr/?$")
    message(FATAL_ERROR
            "${CPACK_MAZEWALK_BUILD_DIR} is configured for ${CPACK_MAZEWALK_CONFIGURED_PREFIX}, "
            "not /usr: make the Debian packages with `cmake --workflow --preset deb` "
            "(they land in build/deb)")
endif()
