/*
 * Shows a modal search over CLIENTE and CLIENTEAUT and lists the matches in a read-only grid. The
 * dialog alternates between two states: filters enabled for typing, and filters locked while a
 * result is on show. BtPesquisarClick moves to the second state only when rows were found, and
 * BtLimparClick goes back to the first. PMostra reuses one dialog for as long as it exists, so the
 * state and the typed text can carry over from one showing to the next.
 */
#include "parties/abastecimento/UConsClieEmiteCF.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// QPointer turns null by itself when the dialog is destroyed, so PMostra then builds a new one
// instead of using a dangling pointer.
QPointer<TFConsClieEmiteCF> instanciaConsClieCF;

} // namespace

TFConsClieEmiteCF::TFConsClieEmiteCF(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FConsClieEmiteCF"));
  setWindowTitle(QStringLiteral("Consulta cliente com CF"));

  auto* titulo = new QLabel(QStringLiteral("Consulta cliente com CF"), this);
  titulo->setObjectName(QStringLiteral("PnTitulo"));
  titulo->setAlignment(Qt::AlignCenter);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);

  m_nome = new QLineEdit(this);
  m_nome->setObjectName(QStringLiteral("edtNomeCliente"));
  m_lblNome = new QLabel(QStringLiteral("Parte do &nome a ser pesquisado"), this);
  m_lblNome->setBuddy(m_nome);
  m_codigo = new QLineEdit(this);
  m_codigo->setObjectName(QStringLiteral("CodCliente"));
  // The same width that CodClienteExit pads the code to; the two have to change together.
  m_codigo->setMaxLength(8);
  m_lblCodigo = new QLabel(QStringLiteral("Código do c&liente"), this);
  m_lblCodigo->setBuddy(m_codigo);
  m_cartaFrete = new QCheckBox(QStringLiteral("Consultar somente Carta &Frete"), this);
  m_cartaFrete->setObjectName(QStringLiteral("CkCartaFrete"));
  m_btPesquisar = new QPushButton(QStringLiteral("&Consultar"), this);
  m_btPesquisar->setObjectName(QStringLiteral("BtPesquisar"));
  m_btLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
  m_btLimpar->setObjectName(QStringLiteral("BtLimpar"));
  m_btSair = new QPushButton(QStringLiteral("&Sair"), this);
  m_btSair->setObjectName(QStringLiteral("BtSair"));
  // In a QDialog, Enter in an edit would otherwise click an auto-default button.
  for (QPushButton* b : {m_btPesquisar, m_btLimpar, m_btSair}) b->setAutoDefault(false);

  m_grade = new QTableWidget(0, 5, this);
  m_grade->setObjectName(QStringLiteral("DBGrid1"));
  // The headings follow the column order of the SELECT in BtPesquisarClick, which fills the cells
  // by position.
  m_grade->setHorizontalHeaderLabels(
    {QStringLiteral("NomeCliente"), QStringLiteral("CodCli"), QStringLiteral("CartaFrete"), QStringLiteral("Notinhas"),
     QStringLiteral("CTF")});
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  PLarguraColuna(m_grade, 0, 300);
  PAlturaParaLinhas(m_grade, 10);

  auto* filtros = new QGridLayout;
  filtros->addWidget(m_lblNome, 0, 0);
  filtros->addWidget(m_nome, 1, 0);
  filtros->addWidget(m_lblCodigo, 0, 1);
  filtros->addWidget(m_codigo, 1, 1);
  filtros->addWidget(m_cartaFrete, 2, 0, 1, 2);
  filtros->setColumnStretch(0, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_btPesquisar);
  botoes->addWidget(m_btLimpar);
  botoes->addWidget(m_btSair);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(titulo);
  principal->addLayout(filtros);
  principal->addWidget(m_grade, 1);
  principal->addLayout(botoes);

  // textEdited fires for typing only, not for setText, so the handler does not call itself.
  // setText sends the cursor to the end, hence the saved position: typing "m" after "AN" in "ANA"
  // gives "ANmA" with the cursor at 3, and it stays at 3 in "ANMA".
  connect(m_nome, &QLineEdit::textEdited, m_nome, [this](const QString& t) {
    if (t == t.toUpper()) return;
    const int p = m_nome->cursorPosition();
    m_nome->setText(t.toUpper());
    m_nome->setCursorPosition(p);
  });
  connect(m_codigo, &QLineEdit::editingFinished, this, &TFConsClieEmiteCF::CodClienteExit);
  connect(m_btPesquisar, &QPushButton::clicked, this, &TFConsClieEmiteCF::BtPesquisarClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFConsClieEmiteCF::BtLimparClick);
  connect(m_btSair, &QPushButton::clicked, this, &QDialog::close);
  m_nome->setFocus();
}

TFConsClieEmiteCF::~TFConsClieEmiteCF() = default;

void TFConsClieEmiteCF::PMostra()
{
  if (!instanciaConsClieCF) instanciaConsClieCF = new TFConsClieEmiteCF;
  TExecutorModal::FExecuta(instanciaConsClieCF);
}

void TFConsClieEmiteCF::CodClienteExit()
{
  const QString codigo = m_codigo->text().trimmed();
  // A blank field stays blank, because an empty code means no filter by code; padding it would
  // search for a customer made of zeros.
  if (!codigo.isEmpty()) m_codigo->setText(FZeroEsquerda(codigo, 8));
}

void TFConsClieEmiteCF::BtPesquisarClick()
{
  // The slot is public and can run without the code field having lost focus, so the code is padded
  // here too. Doing it twice changes nothing.
  CodClienteExit();
  const QString nome = m_nome->text().toUpper();
  const QString codigo = m_codigo->text().trimmed();
  TConsulta q(conexao());
  q.SQL().Add(QStringLiteral("SELECT CLIENTE.NOME AS NOMECLIENTE, CLIENTE.CODCLIENTE AS CODCLI, "
                             "CLIENTEAUT.USACARTAFRETE AS CARTAFRETE, CLIENTEAUT.USANOTINHAS AS NOTINHAS, "
                             "CLIENTEAUT.USACTF AS CTF"));
  q.SQL().Add(QStringLiteral("FROM CLIENTE LEFT JOIN CLIENTEAUT ON CLIENTE.CODCLIENTE = CLIENTEAUT.CODCLIENTE"));
  // The parentheses keep the OR together, since the AND lines added below bind tighter. The test
  // also drops customers without a CLIENTEAUT row, whose joined columns are null, despite the LEFT
  // JOIN.
  q.SQL().Add(QStringLiteral("WHERE (CLIENTEAUT.USACTF = 'S' OR CLIENTEAUT.USANOTINHAS = 'S')"));
  // Each optional line brings its own parameter, so the conditions here and at the binding below
  // must stay the same. The bound value ends in "%": "JO" finds "JOSE" but not "MARIA JOSE".
  if (!nome.isEmpty()) q.SQL().Add(QStringLiteral("AND CLIENTE.NOME LIKE :PNOME"));
  if (!codigo.isEmpty()) q.SQL().Add(QStringLiteral("AND CLIENTE.CODCLIENTE = :PCODCLIENTE"));
  if (m_cartaFrete->isChecked()) q.SQL().Add(QStringLiteral("AND CLIENTEAUT.USACARTAFRETE = 'S'"));
  q.SQL().Add(QStringLiteral("ORDER BY CLIENTE.NOME"));
  // The typed text is a value, never part of the statement.
  if (!nome.isEmpty()) q.ParamByName(QStringLiteral("PNOME")).setAsString(nome + QLatin1Char('%'));
  if (!codigo.isEmpty()) q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codigo);
  q.Open();
  // Emptied before the test, so a search that finds nothing leaves no earlier rows and keeps the
  // filters enabled for another try.
  m_grade->setRowCount(0);
  if (q.IsEmpty()) return;
  for (q.First(); !q.Eof(); q.Next()) {
    const int linha = m_grade->rowCount();
    m_grade->insertRow(linha);
    for (int c = 0; c < 5; ++c) m_grade->setItem(linha, c, new QTableWidgetItem(q.Fields(c).AsString().trimmed()));
  }
  PAlargaColunasAoConteudo(m_grade);
  // The filters are locked so that they keep matching the rows on show. BtLimpar is left out
  // because it is the way to unlock them. The list type is spelled out since the pointers are of
  // different classes and could not be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{m_nome, m_codigo, m_lblNome, m_lblCodigo, m_cartaFrete,
                                                    m_btPesquisar, m_btSair})
    w->setEnabled(false);
  m_grade->setCurrentCell(0, 0);
  // Comes after the locking, because disabling the focused widget moves the focus elsewhere.
  m_grade->setFocus();
}

void TFConsClieEmiteCF::BtLimparClick()
{
  // Only the check box is reset; the typed name and code stay in their fields.
  m_cartaFrete->setChecked(false);
  // Must name the same widgets as the list in BtPesquisarClick, or one of them would stay locked.
  for (QWidget* w : std::initializer_list<QWidget*>{m_nome, m_codigo, m_lblNome, m_lblCodigo, m_cartaFrete,
                                                    m_btPesquisar, m_btSair})
    w->setEnabled(true);
  m_grade->setRowCount(0);
  // A disabled widget cannot take the focus, so this has to follow the enabling.
  m_nome->setFocus();
}

bool TFConsClieEmiteCF::FTeclaEsc()
{
  close();
  return true;
}
