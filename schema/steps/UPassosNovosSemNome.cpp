#include "schema/steps/UPassosNovosSemNome.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"

void PAjustaRelControleEntrEspecifico(TUtilsAtualizaBD& m)
{
  try {
    if (!m.FVerificaExiste(QStringLiteral("USARELCONTROLEENTRESPECIFICO"), QStringLiteral("PARACONTENT"), tvCampo))
      return;
    if (FExisteLinha(m,
                     QStringLiteral("SELECT 1 FROM PARADIVEMP WHERE ID_DESCRICAO = 'UTILIZADAV' AND CAMPOINTEGER = 1"),
                     {}))
      return;
    m.PExecutaSQL(QStringLiteral("UPDATE PARACONTENT SET PARACONTENT.USARELCONTROLEENTRESPECIFICO = '0'"),
                  QStringLiteral("Erro ao atualizar o parâmetro \"USARELCONTROLEENTRESPECIFICO\""), true);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Falha ao tentar atualizar TAB: PARACONTENT."), "Exceção: " + e.mensagem());
  }
}

QString FNomeLimiteClienteVendaUF(const QString& uf, bool obrigaNome, double valor)
{
  return "ATUALIZA LIMITE CLIENTE VENDA " + uf + " " + QString::number(valor, 'g', 15) +
         (obrigaNome ? QStringLiteral(" OBRIGANOME") : QString());
}

void PAtualizaLimiteClienteVendaUF(TUtilsAtualizaBD& m, const QString& uf, bool obrigaNome, double valor, bool grava)
{
  const QString nome = FNomeLimiteClienteVendaUF(uf, obrigaNome, valor);
  try {
    if (!m.FScriptPendente(nome)) return;
    m.PInformaProgresso(nome, 0);
    if (uf.trimmed().isEmpty()) return;
    const TValoresPasso valores = {{"UF", uf},
                                   {"VALOR", QString::number(valor, 'g', 15)},
                                   {"OBRIGA", obrigaNome ? QStringLiteral("1") : QStringLiteral("0")}};
    const QString titulo = QStringLiteral("fbAtualizaDados TAB: LIMITE_CLIENTE_VENDA_UF");
    if (FExisteLinha(m, QStringLiteral("SELECT 1 FROM LIMITE_CLIENTE_VENDA_UF WHERE UF = :UF"), {{"UF", uf}}))
      PExecutaComTitulo(m,
                        QStringLiteral("UPDATE LIMITE_CLIENTE_VENDA_UF SET UF = :UF, VALOR = :VALOR, "
                                       "OBRIGA_NOME = :OBRIGA WHERE UF = :UF"),
                        valores, titulo);
    else
      PExecutaComTitulo(m,
                        QStringLiteral("INSERT INTO LIMITE_CLIENTE_VENDA_UF (UF, VALOR, OBRIGA_NOME) "
                                       "VALUES (:UF, :VALOR, :OBRIGA)"),
                        valores, titulo);
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Script NFCE"), "Exceção: " + e.mensagem());
  }
}

void PIncluiTipoDocOrdemCompra(TUtilsAtualizaBD& m)
{
  try {
    PInsereCodigosFaltantes(m, QStringLiteral("TIPODOC"), QStringLiteral("TIPODOCTO,DESCTIPO"),
                            {{"OC", QStringLiteral("ORDEM COMPRA")}}, false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Falha ao tentar incluir tipo de documento na TIPODOC"), " Exceção: " + e.mensagem());
  }
}
