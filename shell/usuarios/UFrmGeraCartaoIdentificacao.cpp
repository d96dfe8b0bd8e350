/*
 * Issues an identification card: a new two-digit code is drawn for a user, joined with the user
 * name into bar code text and sent to a print preview or to a replacement output. One dialog
 * switches between a panel of actions and a panel of page settings. The settings travel from the
 * stored parameters into six number fields and from there into the page layout, which the preview
 * and the PDF export build through the same function. The caller must load the dialog before each
 * run, and it gets the new code back on acceptance. Nothing here writes the code to the user's
 * record.
 */
#include "shell/usuarios/UFrmGeraCartaoIdentificacao.h"
#include "core/base/UPastaPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "params/UParametrosBO.h"
#include "reporting/codigobarras/UCodigoBarras128.h"
#include "shell/usuarios/UGravacaoUsuario.h"
#include "params/UParaDiv.h"
#include <QAction>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

// Ties one number field to its object name, label, parameter key, smallest accepted value and the
// warning shown below that value.
struct gci_Campo {
  const char* nome;
  const char* legenda;
  const char* chave;
  double minimo;
  const char* mensagem;
};
// The order is fixed: row i describes m_campos[i], and configuracao() reads the fields by position
// as width, height, top, bottom, left, right. Swapping two rows would load and save values under
// the wrong keys without any error. It is also the order in which the fields are checked.
const gci_Campo gci_campos[6] = {
  {"edtLargura", "Largura (cm)", "CONFIGCARTAOIDENT_LARGURA", 8, "A largura não pode ser menor que 8 centímetros."},
  {"edtAltura", "Altura (cm)", "CONFIGCARTAOIDENT_ALTURA", 3, "A altura não pode ser menor que 3 centímetros."},
  {"edtMargemSup", "Margem superior (cm)", "CONFIGCARTAOIDENT_MARGEMSUP", 0, "A margem superior não pode ser menor que zero."},
  {"edtMargemInf", "Margem inferior (cm)", "CONFIGCARTAOIDENT_MARGEMINF", 0, "A margem inferior não pode ser menor que zero."},
  {"edtMargemEsq", "Margem esquerda (cm)", "CONFIGCARTAOIDENT_MARGEMESQ", 0, "A margem esquerda não pode ser menor que zero."},
  {"edtMargemDir", "Margem direita (cm)", "CONFIGCARTAOIDENT_MARGEMDIR", 0, "A margem direita não pode ser menor que zero."},
};

TfrmGeraCartaoIdentificacao::TSaidaCartao& gci_saida()
{
  // A local static exists from its first use, so it can be set at any moment of the program. While
  // it holds an empty function, PGeraCodigo falls back to the preview.
  static TfrmGeraCartaoIdentificacao::TSaidaCartao saida;
  return saida;
}

// Settings are in centimetres and the layout in millimetres, hence the factor 10: a card of 8 by 3
// cm becomes a page of 80 by 30 mm. ExactMatch keeps Qt from replacing it with a standard paper of
// nearly the same size.
QPageLayout gci_pagina(const TConfigCartao& c)
{
  // A page narrower than it is tall would be turned by the page size; the
  // card keeps its width across.
  const QPageSize tamanho(QSizeF(c.largura * 10.0, c.altura * 10.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  // QMarginsF takes left, top, right, bottom, which is not the field order of TConfigCartao. The
  // last argument sets the minimum margins to zero.
  return QPageLayout(tamanho, QPageLayout::Portrait, QMarginsF(c.margemEsq * 10.0, c.margemSup * 10.0, c.margemDir * 10.0, c.margemInf * 10.0),
                     QPageLayout::Millimeter, QMarginsF());
}

void gci_previa(const TConfigCartao& cfg, const QString& conteudo)
{
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageLayout(gci_pagina(cfg));
  QPrintPreviewDialog previa(&impressora);
  previa.setWindowTitle(QStringLiteral("Cartão de identificação"));
  // The preview may ask for the page several times, so the drawing depends on the text alone.
  // Capturing by reference works because the dialog runs modally and is destroyed before this
  // function returns.
  QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                   [&conteudo](QPrinter* p) { TfrmGeraCartaoIdentificacao::PDesenhaCartao(*p, conteudo); });
  // Besides printing, the card can be kept as a PDF file.
  if (auto* barra = previa.findChild<QToolBar*>()) {
    QAction* pdf = barra->addAction(QStringLiteral("Exportar para PDF"));
    pdf->setObjectName(QStringLiteral("actExportaPdf"));
    QObject::connect(pdf, &QAction::triggered, &previa, [&previa, &cfg, &conteudo] {
      QString caminho = TExecutorModal::FArquivoSalvar(&previa, QStringLiteral("Exportar para PDF"), QString(),
                                                       QStringLiteral("Arquivo PDF|*.pdf"), FPastaPrograma());
      // An empty path ends the export without a message, and the preview stays open.
      if (caminho.isEmpty()) return;
      // The extension is added just where none was typed: "cartao" becomes "cartao.pdf", while
      // "cartao.x" is kept.
      if (QFileInfo(caminho).suffix().isEmpty()) caminho += QStringLiteral(".pdf");
      if (!TfrmGeraCartaoIdentificacao::PExportaPdf(caminho, cfg, conteudo))
        TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
    });
  }
  TExecutorModal::FExecuta(&previa);
}

} // namespace

// Builds both panels once and lets mostraOpcoes choose the visible one. The fields get their
// stored values later, in PCarrega.
TfrmGeraCartaoIdentificacao::TfrmGeraCartaoIdentificacao(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("frmGeraCartaoIdentificacao"));
  setWindowTitle(QStringLiteral("Gerar Cartão Identificação"));

  m_pnlOpcoes = new QWidget(this);
  m_pnlOpcoes->setObjectName(QStringLiteral("pnlOpcoes"));
  auto* gerar = new QPushButton(QStringLiteral("&Gerar cartão de identificação"), m_pnlOpcoes);
  gerar->setObjectName(QStringLiteral("btnGerarCartao"));
  auto* configurar = new QPushButton(QStringLiteral("Configurar &impressão"), m_pnlOpcoes);
  configurar->setObjectName(QStringLiteral("btnConfigurar"));
  auto* sair = new QPushButton(QStringLiteral("&Sair"), m_pnlOpcoes);
  sair->setObjectName(QStringLiteral("btnSair"));
  auto* lo = new QVBoxLayout(m_pnlOpcoes);
  lo->addWidget(gerar);
  lo->addWidget(configurar);
  lo->addWidget(sair);
  connect(gerar, &QPushButton::clicked, this, &TfrmGeraCartaoIdentificacao::PGeraCodigo);
  connect(configurar, &QPushButton::clicked, this, [this] { mostraOpcoes(false); });
  connect(sair, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

  m_pnlConfig = new QWidget(this);
  m_pnlConfig->setObjectName(QStringLiteral("pnlConfiguracao"));
  auto* form = new QFormLayout;
  for (int i = 0; i < 6; ++i) {
    auto* campo = new QDoubleSpinBox(m_pnlConfig);
    campo->setObjectName(QLatin1String(gci_campos[i].nome));
    campo->setDecimals(2);
    // The range is deliberately wider than the accepted values. With the real minimum here the
    // spin box would correct the number by itself, and validaCampo could not show its warning.
    campo->setRange(-9999.99, 9999.99);
    campo->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The filter lets Enter check the field and move on, see eventFilter.
    campo->installEventFilter(this);
    m_campos[i] = campo;
    form->addRow(QString::fromUtf8(gci_campos[i].legenda), campo);
  }
  auto* obs = new QLabel(QStringLiteral("Observação: \nA largura mínima da etiqueta deve ser de 8 centímetros.\n"
                                        "A altura mínima da etiqueta deve ser de 3 centímetros."),
                         m_pnlConfig);
  obs->setObjectName(QStringLiteral("lblObservacao"));
  obs->setStyleSheet(QStringLiteral("color: red"));
  auto* ok = new QPushButton(QStringLiteral("&OK"), m_pnlConfig);
  ok->setObjectName(QStringLiteral("btnOK"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), m_pnlConfig);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  connect(ok, &QPushButton::clicked, this, [this] {
    // Saving is tried after all six values pass; if the check or the saving fails, the settings
    // panel stays open.
    if (FValidaConfiguracao() && FGravaConfiguracao()) mostraOpcoes(true);
  });
  connect(cancelar, &QPushButton::clicked, this, [this] { mostraOpcoes(true); });
  auto* lc = new QVBoxLayout(m_pnlConfig);
  lc->addLayout(form);
  lc->addWidget(obs);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  lc->addLayout(botoes);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pnlOpcoes);
  layout->addWidget(m_pnlConfig);
  mostraOpcoes(true);
}

void TfrmGeraCartaoIdentificacao::GerarCartao(const QString& usuario, int& codigo)
{
  static std::unique_ptr<TfrmGeraCartaoIdentificacao> dialogo;
  if (!dialogo) dialogo = std::make_unique<TfrmGeraCartaoIdentificacao>();
  // The dialog outlives each call, so it still holds the previous user, code and panel until this
  // reload.
  dialogo->PCarrega(usuario, codigo);
  if (TExecutorModal::FExecuta(dialogo.get()) == QDialog::Accepted) codigo = dialogo->codigoGerado();
}

void TfrmGeraCartaoIdentificacao::PCarrega(const QString& usuario, int codigo)
{
  m_usuario = usuario;
  m_codigo = codigo;
  TParametrosBO* parametros = TParametrosBO::get();
  for (int i = 0; i < 6; ++i) m_campos[i]->setValue(parametros->getParaDiv(QLatin1String(gci_campos[i].chave))->GetCampoFloat());
  mostraOpcoes(true);
  // Clears an Accepted left over from the previous run of the kept dialog.
  setResult(QDialog::Rejected);
}

TConfigCartao TfrmGeraCartaoIdentificacao::configuracao() const
{
  // The values follow the declaration order of TConfigCartao: width, height, then the top, bottom,
  // left and right margins.
  return {m_campos[0]->value(), m_campos[1]->value(), m_campos[2]->value(),
          m_campos[3]->value(), m_campos[4]->value(), m_campos[5]->value()};
}

void TfrmGeraCartaoIdentificacao::mostraOpcoes(bool opcoes)
{
  m_pnlOpcoes->setVisible(opcoes);
  m_pnlConfig->setVisible(!opcoes);
  // Focus is set after the panel has become visible, so that typing can start at the width.
  if (!opcoes) m_campos[0]->setFocus();
}

bool TfrmGeraCartaoIdentificacao::validaCampo(int i)
{
  // The minimum itself passes: a width of 8 is accepted, while 7.99 warns and is replaced by 8.
  if (m_campos[i]->value() >= gci_campos[i].minimo) return true;
  TMessageUtil::FAlerta(QString::fromUtf8(gci_campos[i].mensagem));
  m_campos[i]->setValue(gci_campos[i].minimo);
  m_campos[i]->setFocus();
  return false;
}

bool TfrmGeraCartaoIdentificacao::FValidaConfiguracao()
{
  // Stops at the first failure, so one attempt shows one warning.
  for (int i = 0; i < 6; ++i)
    if (!validaCampo(i)) return false;
  return true;
}

bool TfrmGeraCartaoIdentificacao::FGravaConfiguracao()
{
  // An exception while storing becomes a warning and a false answer, which keeps the settings
  // panel open for another attempt.
  try {
    TParametrosBO* parametros = TParametrosBO::get();
    for (int i = 0; i < 6; ++i) parametros->setParaDiv(QLatin1String(gci_campos[i].chave), QStringLiteral("F"), m_campos[i]->value());
  } catch (const std::exception& e) {
    TMessageUtil::FAlerta(QStringLiteral("Falha ao gravar as configurações. ") + QString::fromUtf8(e.what()));
    return false;
  }
  TMessageUtil::FInformacao(QStringLiteral("Dados gravados com sucesso."));
  return true;
}

void TfrmGeraCartaoIdentificacao::PGeraCodigo()
{
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Atenção! O sistema irá gerar o código de identificação para o usuário ") + m_usuario +
                                  QStringLiteral(".\rPara que seja realizada a impressão é recomendada a utilização de impressora a laser ou térmica."
                                                 "\r\rDeseja continuar?")))
    return;
  // Starting from the current code makes the loop draw at least once. A draw gives 0 to 99 and is
  // repeated while it equals the current code: with 42 in use, another 42 is discarded. The new
  // card therefore differs from the one it replaces.
  int novo = m_codigo;
  while (novo == m_codigo) novo = int(QRandomGenerator::system()->bounded(100));
  const QString conteudo = usuarios::FTextoCartao(novo, m_usuario);
  const TSaidaCartao& saida = gci_saida();
  if (saida) saida(configuracao(), conteudo);
  else gci_previa(configuracao(), conteudo);
  // The code is taken over after the output returns, so an exception there leaves the old one in
  // place. Closing the preview without printing still leads here and counts as generated.
  m_codigo = novo;
  TMessageUtil::FInformacao(QStringLiteral("O código de identificação foi gerado com sucesso. \rPor favor, clique no botão \"OK\" "
                                           "no cadastro de usuários para salvar as alterações."));
  done(QDialog::Accepted);
}

void TfrmGeraCartaoIdentificacao::PDesenhaCartao(QPagedPaintDevice& dispositivo, const QString& conteudo)
{
  QPainter pintor(&dispositivo);
  // The printable area is converted to device pixels at the device's own resolution. At 600 dpi, a
  // card 8 cm wide with side margins of 0.5 cm leaves 7 cm, about 1650 pixels.
  const QRect area = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
  // The painter's origin is already the printable area's top left corner.
  TCodigoBarras128::PDesenha(pintor, QRectF(0, 0, area.width(), area.height()), conteudo);
}

bool TfrmGeraCartaoIdentificacao::PExportaPdf(const QString& caminho, const TConfigCartao& cfg, const QString& conteudo)
{
  // The page is written under a temporary name next to the target and gets its final name once
  // complete.
  const QString temporario = caminho + QStringLiteral(".tmp");
  {
    // The inner block destroys the writer, which closes the file before it is renamed.
    QPdfWriter pdf(temporario);
    pdf.setResolution(600);
    pdf.setPageLayout(gci_pagina(cfg));
    PDesenhaCartao(pdf, conteudo);
  }
  // QFile::rename does not overwrite, so a file already bearing the name has to go first.
  QFile::remove(caminho);
  return QFile::exists(temporario) && QFile::rename(temporario, caminho);
}

// The output is shared by the whole process, not kept per dialog.
void TfrmGeraCartaoIdentificacao::PDefineSaida(TSaidaCartao saida) { gci_saida() = std::move(saida); }

void TfrmGeraCartaoIdentificacao::keyPressEvent(QKeyEvent* evento)
{
  // Escape goes back one step: from the settings to the actions, and from there out of the dialog.
  // The default handling would close it from either panel.
  if (evento->key() == Qt::Key_Escape) {
    if (m_pnlConfig->isVisible()) mostraOpcoes(true);
    else done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(evento);
}

bool TfrmGeraCartaoIdentificacao::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      // Enter in a field acts like Tab once the value passes; otherwise validaCampo keeps the
      // focus there. Answering true stops the key from also pressing a default button.
      for (int i = 0; i < 6; ++i)
        if (alvo == m_campos[i]) {
          if (validaCampo(i)) focusNextChild();
          return true;
        }
    }
  }
  return QDialog::eventFilter(alvo, evento);
}
