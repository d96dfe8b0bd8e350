/*
 * Takes the supplier selection's label hooks, fills in the layout and printing ones and sets them
 * back. Both printing hooks fetch the database connection when they run, not when they are
 * registered. One prints through a layout and a search data module, the other through a text print
 * engine.
 */
#include "parties/labels/URegistroEtiquetasFornecedor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/labels/UEtiquetasFornecedor.h"
#include "parties/labels/UEtiquetasLayoutCliFor.h"
#include "parties/labels/UEtiquetasTextoFornecedor.h"
#include "parties/labels/UFDMPesquisa.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <memory>

void PRegistraGanchosEtiquetaFornecedor()
{
  // Works on a copy, so nothing set here takes effect until the setter on the last line.
  TGanchosEtiquetaFornecedor g = TFFiltroFo::ganchosEtiqueta();
  // The layouts: their list, the configured check and the editor.
  PPreencheGanchosLayoutFornecedor(g);
  g.ImprimeLayout = [](const QString& codEtiq, const QList<TEtiquetaFornecedor>& etiquetas) {
    TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
    // The open selection's data module, else one for this print.
    std::unique_ptr<TFDMPesquisa> proprio;
    TFDMPesquisa* dm = FDMPesquisa;
    if (!dm) {
      // The pointer is declared outside this block so that the module outlives the print call; it
      // is freed on return or on an exception.
      proprio = std::make_unique<TFDMPesquisa>(nullptr, cn);
      proprio->setTabela(QStringLiteral("F"));
      dm = proprio.get();
    }
    QList<TCodigoEtiquetaLayout> codigos;
    for (const TEtiquetaFornecedor& e : etiquetas) codigos << TCodigoEtiquetaLayout{e.CodFornec, e.Quantidade};
    TEtiquetasLayoutCliFor::PImprime(cn, *dm, TOrigemEtiquetaLayout::Fornecedores(), codEtiq, codigos,
                                     QApplication::activeWindow());
  };
  g.ImprimeTexto = [](const QList<TEtiquetaFornecedor>& etiquetas, bool preview) {
    TPrintFast motor;
    motor.SetPreview(preview);
    // An EErro ends here as a message; the hook returns nothing, so its caller cannot tell a
    // failed print from a finished one.
    try {
      TEtiquetasTextoFornecedor::FImprime(TConexoesPrograma::get()->CnOrvalis(), &motor, etiquetas);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  };
  TFFiltroFo::setGanchosEtiqueta(g);
}
