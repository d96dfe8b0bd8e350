#pragma once
// The customer query of "Seleção de Clientes": the criteria of the tab
// "Dados Cliente" become one statement (a base, " Where 1 = 1", one condition
// per filled criterion, one order) that every purpose of the window walks.
// Every typed value, date and list element goes in as a bound parameter.
#include "parties/fornecedores/USelecaoFornecedores.h"
#include <QDate>
#include <QString>
#include <QStringList>

class TConexaoBanco;

// The statement and its parameters: the same shape as the supplier's.
using TComandoSelCliente = TComandoSelFornecedor;

struct TCriteriosSelCliente {
  enum TOrdem { Numerica, Alfabetica, Endereco, Fantasia, Cidades };
  enum TOrdemImpressao { CampoSelecionado, Aniversario, Cep };
  enum TTres { Sim, Nao, Ambos }; // blocked: "Bloqueados"/"Não-Bloq."/"Ambos"; active: "Ativos"/"Inativos"/"Ambos"

  TOrdem Ordem = Numerica;
  QString ValorInicial;     // a code in numeric order, a text otherwise
  QString ValorFinal;
  QStringList GruposProduto;
  bool TodosGrupos = false; // "Contendo &todos os grupos escolhidos"
  QStringList Classes;      // "Seleciona vários status"
  QString PessoaFJ;
  QString CodPraca;
  QString Estado;
  QString CodCidade;
  QString Bairro;
  QString CodClasCli;
  QString CodSegmento;
  QString CodVendedor;
  QString CodTranspt;
  QString CodResponsavel;   // only while the criterion is shown
  QString CodEmpresa;
  QString CodRota;
  QString AniversarioInicio; // "dd/mm"; the query filters only when both are given
  QString AniversarioFim;
  bool Cobranca = false;     // "Somente cobranças em aberto em determinado período"
  QDate CobrancaInicio, CobrancaFim;
  QDate VendasInicio, VendasFim; // both filled, or no sales condition
  TTres Bloqueado = Nao;
  TTres Ativo = Sim;
  QString FormaPgto;
  QString PrazoPgto;
  QString Departamento;
  TOrdemImpressao OrdemImpressao = CampoSelecionado;
  // The base with one row per contact (contact columns of a listing, or a
  // department chosen in it).
  bool ComContatos = false;
  // The base without contacts joined to them only (labels with a contact
  // field and a department).
  bool JuntaContatos = false;
  // The customer columns read (names checked against the table); all of
  // them when empty. Named, the joined descriptions are left out but for
  // the city of the city order and the cell operator's name (with CODOPCEL).
  QStringList ColunasCliente;
};

// The statement of the criteria. In numeric order blank bounds are
// "00000000" and "99999999"; `criterios` gets them back, as the window
// writes them into the range edits.
TComandoSelCliente FMontaSelecaoCliente(TCriteriosSelCliente& criterios);

// The number of rows of a statement of FMontaSelecaoCliente: the same
// tables, joins, conditions and parameters, counted, without the order.
TComandoSelCliente FContagemSelecaoCliente(const TComandoSelCliente& comando);

// Puts the statement on the query and opens it; the number of its rows.
// With `umaPassada` the rows are counted by their own statement and the
// query reads forward-only, for a walk that goes once from the first row to
// the last; otherwise it keeps its rows and can go back.
int FAbreSelecaoCliente(TConsulta& q, const TComandoSelCliente& comando, bool umaPassada);

// A birthday inside a "dd/mm" range: compared as days of the year 2008 (so
// that 29/02 is a day), nothing when the end lies before the start. Both
// bounds blank admit everyone; a blank start admits from 01/01, a blank end
// admits no one, nor does a missing birth date. With soMeses only the months
// of the birthday and the bounds are compared (the label grid's filter).
bool FAniversarioNoIntervalo(const QDate& nascimento, const QString& inicio, const QString& fim, bool soMeses = false);
// A "dd/mm" text as that day of 2008 (invalid when it is no such day).
QDate FDiaAniversario(const QString& diaMes);

// The classes of a "Seleção de Status" text ('001','005') one per item.
QStringList FClassesDaSelecao(const QString& selecao);
