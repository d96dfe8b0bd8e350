/*
 * Reads and writes work places in PRACTRA, where a place is a set of rows, one per city, with the
 * description repeated in each. The reading methods run one query each and return plain values.
 * The three writing methods each open a TTransacao and make their checks inside it before changing
 * rows. Nothing is kept until confirmar(), so an exception on the way leaves without it. Codes
 * given by callers pass through pracaCodigo4 first, so searches and writes use the same form.
 */
#include "sales/pracas/UPracaTrabalhoBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "sales/USqlSales.h"
#include "sales/vendedores/UVendedorRegras.h"

namespace praca {

const QString kMsgVinculada = QStringLiteral(
  "Não é permitido a exclusão, pois existe(m) vendedor(es) vinculado(s) a esta Praça de Trabalho.");
const QString kMsgNaoEncontrada = QStringLiteral("Praça de trabalho informada não encontrada!");
const QString kMsgSemCodigoLivre =
  QStringLiteral("O código de praça de trabalho chegou a 9999: não há código livre para uma nova praça.");

namespace {

QString pracaCodigo4(const QString& c)
{
  // A blank code stays empty instead of being filled up into something that looks like a real
  // code.
  const QString t = c.trimmed();
  return t.isEmpty() ? t : FZeroEsquerda(t, kLarguraCodigo);
}

// Opens the query itself, so the SQL and its parameters must be set before the call. Columns are
// read by position: each SELECT passed here must return code, name and state in that order.
QList<TCidadePraca> pracaLeCidades(TConsulta& q)
{
  q.Open();
  QList<TCidadePraca> r;
  for (; !q.Eof(); q.Next())
    r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed()});
  return r;
}

// The control row was being written by another workstation's inclusion,
// which has ended since (a conflict or, when the row did not exist yet, a
// duplicate of it).
bool pracaDisputaTrava(const EBancoDados& e)
{
  switch (e.codigoGds()) {
  case 335544336L: // deadlock / update conflict
  case 335544345L: // lock conflict
  case 335544451L: // update conflicts with concurrent update
  case 335544878L: // concurrent transaction
    return true;
  default:
    return sales_sql::chaveDuplicada(e);
  }
}

} // namespace

TPracaTrabalhoBO::TPracaTrabalhoBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

QList<TPraca> TPracaTrabalhoBO::FLista()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODPRACA, DESCRICAO FROM PRACTRA ORDER BY CODPRACA, CODCIDADE"));
  q.Open();
  QList<TPraca> r;
  for (; !q.Eof(); q.Next()) {
    // Rows arrive ordered by code, so comparing with the last entry is enough to drop repeats:
    // 0001, 0001, 0002 gives two places. The description kept is that of the row with the lowest
    // CODCIDADE.
    const QString c = q.Fields(0).AsString().trimmed();
    if (r.isEmpty() || r.last().codigo != c) r.append({c, q.Fields(1).AsString().trimmed()});
  }
  return r;
}

bool TPracaTrabalhoBO::FExiste(const QString& codigo)
{
  return !sales_sql::primeiroTexto(m_conexao, QStringLiteral("SELECT FIRST 1 CODPRACA FROM PRACTRA WHERE CODPRACA = :PCODPRACA"),
                                   {{QStringLiteral("PCODPRACA"), pracaCodigo4(codigo)}})
            .isEmpty();
}

QList<TCidadePraca> TPracaTrabalhoBO::FCidades(const QString& codigo)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT C.CODCIDADE, C.CIDADE, C.ESTADO FROM PRACTRA P JOIN CIDADES C ON C.CODCIDADE = P.CODCIDADE "
                          "WHERE P.CODPRACA = :pCodpraca ORDER BY C.CIDADE"));
  q.ParamByName(QStringLiteral("pCodpraca")).setAsString(pracaCodigo4(codigo));
  return pracaLeCidades(q);
}

// Finds a city only when both code and state match; otherwise the result is a default-constructed
// TCidadePraca, which the caller has to test for.
TCidadePraca TPracaTrabalhoBO::FCidadeDoEstado(const QString& codCidade, const QString& estado)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES WHERE CODCIDADE = :PCODCIDADE AND ESTADO = :PESTADO"));
  q.ParamByName(QStringLiteral("PCODCIDADE")).setAsString(FZeroEsquerda(codCidade.trimmed(), kLarguraCidade));
  q.ParamByName(QStringLiteral("PESTADO")).setAsString(estado);
  const QList<TCidadePraca> r = pracaLeCidades(q);
  return r.isEmpty() ? TCidadePraca{} : r.first();
}

QList<TCidadePraca> TPracaTrabalhoBO::FCidadesDoEstado(const QString& estado)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES WHERE ESTADO = :PESTADO ORDER BY CIDADE"));
  q.ParamByName(QStringLiteral("PESTADO")).setAsString(estado);
  return pracaLeCidades(q);
}

// Gives a proposal only: nothing is reserved, so the code can be taken before it is saved.
// PIncluir checks it again for that reason.
QString TPracaTrabalhoBO::FProximoCodigo()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT DISTINCT CODPRACA FROM PRACTRA"));
  q.Open();
  QStringList codigos;
  for (; !q.Eof(); q.Next()) codigos << q.Fields(0).AsString();
  return vendedor::FProximoCodigo(codigos, kMsgSemCodigoLivre);
}

int TPracaTrabalhoBO::FVendedoresUsando(const QString& codigo)
{
  // COUNT(*) returns a row even when nothing matches, so a place without salespeople gives "0" and
  // not an empty result.
  return sales_sql::primeiroTexto(m_conexao,
                                  QStringLiteral("SELECT COUNT(*) AS CONTADOR FROM VENDEND WHERE CODPRACA = :PPRACATRAB"),
                                  {{QStringLiteral("PPRACATRAB"), pracaCodigo4(codigo)}})
    .toInt();
}

// Expects a code already in stored form and a transaction opened by the caller. An empty list
// writes nothing, since a place exists only through its city rows.
void TPracaTrabalhoBO::PInsereCidades(const QString& codigo, const QString& descricao,
                                      const QList<TCidadePraca>& cidades)
{
  for (const TCidadePraca& c : cidades)
    sales_sql::executa(m_conexao,
                       QStringLiteral("INSERT INTO PRACTRA (CODPRACA, DESCRICAO, CODCIDADE) "
                                      "VALUES (:PCODPRACA, :PDESCRICAO, :PCODCIDADE)"),
                       {{QStringLiteral("PCODPRACA"), codigo},
                        {QStringLiteral("PDESCRICAO"), descricao},
                        {QStringLiteral("PCODCIDADE"), c.codigo}});
}

// Must run inside the inclusion's transaction and before the code is looked up: the row stays held
// until that transaction ends, which makes inclusions take turns. The value written does not
// matter.
void TPracaTrabalhoBO::PTravaInclusoes()
{
  // One PARADIV row every inclusion writes: a place is keyed by city too, so
  // two new places under one code would otherwise never meet.
  sales_sql::executa(m_conexao,
                     QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) "
                                    "VALUES (:PCHAVE, 'I', 1) MATCHING (ID_DESCRICAO)"),
                     {{QStringLiteral("PCHAVE"), QStringLiteral("INCLUSAO_PRACA_TRABALHO")}});
}

void TPracaTrabalhoBO::PIncluir(const QString& codigo, const QString& descricao, const QList<TCidadePraca>& cidades)
{
  const QString cod = pracaCodigo4(codigo);
  // A second workstation waits on the control row until the first one ends,
  // then tries again and sees what the first one saved.
  for (int tentativa = 1;; ++tentativa) {
    // Tells the two kinds of duplicate key apart: before it is set, the error comes from the
    // control row and can be retried; afterwards it comes from PRACTRA and means the code is
    // taken.
    bool travou = false;
    try {
      TTransacao transacao(m_conexao);
      PTravaInclusoes();
      travou = true;
      // A code another workstation saved meanwhile is never merged into.
      if (FExiste(cod)) throw ECodigoTomado({});
      PInsereCidades(cod, descricao, cidades);
      transacao.confirmar();
      return;
    } catch (const ECodigoTomado&) {
      break;
    } catch (const EBancoDados& e) {
      // At most three attempts: a conflict on the control row in the first or second starts again
      // with a new transaction, while one in the third goes on to the test below.
      if (!travou && tentativa < 3 && pracaDisputaTrava(e)) continue;
      if (!sales_sql::chaveDuplicada(e)) throw;
      break;
    }
  }
  // Reached only when the code is taken. The next code is worked out here, after the failed
  // transaction's object has been destroyed, and travels in the exception to the caller.
  throw ECodigoTomado(FProximoCodigo());
}

// Saves only the difference between the stored cities and the given ones. With A and B stored and
// B and C given, A is deleted, C is inserted and B keeps its row.
void TPracaTrabalhoBO::PAlterar(const QString& codigo, const QString& descricao, const QList<TCidadePraca>& cidades)
{
  const QString cod = pracaCodigo4(codigo);
  TTransacao transacao(m_conexao);
  if (!FExiste(cod)) throw EErro(kMsgNaoEncontrada);
  const QList<TCidadePraca> gravadas = FCidades(cod);
  for (const TCidadePraca& c : gravadas)
    if (!cidades.contains(c))
      sales_sql::executa(m_conexao, QStringLiteral("DELETE FROM PRACTRA WHERE CODPRACA = :PCODPRACA AND CODCIDADE = :PCODCIDADE"),
                         {{QStringLiteral("PCODPRACA"), cod}, {QStringLiteral("PCODCIDADE"), c.codigo}});
  QList<TCidadePraca> novas;
  for (const TCidadePraca& c : cidades)
    if (!gravadas.contains(c)) novas.append(c);
  PInsereCidades(cod, descricao, novas);
  // Updates every row of the place, because the cities that were kept still carry the old
  // description.
  sales_sql::executa(m_conexao, QStringLiteral("UPDATE PRACTRA SET DESCRICAO = :PDescricao WHERE CODPRACA = :pCodPraca"),
                     {{QStringLiteral("PDescricao"), descricao}, {QStringLiteral("pCodPraca"), cod}});
  transacao.confirmar();
}

// Refuses while a salesperson still uses the place; otherwise one DELETE by code removes all its
// city rows together.
void TPracaTrabalhoBO::PExcluir(const QString& codigo)
{
  const QString cod = pracaCodigo4(codigo);
  TTransacao transacao(m_conexao);
  if (FVendedoresUsando(cod) > 0) throw EErro(kMsgVinculada);
  sales_sql::executa(m_conexao, QStringLiteral("DELETE FROM PRACTRA WHERE CODPRACA = :PCODPRACA"),
                     {{QStringLiteral("PCODPRACA"), cod}});
  transacao.confirmar();
}

} // namespace praca
