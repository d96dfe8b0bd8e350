/*
 * Asks how prescriptions are to be printed, keeps that choice in the database and sends the
 * prescriptions to the matching printing routine. PConfigura opens the dialog just to edit the
 * saved choice, while PImprimeReceitas opens it only when nothing is saved. Modo tells BtOkClick
 * which of the two is running: 0 for editing, 1 for printing. During a print m_modelo holds the
 * saved choice and wins over the controls, which count only while it is empty. Both entry points
 * set Modo first and clear it and m_modelo when they finish.
 */
#include "optics/impressao/UFormConfigImpressaoReceita.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "optics/impressao/UParaimpreceita.h"
#include "optics/impressao/UdmImprimeReceitas.h"
#include "optics/receitas/UReceita.h"
#include "ui_UFormConfigImpressaoReceita.h"
#include <QKeyEvent>

namespace {

// A saved choice as its item index; anything but digits stops the print.
int indice(const QString& valor)
{
  // Spaces around the number are accepted, so " 1 " gives 1; an empty value fails and throws.
  bool ok = false;
  const int i = valor.trimmed().toInt(&ok);
  if (!ok) throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(valor));
  return i;
}

} // namespace

TFormConfigImpressaoReceita::TFormConfigImpressaoReceita(TConexaoBanco* conexao, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFormConfigImpressaoReceita>()), m_conexao(conexao)
{
  ui->setupUi(this);
  // Enter moves on, on the buttons too.
  for (QPushButton* b : {ui->BtOk, ui->BtSair, ui->BtLimpar}) b->setAutoDefault(false);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFormConfigImpressaoReceita::BtOkClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFormConfigImpressaoReceita::BtLimparClick);
  // Copies apply to the partial form only. Leaving it disables the group and puts the choice back
  // to one copy.
  connect(ui->RbParcial, &QRadioButton::toggled, this, [this](bool parcial) {
    ui->RgCopias->setEnabled(parcial);
    if (!parcial) ui->RbUmaCopia->setChecked(true);
  });
  // A stand-by that does nothing: PImprimeReceitas calls m_impressor without testing it, so it
  // must hold something callable from the start.
  m_impressor = [this](TTipoImpressaoReceita tipo, const TColReceitas& lista, bool vigilancia) {
    (void)tipo;
    (void)lista;
    (void)vigilancia;
  };
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and this is where its
// header is included.
TFormConfigImpressaoReceita::~TFormConfigImpressaoReceita() = default;

void TFormConfigImpressaoReceita::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
}

void TFormConfigImpressaoReceita::closeEvent(QCloseEvent* evento)
{
  QDialog::closeEvent(evento);
}

// Enter and the up arrow move the focus and stop there, so QDialog never sees them.
void TFormConfigImpressaoReceita::keyPressEvent(QKeyEvent* evento)
{
  switch (evento->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    focusNextChild();
    return;
  case Qt::Key_Up:
    focusPreviousChild();
    return;
  case Qt::Key_Escape:
    // With BtSair disabled Escape does nothing, since the return below also keeps it from QDialog,
    // which would close the window.
    if (ui->BtSair->isEnabled()) reject();
    return;
  default:
    QDialog::keyPressEvent(evento);
  }
}

// Only a starting value: a saved choice replaces it in PConfigura and is used instead of the
// controls in PImprimeReceitas.
void TFormConfigImpressaoReceita::PPresetForma(bool total, bool habilitado)
{
  (total ? ui->RbTotal : ui->RbParcial)->setChecked(true);
  ui->RgForma->setEnabled(habilitado);
}

// A value other than "0" or "1" leaves its group as it was. The form is loaded before the copies
// because turning partial off resets them to one.
void TFormConfigImpressaoReceita::PLeParaControles(const TParaimpreceita& p)
{
  ui->CbSalvar->setChecked(p.getSalvapadrao() == u"S");
  const auto grupo = [](const QString& v, QRadioButton* zero, QRadioButton* um) {
    if (v == u"0") zero->setChecked(true);
    else if (v == u"1") um->setChecked(true);
  };
  grupo(p.getFormaimpressao(), ui->RbParcial, ui->RbTotal);
  grupo(p.getNumerocopias(), ui->RbUmaCopia, ui->RbDuasCopias);
  grupo(p.getOpcaoimpressao(), ui->RbMatricial, ui->RbGrafica);
}

void TFormConfigImpressaoReceita::PConfigura()
{
  // With 0, saving leaves the dialog open; the result of the dialog is not used here.
  Modo = 0;
  m_modelo = TParaimpreceitaDao(m_conexao).Buscar();
  if (m_modelo) PLeParaControles(*m_modelo);
  TExecutorModal::FExecuta(this);
  Modo = 0;
  m_modelo.reset();
}

// Stores each choice as "0" or "1": total, two copies and graphic give "1", "1", "1". A failure is
// shown to the user and returned as false, so BtOkClick leaves the dialog open.
bool TFormConfigImpressaoReceita::FGrava()
{
  TParaimpreceita p;
  p.setSalvapadrao(QStringLiteral("S"));
  p.setFormaimpressao(ui->RbTotal->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  p.setNumerocopias(ui->RbDuasCopias->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  p.setOpcaoimpressao(ui->RbGrafica->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  try {
    TParaimpreceitaDao dao(m_conexao);
    if (dao.Listar()) dao.Atualizar(p);
    else dao.Inserir(p);
    TMessageUtil::FInformacao(QStringLiteral("Registro gravado com sucesso!"));
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Falha ao gravar a configuração de impressão da receita.\n") + e.mensagem());
    return false;
  }
}

// Without the save box, Ok just accepts and nothing is stored; PImprimeReceitas then reads the
// controls. With it, a successful save closes the dialog only when printing.
void TFormConfigImpressaoReceita::BtOkClick()
{
  if (ui->CbSalvar->isChecked()) {
    if (!FGrava()) return;
    if (Modo == 1) accept();
    return;
  }
  accept();
}

void TFormConfigImpressaoReceita::BtLimparClick()
{
  try {
    // Deleting comes first: if it fails, the controls still show the choice that remains stored.
    TParaimpreceitaDao(m_conexao).Excluir();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  ui->RbParcial->setChecked(true);
  ui->RbMatricial->setChecked(true);
  ui->RbUmaCopia->setChecked(true);
  ui->CbSalvar->setChecked(false);
}

// Copies of one prescription stay together: A and B with two copies give A, A, B, B. With nothing
// ticked the whole collection is listed; otherwise the order is that of the selection.
TColReceitas TFormConfigImpressaoReceita::FListaParcial(const TColReceitas& receitas,
                                                        const QList<TSelecaoReceita>* selecao, bool duasCopias)
{
  TColReceitas r;
  const int copias = duasCopias ? 2 : 1;
  bool algumMarcado = false;
  if (selecao)
    for (const TSelecaoReceita& s : *selecao) algumMarcado = algumMarcado || s.Marcado;
  // A null selection also ends here, so the loop below can dereference it.
  if (!algumMarcado) {
    for (int k = 0; k < receitas.Count(); ++k)
      for (int c = 0; c < copias; ++c) r.FAdiciona(receitas.FItem(k));
    return r;
  }
  for (const TSelecaoReceita& s : *selecao) {
    if (!s.Marcado) continue;
    // Searching from the end makes the last one win if a code and company repeat. A ticked row
    // without a match adds nothing.
    for (int k = receitas.Count() - 1; k >= 0; --k) {
      const TReceitaPtr x = receitas.FItem(k);
      if (x->Codigo == s.CodReceita && x->CodEmpresa == s.CodEmpresa) {
        for (int c = 0; c < copias; ++c) r.FAdiciona(x);
        break;
      }
    }
  }
  return r;
}

// Lists the prescriptions of the ticked sales, or the whole collection when nothing is ticked or
// codPedido is empty. codPedido is only tested for that; the orders queried come from the rows.
TColReceitas TFormConfigImpressaoReceita::FListaTotal(const TColReceitas& receitas,
                                                      const QList<TSelecaoReceita>* selecao,
                                                      const QString& codEmpresa, const QString& codPedido) const
{
  bool algumMarcado = false;
  if (selecao)
    for (const TSelecaoReceita& s : *selecao) algumMarcado = algumMarcado || s.Marcado;
  TColReceitas r;
  if (!algumMarcado || codPedido.isEmpty()) {
    for (int k = 0; k < receitas.Count(); ++k) r.FAdiciona(receitas.FItem(k));
    return r;
  }
  QString anterior;
  bool primeiro = true;
  for (const TSelecaoReceita& s : *selecao) {
    if (!s.Marcado) continue;
    // Only neighbours are compared: ticked sales 10, 10, 11 run two queries, but 10, 11, 10 run
    // three and list sale 10 twice. The primeiro flag lets a first row with an empty number
    // through, as anterior starts empty too.
    if (!primeiro && s.NroVenda == anterior) continue;
    primeiro = false;
    anterior = s.NroVenda;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("Select rec.codigo, rec.CodEmpresa From Cab_ReceitaOftalmologica cab Inner Join "
                            "receitaoftalmologica rec On rec.codigo = cab.codigo And rec.codempresa = cab.codempresa "
                            "Where cab.codempresa = :EMPRESA And cab.codpedido = :PEDIDO And cab.tipopedido = '55'"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PEDIDO")).setAsString(s.NroVenda);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString codigo = q.Fields(0).AsString().trimmed(), empresa = q.Fields(1).AsString().trimmed();
      // The query gives only keys; the object comes from receitas, and a key not found there is
      // left out.
      for (int k = receitas.Count() - 1; k >= 0; --k)
        if (receitas.FItem(k)->Codigo == codigo && receitas.FItem(k)->CodEmpresa == empresa) {
          r.FAdiciona(receitas.FItem(k));
          break;
        }
    }
  }
  return r;
}

void TFormConfigImpressaoReceita::PImprimeReceitas(TConexaoBanco* conexao, const TColReceitas& receitas,
                                                   bool vigilancia, const QList<TSelecaoReceita>* selecao,
                                                   const QString& codCliente, const QString& codEmpresa,
                                                   const QString& tipoPedido, const QString& codPedido)
{
  // With 1, a successful save accepts the dialog, which the test below needs to go on.
  Modo = 1;
  m_conexao = conexao;
  TParaimpreceitaDao dao(conexao);
  m_modelo = dao.Buscar();
  if (!m_modelo) {
    if (TExecutorModal::FExecuta(this) != QDialog::Accepted) {
      Modo = 0;
      return;
    }
    // Finds a row only if the user chose to save; otherwise m_modelo stays empty and the controls
    // decide.
    m_modelo = dao.Buscar();
  }
  TdmImprimeReceitas dm(conexao);
  try {
    // Any number but 0 means total, and likewise graphic below, while two copies need exactly 1: a
    // stored "2" prints one copy.
    const bool total = m_modelo ? indice(m_modelo->getFormaimpressao()) != 0 : ui->RbTotal->isChecked();
    const bool grafica = m_modelo ? indice(m_modelo->getOpcaoimpressao()) != 0 : ui->RbGrafica->isChecked();
    if (!total) {
      const bool duas = m_modelo ? indice(m_modelo->getNumerocopias()) == 1 : ui->RbDuasCopias->isChecked();
      const TColReceitas lista = FListaParcial(receitas, selecao, duas);
      const auto tipo = grafica ? TTipoImpressaoReceita::ParcialGrafica : TTipoImpressaoReceita::ParcialTexto;
      if (m_impressorPadrao) {
        if (grafica) dm.PImprimeParcialGrafica(conexao, lista, vigilancia, parentWidget());
        else dm.PImprimeReceitasTexto(conexao, lista, true, vigilancia);
      }
      // Called whether or not the standard printing ran, with the same list.
      m_impressor(tipo, lista, vigilancia);
    } else {
      // The number of copies plays no part in the total form.
      const TColReceitas lista = FListaTotal(receitas, selecao, codEmpresa, codPedido);
      const auto tipo = grafica ? TTipoImpressaoReceita::TotalGrafica : TTipoImpressaoReceita::TotalTexto;
      if (m_impressorPadrao) {
        if (grafica) dm.PImprimeTotalGrafica(conexao, codPedido, lista, codCliente, codEmpresa, tipoPedido, parentWidget());
        else dm.PImprimeTotalTexto(conexao, codPedido, lista, codCliente, codEmpresa, tipoPedido);
      }
      m_impressor(tipo, lista, vigilancia);
    }
  } catch (const EErro& e) {
    // An EErro from reading the choice, building the list or printing ends in this message, and
    // the state is still cleared below.
    TMessageUtil::PMostra(TTipoMensagem::Informacao, windowTitle(), e.mensagem());
  }
  Modo = 0;
  m_modelo.reset();
}
