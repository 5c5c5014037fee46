# Writes the build's version (its commit, "-dirty" with local changes) into a header that
# recordings are stamped with. The header is rewritten only when the text changes.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE RAGSHOT_BUILD_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR RAGSHOT_BUILD_VERSION STREQUAL "")
  set(RAGSHOT_BUILD_VERSION "unknown")
endif()
configure_file("${SOURCE_DIR}/cmake/BuildVersion.h.in" "${OUTPUT}" @ONLY)
