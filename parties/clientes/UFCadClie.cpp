/*
 * Runs the customer register window as a set of modes held in m_opcao: "I", "A", "E", "C", "P", or
 * empty when idle. A mode button sets the letter and calls PExecutaOpcao, which prepares the
 * fields; in "A", "E" and "C" a typed code then goes through CodClieExit2, which puts it in
 * m_codigoAExibir and has PMostraDados fill the widgets from Cliente and CompClie. m_clienteNaTela
 * tells whether a customer is already loaded, so that an alteration or a deletion can skip that
 * choice. PVoltaStatus and FTeclaEsc lead back to idle through HabilitaOpcao, which works out the
 * buttons again from the user's access level and the offline state. Many helpers read m_opcao
 * while they clear or enable fields, so the letter has to be right before they are called.
 */
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"
#include "ui_UFCadClieOftalmologia.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/sessao/UUsuarioBO.h"
#include "params/UParametrosBO.h"
#include "params/UTratamentoOffline.h"
#include "parties/clientes/regras/UClienteBO.h"
#include "parties/clientes/UConsultasOftalmologicas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

const QString kTelaCadClie = QStringLiteral("FCADCLIE");
const QString kAbortarCadClie = QStringLiteral("Deseja realmente abortar esta operação?");
const QString kDicaCpfCnpjCadClie = QStringLiteral("Para procurar pelo CNPJ/CPF tecle F7");

TConexaoBanco* cnCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

// The levels are labels and not a scale: HabilitaOpcao gives "1" consultation alone, "2" inclusion
// and alteration, "3" deletion as well, and "4" inclusion and consultation without alteration.
// Compare them by equality; a test such as "at least 3" would hand "4" rights it does not have.
QString nivelTelaCadClie() { return TServicosJanelas::FNivelAcesso(kTelaCadClie); }

// Hands out a reference to a function-local static, so setUsaOrdemServico writes through it and
// the value is shared by every window of the process. It stays true until someone sets it.
bool& usaOrdemServicoCadClie()
{
  static bool usa = true;
  return usa;
}

// The name is trimmed and put in upper case first, so " admin " counts as well. These users skip
// the database check of FUsuarioPodeDesativar and the LOCENTRG level in PExecutaOpcao.
bool usuarioMestreCadClie(const QString& usuario)
{
  const QString u = usuario.trimmed().toUpper();
  return u == u"MESTRE" || u == u"ADMIN";
}

} // namespace

// The order of the set-up matters: the parameters are read before the tabs, captions and fields
// that depend on them are shown or hidden, and HabilitaOpcao comes last so that the buttons it
// enables are not disabled again by PCamposNaoEnabled.
TFCadClie::TFCadClie(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TFCadClie>())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FCadClie"));
  setWindowTitle(QStringLiteral("Cadastro de Clientes"));

  const TBarraStatusModo barra = FCriaBarraStatusModo(this, ui->vlPrincipal);
  m_barraStatus = barra.barra;
  m_status = barra.modo;
  m_dica = barra.dica;

  connect(ui->BtInc, &QPushButton::clicked, this, &TFCadClie::BtIncClick);
  connect(ui->BtAlt, &QPushButton::clicked, this, &TFCadClie::BtAltClick);
  connect(ui->BtExc, &QPushButton::clicked, this, &TFCadClie::BtExcClick);
  connect(ui->BtCons, &QPushButton::clicked, this, &TFCadClie::BtConsClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFCadClie::BtCancelarClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFCadClie::BtSairClick);
  PLigaValidacaoCadClie();
  connect(ui->Desativado, &QCheckBox::toggled, this, [this](bool marcado) {
    ui->Desativado->setStyleSheet(marcado ? QStringLiteral("color: red") : QString());
  });
  // In a dialog an auto-default button would take the Enter key, which here belongs to
  // FTeclaEnter. Only the buttons that exist at this moment are reached; one created by a later
  // set-up call needs its own setAutoDefault(false).
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  ui->MostraTipoPes->adicionaItem(QStringLiteral("FÍSICA"), QStringLiteral("F"));
  ui->MostraTipoPes->adicionaItem(QStringLiteral("JURÍDICA"), QStringLiteral("J"));
  // With this mask an empty date reads back from text() as "//" and not as an empty string, so
  // isEmpty() cannot tell whether a date was typed.
  for (QLineEdit* e : {ui->Dt_Cadastro, ui->Dt_ValCad, ui->Dt_Nascimento}) e->setInputMask(QStringLiteral("99/99/9999;_"));

  // The search line and its grid show only while searching.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->LbPesquisa, ui->cbTipoFiltro, ui->EdtPesquisa, ui->BtLocalizar,
                                                    ui->GridCliente, ui->BtVoltar})
    w->hide();
  PConfiguraPesquisa();
  PConfiguraSatelitesCadClie();
  // Buttons of windows not in this program yet: the selection of customers,
  // the registers of classes, segments, sellers and terms, the credit file,
  // the fuel-supply contract, the prescriptions and their copy, the history
  // and the export to a second database (PConfiguraJanelasLigadas shows those
  // whose window is in the catalogue).
  for (QWidget* w : std::initializer_list<QWidget*>{ui->BtLista, ui->BtProcura, ui->BtEtiqueta, ui->BtFichaCadastral,
                                                    ui->btContratoAbast, ui->BtReceitas, ui->btCopiaDados, ui->btExportar,
                                                    ui->BtIncluiStatus, ui->BtIncluiSeg, ui->BtIncluiVend, ui->BtIncluiVend2,
                                                    ui->BtIncluiPrazo, ui->BtIncluiTransp, ui->BtIncluiCidade, ui->btPaises,
                                                    ui->BtIncluiOpCel})
    w->hide();
  // Hidden first in all cases; it comes back below only when the parameters read by PLeParametros
  // are "S" for the optical data and "C" for how it is kept.
  ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->DadosOftalmologicos), false);

  m_usaNFe = FUtilizaNFeOuNFSe();
  PLeParametros();
  PLimitaCamposCadClie();
  PCriaAvulso();
  PProvaCartoes();

  // Optical data: prescriptions ("P") or the consultations tab ("C").
  if (m_dadosOftalmologicos == u"S" && m_gravarReceitas == u"C")
    ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->DadosOftalmologicos), true);
  ui->lblCarenciaDebitoPDV->setVisible(m_carenciaDebitoPdv != 0);
  ui->CarenciaDebitoPDV->setVisible(m_carenciaDebitoPdv != 0);
  ui->DespesasAcessorias->setVisible(m_despAcessoria == u"S");
  ui->LbDespAcessoria->setVisible(m_despAcessoria == u"S");
  ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->TabProdRural), m_vendeAgrotoxicos == u"S");
  // A permission that cannot be read counts as refused, and HabilitaOpcao then keeps BtLista
  // disabled.
  try {
    m_listaPermitida = TUsuarioBO::get()->PossuiPermissaoListaClientes(UsuarioAtual.trimmed());
  } catch (const EErro&) {
    m_listaPermitida = false;
  }
  // Hiding the current tab makes Qt select another one, so the first page is chosen after the
  // visibilities above. showEvent chooses it again each time the window is shown.
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  PConfiguraJanelasLigadas();
  PConfiguraHistoricoCadClie();
  PConfiguraLocaisEntregaCadClie();
  PAplicaCamposLivres();
  PConfiguraTecladoCadClie();
  PConfiguraCamposCadClie();
  PConfiguraFiscalCadClie();
  PConfiguraGradeContatos();
  PConfiguraContasFiliais();
  PConfiguraOftalmologia();
  PLigaEnderecosCadClie();
  PCamposNaoEnabled();
  HabilitaOpcao();
}

// Closing lets the parameters be read again by the next window.
TFCadClie::~TFCadClie() { TParametrosBO::DestroyInstancia(); }

// ------------------------------------------------------------------ set-up

void TFCadClie::PLeParametros()
{
  // Selecting the whole row and looking each column up by name lets a database without one of the
  // columns still give the others: the missing one arrives as an empty string, as do all of them
  // when the table has no row. When the query itself fails, guarda is not called and the members
  // keep the values they had.
  auto le = [](const QString& tabela, const QStringList& colunas, auto&& guarda) {
    try {
      TConsulta q(cnCadClie());
      q.setSQL(QStringLiteral("Select * From ") + tabela);
      q.Open();
      for (const QString& c : colunas) {
        TCampo* campo = q.FindField(c);
        guarda(c, campo && !q.IsEmpty() ? campo->AsString().trimmed() : QString());
      }
    } catch (const EErro&) {
    }
  };
  QStringList paracad = {QStringLiteral("CODCLIENTEEMP"), QStringLiteral("BLOQCLIAOCADASTRAR"),
                         QStringLiteral("CLIENTEUTILIZAENDERECOUNICO"), QStringLiteral("DADOSOFTALMOLOGICOSCLI"),
                         QStringLiteral("GRAVARRECEITAS")};
  for (int i = 1; i <= 10; ++i) paracad << QStringLiteral("CAMPOLIVRECLIE%1").arg(i);
  le(QStringLiteral("PARACAD"), paracad, [this](const QString& c, const QString& v) {
    // The last branch takes whatever was not named above as a free-field caption: "CAMPOLIVRECLIE"
    // has 14 letters, so "CAMPOLIVRECLIE10" leaves "10" and goes to index 9. A column added to the
    // list needs a branch of its own, or its index is worked out from text that is no number.
    if (c == u"CODCLIENTEEMP") m_codClienteEmp = v;
    else if (c == u"BLOQCLIAOCADASTRAR") m_bloqueiaAoCadastrar = v == u"S";
    else if (c == u"CLIENTEUTILIZAENDERECOUNICO") m_enderecoUnicoPadrao = v == u"1";
    else if (c == u"DADOSOFTALMOLOGICOSCLI") m_dadosOftalmologicos = v;
    else if (c == u"GRAVARRECEITAS") m_gravarReceitas = v;
    else m_camposLivres[c.mid(14).toInt() - 1] = v;
  });
  le(QStringLiteral("PARATLM"),
     {QStringLiteral("CARENCIADEBITOPDV"), QStringLiteral("DESPACESSORIACLIENTE"), QStringLiteral("EXIBEFICHACADASTRALCLIENTE")},
     [this](const QString& c, const QString& v) {
       // An empty or non-numeric value becomes 0 here, and the constructor hides CarenciaDebitoPDV
       // and its label for 0. The final branch receives EXIBEFICHACADASTRALCLIENTE, the one name
       // left.
       if (c == u"CARENCIADEBITOPDV") m_carenciaDebitoPdv = v.toInt();
       else if (c == u"DESPACESSORIACLIENTE") m_despAcessoria = v;
       else m_exibeFicha = v;
     });
  le(QStringLiteral("PARAFAT"), {QStringLiteral("VENDEAGROTOXICOS")},
     [this](const QString&, const QString& v) { m_vendeAgrotoxicos = v; });
}

// Every installation keeps the walk-in customer "00000000".
void TFCadClie::PCriaAvulso()
{
  // Looking the row up first makes the call repeatable, since it runs at each opening of the
  // window. A failure is shown to the user, and the window opens all the same.
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral("Select CodCliente From Cliente Where CodCliente = :Cod"));
    q.ParamByName(QStringLiteral("Cod")).setAsString(QStringLiteral("00000000"));
    q.Open();
    if (!q.IsEmpty()) return;
    TConsulta i(cnCadClie());
    i.setSQL(QStringLiteral("Insert Into Cliente (CodCliente, Nome, NomeFantasia, Endereco, Bairro, Estado, Pessoa_FJ) "
                            "Values ('00000000', 'CLIENTE AVULSO', 'CLIENTE AVULSO', 'RUA', 'BAIRRO', 'MG', 'F')"));
    i.ExecSQL();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// The card columns exist only in some databases: the tab shows when they do.
void TFCadClie::PProvaCartoes()
{
  // The query is itself the probe: a missing column raises EErro. Any other database error has the
  // same effect, so the tab and both card groups stay hidden whenever the query could not run.
  const int aba = ui->PageCliente->indexOf(ui->Cartoes);
  ui->PageCliente->setTabVisible(aba, false);
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral("Select Cartao1 From Cliente"));
    q.Open();
    m_cartoesDisponiveis = true;
  } catch (const EErro&) {
    m_cartoesDisponiveis = false;
  }
  ui->PageCliente->setTabVisible(aba, m_cartoesDisponiveis);
  ui->gbCartao1->setVisible(m_cartoesDisponiveis);
  ui->gbCartao2->setVisible(m_cartoesDisponiveis);
}

// Captions of the free fields; an empty one hides its field, and the tab
// shows only with one of them.
void TFCadClie::PAplicaCamposLivres()
{
  bool algum = false;
  for (int i = 1; i <= 10; ++i) {
    // Widget names count from 1 and the array from 0, so CampoLivre1 takes m_camposLivres[0]. The
    // pointers are used without a test: the form has to keep all ten labels and all ten edits
    // under these names.
    auto* rotulo = findChild<QLabel*>(QStringLiteral("CampoLivre%1").arg(i));
    auto* campo = findChild<QLineEdit*>(QStringLiteral("EdCampoLivre%1").arg(i));
    const QString legenda = m_camposLivres[i - 1];
    if (!legenda.isEmpty()) rotulo->setText(legenda);
    rotulo->setVisible(!legenda.isEmpty());
    campo->setVisible(!legenda.isEmpty());
    algum = algum || !legenda.isEmpty();
  }
  ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->CampPes), algum);
}

// Runs when the window becomes active, so a right changed in the meantime is noticed without
// reopening it.
void TFCadClie::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  if (evento->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // Only when idle, because HabilitaOpcao clears the fields and the mode; during an inclusion or
  // alteration, switching to another window and back would lose what was typed.
  if (m_opcao.isEmpty()) HabilitaOpcao();
  const QString nivel = nivelTelaCadClie();
  try {
    // Changing the CodTVenda field takes both the user's parameter and level "2" or "3"; an error
    // counts as refused. PConfiguraModuloMXT applies the result in alteration.
    m_tipoVendaAlteravel = TParametrosBO::get()->campoHabilitadoUsuario(1, UsuarioAtual.trimmed()) &&
                           (nivel == u"2" || nivel == u"3");
  } catch (const EErro&) {
    m_tipoVendaAlteravel = false;
  }
  PAtivaTecladoCadClie();
}

void TFCadClie::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  PConfiguraModuloRNF();
  // Limited to the editing modes because PConfiguraModuloMXT sets the enabled state outright and
  // would open its fields in an idle or browsing window.
  if (m_opcao == u"I" || m_opcao == u"A") PConfiguraModuloMXT();
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  PIniciaChamadaOS();
}

void TFCadClie::PConfiguraModuloRNF()
{
  const bool mostra = TSessao::get()->getModulo() != mRNF;
  for (QWidget* w : std::initializer_list<QWidget*>{ui->CodRota, ui->MostraRota, ui->lblRota, ui->lbCodTVenda, ui->CodTVenda,
                                                    ui->MostraTVenda, ui->BtIncPrazoForma, ui->LbCtCtBred, ui->CtCtBred,
                                                    ui->MostraContaContabil})
    w->setVisible(mostra);
}

// Has to run after PCamposEnabled, which enables the line edits of all the tabs and would undo
// what is disabled here. That is why BtIncClick, BtAltClick and CodClieExit2 call it last or
// nearly so.
void TFCadClie::PConfiguraModuloMXT()
{
  // The session reads this module's code back empty: compare the module itself.
  const bool habilita = TSessao::get()->getModulo() != mMXT;
  for (QWidget* w : std::initializer_list<QWidget*>{ui->lblRota, ui->CodRota, ui->MostraRota, ui->lbCodTVenda,
                                                    ui->CodTVenda, ui->MostraTVenda, ui->RetemIss})
    w->setEnabled(habilita);
  // In alteration this second pass replaces the module's answer for the three CodTVenda widgets,
  // which then follow m_tipoVendaAlteravel alone.
  if (m_opcao == u"A")
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lbCodTVenda, ui->CodTVenda, ui->MostraTVenda})
      w->setEnabled(m_tipoVendaAlteravel);
}

void TFCadClie::setUsaOrdemServico(bool usa) { usaOrdemServicoCadClie() = usa; }
bool TFCadClie::usaOrdemServico() { return usaOrdemServicoCadClie(); }

// True as soon as either table holds a row with TipoAmbiente filled in. A null value does not pass
// the comparison with '', so an unset row does not count.
bool TFCadClie::FUtilizaNFeOuNFSe()
{
  try {
    for (const QString& tabela : {QStringLiteral("PARANFE"), QStringLiteral("PARANFSE")}) {
      // Asking for the column first lets the loop move on to the second table; an exception from
      // the query would end both tries with false.
      if (!FExisteCampo(cnCadClie(), tabela, QStringLiteral("TIPOAMBIENTE"))) continue;
      TConsulta q(cnCadClie());
      q.setSQL(QStringLiteral("Select First 1 TipoAmbiente From %1 Where Trim(TipoAmbiente) <> ''").arg(tabela));
      q.Open();
      if (!q.IsEmpty()) return true;
    }
  } catch (const EErro&) {
  }
  return false;
}

// ------------------------------------------------------------------ status

QString TFCadClie::statusTexto() const { return m_status->text(); }
QString TFCadClie::dicaTexto() const { return m_dica->text(); }
void TFCadClie::setStatus(const QString& texto) { m_status->setText(texto); }
// The bold is taken off with each new text, so emphasis given to one hint does not carry over to
// the next.
void TFCadClie::setDica(const QString& texto)
{
  m_dica->setText(texto);
  QFont fonte = m_dica->font();
  fonte.setBold(false);
  m_dica->setFont(fonte);
}

// ------------------------------------------------------------------ rights

bool TFCadClie::FEmpresaQWT() const
{
  // Only the first word counts, whatever follows the first space, and it has to match in full. The
  // answer takes alteration away from users of level "2" in HabilitaOpcao and PTestaPermissao.
  return RazaoEmpresa.trimmed().section(QLatin1Char(' '), 0, 0).toUpper() == u"QWT";
}

// True on a database that is not the server's while the server connection is active. When this
// cannot be found out the answer is false, and the offline restrictions on the buttons are not
// applied.
bool TFCadClie::FBancoOffline() const
{
  try {
    TTratamentoOffline offline(cnCadClie(), true);
    return offline.FConexaoServidorAtiva() && !offline.FBancoServidor();
  } catch (const EErro&) {
    return false;
  }
}

// Adds up three counts, each of which demands Gerente = 'S'; one match in one of them is enough. A
// manager with an AcessoModulo row of TipoAcesso 1 makes the second count 1 and passes, while
// TipoAcesso 2 also needs level 3 on the 'CLIENTE' entry for the same SistemaC. A failed query
// refuses.
bool TFCadClie::FUsuarioPodeDesativar(const QString& usuario)
{
  if (usuarioMestreCadClie(usuario)) return true;
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral(
      "Select Sum(Total) As Total From ("
      " Select Count(*) As Total From CadUsua"
      "  Where Usuario = :PUsuario And Gerente = 'S' And Trim(Alfa) = '97386'"
      " Union All"
      " Select Count(*) From CadUsua C Join AcessoModulo M On M.Usuario = C.Usuario"
      "  Where C.Usuario = :PUsuario And C.Gerente = 'S' And M.TipoAcesso = 1"
      " Union All"
      " Select Count(*) From CadUsua C Join AcessoModulo M On M.Usuario = C.Usuario"
      "  Join Acessos A On A.Usuario = C.Usuario And A.SistemaC = M.SistemaC"
      "  Where C.Usuario = :PUsuario And C.Gerente = 'S' And M.TipoAcesso = 2"
      "  And A.OpcaoMenu = 'CLIENTE' And A.NivelAcess = 3)"));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario.trimmed());
    q.Open();
    return q.FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0;
  } catch (const EErro&) {
    return false;
  }
}

// Brings the window to idle: no mode, no customer, fields cleared and buttons set from the access
// level. Callers with changes on screen have to ask FConfirmaAbandono first, as nothing is asked
// here.
void TFCadClie::HabilitaOpcao()
{
  // The status text doubles as state: while it reads "Pesquisa" with BtPesq enabled, the search
  // stays as it is and only gets the focus. Changing that wording in one place alone would break
  // this test.
  if (m_status->text() == u"Pesquisa" && ui->BtPesq->isEnabled()) {
    TMessageUtil::PFoco(ui->EdtPesquisa);
    return;
  }
  setStatus({});
  setDica({});
  // Cleared before PCamposLimpa, which reads the mode: with "I" still set it could leave
  // CliBloqueado ticked in an idle window.
  m_opcao.clear();
  m_clienteNaTela = false;
  m_veioDaPesquisa = false;
  m_pesquisaPorCpfCnpj = m_pesquisaPorFantasia = m_pesquisaPorTelefone = false;
  PCamposLimpa();
  for (QPushButton* b : {ui->BtOk, ui->BtImprimir, ui->BtCancelar, ui->BtProximo, ui->BtAnterior, ui->btExportar,
                         ui->BtImportar})
    b->setEnabled(false);
  ui->BtProcura->setEnabled(true);
  ui->BtEtiqueta->setEnabled(true);

  const QString nivel = nivelTelaCadClie();
  QPushButton* foco = nullptr;
  if (nivel == u"4" || nivel == u"3" || nivel == u"2") {
    ui->BtInc->setEnabled(true);
    // Level "4" comes through this branch too but matches neither test below, so it gets inclusion
    // and consultation without alteration or deletion.
    ui->BtAlt->setEnabled(nivel == u"3" || (nivel == u"2" && !FEmpresaQWT()));
    ui->BtExc->setEnabled(nivel == u"3");
    ui->BtCons->setEnabled(true);
    ui->BtPesq->setEnabled(true);
    ui->BtLista->setEnabled(m_listaPermitida);
    foco = ui->BtInc;
  } else if (nivel == u"1") {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtLista}) b->setEnabled(false);
    ui->BtCons->setEnabled(true);
    ui->BtPesq->setEnabled(true);
    foco = ui->BtCons;
  } else {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq, ui->BtLista}) b->setEnabled(false);
  }
  // Comes after the access levels so that it can only take rights away. On an offline database the
  // three changing buttons survive only when CODCLIENTEEMP is "S" or "E".
  if (FBancoOffline() && m_codClienteEmp != u"S" && m_codClienteEmp != u"E") {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc}) b->setEnabled(false);
    foco = ui->BtCons;
  }
  // Without any access BtCons was disabled above, and the offline branch may still have chosen it
  // for the focus; the test keeps the focus off a disabled button.
  if (foco && foco->isEnabled()) TMessageUtil::PFoco(foco);
}

// Gives back alteration and deletion for a customer on screen, after PExecutaOpcao disabled them.
// Levels "1" and "4" match no branch, so their buttons stay as they were. The CodCliente field
// must already be filled, because the offline rule reads the branch from it.
void TFCadClie::PTestaPermissao()
{
  const QString nivel = nivelTelaCadClie();
  if (nivel == u"3") {
    ui->BtAlt->setEnabled(true);
    ui->BtExc->setEnabled(true);
  } else if (nivel == u"2") {
    ui->BtAlt->setEnabled(!FEmpresaQWT());
  }
  if (!FBancoOffline()) return;
  if (m_codClienteEmp != u"S") ui->BtAlt->setEnabled(false);
  const QString motivo = FMotivoExclusaoOffline();
  if (motivo.isEmpty()) return;
  ui->BtExc->setEnabled(false);
  if (m_opcao == u"E") PRecusaExclusaoOffline(motivo);
}

// An offline branch deletes a customer only on the server, or, numbering by
// branch ("S"), only the customers of its own branch: the reason it may not.
QString TFCadClie::FMotivoExclusaoOffline() const
{
  // An empty answer means the deletion is allowed, which is why callers test isEmpty().
  if (!FBancoOffline()) return {};
  if (m_codClienteEmp != u"S")
    return QStringLiteral("Não é possível excluir este cliente pois existe integração offline e o mesmo só poderá ser "
                          "excluído no servidor.");
  const QString codigo = ui->CodCliente->text().trimmed();
  // The first two characters of a customer code are compared with those of the current branch: in
  // branch "02" the code "02000015" passes and "01000015" gets the reason below. With no code on
  // screen there is nothing to refuse yet.
  if (codigo.isEmpty() || codigo.left(2) == EmpresaAtual.trimmed().left(2)) return {};
  return QStringLiteral("Não é possível excluir este cliente pois o mesmo não pertence a esta filial.");
}

void TFCadClie::PRecusaExclusaoOffline(const QString& motivo)
{
  TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), motivo);
  // Going through the button runs the whole cancel path. In deletion FConfirmaAbandono asks
  // nothing, so the user sees the reason and then the idle window.
  ui->BtCancelar->click();
}

// ------------------------------------------------------------------ modes

void TFCadClie::BtIncClick()
{
  m_opcao = QStringLiteral("I");
  PExecutaOpcao();
  PMostraDadosOftalmologicos();
  PConfiguraModuloMXT();
}

// Works with or without a customer on screen: PExecutaOpcao opens the loaded one for editing at
// once, or clears the fields and waits for a code.
void TFCadClie::BtAltClick()
{
  m_opcao = QStringLiteral("A");
  PExecutaOpcao();
  PMostraDadosOftalmologicos();
  PConfiguraModuloMXT();
}

void TFCadClie::BtExcClick()
{
  m_opcao = QStringLiteral("E");
  PExecutaOpcao();
}

void TFCadClie::BtConsClick()
{
  m_opcao = QStringLiteral("C");
  PExecutaOpcao();
  // The code of an earlier display is dropped, so the consultation starts with no customer chosen.
  m_codigoAExibir.clear();
  PConsultaPorDigital();
}

// Expects m_opcao to be set already. It resets what the previous operation left, locks the mode
// buttons so that no second mode starts on top of this one, and then prepares the fields for the
// mode.
void TFCadClie::PExecutaOpcao()
{
  PRestauraObservacaoCadClie();
  m_decisoesCadClie = {};
  m_cpfCnpjLocalizaCadClie = false;
  ui->BtCancelar->setEnabled(true);
  ui->BtOk->setEnabled(m_opcao != u"C");
  for (QPushButton* b : {ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq, ui->BtInc, ui->BtLista, ui->BtProcura,
                         ui->BtEtiqueta, ui->BtAnterior, ui->BtProximo, ui->BtReceitas})
    b->setEnabled(false);
  ui->btnRecuperaCPFCNPJ->setEnabled(false);
  if (m_opcao == u"I" || m_opcao == u"A") ui->btCopiaDados->setEnabled(false);
  ui->btExportar->setEnabled(false);
  if (m_opcao == u"P") return;  // the search grid sets up the rest
  if (m_opcao == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    PCamposLimpa();
    PCamposEnabled();
    // Repeated after PCamposEnabled, which may just have enabled the box for a user allowed to
    // deactivate: a customer being included cannot be marked inactive.
    ui->Desativado->setEnabled(false);
    ui->Dt_Cadastro->setText(FDataMovimentoCadClie().toString(QStringLiteral("dd/MM/yyyy")));
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtOk, ui->BtImportar, ui->btnRecuperaCPFCNPJ, ui->btCopiaDados})
      w->setEnabled(true);
    ui->BtImprimir->setEnabled(false);
    ui->btnLocaisEntrega->setEnabled(false);
    ui->PageCliente->setCurrentWidget(ui->DadInic);
    // A typed code comes first; otherwise the code is made by the save.
    ui->CodCliente->setEnabled(m_codClienteEmp == u"M");
    if (m_codClienteEmp == u"M") {
      TMessageUtil::PFoco(ui->CodCliente);
    } else {
      // The first enabled one gets the focus. Some may be locked, such as CliBloqueado when new
      // customers are blocked by parameter.
      for (QWidget* w : std::initializer_list<QWidget*>{ui->CGCCPF, ui->CliBloqueado, ui->Desativado, ui->CodTipoPes})
        if (w->isEnabled()) {
          TMessageUtil::PFoco(w);
          break;
        }
    }
    ui->BtIncluirFoto->setEnabled(false);
    ui->BtCadDigitais->setEnabled(true);
    // The renewal of a new registration follows PARATLM.VALIDADECADASTRO.
    const int validade =
      static_cast<int>(FParametroCadClie(QStringLiteral("PARATLM"), QStringLiteral("VALIDADECADASTRO")).toDouble());
    // A positive number of days fixes the date and locks the field: 30 gives the movement date
    // plus 30 days. Zero, an empty parameter or a text that is no number leaves the field empty
    // and open for typing.
    ui->Dt_ValCad->setEnabled(validade <= 0);
    ui->Dt_ValCad->setText(validade > 0 ? FDataMovimentoCadClie().addDays(validade).toString(QStringLiteral("dd/MM/yyyy"))
                                        : QString());
    return;
  }
  setStatus(m_opcao == u"A" ? QStringLiteral("Alteração") : m_opcao == u"E" ? QStringLiteral("Exclusão")
                                                                            : QStringLiteral("Consulta"));
  setDica(kDicaCpfCnpjCadClie);
  // The customer on screen is kept, so the fields are not cleared here. PCamposEnabled also
  // enables the code, which is locked again right after it because it identifies the row being
  // altered.
  if (m_opcao == u"A" && m_clienteNaTela) {
    PCamposEnabled();
    ui->CodCliente->setEnabled(false);
    for (QPushButton* b : {ui->BtOk, ui->BtImprimir, ui->btContratoAbast}) b->setEnabled(true);
    ui->PageCliente->setCurrentWidget(ui->DadInic);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->CliBloqueado, ui->Desativado, ui->CodTipoPes})
      if (w->isEnabled()) {
        TMessageUtil::PFoco(w);
        break;
      }
  } else if (m_opcao == u"E" && m_clienteNaTela) {
    PSegueComClienteNaTela();
  } else {
    // Alteration, deletion and consultation start by choosing the customer,
    // by its code or its CNPJ/CPF.
    PCamposLimpa();
    ui->BtImprimir->setEnabled(false);
    ui->CodCliente->setEnabled(true);
    ui->CGCCPF->setEnabled(true);
    ui->btnRecuperaCPFCNPJ->setEnabled(m_opcao == u"A");
    // Marks CGCCPF as a key to look the customer up by. It is lowered at the start of each
    // operation, so in an inclusion the same field is plain data.
    m_cpfCnpjLocalizaCadClie = true;
    ui->PageCliente->setCurrentWidget(ui->DadInic);
    TMessageUtil::PFoco(ui->CodCliente);
  }
  if (m_opcao == u"A") {
    ui->BtCadDigitais->setEnabled(true);
    PTravaRenovacaoCadClie();
  } else {
    ui->BtCadDigitais->setEnabled(false);
    ui->btContratoAbast->setEnabled(false);
  }
  if (m_opcao == u"C")
    ui->btnLocaisEntrega->setEnabled(TServicosJanelas::FNivelAcesso(QStringLiteral("LOCENTRG")) != u"0" ||
                                     usuarioMestreCadClie(UsuarioAtual));
  // The customer already on screen goes straight to the deletion.
  if (m_opcao == u"E" && m_clienteNaTela) PExclui(false);
}

// True means the caller may go on. Only inclusion and alteration have something to lose, so the
// other modes answer true without asking; so does a program with no presenter set, where nobody
// could answer.
bool TFCadClie::FConfirmaAbandono()
{
  if (m_opcao != u"I" && m_opcao != u"A") return true;
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  return !a || a->confirmar(QStringLiteral("Confirmação"), kAbortarCadClie, true);
}

void TFCadClie::BtCancelarClick()
{
  // With the focus on BtOk the question is skipped; the rest of the cancel path is the same.
  if (!ui->BtOk->hasFocus() && !FConfirmaAbandono()) return;
  m_codigoAExibir.clear();
  // A true result means the call from the service order has been ended there, and the window must
  // not go back to idle on top of it.
  if (FEncerraChamadaOS()) return;
  PVoltaStatus();
}

// The way back to idle without questions. HabilitaOpcao comes after PCamposNaoEnabled, since it
// clears the mode that PCamposNaoEnabled reads to decide how to leave Observacao.
void TFCadClie::PVoltaStatus()
{
  setDica({});
  m_clienteNaTela = false;
  if (m_dadosOftalmologicos == u"S") PLimpaConsultasOftalmologicas();
  PCamposNaoEnabled();
  ui->BtReceitas->setEnabled(false);
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  HabilitaOpcao();
  ui->btCopiaDados->setEnabled(false);
  m_codigoAExibir.clear();
}

void TFCadClie::BtSairClick() { close(); }

bool TFCadClie::FPodeFechar() { return FConfirmaAbandono(); }

// close(), which BtSairClick and FTeclaEsc use, ends up here too, so the question is asked in one
// place. ignore() keeps the window open.
void TFCadClie::closeEvent(QCloseEvent* evento)
{
  if (!FConfirmaAbandono()) {
    evento->ignore();
    return;
  }
  TFrmBasico::closeEvent(evento);
}

// ------------------------------------------------------------------ fields

void TFCadClie::PCamposNaoEnabled()
{
  // Disabling the widget that has the focus makes Qt move the focus. The flag is up for the whole
  // sweep, so code reacting to that move can tell it from the user leaving a field, and it returns
  // to its former value however the method ends.
  const QScopedValueRollback<bool> desabilitando(m_desabilitandoCamposCadClie, true);
  // The history's own controls follow the history's rules, not the register's.
  for (QWidget* w : ui->PageCliente->findChildren<QWidget*>()) {
    // A child of a combo box is its inner editor, which follows the state of the combo itself.
    // Observacao is left out because it gets its own treatment below.
    if (w == ui->Observacao || qobject_cast<QComboBox*>(w->parentWidget()) || FDoHistoricoCadClie(w)) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QToolButton*>(w) || qobject_cast<QPushButton*>(w))
      w->setEnabled(false);
  }
  ui->CGCCPF->setReadOnly(false);
  // The sweep leaves tables enabled so that they can still be scrolled and selected; the contacts
  // are protected by taking away the ways to start editing.
  ui->GridContatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const bool editando = m_opcao == u"I" || m_opcao == u"A";
  // Outside the editing modes the notes are enabled but read-only, so that a long text can be
  // scrolled and copied.
  ui->Observacao->setEnabled(!editando);
  ui->Observacao->setReadOnly(!editando);
  ui->btListarContas->hide();
  ui->btCopiaDados->setEnabled(false);
  ui->BtCadDigitais->setEnabled(false);
  ui->btGruProd->setEnabled(false);
  PAjustaDadosOftalmologicos();
  PHabilitaLocaisEntregaCadClie(false);
}

// Empties the tabs for the mode in m_opcao, which must be set beforehand: CliBloqueado starts
// ticked in an inclusion when the parameter blocks new customers. EnderecoUnico also goes back to
// its parameter's default and not simply to unticked.
void TFCadClie::PCamposLimpa()
{
  for (QLineEdit* e : ui->PageCliente->findChildren<QLineEdit*>()) {
    // The inner editors of combo boxes are skipped, because the two loops below reset the combos
    // through their own interface.
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
    e->clear();
  }
  for (TComboLookup* c : ui->PageCliente->findChildren<TComboLookup*>()) c->setKeyValue({});
  for (QComboBox* c : ui->PageCliente->findChildren<QComboBox*>())
    if (!qobject_cast<TComboLookup*>(c)) c->setCurrentIndex(-1);
  for (QCheckBox* c : ui->PageCliente->findChildren<QCheckBox*>()) c->setChecked(false);
  ui->Observacao->clear();
  // With its mask on, a blank field would still read as its separators ("..-" for a CPF), and the
  // test for an empty number in PCamposEnabled would fail. PMostraDados puts the mask back when a
  // customer is shown.
  ui->CGCCPF->setInputMask({});
  ui->GridContas->setRowCount(0);
  PFechaContasFiliais();
  ui->Ativo->hide();
  ui->Usuario->clear();
  ui->pnlHintEmail->clear();
  ui->pnlHintEmail->setToolTip({});
  ui->CliBloqueado->setChecked(m_opcao == u"I" && m_bloqueiaAoCadastrar);
  ui->EnderecoUnico->setChecked(m_enderecoUnicoPadrao);
  m_prazosPermitidosCadClie.clear();
  m_formasPermitidasCadClie.clear();
  m_gruposProdutoCliente.clear();
  ui->BtFichaCadastral->setEnabled(false);
  ui->btContratoAbast->setEnabled(false);
  ui->PNomeCliente->clear();
  m_digitais = {};
  PMontaGradeContatos();
  PLimpaDadosOftalmologicos();
}

// The contacts grid, empty, with the columns of the modules in use.
void TFCadClie::PMontaGradeContatos()
{
  QTableWidget* g = ui->GridContatos;
  // clear() removes the column titles along with the cells, so they are written again before the
  // single blank row is made.
  g->clear();
  PTitulosGradeContatos();
  g->setRowCount(1);
}

// Opens the whole register for editing first and then closes again what has a rule of its own. The
// order counts, as the sweep enables every line edit, check box, combo and button it does not
// skip. Callers with a customer on screen have to lock CodCliente afterwards.
void TFCadClie::PCamposEnabled()
{
  ui->CodCliente->setEnabled(true);
  // When the parameter blocks new customers, the box cannot be changed here by the person
  // registering them. This box and the next one are skipped by the sweep, which would otherwise
  // enable both.
  ui->CliBloqueado->setEnabled(!m_bloqueiaAoCadastrar);
  ui->Desativado->setEnabled(FUsuarioPodeDesativar(UsuarioAtual));
  for (QWidget* w : ui->PageCliente->findChildren<QWidget*>()) {
    if (w == ui->CliBloqueado || w == ui->Desativado || qobject_cast<QComboBox*>(w->parentWidget()) ||
        FDoHistoricoCadClie(w))
      continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QToolButton*>(w) || qobject_cast<QPushButton*>(w))
      w->setEnabled(true);
  }
  ui->GridContatos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
  // The credit limit changes only for users allowed to.
  QString autoriza;
  // A user not found or a failed query leaves the text empty, and the limit then stays locked.
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral("Select AutorizaLimCli From CadUsua Where Usuario = :PUsuario"));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(UsuarioAtual.trimmed());
    q.Open();
    if (!q.IsEmpty()) autoriza = q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
  }
  ui->lbLimiteCredito->setEnabled(autoriza == u"S");
  ui->LimiteCredito->setEnabled(autoriza == u"S");
  // A CPF/CNPJ with movements is kept.
  bool travado = false;
  // Asked only for an existing customer with a number on screen, so PMostraDados has to run before
  // this method. The field becomes read-only and not disabled, and PCamposNaoEnabled lifts the
  // lock.
  if (m_opcao == u"A" && !ui->CGCCPF->text().trimmed().isEmpty()) {
    try {
      travado = TClienteBO::get()->bloqueiaAlteracaoCNPJCPF(ui->CodCliente->text().trimmed());
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  ui->CGCCPF->setReadOnly(travado);
  ui->Observacao->setEnabled(true);
  ui->Observacao->setReadOnly(false);
  ui->DespesasAcessorias->setEnabled(m_despAcessoria == u"S");
  ui->LbDespAcessoria->setEnabled(m_despAcessoria == u"S");
  // The detail is open only while the third entry of cmbRegime is selected; with no selection the
  // index is -1 and it stays closed.
  ui->cmbDetalhe->setEnabled(ui->cmbRegime->currentIndex() == 2);
  ui->btListarContas->show();
  ui->btGruProd->setEnabled(true);
  PAjustaDadosOftalmologicos();
  PHabilitaLocaisEntregaCadClie(true);
  PAjustaRuralPorTipoPessoa();
}

// Checks the code on leaving its field and, outside inclusion, loads the customer. True lets the
// caller carry on to the next field; false means the code was refused or the focus has already
// been placed, and the caller must leave it there.
bool TFCadClie::CodClieExit2()
{
  if (!ui->CodCliente->isEnabled()) return true;
  auto recusa = [this](const QString& texto) {
    TMessageUtil::FAlerta(texto);
    ui->PageCliente->setCurrentWidget(ui->DadInic);
    TMessageUtil::PFoco(ui->CodCliente);
    return false;
  };
  if (ui->CodCliente->text().trimmed().isEmpty()) return recusa(QStringLiteral("Código não pode ficar em branco."));
  // Codes are stored with eight digits, so "15" is looked up as "00000015", and the field shows
  // that form.
  const QString codigo = FZeroEsquerda(ui->CodCliente->text().trimmed(), 8);
  ui->CodCliente->setText(codigo);
  bool existe = false;
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral("Select CodCliente From Cliente Where CodCliente = :Cod"));
    q.ParamByName(QStringLiteral("Cod")).setAsString(codigo);
    q.Open();
    existe = !q.IsEmpty();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!existe) {
    if (m_opcao == u"I") return true;
    ui->CodCliente->clear();
    return recusa(QStringLiteral("Código não cadastrado."));
  }
  if (m_opcao == u"I") {
    // A code already in the table is an error only with typed codes ("M"). In the other numberings
    // the save makes the code, so what is in the field does not matter here.
    if (m_codClienteEmp != u"M") return true;
    ui->CodCliente->clear();
    return recusa(QStringLiteral("Cliente já cadastrado."));
  }
  m_codigoAExibir = codigo;
  m_veioDaPesquisa = false;
  PMostraDados();
  // PCamposEnabled follows PMostraDados because the CNPJ/CPF lock needs the number on screen, and
  // because PMostraDados leaves the city fields disabled.
  if (m_opcao == u"A") {
    m_clienteNaTela = true;
    PCamposEnabled();
    PConfiguraModuloMXT();
    PTravaRenovacaoCadClie();
    ui->CodCliente->setEnabled(false);
    ui->PageCliente->setCurrentWidget(ui->DadInic);
    TMessageUtil::PFoco(ui->CliBloqueado->isEnabled() ? static_cast<QWidget*>(ui->CliBloqueado) : ui->Dt_Cadastro);
    return false;
  }
  if (m_opcao == u"C") {
    // PCamposNaoEnabled disables the buttons inside the tabs and hides btListarContas, so the ones
    // useful in a consultation are enabled and shown again after it.
    PTestaPermissao();
    PCamposNaoEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtIncluirFoto, ui->BtIncPrazoForma, ui->btCopiaDados,
                                                      ui->btExportar, ui->btListarContas})
      w->setEnabled(true);
    ui->btListarContas->show();
    m_clienteNaTela = true;
    TMessageUtil::PFoco(ui->BtProximo);
    return true;
  }
  if (m_opcao == u"E") {
    // The code typed in Exclusão meets the offline rule of a customer shown.
    if (const QString motivo = FMotivoExclusaoOffline(); !motivo.isEmpty()) PRecusaExclusaoOffline(motivo);
    else PExclui(false);
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ keys

bool TFCadClie::FTeclaEnter()
{
  // Goes from the most specific handler to the most general: a held Enter, the search, the checks
  // of the field with the focus, and the base window last. The first one that deals with the key
  // ends the chain.
  if (FEnterRetidoCadClie()) return false;
  if (FTeclaEnterPesquisa()) return true;
  // The exits may move the focus themselves (the code's check to the shown
  // customer, a look-up to the field after it).
  {
    const QScopedValueRollback<bool> dirige(m_saidaDirigeFocoCadClie, true);
    // Both tests are needed: a refused code returns false, while a consultation returns true after
    // moving the focus to BtProximo. In either case the base window must not move the focus once
    // more.
    if (focusWidget() == ui->CodCliente && (!CodClieExit2() || focusWidget() != ui->CodCliente)) return true;
    if (FSaidaCampoCadClie(focusWidget())) return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// Returns true even when the button cannot be clicked, so the key counts as handled and goes no
// further.
bool TFCadClie::clicaSeHabilitado(QPushButton* b)
{
  if (!b->isEnabled() || !b->isVisible()) return true;
  b->click();
  return true;
}

bool TFCadClie::FTeclaF2()
{
  // While inclusion is not available, as during an edit, F2 belongs to the current field.
  return ui->BtInc->isEnabled() && ui->BtInc->isVisible() ? clicaSeHabilitado(ui->BtInc) : FTeclaF2CampoCadClie();
}
bool TFCadClie::FTeclaF3() { return clicaSeHabilitado(ui->BtAlt); }
bool TFCadClie::FTeclaF4() { return clicaSeHabilitado(ui->BtExc); }
bool TFCadClie::FTeclaF5() { return clicaSeHabilitado(ui->BtCons); }

// ------------------------------------------------------------------ showing a customer

namespace {

// Dates of the customer row as the window shows them: the placeholder date
// of an empty birth date shows nothing.
QString dataCadClie(const QVariant& v)
{
  const QDate d = v.toDate();
  if (!d.isValid() || d == QDate(1889, 12, 30)) return {};
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Reads the first row into a map keyed by column name in upper case, so look-ups have to use upper
// case too. An empty map means no such row, and a column the database lacks simply reads as an
// empty value. The SQL must have the parameter :Cod.
QVariantMap linhaCadClie(TConexaoBanco* cn, const QString& sql, const QString& codigo)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("Cod")).setAsString(codigo);
  q.Open();
  QVariantMap linha;
  if (q.IsEmpty()) return linha;
  for (int i = 0; i < q.FieldCount(); ++i) linha.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Value());
  return linha;
}

} // namespace

void TFCadClie::PMascaraCgcCpf(bool juridica)
{
  // The mask supplies the separators, so the field is filled with bare digits: "12345678901" shows
  // as 123.456.789-01. Set it before the text, so that the digits are laid out by the right mask.
  ui->CGCCPF->setInputMask(juridica ? QStringLiteral("00.000.000/0000-00;_") : QStringLiteral("000.000.000-00;_"));
}

// Fills the window with the customer in m_codigoAExibir. With no code, no such row or a database
// error it returns before writing a field, leaving the screen as it was. It sets m_clienteNaTela
// nowhere; that is up to the caller.
void TFCadClie::PMostraDados()
{
  if (m_codigoAExibir.isEmpty()) return;
  m_codigoAExibir = FZeroEsquerda(m_codigoAExibir.trimmed(), 8);
  QVariantMap c, comp;
  try {
    c = linhaCadClie(cnCadClie(), QStringLiteral("Select * From Cliente Where CodCliente = :Cod"), m_codigoAExibir);
    if (c.isEmpty()) return;
    PCarregaDigitais(c);
    // A customer may have no CompClie row; the map is then empty and the fields taken from it come
    // out blank.
    comp = linhaCadClie(cnCadClie(), QStringLiteral("Select * From CompClie Where CodCliente = :Cod"), m_codigoAExibir);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  auto t = [](const QVariantMap& m, const char* coluna) { return m.value(QString::fromLatin1(coluna)).toString().trimmed(); };
  auto marca = [&](QCheckBox* caixa, const char* coluna) { caixa->setChecked(t(c, coluna) == u"S"); };

  // Blocked and inactive.
  const bool inativo = t(c, "ATIVO") == u"N";
  const bool bloqueado = t(c, "CLIBLOQUEADO") == u"S";
  // The text is worked out in all cases, but an active, unblocked customer never shows it because
  // the label is hidden.
  ui->Ativo->setVisible(inativo || bloqueado);
  ui->Ativo->setText(inativo && bloqueado ? QStringLiteral("(Bloq./Desat.)")
                     : bloqueado          ? QStringLiteral("(Bloqueado)")
                                          : QStringLiteral("(Desativado)"));
  ui->CliBloqueado->setChecked(bloqueado);
  ui->Desativado->setChecked(inativo);
  ui->CodCliente->setText(t(c, "CODCLIENTE"));

  const QString usuarioLib = t(comp, "USUARIO");
  const QString dataLib = dataCadClie(comp.value(QStringLiteral("DATA_LIB")));
  // The line appears only with both the user and a valid date; one without the other shows
  // nothing.
  ui->Usuario->setText(!usuarioLib.isEmpty() && !dataLib.isEmpty()
                         ? QStringLiteral("Usuário responsável:  ") + usuarioLib + QStringLiteral(" - ") + dataLib
                         : QString());
  ui->EnderecoNfe->setText(t(comp, "ENDERECONFE"));
  ui->NumeroNfe->setText(t(comp, "NUMERONFE"));
  ui->ComplementoNfe->setText(t(comp, "COMPLEMENTONFE"));
  ui->edtBairroNfe->setText(t(comp, "BAIRRONFE"));
  ui->edtEstadoNfe->setText(t(comp, "ESTADONFE"));
  // The list of cities is loaded for the state just shown, so the state has to be written first.
  // The main, Cob and Ent addresses keep the same order.
  PCarregaCidadesCadClie(ui->cmbMostraCidadeNfe, ui->edtEstadoNfe->text());
  ui->edtCodCidadeNfe->setText(t(comp, "CODCIDADENFE"));
  ui->edtCepNfe->setText(t(comp, "CEPNFE"));
  m_cepNfeLembrado = ui->edtCepNfe->text();

  ui->Dt_Cadastro->setText(dataCadClie(c.value(QStringLiteral("DT_CADASTRO"))));
  ui->Dt_ValCad->setText(dataCadClie(c.value(QStringLiteral("DT_VALCAD"))));
  ui->Nome->setText(t(c, "NOME"));
  m_gruposProdutoCliente = t(c, "GRUPOSPRODUTO");
  ui->NomeFantasia->setText(t(c, "NOMEFANTASIA"));
  ui->Endereco->setText(t(c, "ENDERECO"));
  ui->edtNumero->setText(t(c, "NUMERO"));
  ui->edtComplemento->setText(t(c, "COMPLEMENTO"));
  ui->Bairro->setText(t(c, "BAIRRO"));
  ui->LimiteCredito->setValue(c.value(QStringLiteral("LIMITECREDITO")).toDouble());
  ui->PrazoProtesto->setText(t(c, "PRAZOPROTESTO"));
  ui->edtTPOPadraoPrevenda->clear();
  ui->Estado->setText(t(c, "ESTADO"));
  PCarregaCidadesCadClie(ui->MostraCidade, ui->Estado->text());
  if (m_usaNFe) ui->CodPais->setText(t(c, "CODPAIS"));
  ui->CodCidade->setText(t(c, "CODCIDADE"));
  ui->Cep->setText(t(c, "CEP"));
  ui->Fone->setText(FFormataTelefone(t(c, "FONE")));
  ui->Fax->setText(FFormataTelefone(t(c, "FAX")));
  const QString operadora = t(c, "CODOPCEL");
  // Padded to three digits, so "5" shows as "005". An empty code, one made of zeros or a text that
  // is no number shows as blank.
  ui->CodOpCel->setText(operadora.isEmpty() || operadora.toInt() == 0 ? QString() : FZeroEsquerda(operadora, 3));
  ui->PrefixCelular->setText(t(c, "PREFIXCELULAR"));
  ui->Celular->setText(t(c, "CELULAR"));
  ui->Contato->setText(t(c, "CONTATO"));

  // Person type by the number of digits: more than eleven is a company.
  QString digitos = t(c, "CGCCPF");
  digitos.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  digitos = digitos.trimmed();
  // Both conditions must hold: "12.345.678/0001-90" leaves 14 digits and is a company unless
  // PESSOA_FJ says "F", while 11 digits are shown as a person even when the column says "J". The
  // type also chooses the mask below.
  const bool juridica = t(c, "PESSOA_FJ") != u"F" && digitos.size() > 11;
  ui->CodTipoPes->setText(juridica ? QStringLiteral("J") : QStringLiteral("F"));
  ui->MostraTipoPes->setKeyValue(ui->CodTipoPes->text());
  PMascaraCgcCpf(juridica);
  ui->CGCCPF->setText(digitos);

  ui->InscEst->setText(t(c, "INSCEST"));
  ui->InscMun->setText(t(c, "INSCMUNICIPAL"));
  ui->edtDocumentoEstrangeiro->setText(t(c, "DOCUMENTOESTRANGEIRO"));
  ui->CodClasCli->setText(t(c, "CODCLASCLI"));
  ui->CodSegmento->setText(t(c, "CODSEGMENTO"));
  ui->CodTranspt->setText(t(c, "CODTRANSPT"));
  ui->CodVendend1->setText(t(c, "CODVENDEND1"));
  ui->CodVendend2Landix->setText(t(c, "CODVENDEND2LANDIX"));
  ui->CodPrazo->setText(t(c, "CODPRAZO"));
  ui->CodTVenda->setText(t(c, "CODTVENDA"));
  ui->CodRota->setText(t(c, "CODROTA"));
  ui->edtSUFRAMA->setText(t(c, "INSCRICAOSUFRAMA"));
  ui->EMail->setText(t(c, "EMAIL"));
  ui->HomePage->setText(t(c, "HOMEPAGE"));
  ui->Dt_Nascimento->setText(dataCadClie(c.value(QStringLiteral("DT_NASCIMENTO"))));
  ui->CodFornec->setText(t(c, "CODFORNEC"));
  // Not trimmed, unlike the other texts, so the notes keep their leading spaces and line breaks.
  ui->Observacao->setPlainText(c.value(QStringLiteral("OBSERVACAO")).toString());
  ui->CarenciaDebitoPDV->setText(QString::number(c.value(QStringLiteral("CARENCIADEBITOPDV")).toInt()));
  ui->DespesasAcessorias->setValue(c.value(QStringLiteral("OUTRASDESPESASNF")).toDouble());
  const QString tipo = t(c, "TIPOCLIENTE");
  ui->TipoCliente->setText(tipo);
  // The stored value serves directly as the position in the list: "2" selects the third entry and
  // an empty one selects none. Reordering the entries would change what existing customers show.
  ui->MostraTipoCliente->setCurrentIndex(tipo.isEmpty() ? -1 : tipo.toInt());
  marca(ui->RetemPisConfis, "RETEMPISCONFIS");
  marca(ui->RetemIss, "RETEMISS");
  marca(ui->ProtestarCliente, "PROTESTARCLIENTE");
  marca(ui->OptanteSimples, "OPTANTESIMPLES");
  ui->ContribuinteICMS->setChecked(c.value(QStringLiteral("CONTRIBUINTEICMS")).toInt() == 1);
  ui->edtAliqIRRFServc->setValue(c.value(QStringLiteral("ALIQIRRF")).toDouble());
  ui->edtAliqIRRFProd->setValue(c.value(QStringLiteral("ALIQIRRFPROD")).toDouble());
  PMostraContas(m_codigoAExibir);

  // Builds the names of widget and column from the same parts: "COB" gives the suffix "Cob", so
  // "CodCidade" fills the edit CodCidadeCob from the column CODCIDADECOB. A combination without an
  // edit on the form is skipped.
  for (const char* suf : {"COB", "ENT"}) {
    const QString s = QString::fromLatin1(suf);
    const QString sufixo = s.left(1) + s.mid(1).toLower();
    for (const char* campo : {"Endereco", "Numero", "Complemento", "Bairro", "Estado", "CodCidade", "Cep"})
      if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(campo) + sufixo))
        e->setText(c.value(QString::fromLatin1(campo).toUpper() + s).toString().trimmed());
  }
  PCarregaCidadesCadClie(ui->MostraCidadeCob, ui->EstadoCob->text());
  PCarregaCidadesCadClie(ui->MostraCidadeEnt, ui->EstadoEnt->text());
  m_cepCobLembrado = ui->CepCob->text();
  m_cepEntLembrado = ui->CepEnt->text();
  for (int i = 1; i <= 10; ++i)
    findChild<QLineEdit*>(QStringLiteral("EdCampoLivre%1").arg(i))
      ->setText(c.value(QStringLiteral("CAMPOLIVRE%1").arg(i)).toString().trimmed());
  marca(ui->ckRevendedor, "REVENDAGROTOXICO");
  ui->EnderecoPR->setText(t(c, "ENDERECOPR"));
  ui->BairroPR->setText(t(c, "BAIRROPR"));
  ui->EstadoPR->setText(t(c, "ESTADOPR"));
  ui->CodCidadePR->setText(t(c, "CODCIDADEPR"));
  ui->CEPPR->setText(t(c, "CEPPR"));
  ui->NomeProp->setText(t(c, "NOMEPROP"));
  ui->EstadoProp->setText(t(c, "ESTADOPROP"));
  ui->CodCidadeProp->setText(t(c, "CODCIDADEPROP"));
  ui->PNomeCliente->setText(ui->CodCliente->text() + QStringLiteral(" - ") + ui->Nome->text());
  PMostraDadosOftalmologicos();
  PLimpaDadosOftalmologicos();
  PMostraDadosContatos(m_codigoAExibir);
  PMostraCamposCadClie(c);
  // Has to come after the city codes and the lists of their states are in place, since the checks
  // work on the fields as shown.
  PMostraCidadesCadClie();

  // Buttons while browsing ("C" or "P").
  const bool navegando = m_opcao == u"C" || m_opcao == u"P";
  const bool comCodigo = !ui->CodCliente->text().isEmpty();
  // Moving to the neighbouring customer and printing belong to browsing; in the other modes these
  // buttons are switched off here.
  for (QPushButton* b : {ui->BtAnterior, ui->BtProximo, ui->BtImprimir}) b->setEnabled(navegando);
  ui->BtFichaCadastral->setEnabled(comCodigo && (navegando || m_opcao == u"A"));
  ui->btCopiaDados->setEnabled(comCodigo && navegando);
  if (navegando) {
    ui->BtOk->setEnabled(false);
    ui->BtReceitas->setEnabled(ui->BtReceitas->isVisible());
    PTestaPermissao();
  } else {
    ui->BtReceitas->setEnabled(false);
  }
  ui->btContratoAbast->setEnabled(true);
  if (m_opcao == u"C") {
    ui->pnlHintEmail->setEnabled(true);
    ui->pnlHintEmail->setToolTip(ui->EMail->text());
  }
}

// The stored cities shown in their lists: the city edits are enabled for the
// moment their checks take, which select the cities (a city no longer
// registered is reported as on leaving the field), and left disabled.
void TFCadClie::PMostraCidadesCadClie()
{
  const std::pair<QLineEdit*, std::function<bool()>> cidades[] = {
    {ui->CodCidadePR, [this] { return FValidaCidadePR(); }},
    {ui->CodCidadeProp, [this] { return FValidaCidadeProp(); }},
    {ui->CodCidade, [this] { return CodCidadeExit2(); }},
    {ui->CodCidadeCob, [this] { return CodCidadeCobExit2(); }},
    {ui->CodCidadeEnt, [this] { return CodCidadeEntExit2(); }},
  };
  for (const auto& [codigo, verifica] : cidades) {
    codigo->setEnabled(true);
    // An empty code is not checked, and the result is ignored so that one refused city does not
    // keep the next ones from being shown.
    if (!codigo->text().trimmed().isEmpty()) verifica();
  }
  for (const auto& cidade : cidades) cidade.first->setEnabled(false);
}

// The customer's ledger account in each branch; an account missing from the
// chart shows question marks.
void TFCadClie::PMostraContas(const QString& codigo)
{
  ui->btListarContas->show();
  ui->btListarContas->setEnabled(true);
  QTableWidget* g = ui->GridContas;
  g->setRowCount(0);
  // The grid first gets its rows for the branches; the loop below only fills in those that have an
  // account, so a branch without one keeps its row.
  PMontaLinhasFiliais();
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral("SELECT COMPCLIENTE.CODEMPRESA, COMPCLIENTE.CONTAREDU\nFROM COMPCLIENTE\n"
                            "WHERE (CODCLIENTE = :PCODCLIENTE)\nORDER BY CODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codigo);
    q.Open();
    TConsulta conta(cnCadClie());
    conta.setSQL(QStringLiteral("Select Descricao From ContaCt Where ContaRedu = :PConta"));
    for (q.First(); !q.Eof(); q.Next()) {
      const QString empresa = q.Fields(0).AsString().trimmed();
      const QString reduzida = q.Fields(1).AsString().trimmed();
      // The current branch's account also appears in the main form's own field.
      if (empresa == EmpresaAtual.trimmed()) ui->CtCtBred->setText(reduzida);
      // The marks stay both for an account not found in ContaCt and for an empty one, which is not
      // looked up at all.
      QString descricao = QStringLiteral("?????????????????????????");
      if (!reduzida.isEmpty()) {
        conta.ParamByName(QStringLiteral("PConta")).setAsInteger(reduzida.toInt());
        conta.Open();
        if (!conta.IsEmpty()) descricao = conta.Fields(0).AsString().trimmed();
      }
      // The first column starts with the two-character branch code, which is matched against
      // CODEMPRESA. An account of a branch with no row in the grid is passed over.
      for (int linha = 0; linha < g->rowCount(); ++linha)
        if (g->item(linha, 0)->text().left(2) == empresa) {
          g->item(linha, 1)->setText(reduzida);
          g->item(linha, 2)->setText(descricao);
        }
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// F7 walks the field the customer is looked for by: code, CNPJ/CPF, trade
// name, phone and back to the code, with the next step's hint.
bool TFCadClie::FTeclaF7()
{
  // The walk is possible only while a customer is still being chosen; an enabled Estado means the
  // fields are open for editing. Otherwise the key is swallowed without effect.
  if ((m_opcao != u"A" && m_opcao != u"E" && m_opcao != u"C") || m_clienteNaTela || ui->Estado->isEnabled()) return true;
  QLineEdit* campo = nullptr;
  QString dica;
  // At most one of the three flags is up, and none means the search is by code, so the first F7
  // goes to CGCCPF. HabilitaOpcao lowers all three, and each new operation starts from the code
  // again.
  if (m_pesquisaPorCpfCnpj) {
    m_pesquisaPorCpfCnpj = false;
    m_pesquisaPorFantasia = true;
    campo = ui->NomeFantasia;
    dica = QStringLiteral("Para procurar pelo telefone tecle F7");
  } else if (m_pesquisaPorFantasia) {
    m_pesquisaPorFantasia = false;
    m_pesquisaPorTelefone = true;
    campo = ui->Fone;
    dica = QStringLiteral("Para procurar pelo código tecle F7");
  } else if (m_pesquisaPorTelefone) {
    m_pesquisaPorTelefone = false;
    campo = ui->CodCliente;
    dica = kDicaCpfCnpjCadClie;
  } else {
    m_pesquisaPorCpfCnpj = true;
    campo = ui->CGCCPF;
    dica = QStringLiteral("Para procurar pelo nome fantasia tecle F7");
    // The mask comes off first because it dictates the length while it is on. Fourteen characters
    // hold a CNPJ typed without separators, and a CPF of eleven fits as well.
    ui->CGCCPF->setInputMask({});
    ui->CGCCPF->setMaxLength(14);
  }
  for (QLineEdit* e : {ui->CodCliente, ui->CGCCPF, ui->NomeFantasia, ui->Fone}) e->setEnabled(e == campo);
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  TMessageUtil::PFoco(campo);
  setDica(dica);
  return true;
}

// Esc closes the innermost thing first: the search grid, then whatever the field, the contacts
// grid or the optical data have open, then the current operation, and the window itself only when
// idle. Moving a step would make Esc abandon more than the user sees.
bool TFCadClie::FTeclaEsc()
{
  if (ui->GridCliente->isVisible()) {
    ui->BtVoltar->click();
    return true;
  }
  if (FEscPrecedeCadClie()) return true;
  if (FEscGradeContatos()) return true;
  if (FEscOftCadClie()) return true;
  if (!FConfirmaAbandono()) return true;
  if (FEncerraChamadaOS()) return true;
  // The mode is empty here, so closeEvent asks nothing more. With a customer on screen, Esc goes
  // back to idle first and a second one closes.
  if (m_opcao.isEmpty() && !m_clienteNaTela && ui->BtCons->isEnabled()) {
    close();
    return true;
  }
  // Cleared before the fields: PCamposLimpa then leaves CliBloqueado unticked, and
  // PCamposNaoEnabled leaves the notes readable. These steps are done here as well because
  // HabilitaOpcao returns early while a search is on.
  m_opcao.clear();
  m_clienteNaTela = false;
  PCamposLimpa();
  PCamposNaoEnabled();
  m_codigoAExibir.clear();
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  HabilitaOpcao();
  ui->Endereco->setEnabled(false);
  ui->BtReceitas->setEnabled(false);
  return true;
}
