// The customer register's button "Locais de Entrega": the delivery-places
// window opened with the customer on screen.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/UFreCliente.h"
#include "parties/clientes/UFrmLocalEntrega.h"

#include <QLineEdit>

namespace {
const QString kChaveLocaisEntregaCadClie = QStringLiteral("LOCENTRG");
} // namespace

void TFCadClie::PConfiguraLocaisEntregaCadClie()
{
  // The button exists in the form in either case; without a catalogued window under this key it is
  // hidden, and the click handler stays connected.
  ui->btnLocaisEntrega->setVisible(TCatalogoJanelas::existe(kChaveLocaisEntregaCadClie));
  connect(ui->btnLocaisEntrega, &QPushButton::clicked, this, &TFCadClie::btnLocaisEntregaClick);
}

void TFCadClie::PHabilitaLocaisEntregaCadClie(bool camposHabilitados)
{
  const QString usuario = UsuarioAtual.trimmed().toUpper();
  // Level "0" refuses access, but MESTRE and ADMIN pass at that level too. The name was trimmed
  // and put in upper case, so " admin" counts as ADMIN.
  const bool acesso = TServicosJanelas::FNivelAcesso(kChaveLocaisEntregaCadClie) != u"0" || usuario == u"MESTRE" ||
                      usuario == u"ADMIN";
  // Locked fields do not close the button in operations "A" and "C"; in another operation it
  // follows camposHabilitados.
  ui->btnLocaisEntrega->setEnabled(acesso && (camposHabilitados || m_opcao == u"A" || m_opcao == u"C"));
}

void TFCadClie::btnLocaisEntregaClick()
{
  try {
    auto* janela = qobject_cast<TFrmLocalEntrega*>(TCatalogoJanelas::abrir(kChaveLocaisEntregaCadClie));
    if (!janela) return;
    const QString codigo = ui->CodCliente->text().trimmed();
    if (!codigo.isEmpty()) {
      // The code must be in the frame before FValidaCliente runs. An empty code skips both steps,
      // while the exit handler below still runs.
      janela->frameCliente()->edCodCliente()->setText(codigo);
      janela->frameCliente()->FValidaCliente();
    }
    janela->frameClienteedCodClienteExit();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}
