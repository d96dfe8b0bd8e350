// The field checks of "Liquidação Simples": each returns true when its field
// is acceptable, otherwise warns, focuses or clears the field and returns
// false. While FValidaCampos runs them (m_validando) none moves the focus on.
#include "receivables/liquidation/UFLiqInd.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/USessao.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Both texts are joined to a specific cause and carry the carriage return at the joint:
// kLiqVerifiqueOperacao goes after the cause, kLiqObrigaBanco before it.
const QString kLiqVerifiqueOperacao = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");
const QString kLiqObrigaBanco = QStringLiteral("Este tipo de operação obriga a integração bancária.\r");
const QString kLiqFormatoDataChk = QStringLiteral("dd/MM/yyyy");

// Emptiness is judged on what pgDigitos keeps, not on the raw text, so a field can hold characters
// and still count as empty.
bool liqDataVazia(const QLineEdit* e) { return pgDigitos(e->text()).isEmpty(); }

// A date typed in full or in part; invalid when it is none.
QDate liqDataDigitada(QLineEdit* e)
{
  const QString completa = pgCompletaData(e->text());
  const QDate d = QDate::fromString(completa, kLiqFormatoDataChk);
  // The completed text is written back only when it is a real date; 31/02/2024 gives an invalid
  // QDate and leaves the field as typed, for the caller to decide whether to clear it.
  if (d.isValid()) e->setText(completa);
  return d;
}

} // namespace

bool TFLiqInd::CodOperExit2()
{
  // A disabled field passes without being read, which lets the same check run again once the field
  // has been locked. The other checks that begin this way follow the same rule.
  if (!CodOper->isEnabled()) return true;
  // Restores the default operation m_opPadrao instead of leaving the field blank. It returns false
  // so that each refusal below can return its result directly.
  auto reinicia = [this](const QString& mensagem) {
    TMessageUtil::FAlerta(mensagem);
    CodOper->setText(m_opPadrao);
    TMessageUtil::PFoco(CodOper);
    return false;
  };
  if (CodOper->text().trimmed().isEmpty()) {
    // With the focus on the list beside the code, the user is still choosing there, so the refusal
    // is silent.
    if (MostraOperacao->hasFocus()) return false;
    return reinicia(QStringLiteral("Tipo de operação não pode ficar em branco.") + kLiqVerifiqueOperacao);
  }
  // The code is padded before operacao() is called, so a typed 7 is looked up as 007.
  CodOper->setText(FZeroEsquerda(CodOper->text(), 3));
  const TOperacao op = operacao();
  if (!op.achou) return reinicia(QStringLiteral("Tipo de operação não localizado ou inválido.") + kLiqVerifiqueOperacao);
  if (op.tpOperacao != QLatin1String("7"))
    return reinicia(QStringLiteral("Tipo de operação inválido.") + kLiqVerifiqueOperacao);
  // The focus moves on only when the user is really leaving this field. With OK or the document
  // code already focused, a jump would take the user away from where they have just gone.
  if (!BtOk->hasFocus() && !CodDocto->hasFocus() && !m_validando) {
    PageControl1->setCurrentIndex(0);
    QWidget* proximo = nullptr;
    // The first usable integration box gets the focus, then the customer, then the nosso número
    // when the customer is locked. isHidden is tested because isVisible would also be false for a
    // box that merely sits on a tab not shown.
    for (QCheckBox* c : {ChkCaixa, ChkBancos, ChkPreData})
      if (!proximo && !c->isHidden() && c->isEnabled()) proximo = c;
    if (!proximo) proximo = CodCliente->isEnabled() ? static_cast<QWidget*>(CodCliente) : NossoNumero;
    TMessageUtil::PFoco(proximo);
  }
  return true;
}

bool TFLiqInd::CodClienteExit2()
{
  if (!CodCliente->isEnabled()) return true;
  if (CodCliente->text().trimmed().isEmpty()) {
    // The search hands its choice over through the shared VCodClientePesq and VNomeClientePesq.
    // They are cleared right after being copied, so a later search cannot pick up an old choice. A
    // cancelled search leaves the field blank and returns false with no warning.
    if (TFPesqCliente::FPesquisa()) {
      CodCliente->setText(VCodClientePesq);
      MostraCliente->setText(VNomeClientePesq);
    }
    VCodClientePesq.clear();
    VNomeClientePesq.clear();
    if (CodCliente->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodCliente);
      return false;
    }
  }
  CodCliente->setText(FZeroEsquerda(CodCliente->text(), 8));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODCLIENTE From CLIENTE Where CODCLIENTE = :PCLIENTE"));
  q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(CodCliente->text());
  q.Open();
  // The last argument of recusa says whether the field is cleared. It is true here because the
  // code typed is wrong; where a field is merely blank the checks pass false.
  if (q.IsEmpty()) return recusa(CodCliente, QStringLiteral("Cliente não encontrado."), true);
  PMostraCliente(CodCliente->text());
  PMostraOcorrencia();
  if (!BtOk->hasFocus() && !m_validando) TMessageUtil::PFoco(TipoDocto);
  return true;
}

bool TFLiqInd::TipoDoctoExit2()
{
  if (TipoDocto->isEnabled()) {
    if (TipoDocto->text().trimmed().isEmpty()) {
      if (MostraTipoDoc->hasFocus()) return false;
      // On the annotations tab a missing type means that no document has been identified yet, so
      // the message asks for the document first.
      if (naAbaAnotacoes()) return recusa(TipoDocto, QStringLiteral("Informe primeiro os dados do documento."), false);
      return recusa(TipoDocto, QStringLiteral("Tipo de documento não pode ficar em branco."), false);
    }
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select TIPODOCTO From TIPODOC Where TIPODOCTO = :PTIPO"));
    q.ParamByName(QStringLiteral("PTIPO")).setAsString(TipoDocto->text().trimmed());
    q.Open();
    if (q.IsEmpty()) return recusa(TipoDocto, QStringLiteral("Tipo de documento não encontrado."), true);
    if (!BtOk->hasFocus() && !m_validando) TMessageUtil::PFoco(CodDocto);
  }
  // This stands outside the test above, so the QR button also appears when the type is already
  // locked.
  btnQRCode->setVisible(true);
  return true;
}

// Turns the three search fields into a document shown. The order matters: FLeDocumento loads the
// situation and due date that later tests read, the refusals come before anything is displayed,
// and the values are worked out last. With the field locked, only the payment form filter and the
// fixed date at the end are applied again.
bool TFLiqInd::CodDoctoExit2()
{
  CodDocto->setText(CodDocto->text().trimmed());
  if (CodDocto->isEnabled()) {
    // A blank code, like one that matches more than one document further down, is left to
    // BtVencCliClick. The result is false because no single document has been settled on yet.
    if (CodDocto->text().isEmpty()) {
      BtVencCliClick();
      return false;
    }
    if (!FLeDocumento(CodCliente->text().trimmed(), TipoDocto->text().trimmed(), CodDocto->text()))
      return recusa(CodDocto, QStringLiteral("Documento não cadastrado."), true);
    if (FVerificaCountDocuRec(conexao(), filial(), CodCliente->text(), NossoNumero->text(), CodDocto->text(),
                              TipoDocto->text()) > 1) {
      BtVencCliClick();
      return false;
    }
    // Situation 2 is already settled and 4 is cancelled. A partly liquidated document, situation
    // 3, goes on and can receive another payment.
    if (m_situacao == QLatin1String("2")) return recusa(CodDocto, QStringLiteral("Documento já liquidado."), true);
    if (m_situacao == QLatin1String("4"))
      return recusa(CodDocto, QStringLiteral("Este documento está cancelado e não pode ser liquidado."), true);
    {
      TConsulta q(conexao());
      FLocalizaDocuRecSql(q, filial(), CodCliente->text().trimmed(), TipoDocto->text().trimmed(), CodDocto->text(),
                          QString(), QString(), QString());
      if (lqCampo(q, "ORDEM") == QLatin1String("2")) {
        PVoltaDocumento();
        TMessageUtil::FErro(QStringLiteral("Movimentos incompatíveis."));
        TMessageUtil::PFoco(CodDocto);
        return false;
      }
    }
    // Raising m_validando keeps CodOperExit2 from changing the tab or the focus. The earlier value
    // is put back, not a plain false, because this method may itself be running inside
    // FValidaCampos, whose remaining checks still need the flag.
    const bool validando = m_validando;
    m_validando = true;
    const bool operacaoOk = CodOperExit2();
    m_validando = validando;
    if (operacaoOk) {
      // A deactivated customer brought by the document: nothing is chosen.
      if (!PMostraDados()) return false;
      // This rule compares against m_vencimento, so it can only run after the document has been
      // read. A refusal undoes the choice through BtCancelClick.
      if (!FValidaDocAnteriorLiquidacao(filial(), CodCliente->text().trimmed())) {
        BtCancelClick();
        return false;
      }
      PLigaCamposDepoisDaPesquisa();
      PCalculaJuros();
      // The collection expenses are added to whatever JurosMulta holds, so the step must follow
      // PCalculaJuros and must not be repeated alone: with 10.00 and expenses of 2.50 it gives
      // 12.50, and a second addition would give 15.00.
      JurosMulta->setValue(JurosMulta->Value() + FDespesasCobranca(conexao(), chave(), m_situacao));
      if (!m_validando) TMessageUtil::PFoco(Dt_Pagto);
      PPreencheContaCliente();
    }
  }
  PFiltraForma();
  // With m_usarDtMov the payment date is fixed to the movement date and locked. Dt_PagtoExit2
  // returns early for a locked date, so the values have to be released here.
  if (m_usarDtMov) {
    Dt_Pagto->setEnabled(false);
    Dt_Pagto->setText(dataMovimento().toString(kLiqFormatoDataChk));
    if (!m_validando) PLiberaValores();
  }
  return true;
}

bool TFLiqInd::NossoNumeroExit2()
{
  if (!NossoNumero->isEnabled()) return true;
  const QString texto = NossoNumero->text();
  if (texto.trimmed().isEmpty()) {
    TMessageUtil::PFoco(NossoNumero);
    return false;
  }
  // The exact lookup uses the text as typed, spaces included. Only when it finds nothing is the
  // text trimmed and passed to the wider search.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODCLIENTE, TIPODOCTO, CODDOCTO, SITUACAO From DOCUREC Where CODEMPRESA = "
                          ":PEMPRESA And NOSSONUMERO = :PNOSSO"));
  q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(filial());
  q.ParamByName(QStringLiteral("PNOSSO")).setAsString(texto);
  q.Open();
  if (q.IsEmpty()) {
    NossoNumero->setText(texto.trimmed());
    // Even a successful search returns false: it only fills the grid, and the user still has to
    // choose a row there.
    if (FPesquisaNossoNumero(NossoNumero->text())) {
      TMessageUtil::PFoco(SgVencCli);
    } else {
      TMessageUtil::FAlerta(QStringLiteral("Não há documento cadastrado com este número."));
      NossoNumero->clear();
      TMessageUtil::PFoco(NossoNumero);
    }
    return false;
  }
  // The columns are copied before q.Next, which leaves the first row. The step to a second row is
  // how a repeated number is detected without counting.
  const QString cliente = lqCampo(q, "CODCLIENTE"), tipo = lqCampo(q, "TIPODOCTO"),
                documento = lqCampo(q, "CODDOCTO"), situacao = lqCampo(q, "SITUACAO");
  q.Next();
  if (!q.Eof()) {
    TMessageUtil::FInformacao(
      QStringLiteral("Há mais de um documento com este \"Nosso número\". Favor escolher qual será liquidado."));
    PMontaGradeNossoNumero();
    PProcessaDados();
    PMostraGrade(5, 100, 495, 187);
    BtSair->setEnabled(true);
    return false;
  }
  if (situacao == QLatin1String("2")) {
    TMessageUtil::FAlerta(QStringLiteral("Documento já liquidado."));
    NossoNumero->clear();
    TMessageUtil::PFoco(NossoNumero);
    return false;
  }
  // As in CodDoctoExit2, the flag is raised so that checking the operation does not move the
  // focus, then returned to its earlier value.
  const bool validando = m_validando;
  m_validando = true;
  const bool operacaoOk = CodOperExit2();
  m_validando = validando;
  if (operacaoOk) {
    CodDocto->setText(documento);
    CodCliente->setText(cliente);
    TipoDocto->setText(tipo);
    FLeDocumento(cliente, tipo, documento);
    PLigaCamposDepoisDaPesquisa();
    PMostraDados();
    PMostraCliente(cliente);
    if (!m_validando) TMessageUtil::PFoco(Dt_Pagto);
  }
  if (!FValidaDocAnteriorLiquidacao(filial(), CodCliente->text().trimmed())) {
    BtCancelClick();
    return false;
  }
  return true;
}

bool TFLiqInd::FValidaPeriodoCaixa()
{
  // The cash period matters only when the liquidation goes to the cash; otherwise the date is not
  // looked at.
  if (!FIntegraCaixa()) return true;
  const QDate pagto = QDate::fromString(Dt_Pagto->text(), kLiqFormatoDataChk);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select DATAINI, DATAFIM From PERICXA Where CODEMPRESA = :PEMPRESA"));
  q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(filial());
  q.Open();
  // Both ends of the period count as inside. A company with no PERICXA row, or a date not in the
  // full dd/MM/yyyy form, is treated as outside it, so Dt_PagtoExit2 completes the date before
  // calling this.
  if (!q.IsEmpty() && pagto.isValid()) {
    const QDate ini = q.FieldByName(QStringLiteral("DATAINI")).AsDateTime().date();
    const QDate fim = q.FieldByName(QStringLiteral("DATAFIM")).AsDateTime().date();
    if (ini <= pagto && pagto <= fim) return true;
  }
  PMsgPeriodoCaixa();
  return false;
}

bool TFLiqInd::Dt_PagtoExit2()
{
  // A locked date still has to fall in the cash period, since locking it only stops the user from
  // changing it.
  if (!Dt_Pagto->isEnabled()) return FValidaPeriodoCaixa();
  if (liqDataVazia(Dt_Pagto)) {
    if (naAbaAnotacoes()) return recusa(Dt_Pagto, QStringLiteral("Informe primeiro os dados do documento."), false);
    Dt_Pagto->setText(dataMovimento().toString(kLiqFormatoDataChk));
  }
  const QDate d = liqDataDigitada(Dt_Pagto);
  if (!d.isValid()) return recusa(Dt_Pagto, QStringLiteral("Data inválida."), true);
  // Both limits accept equality. With an emission of 10/03 and a movement date of 15/03, dates
  // from 10/03 to 15/03 pass; m_permiteDataInf removes only the lower limit.
  if (d > dataMovimento())
    return recusa(Dt_Pagto, QStringLiteral("Data de pagamento não pode ser maior a data do movimento."), true);
  if (!m_permiteDataInf && m_emissao.isValid() && d < m_emissao)
    return recusa(Dt_Pagto, QStringLiteral("Data de pagamento não pode ser inferior a data de emissão."), true);
  // FValidaPeriodoCaixa has already shown its message, so the field is cleared by hand here;
  // recusa would warn a second time.
  if (!FValidaPeriodoCaixa()) {
    Dt_Pagto->clear();
    TMessageUtil::PFoco(Dt_Pagto);
    return false;
  }
  // A new date calls for the interest to be worked out again. This is skipped during the
  // confirmation, where it would overwrite the amount the user has entered in JurosMulta.
  if (BtOk->isEnabled() && !m_validando) {
    PLiberaValores();
    PCalculaJuros();
    JurosMulta->setValue(JurosMulta->Value() + FDespesasCobranca(conexao(), chave(), m_situacao));
  }
  return true;
}

bool TFLiqInd::FValidaJurosMulta()
{
  if (JurosMulta->Value() >= 0) return true;
  PVoltaDocumento();
  TMessageUtil::FAlerta(QStringLiteral("Valor de juros e multa inválido."));
  JurosMulta->clear();
  if (JurosMulta->isEnabled()) TMessageUtil::PFoco(JurosMulta);
  return false;
}

bool TFLiqInd::ValorPagoExit2()
{
  const double p = ValorPago->Value();
  if (p == 0) return recusa(ValorPago, QStringLiteral("Valor pago não pode ser igual à zero."), false);
  if (p < 0) return recusa(ValorPago, QStringLiteral("Valor pago não pode ser menor que zero."), true);
  // Rounding both sides to cents keeps a binary remainder from refusing equal amounts. Paying
  // exactly the interest is allowed: with interest of 12.50, a payment of 12.50 passes and 12.49
  // is refused.
  if (FArredonda(p, 2) < FArredonda(JurosMulta->Value(), 2))
    return recusa(ValorPago, QStringLiteral("Valor pago não pode ser menor que o valor dos juros."), true);
  return true;
}

bool TFLiqInd::ValorDescExit2()
{
  if (!ValorDesc->isEnabled()) return true;
  // Each percentage stays at 0 when its row is missing. Both are handed to FRecusaDesconto, which
  // does the judging.
  double percUsuario = 0, percSistema = 0;
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select PERCMAXDESCLIQ From CADUSUA Where USUARIO = :PUSUARIO"));
    q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario());
    q.Open();
    if (!q.IsEmpty()) percUsuario = q.FieldByName(QStringLiteral("PERCMAXDESCLIQ")).AsFloat();
    q.setSQL(QStringLiteral("Select PERCMAXDESCLIQ From PARAREC"));
    q.Open();
    if (!q.IsEmpty()) percSistema = q.FieldByName(QStringLiteral("PERCMAXDESCLIQ")).AsFloat();
  }
  // The open value is worked out from the amounts read with the document, and the interest now in
  // the window is added to it. FRecusaDesconto answers with the text of the refusal, and an empty
  // text means the discount is accepted.
  const double aberto =
    FValorAbertoDocuRec(conexao(), chave(), m_valorDocto, m_valorDesc, m_valorPago, m_valorDevol);
  const QString mensagem = FRecusaDesconto(ValorDesc->Value(), ValorDocto->Value(), aberto + JurosMulta->Value(),
                                           percUsuario, percSistema, usuario());
  if (mensagem.isEmpty()) return true;
  return recusa(ValorDesc, mensagem, true);
}

bool TFLiqInd::CodFormaExit2()
{
  if (!CodForma->isEnabled()) return true;
  if (CodForma->text().trimmed().isEmpty()) {
    if (MostraForma->hasFocus()) return false;
    if (naAbaAnotacoes()) return recusa(CodForma, QStringLiteral("Informe primeiro os dados do documento."), false);
    return recusa(CodForma, QStringLiteral("Forma de pagamento não pode ficar em branco."), false);
  }
  CodForma->setText(FZeroEsquerda(CodForma->text(), 2));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select ORIGDEST From FORPGTO Where CODFORMA = :PFORMA"));
  q.ParamByName(QStringLiteral("PFORMA")).setAsString(CodForma->text());
  q.Open();
  if (q.IsEmpty()) return recusa(CodForma, QStringLiteral("Forma de pagamento inválida."), true);
  // An operation that demands the bank accepts only forms whose ORIGDEST is B, in either case of
  // the letter.
  if (FIntegraBanco() && lqCampo(q, "ORIGDEST").toUpper() != QLatin1String("B"))
    return recusa(CodForma,
                  QStringLiteral("Tipo de operação obriga a integração bancária.\rForma de pagamento incompatível."),
                  true);
  if (!BtOk->hasFocus() && !m_validando) {
    // The next field is the first enabled one among bank, document number and cash account, but
    // not while the annotations tab is shown. After those come the post-dated cheque's bank and
    // finally OK.
    QWidget* proximo = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(CodBanco), static_cast<QWidget*>(NumDocPgto),
                       static_cast<QWidget*>(ContaCxa)})
      if (!proximo && w->isEnabled() && !naAbaAnotacoes()) proximo = w;
    if (!proximo && CodBancoPD->isEnabled()) proximo = CodBancoPD;
    if (!proximo && BtOk->isEnabled()) proximo = BtOk;
    if (proximo) TMessageUtil::PFoco(proximo);
  }
  // The cost split becomes available only once a valid payment form has been accepted.
  if (m_usaRateio) BtRateio->setEnabled(true);
  return true;
}

bool TFLiqInd::CodBancoExit2()
{
  if (!CodBanco->isEnabled()) return true;
  if (CodBanco->text().trimmed().isEmpty()) {
    // A blank bank is acceptable when the operation does not demand one. It also passes while the
    // user is in the list beside it, unlike the operation code, which returns false there.
    if (!FIntegraBanco() || MostraBanco->hasFocus()) return true;
    if (naAbaAnotacoes()) return recusa(CodBanco, QStringLiteral("Informe primeiro os dados do documento."), false);
    return recusa(CodBanco, kLiqObrigaBanco + QStringLiteral("Banco não pode ficar em branco."), false);
  }
  CodBanco->setText(FZeroEsquerda(CodBanco->text(), 4));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODBANCO From BANCOS Where CODBANCO = :PBANCO"));
  q.ParamByName(QStringLiteral("PBANCO")).setAsString(CodBanco->text());
  q.Open();
  if (q.IsEmpty()) return recusa(CodBanco, QStringLiteral("Banco inválido."), true);
  // Coming from the annotations tab, the window goes back to the first tab and enables the agency
  // before focusing it, as a disabled field cannot take the focus.
  if (naAbaAnotacoes() && !BtOk->hasFocus() && !m_validando) {
    PageControl1->setCurrentIndex(0);
    CodAgen->setEnabled(true);
    TMessageUtil::PFoco(CodAgen);
  }
  return true;
}

bool TFLiqInd::CodAgenExit2()
{
  if (!CodAgen->isEnabled()) return true;
  // An agency means nothing without its bank: the lookup below uses the pair, so the same agency
  // code under another bank does not match.
  if (!CodAgen->text().trimmed().isEmpty() && CodBanco->text().trimmed().isEmpty())
    return recusa(CodAgen,
                  QStringLiteral("A agência só poderá ser escolhida caso seja escolhido anteriormente\rum banco válido."),
                  true);
  if (CodAgen->text().trimmed().isEmpty()) {
    if (!FIntegraBanco() || MostraAgencia->hasFocus()) return true;
    return recusa(CodAgen, kLiqObrigaBanco + QStringLiteral("Agência não pode ficar em branco."), false);
  }
  CodAgen->setText(FZeroEsquerda(CodAgen->text(), 5));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODAGEN From AGENCIA Where CODBANCO = :PBANCO And CODAGEN = :PAGENCIA"));
  q.ParamByName(QStringLiteral("PBANCO")).setAsString(FZeroEsquerda(CodBanco->text(), 4));
  q.ParamByName(QStringLiteral("PAGENCIA")).setAsString(CodAgen->text());
  q.Open();
  if (q.IsEmpty()) return recusa(CodAgen, QStringLiteral("Agência inválida."), true);
  if (!BtOk->hasFocus() && !m_validando) TMessageUtil::PFoco(Conta);
  return true;
}

bool TFLiqInd::ContaExit2()
{
  if (!Conta->isEnabled()) return true;
  // Written out instead of using recusa because two fields are involved: the account is cleared,
  // but the focus goes to the agency that is missing.
  if (!Conta->text().trimmed().isEmpty() && CodAgen->text().trimmed().isEmpty()) {
    PVoltaDocumento();
    TMessageUtil::FAlerta(QStringLiteral("A conta só poderá ser escolhida depois de informar uma agência válida."));
    Conta->clear();
    TMessageUtil::PFoco(CodAgen);
    return false;
  }
  if (Conta->text().trimmed().isEmpty()) {
    if (!FIntegraBanco() || MostraConta->hasFocus()) return true;
    return recusa(Conta, kLiqObrigaBanco + QStringLiteral("Conta não pode ficar em branco."), false);
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODEMPRESA From CONTAS Where CODBANCO = :PBANCO And CODAGEN = :PAGENCIA And "
                          "CONTA = :PCONTA"));
  q.ParamByName(QStringLiteral("PBANCO")).setAsString(FZeroEsquerda(CodBanco->text(), 4));
  q.ParamByName(QStringLiteral("PAGENCIA")).setAsString(FZeroEsquerda(CodAgen->text(), 5));
  q.ParamByName(QStringLiteral("PCONTA")).setAsString(Conta->text().trimmed());
  q.Open();
  if (q.IsEmpty()) return recusa(Conta, QStringLiteral("Conta inválida."), true);
  const QString empresa = lqCampo(q, "CODEMPRESA");
  if (empresa.isEmpty()) return recusa(Conta, QStringLiteral("A empresa desta conta não foi inicializada."), true);
  // An account marked ZZ serves whichever company is current. For company 01, accounts of 01 and
  // ZZ pass and one of 02 is refused.
  if (empresa != QLatin1String("ZZ") && empresa != filial())
    return recusa(Conta, QStringLiteral("A empresa desta conta é diferente da empresa atual."), true);
  if (!BtOk->hasFocus() && !m_validando) TMessageUtil::PFoco(NumDocPgto);
  return true;
}

bool TFLiqInd::NumDocPgtoExit2()
{
  NumDocPgto->setText(NumDocPgto->text().trimmed());
  // The number matters only for a bank movement, so it is not checked when the bank box is hidden
  // or unticked.
  if (!NumDocPgto->isEnabled() || ChkBancos->isHidden() || !ChkBancos->isChecked()) return true;
  if (NumDocPgto->text().isEmpty()) {
    if (FIntegraBanco())
      return recusa(NumDocPgto, kLiqObrigaBanco + QStringLiteral("Número do documento não pode ficar em branco."),
                    false);
    return true;
  }
  // Whether a number may repeat is found in two steps: the payment form gives the entry type in
  // TIPOLANREC, and that type's REPETIRNUMDOC allows repeats when it is S. If the form, its type
  // or the type's row is missing, the number is accepted.
  QString tipoLan;
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select TIPOLANREC From FORPGTO Where CODFORMA = :PFORMA"));
    q.ParamByName(QStringLiteral("PFORMA")).setAsString(FZeroEsquerda(CodForma->text(), 2));
    q.Open();
    if (q.IsEmpty()) return true;
    tipoLan = lqCampo(q, "TIPOLANREC");
  }
  if (tipoLan.isEmpty()) return true;
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select REPETIRNUMDOC From TIPOLAN Where CODIGO = :PCODIGO"));
    q.ParamByName(QStringLiteral("PCODIGO")).setAsString(tipoLan);
    q.Open();
    if (q.IsEmpty() || lqCampo(q, "REPETIRNUMDOC").toUpper() == QLatin1String("S")) return true;
    // A number is a repeat only within the same account, company and entry type, so the same
    // number under another type is accepted. One row is enough to prove it.
    q.setSQL(QStringLiteral("Select First 1 NUMORD From MOVIBAN Where CODBANCO = :PBANCO And CODAGEN = :PAGENCIA "
                            "And CONTA = :PCONTA And CODEMPRESA = :PEMPRESA And TIPOLANC = :PTIPOLAN And NUMDOC = "
                            ":PNUMDOC"));
    q.ParamByName(QStringLiteral("PBANCO")).setAsString(FZeroEsquerda(CodBanco->text(), 4));
    q.ParamByName(QStringLiteral("PAGENCIA")).setAsString(FZeroEsquerda(CodAgen->text(), 5));
    q.ParamByName(QStringLiteral("PCONTA")).setAsString(Conta->text().trimmed());
    q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(filial());
    q.ParamByName(QStringLiteral("PTIPOLAN")).setAsString(tipoLan);
    q.ParamByName(QStringLiteral("PNUMDOC")).setAsString(NumDocPgto->text());
    q.Open();
    if (q.IsEmpty()) return true;
  } catch (const std::exception&) {
    return true;
  }
  return recusa(NumDocPgto, QStringLiteral("Este número de documento já foi cadastrado."), true);
}

bool TFLiqInd::ContaCxaExit2()
{
  if (!ContaCxa->isEnabled()) return true;
  const QString conta = pgDigitos(ContaCxa->text());
  if (conta.isEmpty()) {
    // A blank account is refused when FSolicitaContaCaixa asks for it, wherever the focus is. When
    // only the ticked cash box requires it, the user may still be choosing in the list.
    const bool exigida =
      FSolicitaContaCaixa() || (!ChkCaixa->isHidden() && ChkCaixa->isChecked() && !MostraCx->hasFocus());
    if (!exigida) return true;
    return recusa(ContaCxa,
                  QStringLiteral("Este tipo de operação obriga a integração com caixa.\rConta caixa não pode ficar em "
                                 "branco."),
                  false);
  }
  TConsulta q(conexao());
  // Only an account of exactly seven characters with DC equal to C is accepted; a shorter code is
  // refused even if it is registered.
  q.setSQL(QStringLiteral("Select CONTACX From PCONTAS Where CONTACX = :PCONTA And Char_Length(Trim(CONTACX)) = 7 "
                          "And DC = 'C'"));
  q.ParamByName(QStringLiteral("PCONTA")).setAsString(conta);
  q.Open();
  if (q.IsEmpty()) return recusa(ContaCxa, QStringLiteral("Conta caixa não cadastrada ou inválida."), true);
  return true;
}

bool TFLiqInd::DtEntradaExit2()
{
  if (DtEntrada->isHidden() || !DtEntrada->isEnabled()) return true;
  // Unlike the payment date, a blank entry date gets no default, and no upper limit is applied to
  // it below: the movement date does not restrict it.
  if (liqDataVazia(DtEntrada)) return recusa(DtEntrada, QStringLiteral("Data de entrada não pode ficar em branco."), false);
  const QDate d = liqDataDigitada(DtEntrada);
  if (!d.isValid()) return recusa(DtEntrada, QStringLiteral("Data inválida."), true);
  if (!m_permiteDataInf && m_emissao.isValid() && d < m_emissao)
    return recusa(DtEntrada,
                  QStringLiteral("Data de entrada do cheque não pode ser inferior a data de emissão do documento."),
                  false);
  return true;
}

bool TFLiqInd::FValidaCampos()
{
  // The most that can be paid is the document plus interest less discount, compared in cents:
  // 100.00 with 5.00 of interest and 3.00 of discount allows 102.00 and refuses 102.01.
  if (FArredonda(ValorPago->Value(), 2) >
      FArredonda(ValorDocto->Value() + JurosMulta->Value() - ValorDesc->Value(), 2)) {
    PVoltaDocumento();
    TMessageUtil::FAlerta(QStringLiteral("O valor pago não pode ser maior que o valor em aberto."));
    // Enabled first because a disabled field would not take the focus.
    ValorPago->setEnabled(true);
    TMessageUtil::PFoco(ValorPago);
    return false;
  }
  m_validando = true;
  bool ok = true;
  // The order follows the dependencies: the bank comes before its agency and the agency before its
  // account, and the payment form and account come before the document number that is searched
  // under them. Stopping at the first refusal leaves the user with one message and the focus it
  // set.
  for (bool (TFLiqInd::*checa)() :
       {&TFLiqInd::CodOperExit2, &TFLiqInd::CodClienteExit2, &TFLiqInd::TipoDoctoExit2, &TFLiqInd::CodDoctoExit2,
        &TFLiqInd::NossoNumeroExit2, &TFLiqInd::Dt_PagtoExit2, &TFLiqInd::FValidaJurosMulta,
        &TFLiqInd::ValorPagoExit2, &TFLiqInd::ValorDescExit2, &TFLiqInd::CodFormaExit2, &TFLiqInd::CodBancoExit2,
        &TFLiqInd::CodAgenExit2, &TFLiqInd::ContaExit2, &TFLiqInd::NumDocPgtoExit2, &TFLiqInd::ContaCxaExit2,
        &TFLiqInd::DtEntradaExit2}) {
    if (!(this->*checa)()) {
      ok = false;
      break;
    }
  }
  m_validando = false;
  return ok;
}

bool TFLiqInd::FValidaDocAnteriorLiquidacao(const QString& codEmpresa, const QString& codCliente)
{
  // An empty or non-numeric parameter converts to 0, which turns the rule off.
  const int regra = parametro("VALIDARDOCANTERIORLIQUIDACAO").toInt();
  if (regra == 0 || codCliente.trimmed().isEmpty() || !m_vencimento.isValid()) return true;
  TConsulta q(conexao());
  // The comparison is strict: for a document due 10/05, one due 09/05 counts as older and another
  // due 10/05 does not. Only situations 1, 3 and 5 with a balance between value and paid amount
  // are considered.
  q.setSQL(QStringLiteral("Select First 1 CODDOCTO From DOCUREC Where CODEMPRESA = :PEMPRESA And CODCLIENTE = "
                          ":PCLIENTE And DT_VENCIMENTO < :PVENCIMENTO And Coalesce(VALORDOCTO, 0) - "
                          "Coalesce(VALORPAGO, 0) <> 0 And SITUACAO In ('1', '3', '5')"));
  q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(codCliente.trimmed());
  q.ParamByName(QStringLiteral("PVENCIMENTO")).setAsDateTime(QDateTime(m_vencimento, QTime(0, 0)));
  q.Open();
  if (q.IsEmpty()) return true;
  // Rule 1 lets the user decide, rule 2 blocks the liquidation and rule 3 depends on the manager's
  // password. Other values let it through.
  switch (regra) {
  case 1:
    return TMessageUtil::FConfirmacao(
      QStringLiteral("Atenção. Para o cliente selecionado foi identificado uma ou mais contas a receber\rcom data de "
                     "vencimento anterior ao título indicado neste momento. \rCertifique-se de ter selecionado o "
                     "título correto para liquidação."));
  case 2:
    TMessageUtil::FAlerta(
      QStringLiteral("Atenção. Para o cliente selecionado foi encontrado contas a receber com data de \rvencimento "
                     "anterior ao título indicado neste momento.\rSelecione e efetue a liquidação dos títulos com "
                     "vencimento anterior a este."));
    return false;
  case 3: {
    TMessageUtil::FInformacao(
      QStringLiteral("Atenção. Para o cliente selecionado foi encontrado contas a receber com data de \rvencimento "
                     "anterior ao título indicado neste momento. \rPara liberação desta liquidação será solicitada a "
                     "informação de senha."));
    // "Senha Alçada": a manager releases the operation.
    return TServicosJanelas::FSenhaAlcada(this);
  }
  default:
    return true;
  }
}
