// The registers' dialogs that no menu item opens, at the platform's font as
// their callers show them: no text cut, no control outside its parent, no
// layout squeezed below what its controls need.
#include "UApoioCadastros.h"
#include "UVerificaLayout.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "registers/company/UFrmCadLogoFilial.h"
#include "registers/company/ULogoFilial.h"
#include "registers/modelosnf/UfrmSelCstIpi.h"
#include <QDialog>
#include <functional>
#include <gtest/gtest.h>

namespace {

class DialogosCadastrosLayout : public TesteCadastro {};

TEST_F(DialogosCadastrosLayout, NadaCortadoNaFonteDaPlataforma)
{
  executar("delete from CST_IPI");
  executar("insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('00', 'ENTRADA COM RECUPERACAO DE CREDITO')");
  executar("insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('49', 'OUTRAS ENTRADAS')");
  // Each case opens its dialog as its caller does; the dialog is looked at
  // once it is shown.
  struct Caso {
    const char* dialogo;
    std::function<void()> abre;
  };
  const Caso casos[] = {
    {"Seleção de CST IPI", [] { TfrmSelCstIpi::Selecionar(TConexoesPrograma::get()->CnOrvalis()); }},
    {"Cadastro de Logo da Filial",
     [] {
       logofilial::TLogoFilial logo;
       TfrmCadLogoFilial::PCadastraLogo(nullptr, logo, QStringLiteral("A"));
     }},
  };
  for (const Caso& caso : casos) {
    QStringList problemas;
    bool mostrado = false;
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      processa();
      mostrado = d->isVisible();
      problemas = teste::problemasDeLayout(d);
      d->done(QDialog::Rejected);
      return d->result();
    });
    caso.abre();
    EXPECT_TRUE(mostrado) << caso.dialogo;
    EXPECT_TRUE(problemas.isEmpty()) << caso.dialogo << ":\n" << problemas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace
