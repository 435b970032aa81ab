# Frame time while a hostile server answers, and quitting with a request in flight.
find_package(ZLIB REQUIRED)
bench_program(http_bench
  HttpBench.cpp
  ${CMAKE_SOURCE_DIR}/tests/http/LoopbackServer.cpp
  LIBS platform_http engine_core ZLIB::ZLIB Threads::Threads
)
