# Re-dressing both avatars from the disk cache of catalog pictures.
bench_program(avatar_bench ${CMAKE_CURRENT_LIST_DIR}/AvatarBench.cpp LIBS backend_avatar platform_backend)
