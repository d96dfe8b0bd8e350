// The fuel-supply contract window: the checks, Ok, the contract shown, saved
// and deleted, the search by period, the other windows it opens and the
// printed list.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/abastecimento/UConsClieEmiteCF.h"
#include "parties/abastecimento/UFAutAbast.h"
#include "parties/abastecimento/UFDigitaData.h"
#include "parties/abastecimento/UGradeAbast.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Used by the deletion, by Anterior and Próximo and by the printed list. The search by period has
// its own wording, so changing this text does not change that one.
const QString kSemContratoAbast = QStringLiteral("Não há nenhum cliente autorizado !");

// True when the field holds nothing but slashes, underscores and spaces. A text such as
// "__/__/____" is therefore blank although isEmpty() would say otherwise, while "1_/__/____" is
// not, because of the digit.
bool dataEmBrancoAutAbast(const QLineEdit* e)
{
  for (QChar c : e->text())
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

} // namespace

// ------------------------------------------------------------------ checks

void TFAutAbast::PMostraErro(const EErro& e)
{
  // The cast of a pointer gives null for any other kind of error, so only database errors go
  // through the translation; the rest show their own message.
  TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
}

// Returns false and leaves nome untouched when no customer has the code. It catches nothing
// itself: an EErro goes up to FSaidaCampo or BtOkClick.
bool TFAutAbast::FBuscaCliente(const QString& codCliente, QString& nome)
{
  TConsulta q(db());
  q.setSQL(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.Open();
  if (q.IsEmpty()) return false;
  nome = q.Fields(0).AsString();
  return true;
}

// Runs both when the customer field is left and as the first check of Ok, and also loads the
// contract for every operation but Inclusão. False means the caller must stop, which is not always
// a refusal: a deletion returns false too.
bool TFAutAbast::CodClienteExit2()
{
  // A disabled field means the customer was already accepted. Without this exit, Ok in Alteração
  // would load the contract again and overwrite what the user had just typed.
  if (!m_codCliente->isEnabled()) return true;
  QString codigo = m_codCliente->text().trimmed();
  if (!codigo.isEmpty()) {
    // The code is brought to its width of 8 and written back before the lookup, so the field, the
    // queries and the contract read later from the field all carry the same text.
    codigo = FZeroEsquerda(codigo, 8);
    m_codCliente->setText(codigo);
    QString nome;
    if (!FBuscaCliente(codigo, nome)) {
      TMessageUtil::FAlerta(QStringLiteral("Cliente não cadastrado !"));
      PCamposLimpa();
      m_codCliente->setFocus();
      return false;
    }
    m_mostraCliente->setText(nome);
  } else if (m_btOk->hasFocus()) {
    // The focus tells the two callers apart: with Ok focused a blank customer is refused, while
    // leaving the field blank opens the customer search instead.
    TMessageUtil::FAlerta(QStringLiteral("O campo cliente não pode ficar em branco !"));
    PCamposLimpa();
    return false;
  } else {
    if (!TFPesqCliente::FPesquisa()) {
      m_codCliente->setFocus();
      return false;
    }
    // The search leaves its choice in two global variables, read here straight after it returns
    // true. The chosen code is not looked up again.
    codigo = VCodClientePesq;
    m_codCliente->setText(codigo);
    m_mostraCliente->setText(VNomeClientePesq);
  }

  if (m_opcao != u"I") {
    // Every operation but Inclusão needs an existing contract. On success the list holds it and
    // m_atual is 0, which PMostraDados and PExclui below depend on.
    if (!FCarregaContratos(codigo)) {
      TMessageUtil::FAlerta(QStringLiteral("Cliente não foi autorizado !"));
      PCamposLimpa();
      m_codCliente->setFocus();
      return false;
    }
    // Everything is disabled before the data is shown; only Alteração then opens the fields again.
    PCamposNaoEnabled();
    PMostraDados();
    if (m_opcao == u"E") {
      // The deletion starts the exclusion over (or refuses it): nothing more to check.
      PExclui();
      return false;
    }
    if (m_opcao == u"A") {
      PCamposEnabled();
      // These come after PCamposEnabled so that the customer stays fixed whatever that call
      // enables: the contract is found and deleted by this code.
      m_codCliente->setEnabled(false);
      m_btIncCliente->setEnabled(false);
      m_dtAutorizacao->setFocus();
    } else if (m_opcao == u"C") {
      m_posicionado = true;
      PAplicaNivelPosicionado();
    }
  } else {
    TConsulta q(db());
    // In Inclusão the same query must find nothing, which keeps one contract per customer.
    if (FMontaSqlClienteAut(q, codigo)) {
      TMessageUtil::FAlerta(QStringLiteral("Cliente já foi autorizado !"));
      PCamposLimpa();
      m_codCliente->setFocus();
      return false;
    }
  }
  // Disabling the field also records that the check passed: the next call, usually from Ok,
  // returns true at the top without repeating the queries or the search.
  m_codCliente->setEnabled(false);
  m_mostraCliente->setEnabled(false);
  m_btIncCliente->setEnabled(false);
  return true;
}

// A disabled date passes unchecked. The blank test comes first so that an unfilled date gets its
// own message; anything else is judged by FValidaDataEdit.
bool TFAutAbast::DtAutorizacaoExit2()
{
  if (!m_dtAutorizacao->isEnabled()) return true;
  if (dataEmBrancoAutAbast(m_dtAutorizacao)) {
    TMessageUtil::FAlerta(QStringLiteral("Data da Autorização não pode ficar em branco!"));
    m_dtAutorizacao->setFocus();
    return false;
  }
  return FValidaDataEdit(m_dtAutorizacao, QStringLiteral("Data da Autorização"), false);
}

// Leaving the field and pressing Ok are judged differently: a blank term is refused only when Ok
// has the focus, so the user can move through the field and fill it in later.
bool TFAutAbast::CodPrazoExit2()
{
  const int tipo = m_tipoPgto->checkedId();
  QString prazo = m_codPrazo->text().trimmed();
  // Tested before the check for a disabled field, so the rule on advance vouchers holds even when
  // the term cannot be typed.
  if (m_ckUsaVale->isChecked() && tipo == tpaPrazo && prazo.isEmpty() && m_btOk->hasFocus()) {
    TMessageUtil::FAlerta(
      QStringLiteral("para utilizar vale adiantamento é necessário cadastrar um prazo de pagamento!"));
    m_paginas->setCurrentWidget(m_tbConfig);
    m_ckUsaVale->setFocus();
    return false;
  }
  if (!m_codPrazo->isEnabled()) return true;
  if (prazo.isEmpty()) {
    if (tipo != tpaPrazo || !m_btOk->hasFocus()) return true;
    // The page is brought forward before the focus is set, so the user sees the control to
    // correct.
    m_paginas->setCurrentWidget(m_tbPagto);
    TMessageUtil::FAlerta(QStringLiteral("Código do prazo não pode ficar em branco."));
    m_codPrazo->setFocus();
    return false;
  }
  prazo = FZeroEsquerda(prazo, 3);
  TConsulta q(db());
  q.setSQL(QStringLiteral("SELECT CODPRAZO FROM CONDPAG WHERE CODPRAZO = :PCODPRAZO"));
  q.ParamByName(QStringLiteral("PCODPRAZO")).setAsString(prazo);
  q.Open();
  if (q.IsEmpty()) {
    m_paginas->setCurrentWidget(m_tbPagto);
    TMessageUtil::FAlerta(QStringLiteral("Código do prazo não cadastrado."));
    // Code and combo are two views of the same term and change together: both cleared here, both
    // set to the normalised code when it exists.
    m_codPrazo->clear();
    m_mostraPrazo->setKeyValue({});
    m_codPrazo->setFocus();
    return false;
  }
  m_codPrazo->setText(prazo);
  m_mostraPrazo->setKeyValue(prazo);
  return true;
}

// Applies only to payment on a fixed day with the field enabled; otherwise the day is not looked
// at.
bool TFAutAbast::DiaVencExit2()
{
  if (m_tipoPgto->checkedId() != tpaDiaFixo || !m_diaVenc->isEnabled()) return true;
  // toInt gives 0 for an empty or non-numeric text, so both fall under the first refusal below.
  const int dia = m_diaVenc->text().trimmed().toInt();
  QString recusa;
  // The upper limit depends on the fortnightly box and is itself accepted: with the box ticked 15
  // passes and 16 is refused; without it 31 passes and 32 is refused.
  if (dia <= 0) recusa = QStringLiteral("O dia do vencimento tem que ser maior que zero!");
  else if (m_ckQuinzenal->isChecked() && dia > 15) recusa = QStringLiteral("O dia do vencimento tem que ser menor que quinze!");
  else if (!m_ckQuinzenal->isChecked() && dia > 31)
    recusa = QStringLiteral("O dia do vencimento tem que ser menor que trinta e um!");
  if (recusa.isEmpty()) return true;
  TMessageUtil::FInformacao(recusa);
  m_paginas->setCurrentWidget(m_tbPagto);
  m_diaVenc->setFocus();
  return false;
}

// ------------------------------------------------------------------ Ok

void TFAutAbast::BtOkClick()
{
  // The checks called by PConfirma query the database without catching errors, so this is where
  // their failures become a message.
  try {
    PConfirma();
  } catch (const EErro& e) {
    PMostraErro(e);
  }
}

void TFAutAbast::PConfirma()
{
  // The order matters: the customer check may load a whole contract into the controls, and the
  // first check that fails stops the rest, so the user sees one message at a time.
  if (!CodClienteExit2() || !DtAutorizacaoExit2() || !CodPrazoExit2() || !DiaVencExit2()) return;
  if (!FValidaGrades()) return;
  // DiaVencExit2 lets a disabled field through, so an empty or zero day can still get here; it is
  // saved as 1.
  if (m_tipoPgto->checkedId() == tpaDiaFixo && m_diaVenc->text().trimmed().toInt() == 0)
    m_diaVenc->setText(QStringLiteral("1"));
  // A voucher limit means nothing without the option that uses vouchers, so the save is held back
  // until the two agree.
  if (m_limiteVale->Value() > 0 && !m_ckUsaVale->isChecked()) {
    TMessageUtil::FInformacao(QStringLiteral("Favor marcar a opção \"Utiliza vale adiantamento\"!"));
    m_paginas->setCurrentWidget(m_tbConfig);
    m_limiteVale->setFocus();
    return;
  }
  if (m_opcao == u"I") {
    // After a failed save the window is left alone, with the typed data still there for another
    // try.
    if (!PGravaDados()) return;
    PExecutaOpcao();
  } else if (m_opcao == u"A") {
    if (!PGravaDados()) return;
    // A contract reached by consultation or search is read again and stays on display; otherwise
    // the operation starts over.
    if (m_posicionado) PMostraPosicionado();
    else PExecutaOpcao();
  } else if (m_opcao == u"E") {
    PExclui();
    m_posicionado = false;
    PExecutaOpcao();
  }
  m_paginas->setCurrentWidget(m_tbVeic);
}

// ------------------------------------------------------------------ data

bool TFAutAbast::FCarregaContratos(const QString& codCliente, const QString& dataIni, const QString& dataFim)
{
  TConsulta q(db());
  // Emptied before the query, so a search that finds nothing or fails leaves no current contract
  // (m_atual at -1) rather than the previous results.
  m_contratos.clear();
  m_atual = -1;
  if (!FMontaSqlClienteAut(q, codCliente, dataIni, dataFim)) return false;
  for (q.First(); !q.Eof(); q.Next())
    m_contratos.append({FContratoDaLinha(q), q.FieldByName(QStringLiteral("NOME")).AsString()});
  m_atual = 0;
  return true;
}

// Copies the current entry of m_contratos to the controls, or clears them when m_atual points at
// none. FContratoDigitado is its reverse, so a new contract field has to be added to both.
void TFAutAbast::PMostraDados()
{
  if (m_atual < 0 || m_atual >= m_contratos.size()) {
    PCamposLimpa();
    return;
  }
  const TContratoAbast& k = m_contratos[m_atual].contrato;
  m_codCliente->setText(k.codCliente);
  m_mostraCliente->setText(m_contratos[m_atual].nome);
  // An invalid date is shown as blank.
  m_dtAutorizacao->setText(k.dataAut.isValid() ? k.dataAut.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  m_ckExigeAut->setChecked(k.exigeAut);
  m_ckImpNotinha->setChecked(k.imprimeNotinha);
  m_ckPlacaObrig->setChecked(k.placaObrigatoria);
  m_ckExigeKM->setChecked(k.exigeKm);
  m_ckCartaFrete->setChecked(k.usaCartaFrete);
  m_ckNotinhas->setChecked(k.usaNotinhas);
  m_ckUsaVale->setChecked(k.usaVale);
  m_ckCTF->setChecked(k.usaCtf);
  m_ckSomenteCheque->setChecked(k.somenteCheque);
  if (QAbstractButton* b = m_tipoPgto->button(k.tipoPagto)) b->setChecked(true);
  m_diaVenc->setText(QString::number(k.diaVenc));
  m_carencia->setText(QString::number(k.carencia));
  m_codPrazo->setText(k.codPrazo);
  // A contract without a term gives the combo a null value, so no earlier choice stays selected.
  m_mostraPrazo->setKeyValue(k.codPrazo.isEmpty() ? QVariant() : QVariant(k.codPrazo));
  // Outside the weekly kind the weekday is 0: Sunday is shown.
  QAbstractButton* dia = m_diaSemanal->button(k.diaSemanal);
  (dia ? dia : m_diaSemanal->button(0))->setChecked(true);
  m_ckQuinzenal->setChecked(k.pagtoQuinzenal);
  m_limiteVale->setValue(k.limiteVale);
  // Called by hand because setChecked does not emit clicked; it must follow the setting of the
  // payment kind.
  RgTipoPgtoClick();
  // The grids are filled by customer code rather than from the entry in memory, so this step can
  // raise a database error.
  PPreencheGrades(k.codCliente);
}

// The current contract shown; a database failure is shown instead.
void TFAutAbast::PMostraAtual()
{
  try {
    PMostraDados();
  } catch (const EErro& e) {
    PMostraErro(e);
  }
}

// The contract on display again, as the database holds it now: controls
// disabled, Alteração and Exclusão as the level allows.
void TFAutAbast::PMostraPosicionado()
{
  // Only the current entry is refreshed, keeping its place among the search results. If the query
  // no longer finds it, the copy in memory is shown.
  if (m_atual >= 0 && m_atual < m_contratos.size()) {
    TConsulta q(db());
    if (FMontaSqlClienteAut(q, m_contratos[m_atual].contrato.codCliente))
      m_contratos[m_atual] = {FContratoDaLinha(q), q.FieldByName(QStringLiteral("NOME")).AsString()};
  }
  PCamposNaoEnabled();
  PMostraDados();
  setStatus(QStringLiteral("Consulta"));
  m_btOk->setEnabled(false);
  m_btCancelar->setEnabled(true);
  for (QPushButton* b : {m_btInc, m_btPesq, m_btLista, m_btCons}) b->setEnabled(false);
  m_btCliEmiteCF->setEnabled(true);
  PAplicaNivelPosicionado();
  // Both buttons are shown by PEscolhePesquisa, so they are enabled only for a contract that came
  // from a search; one found by Consulta has no neighbours to visit.
  m_btAnterior->setEnabled(m_btAnterior->isVisible());
  m_btProximo->setEnabled(m_btProximo->isVisible());
}

// Collects the controls without checking them: it relies on PConfirma having run the checks and
// the grid validation first.
TContratoAbast TFAutAbast::FContratoDigitado() const
{
  TContratoAbast k;
  k.codCliente = m_codCliente->text().trimmed();
  k.dataAut = QDate::fromString(m_dtAutorizacao->text(), QStringLiteral("dd/MM/yyyy"));
  k.exigeAut = m_ckExigeAut->isChecked();
  k.imprimeNotinha = m_ckImpNotinha->isChecked();
  k.placaObrigatoria = m_ckPlacaObrig->isChecked();
  k.exigeKm = m_ckExigeKM->isChecked();
  k.usaCartaFrete = m_ckCartaFrete->isChecked();
  k.usaNotinhas = m_ckNotinhas->isChecked();
  k.usaVale = m_ckUsaVale->isChecked();
  k.usaCtf = m_ckCTF->isChecked();
  k.somenteCheque = m_ckSomenteCheque->isChecked();
  k.pagtoQuinzenal = m_ckQuinzenal->isChecked();
  k.tipoPagto = m_tipoPgto->checkedId();
  k.diaVenc = m_diaVenc->text().trimmed().toInt();
  k.carencia = m_carencia->text().trimmed().toInt();
  k.codPrazo = m_codPrazo->text().trimmed();
  k.diaSemanal = m_diaSemanal->checkedId();
  k.limiteVale = m_limiteVale->Value();
  const auto numero = [](const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
  for (const QStringList& l : m_gridPlacas->linhasPreenchidas()) k.placas.append({l[0].trimmed(), l[1]});
  // Column 1 is skipped in both product grids; the code comes from column 0 and the figures start
  // at column 2.
  for (const QStringList& l : m_gridProd->linhasPreenchidas())
    k.precos.append({l[0].trimmed(), numero(l[2]), numero(l[3]), numero(l[4])});
  // The constant 0 fills the first figure of the record, for which this grid has no column;
  // columns 2 and 3 go to the other two.
  for (const QStringList& l : m_gridProdLib->linhasPreenchidas())
    k.autorizados.append({l[0].trimmed(), 0, numero(l[2]), numero(l[3])});
  return k;
}

bool TFAutAbast::PGravaDados()
{
  const TContratoAbast k = FContratoDigitado();
  try {
    PGravaContratoAbast(db(), k, m_opcao == u"I");
  } catch (const EErro& e) {
    PMostraErro(e);
    return false;
  }
  // Set only after the save succeeded, so a failure keeps the code of the last contract really
  // saved.
  m_codGravado = k.codCliente;
  return true;
}

// Deletes the current contract after confirmation. A refusal or a database failure goes on to the
// same ending as a success, with the list unchanged.
void TFAutAbast::PExclui()
{
  if (m_atual < 0 || m_atual >= m_contratos.size()) {
    TMessageUtil::FAlerta(kSemContratoAbast);
    return;
  }
  if (TMessageUtil::FConfirmacao(QStringLiteral("Confirma Exclusão da Autorização do Cliente ?"))) {
    try {
      PExcluiContratoAbast(db(), m_contratos[m_atual].contrato.codCliente);
      // Removed from memory only after the database accepted the deletion. The index then points
      // at the next contract, or steps back at the end: deleting index 2 of 3 leaves m_atual at 1,
      // and deleting the only one leaves -1.
      m_contratos.removeAt(m_atual);
      if (m_atual >= m_contratos.size()) m_atual = int(m_contratos.size()) - 1;
    } catch (const EErro& e) {
      PMostraErro(e);
    }
  }
  // During a consultation or search the window moves on to the contract now current; with none
  // left, or outside those, the operation starts over.
  if (m_posicionado && m_atual >= 0) {
    PMostraPosicionado();
    return;
  }
  m_posicionado = false;
  PExecutaOpcao();
}

// ------------------------------------------------------------------ search

void TFAutAbast::BtPesqClick()
{
  // A cancelled period leaves the window and the loaded contracts as they were.
  if (!TFDigitaData::FDigitaPeriodo()) return;
  try {
    if (!FCarregaContratos(QString(), DataInicialPeriodo, DataFinalPeriodo)) {
      TMessageUtil::FAlerta(QStringLiteral("Não há nenhum cliente autorizado!"));
      return;
    }
  } catch (const EErro& e) {
    PMostraErro(e);
    return;
  }
  PCamposNaoEnabled();
  setStatus(QStringLiteral("Pesquisa"));
  m_gridPesquisa->setRowCount(0);
  // Row n of the grid is contract n of m_contratos, and PEscolhePesquisa uses the row number as
  // the index. Sorting or filtering the grid alone would open the wrong contract.
  for (const TLinhaContratoAbast& l : m_contratos) {
    const int linha = m_gridPesquisa->rowCount();
    m_gridPesquisa->insertRow(linha);
    m_gridPesquisa->setItem(linha, 0, new QTableWidgetItem(l.contrato.codCliente));
    m_gridPesquisa->setItem(linha, 1, new QTableWidgetItem(l.nome));
    m_gridPesquisa->setItem(linha, 2, new QTableWidgetItem(l.contrato.dataAut.toString(QStringLiteral("dd/MM/yyyy"))));
  }
  m_pilha->setCurrentWidget(m_gridPesquisa);
  for (QPushButton* b : {m_btInc, m_btCons, m_btPesq, m_btAlt, m_btExc, m_btLista, m_btSair, m_btCancelar, m_btOk})
    b->hide();
  m_btVoltar->show();
  m_posicionado = true;
  m_gridPesquisa->setCurrentCell(0, 0);
  m_gridPesquisa->setFocus();
}

void TFAutAbast::PEscolhePesquisa()
{
  const int linha = m_gridPesquisa->currentRow();
  // currentRow is -1 when no cell is current, so nothing is opened then.
  if (linha < 0 || linha >= m_contratos.size()) return;
  m_atual = linha;
  setStatus(QStringLiteral("Consulta"));
  PCamposNaoEnabled();
  PMostraAtual();
  // Brings back the buttons that BtPesqClick hid while the results were listed; which of them may
  // be used is decided just below.
  for (QPushButton* b : {m_btInc, m_btCons, m_btPesq, m_btAlt, m_btExc, m_btLista, m_btSair, m_btCancelar, m_btOk})
    b->show();
  m_pilha->setCurrentIndex(0);
  m_btVoltar->hide();
  m_btOk->setEnabled(false);
  m_btCancelar->setEnabled(true);
  for (QPushButton* b : {m_btInc, m_btPesq, m_btLista, m_btCons}) b->setEnabled(false);
  PAplicaNivelPosicionado();
  m_btCliEmiteCF->setEnabled(true);
  m_opcao = QStringLiteral("P");
  m_posicionado = true;
  // Shown as well as enabled: PMostraPosicionado later tests their visibility to know that there
  // is a list to move through.
  for (QPushButton* b : {m_btAnterior, m_btProximo}) {
    b->setEnabled(true);
    b->show();
  }
  m_btProximo->setFocus();
}

void TFAutAbast::BtAnteriorClick()
{
  // Checked first because the wrap below would otherwise leave the index at -1 in an empty list.
  if (m_contratos.isEmpty()) {
    TMessageUtil::FAlerta(kSemContratoAbast);
    return;
  }
  // Wraps to the last contract with a beep: with three loaded, going back from index 0 gives -1
  // and then 2. With a single contract it beeps and shows the same one.
  if (--m_atual < 0) {
    m_atual = int(m_contratos.size()) - 1;
    QApplication::beep();
  }
  PMostraAtual();
}

void TFAutAbast::BtProximoClick()
{
  if (m_contratos.isEmpty()) {
    TMessageUtil::FAlerta(kSemContratoAbast);
    return;
  }
  // The same wrap forwards: with three loaded, index 2 becomes 3 and then 0.
  if (++m_atual >= m_contratos.size()) {
    m_atual = 0;
    QApplication::beep();
  }
  PMostraAtual();
}

// Leaves the search: the normal buttons and the form page return, Anterior and Próximo go away,
// and m_posicionado is dropped before the fields are cleared and the operations offered again.
void TFAutAbast::BtVoltarClick()
{
  for (QPushButton* b : {m_btInc, m_btCons, m_btPesq, m_btAlt, m_btExc, m_btLista, m_btSair, m_btCancelar, m_btOk})
    b->show();
  m_pilha->setCurrentIndex(0);
  m_btVoltar->hide();
  for (QPushButton* b : {m_btAnterior, m_btProximo}) {
    b->setEnabled(false);
    b->hide();
  }
  m_posicionado = false;
  PCamposLimpa();
  PCamposNaoEnabled();
  HabilitaOpcao();
}

// ------------------------------------------------------------------ other windows

void TFAutAbast::BtIncClienteClick()
{
  // Lives until the end of the method, so the wait cursor covers the opening of the window and is
  // also released on an error.
  TCursorEspera espera;
  try {
    TCatalogoJanelas::abrir(QStringLiteral("FCadClie"));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFAutAbast::BtIncPrazoClick()
{
  TCursorEspera espera;
  try {
    TCatalogoJanelas::abrir(QStringLiteral("CadCdPra"));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFAutAbast::BtCliEmiteCFClick() { TFConsClieEmiteCF::PMostra(); }

// ------------------------------------------------------------------ list

void TFAutAbast::BtListaClick()
{
  if (!TFDigitaData::FDigitaPeriodo()) return;
  // Copied from the globals at once, so the list keeps the period typed here whatever happens to
  // them while the print window is open.
  const QString inicio = DataInicialPeriodo, fim = DataFinalPeriodo;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(objectName());
  tela->ShowModal();
  // "C" leaves without printing, "V" turns the preview on, and any other choice prints without it.
  if (OpcaoImpressao == u"C") return;
  m_motor->SetPreview(OpcaoImpressao == u"V");
  try {
    PImprimeContratosAbast(m_motor, db(), inicio, fim);
  } catch (const EErro& e) {
    PMostraErro(e);
  }
  // Reached after a printing error too, so the window comes back to the front either way.
  show();
  raise();
}

// Picks the check by the control being left; true lets the focus move on. Controls without a check
// here pass, and a database failure counts as a refusal after its message.
bool TFAutAbast::FSaidaCampo(QWidget* saindo)
{
  try {
    if (saindo == m_codCliente) return CodClienteExit2();
    if (saindo == m_dtAutorizacao) return DtAutorizacaoExit2();
    if (saindo == m_codPrazo || saindo == m_mostraPrazo) return CodPrazoExit2();
    if (saindo == m_diaVenc) return DiaVencExit2();
  } catch (const EErro& e) {
    PMostraErro(e);
    return false;
  }
  return true;
}

bool PImprimeContratosAbast(TPrintFast* motor, TConexaoBanco* conexao, const QString& dataIni, const QString& dataFim)
{
  TConsulta q(conexao);
  // The query comes before the printer setup, so an empty period is reported without setting up a
  // print job.
  if (!FMontaSqlClienteAut(q, QString(), dataIni, dataFim)) {
    TMessageUtil::FAlerta(kSemContratoAbast);
    return false;
  }
  THeaderData& h = motor->HeaderData;
  h.Title1 = QStringLiteral("Relatorio de Autorizacao de Abastecimento");
  h.Title2 = QStringLiteral("Periodo de ") + dataIni + QStringLiteral(" a ") + dataFim;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  motor->PageWidth = 100;
  if (!FConfiguraImpressao(motor, QStringLiteral("FAutAbast"))) return false;
  // A reprint sends the earlier output again and returns without walking the rows just queried.
  if (motor->Reprint()) {
    motor->ReprintFile();
    return true;
  }
  const QString igual = FReplica(QStringLiteral("="), motor->PageWidth);
  const QString traco = FReplica(QStringLiteral("-"), motor->PageWidth);
  QString anterior;
  bool primeiro = true;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString codigo = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    // The heading is printed when the customer changes. The flag is needed for the first row,
    // since an empty code would compare equal to the initial empty anterior.
    if (primeiro || codigo != anterior) {
      // The heading is one printed line in two pieces: the first, at position 0, leaves the line
      // open and the second, at 70, ends it. The plates below use the same pairing at 0 and 20.
      motor->PrintText({}, QStringLiteral("CLIENTE: ") + codigo + QStringLiteral(" - ") +
                             q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                       0, false);
      motor->PrintText({}, QStringLiteral("DATA AUT.: ") +
                             q.FieldByName(QStringLiteral("DATAAUT")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                       70, true);
    }
    primeiro = false;
    anterior = codigo;
    // The vehicles are not in the main query, so they are read separately for each row.
    const QList<TPlacaAbast> placas = FPlacasAbast(conexao, codigo);
    motor->PrintText({}, igual, 0, true);
    if (placas.isEmpty()) {
      motor->PrintText({}, QStringLiteral("SEM PLACAS CADASTRADAS"), 0, true);
      motor->PrintText({}, igual, 0, true);
    } else {
      motor->PrintText({}, QStringLiteral("PLACA"), 0, false);
      motor->PrintText({}, QStringLiteral("VEICULO"), 20, true);
      motor->PrintText({}, igual, 0, true);
      for (const TPlacaAbast& p : placas) {
        motor->PrintText({}, p.placa, 0, false);
        motor->PrintText({}, p.veiculo, 20, true);
      }
    }
    motor->PrintText({}, traco, 0, true);
    motor->PrintText({}, QString(), 0, true);
  }
  motor->NewPage();
  motor->EndDoc();
  return true;
}
