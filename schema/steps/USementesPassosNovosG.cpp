#include "schema/steps/USementesPassosNovosG.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"

void PInsereParaDivEmpFiliais(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const QString& coluna,
                              const QString& valor, const QString& legenda, const QString& utilizaPainelRegras,
                              const QString& filial)
{
  for (const QString& f : FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS"), '|')) {
    if (!filial.isEmpty() && f != filial) continue;
    if (m.FVerificaExiste(QStringLiteral("ID_CODEMPRESA||ID_DESCRICAO"), QStringLiteral("PARADIVEMP"), tvValor, f + chave))
      continue;
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARADIVEMP"),
                      "ID_CODEMPRESA,ID_DESCRICAO,TIPO," + coluna + ",LEGENDA,UTILIZA_PAINEL_REGRAS",
                      QStringList({TUtilsAtualizaBD::QuotedStr(f), TUtilsAtualizaBD::QuotedStr(chave),
                                   TUtilsAtualizaBD::QuotedStr(tipo), TUtilsAtualizaBD::QuotedStr(valor),
                                   TUtilsAtualizaBD::QuotedStr(legenda),
                                   TUtilsAtualizaBD::QuotedStr(utilizaPainelRegras)})
                        .join(','));
  }
}

void PInsereDavRelatorio(TUtilsAtualizaBD& m, int codigo, const QString& descricao, int personalizado)
{
  try {
    for (const QString& f : FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS"), '|'))
      PExecutaComValores(m,
                         QStringLiteral("UPDATE OR INSERT INTO DAV_RELATORIOS (CODMODELOREL, CODEMPRESA, DESCRICAO, "
                                        "PERSONALIZADODAV, PERSONALIZADOORCAMENTO) VALUES (:CODMODELOREL, "
                                        ":CODEMPRESA, :DESCRICAO, :PERSONALIZADO, :PERSONALIZADO2) MATCHING "
                                        "(CODMODELOREL, CODEMPRESA)"),
                         {{QStringLiteral("CODMODELOREL"), QString::number(codigo)},
                          {QStringLiteral("CODEMPRESA"), f},
                          {QStringLiteral("DESCRICAO"), descricao},
                          {QStringLiteral("PERSONALIZADO"), QString::number(personalizado)},
                          {QStringLiteral("PERSONALIZADO2"), QString::number(personalizado)}});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao inserir Dav_Relatorios"), "Exceção: " + e.mensagem());
  }
}
