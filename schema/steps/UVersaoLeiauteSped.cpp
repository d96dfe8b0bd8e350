#include "schema/steps/UVersaoLeiauteSped.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"

void PIncluiVersaoLeiauteSped(TUtilsAtualizaBD& m, int tipoArquivo, int leiaute, const QDate& dataInicial,
                              const QDate& dataFinal, bool fechaAnterior)
{
  const QString tipo = QString::number(tipoArquivo);
  const QString versao = QString::number(leiaute);
  const QString inicio = dataInicial.toString(Qt::ISODate);
  try {
    // Type and layout are compared each on its own column: joined as one
    // text, type 1 layout 18 and type 11 layout 8 would be the same key.
    if (FExisteLinha(m,
                     QStringLiteral("SELECT 1 FROM VERSAO_LEIAUTE_SPED WHERE TIPO_ARQUIVO = :TIPO AND "
                                    "LEIAUTE_SPED = :LEIAUTE"),
                     {{"TIPO", tipo}, {"LEIAUTE", versao}}))
      return;
    if (fechaAnterior && leiaute - 1 > 0)
      PExecutaComTitulo(m,
                        QStringLiteral("UPDATE VERSAO_LEIAUTE_SPED SET DATA_FINAL = :DATA WHERE "
                                       "VERSAO_LEIAUTE_SPED.LEIAUTE_SPED = :LEIAUTE AND "
                                       "VERSAO_LEIAUTE_SPED.TIPO_ARQUIVO = :TIPO"),
                        {{"DATA", inicio}, {"LEIAUTE", QString::number(leiaute - 1)}, {"TIPO", tipo}},
                        "Erro alterar VERSAO_LEIAUTE_SPED " + QString::number(leiaute - 1));
    PExecutaComTitulo(m,
                      QStringLiteral("INSERT INTO VERSAO_LEIAUTE_SPED (TIPO_ARQUIVO, DATA_INICIAL, DATA_FINAL, "
                                     "LEIAUTE_SPED) VALUES (:TIPO, :INICIO, :FIM, :LEIAUTE)"),
                      {{"TIPO", tipo}, {"INICIO", inicio}, {"FIM", dataFinal.toString(Qt::ISODate)}, {"LEIAUTE", versao}},
                      "Erro inserir VERSAO_LEIAUTE_SPED " + versao);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Atualiza Versao Leiaute Sped"), "Exceção: " + e.mensagem());
  }
}
