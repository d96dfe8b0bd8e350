#pragma once
// Writes accounts of the chart (CONTACT) and reads its highest reduced code.
// Each call runs its own statement on the connection, inside whatever
// transaction the caller has started there.
#include "registers/planocontas/UContact.h"

class TConexaoBanco;

class TContactDao {
public:
  explicit TContactDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // One CONTACT row from the account (NATUREZACONTA left to its default).
  // A database failure becomes "Ocorreu um erro ao tentar inserir os dados
  // da TContactDao.\nMotivo: " + the engine's message.
  bool Inserir(const TContact& conta);
  // Every account in list order; false at the first one refused.
  bool InserirLista(const TColContact& lista);
  // The highest CONTAREDU of the whole table, whatever the branch; 0 when empty.
  int MaiorContaRedu();

private:
  TConexaoBanco* FConexao;
};
