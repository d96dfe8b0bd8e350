#pragma once
// Writes cash-book movements (MOVIMEN), retrying when the database reports a
// deadlock, and reads back the cash part of a batch liquidation, on the
// connection it is given and inside the caller's transaction.
#include <QString>
#include <functional>

class TConexaoBanco;
class TMovimen;

class TMovimenDao {
public:
  explicit TMovimenDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TMovimenDao"); }

  // Attempts after which a movement that keeps meeting deadlocks is given up.
  static constexpr int kMaximoTentativas = 20;
  static constexpr int kEsperaMs = 500;

  // Inserts the movement (callers pass attempt 0). When the database's
  // message holds "deadlock" the insert waits 500 ms and is tried again, in
  // the caller's still open transaction; above attempt 20 it raises "Foram
  // feitas diversas tentativas de gravação do movimento de caixa, \rmas não
  // foi possível concluir o processo. Por favor, tente novamente.". Any
  // other failure raises "Ocorreu um erro ao tentar inserir os dados da
  // TMovimenDao.\rMotivo: " + the database's message.
  bool Inserir(const TMovimen& movimen, int tentativa = 0);
  // VALORMOV of the cash movement of a liquidation, found through the links
  // of type 3 and, failing that, through the older table LIQLOTEPAGAR; 0
  // when there is none. An empty branch means all.
  double TotalPorLiquidacao(int numLiquidacao, const QString& codempresa);

  // How the wait between attempts is made (a sleep of the calling thread
  // unless replaced).
  void setEspera(std::function<void(int milissegundos)> espera) { m_espera = std::move(espera); }

private:
  TConexaoBanco* FConexao;
  std::function<void(int)> m_espera;
};
