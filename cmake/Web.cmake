# The browser build (the web preset, emscripten): the same targets as the desktop build, with
# the web drivers of src/runtime/drivers/web/ in place of SDL and libraries that
# scripts/web-deps builds from Debian's source packages into build/web-deps. The stand-ins
# below carry the names the desktop build links, so the target definitions stay shared.
set(RAGSHOT_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Where scripts/web-deps put the browser build's libraries")
set(_deps "${RAGSHOT_WEB_DEPS}")
set(_web "${CMAKE_SOURCE_DIR}/src/runtime/drivers/web")
foreach(_need prefix/lib/libBulletDynamics.a src/imgui/imgui.cpp include/nlohmann include/spdlog)
  if(NOT EXISTS "${_deps}/${_need}")
    message(FATAL_ERROR "${_deps}/${_need} is missing: run scripts/web-deps (scripts/web does)")
  endif()
endforeach()

# The game throws and catches (data readers, per-component guards): emscripten's JS exceptions,
# the kind that works beside Asyncify.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its clang 14 has the coroutines only under std::experimental (see runtime/routine/Routine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_deps}/prefix/include/bullet"
  INTERFACE_LINK_LIBRARIES "${_deps}/prefix/lib/libBulletDynamics.a;${_deps}/prefix/lib/libBulletCollision.a;${_deps}/prefix/lib/libLinearMath.a")

# Dear ImGui from its source package, built with the game.
add_library(ragshot_web_imgui STATIC "${_deps}/src/imgui/imgui.cpp" "${_deps}/src/imgui/imgui_draw.cpp"
  "${_deps}/src/imgui/imgui_tables.cpp" "${_deps}/src/imgui/imgui_widgets.cpp")
target_include_directories(ragshot_web_imgui SYSTEM PUBLIC "${_deps}/src/imgui")
add_library(PkgConfig::IMGUI ALIAS ragshot_web_imgui)

# Header-only libraries (Debian's headers, linked one by one into build/web-deps/include).
add_library(ragshot_web_headers INTERFACE)
target_include_directories(ragshot_web_headers SYSTEM INTERFACE "${_deps}/include" "${_deps}/include/stb")
target_compile_definitions(ragshot_web_headers INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
foreach(_name PkgConfig::STB spdlog::spdlog nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${_name} ALIAS ragshot_web_headers)
endforeach()

# SDL's and epoxy's places: the few declarations the shared drivers name, over WebGL 2.
add_library(ragshot_web_shims INTERFACE)
target_include_directories(ragshot_web_shims BEFORE INTERFACE "${_web}/shim")
add_library(SDL2::SDL2 ALIAS ragshot_web_shims)
add_library(PkgConfig::EPOXY ALIAS ragshot_web_shims)
# One thread: the web drivers run what would be a thread to completion at once.
add_library(Threads::Threads INTERFACE IMPORTED)

# The page: ragshot.html, .js, .wasm and .data (the assets and the two fonts, packed).
set(CMAKE_EXECUTABLE_SUFFIX ".html")
set(_fonts /usr/share/fonts/truetype/dejavu)
set(RAGSHOT_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072 "-sASYNCIFY_IMPORTS=['ragshot_web_wait_frame']"
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=134217728
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV']" -lidbfs.js
  "SHELL:--shell-file ${_web}/shell.html" "SHELL:--pre-js ${_web}/pre.js" "SHELL:--js-library ${_web}/library.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@${_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@${_fonts}/DejaVuSans-Bold.ttf")

# After the targets exist: the game's link options, and a relink when the page's files or the
# packed assets change.
function(ragshot_web_finish)
  target_link_options(ragshot PRIVATE ${RAGSHOT_WEB_LINK_OPTIONS})
  # The physics driver's SSE2 code: emscripten maps SSE2 onto WebAssembly SIMD. (Bullet's own
  # headers use no SSE off Apple and Windows, so its types keep the library's layout.)
  file(GLOB _bullet_driver "${CMAKE_SOURCE_DIR}/src/runtime/drivers/bullet/*.cpp")
  set_source_files_properties(${_bullet_driver} TARGET_DIRECTORY ragshot_runtime
    PROPERTIES COMPILE_OPTIONS "-msimd128;-msse2")
  file(GLOB_RECURSE _assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ragshot APPEND PROPERTY LINK_DEPENDS "${_web}/shell.html" "${_web}/pre.js"
    "${_web}/library.js" ${_assets})
endfunction()
cmake_language(DEFER CALL ragshot_web_finish)
