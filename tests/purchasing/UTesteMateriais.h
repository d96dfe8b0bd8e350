#pragma once
// The fixture of the materials tests: a fresh database that the program's
// shared connections open (the movements run on DbOrvalis, inside the
// transactions the tests start there).
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"

class TesteMateriais : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConexoesPrograma::get()->configurar({caminhoBanco(), teste::usuarioBanco(), teste::senhaBanco()});
  }
  void TearDown() override
  {
    if (db()->emTransacao()) db()->cancelar();
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
};
