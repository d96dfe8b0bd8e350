#pragma once
// The monthly payment forecasts (CADPREVPAG): one amount per branch, cash
// account and calendar month, the month kept as its first and last day.
// Each write runs in a transaction of its own on the connection, rolled back
// and reported when a statement fails; a blank branch or account is refused.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QString>
#include <optional>

class TConexaoBanco;

// A refusal with the text to show.
class ECadPrevPag : public EErro {
public:
  using EErro::EErro;
};

struct TChavePrevPag {
  QString CodEmpresa, ContaCxa;  // branch and account codes (account without dots)
  QDate DataIni, DataFim;        // the month's first and last day
};

class TCadPrevPagDados {
public:
  static constexpr const char* kJaExiste =
    "Não será possível lançar esta previsão. Já contém uma previsão com estes dados.";
  static constexpr const char* kNaoExiste = "Não existe nenhuma previsão com estes dados.";
  static constexpr const char* kValorInvalido = "O Valor da previsão não pode menor ou igual a zero.";

  explicit TCadPrevPagDados(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The first and last day of the month of a "mm/yyyy" text (Gregorian
  // rule); false when it is no month.
  static bool FPeriodo(const QString& mesAno, QDate& ini, QDate& fim);
  // The key of a branch, account (dots removed) and month; the branch is
  // padded with zeros to two characters.
  static std::optional<TChavePrevPag> FChave(const QString& codEmpresa, const QString& contaCxa, const QString& mesAno);

  // The stored amount of a forecast, none when there is no row.
  std::optional<double> FValor(const TChavePrevPag& c);
  // Writes a new forecast; refuses a blank branch or account, a value not
  // above zero and a forecast that already exists.
  void PInclui(const TChavePrevPag& c, double valor);
  // Changes the amount of an existing forecast.
  void PAltera(const TChavePrevPag& c, double valor);
  // Deletes an existing forecast.
  void PExclui(const TChavePrevPag& c);

private:
  void exigeChave(const TChavePrevPag& c) const;
  template <typename F> void emTransacao(F&& grava);
  TConexaoBanco* m_conexao;
};
