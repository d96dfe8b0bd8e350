#pragma once
// The supplier query of "Seleção para Listagem": the criteria typed on the
// tab "Seleção" become one statement for the listings and consultation and
// one for the labels. The listings take a code range (a blank bound is the
// first or last code) or the names containing the initial or the final text;
// the labels take the range of the two edits as they stand. Every typed
// value goes in as a bound parameter.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConsulta;

struct TCriteriosSelFornecedor {
  bool Numerica = false;   // "&Numérica": by code; otherwise by name
  QString CodInicial;
  QString CodFinal;
  QString NomeInicial;
  QString NomeFinal;
  QString CodTipo;
  QString Estado;
  QString CodCidade;
  QString PessoaFJ;
  QString CodLinha;        // listings and consultation only
  bool OrdemCep = false;   // labels only: "CEP" of "Selecionar / Ordem Impressão"
};

struct TComandoSelFornecedor {
  QStringList Linhas;
  QList<QPair<QString, QVariant>> Parametros;
  QString texto() const { return Linhas.join('\n'); }
};

// Listings (tabulated and detailed) and the on-screen consultation. With
// `camposFornecedor` (columns of FORNECE already checked against the
// database) only those supplier columns are read, with the code and name.
TComandoSelFornecedor FMontaSelecaoListagemFornecedor(const TCriteriosSelFornecedor& c,
                                                      const QStringList& camposFornecedor = {});
// Labels.
TComandoSelFornecedor FMontaSelecaoEtiquetaFornecedor(const TCriteriosSelFornecedor& c);
// Puts the statement and its parameters on the query (closed first).
void PAplicaSelecaoFornecedor(TConsulta& q, const TComandoSelFornecedor& comando);

class TConexaoBanco;

// The supplier's name for a code typed in the selection, or a null string
// when no supplier has that code.
QString FNomeFornecedorSelecao(TConexaoBanco* conexao, const QString& codigo);

// The checks that "&Ok" runs before building the query, in order: supplier
// type, state, city, person type. Blank criteria pass. `criterios` gets the
// type and city codes padded as the window writes them back.
struct TFalhaSelFornecedor {
  QString Mensagem; // empty when every check passed
  QString Titulo;
  QString Campo;    // "TIPO", "ESTADO", "CIDADE", "PESSOA"
};
TFalhaSelFornecedor FChecaCriteriosSelFornecedor(TConexaoBanco* conexao, TCriteriosSelFornecedor& criterios);
