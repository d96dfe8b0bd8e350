// The branch register's buttons and switches that tie a branch to other
// windows and programs: the logo, the CNAE list, the pre-sale switch and the
// SPC / Serasa configuration program.
#include "registers/company/UCadFili.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexao.h"
#include "core/controles/UCursorEspera.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/company/UConfiguracaoSpcSerasa.h"
#include "registers/company/UFrmCNAEFilial.h"
#include "registers/company/UFrmCadLogoFilial.h"
#include "registers/company/UProvisionamentoFilial.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void TCadFili::PMontaIntegracao()
{
  m_btLogo = new QPushButton(QStringLiteral("Logo"), m_abaGerais);
  m_btLogo->setObjectName(QStringLiteral("btnIncluirLogo"));
  m_btLogo->setToolTip(QStringLiteral("Cadastrar logo para filial"));
  m_btLogo->setAutoDefault(false);
  if (m_abaGerais->layout()) m_abaGerais->layout()->addWidget(m_btLogo);
  connect(m_btLogo, &QPushButton::clicked, this, &TCadFili::btnIncluirLogoClick);
  connect(m_btCnaeFilial, &QPushButton::clicked, this, &TCadFili::btnCNAEFilialClick);

  m_chkUtilizaDav = new QCheckBox(QStringLiteral("Utiliza Pré-Venda"), m_abaComplemento);
  m_chkUtilizaDav->setObjectName(QStringLiteral("chkUtilizaDav"));
  m_chkUtilizaDav->setEnabled(false);
  m_btSpcSerasa = new QPushButton(QStringLiteral("Configuração SPC / Serasa"), m_abaComplemento);
  m_btSpcSerasa->setObjectName(QStringLiteral("btnConfiguracaoSPCSerasa"));
  m_btSpcSerasa->setAutoDefault(false);
  m_btSpcSerasa->setEnabled(false);
  if (m_abaComplemento->layout()) {
    m_abaComplemento->layout()->addWidget(m_chkUtilizaDav);
    m_abaComplemento->layout()->addWidget(m_btSpcSerasa);
  }
  connect(m_btSpcSerasa, &QPushButton::clicked, this, &TCadFili::btnConfiguracaoSPCSerasaClick);
}

void TCadFili::PMostraIntegracao(const QString& codEmpresa)
{
  try {
    m_davNaEntrada = TProvisionamentoFilial(m_bo->conexao()).FUtilizaDav(codEmpresa);
  } catch (const EErro&) {
    m_davNaEntrada = false;
  }
  m_chkUtilizaDav->setChecked(m_davNaEntrada);
  // The stored logo is read when the branch is shown, unless the user removed it.
  m_logo = logofilial::TLogoFilial{};
  try {
    const QByteArray bytes = m_bo->FLogoPrincipal(codEmpresa);
    m_logo.temImagem = !bytes.isEmpty();
    m_logo.bytes = bytes;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível carregar a logo da filial.\n") + e.mensagem());
  }
}

void TCadFili::PLimpaIntegracao()
{
  // Cleared fields start with the pre-sale state at entry on (an inclusion resets nothing).
  m_davNaEntrada = true;
  m_chkUtilizaDav->setChecked(false);
  m_logo = logofilial::TLogoFilial{};
}

void TCadFili::PHabilitaIntegracao(bool habilitado)
{
  m_chkUtilizaDav->setEnabled(habilitado);
  m_btSpcSerasa->setEnabled(habilitado);
  m_btCnaeFilial->setEnabled(habilitado);
}

void TCadFili::PPreparaGravacaoIntegracao()
{
  m_bo->setPreVenda(m_chkUtilizaDav->isChecked(), m_davNaEntrada);
  m_bo->setLogo(&m_logo);
}

void TCadFili::PDepoisDeGravarIntegracao(bool alteracao)
{
  for (const QString& aviso : m_bo->FAvisos()) TMessageUtil::FAlerta(aviso);
  if (alteracao && m_chkUtilizaDav->isChecked() && !m_davNaEntrada)
    TMessageUtil::FInformacao(QStringLiteral("Reinicie o sistema para utilizar a Pré-venda."));
  m_davNaEntrada = m_chkUtilizaDav->isChecked();
}

void TCadFili::btnIncluirLogoClick()
{
  TfrmCadLogoFilial::PCadastraLogo(this, m_logo, Opcao());
}

void TCadFili::btnCNAEFilialClick()
{
  // The branch on screen throughout: its list is edited and its principal
  // code comes back into the field, saved with the branch.
  const QString codigo = FCodigoNaTela();
  if (codigo.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Informe primeiro o código da empresa!"));
    return;
  }
  QString principal;
  {
    TCursorEspera espera;
    principal = TfrmCNAEFilial::FExecuta(m_bo->conexao(), codigo, FNivelAcessoTela(), m_cnae->text(), this);
  }
  m_cnae->setText(principal);
}

void TCadFili::btnConfiguracaoSPCSerasaClick()
{
  TConexaoBanco* c = TConexao::get()->getConexao();
  TSessao* s = TSessao::get();
  const QString usuario = s->getUsuarioLogado() ? s->getUsuarioLogado()->GetUsuario() : QString();
  const QString filial = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
  const QString aviso =
    TConfiguracaoSpcSerasa::FAbre(FPastaPrograma(), c->caminhoBanco(), c->usuario(), c->senha(), usuario, filial);
  if (!aviso.isEmpty()) TMessageUtil::FAlerta(aviso);
}
