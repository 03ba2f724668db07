# The manual page names every option and command that `icefish --help` lists, so that none is
# added without being documented.
#   cmake -DICEFISH=<binary> -DMANUAL=<icefish.6> -P ManualTest.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${MANUAL}" manual)
string(REPLACE "\\-" "-" manual "${manual}")  # roff's escaped hyphens
set(missing "")
foreach(command "" save sim check)
    execute_process(COMMAND "${ICEFISH}" ${command} --help OUTPUT_VARIABLE help
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "icefish ${command} --help failed")
    endif()
    string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
    # A command's own commands: the words under "Subcommands:".
    string(REGEX MATCH "Subcommands:\n.*" listed "${help}")
    string(REGEX MATCHALL "\n  [a-z]+" names "${listed}")
    foreach(name IN LISTS names)
        string(STRIP "${name}" name)
        list(APPEND options "${command} ${name}")
    endforeach()
    foreach(option IN LISTS options)
        string(STRIP "${option}" option)
        string(FIND "${manual}" "${option}" found)
        if(found EQUAL -1)
            list(APPEND missing "${option}")
        endif()
    endforeach()
endforeach()
if(missing)
    message(FATAL_ERROR "the manual page does not name: ${missing}")
endif()
