# The version, in one place: the project, the program's --version, the
# Windows version resource and the Debian package take it from here.
set(NUQTARA_VERSION 1.2.1.6)
string(REPLACE "." ";" _parts ${NUQTARA_VERSION})
list(GET _parts 0 _major)
list(GET _parts 1 _minor)
list(GET _parts 2 _patch)
list(GET _parts 3 _build)
set(NUQTARA_VERSION_COMMAS "${_major},${_minor},${_patch},${_build}")
set(NUQTARA_VERSION_TEXT "${_major}.${_minor}.${_patch}+${_build}")

# A header the version resource includes.
function(nuqtara_version_header dir)
  file(WRITE ${dir}/nuqtara_version.h
    "#pragma once\n#define NUQTARA_VERSION_COMMAS ${NUQTARA_VERSION_COMMAS}\n"
    "#define NUQTARA_VERSION_TEXT \"${NUQTARA_VERSION_TEXT}\"\n")
endfunction()
