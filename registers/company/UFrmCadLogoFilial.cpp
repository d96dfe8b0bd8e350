/*
 * Runs the modal window in which a branch's main logo is seen, chosen or removed, and hands the
 * outcome back to the caller's holder. PCadastraLogo builds the window on the stack, fills it from
 * the holder, runs it and copies the result out once it closes. In between, the button handlers
 * change only the window's own state: the bytes, the path, and the flags that say whether
 * something changed and whether an image is left. File checks and decoding belong to the
 * logofilial functions, so a refused file never reaches that state.
 */
#include "registers/company/UFrmCadLogoFilial.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UServicosJanelas.h"
#include <QApplication>
#include <QMainWindow>
#include <QShowEvent>
#include "registers/company/ULogoFilial.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmCadLogoFilial::TfrmCadLogoFilial(QWidget* dono) : QDialog(dono)
{
  setObjectName(QStringLiteral("frmCadLogoFilial"));
  setWindowTitle(QStringLiteral("Cadastro de Logo da Filial"));
  auto* raiz = new QVBoxLayout(this);
  auto* abas = new QTabWidget(this);
  auto* aba = new QWidget(abas);
  aba->setObjectName(QStringLiteral("tsLogoPrincipal"));
  auto* layoutAba = new QVBoxLayout(aba);
  m_imagem = new QLabel(aba);
  m_imagem->setObjectName(QStringLiteral("imgPrinc"));
  m_imagem->setAlignment(Qt::AlignCenter);
  // A picture is scaled to the label's size at that moment, and PCadastraLogo may do so before the
  // window is first shown; this minimum gives the label a usable size by then. A 400x500 logo
  // comes out at 200x250.
  m_imagem->setMinimumSize(200, 250);
  m_imagem->setScaledContents(false);
  layoutAba->addWidget(m_imagem, 1);
  m_info = new QPushButton(QStringLiteral("?"), aba);
  m_info->setObjectName(QStringLiteral("btnInfoLogoPrincipal"));
  m_info->setFixedWidth(24);
  layoutAba->addWidget(m_info, 0, Qt::AlignRight);
  abas->addTab(aba, QStringLiteral("Logo Principal"));
  raiz->addWidget(abas, 1);
  auto* botoes = new QHBoxLayout;
  m_carregar = new QPushButton(QStringLiteral("Carregar"), this);
  m_carregar->setObjectName(QStringLiteral("btnSelecImg"));
  m_remover = new QPushButton(QStringLiteral("Remover"), this);
  m_remover->setObjectName(QStringLiteral("btnRemover"));
  m_voltar = new QPushButton(QStringLiteral("&Voltar"), this);
  m_voltar->setObjectName(QStringLiteral("btnSair"));
  botoes->addWidget(m_carregar);
  botoes->addWidget(m_remover);
  botoes->addStretch();
  botoes->addWidget(m_voltar);
  raiz->addLayout(botoes);
  // QDialog makes its push buttons auto-default, and Enter would then press one of them.
  for (QPushButton* b : {m_carregar, m_remover, m_voltar, m_info}) b->setAutoDefault(false);
  connect(m_carregar, &QPushButton::clicked, this, &TfrmCadLogoFilial::btnSelecImgOnClick);
  connect(m_remover, &QPushButton::clicked, this, &TfrmCadLogoFilial::btnRemoverClick);
  connect(m_voltar, &QPushButton::clicked, this, &TfrmCadLogoFilial::btnSairClick);
  connect(m_info, &QPushButton::clicked, this, &TfrmCadLogoFilial::btnInfoLogoPrincipalClick);
}

// The limits and formats are plain text here and do not follow kLarguraMaxima, kAlturaMaxima,
// kTamanhoMaximo or FExtensaoAceita, so a change there needs one here too.
QString TfrmCadLogoFilial::FTextoInformacao()
{
  return QStringList{
    QStringLiteral("A logo principal poderá ser exibida em algumas impressões de relatórios do sistema que não possuem "
                   "configuração de logo específica. "),
    QStringLiteral("Porém, no momento, será exibida somente no relatório da rotina de Lançamento de Saída de Pedidos."),
    QStringLiteral("Os formatos de imagem permitidos são:"),
    QStringLiteral("- PNG"),
    QStringLiteral("- JPG ou JPEG"),
    QStringLiteral("- BMP"),
    QString(),
    QStringLiteral("Dimensões máximas para a logo:"),
    QStringLiteral("Largura: 400px"),
    QStringLiteral("Altura:  500px"),
    QString(),
    QStringLiteral("Tamanho máximo para se manter uma boa resolução no relatório: 10MB."),
  }.join(QLatin1Char('\r'));
}

void TfrmCadLogoFilial::PCadastraLogo(QWidget* dono, logofilial::TLogoFilial& logo, const QString& modo)
{
  TfrmCadLogoFilial janela(dono);
  janela.m_alterado = false;
  janela.m_modo = modo;
  janela.m_temImagem = true;
  janela.m_bytes.clear();
  janela.m_caminho = logo.texto;
  if (logo.temImagem && !logo.bytes.isEmpty()) {
    janela.m_bytes = logo.bytes;
    janela.PMostraBytes();
  }
  // Modes C and P only show the logo: with both changing buttons off the flag stays false and the
  // holder is left as it was.
  const QString m = modo.trimmed();
  const bool consulta = m == u"C" || m == u"P";
  janela.m_carregar->setEnabled(!consulta);
  janela.m_remover->setEnabled(!consulta);
  TExecutorModal::FExecuta(&janela);
  if (!janela.m_alterado && m != u"I") return;
  if (!janela.m_temImagem) {
    logo.temImagem = false;
    logo.bytes.clear();
    // FGravacaoLogo recognises a removal by this marker; with empty bytes alone an alteration
    // would keep the stored logo.
    logo.texto = logofilial::FMarcaRemovida();
  } else if (!janela.m_bytes.isEmpty()) {
    logo.temImagem = true;
    logo.bytes = janela.m_bytes;
    logo.texto = janela.m_caminho;
  }
}

// Bytes of an unrecognised kind give a null image and no message, so the label just stays blank; a
// recognised kind that fails to decode gives a warning.
void TfrmCadLogoFilial::PMostraBytes()
{
  QString erro;
  const QImage imagem = logofilial::FImagemDosBytes(m_bytes, &erro);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    return;
  }
  if (!imagem.isNull())
    m_imagem->setPixmap(QPixmap::fromImage(imagem).scaled(m_imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The state is replaced only after FCarregaArquivo returned no message: a cancelled choice or a
// refused file leaves the previous picture, bytes and flags in place.
void TfrmCadLogoFilial::btnSelecImgOnClick()
{
  const QString caminho = TExecutorModal::FArquivoAbrir(
    this, QStringLiteral("Logo da Filial"), QStringLiteral("All (*.png *.jpeg *.jpg *.bmp);;png (*.png);;jpeg (*.jpeg);;jpg (*.jpg);;Bmp (*.bmp)"));
  if (caminho.isEmpty()) return;
  const logofilial::TLogoCarregada r = logofilial::FCarregaArquivo(caminho);
  if (!r.mensagem.isEmpty()) {
    TMessageUtil::FAlerta(r.mensagem);
    return;
  }
  m_imagem->clear();
  m_imagem->setPixmap(QPixmap::fromImage(r.imagem).scaled(m_imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  m_temImagem = true;
  // The file's own bytes are kept for the holder, not the scaled pixmap, which serves the screen
  // only.
  m_bytes = r.bytes;
  m_caminho = caminho;
  m_alterado = true;
  m_remover->setEnabled(true);
}

// m_caminho is left alone because PCadastraLogo puts the removal marker in its place. Loading a
// file afterwards sets m_temImagem again, so the last action before closing wins.
void TfrmCadLogoFilial::btnRemoverClick()
{
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja remover a logo?"))) return;
  m_imagem->clear();
  m_temImagem = false;
  m_bytes.clear();
  m_alterado = true;
  m_carregar->setEnabled(true);
  m_remover->setEnabled(true);
}

void TfrmCadLogoFilial::btnSairClick() { accept(); }

void TfrmCadLogoFilial::btnInfoLogoPrincipalClick() { TMessageUtil::FInformacao(FTextoInformacao()); }

void TfrmCadLogoFilial::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    // Closing keeps what was loaded or removed: the outcome is decided by
    // the changed flag and the window's bytes.
    m_imagem->clear();
    accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void TfrmCadLogoFilial::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored; they must neither move the window nor announce it again.
  if (evento->spontaneous()) return;
  if (!m_posicionada) {
    // Placed once, in the main window's client area between its top toolbar
    // and its bottom panel.
    QMainWindow* principal = nullptr;
    // The nearest main window among the parents is preferred; failing that, a visible top-level
    // one is taken.
    for (QWidget* w = parentWidget(); w && !principal; w = w->parentWidget()) principal = qobject_cast<QMainWindow*>(w);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!principal && w->isVisible()) principal = qobject_cast<QMainWindow*>(w);
    if (principal) {
      // A panel that is missing or hidden counts as 0x0, so it drops out of the position sums.
      const auto medida = [principal](const char* nome) {
        QWidget* w = principal->findChild<QWidget*>(QString::fromLatin1(nome));
        return w && !w->isHidden() ? w->size() : QSize(0, 0);
      };
      const QWidget* menu = principal->menuWidget();
      const int alturaMenu = menu && !menu->isHidden() ? menu->height() : 0;
      // The sums work in the area below the menu, so its height is taken off first and added back
      // to the top: with a main window 740 high and a menu of 40 they get 700, and a result of 190
      // becomes 230.
      const QPoint p = logofilial::FPosicaoJanela(QSize(principal->width(), principal->height() - alturaMenu),
                                                  medida("ToolBar1"), medida("Panel1"), frameGeometry().size());
      move(principal->mapToGlobal(QPoint(p.x(), alturaMenu + p.y())));
      // Set only when a main window was found, so a later showing tries again.
      m_posicionada = true;
    }
  }
  TServicosJanelas::PAvisaExibicao(windowTitle());
}
