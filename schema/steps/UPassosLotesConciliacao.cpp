#include "schema/steps/UPassosLotesConciliacao.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UIdentidadeTabela.h"

const QString kPassoTextoNaoCobrancaFcp = QStringLiteral("TEXTODENAOCOBRANCAFCP");
const QString kPassoConciliacao = QStringLiteral("ATUALIZANDO CONCILIACAO");
const QString kPassoTriggerLoteMovBaixa = QStringLiteral("ATUALIZANDO TRIGGER LOTEMOVBAIXA");
const QString kPassoNegativacao = QStringLiteral("ATUALIZANDO SCRIPT SPC E SERASA");
const QString kPassoTriggersLotes = QStringLiteral("ATUALIZANDO TRIGGERS LOTES");
const QString kPassoTriggersLotesMovBaixa = QStringLiteral("ATUALIZANDO TRIGGERS LOTES LOTEMOVBAIXA");

namespace {

// Declarations and the branch's use of the sales document, for a movement
// seen as `reg` (NEW or OLD).
QString lmb_inicio(const QString& reg, bool revisado)
{
  return QStringLiteral("DECLARE VARIABLE VRESTO DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VUSADAV INTEGER;\r"
                        "DECLARE VARIABLE VPORID INTEGER;\r"
                        "DECLARE VARIABLE VLIVRE DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VBAIXA DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VCHAVE CHAR(8) CHARACTER SET OCTETS;\r"
                        "BEGIN\r"
                        "  VUSADAV = NULL;\r"
                        "  SELECT FIRST 1 COALESCE(CAMPOINTEGER, 0) FROM PARADIVEMP WHERE ID_CODEMPRESA = %1.CODEMPRESA "
                        "AND ID_DESCRICAO = 'UTILIZADAV' INTO :VUSADAV;\r"
                        "  VUSADAV = COALESCE(VUSADAV, 0);\r"
                        "  VPORID = 0;\r"
                        "  IF ((VUSADAV > 0%2) OR (COALESCE(%1.ID_LOTE, 0) > 0)) THEN\r"
                        "    VPORID = 1;\r")
    .arg(reg, revisado ? QStringLiteral(" AND %1.TIPOMOV = '55'").arg(reg) : QString());
}

// The batches a movement reaches: those of its product and lot, only the
// one of its ID when addressed by ID.
const char* const kLmbFiltro = "WHERE CODEMPRESA = %1.CODEMPRESA AND CODPROD = %1.CODPROD AND CODLOTE = %1.CODLOTE";

QString lmb_insercao(bool revisado)
{
  // Types "02" and "52" write off whole batches once nothing remains (in
  // the revised form only in the walk by ID). The remainder never goes below
  // 0, so a row is never written off by a negative amount.
  const QString inteiro = revisado ? QStringLiteral("(VPORID = 1 AND NEW.TIPOMOV IN ('02', '52'))")
                                   : QStringLiteral("(NEW.TIPOMOV IN ('02', '52'))");
  return lmb_inicio(QStringLiteral("NEW"), revisado) +
         QStringLiteral("  VRESTO = COALESCE(NEW.QUANTIDADE, 0);\r"
                        "  FOR SELECT RDB$DB_KEY, COALESCE(QUANTIDADE, 0) - COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "      %1 AND (:VPORID = 0 OR ID = NEW.ID_LOTE)\r"
                        "      ORDER BY DT_ENTRADA\r"
                        "      INTO :VCHAVE, :VLIVRE DO\r"
                        "  BEGIN\r"
                        "    IF ((VLIVRE > 0) AND ((VRESTO > 0) OR %2)) THEN\r"
                        "    BEGIN\r"
                        "      IF ((VRESTO <= 0) OR (VLIVRE < VRESTO)) THEN\r"
                        "        VBAIXA = VLIVRE;\r"
                        "      ELSE\r"
                        "        VBAIXA = VRESTO;\r"
                        "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) + :VBAIXA WHERE RDB$DB_KEY = "
                        ":VCHAVE;\r"
                        "      VRESTO = MAXVALUE(VRESTO - VBAIXA, 0);\r"
                        "    END\r"
                        "  END\r"
                        "END")
           .arg(QString::fromLatin1(kLmbFiltro).arg(QStringLiteral("NEW")), inteiro);
}

QString lmb_exclusao(bool revisado)
{
  // The quantity goes back to the newest batch entries first; no batch is
  // taken below 0.
  const QString passo = QStringLiteral("  DO\r"
                                       "  BEGIN\r"
                                       "    IF ((VRESTO > 0) AND (VLIVRE > 0)) THEN\r"
                                       "    BEGIN\r"
                                       "      IF (VLIVRE < VRESTO) THEN\r"
                                       "        VBAIXA = VLIVRE;\r"
                                       "      ELSE\r"
                                       "        VBAIXA = VRESTO;\r"
                                       "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) - :VBAIXA WHERE "
                                       "RDB$DB_KEY = :VCHAVE;\r"
                                       "      VRESTO = VRESTO - VBAIXA;\r"
                                       "    END\r"
                                       "  END\r");
  const QString filtro = QString::fromLatin1(kLmbFiltro).arg(QStringLiteral("OLD"));
  return lmb_inicio(QStringLiteral("OLD"), revisado) +
         QStringLiteral("  VRESTO = COALESCE(OLD.QUANTIDADE, 0);\r"
                        "  IF (VPORID = 1) THEN\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "        %1 AND ID = OLD.ID_LOTE\r"
                        "        ORDER BY CODEMPRESA DESC, TIPOMOV DESC, CODFORNEC DESC, DOCUMENTO DESC, CODPROD DESC, "
                        "CODLOTE DESC, QUANTIDADE DESC, QTDEBAIXADA DESC\r"
                        "        INTO :VCHAVE, :VLIVRE\r")
           .arg(filtro) +
         passo +
         QStringLiteral("  ELSE\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "        %1\r"
                        "        ORDER BY DT_ENTRADA DESC\r"
                        "        INTO :VCHAVE, :VLIVRE\r")
           .arg(filtro) +
         passo + QStringLiteral("END");
}

QString lmb_alteracao(bool revisado)
{
  const QString reservada =
    revisado ? QStringLiteral(", QTDERESERVADA = COALESCE(QTDERESERVADA, 0) - COALESCE(OLD.QUANTRESERVADA, 0) + "
                              "COALESCE(NEW.QUANTRESERVADA, 0)")
             : QString();
  return lmb_inicio(QStringLiteral("NEW"), revisado) +
         QStringLiteral("  IF (VPORID = 1) THEN\r"
                        "  BEGIN\r"
                        "    IF (NEW.TIPOMOV > '50') THEN\r"
                        "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) - COALESCE(OLD.QUANTIDADE, 0) + "
                        "COALESCE(NEW.QUANTIDADE, 0)%2\r"
                        "        %1 AND ID = NEW.ID_LOTE;\r"
                        "    ELSE\r"
                        "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) + COALESCE(OLD.QUANTIDADE, 0) - "
                        "COALESCE(NEW.QUANTIDADE, 0)\r"
                        "        %1 AND ID = NEW.ID_LOTE;\r"
                        "  END\r"
                        "END")
           .arg(QString::fromLatin1(kLmbFiltro).arg(QStringLiteral("NEW")), reservada);
}

void lmb_gatilhos(TUtilsAtualizaBD& m, bool revisado)
{
  const QString tabela = QStringLiteral("LOTEMOVBAIXA");
  m.fbAtualizaTrigger(tabela, QStringLiteral("LOTEMOVBAIXA_AI0"), ttAfterInsert,
                      FCorpoGatilhoLoteMovBaixa(QStringLiteral("AI0"), revisado));
  m.fbAtualizaTrigger(tabela, QStringLiteral("LOTEMOVBAIXA_AD0"), ttAfterDelete,
                      FCorpoGatilhoLoteMovBaixa(QStringLiteral("AD0"), revisado));
  m.fbAtualizaTrigger(tabela, QStringLiteral("LOTEMOVBAIXA_AU0"), ttAfterUpdate,
                      FCorpoGatilhoLoteMovBaixa(QStringLiteral("AU0"), revisado));
}

} // namespace

QString FCorpoGatilhoLoteMovBaixa(const QString& gatilho, bool revisado)
{
  if (gatilho == QLatin1String("AI0")) return lmb_insercao(revisado);
  if (gatilho == QLatin1String("AD0")) return lmb_exclusao(revisado);
  if (gatilho == QLatin1String("AU0")) return lmb_alteracao(revisado);
  throw EErro("Gatilho de LOTEMOVBAIXA desconhecido: " + gatilho);
}

void PAtualizaTextoNaoCobrancaFcp(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      m.PExecutaSQL(QStringLiteral("UPDATE PARADIVEMP SET CAMPOSTRING = 'Nao houve cobranca de Fundo Estadual de "
                                   "Combate a Pobreza e as Desigualdades Sociais' WHERE ID_DESCRICAO = "
                                   "'TEXTODENAOCOBRANCAFCP' AND ID_CODEMPRESA IN (SELECT CODEMPRESA FROM FILIAIS WHERE "
                                   "ESTADO = 'RJ' AND FILIALATIVA = 'S')"),
                    QStringLiteral("Erro ao inserir o texto de nao cobranca do FCP."), true);
    },
    QStringLiteral("Script Texto Não Cobrança FCP"));
}

void PAtualizaConciliacao(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      PAtualizaIdentidadeTabela(m, QStringLiteral("CONCILIACAO"), QStringLiteral("CONCILIACAO_BI0"),
                                QStringLiteral("GEN_CONCILIACAO_ID"));
      PAtualizaIdentidadeTabela(m, QStringLiteral("CONCILIACAOITEM"), QStringLiteral("CONCILIACAOITEM_BI0"),
                                QStringLiteral("GEN_CONCILIACAOITEM_ID"));
    },
    QStringLiteral("Script Conciliação"));
}

void PAtualizaTriggerLoteMovBaixa(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { lmb_gatilhos(m, false); },
                  QStringLiteral("Script atualizando trigger LOTEMOVBAIXA"));
}

void PAtualizaTriggersLotes(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { lmb_gatilhos(m, true); },
                  QStringLiteral("Script atualizando triggers LOTEMOVBAIXA"));
}

void PAtualizaNegativacao(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  const int errosAntes = m.FQuantidadeErros();
  try {
    for (const char* g : {"GEN_NEGATIVACAO_ID", "GEN_LOGNEGATIVACAO_ID", "GEN_ORGAONEGATIVACAO_ID",
                          "GEN_PRODUTONEGATIVACAO_ID"})
      m.fbAtualizaGenerator(QString::fromLatin1(g));
    m.PExecutaSQL(QStringLiteral("UPDATE OR INSERT INTO ORGAONEGATIVACAO (IDORGAO, NOMEORGAO) VALUES (1, 'SPC')"),
                  QStringLiteral("Erro ao inserir/atualizar orgão de negativação 1."), false);
    m.PExecutaSQL(QStringLiteral("UPDATE OR INSERT INTO ORGAONEGATIVACAO (IDORGAO, NOMEORGAO) VALUES (2, 'SERASA')"),
                  QStringLiteral("Erro ao inserir/atualizar orgão de negativação 2."), false);
    m.PExecutaSQL(QStringLiteral("UPDATE OR INSERT INTO PRODUTONEGATIVACAO (IDPRODUTO, IDORGAONEGATIVACAO, "
                                 "NOMEPRODUTO) VALUES (1, 1, 'SPC')"),
                  QStringLiteral("Erro ao inserir/atualizar produto de negativação 1."), false);
    if (m.FQuantidadeErros() == errosAntes) m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao executar script de negativação SPC e Serasa"), " Exceção: " + e.mensagem());
  }
}
