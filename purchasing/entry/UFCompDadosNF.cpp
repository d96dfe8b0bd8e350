/*
 * Asks the user for the extra data of a note whose model calls for it, on one visible tab of a
 * modal dialog. FInformaComplemento starts the rules object, fills the lists and fields from it,
 * then shows the tab. Each code edit is paired with a list through m_codigos, and both are kept on
 * the same code. Leaving an edit with Enter checks it at once; Ok hands the codes and the rate to
 * the rules object, whose acceptance closes the dialog. The six rate edits share one value,
 * m_aliquotaIcms. The functions at the end offer the dialog to a direct caller and to the entry's
 * factory.
 */
#include "purchasing/entry/UFCompDadosNF.h"
#include "purchasing/entry/UComplementoNFEntMat.h"
#include "ui_UFCompDadosNF.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/mensagens/UMessageUtil.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

using entmat::TCampoComplemento;
using entmat::TTabelaComplemento;

TFCompDadosNF::TFCompDadosNF(QWidget* pai, TConexaoBanco* conexao)
  : QDialog(pai), ui(std::make_unique<Ui::TFCompDadosNF>()),
    m_regras(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FCompDadosNF"));
  // Each entry ties an edit to its list, code width, lookup table and complement field. The energy
  // and gas classes share a table, as do the two subscriber types. The slots below keep pointers
  // to these entries, so m_codigos must not be refilled or resized later.
  m_codigos = {
    {ui->EdtClasseDecons, ui->ComboConsumoEnergia, 2, TTabelaComplemento::ConsumoEnergia, TCampoComplemento::ClasseEnergia},
    {ui->EdtCodTipoLigacao, ui->ComboTipoLigacao, 1, TTabelaComplemento::TipoLigacao, TCampoComplemento::TipoLigacao},
    {ui->EdtCodGrupoTensao, ui->ComboGrupodeTensao, 2, TTabelaComplemento::GrupoTensao, TCampoComplemento::GrupoTensao},
    {ui->EdtTipoAssinante, ui->ComboTipodeAssinante, 1, TTabelaComplemento::TipoAssinante,
     TCampoComplemento::TipoAssinante21},
    {ui->EdtTipoAssinante1, ui->ComboTipodeAssinante1, 1, TTabelaComplemento::TipoAssinante,
     TCampoComplemento::TipoAssinante22},
    {ui->EdtConsumoGas, ui->ComboConsumodeGas, 2, TTabelaComplemento::ConsumoEnergia, TCampoComplemento::ClasseGas},
    {ui->EdtConsumoAgua, ui->ComboConsumoAgua, 2, TTabelaComplemento::ConsumoAgua, TCampoComplemento::ClasseAgua},
  };
  for (const TCodigo& c : m_codigos) {
    c.lista->setCodigo(c.edit);
    c.edit->installEventFilter(this);
    const TCodigo* codigo = &c;
    // Emptying the edit, by the user or by clear(), writes "0" to the complement and deselects the
    // list. Other text is stored only after it has been validated.
    connect(c.edit, &QLineEdit::textChanged, this, [this, codigo](const QString& texto) {
      if (!texto.isEmpty()) return;
      PGuardaCodigo(codigo->campo, QStringLiteral("0"));
      codigo->lista->setKeyValue(QVariant());
    });
    // This signal comes from the user's choice only, so the setKeyValue calls elsewhere do not
    // return through this slot.
    connect(c.lista, qOverload<int>(&QComboBox::activated), this, [codigo](int) {
      codigo->edit->setText(codigo->lista->KeyValue().toString());
    });
  }
  for (TNumEdit* n : aliquotas()) {
    n->installEventFilter(this);
    connect(n, &QLineEdit::textChanged, this, [this, n] { PAtualizaAliquota(n); });
  }
  connect(ui->BtOk, &QPushButton::clicked, this, &TFCompDadosNF::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFCompDadosNF::~TFCompDadosNF() = default;

QList<TNumEdit*> TFCompDadosNF::aliquotas() const
{
  return {ui->EdtAliqIcms1, ui->EdtAliqIcms2, ui->EdtAliqIcms3, ui->EdtAliqIcms4, ui->EdtAliqIcms5, ui->EdtAliqIcms6};
}

// Gives null for an object that is not a code edit, such as a rate edit; eventFilter relies on
// that to tell them apart.
const TFCompDadosNF::TCodigo* TFCompDadosNF::codigoDe(const QObject* objeto) const
{
  for (const TCodigo& c : m_codigos)
    if (c.edit == objeto) return &c;
  return nullptr;
}

const TFCompDadosNF::TCodigo* TFCompDadosNF::codigoDoCampo(TCampoComplemento campo) const
{
  for (const TCodigo& c : m_codigos)
    if (c.campo == campo) return &c;
  return nullptr;
}

// The order matters: the lists and the stored values both come from m_regras, so PInicia goes
// first, and the lists are filled before a stored code is selected in them.
bool TFCompDadosNF::FInformaComplemento(const QString& modelo, const TChaveNotaEntrada& chave, bool produtos)
{
  m_aliquotaIcms = 0;
  m_regras.PInicia(modelo, chave, produtos);
  PCarregaListas();
  PCarregaComplemento();
  return FMostraModelo();
}

void TFCompDadosNF::PCarregaListas()
{
  for (const TCodigo& c : m_codigos) {
    const QSignalBlocker bloqueio(c.lista);
    c.lista->clear();
    const auto& tabela = m_regras.Tabela(c.tabela);
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i) c.lista->adicionaItem(i.value(), i.key());
    c.lista->setKeyValue(QVariant());
  }
}

void TFCompDadosNF::PCarregaComplemento()
{
  const auto& gravado = m_regras.Gravado();
  if (!gravado) {
    m_aliquotaIcms = 0;
    return;
  }
  // The field must have an entry in m_codigos, since the pointer is used directly; the seven
  // fields passed below all have one.
  const auto poe = [this](TCampoComplemento campo, const QString& valor) {
    const TCodigo* c = codigoDoCampo(campo);
    c->edit->setText(valor);
    c->lista->setKeyValue(valor);
  };
  // One stored consumption class serves energy, gas and water: a stored "02" is put in all three
  // edits, of which one tab at most is shown.
  for (TCampoComplemento campo : {TCampoComplemento::ClasseEnergia, TCampoComplemento::ClasseGas,
                                  TCampoComplemento::ClasseAgua})
    poe(campo, gravado->classeConsumo);
  poe(TCampoComplemento::TipoLigacao, gravado->tipoLigacao);
  poe(TCampoComplemento::GrupoTensao, gravado->grupoTensao);
  poe(TCampoComplemento::TipoAssinante21, gravado->tipoAssinante);
  poe(TCampoComplemento::TipoAssinante22, gravado->tipoAssinante);
  for (TNumEdit* n : aliquotas()) n->setValue(gravado->aliqIcms);
  // Set after the edits, because their textChanged slots write to this same member while they are
  // being filled.
  m_aliquotaIcms = gravado->aliqIcms;
}

bool TFCompDadosNF::FMostraModelo()
{
  using entmat::TAbaComplemento;
  const TAbaComplemento aba = entmat::FAbaComplemento(m_regras.Modelo());
  // A model without a tab has nothing to ask, so it counts as confirmed and no window opens.
  if (aba == TAbaComplemento::Nenhuma) return true;
  const QList<std::pair<QWidget*, TAbaComplemento>> abas = {
    {ui->TabModelo06, TAbaComplemento::Modelo06}, {ui->TabModelo21, TAbaComplemento::Modelo21},
    {ui->TabModelo22, TAbaComplemento::Modelo22}, {ui->TabModelo28, TAbaComplemento::Modelo28},
    {ui->TabModelo29, TAbaComplemento::Modelo29}, {ui->TabModeloXX, TAbaComplemento::ModeloXX}};
  for (const auto& [pagina, tipo] : abas) ui->PageControl->setTabVisible(ui->PageControl->indexOf(pagina), tipo == aba);
  if (aba == TAbaComplemento::ModeloXX)
    ui->PageControl->setTabText(ui->PageControl->indexOf(ui->TabModeloXX), QStringLiteral("Modelo ") + m_regras.Modelo());
  // Selected once every tab has been shown or hidden, because hiding the current tab makes the
  // widget move to another one.
  for (const auto& [pagina, tipo] : abas)
    if (tipo == aba) ui->PageControl->setCurrentWidget(pagina);
  return TExecutorModal::FExecuta(this) == QDialog::Accepted;
}

void TFCompDadosNF::PGuardaCodigo(TCampoComplemento campo, const QString& valor)
{
  if (!m_regras.TemComplemento()) return;
  TCompDadosNF& r = m_regras.Complemento();
  // The reverse of the loading: three class fields write one value and both subscriber fields
  // write another. The rate is not stored through here.
  switch (campo) {
  case TCampoComplemento::ClasseEnergia:
  case TCampoComplemento::ClasseGas:
  case TCampoComplemento::ClasseAgua: r.SetClasseConsumo(valor); break;
  case TCampoComplemento::TipoLigacao: r.SetTipoLigacao(valor); break;
  case TCampoComplemento::GrupoTensao: r.SetGrupoTensao(valor); break;
  case TCampoComplemento::TipoAssinante21:
  case TCampoComplemento::TipoAssinante22: r.SetTipoAssinante(valor); break;
  case TCampoComplemento::Aliquota:
  case TCampoComplemento::Nenhum: break;
  }
}

// True only for a code found in its table, which is then selected in the list. A blank edit gives
// false without a message. An unknown code is announced and cleared, which also stores "0" through
// the textChanged slot, and the edit gets the focus back.
bool TFCompDadosNF::FValidaCodigo(const TCodigo& c)
{
  if (c.edit->text().trimmed().isEmpty()) return false;
  const QString codigo = entmat::TComplementoNF::FCodigoPadronizado(c.edit->text(), c.largura);
  c.edit->setText(codigo);
  if (m_regras.FExisteCodigo(c.tabela, codigo)) {
    c.lista->setKeyValue(codigo);
    return true;
  }
  TMessageUtil::FAlerta(QString::fromUtf8("Código não cadastrado."));
  c.edit->clear();
  c.lista->setKeyValue(QVariant());
  c.edit->setFocus();
  return false;
}

void TFCompDadosNF::PAtualizaAliquota(TNumEdit* edit) { m_aliquotaIcms = edit->Value(); }

// An empty message means the rate is accepted; otherwise it is shown and the focus returns to the
// edit, with the refused value still in m_aliquotaIcms.
bool TFCompDadosNF::FValidaAliquota(TNumEdit* edit)
{
  m_aliquotaIcms = edit->Value();
  const QString mensagem = entmat::TComplementoNF::FMensagemAliquota(m_aliquotaIcms);
  if (mensagem.isEmpty()) return true;
  TMessageUtil::FAlerta(mensagem);
  edit->setFocus();
  return false;
}

void TFCompDadosNF::BtOkClick()
{
  entmat::TComplementoDigitado d;
  // Taken from the shared member, which holds the last rate typed or loaded, so the code need not
  // know which of the six edits is on the visible tab.
  d.aliquotaIcms = m_aliquotaIcms;
  d.classeEnergia = ui->EdtClasseDecons->text();
  d.tipoLigacao = ui->EdtCodTipoLigacao->text();
  d.grupoTensao = ui->EdtCodGrupoTensao->text();
  d.tipoAssinante21 = ui->EdtTipoAssinante->text();
  d.tipoAssinante22 = ui->EdtTipoAssinante1->text();
  d.classeGas = ui->EdtConsumoGas->text();
  d.classeAgua = ui->EdtConsumoAgua->text();
  const entmat::TRecusaComplemento r = m_regras.FValidaComplemento(d);
  if (r.aceito()) {
    accept();
    return;
  }
  TMessageUtil::FAlerta(r.mensagem);
  // A refused rate has no entry in m_codigos, so the lookup gives null and the other branch looks
  // for the rate edit on the current page.
  if (const TCodigo* c = codigoDoCampo(r.campo)) {
    if (r.limpaCampo) {
      c->edit->clear();
      c->lista->setKeyValue(QVariant());
    } else {
      c->edit->setText(entmat::TComplementoNF::FCodigoPadronizado(c->edit->text(), c->largura));
    }
    c->edit->setFocus();
  } else if (r.campo == TCampoComplemento::Aliquota) {
    for (TNumEdit* n : aliquotas())
      if (n->isVisibleTo(this) && ui->PageControl->currentWidget()->isAncestorOf(n)) n->setFocus();
  }
}

bool TFCompDadosNF::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Both Enter keys are kept as 13, and before the focus moves: focusNextChild delivers the
    // FocusOut handled below while this call is still running. Leaving by Tab or mouse therefore
    // skips the check, which is left to Ok.
    m_ultimaTecla = enter ? 13 : k->key();
    if (enter) {
      focusNextChild();
      return true;
    }
  } else if (evento->type() == QEvent::FocusOut && m_ultimaTecla == 13) {
    // Cleared before the checks, so that focus changes caused by their alert or setFocus are not
    // taken for another Enter.
    m_ultimaTecla = 0;
    // An unknown code also ends up empty here, but its edit has taken the focus back. The queued
    // call runs after the focus has settled and opens the list only if the focus is really there.
    if (const TCodigo* c = codigoDe(alvo)) {
      if (FValidaCodigo(*c)) PGuardaCodigo(c->campo, c->edit->text());
      // An empty code: its list, reached with that Enter, drops down.
      else if (c->edit->text().isEmpty())
        QMetaObject::invokeMethod(
          this, [this, c] { if (focusWidget() == c->lista) c->lista->PAbreLista(); }, Qt::QueuedConnection);
    } else if (auto* n = qobject_cast<TNumEdit*>(alvo)) {
      FValidaAliquota(n);
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFCompDadosNF::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

// The caller's complemento is replaced only on true; after a cancel it keeps what it had.
// GetComplemento is called before the local dialog is destroyed.
bool FInformaComplementoNF(QWidget* pai, const QString& modelo, const TChaveNotaEntrada& chave, bool produtos,
                           std::unique_ptr<TCompDadosNF>& complemento, TConexaoBanco* conexao)
{
  TFCompDadosNF dialogo(pai, conexao);
  if (!dialogo.FInformaComplemento(modelo, chave, produtos)) return false;
  complemento = dialogo.GetComplemento();
  return true;
}

namespace {
// Adapts the dialog to the entry's interface, converting the note key. One dialog serves repeated
// questions, as FInformaComplemento reloads it each time. It is a member whose Qt parent is dono,
// so this object must be destroyed before dono, which would otherwise delete the dialog as its
// child.
class TComplementoNFDialogo : public entmat::IComplementoNFEntMat {
public:
  explicit TComplementoNFDialogo(QWidget* dono) : m_dialogo(dono) {}
  bool FInformaComplemento(const QString& modelo, const entmat::TChaveCabEntMat& chave, bool produtos) override
  {
    return m_dialogo.FInformaComplemento(modelo, TChaveNotaEntrada{chave.numero, chave.filial, chave.fornecedor},
                                         produtos);
  }
  std::unique_ptr<TCompDadosNF> GetComplemento() override { return m_dialogo.GetComplemento(); }

private:
  TFCompDadosNF m_dialogo;
};
} // namespace

// Must run before the entry asks the factory for a complement dialog. Each object made belongs to
// whoever receives the unique_ptr.
void PRegistraComplementoNFEntMat()
{
  entmat::setFabricaComplementoNF(
    [](QWidget* dono) -> std::unique_ptr<entmat::IComplementoNFEntMat> {
      return std::make_unique<TComplementoNFDialogo>(dono);
    });
}
