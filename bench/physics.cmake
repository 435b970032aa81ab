# The busiest physics frames of the penalty games: the table's two balls, a throw game's flights.
bench_program(physics_bench ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp
  LIBS game_scenes match_screens backend_player foundation engine_core engine_physics engine_physics3d)
