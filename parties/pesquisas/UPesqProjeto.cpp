/*
 * Filters the projects of the current branch and returns the number of the row picked. The filter
 * button runs the checks, which also tidy the edits, copies the edits into a TFiltroProjeto, runs
 * the statement built from it and loads the rows into m_dados, the data behind the grid. m_aberto
 * ties the steps together: it is true only while the last search that ran brought rows, and the
 * row is read only when it is set. The window must outlive its modal loop, because the choice is
 * read from the grid after closing.
 */
#include "parties/pesquisas/UPesqProjeto.h"
#include "ui_UPesqProjeto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesTela.h"
#include "core/controles/USqlPesquisa.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QMainWindow>
#include <QRegularExpression>
#include <QToolBar>

namespace {

// Hands out a reference to one static object, so setPesquisaCliente assigns the very function that
// FValidaCliente later calls, in whichever window is open. It is created on first use and stays
// empty until something is registered, so it must be tested before the call.
std::function<QString()>& pesquisaClienteProj()
{
  static std::function<QString()> pesquisa;
  return pesquisa;
}

// A date edit that holds nothing but its mask.
bool projDataEmBranco(const QLineEdit* edit)
{
  // Separators and spaces left by the mask do not count as content, so "  /  /    " is blank while
  // "1 /  /    " is not. An empty text is blank too, since the loop never runs.
  for (QChar c : edit->text())
    if (c != QLatin1Char('/') && !c.isSpace()) return false;
  return true;
}

// The date of a "dd/mm/yyyy" text; invalid when it is not one.
QDate projDataDoTexto(const QString& texto)
{
  // The pattern asks for a four-digit year and lets day and month have one or two digits. It does
  // not know the calendar: a 31st of February matches here and is turned into an invalid date by
  // fromString.
  static const QRegularExpression re(QStringLiteral(R"(^\s*\d{1,2}/\d{1,2}/\d{4}\s*$)"));
  if (!re.match(texto).hasMatch()) return {};
  return QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
}

} // namespace

TFPesqProjeto::TFPesqProjeto(QWidget* pai)
  : TFrmBasico(pai),
    ui(std::make_unique<Ui::TFPesqProjeto>()),
    m_vendedores(std::make_unique<TConsulta>(TConexoesPrograma::get()->DbOrvalis())),
    m_dados(new TDadosMemoria(this))
{
  // The caller frees the window after reading the choice.
  setAttribute(Qt::WA_DeleteOnClose, false);
  ui->setupUi(this);
  ui->Grade->setDados(m_dados);
  ui->Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->Grade->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->Grade->adicionaColuna(QStringLiteral("CODPROJ"), QStringLiteral("Número"), 60);
  ui->Grade->adicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome de Identificação"), 140);
  ui->Grade->adicionaColuna(QStringLiteral("NOMECLIENTE"), QStringLiteral("Cliente"), 140);
  ui->Grade->adicionaColuna(QStringLiteral("NOMEVENDEDOR"), QStringLiteral("Vendedor"), 100);
  ui->Grade->adicionaColuna(QStringLiteral("DATAINICIO"), QStringLiteral("Data Início"), 70);
  ui->Grade->adicionaColuna(QStringLiteral("DATAFIM"), QStringLiteral("Data Fim"), 70);
  ui->BtOk->setEnabled(false);

  m_vendedores->setSQL(QStringLiteral("select * from Vendend\nwhere Ativo = 'S' and\n"
                                      "(TipoVendedor = 'V' Or TipoVendedor = 'R')\norder by Nome"));
  // Opened once and kept as a member, because the same rows fill the combo below and later serve
  // the check of a typed code.
  m_vendedores->Open();
  // Index 0 is the empty entry that stands for no salesperson; clearing the code and PLimpaEdicoes
  // both return to it, so it must stay first.
  ui->CbVendedor->addItem(QString(), QString());
  for (m_vendedores->First(); !m_vendedores->Eof(); m_vendedores->Next())
    ui->CbVendedor->addItem(m_vendedores->FieldByName(QStringLiteral("Nome")).AsString(),
                            m_vendedores->FieldByName(QStringLiteral("CodVendedor")).AsString().trimmed());

  // textChanged also answers changes made by code, so a name or combo entry never outlives its
  // code, whoever empties it.
  connect(ui->EdtCodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) ui->EdtNomeCliente->clear();
  });
  connect(ui->EdtCodVendedor, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) ui->CbVendedor->setCurrentIndex(0);
  });
  // activated comes only from a choice by the user. The setCurrentIndex calls in the checks
  // therefore do not write back into the code edit.
  connect(ui->CbVendedor, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    ui->EdtCodVendedor->setText(ui->CbVendedor->itemData(i).toString());
  });
  connect(ui->Grade, &QAbstractItemView::doubleClicked, this, &TFPesqProjeto::BtOkClick);
  connect(ui->BtFiltrar, &QPushButton::clicked, this, &TFPesqProjeto::BtFiltrarClick);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFPesqProjeto::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
  PPosiciona();
  ui->EdtNome->setFocus(Qt::OtherFocusReason);
}

// Defined here because the header only forward-declares Ui::TFPesqProjeto and TConsulta, and
// unique_ptr needs the complete types to delete them.
TFPesqProjeto::~TFPesqProjeto() = default;

void TFPesqProjeto::setPesquisaCliente(std::function<QString()> pesquisa)
{
  pesquisaClienteProj() = std::move(pesquisa);
}

int TFPesqProjeto::FSelecionaProjeto()
{
  // Anything but an accepted dialog with an open result gives 0, and so does a missing row or a
  // number that is not positive.
  if (TExecutorModal::FExecuta(this) != QDialog::Accepted || !m_aberto) return 0;
  const int linha = ui->Grade->registroAtual();
  if (linha < 0 || linha >= m_dados->RecordCount()) return 0;
  const int numero = m_dados->valor(linha, QStringLiteral("CODPROJ")).toInt();
  return numero > 0 ? numero : 0;
}

// The offset is taken within the main window's client area. With a client of 1000x700, a toolbar
// of 1000x40, a panel of 60 and a window of 600x400, left is 0 + 200 = 200 and top is 330 - 180 -
// 50 = 100.
QPoint TFPesqProjeto::FPosicaoCentral(const QSize& cliente, const QSize& barra, int alturaPainel,
                                      const QSize& janela)
{
  // Integer halves, dropping any fraction towards zero.
  const int esquerda = (cliente.width() - barra.width()) / 2 - (janela.width() - barra.width()) / 2;
  const int topo = (cliente.height() - barra.height()) / 2 - (janela.height() - barra.height()) / 2
                   - (barra.height() + alturaPainel) / 2;
  return {esquerda, topo};
}

void TFPesqProjeto::PPosiciona()
{
  QMainWindow* principal = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if ((principal = qobject_cast<QMainWindow*>(w))) break;
  if (!principal) return;
  const QToolBar* barra = principal->findChild<QToolBar*>();
  const QWidget* painel = principal->findChild<QWidget*>(QStringLiteral("PainelTopo"));
  const QPoint p = FPosicaoCentral(principal->centralWidget() ? principal->centralWidget()->size() : principal->size(),
                                   barra ? barra->size() : QSize(), painel ? painel->height() : 0, size());
  // The point is relative to the main window, while move() on a top-level window expects screen
  // coordinates.
  move(principal->mapToGlobal(p));
}

bool TFPesqProjeto::FValidaCliente()
{
  if (!ui->EdtCodCliente->isEnabled()) return true;
  const auto& pesquisa = pesquisaClienteProj();
  // Only Enter on a blank code opens the search; giving it up fails the check. Otherwise a blank
  // code passes and just clears the name.
  if (pesquisa && FUltimaTeclaEnter() && ui->EdtCodCliente->text().trimmed().isEmpty()) {
    const QString codigo = pesquisa();
    if (codigo.isEmpty()) {
      TMessageUtil::PFoco(ui->EdtCodCliente);
      return false;
    }
    ui->EdtCodCliente->setText(codigo);
  }
  if (ui->EdtCodCliente->text().trimmed().isEmpty()) {
    ui->EdtNomeCliente->clear();
    return true;
  }
  ui->EdtCodCliente->setText(FZeroEsquerda(ui->EdtCodCliente->text().trimmed(), 8));
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("Select * From Cliente\nWhere CodCliente =:PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).setValue(ui->EdtCodCliente->text());
    q.Open();
    if (q.IsEmpty()) {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"), QStringLiteral("Cliente não cadastrado."));
      TMessageUtil::PFoco(ui->EdtCodCliente);
      return false;
    }
    ui->EdtNomeCliente->setText(q.FieldByName(QStringLiteral("Nome")).AsString());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  return true;
}

bool TFPesqProjeto::FValidaVendedor()
{
  if (!ui->EdtCodVendedor->isEnabled() || ui->EdtCodVendedor->text().trimmed().isEmpty()) return true;
  // The leading :: reaches the free function; an unqualified name would find this member, which
  // takes no arguments.
  if (!::FValidaVendedor(ui->EdtCodVendedor, m_vendedores.get())) return false;
  const int i = ui->CbVendedor->findData(ui->EdtCodVendedor->text());
  ui->CbVendedor->setCurrentIndex(i < 0 ? 0 : i);
  return true;
}

bool TFPesqProjeto::FValidaData(QLineEdit* edit, const QString& aviso, const QString& lado, const QString& padrao)
{
  // A blank date takes the far bound of its side: the search then lists only
  // dated projects within it.
  if (projDataEmBranco(edit)) {
    edit->setText(padrao);
    return true;
  }
  QDate data;
  try {
    // FCompletaData may throw EErro for a text it cannot complete; that is handled like any other
    // invalid date below.
    const QString completa = FCompletaData(edit->text());
    data = projDataDoTexto(completa);
    if (data.isValid()) edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
  } catch (const EErro&) {
    data = QDate();
  }
  if (!data.isValid()) {
    TMessageUtil::FAlerta(aviso);
    edit->show();
    TMessageUtil::PFoco(edit);
    edit->clear();
    return false;
  }
  // The period is compared only when both ends are filled. In FValidaFiltros the start is checked
  // while the end may still be blank; the end check then fills its default and makes the
  // comparison.
  if (projDataEmBranco(ui->EdtDataInicio) || projDataEmBranco(ui->EdtDataFim)) return true;
  return FValidaPeriodo(ui->EdtDataInicio, ui->EdtDataFim, QStringLiteral("Data Inicial"),
                        QStringLiteral("Data Final"), lado);
}

bool TFPesqProjeto::FValidaDataInicio()
{
  return FValidaData(ui->EdtDataInicio, QStringLiteral("Data inválida."), QStringLiteral("Ini"),
                     QStringLiteral("01/01/1950"));
}

bool TFPesqProjeto::FValidaDataFim()
{
  return FValidaData(ui->EdtDataFim, QStringLiteral("Data inválida"), QStringLiteral("Fim"),
                     QStringLiteral("01/01/2999"));
}

bool TFPesqProjeto::FValidaFiltros()
{
  // The first failure stops the chain, so later checks neither show messages nor move the focus
  // again.
  return FValidaCliente() && FValidaVendedor() && FValidaDataInicio() && FValidaDataFim();
}

void TFPesqProjeto::BtFiltrarClick()
{
  if (!FValidaFiltros()) return;
  // The old result is dropped after the filters pass but before the query runs, so a failed query
  // leaves no earlier row that OK could accept.
  m_aberto = false;
  ui->BtOk->setEnabled(false);
  m_dados->fecha();
  TFiltroProjeto f;
  f.codEmpresa = EmpresaAtual;
  f.nome = ui->EdtNome->text().trimmed();
  f.codCliente = ui->EdtCodCliente->text();
  f.codVendedor = ui->EdtCodVendedor->text();
  f.dataInicio = projDataEmBranco(ui->EdtDataInicio) ? QDate() : projDataDoTexto(ui->EdtDataInicio->text());
  f.dataFim = projDataEmBranco(ui->EdtDataFim) ? QDate() : projDataDoTexto(ui->EdtDataFim->text());
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    PAplicaSqlPesquisa(FSqlPesquisaProjeto(f), &q);
    q.Open();
    m_dados->carrega(q);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (m_dados->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum projeto encontrado."));
    PLimpaEdicoes();
    TMessageUtil::PFoco(ui->EdtNome);
    return;
  }
  m_aberto = true;
  ui->BtOk->setEnabled(true);
  ui->Grade->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->Grade);
}

void TFPesqProjeto::BtOkClick()
{
  if (!m_aberto) return;
  const int linha = ui->Grade->registroAtual();
  // The same conditions as in FSelecionaProjeto, so the window closes with OK only on a row that
  // yields a number. A double click on the grid comes through here too.
  if (linha < 0 || linha >= m_dados->RecordCount() || m_dados->valor(linha, QStringLiteral("CODPROJ")).toInt() <= 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum projeto selecionado."));
    TMessageUtil::PFoco(ui->BtFiltrar);
    return;
  }
  accept();
}

void TFPesqProjeto::PLimpaEdicoes()
{
  ui->EdtNome->clear();
  ui->EdtCodCliente->clear();
  ui->EdtNomeCliente->clear();
  ui->EdtCodVendedor->clear();
  ui->CbVendedor->setCurrentIndex(0);
  ui->EdtDataInicio->clear();
  ui->EdtDataFim->clear();
}

bool TFPesqProjeto::FTeclaEnter()
{
  // focusWidget() is still the field being left, because the focus moves only after its check
  // passes. The key counts as handled either way.
  QWidget* deixado = focusWidget();
  bool valido = true;
  if (deixado == ui->EdtCodCliente)
    valido = FValidaCliente();
  else if (deixado == ui->EdtCodVendedor || deixado == ui->CbVendedor)
    valido = FValidaVendedor();
  else if (deixado == ui->EdtDataInicio)
    valido = FValidaDataInicio();
  else if (deixado == ui->EdtDataFim)
    valido = FValidaDataFim();
  // A failed check, or a customer search given up, keeps the focus where it is.
  if (valido) PMoveFoco(this, true);
  return true;
}

bool TFPesqProjeto::FTeclaAcima()
{
  QWidget* foco = focusWidget();
  // In the grid the Up key belongs to the row movement, so the base's handling is not called.
  if (foco == ui->Grade || ui->Grade->isAncestorOf(foco)) return false;
  return TFrmBasico::FTeclaAcima();
}
