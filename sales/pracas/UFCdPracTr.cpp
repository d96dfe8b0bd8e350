/*
 * Runs the register of work places and the cities each one covers, as a small state machine in a
 * single window. m_opcao holds the open mode (I, A, E, C, L, P, or empty when idle) and m_mostrado
 * tells whether a stored place is on screen; together they decide what the buttons do. m_lista
 * mirrors the stored places, m_indice points at the current one, and m_cidades holds its cities in
 * memory until Ok passes them to m_bo with the description. HabilitaOpcao returns to idle,
 * PExecutaOpcao opens a mode, and Voltacons displays the place at m_indice. Errors from m_bo are
 * caught here and shown as alerts.
 */
#include "sales/pracas/UFCdPracTr.h"
#include "core/controles/UServicosJanelas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/lugares/UCadCid.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kPracMsgVazia = QStringLiteral("Não existe nenhuma praça de trabalho cadastrada!");
const QString kPracMsgCodBranco = QStringLiteral("Código não pode ficar em branco!");
const QString kPracLegenda = QStringLiteral("Cadastro de Praça de Trabalho");
// Ordered by the full name of the state, not by the abbreviation: AP (Amapá) comes before AM
// (Amazonas). The combo box shows them in this order.
const QStringList kPracEstados = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                  "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// Shared by the search grid and the cities grid: read only, one whole row selected at a time.
// Cells are filled by pracPreencheLinha, so what the user sees can be changed only through the
// lists behind the grids.
QTableWidget* pracNovaGrade(QWidget* pai, const QString& nome, const QStringList& titulos)
{
  auto* g = new QTableWidget(0, titulos.size(), pai);
  g->setObjectName(nome);
  g->setHorizontalHeaderLabels(titulos);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

void pracPreencheLinha(QTableWidget* g, int linha, const QStringList& valores)
{
  // The row must already exist: setItem ignores cells outside the row count, so callers set the
  // count first.
  for (int c = 0; c < valores.size(); ++c) g->setItem(linha, c, new QTableWidgetItem(valores[c]));
}

} // namespace

TFCdPracTr::TFCdPracTr(QWidget* pai) : TFrmBasico(pai), m_bo(TConexoesPrograma::get()->DbOrvalis())
{
  // The object name is also the key for the access level and the print settings, so it has to be
  // set before HabilitaOpcao reads the level. The widgets must likewise exist before the list
  // fills the grid.
  setObjectName(QStringLiteral("FCdPracTr"));
  setWindowTitle(kPracLegenda);
  // Closing destroys the window, so a pointer kept by whoever opened it is invalid afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  montaTela();
  PRecarregaLista();
  HabilitaOpcao();
}

TFCdPracTr::~TFCdPracTr()
{
  // The child widgets are destroyed by the base class, after the members of this class are already
  // gone. Cutting their connections here keeps a late signal from running a slot or lambda on
  // those dead members.
  for (QObject* filho : findChildren<QObject*>()) QObject::disconnect(filho, nullptr, this, nullptr);
}

QPushButton* TFCdPracTr::novoBotao(QWidget* pai, const QString& nome, const QString& texto, void (TFCdPracTr::*acao)())
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  // A null action leaves the button unconnected, for callers that connect it themselves, as with
  // Sair.
  if (acao) connect(b, &QPushButton::clicked, this, acao);
  return b;
}

void TFCdPracTr::montaTela()
{
  auto* raiz = new QVBoxLayout(this);
  m_painelCampos = new QWidget(this);
  auto* campos = new QGridLayout(m_painelCampos);
  m_codigo = new QLineEdit(m_painelCampos);
  m_codigo->setObjectName(QStringLiteral("CodPraca"));
  m_codigo->setMaxLength(4);
  m_descricao = new QLineEdit(m_painelCampos);
  m_descricao->setObjectName(QStringLiteral("Descricao"));
  m_descricao->setMaxLength(40);
  // textEdited comes only from the user's typing, so the setText below does not call this again.
  // setText also moves the cursor to the end; without restoring it, correcting a letter in the
  // middle would make the next one land at the end.
  connect(m_descricao, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int pos = m_descricao->cursorPosition();
    m_descricao->setText(t.toUpper());
    m_descricao->setCursorPosition(pos);
  });
  campos->addWidget(new QLabel(QStringLiteral("Código"), m_painelCampos), 0, 0);
  campos->addWidget(m_codigo, 0, 1);
  campos->addWidget(new QLabel(QStringLiteral("Descrição"), m_painelCampos), 1, 0);
  campos->addWidget(m_descricao, 1, 1);
  raiz->addWidget(m_painelCampos);

  m_gradePesquisa = pracNovaGrade(this, QStringLiteral("GradePesquisa"), {QStringLiteral("Código"), QStringLiteral("Descrição")});
  m_gradePesquisa->hide();
  // Grid rows follow the order of m_lista, so the clicked row is directly the index of the place.
  connect(m_gradePesquisa, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
    m_indice = linha;
    Voltacons();
  });
  raiz->addWidget(m_gradePesquisa, 1);

  // Cities panel, shown in place of the buttons.
  m_painelCidades = new QWidget(this);
  m_painelCidades->setObjectName(QStringLiteral("PainelCidades"));
  auto* pc = new QGridLayout(m_painelCidades);
  m_estado = new QComboBox(m_painelCidades);
  m_estado->setObjectName(QStringLiteral("ListaEstado"));
  // Item 0 is the blank state. PEscolheEstado and BtIncluiCidadeClick rely on it by treating index
  // 0 or below as "no state chosen".
  m_estado->addItem(QString());
  m_estado->addItems(kPracEstados);
  connect(m_estado, &QComboBox::activated, this, [this] { PEscolheEstado(m_estado->currentText()); });
  m_codCidade = new QLineEdit(m_painelCidades);
  m_codCidade->setObjectName(QStringLiteral("CodCidade"));
  m_codCidade->setMaxLength(5);
  m_listaCidade = new QComboBox(m_painelCidades);
  m_listaCidade->setObjectName(QStringLiteral("ListaCidade"));
  // Keeps the city list in step while the code is typed. The padded text is what the list stores
  // as item data; a code not found gives -1, which clears the selection.
  connect(m_codCidade, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int i = m_listaCidade->findData(FZeroEsquerda(t.trimmed(), praca::kLarguraCidade));
    m_listaCidade->setCurrentIndex(i);
  });
  // activated fires on the user's choice and not on setCurrentIndex, so the selection made by the
  // handler above does not write back over a code still being typed.
  connect(m_listaCidade, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) m_codCidade->setText(m_listaCidade->itemData(i).toString());
  });
  m_btIncluiCidade = novoBotao(m_painelCidades, QStringLiteral("BtIncluiCidade"), QStringLiteral("+"), &TFCdPracTr::BtIncluiCidadeClick);
  m_btIncluiCidade->setToolTip(QStringLiteral("Incluir Cidade"));
  m_btExcluiCidade = novoBotao(m_painelCidades, QStringLiteral("BtExcluiCidade"), QStringLiteral("-"), &TFCdPracTr::BtExcluiCidadeClick);
  m_btExcluiCidade->setToolTip(QStringLiteral("Excluir Cidade"));
  m_gradeCidades = pracNovaGrade(m_painelCidades, QStringLiteral("GradeCidades"),
                                 {QStringLiteral("Código"), QStringLiteral("Cidade"), QStringLiteral("UF")});
  // The code is remembered rather than the row, because including a city sorts the list again and
  // would leave a row number pointing at another city.
  connect(m_gradeCidades, &QTableWidget::cellClicked, this, [this](int linha, int) {
    if (linha >= 0 && linha < m_cidades.size()) m_cidadeEscolhida = m_cidades[linha].codigo;
  });
  m_btVoltarCidades = novoBotao(m_painelCidades, QStringLiteral("BtVoltarCidades"), QStringLiteral("&Voltar"),
                                &TFCdPracTr::BtVoltarCidadesClick);
  pc->addWidget(new QLabel(QStringLiteral("UF"), m_painelCidades), 0, 0);
  pc->addWidget(m_estado, 0, 1);
  pc->addWidget(new QLabel(QStringLiteral("Cidade"), m_painelCidades), 0, 2);
  pc->addWidget(m_codCidade, 0, 3);
  pc->addWidget(m_listaCidade, 0, 4);
  pc->addWidget(m_btIncluiCidade, 0, 5);
  pc->addWidget(m_btExcluiCidade, 0, 6);
  pc->addWidget(m_gradeCidades, 1, 0, 1, 7);
  pc->addWidget(m_btVoltarCidades, 2, 6);
  m_painelCidades->hide();
  raiz->addWidget(m_painelCidades, 1);

  m_painelBotoes = new QWidget(this);
  auto* pb = new QGridLayout(m_painelBotoes);
  m_btInc = novoBotao(m_painelBotoes, QStringLiteral("BtInc"), QStringLiteral("&Inclusão"), &TFCdPracTr::BtIncClick);
  m_btInc->setToolTip(QStringLiteral("Incluir praça de trabalho"));
  m_btAlt = novoBotao(m_painelBotoes, QStringLiteral("BtAlt"), QStringLiteral("&Alteração"), &TFCdPracTr::BtAltClick);
  m_btExc = novoBotao(m_painelBotoes, QStringLiteral("BtExc"), QStringLiteral("&Exclusão"), &TFCdPracTr::BtExcClick);
  m_btCons = novoBotao(m_painelBotoes, QStringLiteral("BtCons"), QStringLiteral("&Consulta"), &TFCdPracTr::BtConsClick);
  m_btLista = novoBotao(m_painelBotoes, QStringLiteral("BtLista"), QStringLiteral("&Lista"), &TFCdPracTr::BtListaClick);
  m_btPesq = novoBotao(m_painelBotoes, QStringLiteral("BtPesq"), QStringLiteral("&Pesquisa"), &TFCdPracTr::BtPesqClick);
  // No action is passed because close() is a QWidget slot returning bool, which does not fit the
  // member pointer novoBotao takes.
  m_btSair = novoBotao(m_painelBotoes, QStringLiteral("BtSair"), QStringLiteral("&Sair"), nullptr);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  m_btVoltar = novoBotao(m_painelBotoes, QStringLiteral("BtVoltar"), QStringLiteral("&Voltar"), &TFCdPracTr::BtVoltarClick);
  m_btOk = novoBotao(m_painelBotoes, QStringLiteral("BtOk"), QStringLiteral("&Ok"), &TFCdPracTr::BtOkClick);
  m_btCancelar = novoBotao(m_painelBotoes, QStringLiteral("BtCancelar"), QStringLiteral("Ca&ncelar"), &TFCdPracTr::BtCancelarClick);
  m_btProximo = novoBotao(m_painelBotoes, QStringLiteral("BtProximo"), QStringLiteral("P&róximo"), &TFCdPracTr::BtProximoClick);
  m_btAnterior = novoBotao(m_painelBotoes, QStringLiteral("BtAnterior"), QStringLiteral("An&terior"), &TFCdPracTr::BtAnteriorClick);
  m_btCidades = novoBotao(m_painelBotoes, QStringLiteral("BtCidades"), QStringLiteral("Ci&dades"), &TFCdPracTr::BtCidadesClick);
  int col = 0;
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btLista, m_btPesq, m_btSair, m_btVoltar}) pb->addWidget(b, 0, col++);
  col = 0;
  for (QPushButton* b : {m_btOk, m_btCancelar, m_btAnterior, m_btProximo, m_btCidades}) pb->addWidget(b, 1, col++);
  raiz->addWidget(m_painelBotoes);
  // Voltar belongs to the search alone: BtPesqClick shows it, and BtVoltarClick and Voltacons hide
  // it again.
  m_btVoltar->hide();

  m_barra = new QStatusBar(this);
  m_barra->setObjectName(QStringLiteral("BarraStatus"));
  m_status = new QLabel(m_barra);
  m_barra->addWidget(m_status, 1);
  raiz->addWidget(m_barra);

  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("PrintFast"));
  setTamanhoInicial(QSize(640, 360));
}

// ------------------------------------------------------------------ state

QString TFCdPracTr::statusTexto() const { return m_status->text(); }
void TFCdPracTr::setStatus(const QString& texto) { m_status->setText(texto); }

QString TFCdPracTr::FCodigoDigitado() const
{
  const QString t = m_codigo->text().trimmed();
  // An empty field stays empty instead of being padded into zeros, since callers test isEmpty() to
  // learn that no code was given.
  return t.isEmpty() ? t : FZeroEsquerda(t, praca::kLarguraCodigo);
}

void TFCdPracTr::PModoBotoes(bool habilitados)
{
  // Sair is not in the list, so the window can still be left from the buttons while a mode is
  // open.
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btPesq, m_btLista}) b->setEnabled(habilitados);
}

void TFCdPracTr::PCamposLimpa()
{
  m_codigo->clear();
  m_descricao->clear();
}

void TFCdPracTr::HabilitaOpcao()
{
  // Returns to idle: no mode, no place shown, cities in memory dropped, fields closed. Whatever
  // was typed and not saved is lost, which is how Cancelar works.
  m_opcao.clear();
  m_mostrado = false;
  m_cidadeEscolhida.clear();
  m_cidades.clear();
  // Called after the clear above, so the grid is emptied together with the list.
  PMostraCidades();
  PCamposLimpa();
  m_codigo->setEnabled(false);
  m_descricao->setEnabled(false);
  m_btOk->setEnabled(false);
  m_btCancelar->setEnabled(false);
  m_btProximo->hide();
  m_btAnterior->hide();
  m_btCidades->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(m_codCidade), static_cast<QWidget*>(m_listaCidade),
                     static_cast<QWidget*>(m_estado), static_cast<QWidget*>(m_btIncluiCidade),
                     static_cast<QWidget*>(m_btExcluiCidade)})
    w->setEnabled(false);
  const QString nivel = TServicosJanelas::FNivelAcesso(objectName().toUpper());
  // Everything is closed first and then opened by level: 3 opens all six buttons, 2 all but
  // Exclusão, 1 only Consulta and Pesquisa. Any other level leaves the six disabled.
  PModoBotoes(false);
  if (nivel == u"3") {
    PModoBotoes(true);
    setStatus({});
    TMessageUtil::PFoco(m_btInc);
  } else if (nivel == u"2") {
    PModoBotoes(true);
    m_btExc->setEnabled(false);
    TMessageUtil::PFoco(m_btInc);
  } else if (nivel == u"1") {
    m_btCons->setEnabled(true);
    m_btPesq->setEnabled(true);
    TMessageUtil::PFoco(m_btCons);
  }
}

void TFCdPracTr::PRecarregaLista()
{
  // A failed read shows its message and leaves an empty list, so FListaVazia then also refuses the
  // modes that need a stored place.
  try {
    m_lista = m_bo.FLista();
  } catch (const EErro& e) {
    m_lista.clear();
    TMessageUtil::FAlerta(e.mensagem());
  }
  m_gradePesquisa->setRowCount(int(m_lista.size()));
  for (int i = 0; i < m_lista.size(); ++i) pracPreencheLinha(m_gradePesquisa, i, {m_lista[i].codigo, m_lista[i].descricao});
  // Keeps m_indice inside the new list. With 3 places and index 3 it becomes 2; with an empty list
  // it becomes -1, and the next line moves it to 0 once places exist again.
  if (m_indice >= m_lista.size()) m_indice = int(m_lista.size()) - 1;
  if (m_indice < 0 && !m_lista.isEmpty()) m_indice = 0;
}

void TFCdPracTr::PRecarregaCidades()
{
  try {
    // The code comes from the field, not from m_indice, so the field has to be filled before this
    // is called.
    m_cidades = m_bo.FCidades(FCodigoDigitado());
  } catch (const EErro& e) {
    m_cidades.clear();
    TMessageUtil::FAlerta(e.mensagem());
  }
  PMostraCidades();
}

void TFCdPracTr::PMostraCidades()
{
  // Grid rows and m_cidades must stay parallel, as the click handler uses the row as index. Every
  // change to the list is therefore followed by this call.
  m_gradeCidades->setRowCount(int(m_cidades.size()));
  for (int i = 0; i < m_cidades.size(); ++i)
    pracPreencheLinha(m_gradeCidades, i, {m_cidades[i].codigo, m_cidades[i].cidade, m_cidades[i].uf});
}

bool TFCdPracTr::FListaVazia()
{
  // The list is read again on each check, so places saved or deleted at another station are
  // noticed before a mode opens or the display moves. m_indice may be adjusted by it.
  PRecarregaLista();
  if (!m_lista.isEmpty()) return false;
  TMessageUtil::FAlerta(kPracMsgVazia);
  return true;
}

void TFCdPracTr::PProximoCodigo()
{
  // On failure the code stays empty; BtOkClick recognises that and asks for a code once more
  // before saving.
  try {
    m_codigo->setText(m_bo.FProximoCodigo());
  } catch (const EErro& e) {
    m_codigo->clear();
    TMessageUtil::FAlerta(e.mensagem());
  }
}

// ------------------------------------------------------------------ modes

void TFCdPracTr::BtIncClick()
{
  // The one mode that does not ask FListaVazia first, since the first place has to be included
  // while the table is empty.
  m_opcao = QStringLiteral("I");
  PExecutaOpcao();
}

void TFCdPracTr::BtAltClick()
{
  // A place already on screen is kept: PExecutaOpcao looks at m_mostrado and either edits that
  // place or asks for a code.
  if (FListaVazia()) return;
  m_opcao = QStringLiteral("A");
  PExecutaOpcao();
}

void TFCdPracTr::BtExcClick()
{
  if (FListaVazia()) return;
  m_opcao = QStringLiteral("E");
  // With a place on screen its deletion is confirmed right away; otherwise the mode opens and
  // waits for a code.
  if (m_mostrado) {
    PExcluiMostrada();
    return;
  }
  PExecutaOpcao();
}

void TFCdPracTr::BtConsClick()
{
  if (FListaVazia()) return;
  m_opcao = QStringLiteral("C");
  PExecutaOpcao();
}

void TFCdPracTr::BtListaClick()
{
  if (FListaVazia()) return;
  m_opcao = QStringLiteral("L");
  PExecutaOpcao();
}

void TFCdPracTr::PExecutaOpcao()
{
  // Fields and mode buttons are closed first, and each branch opens just what its mode needs.
  // m_opcao must be set by the caller; the search mode P has its own path and does not come
  // through here.
  m_codigo->setEnabled(false);
  m_descricao->setEnabled(false);
  m_btCancelar->setEnabled(true);
  m_btCidades->setEnabled(true);
  PModoBotoes(false);
  m_btIncluiCidade->setEnabled(false);
  m_btExcluiCidade->setEnabled(false);
  if (m_opcao == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    m_btOk->setEnabled(true);
    m_descricao->setEnabled(true);
    m_btIncluiCidade->setEnabled(true);
    m_btExcluiCidade->setEnabled(true);
    // The order matters: the fields are cleared before the new code is proposed, otherwise the
    // proposal would be erased. The code field itself stays disabled, so the user does not choose
    // the number.
    PCamposLimpa();
    m_cidades.clear();
    PMostraCidades();
    PProximoCodigo();
    TMessageUtil::PFoco(m_descricao);
  } else if (m_opcao == u"A") {
    setStatus(QStringLiteral("Alteração"));
    m_btOk->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(m_btIncluiCidade), static_cast<QWidget*>(m_btExcluiCidade),
                       static_cast<QWidget*>(m_codCidade), static_cast<QWidget*>(m_listaCidade),
                       static_cast<QWidget*>(m_estado)})
      w->setEnabled(true);
    // The place on screen is edited directly. Anterior and Próximo are closed because moving to
    // another place would replace the description and cities being edited.
    if (m_mostrado) {
      m_descricao->setEnabled(true);
      m_btAnterior->setEnabled(false);
      m_btProximo->setEnabled(false);
      TMessageUtil::PFoco(m_descricao);
    } else {
      // With no place shown, only the code can be typed at first; CodPracaExit2 opens the
      // description once the code is found.
      PCamposLimpa();
      m_cidades.clear();
      PMostraCidades();
      m_codigo->setEnabled(true);
      TMessageUtil::PFoco(m_codigo);
    }
  } else if (m_opcao == u"E") {
    setStatus(QStringLiteral("Exclusão"));
    PCamposLimpa();
    m_btOk->setEnabled(true);
    m_codigo->setEnabled(true);
    TMessageUtil::PFoco(m_codigo);
  } else if (m_opcao == u"C") {
    setStatus(QStringLiteral("Consulta"));
    PCamposLimpa();
    m_btOk->setEnabled(true);
    m_codigo->setEnabled(true);
    TMessageUtil::PFoco(m_codigo);
  } else if (m_opcao == u"L") {
    // The listing is not a lasting mode: the print dialog and the printing run here, and
    // HabilitaOpcao at the end returns the window to idle.
    m_btCancelar->setEnabled(false);
    m_btCidades->setEnabled(false);
    PModoBotoes(true);
    setStatus(QStringLiteral("Listagem"));
    TTelaImp* tela = TTelaImp::instancia();
    tela->setChave(objectName());
    tela->ShowModal();
    // The dialog's answer is read from the global OpcaoImpressao after it closes. "C" skips the
    // printing, "V" turns the preview on, and other values print with the preview off.
    if (OpcaoImpressao == u"C") {
      TMessageUtil::PFoco(m_btLista);
    } else {
      m_motor->SetPreview(OpcaoImpressao == u"V");
      m_motor->PageHeader = true;
      PGeraImpressao();
    }
    HabilitaOpcao();
  }
}

void TFCdPracTr::PMostraDados()
{
  // An index outside the list, such as -1 when it is empty, leaves the screen as it is.
  if (m_indice < 0 || m_indice >= m_lista.size()) return;
  // Set before PRecarregaCidades runs, since that method reads the cities of the code found in
  // this field.
  m_codigo->setText(m_lista[m_indice].codigo);
  m_descricao->setText(m_lista[m_indice].descricao);
  m_descricaoMostrada = m_lista[m_indice].descricao;
  PRecarregaCidades();
}

void TFCdPracTr::PTestaPermissao()
{
  // Opens just the two actions that apply to the place on screen: changing needs level 2 or 3,
  // deleting needs 3. The other mode buttons stay closed until the display is cancelled.
  const QString nivel = TServicosJanelas::FNivelAcesso(objectName().toUpper());
  m_btAlt->setEnabled(nivel == u"2" || nivel == u"3");
  m_btExc->setEnabled(nivel == u"3");
}

void TFCdPracTr::Voltacons()
{
  // Shows the place at m_indice for browsing. Callers set the index first: a double click or Enter
  // in the search grid, a code found in Consulta, or a saved alteration.
  setStatus(QStringLiteral("Consulta"));
  m_codigo->setEnabled(false);
  m_descricao->setEnabled(false);
  PMostraDados();
  m_painelCampos->show();
  m_painelBotoes->show();
  m_gradePesquisa->hide();
  m_btVoltar->hide();
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btLista, m_btPesq, m_btSair}) b->show();
  // Closes the mode buttons before PTestaPermissao opens Alteração and Exclusão again; in the
  // other order both would end up disabled.
  PModoBotoes(false);
  PTestaPermissao();
  m_btAnterior->setEnabled(true);
  m_btProximo->setEnabled(true);
  m_btAnterior->show();
  m_btProximo->show();
  for (QWidget* w : {static_cast<QWidget*>(m_codCidade), static_cast<QWidget*>(m_listaCidade),
                     static_cast<QWidget*>(m_estado), static_cast<QWidget*>(m_btIncluiCidade),
                     static_cast<QWidget*>(m_btExcluiCidade)})
    w->setEnabled(false);
  m_btCidades->setEnabled(true);
  // This pair of values marks a displayed place: Alteração and Exclusão see m_mostrado and act on
  // it without asking for its code.
  m_opcao = QStringLiteral("P");
  m_mostrado = true;
  m_btCancelar->setEnabled(true);
  m_btOk->setEnabled(false);
  TMessageUtil::PFoco(m_btProximo);
}

void TFCdPracTr::BtProximoClick()
{
  if (FListaVazia()) return;
  // Past the end it wraps to the first with a beep: with 3 places, index 2 becomes 3 and then 0.
  // The list was just read again, so the size is current.
  if (++m_indice >= m_lista.size()) {
    m_indice = 0;
    QApplication::beep();
  }
  PMostraDados();
}

void TFCdPracTr::BtAnteriorClick()
{
  if (FListaVazia()) return;
  // The mirror case: with 3 places, index 0 becomes -1 and then 2, the last one, also with a beep.
  if (--m_indice < 0) {
    m_indice = int(m_lista.size()) - 1;
    QApplication::beep();
  }
  PMostraDados();
}

void TFCdPracTr::BtPesqClick()
{
  if (FListaVazia()) return;
  setStatus(QStringLiteral("Pesquisa"));
  m_opcao = QStringLiteral("P");
  m_mostrado = true;
  // The mode buttons leave the screen but keep their enabled state, which is why the function keys
  // also test visibility.
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btLista, m_btPesq, m_btSair}) b->hide();
  m_btVoltar->show();
  m_btVoltar->setEnabled(true);
  m_pesquisaDigitada.clear();
  m_painelCampos->hide();
  m_gradePesquisa->show();
  // The search starts at the current place; max guards against an index of -1.
  m_gradePesquisa->selectRow(std::max(0, m_indice));
  TMessageUtil::PFoco(m_gradePesquisa);
}

void TFCdPracTr::BtVoltarClick()
{
  // Leaves the search without choosing: the typed prefix is dropped and HabilitaOpcao also undoes
  // the m_mostrado set by BtPesqClick.
  m_pesquisaDigitada.clear();
  m_gradePesquisa->hide();
  m_painelCampos->show();
  m_btVoltar->hide();
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btLista, m_btPesq, m_btSair}) b->show();
  HabilitaOpcao();
}

void TFCdPracTr::BtCancelarClick()
{
  // The cities edited in memory are discarded with the mode.
  HabilitaOpcao();
}

// ------------------------------------------------------------------ checks

bool TFCdPracTr::CodPracaExit2()
{
  // A disabled code field means the code is already settled, either proposed by Inclusão or found
  // earlier, so there is nothing to check and the loaded data is not read again.
  if (!m_codigo->isEnabled()) {
    m_mostrado = true;
    return true;
  }
  // Common refusal: alert, empty field, focus back on it. It returns false so that each check can
  // refuse and leave in one statement.
  auto recusa = [this](const QString& msg) {
    TMessageUtil::FAlerta(msg);
    m_codigo->clear();
    TMessageUtil::PFoco(m_codigo);
    return false;
  };
  if (m_codigo->text().trimmed().isEmpty()) return recusa(kPracMsgCodBranco);
  const QString cod = FCodigoDigitado();
  m_codigo->setText(cod);
  if (!FEhInteiro(cod)) return recusa(QStringLiteral("Código inválido!"));
  // Read again so that a place included at another station a moment ago is found. The match is
  // exact on the padded code just written to the field.
  PRecarregaLista();
  int achado = -1;
  for (int i = 0; i < m_lista.size(); ++i)
    if (m_lista[i].codigo == cod) achado = i;
  if (achado < 0) return recusa(QStringLiteral("Código não cadastrado!"));
  m_indice = achado;
  PMostraDados();
  // Closed once found, so the code cannot be changed while the description and cities of this
  // place are loaded.
  m_codigo->setEnabled(false);
  m_mostrado = true;
  if (m_opcao == u"A") {
    m_descricao->setEnabled(true);
    TMessageUtil::PFoco(m_descricao);
  } else if (m_opcao == u"E") {
    TMessageUtil::PFoco(m_btOk);
  } else if (m_opcao == u"C") {
    // This changes m_opcao from C to P, so a caller that tests the mode afterwards no longer sees
    // C.
    Voltacons();
  }
  return true;
}

bool TFCdPracTr::DescricaoExit2()
{
  // A closed description was not open to typing, so it is not checked.
  if (!m_descricao->isEnabled()) return true;
  if (m_descricao->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Descrição não pode ficar em branco!"));
    TMessageUtil::PFoco(m_descricao);
    return false;
  }
  return true;
}

bool TFCdPracTr::ValidaGridCidade()
{
  // A place needs at least one city to be saved, both when included and when altered. The focus
  // goes to the button that opens the cities panel.
  if (!m_cidades.isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Nenhuma cidade cadastrada para esta praça!"));
  TMessageUtil::PFoco(m_btCidades);
  return false;
}

bool TFCdPracTr::CodCidadeExit2()
{
  if (!m_codCidade->isEnabled()) return true;
  // An empty code is not an error here, because the city may be picked from the list instead; the
  // refusal of a missing city is left to BtIncluiCidadeClick.
  if (m_codCidade->text().trimmed().isEmpty()) {
    if (m_listaCidade->currentIndex() < 0) TMessageUtil::PFoco(m_listaCidade);
    return true;
  }
  const QString cod = FZeroEsquerda(m_codCidade->text().trimmed(), praca::kLarguraCidade);
  m_codCidade->setText(cod);
  // The search covers just the cities loaded for the chosen state, so a code that exists in
  // another state is refused too.
  const int i = m_listaCidade->findData(cod);
  if (i < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Código da cidade não cadastrado!"));
    m_codCidade->clear();
    TMessageUtil::PFoco(m_codCidade);
    return false;
  }
  m_listaCidade->setCurrentIndex(i);
  TMessageUtil::PFoco(m_btIncluiCidade);
  return true;
}

// ------------------------------------------------------------------ Ok

void TFCdPracTr::BtOkClick()
{
  // Also covers Ok pressed with a code typed but not confirmed by Enter: the place is loaded
  // first. In Consulta this call already displays it and turns the mode into P, so none of the
  // branches below runs.
  if (!CodPracaExit2()) return;
  if (m_opcao == u"I" || m_opcao == u"A") {
    if (!ValidaGridCidade() || !DescricaoExit2()) return;
  }
  if (m_opcao == u"I" && FCodigoDigitado().isEmpty()) {
    // No code could be proposed (9999 taken): tried again, refused when still none.
    PProximoCodigo();
    if (FCodigoDigitado().isEmpty()) return;
  }
  const QString cod = FCodigoDigitado();
  const QString descricao = m_descricao->text().trimmed().toUpper();
  if (m_opcao == u"I") {
    try {
      m_bo.PIncluir(cod, descricao, m_cidades);
    } catch (const praca::ECodigoTomado& e) {
      // The typed cities and description stay; the next free code is offered.
      m_codigo->setText(e.proposto());
      TMessageUtil::FAlerta(QStringLiteral("O código ") + cod +
                            QStringLiteral(" foi gravado por outra estação enquanto esta praça era digitada. "
                                           "O código ") +
                            e.proposto() + QStringLiteral(" foi proposto; confirme novamente."));
      TMessageUtil::PFoco(m_btOk);
      return;
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a gravação:\n") + e.mensagem());
      return;
    }
    TMessageUtil::FInformacao(QStringLiteral("Praça de trabalho gravada com sucesso!"));
    // The mode stays open for the next place: the list is refreshed, cities and description are
    // emptied and a new code is proposed, leaving the user at the description.
    PRecarregaLista();
    m_codCidade->clear();
    m_listaCidade->setCurrentIndex(-1);
    m_cidades.clear();
    PMostraCidades();
    m_descricao->clear();
    PProximoCodigo();
    TMessageUtil::PFoco(m_descricao);
  } else if (m_opcao == u"A") {
    if (cod.isEmpty()) {
      TMessageUtil::FAlerta(kPracMsgCodBranco);
      return;
    }
    try {
      m_bo.PAlterar(cod, descricao, m_cidades);
    } catch (const EErro& e) {
      // The "not found" message is complete by itself and is shown as it is; other errors get the
      // introduction about the saving. The window keeps what was typed in both cases.
      TMessageUtil::FAlerta(e.mensagem() == praca::kMsgNaoEncontrada
                              ? e.mensagem()
                              : QStringLiteral("Ocorreu um erro durante a gravação:\n") + e.mensagem());
      return;
    }
    PRecarregaLista();
    // The list was read again and places may have shifted, so the index is found by code.
    // Voltacons below displays whatever m_indice points at.
    for (int i = 0; i < m_lista.size(); ++i)
      if (m_lista[i].codigo == cod) m_indice = i;
    TMessageUtil::FInformacao(QStringLiteral("Alteração gravada com sucesso!"));
    Voltacons();
  } else if (m_opcao == u"E") {
    if (cod.isEmpty()) {
      TMessageUtil::FAlerta(kPracMsgCodBranco);
      return;
    }
    PExclui();
  }
}

// ------------------------------------------------------------------ deletion

bool TFCdPracTr::FPracaVinculada(const QString& codigo, bool& falhou)
{
  falhou = false;
  try {
    // False means the deletion may go on. True covers both a place in use and a failed query;
    // `falhou` tells the two apart.
    if (m_bo.FVendedoresUsando(codigo) == 0) return false;
    TMessageUtil::FAlerta(praca::kMsgVinculada);
  } catch (const EErro& e) {
    // Not knowing whether salespeople use the place refuses the deletion.
    falhou = true;
    TMessageUtil::FAlerta(QStringLiteral("Problemas ao consultar Praça de Trabalho para o Vendedor.\nMotivo: ") +
                          e.mensagem());
  }
  return true;
}

void TFCdPracTr::PExcluiMostrada()
{
  m_btCidades->setEnabled(false);
  const QString cod = FCodigoDigitado();
  bool falhou = false;
  if (FPracaVinculada(cod, falhou)) return;
  if (cod.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Informe o código da praça a ser excluída!"));
    return;
  }
  // A refusal here leaves the place on screen and nothing deleted.
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma a exclusão desta praça de trabalho?"))) return;
  try {
    m_bo.PExcluir(cod);
  } catch (const EErro& e) {
    // A link to a salesperson can also be reported by the deletion itself, after the check above
    // passed; that message is shown without the error introduction.
    TMessageUtil::FAlerta(e.mensagem() == praca::kMsgVinculada
                            ? e.mensagem()
                            : QStringLiteral("Ocorreu um erro durante a exclusão:\n") + e.mensagem());
    return;
  }
  TMessageUtil::FInformacao(QStringLiteral("Praça de trabalho excluída com sucesso!"));
  // Cleared before PExecutaOpcao, since the place no longer exists. The window stays in deletion,
  // waiting for the next code.
  m_mostrado = false;
  m_opcao = QStringLiteral("E");
  PRecarregaLista();
  PExecutaOpcao();
}

void TFCdPracTr::PExclui()
{
  const QString cod = FCodigoDigitado();
  bool falhou = false;
  if (FPracaVinculada(cod, falhou)) return;
  // Declining does not leave the mode: the steps after this block run as well and ask for another
  // code. Only a failed deletion returns early, keeping the place on screen.
  if (TMessageUtil::FConfirmacao(QStringLiteral("Você deseja excluir esta praça com todas as cidades relacionadas a ela?"))) {
    try {
      m_bo.PExcluir(cod);
      TMessageUtil::FInformacao(QStringLiteral("Praça de trabalho excluída com sucesso!"));
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem() == praca::kMsgVinculada
                              ? e.mensagem()
                              : QStringLiteral("Ocorreu um erro durante a exclusão:\n") + e.mensagem());
      return;
    }
  }
  PRecarregaLista();
  m_mostrado = false;
  m_opcao = QStringLiteral("E");
  PExecutaOpcao();
}

// ------------------------------------------------------------------ cities panel

void TFCdPracTr::BtCidadesClick()
{
  m_painelBotoes->hide();
  m_painelCidades->show();
  setWindowTitle(QStringLiteral("Inclusão de Cidades por Praça de Trabalho"));
  // Cities can be changed in Inclusão and Alteração; in the other modes the panel only shows them.
  const bool edita = m_opcao == u"I" || m_opcao == u"A";
  m_btIncluiCidade->setEnabled(edita);
  m_btExcluiCidade->setEnabled(edita);
  // Code and city list stay closed until PEscolheEstado has loaded the cities of a state, as there
  // is nothing to match a code against before that.
  m_codCidade->setEnabled(false);
  m_listaCidade->setEnabled(false);
  m_estado->setEnabled(edita);
  PMostraCidades();
  TMessageUtil::PFoco(edita ? static_cast<QWidget*>(m_estado) : m_btVoltarCidades);
}

void TFCdPracTr::PEscolheEstado(const QString& uf)
{
  const int i = m_estado->findText(uf);
  // Does not emit activated, so this method is not called again. An unknown state (-1) falls on
  // the blank item, and the next line returns with the city list as it was.
  m_estado->setCurrentIndex(std::max(0, i));
  if (uf.isEmpty() || i <= 0) return;
  m_listaCidade->clear();
  try {
    for (const praca::TCidadePraca& c : m_bo.FCidadesDoEstado(uf)) m_listaCidade->addItem(c.cidade, c.codigo);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  // QComboBox selects the first item by itself when an empty list is filled. Without this line,
  // BtIncluiCidadeClick with an empty code would take that first city, though nobody chose it.
  m_listaCidade->setCurrentIndex(-1);
  m_codCidade->setEnabled(true);
  m_codCidade->clear();
  m_listaCidade->setEnabled(true);
  TMessageUtil::PFoco(m_codCidade);
}

void TFCdPracTr::BtIncluiCidadeClick()
{
  const QString uf = m_estado->currentIndex() > 0 ? m_estado->currentText() : QString();
  if (uf.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Estado não pode ficar em branco!"));
    TMessageUtil::PFoco(m_estado);
    m_estado->showPopup();
    return;
  }
  QString cod = m_codCidade->text().trimmed();
  // The typed code has priority; the list selection is used only when the field is empty.
  if (cod.isEmpty() && m_listaCidade->currentIndex() >= 0) cod = m_listaCidade->currentData().toString();
  if (cod.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código da cidade não pode ficar em branco!"));
    return;
  }
  // Padded before the duplicate test, because the codes in m_cidades are stored padded and a short
  // one would slip past the comparison.
  cod = FZeroEsquerda(cod, praca::kLarguraCidade);
  for (const praca::TCidadePraca& c : m_cidades)
    if (c.codigo == cod) {
      TMessageUtil::FAlerta(QStringLiteral("Cidade já cadastrada para esta praça!"));
      return;
    }
  praca::TCidadePraca cidade;
  try {
    // Read by code and state together, so a code left over from another state comes back with an
    // empty `codigo` and is refused below.
    cidade = m_bo.FCidadeDoEstado(cod, uf);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }
  if (cidade.codigo.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Cidade informada não cadastrada!"));
    return;
  }
  m_listaCidade->setCurrentIndex(m_listaCidade->findData(cod));
  // Kept in memory; Ok writes it with the description.
  m_cidades.append(cidade);
  // Kept in order of name, not of inclusion, so a new city appears at its alphabetical place in
  // the grid.
  std::sort(m_cidades.begin(), m_cidades.end(),
            [](const praca::TCidadePraca& a, const praca::TCidadePraca& b) { return a.cidade < b.cidade; });
  PMostraCidades();
}

void TFCdPracTr::BtExcluiCidadeClick()
{
  if (m_cidades.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhuma cidade cadastrada!"));
    return;
  }
  if (m_cidadeEscolhida.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhuma cidade selecionada para exclusão!"));
    return;
  }
  // Removed from memory only; the stored place changes at Ok. The choice is cleared next, so a
  // second click on the button asks for a new selection instead of silently doing nothing.
  m_cidades.removeIf([this](const praca::TCidadePraca& c) { return c.codigo == m_cidadeEscolhida; });
  m_cidadeEscolhida.clear();
  PMostraCidades();
}

void TFCdPracTr::BtVoltarCidadesClick()
{
  // The changes made in the panel stay in m_cidades; only the entry fields are reset. The focus
  // goes to Ok when there may be something to save, else to Cancelar.
  m_painelCidades->hide();
  setWindowTitle(kPracLegenda);
  m_painelBotoes->show();
  m_cidadeEscolhida.clear();
  m_codCidade->clear();
  m_listaCidade->setCurrentIndex(-1);
  m_estado->setCurrentIndex(0);
  TMessageUtil::PFoco(m_opcao == u"I" || m_opcao == u"A" ? m_btOk : m_btCancelar);
}

// ------------------------------------------------------------------ list

void TFCdPracTr::PGeraImpressao()
{
  THeaderData& h = m_motor->HeaderData;
  h.Title1 = QStringLiteral("Listagem de Praças de Trabalho");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.Right2 = QStringLiteral("Usuario: ") + UsuarioAtual;
  // The headings are laid out by hand for the columns used in the PrintText calls below (1, 10,
  // 52, 60 and 93), so both have to be changed together.
  h.ColHeader1 =
    QStringLiteral("Codigo    Descricao                                 Cidade                                   Estado,000");
  m_motor->PageWidth = 100;
  // A false answer ends here, before a line is printed or the document is closed.
  if (!FConfiguraImpressao(m_motor, objectName())) return;
  try {
    for (const praca::TPraca& p : m_bo.FLista()) {
      m_motor->PrintText({}, p.codigo, 1, false);
      m_motor->PrintText({}, p.descricao, 10, false);
      const QList<praca::TCidadePraca> cidades = m_bo.FCidades(p.codigo);
      // One printed row per city. Code and description of the place were sent before the loop, so
      // they appear on the row of the first city and not on the following ones.
      for (const praca::TCidadePraca& c : cidades) {
        m_motor->PrintText({}, c.codigo, 52, false);
        m_motor->PrintText({}, c.cidade, 60, false);
        m_motor->PrintText({}, c.uf, 93, false);
        m_motor->PrintText({}, QString(), 99, true);
      }
      // Without cities the loop sends no row ending, so the row holding code and description is
      // ended here.
      if (cidades.isEmpty()) m_motor->PrintText({}, QString(), 99, true);
      m_motor->PrintText({}, QString(), 0, true);
      m_motor->PrintText({}, QString(100, u'-'), 0, true);
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  // Runs after a failed read too, so a document already started is closed with the rows printed
  // until then.
  m_motor->NewPage();
  m_motor->EndDoc();
}

// ------------------------------------------------------------------ keys and life

bool TFCdPracTr::FTeclaEnter()
{
  // Returning true tells that Enter was handled here. A refused description also returns true,
  // which keeps the focus on it; a valid one goes on to the base class.
  QWidget* f = focusWidget();
  if (f == m_codigo) {
    // The check puts the focus where the mode goes on.
    CodPracaExit2();
    return true;
  }
  if (f == m_descricao && !DescricaoExit2()) return true;
  if (f == m_codCidade) {
    CodCidadeExit2();
    return true;
  }
  if (f == m_gradePesquisa) {
    m_pesquisaDigitada.clear();
    if (m_gradePesquisa->currentRow() >= 0) m_indice = m_gradePesquisa->currentRow();
    Voltacons();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFCdPracTr::FTeclaEsc()
{
  // The panel is tested first because Cancelar stays enabled behind it: without this return, Esc
  // would go on to cancel the whole mode and lose the cities just edited.
  if (m_painelCidades->isVisible()) {
    BtVoltarCidadesClick();
    return true;
  }
  if (m_gradePesquisa->isVisible()) {
    m_pesquisaDigitada.clear();
    if (m_gradePesquisa->currentRow() >= 0) m_indice = m_gradePesquisa->currentRow();
    Voltacons();
    m_btAnterior->setEnabled(false);
    m_btProximo->hide();
  }
  if (m_opcao == u"I" && !m_descricao->text().trimmed().isEmpty()) {
    // A fresh inclusion: what was typed, cities included, is dropped.
    PExecutaOpcao();
    return true;
  }
  if (m_btCancelar->isEnabled()) {
    BtCancelarClick();
    return true;
  }
  close();
  return true;
}

// Each function key presses its button only when it is enabled and visible. Both are needed:
// during the search and in the cities panel the buttons are hidden, yet some may still be enabled.
// False lets the key go on.
bool TFCdPracTr::FTeclaF2() { return m_btInc->isEnabled() && m_btInc->isVisible() ? (m_btInc->click(), true) : false; }
bool TFCdPracTr::FTeclaF3() { return m_btAlt->isEnabled() && m_btAlt->isVisible() ? (m_btAlt->click(), true) : false; }
bool TFCdPracTr::FTeclaF4() { return m_btExc->isEnabled() && m_btExc->isVisible() ? (m_btExc->click(), true) : false; }
bool TFCdPracTr::FTeclaF5() { return m_btCons->isEnabled() && m_btCons->isVisible() ? (m_btCons->click(), true) : false; }
bool TFCdPracTr::FTeclaF6() { return m_btLista->isEnabled() && m_btLista->isVisible() ? (m_btLista->click(), true) : false; }
bool TFCdPracTr::FTeclaF8() { return m_btPesq->isEnabled() && m_btPesq->isVisible() ? (m_btPesq->click(), true) : false; }

bool TFCdPracTr::eventFilter(QObject* alvo, QEvent* evento)
{
  if (TFrmBasico::eventFilter(alvo, evento)) return true;
  if (alvo != m_gradePesquisa || evento->type() != QEvent::KeyPress || !m_gradePesquisa->isVisible()) return false;
  const auto* tecla = static_cast<QKeyEvent*>(evento);
  // Shortcuts are left alone, and keys without printable text, such as the arrows, go on to the
  // grid and move the row as usual.
  if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString texto = tecla->text();
  if (texto.isEmpty() || !texto.at(0).isPrint()) return false;
  // Each key extends the text typed so far. The true below stops the grid from running its own
  // keyboard search on the same key.
  PPosicionaPesquisa(m_pesquisaDigitada + texto);
  return true;
}

void TFCdPracTr::PPosicionaPesquisa(const QString& digitado)
{
  m_pesquisaDigitada = digitado;
  if (m_lista.isEmpty()) return;
  // The first code not below what was typed, else the last one (the list is
  // in code order).
  const auto naoAbaixo = std::find_if(m_lista.cbegin(), m_lista.cend(),
                                       [&](const praca::TPraca& p) { return p.codigo.compare(digitado) >= 0; });
  // With codes 0001, 0005 and 0010, typing "001" goes to 0010: as text, 0005 is below "001" and
  // 0010 is not. Typing "9" finds none and stays on the last.
  const int linha = naoAbaixo == m_lista.cend() ? int(m_lista.size()) - 1 : int(naoAbaixo - m_lista.cbegin());
  m_gradePesquisa->selectRow(linha);
  m_gradePesquisa->setCurrentCell(linha, 0);
  // Kept equal to the selected row, so that Voltacons opens the place the search stopped at.
  m_indice = linha;
}

void TFCdPracTr::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  // Coming back to the idle window reads the access level again. The test on m_opcao matters:
  // closing an alert also activates the window, and without it a reset would wipe what is being
  // typed in an open mode.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !m_btOk->isEnabled() && m_opcao.isEmpty())
    HabilitaOpcao();
}

void TFCdPracTr::closeEvent(QCloseEvent* evento)
{
  // Nothing is pending: the cities of an open mode live in memory only.
  m_cidades.clear();
  TFrmBasico::closeEvent(evento);
}
