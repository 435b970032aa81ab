# Frame cost of the engine and the game; the whole match runs the play_match tool.
bench_program(frame_bench ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp
  LIBS game_scenes match_screens backend_player foundation engine_core engine_ui)
target_compile_definitions(frame_bench PRIVATE PLAY_MATCH_PATH="$<TARGET_FILE:play_match>")
add_dependencies(frame_bench play_match)
