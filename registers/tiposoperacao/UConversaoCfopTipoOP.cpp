/*
 * Keeps, for an operation type, the CFOP and CFOP ST to use for each product type when importing
 * XML, and lets the user edit them in a modal dialog. The register's side holds the list in
 * memory: it is loaded for kind 9, handed to the dialog by reference, replaced when the dialog is
 * accepted, and written to the table only by FGravaConversaoCfop. The dialog allows just the codes
 * in the register's two CFOP fields, so the list is checked again against those fields afterwards.
 * Reads and writes of the list go through a controller that turns away blank codes and absent
 * lists.
 */
#include "registers/tiposoperacao/UConversaoCfopTipoOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UCamposCfopTipoOP.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kCcTabela = QStringLiteral("CFOP_TIPOOPER_TIPOPRODUTO");
const QString kCcAvisoCfop =
  QStringLiteral("CFOP não cadastrado ou não incluído na lista de CFOP´s do tipo de operação.");
const QString kCcAvisoCfopSt =
  QStringLiteral("CFOP ST não cadastrado ou não incluído na lista de CFOP´s do tipo de operação.");
const QString kCcAvisoTabela = QStringLiteral(
  "As tabelas dessa rotina não foram criadas.\rFavor executar a rotina de atualização de banco de dados.");
const QString kCcAvisoInconsistente = QStringLiteral(
  "Foram utilizados CFOP´s na rotina (Conv. CFOP tipo produto) que não constam na lista de CFOP´s deste tipo de "
  "operação. \rPor favor realize o ajuste.");
// Must equal what ccCfopFormatado gives for a blank pair (four spaces, a slash, four spaces),
// since btnConvCfopClick compares against it.
const QString kCcCfopVazio = QStringLiteral("    /    ");

// The order must match the header labels, and the distance of two between a text column and its
// CFOP column is used by FTeclaGrade.
enum { kCcColTipo = 0, kCcColDescricao = 1, kCcColCfop = 2, kCcColCfopSt = 3 };

// A CFOP pair as the window keeps it: "9999/9999", blank halves as spaces.
QString ccCfopFormatado(const QString& texto)
{
  // The result has nine characters, with the slash at position 4, so callers can cut the halves at
  // 0 and 5. "5102" becomes "5102/" plus four spaces, and "/6102" becomes four spaces plus
  // "/6102"; a half longer than four characters is cut.
  if (texto.trimmed().isEmpty() || texto.trimmed() == u"/") return kCcCfopVazio;
  const int barra = texto.indexOf(u'/');
  const QString a = (barra < 0 ? texto : texto.left(barra)).trimmed().left(4);
  const QString b = barra < 0 ? QString() : texto.mid(barra + 1).trimmed().left(4);
  return a.leftJustified(4, u' ') + u'/' + b.leftJustified(4, u' ');
}

} // namespace

// ------------------------------------------------------------------ data access

TListaConversaoCfop TCFOPTpOperacaoTpProdutoDao::Listar(const QString& codOper) const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODOPER, CODTIPOPRODUTO, CFOP, CFOP_ST FROM CFOP_TIPOOPER_TIPOPRODUTO "
                          "WHERE CODOPER = :CODOPER ORDER BY CODOPER, CODTIPOPRODUTO"));
  q.ParamByName(QStringLiteral("CODOPER")).setValue(codOper);
  q.Open();
  // No stored row gives an absent list, not an empty one; the register then treats the type as
  // having no conversions to check or write.
  if (q.IsEmpty()) return std::nullopt;
  TColCFOPTpOperacaoTpProduto lista;
  for (q.First(); !q.Eof(); q.Next())
    lista.append({q.FieldByName(QStringLiteral("CODOPER")).AsString(),
                  q.FieldByName(QStringLiteral("CODTIPOPRODUTO")).AsString(),
                  q.FieldByName(QStringLiteral("CFOP")).AsString(), q.FieldByName(QStringLiteral("CFOP_ST")).AsString()});
  return lista;
}

bool TCFOPTpOperacaoTpProdutoDao::Excluir(const QString& codOper) const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("DELETE FROM CFOP_TIPOOPER_TIPOPRODUTO WHERE CODOPER = :CODOPER"));
  q.ParamByName(QStringLiteral("CODOPER")).setValue(codOper);
  q.ExecSQL();
  // True means the statement ran, whether or not the code had rows.
  return true;
}

bool TCFOPTpOperacaoTpProdutoDao::Gravar(const TCFOPTpOperacaoTpProduto& r) const
{
  TConsulta q(m_conexao);
  // One row per operation type and product type: saving a pair again updates its CFOPs.
  // PCarregaDados relies on this, because its subqueries may find only one row for each pair.
  q.setSQL(QStringLiteral("UPDATE OR INSERT INTO CFOP_TIPOOPER_TIPOPRODUTO (CODOPER, CODTIPOPRODUTO, CFOP, CFOP_ST) "
                          "VALUES (:CODOPER, :CODTIPOPRODUTO, :CFOP, :CFOP_ST) MATCHING (CODOPER, CODTIPOPRODUTO)"));
  q.ParamByName(QStringLiteral("CODOPER")).setValue(r.CodOper);
  q.ParamByName(QStringLiteral("CODTIPOPRODUTO")).setValue(r.CodTipoProduto);
  q.ParamByName(QStringLiteral("CFOP")).setValue(r.Cfop);
  q.ParamByName(QStringLiteral("CFOP_ST")).setValue(r.CFOP_ST);
  q.ExecSQL();
  return q.RowsAffected() > 0;
}

bool TCFOPTpOperacaoTpProdutoDao::GravarLista(const TColCFOPTpOperacaoTpProduto& lista) const
{
  // Rows are only updated or inserted; a stored product type that is not in the list keeps its
  // row.
  for (const TCFOPTpOperacaoTpProduto& r : lista) Gravar(r);
  return true;
}

// ------------------------------------------------------------------ controller

namespace {

// A failure of the controller or the dialog raised again as its message, a
// line break and the error's class name.
template <typename F> auto ccRelancando(F&& trabalho)
{
  try {
    // The work's own result is passed through, so one wrapper serves both the calls that return a
    // list and those that return a bool.
    return trabalho();
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + u'\r' + e.nomeClasse());
  }
}

} // namespace

TListaConversaoCfop TConversaoCFOPEntradaController::Listar(TConexaoBanco* conexao, const QString& codOper)
{
  // A blank code ends here without a query, as in Excluir.
  if (codOper.trimmed().isEmpty()) return std::nullopt;
  return ccRelancando([&] { return TCFOPTpOperacaoTpProdutoDao(conexao).Listar(codOper.trimmed()); });
}

bool TConversaoCFOPEntradaController::Excluir(TConexaoBanco* conexao, const QString& codOper)
{
  if (codOper.trimmed().isEmpty()) return false;
  return ccRelancando([&] { return TCFOPTpOperacaoTpProdutoDao(conexao).Excluir(codOper.trimmed()); });
}

bool TConversaoCFOPEntradaController::Gravar(TConexaoBanco* conexao, const TListaConversaoCfop& lista)
{
  // An absent list means there is nothing to write, so the connection is not used.
  if (!lista) return false;
  return ccRelancando([&] { return TCFOPTpOperacaoTpProdutoDao(conexao).GravarLista(*lista); });
}

// ------------------------------------------------------------------ dialog

TFrmCFOPTpOperacaoTpProdutoView::TFrmCFOPTpOperacaoTpProdutoView(TConexaoBanco* conexao, const QString& codOper,
                                                                 const QStringList& permitidos, QWidget* pai)
  : QDialog(pai), m_conexao(conexao), m_codOper(codOper), m_permitidos(permitidos)
{
  setObjectName(QStringLiteral("FrmCFOPTpOperacaoTpProdutoView"));
  setWindowTitle(QStringLiteral("CFOP a utilizar na importação de XML"));
  auto* v = new QVBoxLayout(this);
  grdCfop = new QTableWidget(0, 4, this);
  grdCfop->setObjectName(QStringLiteral("grdCfop"));
  grdCfop->setHorizontalHeaderLabels(
    {QStringLiteral("Tipo"), QStringLiteral("Descrição"), QStringLiteral("CFOP"), QStringLiteral("CFOP ST")});
  grdCfop->verticalHeader()->hide();
  grdCfop->setAlternatingRowColors(true);
  grdCfop->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #FFFBF0; background: white; }"));
  grdCfop->horizontalHeader()->setSectionResizeMode(kCcColDescricao, QHeaderView::Stretch);
  v->addWidget(grdCfop);

  auto* caixa = new QGridLayout;
  caixa->addWidget(new QLabel(QStringLiteral("Replicar o CFOP em todos os tipos de produtos"), this), 0, 0, 1, 4);
  caixa->addWidget(new QLabel(QStringLiteral("CFOP"), this), 1, 0);
  cbCfop = new QComboBox(this);
  cbCfop->setObjectName(QStringLiteral("cbCfop"));
  caixa->addWidget(cbCfop, 1, 1);
  caixa->addWidget(new QLabel(QStringLiteral("CFOP ST"), this), 1, 2);
  cbCfopSt = new QComboBox(this);
  cbCfopSt->setObjectName(QStringLiteral("cbCfopSt"));
  caixa->addWidget(cbCfopSt, 1, 3);
  btnReplicar = new QPushButton(QStringLiteral("&Replicar"), this);
  btnReplicar->setObjectName(QStringLiteral("btnReplicar"));
  caixa->addWidget(btnReplicar, 1, 4);
  btnLimparCFOP = new QPushButton(QStringLiteral("&Limpar"), this);
  btnLimparCFOP->setObjectName(QStringLiteral("btnLimparCFOP"));
  caixa->addWidget(btnLimparCFOP, 1, 5);
  v->addLayout(caixa);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnOk = new QPushButton(QStringLiteral("&Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnSair = new QPushButton(QStringLiteral("&Sair"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  botoes->addWidget(btnOk);
  botoes->addWidget(btnSair);
  v->addLayout(botoes);

  connect(btnOk, &QPushButton::clicked, this, &TFrmCFOPTpOperacaoTpProdutoView::btnOkClick);
  connect(btnReplicar, &QPushButton::clicked, this, &TFrmCFOPTpOperacaoTpProdutoView::btnReplicarClick);
  connect(btnLimparCFOP, &QPushButton::clicked, this, &TFrmCFOPTpOperacaoTpProdutoView::btnLimparCFOPClick);
  // This is the dialog's own reject(), which may ask before closing, not QDialog's.
  connect(btnSair, &QPushButton::clicked, this, &TFrmCFOPTpOperacaoTpProdutoView::reject);

  // The allowed CFOPs in text order, blanks left out, duplicates kept.
  QStringList ordenados = m_permitidos;
  std::sort(ordenados.begin(), ordenados.end());
  // The list starts with a blank entry, so index 0 means no CFOP; btnReplicarClick goes back to
  // it, and the grid's cells copy the same items.
  QStringList itens{QString()};
  for (const QString& c : ordenados)
    if (!c.trimmed().isEmpty()) itens << c;
  m_permitidos = ordenados;
  cbCfop->addItems(itens);
  cbCfopSt->addItems(itens);
  // The grid is filtered too, for keys pressed while the focus is on a text cell or on a grid
  // whose combos are disabled.
  grdCfop->installEventFilter(this);
}

void TFrmCFOPTpOperacaoTpProdutoView::keyPressEvent(QKeyEvent* evento)
{
  // Enter moves to the next control instead of pressing a button.
  if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
      !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextChild();
    return;
  }
  // Escape ends up in reject() from here, so it asks the same question as the Sair button.
  QDialog::keyPressEvent(evento);
}

bool TFrmCFOPTpOperacaoTpProdutoView::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
      // The current cell is only the starting guess. When the key came from a combo or its line
      // edit, the loop below replaces it with that combo's cell, as the grid's current cell need
      // not follow the focus.
      int linha = grdCfop->currentRow(), coluna = grdCfop->currentColumn();
      for (int l = 0; l < grdCfop->rowCount(); ++l)
        for (int c : {kCcColCfop, kCcColCfopSt}) {
          QComboBox* cb = comboCelula(l, c);
          if (cb && (alvo == cb || alvo == cb->lineEdit())) linha = l, coluna = c;
        }
      // Handled keys stop here, so Down moves between rows and does not change the combo's value.
      // Without a row there is no current cell and the key takes its usual course.
      if (linha >= 0 && FTeclaGrade(linha, coluna, tecla)) return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFrmCFOPTpOperacaoTpProdutoView::PFocoCelula(int linha, int coluna)
{
  grdCfop->setCurrentCell(linha, coluna);
  // Disabled combos cannot take the focus, so in read-only use the grid keeps it and the keys
  // still move between cells.
  if (QComboBox* cb = comboCelula(linha, coluna); cb && cb->isEnabled()) cb->setFocus();
  else grdCfop->setFocus();
}

bool TFrmCFOPTpOperacaoTpProdutoView::FTeclaGrade(int linha, int coluna, int tecla)
{
  // On the last row every handled key leads to the Ok button. That is why linha + 1 exists in all
  // the code below, and why the last row's CFOPs are first checked by FValidaDados.
  const bool ultima = linha == grdCfop->rowCount() - 1;
  if (tecla == Qt::Key_Tab || ultima) {
    btnOk->setFocus();
    return true;
  }
  // Down moves to the same cell of the next row, as in the grid itself.
  if (tecla == Qt::Key_Down) {
    PFocoCelula(linha + 1, coluna);
    return true;
  }
  // Enter on a row before the last: its two CFOPs, then the next cell.
  grdCfop->setCurrentCell(linha, coluna);
  // FPermitido has already emptied a refused value, so pressing Enter again gets past it as a
  // blank.
  for (int c : {kCcColCfop, kCcColCfopSt})
    if (!FPermitido(linha, c)) {
      TMessageUtil::FAlerta(c == kCcColCfop ? kCcAvisoCfop : kCcAvisoCfopSt);
      PFocoCelula(linha, coluna);
      return true;
    }
  // From Tipo (0) the step leads to CFOP (2), from Descrição (1) to CFOP ST (3), both in the same
  // row.
  if (coluna == kCcColTipo || coluna == kCcColDescricao) PFocoCelula(linha, coluna + 2);
  else PFocoCelula(linha + 1, kCcColCfopSt);
  return true;
}

QComboBox* TFrmCFOPTpOperacaoTpProdutoView::comboCelula(int linha, int coluna) const
{
  // Gives null for the text columns, which hold items and no widget, so PFocoCelula falls back to
  // the grid there.
  return qobject_cast<QComboBox*>(grdCfop->cellWidget(linha, coluna));
}

void TFrmCFOPTpOperacaoTpProdutoView::PCarregaDados(const TListaConversaoCfop& lista)
{
  // Also deletes the combos of the removed rows, which belong to the grid.
  grdCfop->setRowCount(0);
  if (!FExisteTabela(m_conexao, kCcTabela)) {
    TMessageUtil::FAlerta(kCcAvisoTabela);
    PHabilitaEdicao(false);
    return;
  }
  TConsulta q(m_conexao);
  // Starts from the product types, so each one gets a row even without a stored conversion. The
  // operation code is bound twice, once for each subquery.
  q.setSQL(QStringLiteral(
    "SELECT T.CODTIPOPRODUTO, T.DESCRICAO, "
    "(SELECT C.CFOP FROM CFOP_TIPOOPER_TIPOPRODUTO C WHERE C.CODOPER = :CODOPER AND C.CODTIPOPRODUTO = T.CODTIPOPRODUTO) "
    "AS CFOP, "
    "(SELECT C.CFOP_ST FROM CFOP_TIPOOPER_TIPOPRODUTO C WHERE C.CODOPER = :CODOPER2 AND C.CODTIPOPRODUTO = "
    "T.CODTIPOPRODUTO) AS CFOP_ST FROM TIPODEPRODUTO T ORDER BY T.CODTIPOPRODUTO"));
  q.ParamByName(QStringLiteral("CODOPER")).setValue(m_codOper);
  q.ParamByName(QStringLiteral("CODOPER2")).setValue(m_codOper);
  q.Open();
  QStringList itens;
  for (int i = 0; i < cbCfop->count(); ++i) itens << cbCfop->itemText(i);
  for (q.First(); !q.Eof(); q.Next()) {
    const int l = grdCfop->rowCount();
    grdCfop->insertRow(l);
    for (int c : {kCcColTipo, kCcColDescricao}) {
      auto* item = new QTableWidgetItem(q.FieldByName(c == kCcColTipo ? QStringLiteral("CODTIPOPRODUTO")
                                                                       : QStringLiteral("DESCRICAO"))
                                          .AsString());
      // The Tipo text is the key FMontaLista reads back, so it must not be edited.
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grdCfop->setItem(l, c, item);
    }
    for (int c : {kCcColCfop, kCcColCfopSt}) {
      auto* cb = new QComboBox(grdCfop);
      cb->setEditable(true);
      cb->addItems(itens);
      // The validator only limits typing to at most four digits. An incomplete code or one that is
      // not allowed can still be typed, so FPermitido has to check the value.
      cb->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), cb));
      cb->setCurrentText(q.FieldByName(c == kCcColCfop ? QStringLiteral("CFOP") : QStringLiteral("CFOP_ST")).AsString());
      // Both objects get the filter because a key may reach either the combo or its line edit;
      // eventFilter accepts both.
      cb->installEventFilter(this);
      cb->lineEdit()->installEventFilter(this);
      grdCfop->setCellWidget(l, c, cb);
    }
  }
  // The caller's list wins over what is stored.
  if (lista)
    for (const TCFOPTpOperacaoTpProduto& r : *lista)
      for (int l = 0; l < grdCfop->rowCount(); ++l)
        if (grdCfop->item(l, kCcColTipo)->text() == r.CodTipoProduto) {
          // Rows are matched by product type. Types the list does not mention keep the stored
          // value, and list entries without a row in the grid are passed over.
          comboCelula(l, kCcColCfop)->setCurrentText(r.Cfop);
          comboCelula(l, kCcColCfopSt)->setCurrentText(r.CFOP_ST);
        }
  if (grdCfop->rowCount() > 0) grdCfop->setCurrentCell(0, kCcColCfop);
}

void TFrmCFOPTpOperacaoTpProdutoView::PHabilitaEdicao(bool habilita)
{
  for (QWidget* w : {static_cast<QWidget*>(cbCfop), static_cast<QWidget*>(cbCfopSt),
                     static_cast<QWidget*>(btnOk), static_cast<QWidget*>(btnReplicar),
                     static_cast<QWidget*>(btnLimparCFOP)})
    w->setEnabled(habilita);
  // Follows the rows present now, so it has to be called after PCarregaDados; rows loaded later
  // would start enabled.
  for (int l = 0; l < grdCfop->rowCount(); ++l)
    for (int c : {kCcColCfop, kCcColCfopSt}) comboCelula(l, c)->setEnabled(habilita);
  // Sair stays usable, so the dialog can be left in read-only use and when the table is missing.
  btnSair->setEnabled(true);
}

void TFrmCFOPTpOperacaoTpProdutoView::PReplicaCfop(const QString& cfop, const QString& cfopSt)
{
  // Overwrites every row, including CFOPs already chosen; blank texts clear them, which is how
  // Limpar works.
  for (int l = 0; l < grdCfop->rowCount(); ++l) {
    comboCelula(l, kCcColCfop)->setCurrentText(cfop);
    comboCelula(l, kCcColCfopSt)->setCurrentText(cfopSt);
  }
}

void TFrmCFOPTpOperacaoTpProdutoView::btnReplicarClick()
{
  // The texts are read before the two combos go back to their blank entry.
  PReplicaCfop(cbCfop->currentText(), cbCfopSt->currentText());
  cbCfop->setCurrentIndex(0);
  cbCfopSt->setCurrentIndex(0);
}

void TFrmCFOPTpOperacaoTpProdutoView::btnLimparCFOPClick()
{
  PReplicaCfop(QString(), QString());
  if (grdCfop->rowCount() > 0) grdCfop->setCurrentCell(0, kCcColCfop);
}

// A value outside the allowed CFOPs is emptied and refused.
bool TFrmCFOPTpOperacaoTpProdutoView::FPermitido(int linha, int coluna)
{
  QComboBox* cb = comboCelula(linha, coluna);
  const QString valor = cb->currentText();
  // An empty list of allowed codes accepts everything, and a blank cell is accepted as no
  // conversion. Otherwise the text must match an entry exactly: with 1102 and 2102 allowed, 110 is
  // refused.
  if (m_permitidos.isEmpty() || valor.trimmed().isEmpty() || m_permitidos.contains(valor)) return true;
  cb->setCurrentText(QString());
  return false;
}

bool TFrmCFOPTpOperacaoTpProdutoView::FValidaDados()
{
  for (int l = 0; l < grdCfop->rowCount(); ++l)
    for (int c : {kCcColCfop, kCcColCfopSt})
      if (!FPermitido(l, c)) {
        // Stops at the first refused cell and makes it current, so the user gets one message at a
        // time.
        grdCfop->setCurrentCell(l, c);
        TMessageUtil::FAlerta(c == kCcColCfop ? kCcAvisoCfop : kCcAvisoCfopSt);
        grdCfop->setFocus();
        return false;
      }
  return true;
}

TListaConversaoCfop TFrmCFOPTpOperacaoTpProdutoView::FMontaLista() const
{
  // Without rows there is nothing to hand back. Otherwise every product type is included, even
  // with both CFOPs blank, so that a conversion the user cleared is also blanked in the table when
  // saved.
  if (grdCfop->rowCount() == 0) return std::nullopt;
  TColCFOPTpOperacaoTpProduto lista;
  for (int l = 0; l < grdCfop->rowCount(); ++l)
    lista.append({m_codOper, grdCfop->item(l, kCcColTipo)->text(), comboCelula(l, kCcColCfop)->currentText(),
                  comboCelula(l, kCcColCfopSt)->currentText()});
  return lista;
}

void TFrmCFOPTpOperacaoTpProdutoView::btnOkClick()
{
  if (!FValidaDados()) return;
  // Set before accept(), so a reject() reached while closing does not ask for confirmation.
  m_fechandoOk = true;
  accept();
}

void TFrmCFOPTpOperacaoTpProdutoView::reject()
{
  // The question comes only while Ok is enabled, that is, when there may be edits to lose;
  // answering no keeps the dialog open.
  if (btnOk->isEnabled() && !m_fechandoOk &&
      !TMessageUtil::FConfirmacao(QStringLiteral("Deseja sair da rotina?"), true))
    return;
  QDialog::reject();
}

bool TFrmCFOPTpOperacaoTpProdutoView::Executar(TConexaoBanco* conexao, const QString& codOper,
                                               const QStringList& permitidos, bool editavel,
                                               TListaConversaoCfop& lista)
{
  TFrmCFOPTpOperacaoTpProdutoView dialogo(conexao, codOper, permitidos);
  dialogo.PCarregaDados(lista);
  // PCarregaDados has already disabled editing when the table is missing. The check is repeated so
  // that editavel does not enable it again.
  if (FExisteTabela(conexao, kCcTabela)) dialogo.PHabilitaEdicao(editavel);
  // Leaving without Ok keeps the caller's list as it was.
  if (TExecutorModal::FExecuta(&dialogo) != QDialog::Accepted) return false;
  lista = dialogo.FMontaLista();
  return true;
}

// ------------------------------------------------------------------ the register's side

TConversaoCfopTipoOP::TConversaoCfopTipoOP(TCadTipoOP& janela) : QObject(&janela), m_janela(janela)
{
  setObjectName(QStringLiteral("ConversaoCfopTipoOP"));
  m_janela.btnConvCfop->setToolTip(
    QStringLiteral("Conversões de CFOP a serem utilizadas na importação de XML considerando o tipo do produto"));
  connect(m_janela.btnConvCfop, &QPushButton::clicked, this, &TConversaoCfopTipoOP::btnConvCfopClick);
}

void TConversaoCfopTipoOP::PCarregaConversaoCfop()
{
  // Dropped first, so the conversions of the type shown before never remain for a type of another
  // kind or without stored rows.
  m_lista.reset();
  if (m_janela.FTipoOperacao() != u"9") return;
  TConexaoBanco* conexao = m_janela.tabela()->conexao();
  if (FExisteTabela(conexao, kCcTabela))
    m_lista = TConversaoCFOPEntradaController::Listar(conexao, m_janela.CodOper->text());
}

bool TConversaoCfopTipoOP::FConversaoCfopConsistente() const
{
  if (!m_lista) return true;
  // The four halves are joined with slashes and searched as one text: "1102/2102" and "1403/" with
  // a blank half contain 2102 but not 5102. An absent list counts as consistent, as does a blank
  // CFOP.
  const QString cfops = ccCfopFormatado(m_janela.NOP->text()) + u'/' + ccCfopFormatado(m_janela.NOP2->text());
  for (const TCFOPTpOperacaoTpProduto& r : *m_lista)
    if (!r.Cfop.trimmed().isEmpty() && !cfops.contains(r.Cfop.trimmed())) return false;
  return true;
}

bool TConversaoCfopTipoOP::FValidaConversaoCfop()
{
  if (FConversaoCfopConsistente()) return true;
  TMessageUtil::FAlerta(kCcAvisoInconsistente);
  m_janela.PageControl1->setCurrentIndex(0);
  m_janela.btnConvCfop->show();
  // Reopens the dialog through the button's click, so the user can correct the list at once. The
  // result is false even if that was done; a new call checks the corrected list.
  if (m_janela.btnConvCfop->isEnabled()) m_janela.btnConvCfop->click();
  return false;
}

bool TConversaoCfopTipoOP::FGravaConversaoCfop(TConexaoBanco* conexao, const QString& codigo, bool excluir)
{
  // False here means that there was nothing to do, not that writing failed.
  if (m_janela.FTipoOperacao() != u"9" || !m_lista) return false;
  if (excluir) return TConversaoCFOPEntradaController::Excluir(conexao, codigo);
  const QString cod = FZeroEsquerda(codigo.trimmed(), 3);
  // The rows carry the code the dialog was opened with, so each is given the code being saved
  // before it is written.
  for (TCFOPTpOperacaoTpProduto& r : *m_lista) r.CodOper = cod;
  return TConversaoCFOPEntradaController::Gravar(conexao, m_lista);
}

void TConversaoCfopTipoOP::btnConvCfopClick()
{
  // The CFOP fields must pass their own checks (each shows its message).
  if (!TCamposCfopTipoOP::NOPExit2(m_janela, false)) return;
  // The second field is optional: when it is blank its check is skipped.
  if (ccCfopFormatado(m_janela.NOP2->text()) != kCcCfopVazio && !TCamposCfopTipoOP::NOP2Exit2(m_janela, false)) return;
  const QString nop = ccCfopFormatado(m_janela.NOP->text());
  const QString nop2 = ccCfopFormatado(m_janela.NOP2->text());
  // Positions 0 to 3 and 5 to 8 are the halves around the slash, so "1102/2102" gives 1102 and
  // 2102. A blank half stays in the list as four spaces, which the dialog's combos leave out.
  const QStringList permitidos{nop.mid(0, 4), nop.mid(5, 4), nop2.mid(0, 4), nop2.mid(5, 4)};
  const QString opcao = m_janela.Opcao();
  const bool editavel = opcao == u"I" || opcao == u"A";
  // m_lista goes by reference: the edits stay in memory until FGravaConversaoCfop writes them.
  TFrmCFOPTpOperacaoTpProdutoView::Executar(m_janela.tabela()->conexao(), FZeroEsquerda(m_janela.CodOper->text().trimmed(), 3),
                                            permitidos, editavel, m_lista);
}
