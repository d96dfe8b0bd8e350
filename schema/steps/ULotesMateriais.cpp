#include "schema/steps/ULotesMateriais.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include <QFile>

static void lmt_iniciaRecursos() { Q_INIT_RESOURCE(lotes); }

const QStringList& FGatilhosLotesMateriais()
{
  static const QStringList gatilhos = {QStringLiteral("PTOMA_BAIXA_LOTESMAT"), QStringLiteral("PDEVOLVE_BAIXA_LOTESMAT"),
                                       QStringLiteral("LOTEMOVBAIXAMAT_AI0"), QStringLiteral("LOTEMOVBAIXAMAT_AD0"),
                                       QStringLiteral("LOTEMOVBAIXAMAT_AU0")};
  return gatilhos;
}

QString FTextoGatilhoLotesMateriais(const QString& nome)
{
  lmt_iniciaRecursos();
  QFile f(QStringLiteral(":/lotes/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto de lotes de materiais desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

void PCriaGatilhosLotesMateriais(TUtilsAtualizaBD& m, const QString&, bool)
{
  if (!m.FVerificaExiste({}, QStringLiteral("LOTEMOVBAIXAMAT"), tvTabela) ||
      !m.FVerificaExiste({}, QStringLiteral("LOTESMAT"), tvTabela))
    return;
  // Each failure has been reported by the helper that met it.
  for (const QString& nome : FGatilhosLotesMateriais()) {
    try {
      m.PExecutaSQL(FTextoGatilhoLotesMateriais(nome), QStringLiteral("Criação de ") + nome, false);
    } catch (const EErro&) {
    }
  }
}
