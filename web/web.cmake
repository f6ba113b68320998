# The browser build (emcmake): the game as a static site in the build folder. Included by
# the top-level CMakeLists.txt in place of the tests and benchmarks, which stay native.

set(WEB_SRC ${CMAKE_SOURCE_DIR}/web)
set(ALTURA_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build puts the site")
# What the link and the icon tool make lands here under plain names; the site is laid out
# from it with hashed names and precompressed copies (scripts/web/stamp-site.mjs).
set(WEB_OUT ${CMAKE_BINARY_DIR}/built)
find_program(NODE node REQUIRED)

# Fonts cut down to the glyphs the game's texts use, at the paths the game opens them by.
find_program(PYFTSUBSET pyftsubset REQUIRED)
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
  ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
set(WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(WEB_GLYPHS ${WEB_FONT_DIR}/glyphs.txt)
set(WEB_FONTS)
foreach(face DejaVuSans DejaVuSans-Bold)
  list(APPEND WEB_FONTS ${WEB_FONT_DIR}/${face}.ttf)
endforeach()
add_custom_command(
  OUTPUT ${WEB_GLYPHS} ${WEB_FONTS}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/cut-fonts ${WEB_FONT_DIR} ${CMAKE_SOURCE_DIR}
  DEPENDS ${WEB_TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/scripts/web/cut-fonts
  COMMENT "Cutting the fonts down to the game's glyphs")
add_custom_target(altura_web_fonts DEPENDS ${WEB_FONTS})

# SDL's audio needs these two library functions; CMake + Ninja mangle the '$' on the
# command line, so they come from a response file.
file(WRITE ${CMAKE_BINARY_DIR}/link-extra.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

set(WEB_LINK_OPTIONS
  "@${CMAKE_BINARY_DIR}/link-extra.rsp"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0
  # SDL's 2D renderer uses no WebGL extension: turning on every one the browser offers
  # cost 60-100 ms of the first frame on SwiftShader.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  -lidbfs.js)

add_dependencies(altura altura_web_fonts)
set_target_properties(altura PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT}
  LINK_DEPENDS "${WEB_SRC}/pre.js;${WEB_FONTS}")
target_link_options(altura PRIVATE
  ${WEB_LINK_OPTIONS}
  "--pre-js=${WEB_SRC}/pre.js"
  "--preload-file=${WEB_FONT_DIR}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "--preload-file=${WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# PNG icons for the manifest and iOS, drawn by the desktop build's icon tool (native: the
# browser build cannot run what it builds). `make web` builds it first.
set(ALTURA_ICON_TOOL "" CACHE FILEPATH "The native altura_icons that draws the page's PNG icons")
if(NOT EXISTS "${ALTURA_ICON_TOOL}")
  message(FATAL_ERROR "ALTURA_ICON_TOOL must name a native altura_icons (make web builds one)")
endif()
set(WEB_ICONS icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
list(TRANSFORM WEB_ICONS PREPEND ${WEB_OUT}/ OUTPUT_VARIABLE WEB_ICON_OUT)
add_custom_command(OUTPUT ${WEB_ICON_OUT}
  COMMAND ${ALTURA_ICON_TOOL} --web ${WEB_OUT}
  DEPENDS ${ALTURA_ICON_TOOL}
  COMMENT "Drawing the page's icons")

# The page around the script, the install manifest and the offline worker, then the site
# laid out from all of it: hashed names, the page and manifest naming them, .br and .gz.
set(WEB_PAGE_FILES index.html manifest.webmanifest icon.svg sw.js)
set(WEB_PAGE_OUT)
foreach(f ${WEB_PAGE_FILES})
  add_custom_command(OUTPUT ${WEB_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SRC}/${f} ${WEB_OUT}/${f}
    DEPENDS ${WEB_SRC}/${f})
  list(APPEND WEB_PAGE_OUT ${WEB_OUT}/${f})
endforeach()
set(WEB_STAMP ${CMAKE_SOURCE_DIR}/scripts/web/stamp-site.mjs)
add_custom_command(OUTPUT ${ALTURA_WEB_SITE}/index.html
  COMMAND ${NODE} ${WEB_STAMP} ${WEB_OUT} ${ALTURA_WEB_SITE}
  DEPENDS ${WEB_STAMP} altura ${WEB_PAGE_OUT} ${WEB_ICON_OUT}
  COMMENT "Laying out the site: hashed names, brotli and gzip")
add_custom_target(altura_site ALL DEPENDS ${ALTURA_WEB_SITE}/index.html)

# The yardstick for the first frame (web/tools/first-frame.mjs): an empty SDL2 page linked
# with the same options, in build-web/game/empty/. Built with the site, never shipped.
add_executable(altura_empty_page ${CMAKE_SOURCE_DIR}/bench/empty_page/main.cpp)
target_link_libraries(altura_empty_page PRIVATE SDL2::SDL2)
set_target_properties(altura_empty_page PROPERTIES OUTPUT_NAME empty SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/empty)
target_link_options(altura_empty_page PRIVATE ${WEB_LINK_OPTIONS})
add_custom_command(TARGET altura_empty_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/empty_page/index.html ${CMAKE_BINARY_DIR}/empty/index.html)
