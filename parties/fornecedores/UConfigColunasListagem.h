#pragma once
// The column choice of a configurable listing (table VARCOREL): the rows of
// one listing as read, and the saving of the chosen columns in their order.
// Rows are kept by their own key, so two rows with one caption are each
// written; the whole choice is written in one transaction.
#include <QList>
#include <QString>

class TConexaoBanco;

struct TItemColunaListagem {
  int OrdPad = 999;
  QString Tabela;
  QString Campo;
  QString NomeForm;
  QString Descricao;
  QString Padrao;
};

// The listing's rows in layout order (ORDEM, then ORDPAD).
QList<TItemColunaListagem> FLeColunasListagem(TConexaoBanco* conexao, const QString& nomeForm);
// Writes ORDEM/SELECIONADO (and with `definirPadrao` ORDPAD/PADRAO): the rows
// of `escolhidos` (indexes into `itens`) in that order, every other row of
// `itens` out of the choice. A row changed or removed by someone else since it
// was read stops the saving with nothing written.
void PGravaColunasListagem(TConexaoBanco* conexao, const QList<TItemColunaListagem>& itens,
                           const QList<int>& escolhidos, bool definirPadrao);
