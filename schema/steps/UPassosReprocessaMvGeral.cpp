#include "schema/steps/UPassosReprocessaMvGeral.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UPassosBanco1705.h"
#include <QStringList>
#include <functional>

const QString kPassoPreprocessaMvGeral = QStringLiteral("ATUALIZAPROCREPROCESSAMVGERAL");
const QString kPassoPreprocessaMvGeral2 = QStringLiteral("ATUALIZA PROC REPROCESSAMVGERAL");
const QString kPassoPreprocessaMvGeral2809 = QStringLiteral("ATUALIZA REPROCESSAMVGERAL2809");
const QString kPassoProcEstPcPmCompProd = QStringLiteral("ATUALIZA PGrava_Est_Pc_Pm_COMPPROD");

namespace {

const QString& rmg_tituloPreprocessa()
{
  static const QString t = QStringLiteral("Erro ao atualizar a procedure PREPROCESSA_MVGERAL");
  return t;
}

// One procedure text installed; a failure (a table, column or procedure it
// reads that the database lacks among them) is reported by PExecutaSQL under
// its title and once more under the step's name, and the step stays pending.
void rmg_instala(TUtilsAtualizaBD& m, const QString& nome, bool grava, const std::function<QString()>& texto,
                 const QString& titulo)
{
  try {
    m.PExecutaSQL(texto(), titulo, false);
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(nome, " Exceção: " + e.mensagem());
  }
}

void rmg_preprocessa(TUtilsAtualizaBD& m, const QString& nome, bool grava, int forma)
{
  rmg_instala(m, nome, grava, [forma] { return FTextoPreprocessaMvGeral(forma); }, rmg_tituloPreprocessa());
}


} // namespace

QString FTextoPreprocessaMvGeral(int forma)
{
  const QString modelo = FTextoProcedureFichaEstoque(QStringLiteral("PREPROCESSA_MVGERAL_2608"));
  QStringList linhas;
  for (const QString& l : modelo.split('\n')) {
    // The first form knows nothing of the transfer entries' own cost.
    if (l.contains(QLatin1String("/*GRAVA_CUSTO*/"))) {
      if (forma == 1) continue;
      linhas << QString(l).remove(QLatin1String(" /*GRAVA_CUSTO*/"));
      continue;
    }
    linhas << l;
  }
  QString texto = linhas.join('\n');
  QString tipos = QStringLiteral("'01', '04', '05', '06', '11', '17'");
  if (forma >= 2) tipos += QStringLiteral(", '12'");
  if (forma >= 3) tipos += QStringLiteral(", '02', '52'");
  texto.replace(QLatin1String("/*TIPOS_CALCULADOS*/"), tipos);
  texto.replace(QLatin1String("/*TIPO_SAIR*/"), forma >= 3 ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER"));
  return texto;
}

QString FTextoProcEstPcPmCompProd()
{
  return FTextoProcedureFichaEstoque(QStringLiteral("PGRAVA_EST_PC_PM_COMPPROD_2608"));
}

void PAtualizaPreprocessaMvGeral(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  rmg_preprocessa(m, nome, grava, 1);
}

void PAtualizaPreprocessaMvGeral2(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  rmg_preprocessa(m, nome, grava, 2);
}

void PAtualizaPreprocessaMvGeral2809(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  rmg_preprocessa(m, nome, grava, 3);
}

void PAtualizaProcEstPcPmCompProd(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  rmg_instala(m, nome, grava, FTextoProcEstPcPmCompProd, QStringLiteral("Erro ao atualizar a procedure PGrava_Est_Pc_Pm_COMPPROD"));
}
