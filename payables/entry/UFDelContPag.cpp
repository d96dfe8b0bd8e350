/*
 * Runs a permanent purge from a small form. The two dates pass their validators on Enter and again
 * when BtApagar is pressed; then the access level, the password release and the confirmation
 * follow in that order, and each can stop the run. TExpurgoPagosBO does the database work and
 * reports progress through a callback, while the dates and both buttons stay disabled. An EErro
 * leaves the dates in place, and success clears them. FDelContPag points to the window built last
 * until that window is destroyed.
 */
#include "payables/entry/UFDelContPag.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/entry/UExpurgoPagos.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFDelContPag* FDelContPag = nullptr;

namespace {

// Tells an untouched date from a mistyped one: "  /  /    " holds no digit and counts as blank,
// while "31/02/2024" has digits and fails later as an invalid date. Empty text also gives true.
bool pgExSemDigito(const QString& t)
{
  for (QChar c : t)
    if (c.isDigit()) return false;
  return true;
}

QDate pgExData(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }

// The fixed false lets a validator refuse and return in one statement. The field is cleared before
// it gets the focus, so typing restarts from blank.
bool pgExRecusa(QLineEdit* campo, const QString& mensagem)
{
  TMessageUtil::FAlerta(mensagem);
  campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

} // namespace

TFDelContPag::TFDelContPag(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Apagar Contas Pagas"));
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  CkUsarDemo = new QCheckBox(QStringLiteral("Usar DataBase Demo"), this);
  CkUsarDemo->setObjectName(QStringLiteral("CkUsarDemo"));
  // Ticked before the toggled signal is connected below, so opening the window does not raise the
  // warning about unticking.
  CkUsarDemo->setChecked(true);
  auto* info = new QLabel(QStringLiteral("(?)"), this);
  info->setObjectName(QStringLiteral("Image1"));
  info->setToolTip(QStringLiteral("Atenção:\nMarcando esta opção será criada uma cópia dos dados, que serão eliminados "
                                  "utilizando a Alias \"Demo\". \nPara poder utilizar esse recurso, deve-se ser criado um "
                                  "Alias \"Demo\" no BDE, apontando para o \nbanco de dados onde será realizada a cópia."));
  info->setToolTipDuration(10000);
  BtApagar = pgBotao(this, QStringLiteral("&Eliminar"), "BtApagar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setValue(0);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
  g->addWidget(DataIni, 0, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), this), 0, 2);
  g->addWidget(DataFim, 0, 3);
  g->addWidget(CkUsarDemo, 1, 1, 1, 2);
  g->addWidget(info, 1, 3);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtApagar);
  b->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(b);
  v->addWidget(Barra);
  connect(CkUsarDemo, &QCheckBox::toggled, this, [](bool sim) {
    if (!sim)
      TMessageUtil::FAlerta(QStringLiteral("Desmarcando a opção \"Usar DataBase Demo\" o sistema não gera uma cópia de "
                                           "segurança das informações apagadas!"));
  });
  connect(BtApagar, &QPushButton::clicked, this, &TFDelContPag::BtApagarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  FDelContPag = this;
}

TFDelContPag::~TFDelContPag()
{
  // A newer window may have taken the global over; only the window it still points to resets it.
  if (FDelContPag == this) FDelContPag = nullptr;
}

void TFDelContPag::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

// A disabled field passes. The completed text is written back, because the comparison and the
// purge read the date from the field again. The final date is compared only when it is valid, so
// the first date can be entered while the other is blank; equal dates pass.
bool TFDelContPag::FValidaDataIni()
{
  if (!DataIni->isEnabled()) return true;
  const bool vazio = pgExSemDigito(DataIni->text());
  if (!vazio) DataIni->setText(pgCompletaData(DataIni->text()));
  const QDate ini = pgExData(DataIni->text());
  if (!ini.isValid())
    return pgExRecusa(DataIni, vazio ? QStringLiteral("A data inicial não pode ficar em branco.") : QStringLiteral("Data inválida."));
  const QDate fim = pgExData(DataFim->text());
  if (fim.isValid() && fim < ini) return pgExRecusa(DataIni, QStringLiteral("A data inicial não pode ser maior que a final."));
  return true;
}

bool TFDelContPag::FValidaDataFim()
{
  if (!DataFim->isEnabled()) return true;
  const bool vazio = pgExSemDigito(DataFim->text());
  if (!vazio) DataFim->setText(pgCompletaData(DataFim->text()));
  const QDate fim = pgExData(DataFim->text());
  if (!fim.isValid())
    return pgExRecusa(DataFim, vazio ? QStringLiteral("Data final não pode ficar em branco.") : QStringLiteral("Data inválida."));
  const QDate ini = pgExData(DataIni->text());
  if (ini.isValid() && ini > fim) return pgExRecusa(DataFim, QStringLiteral("Data final não pode ser menor que a inicial."));
  return true;
}

// The casts give the list one element type, which the braces could not deduce from mixed widget
// classes.
void TFDelContPag::habilita(bool sim)
{
  for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim), static_cast<QWidget*>(BtApagar),
                     static_cast<QWidget*>(BtSair)})
    w->setEnabled(sim);
}

void TFDelContPag::BtApagarClick()
{
  if (!FValidaDataIni() || !FValidaDataFim()) return;
  // The right is checked when the purge runs, not only when the menu opened the window.
  if (TServicosJanelas::FNivelAcesso(QString::fromLatin1(kChaveAcesso)) < QLatin1String("3")) {
    TMessageUtil::FAlerta(QStringLiteral("Usuário sem permissão para esta operação."));
    return;
  }
  if (!TServicosJanelas::FVerificaSenhaAlcada(this)) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("A exclusão será permanente. Tem Certeza?"))) return;
  TConexaoBanco* cn = TConexoesPrograma::get()->DbOrvalis();
  std::unique_ptr<TArquivoMorto> arquivo;
  // The archive is opened before the form is disabled or anything is deleted, so a failure here
  // just returns. Unticked, arquivo stays null and FExpurgar receives a null pointer.
  if (CkUsarDemo->isChecked()) {
    try {
      arquivo = TExpurgoPagosBO::FAbreArquivoMorto(FPastaPrograma(), cn);
    } catch (const EErro& erro) {
      TMessageUtil::FAlerta(erro.mensagem());
      return;
    }
  }
  habilita(false);
  try {
    // FExpurgar only borrows the archive; the unique_ptr keeps it open until this method ends.
    TExpurgoPagosBO::FExpurgar(cn, arquivo.get(), EmpresaAtual, pgExData(DataIni->text()), pgExData(DataFim->text()),
                               [this](int feitos, int total) {
                                 // The maximum goes first because QProgressBar ignores a value
                                 // outside its range: with the default of 100, step 150 of 250
                                 // would be dropped. repaint draws at once, without waiting for
                                 // the event loop that this call is holding up.
                                 Barra->setMaximum(total);
                                 Barra->setValue(feitos);
                                 Barra->repaint();
                               });
  } catch (const EErro& erro) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a eliminação dos dados:\r\n") + erro.mensagem() +
                          QStringLiteral("\r\nToda a operação será cancelada."));
    habilita(true);
    Barra->setValue(0);
    return;
  }
  habilita(true);
  DataIni->clear();
  DataFim->clear();
  Barra->setValue(0);
  TMessageUtil::FAlerta(QStringLiteral("Operação finalizada com sucesso, apenas os dados \r\nda empresa: ") + NomeFilialAtual +
                        QStringLiteral(" foram excluidos."));
}

bool TFDelContPag::FTeclaEnter()
{
  // Returning true marks Enter as handled even when the date is refused, since the refusal has
  // already put the focus back.
  QWidget* f = focusWidget();
  if (f == DataIni) {
    if (FValidaDataIni()) DataFim->setFocus();
    return true;
  }
  if (f == DataFim) {
    if (FValidaDataFim()) CkUsarDemo->setFocus();
    return true;
  }
  if (pgClicaBotao(f)) return true;
  return TFrmBasico::FTeclaEnter();
}
