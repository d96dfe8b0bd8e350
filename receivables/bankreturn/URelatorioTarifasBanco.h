#pragma once
// "RELAÇÃO DE TARIFAS BANCÁRIAS – COBRANÇA": the collection tariffs that
// return runs stored (DESPESASDECOBRANCA), one line per tariff with its
// receivable, bank and return occurrence, for a period and the optional
// customer, bank, document and occurrence filters (every filter a bound
// parameter). 120 columns; totals of the documents' and the tariffs' values.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TConexaoBanco;
class TPrintFast;

struct TFiltroTarifasBanco {
  QDate DataIni, DataFim;  // invalid: 01/01/1950 and 01/01/2999
  QString CodCliente, CodBanco, CodDocto, TipoRetorno;
};

// One tariff as listed: NomeCliente "Não Identificado" and Descricao "Não
// Cadastrado" when missing.
struct TLinhaTarifaBanco {
  QString CodDocto, TipoDocto, CodCliente, NomeCliente;
  double ValorDocto = 0;
  QDate Data;
  QString CodBanco, NomeBanco, CodRetBan, Descricao;
  double Valor = 0;
};

class TRelatorioTarifasBanco {
public:
  enum TResultado { Impresso, NadaEncontrado, Interrompido };

  TRelatorioTarifasBanco(TConexaoBanco* conexao, TPrintFast& relatorio);

  static QString FMsgNadaEncontrado();
  // Polled before each line; true stops the report.
  std::function<bool()> Interromper;
  // After each line printed: how many so far.
  std::function<void(int)> Progresso;

  // The page header (titles, columns, width 120).
  void PConfiguraCabecalho(const TFiltroTarifasBanco& filtro, const QString& nomeEmpresa, const QString& tituloJanela);
  // The tariffs the filter selects, in the order the database gives them.
  QList<TLinhaTarifaBanco> FLinhas(const TFiltroTarifasBanco& filtro);
  // Prints the lines and the totals into the engine already opened, then
  // ends the page and the report.
  TResultado PImprimeLinhas(const QList<TLinhaTarifaBanco>& linhas);
  // Reads the tariffs and prints them (opening the engine); nothing is
  // printed when none is found.
  TResultado PImprime(const TFiltroTarifasBanco& filtro);

private:
  TConexaoBanco* m_conexao;
  TPrintFast& m_rel;
};
