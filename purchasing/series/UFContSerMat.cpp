#include "purchasing/series/UFContSerMat.h"
#include "ui_UFContSerMat.h"
#include "core/base/UExcecao.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr int kTamanhoSerie = 20;

QString csm_aspas(const QString& texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

} // namespace

TFContSerMat::TFContSerMat(sermat::IEntradaSeries& entrada, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFContSerMat>()), m_entrada(entrada)
{
  ui->setupUi(this);
  auto* g = ui->SgItens;
  g->setColumnCount(4);
  g->setHorizontalHeaderLabels({QStringLiteral("Cod.Prod"), QString::fromUtf8("Descrição"), QString::fromUtf8("Nº Série"),
                                QString()});
  g->setColumnWidth(kColMat, 64);
  g->setColumnWidth(kColDescricao, 291);
  g->setColumnWidth(kColSerie, 88);
  g->setColumnWidth(kColMarca, 15);
  g->horizontalHeader()->setStretchLastSection(false);
  g->verticalHeader()->setVisible(false);
  g->verticalHeader()->setDefaultSectionSize(18);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->installEventFilter(this);
  g->viewport()->installEventFilter(this);
  // Enter in the serial's editor closes it; the grid then runs its Enter.
  connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
            if (dica != QAbstractItemDelegate::SubmitModelCache) return;
            QTimer::singleShot(0, this, [this] {
              QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
              teclaGrade(&enter);
            });
          });
  ui->SgDevolucao->setColumnCount(3);
  ui->SgDevolucao->hide();
  ui->Status->setValue(0);

  ui->CodFornec->setText(m_entrada.CodFornec().toUpper());
  ui->NomeFornecedor->setText(m_entrada.NomeFornecedor().toUpper());
  ui->NumeroNf->setText(m_entrada.NumeroNf().toUpper());
  m_matAtual = m_entrada.CodMatAtual().trimmed();
  FCarregaItens();
  if (!alteravel()) {
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->BtOk->setEnabled(false);
  } else {
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
  }
  connect(ui->BtOk, &QPushButton::clicked, this, &TFContSerMat::BtOkClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFContSerMat::btSairClick);
}

TFContSerMat::~TFContSerMat() = default;

QTableWidget* TFContSerMat::SgItens() const { return ui->SgItens; }
QTableWidget* TFContSerMat::SgDevolucao() const { return ui->SgDevolucao; }
QProgressBar* TFContSerMat::Status() const { return ui->Status; }
int TFContSerMat::linhas() const { return ui->SgItens->rowCount(); }
QString TFContSerMat::serie(int linha) const { return celula(linha, kColSerie); }
void TFContSerMat::setSerie(int linha, const QString& texto) { setCelula(linha, kColSerie, texto); }
bool TFContSerMat::travada(int linha) const { return celula(linha, kColMarca) == QLatin1String("*"); }

bool TFContSerMat::alteravel() const
{
  const QString o = m_entrada.Opcao();
  return o == QLatin1String("I") || o == QLatin1String("A");
}

sermat::TNotaSeries TFContSerMat::nota() const
{
  return {TServicosJanelas::FFilialLogada(), m_entrada.NumeroNf().trimmed(), m_entrada.CodFornec().trimmed()};
}

QString TFContSerMat::material(int linha) const { return celula(linha, kColMat).left(6); }

QString TFContSerMat::celula(int linha, int coluna) const
{
  const QTableWidgetItem* i = ui->SgItens->item(linha, coluna);
  return i ? i->text().trimmed() : QString();
}

void TFContSerMat::setCelula(int linha, int coluna, const QString& texto)
{
  QTableWidgetItem* i = ui->SgItens->item(linha, coluna);
  if (!i) {
    i = new QTableWidgetItem;
    ui->SgItens->setItem(linha, coluna, i);
  }
  i->setText(texto);
}

void TFContSerMat::posicionaSerie(int linha)
{
  if (linha < 0 || linha >= linhas()) return;
  ui->SgItens->setCurrentCell(linha, kColSerie);
}

bool TFContSerMat::FCarregaItens()
{
  auto* g = ui->SgItens;
  g->setRowCount(0);
  QList<sermat::TLinhaSerie> lidas;
  try {
    // Including or altering, only the material on the entry's screen.
    if (alteravel() && m_matAtual.isEmpty())
      m_materiais.clear();
    else
      lidas = sermat::TSeriesEntMatBO(m_entrada.conexao())
                .FCarregaItens(nota(), alteravel() ? m_matAtual : QString(), m_materiais);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  g->setRowCount(int(lidas.size()));
  for (int r = 0; r < lidas.size(); ++r) {
    const sermat::TLinhaSerie& l = lidas[r];
    setCelula(r, kColMat, l.CodMat);
    setCelula(r, kColDescricao, l.Descricao);
    setCelula(r, kColSerie, l.NumSerie);
    setCelula(r, kColMarca, l.Travada ? QStringLiteral("*") : QString());
    // Only the serial of a row that may still change is typed.
    for (int c = 0; c < 4; ++c) {
      QTableWidgetItem* i = g->item(r, c);
      if (c != kColSerie || l.Travada) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    }
  }
  for (int r = 0; r < linhas(); ++r)
    if (serie(r).isEmpty()) {
      posicionaSerie(r);
      return !lidas.isEmpty();
    }
  if (!lidas.isEmpty()) posicionaSerie(0);
  return !lidas.isEmpty();
}

bool TFContSerMat::FValidaNumSer(int linha)
{
  if (linha < 0 || linha >= linhas() || travada(linha)) return true;
  const QString numero = serie(linha);
  if (numero.size() > kTamanhoSerie) {
    TMessageUtil::FInformacao(QString::fromUtf8("Número de Série Inválido !\rO tamanho máximo deste campo é 20 caracteres!"));
    setSerie(linha, {});
    posicionaSerie(linha);
    return false;
  }
  bool naGrade = false;
  bool duplicada = false;
  if (m_salvando) {
    // Saving: the duplicates typed in the grid are refused too.
    for (int r = 0; r < linha && !duplicada; ++r)
      duplicada = !numero.isEmpty() && serie(r) == numero && material(r) == material(linha);
    naGrade = duplicada;
  } else {
    try {
      duplicada = FExisteSerieNoGrid(linha, naGrade);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return false;
    }
  }
  if (duplicada) {
    TMessageUtil::FInformacao(naGrade ? QString::fromUtf8("Este Nº de Série já existe na lista para o Produto ") +
                                          csm_aspas(material(linha)) + QStringLiteral(" !")
                                      : QString::fromUtf8(sermat::kMsgSerieCadastrada));
    setSerie(linha, {});
    posicionaSerie(linha);
    return false;
  }
  QString resposta;
  if (!numero.isEmpty() && FDevLocate(material(linha), numero, &resposta) && resposta == QLatin1String("N")) {
    setSerie(linha, {});
    posicionaSerie(linha);
    return false;
  }
  return true;
}

bool TFContSerMat::FExisteSerieNoGrid(int linha, bool& naGrade)
{
  naGrade = false;
  const QString mat = material(linha);
  const QString numero = serie(linha).left(kTamanhoSerie);
  if (numero.isEmpty()) return false;
  for (int r = 0; r < linha; ++r)
    if (serie(r) == numero && material(r) == mat) {
      naGrade = true;
      return true;
    }
  const sermat::TSituacaoSerie s = sermat::TSeriesEntMatBO(m_entrada.conexao()).FSituacaoSerie(nota(), mat, numero);
  if (s.tipo == sermat::TSituacaoSerie::Livre) return false;
  if (s.tipo == sermat::TSituacaoSerie::EmEstoque) return true;
  QString resposta;
  if (FDevLocate(mat, numero, &resposta) && resposta == QLatin1String("S")) return false;
  if (resposta.isEmpty()) devolucao(mat, numero, QStringLiteral("N"));
  if (TMessageUtil::FConfirmacao(QStringLiteral("O Produto ") + csm_aspas(mat) +
                                 QString::fromUtf8(" já foi vendido com o Nº de Série\r") + csm_aspas(numero) +
                                 QString::fromUtf8(" na saída ") + csm_aspas(s.pedido) +
                                 QStringLiteral(".\rDeseja entrar novamente com este produto ?")))
    devolucao(mat, numero, QStringLiteral("S"));
  else
    posicionaSerie(linha);
  return false;
}

bool TFContSerMat::FDevLocate(const QString& material, const QString& serie, QString* resposta) const
{
  const QTableWidget* d = ui->SgDevolucao;
  for (int r = 0; r < d->rowCount(); ++r) {
    const QTableWidgetItem* m = d->item(r, 0);
    const QTableWidgetItem* s = d->item(r, 1);
    if (m && s && m->text() == material && s->text() == serie) {
      if (resposta) *resposta = d->item(r, 2) ? d->item(r, 2)->text() : QString();
      return true;
    }
  }
  if (resposta) resposta->clear();
  return false;
}

void TFContSerMat::devolucao(const QString& material, const QString& serie, const QString& resposta)
{
  QTableWidget* d = ui->SgDevolucao;
  int linha = -1;
  for (int r = 0; r < d->rowCount() && linha < 0; ++r)
    if (d->item(r, 0) && d->item(r, 0)->text() == material && d->item(r, 1) && d->item(r, 1)->text() == serie)
      linha = r;
  if (linha < 0) {
    linha = d->rowCount();
    d->setRowCount(linha + 1);
    d->setItem(linha, 0, new QTableWidgetItem(material));
    d->setItem(linha, 1, new QTableWidgetItem(serie));
  }
  d->setItem(linha, 2, new QTableWidgetItem(resposta));
}

bool TFContSerMat::FDadosProduto(const QString& material, int& total, int& primeiraVazia, int& vazias) const
{
  total = vazias = 0;
  primeiraVazia = -1;
  for (int r = 0; r < linhas(); ++r) {
    if (this->material(r) != material) continue;
    ++total;
    if (serie(r).isEmpty()) {
      ++vazias;
      if (primeiraVazia < 0) primeiraVazia = r;
    }
  }
  return total > 0;
}

void TFContSerMat::PLimpaNumSerGrid(const QString& material)
{
  for (int r = 0; r < linhas(); ++r)
    if (this->material(r) == material && !travada(r)) setSerie(r, {});
}

void TFContSerMat::PAtualizaGrid(const QString& material)
{
  for (int r = linhas() - 1; r >= 0; --r)
    if (this->material(r) == material && serie(r).isEmpty()) ui->SgItens->removeRow(r);
}

sermat::TGravacaoSeries TFContSerMat::gravacao(const QStringList& materiais)
{
  sermat::TGravacaoSeries g;
  g.nota = nota();
  g.materiais = materiais;
  for (int r = 0; r < linhas(); ++r)
    g.linhas.append({material(r), celula(r, kColDescricao), serie(r), travada(r)});
  g.dataPadrao = TSessao::get()->getDataMovimento();
  g.inclusao = m_entrada.Opcao() == QLatin1String("I");
  g.progresso = [this](int feitas, int total) {
    ui->Status->setMaximum(qMax(total, 1));
    ui->Status->setValue(feitas);
  };
  return g;
}

bool TFContSerMat::PSalvaNumSer(const QString& material) { return salvaComItem(material, {}); }

// The serials of the material stored and, when given, the entry's item
// changed in the same transaction.
bool TFContSerMat::salvaComItem(const QString& material, const std::function<void()>& item)
{
  QStringList materiais;
  if (alteravel()) {
    const QString atual = m_entrada.CodMatAtual().trimmed();
    if (material != QLatin1String("*") && material != atual) return true;
    materiais << atual;
  } else {
    materiais = material == QLatin1String("*") ? m_materiais : QStringList{material};
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    sermat::TSeriesEntMatBO(m_entrada.conexao()).PSalvaNumSer(gravacao(materiais), item);
    QApplication::restoreOverrideCursor();
    return true;
  } catch (const EErro& e) {
    QApplication::restoreOverrideCursor();
    ui->Status->setValue(0);
    if (e.mensagem() == QString::fromUtf8(sermat::kMsgErroGravacao))
      TMessageUtil::FErro(e.mensagem());
    else
      TMessageUtil::FInformacao(e.mensagem());
    return false;
  }
}

bool TFContSerMat::itemRelido(const QString& material, const QString& erro)
{
  try {
    if (sermat::TSeriesEntMatBO(m_entrada.conexao()).FItemExiste(nota(), material)) return true;
  } catch (const EErro&) {
  }
  TMessageUtil::FInformacao(erro);
  return false;
}

bool TFContSerMat::FValidaQuantNumSer(const QString& material, bool ok)
{
  if (!alteravel()) return true;
  const QString msgQtde = QString::fromUtf8("Atenção!!! Ocorreu um erro de Banco de Dados e, por isso, a quantidade do Produto ");
  const QString msgExc = QString::fromUtf8("Atenção!!! Ocorreu um erro de Banco de Dados e, por isso, o Produto ");
  const QString naoExcluido = QString::fromUtf8(" não pôde ser excluído da nota fiscal !");
  if (!ok) {
    // Closing: only the material current in the entry when the window opened.
    int total = 0, primeira = -1, vazias = 0;
    FDadosProduto(m_matAtual, total, primeira, vazias);
    if (m_matAtual.isEmpty() || !m_materiais.contains(m_matAtual)) return true;
    int gravadas = 0;
    try {
      gravadas = sermat::TSeriesEntMatBO(m_entrada.conexao()).FSeriesGravadas(nota(), m_matAtual);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return false;
    }
    if (total == gravadas) return true;
    const QString q = csm_aspas(m_matAtual);
    try {
      if (gravadas > 0) {
        TMessageUtil::FInformacao(QString::fromUtf8("Como não foi informado o restante dos Nºs de Série do\rProduto ") + q +
                                  QString::fromUtf8(", sua quantidade voltará a ser ") + QString::number(gravadas) +
                                  QStringLiteral(" ."));
        if (!itemRelido(m_matAtual, msgQtde + q + QString::fromUtf8(" não pôde ser restaurada para ") +
                                      QString::number(gravadas) + QStringLiteral(" !")))
          return false;
        sermat::TSeriesEntMatBO(m_entrada.conexao()).PAjustaItem([&] { m_entrada.PAlteraQuantidadeItem(m_matAtual, gravadas); });
      } else {
        if (!TMessageUtil::FConfirmacao(QString::fromUtf8("Como os Nºs de Série do Produto ") + q +
                                        QString::fromUtf8(" não foram salvos,\rele será excluído da nota fiscal.\r"
                                                          "Confirma a exclusão deste Produto ?"))) {
          posicionaSerie(qMax(ui->SgItens->currentRow() - 1, 0));
          TMessageUtil::FInformacao(QString::fromUtf8("Informe os Nºs de Série do Produto ") + q + QStringLiteral(" !"));
          return false;
        }
        if (!itemRelido(m_matAtual, msgExc + q + naoExcluido)) return false;
        sermat::TSeriesEntMatBO(m_entrada.conexao()).PAjustaItem([&] { m_entrada.PExcluiItem(m_matAtual); });
      }
    } catch (const EErro& e) {
      TMessageUtil::FInformacao(e.mensagem());
      return false;
    }
    return true;
  }

  const QStringList lista = material == QLatin1String("*") ? m_materiais : QStringList{material};
  for (const QString& mat : lista) {
    int total = 0, primeira = -1, vazias = 0;
    if (!FDadosProduto(mat, total, primeira, vazias) || vazias == 0) continue;
    const QString q = csm_aspas(mat);
    const int resto = total - vazias;
    if (resto > 0) {
      if (TMessageUtil::FConfirmacao(QString::fromUtf8("Se não forem informados todos os Nºs de Série do Produto ") + q +
                                     QString::fromUtf8("\rsua quantidade será reduzida para ") + QString::number(resto) +
                                     QString::fromUtf8(" !\rDeseja terminar de informar os Nºs de Série ?"))) {
        posicionaSerie(primeira);
        return false;
      }
      const QString erro = msgQtde + q + QString::fromUtf8(" não pôde ser restaurada para ") + QString::number(resto) +
                           QStringLiteral(" !");
      if (!itemRelido(mat, erro)) return false;
      if (!salvaComItem(mat, [&] { m_entrada.PAlteraQuantidadeItem(mat, resto); })) return false;
    } else {
      if (!TMessageUtil::FConfirmacao(QString::fromUtf8("Se não forem informados os Nºs de Série do Produto ") + q +
                                      QString::fromUtf8(",\rele será excluído da Nota Fiscal ! Confirma a exclusão ?"))) {
        TMessageUtil::FInformacao(QString::fromUtf8("Informe os Nºs de Série do Produto ") + q + QStringLiteral(" !"));
        posicionaSerie(primeira);
        return false;
      }
      const QString erro = msgExc + q + naoExcluido;
      if (!itemRelido(mat, erro)) return false;
      PLimpaNumSerGrid(mat);
      if (!salvaComItem(mat, [&] { m_entrada.PExcluiItem(mat); })) return false;
      m_materiais.removeAll(mat);
    }
    PAtualizaGrid(mat);
  }
  return true;
}

void TFContSerMat::BtOkClick()
{
  // A serial still in its editor (Alt+O leaves the focus there) counts.
  auto* g = ui->SgItens;
  if (QWidget* editor = g->indexWidget(g->currentIndex())) {
    emit g->itemDelegate()->commitData(editor);
    emit g->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  m_salvando = true;
  m_salvo = false;
  const auto falhou = [this] {
    m_salvando = false;
    ui->Status->setValue(0);
  };
  ui->Status->setMaximum(qMax(linhas(), 1));
  ui->Status->setValue(0);
  int feitas = 0;
  const QStringList lista = m_materiais;
  for (const QString& mat : lista) {
    for (int r = 0; r < linhas(); ++r) {
      if (material(r) != mat) continue;
      if (!FValidaNumSer(r)) return falhou();
      ui->Status->setValue(++feitas);
    }
    if (!FValidaQuantNumSer(mat, true)) return falhou();
  }
  if (!PSalvaNumSer(QStringLiteral("*"))) return falhou();
  m_salvo = true;
  btSairClick();
}

void TFContSerMat::btSairClick()
{
  // Ignored while a save runs.
  if (m_salvando && !m_salvo && QApplication::overrideCursor()) return;
  close();
}

void TFContSerMat::reject() { close(); }

void TFContSerMat::closeEvent(QCloseEvent* evento)
{
  if (!m_salvo && !FValidaQuantNumSer(QStringLiteral("*"), false)) {
    m_salvando = false;
    evento->ignore();
    return;
  }
  if (!m_fechada) {
    m_fechada = true;
    m_entrada.PSeriesFechadas();
  }
  evento->accept();
  done(m_salvo ? QDialog::Accepted : QDialog::Rejected);
}

void TFContSerMat::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

bool TFContSerMat::eventFilter(QObject* alvo, QEvent* evento)
{
  // Entering the grid puts the cursor on the serial of its row.
  if (alvo == ui->SgItens && evento->type() == QEvent::FocusIn && ui->SgItens->currentColumn() != kColSerie &&
      ui->SgItens->currentRow() >= 0)
    ui->SgItens->setCurrentCell(ui->SgItens->currentRow(), kColSerie);
  if (alvo == ui->SgItens && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    // Enter in the serial's editor reaches the grid too before the editor
    // closes; the grid's Enter runs once, when the editor has closed.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && editando()) return false;
    return teclaGrade(k);
  }
  if (alvo == ui->SgItens->viewport() && evento->type() == QEvent::MouseButtonPress)
    return cliqueGrade(static_cast<QMouseEvent*>(evento));
  return QDialog::eventFilter(alvo, evento);
}

// A cell's editor is open over the grid.
bool TFContSerMat::editando() const
{
  for (const QWidget* w : ui->SgItens->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisible()) return true;
  return false;
}

bool TFContSerMat::teclaGrade(QKeyEvent* k)
{
  auto* g = ui->SgItens;
  const int linha = g->currentRow();
  const int tecla = k->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  if (tecla == Qt::Key_Escape) {
    close();
    return true;
  }
  if (enter || tecla == Qt::Key_Control || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown ||
      tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
    if (linha >= 0 && !serie(linha).isEmpty() && alteravel() && !FValidaNumSer(linha)) return true;
    if (!enter) return false;
    if (linha + 1 < linhas())
      g->setCurrentCell(linha + 1, kColSerie);
    else
      focusNextChild();
    return true;
  }
  if (tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Tab || tecla == Qt::Key_Home ||
      tecla == Qt::Key_End)
    return false;
  if (!alteravel()) {
    // Delete is no typing: outside inclusion and alteration it is ignored.
    if (tecla == Qt::Key_Delete) return true;
    if (k->text().isEmpty() && tecla != Qt::Key_Backspace) return false;
    TMessageUtil::FAlerta(QString::fromUtf8("Só é possível modificar os dados em modo de alteração !"));
    return true;
  }
  if (tecla == Qt::Key_Delete) {
    if (g->currentColumn() != kColSerie || linha < 0) return true;
    if (travada(linha)) {
      TMessageUtil::FInformacao(
        QString::fromUtf8("Este Nº de Série não pode ser apagado, pois já foi vendido ou desativado !"));
      return true;
    }
    setSerie(linha, {});
    return true;
  }
  if (linha >= 0 && g->currentColumn() == kColSerie && travada(linha) && !k->text().isEmpty()) {
    TMessageUtil::FInformacao(tecla == Qt::Key_Backspace
                                ? QString::fromUtf8("Este nº de série não pode ser excluído, pois foi já foi vendido ou desativado !")
                                : QString::fromUtf8("Este nº de série não pode ser alterado, pois foi já foi vendido ou desativado !"));
    return true;
  }
  return false;
}

bool TFContSerMat::cliqueGrade(QMouseEvent* m)
{
  auto* g = ui->SgItens;
  const int deixada = g->currentRow();
  int alvo = g->rowAt(m->position().toPoint().y());
  if (alvo < 0) return false;
  bool moveu = false;
  // A click lands at most one row below the row last left.
  if (deixada >= 0 && alvo > deixada + 1) {
    alvo = deixada + 1;
    moveu = true;
  }
  if (deixada >= 0 && alvo != deixada && alteravel() && !serie(deixada).isEmpty()) {
    if (!FValidaNumSer(deixada)) return true;
  }
  if (moveu) {
    g->setCurrentCell(alvo, kColSerie);
    return true;
  }
  return false;
}
