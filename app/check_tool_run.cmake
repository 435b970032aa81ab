# Runs one headless tool and judges what it printed (registered by `tool_test` in tools.cmake,
# which writes the variables below into a small script that includes this one):
#   TOOL, TOOL_ARGS  the command;
#   EXPECT           patterns that must match in this order, each after the previous match;
#   FORBID           patterns that must match nowhere (time-outs the script did not ask for,
#                    errors);
#   POINTS           "table": the final table of play_match must add up; "match": that, and
#                    the victory line and the end card must follow the totals; "round": the
#                    final points of play_quiz_round must be the last score printed.
# The exit code must be 0. Output goes to the console only when the run fails.
execute_process(COMMAND ${TOOL} ${TOOL_ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)

set(problems "")
macro(problem text)
  string(APPEND problems "  - ${text}\n")
endmacro()

if(NOT rc EQUAL 0)
  problem("exit code ${rc}")
endif()

set(rest "${out}")
foreach(pattern IN LISTS EXPECT)
  string(REGEX MATCH "${pattern}" found "${rest}")
  if(found STREQUAL "")
    problem("not found (in order): ${pattern}")
    break()
  endif()
  string(FIND "${rest}" "${found}" at)
  string(LENGTH "${found}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()

foreach(pattern IN LISTS FORBID)
  string(REGEX MATCH "${pattern}" found "${out}")
  if(NOT found STREQUAL "")
    problem("must not print: ${found}")
  endif()
endforeach()

if(POINTS STREQUAL "match" OR POINTS STREQUAL "table")
  # "  Azul     <name>   q /    f /  p -> total": the pie round counts 50 a point.
  foreach(side Azul Amarelo)
    string(REGEX MATCH "\n  ${side} +[^\n]* (-?[0-9]+) / +(-?[0-9]+) / +(-?[0-9]+) -> (-?[0-9]+)\n" line "${out}")
    if(line STREQUAL "")
      problem("no final points of ${side}")
      continue()
    endif()
    math(EXPR sum "${CMAKE_MATCH_1} + ${CMAKE_MATCH_2} + 50 * ${CMAKE_MATCH_3}")
    if(NOT sum EQUAL CMAKE_MATCH_4)
      problem("${side}: the parts make ${sum}, the total says ${CMAKE_MATCH_4}")
    endif()
    set(total_${side} ${CMAKE_MATCH_4})
  endforeach()
  if(POINTS STREQUAL "match" AND DEFINED total_Azul AND DEFINED total_Amarelo)
    # No walk-over in a scripted match: the points decide, a tie going to blue.
    if(total_Azul GREATER_EQUAL total_Amarelo)
      set(won "sim")
      set(card "Você venceu!/Azul ${total_Azul} x ${total_Amarelo} Amarelo")
    else()
      set(won "não")
      set(card "Você perdeu!/Azul ${total_Azul} x ${total_Amarelo} Amarelo")
    endif()
    string(FIND "${out}" "Vitória do Azul: ${won} " at)
    if(at LESS 0)
      problem("the victory line should say \"${won}\" at ${total_Azul} x ${total_Amarelo}")
    endif()
    string(FIND "${out}" "fim: \"${card}\"" at)
    if(at LESS 0)
      problem("the end card should read \"${card}\"")
    endif()
  endif()
elseif(POINTS STREQUAL "round")
  string(REGEX MATCHALL "Placar: Azul -?[0-9]+ x -?[0-9]+ Amarelo" scores "${out}")
  string(REGEX MATCH "Pontos finais: Azul (-?[0-9]+) x (-?[0-9]+) Amarelo" final "${out}")
  list(LENGTH scores count)
  if(final STREQUAL "" OR count EQUAL 0)
    problem("no score or no final points")
  else()
    list(GET scores -1 last)
    if(NOT last STREQUAL "Placar: Azul ${CMAKE_MATCH_1} x ${CMAKE_MATCH_2} Amarelo")
      problem("the final points (${CMAKE_MATCH_1} x ${CMAKE_MATCH_2}) are not the last score: ${last}")
    endif()
  endif()
endif()

if(NOT problems STREQUAL "")
  list(JOIN TOOL_ARGS " " shown)
  message("${out}")
  message(FATAL_ERROR "${TOOL} ${shown}:\n${problems}")
endif()
