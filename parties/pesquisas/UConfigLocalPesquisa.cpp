/*
 * Reads and saves a search window's type and geometry in an ini section, using the same key names
 * both ways. The section and the type's key come from the caller, so several windows can share the
 * file. Neither function lets an EErro out.
 */
#include "parties/pesquisas/UConfigLocalPesquisa.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"

namespace {
QString arquivoConfigLocalPesquisa() { return FLocalizaArquivo(FPastaPrograma(), QStringLiteral("Quorvane.ini")); }
} // namespace

TConfigLocalPesquisa FLeConfigLocalPesquisa(const QString& secao, const QString& chaveTipo,
                                            const TConfigLocalPesquisa& padrao)
{
  TConfigLocalPesquisa c = padrao;
  try {
    const TIniArquivo ini(arquivoConfigLocalPesquisa());
    // Each value falls back on its own default, so a partly filled section still gives a complete
    // configuration.
    c.tipo = ini.ReadInteger(secao, chaveTipo, padrao.tipo);
    c.geometria = QRect(ini.ReadInteger(secao, QStringLiteral("Left"), padrao.geometria.left()),
                        ini.ReadInteger(secao, QStringLiteral("Top"), padrao.geometria.top()),
                        ini.ReadInteger(secao, QStringLiteral("Width"), padrao.geometria.width()),
                        ini.ReadInteger(secao, QStringLiteral("Height"), padrao.geometria.height()));
  } catch (const EErro&) {
    // Returns the defaults whole, dropping values read before the error, so type and geometry
    // never come from a half-finished read.
    return padrao;
  }
  return c;
}

void PGravaConfigLocalPesquisa(const QString& secao, const QString& chaveTipo, const TConfigLocalPesquisa& config)
{
  // A failed save is silent: the caller gets no result or message.
  try {
    TIniArquivo ini(arquivoConfigLocalPesquisa());
    ini.WriteInteger(secao, chaveTipo, config.tipo);
    ini.WriteInteger(secao, QStringLiteral("Width"), config.geometria.width());
    ini.WriteInteger(secao, QStringLiteral("Height"), config.geometria.height());
    ini.WriteInteger(secao, QStringLiteral("Top"), config.geometria.top());
    ini.WriteInteger(secao, QStringLiteral("Left"), config.geometria.left());
    ini.UpdateFile();
  } catch (const EErro&) {
  }
}
