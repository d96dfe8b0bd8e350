#pragma once
// The printed cash-account balance by cost centre: 80 columns, one block per
// cost centre with its accounts and a subtotal, then the grand total, written
// on the text print engine from the gathered work table.
#include <QString>
#include <functional>

class TDadosMemoria;
class TPrintFast;

struct TCabecalhoContaCCusto {
  QString DataIni, DataFim;              // as typed, dd/mm/yyyy
  QString NomeEmpresaIni, NomeEmpresaFim; // the texts shown by the branch lists
  QString CodCC1, DescCC1, CodCC2, DescCC2;
  QString ContaCxa1, ContaCxa2;
  QString NomeEmpresaLogada;
};

class TImpressaoContasCentroCusto {
public:
  // "FILIAL: <first> A <last>", centred in 80 columns when shorter (half blanks rounded to even).
  static QString linhaFilial(const QString& nomeIni, const QString& nomeFim);
  // Seven characters as 12.34.567; anything else as it stands.
  static QString FFormataContaCxa(const QString& conta);

  // Sets the header texts and the page width; BeginDoc is the caller's.
  static void PCabecalho(TPrintFast* motor, const TCabecalhoContaCCusto& c);
  // Orders the work table by cost centre and account and prints it; ends with a
  // new page (EndDoc is the caller's).
  void PImprime(TPrintFast* motor, TDadosMemoria& temp);

  std::function<void(int maximo)> PIniciaBarra;
  std::function<void()> PAvancaBarra;

  double TotalGeral = 0;
};
