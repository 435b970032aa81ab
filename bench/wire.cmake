# Write and read MB/s of the game-server wire over a match's traffic.
bench_program(wire_bench WireBench.cpp LIBS game_server_shared)
