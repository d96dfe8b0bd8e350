/*
 * Lets the user type the instalments of an invoice, one row each with due date, value and document
 * type, and returns them through the caller's buffer. The rows are built by widget name and filled
 * from the buffer, and each further row opens as the one before it is left. The rules live in
 * TParcelasPagarMateriais, which works on a copy of the rows; the dialog reads the screen into
 * that copy, lets the rule change it and puts it back before showing a notice. The buffer is
 * written at the end of a successful OK, so leaving any other way keeps the caller's instalments.
 */
#include "purchasing/entry/UFParcelasPagarMateriais.h"
#include "ui_UFParcelasPagarMateriais.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/controles/UNumEdit.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using entmat::TAvisoParcela;
using entmat::TLinhasParcelas;
using entmat::TParcelasPagarMateriais;

namespace {
constexpr int kLinhasDialogoParcelas = entmat::TParcelasEntMat::Quantidade;
}

// Keeps the caller's buffer for the whole life of the dialog and writes to it only in BtOkClick.
TFParcelasPagarMateriais::TFParcelasPagarMateriais(int modo, entmat::TParcelasEntMat& parcelas, const QDate& emissao,
                                                   std::function<void()> limpaEntrada, QWidget* pai,
                                                   TConexaoBanco* conexao)
  : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
    ui(std::make_unique<Ui::TFParcelasPagarMateriais>()), m_modo(modo), m_buffer(parcelas), m_emissao(emissao),
    m_limpaEntrada(std::move(limpaEntrada))
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FParcelasPagarMateriais"));
  // A caller in the middle of its own work passes its connection; without one the program's
  // general connection serves the two type lookups.
  TConexaoBanco* cn = conexao ? conexao : TConexoesPrograma::get()->CnOrvalis();
  const auto tipos = TParcelasPagarMateriais::FTiposDocumento(cn);
  m_tipoPadrao = TParcelasPagarMateriais::FTipoDocPadrao(cn);
  for (int n = 1; n <= kLinhasDialogoParcelas; ++n) {
    // Dates and values are numbered with two digits, types and lists without padding: row 3 is
    // VencParc03, VlrParc03, CodTipo3 and MostraTipoDoc3. The form must keep these names, as the
    // pointers found are used without a test.
    const QString dois = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    TLinha l{findChild<QLineEdit*>(QStringLiteral("VencParc") + dois), findChild<TNumEdit*>(QStringLiteral("VlrParc") + dois),
             findChild<QLineEdit*>(QStringLiteral("CodTipo%1").arg(n)),
             findChild<TComboLookup*>(QStringLiteral("MostraTipoDoc%1").arg(n))};
    m_linhas.append(l);
    // An instalment is never negative: the sum check would pass on payables
    // that do not add up to the invoice.
    TNumEdit::PDescartaSinalMenos(l.vlr);
    for (const auto& [codigo, descricao] : tipos) l.lista->adicionaItem(descricao, codigo);
    l.lista->setKeyValue(QVariant());
    l.lista->setCodigo(l.tipo);
    for (QWidget* w : std::initializer_list<QWidget*>{l.venc, l.vlr, l.tipo, l.lista}) w->installEventFilter(this);
    connect(l.vlr, &QLineEdit::textChanged, this, &TFParcelasPagarMateriais::PAtualizaTotal);
    connect(l.tipo, &QLineEdit::textChanged, this, [l](const QString& texto) {
      // Writing the upper-case text fires this handler again, and that inner call moves the list;
      // the outer one returns so as not to search with the old text. Typing "dp" thus looks up
      // "DP" once.
      if (texto != texto.toUpper()) {
        l.tipo->setText(texto.toUpper());
        return;
      }
      l.lista->setKeyValue(texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed()));
    });
    // A type chosen in the list goes into the row's code edit.
    l.lista->setHelpKeyword(l.tipo->objectName());
    connect(l.lista, qOverload<int>(&QComboBox::activated), this,
            [this, lista = l.lista](int) { PCopiaChaveLookup(this, lista); });
  }
  // Just the codes, for the checks on leaving the field and on OK; the descriptions are needed
  // only in the lists.
  for (const auto& t : tipos) m_tipos.insert(t.first);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFParcelasPagarMateriais::BtOkClick);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFParcelasPagarMateriais::BtLimparClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFParcelasPagarMateriais::BtSairClick);
}

TFParcelasPagarMateriais::~TFParcelasPagarMateriais() = default;

// These accessors count rows from 1, as do the exit checks, while m_linhas, PHabilitaLinha and the
// `linha` of a notice count from 0.
QLineEdit* TFParcelasPagarMateriais::Venc(int n) const { return m_linhas.at(n - 1).venc; }
TNumEdit* TFParcelasPagarMateriais::Vlr(int n) const { return m_linhas.at(n - 1).vlr; }
QLineEdit* TFParcelasPagarMateriais::CodTipo(int n) const { return m_linhas.at(n - 1).tipo; }
TComboLookup* TFParcelasPagarMateriais::MostraTipoDoc(int n) const { return m_linhas.at(n - 1).lista; }

int TFParcelasPagarMateriais::FExecuta()
{
  FormActivate();
  TServicosJanelas::PAvisaExibicao(windowTitle());
  return TExecutorModal::FExecuta(this);
}

void TFParcelasPagarMateriais::FormActivate()
{
  // All rows but the first are closed, then those up to one past the last filled are opened: a
  // result of 1 from FUltimaPreenchida calls PCamposEnabled with 1 and 2, opening the second and
  // third rows.
  const TLinhasParcelas linhas = TParcelasPagarMateriais::FLinhasDoBuffer(m_buffer);
  PPoeLinhas(linhas);
  PCamposNaoEnabled(2);
  const int ultima = TParcelasPagarMateriais::FUltimaPreenchida(linhas);
  for (int n = 1; n <= ultima + 1; ++n) PCamposEnabled(n);
  m_linhas.first().venc->setFocus();
}

TLinhasParcelas TFParcelasPagarMateriais::FLinhasDaTela() const
{
  TLinhasParcelas r;
  // displayText gives the date as the screen shows it, so an empty one may still carry mask
  // characters; test it with FVencEmBranco, not isEmpty.
  for (int i = 0; i < kLinhasDialogoParcelas; ++i)
    r[i] = {m_linhas[i].venc->displayText(), m_linhas[i].vlr->Value(), m_linhas[i].tipo->text()};
  return r;
}

void TFParcelasPagarMateriais::PPoeLinhas(const TLinhasParcelas& linhas)
{
  for (int i = 0; i < kLinhasDialogoParcelas; ++i) {
    const TLinha& l = m_linhas[i];
    // Setting the fields fires their signals, so the total and the type lists follow by
    // themselves. The type is cut to two characters: "ABC" becomes "AB".
    l.venc->setText(TParcelasPagarMateriais::FVencEmBranco(linhas[i].Venc) ? QString() : linhas[i].Venc);
    l.vlr->setValue(linhas[i].Vlr);
    l.tipo->setText(linhas[i].Tipo.left(2));
  }
}

void TFParcelasPagarMateriais::PHabilitaLinha(int indice, bool habilita)
{
  const TLinha& l = m_linhas[indice];
  for (QWidget* w : std::initializer_list<QWidget*>{l.venc, l.vlr, l.tipo, l.lista}) w->setEnabled(habilita);
}

void TFParcelasPagarMateriais::PCamposEnabled(int n)
{
  // `n` is passed on as an index from 0, which opens the row after row n: 1 opens the second. For
  // the last row there is no next one and nothing happens.
  if (n >= 1 && n < kLinhasDialogoParcelas) PHabilitaLinha(n, true);
}

void TFParcelasPagarMateriais::PCamposNaoEnabled(int n)
{
  // Starts at the second row at the earliest, so the first stays open for typing even when called
  // with 1.
  for (int r = std::max(n, 2); r <= kLinhasDialogoParcelas; ++r) PHabilitaLinha(r - 1, false);
}

void TFParcelasPagarMateriais::PCamposLimpa() { PPoeLinhas(TLinhasParcelas{}); }

void TFParcelasPagarMateriais::PAtualizaTotal()
{
  double total = 0;
  // Added up afresh from all rows, closed ones included, at every change of a value.
  for (const TLinha& l : m_linhas) total += l.vlr->Value();
  ui->TotalParcelas->setValue(total);
}

void TFParcelasPagarMateriais::PMostraAviso(const TAvisoParcela& aviso)
{
  TMessageUtil::FAlerta(aviso.mensagem);
  // A negative row means the notice concerns no single field, and the message is all there is.
  if (aviso.linha < 0) return;
  const TLinha& l = m_linhas[aviso.linha];
  QWidget* alvo = aviso.campo == TAvisoParcela::Campo::Venc  ? static_cast<QWidget*>(l.venc)
                  : aviso.campo == TAvisoParcela::Campo::Vlr ? static_cast<QWidget*>(l.vlr)
                                                              : static_cast<QWidget*>(l.tipo);
  // The rule may point at a row still closed; it is opened for a date or a value, since a disabled
  // field would not take the focus.
  if (aviso.campo != TAvisoParcela::Campo::Tipo) PHabilitaLinha(aviso.linha, true);
  if (alvo->isEnabled()) alvo->setFocus();
}

bool TFParcelasPagarMateriais::VencParcExit(int n)
{
  // The message box and setFocus below cause further focus losses, which would start this same
  // check again; m_saindo turns those calls into an immediate true. It must be lowered on the way
  // out, so add no return in between.
  if (m_saindo || n < 1 || n > kLinhasDialogoParcelas) return true;
  m_saindo = true;
  const TLinha& l = m_linhas[n - 1];
  QWidget* foco = QApplication::focusWidget();
  bool valida = true;
  // Going to the exit or clear button skips the check, so a wrong date cannot hold the user in the
  // field.
  if (l.venc->isEnabled() && foco != ui->BtSair && foco != ui->BtLimpar &&
      !TParcelasPagarMateriais::FVencEmBranco(l.venc->displayText())) {
    const entmat::TDataParcela d = TParcelasPagarMateriais::FValidaDataParcela(l.venc->displayText(), m_emissao);
    l.venc->setText(d.texto);
    if (!d.mensagem.isEmpty()) TMessageUtil::FAlerta(d.mensagem);
    valida = d.valida;
    if (!valida || TParcelasPagarMateriais::FVencEmBranco(d.texto)) l.venc->setFocus();
  }
  if (valida) {
    // The default type goes to a row that keeps its due date: an empty row
    // given a type would only be refused by OK for its zero value.
    if (!m_tipoPadrao.isEmpty() && !TParcelasPagarMateriais::FVencEmBranco(l.venc->displayText()))
      l.tipo->setText(m_tipoPadrao);
    if (n >= 2) {
      // The rule may alter the copied rows, so they go back to the screen before the notice is
      // shown. The notice does not change the result: the date itself was valid.
      TLinhasParcelas linhas = FLinhasDaTela();
      if (const auto aviso = TParcelasPagarMateriais::FValidaDatas(linhas, n - 1)) {
        PPoeLinhas(linhas);
        PMostraAviso(*aviso);
      }
    }
    // Reached only when the date was not refused; a wrong date does not open the next row.
    PCamposEnabled(n);
  }
  m_saindo = false;
  return valida;
}

bool TFParcelasPagarMateriais::CodTipoExit2(int n)
{
  if (n < 1 || n > kLinhasDialogoParcelas) return true;
  const TLinha& l = m_linhas[n - 1];
  if (!l.tipo->isEnabled()) return true;
  const QString codigo = l.tipo->text().trimmed();
  // An empty code is not an error here: the list drops down for a choice, and OK checks the types
  // later.
  if (codigo.isEmpty()) {
    l.lista->PAbreLista();
    return true;
  }
  if (!m_tipos.contains(codigo)) {
    TMessageUtil::FAlerta(QString::fromUtf8("Tipo de documento para NF não encontrado."));
    l.tipo->clear();
    l.tipo->setFocus();
    return false;
  }
  l.lista->setKeyValue(codigo);
  return true;
}

void TFParcelasPagarMateriais::BtOkClick()
{
  TLinhasParcelas linhas = FLinhasDaTela();
  // A notice about the dates is shown and OK goes on with the rows as the rule left them.
  if (const auto aviso = TParcelasPagarMateriais::FValidaDatas(linhas, 5)) {
    PPoeLinhas(linhas);
    PMostraAviso(*aviso);
  }
  // Asks about each row without a due date in turn. A yes stops OK and puts the user on that row;
  // a no discards the row in the copy and the search resumes at the next one.
  for (int i = TParcelasPagarMateriais::FLinhaSemVencimento(linhas, 0); i >= 0;
       i = TParcelasPagarMateriais::FLinhaSemVencimento(linhas, i + 1)) {
    if (TMessageUtil::FConfirmacao(TParcelasPagarMateriais::FPerguntaSemVencimento(i))) {
      PPoeLinhas(linhas);
      if (m_limpaEntrada) m_limpaEntrada();
      PHabilitaLinha(i, true);
      m_linhas[i].venc->setFocus();
      return;
    }
    TParcelasPagarMateriais::PDescartaLinha(linhas[i]);
  }
  PPoeLinhas(linhas);
  // Comes after the discards, so a row the user gave up is not refused for its zero value.
  if (const auto aviso = TParcelasPagarMateriais::FValorZerado(linhas)) {
    PMostraAviso(*aviso);
    return;
  }
  // The types are checked on the rows as rearranged, which keeps the row number in the notice
  // equal to the one on the screen.
  TParcelasPagarMateriais::POrganizaParcelas(linhas);
  PPoeLinhas(linhas);
  const auto aviso = TParcelasPagarMateriais::FValidaTipos(linhas, m_tipos);
  PPoeLinhas(linhas);
  if (aviso) {
    PMostraAviso(*aviso);
    return;
  }
  // Reads the screen once more, so the buffer receives the types already cut and in upper case.
  TParcelasPagarMateriais::PGravaBuffer(FLinhasDaTela(), m_buffer);
  accept();
}

void TFParcelasPagarMateriais::BtLimparClick()
{
  PCamposLimpa();
  // Clears the screen only; the buffer still holds the caller's instalments until an OK.
  PCamposNaoEnabled(1);
  m_linhas.first().venc->setFocus();
}

void TFParcelasPagarMateriais::BtSairClick() { reject(); }

int TFParcelasPagarMateriais::FLinhaDe(const QObject* objeto) const
{
  for (int i = 0; i < kLinhasDialogoParcelas; ++i) {
    const TLinha& l = m_linhas[i];
    if (objeto == l.venc || objeto == l.vlr || objeto == l.tipo || objeto == l.lista) return i;
  }
  // Anything that is not part of a row, such as a button, gives -1, and the event filter leaves it
  // to the dialog.
  return -1;
}

bool TFParcelasPagarMateriais::FListaAberta() const
{
  for (const TLinha& l : m_linhas)
    if (l.lista->ListVisible()) return true;
  return false;
}

bool TFParcelasPagarMateriais::eventFilter(QObject* alvo, QEvent* evento)
{
  const int linha = FLinhaDe(alvo);
  if (linha >= 0) {
    const TLinha& l = m_linhas[linha];
    if (evento->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(evento);
      const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
      // Both Enter keys are stored as 13, the value tested when the type field loses the focus;
      // releasing the key sets it back to 0.
      m_ultimaTecla = enter ? 13 : k->key();
      // An instalment value takes digits and the separators only (no sign,
      // no letters); editing and moving keys act as usual.
      const bool atalho = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
      if (alvo == l.vlr && !atalho && !k->text().isEmpty()) {
        const QChar c = k->text().at(0);
        if (c.isPrint() && !c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.')) return true;
      }
      // While the row's list is dropped down, Enter, Esc and Up belong to it.
      if (alvo != l.lista || !l.lista->ListVisible()) {
        if (enter) {
          // Moving the focus fires FocusOut while the last key is still 13, and that is what runs
          // CodTipoExit2. A type left by mouse or Tab is checked only on OK.
          focusNextChild();
          return true;
        }
        if (k->key() == Qt::Key_Escape) {
          BtLimparClick();
          reject();
          return true;
        }
        if (k->key() == Qt::Key_Up && !FListaAberta()) {
          m_ultimaTecla = 12;
          focusPreviousChild();
          return true;
        }
      }
    } else if (evento->type() == QEvent::KeyRelease) {
      m_ultimaTecla = 0;
    } else if (evento->type() == QEvent::FocusOut) {
      // The date is checked however the field is left, the type just after Enter.
      if (alvo == l.venc) VencParcExit(linha + 1);
      else if (alvo == l.tipo && m_ultimaTecla == 13) CodTipoExit2(linha + 1);
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFParcelasPagarMateriais::keyPressEvent(QKeyEvent* evento)
{
  // Same meaning of Esc and Enter for keys that no row handled, as with the focus on a button that
  // ignores them.
  if (evento->key() == Qt::Key_Escape) {
    BtLimparClick();
    reject();
    return;
  }
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

bool FInformaParcelasEntMat(QWidget* pai, int modo, entmat::TParcelasEntMat& parcelas, const QDate& emissao,
                            std::function<void()> limpaEntrada, TConexaoBanco* conexao)
{
  // The dialog lives only during this call. On false, `parcelas` is as the caller passed it.
  TFParcelasPagarMateriais dialogo(modo, parcelas, emissao, std::move(limpaEntrada), pai, conexao);
  return dialogo.FExecuta() == QDialog::Accepted;
}
