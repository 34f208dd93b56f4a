# Common compile settings for every target of the project.
function(kwy_target_defaults target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
    if(KWY_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
    if(KWY_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  # Every tree links with the hardening that lives in the link step alone:
  # relocations read-only after start and every symbol bound at start. No
  # object file changes, so the compiler cache keeps every hit. The hardening
  # that changes objects (stack protector, _FORTIFY_SOURCE) comes with
  # Debian's flags in the package build (scripts/package) only: in the other
  # trees it would change every object's cache key, and no longer share the
  # objects they compile alike.
  if(UNIX AND NOT APPLE)
    target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
  if(KWY_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=${KWY_SANITIZE} -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=${KWY_SANITIZE})
  endif()
endfunction()

# A layer library: every source below its folder, picked up by pattern so that a
# new file needs no edit here.
function(kwy_layer_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  kwy_target_defaults(${target})
endfunction()
