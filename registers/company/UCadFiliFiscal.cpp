// The branch register's fiscal side: the special-regime page and what the
// fiscal settings add to a save.
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/company/UAbaRegimeEspecial.h"
#include "registers/company/UCadFili.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/master/UTabelaCadastro.h"
#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>

void TCadFili::PCriaAbasFiscais()
{
  auto* pagina = m_abas->findChild<QWidget*>(QStringLiteral("TabSheet1"));
  m_abaRegime = new TAbaRegimeEspecial(m_bo->conexao(), [this] { return FCodigoNaTela(); }, pagina);
  static_cast<QGridLayout*>(pagina->layout())->addWidget(m_abaRegime, 0, 0);
}

void TCadFili::PDadosFiscaisTela(TDadosFilialCadastro& d) const
{
  d.fiscal.gravaRegimes = true;
  d.fiscal.regimes = m_abaRegime->FRegimes();
}

void TCadFili::PAposGravarFiscal()
{
  m_abaRegime->PHabilita(false);
  m_abaRegime->PLimpaRegime();
  if (!m_bo->FAvisoGravacao().isEmpty()) TMessageUtil::FAlerta(m_bo->FAvisoGravacao());
  if (filialfiscal::FRegimeConflitaNFe(m_bo->conexao(), EmpresaAtual))
    TMessageUtil::FAlerta(filialfiscal::FMensagemConflitoNFe());
}
