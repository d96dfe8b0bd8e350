# The layers of the libraries (ORV_CAMADAS, cmake/Orvalis.cmake), checked:
# each library may use only the libraries before it in the list. Run by ctest
# as camadas/bibliotecas:
#   cmake -DFONTES=<source tree> -DSAIDA=<scratch folder> "-DCAMADAS=<list>"
#         [-DGERADOR=Ninja] [-DPROGRAMA_MAKE=..] [-DCOMPILADOR_C=..]
#         [-DCOMPILADOR_CXX=..] [-DCAMINHO_PREFIXOS=..] [-DGERADOS=<folder>]
#         -P cmake/VerificaCamadas.cmake
# Two views are checked, since every library exports the source root as an
# include folder and the program links everything (a wrong include still
# builds the program):
# 1. the link graph, from CMake's graphviz output of a scratch configure
#    (never the live build folder, which ninja or ctest may be using);
# 2. the includes of every file of each library's folder.
# Each edge that does not point down the list is reported; the libraries on
# a cycle of the link graph (Kahn's algorithm) are printed as well. Fails if
# anything was reported.

cmake_minimum_required(VERSION 3.25)

foreach(_v FONTES SAIDA CAMADAS)
  if(NOT DEFINED ${_v} OR "${${_v}}" STREQUAL "")
    message(FATAL_ERROR "VerificaCamadas: falta -D${_v}=...")
  endif()
endforeach()
if(NOT DEFINED GERADOR OR GERADOR STREQUAL "")
  set(GERADOR Ninja)
endif()

set(_problemas 0)
foreach(_lib IN LISTS CAMADAS)
  list(FIND CAMADAS ${_lib} _pos)
  set(_nivel_${_lib} ${_pos})
endforeach()

# --- 1. The link graph -------------------------------------------------------
file(MAKE_DIRECTORY ${SAIDA})
file(WRITE ${SAIDA}/CMakeGraphVizOptions.cmake
"set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
")
file(REMOVE ${SAIDA}/g.dot)
set(_args -S ${FONTES} -B ${SAIDA} -G ${GERADOR} -DORV_TESTES=OFF -DORV_BENCH=OFF
    --graphviz=${SAIDA}/g.dot)
foreach(_par "PROGRAMA_MAKE;CMAKE_MAKE_PROGRAM" "COMPILADOR_C;CMAKE_C_COMPILER"
             "COMPILADOR_CXX;CMAKE_CXX_COMPILER" "CAMINHO_PREFIXOS;CMAKE_PREFIX_PATH")
  list(GET _par 0 _de)
  list(GET _par 1 _para)
  if(DEFINED ${_de} AND NOT "${${_de}}" STREQUAL "")
    list(APPEND _args "-D${_para}=${${_de}}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} ${_args}
                WORKING_DIRECTORY ${SAIDA}
                RESULT_VARIABLE _r OUTPUT_VARIABLE _saida ERROR_VARIABLE _saida)
if(NOT _r EQUAL 0 OR NOT EXISTS ${SAIDA}/g.dot)
  message(FATAL_ERROR "camadas: a configuração em ${SAIDA} falhou:\n${_saida}")
endif()

file(STRINGS ${SAIDA}/g.dot _linhas)
set(_arestas)
foreach(_l IN LISTS _linhas)
  if(_l MATCHES "\"(node[0-9]+)\" \\[ label = \"([^\"]+)\"")
    set(_rotulo_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  elseif(_l MATCHES "\"(node[0-9]+)\" -> \"(node[0-9]+)\"")
    list(APPEND _arestas "${CMAKE_MATCH_1}>${CMAKE_MATCH_2}")
  endif()
endforeach()

set(_grafo)          # edges a>b between two listed libraries, once each
foreach(_a IN LISTS _arestas)
  string(REPLACE ">" ";" _par "${_a}")
  list(GET _par 0 _de)
  list(GET _par 1 _para)
  set(_de "${_rotulo_${_de}}")
  set(_para "${_rotulo_${_para}}")
  if(DEFINED _nivel_${_de} AND DEFINED _nivel_${_para} AND NOT _de STREQUAL _para)
    list(APPEND _grafo "${_de}>${_para}")
  endif()
endforeach()
list(REMOVE_DUPLICATES _grafo)

foreach(_a IN LISTS _grafo)
  string(REPLACE ">" ";" _par "${_a}")
  list(GET _par 0 _de)
  list(GET _par 1 _para)
  if(NOT _nivel_${_para} LESS _nivel_${_de})
    message("camadas: ligação ${_de} -> ${_para} (${_para} não está abaixo de ${_de})")
    math(EXPR _problemas "${_problemas} + 1")
  endif()
endforeach()

# Kahn, from both ends: drop, again and again, the libraries that use none
# of those left, then those that none of those left uses. What remains is
# the set of libraries on a cycle.
function(_camadas_poda restantes arestas padrao_de padrao_para)
  set(_r ${${restantes}})
  set(_e ${${arestas}})
  while(TRUE)
    set(_soltas)
    foreach(_lib IN LISTS _r)
      string(REPLACE "@" "${_lib}" _padrao "${padrao_de}")
      set(_ligada FALSE)
      foreach(_a IN LISTS _e)
        if(_a MATCHES "${_padrao}")
          set(_ligada TRUE)
          break()
        endif()
      endforeach()
      if(NOT _ligada)
        list(APPEND _soltas ${_lib})
      endif()
    endforeach()
    if(NOT _soltas)
      break()
    endif()
    list(REMOVE_ITEM _r ${_soltas})
    foreach(_lib IN LISTS _soltas)
      string(REPLACE "@" "${_lib}" _padrao "${padrao_para}")
      list(FILTER _e EXCLUDE REGEX "${_padrao}")
    endforeach()
  endwhile()
  set(${restantes} ${_r} PARENT_SCOPE)
  set(${arestas} ${_e} PARENT_SCOPE)
endfunction()
set(_restantes ${CAMADAS})
set(_arestas_restantes ${_grafo})
_camadas_poda(_restantes _arestas_restantes "^@>" ">@$")
_camadas_poda(_restantes _arestas_restantes ">@$" "^@>")
if(_restantes)
  list(JOIN _restantes ", " _txt)
  message("camadas: bibliotecas em ciclo: ${_txt}")
  math(EXPR _problemas "${_problemas} + 1")
endif()

# --- 2. The includes ---------------------------------------------------------
# An include is looked up as the compiler would: beside the including file,
# in the file's own library folder, from the source root (or the generated
# sources' folder) when it starts with a library's name, then in each
# library's folder. Includes found nowhere (ui_*.h, .inc, system) are skipped.
if(NOT DEFINED GERADOS OR GERADOS STREQUAL "")
  set(GERADOS "")
endif()
foreach(_lib IN LISTS CAMADAS)
  if(NOT IS_DIRECTORY ${FONTES}/${_lib})
    continue()
  endif()
  file(GLOB_RECURSE _arquivos LIST_DIRECTORIES FALSE RELATIVE ${FONTES}
       ${FONTES}/${_lib}/*.cpp ${FONTES}/${_lib}/*.h)
  list(SORT _arquivos)
  foreach(_arq IN LISTS _arquivos)
    file(STRINGS ${FONTES}/${_arq} _incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(_pasta ${FONTES}/${_arq} DIRECTORY)
    foreach(_inc IN LISTS _incs)
      if(NOT _inc MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(_nome "${CMAKE_MATCH_1}")
      set(_dono "")
      if(EXISTS ${_pasta}/${_nome})
        get_filename_component(_alvo ${_pasta}/${_nome} ABSOLUTE)
        file(RELATIVE_PATH _rel ${FONTES} ${_alvo})
        string(REGEX REPLACE "/.*" "" _dono "${_rel}")
      elseif(EXISTS ${FONTES}/${_lib}/${_nome})
        set(_dono ${_lib})
      else()
        string(REGEX REPLACE "/.*" "" _primeiro "${_nome}")
        if(DEFINED _nivel_${_primeiro} AND NOT _primeiro STREQUAL _nome
           AND (EXISTS ${FONTES}/${_nome} OR (GERADOS AND EXISTS ${GERADOS}/${_nome})))
          set(_dono ${_primeiro})
        else()
          foreach(_outra IN LISTS CAMADAS)
            if(EXISTS ${FONTES}/${_outra}/${_nome})
              set(_dono ${_outra})
              break()
            endif()
          endforeach()
        endif()
      endif()
      if(_dono STREQUAL "" OR _dono STREQUAL _lib OR NOT DEFINED _nivel_${_dono})
        continue()
      endif()
      if(NOT _nivel_${_dono} LESS _nivel_${_lib})
        message("camadas: ${_arq}: #include \"${_nome}\" (${_lib} -> ${_dono})")
        math(EXPR _problemas "${_problemas} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_problemas GREATER 0)
  message(FATAL_ERROR "camadas: ${_problemas} problema(s); cada biblioteca só pode usar as que vêm antes dela em ORV_CAMADAS (cmake/Orvalis.cmake)")
endif()
list(LENGTH CAMADAS _n)
message("camadas: ${_n} bibliotecas em camadas, sem ligações nem includes para cima")
