#include "schema/steps/UApoioPassosNovos.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"

void PInsereParaDivSeFaltar(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const QString& valor)
{
  // PAtualizaParaDiv without overwriting is exactly "insert when missing".
  m.PAtualizaParaDiv(chave, tipo, valor, false);
}

void PExecutaComValoresRelatando(TUtilsAtualizaBD& m, const QString& sql,
                                 const QList<std::pair<QString, QString>>& parametros, const QString& titulo)
{
  try {
    PExecutaComValores(m, sql, parametros);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
}

void PInsereCodigosFaltantes(TUtilsAtualizaBD& m, const QString& tabela, const QString& colunas,
                             std::initializer_list<TLinhaCodigoPasso> linhas, bool codigoNumerico)
{
  const QString colunaCodigo = colunas.section(',', 0, 0).trimmed();
  for (const auto& l : linhas) {
    const QString codigo = QString::fromLatin1(l.codigo);
    if (m.FVerificaExiste(colunaCodigo, tabela, tvValor, codigo)) continue;
    QString valores = (codigoNumerico ? QString::number(codigo.toInt()) : TUtilsAtualizaBD::QuotedStr(codigo)) + "," +
                      TUtilsAtualizaBD::QuotedStr(l.descricao);
    if (l.terceiro) valores += "," + TUtilsAtualizaBD::QuotedStr(QString::fromUtf8(l.terceiro));
    m.fbAtualizaDados(QStringLiteral("I"), tabela, colunas, valores);
  }
}
