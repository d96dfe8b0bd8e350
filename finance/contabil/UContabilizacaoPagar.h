#pragma once
#include <vector>
// The automatic accounting postings of a payables movement. The rules are
// kept per branch and operation type (INTCONTABILC header, INTCONTABILI
// lines): each line gives a value formula, a credit and a debit account alias
// (INTCONTACTI) and a history with placeholders. The header says whether the
// postings go straight into LANCCTB (a credit and a debit row per line,
// numbered from G_NLANCCTB) or are queued in CONTABILIZACAOFUTURA.
//
// The lines are worked out in order (values, histories, accounts, chart
// entries) and their rows written inside the caller's transaction. A line
// that cannot be posted (period, a formula, an account) shows why and ends
// the run: the lines before it keep their rows, and the caller's operation
// goes on (its accounting never refuses it). A debit and its credit are
// always written together. Database errors pass on to the caller, whose
// transaction must then be rolled back.
//
// The receivables liquidation posts through the same engine (see
// TMovimentoContabilPagar::Conjuntos), so it sits below both books.
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexaoBanco;
class TConsulta;

// Accounts chosen by hand for one rule line (0: none chosen for that side).
struct TContaManualPagar {
  int Debito = 0;
  int Credito = 0;
};

// What the user is asked when an immediate posting lacks an account.
struct TPedidoContaManual {
  int Linha = 0;           // the rule line, counted from 1 in the order read
  QString CodEmpresa;      // posting branch
  QString Historico;       // the composed history
  double Valor = 0;
  int DebitoEncontrado = 0;  // accounts the aliases gave (0: not found)
  int CreditoEncontrado = 0;
};

// Answers a request: true with the accounts chosen (confirmed), false when
// the user gave up.
using TPerguntaContaManual = std::function<bool(const TPedidoContaManual& pedido, TContaManualPagar& escolha)>;

// A dataset the formulas and table aliases may read by name: its statement
// and the values of its parameters.
struct TConjuntoContabil {
  QString Nome;
  QString Sql;
  QList<QPair<QString, QString>> Parametros;
};

// The movement being posted and what the rules may need of it.
struct TMovimentoContabilPagar {
  QString CodEmpresa;     // the document's branch
  // The branch whose rules are opened and which takes the lines that name no
  // branch of their own, when not the document's (a bank return posts by the
  // rules of the logged branch); empty: CodEmpresa.
  QString CodEmpresaRegras;
  QString TipoDocto;
  QString CodDocto;
  QString CodFornec;
  QString NumOrd;
  // The number of the MOVIPAG row the formulas read, when the postings carry
  // another one (a split liquidation); empty: NumOrd.
  QString NumOrdMovimento;
  QString TipoMov = QStringLiteral("1");
  QString CodOper;
  QString ContaCxa;       // cash account the pContas dataset stands on
  QDate DtMovimento;      // the movement's DT_MOVIMENTO (LANCCTB.DT_LANC)
  QDate DataPeriodo;      // the date checked against the accounting period
  QString Origem = QStringLiteral("03");
  // Accounts already chosen for some lines (by line), used when that line asks.
  QMap<int, TContaManualPagar> ContasManuais;

  // A movement of another book (a receivable liquidation): the datasets its
  // rules read, in place of the payables ones. The one named
  // ConjuntoComplemento is the agent's accounting complement, positioned on
  // each line's branch (:CodEmpresa) and the agent (:CodAgente = CodFornec).
  QList<TConjuntoContabil> Conjuntos;
  QString ConjuntoComplemento = QStringLiteral("CompFornece");
  // Datasets the caller has already read in the transaction (of Conjuntos,
  // or the payables' own: DocuPag, MoviPag...), open on the same row with
  // the same columns, by name: the engine reads the others itself.
  QMap<QString, std::shared_ptr<TConsulta>> ConjuntosLidos;
  // The supplier's complement kept by the caller's payables data module (a
  // window's TDmPag): its dataset, and the routine that opens it on a branch
  // and supplier (TDmPag::FLocalizaCompFornece), run when a rule first reads
  // it for a line's branch. Unset: the engine reads COMPFORNECE itself.
  TConsulta* ComplementoModulo = nullptr;
  std::function<bool(const QString& codEmpresa, const QString& codFornec)> LocalizaComplemento;
  // CONTABILIZACAOFUTURA.CHAVE when the book keys its movements otherwise
  // (empty: FChaveContabil).
  QString Chave;
  // The book's own wording of the period refusal and of a value formula that
  // failed (%1: the cause); empty: the payables texts.
  QString MsgPeriodo;
  QString MsgFormula;
  // Its wording of an immediate posting whose account was not found.
  QString MsgContas;
  // The book shows the formula refusal and the accounts not found as
  // information boxes (false: warnings).
  bool AvisosComoInformacao = false;
  // A history formula that fails leaves its placeholder in the text (false:
  // its error reaches the caller).
  bool HistoricoMantemMarcador = false;
  // Put in front of every entry's history (a bank return's "ARQ. RETORNO: ").
  QString PrefixoHistorico;
  // The history formulas' results fill the placeholders without their
  // surrounding blanks.
  bool HistoricoSemBrancos = false;
  // A reduced account missing from the chart of accounts (CONTACT): the
  // pair is written with an empty CONTAANAL, or the line's pair is left
  // out (PulaPar); never one side alone.
  enum class TContaForaDoPlano { AnaliticaVazia, PulaPar };
  TContaForaDoPlano ContaForaDoPlano = TContaForaDoPlano::AnaliticaVazia;
  // A column of another type than number, text or date (a BLOB) gives the
  // formulas its text; false: no value (the name is unknown to them).
  bool OutrosTiposComoTexto = false;
  // A line worth 0 still composes its history and resolves its accounts
  // (which may ask for them, or give the movement up) before it is skipped;
  // false: it is skipped at once.
  bool ValorZeroResolveContas = false;
  // The payable entry window resolves the aliases its own way: a row that
  // gives no account is not found, without the shared resolver's warnings.
  bool ResolvedorDaEntrada = false;
};

// How a window asks for an account an immediate posting lacks: the user is
// told and picks the missing debit account, then the missing credit one, in
// "Pesquisa de Conta Contábil" of the posting's branch; leaving either
// search without a pick gives the line up.
TPerguntaContaManual FPerguntaContasNaPesquisa();

// What the rules read that does not depend on the movement posted: the rule
// header and lines of a branch and operation type, the accounts-per-branch
// setting, the branches' accounting periods, the history texts, the account
// aliases and the chart's analytic codes. Each is read from the database the
// first time an engine needs it and kept. A caller that posts many movements
// on one transaction (a bank return) holds one and hands it to its engines;
// it must end with that transaction, as it keeps what the transaction saw.
struct TLinhaRegraContabil;

class TCacheContabil {
public:
  TCacheContabil();
  ~TCacheContabil();
  TCacheContabil(const TCacheContabil&) = delete;
  TCacheContabil& operator=(const TCacheContabil&) = delete;

private:
  friend class TContabilizacaoPagar;
  struct TDados;
  std::unique_ptr<TDados> m;
};

class TContabilizacaoPagar {
public:
  explicit TContabilizacaoPagar(TConexaoBanco* conexao);
  ~TContabilizacaoPagar();
  TContabilizacaoPagar(const TContabilizacaoPagar&) = delete;
  TContabilizacaoPagar& operator=(const TContabilizacaoPagar&) = delete;

  void setPerguntaContaManual(TPerguntaContaManual pergunta) { m_pergunta = std::move(pergunta); }
  // The user of the rows and the session's movement date (DATAHORA);
  // default the logged user and DataMovAtual.
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimentoSessao(const QDate& data) { m_dataSessao = data; }
  // The rules and settings kept by the caller across movements (null: read
  // afresh by every FGerarContabil).
  void setCache(TCacheContabil* cache) { m_cache = cache; }

  // Posts the movement by the rules of its branch and operation type. True
  // when every line was handled (its rows written); false when a line could
  // not be posted: the reason was shown, the lines before it were written.
  bool FGerarContabil(const TMovimentoContabilPagar& movimento);
  // The accounts asked of the user while the last run went, by line.
  const QMap<int, TContaManualPagar>& contasEscolhidas() const { return m_escolhidas; }

  // CONTABILIZACAOFUTURA.CHAVE of a movement: branch, type, document,
  // supplier, number and movement type, each followed by "$%$".
  static QString FChaveContabil(const TMovimentoContabilPagar& movimento);
  // The placeholders of a history text, left to right: each starts at "*"
  // (a "*" inside one starts it again) and ends before a blank, ".", "!",
  // "?", "," or ";"; one still open at the end is taken trimmed.
  static QStringList FMarcadoresHistorico(const QString& historico);
  // Deletes a movement's postings: its LANCCTB rows (document and number) and
  // its queued rows of the origin (key and number), whatever branch received them.
  static void PExcluiContabil(TConexaoBanco* conexao, const TMovimentoContabilPagar& movimento);

private:
  struct TLancamento;
  bool extraiLinha(const TLinhaRegraContabil& linha, int numeroLinha, bool imediato, bool porFilial, const QString& empresaLanc,
                   const TMovimentoContabilPagar& mov, TLancamento& lanc);
  bool resolveConta(const QString& alias, const QString& empresaLanc, bool porFilial, bool resolvedorDaEntrada,
                    int& conta);
  void preparaConjuntos(const TMovimentoContabilPagar& mov);
  void posicionaComplemento(const QString& nome, const QString& empresaLanc, const QString& codAgente);
  // The dataset of that (upper-case) name, opened when first read; null when unknown.
  TConsulta* conjunto(const QString& nome);
  bool periodoAceito(const QString& empresaLanc, const QDate& data, const QString& mensagem);
  // Reads at once the aliases of the lines not yet known, one statement per
  // branch pattern, as resolveConta would one by one.
  void leApelidos(const std::vector<TLinhaRegraContabil>& linhas, const QString& empresaRegras, bool porFilial);

  TCacheContabil& cache();

  TConexaoBanco* m_conexao;
  TCacheContabil* m_cache = nullptr;
  // The engine's own, for a single run when the caller keeps none.
  std::unique_ptr<TCacheContabil> m_cacheProprio;
  TPerguntaContaManual m_pergunta;
  QString m_usuario;
  QDate m_dataSessao;
  QMap<int, TContaManualPagar> m_escolhidas;
  // The datasets the formulas and aliases may read, by upper-case name; each
  // is opened only when a rule reads it.
  QMap<QString, std::shared_ptr<TConsulta>> m_conjuntos;
  // The complement of the caller's module, when it gave one: the branch and
  // supplier it is to stand on, opened there by the caller's routine.
  TConsulta* m_complementoModulo = nullptr;
  std::function<bool(const QString&, const QString&)> m_localizaComplemento;
  QString m_empresaComplemento, m_agenteComplemento;
  bool m_complementoLocalizado = false;
  QPair<QString, QString> m_posicaoComplemento; // where it was last located
};
