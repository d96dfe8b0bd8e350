#pragma once
// Writing one payable entered by hand: the document (DOCUPAG), its opening
// movement (MOVIPAG "1"), its cash-account and cost-centre splits, its
// automatic accounting postings, the log (MOVLOG) and the integration rows
// (MVINTEG), all in one transaction on the given connection: started and
// committed here when none is open (any failure rolls it back), else the
// caller's, which is then neither committed nor rolled back here.
//
// Another user is kept out by guarded updates that hold the document's row
// until the end of the transaction. An alteration rewrites the row only
// while every column the window loaded (TDocumentoVistoPagar: values, dates,
// situation, paid amount, accounts, history, notes...) is still as it was
// read; a deletion only while the situation is the one the user saw. A
// payable changed meanwhile, or held by another attachment, is refused with
// the message users know and nothing is written. Nothing here talks to the
// user: the split editor's shares are checked by the window before the
// transaction starts.
#include "core/base/UExcecao.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TDmPag;

// One share of the cash-account split of a document.
struct TRateioContaPagar {
  QString ContaCx;     // cash account, 7 digits without the display mask
  double Valor = 0;
};

// One share of the cost-centre split of a document.
struct TRateioCentroPagar {
  QString CentroCusto;
  QString ContaCx;
  double Valor = 0;
};

// Everything the entry window hands over to store one payable.
struct TDocumentoEntradaPagar {
  QString CodEmpresa;
  QString CodFornec;
  QString TipoDocto;
  QString CodDocto;
  QDate DtEmissao;
  QDate DtEntrada;
  QDate DtVencimento;
  QString DtVencIni;   // the first due date as typed ("dd/mm/yyyy"); empty: the due date
  double JurosMulta = 0;
  double ValorDocto = 0;
  double ValorDesc = 0;
  QString Historico;
  QString CodMoeda;
  QString CodOper;      // operation type (CDOPERC)
  QString CodBcoPgto;   // bank
  QString CodCart;      // portfolio
  QString Anotacoes;
  int CodProj = 0;      // 0: no project
  QString ContaCxa;     // cash account, 7 digits without the display mask
  QString CentroCusto;
  QList<TRateioContaPagar> RateioContas;
  QList<TRateioCentroPagar> RateioCentros;
  // Accounts chosen by hand, per accounting rule line (counted from 1), for
  // this document only; a line without one asks through the callback.
  QMap<int, TContaManualPagar> ContasManuais;
  // The movement number drawn before the split dialogs; empty: FIncluir
  // draws one. On alteration the stored document's number is used.
  QString NumOrd;
};

// The key of a stored payable.
struct TChaveDocumentoPagar {
  QString CodEmpresa;
  QString TipoDocto;
  QString CodDocto;
  QString CodFornec;
};

// What the window loaded of a stored payable: the columns of DOCUPAG an
// alteration must find unchanged, with the values as they were read.
struct TDocumentoVistoPagar {
  QMap<QString, QVariant> Colunas;

  QString Situacao() const { return Colunas.value(QStringLiteral("SITUACAO")).toString().trimmed(); }
  bool vazio() const { return Colunas.isEmpty(); }

  // The guarded columns of the current row of a query that selected them
  // (a "SELECT *" of DOCUPAG does); an empty query gives an empty snapshot.
  static TDocumentoVistoPagar FDaLinha(const TConsulta& q);
  // The stored payable as it is now (empty when there is none).
  static TDocumentoVistoPagar FLe(TConexaoBanco* conexao, const TChaveDocumentoPagar& chave);
  // The names of the guarded columns.
  static const QStringList& colunas();
};

// A refusal of the write: the message is the one shown to the user.
class EGravaDocumentoPagar : public EErro {
public:
  using EErro::EErro;
};

class TGravaDocumentoPagarBO {
public:
  explicit TGravaDocumentoPagarBO(TConexaoBanco* conexao);
  // The calling window's payables data module: the accounting integration
  // reads the supplier's per-branch complement from it (none: reads it itself).
  void setModuloPagar(TDmPag* modulo) { m_moduloPagar = modulo; }
  ~TGravaDocumentoPagarBO();

  // Asked when an immediate accounting posting lacks an account (the
  // window's "Lançamento de Conta Contábil"); the answer serves that line only.
  void setPerguntaContaManual(TPerguntaContaManual pergunta) { m_pergunta = std::move(pergunta); }
  // The user of MOVIPAG and the accounting rows (default: the logged user)
  // and the session's movement date (default: DataMovAtual).
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }

  // Stores a new payable; returns the movement number (NUMORD) written.
  QString FIncluir(const TDocumentoEntradaPagar& doc);
  // Rewrites a stored payable while it is as `visto` (what the window loaded).
  void FAlterar(const TDocumentoEntradaPagar& doc, const TDocumentoVistoPagar& visto);
  // Deletes a stored payable with everything written with it.
  void FExcluir(const TChaveDocumentoPagar& chave, const QString& situacaoVista);

  // Whether the last write posted its accounting (false when the operation
  // type asked for it and a rule line could not be posted: the document was
  // stored without accounting rows).
  bool contabilizou() const { return m_contabilizou; }

  // Whether the document's code is an invoice grouping of its branch and
  // supplier (DOCUPAGFATURA.FATURA, the code's first 8 characters).
  static bool FDoctoEhFatura(TConexaoBanco* conexao, const TChaveDocumentoPagar& chave);

private:
  TDmPag* m_moduloPagar = nullptr;
  struct TParametros;
  void executa(const QString& inicioErro, const QString& fimErro, const std::function<void()>& escrita);
  void leParametros(const QString& codOper);
  void travaDocumento(const TChaveDocumentoPagar& chave, const TDocumentoVistoPagar& visto, const QString& mensagem);
  void mvInteg(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem);
  void movLog(const TChaveDocumentoPagar& chave, const QString& letra);
  void gravaContaCaixa(const TChaveDocumentoPagar& chave, const TDocumentoEntradaPagar* doc);
  void gravaCentroCusto(const TChaveDocumentoPagar& chave, const QString& numOrd, const TDocumentoEntradaPagar* doc);
  // lidos: the document's and movement's rows already read in the transaction.
  void contabiliza(const TDocumentoEntradaPagar& doc, const QString& codOper, const QString& numOrd,
                   const QDate& dtMovimento, const QMap<QString, std::shared_ptr<TConsulta>>& lidos = {});
  QDate dataMovimento() const;
  QString usuario() const;

  TConexaoBanco* m_conexao;
  TPerguntaContaManual m_pergunta;
  QString m_usuario;
  QDate m_dataMovimento;
  bool m_contabilizou = true;
  std::unique_ptr<TParametros> m_par;
};
