# Assembles the assets folder beside the programs, and compiles the writers' files into a source file.

set(ASSET_SOURCES ${PROJECT_SOURCE_DIR}/assets)
set(BUILT_ASSETS ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${BUILT_ASSETS}/art)

# Pictures. The sprite table says how to cut each strip.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(sprite_table ${PROJECT_SOURCE_DIR}/src/state/sprites.def)
set(baker ${PROJECT_SOURCE_DIR}/tools/bake_sprite.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sprite_table})
file(READ ${sprite_table} table_text)
set(entry_pattern "\n(SPRITE|LARGE|SOFT)\\(([A-Za-z0-9_]+), ([0-9]+), ([0-9]+), ([0-9]+),")
string(REGEX MATCHALL "${entry_pattern}" entries "${table_text}")

foreach(entry IN LISTS entries)
  string(REGEX MATCH "${entry_pattern}" _ "${entry}")
  set(name ${CMAKE_MATCH_2})
  set(cut ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5})
  math(EXPR last_frame "${CMAKE_MATCH_5} - 1")
  set(zoom 2)
  set(bands 1)
  if(CMAKE_MATCH_1 STREQUAL "SOFT")
    set(zoom 1)
  elseif(CMAKE_MATCH_1 STREQUAL "LARGE")
    set(bands 4)
  endif()

  file(GLOB strip ${ASSET_SOURCES}/art/*/${name}.svg)
  if(NOT strip)
    message(FATAL_ERROR "No picture for ${name}: expected assets/art/<area>/${name}.svg")
  endif()

  set(frames)
  foreach(frame RANGE ${last_frame})
    list(APPEND frames ${BUILT_ASSETS}/art/${name}_${frame}.png)
  endforeach()
  set(frames_of_${name} ${frames})

  # Tip slides are composed of the other pictures, which the table lists before them.
  set(ingredients)
  if(strip MATCHES "/art/tips/[^/]+$")
    set(ingredients ${pictures})
    list(APPEND slides ${frames})
  else()
    list(APPEND pictures ${frames})
  endif()

  add_custom_command(
    OUTPUT ${frames}
    COMMAND sh ${baker} ${strip} ${BUILT_ASSETS}/art ${cut} ${zoom} ${bands}
    DEPENDS ${strip} ${baker} ${ingredients}
    COMMENT "Baking ${name}"
    VERBATIM)
endforeach()
add_custom_target(art ALL DEPENDS ${pictures} ${slides})

# The outlines of the windows, traced from their frames into a source file of the game.
set(traced_pattern "\nTRACED\\(([A-Za-z0-9_]+)\\)")
string(REGEX MATCHALL "${traced_pattern}" traced_entries "${table_text}")
set(traced_frames)
foreach(entry IN LISTS traced_entries)
  string(REGEX MATCH "${traced_pattern}" _ "${entry}")
  list(APPEND traced_frames ${frames_of_${CMAKE_MATCH_1}})
endforeach()
set(TRACED_OUTLINES ${PROJECT_BINARY_DIR}/outlines.cpp)
add_custom_command(
  OUTPUT ${TRACED_OUTLINES}
  COMMAND cometide-trace ${BUILT_ASSETS} ${TRACED_OUTLINES}
  DEPENDS cometide-trace ${traced_frames}
  COMMENT "Tracing the windows"
  VERBATIM)

# Sounds, fonts and settings are used as they are.
file(GLOB sounds CONFIGURE_DEPENDS ${ASSET_SOURCES}/audio/ogg/*.ogg)
foreach(sound IN LISTS sounds)
  cmake_path(GET sound FILENAME file)
  configure_file(${sound} ${BUILT_ASSETS}/audio/${file} COPYONLY)
endforeach()

foreach(face Regular Bold)
  find_file(PLAY_${face} Play-${face}.ttf PATHS /usr/share/fonts /usr/local/share/fonts
            PATH_SUFFIXES truetype/play TTF REQUIRED)
  configure_file(${PLAY_${face}} ${BUILT_ASSETS}/fonts/Play-${face}.ttf COPYONLY)
endforeach()

configure_file(${ASSET_SOURCES}/settings.ini ${BUILT_ASSETS}/settings.ini COPYONLY)

# Words.
foreach(text story tutorial field_guide)
  file(READ ${ASSET_SOURCES}/text/${text}.txt ${text}_text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ASSET_SOURCES}/text/${text}.txt)
endforeach()
set(COMPILED_TEXTS ${PROJECT_BINARY_DIR}/texts.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/texts.cpp.in ${COMPILED_TEXTS} @ONLY)
