#include "schema/steps/UPassosTelefoniaDav.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include <QSet>

namespace {

const char* const kPedidoiAu0Dav =
  "CREATE OR ALTER TRIGGER PEDIDOI_AU0 FOR PEDIDOI ACTIVE AFTER UPDATE POSITION 0\r\n"
  "AS\r\n"
  "BEGIN\r\n"
  "  IF ((OLD.QUANTIDADE <> NEW.QUANTIDADE) OR (OLD.PRECOUNIT <> NEW.PRECOUNIT) OR\r\n"
  "      (OLD.DESCONTOVLR <> NEW.DESCONTOVLR) OR (OLD.CANCELADO <> NEW.CANCELADO)) THEN\r\n"
  "    EXECUTE PROCEDURE PTOTALIZA_PEDIDOCI(NEW.CODEMPRESA, NEW.TIPOPEDIDO, NEW.CODPEDIDO, NEW.CODCLIENTE);\r\n"
  "END";

// The order number is as wide as PEDIDOC.CODPEDIDO. A missing surcharge or
// discount of the order counts as 0; an order without active items gets no
// items' total, so its total is null and no item changes.
const char* const kTotalizaPedidoCiDav =
  "CREATE OR ALTER PROCEDURE PTOTALIZA_PEDIDOCI (PCODEMPRESA VARCHAR(2), PTIPOPEDIDO VARCHAR(2),\r\n"
  "  PCODPEDIDO VARCHAR(10), PCODCLIENTE VARCHAR(8))\r\n"
  "AS\r\n"
  "DECLARE VARIABLE TOTALITENS DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE TOTALCABEC DOUBLE PRECISION;\r\n"
  "BEGIN\r\n"
  "  SELECT SUM(COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)\r\n"
  "             + COALESCE(ACRESCIMOVLR, 0)))\r\n"
  "    FROM PEDIDOI\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE AND COALESCE(TRIM(CANCELADO), 'N') IN ('N', '')\r\n"
  "    INTO :TOTALITENS;\r\n"
  "  UPDATE PEDIDOC SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE;\r\n"
  "  UPDATE PEDIDOI SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE;\r\n"
  "  TOTALCABEC = NULL;\r\n"
  "  SELECT FIRST 1 :TOTALITENS * (1 - COALESCE(DESCONTOPERC, 0) / 100) - COALESCE(DESCONTOVLR, 0)\r\n"
  "         + COALESCE(VLRACRESCIMO, 0)\r\n"
  "    FROM PEDIDOC WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE\r\n"
  "    INTO :TOTALCABEC;\r\n"
  "  UPDATE PEDIDOC SET TOTALPEDIDO = :TOTALCABEC, FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE;\r\n"
  "  IF (TOTALITENS = 0) THEN\r\n"
  "  BEGIN\r\n"
  "    TOTALITENS = 1;\r\n"
  "    TOTALCABEC = 1;\r\n"
  "  END\r\n"
  "  UPDATE PEDIDOI SET\r\n"
  "    TOTALITEM = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)\r\n"
  "                + COALESCE(ACRESCIMOVLR, 0)),\r\n"
  "    TOTALRATEADO = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)\r\n"
  "                   + COALESCE(ACRESCIMOVLR, 0)) * :TOTALCABEC / :TOTALITENS,\r\n"
  "    FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE AND COALESCE(TRIM(CANCELADO), 'N') IN ('N', '');\r\n"
  "END";

const QStringList& tdav_camposChave()
{
  static const QStringList c = {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODPROD",
                                "CODGRADE",   "NUMSERIE",   "CONTRATO",  "SEQUENCIA"};
  return c;
}

} // namespace

void PAtualiza_PEDIDOI_AU0_0704DAV(TUtilsAtualizaBD& m)
{
  try {
    m.PExecutaSQL(QString::fromLatin1(kPedidoiAu0Dav), QStringLiteral("Erro ao atualizar a TRIGGER PEDIDOI_AU0"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAtualiza_PEDIDOI_AU0_0704DAV"),
                   "Erro ao corrigir a TRIGGER PEDIDOI_AU0: " + e.mensagem());
  }
}

void PAtualiza_PTOTALIZAPEDIOCI_0704DAV(TUtilsAtualizaBD& m)
{
  try {
    m.PExecutaSQL(QString::fromLatin1(kTotalizaPedidoCiDav),
                  QStringLiteral("Erro ao atualizar a Procedure PTOTALIZA_PEDIDOCI"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAtualiza_PTOTALIZAPEDIOCI_0704DAV"),
                   "Erro ao atualizar a procedure PTOTALIZA_PEDIDOCI: " + e.mensagem());
  }
}

void PGarante_ChavePrimaria_Telefonia(TUtilsAtualizaBD& m)
{
  try {
    const QStringList atual = FCamposChavePrimaria(m, QStringLiteral("PEDIDOI"));
    if (atual.contains(QStringLiteral("ID_ITEM")) || FMesmosCampos(atual, tdav_camposChave())) return;
    QString nome = FRetornaNomeDaPrimaryKey(m, QStringLiteral("PEDIDOI")).trimmed();
    const bool tinha = !nome.isEmpty();
    if (!tinha) nome = QStringLiteral("PK_PEDIDOI");
    // Dropped and made in one transaction: a key that cannot be made
    // leaves the old one.
    bool apagando = tinha;
    try {
      m.PIniciaTransacao(1);
      TConsulta q(m.conexao());
      if (tinha) {
        q.setSQL("ALTER TABLE PEDIDOI DROP CONSTRAINT " + nome);
        q.ExecSQL();
        apagando = false;
      }
      q.setSQL("ALTER TABLE PEDIDOI ADD CONSTRAINT " + nome + " PRIMARY KEY (" + tdav_camposChave().join(", ") + ")");
      q.ExecSQL();
      m.PConfirmaTransacao(1);
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      m.PReportaErro(apagando ? QString::fromUtf8("Erro ao apagar chave-primária da PEDIDOI")
                              : QString::fromUtf8("Erro ao criar chave-primária da PEDIDOI"),
                     QString::fromUtf8("Exceção: ") + e.mensagem());
      throw;
    }
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PGarante_ChavePrimaria_Telefonia"),
                   QString::fromUtf8("Erro ao atualizar a chave-primária da PEDIDOI: ") + e.mensagem());
  }
}

void pAtualizaScriptPrjTelefoniaV0704DAV(TAtualizaBaseDados& m, const QString&, bool)
{
  PAtualiza_PEDIDOI_AU0_0704DAV(m);
  PAtualiza_PTOTALIZAPEDIOCI_0704DAV(m);
  PGarante_ChavePrimaria_Telefonia(m);
}

void PRegistraPassosTelefoniaDav(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 113, QString::fromUtf8(FListaAnterior()[112].nome), true,
              pAtualizaScriptPrjTelefoniaV0704DAV, QStringLiteral("Script PRJ_TELEFONIA_V0704DAV")});
}
