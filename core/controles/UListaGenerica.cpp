/*
 * Collects messages (information, alerts and errors) in an in-memory dataset and shows them in one
 * program-wide dialog. Callers add rows with FAdicionaItem, may set up a question with
 * PPreparaConfirmacao, and show the list modally with PMostraLista; the dialog is created on first
 * need and reused. TipoMensagem drives the row colours, the kind of detail message and whether the
 * list is worth showing. Closing the dialog empties the rows, so counts must be read before it is
 * shown.
 */
#include "core/controles/UListaGenerica.h"
#include "ui_UListaGenerica.h"
#include "core/base/UExcecao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextStream>

namespace {
// The single dialog, shared by all the static methods; null until instancia() builds it, and null
// again once it is destroyed.
TfrmListaGenerica* g_listaGenerica = nullptr;

// Grid column numbers; they must follow the order of the adicionaColuna calls in the constructor.
enum TColuna { cCodigo, cDescricao, cGrade, cMensagem, cDetalhes, cPicklist };

// The system colours the list paints with.
const QColor kCorTituloAtivo(153, 180, 209);
const QColor kCorInformacaoSelecionada(66, 128, 177);
const QColor kCorErro(255, 159, 159);
} // namespace

TfrmListaGenerica::TfrmListaGenerica(QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TfrmListaGenerica>()), m_dados(new TDadosMemoria(this))
{
  ui->setupUi(this);
  // The sizes given here matter elsewhere: FAdicionaItem compares codes and messages cut to 8 and
  // 100 characters, and PExporta takes its column widths from them.
  m_dados->adicionaCampo(QStringLiteral("Codigo"), TTipoCampo::ftString, 8);
  m_dados->adicionaCampo(QStringLiteral("Descricao"), TTipoCampo::ftString, 150);
  m_dados->adicionaCampo(QStringLiteral("CodDesc"), TTipoCampo::ftString, 160);
  m_dados->adicionaCampo(QStringLiteral("TipoMensagem"), TTipoCampo::ftInteger);
  m_dados->adicionaCampo(QStringLiteral("Mensagem"), TTipoCampo::ftString, 100);
  m_dados->adicionaCampo(QStringLiteral("MensagemDetalhe"), TTipoCampo::ftString, 500);
  m_dados->adicionaCampo(QStringLiteral("Grade"), TTipoCampo::ftString, 60);
  m_dados->adicionaCampo(QStringLiteral("Picklist"), TTipoCampo::ftString, 20);
  TGradeDados* g = ui->DBGrid1;
  g->setDados(m_dados);
  g->adicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), 58);
  g->adicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição"), 286);
  g->adicionaColuna(QStringLiteral("Grade"), QStringLiteral(" "), 129);
  g->adicionaColuna(QStringLiteral("Mensagem"), QStringLiteral("Informação/Alerta/Erro"), 379);
  // This column has no field: the drawing hook paints an icon in it, a double click opens the
  // detail, and sorting and exporting pass it by.
  g->adicionaColuna(QString(), QStringLiteral("Detalhes"), 49);
  g->adicionaColuna(QStringLiteral("Picklist"), QString(), 64);
  TColunaGrade picklist = g->coluna(cPicklist);
  picklist.visivel = false;
  g->setColuna(cPicklist, picklist);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Lets eventFilter see the grid's keys before the grid handles them.
  g->installEventFilter(this);

  auto pinta = [](QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
  };
  pinta(ui->LblInformacao, kCorTituloAtivo);
  pinta(ui->LblAlerta, Qt::yellow);
  pinta(ui->LblErro, kCorErro);
  ui->GbConfirmacao->setVisible(false);
  ui->ImgConfirmacao->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  ui->BtNao->setVisible(false);
  ui->BtSair->setVisible(false);

  // Paints every cell itself and so always returns true. The colours come from the row's
  // TipoMensagem, read from the dataset by row number, which works because grid rows and dataset
  // records share the same index.
  g->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    const bool selecionada = o.state & QStyle::State_Selected;
    QColor fundo, texto;
    const QColor textoJanela = o.palette.color(QPalette::WindowText), corJanela = o.palette.color(QPalette::Window);
    switch (m_dados->valor(i.row(), QStringLiteral("TipoMensagem")).toInt()) {
    case 0:
      fundo = selecionada ? kCorInformacaoSelecionada : kCorTituloAtivo;
      texto = selecionada ? corJanela : textoJanela;
      break;
    case 1:
      fundo = selecionada ? QColor(128, 128, 0) : QColor(Qt::yellow);
      texto = selecionada ? corJanela : textoJanela;
      break;
    case 2:
      fundo = selecionada ? QColor(Qt::red) : kCorErro;
      texto = textoJanela;
      break;
    // Any type other than 0, 1 and 2 falls back to the ordinary colours of the palette.
    default:
      fundo = selecionada ? o.palette.color(QPalette::Highlight) : o.palette.color(QPalette::Base);
      texto = selecionada ? corJanela : o.palette.color(QPalette::Text);
    }
    p->fillRect(o.rect, fundo);
    if (i.column() == cDetalhes) {
      const QPixmap icone = style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16);
      // Taking 8 from the middle centres the 16-pixel icon vertically.
      p->drawPixmap(o.rect.left() + 15, o.rect.center().y() - 8, icone);
      return true;
    }
    p->setPen(texto);
    p->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                i.data().toString());
    return true;
  });
  connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    const QString campo = ui->DBGrid1->campoColuna(coluna);
    // Sorting is done on the dataset itself, so row numbers still match for the hook and for
    // mostraDetalhe.
    if (!campo.isEmpty()) m_dados->ordena(campo);
  });
  connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == cDetalhes) mostraDetalhe(i.row());
  });
  connect(ui->BtExportar, &QPushButton::clicked, this, &TfrmListaGenerica::PExporta);
  connect(ui->BtOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->BtNao, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmListaGenerica::~TfrmListaGenerica()
{
  // Clears the shared pointer however the dialog is destroyed, so that instancia() builds a new
  // one instead of returning a dead object.
  if (g_listaGenerica == this) g_listaGenerica = nullptr;
}

TfrmListaGenerica* TfrmListaGenerica::instancia()
{
  if (!g_listaGenerica) g_listaGenerica = new TfrmListaGenerica;
  return g_listaGenerica;
}

bool TfrmListaGenerica::existe() { return g_listaGenerica != nullptr; }

// Undoes the focus choice of an earlier confirmation, as the dialog outlives each use.
void TfrmListaGenerica::prepara() { m_focoNao = false; }

// Goes through all the rows once: `naoInformacao` tells that some row is an alert or error,
// `comGrade` that some row fills the Grade column, which is otherwise hidden.
void TfrmListaGenerica::examinaLinhas(bool& naoInformacao, bool& comGrade) const
{
  naoInformacao = comGrade = false;
  for (int l = 0; l < m_dados->RecordCount(); ++l) {
    if (m_dados->valor(l, QStringLiteral("TipoMensagem")).toInt() != 0) naoInformacao = true;
    if (!m_dados->valor(l, QStringLiteral("Grade")).toString().isEmpty()) comGrade = true;
  }
}

// Adds a row unless it repeats one or is information the user chose not to see. It creates the
// dialog when there is none, but does not show it.
void TfrmListaGenerica::FAdicionaItem(const QString& codigo, const QString& descricao, const QString& grade,
                                      int tipoMensagem, const QString& mensagemDetalhe, const QString& mensagem)
{
  TfrmListaGenerica* f = instancia();
  f->prepara();
  TDadosMemoria* d = f->m_dados;
  // The tick belongs to the kept dialog, so it goes on dropping information items until the user
  // clears it or PDestroiLista removes the dialog.
  if (tipoMensagem == 0 && f->ui->ChkNaoExibir->isChecked()) return;
  // Code and message together identify a row, cut to their field sizes: "123456789" is looked up
  // as "12345678". A different description, type or detail does not make a new row.
  const QString cod = codigo.left(8);
  for (int l = 0; l < d->RecordCount(); ++l)
    if (d->valor(l, QStringLiteral("Codigo")).toString() == cod &&
        d->valor(l, QStringLiteral("Mensagem")).toString() == mensagem.left(100))
      return;
  d->adiciona({{QStringLiteral("Codigo"), codigo},
               {QStringLiteral("Descricao"), descricao},
               {QStringLiteral("CodDesc"), codigo + QStringLiteral(" - ") + descricao},
               {QStringLiteral("TipoMensagem"), tipoMensagem},
               {QStringLiteral("Mensagem"), mensagem},
               {QStringLiteral("MensagemDetalhe"), mensagemDetalhe},
               {QStringLiteral("Grade"), grade}});
}

// Returns without showing anything when there are no rows, or when all are information and the
// user ticked the box; the rows then stay in the list. Otherwise it returns only after the dialog
// closes, with the rows gone.
void TfrmListaGenerica::PMostraLista(bool listaSimples, const QString& legenda, bool confirmacao, bool ocultaCaixa)
{
  TfrmListaGenerica* f = instancia();
  f->prepara();
  if (f->m_dados->IsEmpty()) return;
  bool naoInformacao, comGrade;
  f->examinaLinhas(naoInformacao, comGrade);
  if (!naoInformacao && f->ui->ChkNaoExibir->isChecked()) return;
  TGradeDados* g = f->ui->DBGrid1;
  // coluna() returns a copy, so the changed column has to be handed back with setColuna.
  auto mostraColuna = [g](int c, bool v) {
    TColunaGrade col = g->coluna(c);
    col.visivel = v;
    g->setColuna(c, col);
  };
  f->setWindowTitle(listaSimples ? QStringLiteral("Lista") : QStringLiteral("Lista de Inconsistências"));
  f->ui->PnlInferior->setVisible(!listaSimples);
  f->ui->GbLegenda->setVisible(!listaSimples);
  f->ui->ChkNaoExibir->setVisible(!listaSimples);
  mostraColuna(cGrade, comGrade);
  mostraColuna(cMensagem, !listaSimples);
  mostraColuna(cDetalhes, !listaSimples);
  // The caller's title replaces the standard one, and `ocultaCaixa` can only hide the box, so both
  // come after the defaults above.
  if (!legenda.isEmpty()) f->setWindowTitle(legenda);
  if (ocultaCaixa) f->ui->ChkNaoExibir->setVisible(false);
  if (confirmacao) f->m_confirmacao = true;
  g->setRegistroAtual(0);
  TExecutorModal::FExecuta(f);
}

// Only dresses the dialog: a non-empty `mensagem` turns it into a yes/no question, and `alerta`
// chooses between the short layout and the full one. Rows must already have been added, since an
// empty list ends the call early.
void TfrmListaGenerica::PPreparaConfirmacao(bool alerta, const QString& mensagem, bool mostraCaixa, bool focoNao)
{
  TfrmListaGenerica* f = instancia();
  f->prepara();
  // Must follow prepara(), which clears this flag.
  f->m_focoNao = focoNao;
  if (f->m_dados->IsEmpty()) return;
  bool naoInformacao, comGrade;
  f->examinaLinhas(naoInformacao, comGrade);
  Ui::TfrmListaGenerica* ui = f->ui.get();
  if (!mensagem.isEmpty()) {
    f->m_confirmacao = true;
    ui->GbConfirmacao->setVisible(true);
    ui->LblConfirmacao->setText(mensagem);
    ui->BtOk->setText(QStringLiteral("&Sim"));
    ui->BtNao->setVisible(true);
    ui->BtNao->setEnabled(true);
    // Centres on the primary screen by taking half the dialog's size from the middle: at 1920 by
    // 1080, a dialog of 900 by 500 goes to (510, 290).
    if (const QScreen* tela = QGuiApplication::primaryScreen())
      f->move(tela->geometry().center() - QPoint(f->width() / 2, f->height() / 2));
    ui->GbLegenda->setVisible(false);
    ui->ChkNaoExibir->setVisible(false);
  } else {
    // Without a question, the buttons an earlier confirmation may have shown are hidden and
    // disabled.
    ui->BtNao->setVisible(false);
    ui->BtNao->setEnabled(false);
    ui->BtSair->setVisible(false);
    ui->BtSair->setEnabled(false);
  }
  if (!naoInformacao && ui->ChkNaoExibir->isChecked()) return;
  TGradeDados* g = ui->DBGrid1;
  auto mostraColuna = [g](int c, bool v) {
    TColunaGrade col = g->coluna(c);
    col.visivel = v;
    g->setColuna(c, col);
  };
  if (alerta) {
    f->setWindowTitle(QStringLiteral("Atenção"));
    ui->PnlInferior->setVisible(false);
    ui->GbLegenda->setVisible(false);
    mostraColuna(cMensagem, false);
    mostraColuna(cDetalhes, false);
    ui->ChkNaoExibir->setVisible(false);
  } else {
    f->setWindowTitle(QStringLiteral("Lista de Inconsistências"));
    ui->PnlInferior->setVisible(true);
    ui->GbLegenda->setVisible(true);
    mostraColuna(cMensagem, true);
    mostraColuna(cDetalhes, true);
    ui->ChkNaoExibir->setVisible(mostraCaixa);
  }
  // Comes last and applies to both layouts, as it depends on the rows alone.
  mostraColuna(cGrade, comGrade);
}

// Asking for the count does not create the dialog; without one the answer is 0.
int TfrmListaGenerica::FQuantidadeItens() { return g_listaGenerica ? g_listaGenerica->m_dados->RecordCount() : 0; }

int TfrmListaGenerica::FQuantidadeAlertasErros()
{
  if (!g_listaGenerica) return 0;
  int n = 0;
  for (int l = 0; l < g_listaGenerica->m_dados->RecordCount(); ++l)
    if (g_listaGenerica->m_dados->valor(l, QStringLiteral("TipoMensagem")).toInt() != 0) ++n;
  return n;
}

void TfrmListaGenerica::PLimpaLista()
{
  if (g_listaGenerica) g_listaGenerica->m_dados->limpa();
}

void TfrmListaGenerica::PDestroiLista()
{
  if (!g_listaGenerica) return;
  g_listaGenerica->m_dados->limpa();
  // The destructor sets the shared pointer back to null, so the next item added starts a new
  // dialog with the box and layout in their initial state.
  delete g_listaGenerica;
}

// Accepting and rejecting both pass through here, so the list is emptied whatever the answer. The
// rows go only after the base class has closed the dialog, so it never shows an empty grid.
void TfrmListaGenerica::done(int resultado)
{
  QDialog::done(resultado);
  m_dados->limpa();
}

// Shows the row's long text in the message box that suits its type; a row without detail, or with
// another type, does nothing.
void TfrmListaGenerica::mostraDetalhe(int linha)
{
  const QString detalhe = m_dados->valor(linha, QStringLiteral("MensagemDetalhe")).toString();
  if (detalhe.isEmpty()) return;
  switch (m_dados->valor(linha, QStringLiteral("TipoMensagem")).toInt()) {
  case 0: TMessageUtil::FInformacao(detalhe); break;
  case 1: TMessageUtil::FAlerta(detalhe); break;
  case 2: TMessageUtil::FErro(detalhe); break;
  default: break;
  }
}

// Writes the visible columns to a text file: the window title, a blank line, the headers and one
// line per row. File errors are thrown as EErro, so that all of them end in the same alert.
void TfrmListaGenerica::PExporta()
{
  if (m_dados->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não há dados para exportar."));
    return;
  }
  const QString arquivo = TExecutorModal::FArquivoSalvar(this, QStringLiteral("Salvar"), QStringLiteral("Lista.txt"),
                                                         QStringLiteral("Arquivos de Texto|*.txt"), QDir::homePath());
  if (arquivo.isEmpty()) return;
  // The current row is remembered here and set again at the end, after a failure too.
  const int atual = ui->DBGrid1->registroAtual();
  // The visible columns that show a field; header and rows in the same order.
  struct TSaida {
    QString campo, titulo;
    int largura;
  };
  QList<TSaida> saidas;
  for (int c = 0; c < ui->DBGrid1->quantidadeColunas(); ++c) {
    const TColunaGrade col = ui->DBGrid1->coluna(c);
    if (!col.visivel || col.campo.isEmpty()) continue;
    const int campo = m_dados->indiceCampo(col.campo);
    // Widths come from the field sizes, 8 for Codigo and 60 for Grade, except for Descricao, which
    // gets 50 instead of its 150.
    const int largura =
      col.campo == QLatin1String("Descricao") ? 50 : m_dados->campos()[campo].tamanho;
    saidas.append({col.campo, col.titulo.trimmed(), largura});
  }
  try {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) throw EErro(f.errorString());
    QTextStream s(&f);
    s << windowTitle() << '\n' << '\n';
    QString cabecalho;
    for (const TSaida& o : saidas) cabecalho += TFuncoesTexto::FEsquerda(o.titulo, o.largura) + ' ';
    s << cabecalho << '\n';
    for (int l = 0; l < m_dados->RecordCount(); ++l) {
      QString linha;
      for (const TSaida& o : saidas) {
        const QString v = m_dados->valor(l, o.campo).toString();
        // Mensagem is written whole, without being fitted to its width of 100.
        linha += (o.campo == QLatin1String("Mensagem") ? v : TFuncoesTexto::FEsquerda(v, o.largura)) + ' ';
      }
      s << linha << '\n';
    }
    // The stream buffers its text, so a full disk may show only when it is flushed; the error is
    // therefore tested after this and before success is announced.
    s.flush();
    if (f.error() != QFile::NoError) throw EErro(f.errorString());
    TMessageUtil::FInformacao(QStringLiteral("Dados exportados com sucesso. Arquivo disponível em: ") + arquivo);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível exportar os dados. Motivo: ") + e.mensagem());
  }
  ui->DBGrid1->setRegistroAtual(atual);
}

// Tab in a table moves from cell to cell; here it leaves the grid for the OK button, and returning
// true keeps the grid from handling the key as well.
bool TfrmListaGenerica::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->DBGrid1 && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Tab) {
    ui->BtOk->setFocus(Qt::TabFocusReason);
    return true;
  }
  return QDialog::eventFilter(alvo, evento);
}

// Gives the dialog form-like keys: Enter presses the focused button or moves on, and Up moves
// back. While the grid has the focus, these keys go to the standard dialog handling instead.
void TfrmListaGenerica::keyPressEvent(QKeyEvent* evento)
{
  const bool naGrade = focusWidget() == ui->DBGrid1;
  switch (evento->key()) {
  case Qt::Key_Escape:
    // QDialog would close at once on Escape; here the user is asked first, and a refusal leaves
    // the dialog open with its rows.
    if (TMessageUtil::FConfirmacao(QStringLiteral("Deseja fechar esta tela?"))) reject();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (naGrade) break;
    if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
    else PMoveFoco(this, true);
    return;
  case Qt::Key_Up:
    if (naGrade) break;
    PMoveFoco(this, false);
    return;
  default: break;
  }
  QDialog::keyPressEvent(evento);
}

void TfrmListaGenerica::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  // The focus is given once the dialog is shown, so that "no" is the button Enter presses when the
  // caller asked for it.
  if (m_focoNao) ui->BtNao->setFocus();
}
