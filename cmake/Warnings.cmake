# One warning set for every target of the project; third-party headers come in as SYSTEM.
add_library(icefish_warnings INTERFACE)
target_compile_options(icefish_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(ICEFISH_WERROR)
    target_compile_options(icefish_warnings INTERFACE -Werror)
endif()
