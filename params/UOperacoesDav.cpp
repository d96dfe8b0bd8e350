// The DAV parameters of a branch with their sub-tables, and the reads of the
// sub-tables that do not follow the common pattern.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "params/UConfigBalanca.h"
#include "params/UConfigBalancaDAO.h"
#include "params/UFormapagtodav.h"
#include "params/UFormapagtodavDaoImpl.h"
#include "params/UFormapgtoavistanodav.h"
#include "params/UFormapgtoavistanodavDao.h"
#include "params/ULiteralSQL.h"
#include "params/UModelorelatoriodav.h"
#include "params/UModelorelatoriodavDaoImpl.h"
#include "params/UOrdempesquisaproduto.h"
#include "params/UOrdempesquisaprodutoDaoImpl.h"
#include "params/UParambalancadav.h"
#include "params/UParambalancadavDao.h"
#include "params/UParamdav.h"
#include "params/UParamdavDao.h"
#include "params/UPararentabilidade.h"
#include "params/UPararentabilidadeDao.h"
#include "params/UPrazoscontraentrega.h"
#include "params/UPrazoscontraentregaDao.h"
#include "params/UTipodoctocontasreceberdav.h"
#include "params/UTipodoctocontasreceberdavDao.h"
#include "params/UUsuarioalteraprecodav.h"
#include "params/UUsuarioalteraprecodavDaoImpl.h"

// Stores the payment forms and derives from them whether the DAV uses any. One enabled form is
// enough: all at "N" except GetCartao at "S" gives true. With null the method returns before the
// flag, which keeps its earlier value.
void TParamdav::SetFormaPagtoDav(std::shared_ptr<TFormapagtodav> v)
{
  FFormaPagtoDav = std::move(v);
  const TFormapagtodav* f = FFormaPagtoDav.get();
  if (!f) return;
  const QString s = QStringLiteral("S");
  // The test is exact, so a lower-case "s" does not count. GetCarteiraDigital is a number, unlike
  // the text flags, and is enabled by 1.
  FUsaFormaPagtoDav = f->GetDinheiro() == s || f->GetCheque() == s || f->GetReceber() == s || f->GetConvenio() == s ||
                      f->GetTicket() == s || f->GetCartao() == s || f->GetFinanceira() == s || f->GetCreditos() == s ||
                      f->GetDepositos() == s || f->GetCarteiraDigital() == 1;
}

// Reads the main row first and then hangs each sub-table on it. Without a main row nothing else is
// read and the result is null. Errors of these reads are not caught here, so one failure gives up
// the whole record, except in the search order, whose Listar turns an EErro into null.
std::unique_ptr<TParamdav> TParamdavDao::Buscar(const QString& codEmpresa)
{
  auto m = buscarComo<TParamdav>("CODEMPRESA = " + FParametroTextoSQL(QStringLiteral("CODEMPRESA")),
                                 {{QStringLiteral("CODEMPRESA"), codEmpresa}});
  if (!m) return nullptr;
  // The sub-tables are searched with the code stored in the row just read, not with the argument.
  const QString filial = m->GetCodempresa();
  // This table is read without a branch, so all branches get the same record.
  m->SetParaRentabilidade(TPararentabilidadeDao(FConexao).Buscar());
  m->SetParamBalancaDav(TParambalancadavDao(FConexao).Buscar(filial));
  // This setter also computes FUsaFormaPagtoDav, so the flag follows from the forms of this
  // branch.
  m->SetFormaPagtoDav(TFormapagtodavDaoImpl(FConexao).Buscar(filial));
  m->SetFormaPgtoAVistaNoDav(TFormapgtoavistanodavDao(FConexao).Buscar(filial));
  m->SetModelosRelatorio(TModelorelatoriodavDaoImpl(FConexao).Listar(filial));
  m->SetUsuariosAlteraPreco(TUsuarioalteraprecodavDaoImpl(FConexao).Listar(filial));
  m->SetTipoDoctoContasReceber(TTipodoctocontasreceberdavDao(FConexao).Buscar(filial));
  m->SetOrdensPesquisaProduto(TOrdempesquisaprodutoDaoImpl(FConexao).Listar(filial));
  // This table and CONFIGBALANCA may be absent from a database. Selecting from a missing table
  // would fail and lose the whole record, so each is read only after the check, and otherwise its
  // setter is not called.
  if (TFuncoesBD::FExisteTabela(FConexao, QStringLiteral("PRAZOSCONTRAENTREGA")))
    m->SetPrazosContraEntrega(TPrazoscontraentregaDao(FConexao).Listar(filial));
  if (TFuncoesBD::FExisteTabela(FConexao, QStringLiteral("CONFIGBALANCA")))
    m->SetConfigBalanca(TConfigBalancaDAO(FConexao).Buscar(filial));
  return m;
}

std::unique_ptr<TPararentabilidade> TPararentabilidadeDao::Buscar(const QString& condicao)
{
  TConsulta q(FConexao);
  // The always-true 1=1 lets the condition be a plain continuation: it must start with And (or
  // Order By), not with Where. Only the first row found becomes the model.
  QString sql = QStringLiteral(" Select * From Pararentabilidade Where 1=1 ");
  if (!condicao.trimmed().isEmpty()) sql += "\n" + condicao;
  q.setSQL(sql);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return criarModelo(q);
}

// Null means either that the branch has no order or that the read failed with an EErro; callers
// cannot tell the two apart. Rows come in ascending ORDEMPESQ.
std::unique_ptr<TColOrdempesquisaproduto> TOrdempesquisaprodutoDaoImpl::Listar(const QString& codEmpresa)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT * FROM ORDEMPESQUISAPRODUTO WHERE CODEMPRESA = :CodEmpresa ORDER BY ORDEMPESQ"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
    q.Open();
    if (q.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColOrdempesquisaproduto>();
    for (; !q.Eof(); q.Next()) lista->Add(criarModelo(q));
    return lista;
  } catch (const EErro&) {
    return nullptr; // the lookup then searches without a configured order
  }
}

namespace {

// The rows of an open query as payment terms; none when there is none.
std::unique_ptr<TColPrazoscontraentrega> listaDePrazos(TConsulta& q)
{
  // Opens the query itself, so the caller must have set the text and bound its parameters before,
  // and must not open it.
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColPrazoscontraentrega>();
  for (; !q.Eof(); q.Next()) lista->Add(TPrazoscontraentregaDao::criarModelo(q));
  return lista;
}

} // namespace

std::unique_ptr<TColPrazoscontraentrega> TPrazoscontraentregaDao::Listar(const QString& codEmpresa)
{
  // A blank branch gives null without touching the database.
  if (codEmpresa.trimmed().isEmpty()) return nullptr;
  TConsulta q(FConexao);
  // Order By 1,2 sorts by the first two columns of the table, because the select list is *.
  // Changing that list or the column order of the table changes the sorting.
  q.setSQL(" Select * From Prazoscontraentrega \nWhere Codempresa = " + FParametroTextoSQL(QStringLiteral("Codempresa")) +
           "\nOrder By 1,2");
  q.ParamByName(QStringLiteral("Codempresa")).setAsString(codEmpresa);
  return listaDePrazos(q);
}

// Here the condition follows the table name directly, so it needs its own Where and, if the order
// matters, its own Order By. An empty one returns the terms of every branch.
std::unique_ptr<TColPrazoscontraentrega> TPrazoscontraentregaDao::ListarPorCondicao(const QString& condicao)
{
  TConsulta q(FConexao);
  q.setSQL(" Select * From Prazoscontraentrega \n" + condicao);
  return listaDePrazos(q);
}

// Null for a blank branch, which is not looked up at all.
std::unique_ptr<TConfigBalanca> TConfigBalancaDAO::Buscar(const QString& codEmpresa)
{
  if (codEmpresa.trimmed().isEmpty()) return nullptr;
  return buscarComo<TConfigBalanca>("Where Codempresa = " + FParametroTextoSQL(QStringLiteral("Codempresa")),
                                    {{QStringLiteral("Codempresa"), codEmpresa}});
}

// Compares with the outer blanks removed on both sides, so a stored "01 " matches "01". Upper and
// lower case still differ. An empty list gives false.
bool TColUsuarioalteraprecodav::ExisteUsuario(const QString& codEmpresa, const QString& usuario) const
{
  const QString filial = codEmpresa.trimmed(), nome = usuario.trimmed();
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->GetCodempresa().trimmed() == filial && Items(i)->GetUsuario().trimmed() == nome) return true;
  return false;
}

// Unlike a lookup that answers null, a bad position raises EErro. Valid positions run from 0 to
// Count() - 1: with 3 items, 2 is the last one and 3 throws, and an empty list throws for every
// position.
TOrdempesquisaproduto* TColOrdempesquisaproduto::GetItem(int indice) const
{
  if (indice < 0 || indice >= Count())
    throw EErro(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
  return Items(indice);
}
