# Joins the table files of the data dictionary into one document.
#   -DPASTA=<folder with ordem.txt and tabelas/>  -DSAIDA=<document to write>
# Each file tabelas/<TABLE>.xml holds one <Tabela> element. Tables come in
# the order of ordem.txt: the suite dictionary's own document order, with the
# tables this program added beside the tables they go with (names without a
# file are passed over); files of tables not listed there follow by name.
file(STRINGS ${PASTA}/ordem.txt _ordem)
file(GLOB _arquivos RELATIVE ${PASTA}/tabelas ${PASTA}/tabelas/*.xml)
list(SORT _arquivos)

set(_nomes)
foreach(_arquivo IN LISTS _arquivos)
  string(REGEX REPLACE "\\.xml$" "" _nome "${_arquivo}")
  list(APPEND _nomes "${_nome}")
endforeach()

set(_sequencia)
foreach(_nome IN LISTS _ordem)
  string(STRIP "${_nome}" _nome)
  list(FIND _nomes "${_nome}" _i)
  if(NOT _i EQUAL -1)
    list(APPEND _sequencia "${_nome}")
    list(REMOVE_AT _nomes ${_i})
  endif()
endforeach()
list(APPEND _sequencia ${_nomes})

set(_documento "﻿<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DicionarioDeDados Version=\"1.0\">\n  <Tabelas>\n")
foreach(_nome IN LISTS _sequencia)
  file(READ ${PASTA}/tabelas/${_nome}.xml _conteudo)
  string(APPEND _documento "${_conteudo}")
  if(NOT _conteudo MATCHES "\n$")
    string(APPEND _documento "\n")
  endif()
endforeach()
string(APPEND _documento "  </Tabelas>\n</DicionarioDeDados>\n")

file(WRITE ${SAIDA} "${_documento}")
