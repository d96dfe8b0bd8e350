# Common helpers: one library per source folder, sources picked up by glob so
# that adding a class pair never needs a CMake edit.
set(ORV_PCH ${CMAKE_SOURCE_DIR}/cmake/pch.h)

function(orv_biblioteca nome)
  cmake_parse_arguments(A "" "" "DEPENDE;PRIVADO" ${ARGN})
  file(GLOB_RECURSE _fontes CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${nome} STATIC ${_fontes})
  target_include_directories(${nome} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${nome} PUBLIC ${A_DEPENDE} PRIVATE ${A_PRIVADO})
  target_compile_options(${nome} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${nome} PRIVATE ${ORV_PCH})
endfunction()

# One test binary per folder of tests/, labelled with the folder's name.
function(orv_testes pasta)
  cmake_parse_arguments(A "" "" "DEPENDE" ${ARGN})
  file(GLOB _fontes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(_alvo testes_${pasta})
  add_executable(${_alvo} ${_fontes})
  target_link_libraries(${_alvo} PRIVATE ${A_DEPENDE} orv_suporte_testes GTest::gtest GTest::gmock)
  target_precompile_headers(${_alvo} PRIVATE ${ORV_PCH})
  target_compile_options(${_alvo} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/UImpressaoQt.h)
  gtest_discover_tests(${_alvo}
    PROPERTIES LABELS ${pasta} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
