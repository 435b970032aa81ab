# Headless developer commands.
add_executable(play_quiz_round play_quiz_round.cpp)
target_link_libraries(play_quiz_round PRIVATE match_core match_questions backend_player foundation engine_core)
target_compile_definitions(play_quiz_round PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")

add_executable(play_match play_match.cpp)
target_link_libraries(play_match PRIVATE game_scenes match_screens backend_player platform_backend foundation engine_core)
target_compile_definitions(play_match PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")

set(GAME_TOOL_SEEDS "1;2;3" CACHE STRING "Seeds of the scripted tool runs in CTest; a longer list soaks them")

# tool_test(<name> COMMAND <tool> [args...] [EXPECT <regex>...] [FORBID <regex>...] [POINTS <kind>])
# A CTest run of a headless tool that checks what it printed (app/check_tool_run.cmake).
function(tool_test name)
  cmake_parse_arguments(PARSE_ARGV 1 T "" "POINTS" "COMMAND;EXPECT;FORBID")
  list(POP_FRONT T_COMMAND tool)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.check.cmake")
  set(body "set(TOOL [==[$<TARGET_FILE:${tool}>]==])\nset(POINTS [==[${T_POINTS}]==])\n")
  foreach(kind TOOL_ARGS EXPECT FORBID)
    string(APPEND body "set(${kind})\n")
  endforeach()
  foreach(arg IN LISTS T_COMMAND)
    string(APPEND body "list(APPEND TOOL_ARGS [==[${arg}]==])\n")
  endforeach()
  foreach(pattern IN LISTS T_EXPECT)
    string(APPEND body "list(APPEND EXPECT [==[${pattern}]==])\n")
  endforeach()
  foreach(pattern IN LISTS T_FORBID)
    string(APPEND body "list(APPEND FORBID [==[${pattern}]==])\n")
  endforeach()
  string(APPEND body "include([==[${CMAKE_SOURCE_DIR}/app/check_tool_run.cmake]==])\n")
  file(GENERATE OUTPUT "${script}" CONTENT "${body}")
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -P "${script}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "GAME_ASSETS_DIR=${GAME_ASSETS_DIR}")
endfunction()

add_executable(dress_avatars dress_avatars.cpp)
target_link_libraries(dress_avatars PRIVATE game_scenes match_screens match_avatars backend_avatar platform_backend engine_render foundation engine_core)
target_compile_definitions(dress_avatars PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")

# One headless player against backend_server and game_server (scripts/online_pair.sh runs two).
add_executable(online_client online_client.cpp)
target_link_libraries(online_client PRIVATE game_scenes match_lobby platform_backend backend_player foundation engine_core)
target_compile_definitions(online_client PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")
