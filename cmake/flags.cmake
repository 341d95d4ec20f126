# Flags every target of the project shares.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)

# Floats are IEEE single precision on every build: no x87 excess precision
# and no fused multiply-add, so the radius test and the distance sort agree
# bit for bit between the native and the two 32-bit builds.
add_compile_options(-ffp-contract=off)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(VEK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # Executables carry their C++ runtime so that wine needs no extra DLLs.
  add_link_options(-static)
endif()

# Symbols stay inside their binary unless marked for export, and no symbol is
# made process-wide unique, so that dlclose really unloads a module.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-gnu-unique)
endif()

# Shared libraries resolve every symbol at link time, except under clang's
# sanitizers, whose runtime only the executable carries.
if(WIN32 OR (VEK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
  set(VEK_NO_UNDEFINED "")
else()
  set(VEK_NO_UNDEFINED -Wl,--no-undefined)
endif()

# Applies the module rules: only CreateInterface leaves the module and the
# C++ runtime is linked in.
function(vek_module_link_options target)
  # A deliverable names no folder of the machine it was built on: the engine
  # has loaded tier0 and vstdlib before it loads the module.
  set_target_properties(${target} PROPERTIES PREFIX "" SKIP_BUILD_RPATH TRUE)
  if(NOT WIN32)
    target_link_options(${target} PRIVATE ${VEK_NO_UNDEFINED}
      -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map)
    # A module that carries its own C++ runtime leaves that runtime's
    # emergency exception pool behind when it is unloaded, which the leak
    # check would report at every unload: under the sanitizers the modules
    # share the program's runtime.
    if(NOT VEK_SANITIZE)
      target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/module.map)
  endif()
endfunction()
