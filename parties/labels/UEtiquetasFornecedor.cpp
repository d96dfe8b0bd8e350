/*
 * Connects the label hooks of the supplier selection to the stored layouts, the data module and
 * the layout editor, reading layouts under owner letter "F". PPreencheGanchosLayoutFornecedor
 * assigns lambdas that capture nothing, so the hooks hold no reference to anything local to that
 * call.
 */
#include "parties/labels/UEtiquetasFornecedor.h"

#include "core/bd/UConexoesPrograma.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/labels/UFDMPesquisa.h"
#include "parties/labels/UFTabEtqConfigCliFor.h"
#include "reporting/labels/UComandoEtiqueta.h"
#include "reporting/labels/UConfigEtiqueta.h"

namespace {

TConexaoBanco* etf_conexao(TConexaoBanco* cn) { return cn ? cn : TConexoesPrograma::get()->CnOrvalis(); }

} // namespace

QList<QPair<QString, QString>> FLayoutsEtiquetaFornecedor(TConexaoBanco* cn)
{
  return TConfigEtiquetaDao::FListaEtiquetas(etf_conexao(cn), QStringLiteral("F"));
}

bool FLayoutEtiquetaFornecedorConfigurado(const QString& codEtiq, TConexaoBanco* cn)
{
  if (codEtiq.trimmed().isEmpty()) return false;
  const auto e = TConfigEtiquetaDao::FLeEtiqueta(etf_conexao(cn), codEtiq, QStringLiteral("F"));
  // A layout that is not found stops at e, before its command is read.
  return e && TComandoEtiqueta::FQuantidadeColunas(e->Comando) > 0;
}

void PConfiguraLayoutEtiquetaFornecedor(const QString& codEtiq)
{
  TFTabEtqConfigCliFor::PAbre(1, codEtiq);
}

void PPreencheGanchosLayoutFornecedor(TGanchosEtiquetaFornecedor& ganchos)
{
  // Called without a connection, so CnOrvalis is looked up when the hook runs, not when it is
  // assigned.
  ganchos.Layouts = [] { return FLayoutsEtiquetaFornecedor(); };
  ganchos.ExisteLayout = [](const QString& cod) {
    TFDMPesquisa dm;
    return dm.FExisteEtiqueta(cod, QStringLiteral("F"));
  };
  ganchos.LayoutConfigurado = [](const QString& cod) { return FLayoutEtiquetaFornecedorConfigurado(cod); };
  ganchos.ConfiguraLayout = [](const QString& cod) { PConfiguraLayoutEtiquetaFornecedor(cod); };
}
