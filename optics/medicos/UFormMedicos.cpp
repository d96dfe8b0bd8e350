/*
 * Runs the doctors' register window on top of TFrmCadastro: the constructor hands the base a
 * configuration and one descriptor per field, then puts its own handlers on the search, list, Ok,
 * previous and next buttons. Doctors are written and looked up through short-lived TMedicoBO
 * objects on the window's connection, while the base's tabela() feeds the display, so after a
 * write it is refreshed and positioned again by code. Opcao() chooses the path on Ok: "I" and "A"
 * are saved by PConfirma, other modes go to the base. State, city code and city list depend on
 * each other and are filled in that order.
 */
#include "optics/medicos/UFormMedicos.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "optics/medicos/UFormPesquisaMedicos.h"
#include "optics/medicos/UMedicoBO.h"
#include "registers/lugares/UCadCid.h"
#include "registers/lugares/UEdicaoMaiuscula.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "ui_UFormMedicos.h"
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Gives an empty string when no branch is logged in, so ProximoCod can pass the result on without
// touching a missing branch.
QString filialLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

} // namespace

// Called in the constructor's initialiser list, before the object exists, so it is static and can
// use no member of the window.
TConfigCadastro TFormMedicos::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FormMedicos");
  c.legenda = QStringLiteral("Cadastro de Médicos");
  c.tabela = QStringLiteral("MEDICO");
  c.camposChave = {QStringLiteral("CODIGO")};
  c.ordemPesquisa = {QStringLiteral("NOME")};
  // The code is text, not a number: its leading zeros belong to it. A typed "12" has to become
  // "00000012" before it can match a record, which FValidaChave sees to.
  c.larguraChave = 8;
  c.chaveNumerica = false;
  c.primeiroCodigo = QStringLiteral("00000001");
  c.msgChaveBranco = msgmedico::kCodigoBranco;
  c.msgChaveNaoCadastrada = msgmedico::kNaoCadastrado;
  c.msgChaveJaCadastrada = msgmedico::kCodigoExistente;
  c.msgConfirmaExclusao = msgmedico::kConfirmaExclusao;
  c.gradeExclui = false;
  // Consulta: the typed code can be confirmed with Ok as with Enter.
  c.consultaHabilitaOk = true;
  c.colunasGrade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                    {QStringLiteral("CRM"), QStringLiteral("CRM"), 60},
                    {QStringLiteral("NOME"), QStringLiteral("Médico"), 250}};
  c.nomeMotorLista = QStringLiteral("PFormMedicos");
  c.tituloLista = QStringLiteral("Relação de Médicos");
  // The print positions 0, 7, 70 and 85 appear here, in linhaLista below and again in the
  // PrintText calls of PGeraImpressao. Moving a column means changing all three, or the headings
  // part from their values.
  c.cabecalhoLista = QStringLiteral("Codigo,000;Nome,007;CRM,070;Telefone,085");
  c.larguraLista = 100;
  c.linhaLista = {{QStringLiteral("CODIGO"), 0},
                  {QStringLiteral("NOME"), 7},
                  {QStringLiteral("CRM"), 70},
                  {QStringLiteral("TELEFONE"), 85, [](const QVariant& v) { return FFormataTelefone(v.toString()); }}};
  return c;
}

TFormMedicos::TFormMedicos(QWidget* pai)
  : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TFormMedicosCampos>())
{
  // The field widgets exist only after this call, which builds them inside the base's panel; the
  // key field and the descriptors below depend on it.
  ui->setupUi(painelCampos());
  setCampoChave(ui->Codigo);
  for (QLineEdit* e : {ui->CRM, ui->Nome, ui->Clinica, ui->Endereco, ui->Bairro, ui->Estado}) PEdicaoMaiuscula(e);
  // With this mask, text() of an untouched field still returns the dash. Emptiness must therefore
  // be tested on the digits alone, as FValidaCep does.
  ui->Cep->setInputMask(QStringLiteral("99999-999;_"));
  // Codes take digits only; the state two letters.
  for (QLineEdit* e : {ui->Codigo, ui->CodCidade})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  ui->Estado->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]*")), ui->Estado));
  // Builds a reader for a field: the inner lambda keeps the pointer and reads the trimmed text
  // when it is called, not at the time of registration.
  const auto texto = [](QLineEdit* e) { return [e] { return QVariant(e->text().trimmed()); }; };
  adicionaCampo({QStringLiteral("CRM"), ui->CRM, true, true, [this] { return FValidaCrm(); }, texto(ui->CRM)});
  adicionaCampo({QStringLiteral("NOME"), ui->Nome, true, true,
                 [this] { return FValidaPreenchido(ui->Nome, QStringLiteral("nome")); }, texto(ui->Nome)});
  adicionaCampo({QStringLiteral("CLINICA"), ui->Clinica, true, true, {}, texto(ui->Clinica)});
  // The phone has two forms: the reader reduces it to digits for the record and the writer formats
  // the stored digits for display. Changing one without the other would let punctuation into the
  // column or show bare digits.
  adicionaCampo({QStringLiteral("TELEFONE"), ui->Telefone, true, true, {},
                 [this] { return QVariant(FExtraiDigitos(ui->Telefone->text())); },
                 [this](const QVariant& v) { ui->Telefone->setText(FFormataTelefone(v.toString())); }});
  adicionaCampo({QStringLiteral("ENDERECO"), ui->Endereco, true, true,
                 [this] { return FValidaPreenchido(ui->Endereco, QStringLiteral("endereço")); }, texto(ui->Endereco)});
  adicionaCampo({QStringLiteral("CEP"), ui->Cep, true, true, [this] { return FValidaCep(); },
                 [this] { return QVariant(FSomenteNumeros(ui->Cep->text())); }});
  adicionaCampo({QStringLiteral("BAIRRO"), ui->Bairro, true, true,
                 [this] { return FValidaPreenchido(ui->Bairro, QStringLiteral("bairro")); }, texto(ui->Bairro)});
  adicionaCampo({QStringLiteral("CODESTADO"), ui->Estado, true, true, [this] { return FValidaEstado(); },
                 texto(ui->Estado)});
  // The city code is read with zeros on the left up to five digits, so "12" gives "00012", the
  // same form used to look it up in the city list.
  adicionaCampo({QStringLiteral("CODCIDADE"), ui->CodCidade, true, true, [this] { return FValidaCidade(); },
                 [this] { return QVariant(FZeroEsquerda(ui->CodCidade->text().trimmed(), 5)); }});
  // The city list belongs to no column. It is registered under an empty name, and FValoresCampos
  // takes that entry out again before the values are used.
  adicionaCampo({QString(), ui->CbCidade, true, true});
  // The code and the list follow each other without a loop: activated comes only from a choice by
  // the user, not from setCurrentIndex, and textEdited below only from typing, not from setText.
  connect(ui->CbCidade, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) ui->CodCidade->setText(ui->CbCidade->itemData(i).toString());
  });
  // A code not yet complete or not in the list leaves the list where it was; the code itself is
  // checked later by FValidaCidade.
  connect(ui->CodCidade, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int i = ui->CbCidade->findData(FZeroEsquerda(t.trimmed(), 5));
    if (i >= 0) ui->CbCidade->setCurrentIndex(i);
  });
  // The search button opens the name search instead of the grid.
  disconnect(BtPesq(), nullptr, this, nullptr);
  // The disconnect above drops every link from this button to the window, including the one made
  // by the base; otherwise a single click would run both handlers. The same holds for the other
  // buttons rewired below.
  connect(BtPesq(), &QPushButton::clicked, this, &TFormMedicos::PPesquisaMedico);
  connect(ui->BtCep, &QPushButton::clicked, this, &TFormMedicos::PBuscaCep);
  // The cities register, made once and shown again afterwards.
  connect(ui->BtCidade, &QPushButton::clicked, this, [this] {
    TCadCid* cidades = FJanelaUnica<TCadCid>(this);
    cidades->setWindowFlag(Qt::Window);
    cidades->show();
    cidades->raise();
  });
  disconnect(BtLista(), nullptr, this, nullptr);
  connect(BtLista(), &QPushButton::clicked, this, &TFormMedicos::PListaMedicos);
  // Ok writes inclusions and alterations itself (each in its own transaction
  // on the window's connection); the other modes go as the register does.
  disconnect(BtOk(), nullptr, this, nullptr);
  connect(BtOk(), &QPushButton::clicked, this, &TFormMedicos::PConfirma);
  // Previous and next go by code, without wrapping round.
  disconnect(BtAnterior(), nullptr, this, nullptr);
  disconnect(BtProximo(), nullptr, this, nullptr);
  connect(BtAnterior(), &QPushButton::clicked, this, [this] { PNavega(false); });
  connect(BtProximo(), &QPushButton::clicked, this, [this] { PNavega(true); });
  const struct {
    QPushButton* botao;
    const char* dica;
  } dicas[] = {{BtInc(), "F2 - Inclusão"},          {BtAlt(), "F3 - Alteração"},      {BtExc(), "F4 - Exclusão"},
               {BtCons(), "F5 - Consulta"},         {BtLista(), "F6 - Lista"},        {BtPesq(), "F8 - Pesquisa"},
               {BtAnterior(), "Anterior <Alt + N>"}, {BtProximo(), "Próximo <Alt + P>"}, {BtOk(), "Ok <Alt + O>"},
               {BtCancelar(), "Cancelar <ESC>"},    {BtSair(), "Sair <ESC>"}};
  // The hints hold accented letters in plain char strings, hence the explicit reading as UTF-8.
  for (const auto& d : dicas) d.botao->setToolTip(QString::fromUtf8(d.dica));
  // Comes last, when the key field, the descriptors and the connections are all in place.
  PInicializa();
}

// Defined here rather than in the header because unique_ptr needs the complete Ui type to delete
// it, and the header only declares that type forward.
TFormMedicos::~TFormMedicos() = default;

// Common ending of a failed validation. It returns false in every case so that a validator can
// return its result directly. The text is kept for correction unless limpa is set, as for a CRM
// already in use or a short postal code.
bool TFormMedicos::recusa(QLineEdit* campo, const QString& mensagem, bool limpa)
{
  TMessageUtil::FAlerta(mensagem);
  if (limpa) campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

bool TFormMedicos::FValidaPreenchido(QLineEdit* campo, const QString& nome)
{
  // A disabled field is not being edited and passes. Text made only of spaces counts as blank.
  if (!campo->isEnabled() || !campo->text().trimmed().isEmpty()) return true;
  return recusa(campo, msgmedico::campoBranco(nome));
}

QString TFormMedicos::FNivelAcessoTela() const
{
  // Read through the program's level service under the active window's name;
  // with no active window at all, this window is the one in use.
  const QWidget* ativa = FJanelaNivelAcesso();
  if (!ativa) ativa = this;
  return TServicosJanelas::FNivelAcesso(ativa->objectName().toUpper());
}

void TFormMedicos::ProximoCod()
{
  // When no code can be worked out the inclusion is cancelled, and the return keeps the focus from
  // being sent to the CRM after that.
  try {
    campoChave()->setText(TMedicoBO(conexao()).FProximoCodigo(filialLogada()));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    BtCancelarClick();
    return;
  }
  TMessageUtil::PFoco(ui->CRM);
}

void TFormMedicos::PExecutaOpcao()
{
  TFrmCadastro::PExecutaOpcao();
  // The base has just opened or closed the fields for the current mode, so the CRM's state tells
  // whether they are open, and the two buttons copy it. Reading it before the base call would give
  // the state of the previous mode.
  ui->BtCep->setEnabled(ui->CRM->isEnabled());
  ui->BtCidade->setEnabled(ui->CRM->isEnabled());
  if (Opcao() == u"I") {
    // The proposed code is not typed: inclusion starts on the CRM.
    campoChave()->setEnabled(false);
    TMessageUtil::PFoco(ui->CRM);
    setDica(msgmedico::kDicaCep);
  }
}

// Adds behaviour to the phone and city fields but consumes nothing: every event still goes on to
// the base filter.
bool TFormMedicos::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->Telefone) {
    if (evento->type() == QEvent::FocusIn) ui->Telefone->setText(FExtraiDigitos(ui->Telefone->text()));
    else if (evento->type() == QEvent::FocusOut) ui->Telefone->setText(FFormataTelefone(ui->Telefone->text()));
  }
  // The city is given after the state: entering the city code checks the
  // state, and neither the code nor the list is entered without one.
  // (Focus passed on while the fields are being closed, or given back when
  // another window closes, is not the user entering the city.)
  if ((alvo == ui->CodCidade || alvo == ui->CbCidade) && evento->type() == QEvent::FocusIn &&
      static_cast<QWidget*>(alvo)->isEnabled() && ui->Estado->isEnabled() && !m_entrandoCidade &&
      static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
    // The alert, PFoco and FValidaEstado can all move the focus while this event is being handled.
    // The flag keeps a city field that receives focus in the meantime from starting the same check
    // again.
    m_entrandoCidade = true;
    if (ui->Estado->text().trimmed().isEmpty()) {
      TMessageUtil::FAlerta(msgmedico::kEstadoAntesDaCidade);
      TMessageUtil::PFoco(ui->Estado);
    } else if (alvo == ui->CodCidade) {
      FValidaEstado();
    } else if (m_enterNoCodigoCidade && ui->CodCidade->text().trimmed().isEmpty() && ui->CbCidade->count() > 0) {
      // Reached with Enter from an empty city code: the list opens on its first city.
      ui->CbCidade->setCurrentIndex(0);
      // Queued so that the list opens after the current focus event has been dealt with, not in
      // the middle of it.
      QMetaObject::invokeMethod(ui->CbCidade, &QComboBox::showPopup, Qt::QueuedConnection);
    }
    m_entrandoCidade = false;
  }
  // Remembers whether the last key pressed in the city code was Enter. The block above reads the
  // flag when the list gains focus and only then is it cleared here, so the two blocks must stay
  // in this order.
  if (alvo == ui->CodCidade && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    m_enterNoCodigoCidade = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  } else if (evento->type() == QEvent::FocusIn && alvo == ui->CbCidade) {
    m_enterNoCodigoCidade = false;
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

bool TFormMedicos::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  // True means the operation is refused. A selected record already proves the table is not empty
  // and spares the count query.
  if (RegistroSelecionado() || TMedicoBO(conexao()).FQuantidade() > 0) return false;
  QString verbo;
  switch (operacao) {
  case TOperacaoCadastro::Alteracao: verbo = QStringLiteral("alterar"); break;
  case TOperacaoCadastro::Exclusao: verbo = QStringLiteral("excluir"); break;
  case TOperacaoCadastro::Consulta: verbo = QStringLiteral("consultar"); break;
  case TOperacaoCadastro::Pesquisa: verbo = QStringLiteral("pesquisar"); break;
  default: verbo = QStringLiteral("consultar"); break;
  }
  TMessageUtil::FAlerta(msgmedico::nenhumPara(verbo));
  return true;
}

bool TFormMedicos::FValidaChave()
{
  QLineEdit* c = campoChave();
  // Inclusion: the proposed code is not reserved, another station may have
  // saved it meanwhile; the inclusion is then given up.
  if (Opcao() == u"I") {
    // In inclusion a code that is not found is the good case. The base check is skipped in this
    // mode, whichever way the lookup ends.
    if (!TMedicoBO(conexao()).FBusca(c->text().trimmed())) return true;
    TMessageUtil::FAlerta(msgmedico::kCodigoExistente);
    BtCancelarClick();
    return false;
  }
  // A typed code is zero-filled to eight digits before it is looked up.
  if (c && c->isEnabled() && !c->text().trimmed().isEmpty())
    c->setText(TMedicoBO::FCodigoCompleto(c->text()));
  return TFrmCadastro::FValidaChave();
}

bool TFormMedicos::FValidaCrm()
{
  QLineEdit* e = ui->CRM;
  if (!e->isEnabled()) return true;
  if (e->text().trimmed().isEmpty()) return recusa(e, msgmedico::campoBranco(QStringLiteral("CRM")));
  // In alteration the doctor's own code goes along with the CRM, since that record already holds
  // it and saving it unchanged must not count as a duplicate. In inclusion there is no such record
  // and the code is empty.
  const QString proprio = Opcao() == u"A" ? campoChave()->text().trimmed() : QString();
  if (TMedicoBO(conexao()).FCrmEmUso(e->text().trimmed(), proprio)) return recusa(e, msgmedico::kCrmCadastrado, true);
  return true;
}

bool TFormMedicos::FValidaCep()
{
  QLineEdit* e = ui->Cep;
  if (!e->isEnabled()) return true;
  const QString digitos = FSomenteNumeros(e->text());
  if (digitos.isEmpty()) return recusa(e, msgmedico::kCepBranco);
  // The mask admits at most eight digits, so what passes this line has exactly eight; "01310-10"
  // has seven and is refused and cleared.
  if (digitos.size() <= 7) return recusa(e, msgmedico::kCepInvalido, true);
  // Left with Enter: the address of the postal code.
  if (e->hasFocus()) PBuscaCep();
  // The lookup above runs only while the field has focus, so a validation started from elsewhere
  // does not write over an address corrected by hand. Its outcome does not change the answer: an
  // unknown postal code gives an alert, not a refusal.
  return true;
}

void TFormMedicos::PBuscaCep()
{
  const auto endereco = TMedicoBO(conexao()).FBuscaCep(ui->Cep->text());
  if (!endereco) {
    TMessageUtil::FAlerta(msgmedico::kCepNaoEncontrado);
    TMessageUtil::PFoco(ui->Cep);
    return;
  }
  ui->Endereco->setText(endereco->Endereco);
  ui->Bairro->setText(endereco->Bairro);
  ui->Estado->setText(endereco->Estado);
  // The list must be loaded for the state just written before the city is searched in it;
  // otherwise the code would be sought among the cities of the previous state.
  PCarregaCidades();
  if (!endereco->Cidade.isEmpty()) {
    ui->CodCidade->setText(endereco->Cidade);
    const int i = ui->CbCidade->findData(endereco->Cidade);
    if (i >= 0) ui->CbCidade->setCurrentIndex(i);
    FValidaCidade();
  }
}

// True tells the caller that the key was used; outside inclusion F9 does nothing here.
bool TFormMedicos::FTeclaF9()
{
  if (Opcao() != u"I") return false;
  TMessageUtil::PFoco(ui->Cep);
  return true;
}

bool TFormMedicos::FValidaEstado()
{
  QLineEdit* e = ui->Estado;
  if (!e->isEnabled()) return true;
  // TMedicoBO answers with the message to show, and an empty one means the state is accepted. Only
  // then is the city list rebuilt.
  const QString msg = TMedicoBO(conexao()).FValidaEstado(e->text());
  if (!msg.isEmpty()) return recusa(e, msg);
  PCarregaCidades();
  return true;
}

bool TFormMedicos::FValidaCidade()
{
  QLineEdit* e = ui->CodCidade;
  if (!e->isEnabled()) return true;
  // An empty code passes while the list has the focus: the user is on the way to choosing the city
  // there, and a refusal would pull the focus back to the code each time.
  if (e->text().trimmed().isEmpty() && ui->CbCidade->hasFocus()) return true;
  const QString msg = TMedicoBO(conexao()).FValidaCidade(ui->Estado->text(), e->text());
  if (!msg.isEmpty()) return recusa(e, msg);
  // Written back only after acceptance, so the field shows the same five-digit form that is read
  // for the record.
  e->setText(FZeroEsquerda(e->text().trimmed(), 5));
  return true;
}

// Rebuilds the list from the state now in its field, so callers fill that field first. The
// previous choice in the list is lost on each call; the city that counts is the one in CodCidade.
// A state without cities leaves the list empty.
void TFormMedicos::PCarregaCidades()
{
  ui->CbCidade->clear();
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES WHERE CIDADES.ESTADO = :ESTADO ORDER BY CIDADE"));
  q.ParamByName(QStringLiteral("ESTADO")).setAsString(ui->Estado->text().trimmed().toUpper());
  q.Open();
  // Field numbers follow the SELECT: 0 is the code, 1 the name, 2 the state. The label joins name,
  // state and code, while the code alone is kept as item data, which is what findData and the
  // activated handler work with.
  for (q.First(); !q.Eof(); q.Next())
    ui->CbCidade->addItem(q.Fields(1).AsString().trimmed() + QStringLiteral(" - ") + q.Fields(2).AsString().trimmed() +
                            QStringLiteral(" - ") + q.Fields(0).AsString().trimmed(),
                          q.Fields(0).AsString().trimmed());
}

QVariantMap TFormMedicos::FValoresCampos()
{
  QVariantMap r = TFrmCadastro::FValoresCampos();
  // Drops the entry of the city list, which was registered without a column name.
  r.remove(QString());
  r.insert(QStringLiteral("NOME"), r.value(QStringLiteral("NOME")).toString().toUpper());
  return r;
}

void TFormMedicos::PExclui(bool daGrade)
{
  (void)daGrade;  // the window has no search grid
  const QString codigo = campoChave()->text().trimmed();
  if (codigo.isEmpty()) return;
  // Stays false both when the user declines and when the deletion fails; in either case the window
  // goes back to the same doctor.
  bool excluido = false;
  if (TMessageUtil::FConfirmacao(msgmedico::kConfirmaExclusao)) {
    try {
      TMedicoBO(conexao()).PExclui(codigo);
      excluido = true;
    } catch (const EErro& e) {
      // Database errors are translated for the user, while other errors already carry their own
      // message.
      TMessageUtil::FErro(msgmedico::kErroExclusao + '\n' +
                          (dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem()));
    }
  }
  // The deletion went through TMedicoBO and not through tabela(), so the rows are read again
  // before any Locate.
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (excluido) {
    // The next doctor by code is shown, else the previous one; with none
    // left the window goes back to rest.
    TMedicoBO bo(conexao());
    // The search starts from the deleted code, which need not exist any more. With codes 00000001,
    // 00000002 and 00000005, deleting the second shows 00000005; deleting 00000005 instead shows
    // 00000002.
    auto outro = bo.FProximo(codigo);
    if (!outro) outro = bo.FAnterior(codigo);
    if (!outro && BtCancelar()->isEnabled()) {
      BtCancelarClick();
      return;
    }
    if (outro && tabela()->Locate(QVariantList{outro->Codigo})) {
      PMostraDados();
      PCarregaCidades();
      PSondaNavegacao(true);
      PSondaNavegacao(false);
    }
  } else {
    tabela()->Locate(QVariantList{codigo});
  }
  // With a record still selected the window returns to browsing it; without one the current mode
  // is started again.
  if (RegistroSelecionado()) Voltacons();
  else PExecutaOpcao();
}

// The values are matched to TMedico by position, and all are strings: a field added or moved in
// that type without the same change here would compile and fill the wrong columns. Note that the
// city comes before the state. Only the code is trimmed; the rest goes on as the fields show it.
TMedico TFormMedicos::FMedicoDosCampos() const
{
  return {campoChave()->text().trimmed(),     ui->CRM->text(),    ui->Nome->text(),   ui->Clinica->text(),
          ui->Telefone->text(),               ui->Endereco->text(), ui->Cep->text(),  ui->Bairro->text(),
          ui->CodCidade->text(),              ui->Estado->text()};
}

void TFormMedicos::PConfirma()
{
  const bool inclusao = Opcao() == u"I";
  if (!inclusao && Opcao() != u"A") {
    BtOkClick();
    return;
  }
  // Nothing is written unless the validation passes.
  if (!FValidaTudo()) return;
  // Taken before the table is refreshed or the fields are cleared, so m.Codigo still names the
  // saved doctor when it is located below.
  const TMedico m = FMedicoDosCampos();
  try {
    TMedicoBO bo(conexao());
    if (inclusao) bo.PInclui(m);
    else bo.PAltera(m);
  } catch (const EErro& e) {
    // The mode and the fields stay as they were.
    setDica(QString());
    TMessageUtil::FErro((inclusao ? msgmedico::kErroInclusao : msgmedico::kErroAlteracao) + '\n' +
                        (dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem()));
    return;
  }
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (inclusao) {
    // Saved: inclusion goes on with empty fields and the next code.
    PCamposLimpa();
    // The next code comes last: cleared fields first, then the mode set up again, then the
    // proposed code, which an later clearing would wipe out.
    PExecutaOpcao();
    ProximoCod();
    return;
  }
  // The refresh does not promise the same position, so the altered doctor is found again by code
  // before being shown.
  tabela()->Locate(QVariantList{m.Codigo});
  if (RegistroSelecionado()) {
    Voltacons();
  } else {
    PExecutaOpcao();
  }
}

void TFormMedicos::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  ui->BtCep->setEnabled(true);
  ui->BtCidade->setEnabled(true);
}

void TFormMedicos::PCamposNaoEnabled()
{
  TFrmCadastro::PCamposNaoEnabled();
  ui->BtCep->setEnabled(false);
  ui->BtCidade->setEnabled(false);
}

void TFormMedicos::Voltacons()
{
  TFrmCadastro::Voltacons();
  PSondaNavegacao(true);
  PSondaNavegacao(false);
}

void TFormMedicos::PSondaNavegacao(bool proximo)
{
  // Only the existence of a neighbour matters here; the doctor found is discarded and the display
  // does not move.
  const QString codigo = campoChave()->text().trimmed();
  TMedicoBO bo(conexao());
  (proximo ? BtProximo() : BtAnterior())->setEnabled(bool(proximo ? bo.FProximo(codigo) : bo.FAnterior(codigo)));
}

void TFormMedicos::PNavega(bool proximo)
{
  const QString codigo = campoChave()->text().trimmed();
  TMedicoBO bo(conexao());
  const auto outro = proximo ? bo.FProximo(codigo) : bo.FAnterior(codigo);
  // The button may have been enabled by an earlier probe while the neighbour has since been
  // deleted, so a miss is handled by closing the button and staying put.
  if (!outro) {
    (proximo ? BtProximo() : BtAnterior())->setEnabled(false);
    return;
  }
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (tabela()->Locate(QVariantList{outro->Codigo})) {
    PMostraDados();
    PCarregaCidades();
  }
  (proximo ? BtAnterior() : BtProximo())->setEnabled(true);
  // The way back is opened without a query, since the doctor just left lies there. Only the
  // direction of travel is probed, from the code now shown. With codes 00000001 and 00000002,
  // going next from the first opens previous and closes next.
  PSondaNavegacao(proximo);
}

void TFormMedicos::PMostraMedico(const QString& codigo)
{
  tabela()->setOrdem({});
  tabela()->Refresh();
  // A code that cannot be located leaves the window as it was, before any mode or selection is
  // changed.
  if (!tabela()->Locate(QVariantList{codigo})) return;
  setRegistroSelecionado(true);
  PMostraDados();
  Voltacons();
  // Needs the state field, so it must follow PMostraDados.
  PCarregaCidades();
}

void TFormMedicos::PPesquisaMedico()
{
  if (FTabelaVaziaRecusada(TOperacaoCadastro::Pesquisa)) return;
  const QString codigo = TFormPesquisaMedicos::PExecutaPesquisa(conexao(), this);
  // An empty code means the search was left without a choice, and the window keeps what it was
  // showing.
  if (!codigo.isEmpty()) PMostraMedico(codigo);
}

bool TFormMedicos::FTeclaF8()
{
  // The key follows the button: where the search is disabled or hidden, F8 is reported as not
  // handled.
  if (!BtPesq()->isEnabled() || !BtPesq()->isVisible()) return false;
  PPesquisaMedico();
  return true;
}

void TFormMedicos::PListaMedicos()
{
  if (TMedicoBO(conexao()).FQuantidade() == 0) {
    TMessageUtil::FAlerta(msgmedico::nenhumPara(QStringLiteral("listar")));
    return;
  }
  // Called by hand because the button no longer reaches the base handler. The cancel afterwards
  // takes the window out of the list operation.
  BtListaClick();
  BtCancelarClick();
}

void TFormMedicos::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  const auto* usuario = TSessao::get()->getUsuarioLogado();
  // Falls back on the global user name when the session has no logged user.
  h.Right2 = usuario ? usuario->GetUsuario() : UsuarioAtual;
  h.ColHeader1 = config().cabecalhoLista;
  motor->PageWidth = config().larguraLista;
  const QList<TMedico> medicos = TMedicoBO(conexao()).FLista();
  // Checked before the print settings are asked for, so an empty list never opens them; a refusal
  // there prints nothing.
  if (medicos.isEmpty()) {
    TMessageUtil::FAlerta(msgmedico::kNenhumEncontrado);
    return;
  }
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  // Four calls make up one doctor's row, and only the last of them passes true.
  for (const TMedico& m : medicos) {
    motor->PrintText({}, m.Codigo, 0, false);
    motor->PrintText({}, m.Nome, 7, false);
    motor->PrintText({}, m.Crm, 70, false);
    motor->PrintText({}, FFormataTelefone(m.Telefone), 85, true);
  }
  motor->NewPage();
  motor->EndDoc();
}

void TFormMedicos::showEvent(QShowEvent* evento)
{
  TFrmCadastro::showEvent(evento);
  // Spontaneous shows come from the window system, such as restoring a minimised window; they
  // neither count as a use nor clear anything.
  if (evento->spontaneous()) return;
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  // Clears only while no mode is active, so showing the window again during an edit keeps what was
  // typed.
  if (Opcao().isEmpty()) PCamposLimpa();
}
