/*
 * Posts one payable movement to the accounting by the rule registered for its branch and
 * operation. FGerarContabil loads the rule lines, prepares the datasets their formulas name, and
 * has extraiLinha work out each line's value, history and accounts before anything is inserted.
 * Accepted lines then become credit and debit pairs in LANCCTB or queued rows in
 * CONTABILIZACAOFUTURA, as the rule's header says. Lookups pass through a TCacheContabil, either
 * the caller's, which spans several movements, or a private one renewed for each movement.
 * Refusals give a message and a false result, while database errors go up to the caller, who holds
 * the transaction.
 */
#include "finance/contabil/UContabilizacaoPagar.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/contabil/UIntegracaoContabil.h"
#include "core/contabil/ULancamentoContabil.h"
#include "core/contabil/UMostraContas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/util/UExpressao.h"
#include <QHash>
#include <QSet>
#include <QTime>
#include <optional>
#include <vector>

namespace {

const QString kSeparadorChave = QStringLiteral("$%$");

// A column the result lacks and a result without rows both read as an empty text, so callers need
// no test of their own.
QString texto(const TConsulta& q, const char* campo)
{
  const TCampo* f = q.FindField(QString::fromLatin1(campo));
  return f && !q.IsEmpty() ? f->AsString().trimmed() : QString();
}

// The current value of a dataset field as a node of the formula tree.
std::unique_ptr<TExpression> noDoCampo(const TConsulta& conjunto, const TCampo& campo, bool outrosComoTexto)
{
  // A missing row or a null field becomes zero or an empty text according to the type, so that a
  // formula over it still evaluates.
  const bool vazio = conjunto.IsEmpty() || campo.IsNull();
  switch (campo.DataType()) {
  case TTipoCampo::ftFloat: return std::make_unique<TFloatLiteral>(vazio ? 0.0 : campo.AsFloat());
  case TTipoCampo::ftInteger:
  case TTipoCampo::ftLargeint: return std::make_unique<TIntegerLiteral>(vazio ? 0 : campo.AsInteger());
  // Fixed-width codes come without the blanks that fill them.
  case TTipoCampo::ftString:
  case TTipoCampo::ftMemo: {
    // Only the blanks at the end go; those at the start belong to the value.
    QString t = vazio ? QString() : campo.AsString();
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return std::make_unique<TStringLiteral>(t);
  }
  case TTipoCampo::ftDateTime: return std::make_unique<TStringLiteral>(vazio ? QString() : campo.AsString());
  default:
    // Other types are known to formulas only when the movement asks for it. The null otherwise
    // returned means that the identifier was not resolved.
    if (outrosComoTexto) return std::make_unique<TStringLiteral>(vazio ? QString() : campo.AsString());
    return nullptr;
  }
}

// The placeholders of a history text: each starts at "*" and ends before a
// blank or punctuation; one still open at the end is taken trimmed.
QStringList marcadoresHistorico(const QString& historico)
{
  // "Doc *NUM, de *NOME" gives "*NUM" and "*NOME". Other signs do not close a placeholder:
  // "*NUM/2" is taken whole.
  static const QString kFim = QStringLiteral(" .!?,;");
  QStringList r;
  QString atual;
  bool aberto = false;
  for (const QChar c : historico) {
    if (c == QLatin1Char('*')) {
      aberto = true;
      // A second "*" before the end starts over and drops what was open: "*A*B " gives only "*B".
      atual = c;
      continue;
    }
    if (!aberto) continue;
    atual += c;
    if (kFim.contains(c)) {
      // The closing sign was added just above and is not part of the placeholder.
      atual.chop(1);
      r << atual;
      aberto = false;
    }
  }
  if (aberto) r << atual.trimmed();
  return r;
}

} // namespace

QStringList TContabilizacaoPagar::FMarcadoresHistorico(const QString& historico)
{
  return marcadoresHistorico(historico);
}

// One accepted rule line, waiting to be written. An account of 0 was not found, and the analytic
// codes are filled only for immediate posting.
struct TContabilizacaoPagar::TLancamento {
  int Linha = 0; // the rule line, counted from 1 (its entry number goes by it)
  QString CodEmpresa;
  double Valor = 0;
  int Debito = 0;
  int Credito = 0;
  QString DebitoAnal;
  QString CreditoAnal;
  QString CodigoHis;
  QString Historico;
};

// What the engine takes of a rule line (INTCONTABILI), read once per rule.
struct TLinhaRegraContabil {
  // Branch that receives the entry; when empty, the first two characters of the rule's branch are
  // used.
  QString CodEmpresaIntCtb;
  QString Formula;
  QString FormulasMaiusculas;  // the value and history formulas, upper case: the datasets they name
  QStringList FormulasHistorico; // the non-blank history formulas, without "TAB_"
  QString CodigoHis;           // five digits
  QString Credito, Debito;     // account aliases
};

namespace {
// Turns the current row of INTCONTABILI into a line that no longer depends on the query, so that
// it can stay in the cache.
TLinhaRegraContabil linhaDaRegra(const TConsulta& linha)
{
  TLinhaRegraContabil r;
  r.CodEmpresaIntCtb = texto(linha, "CODEMPRESAINTCTB");
  r.Formula = texto(linha, "FORMULA");
  r.FormulasMaiusculas = r.Formula;
  // The history formula columns are numbered from 1 and read until one does not exist, so the
  // table's layout sets how many there are.
  for (int n = 1; linha.FindField(QStringLiteral("FORMULAHISTPD%1").arg(n)); ++n) {
    QString f = linha.FieldByName(QStringLiteral("FORMULAHISTPD%1").arg(n)).AsString();
    r.FormulasMaiusculas += QLatin1Char(' ') + f;
    if (f.trimmed().isEmpty()) continue;
    // Blank formulas were skipped above, so positions in this list are not column numbers: with
    // the first column blank, the second one fills the first placeholder.
    r.FormulasHistorico << f.remove(QStringLiteral("TAB_"), Qt::CaseInsensitive);
  }
  r.FormulasMaiusculas = r.FormulasMaiusculas.toUpper();
  // "12" becomes "00012", and an empty code becomes "00000". A longer code is not cut.
  r.CodigoHis = texto(linha, "CODIGOHIS").rightJustified(5, QLatin1Char('0'));
  r.Credito = texto(linha, "CREDITO");
  r.Debito = texto(linha, "DEBITO");
  return r;
}
} // namespace

// What is remembered between lines and, with a shared cache, between movements. Nothing here
// expires: a rule, period or alias changed in the database is seen only by a new cache. The
// statements belong to the connection they were created on, so the cache must be used with that
// connection and not outlive it.
struct TCacheContabil::TDados {
  struct TRegra {
    int tipoPosterior = 0;                  // INTCONTABILC.TPCONTABPOSTERIOR
    std::vector<TLinhaRegraContabil> linhas; // INTCONTABILI, in the order read
  };
  // The INTCONTACTI row an alias finds (the first one, as the lookup gives it).
  struct TAlias {
    bool existe = false;
    TLinhaIntConta linha;
  };
  QHash<QString, TRegra> regras; // by branch and operation type
  // Empty until the settings are read, which is not the same as a switch that was read as off.
  std::optional<bool> porFilial;
  QHash<QString, TPeriodoContabil> periodos;     // by branch
  QHash<QString, QString> historicos;            // DESCRICAO by CODIGOHIS
  QHash<QString, TAlias> aliases;                // by alias and branch pattern
  QHash<int, std::optional<QString>> analiticas; // CONTAANAL by CONTAREDU; none: not in the chart
  // The datasets' statements (by name and text) and the entry numbers' one,
  // kept set up from movement to movement.
  QHash<QString, std::shared_ptr<TConsulta>> conjuntos;
  std::unique_ptr<TConsulta> gerador, periodo, intConta;
  std::unique_ptr<TConsulta> insereLancamento, insereFutura;
};

TCacheContabil::TCacheContabil() : m(std::make_unique<TDados>()) {}

// Defined after TDados, because destroying it requires the complete type.
TCacheContabil::~TCacheContabil() = default;

TContabilizacaoPagar::TContabilizacaoPagar(TConexaoBanco* conexao) : m_conexao(conexao) {}

// The caller's cache comes first; the private one is created on demand. FGerarContabil discards
// the private one when it starts, so a reference obtained before that call must not be used
// afterwards.
TCacheContabil& TContabilizacaoPagar::cache()
{
  if (m_cache) return *m_cache;
  if (!m_cacheProprio) m_cacheProprio = std::make_unique<TCacheContabil>();
  return *m_cacheProprio;
}

TContabilizacaoPagar::~TContabilizacaoPagar() = default;

// Each part is trimmed and followed by the separator, the last and the empty ones too: 01, NF,
// 123, F1, 77 and 1 give "01$%$NF$%$123$%$F1$%$77$%$1$%$". Queued rows are found again by this
// text, so changing the order or the separator would lose those already stored.
QString TContabilizacaoPagar::FChaveContabil(const TMovimentoContabilPagar& m)
{
  QString r;
  for (const QString& parte : {m.CodEmpresa, m.TipoDocto, m.CodDocto, m.CodFornec, m.NumOrd, m.TipoMov})
    r += parte.trimmed() + kSeparadorChave;
  return r;
}

// Removes the postings of a movement from both tables, the entries and the queue, without starting
// or ending a transaction.
void TContabilizacaoPagar::PExcluiContabil(TConexaoBanco* conexao, const TMovimentoContabilPagar& m)
{
  // The movement number is unique in the whole database: rows that a rule
  // posted to another branch are the movement's too. Branch by branch, so
  // that each deletion goes through the entries' index.
  QStringList filiais{m.CodEmpresa.trimmed()};
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS"));
  q.Open();
  // The movement's own branch is already first in the list, so it is covered even if FILIAIS does
  // not have it.
  for (; !q.Eof(); q.Next())
    if (!filiais.contains(q.Fields(0).AsString().trimmed())) filiais << q.Fields(0).AsString().trimmed();
  q.setSQL(QStringLiteral("DELETE FROM LANCCTB WHERE CODEMPRESA = :CodEmpresa AND CODDOCTO = :CodDocto "
                          "AND NUMORD = :NumOrd"));
  for (const QString& filial : filiais) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(filial);
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(m.CodDocto.trimmed());
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(m.NumOrd);
    q.ExecSQL();
  }
  // No loop over branches is needed here: the key and the movement number identify the rows,
  // whichever branch they were queued for.
  q.setSQL(QStringLiteral("DELETE FROM CONTABILIZACAOFUTURA WHERE ORIGEMLANCAMENTO = :Origem AND CHAVE = :Chave "
                          "AND NUMORD = :NumOrd"));
  q.ParamByName(QStringLiteral("Origem")).setAsString(m.Origem);
  q.ParamByName(QStringLiteral("Chave")).setAsString(FChaveContabil(m));
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(m.NumOrd);
  q.ExecSQL();
}

// Makes the datasets that formulas and accounts may name available under their upper-case names.
// The statements set up here only receive their parameters; conjunto() opens each one when it is
// first needed.
void TContabilizacaoPagar::preparaConjuntos(const TMovimentoContabilPagar& m)
{
  // The map and the complement of the previous movement go first, so that a name can't lead to
  // another movement's row.
  m_conjuntos.clear();
  m_complementoModulo = nullptr;
  m_localizaComplemento = {};
  auto& guardados = cache().m->conjuntos;
  const auto prepara = [&](const QString& nome, const QString& sql, const QList<QPair<QString, QString>>& parametros) {
    // A dataset the caller has just read, on the same row, is not read again.
    const std::shared_ptr<TConsulta> lido = m.ConjuntosLidos.value(nome);
    // Only an open dataset is taken over; a closed one falls through to the movement's own
    // statement.
    if (lido && lido->Active()) {
      m_conjuntos.insert(nome.toUpper(), lido);
      return;
    }
    // The text is part of the key, so the same name with another statement gets a query of its
    // own.
    std::shared_ptr<TConsulta>& q = guardados[nome + QLatin1Char('\n') + sql];
    if (!q) {
      q = std::make_shared<TConsulta>(m_conexao);
      q->setSQL(sql);
    } else {
      // A kept query still shows the previous movement's row; once closed, it is read again with
      // the new parameters.
      q->Close();
    }
    for (const auto& p : parametros) q->ParamByName(p.first).setAsString(p.second);
    m_conjuntos.insert(nome.toUpper(), q);
  };
  // A list given by the caller replaces the whole standard set below, not just the names it
  // repeats.
  if (!m.Conjuntos.isEmpty()) {
    for (const TConjuntoContabil& c : m.Conjuntos) prepara(c.Nome, c.Sql, c.Parametros);
    return;
  }
  const QList<QPair<QString, QString>> chave = {{"CodEmpresa", m.CodEmpresa}, {"TipoDocto", m.TipoDocto},
                                                {"CodDocto", m.CodDocto}, {"CodFornec", m.CodFornec}};
  prepara(QStringLiteral("DocuPag"),
          QStringLiteral("SELECT * FROM DOCUPAG WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                         "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec"),
          chave);
  // The movement row may have a number other than the posting's: NumOrdMovimento is used when
  // filled, NumOrd otherwise.
  prepara(QStringLiteral("MoviPag"),
          QStringLiteral("SELECT * FROM MOVIPAG WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                         "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov"),
          chave + QList<QPair<QString, QString>>{{"NumOrd", m.NumOrdMovimento.isEmpty() ? m.NumOrd : m.NumOrdMovimento},
                                                  {"TipoMov", m.TipoMov}});
  prepara(QStringLiteral("QFornece"), QStringLiteral("SELECT * FROM FORNECE WHERE CODFORNEC = :CodFornec"),
          {{"CodFornec", m.CodFornec}});
  prepara(QStringLiteral("CdOperC"), QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = :CodOper"),
          {{"CodOper", m.CodOper}});
  prepara(QStringLiteral("pContas"), QStringLiteral("SELECT * FROM PCONTAS WHERE CONTACX = :ContaCx"),
          {{"ContaCx", m.ContaCxa}});
  prepara(QStringLiteral("ParaCad"), QStringLiteral("SELECT * FROM PARACAD"), {});
  if (m.ComplementoModulo && m.LocalizaComplemento) {
    // The caller's module holds it: not owned here, opened by its routine.
    m_complementoModulo = m.ComplementoModulo;
    m_localizaComplemento = m.LocalizaComplemento;
    m_empresaComplemento = m.CodEmpresa;
    m_agenteComplemento = m.CodFornec;
    // Forces the first use to call the caller's routine, even if the position kept from an earlier
    // movement is the same.
    m_complementoLocalizado = false;
    // Sharing an empty owner gives a pointer that does not delete the dataset, which must
    // therefore stay alive while this movement is processed.
    m_conjuntos.insert(m.ConjuntoComplemento.toUpper(), std::shared_ptr<TConsulta>(std::shared_ptr<void>(),
                                                                                   m_complementoModulo));
    return;
  }
  // posicionaComplemento changes these two parameters by name for each line, so their names must
  // stay as they are.
  prepara(QStringLiteral("CompFornece"),
          QStringLiteral("SELECT * FROM COMPFORNECE WHERE CODEMPRESA = :CodEmpresa AND CODFORNEC = :CodAgente"),
          {{"CodEmpresa", m.CodEmpresa}, {"CodAgente", m.CodFornec}});
}

// Gives a dataset ready to be read, opening or positioning it if necessary, or null for a name
// that was not prepared. Opening runs the query, so a database error may come out of here.
TConsulta* TContabilizacaoPagar::conjunto(const QString& nome)
{
  const auto q = m_conjuntos.value(nome.trimmed().toUpper());
  if (!q) return nullptr;
  if (q.get() == m_complementoModulo) {
    // Located by the caller's routine where the line's branch asks, and left
    // open there.
    const QPair<QString, QString> pedido{m_empresaComplemento, m_agenteComplemento};
    // The caller's routine runs only when the branch or the agent differs from the last position,
    // not on every field read.
    if (!m_complementoLocalizado || m_posicaoComplemento != pedido) {
      m_localizaComplemento(pedido.first, pedido.second);
      m_complementoLocalizado = true;
      m_posicaoComplemento = pedido;
    }
  } else if (!q->Active()) {
    q->Open();
  }
  return q.get();
}

// Each line reads the agent's complement of the branch that receives it.
void TContabilizacaoPagar::posicionaComplemento(const QString& nome, const QString& empresaLanc,
                                                const QString& codAgente)
{
  const auto c = m_conjuntos.value(nome.trimmed().toUpper());
  if (!c) return;
  // For the caller's dataset only the wish is noted; conjunto() does the positioning if a formula
  // or an account really reads it.
  if (c.get() == m_complementoModulo) {
    m_empresaComplemento = empresaLanc;
    m_agenteComplemento = codAgente;
    return;
  }
  TConsulta& q = *c;
  // Lines for the same branch keep the dataset open, so it is not read again.
  if (q.ParamByName(QStringLiteral("CodEmpresa")).AsString() == empresaLanc &&
      q.ParamByName(QStringLiteral("CodAgente")).AsString() == codAgente)
    return;
  // Closing it is what makes conjunto() run the query with the new parameters.
  q.Close();
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresaLanc);
  q.ParamByName(QStringLiteral("CodAgente")).setAsString(codAgente);
}

// Tells whether the branch's accounting period takes the date. The period is read once for each
// branch and then kept; the date and the message vary from movement to movement and are not.
bool TContabilizacaoPagar::periodoAceito(const QString& empresaLanc, const QDate& data, const QString& mensagem)
{
  TCacheContabil::TDados& g = *cache().m;
  auto it = g.periodos.constFind(empresaLanc);
  if (it == g.periodos.constEnd()) {
    if (!g.periodo) {
      g.periodo = std::make_unique<TConsulta>(m_conexao);
      g.periodo->setSQL(kSqlPeriodoContabil);
    }
    it = g.periodos.insert(empresaLanc, FLePeriodoContabil(*g.periodo, empresaLanc));
    g.periodo->Close();
  }
  return FDataNoPeriodoContabil(*it, data,
                                !mensagem.isEmpty() ? mensagem
                                                    : QStringLiteral("Data de Emissão fora do período de lançamentos.\r\n"
                                                                     "Não será realizada a integração contábil para este "
                                                                     "movimento."));
}

namespace {

// The alias row the lookup is on, kept with the chart's analytic code of the
// account it holds (the lookup's PLANO_ columns).
template <typename TAlias, typename TAnaliticas>
TAlias guardaApelido(TConsulta& q, TAnaliticas& analiticas)
{
  // Fills both the alias and, as a by-product, the analytic code of its account, which saves
  // FGerarContabil a query of its own.
  TAlias a;
  a.existe = true;
  a.linha = TLinhaIntConta::daConsulta(q);
  bool numero = false;
  // A null or non-numeric account leaves numero false, and then nothing is recorded about the
  // chart.
  const int reduzida = a.linha.ContaReduNula ? 0 : a.linha.ContaRedu.toInt(&numero);
  if (numero && !analiticas.contains(reduzida)) {
    const TCampo& plano = q.FieldByName(QStringLiteral("PLANO_CONTAREDU"));
    // The lookup joins the chart with a left join, so a null here means that the chart lacks the
    // account. That answer is kept too, as an empty optional.
    analiticas.insert(reduzida, plano.IsNull() ? std::nullopt
                                               : std::optional<QString>(q.FieldByName(QStringLiteral("PLANO_CONTAANAL"))
                                                                          .AsString()
                                                                          .trimmed()
                                                                          .left(20)));
  }
  return a;
}

// The %1 takes either one alias or a list. The branch is a LIKE pattern, where "%" accepts any,
// and rows of type AT are accepted whatever their branch. The left join keeps aliases whose
// account is missing from the chart.
const QString kSqlApelido = QStringLiteral(
  "Select IntContaCtI.*, PlanoCt.ContaRedu As PLANO_CONTAREDU, PlanoCt.ContaAnal As PLANO_CONTAANAL "
  "From IntContaCtI Left Join ContaCt PlanoCt On PlanoCt.ContaRedu = IntContaCtI.ContaRedu "
  "Where IntContaCtI.CodConta %1 And "
  "((IntContaCtI.CodEmpresa Like :CodEmpresa) Or (IntContaCtI.TipoCodConta = 'AT'))");

} // namespace

// Reads ahead the aliases of all the rule's lines, with one statement for each branch pattern, so
// that resolveConta finds them in the cache. It only saves queries: an alias it leaves out is
// looked up later.
void TContabilizacaoPagar::leApelidos(const std::vector<TLinhaRegraContabil>& linhas, const QString& empresaRegras,
                                      bool porFilial)
{
  TCacheContabil::TDados& g = *cache().m;
  QMap<QString, QStringList> porPadrao; // branch pattern: aliases not yet known
  for (const TLinhaRegraContabil& linha : linhas) {
    // Must give the same branch that FGerarContabil passes to resolveConta. With another pattern
    // the keys would differ and the rows read here would go unused.
    const QString padrao = !porFilial ? QStringLiteral("%")
                                      : (linha.CodEmpresaIntCtb.isEmpty() ? empresaRegras.left(2) : linha.CodEmpresaIntCtb);
    for (const QString& apelido : {linha.Credito.trimmed(), linha.Debito.trimmed()}) {
      // A map entry appears even if both aliases are known; its empty list is then passed over by
      // the size test below.
      QStringList& faltam = porPadrao[padrao];
      if (!g.aliases.contains(apelido + QLatin1Char('\n') + padrao) && !faltam.contains(apelido)) faltam << apelido;
    }
  }
  for (auto it = porPadrao.cbegin(); it != porPadrao.cend(); ++it) {
    const QStringList& apelidos = it.value();
    if (apelidos.size() < 2) continue; // one alias: looked up when the line needs it
    QStringList marcadores;
    for (int i = 0; i < apelidos.size(); ++i) marcadores << QStringLiteral(":Apelido%1").arg(i);
    TConsulta q(m_conexao);
    q.setSQL(kSqlApelido.arg(QStringLiteral("In (") + marcadores.join(QStringLiteral(", ")) + QLatin1Char(')')));
    for (int i = 0; i < apelidos.size(); ++i) q.ParamByName(QStringLiteral("Apelido%1").arg(i)).setAsString(apelidos[i]);
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(it.key());
    q.Open();
    // Each alias takes its first row, as its own lookup would; an alias
    // without one here is left to that lookup.
    for (; !q.Eof(); q.Next()) {
      const QString apelido = q.FieldByName(QStringLiteral("CodConta")).AsString().trimmed();
      const QString chave = apelido + QLatin1Char('\n') + it.key();
      // A later row of the same alias is ignored, because the first one is already in the map.
      if (!apelidos.contains(apelido) || g.aliases.contains(chave)) continue;
      g.aliases.insert(chave, guardaApelido<TCacheContabil::TDados::TAlias>(q, g.analiticas));
    }
  }
}

// Finds the account an alias stands for. The cached row says how: a fixed account, or a field of
// one of the movement's datasets. For this reason the row is cached but the resulting account is
// not, since it may change with each movement.
bool TContabilizacaoPagar::resolveConta(const QString& alias, const QString& empresaLanc, bool porFilial,
                                        bool resolvedorDaEntrada, int& conta)
{
  conta = 0;
  TCacheContabil::TDados& g = *cache().m;
  // The same form of key as in leApelidos: the alias, a line break and the branch pattern.
  const QString chave = alias.trimmed() + QLatin1Char('\n') + (porFilial ? empresaLanc : QStringLiteral("%"));
  auto it = g.aliases.constFind(chave);
  if (it == g.aliases.constEnd()) {
    if (!g.intConta) {
      g.intConta = std::make_unique<TConsulta>(m_conexao);
      g.intConta->setSQL(kSqlApelido.arg(QStringLiteral("= :CodConta")));
    }
    TCacheContabil::TDados::TAlias a;
    // A database error passes on to the caller, whose transaction is then undone.
    g.intConta->Close();
    g.intConta->ParamByName(QStringLiteral("CodConta")).setAsString(alias.trimmed());
    g.intConta->ParamByName(QStringLiteral("CodEmpresa")).setAsString(porFilial ? empresaLanc : QStringLiteral("%"));
    g.intConta->Open();
    a.existe = !g.intConta->IsEmpty();
    if (a.existe) a = guardaApelido<TCacheContabil::TDados::TAlias>(*g.intConta, g.analiticas);
    g.intConta->Close();
    // An alias without a row is kept as well, so the failed search is not repeated.
    it = g.aliases.insert(chave, a);
  }
  if (!it->existe) return false;
  const TLinhaIntConta& linha = it->linha;
  const TConjuntosJanela janela([this](const QString& nome) { return conjunto(nome); });
  // This is the usual path; the code below serves only movements that ask for the entry's
  // resolver.
  if (!resolvedorDaEntrada) return FContaIntegracao(linha, &janela, porFilial, conta, empresaLanc);

  // The payable entry window's own resolver: a row that gives no account is
  // simply not found; only a kind it does not know is told.
  const QString& tipo = linha.TipoCodConta;
  if (tipo == QLatin1String("CR") || tipo == QLatin1String("AC")) {
    // The pattern in the lookup may let through another branch's row, so with accounts per branch
    // the codes must be equal.
    if (porFilial && linha.CodEmpresa != empresaLanc) return false;
    bool ok = false;
    conta = linha.ContaReduNula ? 0 : linha.ContaRedu.toInt(&ok);
    if (!ok) conta = 0;
    return conta > 0;
  }
  if (tipo == QLatin1String("AT")) {
    // The row names a dataset and a field, and the account is the number found in that field for
    // this movement.
    TConsulta* dados = janela.conjunto(linha.Tabela);
    const TCampo* campo = dados ? dados->FindField(linha.Campo) : nullptr;
    if (!campo || dados->IsEmpty() || campo->IsNull()) return false;
    bool ok = false;
    const int valor = campo->AsString().trimmed().toInt(&ok);
    // Text that is not a number, zero and negative numbers all count as no account.
    if (!ok || valor <= 0) return false;
    conta = valor;
    return true;
  }
  TMessageUtil::FInformacao(QStringLiteral("O campo \"TipoCodConta\" do registro corrente na tabela \"IntContaCtI\" "
                                           "não está configurado corretamente (AC, AT ou CR)."));
  return false;
}

// Works out one rule line in order: value, history, accounts. False makes FGerarContabil stop at
// this line. True does not promise an entry: the value may be zero, and a queued line may lack
// accounts.
bool TContabilizacaoPagar::extraiLinha(const TLinhaRegraContabil& linha, int numeroLinha, bool imediato, bool porFilial,
                                       const QString& empresaLanc, const TMovimentoContabilPagar& mov, TLancamento& l)
{
  const TIdentifierResolver resolvedor = [this, &mov](const QString& identificador,
                                                std::unique_ptr<TParameterList>& parametros)
    -> std::unique_ptr<TExpression> {
    // Names resolved here are fields, so one written with a parameter list is an error in the
    // formula.
    if (parametros)
      throw EExpression(QStringLiteral("Identifier %1 does not require parameters").arg(identificador));
    QString nome = identificador.toUpper();
    // "TAB_DOCUPAG.VALORDOCTO" leads to the field VALORDOCTO of the dataset DOCUPAG. A name
    // without a dot is left unresolved.
    nome.remove(QStringLiteral("TAB_"));
    const int ponto = int(nome.indexOf(QLatin1Char('.')));
    if (ponto < 0) return nullptr;
    const auto dados = m_conjuntos.value(nome.left(ponto).trimmed());
    // The resolver does not open anything; it depends on the loop below having opened the datasets
    // that the formulas mention.
    if (!dados || !dados->Active()) return nullptr;
    const TCampo* campo = dados->FindField(nome.mid(ponto + 1).trimmed());
    return campo ? noDoCampo(*dados, *campo, mov.OutrosTiposComoTexto) : nullptr;
  };

  // The datasets the line's formulas name are read before any is evaluated,
  // so that a database error reaches the caller as such.
  for (auto it = m_conjuntos.cbegin(); it != m_conjuntos.cend(); ++it)
    if (linha.FormulasMaiusculas.contains(it.key() + QLatin1Char('.'))) conjunto(it.key());

  // The value.
  try {
    QString resultado;
    FCalculaFormula(linha.Formula, resultado, resolvedor);
    l.Valor = conv::textoParaReal(resultado);
  } catch (const EBancoDados&) {
    // Handled ahead of EErro, so that a database failure is not reported to the user as a bad
    // formula.
    throw;
  } catch (const EErro& e) {
    // The caller may supply its own text, in which %1 receives the reason, and choose between a
    // notice and a warning.
    if (!mov.MsgFormula.isEmpty()) {
      if (mov.AvisosComoInformacao) TMessageUtil::FInformacao(mov.MsgFormula.arg(e.mensagem()));
      else TMessageUtil::FAlerta(mov.MsgFormula.arg(e.mensagem()));
      return false;
    }
    TMessageUtil::FInformacao(QStringLiteral("Não irá realizar integração Contábil para este documento.\r\n"
                                             "Motivo: Não conseguiu calcular o Valor do Lançamento Contábil (") +
                              e.mensagem() +
                              QStringLiteral(").\r\nFavor verificar a validade dessa fórmula no cadastro de tipo de "
                                             "operações."));
    return false;
  }
  // A line without value is dropped by FGerarContabil, so by default its history and accounts are
  // not evaluated and can't stop the movement.
  if (l.Valor == 0 && !mov.ValorZeroResolveContas) return true;

  // The history: its text from HISTCTB, its placeholders filled in order by
  // the non-blank history formulas.
  const QStringList& formulas = linha.FormulasHistorico;
  l.CodigoHis = linha.CodigoHis;
  {
    auto& historicos = cache().m->historicos;
    auto it = historicos.constFind(l.CodigoHis);
    if (it == historicos.constEnd()) {
      TConsulta h(m_conexao);
      h.setSQL(QStringLiteral("SELECT DESCRICAO FROM HISTCTB WHERE CODIGOHIS = :CodigoHis"));
      h.ParamByName(QStringLiteral("CodigoHis")).setAsString(l.CodigoHis);
      h.Open();
      // A code without a row is remembered as an empty text; the entry then goes out with no
      // history of its own.
      it = historicos.insert(l.CodigoHis, h.IsEmpty() ? QString() : h.Fields(0).AsString());
    }
    l.Historico = *it;
  }
  if (!l.Historico.isEmpty()) {
    const QStringList marcadores = marcadoresHistorico(l.Historico);
    // Placeholders and formulas are paired by position. Surplus placeholders stay in the text as
    // written, and surplus formulas are not used.
    for (int i = 0; i < marcadores.size() && i < formulas.size(); ++i) {
      QString resultado;
      try {
        FCalculaFormula(formulas[i], resultado, resolvedor);
      } catch (const EBancoDados&) {
        throw;
      } catch (const EErro& e) {
        // Under this option a formula that fails leaves its placeholder visible, and the next one
        // is tried.
        if (mov.HistoricoMantemMarcador) continue;
        // The line is given up; the movement goes on without it.
        const QString aviso =
          QStringLiteral("Não irá realizar integração contábil para este documento.\rMotivo: Não conseguiu calcular "
                         "o histórico do lançamento contábil (") +
          e.mensagem() + QStringLiteral(").\rFavor verificar a validade dessa fórmula no cadastro de tipo de operações.");
        if (mov.AvisosComoInformacao) TMessageUtil::FInformacao(aviso);
        else TMessageUtil::FAlerta(aviso);
        return false;
      }
      if (mov.HistoricoSemBrancos) resultado = resultado.trimmed();
      // Each occurrence of the placeholder is replaced, so one written twice is filled by the
      // first formula paired with it.
      if (!marcadores[i].isEmpty()) l.Historico.replace(marcadores[i], resultado);
    }
  }

  // The accounts.
  const bool credito = resolveConta(linha.Credito, empresaLanc, porFilial, mov.ResolvedorDaEntrada, l.Credito);
  // Resolved even when the credit failed, because the question below tells the user which sides
  // were found.
  const bool debito = resolveConta(linha.Debito, empresaLanc, porFilial, mov.ResolvedorDaEntrada, l.Debito);
  if (credito && debito) return true;
  // A queued posting keeps what was found: the accounting completes it.
  if (!imediato) return true;

  TContaManualPagar escolha;
  bool confirmado = false;
  // Accounts supplied with the movement for this line number come before asking, so a caller that
  // already has them causes no question.
  if (mov.ContasManuais.contains(numeroLinha)) {
    escolha = mov.ContasManuais.value(numeroLinha);
    confirmado = true;
  } else if (m_pergunta) {
    TPedidoContaManual pedido;
    pedido.Linha = numeroLinha;
    pedido.CodEmpresa = empresaLanc;
    pedido.Historico = l.Historico;
    pedido.Valor = l.Valor;
    pedido.DebitoEncontrado = l.Debito;
    pedido.CreditoEncontrado = l.Credito;
    confirmado = m_pergunta(pedido, escolha);
  }
  // Reached when nobody can be asked or the user gave up; an immediate entry is not written
  // without a confirmed choice.
  if (!confirmado) {
    const QString aviso = !mov.MsgContas.isEmpty()
                            ? mov.MsgContas
                            : QStringLiteral("Não irá gerar lançamentos na contabilidade, porque a conta contábil de "
                                             "crédito ou a de débito não foi encontrada.");
    if (mov.AvisosComoInformacao) TMessageUtil::FInformacao(aviso);
    else TMessageUtil::FAlerta(aviso);
    return false;
  }
  // A choice made for this line applies to this line only.
  m_escolhidas.insert(numeroLinha, escolha);
  // A side left at 0 in the choice keeps the account that was found for it.
  if (escolha.Credito != 0) l.Credito = escolha.Credito;
  if (escolha.Debito != 0) l.Debito = escolha.Debito;
  return true;
}

namespace {
// The histories of a rule's lines not yet known, in one statement when
// there are two or more: each code takes its first row, as its own lookup
// would; a code no row answers for here is left to that lookup.
void leHistoricos(TConexaoBanco* conexao, const std::vector<TLinhaRegraContabil>& linhas,
                  QHash<QString, QString>& historicos)
{
  QStringList faltam;
  for (const TLinhaRegraContabil& linha : linhas)
    if (!historicos.contains(linha.CodigoHis) && !faltam.contains(linha.CodigoHis)) faltam << linha.CodigoHis;
  // A single missing code gains nothing from a list; extraiLinha reads it when needed.
  if (faltam.size() < 2) return;
  QStringList marcadores;
  for (int i = 0; i < faltam.size(); ++i) marcadores << QStringLiteral(":CodigoHis%1").arg(i);
  TConsulta h(conexao);
  h.setSQL(QStringLiteral("SELECT CODIGOHIS, DESCRICAO FROM HISTCTB WHERE CODIGOHIS IN (") +
           marcadores.join(QStringLiteral(", ")) + QLatin1Char(')'));
  for (int i = 0; i < faltam.size(); ++i) h.ParamByName(QStringLiteral("CodigoHis%1").arg(i)).setAsString(faltam[i]);
  h.Open();
  // Texts compare as the database does, trailing blanks aside.
  const auto semBrancosFinais = [](QString t) {
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
  };
  for (; !h.Eof(); h.Next()) {
    const QString lido = semBrancosFinais(h.Fields(0).AsString());
    // Stored under the code as the rule writes it, not as the table returns it, because
    // extraiLinha searches by the rule's form.
    for (const QString& codigo : faltam)
      if (semBrancosFinais(codigo) == lido && !historicos.contains(codigo)) historicos.insert(codigo, h.Fields(1).AsString());
  }
}
} // namespace

// Posts one movement. True also covers having nothing to post, as with an operation without rule
// lines. False means that a line stopped the run, and lines accepted before it are written even
// so; undoing them is up to the caller's transaction.
bool TContabilizacaoPagar::FGerarContabil(const TMovimentoContabilPagar& mov)
{
  // Choices made for the previous movement must not appear as this one's.
  m_escolhidas.clear();
  // Without a shared cache each movement reads the database afresh. This has to happen before the
  // reference below is taken.
  if (!m_cache) m_cacheProprio.reset();
  TCacheContabil::TDados& guardado = *cache().m;
  const QString usuario = m_usuario.isEmpty() ? UsuarioAtual : m_usuario;
  QDate dataSessao = m_dataSessao;
  // The date set on the object comes first, then the session's, then today's. It only goes into
  // the entries' time stamp; their date comes from the movement.
  if (!dataSessao.isValid()) dataSessao = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!dataSessao.isValid()) dataSessao = QDate::currentDate();

  // The rules may be registered under a branch other than the movement's.
  const QString empresaRegras = mov.CodEmpresaRegras.trimmed().isEmpty() ? mov.CodEmpresa : mov.CodEmpresaRegras;
  const QString chaveRegra = empresaRegras + QLatin1Char('\n') + mov.CodOper;
  auto regra = guardado.regras.constFind(chaveRegra);
  if (regra == guardado.regras.constEnd()) {
    // The rule's header (its first row), its lines and the per-branch
    // accounts switch (the settings' first row) in one statement: one row
    // of empty line columns when the rule has no lines.
    TCacheContabil::TDados::TRegra r;
    TConsulta linhas(m_conexao);
    linhas.setSQL(QStringLiteral(
      "SELECT I.*, C.TPCONTABPOSTERIOR AS REGRA_TPCONTABPOSTERIOR, "
      "(SELECT FIRST 1 CONTASPORFILIAL FROM PARACTB) AS REGRA_CONTASPORFILIAL FROM RDB$DATABASE "
      "LEFT JOIN (SELECT FIRST 1 TPCONTABPOSTERIOR FROM INTCONTABILC WHERE CODEMPRESA = :CodEmpresa "
      "AND CODOPER = :CodOper) C ON 1 = 1 "
      "LEFT JOIN INTCONTABILI I ON I.CODEMPRESA = :CodEmpresa AND I.CODOPER = :CodOper"));
    linhas.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresaRegras);
    linhas.ParamByName(QStringLiteral("CodOper")).setAsString(mov.CodOper);
    linhas.Open();
    const TCampo& posterior = linhas.FieldByName(QStringLiteral("REGRA_TPCONTABPOSTERIOR"));
    if (!posterior.IsNull()) r.tipoPosterior = posterior.AsInteger();
    if (!guardado.porFilial)
      guardado.porFilial = linhas.FieldByName(QStringLiteral("REGRA_CONTASPORFILIAL")).AsString().trimmed() ==
                           QLatin1String("S");
    // A line always has its operation type (the join matches on it).
    const TCampo& operacao = linhas.FieldByName(QStringLiteral("CODOPER"));
    // The field follows the cursor, so its null reveals the single row of empty columns that a
    // rule without lines returns.
    for (; !linhas.Eof(); linhas.Next())
      if (!operacao.IsNull()) r.linhas.push_back(linhaDaRegra(linhas));
    regra = guardado.regras.insert(chaveRegra, r);
  }
  const int tipoPosterior = regra->tipoPosterior;
  // A copy: the map may grow while the lines are walked.
  const std::vector<TLinhaRegraContabil> linhas = regra->linhas;
  if (linhas.empty()) return true;

  if (!guardado.porFilial) {
    TConsulta p(m_conexao);
    p.setSQL(QStringLiteral("SELECT FIRST 1 CONTASPORFILIAL FROM PARACTB"));
    p.Open();
    guardado.porFilial = !p.IsEmpty() && p.Fields(0).AsString().trimmed() == QLatin1String("S");
  }
  const bool porFilial = *guardado.porFilial;
  // From here on the order matters: the datasets must be in place before any line is evaluated,
  // and the two bulk reads only pay off ahead of the loop.
  preparaConjuntos(mov);
  leApelidos(linhas, empresaRegras, porFilial);
  leHistoricos(m_conexao, linhas, guardado.historicos);

  // Type 1 posts at once and type 2 queues. With any other type the lines are still evaluated, and
  // may refuse the movement, but nothing is written.
  const bool imediato = tipoPosterior == 1;
  // Every rule line takes an entry number of G_NLANCCTB, line after line,
  // whether it is posted or not (and so does each line reached before one
  // that refuses the movement). They are drawn at once: by the first entry's
  // insert when there is one, else by themselves.
  const auto sorteiaNumeros = [&](int quantos) {
    if (quantos <= 0) return 0;
    if (!guardado.gerador) guardado.gerador = std::make_unique<TConsulta>(m_conexao);
    return FProximoNLancCtb(*guardado.gerador, quantos) - quantos;
  };
  std::vector<TLancamento> lancamentos;
  QSet<QString> periodosAceitos; // branches whose period took the date
  int numeroLinha = 0;
  // The lines that took an entry number, and whether a line ended the run
  // (the lines before it are written all the same).
  int numeradas = 0;
  bool interrompido = false;
  for (const TLinhaRegraContabil& linha : linhas) {
    ++numeroLinha;
    TLancamento l;
    l.Linha = numeroLinha;
    l.CodEmpresa = linha.CodEmpresaIntCtb;
    // The same fallback as in leApelidos: for a rule's branch "0102" it gives "01".
    if (l.CodEmpresa.isEmpty()) l.CodEmpresa = empresaRegras.left(2);
    if (!periodosAceitos.contains(l.CodEmpresa)) {
      if (!periodoAceito(l.CodEmpresa, mov.DataPeriodo, mov.MsgPeriodo)) {
        // A line refused by its period takes no number, unlike one refused by extraiLinha: if the
        // third line stops the run, 2 numbers are drawn here and 3 there.
        numeradas = numeroLinha - 1;
        interrompido = true;
        break;
      }
      periodosAceitos.insert(l.CodEmpresa);
    }
    // Must come before extraiLinha, whose formulas and accounts may read the complement of the
    // branch receiving this line.
    posicionaComplemento(mov.ConjuntoComplemento, l.CodEmpresa, mov.CodFornec);
    if (!extraiLinha(linha, numeroLinha, imediato, porFilial, l.CodEmpresa, mov, l)) {
      numeradas = numeroLinha;
      interrompido = true;
      break;
    }
    // The line is left out but has been counted, so its entry number stays unused.
    if (l.Valor == 0 || (tipoPosterior != 1 && tipoPosterior != 2)) continue;
    if (imediato) {
      // Each side's analytic code from the chart; an account the chart lacks
      // gives an empty code, or leaves the whole pair out.
      bool foraDoPlano = false;
      for (auto [conta, anal] : {std::pair<int, QString*>{l.Credito, &l.CreditoAnal}, {l.Debito, &l.DebitoAnal}}) {
        // Usually found, since guardaApelido records the chart's answer; accounts chosen by hand
        // or taken from a dataset field may need the query.
        auto achada = guardado.analiticas.constFind(conta);
        if (achada == guardado.analiticas.constEnd()) {
          TConsulta c(m_conexao);
          c.setSQL(QStringLiteral("SELECT CONTAANAL FROM CONTACT WHERE CONTAREDU = :ContaRedu"));
          c.ParamByName(QStringLiteral("ContaRedu")).setAsInteger(conta);
          c.Open();
          achada = guardado.analiticas.insert(
            conta, c.IsEmpty() ? std::nullopt : std::optional<QString>(c.Fields(0).AsString().trimmed().left(20)));
        }
        // The outer test is on the optional: the account was looked up and the chart does not have
        // it.
        if (!*achada) {
          foraDoPlano = true;
          anal->clear();
        } else {
          *anal = **achada;
        }
      }
      // Otherwise the pair is posted, with an empty analytic code on the side that the chart
      // lacks.
      if (foraDoPlano && mov.ContaForaDoPlano == TMovimentoContabilPagar::TContaForaDoPlano::PulaPar) continue;
    }
    lancamentos.push_back(l);
  }
  if (!interrompido) numeradas = numeroLinha;

  // The session's date joined to the clock's time, in twelve digits: ddMMyyhhmmss.
  const QString dataHora = dataSessao.toString(QStringLiteral("ddMMyy")) +
                           QTime::currentTime().toString(QStringLiteral("hhmmss"));
  const QString chave = mov.Chave.isEmpty() ? FChaveContabil(mov) : mov.Chave;
  // The numbers before the lines' own.
  const int anterior = sorteiaNumeros(numeradas);
  for (const TLancamento& l : lancamentos) {
    // Each table has its own kept statement, whose text is set only when it is created; later rows
    // just change the parameters.
    std::unique_ptr<TConsulta>& guardada = imediato ? guardado.insereLancamento : guardado.insereFutura;
    const bool nova = !guardada;
    if (nova) guardada = std::make_unique<TConsulta>(m_conexao);
    TConsulta& q = *guardada;
    if (imediato) {
      if (nova)
        q.setSQL(QStringLiteral("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, "
                                "CODDOCTO, DT_LANC, NATUREZA, VALORLANC, CODIGOHIS, USUARIO, DATAHORA, NUMORD, HISTORICO) "
                                "VALUES (:CodEmpresa, :NumeroLanc, :Sequencia, :ContaRedu, :ContaAnal, 'D', :CodDocto, "
                                ":DtLanc, :Natureza, :ValorLanc, :CodigoHis, :Usuario, :DataHora, :NumOrd, :Historico)"));
      // Two rows with the same number and value: sequence 0 is the credit and sequence 1 the
      // debit.
      for (int sequencia = 0; sequencia < 2; ++sequencia) {
        const bool credito = sequencia == 0;
        q.ParamByName(QStringLiteral("NumeroLanc")).setAsInteger(anterior + l.Linha);
        q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(l.CodEmpresa);
        q.ParamByName(QStringLiteral("Sequencia")).setAsInteger(sequencia);
        q.ParamByName(QStringLiteral("ContaRedu")).setAsInteger(credito ? l.Credito : l.Debito);
        q.ParamByName(QStringLiteral("ContaAnal")).setAsString(credito ? l.CreditoAnal : l.DebitoAnal);
        q.ParamByName(QStringLiteral("CodDocto")).setAsString(mov.CodDocto);
        q.ParamByName(QStringLiteral("DtLanc")).setAsDateTime(mov.DtMovimento.startOfDay());
        q.ParamByName(QStringLiteral("Natureza")).setAsString(credito ? QStringLiteral("C") : QStringLiteral("D"));
        q.ParamByName(QStringLiteral("ValorLanc")).setAsFloat(l.Valor);
        q.ParamByName(QStringLiteral("CodigoHis")).setAsString(l.CodigoHis);
        q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario.left(10));
        q.ParamByName(QStringLiteral("DataHora")).setAsString(dataHora);
        q.ParamByName(QStringLiteral("NumOrd")).setAsString(mov.NumOrd);
        // The prefix counts towards the 250 characters, so a long history loses its end.
        q.ParamByName(QStringLiteral("Historico")).setAsString((mov.PrefixoHistorico + l.Historico).left(250));
        q.ExecSQL();
      }
    } else {
      // The queue holds both accounts in one row, with 0 for a side that was not found, and
      // carries no entry number.
      if (nova)
        q.setSQL(QStringLiteral("INSERT INTO CONTABILIZACAOFUTURA (CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, "
                                "CONTAREDUCRED, HISTORICO, DATALANCAMENTO, VALORLANCAMENTO, USUARIO, NUMORD, SITUACAO) "
                                "VALUES (:CodEmpresa, :Origem, :Chave, :Debito, :Credito, :Historico, :Data, :Valor, "
                                ":Usuario, :NumOrd, '')"));
      q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(l.CodEmpresa);
      q.ParamByName(QStringLiteral("Origem")).setAsString(mov.Origem);
      q.ParamByName(QStringLiteral("Chave")).setAsString(chave);
      q.ParamByName(QStringLiteral("Debito")).setAsInteger(l.Debito);
      q.ParamByName(QStringLiteral("Credito")).setAsInteger(l.Credito);
      q.ParamByName(QStringLiteral("Historico")).setAsString((mov.PrefixoHistorico + l.Historico).left(250));
      q.ParamByName(QStringLiteral("Data")).setAsDateTime(mov.DtMovimento.startOfDay());
      q.ParamByName(QStringLiteral("Valor")).setAsFloat(l.Valor);
      q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario.left(10));
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(mov.NumOrd);
      q.ExecSQL();
    }
  }
  return !interrompido;
}

// Gives the question that a window installs so that missing accounts are asked of the user.
// extraiLinha calls it only for immediate lines with an account missing and no manual choice.
TPerguntaContaManual FPerguntaContasNaPesquisa()
{
  return [](const TPedidoContaManual& pedido, TContaManualPagar& escolha) {
    // An account above zero counts as found. The result says whether the user confirmed, and the
    // chosen accounts come back in escolha.
    return FPedeContasLancamento(pedido.CodEmpresa, pedido.DebitoEncontrado > 0, pedido.CreditoEncontrado > 0,
                                 escolha.Debito, escolha.Credito);
  };
}
