#pragma once
// An issued invoice ready for the NF-e generator, built over the sample
// invoice of UNotaSaidaAmostra: the branch in RS with its city, the NF-e
// parameters, an operation type for the sample's CFOP, the exit date and
// hour, the customer as an ICMS contributor and the technical-note date keys
// (always set, so no rule depends on a missing key).
#include "UNotaSaidaAmostra.h"
#include <QList>
#include <QPair>
#include <QVariant>

class TConexaoBanco;

namespace teste {

struct TNotaNFeTeste : TNotaSaidaAmostra {
  QString codOper;         // the operation type of the invoice
  QString codMunicipio;    // the IBGE code of the branch's city
  QString estadoFilial;    // the branch's state
  QString versaoAplicacao; // verProc the tests' session gives
};

// Writes (committed) the rows above and gives what was written.
TNotaNFeTeste criarNotaNFeAmostra(TConexaoBanco* conexao, const QString& codEmpresa = QStringLiteral("01"));

// An operation type (created or replaced) with the columns given; the others take their defaults.
void gravarOperacao(TConexaoBanco* conexao, const QString& codOper, const QList<QPair<QString, QVariant>>& colunas);

// Sets columns of a row of a table (the values bound) where the key columns match.
void atualizarLinha(TConexaoBanco* conexao, const QString& tabela, const QList<QPair<QString, QVariant>>& colunas,
                    const QList<QPair<QString, QVariant>>& chave);

// A PARADIV or PARADIVEMP key (codEmpresa empty: PARADIV) with its integer and date.
void gravarChaveParametro(TConexaoBanco* conexao, const QString& chave, int inteiro, const QDate& data,
                          const QString& codEmpresa = {});

} // namespace teste
