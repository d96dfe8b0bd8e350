# Common helpers: one library per source folder, sources picked up by glob so
# that adding a class pair never needs a CMake edit.
set(ORV_PCH ${CMAKE_SOURCE_DIR}/cmake/pch.h)
# The test binaries' own: the one above plus the test frameworks and how a
# failed assertion prints Qt values.
set(ORV_PCH_TESTES ${CMAKE_SOURCE_DIR}/tests/support/pch_testes.h)

# Every library is compiled with the same flags and the same Qt modules in
# its header (core brings Widgets to all), so one precompiled header serves
# them all: built once instead of once per library (each build took as long
# as a unit of code, and each file took about 200 MB). -Winvalid-pch says so
# in the build log if a unit ever stops being able to use it.
add_library(orv_pch_bibliotecas OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(orv_pch_bibliotecas PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
target_compile_options(orv_pch_bibliotecas PRIVATE -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
target_precompile_headers(orv_pch_bibliotecas PRIVATE ${ORV_PCH})
set_property(TARGET orv_pch_bibliotecas PROPERTY JOB_POOL_COMPILE orv_compila_bibliotecas)

# The libraries in layers, bottom to top: each may use (link to, include
# from) only the libraries to its left, so that the graph has no cycles. A
# lower library that needs something of a higher one at run time declares
# what it needs (a hook, an interface, the window catalogue) and the higher
# one, or app/main.cpp, registers it at start. Every orv_biblioteca must be
# listed (checked at the end of the configure); the test camadas/bibliotecas
# (cmake/VerificaCamadas.cmake) checks the links and the includes.
set(ORV_CAMADAS core params reporting schema finance commerce fiscal registers parties
    purchasing sales optics payables receivables shell)

function(orv_biblioteca nome)
  cmake_parse_arguments(A "" "" "DEPENDE;PRIVADO" ${ARGN})
  file(GLOB_RECURSE _fontes CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${nome} STATIC ${_fontes})
  set_property(GLOBAL APPEND PROPERTY ORV_BIBLIOTECAS ${nome})
  target_include_directories(${nome} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${nome} PUBLIC ${A_DEPENDE} PRIVATE ${A_PRIVADO})
  target_compile_options(${nome} PRIVATE -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
  target_precompile_headers(${nome} REUSE_FROM orv_pch_bibliotecas)
  set_property(TARGET ${nome} PROPERTY JOB_POOL_COMPILE orv_compila_bibliotecas)
endfunction()

# How many processes each test binary is split into (GoogleTest's sharding):
# as many as the machine has cores, at least 4 (so that on a small machine no
# shard of the larger binaries runs near its time limit), at most 8. Every
# test still gets a fresh database of its own; only the process is shared.
if(NOT DEFINED ORV_FRAGMENTOS_TESTE)
  # nproc honours the processor affinity the build runs under (taskset).
  execute_process(COMMAND nproc OUTPUT_VARIABLE _nucleos OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _r)
  if(NOT _r EQUAL 0)
    cmake_host_system_information(RESULT _nucleos QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  if(_nucleos LESS 4)
    set(_nucleos 4)
  elseif(_nucleos GREATER 8)
    set(_nucleos 8)
  endif()
  set(ORV_FRAGMENTOS_TESTE ${_nucleos} CACHE STRING "Processos por binário de testes")
endif()

# One test binary per folder of tests/, labelled with the folder's name, run
# by ctest as ORV_FRAGMENTOS_TESTE shards ("core/1of4" ...). A single test
# runs alone through the binary itself: bin/testes_core --gtest_filter=Suite.Test
# The tests named in PESADOS (each taking as long as a whole shard of the
# others) run as ctest entries of their own ("schema/Suite.Test"), declared
# first so that they start first, and the shards share out the rest: no
# shard waits at the end on the few long ones that happened to fall into it.
# An entry of its own passes only when its test ran and passed, so a renamed
# test fails here instead of running nothing.
function(orv_testes pasta)
  cmake_parse_arguments(A "" "" "DEPENDE;PESADOS" ${ARGN})
  file(GLOB _fontes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(_alvo testes_${pasta})
  add_executable(${_alvo} ${_fontes})
  target_link_libraries(${_alvo} PRIVATE ${A_DEPENDE} orv_suporte_testes GTest::gtest GTest::gmock)
  # Every test source gets the precompiled header first (a header forced in
  # before it would make the compiler ignore it): the one all test binaries
  # share (tests/support/CMakeLists.txt).
  target_precompile_headers(${_alvo} REUSE_FROM orv_pch_testes)
  # Test code itself is compiled without optimisation and without debug
  # information: it spends its time in the engine and the libraries (built
  # optimised, with their debug information), and this halves its compile
  # time, the larger part of a CI build.
  target_compile_options(${_alvo} PRIVATE -O0 -g0 -Winvalid-pch)
  set_property(TARGET ${_alvo} PROPERTY JOB_POOL_COMPILE orv_compila_testes)
  # A shard of a loaded two-core machine takes up to about three times what
  # it takes alone on a quiet one; the limit leaves room above that.
  set(_limite 1500)
  foreach(_teste IN LISTS A_PESADOS)
    set(_nome "${pasta}/${_teste}")
    add_test(NAME ${_nome} COMMAND ${_alvo} --gtest_color=no --gtest_filter=${_teste})
    set_tests_properties(${_nome} PROPERTIES
      LABELS ${pasta}
      TIMEOUT ${_limite}
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test\\."
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
  set(_filtro)
  if(A_PESADOS)
    list(JOIN A_PESADOS ":" _fora)
    set(_filtro "--gtest_filter=-${_fora}")
  endif()
  set(_total ${ORV_FRAGMENTOS_TESTE})
  math(EXPR _ultimo "${_total} - 1")
  foreach(_i RANGE ${_ultimo})
    math(EXPR _numero "${_i} + 1")
    set(_nome "${pasta}/${_numero}of${_total}")
    add_test(NAME ${_nome} COMMAND ${_alvo} --gtest_color=no ${_filtro})
    set_tests_properties(${_nome} PROPERTIES
      LABELS ${pasta}
      TIMEOUT ${_limite}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${_total};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()

# Called at the end of the top-level CMakeLists: every library has its place
# in ORV_CAMADAS.
function(orv_verifica_lista_camadas)
  get_property(_bibliotecas GLOBAL PROPERTY ORV_BIBLIOTECAS)
  foreach(_b IN LISTS _bibliotecas)
    if(NOT _b IN_LIST ORV_CAMADAS)
      message(FATAL_ERROR "A biblioteca ${_b} não está em ORV_CAMADAS (cmake/Orvalis.cmake): "
                          "ponha-a na camada certa, depois das bibliotecas que ela usa.")
    endif()
  endforeach()
endfunction()
