// Rules of the window of NF-e keys linked to a CT-e entry.
#include "purchasing/entry/UChavesNFeCTe.h"

namespace chavesnfecte {

bool FChavesAlteradas(const QStringList& linhas, const QStringList& lista)
{
  // The size test has to come first, because it keeps lista[i] in range in the loop below. The
  // same keys in another order count as a change.
  if (linhas.size() != lista.size()) return true;
  for (qsizetype i = 0; i < linhas.size(); ++i)
    if (linhas[i] != lista[i]) return true;
  return false;
}

TConfirmacaoChaves FConfirmaChaves(const QStringList& linhas)
{
  TConfirmacaoChaves r;
  bool brancas = false;
  for (const QString& linha : linhas) {
    // The trim serves this test alone; a line that passes is kept with its spaces. If every line
    // is blank, chaves stays empty and the message carries both sentences.
    if (linha.trimmed().isEmpty()) {
      brancas = true;
      continue;
    }
    r.chaves << linha;
  }
  r.mensagem = QString::fromUtf8(
    "Devido as alterações realizadas nas chaves, o preço de custo das respectivas notas fiscais será recalculado.");
  if (brancas) r.mensagem += QString::fromUtf8("\r\rAs linhas em branco serão desconsideradas.");
  return r;
}

QString FMensagemModoConsulta() { return QString::fromUtf8("Não é permitido alterar as chaves em modo de consulta."); }

} // namespace chavesnfecte
