/*
 * Shows where one product is stored in one branch, as a grid with one row per location, and opens
 * a small window with the whole address of a row on double click. PMostraLocalizacoes is the way
 * in: it builds the window, has PCarrega read the rows into m_linhas and shorten their addresses,
 * and then runs it modally. PPreencheGrade copies m_linhas into the grid, and each cell carries
 * the index of its row in that list, so a sorted grid still leads back to the right record.
 * Database failures travel as EErro, and each layer puts its own sentence in front of the cause.
 */
#include "commerce/pesquisa/UFrmLocalProduto.h"
#include "ui_UFrmLocalProduto.h"
#include "ui_UInformacaoDetalhada.h"
#include "commerce/pesquisa/ULocalizacaoestoquefilialDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace {
const QColor kVermelho(0xE9, 0x3F, 0x36);  // 3555305 as BGR

// Reads one switch from the first row of PARAFAT. A failed query, an empty table and an unknown
// column all give an empty string, so a comparison with "S" turns the feature off instead of
// stopping the window.
QString parafat(const char* coluna)
{
  try {
    TConsulta q(TConexao::get()->getConexao());
    q.setSQL(QStringLiteral("SELECT * FROM PARAFAT"));
    q.Open();
    if (TCampo* c = q.FindField(QLatin1String(coluna))) return c->AsString().trimmed();
  } catch (const EErro&) {
  }
  return {};
}
} // namespace

TInformacaoDetalhada::TInformacaoDetalhada(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TInformacaoDetalhada>())
{
  ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  ui->Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ui->Memo->clear();
  // The wheel does nothing while the window is open.
  qApp->installEventFilter(this);
  connect(ui->BtVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

// The filter sits on the application object, not on this window, so it is taken off here as soon
// as the window dies.
TInformacaoDetalhada::~TInformacaoDetalhada() { qApp->removeEventFilter(this); }

bool TInformacaoDetalhada::eventFilter(QObject* alvo, QEvent* evento)
{
  // Answering true swallows the wheel event for whichever widget it was meant for, including those
  // of the windows behind.
  if (evento->type() == QEvent::Wheel) return true;
  return TFrmBasico::eventFilter(alvo, evento);
}

void TInformacaoDetalhada::PAdicionaInformacao(const QString& legenda, const QString& texto)
{
  ui->Memo->appendPlainText(legenda + QStringLiteral(": ") + texto);
}

QString TInformacaoDetalhada::texto() const { return ui->Memo->toPlainText(); }

TFrmLocalProduto::TFrmLocalProduto(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TFrmLocalProduto>())
{
  ui->setupUi(this);
  ui->LblCorDesativada->setStyleSheet(QStringLiteral("background:%1").arg(kVermelho.name()));
  ui->LblDica->setStyleSheet(QStringLiteral("color: blue"));
  QTableWidget* g = ui->GridLocalizacoes;
  const QStringList titulos = {QStringLiteral("Filial"),       QStringLiteral("Cód. Produto"), QStringLiteral("Desc. Produto"),
                               QStringLiteral("Localizações"), QStringLiteral("Cód. Grade"),   QStringLiteral("Desc. Grade"),
                               QStringLiteral("Cód. Lote"),    QStringLiteral("Usuário"),      QStringLiteral("Data Relacionamento")};
  g->setColumnCount(int(titulos.size()));
  g->setHorizontalHeaderLabels(titulos);
  const bool grade = parafat("CONTROLEGRADE") == QLatin1String("S");
  // Columns 4 and 5 are the grid code and its description, and 6 is the lot code. These positions
  // follow the order of the titles above and of the values in PPreencheGrade, so the three must
  // change together.
  g->setColumnHidden(4, !grade);
  g->setColumnHidden(5, !grade);
  g->setColumnHidden(6, parafat("CONTROLELOTE") != QLatin1String("S"));
  connect(ui->BtVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(g, &QTableWidget::cellDoubleClicked, this, [this] { PDuploClique(); });
  connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // A second click on the same column reverses the direction, and another column starts
    // ascending. As m_colunaOrdem begins at -1, the first click always sorts ascending.
    m_descendente = coluna == m_colunaOrdem ? !m_descendente : false;
    m_colunaOrdem = coluna;
    ui->GridLocalizacoes->sortItems(coluna, m_descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
}

TFrmLocalProduto::~TFrmLocalProduto() = default;

QString TFrmLocalProduto::FEnderecoCompleto(const QString& idLocalizacao)
{
  try {
    TLocalizacaoestoquefilialDao dao(TConexao::get()->getConexao());
    const QString endereco = dao.FBuscaEndereco(idLocalizacao);
    return endereco.trimmed().isEmpty() ? QString() : endereco;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um problema ao consultar a localização.\n") + e.mensagem());
  }
}

void TFrmLocalProduto::PCarrega(const QString& codEmpresa, const QString& codProd)
{
  m_linhas = localizacoesprod::FLocalizacoes(TConexao::get()->getConexao(), codEmpresa, codProd);
  if (m_linhas.isEmpty()) {
    ui->LblProduto->setText(QStringLiteral("Não existe localização(ões) para o produto selecionado"));
    ui->LblDica->clear();
  } else {
    ui->LblProduto->setText(QStringLiteral("Produto: ") + m_linhas.first().codProd + QStringLiteral(" - ") +
                            QStringLiteral(" ") + m_linhas.first().descricao);
    ui->StatusBar1->showMessage(localizacoesprod::FTextoQuantidade(int(m_linhas.size())));
    for (TLocalizacaoProdutoLinha& l : m_linhas) {
      // One address query runs per row. A blank address leaves the text that came with the
      // relation, and a long one is cut for the list, so PDuploClique has to read the whole
      // address again.
      const QString endereco = FEnderecoCompleto(QString::number(l.idLocalizacao));
      if (!endereco.trimmed().isEmpty()) l.localizacao = localizacoesprod::FEnderecoResumido(endereco);
    }
  }
  PPreencheGrade();
}

void TFrmLocalProduto::PPreencheGrade()
{
  QTableWidget* g = ui->GridLocalizacoes;
  // With sorting on, a row could move as soon as its sorted cell is set, and the remaining cells
  // would land in another product's row.
  g->setSortingEnabled(false);
  g->setRowCount(int(m_linhas.size()));
  for (int r = 0; r < m_linhas.size(); ++r) {
    const auto& l = m_linhas[r];
    const QStringList valores = {l.codEmpresa, l.codProd,   l.descricao, l.localizacao, l.codGrade, l.descGrade,
                                 l.codLote,    l.usuario,   l.dtRelacionamento.isValid()
                                                              ? l.dtRelacionamento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                                              : QString()};
    for (int c = 0; c < valores.size(); ++c) {
      auto* item = new QTableWidgetItem(valores[c]);
      // The index into m_linhas travels with the cell. After a sort, grid row 0 may hold record 3,
      // and PDuploClique reads the 3 from here.
      item->setData(Qt::UserRole, r);
      item->setForeground(l.ativo == 0 ? kVermelho : QColor(Qt::black));
      g->setItem(r, c, item);
    }
  }
  g->resizeColumnsToContents();
  if (g->rowCount() > 0) g->setCurrentCell(0, 0);
}

void TFrmLocalProduto::PDuploClique()
{
  QTableWidget* g = ui->GridLocalizacoes;
  if (g->rowCount() == 0 || g->currentRow() < 0) return;
  const int indice = g->item(g->currentRow(), 0)->data(Qt::UserRole).toInt();
  try {
    // The address is read before the detail window is created, so a failed query leaves no
    // half-built window behind.
    const QString endereco = FEnderecoCompleto(QString::number(m_linhas[indice].idLocalizacao));
    auto* detalhe = new TInformacaoDetalhada(this);
    detalhe->setAttribute(Qt::WA_DeleteOnClose);
    detalhe->PAdicionaInformacao(QStringLiteral("Localização"), endereco);
    TExecutorModal::FExecuta(detalhe);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  TMessageUtil::PFoco(g);
}

void TFrmLocalProduto::PMostraLocalizacoes(const QString& codEmpresa, const QString& codProd)
{
  try {
    auto* janela = new TFrmLocalProduto;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    try {
      janela->PCarrega(codEmpresa, codProd);
    } catch (...) {
      // The window is not shown yet, so closing cannot delete it. It is deleted by hand and the
      // error goes on to the outer handler, which adds the sentence for the caller.
      delete janela;
      throw;
    }
    TExecutorModal::FExecuta(janela);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um problema ao exibir as localizações.\n") + e.mensagem());
  }
}
