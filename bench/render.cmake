# One frame of the bubbles round and of the question screen by the software renderer.
bench_program(render_bench ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp
  LIBS game_scenes match_screens backend_player foundation engine_core engine_render)
