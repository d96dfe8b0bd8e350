/*
 * Picks an export file and loads it into the report catalogue through TImportacaoRelatorios on the
 * window's connection. One click runs the whole path in a fixed order: choose, complete the name,
 * check the size, open, import. A cancelled choice ends it silently, a failed step ends it with an
 * alert, and only a full run reaches the closing message.
 */
#include "reporting/reporttool/UFGRelInQryLay.h"

#include "base/UArquivoComum.h"
#include "base/UExcecao.h"
#include "controles/UExecutorModal.h"
#include "funcoes/UFuncoesObjetos.h"
#include "mensagens/UMessageUtil.h"
#include "reporting/reporttool/UImportacaoRelatorios.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>

using namespace ExprRelatorio;

TFGRelInQryLay::TFGRelInQryLay(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FGRelInQryLay"));
  setWindowTitle(QStringLiteral("Importação"));
  auto* linha = new QHBoxLayout(this);
  btImportar = new QPushButton(QStringLiteral("&Importar"), this);
  btImportar->setObjectName(QStringLiteral("btImportar"));
  btSair = new QPushButton(QStringLiteral("&Sair"), this);
  btSair->setObjectName(QStringLiteral("btSair"));
  for (QPushButton* b : {btImportar, btSair}) {
    // In a dialog, Enter clicks an auto-default button; with this off, Enter alone does not start
    // an import or close the window.
    b->setAutoDefault(false);
    linha->addWidget(b);
  }
  connect(btImportar, &QPushButton::clicked, this, [this] { btImportarClick(); });
  connect(btSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFGRelInQryLay::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Centred in the main window's client area when first shown.
  if (!m_centrada && !evento->spontaneous()) {
    TFuncoesObjetos::PCentralizaNaAreaCliente(this);
    // Set once, so a window the user has moved stays where it was put when it is hidden and shown
    // again.
    m_centrada = true;
  }
}

void TFGRelInQryLay::btImportarClick()
{
  QString arquivo =
    TExecutorModal::FArquivoAbrir(this, QStringLiteral("Importação"),
                                  QStringLiteral("Arquivo de exportação ZIV Informática (*.ziv)|*.ziv"),
                                  QStringLiteral("Export.ziv"));
  if (arquivo.isEmpty()) return;
  // A name typed without an extension takes the export files' own.
  if (QFileInfo(arquivo).suffix().isEmpty() && !QFileInfo::exists(arquivo)) {
    // With Export.ziv on disk, a typed "Export" becomes "Export.ziv". If neither spelling exists
    // the name stays as typed and the checks below deal with it.
    for (const char* extensao : {".ZIV", ".ziv"})
      if (QFileInfo::exists(arquivo + QLatin1String(extensao))) {
        arquivo += QLatin1String(extensao);
        break;
      }
  }
  // Refused from its size alone, before a byte of it is read.
  const QString recusa = TImportacaoRelatorios::FRecusaTamanho(arquivo);
  if (!recusa.isEmpty()) {
    TMessageUtil::FAlerta(recusa);
    return;
  }
  QFile f;
  QString erro;
  switch (FAbreArquivoComum(f, arquivo, &erro)) {
  case TAberturaArquivo::Aberto: break;
  case TAberturaArquivo::NaoComum:
    TMessageUtil::FAlerta(TImportacaoRelatorios::FRecusaTamanho(arquivo));
    return;
  case TAberturaArquivo::Falhou:
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível abrir o arquivo %1:\r%2").arg(arquivo, erro));
    return;
  }
  try {
    // Failure arrives in two ways: a wrong file comes back as a result, while errors during the
    // import are thrown as EErro. The file closes when f leaves scope, on each path.
    if (TImportacaoRelatorios(conexao()).Importa(f) == TResultadoImportacao::ArquivoInvalido) {
      TMessageUtil::FAlerta(QStringLiteral("Erro: O arquivo não é um arquivo de exportação válido!"));
      return;
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a importação dos dados:\r") + e.mensagem() +
                          QStringLiteral("\r") + QStringLiteral("A importação será cancelada."));
    return;
  }
  TMessageUtil::FInformacao(QStringLiteral("Importação realizada."));
}
