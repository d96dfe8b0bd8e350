/*
 * Keeps the CNAE codes of a branch and the rule that one of them is the principal. The DAO turns
 * rows of CNAEPORFILIAL into TCadCNAEFilial objects, the functions in cnaefilial decide on codes
 * and lists already read, and TCnaeFilialBO joins the two for one fixed branch. A typed code goes
 * through FCodigoCnae before it reaches a statement, so lookups and writes use the same
 * seven-digit form. Inclusion and change read the branch's rows before writing, because the
 * principal flag depends on the other rows. PGravaPrincipalNaFilial then copies the result to
 * FILIAIS and must follow those writes to see them.
 */
#include "registers/company/UCadCNAEFilial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/funcoes/UTexto.h"

namespace {

// Builds an object from the row the query stands on, so the caller must have ruled out an empty
// result first. CNAEPRINCIPAL passes through an integer to give plain "1" or "0", the form
// FCodigoPrincipal compares with.
std::unique_ptr<TCadCNAEFilial> cnf_Linha(TConsulta& q)
{
  auto r = std::make_unique<TCadCNAEFilial>();
  r->CodigoCNAE = q.FieldByName(QStringLiteral("CODIGOCNAE")).AsString().trimmed();
  r->CodEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
  r->CNAEPrincipal = QString::number(q.FieldByName(QStringLiteral("CNAEPRINCIPAL")).AsInteger());
  return r;
}

// Rethrows a database failure under a text naming the action. It does not return, so the write
// methods end in either a finished statement or an EErro.
[[noreturn]] void cnf_Falha(const char* acao, const EErro& e)
{
  throw EErro(QStringLiteral("Ocorreu um erro ao tentar %1 os dados da TCadCNAEFilialDAO.\rMotivo: ")
                .arg(QLatin1String(acao)) + e.mensagem());
}

} // namespace

std::unique_ptr<TColCadCNAEFilial> TCadCNAEFilialDAO::Listar(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT codigocnae, codempresa, cnaeprincipal FROM cnaeporfilial WHERE codempresa = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  // A branch without rows gives a null list, not an empty one; FCodigoPrincipal accepts that null.
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColCadCNAEFilial>();
  for (; !q.Eof(); q.Next()) lista->Add(cnf_Linha(q));
  return lista;
}

std::unique_ptr<TCadCNAEFilial> TCadCNAEFilialDAO::Buscar(const QString& codigo, const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT codigocnae, codempresa, cnaeprincipal FROM cnaeporfilial "
                          "WHERE codigocnae = :CNAE AND codempresa = :EMPRESA"));
  q.ParamByName(QStringLiteral("CNAE")).setAsString(codigo);
  q.ParamByName(QStringLiteral("EMPRESA")).setAsString(codEmpresa);
  q.Open();
  return q.IsEmpty() ? nullptr : cnf_Linha(q);
}

// The EXISTS tests keep the result at the CNAE row itself, however many orders or invoices use the
// code. Each test also compares the branch, so use of the same code by another branch does not
// count.
std::unique_ptr<TCadCNAEFilial> TCadCNAEFilialDAO::BuscarVinculado(const QString& codigo, const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral(
    "SELECT c.codigocnae, c.codempresa, c.cnaeprincipal FROM cnaeporfilial c "
    "WHERE c.codigocnae = :Codigo AND c.codempresa = :Empresa AND ("
    " EXISTS (SELECT 1 FROM pedidoi i WHERE i.codcnae = c.codigocnae AND i.codempresa = c.codempresa) OR"
    " EXISTS (SELECT 1 FROM pedidoc p WHERE p.codcnae = c.codigocnae AND p.codempresa = c.codempresa) OR"
    " EXISTS (SELECT 1 FROM nfsaidc n WHERE n.codcnae = c.codigocnae AND n.codempresa = c.codempresa))"));
  q.ParamByName(QStringLiteral("Codigo")).setAsString(codigo);
  q.ParamByName(QStringLiteral("Empresa")).setAsString(codEmpresa);
  q.Open();
  return q.IsEmpty() ? nullptr : cnf_Linha(q);
}

void TCadCNAEFilialDAO::Inserir(const TCadCNAEFilial& item)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("INSERT INTO cnaeporfilial (codigocnae, codempresa, cnaeprincipal) "
                            "VALUES (:CODCNAE, :EMPRESA, :CNAEPRINCIPAL)"));
    q.ParamByName(QStringLiteral("CODCNAE")).setAsString(item.CodigoCNAE);
    q.ParamByName(QStringLiteral("EMPRESA")).setAsString(item.CodEmpresa);
    q.ParamByName(QStringLiteral("CNAEPRINCIPAL")).setAsString(item.CNAEPrincipal);
    q.ExecSQL();
  } catch (const EErro& e) {
    cnf_Falha("inserir", e);
  }
}

void TCadCNAEFilialDAO::Atualizar(const TCadCNAEFilial& item)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("UPDATE cnaeporfilial SET cnaeprincipal = :CNAEPRINCIPAL "
                            "WHERE codigocnae = :CODIGO and codempresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("CNAEPRINCIPAL")).setAsString(item.CNAEPrincipal);
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(item.CodigoCNAE);
    q.ParamByName(QStringLiteral("EMPRESA")).setAsString(item.CodEmpresa);
    q.ExecSQL();
  } catch (const EErro& e) {
    cnf_Falha("atualizar", e);
  }
}

void TCadCNAEFilialDAO::Excluir(const QString& codigo, const QString& codEmpresa)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("DELETE FROM cnaeporfilial WHERE codigocnae = :CODIGO and codempresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
    q.ParamByName(QStringLiteral("EMPRESA")).setAsString(codEmpresa);
    q.ExecSQL();
  } catch (const EErro& e) {
    cnf_Falha("apagar", e);
  }
}

namespace cnaefilial {

QString FCodigoCnae(const QString& digitado) { return FZeroEsquerda(digitado.trimmed(), 7); }

QString FCodigoPrincipal(const TColCadCNAEFilial* linhas)
{
  QString ultimo;
  // The null test sits in the loop condition, so a null list yields an empty code. The loop does
  // not stop at a match, which is why the last flagged row wins.
  for (int i = 0; linhas && i < linhas->Count(); ++i)
    if (linhas->GetItem(i)->CNAEPrincipal == u"1") ultimo = linhas->GetItem(i)->CodigoCNAE;
  return ultimo;
}

QString FMensagemPrincipal(const TColCadCNAEFilial* linhas, const QString& codigo)
{
  const QString principal = FCodigoPrincipal(linhas);
  if (principal.isEmpty()) return {};
  // Comparing as numbers makes "0111301" and "111301" the same code, so flagging the current
  // principal again passes.
  if (principal.toLongLong() == codigo.trimmed().toLongLong()) return {};
  return QStringLiteral("CNAE principal já definido para esta filial!");
}

} // namespace cnaefilial

QString TCnaeFilialBO::FDescricao(const QString& codigo)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM CNAE WHERE CODIGOCNAE = :PCodigo"));
  q.ParamByName(QStringLiteral("PCodigo")).setAsString(codigo);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

QString TCnaeFilialBO::FMensagemCodigo(const QString& codigo, bool inclusao)
{
  if (codigo.trimmed().isEmpty()) return QStringLiteral("CNAE não pode ficar em branco!");
  const QString c = cnaefilial::FCodigoCnae(codigo);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CNAE WHERE CODIGOCNAE = :PCodigo"));
  q.ParamByName(QStringLiteral("PCodigo")).setAsString(c);
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() == 0) return QStringLiteral("Código CNAE não cadastrado!");
  // A code already listed is refused in an inclusion, while a change or deletion expects to find
  // it there.
  if (inclusao && m_dao.Buscar(c, m_codEmpresa)) return QStringLiteral("Código CNAE já cadastrado para esta filial!");
  return {};
}

QString TCnaeFilialBO::FIncluir(const QString& codigo, bool principal, QString* aviso)
{
  const QString c = cnaefilial::FCodigoCnae(codigo);
  if (m_dao.Buscar(c, m_codEmpresa)) throw EErro(QStringLiteral("CNAE já cadastrado."));
  if (principal) {
    // The list returned by Listar lives until the end of this statement, long enough for the raw
    // pointer passed on; the message comes back as its own string.
    const QString m = cnaefilial::FMensagemPrincipal(m_dao.Listar(m_codEmpresa).get(), c);
    // Another principal does not stop the inclusion: the row is written with "0" and the caller
    // learns why through aviso, when it passed one.
    if (!m.isEmpty()) {
      principal = false;
      if (aviso) *aviso = m;
    }
  }
  TCadCNAEFilial linha;
  linha.CodigoCNAE = c;
  linha.CodEmpresa = m_codEmpresa;
  linha.CNAEPrincipal = principal ? QStringLiteral("1") : QStringLiteral("0");
  m_dao.Inserir(linha);
  return QStringLiteral("Registro gravado com sucesso!");
}

QString TCnaeFilialBO::FAlterar(const QString& codigo, bool principal, QString* aviso)
{
  const QString c = cnaefilial::FCodigoCnae(codigo);
  auto linha = m_dao.Buscar(c, m_codEmpresa);
  if (!linha) throw EErro(QStringLiteral("CNAE da Filial não cadastrado."));
  if (principal) {
    // The list includes the row being changed. If that row is the principal, the numbers match and
    // the flag stays; if another row is, this one is saved as "0".
    const QString m = cnaefilial::FMensagemPrincipal(m_dao.Listar(m_codEmpresa).get(), c);
    if (!m.isEmpty()) {
      principal = false;
      if (aviso) *aviso = m;
    }
  }
  linha->CNAEPrincipal = principal ? QStringLiteral("1") : QStringLiteral("0");
  m_dao.Atualizar(*linha);
  return QStringLiteral("Registro atualizado com sucesso.");
}

QString TCnaeFilialBO::FExcluir(const QString& codigo)
{
  const QString c = cnaefilial::FCodigoCnae(codigo);
  if (!m_dao.Buscar(c, m_codEmpresa)) throw EErro(QStringLiteral("CNAE da Filial não cadastrado."));
  // The link test follows the existence test, so a code the branch does not have is reported as
  // missing, not as linked.
  if (m_dao.BuscarVinculado(c, m_codEmpresa))
    throw EErro(QStringLiteral("CNAE da Filial já vinculado a uma NF-e, impossível excluir."));
  m_dao.Excluir(c, m_codEmpresa);
  return QStringLiteral("Registro excluído com sucesso.");
}

QString TCnaeFilialBO::FCodigoPrincipal() { return cnaefilial::FCodigoPrincipal(m_dao.Listar(m_codEmpresa).get()); }

void TCnaeFilialBO::PGravaPrincipalNaFilial()
{
  const QString principal = FCodigoPrincipal();
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE FILIAIS SET CODCNAE = :PCnae WHERE CODEMPRESA = :PEmpresa"));
  // Without a principal row the parameter ends up cleared, so a code removed from the list does
  // not linger in the branch's own row.
  if (principal.isEmpty()) {
    q.ParamByName(QStringLiteral("PCnae")).setAsString(QString());
    q.ParamByName(QStringLiteral("PCnae")).Clear();
  } else {
    q.ParamByName(QStringLiteral("PCnae")).setAsString(principal);
  }
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(m_codEmpresa);
  q.ExecSQL();
}

QString TCnaeFilialBO::FInclusaoAutomatica(const QString& codigoDaFilial, QString* aviso)
{
  if (codigoDaFilial.trimmed().isEmpty()) return {};
  const QString c = cnaefilial::FCodigoCnae(codigoDaFilial);
  // Returning here keeps a listed code silent; FIncluir would throw for it. For example, "111301"
  // is padded to "0111301", and if that row exists nothing is written and the result is empty.
  if (m_dao.Buscar(c, m_codEmpresa)) return {};
  return FIncluir(c, true, aviso);
}
