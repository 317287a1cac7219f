# SPDX-License-Identifier: MIT
# The hardening a Debian package of the game is built with: the flags
# dpkg-buildflags gives with every hardening feature on (stack protector,
# fortified functions, format checks, read-only relocations bound at start),
# added to every program of the build so that the package made from it, the
# tests and the installed copy all run the same code. The build type still
# decides optimisation and debug information: dpkg-buildflags' -O2 and -g are
# left out, and so is its file prefix map, which would change the paths in
# the tests' messages.
#
# Off with -DVASKEL_HARDENING=OFF, and left out of the sanitizer and fuzz
# builds, whose checks the fortified functions would bypass. Without
# dpkg-buildflags (not a Debian system) nothing is added.
option(VASKEL_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)

if(VASKEL_HARDENING AND NOT VASKEL_SANITIZE AND NOT VASKEL_FUZZ)
    find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
    if(DPKG_BUILDFLAGS_PROGRAM)
        set(vaskel_hardening_flags "")
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                        ${DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
                WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE result)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
            endif()
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
            if(kind STREQUAL "LDFLAGS")
                add_link_options(${flags})
            elseif(kind STREQUAL "CPPFLAGS")
                # Fortified functions need the optimiser: not in a Debug build.
                foreach(flag ${flags})
                    if(flag MATCHES "^-D_FORTIFY_SOURCE")
                        add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
                    else()
                        add_compile_options(${flag})
                    endif()
                endforeach()
            else()
                add_compile_options(${flags})
            endif()
            list(APPEND vaskel_hardening_flags ${flags})
        endforeach()
        message(STATUS "Hardening flags of dpkg-buildflags: ${vaskel_hardening_flags}")
    endif()
endif()
