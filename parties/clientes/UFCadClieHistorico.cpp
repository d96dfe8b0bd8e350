// The customer register's history tab (the history frame of the customer
// shown), its registration-file button, the export of the customer to the
// second database and the running hints of the status bar.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/regras/UExportacaoCliente.h"
#include "parties/fichacadastral/UFFichaCadastral.h"
#include "parties/fichacadastral/UFichaCadastral.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The same key finds the registration-file window in the catalogue, opens it and asks for the
// user's access level to it.
const QString kChaveFichaHistCadClie = QStringLiteral("FFichaCadastral");
const QString kChaveCadClieHist = QStringLiteral("FCADCLIE");

// A double click on the observation memo.
class TFiltroObservacaoHistCadClie : public QObject {
public:
  // The owner is also the Qt parent, which deletes the filter with it. The callback may therefore
  // use the window it captured, as long as that window is the owner.
  TFiltroObservacaoHistCadClie(QObject* dono, std::function<void()> aoDuploClique)
    : QObject(dono), m_aoDuploClique(std::move(aoDuploClique))
  {
  }

protected:
  bool eventFilter(QObject*, QEvent* evento) override
  {
    // The callback runs first, and false then lets the event go on to the memo, which still
    // handles the double click itself.
    if (evento->type() == QEvent::MouseButtonDblClick) m_aoDuploClique();
    return false;
  }

private:
  std::function<void()> m_aoDuploClique;
};

// The registration-file window open in the program, whoever opened it.
TFFichaCadastral* fichaAbertaHistCadClie()
{
  // The search covers every widget of the program, hidden ones included, and takes the first
  // match. A registration-file window that exists but is not shown is found too.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* ficha = qobject_cast<TFFichaCadastral*>(w)) return ficha;
  return nullptr;
}

// The tab itself counts as inside, and a null widget as outside, which matters because the focus
// may come from nowhere.
bool dentroHistCadClie(const QWidget* w, const QWidget* aba) { return w && (w == aba || aba->isAncestorOf(w)); }

bool exportacaoPermitidaHistCadClie()
{
  // The level is compared as text, and only "2" and "3" allow the export. Both the button's
  // visibility and its click ask this.
  const QString nivel = TServicosJanelas::FNivelAcesso(kChaveCadClieHist);
  return nivel == u"2" || nivel == u"3";
}

} // namespace

// ------------------------------------------------------------------ set-up

void TFCadClie::PConfiguraHistoricoCadClie()
{
  m_historicoCadClie = new TFHistoricoCli(ui->Historico);
  ui->vlHistorico->addWidget(m_historicoCadClie);
  // Recorded before the signal is connected, so that the first change of tab already knows which
  // tab it left.
  m_abaAnteriorCadClie = ui->PageCliente->currentWidget();
  connect(ui->PageCliente, &QTabWidget::currentChanged, this, &TFCadClie::PageClienteChange);
  // This signal reports focus changes in the whole program, so PFocoHistoricoCadClie has to
  // discard those of other windows.
  connect(qApp, &QApplication::focusChanged, this, &TFCadClie::PFocoHistoricoCadClie);

  ui->BtFichaCadastral->setVisible(m_exibeFicha == u"S" && TCatalogoJanelas::existe(kChaveFichaHistCadClie));
  connect(ui->BtFichaCadastral, &QPushButton::clicked, this, &TFCadClie::BtFichaCadastralClick);

  // The export writes another database: users who may change customers only.
  ui->btExportar->setText(QStringLiteral("E&xportar"));
  ui->btExportar->setToolTip(QStringLiteral("Exportar Dados do Cliente Selecionado"));
  ui->btExportar->setVisible(exportacaoPermitidaHistCadClie() &&
                             TExportacaoCliente::FConexaoFiscalDisponivel(TConexoesPrograma::get()->CnOrvalis()));
  connect(ui->btExportar, &QPushButton::clicked, this, &TFCadClie::btExportarClick);

  m_dicaObservacaoCadClie = new QLabel(QStringLiteral("Para sair \ndo campo \nTecle <TAB>."), ui->Observacao->parentWidget());
  m_dicaObservacaoCadClie->setObjectName(QStringLiteral("DicaLabel"));
  m_dicaObservacaoCadClie->setTextFormat(Qt::PlainText);
  m_dicaObservacaoCadClie->hide();
  ui->hl_36->insertWidget(ui->hl_36->indexOf(ui->Observacao) + 1, m_dicaObservacaoCadClie);
  // The filter sits on the viewport because a memo receives its mouse events there. On the memo
  // itself it would miss the double click.
  ui->Observacao->viewport()->installEventFilter(
    new TFiltroObservacaoHistCadClie(this, [this] { ObservacaoDblClick(); }));
}

// ------------------------------------------------------------------ history

void TFCadClie::PageClienteChange()
{
  // The signal arrives when the tab has already changed, so the one left is known only from the
  // stored pointer. That pointer is updated before anything below can change the tab again.
  QWidget* anterior = m_abaAnteriorCadClie;
  QWidget* atual = ui->PageCliente->currentWidget();
  m_abaAnteriorCadClie = atual;
  // Leaving the first tab empties the hint, unless the focus went along into
  // the new tab, whose fields have set theirs already.
  if (anterior == ui->DadInic && atual != ui->DadInic && !dentroHistCadClie(focusWidget(), atual)) setDica({});
  if (atual == ui->DadosOftalmologicos && m_opcao != u"A" && m_opcao != u"I") PMostraDadosOftalmologicos();
  if (atual != ui->Historico) return;
  // The history opens only in options A, C and P. In another, such as I, the first tab is put
  // back, which emits the signal again and runs this method a second time, nested, with the
  // history as the tab left.
  if (m_opcao == u"A" || m_opcao == u"C" || m_opcao == u"P") PMostraHistorico();
  else ui->PageCliente->setCurrentWidget(ui->DadInic);
}

bool TFCadClie::FDoHistoricoCadClie(const QWidget* w) const
{
  // False as well while the set-up has not yet created the frame.
  return m_historicoCadClie && m_historicoCadClie->isAncestorOf(w);
}

void TFCadClie::PMostraHistorico()
{
  TCursorEspera espera;
  TFHistoricoCli* h = m_historicoCadClie;
  try {
    // The frame is initialised only the first time it is shown. Later calls reuse it and pass the
    // option and the customer's code again, since both may have changed.
    if (!h->Inicializado()) h->PInicializa();
    QTabWidget* abas = h->PageHistorico;
    abas->setTabVisible(abas->indexOf(h->PageObs), false);
    h->setModoHost(m_opcao);
    h->setCodCliente(ui->CodCliente->text().trimmed());
    h->PMostraCliente();
    const bool rnf = TSessao::get()->getModulo() == mRNF;
    for (QWidget* aba : {h->FichaHistorico, h->FichaVencimentos, h->FichaMovimentos, h->FichaChegues, h->PageCredito,
                         h->PageEmprestimo, h->PageCartConv, h->FichaOrcamento})
      abas->setTabVisible(abas->indexOf(aba), !rnf);
    // Finds the first tab still visible: with tabs 0 to 2 hidden it stops at 3. The bound on the
    // count ends the search if none is visible.
    int primeira = 0;
    while (primeira < abas->count() && !abas->isTabVisible(primeira)) ++primeira;
    // The history is built by the first tab's activation when that is its tab.
    if (abas->widget(primeira) != h->FichaHistorico) h->PMontaHistoricoComAtrasos();
    {
      // The tab's signal is blocked only for this change, and the handler is called directly
      // afterwards. setCurrentIndex emits nothing when the tab is already current, so relying on
      // the signal would skip the activation in that case, and leaving it on could run it twice.
      const QSignalBlocker bloqueio(abas);
      abas->setCurrentIndex(primeira);
    }
    h->FHistoricoCliChange(primeira);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// ------------------------------------------------------------------ registration file

bool TFCadClie::FExisteFichaCadastral(const QString& cpfCnpj, const QString& codCliente)
{
  // The punctuation is removed before the search: "12.345.678/0001-90" becomes "12345678000190". A
  // file found by either the number or the customer's code is enough for true.
  QString digitos = cpfCnpj;
  digitos.remove(u'.').remove(u'-').remove(u'/');
  return !TFichaCadastralDao(TConexoesPrograma::get()->CnOrvalis())
            .FPorCpfCnpjOuCodigo(digitos.trimmed(), codCliente.trimmed())
            .isEmpty();
}

void TFCadClie::BtFichaCadastralClick()
{
  TCursorEspera espera;
  // A window opened from here is reused. One opened elsewhere may hold unfinished work, so the
  // user is told and it is left alone.
  if (TFFichaCadastral* aberta = fichaAbertaHistCadClie(); aberta && aberta != m_fichaCadClie) {
    TMessageUtil::FAlerta(QStringLiteral("A rotina de ficha cadastral está ativa. Conclua as operações pendentes."));
    return;
  }
  const QString codigo = ui->CodCliente->text().trimmed();
  QString digitos = ui->CGCCPF->text();
  digitos.remove(u'.').remove(u'-').remove(u'/');
  digitos = digitos.trimmed();
  if (codigo.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O código do cliente não pode ser vazio."));
    return;
  }
  if (digitos.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O CPF/CNPJ do cliente não pode ser vazio."));
    return;
  }
  try {
    if (!m_fichaCadClie) {
      m_fichaCadClie = qobject_cast<TFFichaCadastral*>(TCatalogoJanelas::abrir(kChaveFichaHistCadClie));
      if (!m_fichaCadClie) return;
      // When the window is destroyed the pointer goes back to null, and the next click opens a new
      // one instead of using a deleted object. With this form as the context, the connection ends
      // if the form goes first.
      connect(m_fichaCadClie, &QObject::destroyed, this, [this] { m_fichaCadClie = nullptr; });
    }
    TFFichaCadastral* ficha = m_fichaCadClie;
    // Emptied before the access test, so that a level of 1 or less, or a refusal to create the
    // file, does not show the previous customer's data.
    ficha->PLimpaCampos();
    if (TServicosJanelas::FNivelAcesso(kChaveFichaHistCadClie).toInt() > 1) {
      if (FExisteFichaCadastral(ui->CGCCPF->text(), codigo)) {
        ficha->PMostraFichaCliente(ui->CGCCPF->text(), codigo);
      } else if (TMessageUtil::FConfirmacao(QStringLiteral("Não existe ficha cadastral para o cliente \"") +
                                            ui->Nome->text().trimmed() +
                                            QStringLiteral("\".\rDeseja que o sistema crie uma nova ficha com os dados "
                                                           "do cliente?"))) {
        ficha->PIncluiFichaCliente(codigo, ui->Nome->text().trimmed(), digitos, ui->Endereco->text().trimmed(),
                                   ui->edtNumero->text().trimmed(), ui->Bairro->text().trimmed(),
                                   ui->Estado->text().trimmed(), ui->CodCidade->text().trimmed(),
                                   ui->Cep->text().trimmed(), ui->Fone->text().trimmed(),
                                   ui->PrefixCelular->text().trimmed() + ui->Celular->text().trimmed(),
                                   ui->EMail->text().trimmed());
      }
    }
    // The field is looked up by its object name and may come back null, hence the tests before
    // each use. It is disabled on every path, also when no file was found or created.
    auto* cpfCnpj = ficha->findChild<QLineEdit*>(QStringLiteral("CGCCPFCLI"));
    if (cpfCnpj) cpfCnpj->setEnabled(false);
    ficha->PDefineChamadaCliente(true);
    ficha->show();
    ficha->raise();
    if (cpfCnpj && !cpfCnpj->text().trimmed().isEmpty()) ficha->CGCCPFCLIExit2();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// ------------------------------------------------------------------ export

void TFCadClie::btExportarClick()
{
  // The button's visibility was decided once, at set-up. The connection and the permission are
  // asked again at the click, and without either nothing is exported.
  TConexaoBanco* fiscal = TExportacaoCliente::ConexaoFiscal();
  if (!fiscal || !exportacaoPermitidaHistCadClie()) return;
  try {
    TExportacaoCliente::Exportar(TConexoesPrograma::get()->CnOrvalis(), fiscal, ui->CodCliente->text().trimmed());
    TMessageUtil::FAlerta(QStringLiteral("Dados exportados com sucesso."));
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Ocorreu um erro durante a exportação do cliente:\r") + e.mensagem());
  }
}

// ------------------------------------------------------------------ hints

void TFCadClie::PFocoHistoricoCadClie(QWidget* antigo, QWidget* novo)
{
  // Focus that leaves for another window, or is lost altogether, changes no hint.
  if (!novo || !isAncestorOf(novo)) return;
  // The focus taken along into another tab leaves the first tab's hint behind.
  if (dentroHistCadClie(antigo, ui->DadInic) && !dentroHistCadClie(novo, ui->DadInic) &&
      ui->PageCliente->isAncestorOf(novo))
    setDica({});
  // Only entering the first tab from outside sets its hint. Moving between its fields does not, so
  // a hint set by a field is not overwritten.
  if (dentroHistCadClie(novo, ui->DadInic) && !dentroHistCadClie(antigo, ui->DadInic)) {
    if (m_opcao == u"I") {
      setDica(QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***"));
      QFont negrito = m_dica->font();
      negrito.setBold(true);
      m_dica->setFont(negrito);
    } else {
      setDica(m_opcao == u"P" ? QString() : QStringLiteral("Para procurar pelo CNPJ/CPF tecle F7"));
    }
  }
  // These tabs empty the hint only on entry, again so that moves inside them leave their fields'
  // hints in place.
  for (QWidget* aba : {ui->Complet, ui->CampPes, ui->Historico})
    if (dentroHistCadClie(novo, aba) && !dentroHistCadClie(antigo, aba)) setDica({});
  m_dicaObservacaoCadClie->setVisible(novo == ui->Observacao);
}

// ------------------------------------------------------------------ observation

void TFCadClie::ObservacaoDblClick()
{
  QWidget* aba = FPaginaCadClie(ui->Observacao);
  if (!aba) return;
  // The memo is taken out of the layout first, since the layout would otherwise undo the geometry
  // set below. Changing its parent hides a widget, which is why it is shown again at the end, and
  // the height limit has to be lifted for it to cover the tab.
  ui->hl_36->removeWidget(ui->Observacao);
  if (ui->Observacao->parentWidget() != aba) ui->Observacao->setParent(aba);
  ui->Observacao->setMaximumHeight(QWIDGETSIZE_MAX);
  ui->Observacao->setGeometry(aba->rect());
  ui->Observacao->raise();
  ui->Observacao->show();
}

void TFCadClie::PRestauraObservacaoCadClie()
{
  // While the layout still holds the memo there is nothing to restore, so the method can be called
  // at any time, even repeatedly.
  if (ui->hl_36->indexOf(ui->Observacao) >= 0) return;
  ui->Observacao->setMaximumHeight(50);
  // Putting it back at position 0 returns it to the layout's own parent and size, ahead of the
  // hint label that follows it.
  ui->hl_36->insertWidget(0, ui->Observacao);
}
