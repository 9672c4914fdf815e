# The project's warnings, carried by one interface target that every target of
# ours links PRIVATE: code built from elsewhere (GoogleTest's sources in the
# cross builds, anything under _deps) keeps its own flags, and -Werror cannot
# fail it.
add_library(lctune_warnings INTERFACE)
target_compile_options(lctune_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic>
  $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${LCTUNE_WERROR}>>:-Werror>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O3 (Release) reports a memcpy of 2^63 bytes that may overlap
  # inside libstdc++'s inlined "literal" + std::string (its bug 105329, fixed
  # in GCC 13): every such line of ours and of the tests would warn.
  target_compile_options(lctune_warnings INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
if(LCTUNE_SANITIZE)
  # GCC 12 reports false maybe-uninitialized warnings inside <regex> and
  # <functional> once the sanitizers instrument them.
  target_compile_options(lctune_warnings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-maybe-uninitialized>)
endif()

# Links lctune_warnings into every target defined under DIR and its
# subdirectories inside the source tree, so that a new target cannot miss it.
function(lctune_link_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE lctune_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    # Sources fetched into a build folder (_deps) lie inside the tree too.
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subdir} NORMALIZE ours)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${subdir} NORMALIZE fetched)
    if(ours AND NOT (fetched AND NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR))
      lctune_link_warnings(${subdir})
    endif()
  endforeach()
endfunction()
