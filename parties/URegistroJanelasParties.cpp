#include "parties/URegistroJanelasParties.h"
#include "commerce/pesquisa/UPesqProduto.h"
#include "core/controles/UCatalogoJanelas.h"
#include "parties/abastecimento/UFAutAbast.h"
#include "parties/clientes/UFCadClie.h"
#include "parties/clientes/etiquetas/UEtiquetasClientes.h"
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/fichacadastral/UFFichaCadastral.h"
#include "parties/clientes/UFrmLocalEntrega.h"
#include "parties/fornecedores/UFCdForne.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/labels/URegistroEtiquetasFornecedor.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "parties/pesquisas/UPesqProjeto.h"
#include "parties/transportadoras/UFCadTrans.h"
#include "registers/master/UFrmCadastro.h"

void PRegistraJanelasParties()
{
  TCatalogoJanelas::registrar(QStringLiteral("FCdForne"), [](QWidget* pai) { return FJanelaUnica<TFCdForne>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FCadClie"), [](QWidget* pai) { return FJanelaUnica<TFCadClie>(pai); });
  // The customer credit file: opened by the customer register's "Ficha Cadastral".
  TCatalogoJanelas::registrar(QStringLiteral("FFichaCadastral"),
                              [](QWidget* pai) { return FJanelaUnica<TFFichaCadastral>(pai); });
  // "Seleção de Clientes": the customer register's "P&rocura", "&Lista" and
  // "E&tiquetas" open it, each for its purpose.
  TCatalogoJanelas::registrar(QStringLiteral("FFiltroCl"), [](QWidget* pai) {
    if (!FFiltroCl) FFiltroCl = new TFFiltroCl(pai);
    return static_cast<QWidget*>(FFiltroCl);
  });
  // The fuel-supply contract: the customer register's button opens it (module PST).
  TCatalogoJanelas::registrar(QStringLiteral("FAutAbast"), [](QWidget* pai) { return FJanelaUnica<TFAutAbast>(pai); });
  // The delivery places of a customer: no menu; the customer register's button opens it.
  TCatalogoJanelas::registrar(QStringLiteral("LOCENTRG"), [](QWidget* pai) { return FJanelaUnica<TFrmLocalEntrega>(pai); });
  // The fuel-supply contract picks the product of a grid row through the product search.
  TFAutAbast::setPesquisaProduto([](QString& codigo, QString& descricao) {
    if (!TFPesqProduto::FPesquisa()) return false;
    codigo = VCodProdPesq;
    descricao = VDescProdPesq;
    return true;
  });
  // The carrier register: no menu; the customer register and the purchase-invoice entry open it.
  TCatalogoJanelas::registrar(QStringLiteral("CadTrans"), [](QWidget* pai) { return FJanelaUnica<TFCadTrans>(pai); });
  // The project search finds its customer through the customer search.
  TFPesqProjeto::setPesquisaCliente([] {
    const QString codigo = TFPesqCliente::FPesquisa() ? VCodClientePesq : QString();
    VCodClientePesq.clear();
    VNomeClientePesq.clear();
    return codigo;
  });
  // "Lista&gem", "Se&leção" and "E&tiquetas" of the supplier register.
  TFCdForne::setAbreSelecao([](int modo) { TFFiltroFo::PAbre(modo); });
  // Label printing of the supplier selection.
  PRegistraGanchosEtiquetaFornecedor();
  // The labels purpose of the customer selection.
  PRegistraEtiquetasClientes();
}
