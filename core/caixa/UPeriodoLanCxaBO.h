#pragma once
// The automatic cash-posting period: when the cash parameters ask for it
// (PARACXA.PERLANCAUT = "S"), each login moves the branch's period to a fixed
// number of days around the database server's date. One instance for the
// process; it starts no transaction of its own.
#include <QString>

class TConexaoBanco;

class TPeriodoLanCxaBO {
public:
  static TPeriodoLanCxaBO* getInstancia();

  // Whether PARACXA asks for the automatic period. Failure: "Não foi possível
  // buscar a inf. de\rPeriodo de Lancamento de CXA Automático.\r" + cause +
  // "\r" + the failing error's class name.
  bool periodoAutomaticoAtivo(TConexaoBanco* conexao = nullptr);

  // Sets the branch's period to the base day less `diasAnteriores` through
  // the base day plus `diasPosteriores`; the base day is the server's date
  // when the period is automatic, else `dataBase` ("dd/mm/yyyy"). Action "I"
  // inserts the period, "A" updates the stored one, any other writes nothing.
  // Runs on `conexao` (the shared connection when null), in its transaction.
  // Failure: "Não foi possível atualizar as inf. de 'Dia Anter./Post.' de
  // Caixa.\r" + cause + "\r" + the failing error's class name.
  void atualizaPeriodoLancamento(const QString& codEmpresa, const QString& dataBase, const QString& acao,
                                 int diasAnteriores, int diasPosteriores, TConexaoBanco* conexao = nullptr);

private:
  TPeriodoLanCxaBO() = default;
};
