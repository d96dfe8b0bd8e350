/*
 * Keeps the ledger accounts an operation type has in each branch, as an in-memory grid and as rows
 * of Contacontabil_tpo_filial. A stored row holds both accounts of a branch, while the grid holds
 * one line per account, so loading splits a row into R and S lines and saving folds them together
 * again. Saving deletes the stored rows of the code, numbers the new ones on from the highest Id
 * and inserts them on the caller's connection, with no transaction begun or ended here. An open
 * flag tells an empty grid from one that was never filled, and aoMudar tells the view about
 * changes.
 */
#include "registers/tiposoperacao/UContasFilialTipoOP.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include <QMap>

namespace {

const QString kCfDao = QStringLiteral("TContacontabil_tpo_filialDao");

// A failure raised again as its message, a line break and the error's class.
[[noreturn]] void cfRelanca(const EErro& e)
{
  // The class name goes on a line of its own after the message, which may already carry the text
  // Gravar or ExcluirPorOperacao put in front. Since this never returns, MaiorId needs no return
  // value after its catch.
  throw EErro(e.mensagem() + u'\r' + e.nomeClasse());
}

} // namespace

QString TContacontabil_tpo_filialDao::GetSqlInserir()
{
  return QStringLiteral("INSERT INTO Contacontabil_tpo_filial (Id, Codempresa, Codoper, Contacontabil, "
                        "Contacontabilservico) VALUES (:Id, :Codempresa, :Codoper, :Contacontabil, "
                        ":Contacontabilservico)");
}

QString TContacontabil_tpo_filialDao::GetSqlAtualizarOuInserir()
{
  // MATCHING makes branch and code the key: an existing row of that pair is updated, its Id
  // included, otherwise a new row is inserted.
  return QStringLiteral("UPDATE OR INSERT INTO Contacontabil_tpo_filial (Id, Codempresa, Codoper, Contacontabil, "
                        "Contacontabilservico) VALUES (:Id, :Codempresa, :Codoper, :Contacontabil, "
                        ":Contacontabilservico) MATCHING (Codempresa, Codoper)");
}

bool TContacontabil_tpo_filialDao::Gravar(const TContacontabil_tpo_filial& r, bool atualizarOuInserir)
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(atualizarOuInserir ? GetSqlAtualizarOuInserir() : GetSqlInserir());
    q.ParamByName(QStringLiteral("Id")).setAsInteger(r.ID);
    q.ParamByName(QStringLiteral("Codempresa")).setAsString(r.CODEMPRESA);
    q.ParamByName(QStringLiteral("Codoper")).setAsString(r.CODOPER);
    q.ParamByName(QStringLiteral("Contacontabil")).setAsString(r.CONTACONTABIL);
    q.ParamByName(QStringLiteral("Contacontabilservico")).setAsString(r.CONTACONTABILSERVICO);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar inserir os dados da ") + kCfDao + QStringLiteral(".\r") +
                QStringLiteral("Motivo: ") + e.mensagem());
  }
  return true;
}

bool TContacontabil_tpo_filialDao::GravarLista(const TColContacontabil_tpo_filial& lista, bool atualizarOuInserir)
{
  // An error in one row leaves the earlier ones written, so undoing them is up to the caller's
  // transaction.
  for (const TContacontabil_tpo_filial& r : lista)
    if (!Gravar(r, atualizarOuInserir)) return false;
  return true;
}

bool TContacontabil_tpo_filialDao::Listar(const QString& sql, TColContacontabil_tpo_filial& lista)
{
  // Emptied first, so a false result never leaves rows of an earlier call in the list.
  lista.clear();
  if (sql.trimmed().isEmpty()) return false;
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.Open();
  if (q.IsEmpty()) return false;
  // These two columns are optional in the caller's select; without them DESCRICAO stays empty and
  // Tipoconta stays 0. ID is not read at all and stays 0.
  const bool temDescricao = q.FindField(QStringLiteral("DESCRICAO")) != nullptr;
  const bool temTipo = q.FindField(QStringLiteral("TIPOCONTA")) != nullptr;
  for (q.First(); !q.Eof(); q.Next()) {
    TContacontabil_tpo_filial r;
    r.CODEMPRESA = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    r.CODOPER = q.FieldByName(QStringLiteral("CODOPER")).AsString();
    r.CONTACONTABIL = q.FieldByName(QStringLiteral("CONTACONTABIL")).AsString();
    r.CONTACONTABILSERVICO = q.FieldByName(QStringLiteral("CONTACONTABILSERVICO")).AsString();
    if (temDescricao) r.DESCRICAO = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    if (temTipo) r.Tipoconta = q.FieldByName(QStringLiteral("TIPOCONTA")).AsInteger();
    lista.append(r);
  }
  return true;
}

bool TContacontabil_tpo_filialDao::ExcluirPorOperacao(const QString& codigo)
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(" Delete From Contacontabil_tpo_filial   Where CODOPER = :CODOPER            "));
    q.ParamByName(QStringLiteral("CODOPER")).setAsString(codigo);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar apagar os dados da ") + kCfDao + QStringLiteral(".\r") +
                QStringLiteral("Motivo: ") + e.mensagem());
  }
  // True means the statement ran, even if no row had the code.
  return true;
}

int TContacontabil_tpo_filialDao::MaiorId()
{
  try {
    TConsulta q(m_conexao);
    // Max gives Null on an empty table; Coalesce turns it into 0, so the first row is numbered 1.
    q.setSQL(QStringLiteral("Select Coalesce(Max(Ctf.Id),0) Id     From Contacontabil_Tpo_Filial Ctf "));
    q.Open();
    return q.FieldByName(QStringLiteral("ID")).AsInteger();
  } catch (const EErro& e) {
    cfRelanca(e);
  }
}

// ------------------------------------------------------------------ the grid

void TContasFilialTipoOP::limpa()
{
  // Empty but open: a save in mode A then deletes the stored rows and writes none. After fecha()
  // the same save leaves the table alone.
  m_linhas.clear();
  m_aberta = true;
  if (aoMudar) aoMudar();
}

void TContasFilialTipoOP::fecha()
{
  m_linhas.clear();
  m_aberta = false;
  if (aoMudar) aoMudar();
}

void TContasFilialTipoOP::PCarregaContasPorFilial(TConexaoBanco* conexao, const QString& codigo)
{
  // Opened before the query, so a type without stored accounts still gets a grid that can be
  // saved.
  limpa();
  try {
    // The code goes bound, not quoted into the text.
    TConsulta q(conexao);
    // Each half joins the chart on one of the two accounts and marks it with Tipoconta. A stored
    // row of branch 01 with accounts 100 and 200 comes back twice, as 0 with 100 and 1 with 200,
    // and so becomes an R line and an S line.
    q.setSQL(QStringLiteral(
      "Select Distinct Cta.Codempresa, Cta.Codoper, Cta.Contacontabil, Cta.Contacontabilservico, "
      "Contact.Descricao, 0 As Tipoconta From Contacontabil_tpo_filial Cta "
      "Join Contact On Contact.Contaanal = Cta.Contacontabil Where Cta.Codoper = :COD1\r"
      "Union\r"
      "Select Distinct Ctb.Codempresa, Ctb.Codoper, Ctb.Contacontabil, Ctb.Contacontabilservico, "
      "Contact.Descricao, 1 As Tipoconta From Contacontabil_tpo_filial Ctb "
      "Join Contact On Contact.Contaanal = Ctb.Contacontabilservico Where Ctb.Codoper = :COD2"));
    q.ParamByName(QStringLiteral("COD1")).setAsString(codigo);
    q.ParamByName(QStringLiteral("COD2")).setAsString(codigo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const bool servico = q.FieldByName(QStringLiteral("TIPOCONTA")).AsInteger() != 0;
      TContaPorFilialTipoOp l;
      l.Tipo = servico ? QStringLiteral("S") : QStringLiteral("R");
      l.CodEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
      l.DescricaoCta = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
      l.CtaContabil = q.FieldByName(servico ? QStringLiteral("CONTACONTABILSERVICO") : QStringLiteral("CONTACONTABIL"))
                        .AsString()
                        .trimmed();
      m_linhas.append(l);
    }
  } catch (const EErro& e) {
    // Rows appended before the failure stay in the list, so the view is told before the error goes
    // up.
    if (aoMudar) aoMudar();
    cfRelanca(e);
  }
  if (aoMudar) aoMudar();
}

void TContasFilialTipoOP::PAdicionaContaPorFilial(const QString& tipo, const QString& filial, const QString& conta,
                                                  const QString& descricao)
{
  m_aberta = true;
  // Any kind other than S is taken as R. Branch and account are trimmed as they are when loading,
  // so the comparison below also matches loaded rows.
  TContaPorFilialTipoOp l{tipo == u"S" ? QStringLiteral("S") : QStringLiteral("R"), filial.trimmed(), conta.trimmed(),
                          descricao};
  for (TContaPorFilialTipoOp& existente : m_linhas)
    if (existente.CodEmpresa == l.CodEmpresa && existente.Tipo == l.Tipo) {
      // Replaced in place, so the row keeps its position in the grid.
      existente = l;
      if (aoMudar) aoMudar();
      return;
    }
  m_linhas.append(l);
  if (aoMudar) aoMudar();
}

void TContasFilialTipoOP::PRemoveContaPorFilial(int indice)
{
  // An index outside the list, such as -1 for no current row, removes nothing.
  if (indice >= 0 && indice < m_linhas.size()) m_linhas.removeAt(indice);
  if (aoMudar) aoMudar();
}

bool TContasFilialTipoOP::FGravaContasPorFilial(TConexaoBanco* conexao, const QString& codigo, const QString& modo,
                                                const QString& tipoOperacao)
{
  // A deletion removes the rows whether or not the grid was ever filled.
  if (!conexao || !conexao->conectado() || (!m_aberta && modo != u"E")) return false;
  try {
    TContacontabil_tpo_filialDao dao(conexao);
    // The deletion and the new rows use the same form of the code, so the rows written take the
    // place of those removed.
    const QString cod = FZeroEsquerda(codigo.trimmed(), 3);
    bool resultado = false;
    if (modo != u"I") {
      // Mode A deletes the whole set and writes it again, which is how a branch taken off the grid
      // also leaves the table.
      resultado = dao.ExcluirPorOperacao(cod);
      if (modo == u"E") return resultado;
    }
    // One row per branch, in branch order.
    QMap<QString, QPair<QString, QString>> porFilial;
    for (const TContaPorFilialTipoOp& l : m_linhas) {
      // The first line of a branch creates a pair of empty accounts and each line fills its own
      // half: R 100 and S 200 of branch 01 become the single entry 01 with 100 and 200.
      auto& par = porFilial[l.CodEmpresa];
      (l.Tipo == u"R" ? par.first : par.second) = l.CtaContabil;
    }
    // In mode A these kinds still lose their old rows above, but get no new ones.
    const bool semContas = QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                       QStringLiteral("8")}
                             .contains(tipoOperacao);
    TColContacontabil_tpo_filial lista;
    // Numbered on from the highest ID, read inside this transaction after the
    // deletion; the key holds branch and code too.
    int id = semContas ? 0 : dao.MaiorId();
    if (!semContas)
      for (auto it = porFilial.cbegin(); it != porFilial.cend(); ++it) {
        // The revenue account decides whether a branch gets a row; the service account goes along
        // in that row and may be blank.
        if (it.value().first.trimmed().isEmpty()) continue;
        TContacontabil_tpo_filial r;
        // With a highest Id of 41, two branches get 42 and 43.
        r.ID = ++id;
        r.CODOPER = cod;
        r.CODEMPRESA = it.key();
        r.CONTACONTABIL = it.value().first;
        r.CONTACONTABILSERVICO = it.value().second;
        lista.append(r);
      }
    // With nothing to insert, the result stays that of the deletion: true in mode A, false in mode
    // I.
    if (!lista.isEmpty()) resultado = dao.GravarLista(lista);
    return resultado;
  } catch (const EErro& e) {
    cfRelanca(e);
  }
}
