# The game's version, made in this one place for the settings, `icefish --version`, the page and
# the package:
#   on a release tag v0.2.0         0.2.0
#   three commits after it          0.2.0+3.g1a2b3c4
#   with uncommitted changes        0.2.0+3.g1a2b3c4.dirty
#   no tag in reach (a shallow clone)   the project's version and the commit: 0.2.0+g1a2b3c4
#   no git (a source tarball)       the project's version alone: 0.2.0
# A packager who knows better (Debian's changelog) sets ICEFISH_VERSION_OVERRIDE. The form
# is a valid Debian version and sorts the way the commits came.
#
# Included by the project, it describes the source at every build, so the version follows each
# commit without a new configure; only a changed version rebuilds what includes it. The result
# is <build>/version/session/Version.h (from session/Version.h.in) for the code, and
# <build>/version.txt for scripts. Run as a script it does that one description:
#   cmake -DSOURCE_DIR=<source> -DOUTPUT=<folder> -P cmake/Version.cmake

function(icefish_describe_version source fallback out)
    set(version "${fallback}")
    find_program(ICEFISH_GIT git)
    if(ICEFISH_GIT)
        # Only the source's own repository counts: a tarball unpacked inside another
        # repository is described by the project's version, not by that repository's commits.
        execute_process(COMMAND "${ICEFISH_GIT}" -C "${source}" rev-parse --show-toplevel
            OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed
            ERROR_QUIET)
        if(NOT failed)
            file(REAL_PATH "${top}" top)
            file(REAL_PATH "${source}" source)
        endif()
        if(NOT failed AND top STREQUAL source)
            execute_process(COMMAND "${ICEFISH_GIT}" -C "${source}" describe --tags
                    --match "v[0-9]*" --always --abbrev=7 --dirty=-dirty
                OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
        endif()
        if(NOT failed AND described)
            set(dirty "")
            if(described MATCHES "^(.*)-dirty$")
                set(described "${CMAKE_MATCH_1}")
                set(dirty "dirty")
            endif()
            if(described MATCHES "^v(.+)-([0-9]+)-g([0-9a-f]+)$")
                set(version "${CMAKE_MATCH_1}+${CMAKE_MATCH_2}.g${CMAKE_MATCH_3}")
            elseif(described MATCHES "^v(.+)$")
                set(version "${CMAKE_MATCH_1}")
            else()  # a bare commit: no release tag in reach
                set(version "${fallback}+g${described}")
            endif()
            if(dirty)
                if(version MATCHES "\\+")
                    set(version "${version}.${dirty}")
                else()
                    set(version "${version}+${dirty}")
                endif()
            endif()
            # A tag's "-rc1" would end Debian's upstream version: "~rc1" sorts before the release.
            string(REPLACE "-" "~" version "${version}")
        endif()
    endif()
    set(${out} "${version}" PARENT_SCOPE)
endfunction()

function(icefish_write_version source fallback override output)
    if(override)
        set(version "${override}")
    else()
        icefish_describe_version("${source}" "${fallback}" version)
    endif()
    if(NOT version MATCHES "^[0-9][A-Za-z0-9.+~]*$")
        message(FATAL_ERROR "icefish: \"${version}\" is not a version")
    endif()
    string(REGEX REPLACE "[+~].*$" "" release "${version}")
    if(NOT release STREQUAL fallback)
        message(WARNING "icefish: the version ${version} is not of the project's ${fallback}: "
                        "tag the release or change project() in CMakeLists.txt")
    endif()
    set(ICEFISH_VERSION "${version}")
    # Written only when they change, so an unchanged version rebuilds nothing.
    configure_file("${source}/session/Version.h.in" "${output}/version/session/Version.h" @ONLY)
    file(CONFIGURE OUTPUT "${output}/version.txt" CONTENT "${version}\n")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    # Scripts name only the source: the project's version is read from its CMakeLists.txt.
    if(NOT DEFINED FALLBACK)
        file(STRINGS "${SOURCE_DIR}/CMakeLists.txt" declared REGEX "^project\\(icefish VERSION ")
        string(REGEX REPLACE "^project\\(icefish VERSION ([0-9.]+).*" "\\1" FALLBACK "${declared}")
    endif()
    icefish_write_version("${SOURCE_DIR}" "${FALLBACK}" "${OVERRIDE}" "${OUTPUT}")
    return()
endif()

set(ICEFISH_VERSION_OVERRIDE "" CACHE STRING
    "The version to build, instead of the one git describes (a packager's)")
add_custom_target(icefish_version_file
    COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DFALLBACK=${PROJECT_VERSION} -DOVERRIDE=${ICEFISH_VERSION_OVERRIDE}
        -DOUTPUT=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
    BYPRODUCTS ${PROJECT_BINARY_DIR}/version/session/Version.h ${PROJECT_BINARY_DIR}/version.txt
    COMMENT "Describing the version"
    VERBATIM)
add_library(icefish_version INTERFACE)
target_include_directories(icefish_version INTERFACE ${PROJECT_BINARY_DIR}/version)
add_dependencies(icefish_version icefish_version_file)
# Once now, so that the files are there from the configure on.
icefish_write_version("${PROJECT_SOURCE_DIR}" "${PROJECT_VERSION}" "${ICEFISH_VERSION_OVERRIDE}"
    "${PROJECT_BINARY_DIR}")
