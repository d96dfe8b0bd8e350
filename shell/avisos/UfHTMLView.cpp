#include "shell/avisos/UfHTMLView.h"
#include "ui_UfHTMLView.h"
#include "shell/avisos/UHTMLRecurso.h"
#include "shell/supervisor/USenhaAlcada.h"

#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/ULogBO.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QTextBrowser>

// Outside any namespace, as the resource initialiser must be.
static void iniciaRecursosAvisos() { Q_INIT_RESOURCE(avisos); }

namespace {
TfHTMLView::TAutorizacao& autorizacao()
{
  static TfHTMLView::TAutorizacao a;
  return a;
}

const QString kAdmin = QStringLiteral("ADMIN");

// "Senha Alçada": a manager's user and password (or finger).
bool autorizaSupervisor(QString& usuario)
{
  TFSenhaAlcada janela;
  janela.ShowModal();
  if (!janela.Autorizado()) return false;
  usuario = janela.EdUsuario()->text().trimmed();
  return true;
}

QString textoObservacao(const QString& legenda)
{
  return QStringLiteral("Registrado ciência de informação para ") + legenda +
         QStringLiteral(" através do login de usuário: ") + UsuarioAtual;
}
} // namespace

TfHTMLView::TfHTMLView(QWidget* pai)
  : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint),
    ui(std::make_unique<Ui::TfHTMLView>())
{
  iniciaRecursosAvisos();
  ui->setupUi(this);
  setObjectName(QStringLiteral("fHTMLView"));
  ui->chkCiencia->hide();
  connect(ui->BtOk, &QPushButton::clicked, this, &TfHTMLView::BtOkClick);
  connect(ui->Navegador, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
    // Only web addresses leave the program, through the desktop's handler.
    const QString esquema = url.scheme().toLower();
    if ((esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !url.host().isEmpty())
      QDesktopServices::openUrl(url);
  });
}

TfHTMLView::~TfHTMLView() = default;

QTextBrowser* TfHTMLView::Navegador() const { return ui->Navegador; }
QCheckBox* TfHTMLView::chkCiencia() const { return ui->chkCiencia; }
void TfHTMLView::setMostraCiencia(bool mostra) { ui->chkCiencia->setVisible(mostra); }
void TfHTMLView::setAutorizacao(TAutorizacao a) { autorizacao() = std::move(a); }

void TfHTMLView::PNavega(const QString& recurso)
{
  setWindowTitle(QString());
  ui->Navegador->setSource(QUrl(THTMLRecurso::FEndereco(recurso)), QTextDocument::HtmlResource);
  setWindowTitle(ui->Navegador->documentTitle());
}

void TfHTMLView::BtOkClick()
{
  const bool mostra = !ui->chkCiencia->isHidden();
  const bool marcado = ui->chkCiencia->isChecked();
  if (mostra && !m_exigeAutorizacao && !marcado) {
    TMessageUtil::FAlerta(QStringLiteral("Favor confirmar que está ciente das informações apresentadas."));
    return;
  }
  if (mostra && marcado && m_exigeAutorizacao && UsuarioAtual != kAdmin) {
    QString liberador;
    const bool autorizado = autorizacao() ? autorizacao()(liberador) : autorizaSupervisor(liberador);
    if (!autorizado) return;
    if (liberador.trimmed() != kAdmin) {
      try {
        TLogBO::get()->registrarLog(QStringLiteral("NT2019001"), QStringLiteral("X"), 0,
                                    textoObservacao(windowTitle()) + QStringLiteral(" e liberação do usuário: ") +
                                      liberador.trimmed());
      } catch (const EErro& e) {
        // Without its record the notice would come back: it stays open.
        TMessageUtil::FErro(e.mensagem());
        return;
      }
    }
  }
  accept();
}

void TfHTMLView::reject()
{
  if (!ui->chkCiencia->isHidden() && !m_exigeAutorizacao) {
    TMessageUtil::FAlerta(QStringLiteral("É obrigatório confirmar a ciência das informações apresentadas."));
    return;
  }
  QDialog::reject();
}

void MostraHTML(const QString& recurso, bool mostraCiencia, const QString& chaveAuditoria, bool exigeAutorizacao)
{
  TfHTMLView janela;
  janela.setMostraCiencia(mostraCiencia);
  janela.setExigeAutorizacao(exigeAutorizacao);
  janela.PNavega(recurso);
  TServicosJanelas::PAvisaExibicao(janela.windowTitle());
  const int resultado = TExecutorModal::FExecuta(&janela);
  if (resultado == QDialog::Accepted && !chaveAuditoria.isEmpty()) {
    try {
      TLogBO::get()->registrarLog(chaveAuditoria, QStringLiteral("X"), 0, textoObservacao(janela.windowTitle()));
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
}
