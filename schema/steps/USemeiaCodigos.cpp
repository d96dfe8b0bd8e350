#include "schema/steps/USemeiaCodigos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include <QSet>

void PIncluiCodigosFaltantes(TUtilsAtualizaBD& m, const QString& tabela, const QString& colunaCodigo,
                             const QString& colunaDescricao, const QList<QPair<QString, QString>>& linhas)
{
  try {
    if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
    m.PIniciaTransacao(1);
    TConsulta existentes(m.conexao());
    existentes.setSQL("SELECT " + colunaCodigo + " FROM " + tabela);
    existentes.Open();
    QSet<QString> codigos;
    for (existentes.First(); !existentes.Eof(); existentes.Next())
      codigos.insert(existentes.Fields(0).AsString().trimmed());
    existentes.Close();
    TConsulta insere(m.conexao());
    insere.setSQL("INSERT INTO " + tabela + " (" + colunaCodigo + ", " + colunaDescricao +
                  ") VALUES (:PCODIGO, :PDESCRICAO)");
    for (const auto& [codigo, descricao] : linhas) {
      if (codigos.contains(codigo)) continue;
      insere.ParamByName(QStringLiteral("PCODIGO")).setAsString(codigo);
      insere.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(descricao);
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
