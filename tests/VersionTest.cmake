# cmake/Version.cmake on each kind of tree a build meets: a release tag, commits after it,
# uncommitted changes, a shallow clone, a tarball (alone, and unpacked inside another
# repository), a packager's version; and the versions sort the way the commits came.
#   cmake -DSOURCE=<project> -DWORK=<empty folder> -P VersionTest.cmake
cmake_minimum_required(VERSION 3.25)
find_program(GIT git REQUIRED)
# Run from inside git (a hook, `git rebase -x` in a linked worktree), the environment names that
# git's repository; every git below must work on the test's own trees instead, never on it.
foreach(variable GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE GIT_OBJECT_DIRECTORY GIT_COMMON_DIR
        GIT_CEILING_DIRECTORIES)
    unset(ENV{${variable}})
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures 0)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE error)
    if(failed)
        message(FATAL_ERROR "${ARGN}: ${error}")
    endif()
endfunction()
function(git tree)
    run("${GIT}" -C "${tree}" -c user.name=test -c user.email=test@invalid -c tag.gpgSign=false
        -c commit.gpgSign=false ${ARGN})
endfunction()
function(head tree out)
    execute_process(COMMAND "${GIT}" -C "${tree}" rev-parse --short=7 HEAD
        OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} "${hash}" PARENT_SCOPE)
endfunction()
# A tree that holds what the version script needs.
function(tree path)
    file(MAKE_DIRECTORY "${path}/session")
    file(COPY "${SOURCE}/session/Version.h.in" DESTINATION "${path}/session")
    file(WRITE "${path}/README" "A tree to describe.\n")
endfunction()
function(expect what tree expected)
    set(override "")
    if(ARGC GREATER 3)
        set(override "${ARGV3}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -DFALLBACK=1.2.0
            -DOVERRIDE=${override} -DOUTPUT=${WORK}/out -P "${SOURCE}/cmake/Version.cmake"
        RESULT_VARIABLE failed ERROR_VARIABLE error)
    file(STRINGS "${WORK}/out/version.txt" text)
    file(READ "${WORK}/out/version/session/Version.h" header)
    string(FIND "${header}" "kVersion[] = \"${expected}\";" found)
    if(failed OR NOT text STREQUAL expected OR found EQUAL -1)
        message(SEND_ERROR "${what}: expected ${expected}, got \"${text}\" / ${header} ${error}")
        math(EXPR count "${failures} + 1")
        set(failures ${count} PARENT_SCOPE)
    endif()
    file(REMOVE_RECURSE "${WORK}/out")
endfunction()

set(repo "${WORK}/repo")
tree("${repo}")
git("${repo}" init -q)
git("${repo}" add -A)
git("${repo}" commit -q -m first)
head("${repo}" first)
expect("no release tag yet" "${repo}" "1.2.0+g${first}")
git("${repo}" tag -a v1.2.0 -m "1.2.0")
expect("on the release tag" "${repo}" "1.2.0")
file(APPEND "${repo}/README" "A change.\n")
expect("on the tag with a change" "${repo}" "1.2.0+dirty")
git("${repo}" commit -q -a -m second)
git("${repo}" commit -q --allow-empty -m third)
head("${repo}" third)
expect("two commits after the tag" "${repo}" "1.2.0+2.g${third}")
file(APPEND "${repo}/README" "Another change.\n")
expect("after the tag with a change" "${repo}" "1.2.0+2.g${third}.dirty")
git("${repo}" checkout -q -- README)
expect("a packager's version" "${repo}" "1.2.0+debian1" "1.2.0+debian1")

git("${WORK}" clone -q --depth 1 "file://${repo}" shallow)
expect("a shallow clone" "${WORK}/shallow" "1.2.0+g${third}")

tree("${WORK}/tarball")
expect("a tarball" "${WORK}/tarball" "1.2.0")
tree("${repo}/unpacked")
expect("a tarball unpacked in another repository" "${repo}/unpacked" "1.2.0")

git("${repo}" tag -a v1.3.0-rc1 -m "1.3.0 rc1")
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${repo} -DFALLBACK=1.3.0
        -DOUTPUT=${WORK}/out -P "${SOURCE}/cmake/Version.cmake" ERROR_QUIET)
file(STRINGS "${WORK}/out/version.txt" candidate)
if(NOT candidate STREQUAL "1.3.0~rc1")
    message(SEND_ERROR "a release candidate's tag: expected 1.3.0~rc1, got ${candidate}")
    math(EXPR failures "${failures} + 1")
endif()

# Debian orders them as the commits came.
find_program(DPKG dpkg)
if(DPKG)
    set(order 1.2.0 1.2.0+2.g${third} 1.2.0+2.g${third}.dirty 1.2.0+10.gabcdef0
        1.3.0~rc1 1.3.0)
    list(LENGTH order count)
    math(EXPR last "${count} - 2")
    foreach(index RANGE ${last})
        math(EXPR next "${index} + 1")
        list(GET order ${index} lower)
        list(GET order ${next} higher)
        execute_process(COMMAND "${DPKG}" --compare-versions "${lower}" lt "${higher}"
            RESULT_VARIABLE wrong)
        if(wrong)
            message(SEND_ERROR "${lower} does not sort before ${higher}")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} failed")
endif()
