#include "schema/steps/UTiposProduto.h"
#include "schema/steps/USemeiaCodigos.h"
#include "schema/UAtualizacaoBaseDados.h"

namespace {

const char* const kTiposProduto[][2] = {
  {"00", "Mercadoria para Revenda"}, {"01", "Matéria-Prima"},          {"02", "Embalagem"},
  {"03", "Produto em Processo"},     {"04", "Produto Acabado"},        {"05", "Subproduto"},
  {"06", "Produto Intermediário"},   {"07", "Material de Uso e Consumo"}, {"08", "Ativo Imobilizado"},
  {"09", "Serviços"},                {"10", "Outros insumos"},         {"99", "Outras"}};

} // namespace

void PIncluiTiposDeProduto(TAtualizacaoBaseDados& m, const QString&, bool) { PIncluiTiposDeProdutoFaltantes(m); }

void PIncluiTiposDeProdutoFaltantes(TUtilsAtualizaBD& m)
{
  QList<QPair<QString, QString>> linhas;
  for (const auto& tipo : kTiposProduto) linhas.append({QString::fromLatin1(tipo[0]), QString::fromUtf8(tipo[1])});
  PIncluiCodigosFaltantes(m, QStringLiteral("TIPODEPRODUTO"), QStringLiteral("CODTIPOPRODUTO"),
                          QStringLiteral("DESCRICAO"), linhas);
}
