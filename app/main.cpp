// Program start: the application, the message boxes, the database, the main window.
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/base/UPastaPrograma.h"

#include "registers/URegistroJanelasCadastros.h"
#include "reporting/textprint/UTelaImp.h"
#include "schema/UCriacaoBanco.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/principal/UMenuPrin.h"

#include <QApplication>
#include <QFileInfo>

namespace {
// A path without a host part opens the file with the embedded engine.
bool FBancoLocal(const QString& caminho) { return caminho.startsWith('/') || !caminho.contains(':'); }
}

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ContasAPagar"));
  TMessageUtil::setApresentador(std::make_shared<TApresentadorQt>());
  TSessao::get()->setModulo(QStringLiteral("PAG"));

  try {
    // A local database file that does not exist yet is created from nothing:
    // the file, its domains, the update against the data dictionary and the
    // rows a first login needs (user ADMIN with the configured initial password).
    const QString caminho = TConexao::get()->getCaminhoBanco();
    if (FBancoLocal(caminho) && !QFileInfo::exists(caminho)) {
      const TConfiguracaoConexao cfg = TConexao::lerConfiguracao(FPastaPrograma());
      TCriacaoBanco::PCriaBanco(caminho, cfg.usuario, cfg.senha, FSenhaInicialAdmin());
    }
    TConexao* conexao = TConexao::get();
    conexao->getConexao();
    TConexoesPrograma::get()->configurar(TConexao::lerConfiguracao(FPastaPrograma()));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return 1;
  }

  // Which fiscal documents the branch uses, and the usage analytics of every
  // window shown (posted only when an analytics address is configured).
  PRegistraUsoFiscal();
  PRegistraDataAnalytics();

  // The windows the menu opens, by their rights keys.
  PRegistraJanelasPrincipal();
  PRegistraJanelasCadastros();

  // The main window (its first activation shows the login), then the
  // print-destination dialog that lives for the whole run.
  TMenuPrin janela;
  TTelaImp::instancia();
  janela.showMaximized();
  return app.exec();
}
