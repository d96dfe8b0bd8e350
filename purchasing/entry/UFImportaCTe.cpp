// "Importa CT-e (Conhecimento de Transporte Eletrônico)".
#include "purchasing/entry/UFImportaCTe.h"
#include "ui_UFImportaCTe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/datas/UDatas.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "purchasing/entry/UCFOPImportaCTe.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFParcelasPagarMateriais.h"
#include "purchasing/entry/UIcmsImportaCTe.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLayout>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace importactejanela {

// The transaction id of the window's connection rolled back on a failure.
constexpr int kTransacaoImportaCTe = 1;

// Reads a whole number out of the CT-e text: " 3 " gives 3, while an empty text, "3.0" or "abc"
// throws EConversao naming the field. PPreencheEntrada relies on that throw to stop the transfer
// instead of writing a zero.
int inteiroDoXml(const QString& texto, const char* campo)
{
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  if (!ok)
    throw EConversao(QString::fromUtf8("O valor \"%1\" do campo %2 do XML não é um número inteiro válido.")
                       .arg(texto.trimmed(), QLatin1String(campo)));
  return v;
}

// "yyyy-mm-dd..." as "dd/mm/yyyy"; empty for a shorter text.
QString dataDoXml(const QString& texto)
{
  const QString t = texto.trimmed();
  if (t.size() < 10) return {};
  return t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4);
}

bool vencimentoVazio(const QString& v) { return v.trimmed().isEmpty() || v == u"  /  /    "; }

// Expects exactly day, month and year with slashes; a blank text or an impossible day gives an
// invalid QDate, not an error, so a caller that compares dates has to test isValid first, as
// FValidaDataEntrada does.
QDate dataDaTela(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

} // namespace importactejanela

using namespace importactejanela;

// Fills what depends on the CT-e and on the operation type; supplier, CFOP, emission date and CST
// wait for FormShow, which may have to talk to the user. The connection and the reader are kept as
// plain pointers, so both must outlive the window. An unreadable total leaves the constructor by
// exception, caught in FExecutaImportaCTe.
TFImportaCTe::TFImportaCTe(const entmat::TDadosImportaCTe& dados, TFEntMat* entrada, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFImportaCTe>()), m_cn(dados.conexao), m_leitor(dados.leitor),
    m_entrada(entrada), m_numeroNota(dados.numeroProposto)
{
  ui->setupUi(this);
  setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint) & ~Qt::WindowContextHelpButtonHint);
  // Not resizable: the window keeps the size of its contents.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  ui->TotalNf->setDecimals(2);
  ui->TotalNf->setShowSeparator(true);
  // Up to four digits or blanks, optionally a slash and up to four more: "1353/2353" can be typed,
  // a fifth digit before the slash cannot. The pattern holds back typing only; a text set by the
  // program is not filtered, so FValidaCFOP still has to judge the value.
  ui->CCFOP->setValidator(
    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,4}(/[0-9 ]{0,4})?")), ui->CCFOP));
  ui->ContaCxa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), ui->ContaCxa));
  ui->CSTIcms->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), ui->CSTIcms));

  const TClassImportaCTe& l = *m_leitor;
  ui->NumeroNf->setText(l.FIdeNCT().toUpper());
  // A total that cannot be read stops the window here.
  if (!l.FVPrestVTPrest().trimmed().isEmpty()) ui->TotalNf->setValue(icmscte::FDecimalDoXml(l.FVPrestVTPrest(), "vTPrest"));
  ui->CodOper->setText(dados.codOper);
  ui->MostraOperacao->setText(dados.descricaoOperacao);

  // The columns are read by position, so one added to or taken out of the Select shifts the
  // indexes below. With no row for the operation the four members stay empty, which later counts
  // as "does not generate payables" and as a cash account open to typing.
  TConsulta op(m_cn);
  op.setSQL(QStringLiteral("Select GeraPagar, NOP, NOP2, InfContaCxa, IntCxa From CdOperc Where CodOper = :PCodOper"));
  op.ParamByName(QStringLiteral("PCodOper")).setAsString(dados.codOper);
  op.Open();
  if (!op.IsEmpty()) {
    m_geraPagar = op.Fields(0).AsString().trimmed();
    m_nop = op.Fields(1).AsString();
    m_nop2 = op.Fields(2).AsString();
    m_intCxa = op.Fields(4).AsString().trimmed();
  }

  // The lists of terms and debit cash accounts.
  auto carrega = [this](TComboLookup* lista, const QString& sql) {
    // The first column becomes the key and the second the text shown, both trimmed so that a
    // padded database code still matches what is typed. The null key at the end leaves the list
    // without a choice.
    TConsulta q(m_cn);
    q.setSQL(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) lista->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
    lista->setKeyValue(QVariant());
  };
  carrega(ui->MostraPrazo, QStringLiteral("Select CodPrazo, Descricao From CondPag Order By Descricao"));
  // Same two conditions as FValidaContaCxa, seven characters and DC = 'D'; if one changes, the
  // other must too, or the list would offer accounts that the check refuses.
  carrega(ui->MostraContaCxa, QStringLiteral("Select ContaCx, Descricao || ';' || ContaCx From PContas "
                                             "Where Char_Length(ContaCx) = 7 And DC = 'D' Order By Descricao"));

  // The list follows every change of the term code, the first one included.
  connect(ui->CodPrazo, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Has no focus test, unlike the cash account below, because the code is also changed by the
    // program: the "000" set further down and the code rewritten by FValidaPrazo must move the
    // list as well. That is why the connection is made before those lines.
    const QString c = t.trimmed();
    ui->MostraPrazo->setKeyValue(c.isEmpty() ? QVariant() : QVariant(c));
  });
  // The instalments as the operation type says.
  m_sessao.PLimpaParcelasCTe();
  // With payables to generate, the duplicates of the CT-e rule: when it brings some they fill the
  // slots and the term is locked; when it brings none the term can be typed. The slots were
  // emptied just before, so the second case starts without instalments.
  const bool semDup = l.FQtdeDup() == 0;
  if (m_geraPagar == u"S") {
    ui->CodPrazo->clear();
    ui->CodPrazo->setEnabled(semDup);
    ui->MostraPrazo->setEnabled(semDup);
    ui->BtParcelas->setEnabled(true);
    if (!semDup) m_sessao.ParcelasCTe = parcelascte::FCarregaParcelasCTe(l, parcelascte::FTipoDocPadrao(m_cn));
  } else {
    // Without payables the term gets a fixed code and the instalments button is closed. This state
    // lasts until PHabilitaParcelas works the three controls out again at the end of FormShow.
    ui->CodPrazo->setText(QStringLiteral("000"));
    ui->CodPrazo->setEnabled(true);
    ui->MostraPrazo->setEnabled(true);
    ui->BtParcelas->setEnabled(false);
  }
  ui->Dt_Entrada->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

  connect(ui->BtOk, &QPushButton::clicked, this, &TFImportaCTe::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFImportaCTe::BtCancelarClick);
  connect(ui->BtParcelas, &QPushButton::clicked, this, &TFImportaCTe::BtParcelasClick);
  connect(ui->MostraPrazo, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (ui->MostraPrazo->hasFocus()) ui->CodPrazo->setText(ui->MostraPrazo->KeyValue().toString());
  });
  // Follows the edit only while the user is in it. A choice in the list writes this edit too, but
  // then the list has the focus, and the test keeps that text from being sent back to the list.
  connect(ui->ContaCxa, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!ui->ContaCxa->hasFocus()) return;
    ui->MostraContaCxa->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()));
  });
  connect(ui->MostraContaCxa, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (ui->MostraContaCxa->hasFocus()) ui->ContaCxa->setText(ui->MostraContaCxa->KeyValue().toString());
  });
  // The filter on each child is what brings Enter, Esc, Up and F12 to FTecla before the focused
  // control uses them. It reaches just the widgets that exist now; a control created later needs
  // its own installEventFilter.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // The keys pressed in the dropped-down cash account list, and its closing.
  QAbstractItemView* lista = ui->MostraContaCxa->view();
  lista->installEventFilter(this);
  lista->parentWidget()->installEventFilter(this);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TFImportaCTe::~TFImportaCTe() = default;

// Null when no line edit has that name, so a caller passing a free name must test the result.
QLineEdit* TFImportaCTe::edit(const char* nome) const { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }
TNumEdit* TFImportaCTe::TotalNf() const { return ui->TotalNf; }
TComboLookup* TFImportaCTe::MostraContaCxa() const { return ui->MostraContaCxa; }
TComboLookup* TFImportaCTe::MostraPrazo() const { return ui->MostraPrazo; }
QPushButton* TFImportaCTe::BtOk() const { return ui->BtOk; }
QPushButton* TFImportaCTe::BtCancelar() const { return ui->BtCancelar; }
QPushButton* TFImportaCTe::BtParcelas() const { return ui->BtParcelas; }

void TFImportaCTe::PFoca(QWidget* w)
{
  // A disabled control cannot take the focus, and the payment and cash account fields are disabled
  // in several states; the focus then stays where it is.
  if (w && w->isEnabled()) w->setFocus();
}

// ---------------------------------------------------------------- showing

void TFImportaCTe::FormShow()
{
  m_aborta = false;
  const TClassImportaCTe& l = *m_leitor;
  // Created on the first showing and kept in the session, so a repeated FormShow goes on with the
  // same object.
  if (!m_sessao.Codigos)
    m_sessao.Codigos = std::make_unique<emitentecte::TEmitenteCTe>(m_cn, TServicosJanelas::FFilialLogada());
  emitentecte::TFornecedorEmitente fornecedor;
  switch (m_sessao.Codigos->PPassoFornecedor(l, fornecedor)) {
  case emitentecte::TPassoFornecedor::Pronto: break;
  case emitentecte::TPassoFornecedor::Recusado:
    // The user declined the registration: the import is abandoned.
    m_aborta = true;
    // The window is not closed here, as it is not on the screen yet; showEvent sees m_aborta and
    // does it.
    return;
  // No CNPJ, or a failure already told: the window stays with what it has.
  case emitentecte::TPassoFornecedor::SemCnpj:
  // m_aborta stays false, so the window remains open, but the rest of the method is skipped: CFOP,
  // emission date and CST are not filled, and the payment controls keep the state the constructor
  // gave them.
  case emitentecte::TPassoFornecedor::Falha: return;
  }
  ui->CodFornec->setText(fornecedor.codigo);
  ui->MostraFornec->setText(fornecedor.nome);
  m_ufFornecedor = fornecedor.estado;

  // Uses the NOP values read in the constructor and may raise m_aborta, hence the test right after
  // it: an import being abandoned fills nothing more.
  PCFOPDaExibicao();
  if (m_aborta) return;
  ui->Dt_Emissao->setText(dataDoXml(l.FIdeDhEmi()));
  ui->CSTIcms->setText(icmscte::FCSTDoCTe(l));
  // Only "1" leaves the two controls as they are; an empty value, as when the operation was not
  // found, enables them.
  if (m_intCxa != u"1") {
    ui->ContaCxa->setEnabled(true);
    ui->MostraContaCxa->setEnabled(true);
  }
  // Comes last because it replaces the enabling done by the constructor with the one that follows
  // from the first slot and the term now on the screen.
  PHabilitaParcelas();
}

// Shows the messages in the order they were given and writes the CFOP even when the import is to
// be abandoned. m_aborta is raised here but not lowered; FormShow does that at its start.
void TFImportaCTe::PCFOPDaExibicao()
{
  const cfopcte::TCFOPExibicao r = cfopcte::FCFOPDaExibicao(m_leitor->FIdeCFOP(), m_nop, m_nop2);
  for (const cfopcte::TMensagemCFOP& m : r.mensagens) {
    if (m.alerta) TMessageUtil::FAlerta(m.texto);
    else TMessageUtil::FInformacao(m.texto);
  }
  ui->CCFOP->setText(r.ccfop);
  if (r.aborta) m_aborta = true;
}

void TFImportaCTe::showEvent(QShowEvent* evento)
{
  // FormShow runs before the window is executed, so this is the first moment an abandoned import
  // can be closed. The timer belongs to the window and dies with it, and the flag is tested again
  // when it fires.
  QDialog::showEvent(evento);
  // An abandoned import closes itself once it has been seen.
  if (m_aborta)
    QTimer::singleShot(100, this, [this] {
      // Plain reject, not BtCancelarClick: the cancel button also clears the number in the entry
      // window, which an abandoned import must leave alone.
      if (m_aborta) reject();
    });
}

// ---------------------------------------------------------------- checks

bool TFImportaCTe::FValidaCFOP()
{
  // FRecusaCFOP answers with the message of the refusal, empty when the code is accepted, and
  // tells through `limpa` whether the refused text is to be erased or left for correction.
  bool limpa = false;
  const QString m = cfopcte::FRecusaCFOP(m_cn, ui->CCFOP->text(), limpa);
  if (m.isEmpty()) return true;
  TMessageUtil::FAlerta(m);
  if (limpa) ui->CCFOP->clear();
  PFoca(ui->CCFOP);
  return false;
}

// The stricter check, used on OK; Enter in the field runs FValidaCFOP alone. Only the CFOP itself
// can refuse: a disagreement with the states of branch and supplier gives a warning and still
// returns true. A branch that is not found goes into the comparison as an empty state.
bool TFImportaCTe::FValidaCFOPUF()
{
  if (!FValidaCFOP()) return false;
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select Estado From Filiais Where CodEmpresa = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
  q.Open();
  const QString ufFilial = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  if (const QString aviso = cfopcte::FAvisoCFOPUF(ufFilial, m_ufFornecedor, ui->CCFOP->text()); !aviso.isEmpty())
    TMessageUtil::FAlerta(aviso);
  return true;
}

bool TFImportaCTe::FValidaContaCxa()
{
  const QString conta = ui->ContaCxa->text().trimmed();
  // The cash account is optional: an empty field passes without a query.
  if (conta.isEmpty()) return true;
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select First 1 ContaCx From PContas Where ContaCx = :PConta And DC = 'D'"));
  q.ParamByName(QStringLiteral("PConta")).setAsString(conta);
  q.Open();
  // Both conditions are needed: a registered debit account of five characters is found by the
  // query and still refused, since the list holds only those of seven. The key is set by hand
  // because the edit moves the list only while it has the focus.
  if (!q.IsEmpty() && conta.size() == 7) {
    ui->MostraContaCxa->setKeyValue(conta);
    return true;
  }
  TMessageUtil::FAlerta(QString::fromUtf8("Conta caixa não cadastrada."));
  ui->ContaCxa->clear();
  PFoca(ui->ContaCxa);
  return false;
}

bool TFImportaCTe::FValidaDataEntrada()
{
  try {
    // A refusal here returns at once, without the message and the clearing below.
    if (!FValidaDataEdit(ui->Dt_Entrada, QStringLiteral("Data de entrada"), false)) return false;
    const QDate entrada = dataDaTela(ui->Dt_Entrada->text());
    const QDate emissao = dataDaTela(ui->Dt_Emissao->text());
    // Thrown to be caught a few lines down, so that an impossible date ends in the same message
    // and clearing as any other EErro raised in this block.
    if (!entrada.isValid()) throw EConversao(QStringLiteral("data"));
    QString recusa;
    // Both limits are inclusive: an entry on the day of emission passes, and so does one dated
    // today. Without a readable emission date, as when FormShow stopped early, the first
    // comparison is skipped and only the second applies.
    if (emissao.isValid() && emissao > entrada)
      recusa = QString::fromUtf8("Data de entrada não pode ser menor que data de emissão!");
    else if (entrada > QDate::currentDate())
      recusa = QString::fromUtf8("Data de entrada não pode ser maior que data atual!");
    if (recusa.isEmpty()) return true;
    TMessageUtil::FAlerta(recusa);
  } catch (const EErro&) {
    TMessageUtil::FInformacao(QString::fromUtf8("Data de entrada inválida."));
  }
  ui->Dt_Entrada->clear();
  PFoca(ui->Dt_Entrada);
  return false;
}

bool TFImportaCTe::FValidaCSTIcms()
{
  // isVisibleTo asks whether the field would show with the window, so the answer is right even
  // before the window is on the screen; isVisible would be false then and skip the check.
  if (!ui->CSTIcms->isVisibleTo(this)) return true;
  const cfopcte::TCSTConferido r = cfopcte::FConfereCSTIcms(m_cn, ui->CSTIcms->text());
  // The code goes back to the field as the check returned it, before the refusal is looked at, so
  // the user corrects the same text that was judged.
  ui->CSTIcms->setText(r.cst);
  if (r.recusa.isEmpty()) return true;
  TMessageUtil::FInformacao(r.recusa);
  PFoca(ui->CSTIcms);
  return false;
}

// Writing the returned code back also moves the list, through the textChanged connection. The key
// is set again for a code whose text did not change, since setText with an equal text emits
// nothing.
bool TFImportaCTe::FValidaPrazo()
{
  const parcelascte::TPrazoConferido r = parcelascte::FConferePrazo(m_cn, ui->CodPrazo->text());
  ui->CodPrazo->setText(r.codigo);
  if (r.recusa.isEmpty()) {
    if (!r.codigo.isEmpty()) ui->MostraPrazo->setKeyValue(r.codigo);
    return true;
  }
  TMessageUtil::FAlerta(r.recusa);
  PFoca(ui->CodPrazo);
  return false;
}

// The first slot's value and the term together decide which of the two ways of paying stays open.
// Whatever changes either must call this afterwards, as the showing, the instalments dialog and
// leaving the term do.
void TFImportaCTe::PHabilitaParcelas()
{
  const parcelascte::THabilitaParcelas h =
    parcelascte::FHabilitaParcelas(m_sessao.ParcelasCTe[0].valor, ui->CodPrazo->text().trimmed());
  ui->BtParcelas->setEnabled(h.btParcelas);
  ui->CodPrazo->setEnabled(h.codPrazo);
  ui->MostraPrazo->setEnabled(h.mostraPrazo);
}

// Goes from what the user can correct to what he cannot: CFOP, then instalments against term and
// total, and last the model, which comes from the CT-e and therefore gets a message but no focus.
// The first refusal ends the check.
bool TFImportaCTe::FValidaDados()
{
  if (!FValidaCFOPUF()) return false;
  const parcelascte::TConfereParcelas p =
    parcelascte::FConfereParcelas(m_geraPagar == u"S", m_leitor->FQtdeDup(), m_sessao.ParcelasCTe,
                                  ui->CodPrazo->text(), ui->TotalNf->Value());
  if (!p.recusa.isEmpty()) {
    if (p.focaPrazo) TMessageUtil::FAlerta(p.recusa);
    else TMessageUtil::FInformacao(p.recusa);
    if (p.focaPrazo) PFoca(ui->CodPrazo);
    return false;
  }
  if (const QString m = cfopcte::FRecusaModeloNF(m_cn, m_leitor->FIdeMod()); !m.isEmpty()) {
    TMessageUtil::FAlerta(m);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- buttons

void TFImportaCTe::BtParcelasClick()
{
  // The slot is public and can be called without a click, so the button's state is tested here
  // too.
  if (!ui->BtParcelas->isEnabled()) return;
  // Term and typed instalments exclude each other: PPreencheEntrada hands the slots over only when
  // the term is empty, so instalments typed beside a term would be lost.
  if (!ui->CodPrazo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(parcelascte::FMensagemParcelasAvulsas());
    PFoca(ui->CodPrazo);
    return;
  }
  // The dialog edits a copy; the slots change only on its OK.
  entmat::TParcelasEntMat p;
  for (int i = 0; i < parcelascte::kParcelasCTe; ++i) {
    p.Venc[i] = m_sessao.ParcelasCTe[i].vencimento;
    p.Vlr[i] = m_sessao.ParcelasCTe[i].valor;
    p.TipoDocto[i] = m_sessao.ParcelasCTe[i].tipoDoc;
  }
  // The empty braces pass no clearing callback, which the dialog tests before calling.
  if (FInformaParcelasEntMat(this, 1, p, dataDaTela(ui->Dt_Emissao->text()), {}, m_cn))
    for (int i = 0; i < parcelascte::kParcelasCTe; ++i)
      m_sessao.ParcelasCTe[i] = {p.Venc[i], p.Vlr[i], p.TipoDocto[i]};
  // Needed after OK, as the first value may have appeared or gone; after a cancel the slots are
  // unchanged and it only repeats the current state.
  PHabilitaParcelas();
}

void TFImportaCTe::BtCancelarClick()
{
  // The pointer becomes null by itself if the entry window was destroyed, hence the test.
  if (m_entrada) m_entrada->edit(QStringLiteral("NumeroNf"))->clear();
  reject();
}

void TFImportaCTe::BtOkClick()
{
  // Only an explicit "Sim" goes on with a zero total; any other answer returns to the window
  // before a single check has run.
  if (ui->TotalNf->Value() == 0 &&
      TMessageUtil::FPergunta(TTipoMensagem::Informacao, TBotoesMensagem::SimNao, QStringLiteral("Informação"),
                              QString::fromUtf8("Foi identificado que o valor total da nota fiscal está zerado "
                                                "(0,00).\rDeseja continuar com o lançamento desta nota fiscal?"),
                              TRespostaMensagem::Sim) != TRespostaMensagem::Sim)
    return;
  try {
    // Stops at the first refusal, so the user sees one message and one focused field at a time.
    // Nothing has been written to the entry yet; an EErro raised inside a check is shown and
    // leaves the window open as well.
    if (!FValidaDataEntrada() || !FValidaContaCxa() || !FValidaDados() || !FValidaCSTIcms()) return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  if (!m_entrada) return;
  // The entry's OK gives no result to test, so its state is the answer: "I" or "A" before the call
  // means it can receive the data, and still "I" or "A" afterwards means it did not record.
  const auto emEdicao = [this] { return m_entrada->estado().Opcao == u"I" || m_entrada->estado().Opcao == u"A"; };
  QString motivo;
  {
    // The inner block ends the wait cursor's object before the failure message further down is
    // shown.
    TCursorEspera espera;
    try {
      if (!emEdicao()) throw EErro(QString::fromUtf8("A entrada de notas não está em inclusão."));
      PPreencheEntrada();
      m_entrada->BtOkClick();
      // The entry tells its own refusals; still being edited it stored nothing.
      if (emEdicao()) motivo = QString::fromUtf8("A entrada da nota não foi gravada.");
    } catch (const EErro& e) {
      motivo = e.mensagem();
    }
  }
  if (!motivo.isEmpty()) {
    // The rollback has its own try so that a failure in it cannot hide the reason being reported.
    // The entry is cancelled after the message because its header may be half filled; this window
    // stays open with m_importado still empty.
    try {
      PCancelaTransacaoConexao(m_cn, kTransacaoImportaCTe);
    } catch (const EErro&) {
      // Nothing was open on it.
    }
    TMessageUtil::FInformacao(QString::fromUtf8("Erro ao realizar a importação do CT-e.\rMotivo: ") + motivo);
    m_entrada->BtCancelarClick();
    return;
  }
  // The number proposed when the window was opened, the same one written to the entry, and not the
  // CT-e's own number shown in NumeroNf. This is the only assignment, so an empty value tells the
  // caller that nothing was recorded.
  m_importado = m_numeroNota;
  accept();
}

// ---------------------------------------------------------------- transfer

void TFImportaCTe::PPreencheEntrada()
{
  // Writes straight into the entry's controls and state, with no undo: a value that throws halfway
  // leaves the earlier fields written, and BtOkClick then cancels the entry.
  TFEntMat& e = *m_entrada;
  const TClassImportaCTe& l = *m_leitor;
  // A name the entry does not have is skipped in silence, so a control renamed there stops being
  // filled without any error here.
  auto poe = [&e](const char* nome, const QString& valor) {
    if (QLineEdit* w = e.edit(QString::fromLatin1(nome))) w->setText(valor);
  };
  poe("NumeroNf", m_numeroNota);
  poe("CodFornec", ui->CodFornec->text());
  poe("MostraFornec", ui->MostraFornec->text());
  poe("CCFOP", ui->CCFOP->text());
  poe("Especie", QStringLiteral("CTE"));
  poe("Serie", l.FIdeSerie());
  poe("ModeloNF", l.FIdeMod());
  // The number in the XML is used directly as the position in the list: "3" selects the fourth
  // item. The order of the items in the entry window must therefore follow the codes of the CT-e.
  if (auto* tomador = qobject_cast<QComboBox*>(e.campo(QStringLiteral("cmbTomadorServico"))))
    tomador->setCurrentIndex(inteiroDoXml(l.FTomador(), "toma"));
  const struct {
    bool origem;
    QString uf, municipio;
    const char *campoUf, *campoCidade;
  } lados[] = {{true, l.FIdeUFIni(), l.FIdeCMunIni(), "edtUFOrigemCTe", "edtCodCidadeOrigemCTe"},
               {false, l.FIdeUFFim(), l.FIdeCMunFim(), "edtUFDestinoCTe", "edtCodCidadeDestinoCTe"}};
  // For each end of the journey the state goes in first, then the cities of that state are opened,
  // then the city code is set. An end without a municipality is left untouched, its state
  // included.
  for (const auto& lado : lados) {
    if (lado.municipio.trimmed().isEmpty()) continue;
    poe(lado.campoUf, lado.uf.trimmed());
    e.PAbreCidadesCTe(lado.uf.trimmed(), lado.origem);
    poe(lado.campoCidade, emitentecte::FCodCidadeIBGE(m_cn, lado.municipio.trimmed()));
  }
  poe("ChavedeAcesso", l.FProtChCTe());
  poe("Dt_Emissao", ui->Dt_Emissao->text());
  poe("Dt_Entrada", ui->Dt_Entrada->text());
  poe("CodPrazo", ui->CodPrazo->text());
  poe("CstPisCab", QStringLiteral("99"));
  poe("CstCofinsCab", QStringLiteral("99"));
  poe("CSTIcms", ui->CSTIcms->text());

  const icmscte::TIcmsCTe icms = icmscte::FIcmsDoCTe(l);
  auto valor = [&e](const char* nome, const std::optional<double>& v) {
    // Writes only when the control exists and the CT-e gave the value: a given 0 overwrites the
    // field, an absent value does not.
    if (TNumEdit* w = e.numero(QString::fromLatin1(nome)); w && v) w->setValue(*v);
  };
  valor("BaseIcmNota", icms.baseIcmNota);
  valor("TotalIcm", icms.totalIcm);
  valor("AliqICMSST", icms.aliqIcms);
  valor("BaseIcmsSt", icms.baseIcmsSt);
  valor("IcmSubstit", icms.icmSubstit);
  if (!l.FVPrestVTPrest().trimmed().isEmpty()) e.numero(QStringLiteral("TotalNf"))->setValue(icmscte::FDecimalDoXml(l.FVPrestVTPrest(), "vTPrest"));
  TEstadoEntMat& estado = e.estado();
  estado.TipoDoCTe = inteiroDoXml(l.FIdeTpCTe(), "tpCTe");
  // A field the CT-e does not give keeps what the entry holds.
  const icmscte::TCamposIcmsCTe campos = icmscte::FCamposIcmsDoCTe(l);
  if (campos.reducaoBaseIcms) estado.ReducaoBaseIcms = *campos.reducaoBaseIcms;
  if (campos.valorCreditoIcms) estado.ValorCreditoIcms = *campos.valorCreditoIcms;
  if (campos.aliqIcmsSt) estado.AliqIcmsSt = *campos.aliqIcmsSt;
  // Just a blank term hands over the instalments; with a term filled, the entry's own instalments
  // stay as they are.
  if (ui->CodPrazo->text().trimmed().isEmpty()) {
    entmat::TParcelasEntMat p;
    for (int i = 0; i < parcelascte::kParcelasCTe; ++i) {
      p.Venc[i] = m_sessao.ParcelasCTe[i].vencimento;
      p.Vlr[i] = m_sessao.ParcelasCTe[i].valor;
      p.TipoDocto[i] = m_sessao.ParcelasCTe[i].tipoDoc;
    }
    estado.Parcelas = p;
  }
  if (const QString conta = ui->ContaCxa->text().trimmed(); !conta.isEmpty()) {
    poe("ContaCxa", conta);
    if (auto* lista = qobject_cast<TComboLookup*>(e.campo(QStringLiteral("MostraContaCxa")))) lista->setKeyValue(conta);
  }
  // The linked keys are replaced as a whole, so a repeated transfer does not pile them up. A CT-e
  // without any leaves the entry's list alone.
  if (l.FQtdeInfNFe() > 0) {
    estado.ChavesNFeVinculadas.clear();
    for (int i = 0; i < l.FQtdeInfNFe(); ++i) estado.ChavesNFeVinculadas << l.FInfNFeChave(i);
  }
}

// ---------------------------------------------------------------- keys

bool TFImportaCTe::FSaidaComEnter(QWidget* controle)
{
  if (controle == ui->CCFOP) return FValidaCFOP();
  if (controle == ui->CSTIcms) return FValidaCSTIcms();
  if (controle == ui->Dt_Entrada) return FValidaDataEntrada();
  if (controle == ui->ContaCxa || controle == ui->MostraContaCxa) return FValidaContaCxa();
  if (controle == ui->CodPrazo || controle == ui->MostraPrazo) {
    // The controls are worked out after the check, because it may rewrite the term they depend on,
    // and also after a refusal.
    const bool ok = FValidaPrazo();
    PHabilitaParcelas();
    return ok;
  }
  // A control without a check of its own lets Enter move on.
  return true;
}

bool TFImportaCTe::FTecla(QKeyEvent* evento)
{
  m_sessao.UltimaTecla = evento->key();
  switch (evento->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter: {
    // Enter acts on the control with the focus. On a button it is a click, and a disabled button
    // swallows it.
    QWidget* atual = focusWidget();
    if (auto* botao = qobject_cast<QPushButton*>(atual)) {
      if (botao->isEnabled()) botao->click();
      return true;
    }
    bool ok = false;
    try {
      ok = FSaidaComEnter(atual);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
    // Moves on only if the focus is still where it was: a check can move it, or disable the very
    // field it stands on, and advancing again would jump over a control. An exception leaves `ok`
    // false, so the focus stays.
    if (ok && focusWidget() == atual) {
      focusNextChild();
      PAbreListaAoEntrar();
    }
    return true;
  }
  case Qt::Key_Escape:
    // Goes through the button so that Esc also clears the entry's number.
    if (ui->BtCancelar->isEnabled()) ui->BtCancelar->click();
    else reject();
    return true;
  case Qt::Key_Up:
    // With the term list dropped down, Up belongs to the list and moves inside it; otherwise it
    // goes back one control.
    if (ui->MostraPrazo->ListVisible()) return false;
    m_sessao.UltimaTecla = Qt::Key_Clear;
    focusPreviousChild();
    return true;
  case Qt::Key_F12:
    if (ui->BtParcelas->isEnabled()) ui->BtParcelas->click();
    return true;
  default:
    // The term code takes digits and the comma among the plain characters.
    if (focusWidget() == ui->CodPrazo && evento->text().size() == 1 &&
        parcelascte::FCaractereIgnoradoNoPrazo(evento->text().at(0)))
      return true;
    return false;
  }
}

void TFImportaCTe::PAbreListaAoEntrar()
{
  // A list entered with Enter while its code is empty drops down, its first
  // entry highlighted; once the Enter is done with.
  QWidget* atual = focusWidget();
  TComboLookup* lista = atual == ui->MostraContaCxa ? ui->MostraContaCxa
                        : atual == ui->MostraPrazo  ? ui->MostraPrazo
                                                    : nullptr;
  if (!lista) return;
  // Each list is paired with the edit that holds its code; a code already filled means there is
  // nothing to choose, and the list stays closed.
  const QLineEdit* codigo = lista == ui->MostraContaCxa ? ui->ContaCxa : ui->CodPrazo;
  if (!codigo->text().trimmed().isEmpty()) return;
  QTimer::singleShot(0, lista, [lista] {
    if (lista->hasFocus() && lista->isEnabled() && lista->count() > 0) lista->PAbreLista();
  });
}

void TFImportaCTe::PListaContaCxaFechou()
{
  // Closed otherwise than by Esc or Enter (a click), the list moves the focus
  // on, after the window has taken the choice.
  const int tecla = m_sessao.UltimaTecla;
  // A mouse click leaves the last key at 0, cleared when the key was released, so it passes this
  // test and the focus advances. Enter and Esc stop here, which keeps the focus from moving twice
  // on one key.
  if (tecla == Qt::Key_Escape || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return;
  QTimer::singleShot(0, this, [this] {
    if (ui->MostraContaCxa->hasFocus() && !ui->MostraContaCxa->ListVisible()) focusNextChild();
  });
}

bool TFImportaCTe::eventFilter(QObject* alvo, QEvent* evento)
{
  // The dropped-down list is a window of its own, so its keys are noted here and do not reach
  // FTecla. ShortcutOverride arrives before KeyPress, which gets the key recorded before the list
  // can close on it.
  if (alvo == ui->MostraContaCxa->view()) {
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride)
      m_sessao.UltimaTecla = static_cast<QKeyEvent*>(evento)->key();
    if (evento->type() == QEvent::KeyRelease) m_sessao.UltimaTecla = 0;
    return QDialog::eventFilter(alvo, evento);
  }
  // Installing the filter again at each opening puts it ahead of the others, as Qt calls the last
  // one installed first; it does not make it run twice.
  if (alvo == ui->MostraContaCxa->view()->parentWidget()) {
    // Seen before the list's own handling of the key that closes it.
    if (evento->type() == QEvent::Show) ui->MostraContaCxa->view()->installEventFilter(this);
    if (evento->type() == QEvent::Hide) PListaContaCxaFechou();
    return QDialog::eventFilter(alvo, evento);
  }
  // Takes keys of the window's own controls only; a popup counts as another window and fails
  // isAncestorOf. When FTecla returns false the control handles the key as usual.
  if (evento->type() == QEvent::KeyPress && isAncestorOf(qobject_cast<QWidget*>(alvo)))
    return FTecla(static_cast<QKeyEvent*>(evento));
  if (evento->type() == QEvent::KeyRelease) m_sessao.UltimaTecla = 0;
  // Covers leaving by Tab or mouse too: the enabling is brought up to date, but the term is not
  // checked there, as that belongs to Enter.
  if (evento->type() == QEvent::FocusOut && (alvo == ui->CodPrazo || alvo == ui->MostraPrazo)) PHabilitaParcelas();
  return QDialog::eventFilter(alvo, evento);
}

// Receives the keys pressed on the window itself and those a control ignored, so a key may pass
// through FTecla a second time.
void TFImportaCTe::keyPressEvent(QKeyEvent* evento)
{
  if (!FTecla(evento)) QDialog::keyPressEvent(evento);
}

// ---------------------------------------------------------------- registration

QString FExecutaImportaCTe(const entmat::TDadosImportaCTe& dados)
{
  // Needs an open entry window, a CT-e and a connection; lacking one, it returns the same empty
  // text as a cancelled import.
  if (!FEntMat || !dados.leitor || !dados.conexao) return {};
  std::unique_ptr<TFImportaCTe> janela;
  try {
    // The entry window is both the target of the import and the parent of this one. Showing is
    // prepared before the modal run, so an EErro in either step ends the import without a window
    // appearing.
    janela = std::make_unique<TFImportaCTe>(dados, FEntMat.data(), FEntMat.data());
    janela->FormShow();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return {};
  }
  // Run even when FormShow abandoned the import, since the closing depends on the window being
  // shown. The number is copied out before `janela` is destroyed.
  TExecutorModal::FExecuta(janela.get());
  return janela->NumeroImportado();
}

// Hands over only the function's address; a window is created each time the entry calls it.
void PRegistraImportaCTe() { entmat::PRegistraJanelaImportaCTe(&FExecutaImportaCTe); }
