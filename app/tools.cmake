# Headless developer commands.
add_executable(play_quiz_round play_quiz_round.cpp)
target_link_libraries(play_quiz_round PRIVATE match_core match_questions backend_player foundation engine_core)
target_compile_definitions(play_quiz_round PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")

add_executable(play_match play_match.cpp)
target_link_libraries(play_match PRIVATE game_scenes match_screens backend_player foundation engine_core)
target_compile_definitions(play_match PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")
