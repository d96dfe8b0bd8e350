/*
 * Reads one yes/no setting from PARAPAG into a check box and writes it back on Ok. PExecuta checks
 * the logged user before the window is built, so a refused user causes no query; the constructor
 * then loads the stored value, and BtOkConfiguraClick writes the new one and closes. Sair rejects
 * the dialog without writing.
 */
#include "payables/liquidation/UFConfLiqLote.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/liquidation/UFLiqLotePag.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCfRecusaUsuario = QStringLiteral("Só o usuário MESTRE ou ADMIN podem acessar este botão.");
} // namespace

TFConfLiqLote::TFConfLiqLote(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("FConfLiqLote"));
  setWindowTitle(QStringLiteral("Configura Liq. em Lote do Pagar"));
  TipoObs = new QCheckBox(QStringLiteral("Manter observação do documento"), this);
  TipoObs->setObjectName(QStringLiteral("TipoObs"));
  BtOkConfigura = pgBotao(this, QStringLiteral("&Ok"), "BtOkConfigura");
  BtSairConfigura = pgBotao(this, QStringLiteral("&Sair"), "BtSairConfigura");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtOkConfigura);
  b->addWidget(BtSairConfigura);
  auto* v = new QVBoxLayout(this);
  v->addWidget(TipoObs);
  v->addLayout(b);
  connect(BtOkConfigura, &QPushButton::clicked, this, &TFConfLiqLote::BtOkConfiguraClick);
  connect(BtSairConfigura, &QPushButton::clicked, this, &QDialog::reject);

  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("Select MANTEROBSERVACAODOCTO From PARAPAG"));
  q.Open();
  TCampo* c = q.FindField(QStringLiteral("MANTEROBSERVACAODOCTO"));
  // An empty table, a missing column and a null all leave the box unticked. Only "S", in either
  // case and with or without blanks around it, ticks it, so pressing Ok straight away turns a null
  // into "N".
  TipoObs->setChecked(!q.IsEmpty() && c && !c->IsNull() && c->AsString().trimmed().toUpper() == QLatin1String("S"));
}

bool TFConfLiqLote::PExecuta(QWidget* pai)
{
  if (!TFLiqLotePag::FUsuarioConfigura(UsuarioAtual)) {
    TMessageUtil::FAlerta(kCfRecusaUsuario);
    return false;
  }
  TFConfLiqLote janela(pai);
  TExecutorModal::FExecuta(&janela);
  return true;
}

void TFConfLiqLote::BtOkConfiguraClick()
{
  // The user is checked again: a window left open does not save for the next one.
  if (!TFLiqLotePag::FUsuarioConfigura(UsuarioAtual)) {
    TMessageUtil::FAlerta(kCfRecusaUsuario);
    return;
  }
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  try {
    TConsulta q(cn);
    // There is no Where clause: PARAPAG is handled as one set of parameters, and each row it holds
    // gets the same value.
    q.setSQL(QStringLiteral("Update ParaPag Set ManterObservacaoDocto = :PManterObservacaoDocto"));
    q.ParamByName(QStringLiteral("PManterObservacaoDocto"))
      .setAsString(TipoObs->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    q.ExecSQL();
  } catch (const EErro& e) {
    TMessageUtil::FInformacao(QStringLiteral("Ocorreu um erro ao gravar os dados: \r") + e.mensagem() +
                              QStringLiteral("\rO processo será cancelado."));
    // Returning without accept() keeps the window open with the choice as it was made, so the user
    // can press Ok again.
    return;
  }
  accept();
}

void TFConfLiqLote::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}
