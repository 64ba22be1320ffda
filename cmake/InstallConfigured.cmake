# tavrin_install_configured(<template> <destination> <name> [COMPONENT <c>]):
# installs <template> as <destination>/<name> with its @VAR@s filled in.
# @prefix@ is the prefix of the installation, known only when installing
# (a package's differs from the configured one); the other @VAR@s take
# their values at configure time.
function(tavrin_install_configured template destination name)
  cmake_parse_arguments(A "" "COMPONENT" "" ${ARGN})
  if(NOT A_COMPONENT)
    set(A_COMPONENT ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
  endif()
  set(prefix "@prefix@")  # kept for the second pass
  set(staged ${CMAKE_CURRENT_BINARY_DIR}/${name}.in)
  configure_file(${template} ${staged} @ONLY)
  install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${name}\")
    message(STATUS \"Installing: \${installed}\")
    configure_file(\"${staged}\" \"\${installed}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${installed}\")"
    COMPONENT ${A_COMPONENT})
endfunction()
