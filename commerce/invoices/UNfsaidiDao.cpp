/*
 * Turns item rows into objects carrying their branch and product, and sums the discounts of such a
 * list. ListarPorNota builds a condition from an invoice header and hands it to Listar, which runs
 * the query and fills the items row by row. Branches are kept in a map for the length of one list
 * and copied into each item, while the product is searched anew for each row that has a code. The
 * two lookup DAOs are created on first need and stay with this object.
 */
#include "commerce/invoices/UNfsaidiDao.h"
#include "commerce/invoices/UNfsaidc.h"
#include "commerce/invoices/UNfsaidi.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoes.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "params/ULiteralSQL.h"
#include <QRegularExpression>
#include <map>

namespace {

// A branch of its own for each item, as the branch's lookup gave it.
std::unique_ptr<TFiliais> copiaFilial(const TFiliais* f)
{
  // A branch that was not found sits in the caller's map as null, and its items get null as well.
  if (!f) return nullptr;
  auto c = std::make_unique<TFiliais>();
// Expands to one Set and Get pair for each column in the branch's column list, so a column added
// to that list is copied without a change here. City and state are separate objects owned by the
// branch, so they are duplicated after it.
#define ORV_COPIA_FILIAIS(P, C, T, R, N) c->Set##P(f->Get##P());
  ORV_COLUNAS_FILIAIS(ORV_COPIA_FILIAIS)
#undef ORV_COPIA_FILIAIS
  c->SetCidade(f->GetCidade() ? std::make_unique<TCidades>(*f->GetCidade()) : nullptr);
  c->SetUF(f->GetUF() ? std::make_unique<TEstados>(*f->GetUF()) : nullptr);
  return c;
}

} // namespace

double TColNfsaidi::TotalDesconto() const
{
  double total = 0;
  for (int i = 0; i < Count(); ++i) total += Items(i)->GetDescontovlr();
  return total;
}

TNfsaidiDao::TNfsaidiDao(TConexaoBanco* conexao) : FConexao(conexao) {}
TNfsaidiDao::~TNfsaidiDao() = default;

TProdutoDaoImpl& TNfsaidiDao::produtoDao()
{
  if (!FProdutoDao) FProdutoDao = std::make_unique<TProdutoDaoImpl>(FConexao);
  return *FProdutoDao;
}

TFiliaisDao& TNfsaidiDao::filiaisDao()
{
  if (!FFiliaisDao) FFiliaisDao = std::make_unique<TFiliaisDao>(FConexao);
  return *FFiliaisDao;
}

std::unique_ptr<TColNfsaidi> TNfsaidiDao::Listar(const QString& condicao, bool distinto, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  if (distinto) {
    q.SQL().Add(QStringLiteral("SELECT"));
    q.SQL().Add(QStringLiteral("DISTINCT NFSAIDI.*"));
    q.SQL().Add(QStringLiteral("FROM"));
    q.SQL().Add(QStringLiteral("NFSAIDI"));
  } else {
    q.SQL().Add(QStringLiteral(" Select * From Nfsaidi "));
  }
  // With an empty text the query has no condition and reads the whole table.
  if (!condicao.isEmpty()) q.SQL().Add(condicao);
  produtos::vincularValores(q, valores);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColNfsaidi>();
  // The reader and the two column positions are worked out once, after the query is open, instead
  // of by name on each row.
  const mapa::TLeitorModelo leitor(q, TNfsaidi::mapa());
  const int cEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).Index();
  const int cProduto = q.FieldByName(QStringLiteral("CODPROD")).Index();
  // The items of a list are nearly always of one branch: each branch is
  // read once per list.
  std::map<QString, std::unique_ptr<TFiliais>> filiais;
  for (; !q.Eof(); q.Next()) {
    auto item = std::make_unique<TNfsaidi>();
    leitor.carregar(q, *item);
    item->SetSerie(TFuncoes::FConverteSerie(item->GetSerie(), false, false));
    const QString codEmpresa = q.Fields(cEmpresa).AsString().trimmed();
    if (!codEmpresa.isEmpty()) {
      // The result is stored even when it is null, so a missing branch is not searched again for
      // the next items. The key is the trimmed code, which makes codes differing only in outer
      // blanks share one entry.
      auto achada = filiais.find(codEmpresa);
      if (achada == filiais.end()) achada = filiais.emplace(codEmpresa, filiaisDao().BuscaFilial(codEmpresa)).first;
      item->SetFilial(copiaFilial(achada->second.get()));
    }
    const QString codProd = q.Fields(cProduto).AsString().trimmed();
    if (!codProd.isEmpty()) item->SetProduto(produtoDao().BuscarProduto(codProd, {}, true, true, false, false, false));
    lista->Add(std::move(item));
  }
  return lista;
}

std::unique_ptr<TColNfsaidi> TNfsaidiDao::ListarPorNota(const TNfsaidc& nota)
{
  try {
    TValoresParametros valores{{QStringLiteral("CODEMPRESA"), nota.GetCodempresa()},
                               {QStringLiteral("TIPOPEDIDO"), nota.GetTipopedido()},
                               {QStringLiteral("NUMNF"), nota.GetNumnf()}};
    QString condicao = "Where CodEmpresa = " + FParametroTextoSQL(QStringLiteral("CODEMPRESA")) +
                       " AND tipoPedido = " + FParametroTextoSQL(QStringLiteral("TIPOPEDIDO")) +
                       " AND Numnf = " + FParametroTextoSQL(QStringLiteral("NUMNF"));
    if (!nota.GetSerie().trimmed().isEmpty()) {
      // The stored form of the header's series; a numeric one is also stored
      // without its leading zero ("1" is read as "01", and "01" put back
      // would not find it again).
      const QString serie = TFuncoes::FConverteSerie(nota.GetSerie(), true, false);
      QString semZeros = serie;
      // Matches zeros followed by one last digit: "01" gives "1" and "00" gives "0". "A0" and "10"
      // do not match, so both parameters carry the same text and the IN list amounts to a single
      // value.
      static const QRegularExpression numero(QStringLiteral("^0+[0-9]$"));
      if (numero.match(serie).hasMatch()) semZeros = serie.right(1);
      condicao += " and SERIE IN (" + FParametroTextoSQL(QStringLiteral("SERIE")) + ", " +
                  FParametroTextoSQL(QStringLiteral("SERIESEMZEROS")) + ")";
      // These two are added only together with the condition that names them, so the values always
      // agree with the parameters in the text.
      valores.append({QStringLiteral("SERIE"), serie});
      valores.append({QStringLiteral("SERIESEMZEROS"), semZeros});
    }
    return Listar(condicao, false, valores);
  } catch (const EErro& e) {
    // A new EErro is built from the text alone, so a more specific type caught here is lost to the
    // caller. Exceptions not derived from EErro pass by without the prefix.
    throw EErro("\r" + e.mensagem());
  }
}
