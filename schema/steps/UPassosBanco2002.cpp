/*
 * Brings three areas of an existing database up to date: the ICMS base of output-invoice items,
 * the tables for boletos shown to customers, and the time-zone table. PRegistraPassosBanco2002
 * hands the step functions to the register under the numbers 142 to 144. The steps share no state;
 * they work through the updater they are given and ensure a table's columns before the key or
 * index that names them.
 */
#include "schema/steps/UPassosBanco2002.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UListaAnterior.h"

void pAtualizaScriptBaseICM_NFSAIDI(TAtualizaBaseDados& m, const QString&, bool)
{
  // The percentage of the base is the base an item's ICMS is figured on;
  // an item without a percentage keeps the base it has.
  if (!m.FVerificaExiste(QStringLiteral("PERCBASEICMS"), QStringLiteral("NFSAIDI"), tvCampo) ||
      !m.FVerificaExiste(QStringLiteral("BASEICM"), QStringLiteral("NFSAIDI"), tvCampo))
    return;
  // The value is assigned, not multiplied in, so a second run gives the same result: PERCBASEICMS
  // 80 over BASEICM 100 leaves 80 both times. Zero and negative values are passed over like null.
  m.PExecutaSQL(QStringLiteral("UPDATE NFSAIDI SET BASEICM = PERCBASEICMS WHERE PERCBASEICMS IS NOT NULL AND "
                               "PERCBASEICMS > 0"),
                QStringLiteral("Problemas ao Atualizar o campo BASEICM da tabela NFSAIDI"), true);
}

void pAtualizaScriptBoletoZIV(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "BOLETOZIV",
                       {"ID INTEIRO NN", "CODCLIENTE VARCHAR8 NN", "URLBOLETO VARCHAR200 NN", "VISUALIZADO VARCHAR1 NN",
                        "DATASINCRONIZACAO DATA NN"});
  PGaranteChaveSeFaltar(m, "BOLETOZIV", "PK_BOLETOZIV", "ID");
  // One URL is stored once.
  m.fbAtualizaEstruturaIndex(QStringLiteral("BOLETOZIV_UNQ1"), QStringLiteral("BOLETOZIV"), QStringLiteral("URLBOLETO"),
                             true, false);
  PGaranteColunasNovas(m, "BOLETOZIV_LOG",
                       {"DATA DATA NN", "TIPO VARCHAR8 NN", "LOG BLOB50 NN", "USUARIO VARCHAR10 NN"});
  PGaranteColunasNovas(m, "BOLETOZIV_SINC", {"CODCLIENTE VARCHAR8 NN", "SINCRONIZADO DATA NN"});
  PGaranteChaveSeFaltar(m, "BOLETOZIV_SINC", "PK_BOLETOZIV_SINC", "CODCLIENTE");
}

void pAtualizaScriptFusoHorario(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "FUSOHORARIO", {"ID INTEIRO NN", "FUSOHORARIO VARCHAR8 NN", "DATA DATA NN"});
  PGaranteChaveSeFaltar(m, "FUSOHORARIO", "PK_FUSOHORARIO", "ID");
}

void PRegistraPassosBanco2002(TRegistroPassosAnteriores& r)
{
  // List positions count from zero and step numbers from one, so step 142 takes its name from
  // position 141; the two must move together.
  r.adiciona({TMomentoPasso::Passos, 142, QString::fromUtf8(FListaAnterior()[141].nome), true,
              pAtualizaScriptBaseICM_NFSAIDI, QStringLiteral("pAtualizaScriptBaseICM_NFSAIDI TAB: NFSAIDI")});
  r.adiciona({TMomentoPasso::Passos, 143, QString::fromUtf8(FListaAnterior()[142].nome), true,
              pAtualizaScriptBoletoZIV, QStringLiteral("pAtualizaScriptBoletoZIV TAB: BOLETOZIV")});
  r.adiciona({TMomentoPasso::Passos, 144, QString::fromUtf8(FListaAnterior()[143].nome), true,
              pAtualizaScriptFusoHorario, QStringLiteral("pAtualizaScriptFusoHorario TAB: FUSOHORARIO")});
}
