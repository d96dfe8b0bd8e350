#pragma once
// Rules of the general account balance window that need no widget: the
// account list's item text and code, the cash-account codes of a branch's
// income-statement layout, and the options remembered in "RlGConta.ini".
#include <QString>
#include <QStringList>

class TIniArquivo;

namespace RlGConta {

// "01.01.001  DESCRICAO-(D)": the dotted code, two blanks, the first 24
// characters of the description, "-(", the DC and ")".
QString FTextoItemConta(const QString& conta, const QString& descricao, const QString& dc);
// The seven-digit code an item begins with (the dots removed).
QString FCodigoDoItem(const QString& item);

// The account codes of an income-statement layout (FILIAIS.DEMONSTRARESUCXA):
// in every line that does not begin with "|T", from its first "$" on, "$",
// "+", "-", "*", "C" and "|" end a code and any other character is part of it;
// a code is taken when a terminating character follows it.
QStringList FContasDRE(const QString& layout);

// The remembered options, with the window's defaults.
struct TOpcoesLembradas {
  bool chkContaFixa = false;
  bool chkContaVariavel = false;
  bool chkImprimirTipoDespesa = false;
  QString CodEmpresa1, CodEmpresa2;
  int Configurar = 2;
  int ContaCaixa = 0;
  bool ContDRE = false;
  QString DataFim, DataIni;
  int ImpPrevPag = 1;
  bool IncluirVdVista = false;
  int PagEmi = 1;
  int rgrOrdem = 0;
  int RGTipoRel = 0;
  bool SelecionarTodos = false;
  bool SubContas = true;
  bool TContaCxa = false;

  static QString secao() { return QStringLiteral("RlGConta"); }
  static QString arquivo() { return QStringLiteral("RlGConta.ini"); }
  void ler(const TIniArquivo& ini);
  void gravar(TIniArquivo& ini) const;
};

} // namespace RlGConta
