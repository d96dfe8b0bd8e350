#pragma once
// Cross-settlement: what the company owes a supplier set against what the
// supplier owes it as the linked customer (FORNECE.CODCLIENTE). No money
// moves: each settled payable gets a liquidation movement (MOVIPAG "4" full,
// "5" partial, form "99", observation "Cruzamento de Contas"), each settled
// receivable one in MOVIREC ("04"/"05"), and every document is linked to the
// run's code (generator G_CodCruzConta) in CRUZCONTA with ORIGEMDESTINO "O".
//
// Each side is limited by the other's total, interest included on both
// sides: the documents are taken in the order given until the other side's
// total is used up; the one that crosses it is paid partly, the rest is left
// untouched. A document's interest must fit in what is left, or the whole run
// is refused.
//
// Everything is written in ONE transaction on the given connection. Each
// document is updated only while its situation is open and its open value is
// the one the user saw; otherwise the run is refused naming the document and
// nothing is written. Two workstations on the same document: exactly one wins.
//
// The reversal takes back a whole code: every "O" liquidation it recorded
// gets ESTORNADO "S" and a reversal movement ("8"/"08") carrying the reversed
// movement's amounts; documents a cross-settlement generated ("D" rows) are
// removed while still open; the code's CRUZCONTA rows are deleted. It is
// refused while a document has a newer liquidation that was not reversed.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TConexaoBanco;
class TConsulta;

// A document marked in a grid: its key, the open value shown and the interest.
struct TDocumentoCruzamento {
  QString CodEmpresa;
  QString TipoDocto;
  QString CodDocto;
  double Valor = 0;  // the open value shown ("A Pagar" / "A Receber")
  double Juros = 0;  // the interest shown ("Juros/Multa"), 0 when empty
};

struct TCruzamentoContas {
  QString CodFornec;
  QString CodCliente;
  QString CodOper;
  QDate DtPagamento;
  QList<TDocumentoCruzamento> Pagar;    // in grid order (due date)
  QList<TDocumentoCruzamento> Receber;  // in grid order (due date)
};

// The run was refused or failed; the database is as before. The message is
// the user's.
class ECruzamentoContas : public EErro {
public:
  using EErro::EErro;
};

class TCruzamentoContasBO {
public:
  explicit TCruzamentoContasBO(TConexaoBanco* conexao);

  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }

  // Total of a side: open values plus interest.
  static double FTotal(const QList<TDocumentoCruzamento>& docs);

  // Settles the documents; returns the cross-settlement code. Raises
  // ECruzamentoContas (messages prefixed by the side that failed).
  int FLiquidar(const TCruzamentoContas& cruzamento);

  // Reverses every liquidation of the code. Raises ECruzamentoContas.
  void FEstornar(int codCruzConta);

  // The refusal of a code whose documents were liquidated again afterwards
  // (empty when it can be reversed).
  static QString FVerificaOutrasLiquidacoes(TConexaoBanco* conexao, int codCruzConta);

  int tentativas() const { return m_tentativas; }

private:
  struct TParametros {
    bool usarLog = false;
    bool expPag = false;
    bool expRec = false;
    bool dtMovPag = false;
    bool dtMovRec = false;
  };
  TParametros leParametros();
  void executaComRepeticao(const std::function<void()>& grava);
  void gravaPagar(const TParametros& p, const TCruzamentoContas& c, int codigo, double disponivel);
  void gravaReceber(const TParametros& p, const TCruzamentoContas& c, int codigo, double disponivel);
  void gravaCruzConta(const TParametros& p, int codigo, const QString& pagRec, const TDocumentoCruzamento& d,
                      const QString& agente, const QString& numOrd);
  void estornaGrava(const TParametros& p, int codigo);
  void mvInteg(bool ativo, const QString& tabela, const QString& chave, const QString& acao, const QString& sql,
               const std::function<void(TConsulta&)>& vincula);
  void movLog(const TParametros& p, const QString& tabela, const QString& chave, const QString& letra);
  QDate dataMovimento() const;
  QString usuario() const;
  QString dataHora() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QDate m_dataMovimento;
  std::function<void()> m_espera;
  int m_tentativas = 0;
};
