#include "schema/steps/UPassosGtinOrdemCompra.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/USementesPassosNovos.h"

const QString kPassoNotasSubstituidas = QStringLiteral("ATUALIZANDO NOTAS SUBSTITUIDAS CANC.");
const QString kPassoEnviarGtin = QStringLiteral("ATUALIZANDO ENVIARGTIN");
const QString kPassoTriggerAtuaLocItensA = QStringLiteral("ATUALIZANDO TRIGGER ATUALOCITENS_A");
const QString kPassoBlvdPrCus = QStringLiteral("ATUALIZANDO PARAFAT BLVDPRCUS");
const QString kPassoTriggerAtuaLocItensE = QStringLiteral("ATUALIZANDO TRIGGER ATUALOCITENS_E");

namespace {

// Which bar codes of a product the branches send as its GTIN.
struct TGtinUsados {
  bool fabricante = false; // PRODUTO.REFFABRICANTE
  bool referencia = false; // PRODUTO.REFERENCIA
  bool unidade = false;    // PRODUNID.CODBARRA
  bool grade = false;      // PRODGRADE.CODBARRA
};

// The first row of a per-branch parameter table, as column -> value.
bool gtin_linhaFilial(TUtilsAtualizaBD& m, const QString& sql, const QString& filial, const QStringList& colunas,
                      QStringList& valores)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  q.Open();
  if (q.IsEmpty()) return false;
  valores.clear();
  for (const QString& c : colunas) valores << q.FieldByName(c).AsString();
  q.Close();
  return true;
}

TGtinUsados gtin_usados(TUtilsAtualizaBD& m, const QStringList& filiais)
{
  TGtinUsados u;
  for (const QString& f : filiais) {
    QStringList v;
    if (gtin_linhaFilial(m, QStringLiteral("SELECT * FROM PARANFE WHERE PARANFE.CODEMPRESA = :PCODEMPRESA "), f,
                         {"TIPOAMBIENTE", "USARREFFABRICANTE", "USARREFGRADE", "USARREFUNIDADE"}, v) &&
        !v[0].trimmed().isEmpty()) {
      if (v[1] == QLatin1String("S")) u.fabricante = true;
      else if (v[2] == QLatin1String("S")) u.grade = true;
      else if (v[3].trimmed() == QLatin1String("1")) u.referencia = u.unidade = true;
      else u.referencia = true;
    }
    if (gtin_linhaFilial(m, QStringLiteral("SELECT * FROM PARANFCE WHERE PARANFCE.CODEMPRESA = :PCODEMPRESA "), f,
                         {"TIPOAMBIENTE"}, v) &&
        !v[0].trimmed().isEmpty() &&
        gtin_linhaFilial(m, QStringLiteral("SELECT * FROM PARAMECF WHERE PARAMECF.CODEMPRESA = :PCODEMPRESA "), f,
                         {"IMPRIMEREFERENCIA"}, v)) {
      if (v[0].trimmed() == QLatin1String("F")) u.fabricante = true;
      else u.referencia = true;
    }
  }
  return u;
}

// A bar code the authorities refuse: not empty, and a prefix other than the
// national 789 or 790 or a length other than 8, 12, 13 or 14.
QString gtin_codigoInvalido(const QString& coluna)
{
  return QStringLiteral("COALESCE(%1,'') <> '' AND ((SUBSTRING(%1 FROM 1 FOR 3) <> '789' AND SUBSTRING(%1 FROM 1 FOR "
                        "3) <> '790') OR CHAR_LENGTH(%1) NOT IN (8,12,13,14))")
    .arg(coluna);
}

void gtin_naoEnviar(TUtilsAtualizaBD& m, const QString& condicao)
{
  PExecutaComValores(m, "UPDATE PRODUTO SET PRODUTO.ENVIARGTIN = 0 WHERE " + condicao, {});
}

void gtin_naoEnviarPorTabela(TUtilsAtualizaBD& m, const QString& tabela)
{
  gtin_naoEnviar(m, "EXISTS (SELECT 1 FROM " + tabela + " WHERE " + tabela + ".CODPROD = PRODUTO.CODPROD AND " +
                      gtin_codigoInvalido(tabela + ".CODBARRA") + ")");
}

void gtin_mensagens(TUtilsAtualizaBD& m)
{
  m.PInformaProgresso(QStringLiteral("Atualizando Mensagens NFe"), 0);
  const QString semGtin = QString::fromUtf8(
    "O cadastro do produto está sem a informação de referência de produto (código de barras), favor %1 o cadastro ou "
    "ativar a regra de envio \"SEM GTIN\" no Painel de Ativação de Regras, em \"Cadastros >> Parâmetros >> Painel de "
    "Ativação de Regras\"");
  const QString ccg = QString::fromUtf8("O produto possui NCM e CFOP que exige que seja utilizado uma referência de "
                                        "produto válido (código de barras). Verifique com o seu contador qual a %1 "
                                        "adequada para esse item.");
  const QString prefixo = QString::fromUtf8("O produto possui uma %1 de produto (código de barras) com o prefixo (3 "
                                            "primeiros dígitos) inválidos, ou seja, não constam na tabela oficial do "
                                            "GS1. Faça a correção no cadastro do produto.");
  const struct {
    const char* codigo;
    const char* regra;
    QString mensagem;
  } linhas[] = {
    {"890", "GTIN inexistente no Cadastro Centralizado de GTIN (CCG)", ccg.arg(QString::fromUtf8("referência"))},
    {"888", "GTIN da unidade tributável (cEANTrib) sem informação", semGtin.arg(QStringLiteral("ajustar"))},
    {"884", "GTIN da unidade tributável com prefixo inválido", prefixo.arg(QString::fromUtf8("referência"))},
    {"894", "GTIN da unidade tributável inexistente no Cadastro Centralizado de GTIN (CCG)",
     ccg.arg(QStringLiteral("referencia"))},
    {"883", "GTIN sem informação", semGtin.arg(QStringLiteral("corrigir"))},
    {"882", " GTIN com prefixo inválido", prefixo.arg(QStringLiteral("referencia"))},
  };
  for (const auto& l : linhas)
    PAtualizaMensagemNFe(m, QString::fromLatin1(l.codigo), QStringLiteral("SEFAZ"), QString::fromUtf8(l.regra),
                         l.mensagem);
}

QStringList gtin_filiaisAtivas(TUtilsAtualizaBD& m)
{
  return FLinhasDoPasso(
    m, QStringLiteral(" SELECT FILIAIS.CODEMPRESA FROM FILIAIS  WHERE COALESCE(FILIAIS.FILIALATIVA,'') = 'S' "), '|');
}

void gtin_corpo(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(QString::fromUtf8("Atualiza configuração Enviar GTIN para NFe"), 0);
  const QStringList filiais = gtin_filiaisAtivas(m);
  // No active branch yet: the step waits for one.
  if (filiais.isEmpty()) return;
  const TGtinUsados u = gtin_usados(m, filiais);
  const int errosAntes = m.FQuantidadeErros();
  if (u.fabricante) gtin_naoEnviar(m, gtin_codigoInvalido(QStringLiteral("PRODUTO.REFFABRICANTE")));
  if (u.referencia) gtin_naoEnviar(m, gtin_codigoInvalido(QStringLiteral("PRODUTO.REFERENCIA")));
  if (u.unidade) gtin_naoEnviarPorTabela(m, QStringLiteral("PRODUNID"));
  if (u.grade) gtin_naoEnviarPorTabela(m, QStringLiteral("PRODGRADE"));
  gtin_mensagens(m);
  // A message that failed has been reported: the step runs again next time
  // (clearing the flag once more changes nothing).
  if (m.FQuantidadeErros() > errosAntes) return;
  m.PGravaScript(nome, grava);
}

// The order of the item's invoice and the item of that order, as the two
// purchase-order triggers find them.
const char* const kOrdemDoItem =
  "  MNUMEROOC = NULL;\r"
  "  SELECT NFENTRC.NUMEROOC FROM NFENTRC\r"
  "   WHERE NFENTRC.CODEMPRESA = OLD.CODEMPRESA AND NFENTRC.NUMERONF = OLD.NUMERONF\r"
  "     AND NFENTRC.CODFORNEC = OLD.CODFORNEC\r"
  "    INTO :MNUMEROOC;\r";
const char* const kItemDaOrdem =
  " WHERE OCITENS.NUMEROOC = :MNUMEROOC AND OCITENS.CODEMPRESA = OLD.CODEMPRESA\r"
  "   AND OCITENS.CODITEM = OLD.CODPROD AND OCITENS.CODGRADE = OLD.CODGRADE";

QString oc_corpoAlteracao()
{
  // The order number is read in its column's full width.
  return QStringLiteral("DECLARE VARIABLE MNUMEROOC VARCHAR(10);\r"
                        "DECLARE VARIABLE MENTREGUE DOUBLE PRECISION;\r"
                        "BEGIN\r"
                        "  IF (NEW.QTDUNIDSAIDA IS DISTINCT FROM OLD.QTDUNIDSAIDA) THEN\r"
                        "  BEGIN\r") +
         QString::fromLatin1(kOrdemDoItem) +
         QStringLiteral("    IF (COALESCE(MNUMEROOC, '') <> '') THEN\r"
                        "    BEGIN\r"
                        "      MENTREGUE = NULL;\r"
                        "      SELECT FIRST 1 OCITENS.QUANTENTREGUE FROM OCITENS\r") +
         QString::fromLatin1(kItemDaOrdem) +
         QStringLiteral("\r        INTO :MENTREGUE;\r"
                        "      UPDATE OCITENS SET OCITENS.QUANTENTREGUE = COALESCE(:MENTREGUE, 0) + "
                        "(COALESCE(NEW.QTDUNIDSAIDA, 0) - COALESCE(OLD.QTDUNIDSAIDA, 0))\r") +
         QString::fromLatin1(kItemDaOrdem) +
         QStringLiteral(";\r"
                        "    END\r"
                        "  END\r"
                        "END");
}

QString oc_corpoExclusao()
{
  // A deleted item never leaves the order item with less than nothing
  // delivered.
  return QStringLiteral("DECLARE VARIABLE MNUMEROOC VARCHAR(10);\r"
                        "DECLARE VARIABLE MENTREGUE DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE MENTRENULL DOUBLE PRECISION;\r"
                        "BEGIN\r") +
         QString::fromLatin1(kOrdemDoItem) +
         QStringLiteral("  IF (COALESCE(MNUMEROOC, '') <> '') THEN\r"
                        "  BEGIN\r"
                        "    MENTREGUE = NULL;\r"
                        "    SELECT FIRST 1 OCITENS.QUANTENTREGUE FROM OCITENS\r") +
         QString::fromLatin1(kItemDaOrdem) +
         QStringLiteral("\r      INTO :MENTREGUE;\r"
                        "    UPDATE OCITENS SET OCITENS.QUANTENTREGUE = COALESCE(:MENTREGUE, 0) - "
                        "COALESCE(OLD.QTDUNIDSAIDA, 0)\r") +
         QString::fromLatin1(kItemDaOrdem) +
         QStringLiteral(";\r"
                        "    MENTRENULL = NULL;\r"
                        "    SELECT FIRST 1 OCITENS.QUANTENTREGUE FROM OCITENS\r") +
         QString::fromLatin1(kItemDaOrdem) +
         QStringLiteral("\r      INTO :MENTRENULL;\r"
                        "    IF (MENTRENULL < 0) THEN\r"
                        "      UPDATE OCITENS SET OCITENS.QUANTENTREGUE = 0\r") +
         QString::fromLatin1(kItemDaOrdem) +
         QStringLiteral(" AND OCITENS.QUANTENTREGUE < 0;\r"
                        "  END\r"
                        "END");
}

void oc_trigger(TUtilsAtualizaBD& m, const QString& nome, bool grava, const QString& trigger, int tipo,
                const QString& corpo)
{
  m.PInformaProgresso(nome, 0);
  try {
    m.fbAtualizaTrigger(QStringLiteral("NFENTRI"), trigger, tipo, corpo);
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro("Script atualizando trigger " + trigger, "Exceção: " + e.mensagem());
  }
}

} // namespace

void PAtualizaNotasSubstituidas(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  try {
    // A note never marked (NULL) is marked as well.
    PExecutaComValores(m,
                      QStringLiteral("UPDATE NFSAIDC NC SET NC.NOTASUBSTITUIDA = 1 WHERE EXISTS (SELECT CM.NUMNFCE FROM "
                                     "COMPLNFCE CM WHERE CM.NUMNFCE = NC.NUMNF AND CM.SERIE = NC.SERIE AND "
                                     "CM.CODEMPRESA = NC.CODEMPRESA AND CM.MOTIVOCANC = :PMOTIVO) AND NC.CANCELADO = "
                                     "'S' AND COALESCE(NC.NOTASUBSTITUIDA, 0) <> 1"),
                      {{QStringLiteral("PMOTIVO"),
                        QString::fromUtf8("NOTA EM CONTINGÊNCIA CANCELADA AUTOMATICAMENTE POR SUBSTITUIÇÃO")}});
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(); } catch (const EErro&) {}
    m.PReportaErro(nome, " Exceção: " + e.mensagem());
  }
}

void PAtualizaEnviarGtin(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  const QString titulo = QString::fromUtf8("Houve um erro ao executar ao atualizar a configuração Enviar GTIN para NFe");
  try {
    m.PAtivaTriggers(QStringLiteral("PRODUTO"), false);
    gtin_corpo(m, nome, grava);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(); } catch (const EErro&) {}
    m.PReportaErro(titulo, " Exceção: " + e.mensagem());
  }
  // The product triggers are switched on again whatever happened.
  try {
    m.PAtivaTriggers(QStringLiteral("PRODUTO"), true);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, " Exceção: " + e.mensagem());
  }
}

void PAtualizaTriggerAtuaLocItensA(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  oc_trigger(m, nome, grava, QStringLiteral("ATUALOCITENS_A"), ttBeforeUpdate, oc_corpoAlteracao());
}

void PAtualizaBlvdPrCus(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  try {
    m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT                  SET PARAFAT.BLVDPRCUS = 'P'   WHERE "
                                 "PARAFAT.BLVDPRCUS = 'S' "),
                  QString::fromUtf8("Erro ao atualizar o parâmetro BLVDPRCUS"), false);
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Script UPDATE PARAFAT campo BLVDPRCUS"), "Exceção: " + e.mensagem());
  }
}

void PAtualizaTriggerAtuaLocItensE(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  oc_trigger(m, nome, grava, QStringLiteral("ATUALOCITENS_E"), ttBeforeDelete, oc_corpoExclusao());
}
