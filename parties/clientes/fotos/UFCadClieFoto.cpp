/*
 * Shows a customer's stored photos one at a time and lets the user add, delete or open them.
 * setCliente must run before the window is shown, because showEvent loads the list for that code.
 * From then on the position (from 1, or 0 with no photos), the sequence number and the bytes in
 * m_imagem describe what is on display. A file chosen for adding lives only in m_imagem, with
 * navigation locked, until GravarImagem stores it or Cancelar drops it; both then reload the list.
 * HabilitarOpcao sets the buttons from the operation letter and the user's access level.
 */
#include "parties/clientes/fotos/UFCadClieFoto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The filter only narrows what the file dialog offers; EscolherImagem checks suffix and content
// itself.
const QString kFiltroFotoCliente =
  QStringLiteral("All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");
// Access is looked up under the customer register's key, so this window has no rights of its own.
const QString kTelaFotoCliente = QStringLiteral("FCADCLIE");

TConexaoBanco* cnFotoCliente() { return TConexoesPrograma::get()->CnOrvalis(); }

// The picture of the bytes, read as bitmap data, else as JPEG data.
QImage imagemFotoCliente(const QByteArray& bytes)
{
  // The result is null when the bytes cannot be decoded, and the methods that load or choose a
  // picture test for that before showing it.
  QImage imagem = QImage::fromData(bytes, "BMP");
  if (imagem.isNull()) imagem = QImage::fromData(bytes, "JPEG");
  return imagem;
}

QPushButton* botaoFotoCliente(const char* nome, const QString& texto, QWidget* pai)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  // Keeps the dialog from taking one of these buttons as the default that Enter presses.
  b->setAutoDefault(false);
  return b;
}

} // namespace

TFCadClieFoto::TFCadClieFoto(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FCadClieFoto"));
  setWindowTitle(QStringLiteral("Cadastro de Fotos do Cliente"));

  auto* lbCliente = new QLabel(QStringLiteral("Cliente"), this);
  edtCodCliente = new QLineEdit(this);
  edtCodCliente->setObjectName(QStringLiteral("edtCodCliente"));
  edtCodCliente->setMaxLength(8);
  edtCodCliente->setMaximumWidth(80);
  // Both customer fields are for display only; their content comes from setCliente.
  edtCodCliente->setEnabled(false);
  edtMostrarCliente = new QLineEdit(this);
  edtMostrarCliente->setObjectName(QStringLiteral("edtMostrarCliente"));
  edtMostrarCliente->setReadOnly(true);
  edtMostrarCliente->setEnabled(false);

  imgImagemCliente = new QLabel(this);
  imgImagemCliente->setObjectName(QStringLiteral("imgImagemCliente"));
  imgImagemCliente->setAlignment(Qt::AlignCenter);
  imgImagemCliente->setStyleSheet(QStringLiteral("background-color: black;"));
  // PMostraImagem scales pictures to this label's current size, so the label needs a size even
  // when it is empty.
  imgImagemCliente->setMinimumSize(360, 260);

  btnVisualizar = botaoFotoCliente("btnVisualizar", QStringLiteral("&Visualizar"), this);
  btnGravar = botaoFotoCliente("btnGravar", QStringLiteral("&OK"), this);
  btnCancelar = botaoFotoCliente("btnCancelar", QStringLiteral("C&ancelar"), this);
  btnSair = botaoFotoCliente("btnSair", QStringLiteral("&Sair"), this);
  btnAjuda = botaoFotoCliente("btnAjuda", QString(), this);
  btnAjuda->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  btnIncluir = botaoFotoCliente("btnIncluir", QStringLiteral("&Inclusão"), this);
  btnExcluir = botaoFotoCliente("btnExcluir", QStringLiteral("&Exclusão"), this);
  btnAnterior = botaoFotoCliente("btnAnterior", QString(), this);
  btnAnterior->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  btnAnterior->setToolTip(QStringLiteral("Anterior"));
  btnProximo = botaoFotoCliente("btnProximo", QString(), this);
  btnProximo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  btnProximo->setToolTip(QStringLiteral("Próximo"));
  pnlIndice = new QLabel(QStringLiteral("0 / 0"), this);
  pnlIndice->setObjectName(QStringLiteral("pnlIndice"));
  pnlIndice->setAlignment(Qt::AlignCenter);
  pnlIndice->setFrameShape(QFrame::Panel);
  pnlIndice->setMinimumWidth(70);

  auto* topo = new QHBoxLayout;
  topo->addWidget(lbCliente);
  topo->addWidget(edtCodCliente);
  topo->addWidget(edtMostrarCliente, 1);
  auto* direita = new QVBoxLayout;
  for (QPushButton* b : {btnVisualizar, btnGravar, btnCancelar}) direita->addWidget(b);
  direita->addStretch();
  direita->addWidget(btnSair);
  auto* meio = new QHBoxLayout;
  meio->addWidget(imgImagemCliente, 1);
  meio->addLayout(direita);
  auto* baixo = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{btnAjuda, btnIncluir, btnExcluir, btnAnterior, btnProximo, pnlIndice})
    baixo->addWidget(w);
  baixo->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topo);
  layout->addLayout(meio, 1);
  layout->addLayout(baixo);

  connect(btnIncluir, &QPushButton::clicked, this, &TFCadClieFoto::EscolherImagem);
  connect(btnExcluir, &QPushButton::clicked, this, [this] { ExcluirImagem(true); });
  // A photo stored brings the buttons back (GravarImagem); a failed one keeps
  // the chosen picture and OK for another try.
  connect(btnGravar, &QPushButton::clicked, this, &TFCadClieFoto::GravarImagem);
  connect(btnCancelar, &QPushButton::clicked, this, &TFCadClieFoto::Cancelar);
  connect(btnSair, &QPushButton::clicked, this, &TFCadClieFoto::Sair);
  connect(btnVisualizar, &QPushButton::clicked, this, &TFCadClieFoto::VisualizarImagem);
  connect(btnAnterior, &QPushButton::clicked, this, &TFCadClieFoto::CarregarImagemAnterior);
  connect(btnProximo, &QPushButton::clicked, this, &TFCadClieFoto::CarregarProximaImagem);
  connect(btnAjuda, &QPushButton::clicked, this, [] {
    TMessageUtil::FInformacao(QStringLiteral("As extensões de imagens permitidas são:\rJPG (.jpg)\rJPEG (.jpeg)\rBMP (.bmp)"));
  });
  // OK and Cancelar apply only to a newly chosen file, so they stay off until EscolherImagem turns
  // them on.
  for (QPushButton* b : {btnGravar, btnCancelar}) b->setEnabled(false);
}

// Removes the last picture written for viewing; the temporary folder itself goes when its
// QTemporaryDir member is destroyed.
TFCadClieFoto::~TFCadClieFoto() { ApagarImagemTmp(); }

// Only stores and displays the data; no photo is read until the window is shown.
void TFCadClieFoto::setCliente(const QString& codigo, const QString& nome, const QString& operacao)
{
  m_codigo = codigo.trimmed();
  edtCodCliente->setText(m_codigo);
  edtMostrarCliente->setText(nome);
  m_operacaoCliente = operacao;
}

void TFCadClieFoto::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  ConsultarImagem();
  HabilitarOpcao();
}

QString TFCadClieFoto::FNivelCadClie() const { return TServicosJanelas::FNivelAcesso(kTelaFotoCliente); }

void TFCadClieFoto::PMostraImagem(const QByteArray& bytes)
{
  // The original bytes are kept here, since GravarImagem stores them and VisualizarImagem writes
  // them to a file. Only the pixmap on the label is scaled. Empty bytes clear both the picture and
  // what TemImagem reports.
  m_imagem = bytes;
  if (bytes.isEmpty()) {
    imgImagemCliente->clear();
    return;
  }
  const QImage imagem = imagemFotoCliente(bytes);
  imgImagemCliente->setPixmap(QPixmap::fromImage(imagem).scaled(imgImagemCliente->size(), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
}

void TFCadClieFoto::PMostraIndice()
{
  pnlIndice->setText(QString::number(m_posicao) + QStringLiteral(" / ") + QString::number(m_fotos.size()));
}

void TFCadClieFoto::ConsultarImagem()
{
  // Position and number are reset before the query, so a failed read ends in the same state as a
  // customer without photos: "0 / 0" and no picture.
  m_posicao = 0;
  m_sequenciaFoto = 0;
  try {
    m_fotos = TFotosClienteDao(cnFotoCliente()).FLista(m_codigo);
  } catch (const EErro& e) {
    m_fotos.clear();
    TMessageUtil::FErro(FTraduzErroBanco(e));
  }
  if (m_fotos.isEmpty()) {
    PMostraIndice();
    PMostraImagem({});
    HabilitarOpcao();
    return;
  }
  // Each reload goes back to the first photo, so after an addition the one on display is the
  // lowest sequence, not necessarily the new photo.
  m_posicao = 1;
  PMostraIndice();
  CarregarImagem();
}

void TFCadClieFoto::CarregarImagem()
{
  // Clearing first means that a photo whose bytes cannot be decoded leaves the display empty
  // instead of showing the one before it.
  PMostraImagem({});
  m_sequenciaFoto = 0;
  if (m_posicao < 1 || m_posicao > m_fotos.size()) return;
  const TFotoCliente& foto = m_fotos.at(m_posicao - 1);
  if (imagemFotoCliente(foto.foto).isNull()) TMessageUtil::FAlerta(QStringLiteral("Não foi possível carregar a imagem."));
  else PMostraImagem(foto.foto);
  // The number is set even when the picture could not be shown, so a position can have a sequence
  // number while TemImagem is false.
  m_sequenciaFoto = foto.sequencia;
  HabilitarOpcao();
}

void TFCadClieFoto::CarregarProximaImagem()
{
  if (m_fotos.isEmpty()) return;
  // Wraps around: with five photos, the one after position 5 is position 1.
  m_posicao = m_posicao >= m_fotos.size() ? 1 : m_posicao + 1;
  PMostraIndice();
  CarregarImagem();
}

void TFCadClieFoto::CarregarImagemAnterior()
{
  if (m_fotos.isEmpty()) return;
  // Wraps the other way: from position 1 of five it goes to 5.
  m_posicao = m_posicao <= 1 ? static_cast<int>(m_fotos.size()) : m_posicao - 1;
  PMostraIndice();
  CarregarImagem();
}

void TFCadClieFoto::EscolherImagem()
{
  const QString arquivo = TExecutorModal::FArquivoAbrir(this, QStringLiteral("Selecionar Imagem"), kFiltroFotoCliente);
  if (arquivo.isEmpty()) return;
  // The suffix must be one of the three, and the bytes the kind they claim
  // to be (JPEG or bitmap), as the photos are read back.
  QFile f(arquivo);
  // The file is opened only when its suffix is allowed. A wrong suffix or a failed open gives
  // empty bytes, which the next test refuses, so these cases share one message.
  const QByteArray bytes = FArquivoFotoPermitido(arquivo) && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  // Two tests are needed: the first bytes must be those of a JPEG or bitmap, and the whole must
  // decode, which stops a file with a good start but damaged content.
  if (FExtensaoFoto(bytes).isEmpty() || imagemFotoCliente(bytes).isNull()) {
    TMessageUtil::FAlerta(QStringLiteral("Formato de arquivo inválido."));
    return;
  }
  PMostraImagem(bytes);
  // Moving to another photo would overwrite m_imagem and lose the chosen file, so only OK,
  // Cancelar and Visualizar stay available among the picture buttons. With Cancelar enabled, Esc
  // cancels instead of closing the window.
  for (QPushButton* b : {btnExcluir, btnProximo, btnAnterior, btnIncluir, btnSair}) b->setEnabled(false);
  for (QPushButton* b : {btnVisualizar, btnGravar, btnCancelar}) b->setEnabled(true);
  btnGravar->setFocus();
}

void TFCadClieFoto::GravarImagem()
{
  if (m_imagem.isEmpty()) return;
  TConexaoBanco* cn = cnFotoCliente();
  try {
    TTransacao transacao(cn);
    TFotosClienteDao dao(cn);
    // The number read here is a first proposal; FInclui may store the photo under a later one.
    dao.FInclui(m_codigo, dao.FProximaSequencia(m_codigo), m_imagem);
    transacao.confirmar();
  } catch (const EErro& e) {
    // Nothing was stored: the chosen picture stays for another try.
    TMessageUtil::FErro(QStringLiteral("Não foi possível gravar a imagem.\r") + FTraduzErroBanco(e));
    return;
  }
  // Reloading replaces the chosen bytes with the stored list, and the buttons locked by
  // EscolherImagem are released.
  ConsultarImagem();
  HabilitarOpcao();
  ApagarImagemTmp();
}

namespace {

// A warning that asks with Sim and Não; true for Sim.
bool fcf_AlertaSim(const QString& mensagem)
{
  return TMessageUtil::FPergunta(TTipoMensagem::Alerta, TBotoesMensagem::SimNao, QStringLiteral("Alerta"), mensagem,
                                 TRespostaMensagem::Sim) == TRespostaMensagem::Sim;
}

} // namespace

void TFCadClieFoto::ExcluirImagem(bool peloBotao)
{
  // Without a picture only the button gets this message; a call with false goes on to the checks
  // below.
  if (!TemImagem() && peloBotao) {
    TMessageUtil::FAlerta(QStringLiteral("Este cliente não possui imagem cadastrada."));
    return;
  }
  // Deleting needs operation A or I; with another letter the method ends without a message.
  if (m_operacaoCliente != u"A" && m_operacaoCliente != u"I") return;
  if (!fcf_AlertaSim(QStringLiteral("Confirma exclusão?"))) return;
  TConexaoBanco* cn = cnFotoCliente();
  try {
    TTransacao transacao(cn);
    // Stored photos are numbered from 1 by FProximaSequencia, so 0 means that no stored photo is
    // current.
    if (m_sequenciaFoto > 0) TFotosClienteDao(cn).FExclui(m_codigo, m_sequenciaFoto);
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Não foi possível excluir a imagem.\r") + FTraduzErroBanco(e));
    // After a failure the list is read again, so the window shows what the table holds now.
    ConsultarImagem();
    return;
  }
  ConsultarImagem();
  if (peloBotao) {
    TMessageUtil::FInformacao(QStringLiteral("Imagem excluída com sucesso!"));
    HabilitarOpcao();
  }
}

void TFCadClieFoto::VisualizarImagem()
{
  if (!TemImagem()) {
    TMessageUtil::FAlerta(QStringLiteral("O cliente selecionado não possui imagem cadastrada.\r"
                                         "Cadastre a imagem para poder visualizar."));
    return;
  }
  // A folder of this user only (created 0700, its name unguessable) and a
  // name made by the program: the photo's number and the kind its bytes are.
  if (!m_diretorioTemp || !m_diretorioTemp->isValid())
    m_diretorioTemp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/fotos-cliente-XXXXXX"));
  // The previous file goes first, so m_arquivoTemp never has to track more than one.
  ApagarImagemTmp();
  // Photo 3 in JPEG gives "foto-3.jpg". For a chosen file not yet stored, the number is still that
  // of the photo shown before it, or 0 if there was none.
  const QString nome = QStringLiteral("foto-%1.%2").arg(m_sequenciaFoto).arg(FExtensaoFoto(m_imagem));
  QFile arquivo(m_diretorioTemp->isValid() ? m_diretorioTemp->filePath(nome) : QString());
  // Comparing the count written with the full size makes a partial write, as on a full disk, count
  // as a failure.
  if (!m_diretorioTemp->isValid() || !arquivo.open(QIODevice::WriteOnly) || arquivo.write(m_imagem) != m_imagem.size()) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo temporário da imagem.\r") +
                          (m_diretorioTemp->isValid() ? arquivo.errorString() : m_diretorioTemp->errorString()));
    return;
  }
  // Closing flushes the content, so the program opened next finds the whole file. The path is
  // recorded only now, after a complete write.
  arquivo.close();
  m_arquivoTemp = arquivo.fileName();
  QDesktopServices::openUrl(QUrl::fromLocalFile(m_arquivoTemp));
}

void TFCadClieFoto::ApagarImagemTmp()
{
  if (!m_arquivoTemp.isEmpty() && QFile::exists(m_arquivoTemp)) QFile::remove(m_arquivoTemp);
  // With the path cleared a second call does nothing, as when Sair is followed by the destructor.
  m_arquivoTemp.clear();
}

void TFCadClieFoto::Cancelar()
{
  // On Sim the list is read again, which drops the chosen picture; on Não it stays, with the focus
  // back on OK.
  if (fcf_AlertaSim(QStringLiteral("Deseja cancelar o cadastro da imagem?"))) {
    HabilitarOpcao();
    ConsultarImagem();
    ApagarImagemTmp();
  } else {
    btnGravar->setFocus();
  }
}

void TFCadClieFoto::Sair()
{
  ApagarImagemTmp();
  close();
}

void TFCadClieFoto::HabilitarOpcao()
{
  const QString nivel = FNivelCadClie();
  const bool consulta = m_operacaoCliente == u"C";
  const bool edicao = m_operacaoCliente == u"A" || m_operacaoCliente == u"I";
  // Level 1 only views, 2 may also add and 3 may also delete, the last two only in operations A
  // and I. With any other letter or level these buttons keep their state, and only the arrows are
  // set, at the end.
  if ((consulta || edicao) && (nivel == u"1" || nivel == u"2" || nivel == u"3")) {
    btnIncluir->setEnabled(edicao && nivel != u"1");
    btnExcluir->setEnabled(edicao && nivel == u"3");
    btnGravar->setEnabled(false);
    if (consulta || nivel != u"1") btnCancelar->setEnabled(false);
    for (QPushButton* b : {btnVisualizar, btnAnterior, btnProximo, btnSair}) b->setEnabled(true);
  }
  // Must come last: the arrows were enabled above whatever the number of photos, and this turns
  // them off when there are fewer than two.
  HabilitarAntProx(static_cast<int>(m_fotos.size()));
}

void TFCadClieFoto::HabilitarAntProx(int qtde)
{
  btnAnterior->setEnabled(qtde >= 2);
  btnProximo->setEnabled(qtde >= 2);
}

bool TFCadClieFoto::FTeclaF2()
{
  // The shortcut follows the button's state and so obeys the same rights and the same lock while a
  // file is waiting for OK.
  if (btnIncluir->isEnabled()) EscolherImagem();
  return true;
}

bool TFCadClieFoto::FTeclaF4()
{
  // F4 counts as the button only when the focus is on it; from elsewhere the deletion runs without
  // the missing-picture and success messages.
  if (btnExcluir->isEnabled()) ExcluirImagem(focusWidget() == btnExcluir);
  return true;
}

bool TFCadClieFoto::FTeclaEsc()
{
  // Cancelar is enabled while a chosen file waits to be stored, so Esc then asks about dropping
  // it; otherwise it closes the window.
  if (btnCancelar->isEnabled()) Cancelar();
  else Sair();
  return true;
}
