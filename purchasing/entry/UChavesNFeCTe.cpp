// Rules of the window of NF-e keys linked to a CT-e entry.
#include "purchasing/entry/UChavesNFeCTe.h"
#include "core/funcoes/UDocumentos.h"
#include <QSet>

namespace chavesnfecte {

bool FChavesAlteradas(const QStringList& linhas, const QStringList& lista)
{
  if (linhas.size() != lista.size()) return true;
  for (qsizetype i = 0; i < linhas.size(); ++i)
    if (linhas[i] != lista[i]) return true;
  return false;
}

bool FChaveNFeValida(const QString& chave)
{
  if (chave.size() != 44) return false;
  for (const QChar c : chave)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return FDigitoModulo11(chave.left(43)) == chave.right(1);
}

TConfirmacaoChaves FConfirmaChaves(const QStringList& linhas)
{
  TConfirmacaoChaves r;
  bool brancas = false;
  bool repetidas = false;
  QSet<QString> vistas;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const QString chave = linhas[i].trimmed();
    if (chave.isEmpty()) {
      brancas = true;
      continue;
    }
    if (!FChaveNFeValida(chave)) {
      r.recusa = QString::fromUtf8("A chave da linha %1 não é uma chave de acesso NF-e válida.\r"
                                   "A chave deve ter 44 dígitos e o dígito verificador correto.")
                   .arg(i + 1);
      r.linha = int(i);
      r.chaves.clear();
      return r;
    }
    if (vistas.contains(chave)) {
      repetidas = true;
      continue;
    }
    vistas.insert(chave);
    r.chaves << chave;
  }
  r.mensagem = QString::fromUtf8(
    "Devido as alterações realizadas nas chaves, o preço de custo das respectivas notas fiscais será recalculado.");
  if (brancas) r.mensagem += QString::fromUtf8("\r\rAs linhas em branco serão desconsideradas.");
  if (repetidas) r.mensagem += QString::fromUtf8("\r\rAs chaves informadas mais de uma vez serão consideradas uma única vez.");
  return r;
}

QString FMensagemModoConsulta() { return QString::fromUtf8("Não é permitido alterar as chaves em modo de consulta."); }

} // namespace chavesnfecte
