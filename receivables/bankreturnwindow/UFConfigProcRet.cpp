/*
 * Builds the settings window and moves its three check boxes to and from PARAREC. Each show reads
 * the table again, Ok writes all three boxes and closes, and Cancelar closes without writing. An
 * accepted close emits fechada, by which the window that opened this one knows to refresh what
 * depends on the switches.
 */
#include "receivables/bankreturnwindow/UFConfigProcRet.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UPosicaoJanela.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioLiquidacao.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QShowEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFConfigProcRet::TFConfigProcRet(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FConfigProcRet"));
  setWindowTitle(QStringLiteral("Configurações "));
  auto* grupo = new QGroupBox(QStringLiteral(" Configurações "), this);
  auto* lg = new QVBoxLayout(grupo);
  // The object name given to each box matches its member; the box belongs to the group, so it is
  // destroyed with the window.
  const auto caixa = [&](const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, grupo);
    c->setObjectName(QString::fromLatin1(nome));
    lg->addWidget(c);
    return c;
  };
  ChbGerarCaixa = caixa("ChbGerarCaixa", QStringLiteral("Gerar Caixa das Movimentações."));
  ChbGeraBanco = caixa("ChbGeraBanco", QStringLiteral("Gera Banco Conciliado."));
  chkGeraUmMoviban = caixa("chkGeraUmMoviban", QStringLiteral("Gera movimento bancário único"));
  BtOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BtOk);
  botoes->addWidget(BtCancelar);
  auto* l = new QVBoxLayout(this);
  l->addWidget(grupo);
  l->addLayout(botoes);
  connect(BtOk, &QPushButton::clicked, this, [this] {
    try {
      // Closes only after the write: an EErro skips close(), and the window stays open with the
      // ticks as the user left them.
      PGravaConfiguracao();
      close();
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  });
  connect(BtCancelar, &QPushButton::clicked, this, &QWidget::close);
}

void TFConfigProcRet::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Placed once, centred in the main window's client area below its tool bar.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = FPosicionaSobJanelaPrincipal(this);
  // The window is hidden and shown again rather than rebuilt, so this reading drops ticks
  // abandoned with Cancelar.
  PMostraConfiguracao();
}

void TFConfigProcRet::closeEvent(QCloseEvent* evento)
{
  TFrmBasico::closeEvent(evento);
  // The base class may refuse the close, so the event is tested after it has run.
  if (evento->isAccepted()) emit fechada();
}

void TFConfigProcRet::PMostraConfiguracao()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT GERACAIXADELIQUIDACOES, GERABANCOCONCILIADO, GERAUMMOVIBAN FROM PARAREC"));
  q.Open();
  ChbGerarCaixa->setChecked(lqCampo(q, "GERACAIXADELIQUIDACOES") == QLatin1String("S"));
  ChbGeraBanco->setChecked(lqCampo(q, "GERABANCOCONCILIADO") == QLatin1String("S"));
  // This switch is kept as 1 or 0, unlike the other two, which are "S" or "N"; any other value
  // shows as unticked. PGravaConfiguracao must write the same forms.
  chkGeraUmMoviban->setChecked(lqCampo(q, "GERAUMMOVIBAN") == QLatin1String("1"));
}

void TFConfigProcRet::PGravaConfiguracao()
{
  TConsulta q(conexao());
  // There is no WHERE: the switches are set on every row of PARAREC, just as the reading takes
  // them without choosing a row.
  q.setSQL(QStringLiteral("UPDATE PARAREC SET GERACAIXADELIQUIDACOES = :Caixa, GERABANCOCONCILIADO = :Banco, "
                          "GERAUMMOVIBAN = :UmMoviBan"));
  q.ParamByName(QStringLiteral("Caixa")).setAsString(ChbGerarCaixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  q.ParamByName(QStringLiteral("Banco")).setAsString(ChbGeraBanco->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  q.ParamByName(QStringLiteral("UmMoviBan")).setAsInteger(chkGeraUmMoviban->isChecked() ? 1 : 0);
  q.ExecSQL();
}
