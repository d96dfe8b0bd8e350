/*
 * Loads two S/N settings from PARAPAG into a pair of check boxes and writes both back when OK is
 * pressed. The second box depends on the first: it can be changed only while the first is ticked,
 * and a click that unticks the first clears it. The constructor does the load, so the window opens
 * with the stored values, and nothing reaches the database before BtOkClick.
 */
#include "payables/settlement/UFConfigLiqChPre.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// A missing column, an empty result and a null all come back as an empty string, which the callers
// compare with "S" and so show as an unticked box.
QString ccpCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed().toUpper() : QString();
}
} // namespace

TFConfigLiqChPre::TFConfigLiqChPre(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FConfigLiqChPre"));
  setWindowTitle(QStringLiteral("Configuração de Paramêtros"));
  GbConfig = new QGroupBox(QStringLiteral(" Configurações "), this);
  GbConfig->setObjectName(QStringLiteral("GbConfig"));
  ChkCaixaUnico = new QCheckBox(QStringLiteral("Gerar Caixa Único para todos documentos."), GbConfig);
  ChkCaixaUnico->setObjectName(QStringLiteral("ChkCaixaUnico"));
  ChkSegundaForma =
    new QCheckBox(QStringLiteral(" Quando gerar caixa, gerar somente da segunda forma de pagamento ."), GbConfig);
  ChkSegundaForma->setObjectName(QStringLiteral("ChkSegundaForma"));
  ChkSegundaForma->setEnabled(false);
  auto* vg = new QVBoxLayout(GbConfig);
  vg->addWidget(ChkCaixaUnico);
  auto* recuo = new QHBoxLayout;
  recuo->addSpacing(20);
  recuo->addWidget(ChkSegundaForma);
  vg->addLayout(recuo);
  BtOk = pgBotao(this, QStringLiteral("&OK"), "BtOk");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtOk);
  b->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addWidget(GbConfig);
  v->addLayout(b);
  connect(BtOk, &QPushButton::clicked, this, &TFConfigLiqChPre::BtOkClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(ChkCaixaUnico, &QCheckBox::clicked, this, &TFConfigLiqChPre::ChkCaixaUnicoClick);

  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select PreDatGerarCaixa2Forma, LiqChGeraCxUnico From ParaPag"));
  q.Open();
  ChkCaixaUnico->setChecked(ccpCampo(q, "LIQCHGERACXUNICO") == QLatin1String("S"));
  // setChecked does not emit clicked, so the handler is called by hand to enable or disable the
  // second box. It must run before that box is loaded: with a stored "N" and "S", the other order
  // would clear the "S".
  ChkCaixaUnicoClick();
  // Kept as stored even while the box stays disabled.
  ChkSegundaForma->setChecked(ccpCampo(q, "PREDATGERARCAIXA2FORMA") == QLatin1String("S"));
}

// The comparison is exact and case-sensitive, so "mestre" does not pass.
bool TFConfigLiqChPre::FUsuarioConfigura(const QString& usuario)
{
  return usuario == QLatin1String("MESTRE") || usuario == QLatin1String("ADMIN");
}

// After a click that unticks the first box, OK stores "N" for both settings. If the first was
// loaded unticked and nobody touched it, a stored "S" of the second is written back unchanged.
void TFConfigLiqChPre::ChkCaixaUnicoClick()
{
  const bool unico = ChkCaixaUnico->isChecked();
  ChkSegundaForma->setEnabled(unico);
  if (!unico) ChkSegundaForma->setChecked(false);
}

void TFConfigLiqChPre::BtOkClick()
{
  // Checked again when saving: only these two users change the settings.
  if (!FUsuarioConfigura(UsuarioAtual)) {
    TMessageUtil::FAlerta(QStringLiteral("Só o usuário MESTRE ou ADMIN podem acessar este botão."));
    return;
  }
  try {
    TConsulta q(conexao());
    // One statement sets both columns, so they change together. It has no Where clause: each row
    // of PARAPAG gets the same values.
    q.setSQL(QStringLiteral("Update ParaPag Set PreDatGerarCaixa2Forma = :PPreDatGerarCaixa2Forma, "
                            "LiqChGeraCxUnico = :PLiqChGeraCxUnico"));
    q.ParamByName(QStringLiteral("PPreDatGerarCaixa2Forma"))
      .setAsString(ChkSegundaForma->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    q.ParamByName(QStringLiteral("PLiqChGeraCxUnico"))
      .setAsString(ChkCaixaUnico->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    q.ExecSQL();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  TMessageUtil::PFoco(BtSair);
}

void TFConfigLiqChPre::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window; only a show requested by the program is announced.
  if (!evento->spontaneous()) TServicosJanelas::PAvisaExibicao(windowTitle());
}
