// How "Liquidação Simples" finds its document: the keys of the window, the
// choice grid (F12), the nosso-número search (F7), the items of the order
// behind a document (Ctrl+Enter on the grid) and the QR-code reader.
#include "receivables/liquidation/UFLiqInd.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/juros/UJurosAtraso.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/liquidation/ULiqIndDialogos.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QStringList kLiqCabecalhoGrade = {
  QStringLiteral("TD"),         QStringLiteral("Documento"),    QStringLiteral("Valor"),
  QStringLiteral("Valor c/ Juros-Multa"), QStringLiteral("Vencimento"), QStringLiteral("Cliente"),
  QStringLiteral("Nosso Número"), QStringLiteral("Dt. Emissão"), QStringLiteral("NumDocOrig"),
  QStringLiteral("Observação")};
const int kLiqLargurasGrade[] = {21, 79, 61, 104, 76, 60, 140, 64, 78, 372};
const QString kLiqMascaraGrade = QStringLiteral("###,###,###,##0.00");

QString liqDataTexto(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !c->IsNull() ? c->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool liqEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// ---------------------------------------------------------------------------
// Keys

bool TFLiqInd::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (liqEnter(k) && (k->modifiers() & Qt::ControlModifier) && pgNaGrade(SgVencCli, QApplication::focusWidget())) {
      PMostraItensDocumento();
      return true;
    }
    if (k->key() == Qt::Key_R && (k->modifiers() & Qt::AltModifier) && isActiveWindow() && BtRateio->isEnabled()) {
      TMessageUtil::PFoco(BtRateio);
      return true;
    }
    // The operation, bank and agency codes and the fee take digits, "," and
    // "." only (Backspace and Enter go on as keys).
    if ((alvo == CodOper || alvo == CodBanco || alvo == CodAgen || alvo == TxManutencao) && k->text().size() == 1 &&
        k->text().at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const QChar c = k->text().at(0);
      if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.')) return true;
    }
    // The cheque's bank left with Enter is zero-padded.
    if (alvo == CodBancoPD && liqEnter(k) && !CodBancoPD->text().trimmed().isEmpty())
      CodBancoPD->setText(FZeroEsquerda(CodBancoPD->text(), 4));
  }
  if (pgEventoEsc(evento)) {
    if (FListaAberta(MostraOperacao)) {
      MostraOperacao->hidePopup();
      CodOper->setText(m_opPadrao);
      TMessageUtil::PFoco(CodOper);
      evento->accept();
      return true;
    }
    if (pgEscListaAberta({{MostraTipoDoc, TipoDocto, TipoDocto},
                          {MostraMoeda, CodMoeda, CodMoeda},
                          {MostraBanco, CodBanco, CodBanco},
                          {MostraAgencia, CodAgen, CodAgen},
                          {MostraConta, Conta, Conta},
                          {MostraForma, CodForma, CodForma},
                          {MostraCx, ContaCxa, ContaCxa}})) {
      evento->accept();
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFLiqInd::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (pgNaGrade(SgVencCli, deixado)) {
    PEscolheDocumentoGrade(false);
    return true;
  }
  if (pgClicaBotao(deixado)) return true;
  if (deixado == CodDocto) {
    CodDoctoExit2();
    return true;
  }
  if (deixado == CodOper || deixado == MostraOperacao) {
    if (deixado == CodOper && CodOper->text().trimmed().isEmpty()) TMessageUtil::PFoco(MostraOperacao);
    else CodOperExit2();
    return true;
  }
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == CodCliente) CodClienteExit2();
  else if (deixado == TipoDocto) TipoDoctoExit2();
  else if (deixado == NossoNumero) NossoNumeroExit2();
  else if (deixado == Dt_Pagto) Dt_PagtoExit2();
  else if (deixado == JurosMulta) FValidaJurosMulta();
  else if (deixado == ValorDesc) ValorDescExit2();
  else if (deixado == ValorPago) ValorPagoExit2();
  else if (deixado == CodForma || deixado == MostraForma) CodFormaExit2();
  else if (deixado == CodBanco) CodBancoExit2();
  else if (deixado == CodAgen) CodAgenExit2();
  else if (deixado == Conta) ContaExit2();
  else if (deixado == NumDocPgto || deixado == SacadoPD || deixado == CpfPD) NumDocPgtoExit2();
  else if (deixado == ContaCxa) ContaCxaExit2();
  else if (deixado == DtEntrada) DtEntradaExit2();
  return true;
}

bool TFLiqInd::FTeclaEsc()
{
  if (SgVencCli->isVisible()) {
    ApagaGrade();
    for (QWidget* w : {static_cast<QWidget*>(CodCliente), static_cast<QWidget*>(Dt_Pagto),
                       static_cast<QWidget*>(NossoNumero)})
      if (w->isEnabled()) {
        TMessageUtil::PFoco(w);
        break;
      }
    return true;
  }
  const bool vazio = CodOper->text().trimmed().isEmpty() && CodCliente->text().trimmed().isEmpty() &&
                     TipoDocto->text().trimmed().isEmpty() && CodDocto->text().trimmed().isEmpty();
  if (vazio) close();
  else BtCancelClick();
  return true;
}

bool TFLiqInd::FTeclaF7()
{
  if (m_mostrado || SgVencCli->isVisible()) return false;
  PAlternaNossoNumero();
  return true;
}

bool TFLiqInd::FTeclaF12()
{
  if (BtVencCli->isEnabled()) BtVencCliClick();
  return true;
}

// Up goes back one field from anywhere, the annotations memo included, but
// the grid and a dropped-down list keep it.
bool TFLiqInd::FTeclaAcima()
{
  if (pgNaGrade(SgVencCli, focusWidget())) return false;
  for (const TComboLookup* l : {MostraOperacao, MostraTipoDoc, MostraBanco, MostraAgencia, MostraForma, MostraConta,
                                MostraCx})
    if (FListaAberta(l)) return false;
  PMoveFoco(this, false);
  return true;
}

void TFLiqInd::PAlternaNossoNumero()
{
  const bool paraNossoNumero = !NossoNumero->isEnabled();
  StatusTexto->setText(paraNossoNumero ? QStringLiteral("Aperte F7 para pesquisar pelo Cliente,Tipo de Documento e "
                                                        "Código do Documento")
                                       : QStringLiteral("Aperte F7 para pesquisar pelo Nosso Número"));
  for (QLineEdit* e : {CodCliente, MostraCliente, TipoDocto, CodDocto}) e->clear();
  for (QWidget* w : {static_cast<QWidget*>(CodCliente), static_cast<QWidget*>(TipoDocto),
                     static_cast<QWidget*>(MostraTipoDoc), static_cast<QWidget*>(CodDocto)})
    w->setEnabled(!paraNossoNumero);
  NossoNumero->clear();
  NossoNumero->setEnabled(paraNossoNumero);
  TMessageUtil::PFoco(paraNossoNumero ? static_cast<QWidget*>(NossoNumero) : CodCliente);
}

// ---------------------------------------------------------------------------
// The choice grid

void TFLiqInd::PMostraGrade(int esquerda, int topo, int largura, int altura)
{
  SgVencCli->setGeometry(esquerda, topo, qMax(largura, m_painel->width() - 2 * esquerda),
                         qMax(altura, m_painel->height() - topo - esquerda));
  SgVencCli->setVisible(true);
  SgVencCli->raise();
  PCamposEnabled(false);
  lbldescNota->setVisible(true);
  SgVencCli->setCurrentCell(0, 0);
  TMessageUtil::PFoco(SgVencCli);
}

void TFLiqInd::ApagaGrade()
{
  PCamposEnabled(true);
  SgVencCli->clearContents();
  SgVencCli->setRowCount(1);
  SgVencCli->setVisible(false);
  lbldescNota->setVisible(false);
}

void TFLiqInd::SgVencCliExit()
{
  ApagaGrade();
  if (m_usarDtMov && m_mostrado) {
    Dt_Pagto->setText(dataMovimento().toString(QStringLiteral("dd/MM/yyyy")));
    PLiberaValores();
  }
}

void TFLiqInd::PEntraCampo(QWidget* antes, QWidget* agora)
{
  if (agora == CodMoeda) {
    if (ultimaTecla() == Qt::Key_Up) {
      PMoveFoco(this, false);
      return;
    }
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select Count(*) As QTDE From IDENMOE"));
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE")).AsInteger() == 1) {
      CodMoeda->setText(QStringLiteral("01"));
      TMessageUtil::PFoco(ValorDocto);
    }
    return;
  }
  // Reached with Enter from elsewhere than the field before it (its own
  // exit already ran then): the bank is checked again on entering the agency,
  // the agency on entering the account.
  if (m_validando || !FUltimaTeclaEnter()) return;
  if (agora == CodAgen && antes != CodBanco) CodBancoExit2();
  else if (agora == Conta && antes != CodAgen) CodAgenExit2();
}

void TFLiqInd::BtVencCliClick()
{
  if (SgVencCli->isVisible()) return;
  {
    const bool validando = m_validando;
    m_validando = true;
    const bool ok = CodOperExit2();
    m_validando = validando;
    if (!ok) return;
  }
  if (CodCliente->text().trimmed().isEmpty() && CodDocto->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Para pesquisar é necessário colocar o cliente ou o nº do documento."));
    TMessageUtil::PFoco(CodCliente->isEnabled() ? CodCliente : CodDocto);
    return;
  }
  TCursorEspera espera;
  SgVencCli->clearContents();
  SgVencCli->setColumnCount(10);
  SgVencCli->setHorizontalHeaderLabels(kLiqCabecalhoGrade);
  for (int c = 0; c < 10; ++c) SgVencCli->setColumnWidth(c, kLiqLargurasGrade[c]);
  SgVencCli->setRowCount(1);
  PProcessaDados();
  PMostraGrade(2, 123, 575, 131);
}

void TFLiqInd::PProcessaDados()
{
  const QString cliente = CodCliente->text().trimmed().isEmpty() ? QString() : FZeroEsquerda(CodCliente->text(), 8);
  const QString tipo = TipoDocto->text().trimmed(), documento = CodDocto->text().trimmed(),
                nosso = NossoNumero->text().trimmed();
  SgVencCli->setRowCount(1);
  if (FVerificaCountDocuRec(conexao(), filial(), cliente, nosso, documento, tipo) == 0) return;
  QString sql = QStringLiteral("Select * From DOCUREC Where CODEMPRESA = :PEMPRESA And SITUACAO In ('1', '3', '5') "
                               "And Coalesce(VALORDOCTO, 0) - Coalesce(VALORPAGO, 0) <> 0");
  if (!cliente.isEmpty()) sql += QStringLiteral(" And CODCLIENTE = :PCLIENTE");
  if (!tipo.isEmpty()) sql += QStringLiteral(" And TIPODOCTO = :PTIPODOCTO");
  if (!documento.isEmpty()) sql += QStringLiteral(" And CODDOCTO = :PCODDOCTO");
  if (!nosso.isEmpty()) sql += QStringLiteral(" And NOSSONUMERO = :PNOSSO");
  TConsulta q(conexao());
  q.setSQL(sql + QStringLiteral(" Order By DT_VENCIMENTO"));
  q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(filial());
  if (!cliente.isEmpty()) q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(cliente);
  if (!tipo.isEmpty()) q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(tipo);
  if (!documento.isEmpty()) q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(documento);
  if (!nosso.isEmpty()) q.ParamByName(QStringLiteral("PNOSSO")).setAsString(nosso);
  q.Open();
  const TMascaraValor mascara(kLiqMascaraGrade);
  const bool comJuros = BtOk->isEnabled() && ParamJurosAtual.TaxaJuros != 0 &&
                        ParamJurosAtual.SugereJuros.trimmed().toUpper() == QLatin1String("S");
  QDate pagto = QDate::fromString(Dt_Pagto->text(), QStringLiteral("dd/MM/yyyy"));
  if (m_usarDtMov || !pagto.isValid()) pagto = dataMovimento();
  int l = 0;
  for (; !q.Eof(); q.Next(), ++l) {
    SgVencCli->setRowCount(l + 1);
    const TChaveDocuRec c{filial(), lqCampo(q, "CODCLIENTE"), lqCampo(q, "TIPODOCTO"), lqCampo(q, "CODDOCTO")};
    const double aberto = FValorAbertoDocuRec(
      conexao(), c, q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat(),
      q.FieldByName(QStringLiteral("VALORDESC")).AsFloat(), q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat(),
      q.FieldByName(QStringLiteral("VALORDEVOL")).AsFloat());
    const double comJurosValor =
      comJuros ? aberto + FJurosMultaLiq(conexao(), c, lqCampo(q, "SITUACAO"), aberto, pagto,
                                         q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date())
               : aberto;
    const QString origem = lqCampo(q, "NUMDOCORIG");
    QString observacao;
    if (origem.left(2) == QLatin1String("55")) {
      TConsulta p(conexao());
      p.setSQL(QStringLiteral("Select OBSERVACAO1 From PEDIDOC Where CODEMPRESA = :PEMPRESA And TIPOPEDIDO = '55' "
                              "And CODPEDIDO = :PPEDIDO"));
      p.ParamByName(QStringLiteral("PEMPRESA")).setAsString(filial());
      p.ParamByName(QStringLiteral("PPEDIDO")).setAsString(origem.right(8));
      p.Open();
      observacao = lqCampo(p, "OBSERVACAO1");
    }
    if (observacao.isEmpty()) observacao = lqCampo(q, "OBSERVACAO");
    const QStringList celulas = {c.tipoDocto,
                                 c.codDocto,
                                 mascara.formata(aberto).trimmed(),
                                 mascara.formata(comJurosValor).trimmed(),
                                 liqDataTexto(q, "DT_VENCIMENTO"),
                                 c.codCliente,
                                 lqCampo(q, "NOSSONUMERO"),
                                 liqDataTexto(q, "DT_EMISSAO"),
                                 origem,
                                 observacao};
    for (int col = 0; col < celulas.size(); ++col) SgVencCli->setItem(l, col, new QTableWidgetItem(celulas[col]));
  }
}

void TFLiqInd::PMontaGradeNossoNumero()
{
  SgVencCli->clearContents();
  SgVencCli->setRowCount(1);
  SgVencCli->setHorizontalHeaderLabels({QStringLiteral("TD"), QStringLiteral("Documento"), QStringLiteral("Valor"),
                                        QStringLiteral("Valor c/ J/M"), QStringLiteral("Vencimento"),
                                        QStringLiteral("Cliente"), QStringLiteral("Nosso Número"), QString(),
                                        QString(), QString()});
  for (int c = 0; c < 10; ++c) SgVencCli->setColumnWidth(c, c == 6 ? 110 : kLiqLargurasGrade[c]);
}

bool TFLiqInd::FPesquisaNossoNumero(const QString& texto)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select * From DOCUREC Where SITUACAO In ('1', '3', '5') And NOSSONUMERO Like :PPADRAO "
                          "Escape '\\' Order By DT_VENCIMENTO"));
  q.ParamByName(QStringLiteral("PPADRAO")).setAsString(FPadraoNossoNumero(texto));
  q.Open();
  if (q.IsEmpty()) return false;
  TMessageUtil::FInformacao(QStringLiteral("O(s) documento(s) encontrado(s) será(ão) exibido(s) a seguir.\rSelecionar "
                                           "o documento que corresponde à pesquisa efetuada."));
  PMontaGradeNossoNumero();
  const TMascaraValor mascara(kLiqMascaraGrade);
  int l = 0;
  for (; !q.Eof(); q.Next(), ++l) {
    SgVencCli->setRowCount(l + 1);
    const TChaveDocuRec c{lqCampo(q, "CODEMPRESA"), lqCampo(q, "CODCLIENTE"), lqCampo(q, "TIPODOCTO"),
                          lqCampo(q, "CODDOCTO")};
    const QString aberto = mascara
                             .formata(FValorAbertoDocuRec(conexao(), c,
                                                          q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat(),
                                                          q.FieldByName(QStringLiteral("VALORDESC")).AsFloat(),
                                                          q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat(),
                                                          q.FieldByName(QStringLiteral("VALORDEVOL")).AsFloat()))
                             .trimmed();
    const QStringList celulas = {c.tipoDocto, c.codDocto, aberto, aberto, liqDataTexto(q, "DT_VENCIMENTO"),
                                 c.codCliente, lqCampo(q, "NOSSONUMERO")};
    for (int col = 0; col < celulas.size(); ++col) SgVencCli->setItem(l, col, new QTableWidgetItem(celulas[col]));
  }
  PMostraGrade(5, 100, 495, 187);
  BtSair->setEnabled(true);
  return true;
}

void TFLiqInd::PEscolheDocumentoGrade(bool duploClique)
{
  const int l = SgVencCli->currentRow();
  auto celula = [this, l](int c) {
    QTableWidgetItem* i = SgVencCli->item(l, c);
    return i ? i->text().trimmed() : QString();
  };
  if (l < 0 || celula(5).isEmpty()) return;
  const QString cliente = celula(5), tipo = celula(0), documento = celula(1);
  const bool semCliente = CodCliente->text().trimmed().isEmpty();
  CodCliente->setText(cliente);
  TipoDocto->setText(tipo);
  CodDocto->setText(documento);
  Observacao->clear();
  if (!FLeDocumento(cliente, tipo, documento)) return;
  m_clienteDoDocumento = semCliente;
  // A deactivated customer brought by the document: the grid is left and
  // nothing is chosen.
  if (!PMostraDados()) {
    ApagaGrade();
    TMessageUtil::PFoco(CodCliente);
    return;
  }
  PLigaCamposDepoisDaPesquisa();
  ApagaGrade();
  PCalculaJuros();
  JurosMulta->setValue(JurosMulta->Value() + FDespesasCobranca(conexao(), chave(), m_situacao));
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select First 1 CODBANCO, CODAGEN, CONTA From CARTCON Where CODCLIENTE = :PCLIENTE"));
    q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(cliente);
    q.Open();
    if (!q.IsEmpty()) {
      CodBanco->setText(lqCampo(q, "CODBANCO"));
      CodAgen->setText(lqCampo(q, "CODAGEN"));
      Conta->setText(lqCampo(q, "CONTA"));
    }
  }
  TMessageUtil::PFoco(Dt_Pagto);
  // A payment date that cannot take the focus leaves it on the hidden grid,
  // which is left all the same.
  if (SgVencCli->hasFocus()) SgVencCliExit();
  if (!duploClique) {
    if (m_usaRateio) BtRateio->setEnabled(true);
    if (m_usarDtMov) {
      Dt_Pagto->setEnabled(false);
      Dt_Pagto->setText(dataMovimento().toString(QStringLiteral("dd/MM/yyyy")));
      PLiberaValores();
    }
  }
  // Chosen either way, the older open documents are looked at.
  if (!FValidaDocAnteriorLiquidacao(filial(), cliente)) BtCancelClick();
}

void TFLiqInd::PMostraItensDocumento()
{
  const int l = SgVencCli->currentRow();
  auto celula = [this, l](int c) {
    QTableWidgetItem* i = SgVencCli->item(l, c);
    return i ? i->text().trimmed() : QString();
  };
  if (l < 0 || celula(5).isEmpty()) return;
  const QString status = StatusTexto->text();
  StatusTexto->setText(QStringLiteral("Aguarde verificando itens do documento..."));
  bool achou = false;
  {
    TCursorEspera espera;
    if (!m_itens) m_itens = new TselNotaFiscal(conexao(), this);
    achou = m_itens->FCarregaItens(filial(), celula(5), celula(0), celula(1));
  }
  if (achou) TExecutorModal::FExecuta(m_itens);
  else TMessageUtil::FAlerta(QStringLiteral("Documento não originado de OS, NF, PDV, ECF ou Checkout."));
  StatusTexto->setText(status);
}

// ---------------------------------------------------------------------------
// QR code

void TFLiqInd::btnQRCodeClick()
{
  if (!CodCliente->text().trimmed().isEmpty()) {
    const QString operacao = CodOper->text();
    BtCancelClick();
    CodOper->setText(operacao);
    CodOperExit2();
  }
  if (CodOper->text().trimmed().isEmpty()) {
    btnQRCode->setVisible(false);
    return;
  }
  TfrmLeitorQRCode leitor(this);
  TExecutorModal::FExecuta(&leitor);
  if (leitor.texto().trimmed().isEmpty()) return;
  const QString cliente = leitor.CodClienteLido, tipo = leitor.TipoDoctoLido, documento = leitor.CodDoctoLido;
  const bool valido = !cliente.isEmpty() && !tipo.isEmpty() && !documento.isEmpty() && cliente != tipo &&
                      (TipoDocto->text().trimmed().isEmpty() || TipoDocto->text().trimmed() == tipo);
  if (!valido) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível realizar a pesquisa, os dados são inválidos."));
    return;
  }
  CodCliente->setText(cliente);
  TipoDocto->setText(tipo);
  CodDocto->setText(documento);
  if (!CodClienteExit2() || !TipoDoctoExit2() || !CodDoctoExit2()) BtCancelClick();
}
