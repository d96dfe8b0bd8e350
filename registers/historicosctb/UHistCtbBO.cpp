/*
 * Reads, checks and writes the histories over the connection handed to the class, which holds no
 * other state. Branch-aware lookups share one SQL condition and its parameter, and give rows back
 * as maps with upper-case keys or load them into a memory dataset. Account checks go through
 * FBuscaContaCt and report a refusal in their result. PGrava and PExclui each open a transaction,
 * write the history and its integration row, and confirm last; a statement error caught there
 * leaves as EGravacaoHistCtb with the user's message.
 */
#include "registers/historicosctb/UHistCtbBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/contabil/UContaContabil.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"

namespace {

const QString kSqlIntegracaoHistCtb = QStringLiteral(
  "insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, CAMPO4) "
  "VALUES (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4)");

// Drops trailing blanks only, and only from strings: " AB  " becomes " AB", while numbers, dates
// and nulls of other types pass untouched.
QVariant semBrancosHistCtb(const QVariant& v)
{
  if (v.typeId() != QMetaType::QString) return v;
  QString s = v.toString();
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}

QVariantMap linhaHistCtb(TConsulta& q)
{
  QVariantMap r;
  for (int i = 0; i < q.FieldCount(); ++i) r.insert(q.Fields(i).FieldName().toUpper(), semBrancosHistCtb(q.valor(i)));
  return r;
}

// Pairs with FCondicaoFilial: call it once that condition is in the SQL, since it fills the
// parameter named there.
void vinculaFilialHistCtb(TConsulta& q) { q.ParamByName(QStringLiteral("PEmpresaHistCtb")).setAsString(EmpresaAtual); }

// The message of a failing statement: the text, the dataset's name between
// double quotes and the database's own message on the next line.
EGravacaoHistCtb falhaHistCtb(const QString& texto, const EErro& e)
{
  return {texto + u'"' + msghistctb::kNomeDataset + QStringLiteral("\":\r") + e.mensagem()};
}

// Reads by code alone, without the branch condition, so the write paths see the row whoever owns
// it. The query comes back open and may be empty; the caller owns it and has to keep it alive
// while its fields are read.
std::unique_ptr<TConsulta> leLinhaHistCtb(TConexaoBanco* conexao, const QString& codigo)
{
  auto q = std::make_unique<TConsulta>(conexao);
  q->setSQL(QStringLiteral("Select * From HistCtb Where (CodigoHis = :CodigoHis)"));
  q->ParamByName(QStringLiteral("CodigoHis")).setAsString(codigo);
  q->Open();
  return q;
}

void gravaIntegracaoHistCtb(TConexaoBanco* conexao, const QString& codigo, const QString& acao, TConsulta& linha)
{
  // With integration off nothing is recorded, and the save or deletion goes on as usual.
  if (!IntegracaoAtiva) return;
  TConsulta insercao(conexao);
  insercao.setSQL(kSqlIntegracaoHistCtb);
  PGravaMvIntegQuery(QStringLiteral("HistCtb"), codigo, acao, linha, msghistctb::kNomeDataset, insercao);
}

} // namespace

QString THistCtbBO::FCondicaoFilial()
{
  // The outer parentheses matter: callers join this text with And, which would otherwise bind
  // tighter than the Or.
  return QStringLiteral("((TodasFiliais = 'S') Or (CodEmpresa = :PEmpresaHistCtb))");
}

bool THistCtbBO::FContaVazia(const QString& texto)
{
  for (const QChar c : texto)
    if (c != u'.' && !c.isSpace()) return false;
  return true;
}

QString THistCtbBO::FMaxCodigoHis() const
{
  try {
    TConsulta q(m_conexao);
    // No branch condition here: a code held by a history the branch cannot see is still taken. On
    // an empty table Max gives one row with a null, which ends up as empty text.
    q.setSQL(QStringLiteral("Select Max(CodigoHis) as MaxHist From HistCtb"));
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("MaxHist")).AsString().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

QString THistCtbBO::FProximoCodigo() const
{
  bool ok = false;
  qint64 maior = FMaxCodigoHis().toLongLong(&ok);
  // Empty or non-numeric text counts as 0, so the first code is "00001"; a highest code of "00041"
  // gives 42 and then "00042".
  if (!ok) maior = 0;
  return FZeroEsquerda(QString::number(maior + 1), kLarguraCodigo);
}

bool THistCtbBO::FHistCtb_IsEmpty() const
{
  TConsulta q(m_conexao);
  q.SQL().Add(QStringLiteral("Select Count(*) as NumHist From HistCtb"));
  // When accounts are not kept per branch, the count covers the whole table and the parameter does
  // not exist in the SQL.
  if (ContasFilialAtiva) {
    q.SQL().Add(QStringLiteral("Where ") + FCondicaoFilial());
    vinculaFilialHistCtb(q);
  }
  q.Open();
  return q.FieldByName(QStringLiteral("NumHist")).AsInteger() == 0;
}

std::optional<QVariantMap> THistCtbBO::FLocalizaHistCtb(const QString& codigo) const
{
  TConsulta q(m_conexao);
  q.SQL().Add(QStringLiteral("Select * From HistCtb"));
  q.SQL().Add(QStringLiteral("Where  (CodigoHis = :CodigoHis)"));
  if (ContasFilialAtiva) {
    q.SQL().Add(QStringLiteral("And ") + FCondicaoFilial());
    vinculaFilialHistCtb(q);
  }
  q.ParamByName(QStringLiteral("CodigoHis")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return linhaHistCtb(q);
}

std::optional<QVariantMap> THistCtbBO::FVizinho(const QString& codigo, bool proximo) const
{
  TConsulta q(m_conexao);
  q.SQL().Add(QStringLiteral("Select *  From HistCtb"));
  q.SQL().Add(QStringLiteral("Where ") + FCondicaoFilial());
  q.SQL().Add(proximo ? QStringLiteral("And (CodigoHis > :CodigoHis)") : QStringLiteral("And (CodigoHis < :CodigoHis)"));
  // The sort follows the direction, so the first row is the nearest neighbour: from "00005", with
  // 3, 4 and 8 stored, next gives 8 and previous gives 4. The code itself need not exist, as the
  // comparison is strict.
  q.SQL().Add(proximo ? QStringLiteral("Order By  CodigoHis") : QStringLiteral("Order By  CodigoHis desc"));
  vinculaFilialHistCtb(q);
  q.ParamByName(QStringLiteral("CodigoHis")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  q.First();
  return linhaHistCtb(q);
}

void THistCtbBO::PPesquisa(TDadosMemoria& dados) const
{
  TConsulta q(m_conexao);
  q.SQL().Add(QStringLiteral("Select * From HistCtb"));
  if (ContasFilialAtiva) {
    q.SQL().Add(QStringLiteral("Where ") + FCondicaoFilial());
    vinculaFilialHistCtb(q);
  }
  q.SQL().Add(QStringLiteral("Order By Descricao"));
  q.Open();
  dados.carrega(q);
}

std::optional<TContaHistCtb> THistCtbBO::FLocalizaContaCt(const QString& codigo) const
{
  // Checked first because an empty code is how FContasLista asks FBuscaContaCt for a whole list,
  // not for one account.
  if (FContaVazia(codigo)) return std::nullopt;
  TConsulta q(m_conexao);
  if (!FBuscaContaCt(q, codigo.trimmed(), {}, 0, {}, {}, {})) return std::nullopt;
  q.First();
  return TContaHistCtb{q.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()};
}

// Three outcomes: an empty field is accepted with semCodigo set and no account; an unknown account
// is refused as information; an account of the opposite nature is refused as a warning. Otherwise
// conta carries the account found.
TChecagemContaHistCtb THistCtbBO::FChecaConta(const QString& texto, bool debito) const
{
  TChecagemContaHistCtb r;
  const QString codigo = texto.trimmed();
  if (FContaVazia(codigo)) {
    r.semCodigo = true;
    return r;
  }
  TConsulta q(m_conexao);
  if (!FBuscaContaCt(q, codigo, {}, 0, {}, {}, {})) {
    r.aceita = false;
    r.informacao = true;
    if (debito)
      r.mensagem = ContasFilialAtiva ? QStringLiteral("Conta de Débito não Cadastrada para a Empresa atual !")
                                     : QStringLiteral("Conta de Débito não Cadastrada !");
    else
      r.mensagem = ContasFilialAtiva ? QStringLiteral("Conta de Crédito não Cadastrada para a Empresa atual !")
                                     : QStringLiteral("Conta de Crédito não Cadastrada !");
    return r;
  }
  q.First();
  const QString natureza = q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString().trimmed();
  // Only the opposite nature refuses. An account marked "D", or one with neither letter, passes as
  // debit; the credit test below mirrors this.
  if (debito && natureza == u"C") {
    r.aceita = false;
    r.mensagem = msghistctb::kDebitoNaturezaCredito;
    return r;
  }
  if (!debito && natureza == u"D") {
    r.aceita = false;
    r.mensagem = msghistctb::kCreditoNaturezaDebito;
    return r;
  }
  r.conta = {q.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed(),
             q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()};
  return r;
}

bool THistCtbBO::FContasLista(bool debito, TDadosMemoria& dados, QString& mensagem) const
{
  TConsulta q(m_conexao);
  if (FBuscaContaCt(q, {}, {}, 0, {}, {}, debito ? QStringLiteral("D") : QStringLiteral("C"))) {
    dados.carrega(q);
    // Success needs rows actually loaded; otherwise control falls through to the message, which is
    // set only when the result is false.
    if (!dados.IsEmpty()) return true;
  }
  if (debito)
    mensagem = ContasFilialAtiva
                 ? QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Débitos na Empresa atual !")
                 : QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Débitos !");
  else
    mensagem = ContasFilialAtiva
                 ? QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Créditos nesta Empresa !")
                 : QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Créditos !");
  return false;
}

// The keys of valores go into the SQL text as column names and only the values are bound, so each
// key must be a real column, and at least one besides CODIGOHIS is needed to form the statement.
void THistCtbBO::PGrava(const QString& acao, const QString& codigo, const QVariantMap& valores) const
{
  const bool inclusao = acao == u"I";
  TTransacao transacao(m_conexao);
  try {
    TConsulta q(m_conexao);
    QStringList colunas, parametros;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
      // The code comes from its own argument; letting it through from the map would list the
      // column twice in the insert. The binding loop below has to skip the same key.
      if (it.key().compare(QStringLiteral("CODIGOHIS"), Qt::CaseInsensitive) == 0) continue;
      colunas << it.key().toUpper();
      // The P_ prefix keeps these parameters apart from :CodigoHis.
      parametros << QStringLiteral(":P_") + it.key().toUpper();
    }
    if (inclusao) {
      q.setSQL(QStringLiteral("insert into HistCtb (CODIGOHIS, %1) values (:CodigoHis, %2)")
                 .arg(colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
    } else {
      QStringList atribuicoes;
      for (int i = 0; i < colunas.size(); ++i) atribuicoes << colunas[i] + QStringLiteral(" = ") + parametros[i];
      q.setSQL(QStringLiteral("update HistCtb set %1 where CODIGOHIS = :CodigoHis").arg(atribuicoes.join(QStringLiteral(", "))));
    }
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
      if (it.key().compare(QStringLiteral("CODIGOHIS"), Qt::CaseInsensitive) != 0)
        q.ParamByName(QStringLiteral("P_") + it.key().toUpper()).setValue(it.value());
    q.ParamByName(QStringLiteral("CodigoHis")).setAsString(codigo);
    q.ExecSQL();
    // Removed by another workstation while it was on display: nothing to alter.
    if (!inclusao && q.RowsAffected() == 0) throw EGravacaoHistCtb{msghistctb::kJaExcluido};
  } catch (const EErro& e) {
    throw falhaHistCtb(inclusao ? msghistctb::kErroInserir : msghistctb::kErroAlterar, e);
  }
  try {
    // Read again after the write and inside the same transaction, so the integration row is built
    // from what the table now holds, including columns valores did not name. Failures from here on
    // get the message about making changes effective.
    const std::unique_ptr<TConsulta> linha = leLinhaHistCtb(m_conexao, codigo);
    gravaIntegracaoHistCtb(m_conexao, codigo, acao, *linha);
    transacao.confirmar();
  } catch (const EErro& e) {
    throw falhaHistCtb(msghistctb::kErroEfetivar, e);
  }
}

void THistCtbBO::PExclui(const QString& codigo) const
{
  TTransacao transacao(m_conexao);
  try {
    // The row as the database holds it now: its values go to the integration row.
    const std::unique_ptr<TConsulta> linha = leLinhaHistCtb(m_conexao, codigo);
    if (linha->IsEmpty()) throw EGravacaoHistCtb{msghistctb::kJaExcluido};
    gravaIntegracaoHistCtb(m_conexao, codigo, QStringLiteral("E"), *linha);
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("delete from HistCtb where CODIGOHIS = :CodigoHis"));
    q.ParamByName(QStringLiteral("CodigoHis")).setAsString(codigo);
    q.ExecSQL();
    // Covers a row that vanished between the read above and the delete. The throw comes before
    // confirmar, so the integration row just written is not confirmed either.
    if (q.RowsAffected() == 0) throw EGravacaoHistCtb{msghistctb::kJaExcluido};
    transacao.confirmar();
  } catch (const EErro& e) {
    throw falhaHistCtb(msghistctb::kErroExcluir, e);
  }
}
