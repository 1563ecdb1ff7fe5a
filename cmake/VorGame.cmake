# The game: one target over the subsystem folders, and the services library,
# which never links against the game.
set(_game_dirs framework session play puzzles frontend cloudsave)
set(_game_src)
foreach(dir ${_game_dirs})
  file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  list(APPEND _game_src ${_s})
endforeach()
list(FILTER _game_src INCLUDE REGEX "\\.cpp$")
if(_game_src)
  file(GLOB_RECURSE _game_all CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/framework/*.h)
  add_library(vor_game STATIC ${_game_src})
  target_include_directories(vor_game PUBLIC ${PROJECT_SOURCE_DIR})
  # The engine modules the game uses so far; grows as the game reaches into more of the host.
  # The title screen signs in through the services' sign-in trigger; the services never link back.
  if(TARGET velmoranet)
    target_link_libraries(vor_game PUBLIC velmoranet)
  endif()
  target_link_libraries(vor_game PUBLIC vor_settings engine_core engine_prefs engine_threads engine_nrbf engine_fsm engine_assets engine_render engine_input engine_audio engine_ui engine_net engine_bundles engine_crypto)
else()
  add_library(vor_game INTERFACE)
  target_link_libraries(vor_game INTERFACE engine_core engine_prefs engine_threads)
endif()
