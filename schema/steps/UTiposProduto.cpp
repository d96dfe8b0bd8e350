#include "schema/steps/UTiposProduto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <QSet>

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
  // A failure rolls back every row of this run and does not stop the update;
  // the next update tries again.
  try {
    if (!m.FVerificaExiste({}, QStringLiteral("TIPODEPRODUTO"), tvTabela)) return;
    m.PIniciaTransacao(1);
    TConsulta existentes(m.conexao());
    existentes.setSQL(QStringLiteral("SELECT CODTIPOPRODUTO FROM TIPODEPRODUTO"));
    existentes.Open();
    QSet<QString> codigos;
    for (existentes.First(); !existentes.Eof(); existentes.Next())
      codigos.insert(existentes.Fields(0).AsString().trimmed());
    existentes.Close();
    TConsulta insere(m.conexao());
    insere.setSQL(QStringLiteral("INSERT INTO TIPODEPRODUTO (CODTIPOPRODUTO, DESCRICAO) VALUES (:PCODIGO, :PDESCRICAO)"));
    for (const auto& tipo : kTiposProduto) {
      const QString codigo = QString::fromLatin1(tipo[0]);
      if (codigos.contains(codigo)) continue;
      insere.ParamByName(QStringLiteral("PCODIGO")).setAsString(codigo);
      insere.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(QString::fromUtf8(tipo[1]));
      insere.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try {
      m.PCancelaTransacao(1);
    } catch (const EErro&) {
    }
  }
}
