#pragma once
#include <QMap>
#include <QPair>
// A bank return run, without any window: each title a reader takes from a
// return file (or a bank service's answer) is matched to its open receivable
// (DOCUREC) and settled, confirmed, rejected, sent to a notary, protested or
// written off, with its receivable movement (MOVIREC), closing row (ENCELIQ),
// cash (MOVIMEN), bank (MOVIBAN), accounting, audit (MOVLOG) and integration
// (MVINTEG) rows; its tariffs are collected and, when the run ends, become
// collection expenses (DESPESASDECOBRANCA) and bank debits. The whole run is
// ONE transaction on the connection given: it begins in
// PIniciaProcessamento and is committed by PFinalizaProcessamento; any
// database error raises and the caller rolls the run back
// (PCancelaProcessamento). A title that cannot be processed never stops the
// run: it is listed in the report's tables, which stay readable afterwards.
//
// Each receivable is posted by an update guarded by what the run read of it
// (situation, amounts, no settlement in force); one that another workstation
// changed meanwhile is listed (NaoProcessados, with the reason) and not
// posted, so that no title is settled twice. A title whose rows another
// workstation holds (the receivable, or the day's cash balance moved by a
// cash movement of the same branch and day) is undone back to its own
// savepoint and run again after a short pause; still held after the last
// attempt, it is listed and not posted. TitulosNaoGravados() counts both,
// so that the caller does not take the file as done.
//
// How a reader drives it, per title: Titulo().PLimpaTitulo(), the fields,
// the tariff (FLocalizaTitulo and PTarifaTitulo when VlrTarifa is not 0), the
// keys cleared or set, then the handler of the occurrence; after its last
// record PGravaMoviBanPendente.
#include "core/base/UExcecao.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class TCacheContabil;
class TConexaoBanco;
class TConsulta;
struct TConferenciasCaixa;
struct TMovimentoBanco;
class TPrintFast;

// A run refused before anything was written (the message is the user's).
class ERetornoBancario : public EErro {
public:
  using EErro::EErro;
};

// The run's parameter rows, read on its transaction when it begins.
struct TDm1 {
  // PARAREC
  QString OpLiqDocRec;
  QString FormaPgtoCobBan;
  QString FormaPgtoCartorio;
  QString ContaCxJurosLiq;
  bool GeraCaixaDeLiquidacoes = false;
  QString GeraBancoConciliado;
  int UsarDtCredLiq = 0;
  bool UsarDtMov = false;
  int GeraUmMoviBan = 0;
  // PARACAD, PARAINT
  bool UsarLog = false;
  bool ImpReceber = false;
  // PARABAN
  QString TipoLanTarifa;
  QString ContaCxTarifa;
  QString GravaDespesasBancarias;
  int GeraMoviBanDespBancaria = 0;
  // PARANF
  bool UsaRateioCxaCentroCusto = false;
  // FORPGTO of the collection and notary payment forms
  bool GeraBancoLiquidacao = false;   // the collection form exists: settlements reach the bank
  QString TipoLanRec;                 // its FORPGTO.TIPOLANREC
  bool FormaCartorioExiste = false;
  // CDOPERC of the liquidation operation type
  bool GeraCtb = false;
  // PARAMREM.MODELO of the branch and bank
  int ModeloParamRem = 0;
};

// What the window hands over when the run begins.
struct TInicioRetorno {
  QString CodEmpresa;     // the session's branch (EmpresaAtual when empty)
  QString CodBanco;       // the bank chosen (4 digits)
  QDate DataMovimento;    // the session's movement date (DataMovAtual when invalid)
  QString Usuario;        // UsuarioAtual when empty
  QString Rotina = QStringLiteral("Processa Arquivo de Retorno");
  // The document of the tariff debits ("RB"; the 0104 readers add the file date).
  QString DocumentoTarifa = QStringLiteral("RB");
  // The transaction already open on the connection is the run's own, begun
  // for it and ended (PFinalizaProcessamento, then commit) by the caller
  // right after it; a run in its own transaction counts as such anyway.
  bool TransacaoDaCorrida = false;
};

class TProcessaRetornoBO {
public:
  explicit TProcessaRetornoBO(TConexaoBanco* conexao);
  ~TProcessaRetornoBO();
  TProcessaRetornoBO(const TProcessaRetornoBO&) = delete;
  TProcessaRetornoBO& operator=(const TProcessaRetornoBO&) = delete;

  // Begins the run: its transaction (unless the connection has one), the
  // parameters, the tables emptied. Refused (ERetornoBancario, nothing open)
  // when settlements would write cash and the branch never started its cash
  // balance.
  void PIniciaProcessamento(const TInicioRetorno& inicio);
  // Ends it: the pending bank movement, the tariffs and the commit.
  void PFinalizaProcessamento();
  // Rolls the run back (nothing of it stays); the tables keep what was listed.
  void PCancelaProcessamento();
  bool emAndamento() const;
  // The run's connection (its transaction while the run is under way).
  TConexaoBanco* Conexao() const { return m_conexao; }

  TTituloRetorno& Titulo() { return m_titulo; }
  const TTabelasRetorno& Tabelas() const { return m_tabelas; }
  const TDm1& Dm1() const { return m_dm1; }
  int QtdConfirmados = 0;   // the readers count the confirmed entries

  // The rejection text of a reason code for the bank: by default the
  // bank's table of reasons (FMsgRejeicao, "08 -- Nosso Número inválido").
  std::function<QString(const QString& motivo, const QString& banco)> MsgRejeicao;
  static QString FMsgRejeicaoPadrao();

  // Matching (the query stays on the matched receivable).
  bool FLocalizaTitulo();
  QString FNomeClienteTitulo();
  bool FDocumentoExiste(const QString& codEmpresa, const QString& codDocto, const QString& codCliente,
                        const QString& tipoDocto);
  bool FNossoNumeroDuplicado(const QString& nossoNumero);
  void PAtribuiChavesTitulo(const QString& codDocto, const QString& tipoDocto, const QString& codCliente);

  // The occurrence handlers.
  void PLiquidaTitulo();
  void PTituloConfirmado(const QString& codCarteira = {});
  void PTituloRejeitado();
  void PTituloCartorio();
  void PTituloProtestado();
  void PTituloBaixado();
  void PTituloEmailNaoBaixado();

  // The older readers find the receivable themselves and put its key in the
  // title (EmpresaDoc, ClienteDoc, TipoDoctoDoc, CodDoctoDoc). Loads that
  // row, of any situation, as the matched one; false when there is none.
  bool FCarregaDocumentoTitulo();
  enum class TLiquidacaoDocumento {
    Liquidado, NaoLocalizado, JaLiquidado, NaoAberto, Alterado, EmUso, SemValor, SemRateio
  };
  // Settles that receivable as PLiquidaTitulo does (open, partly paid or
  // protested; guarded by what was read): the same amounts, movement, closing
  // row, cash, bank and accounting. Settled: listed in Liquidados when
  // `listaLiquidados`. `soPagoQuita` (bank 0104's CNAB 240 titles): only what
  // was paid settles in full, the discount does not count towards it, and
  // Liquidados shows the open balance and the occurrence date. Already settled: nothing is written or listed. Not
  // found, cancelled or returned, changed or held by another workstation,
  // nothing paid: listed in NaoProcessados. Split not matching: in kbmSemRateio.
  TLiquidacaoDocumento PLiquidaDocumento(bool listaLiquidados, bool soPagoQuita = false);
  // Sends that receivable, when open, to protest as PTituloProtestado does;
  // false when it is not open (or another workstation changed it).
  bool PProtestaDocumento();
  // An event of the run (GravaOcorrencias) for the customer's code; the name is looked up.
  void PGravaOcorrencia(const TLinhaOcorrenciaRetorno& linha, const QString& codCliente);
  // The customer's name cut to `tamanho`, or `padrao` when there is none.
  QString FNomeCliente(const QString& codCliente, int tamanho, const QString& padrao);
  // The run's tables, for the readers that fill them themselves.
  TTabelasRetorno& TabelasDaCorrida() { return m_tabelas; }
  static QString FMsgTituloNaoAberto();

  // Tariffs.
  void PTarifaTitulo();
  // The file's date (dd/mm/yyyy) that the run's tariff debits carry after "RB".
  void PDataArquivoTarifas(const QString& data) { m_inicio.DocumentoTarifa = QStringLiteral("RB") + data; }
  bool FTipoTarifaConfigurado(const QString& ocorrencia, const QString& motivos);
  void PRegistraTarifa(bool configurado);
  bool FDespesaJaGravada(const TLinhaTarifaRetorno& tarifa);

  // The run's single bank movement (PARAREC.GERAUMMOVIBAN 1), written when
  // the account changes and after the reader's last record.
  void PGravaMoviBanPendente();
  // The report's section of the numbers several receivables share (every
  // receivable with the number, of any branch and situation, with its open
  // balance). `interrompido` tells when the user stopped the report: the
  // section then ends it and gives false.
  bool PImprimeNossoNumeroDuplicado(TPrintFast& relatorio, const std::function<bool()>& interrompido = {});

  // Marks the remittance parameters of that account as serving every branch.
  void PMarcaContaUnica(const QString& codBanco, const QString& agencia, const QString& contaOuConvenio);

  // The movement number last drawn, and the cash one that goes with it.
  QString NumOrd() const { return m_numOrd; }
  QString NumOrd2() const { return m_numOrd2; }

  // A receivable changed by another workstation while the run read it.
  static QString FMsgAlteradoOutraEstacao();
  // A title whose rows another workstation held on every attempt.
  static QString FMsgTituloEmUso();
  // A title the bank paid that the database holds settled already (received
  // at the counter, for instance): the document and the date of that earlier
  // settlement (left out when unknown), so that a double payment is seen.
  static QString FMsgTituloJaLiquidado(const QString& documento, const QDate& liquidadoEm);
  // Titles of the run left unposted because of another workstation (changed
  // or held): the file must be run again for them.
  int TitulosNaoGravados() const { return m_titulosNaoGravados; }
  // The pause before a title whose rows were held runs again (default: 100
  // ms plus a random 0 to 399 ms).
  std::function<void()> EsperaEntreTentativas;

  // The session's movement date of the run.
  QDate DataMovimento() const { return m_inicio.DataMovimento; }

  // Whether the run moves the cash balances of its movements (SALDOST) at its
  // end, once per branch and day, rather than movement by movement: a run in
  // a transaction of its own (or TransacaoDaCorrida) on a database that keeps
  // them (see PIniciaProcessamento), so that the day's balance row, which every cash
  // posting of the branch moves, is held only from that moment to the commit.
  bool SaldoCaixaAoFim() const { return m_saldoCaixaAoFim; }

private:
  struct TDocumento;
  struct TMoviBanPendente;
  void leParametros();
  void listaNaoProcessado(const QString& motivo);
  bool atualizaGuardado(TConsulta& q);
  void liberaPontoTitulo();
  bool linhaCartorio(QList<TLinhaCartorioRetorno>& tabela);
  TLinhaRejeicaoRetorno linhaRejeicao();
  void gravaOcorrencia(const QString& empresa, const QString& documento, const QString& tipo, const QString& motivo,
                       double acrescimos, double desconto, double liquido, double pago, const QString& dtOcorrencia,
                       const QString& dtVencimento, const QString& cliente, const QString& nossoNumero);
  QString nomeCliente(const QString& codCliente, int tamanho, const QString& padrao);
  bool confereRateio(double valor);
  void geraCaixa(const QString& historico);
  void geraMoviBanTitulo();
  void acumulaMoviBan(const QString& data);
  TMovimentoBanco creditoDoTitulo(const QString& data) const;
  void gravaMoviBan(const TMovimentoBanco& b);
  bool carteiraConsideraRec(const QString& codCart);
  void processaTarifas();
  void gravaDespesaCobranca(TLinhaTarifaRetorno& t);
  bool moviBanTarifaExiste(const QString& tipoLanc, const QString& data, double valor);
  void auditoria(const QString& tabela, const QString& chave, const QString& acao);
  // The row read for the integration (open), or null when none is written.
  std::shared_ptr<TConsulta> integracao(const QString& tabela, const QString& chave, const QString& sqlOrigem,
                                        const QList<QPair<QString, QString>>& parametros);
  // A statement the run keeps set up from title to title (closed, with the
  // values of its last use until they are bound again).
  TConsulta& comando(const QString& sql);
  std::shared_ptr<TConsulta> comandoCompartilhado(const QString& sql);
  // A query kept for one writer that sets its statement up itself.
  TConsulta& dedicada(const QString& uso);
  void encerraGuardados();
  std::unique_ptr<TDocumento> documentoDaLinha(const TConsulta& q);
  TLiquidacaoDocumento liquidaDocumento(bool listaLiquidados, bool soPagoQuita = false);
  TLiquidacaoDocumento liquidaDocumentoUmaVez(bool listaLiquidados, bool soPagoQuita);
  struct TEstadoTitulo;
  bool liquidadoPorMovimento(const TDocumento& d);
  // The cash balances the run's movements owe, moved before it commits.
  void movimentaSaldosCaixa();
  // The date of the receivable's settlement in force (its latest "04"
  // movement not reversed); null when it has none.
  QDate dataDaLiquidacaoEmVigor(const TDocumento& d);
  // The reason listed for a title that matched no open receivable: the
  // settled receivable it matches, if any, as FMsgTituloJaLiquidado; empty
  // otherwise. The title and the matched document are left as they were.
  QString motivoNaoLocalizado();
  // Listed as changed by another workstation, unless that one settled it.
  TLiquidacaoDocumento alteradoPorOutraEstacao(const TDocumento& d);
  bool protestaDocumento();
  // A further column of the match (its first row's value, an integer).
  struct TColunaExtra {
    QString expressao;
    QList<QPair<QString, QVariant>> parametros;
    int* valor = nullptr;
  };
  bool localizaPor(const QString& condicao, const QList<QPair<QString, QVariant>>& parametros, bool exatamenteUm,
                   bool trocaVencimento, const TColunaExtra* extra = nullptr);
  // FLocalizaTitulo; with `duplicados`, the count of FNossoNumeroDuplicado
  // when the match was by the bank's number (left empty otherwise).
  bool localizaTitulo(std::optional<int>* duplicados);
  QString condicaoDuplicado(const QString& alias, bool subconsulta) const;
  QList<QPair<QString, QVariant>> parametrosDuplicado(const QString& nn, const QString& sql) const;
  QString condicaoFilial(bool sempre, bool foraDoIndice = false) const;
  struct TTarifaConfigurada;
  const TTarifaConfigurada& tarifaConfigurada(const QString& ocorrencia, const QString& motivos);
  QString dataMovimentoTexto() const;
  // The date of the title's own postings: its credit date when the branch
  // settles by it (PARAREC.USARDTCREDLIQ 1), otherwise DtMovimento.
  QString dataDaLiquidacao() const;

  TConexaoBanco* m_conexao;
  TInicioRetorno m_inicio;
  TDm1 m_dm1;
  TTituloRetorno m_titulo;
  TTabelasRetorno m_tabelas;
  std::unique_ptr<TDocumento> m_doc;
  // The situation of the receivables the match looks for: "1" (open), or
  // "2" while motivoNaoLocalizado looks for a settled one.
  QString m_situacaoProcurada = QStringLiteral("1");
  std::unique_ptr<TMoviBanPendente> m_pendente;
  bool m_propria = false;
  // The savepoint of the last settled title is still set (see liquidaDocumento).
  bool m_pontoTitulo = false;
  QString m_numOrd, m_numOrd2;
  QString m_historicoBanco, m_nomeClienteHist;
  double m_vlrAcrescimo = 0;
  int m_titulosNaoGravados = 0;
  // With m_saldoCaixaAoFim: what the run's cash movements credit, by branch
  // and day, not yet in SALDOST.
  bool m_saldoCaixaAoFim = false;
  QMap<QPair<QString, QDate>, double> m_saldosCaixa;
  // What the run reads again title after title and never writes, read once
  // per run: customers' names (absent: none), the wallets' CONSIDERAREC and
  // the tariff configuration by bank, occurrence and reason.
  QHash<QString, std::optional<QString>> m_nomesClientes;
  QHash<QString, bool> m_carteiras;
  QHash<QString, std::shared_ptr<TTarifaConfigurada>> m_tarifas;
  // For the run's transaction: the accounting rules and settings read once,
  // and the movement numbers drawn through one kept procedure.
  std::unique_ptr<TCacheContabil> m_cacheContabil;
  std::unique_ptr<TNumeracaoMovimento::TLote> m_loteNumOrd;
  // The cash book's checks (branch balance, audit setting) read once per run,
  // and the statements kept set up, by their text.
  std::unique_ptr<TConferenciasCaixa> m_conferenciasCaixa;
  QHash<QString, std::shared_ptr<TConsulta>> m_comandos;
};
