# Strict warnings for every target of ours; -Werror when TAVRIN_WERROR is on
# (CI turns it on through the CI environment variable).
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  set(_werror_default ON)
else()
  set(_werror_default OFF)
endif()
option(TAVRIN_WERROR "Treat warnings as errors" ${_werror_default})
# CI always builds with -Werror, also in a build folder configured before.
if(_werror_default)
  set(TAVRIN_WERROR ON CACHE BOOL "Treat warnings as errors" FORCE)
endif()

function(tavrin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
  if(TAVRIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
