#pragma once
// Fixture of the quotation register's window tests: the register window's
// fixture with two currencies, REAL ("01") and DOLAR ("02", multiplied), and
// the session's movement date on 15/03/2024.
#include "UApoioCadastrosSimples.h"
#include "core/sessao/USessao.h"
#include <QDate>

class TesteJanelaCotacoes : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('01', 'REAL', 'R$', 'X', '')");
    executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')");
    TSessao::get()->setDataMovimento(QDate(2024, 3, 15));
  }
};
