/*
 * Reads payables into records and writes them back, with one column list driving both directions.
 * Listar and BuscarPorNumOrd share abrir, which turns a result into an owned list, while the key
 * read and the guarded update keep their queries between calls. Atualizar overwrites the row
 * unconditionally; AtualizarSeInalterado writes only if the row still matches what the caller
 * read, so it needs that earlier copy as well as the changed record.
 */
#include "finance/docupag/UDocupagDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/docupag/UDocupag.h"

namespace {

const TColunasRegistro& colunasDocupag()
{
  static const TColunasRegistro c(
    TDocupag::classeEstatica(),
    {"CODEMPRESA", "TIPODOCTO",  "CODDOCTO",   "CODFORNEC",  "CODMOEDA",      "VALORDOCTO",  "VALORDESC",
     "VALORPAGO",  "JUROSMULTA", "JUROSMULTABO", "DT_EMISSAO", "DT_VENCIMENTO", "SITUACAO",    "SIST_MANU",
     "CONTACXA",   "EMITIUAP",   "NUMEROAP",   "TIPOCONTABIL", "HISTORICO",   "CODBCOPGTO",  "CODCART",
     "CODOPER",    "NUMORD",     "ORDEM",      "DT_ENTRADA", "DT_VENCINI",    "DATATESTE",   "CENTROCUSTO",
     "DOCTORECEBIDO", "DOCTOFORNEC", "ANOTACOES", "CODPROJ", "ABATEUPREVISAO"},
    {"ANOTACOES"});
  return c;
}

// Identifies one row. Both updates leave these columns out of SET and use them only in WHERE, so
// an update cannot move a payable to another key.
const QStringList& chave()
{
  static const QStringList k{"CODEMPRESA", "TIPODOCTO", "CODDOCTO", "CODFORNEC"};
  return k;
}

const QString kSelecao = QStringLiteral("Select * From Docupag   ");

} // namespace

TDocupagDao::TDocupagDao(TConexaoBanco* conexao) : FConexao(conexao) {}

TDocupagDao::~TDocupagDao() = default;

std::unique_ptr<TColDocupag> TDocupagDao::abrir(const QString& sql, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  // No rows gives null, not an empty list, so callers test the pointer and a list they receive has
  // at least one item.
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDocupag>();
  for (; !q.Eof(); q.Next()) {
    auto d = std::make_unique<TDocupag>();
    colunasDocupag().ler(q, *d);
    lista->Add(std::move(d));
  }
  return lista;
}

std::unique_ptr<TColDocupag> TDocupagDao::Listar(const QString& filtro, const TValoresParametros& valores)
{
  QString sql = kSelecao;
  // "SITUACAO = '1'" gets " Where " in front, while a text with the word in any case is appended
  // as it stands. The word counts anywhere, so a condition with a subselect must bring its own
  // leading WHERE.
  if (!filtro.isEmpty()) sql += filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : " Where " + filtro;
  return abrir(sql, valores);
}

std::unique_ptr<TDocupag> TDocupagDao::BuscarPorChave(const QString& codempresa, const QString& tipodocto,
                                                      const QString& coddocto, const QString& codfornec)
{
  // Created on the first key read; later calls only change the four parameters.
  if (!m_porChave) {
    m_porChave = std::make_unique<TConsulta>(FConexao);
    m_porChave->setSQL(QStringLiteral("SELECT * FROM DOCUPAG WHERE CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO "
                                      "AND CODDOCTO = :CODDOCTO AND CODFORNEC = :CODFORNEC"));
  }
  TConsulta& q = *m_porChave;
  q.ParamByName("CODEMPRESA").setAsString(codempresa);
  q.ParamByName("TIPODOCTO").setAsString(tipodocto);
  q.ParamByName("CODDOCTO").setAsString(coddocto);
  q.ParamByName("CODFORNEC").setAsString(codfornec);
  q.Open();
  if (q.IsEmpty()) {
    // The query outlives the call, so it is closed here as well as after a hit, ready to be opened
    // with the next key.
    q.Close();
    return nullptr;
  }
  auto d = std::make_unique<TDocupag>();
  colunasDocupag().ler(q, *d);
  q.Close();
  return d;
}

std::unique_ptr<TDocupag> TDocupagDao::BuscarPorNumOrd(const QString& numord)
{
  auto lista = abrir(kSelecao + " Where NUMORD = :NUMORD", {{"NUMORD", numord}});
  // Extract hands over the first record and the rest are destroyed with the list. Index 0 exists
  // because abrir never returns an empty list.
  return lista ? std::unique_ptr<TDocupag>(static_cast<TDocupag*>(lista->Extract(0).release())) : nullptr;
}

bool TDocupagDao::Atualizar(const TDocupag& docupag)
{
  // The text does not depend on the record, so it is built once and shared by all calls.
  static const QString sql = "UPDATE Docupag SET " + colunasDocupag().listaAtribuicoes(chave()) +
                             " Where CODEMPRESA = :CODEMPRESA And TIPODOCTO = :TIPODOCTO And CODDOCTO = :CODDOCTO "
                             "And CODFORNEC = :CODFORNEC";
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    colunasDocupag().preencher(q, docupag);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    PRelancaErroDao(e, QStringLiteral("atualizar"), nomeClasse());
  }
}

bool TDocupagDao::AtualizarSeInalterado(const TDocupag& docupag, const TDocupag& lido)
{
  // Only what changed is written: every other column keeps what is stored
  // (a null stays null). SITUACAO always, so that the row is held either way.
  QStringList colunas = colunasDocupag().diferentes(docupag, lido);
  for (const QString& k : chave()) colunas.removeAll(k);
  colunas.removeAll(QStringLiteral("SITUACAO"));
  // Having one fixed column also keeps SET from being empty when nothing differs. With VALORPAGO
  // the only change, the list becomes SITUACAO, VALORPAGO.
  colunas.prepend(QStringLiteral("SITUACAO"));
  QStringList atribuicoes;
  for (const QString& c : std::as_const(colunas)) atribuicoes << c + " = :" + c;
  // COALESCE lets a stored null match the blank or zero in the copy read. Amounts are compared
  // with a tolerance because they are doubles: for 100.00 read, a stored 100.00 passes and 100.01
  // does not.
  const QString sql = "UPDATE Docupag SET " + atribuicoes.join(QStringLiteral(", ")) +
                      " Where CODEMPRESA = :CODEMPRESA And TIPODOCTO = :TIPODOCTO And CODDOCTO = :CODDOCTO "
                      "And CODFORNEC = :CODFORNEC And COALESCE(SITUACAO, '') = :LIDO_SITUACAO "
                      "And ABS(COALESCE(VALORDOCTO, 0) - :LIDO_VALORDOCTO) < 0.005 "
                      "And ABS(COALESCE(VALORPAGO, 0) - :LIDO_VALORPAGO) < 0.005 "
                      "And ABS(COALESCE(VALORDESC, 0) - :LIDO_VALORDESC) < 0.005 "
                      "And ABS(COALESCE(JUROSMULTA, 0) - :LIDO_JUROSMULTA) < 0.005";
  try {
    if (!m_seInalterado) m_seInalterado = std::make_unique<TConsulta>(FConexao);
    TConsulta& q = *m_seInalterado;
    q.setSQL(sql); // the same text as the last call keeps its parameters
    colunasDocupag().preencher(q, docupag);
    // The LIDO_ prefix keeps the old values apart from the new ones, as SITUACAO appears both in
    // SET and in the guard.
    q.ParamByName("LIDO_SITUACAO").setAsString(lido.GetSituacao());
    q.ParamByName("LIDO_VALORDOCTO").setAsFloat(lido.GetValordocto());
    q.ParamByName("LIDO_VALORPAGO").setAsFloat(lido.GetValorpago());
    q.ParamByName("LIDO_VALORDESC").setAsFloat(lido.GetValordesc());
    q.ParamByName("LIDO_JUROSMULTA").setAsFloat(lido.GetJurosmulta());
    q.ExecSQL();
    // Zero rows means the guard failed or the key has no row; the caller cannot tell which from
    // the result.
    return q.RowsAffected() == 1;
  } catch (const EErro& e) {
    PRelancaErroDao(e, QStringLiteral("atualizar"), nomeClasse());
  }
}

bool TDocupagDao::AtualizarLista(const TColDocupag& lista)
{
  // An empty list succeeds. A database failure leaves the loop as an exception from Atualizar, so
  // later records are not tried.
  for (int i = 0; i < lista.Count(); ++i)
    if (!Atualizar(*lista.GetItem(i))) return false;
  return true;
}
