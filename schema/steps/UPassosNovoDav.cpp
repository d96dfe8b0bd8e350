/*
 * Runs the DAV schema preparation and the parameter columns in two separate transactions, so that
 * losing the first does not undo the second, and throws the first failure kept at the very end.
 */
#include "schema/steps/UPassosNovoDav.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UDAVPreparaBanco.h"
#include "schema/steps/UListaAnterior.h"
#include <optional>

void pAtualizaScriptNovoDAV(TAtualizaBaseDados& m, const QString& nome, bool)
{
  m.PInformaProgresso(nome, 0);
  TDAVPreparaBanco dav(m.conexao());
  dav.setDominios([&m](const QString& tabela, const QString& campo) { return m.FDominioDoCampo(tabela, campo, {}); });
  std::optional<EErro> falha;
  try {
    m.PIniciaTransacao(1);
    dav.Executar();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // A rollback that fails as well is swallowed, so the preparation's own error is the one kept.
    try {
      m.PCancelaTransacao(1);
    } catch (const EErro&) {
    }
    falha = e;
  }
  // The parameter columns in every case: the DAV windows read them.
  try {
    m.PIniciaTransacao(1);
    dav.PCriaCamposParamDav();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // The earlier cause wins when both blocks fail.
    if (!falha) falha = e;
  }
  // The preparation changed the schema behind the catalogue held.
  if (m.catalogoRetido()) m.PRetemCatalogo();
  if (falha) throw *falha;
}

void PRegistraPassosNovoDav(TRegistroPassosAnteriores& r)
{
  // Positions count from 1 and the array from 0, hence the - 1.
  r.adiciona({TMomentoPasso::Passos, kPosicaoNovoDav, QString::fromUtf8(FListaAnterior()[kPosicaoNovoDav - 1].nome),
              true, pAtualizaScriptNovoDAV, QString()});
}
