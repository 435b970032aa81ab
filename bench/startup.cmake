# Wall time of the start-up chain to the main menu, through the game itself.
bench_program(startup_bench ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp)
target_compile_definitions(startup_bench PRIVATE VORNA_PATH="$<TARGET_FILE:vorna>")
add_dependencies(startup_bench vorna)
