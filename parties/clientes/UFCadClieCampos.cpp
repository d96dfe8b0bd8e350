// Field checks of the customer register: state registration, e-mail, trade
// name (and the search by it), credit limit, district, phone (and the search
// by it), country, foreign document, second seller, cards and protest term;
// the cell phone and the operator proposed by its prefix; the payment terms
// and forms the customer is limited to. Each check runs on Enter (the exits
// map) and again in the chain of "&OK"; every value looked up is bound.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "params/UCamposobrigatorios.h"
#include "params/UParametrosBO.h"

#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by every statement written out below, so the lookups and the searches read the same
// database.
TConexaoBanco* cnCamposCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

// The first column of every row of a statement with its values bound by name.
QStringList colunaCamposCadClie(const QString& sql, const QList<QPair<QString, QString>>& parametros)
{
  // An EErro raised while opening or reading is not caught here. Callers wrap the call in try,
  // show the message and, where they are a check, answer false. No row gives an empty list, which
  // they read as "not found".
  TConsulta q(cnCamposCadClie());
  q.setSQL(sql);
  for (const auto& [nome, valor] : parametros) q.ParamByName(nome).setAsString(valor);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

// An empty text counts as not numeric, because all_of alone would answer true for it. Callers that
// allow a blank field must test for blank first.
bool soDigitosCamposCadClie(const QString& t)
{
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// The two prefix digits of a cell number: the first two of 8 digits, the
// second and third of 9 or more (the leading mobile digit skipped); none
// for a shorter number.
QString prefixoCelularCadClie(const QString& digitos)
{
  // For example 98765432 gives "98" and 987654321 gives "87", while 7 digits give an empty text.
  // Callers must test for that before comparing or querying.
  if (digitos.size() == 8) return digitos.left(2);
  if (digitos.size() > 8) return digitos.mid(1, 2);
  return {};
}

// The numbers in this text are written by hand and must follow the limits 10 and 13 set in
// PConfiguraCamposCadClie. One text serves both lists.
const QString kLimitePrazoFormaCadClie =
  QStringLiteral("O número máximo de seleções foi excedido. Selecione até 10 prazos e até 13 formas.");

} // namespace

// ------------------------------------------------------------------ creation

void TFCadClie::PConfiguraCamposCadClie()
{
  // Cards and protest term are checked whenever they are left.
  for (QLineEdit* cartao : {ui->CartaoCredito1, ui->CartaoCredito2})
    connect(cartao, &QLineEdit::editingFinished, this, [this, cartao] { FValidaCartaoCadClie(cartao); });
  // Leaving the field also rewrites an accepted day with two digits. That cannot loop, since
  // setText does not raise editingFinished.
  for (QLineEdit* venc : {ui->Vencimento1, ui->Vencimento2})
    connect(venc, &QLineEdit::editingFinished, this, [this, venc] { FValidaVencimentoCadClie(venc); });
  // Only a negative number is replaced: "-3" becomes "0". A blank text converts to 0, so it passes
  // the test and stays blank.
  connect(ui->PrazoProtesto, &QLineEdit::editingFinished, this, [this] {
    if (ui->PrazoProtesto->text().trimmed().toInt() < 0) ui->PrazoProtesto->setText(QStringLiteral("0"));
  });
  // Follows any change of state, whether by the user or by code filling the form. When unchecked,
  // the colour is taken from the form's own palette, so the label goes back to the look of its
  // neighbours.
  connect(ui->Desativado, &QCheckBox::toggled, this, [this](bool marcado) {
    QPalette p = ui->Desativado->palette();
    p.setColor(QPalette::WindowText, marcado ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    ui->Desativado->setPalette(p);
  });
  // Here the list writes the code; CodOpCelExit2 and PPropoeOperadoraCadClie go the other way,
  // from code to list. QComboBox raises activated for a choice made by the user, not for an index
  // set by code. The key is padded to 3 characters, the form in which those methods look it up.
  connect(ui->MostraOpCel, qOverload<int>(&QComboBox::activated), this, [this] {
    const QString chave = ui->MostraOpCel->KeyValue().toString().trimmed();
    ui->CodOpCel->setText(chave.isEmpty() ? QString() : FZeroEsquerda(chave, 3));
  });

  // "Inclusão de Prazos e Formas de Pagamento": a panel over the tab.
  m_painelPrazoForma = new QGroupBox(QStringLiteral("Inclusão de Prazos e Formas de Pagamento"), ui->Complet);
  m_painelPrazoForma->setObjectName(QStringLiteral("GbPrazoForma"));
  auto* colunas = new QVBoxLayout(m_painelPrazoForma);
  auto* listas = new QHBoxLayout;
  m_listaPrazos = new QListWidget(m_painelPrazoForma);
  m_listaPrazos->setObjectName(QStringLiteral("CheckListPr"));
  m_listaFormas = new QListWidget(m_painelPrazoForma);
  m_listaFormas->setObjectName(QStringLiteral("CheckListFr"));
  listas->addWidget(m_listaPrazos);
  listas->addWidget(m_listaFormas);
  colunas->addLayout(listas);
  auto* botoes = new QHBoxLayout;
  // Each button gets the panel as parent, which owns it, and joins the row in the order of the
  // calls. The object name is set so that the button can be found by name.
  auto botao = [&](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, m_painelPrazoForma);
    b->setObjectName(QString::fromLatin1(nome));
    botoes->addWidget(b);
    return b;
  };
  m_btLimpaPrFr = botao("BtLimpaPrFr", QStringLiteral("Li&mpar"));
  m_btConfPrFr = botao("BtConfPrFr", QStringLiteral("Con&firmar"));
  m_btCancelPrFr = botao("BtCancelPrFr", QStringLiteral("C&ancelar"));
  colunas->addLayout(botoes);
  // The panel starts hidden because BtIncPrazoFormaClick takes a visible panel as already open and
  // returns at once.
  m_painelPrazoForma->hide();

  connect(ui->BtIncPrazoForma, &QPushButton::clicked, this, &TFCadClie::BtIncPrazoFormaClick);
  connect(m_btConfPrFr, &QPushButton::clicked, this, &TFCadClie::BtConfPrFrClick);
  // Cancelling only hides the panel. The allowed terms and forms stay as they were, and the ticks
  // left in the lists are thrown away when the next opening refills them.
  connect(m_btCancelPrFr, &QPushButton::clicked, m_painelPrazoForma, &QWidget::hide);
  // Signals are left on here, so each item that changes passes through the itemChanged handler and
  // its remembered state is updated as well. Nothing reaches the allowed lists until the confirm
  // button is pressed.
  connect(m_btLimpaPrFr, &QPushButton::clicked, this, [this] {
    for (QListWidget* l : {m_listaPrazos, m_listaFormas})
      for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(Qt::Unchecked);
  });
  // The panel is a child of the Complet page, so it would disappear with the page and show up
  // again on return. Hiding it explicitly ends the selection, and unconfirmed ticks are lost.
  connect(ui->PageCliente, &QTabWidget::currentChanged, this, [this] {
    if (ui->PageCliente->currentWidget() != ui->Complet) m_painelPrazoForma->hide();
  });
  // The pair is copied into l and max because a lambda in C++17 cannot capture the names of a
  // structured binding.
  for (auto [lista, limite] : {std::pair{m_listaPrazos, 10}, std::pair{m_listaFormas, 13}}) {
    QListWidget* l = lista;
    const int max = limite;
    connect(l, &QListWidget::itemChanged, this, [this, l, max](QListWidgetItem* item) {
      // Consultation and deletion only look at the lists.
      if (m_opcao == u"C" || m_opcao == u"P" || m_opcao == u"E") {
        // UserRole holds the last accepted state of the item, so a tick made in these modes is put
        // back to it. Without the blocker, restoring the tick would raise itemChanged and enter
        // this handler again.
        const QSignalBlocker bloqueio(l);
        item->setCheckState(item->data(Qt::UserRole).toBool() ? Qt::Checked : Qt::Unchecked);
        return;
      }
      // Storing a changed value raises itemChanged once more. The nested call finds the value
      // already equal, so it goes no deeper, and it makes the limit check first. If it removes the
      // tick, the test on the next line sees an unchecked item and the warning is not shown twice.
      item->setData(Qt::UserRole, item->checkState() == Qt::Checked);
      if (item->checkState() == Qt::Checked) PLimitaSelecaoCadClie(l, max);
    });
  }
}

// ------------------------------------------------------------------ showing a customer

void TFCadClie::PMostraCamposCadClie(const QVariantMap& linha)
{
  // Both are lists of codes separated by "/", such as "001/015/". They are kept in memory while
  // the customer is shown: BtIncPrazoFormaClick ticks the lists from them and BtConfPrFrClick
  // replaces them.
  m_prazosPermitidosCadClie = linha.value(QStringLiteral("PRAZOPGTOLIBERADO")).toString().trimmed();
  m_formasPermitidasCadClie = linha.value(QStringLiteral("FORMAPGTOLIBERADO")).toString().trimmed();
  // A panel left open would still show the ticks of the previous customer, and confirming it would
  // give them to this one.
  m_painelPrazoForma->hide();
  // The pre-sale operation type: the list of the delivery state (the main
  // one, or the billing one, where it is blank), and the stored type.
  if (!ui->grpTPOPadraoPrevenda->isHidden() && linha.contains(QStringLiteral("TPOPADRAOPREVENDA"))) {
    // The test above uses isHidden, which tells whether the group itself was hidden. isVisible
    // would also be false when the group merely sits on a tab that is not in front.
    QString estado = ui->EstadoEnt->text().trimmed();
    if (estado.isEmpty()) estado = ui->Estado->text().trimmed();
    if (estado.isEmpty()) estado = ui->EstadoCob->text().trimmed();
    try {
      PCarregaTPOPrevenda(estado, ui->edtTPOPadraoPrevenda->text(), false);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
    // Set outside the try, so the stored type is shown even when its list could not be loaded.
    ui->edtTPOPadraoPrevenda->setText(linha.value(QStringLiteral("TPOPADRAOPREVENDA")).toString().trimmed());
  }
  // Values 0 to 2 are used directly as the index of the list, so the order of its entries must
  // match the stored values. A 2 selects the third entry and a 7 leaves nothing selected. A null
  // converts to 0 and selects the first entry. The same holds for the detail below.
  const int regime = linha.value(QStringLiteral("REGIMETRIBUTARIO")).toInt();
  ui->cmbRegime->setCurrentIndex(regime >= 0 && regime <= 2 ? regime : -1);
  const int detalhe = linha.value(QStringLiteral("DETALHE_REGIME")).toInt();
  ui->cmbDetalhe->setCurrentIndex(detalhe >= 0 && detalhe <= 2 ? detalhe : -1);
  ui->cmbCaracTrib->setKeyValue(linha.value(QStringLiteral("CARACTERISTICA_TRIBUTARIA")));
}

// ------------------------------------------------------------------ terms and forms

void TFCadClie::BtIncPrazoFormaClick()
{
  // Filling the lists again while the panel is open would drop the ticks not yet confirmed.
  if (m_painelPrazoForma->isVisible()) return;
  // The position is relative to the Complet page, since the panel is placed over the page and not
  // in a layout.
  m_painelPrazoForma->setGeometry(88, 46, 294, 153);
  const bool edita = m_opcao == u"I" || m_opcao == u"A";
  auto preenche = [](QListWidget* l, const QStringList& codigos, const QStringList& textos, const QString& escolhidos) {
    // The blocker is needed for more than speed. In the read-only modes the itemChanged handler
    // would see the tick set before UserRole is, take the item as unticked and clear it again. In
    // the others, a stored list above the limit would raise the warning during the fill.
    const QSignalBlocker bloqueio(l);
    l->clear();
    for (int i = 0; i < codigos.size(); ++i) {
      auto* item = new QListWidgetItem(codigos[i] + QStringLiteral(" - ") + textos[i], l);
      // Whole codes are compared after the split, so "01" is not taken as part of "001". The empty
      // piece after the last "/" is skipped.
      const bool marcado = escolhidos.split(QLatin1Char('/'), Qt::SkipEmptyParts).contains(codigos[i]);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
      item->setData(Qt::UserRole, marcado);
    }
  };
  // Both tables are read completely before either list is touched. If one read fails, the message
  // is shown, the panel stays closed and the lists keep their former content.
  QStringList prazos, descPrazos, formas, descFormas;
  try {
    TConsulta q(cnCamposCadClie());
    q.setSQL(QStringLiteral("Select CondPag.CodPrazo, CondPag.Descricao, CondPag.Desativado From CondPag Where "
                            "Condpag.Desativado = 'N' Order By Descricao"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      if (edita && q.Fields(2).AsString().trimmed() == u"S") continue;
      prazos << q.Fields(0).AsString().trimmed();
      descPrazos << q.Fields(1).AsString().trimmed();
    }
    TConsulta f(cnCamposCadClie());
    f.setSQL(QStringLiteral("select * from ForPgto"));
    f.Open();
    for (f.First(); !f.Eof(); f.Next()) {
      // Read by name because the statement selects every column and the order of the columns is
      // not fixed by it.
      formas << f.FieldByName(QStringLiteral("CODFORMA")).AsString().trimmed();
      descFormas << f.FieldByName(QStringLiteral("DESCFORMA")).AsString().trimmed();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  preenche(m_listaPrazos, prazos, descPrazos, m_prazosPermitidosCadClie);
  preenche(m_listaFormas, formas, descFormas, m_formasPermitidasCadClie);
  // Outside inclusion and alteration the panel can only be looked at and closed with the cancel
  // button.
  m_btLimpaPrFr->setEnabled(edita);
  m_btConfPrFr->setEnabled(edita);
  m_painelPrazoForma->show();
  m_painelPrazoForma->raise();
  // Focus goes to the first list that has rows. With both empty, the cancel button takes it, as it
  // is enabled in every mode.
  if (m_listaPrazos->count() > 0) TMessageUtil::PFoco(m_listaPrazos);
  else if (m_listaFormas->count() > 0) TMessageUtil::PFoco(m_listaFormas);
  else TMessageUtil::PFoco(m_btCancelPrFr);
}

void TFCadClie::BtConfPrFrClick()
{
  // Cuts the code back out of the item text, which BtIncPrazoFormaClick builds as code, " - " and
  // description. Terms must therefore have 3 characters and forms 2: "001 - ..." gives "001/".
  // With 10 terms and 13 forms at most, the results reach 40 and 39 characters. No tick gives an
  // empty text.
  auto lista = [](const QListWidget* l, int largura) {
    QString r;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->checkState() == Qt::Checked) r += l->item(i)->text().left(largura) + QLatin1Char('/');
    return r;
  };
  // Only the members change here; this method writes nothing to the database.
  m_prazosPermitidosCadClie = lista(m_listaPrazos, 3);
  m_formasPermitidasCadClie = lista(m_listaFormas, 2);
  m_painelPrazoForma->hide();
}

// A check beyond the limit is undone after the warning.
void TFCadClie::PLimitaSelecaoCadClie(QListWidget* lista, int limite)
{
  // The count already includes the new tick, as itemChanged comes after the change. With a limit
  // of 10, the tenth tick passes and the eleventh is undone.
  int marcados = 0;
  for (int i = 0; i < lista->count(); ++i) marcados += lista->item(i)->checkState() == Qt::Checked;
  if (marcados <= limite) return;
  TMessageUtil::FAlerta(kLimitePrazoFormaCadClie);
  // The current row is taken as the one just ticked. When there is no current row, the loop picks
  // the last ticked one from the bottom. More ticks than the limit means at least one exists, so
  // atual is not null below.
  QListWidgetItem* atual = lista->currentItem();
  for (int i = lista->count() - 1; !atual && i >= 0; --i)
    if (lista->item(i)->checkState() == Qt::Checked) atual = lista->item(i);
  // With signals blocked the handler does not run for this change, so UserRole has to be set by
  // hand to stay in step with the tick.
  const QSignalBlocker bloqueio(lista);
  atual->setCheckState(Qt::Unchecked);
  atual->setData(Qt::UserRole, false);
}

// ------------------------------------------------------------------ state registration and e-mail

bool TFCadClie::InscEstExit2()
{
  // A registration that cannot be edited (consultation, deletion) is not checked.
  if (!ui->InscEst->isEnabled()) return true;
  const QString insc = ui->InscEst->text().trimmed();
  // The comparison is exact, so only these three spellings in capitals count as exempt.
  const bool isento = insc == u"ISENTO" || insc == u"NAO INSCRITO" || insc == QStringLiteral("NÃO INSCRITO");
  // A contributor without a registration is refused. The opposite case, a registration on a
  // customer not marked as contributor, only informs and the checks go on.
  if (ui->ContribuinteICMS->isChecked() && insc.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O cliente está configurado como \"Contribuinte de ICMS\", mas não foi informado "
                                         "sua inscrição estadual."));
    PFocaCampoCadClie(ui->InscEst);
    return false;
  }
  if (!ui->ContribuinteICMS->isChecked() && !insc.isEmpty() && !isento)
    TMessageUtil::FInformacao(QStringLiteral("Foi informado inscrição estadual para o cliente, porém o parâmetro "
                                             "\"Contribuinte de ICMS\" está desmarcado."));
  // Exempt customers and person type F end here, so for them neither the state nor the number is
  // checked.
  if (isento || ui->CodTipoPes->text().trimmed() == u"F") return true;
  const QString estado = ui->Estado->text().trimmed();
  if (estado.isEmpty()) {
    // Without a state the number cannot be validated, so the answer is that of the state's own
    // check. The page is changed only when that check refuses.
    const bool aceito = EstadoExit2();
    if (!aceito) ui->PageCliente->setCurrentWidget(ui->DadInic);
    return aceito;
  }
  if (insc.isEmpty()) return true;
  if (estado != u"EX") PSugereInscEstMG(insc);
  // The field is read again instead of using insc, because PSugereInscEstMG runs in between and
  // the text to validate is the one in the field after it.
  if (FValidaInscricaoEstadual(ui->InscEst->text().trimmed(), estado)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Inscrição estadual inválida para o estado."));
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  // The warning has already been shown; this parameter decides whether it also blocks. Only "S"
  // clears the field and refuses, any other value lets the invalid number through.
  if (FParametroCadClie(QStringLiteral("PARACAD"), QStringLiteral("BLOQIEINVCLI")) != u"S") return true;
  ui->InscEst->clear();
  PFocaCampoCadClie(ui->InscEst);
  return false;
}

bool TFCadClie::FValidaEmailCliente()
{
  // The mandatory test comes before the company test, so a required e-mail left blank is refused
  // for every company.
  const QString email = ui->EMail->text().trimmed();
  if (email.isEmpty() && FObrigatorioCadClie(QStringLiteral("EMAIL")))
    return FRecusaCadClie(QStringLiteral("E-mail não pode ficar em branco."), ui->EMail, false);
  // For all companies but one, a filled e-mail must pass FValidaEmail. For the exception the
  // method answers true from here on and warns only during inclusion and alteration.
  if (RazaoEmpresa.trimmed().toUpper() != u"MURALHA NORTE") {
    if (email.isEmpty() || TFuncoesTexto::FValidaEmail(email)) return true;
    return FRecusaCadClie(QStringLiteral("O e-mail informado não é válido ou possui caracteres especiais."), ui->EMail,
                          false);
  }
  // This company's rule only warns.
  if (m_opcao != u"I" && m_opcao != u"A") return true;
  // This rule is looser than FValidaEmail: it looks only for an "@" and for capitals. One capital
  // letter anywhere is enough for the warning.
  if (email.isEmpty()) TMessageUtil::FAlerta(QStringLiteral("Campo e-mail está em branco."));
  else if (!email.contains(QLatin1Char('@')) || email != email.toLower())
    TMessageUtil::FAlerta(QStringLiteral("O e-mail informado não é válido."));
  return true;
}

// ------------------------------------------------------------------ trade name

bool TFCadClie::NomeFantasiaExit2()
{
  if (!FValidaNomeFantasiaXml()) return false;
  // The search runs only in consultation and only while the search flag is set. Otherwise leaving
  // the field ends with the check above.
  if (m_opcao != u"C" || !m_pesquisaPorFantasia) return true;
  QStringList codigos;
  try {
    // The match is on the whole name. Several customers may share it, and the first row is taken;
    // the statement sets no order among them.
    codigos = colunaCamposCadClie(
      QStringLiteral("Select CodCliente,NomeFantasia From Cliente Where NomeFantasia = :PNomeFantasia"),
      {{QStringLiteral("PNomeFantasia"), ui->NomeFantasia->text().trimmed()}});
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (codigos.isEmpty())
    return FRecusaCadClie(QStringLiteral("Cliente não cadastrado com este nome fantasia."), ui->NomeFantasia, true);
  // The flag is cleared before CodClieExit2 loads the customer, so that leaving the name later
  // does not start the search again.
  m_pesquisaPorFantasia = false;
  ui->CodCliente->setEnabled(true);
  ui->CodCliente->setText(codigos.first());
  CodClieExit2();
  // False is not a refusal here: the customer was found and CodClieExit2 has taken over, so this
  // field must not be reported as simply accepted.
  return false;
}

bool TFCadClie::FValidaNomeFantasia()
{
  // The parameter is consulted only for a blank name, as the first test ends the condition when
  // there is text.
  if (!ui->NomeFantasia->text().trimmed().isEmpty() || !FObrigatorioCadClie(QStringLiteral("NOMEFANTASIA"))) return true;
  return FRecusaCadClie(QStringLiteral("O campo Nome Fantasia não pode ficar em branco."), ui->NomeFantasia, false);
}

// ------------------------------------------------------------------ main data

bool TFCadClie::FValidaLimiteCredito()
{
  // A mandatory limit must be above zero; an optional one may be zero but not negative. So 0 is
  // refused in the first case and accepted in the second, while -5 is refused in both.
  const double limite = ui->LimiteCredito->Value();
  QString mensagem;
  if (FObrigatorioCadClie(QStringLiteral("LIMITECREDITO")) && limite <= 0)
    mensagem = QStringLiteral("O limite de crédito deve ser maior que zero.");
  else if (limite < 0)
    mensagem = QStringLiteral("Limite de crédito não pode ser menor que zero.");
  if (mensagem.isEmpty()) return true;
  // Reset before the refusal, so the rejected value does not stay in the field.
  ui->LimiteCredito->setValue(0);
  return FRecusaCadClie(mensagem, ui->LimiteCredito, false);
}

bool TFCadClie::FValidaBairro()
{
  // A disabled field may be blank, since the user could not fill it in. The XML check and the
  // normalising below still apply to it.
  if (ui->Bairro->isEnabled() && ui->Bairro->text().trimmed().isEmpty())
    return FRecusaCadClie(QStringLiteral("Bairro não pode ficar em branco."), ui->Bairro, false);
  if (!FValidaXmlCadClie(ui->Bairro, QStringLiteral("Bairro"))) return false;
  if (!ui->Bairro->text().trimmed().isEmpty()) ui->Bairro->setText(TFuncoesTexto::FNormalizaTexto(ui->Bairro->text()));
  return true;
}

// The phone formatted and checked; on the phone step of F7 it finds the
// customer whose phone is exactly these digits.
bool TFCadClie::FValidaTelefone(bool comEnter)
{
  // The digits are taken once, before formatting, so the search below does not depend on the
  // punctuation that FFormataTelefone puts in the field.
  const QString digitos = FExtraiDigitos(ui->Fone->text());
  ui->Fone->setText(FFormataTelefone(ui->Fone->text()));
  if (!digitos.isEmpty() && ui->Fone->text().trimmed().size() <= 7)
    return FRecusaCadClie(QStringLiteral("Telefone precisa ter no mínimo 8 dígitos."), ui->Fone, false);
  if (digitos.isEmpty() && FObrigatorioCadClie(QStringLiteral("TELEFONE")))
    return FRecusaCadClie(QStringLiteral("Telefone não pode ficar em branco."), ui->Fone, false);
  // On Enter the search works in alteration, consultation and deletion. When the check is called
  // without Enter, only in consultation.
  const bool busca = comEnter ? (m_opcao == u"A" || m_opcao == u"C" || m_opcao == u"E") : m_opcao == u"C";
  if (!m_pesquisaPorTelefone || !busca) return true;
  QString codigo;
  try {
    TConsulta q(cnCamposCadClie());
    q.setSQL(QStringLiteral("SELECT CODCLIENTE,FONE FROM CLIENTE WHERE FONE LIKE :PFONE"));
    // LIKE only narrows the rows; the loop then demands equality. Looking for 33334444 also brings
    // 1133334444, which is skipped. The loop stops at the first equal phone.
    q.ParamByName(QStringLiteral("PFONE")).setAsString(QLatin1Char('%') + digitos + QLatin1Char('%'));
    q.Open();
    for (q.First(); !q.Eof() && codigo.isEmpty(); q.Next())
      if (q.Fields(1).AsString().trimmed() == digitos) codigo = q.Fields(0).AsString().trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  // The test for empty digits is needed as well: the pattern would then be "%%", and a customer
  // with a blank phone would count as equal.
  if (digitos.isEmpty() || codigo.isEmpty()) {
    FRecusaCadClie(QStringLiteral("Cliente não cadastrado com este telefone."), ui->Fone, true);
    return false;
  }
  // Cleared before the load for the same reason as in the trade name search, and here too false is
  // returned after a hit.
  m_pesquisaPorTelefone = false;
  ui->CodCliente->setEnabled(true);
  ui->CodCliente->setText(codigo);
  CodClieExit2();
  // Disabled after CodClieExit2, so these fields end up locked whatever that call did to them.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->Fone, ui->Dt_Cadastro, ui->LimiteCredito, ui->Dt_ValCad})
    w->setEnabled(false);
  return false;
}

bool TFCadClie::FValidaPais()
{
  // The country is optional. A filled code is padded to 4 characters before the lookup, so "105"
  // is searched as "0105" and stays that way in the field.
  if (ui->CodPais->text().trimmed().isEmpty()) return true;
  const QString codigo = FZeroEsquerda(ui->CodPais->text().trimmed(), 4);
  ui->CodPais->setText(codigo);
  bool achou = false;
  try {
    achou = !colunaCamposCadClie(QStringLiteral("Select CodPais From Paises Where CodPais = :PCodPais"),
                                 {{QStringLiteral("PCodPais"), codigo}})
               .isEmpty();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!achou) return FRecusaCadClie(QStringLiteral("Código não cadastrado."), ui->CodPais, true);
  // The list follows the code only once the code is known to exist. After a refusal or a database
  // error it keeps its former choice.
  ui->MostraPais->setKeyValue(codigo);
  return true;
}

bool TFCadClie::FValidaDocumentoEstrangeiro()
{
  const QString doc = ui->edtDocumentoEstrangeiro->text().trimmed();
  // Blank is accepted; otherwise at least 6 characters are needed. Only the length is checked.
  if (doc.isEmpty() || doc.size() > 5) return true;
  return FRecusaCadClie(QStringLiteral("Número do documento estrangeiro deve possuir mais de 5 caracteres."),
                        ui->edtDocumentoEstrangeiro, false);
}

bool TFCadClie::FValidaVendedor2()
{
  if (ui->CodVendend2Landix->isEnabled() && !ui->CodVendend2Landix->text().trimmed().isEmpty()) {
    const QString codigo = FZeroEsquerda(ui->CodVendend2Landix->text().trimmed(), 4);
    ui->CodVendend2Landix->setText(codigo);
    // Shown before the lookup, so a refused code has to be taken off the list again further down.
    ui->MostraVendedorLandix->setKeyValue(codigo);
    bool achou = false;
    try {
      // The condition on ativo makes an inactive seller fail exactly like one that does not exist.
      achou = !colunaCamposCadClie(QStringLiteral("Select Vendend.CodVendedor From Vendend Where vendend.ativo = 'S' And "
                                                  "Vendend.CodVendedor = :PCodVendedor"),
                                   {{QStringLiteral("PCodVendedor"), codigo}})
                 .isEmpty();
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return false;
    }
    if (!achou) {
      ui->MostraVendedorLandix->setKeyValue({});
      return FRecusaCadClie(QStringLiteral("Vendedor inválido."), ui->CodVendend2Landix, true);
    }
    // A good second seller ends the typing there: "&OK" is next.
    if (!ui->BtOk->hasFocus()) {
      // Skipped when the button already has the focus, so a check started from "&OK" does not
      // change the page under the user.
      ui->PageCliente->setCurrentWidget(ui->Complet);
      TMessageUtil::PFoco(ui->BtOk);
    }
  }
  // Reached by a blank or disabled field too, but not after a refusal or a database error.
  setDica({});
  return true;
}

// ------------------------------------------------------------------ cards

bool TFCadClie::FValidaCartaoCadClie(QLineEdit* cartao)
{
  const QString numero = cartao->text().trimmed();
  // editingFinished comes when the focus has already moved on. If it went to the cancel or exit
  // button, the user is giving up, and a refusal would hold them in the field.
  if (numero.isEmpty() || ui->BtCancelar->hasFocus() || ui->BtSair->hasFocus() || soDigitosCamposCadClie(numero))
    return true;
  return FRecusaCadClie(QStringLiteral("O cartão só pode conter números."), cartao, true);
}

bool TFCadClie::FValidaVencimentoCadClie(QLineEdit* vencimento)
{
  const QString dia = vencimento->text().trimmed();
  if (dia.isEmpty() || ui->BtCancelar->hasFocus() || ui->BtSair->hasFocus()) return true;
  if (!soDigitosCamposCadClie(dia))
    return FRecusaCadClie(QStringLiteral("O vencimento só pode conter números."), vencimento, true);
  // 1 and 31 are both accepted. A number too long for an int converts to 0 and is refused by the
  // same test.
  if (dia.toInt() < 1 || dia.toInt() > 31)
    return FRecusaCadClie(QStringLiteral("O vencimento tem que ser menor que 31 e maior que zero."), vencimento, true);
  // Converting to a number first drops extra zeros: "5" becomes "05" and "007" becomes "07".
  vencimento->setText(FZeroEsquerda(QString::number(dia.toInt()), 2));
  return true;
}

// ------------------------------------------------------------------ cell phone and operator

bool TFCadClie::CelularExit2()
{
  // The cell phone is optional, but once filled it needs its area code and more than 3 characters.
  // The area code is tested first, and either message is reported on the PrefixCelular field.
  const QString numero = ui->Celular->text().trimmed();
  if (numero.isEmpty()) return true;
  QString mensagem;
  if (ui->PrefixCelular->text().trimmed().isEmpty())
    mensagem = QStringLiteral("Se informar o celular deverá também informar seu código DDD.");
  else if (numero.size() <= 3)
    mensagem = QStringLiteral("Número de celular inválido.");
  if (mensagem.isEmpty()) return true;
  return FRecusaCadClie(mensagem, ui->PrefixCelular, true);
}

// The operator whose prefix (or range) holds the number's prefix; none for
// a number too short to have one.
void TFCadClie::PPropoeOperadoraCadClie()
{
  const QString prefixo = prefixoCelularCadClie(FExtraiDigitos(ui->Celular->text()));
  QStringList operadoras;
  if (!prefixo.isEmpty()) {
    try {
      // An operator with no end of range matches by equality, one with a range when the prefix
      // lies inside it, both ends included. If several match, the first by name is proposed.
      operadoras = colunaCamposCadClie(
        QStringLiteral("Select CodOpCel From OperadorasCel Where (PrefixoFim is Null and Prefixo = :Prefixo) Or "
                       "(:Prefixo between Prefixo and PrefixoFim) Order By Nome"),
        {{QStringLiteral("Prefixo"), prefixo}});
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  // The former code is always replaced: with no prefix, no match or a failed query, it is cleared
  // along with the list.
  ui->CodOpCel->setText(operadoras.isEmpty() ? QString() : FZeroEsquerda(operadoras.first(), 3));
  ui->MostraOpCel->setKeyValue(ui->CodOpCel->text());
}

bool TFCadClie::CodOpCelExit2(bool comEnter)
{
  // A hidden field means the operator is not in use on this form, so nothing is checked.
  if (ui->CodOpCel->isHidden()) return true;
  const QString codigo = ui->CodOpCel->text().trimmed();
  if (codigo.isEmpty()) {
    // A blank operator is accepted, with one exception: outside Enter, a cell phone without its
    // area code is refused here.
    if (comEnter || ui->Celular->text().trimmed().isEmpty() || !ui->PrefixCelular->text().trimmed().isEmpty()) return true;
    return FRecusaCadClie(QStringLiteral("Se informar o celular deverá também informar seu código DDD."), ui->Celular,
                          true);
  }
  bool inteiro = false;
  // The converted value is not used; the call only tells whether the text is a whole number.
  codigo.toInt(&inteiro);
  if (!inteiro) return FRecusaCadClie(QStringLiteral("Código de operadora de celular inválido."), ui->CodOpCel, true);
  const QString codOp = FZeroEsquerda(codigo, 3);
  ui->CodOpCel->setText(codOp);
  ui->MostraOpCel->setKeyValue(codOp);
  // Stays empty when the operator does not exist and otherwise holds exactly two texts, start and
  // end. The indexes below are therefore valid only after the isEmpty test.
  QStringList faixa;
  try {
    TConsulta q(cnCamposCadClie());
    q.setSQL(QStringLiteral("Select Prefixo, PrefixoFim From OperadorasCel Where CodOpCel = :PCodOpCel"));
    q.ParamByName(QStringLiteral("PCodOpCel")).setAsString(codOp);
    q.Open();
    if (!q.IsEmpty()) faixa = {q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()};
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (faixa.isEmpty()) return FRecusaCadClie(QStringLiteral("Operadora de celular não cadastrada."), ui->CodOpCel, true);
  const QString digitos = FExtraiDigitos(ui->Celular->text());
  // The range is checked only for numbers of 8 or 9 digits; any other length is accepted at this
  // point. With a range of 81 to 84, 983334444 has prefix 83 and passes, while 987654321 has 87
  // and is refused. These are text comparisons, which agree with the numeric order as long as both
  // sides have two digits.
  const QString prefixo = digitos.size() == 8 || digitos.size() == 9 ? prefixoCelularCadClie(digitos) : QString();
  if (prefixo.isEmpty() || (prefixo >= faixa[0] && (faixa[1].isEmpty() || prefixo <= faixa[1]))) return true;
  return FRecusaCadClie(QStringLiteral("Número de celular fora da faixa de prefixos da operadora."), ui->CodOpCel, true);
}
