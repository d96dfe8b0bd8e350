/*
 * Keeps the user register: one window that shows, adds, changes, deletes and lists users of
 * CADUSUA with their access levels to the menu options. The flow hangs on m_modo: empty when idle,
 * "I" inclusion, "A" alteration, "E" exclusion, "C" consultation, "P" a user on show.
 * FValidaUsuario checks the typed name and loads it through PCarregaUsuario into m_carregado;
 * BtOkClick gathers the controls into a TGravacaoUsuario for usuarios::PGrava. BtCancelarClick
 * returns to idle, also after a save. Many methods read m_modo, so it must be set before they run.
 */
#include "shell/usuarios/UCadUsuarios.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/bd/UConexaoBanco.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UDlgMultiSelecao.h"
#include "core/controles/USelecaoAvulso.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "params/UTratamentoOffline.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "shell/usuarios/UCadDigitais.h"
#include "shell/usuarios/UFDlgTpOperUsua.h"
#include "shell/usuarios/UFImportaPermissao.h"
#include "shell/usuarios/UFrmPermUsua.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "params/UParaDivEmp.h"
#include "params/UParametrosBO.h"
#include "shell/usuarios/UFrmGeraCartaoIdentificacao.h"
#include "shell/usuarios/UFrmPesquisaUsuarios.h"
#include "shell/usuarios/UGravacaoUsuario.h"
#include "shell/usuarios/UOpcoesAcesso.h"
#include "shell/usuarios/USenhaUsuario.h"
#include "shell/utilitarios/UApoioUtilitarios.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/URolagemCampos.h"
#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Yes/no authorisations: control, caption, CADUSUA column, written 1/0
// (else "S"/"N"), checked for a new user.
struct cus_Marca {
  // Object name of the box and also its key in m_marcas; the column serves both loading and
  // saving.
  const char* nome;
  const char* legenda;
  const char* coluna;
  bool inteiro;
  bool novo;
};
// A row added here is drawn by montaTela, reset by limpaCampos, loaded by PCarregaUsuario and
// saved by BtOkClick with no further code. Its column must therefore exist in CADUSUA; ATIVO alone
// is tested for being absent.
const cus_Marca cus_marcas[] = {
  {"chHabilitado", "Ativo", "ATIVO", false, false},
  {"ckGerente", "É Gerente", "GERENTE", false, false},
  {"ckAutorizaLimCli", "Autoriza Limite de Crédito (Cliente)", "AUTORIZALIMCLI", false, false},
  {"cbLiberaTroca", "Autoriza Liberação de Troca", "LIBERATROCA", false, false},
  {"cbAutorizaDesconto", "Autoriza Desconto", "USUARIOSDESCLIQ", false, false},
  {"cbPodeBaixarCheque", "Pode Baixar Cheque", "PODEBAIXARCHEQUE", false, false},
  {"cbPodeEstornarCheque", "Pode Estornar Cheque", "PODEESTORNARCHEQUE", false, false},
  {"chkAlteraVoid", "Pode Alterar Serial", "PODEALTERARNUMERODOVOID", false, false},
  {"ckAlteraDescProd", "Altera Descrição Produto no Orçamento/NF", "ALTERADESCPRODORC", false, true},
  {"CkImprimeVendaaPrazo", "Permite imprimir vendas a prazo no relatório de fechamento de caixa", "IMPRIMEVENDAAPRAZO", false, true},
  {"ChkAlteraExcluiCliente", "Não altera e nem exclui clientes", "NAOALTERAOUEXCLUI", false, false},
  {"CBAutorizaOC", "Autoriza O.C´s", "AUTORIZAOC", false, false},
  {"CBAutorizaSolicitacao", "Autoriza Solicitação", "AUTORIZASOLIC", false, false},
  {"CBAutorizacaoDireta", "Solicitações feitas por este usuário viram cotações autorizadas", "AUTORIZADIRETA", false, false},
  {"chbAprovaConfOc", "Aprova Conferência de OC's", "APROVACONFERENCIAOC", true, false},
  {"ChkHabilitaPrecodeCusto", "Habilitar opção Mostrar Preço de Custo no relatório de Ordem de Produção", "HABILITAPRECODECUSTOORDPROD", true, false},
  {"chkCancFaturamentoAposPrazo", "Cancela faturamento após bloqueio por prazo. ", "CANCELAFATURAMENTOAPOSPRAZO", true, false},
  {"chkAtualizaPrecoCustoVendaManual", "Configura Preços de Custo e Venda Manualmente (Cad. Produtos)", "ALTERAPRECOCUSTOVENDAMANUAL", true, false},
  {"chkBaixaNegativacaoCliente", "Baixa negativação de cliente", "BAIXANEGATIVACAOCLIENTE", true, false},
  {"chkExibeStatusTorvaLino", "Exibe Status TorvaLino", "EXIBE_STATUS_TORVALINO", true, false},
  {"chkImpOutrasFiliais", "Imprime relatórios de vendas de outras filiais", "IMPRIMERELOUTRASFILIAIS", true, false},
  {"chkAgendaEnvioXML", "Agendar Envio de XML", "AGENDAENVIOXML", true, false},
};

// Free-text fields. The column is also the key in m_textos, unlike m_marcas, which goes by control
// name; tamanho is the longest text the box accepts.
struct cus_Texto {
  const char* nome;
  const char* legenda;
  const char* coluna;
  int tamanho;
};
const cus_Texto cus_textos[] = {
  {"Nome", "Nome", "NOME", 40},          {"Lotacao", "Lotação", "LOTACAO", 30},
  {"Cargo", "Cargo", "CARGO", 30},       {"RE", "RE", "RE", 20},
  {"Ramal", "Ramal", "RAMAL", 20},       {"Departamento", "Depart.", "DEPARTAMENTO", 20},
  {"Impressora", "Impres.", "IMPRESSORA", 20}, {"Equipamento", "Equipamento", "EQUIPAMENTO", 20},
};

// Numeric limits, keyed by column in m_numeros. With decimais 0 the value is saved as an integer,
// otherwise as a floating-point number.
struct cus_Numero {
  const char* nome;
  const char* legenda;
  const char* coluna;
  int decimais;
};
const cus_Numero cus_numeros[] = {
  {"PercDescMax", "% Desc. Max. Finalização Orc/Pré-venda", "PERCDESCMAX", 2},
  {"PercDescMaxCart", "% Desc. Max. Cartão Orc.", "PERCDESCMAXCART", 2},
  {"MaxDescLiq", "% Desc. Max. Liquidação Individual/Agrupamentos/Checkout", "PERCMAXDESCLIQ", 2},
  {"edtPercMaxDescontoCheckout", "% Máximo Desconto (Checkout)", "PERCMAXDESCCHECKOUT", 0},
  {"PrazoMedioMax", "Prazo Médio Max. Orc.", "PRAZOMEDIOMAX", 0},
  {"TempoOcioso", "Tempo Ocioso (Min)", "TEMPOOCIOSO", 0},
};

// Code-list buttons: caption, table, code, description, filter, information
// key, dialog caption, CADUSUA column. The last one is the price selection.
struct cus_Lista {
  const char* legenda;
  const char* tabela;
  const char* codigo;
  const char* descricao;
  const char* condicao;
  const char* info;
  const char* titulo;
  const char* coluna;
};
// The position matters: m_listas, m_botoesLista and the object names BtLista0 to BtLista5 share
// this index. Index 5 opens the price selection instead of a table, so only its caption and column
// are filled.
const cus_Lista cus_listas[6] = {
  {"Tipos de Operação Pré-venda", "CdOperc", "CodOper", "Descricao",
   "TPOPERACAO IN ('1','2','3','4','B') AND DEVVENDA = 'N' AND DEVCMP = 'N' AND (ATIVO = 'S' OR ATIVO IS NULL)", "",
   "Seleção de Tipos de Operação", "CODOPERCAUTORIZADOS"},
  {"Tipos de Venda PDV", "TipoVenda", "CodTVenda", "Descricao", "ATIVO = 1", "", "Seleção de Tipos de Venda", "TPVENDAAUTORIZADOS"},
  {"Tipos de Venda Orçamento", "TipoVenda", "CodTVenda", "Descricao", "ATIVO = 1", "", "Seleção de Tipos de Venda Orçamento",
   "TPVENDAAUTORIZADOSORC"},
  {"Tipos de Venda Checkout", "TipoVenda", "CodTVenda", "Descricao", "ATIVO = 1", "", "Seleção de Tipos de Venda", "TPVENDAAUTCHECKOUT"},
  {"Tipos de lançamento bancário", "TIPOLAN", "Codigo", "Descricao", "", "InfoTpLancaBanc", "Tipo de Lançamento bancário", "TPLANCBANCARIO"},
  {"Seleção Preços PDV", "", "", "", "", "", "", "PRECOSAALTERAR"},
};

// The position is the level itself, 0 to 3. Level n is shown in grid column cus_colNivel0 + n, so
// level 2, "Só Não Exclui", stands in column 3.
const char* const cus_niveis[4] = {"Sem Acesso", "Acesso/Consulta", "Só Não Exclui", "Acesso Total"};
constexpr int cus_colExtenso = 0;
constexpr int cus_colNivel0 = 1;  // "Sem Acesso" .. "Acesso Total" in columns 1..4
constexpr int cus_colOpcao = 5;   // OPCAOMENU, hidden
// PCarregaUsuario shows total access when CADUSUA.ALFA equals this text.
const QString cus_alfaTotal = QStringLiteral("97386");

// Pads a code with zeros on the left: "7" with n = 4 gives "0007". An empty code stays empty, so
// that no code does not become "0000", and one longer than n is not cut.
QString cus_zeros(const QString& s, int n)
{
  const QString t = s.trimmed();
  return t.isEmpty() ? t : t.rightJustified(n, QLatin1Char('0'));
}

} // namespace

// A code field with the list of its table beside it.
struct TCadUsuarios::TLookup {
  QLineEdit* codigo = nullptr;
  QComboBox* lista = nullptr;
  QString coluna;
  // Length the code is padded to before it is searched in the list and saved.
  int zeros = 0;
  QString mensagem;
  // Picks the box of the refusal: information when true, alert when false.
  bool informacao = false;
  // Enter on an empty code opens the list, provided the list is visible.
  bool abreVazio = false;
};

// montaTela runs first because everything after it works on the widgets it creates. The parameters
// are read once here, so a change to them shows only in a window opened later.
TCadUsuarios::TCadUsuarios(TConexaoBanco* conexao, const QObject* menu, QWidget* pai)
  : QWidget(pai), m_conexao(conexao), m_menu(menu)
{
  setObjectName(QLatin1String(kChaveAcesso));
  setWindowTitle(QStringLiteral("Cadastro de Usuários"));
  montaTela();
  // Opening: the parameters that shape the window.
  auto valor = [this](const QString& sql) {
    try {
      TConsulta q(m_conexao);
      q.setSQL(sql);
      q.Open();
      return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    } catch (const std::exception&) {
      return QString();
    }
  };
  m_usaPerfilCE = valor(QStringLiteral("Select UtilizaControleEntrega From ParaFat")) == QLatin1String("S");
  const bool conferenciaOc = valor(QStringLiteral("Select ConferenciaOc From ParaCmp")) == QLatin1String("1");
  m_marcas[QStringLiteral("chkAlteraVoid")]->setVisible(valor(QStringLiteral("Select RASTREASERIE From ParaVen2")) == QLatin1String("S"));
  // Kept as a property of the box because habilitaCampos first enables all the boxes alike and
  // then needs this to turn this one off again.
  m_marcas[QStringLiteral("chbAprovaConfOc")]->setProperty("cus_permitido", conferenciaOc);
  static const QStringList modulosNuvem{"FAT", "LIT", "MLT", "RNF", "ECF"};
  m_marcas[QStringLiteral("chkExibeStatusTorvaLino")]->setVisible(modulosNuvem.contains(SistemaAtual));
  // With delivery control off the profile code is hidden; BtOkClick then neither validates it nor
  // writes its column.
  for (auto& l : m_lookups) {
    if (l->coluna == QLatin1String("CODPERFILCE")) {
      l->codigo->setVisible(m_usaPerfilCE);
      l->lista->setVisible(m_usaPerfilCE);
    }
  }
  // A branch that issues pre-sale documents without the fiscal-printer program.
  bool dav = false;
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("Select UtilizaPafEcf From ParamEcf Where CodEmpresa = :PEmpresa"));
    q.ParamByName(QStringLiteral("PEmpresa")).setAsString(EmpresaAtual);
    q.Open();
    const bool paf = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == u"S";
    dav = !paf && TParaDivEmp::GetCampoInteger(TParametrosBO::get()->getParaDivEmp(EmpresaAtual, QStringLiteral("UTILIZADAV")).get()) == 1;
  } catch (const std::exception&) {
  }
  // Only the captions change; object names, keys and columns stay the same.
  if (dav) {
    m_tipo55->setText(QStringLiteral("55- Pré-Venda"));
    m_marcas[QStringLiteral("ckAlteraDescProd")]->setText(QStringLiteral("Altera descrição do produto no Orçamento/Pré-venda/NF"));
  }
  habilitaCampos(false);
  m_usuario->setEnabled(false);
  limpaCampos();
  PBotoesPorNivel();
}

TCadUsuarios::~TCadUsuarios() = default;

// m_status is tested because it is created after the buttons, near the end of montaTela: once it
// exists, PBotoesPorNivel finds all the buttons it sets. The test on m_modo keeps an operation
// under way from losing its button states.
void TCadUsuarios::changeEvent(QEvent* evento)
{
  QWidget::changeEvent(evento);
  // Rights may have changed while the window was in the background.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_modo.isEmpty() && m_status) PBotoesPorNivel();
}

void TCadUsuarios::showEvent(QShowEvent* evento)
{
  QWidget::showEvent(evento);
  // Spontaneous events come from the window system, for instance on restoring a minimised window;
  // they do not count as a new opening of the routine.
  if (evento->spontaneous()) return;
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  // Inside the main window: every activation of its frame centres it again
  // in the client area and, when idle, sets the buttons by access level.
  QMdiSubWindow* moldura = nullptr;
  // Climbs the parents to the nearest MDI frame. m_moldura remembers the one already connected, so
  // showing the window again does not centre it twice per activation.
  for (QWidget* w = parentWidget(); w && !moldura; w = w->parentWidget()) moldura = qobject_cast<QMdiSubWindow*>(w);
  if (moldura && moldura != m_moldura) {
    m_moldura = moldura;
    connect(moldura, &QMdiSubWindow::aboutToActivate, this, &TCadUsuarios::PAoAtivar, Qt::UniqueConnection);
  }
  PCentralizaJanelaFilha(this);
}

void TCadUsuarios::PAoAtivar()
{
  PCentralizaJanelaFilha(this);
  if (m_modo.isEmpty() && m_status) PBotoesPorNivel();
}

// Builds the whole window in code, mostly from the tables at the top. The editable controls get
// this window as event filter, which is what makes Enter validate and move on and Up go back; a
// new field without it would fall out of that chain.
void TCadUsuarios::montaTela()
{
  auto* principal = new QVBoxLayout(this);
  // Everything above the buttons scrolls inside the window when the working
  // area is lower than it is: the buttons stay in sight.
  auto* rolagem = new TRolagemCampos(this);
  auto* painel = new QWidget(rolagem);
  painel->setObjectName(QStringLiteral("PainelCampos"));
  auto* campos = new QVBoxLayout(painel);
  campos->setContentsMargins(0, 0, 0, 0);
  rolagem->setWidget(painel);
  principal->addWidget(rolagem, 1);
  auto* topo = new QHBoxLayout;
  campos->addLayout(topo);

  auto* grpUsuario = new QGroupBox(this);
  auto* gu = new QGridLayout(grpUsuario);
  // Returns the box with its label because the retype field has to hide both. The label goes to
  // column 0 and the box to column 1, leaving column 2 for the lists of the codes.
  auto linhaEdit = [this](QGridLayout* g, int linha, const char* nome, const QString& legenda, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    e->installEventFilter(this);
    auto* lb = new QLabel(legenda, this);
    g->addWidget(lb, linha, 0);
    g->addWidget(e, linha, 1);
    return std::make_pair(e, lb);
  };
  m_usuario = linhaEdit(gu, 0, "Usuario", QStringLiteral("Usuário"), 10).first;
  PCampoMaiusculas(m_usuario);
  m_senha = linhaEdit(gu, 1, "Senha", QStringLiteral("Senha"), 8).first;
  m_senha->setEchoMode(QLineEdit::Password);
  PCampoMaiusculas(m_senha);
  auto re = linhaEdit(gu, 2, "ReSenha", QStringLiteral("Redigite a Senha"), 8);
  m_reSenha = re.first;
  m_lbReSenha = re.second;
  m_lbReSenha->setObjectName(QStringLiteral("LbReSenha"));
  m_reSenha->setEchoMode(QLineEdit::Password);
  PCampoMaiusculas(m_reSenha);
  m_reSenha->hide();
  m_lbReSenha->hide();
  auto* mudar = new QGroupBox(QStringLiteral("Pode Mudar Data?"), this);
  mudar->setObjectName(QStringLiteral("MudarData"));
  auto* lm = new QHBoxLayout(mudar);
  m_mudarSim = new QRadioButton(QStringLiteral("S&im"), mudar);
  m_mudarSim->setObjectName(QStringLiteral("MudarDataSim"));
  m_mudarNao = new QRadioButton(QStringLiteral("&Não"), mudar);
  m_mudarNao->setObjectName(QStringLiteral("MudarDataNao"));
  lm->addWidget(m_mudarSim);
  lm->addWidget(m_mudarNao);
  gu->addWidget(mudar, 3, 0, 1, 2);
  int linha = 4;
  for (const auto& m : cus_marcas) {
    auto* c = new QCheckBox(QString::fromUtf8(m.legenda), this);
    c->setObjectName(QLatin1String(m.nome));
    c->installEventFilter(this);
    m_marcas.insert(QLatin1String(m.nome), c);
    gu->addWidget(c, linha++, 0, 1, 2);
  }
  topo->addWidget(grpUsuario);

  auto* grpOpc = new QGroupBox(QStringLiteral(" Campos Opcionais "), this);
  auto* go = new QGridLayout(grpOpc);
  linha = 0;
  for (const auto& t : cus_textos) {
    QLineEdit* e = linhaEdit(go, linha++, t.nome, QString::fromUtf8(t.legenda), t.tamanho).first;
    PCampoMaiusculas(e);
    m_textos.insert(QLatin1String(t.coluna), e);
  }
  // Creates a code field and its list on one grid row and ties them together. linha is captured by
  // reference and moves on here, so the controls created afterwards continue below.
  auto lookup = [&](const char* nome, const char* nomeLista, const QString& legenda, const QString& coluna, int tamanho, int zeros,
                    const QString& mensagem, bool informacao, bool abreVazio) {
    auto l = std::make_unique<TLookup>();
    // A code typed shorter than its padded form: the field holds the padded
    // code, the keyboard stops at the typed length.
    l->codigo = linhaEdit(go, linha, nome, legenda, qMax(tamanho, zeros)).first;
    if (tamanho < zeros) l->codigo->setProperty("cus_digitacao", tamanho);
    l->lista = new QComboBox(this);
    l->lista->setObjectName(QLatin1String(nomeLista));
    go->addWidget(l->lista, linha++, 2);
    l->coluna = coluna;
    l->zeros = zeros;
    l->mensagem = mensagem;
    l->informacao = informacao;
    l->abreVazio = abreVazio;
    // The connections keep this raw pointer. It stays valid because the TLookup lives on the heap:
    // growth of m_lookups moves the owning pointer, not the object.
    TLookup* p = l.get();
    // While the user types, the list follows the padded code: "7" already selects "0007". A code
    // that is not found gives index -1 and leaves the list without a choice; the refusal waits for
    // validaCodigo.
    connect(l->codigo, &QLineEdit::textEdited, this, [p](const QString& t) {
      const int i = p->lista->findData(cus_zeros(t, p->zeros));
      p->lista->setCurrentIndex(i);
    });
    // activated comes only from a choice made by the user, and setText does not emit textEdited,
    // so the two connections do not call each other in a circle.
    connect(l->lista, qOverload<int>(&QComboBox::activated), this, [p](int i) { p->codigo->setText(p->lista->itemData(i).toString()); });
    m_lookups.push_back(std::move(l));
    return p;
  };
  // The order of these four calls is fixed: the queries at the end of montaTela and the uses of
  // m_lookups[1] as the branch go by position.
  lookup("CodVendedor", "MostraVendedor", QStringLiteral("Vendedor"), QStringLiteral("CODVENDEDOR"), 4, 4,
         QStringLiteral("Código Vendedor não cadastrado."), false, false);
  lookup("CodEmpresa", "MostraEmpresa", QStringLiteral("Empresa "), QStringLiteral("CODEMPRESA"), 2, 2,
         QStringLiteral("Filial não cadastrada."), true, true);
  lookup("CodComprador", "MostraComprador", QStringLiteral("Comprador"), QStringLiteral("CODCOMPRADOR"), 3, 3,
         QStringLiteral("Comprador não cadastrado."), false, false);
  lookup("CodPerfilCE", "MostraPerfilCE", QStringLiteral("Perfil Entregas"), QStringLiteral("CODPERFILCE"), 2, 4,
         QStringLiteral("Perfil de controle de entregas não cadastrado."), true, true);
  for (const auto& n : cus_numeros) {
    auto* s = new QDoubleSpinBox(this);
    s->setObjectName(QLatin1String(n.nome));
    s->setDecimals(n.decimais);
    // Negative numbers can be entered; they are refused with a message, on Enter by eventFilter
    // and on saving by BtOkClick, and set back to zero.
    s->setRange(-999999.99, 999999.99);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->installEventFilter(this);
    go->addWidget(new QLabel(QString::fromUtf8(n.legenda), this), linha, 0);
    go->addWidget(s, linha++, 1);
    m_numeros.insert(QLatin1String(n.coluna), s);
  }
  auto* grpCancela = new QGroupBox(QStringLiteral("Tipos de pedidos que podem ser cancelados"), this);
  auto* lc = new QHBoxLayout(grpCancela);
  m_tipo51 = new QCheckBox(QStringLiteral("51- NF"), grpCancela);
  m_tipo51->setObjectName(QStringLiteral("Tipo51"));
  m_tipo55 = new QCheckBox(QStringLiteral("55- PDV"), grpCancela);
  m_tipo55->setObjectName(QStringLiteral("Tipo55"));
  lc->addWidget(m_tipo51);
  lc->addWidget(m_tipo55);
  // Enter and Up move on from these boxes as from every other field.
  for (QWidget* c : std::initializer_list<QWidget*>{m_mudarSim, m_mudarNao, m_tipo51, m_tipo55}) c->installEventFilter(this);
  go->addWidget(grpCancela, linha++, 0, 1, 3);
  topo->addWidget(grpOpc);

  // Registers each button in m_botoes under its object name. The rest of the class enables and
  // connects the buttons by these names, so renaming one here means renaming it in the lookups
  // too.
  auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nome));
    m_botoes.insert(QLatin1String(nome), b);
    return b;
  };
  go->addWidget(botao("BtCadDigitais", QStringLiteral("Cadastro de Digitais")), linha++, 0, 1, 2);
  go->addWidget(botao("btnInfoCancFatAposPrazo", QStringLiteral("?")), linha, 0);
  go->addWidget(botao("btnInfImpOutrasFiliais", QStringLiteral("?")), linha++, 1);

  auto* meio = new QHBoxLayout;
  auto* grpAcesso = new QGroupBox(QStringLiteral("Acesso"), this);
  grpAcesso->setObjectName(QStringLiteral("TipoAcesso"));
  auto* la = new QHBoxLayout(grpAcesso);
  const QString legendas[3] = {QStringLiteral("&Total"), QStringLiteral("Total ao M&ódulo"), QStringLiteral("&Personalizado")};
  auto* grupo = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    m_tipos[i] = new QRadioButton(legendas[i], grpAcesso);
    m_tipos[i]->setObjectName(QStringLiteral("TipoAcesso%1").arg(i));
    m_tipos[i]->installEventFilter(this);
    grupo->addButton(m_tipos[i], i);
    la->addWidget(m_tipos[i]);
  }
  // idClicked answers the user's click only. setChecked in defineTipoAcesso does not raise it, so
  // the call does not come back to itself.
  connect(grupo, &QButtonGroup::idClicked, this, [this](int id) { defineTipoAcesso(id); });
  meio->addWidget(grpAcesso);
  meio->addWidget(botao("BtImportar", QStringLiteral("&Importar &Acessos")));
  meio->addWidget(botao("BtAcesso", QStringLiteral("&Replicar Acessos")));
  meio->addWidget(botao("btnCartaoIdentificacao", QStringLiteral("Cartão de identificação")));
  auto* video = botao("btnVideoTrei", QStringLiteral("Vídeo"));
  video->setToolTip(QStringLiteral("Conheça o funcionamento desta rotina"));
  meio->addWidget(video);
  campos->addLayout(meio);

  auto* grpAut = new QGroupBox(QStringLiteral(" Autorizações "), this);
  auto* lau = new QHBoxLayout(grpAut);
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(cus_listas[i].legenda), grpAut);
    b->setObjectName(QStringLiteral("BtLista%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { PSelecionaLista(i); });
    m_botoesLista << b;
    lau->addWidget(b);
  }
  auto* tpOper = botao("BtAtivaTpOperUsua", QStringLiteral("Tipos de Operação"));
  lau->addWidget(tpOper);
  campos->addWidget(grpAut);

  m_pnlFiltro = new QWidget(this);
  m_pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
  auto* lf = new QHBoxLayout(m_pnlFiltro);
  m_filtro = new QLineEdit(m_pnlFiltro);
  m_filtro->setObjectName(QStringLiteral("edtFiltrar"));
  m_marcarTodos = new QComboBox(m_pnlFiltro);
  m_marcarTodos->setObjectName(QStringLiteral("rgpMarcarTodos"));
  // The blank first item means no level chosen, which is why marcaTodos subtracts one from the
  // index.
  m_marcarTodos->addItem(QString());
  for (const char* n : cus_niveis) m_marcarTodos->addItem(QString::fromUtf8(n));
  m_aplicar = new QPushButton(QStringLiteral("Aplicar"), m_pnlFiltro);
  m_aplicar->setObjectName(QStringLiteral("btnAplicarPermissao"));
  lf->addWidget(new QLabel(QStringLiteral("Filtrar"), m_pnlFiltro));
  lf->addWidget(m_filtro);
  lf->addWidget(new QLabel(QStringLiteral("Marcar Todos"), m_pnlFiltro));
  lf->addWidget(m_marcarTodos);
  lf->addWidget(m_aplicar);
  connect(m_filtro, &QLineEdit::textChanged, this, [this] { aplicaFiltro(); });
  connect(m_aplicar, &QPushButton::clicked, this, [this] { marcaTodos(); });
  campos->addWidget(m_pnlFiltro);
  m_grade = new QTableWidget(0, 6, this);
  m_grade->setObjectName(QStringLiteral("GridAcessos"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("Opção"), QString::fromUtf8(cus_niveis[0]), QString::fromUtf8(cus_niveis[1]),
                                      QString::fromUtf8(cus_niveis[2]), QString::fromUtf8(cus_niveis[3]), QStringLiteral("OpcaoMenu")});
  m_grade->setColumnHidden(cus_colOpcao, true);
  // The levels as wide as their captions; the options take the rest.
  for (int c = cus_colNivel0; c < cus_colNivel0 + 4; ++c)
    m_grade->setColumnWidth(c, std::max(m_grade->columnWidth(c), m_grade->horizontalHeader()->sectionSizeHint(c)));
  m_grade->horizontalHeader()->setSectionResizeMode(cus_colExtenso, QHeaderView::Stretch);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->verticalHeader()->hide();
  m_grade->installEventFilter(this);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int c) { clicaNivel(l, c); });
  campos->addWidget(m_grade, 1);

  auto* barra = new QHBoxLayout;
  const std::pair<const char*, QString> botoesBarra[] = {
    {"BtInc", QStringLiteral("&Inclusão")}, {"BtAlt", QStringLiteral("&Alteração")}, {"BtExc", QStringLiteral("&Exclusão")},
    {"btnConsultar", QStringLiteral("&Consultar")}, {"BtLista", QStringLiteral("&Lista")}, {"BtPesq", QStringLiteral("&Pesquisar")},
    {"BtOk", QStringLiteral("&Ok")}, {"BtCancelar", QStringLiteral("&Cancelar")}, {"BtSair", QStringLiteral("&Sair")}};
  for (const auto& [nome, texto] : botoesBarra) barra->addWidget(botao(nome, texto));
  principal->addLayout(barra);
  m_status = new QStatusBar(this);
  m_status->setObjectName(QStringLiteral("StatusBar"));
  m_status->setSizeGripEnabled(false);
  principal->addWidget(m_status);

  connect(m_botoes["BtInc"], &QPushButton::clicked, this, &TCadUsuarios::BtIncClick);
  connect(m_botoes["BtAlt"], &QPushButton::clicked, this, &TCadUsuarios::BtAltClick);
  connect(m_botoes["BtExc"], &QPushButton::clicked, this, &TCadUsuarios::BtExcClick);
  connect(m_botoes["btnConsultar"], &QPushButton::clicked, this, &TCadUsuarios::BtConsultarClick);
  connect(m_botoes["BtLista"], &QPushButton::clicked, this, &TCadUsuarios::BtListaClick);
  connect(m_botoes["BtPesq"], &QPushButton::clicked, this, &TCadUsuarios::BtPesqClick);
  connect(m_botoes["BtOk"], &QPushButton::clicked, this, &TCadUsuarios::BtOkClick);
  connect(m_botoes["BtCancelar"], &QPushButton::clicked, this, &TCadUsuarios::BtCancelarClick);
  connect(m_botoes["BtSair"], &QPushButton::clicked, this, &QWidget::close);
  connect(m_botoes["BtImportar"], &QPushButton::clicked, this, &TCadUsuarios::importaAcessos);
  connect(m_botoes["BtAcesso"], &QPushButton::clicked, this, &TCadUsuarios::marcaReplicacao);
  connect(m_botoes["btnCartaoIdentificacao"], &QPushButton::clicked, this, &TCadUsuarios::cartaoIdentificacao);
  connect(m_botoes["BtCadDigitais"], &QPushButton::clicked, this, &TCadUsuarios::cadastroDigitais);
  connect(m_botoes["BtAtivaTpOperUsua"], &QPushButton::clicked, this, &TCadUsuarios::tiposOperacao);
  connect(m_botoes["btnVideoTrei"], &QPushButton::clicked, this, [this] {
    try {
      const QString url = FUrlVideoTreinamento(m_conexao, QStringLiteral("CADUSUA")).trimmed();
      // Only a web address (http or https) is handed to the desktop.
      if (!url.isEmpty() && !FAbreVideoTreinamento(m_conexao, QStringLiteral("CADUSUA")))
        throw EErro(QStringLiteral("O endereço \"") + url + QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
    }
  });
  connect(m_botoes["btnInfoCancFatAposPrazo"], &QPushButton::clicked, this, [] {
    TMessageUtil::FInformacao(QStringLiteral("Orvalis Business e Orvalis Start:\rPrazo definido em \"Cadastro > Parâmetros > Faturamento > aba Outros\"."
                                             "\r\rERP Faturamento (Quirelon):\rPrazo definido em \"Cadastro > Parâmetros > Locais > aba Outros\"."));
  });
  connect(m_botoes["btnInfImpOutrasFiliais"], &QPushButton::clicked, this, [] {
    TMessageUtil::FInformacao(QStringLiteral("Com esse parâmetro marcado, o usuário poderá gerar relatórios de outras filiais nas seguintes rotinas:"
                                             "\r- Relatório de Vendas Por Produto Analítico\r- Relatório de Vendas Por Grupo"
                                             "\r- Relatório de Curva ABC de Produtos por Vendas\r- Relatório de Totalização de Vendas Por Horário."));
  });
  // toggled also fires when the box is set by code, so the dependent box follows both the user and
  // the loading of a record.
  connect(m_marcas["CBAutorizaSolicitacao"], &QCheckBox::toggled, this, [this] { ajustaAutorizacaoDireta(); });
  // textChanged, unlike textEdited, also fires on setText and clear, so loading or clearing the
  // branch adjusts the box as typing does.
  connect(m_lookups[1]->codigo, &QLineEdit::textChanged, this, [this] { ajustaImpOutrasFiliais(); });
  // clicked is raised by the user alone, so loading the box does not touch the grid. Ticking it
  // removes the mark of the customer row; unticking it gives the row level 1, "Acesso/Consulta".
  connect(m_marcas["ChkAlteraExcluiCliente"], &QCheckBox::clicked, this, [this](bool marcado) {
    int l = -1;
    if (linhaClientes(l)) mostraNivel(l, marcado ? -1 : 1);
  });

  // Code lists of the lookups.
  const std::tuple<int, QString> fontes[] = {
    {0, QStringLiteral("Select CodVendedor, Nome From Vendend Order By Nome")},
    {1, QStringLiteral("Select CodEmpresa, NomeEmpresa From Filiais Order By CodEmpresa")},
    {2, QStringLiteral("Select CodComprador, Nome From Comprador Order By CodComprador")},
    {3, QStringLiteral("Select CodPerfil, Descricao From PerfilCE Order By Descricao")},
  };
  // Field 0 is the code, kept as item data for findData; field 1 is the text shown. The blank
  // first item lets the user clear a code from the list.
  for (const auto& [i, sql] : fontes) {
    QComboBox* lista = m_lookups[size_t(i)]->lista;
    lista->addItem(QString(), QString());
    try {
      TConsulta q(m_conexao);
      q.setSQL(sql);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) lista->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
    } catch (const std::exception&) {
      // A table missing from an old database leaves its list empty.
    }
  }
  resize(926, 620);
}

// The radio index is the access kind, so the ta constants must stay in step with the order of
// m_tipos. With none checked the answer is total access.
int TCadUsuarios::tipoAcesso() const
{
  for (int i = 0; i < 3; ++i)
    if (m_tipos[i]->isChecked()) return i;
  return taTotal;
}

void TCadUsuarios::ajustaAutorizacaoDireta()
{
  const bool sim = m_marcas["CBAutorizaSolicitacao"]->isChecked();
  QCheckBox* direta = m_marcas["CBAutorizacaoDireta"];
  direta->setVisible(sim);
  direta->setEnabled(sim && m_usuario->isEnabled() == false ? false : sim && (m_modo == u"I" || m_modo == u"A"));
}

// A user without a branch may print for the other branches: the box is then ticked and locked.
// With a branch it is free, but only in inclusion or alteration.
void TCadUsuarios::ajustaImpOutrasFiliais()
{
  QCheckBox* c = m_marcas["chkImpOutrasFiliais"];
  const bool comFilial = !m_lookups[1]->codigo->text().trimmed().isEmpty();
  if (!comFilial) c->setChecked(true);
  c->setEnabled(comFilial && (m_modo == u"I" || m_modo == u"A"));
}

// Switches all the fields at once and then applies the exceptions, which must follow the general
// loops or be overwritten by them. It reads m_modo, the access kind and the loaded boxes, so these
// have to be set before the call. The user box is not touched: the callers decide on it.
void TCadUsuarios::habilitaCampos(bool sim)
{
  for (auto* e : m_textos) e->setEnabled(sim);
  for (auto* n : m_numeros) n->setEnabled(sim);
  for (auto* c : m_marcas) c->setEnabled(sim);
  for (auto* b : m_botoesLista) b->setEnabled(sim);
  for (auto& l : m_lookups) {
    l->codigo->setEnabled(sim);
    l->lista->setEnabled(sim);
  }
  // The branch is typed only by ADMIN and MESTRE.
  const bool gerenteSistema = UsuarioAtual == u"ADMIN" || UsuarioAtual == u"MESTRE";
  m_lookups[1]->codigo->setEnabled(sim && gerenteSistema);
  m_lookups[1]->lista->setEnabled(sim && gerenteSistema);
  m_senha->setEnabled(sim);
  m_reSenha->setEnabled(sim);
  m_mudarSim->setEnabled(sim);
  m_mudarNao->setEnabled(sim);
  m_tipo51->setEnabled(sim);
  m_tipo55->setEnabled(sim);
  m_grade->setEnabled(sim);
  // The access kind is enabled by the start of an operation, never by the fields.
  if (!sim)
    for (auto* t : m_tipos) t->setEnabled(false);
  m_botoes["BtAcesso"]->setEnabled(sim);
  m_botoes["BtCadDigitais"]->setEnabled(sim);
  m_botoes["BtAtivaTpOperUsua"]->setEnabled(sim);
  // Importing is offered only with access by module; defineTipoAcesso keeps the same rule when the
  // kind changes.
  m_botoes["BtImportar"]->setEnabled(sim && tipoAcesso() == taTotalModulo);
  QCheckBox* conf = m_marcas["chbAprovaConfOc"];
  conf->setEnabled(sim && conf->property("cus_permitido").toBool());
  ajustaAutorizacaoDireta();
  ajustaImpOutrasFiliais();
  // The box needs a customer row stored for the user. A new user has none, so it starts disabled
  // until clicaNivel or marcaTodos gives that row a level above 0.
  if (sim) m_marcas["ChkAlteraExcluiCliente"]->setEnabled(tipoAcesso() == taPersonalizado && FNivelAcessoExtenso() != -1);
  atualizaBotaoCartao();
}

// Resets the controls and also the data without a control here, such as the templates, the card
// code and the replication list, so nothing of one user can be saved into the next. An empty
// m_carregado is how the other methods know that no user is loaded.
void TCadUsuarios::limpaCampos()
{
  m_usuario->clear();
  m_senha->clear();
  m_reSenha->clear();
  for (auto* e : m_textos) e->clear();
  for (auto* n : m_numeros) n->setValue(0);
  // Each box goes back to its value for a new user: only ALTERADESCPRODORC and IMPRIMEVENDAAPRAZO
  // start ticked.
  for (const auto& m : cus_marcas) m_marcas[QLatin1String(m.nome)]->setChecked(m.novo);
  for (auto& l : m_lookups) {
    l->codigo->clear();
    l->lista->setCurrentIndex(-1);
  }
  for (auto& s : m_listas) s.clear();
  m_precos.clear();
  m_digitais = {};
  m_codigoCartao = m_codigoCartaoCarregado = 0;
  m_mudarNao->setChecked(true);
  m_tipo51->setChecked(false);
  m_tipo55->setChecked(false);
  m_replicar.clear();
  m_pipedrive = 0;
  m_filtro->clear();
  m_marcarTodos->setCurrentIndex(0);
  m_reSenha->hide();
  m_lbReSenha->hide();
  m_falhasRedigitacao = 0;
  m_carregado.clear();
  defineTipoAcesso(taTotal);
  m_botoes["BtAcesso"]->setEnabled(false);
}

// Sets the idle buttons. Level "1" leaves only searching and consulting, level "2" takes away just
// the exclusion, and other values allow all. It also ends the previous operation visibly, with Ok
// and Cancel off and the status line empty.
void TCadUsuarios::PBotoesPorNivel()
{
  const QString nivel = FNivelAcessoTela(QString::fromLatin1(kChaveAcesso));
  const bool n1 = nivel == u"1", n2 = nivel == u"2";
  m_botoes["BtInc"]->setEnabled(!n1);
  m_botoes["BtAlt"]->setEnabled(!n1);
  m_botoes["BtExc"]->setEnabled(!n1 && !n2);
  m_botoes["BtLista"]->setEnabled(!n1);
  m_botoes["BtPesq"]->setEnabled(true);
  m_botoes["btnConsultar"]->setEnabled(true);
  m_botoes["BtOk"]->setEnabled(false);
  m_botoes["BtCancelar"]->setEnabled(false);
  // Users are maintained on the server database only.
  try {
    TTratamentoOffline offline(m_conexao, true);
    // With the server connection active and this database not being the server's, changes are
    // blocked whatever the level. If the test itself fails, the buttons stay as the level set
    // them.
    if (offline.FConexaoServidorAtiva() && !offline.FBancoServidor()) {
      m_botoes["BtInc"]->setEnabled(false);
      m_botoes["BtAlt"]->setEnabled(false);
      m_botoes["BtExc"]->setEnabled(false);
    }
  } catch (const std::exception&) {
  }
  m_status->clearMessage();
}

// Common start of the operations: Cancel becomes the way out and the other starting buttons go
// off, so two operations cannot overlap. The access kind is open in all of them except exclusion.
void TCadUsuarios::iniciaOperacao(bool acessoHabilitado)
{
  m_botoes["BtCancelar"]->setEnabled(true);
  for (const char* n : {"BtInc", "BtAlt", "BtExc", "BtPesq", "btnConsultar", "BtLista"}) m_botoes[QLatin1String(n)]->setEnabled(false);
  for (auto* t : m_tipos) t->setEnabled(acessoHabilitado);
}

// m_modo is set before limpaCampos and defineTipoAcesso, which read it to enable the mark-all
// controls. habilitaCampos comes after the access kind because it consults it.
void TCadUsuarios::BtIncClick()
{
  iniciaOperacao(true);
  m_modo = QStringLiteral("I");
  m_status->showMessage(QStringLiteral("Inclusão"));
  limpaCampos();
  // A new user starts with no rights at all; the administrator grants them.
  defineTipoAcesso(taPersonalizado);
  m_botoes["BtOk"]->setEnabled(true);
  m_usuario->setEnabled(true);
  habilitaCampos(true);
  m_usuario->setFocus();
}

bool TCadUsuarios::existeUsuario(const QString& usuario)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select Count(*) From CadUsua Where Usuario = :PUsuario"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

static bool cus_tabelaVazia(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Count(*) From CadUsua"));
  q.Open();
  return q.Fields(0).AsInteger() == 0;
}

// Works in two ways. With a user on show it goes straight to editing him; otherwise it clears the
// window and waits for a name, and FValidaUsuario finishes the start when Enter is pressed.
void TCadUsuarios::BtAltClick()
{
  if (cus_tabelaVazia(m_conexao)) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum usuário cadastrado."));
    return;
  }
  if (m_usuario->text().trimmed() == u"ADMIN") {
    TMessageUtil::FAlerta(QStringLiteral("Usuário ADMIN não pode ser alterado nem excluído."));
    return;
  }
  iniciaOperacao(true);
  m_modo = QStringLiteral("A");
  m_status->showMessage(QStringLiteral("Alteração"));
  if (!m_carregado.isEmpty()) {
    habilitaCampos(true);
    // The box is enabled only so that FValidaUsuario does its checks: on a disabled box it returns
    // true at once. After a success it is locked again, because the name is the key of the record.
    m_usuario->setEnabled(true);
    if (!FValidaUsuario()) return;
    m_usuario->setEnabled(false);
    m_botoes["BtOk"]->setEnabled(true);
    m_senha->setFocus();
  } else {
    limpaCampos();
    m_usuario->setEnabled(true);
    m_usuario->setFocus();
  }
}

void TCadUsuarios::BtExcClick()
{
  if (m_usuario->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione um usuário antes de excluir."));
    return;
  }
  if (cus_tabelaVazia(m_conexao)) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum usuário cadastrado."));
    return;
  }
  if (m_carregado == u"ADMIN") {
    TMessageUtil::FAlerta(QStringLiteral("Usuário ADMIN não pode ser alterado/excluído."));
    return;
  }
  iniciaOperacao(false);
  m_modo = QStringLiteral("E");
  m_status->showMessage(QStringLiteral("Exclusão"));
  if (!m_carregado.isEmpty()) {
    // The user on show is deleted directly, after the questions of PExcluiUsuario; there is no Ok
    // step in this case.
    PExcluiUsuario();
  } else {
    m_botoes["BtOk"]->setEnabled(true);
    m_usuario->clear();
    m_usuario->setEnabled(true);
    m_usuario->setFocus();
  }
}

// The name is asked first. FValidaUsuario then loads the user and hands over to PMostraUsuario,
// which turns "C" into "P".
void TCadUsuarios::BtConsultarClick()
{
  iniciaOperacao(true);
  limpaCampos();
  m_modo = QStringLiteral("C");
  m_usuario->setEnabled(true);
  m_usuario->setFocus();
}

// Checks the name and carries the operation on according to m_modo: inclusion wants a name not yet
// used, the others one that exists. Beyond checking, it loads the user in alteration, shows him in
// consultation and deletes him in exclusion, so callers must look at m_modo again afterwards.
bool TCadUsuarios::FValidaUsuario()
{
  // A disabled box means the name was already accepted for this operation. This lets BtOkClick
  // call the method again in alteration without loading the record over the typed changes.
  if (!m_usuario->isEnabled()) return true;
  const QString nome = m_usuario->text().trimmed().toUpper();
  auto falha = [this](const QString& texto) {
    TMessageUtil::FAlerta(texto);
    m_usuario->clear();
    m_senha->clear();
    m_reSenha->clear();
    m_usuario->setFocus();
    return false;
  };
  if (nome.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Usuário não pode ficar em branco."));
    m_usuario->setFocus();
    return false;
  }
  const bool achou = existeUsuario(nome);
  if (achou) {
    if (m_modo == u"I") return falha(QStringLiteral("Usuário já cadastrado."));
    if (nome == u"ADMIN" && (m_modo == u"A" || m_modo == u"E")) return falha(QStringLiteral("Usuário ADMIN não pode ser alterado/excluido."));
    // Enter reads the record again even when the name is the one already loaded; a call from a
    // button loads only a different name.
    const bool comEnter = m_entrada;
    if (comEnter || m_carregado != nome) {
      m_carregado = nome;
      PCarregaUsuario();
    }
    if (m_modo == u"A") {
      habilitaCampos(true);
      m_usuario->setEnabled(false);
      m_senha->setFocus();
      m_botoes["BtOk"]->setEnabled(true);
    } else if (m_modo == u"C") {
      PMostraUsuario(nome);
      return true;
    } else if (m_modo == u"E") {
      m_usuario->setEnabled(false);
      PExcluiUsuario();
      return true;
    }
  } else if (m_modo != u"I") {
    return falha(QStringLiteral("Usuário não encontrado."));
  }
  // Needed above all for a user who was already on show, as PCarregaUsuario is then not run again:
  // defineTipoAcesso rebuilds the grid and turns on the mark-all controls, which were off while he
  // was only displayed. If the kind cannot be read, the personalised one is assumed.
  if (m_modo == u"A") {
    try {
      defineTipoAcesso(usuarios::FTipoAcessoUsuario(m_conexao, SistemaAtual, nome));
    } catch (const std::exception&) {
      defineTipoAcesso(taPersonalizado);
    }
    m_botoes["BtImportar"]->setEnabled(true);
  }
  return true;
}

// Accepts the first typing and opens the retype field, with its failure count back at zero. An
// empty password is accepted only in alteration, and then the retype field is not asked for.
bool TCadUsuarios::FValidaSenha()
{
  if (!m_senha->isEnabled()) return true;
  // In alteration an empty password keeps the stored one.
  if (m_senha->text().isEmpty() && m_modo != u"A") {
    TMessageUtil::FAlerta(QStringLiteral("A senha não pode ficar em branco."));
    m_senha->setFocus();
    return false;
  }
  if (m_senha->text().isEmpty()) return true;
  if (!FSenhaRepetida()) return false;
  m_reSenha->show();
  m_lbReSenha->show();
  m_falhasRedigitacao = 0;
  m_reSenha->setFocus();
  return true;
}

bool TCadUsuarios::FSenhaRepetida()
{
  // Only these companies identify a user by his password alone: there no
  // two users may share one.
  const QString empresa = RazaoEmpresa.trimmed().toUpper();
  if (empresa != u"BORVELI PRODUTOS SIDERURGICOS" && empresa != u"BORVELI FERRO E ACO") return true;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select Usuario From CadUsua Where Senha = :PSenha And Usuario <> :PUsuario"));
  // The comparison is made between stored forms: the typed password is encoded first, and the user
  // himself is left out so that he can keep his own.
  q.ParamByName(QStringLiteral("PSenha")).setAsString(FSenhaArmazenada(m_senha->text()));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(m_usuario->text().trimmed().toUpper());
  q.Open();
  if (q.IsEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("A senha informada já está sendo utilizada por outro usuário."));
  m_senha->clear();
  m_senha->setFocus();
  return false;
}

// Closes the retype field when both texts match. With repeated Enter, the first three mismatches
// (count 0, 1 and 2) ask for the retype again; the fourth finds the count at 3, hides the field
// and sends the user back to the password.
bool TCadUsuarios::FValidaRedigitacao()
{
  if (m_senha->text().isEmpty() && m_modo == u"A") return true;
  if (m_reSenha->text() == m_senha->text()) {
    m_falhasRedigitacao = 0;
    m_reSenha->hide();
    m_lbReSenha->hide();
    return true;
  }
  if (m_falhasRedigitacao < 3) {
    TMessageUtil::FAlerta(QStringLiteral("Senhas incompatíveis."));
    m_reSenha->clear();
    m_reSenha->show();
    m_lbReSenha->show();
    m_reSenha->setFocus();
    ++m_falhasRedigitacao;
  } else {
    TMessageUtil::FAlerta(QStringLiteral("Senhas incompatíveis. Por favor tente de novo."));
    m_reSenha->clear();
    m_reSenha->hide();
    m_lbReSenha->hide();
    m_senha->setFocus();
  }
  return false;
}

// A database not yet updated has no CADUSUA.ATIVO: the user is told and the
// rest of the register works without it.
void TCadUsuarios::avisaSemCampoAtivo()
{
  TMessageUtil::FPergunta(TTipoMensagem::Informacao, TBotoesMensagem::Ok, QStringLiteral("Informação "),
                          QStringLiteral("Atualize a Base de dados.\rO Campo Ativo do Cadastro de usuários não foi criado."),
                          TRespostaMensagem::Ok);
}

// Fills the window from the row of m_carregado and does nothing when there is none. The boxes come
// before defineTipoAcesso, which rebuilds the grid and looks at the customer box to decide on that
// row's mark.
void TCadUsuarios::PCarregaUsuario()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select * From CadUsua Where Usuario = :PUsuario"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(m_carregado);
  q.Open();
  if (q.IsEmpty()) return;
  // An AsString trimmed on both sides, so values padded by fixed-width columns still match "S",
  // "1" or a list code.
  auto texto = [&q](const QString& coluna) { return q.FieldByName(coluna).AsString().trimmed(); };
  m_usuario->setText(texto(QStringLiteral("USUARIO")));
  // The stored password is never decoded into the window: empty keeps it.
  m_senha->clear();
  m_reSenha->clear();
  for (auto it = m_textos.begin(); it != m_textos.end(); ++it) it.value()->setText(texto(it.key()));
  for (auto it = m_numeros.begin(); it != m_numeros.end(); ++it) it.value()->setValue(q.FieldByName(it.key()).AsFloat());
  for (const auto& m : cus_marcas) {
    // With the column absent the user counts as active, and the loop goes on before the field
    // would be read.
    if (QLatin1String(m.coluna) == QLatin1String("ATIVO") && !q.FindField(QStringLiteral("ATIVO"))) {
      m_marcas[QLatin1String(m.nome)]->setChecked(true);
      avisaSemCampoAtivo();
      continue;
    }
    const QString v = texto(QLatin1String(m.coluna));
    bool marcado = m.inteiro ? v == u"1" : v == u"S";
    // Only "N" means inactive: a row whose ATIVO was left empty is shown as active, while the
    // other boxes need an explicit "S" or "1".
    if (QLatin1String(m.coluna) == QLatin1String("ATIVO")) marcado = v != u"N";
    m_marcas[QLatin1String(m.nome)]->setChecked(marcado);
  }
  (texto(QStringLiteral("PODEMEXERDATA")) == u"S" ? m_mudarSim : m_mudarNao)->setChecked(true);
  // After the boxes, because a changed branch code runs ajustaImpOutrasFiliais, which may tick a
  // box the loop above has just loaded.
  for (auto& l : m_lookups) {
    l->codigo->setText(texto(l->coluna));
    l->lista->setCurrentIndex(l->lista->findData(l->codigo->text()));
  }
  const QString tipos = texto(QStringLiteral("TIPOSPEDIDOCANCELA"));
  // The column holds a text such as "51/55/", as BtOkClick writes it, so finding the number inside
  // is enough.
  m_tipo51->setChecked(tipos.contains(u"51"));
  m_tipo55->setChecked(tipos.contains(u"55"));
  for (int i = 0; i < 6; ++i) m_listas[i] = texto(QLatin1String(cus_listas[i].coluna));
  m_precos = m_listas[5];
  m_digitais = {q.FieldByName(QStringLiteral("DIGITAL1")).AsString(), q.FieldByName(QStringLiteral("DIGITAL2")).AsString(),
                q.FieldByName(QStringLiteral("DIGITAL3")).AsString()};
  // Two copies of the card code: the difference between them tells FConfirmaAbandono that a card
  // was generated and not yet saved.
  m_codigoCartao = m_codigoCartaoCarregado = q.FieldByName(QStringLiteral("CODIGOALEATORIO")).AsInteger();
  // No control shows this value. It is carried from loading to saving so that an alteration writes
  // back what was stored.
  m_pipedrive = q.FieldByName(QStringLiteral("UTILIZAPIPEDRIVE")).AsInteger();
  ajustaAutorizacaoDireta();
  // ALFA settles total access on its own; only without it is the kind asked for the current
  // module, falling back to personalised when that fails.
  int tipo = taTotalModulo;
  if (texto(QStringLiteral("ALFA")) == cus_alfaTotal) tipo = taTotal;
  else {
    try {
      tipo = usuarios::FTipoAcessoUsuario(m_conexao, SistemaAtual, m_carregado);
    } catch (const std::exception&) {
      tipo = taPersonalizado;
    }
  }
  if (FNivelAcessoExtenso() == -1) {
    m_marcas["ChkAlteraExcluiCliente"]->setChecked(false);
  }
  defineTipoAcesso(tipo);
  // Runs after defineTipoAcesso has rebuilt the grid: without a stored customer level the row is
  // shown with no mark instead of "Sem Acesso".
  int l = -1;
  if (FNivelAcessoExtenso() == -1 && linhaClientes(l)) mostraNivel(l, -1);
}

// Puts a user on show, read-only, in mode "P". From here alteration and exclusion act on him
// directly, as far as the level and the server rule of PBotoesPorNivel allow, and Cancel returns
// to idle without asking.
void TCadUsuarios::PMostraUsuario(const QString& usuario)
{
  m_carregado = usuario;
  PCarregaUsuario();
  habilitaCampos(false);
  m_usuario->setEnabled(false);
  for (const char* n : {"BtInc", "BtPesq", "btnConsultar", "BtLista", "BtOk"}) m_botoes[QLatin1String(n)]->setEnabled(false);
  const QString nivel = FNivelAcessoTela(QString::fromLatin1(kChaveAcesso));
  m_botoes["BtAlt"]->setEnabled(nivel != u"1");
  m_botoes["BtExc"]->setEnabled(nivel != u"1" && nivel != u"2");
  try {
    TTratamentoOffline offline(m_conexao, true);
    if (offline.FConexaoServidorAtiva() && !offline.FBancoServidor()) {
      m_botoes["BtAlt"]->setEnabled(false);
      m_botoes["BtExc"]->setEnabled(false);
    }
  } catch (const std::exception&) {
  }
  m_botoes["BtCancelar"]->setEnabled(true);
  for (auto* t : m_tipos) t->setEnabled(false);
  m_modo = QStringLiteral("P");
}

// The chosen name is looked up again before it is shown. A search given up, or a user no longer
// there, leaves the window idle.
void TCadUsuarios::BtPesqClick()
{
  if (cus_tabelaVazia(m_conexao)) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum usuário cadastrado."));
    return;
  }
  const QString escolhido = TFrmPesquisaUsuarios::Pesquisar(this).trimmed();
  if (!escolhido.isEmpty() && existeUsuario(escolhido)) PMostraUsuario(escolhido);
  else {
    habilitaCampos(false);
    PBotoesPorNivel();
  }
}

void TCadUsuarios::BtListaClick()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // OpcaoImpressao is read after the dialog closes: "C" ends without printing, "V" shows the
  // report on screen, and other values print it.
  if (OpcaoImpressao == u"C") return;
  TPrintFast motor;
  motor.SetPreview(OpcaoImpressao == u"V");
  motor.PageHeader = true;
  usuarios::PImprimeAcessos(&motor, m_conexao, QString::fromLatin1(kChaveAcesso));
}

// Selects the access kind and brings the grid, the filter panel, the customer box and the import
// button into line with it. Total access hides the grid; by module it is shown with its filter
// panel disabled; only the personalised kind leaves that panel usable.
void TCadUsuarios::defineTipoAcesso(int tipo)
{
  m_tipos[tipo]->setChecked(true);
  const bool grade = tipo != taTotal;
  m_grade->setVisible(grade);
  m_pnlFiltro->setVisible(grade);
  m_pnlFiltro->setEnabled(tipo == taPersonalizado);
  const bool editando = m_modo == u"I" || m_modo == u"A";
  m_marcarTodos->setEnabled(editando);
  m_aplicar->setEnabled(editando);
  QCheckBox* cliente = m_marcas["ChkAlteraExcluiCliente"];
  if (tipo != taPersonalizado) {
    cliente->setChecked(false);
    cliente->setEnabled(false);
  }
  // The radio must already be checked at this point, since PCarregaOpcoesMenu asks tipoAcesso
  // which levels to fetch.
  if (grade) PCarregaOpcoesMenu();
  if (tipo == taPersonalizado) cliente->setEnabled(editando && FNivelAcessoExtenso() != -1);
  if (m_modo == u"I" || m_modo == u"A") m_botoes["BtImportar"]->setEnabled(tipo == taTotalModulo);
}

// Rebuilds the grid from the menu and the stored levels. During an import the levels come from the
// source user, otherwise from the loaded one. Without a menu, or when reading fails, the grid ends
// up empty.
void TCadUsuarios::PCarregaOpcoesMenu()
{
  const QString usuario = m_importado ? m_origemImportacao : m_carregado;
  QList<TAcessoOpcao> opcoes;
  if (m_menu) {
    try {
      opcoes = usuarios::FOpcoesMenu(m_menu, m_conexao, SistemaAtual, usuario, tipoAcesso());
    } catch (const std::exception&) {
    }
  }
  // The options in the order of their menu paths.
  std::stable_sort(opcoes.begin(), opcoes.end(), [](const TAcessoOpcao& a, const TAcessoOpcao& b) { return a.extenso < b.extenso; });
  m_grade->setRowCount(0);
  for (const auto& o : opcoes) {
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    m_grade->setItem(r, cus_colExtenso, new QTableWidgetItem(o.extenso));
    for (int c = 0; c < 4; ++c) m_grade->setItem(r, cus_colNivel0 + c, new QTableWidgetItem());
    m_grade->setItem(r, cus_colOpcao, new QTableWidgetItem(o.opcaoMenu));
    // An empty level counts as 0, "Sem Acesso". A value outside 0 to 3, such as the "4" of the
    // customer row, becomes -1 and marks no column: "2" puts the X in column 3, "4" puts none.
    const int nivel = o.nivel.isEmpty() ? 0 : o.nivel.toInt();
    mostraNivel(r, nivel >= 0 && nivel <= 3 ? nivel : -1);
  }
  // The customer row of a user who may not change customers carries no mark
  // (its stored level is "4", written from the box on saving).
  int cli = -1;
  if (linhaClientes(cli) && tipoAcesso() == taPersonalizado && m_marcas["ChkAlteraExcluiCliente"]->isChecked() && nivelDaLinha(cli) == 0)
    mostraNivel(cli, -1);
  // The vertical scroll bar only from three options on.
  m_grade->setVerticalScrollBarPolicy(m_grade->rowCount() >= 3 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // The new rows start visible, so a filter already typed has to be applied to them again.
  aplicaFiltro();
}

// Writes all four cells, so a row has at most one X; -1 matches no column and clears the row.
void TCadUsuarios::mostraNivel(int linha, int nivel)
{
  for (int c = 0; c < 4; ++c) m_grade->item(linha, cus_colNivel0 + c)->setText(c == nivel ? QStringLiteral("X") : QString());
}

int TCadUsuarios::nivelDaLinha(int linha) const
{
  for (int c = 0; c < 4; ++c)
    if (m_grade->item(linha, cus_colNivel0 + c)->text() == u"X") return c;
  return -1;
}

// Stored level of the customer register for the user being edited, or for the source user of an
// import. The answer -1 covers no user, no row and a failed query alike, and callers take it as
// the customer box not applying.
int TCadUsuarios::FNivelAcessoExtenso()
{
  const QString usuario = m_importado ? m_origemImportacao : m_carregado;
  if (usuario.isEmpty()) return -1;
  try {
    TConsulta q(m_conexao);
    // Whatever the module: the customer register belongs to other modules of
    // the suite, whose rows decide whether the box applies.
    q.setSQL(QStringLiteral("Select NivelAcess From Acessos Where Usuario = :PUsuario "
                            "And (Extenso = :PExtenso1 Or Extenso = :PExtenso2)"));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
    q.ParamByName(QStringLiteral("PExtenso1")).setAsString(QLatin1String(kExtensoClientes));
    q.ParamByName(QStringLiteral("PExtenso2")).setAsString(QStringLiteral("Cadastro ->Clientes ->Clientes"));
    q.Open();
    return q.IsEmpty() ? -1 : q.Fields(0).AsInteger();
  } catch (const std::exception&) {
    return -1;
  }
}

// Finds the customer row by its menu path. linha is written only on success, so callers can start
// it at -1.
bool TCadUsuarios::linhaClientes(int& linha) const
{
  for (int r = 0; r < m_grade->rowCount(); ++r)
    if (m_grade->item(r, cus_colExtenso)->text() == QLatin1String(kExtensoClientes)) {
      linha = r;
      return true;
    }
  return false;
}

// Marks the chosen level, or clears it when it was already marked. Acts only in inclusion or
// alteration and not with access by module. Enter in an empty grid arrives with row -1, which the
// range test turns away.
void TCadUsuarios::clicaNivel(int linha, int coluna)
{
  if (tipoAcesso() == taTotalModulo || m_modo == u"P" || !(m_modo == u"I" || m_modo == u"A")) return;
  if (coluna < cus_colNivel0 || coluna > cus_colNivel0 + 3 || linha < 0) return;
  const int nivel = coluna - cus_colNivel0;
  mostraNivel(linha, nivelDaLinha(linha) == nivel ? -1 : nivel);
  int cli = -1;
  if (linhaClientes(cli) && cli == linha) {
    QCheckBox* cliente = m_marcas["ChkAlteraExcluiCliente"];
    // A level above 0 contradicts the box, so it is unticked. The level is then read again because
    // the click may have removed a mark: with "Sem Acesso" the box is unticked and locked, with
    // another level or none it is free.
    if (nivel != 0 && cliente->isEnabled()) cliente->setChecked(false);
    const bool semAcesso = nivelDaLinha(linha) == 0;
    cliente->setEnabled(!semAcesso);
    if (semAcesso) cliente->setChecked(false);
  }
}

// Only hides rows, comparing without regard to case. Hidden rows keep their marks and are still
// saved.
void TCadUsuarios::aplicaFiltro()
{
  const QString filtro = m_filtro->text().trimmed().toUpper();
  for (int r = 0; r < m_grade->rowCount(); ++r)
    m_grade->setRowHidden(r, !filtro.isEmpty() && !m_grade->item(r, cus_colExtenso)->text().toUpper().contains(filtro));
}

// Applies one level to the rows the filter leaves visible, so a group of options can be set by
// filtering first. The list index is one above the level: index 4 gives level 3, "Acesso Total",
// and the blank index 0 does nothing.
void TCadUsuarios::marcaTodos()
{
  if (tipoAcesso() != taPersonalizado || !(m_modo == u"I" || m_modo == u"A")) return;
  const int nivel = m_marcarTodos->currentIndex() - 1;
  if (nivel < 0) return;
  for (int r = 0; r < m_grade->rowCount(); ++r)
    if (!m_grade->isRowHidden(r)) mostraNivel(r, nivel);
  int cli = -1;
  // The customer box follows the same rule as in clicaNivel, and only when its row was among those
  // marked.
  if (linhaClientes(cli) && !m_grade->isRowHidden(cli)) {
    QCheckBox* cliente = m_marcas["ChkAlteraExcluiCliente"];
    cliente->setEnabled(nivel != 0);
    if (nivel != 0 || !cliente->isEnabled()) cliente->setChecked(false);
  }
}

// Writes the padded code back into the field and matches it with the list. An empty code is valid,
// as these fields are optional; one not in the list is refused and keeps the focus. A list that
// failed to load therefore accepts only the empty code.
bool TCadUsuarios::validaCodigo(TLookup& l, bool comEnter)
{
  const QString codigo = cus_zeros(l.codigo->text(), l.zeros);
  l.codigo->setText(codigo);
  if (codigo.isEmpty()) {
    l.lista->setCurrentIndex(-1);
    if (comEnter && l.abreVazio && l.lista->isVisible()) l.lista->showPopup();
    return true;
  }
  const int i = l.lista->findData(codigo);
  if (i < 0) {
    if (l.informacao) TMessageUtil::FInformacao(l.mensagem);
    else TMessageUtil::FAlerta(l.mensagem);
    l.codigo->setFocus();
    return false;
  }
  l.lista->setCurrentIndex(i);
  return true;
}

// The card needs four things: an alteration, an edited user who is ADMIN, MESTRE or ticked as
// manager, a current branch with the checkout turned on, and a logged user who is a manager. The
// manager box is read from the screen, so the record must be loaded before habilitaCampos calls
// this.
void TCadUsuarios::atualizaBotaoCartao()
{
  bool sim = m_modo == u"A";
  if (sim) {
    const bool editadoGerente = m_carregado == u"ADMIN" || m_carregado == u"MESTRE" || m_marcas["ckGerente"]->isChecked();
    bool checkout = false;
    try {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("Select UtilizaOrvalisCheckout From Filiais Where CodEmpresa = :PEmpresa"));
      q.ParamByName(QStringLiteral("PEmpresa")).setAsString(EmpresaAtual);
      q.Open();
      checkout = !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
    } catch (const std::exception&) {
    }
    sim = editadoGerente && checkout && FUsuarioGerente(m_conexao, UsuarioAtual);
  }
  m_botoes["btnCartaoIdentificacao"]->setEnabled(sim);
}

void TCadUsuarios::PSelecionaLista(int i)
{
  // The price selection has a dialog of its own and keeps its result in m_precos, from which
  // BtOkClick saves it; m_listas[5] is only the loaded value.
  if (i == 5) {
    TFSelecaoAvulso dlg(this);
    QString resultado;
    dlg.PSelecionaPrecos(m_precos, resultado);
    m_precos = resultado;
    return;
  }
  const cus_Lista& l = cus_listas[i];
  QString resultado = m_listas[i];
  PSelecaoMultipla(QLatin1String(l.tabela), QLatin1String(l.codigo), QLatin1String(l.descricao), resultado, QLatin1String(l.info),
                   QLatin1String(l.condicao), m_listas[i], QString::fromUtf8(l.titulo));
  m_listas[i] = resultado;
}

// Validates, gathers and saves. The checks run again here because a click on Ok can skip the Enter
// that validates a field. A refusal returns with the operation still open, so nothing typed
// elsewhere is lost.
void TCadUsuarios::BtOkClick()
{
  // Tells FValidaUsuario that this is not an Enter, so the record is not read again over what was
  // typed.
  m_entrada = false;
  const int tipo = tipoAcesso();
  if (m_modo == u"E") {
    // With the name box enabled FValidaUsuario deletes by itself and so empties m_modo and
    // m_carregado; the two tests after it keep the deletion from being asked a second time.
    if (FValidaUsuario() && !m_carregado.isEmpty() && m_modo == u"E") PExcluiUsuario();
    return;
  }
  // The order counts: FValidaSenha opens the retype field again and FValidaRedigitacao compares it
  // at once, closing it when the texts match.
  if (!FValidaUsuario() || !FValidaSenha() || !FValidaRedigitacao()) return;
  for (auto& l : m_lookups)
    if (l->codigo->isVisible() && !validaCodigo(*l, false)) return;
  for (auto* n : m_numeros)
    if (n->value() < 0) {
      TMessageUtil::FAlerta(QStringLiteral("Valor negativo inválido."));
      n->setValue(0);
      n->setFocus();
      return;
    }
  TGravacaoUsuario d;
  d.concedente = UsuarioAtual;
  d.usuario = m_usuario->text().trimmed().toUpper();
  d.inclusao = m_modo == u"I";
  d.senha = m_senha->text();
  // Collects pairs of column and value; the maps keyed by column can therefore be copied into it
  // directly.
  auto col = [&d](const QString& nome, const QVariant& v) { d.colunas.append({nome, v}); };
  for (auto it = m_textos.begin(); it != m_textos.end(); ++it) col(it.key(), it.value()->text().trimmed());
  for (const auto& n : cus_numeros) {
    const double v = m_numeros[QLatin1String(n.coluna)]->value();
    col(QLatin1String(n.coluna), n.decimais == 0 ? QVariant(int(v)) : QVariant(v));
  }
  // Asked once before the loop: a database without the column must not receive it in the command,
  // and the user is told just once.
  const bool temAtivo = TFuncoesBD::FExisteCampo(m_conexao, QStringLiteral("CADUSUA"), QStringLiteral("ATIVO"));
  if (!temAtivo) avisaSemCampoAtivo();
  for (const auto& m : cus_marcas) {
    if (!temAtivo && QLatin1String(m.coluna) == QLatin1String("ATIVO")) continue;
    bool marcado = m_marcas[QLatin1String(m.nome)]->isChecked();
    // Direct authorisation depends on the authorisation to approve requests. Its box is hidden but
    // may stay ticked when the other is turned off, so "S" is written only with both.
    if (QLatin1String(m.coluna) == QLatin1String("AUTORIZADIRETA")) marcado = marcado && m_marcas["CBAutorizaSolicitacao"]->isChecked();
    col(QLatin1String(m.coluna), m.inteiro ? QVariant(marcado ? 1 : 0) : QVariant(marcado ? QStringLiteral("S") : QStringLiteral("N")));
  }
  col(QStringLiteral("PODEMEXERDATA"), m_mudarSim->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  for (auto& l : m_lookups)
    if (l->coluna != QLatin1String("CODPERFILCE") || m_usaPerfilCE) col(l->coluna, l->codigo->text().trimmed());
  // Each ticked kind adds its number and a slash: both give "51/55/", none gives an empty text.
  col(QStringLiteral("TIPOSPEDIDOCANCELA"),
      QString(m_tipo51->isChecked() ? QStringLiteral("51/") : QString()) + (m_tipo55->isChecked() ? QStringLiteral("55/") : QString()));
  for (int i = 0; i < 5; ++i) col(QLatin1String(cus_listas[i].coluna), m_listas[i]);
  col(QStringLiteral("PRECOSAALTERAR"), m_precos);
  col(QStringLiteral("DIGITAL1"), m_digitais.Digital1);
  col(QStringLiteral("DIGITAL2"), m_digitais.Digital2);
  col(QStringLiteral("DIGITAL3"), m_digitais.Digital3);
  col(QStringLiteral("CODIGOALEATORIO"), m_codigoCartao);
  col(QStringLiteral("UTILIZAPIPEDRIVE"), m_pipedrive);
  d.tipoAcesso = tipo;
  // Goes through all the rows, also those hidden by the filter. "Sem Acesso" (0) and no mark (-1)
  // are both handed over as an empty level; 1 to 3 go as text.
  for (int r = 0; r < m_grade->rowCount(); ++r) {
    const int nivel = nivelDaLinha(r);
    d.opcoes.append({m_grade->item(r, cus_colOpcao)->text(), m_grade->item(r, cus_colExtenso)->text(),
                     nivel >= 1 ? QString::number(nivel) : QString()});
  }
  d.naoAlteraExcluiCliente = m_marcas["ChkAlteraExcluiCliente"]->isChecked();
  // Copying the rights to other users goes only with an alteration; in an inclusion the marked
  // list is ignored.
  if (!d.inclusao) d.replicarPara = m_replicar;
  d.importado = m_importado;
  d.origemImportacao = m_origemImportacao;
  // The operation types go along only when their dialog was opened during this operation.
  if (m_usouTpOper && m_dlgTpOper) d.operacoes = m_dlgTpOper->escolha();
  try {
    usuarios::PGrava(m_conexao, SistemaAtual, d);
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QString::fromUtf8(e.what()));
    m_importado = false;
    return;
  }
  m_importado = false;
  // The logged user may have changed his own rights: the session reads them again.
  try {
    TSessao::get()->setUsuarioLogado(UsuarioAtual);
  } catch (const std::exception&) {
  }
  // m_modo is emptied first: with "I" or "A" still in it, BtCancelarClick would ask whether to
  // abort an operation already saved.
  m_modo.clear();
  habilitaCampos(false);
  limpaCampos();
  BtCancelarClick();
}

// Deletes or deactivates the user, with the questions and refusals on the way. It works on the
// loaded user, or on the typed name when none is loaded.
void TCadUsuarios::PExcluiUsuario()
{
  const QString nome = m_carregado.isEmpty() ? m_usuario->text().trimmed().toUpper() : m_carregado;
  // Shared ending for refusals, for a "no" to the question and for a finished deletion: in each
  // case the window goes back to idle with empty fields.
  auto fim = [this] {
    limpaCampos();
    habilitaCampos(false);
    m_usuario->setEnabled(false);
    m_modo.clear();
    PBotoesPorNivel();
  };
  if (nome == u"MESTRE" || nome == u"ADMIN") {
    TMessageUtil::FAlerta(QStringLiteral("Este usuário não pode ser apagado."));
    return fim();
  }
  {
    // A user linked to an operator is refused outright, before the question; here deactivation is
    // not offered.
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(" SELECT * FROM operador WHERE operador.usuario = :PUsuario "));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(nome);
    q.Open();
    if (!q.IsEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Este usuário está ligado a um operador."));
      return fim();
    }
  }
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT USUARIO FROM MOVLOG WHERE USUARIO = :PUSUARIO  "));
    q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(nome);
    q.Open();
    // A user with rows in MOVLOG is not deleted: with consent he is only deactivated, the true in
    // the third argument. Without such rows he is deleted after confirmation.
    if (!q.IsEmpty()) {
      if (TMessageUtil::FConfirmacao(QStringLiteral("Usuário possui movimentos, não podendo assim ser excluído.\r"
                                                    "Deseja colocá-lo em situação 'Desativado'?")))
        usuarios::PExclui(m_conexao, nome, true);
    } else if (TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão do usuário \"") + nome + QStringLiteral("\"?"))) {
      usuarios::PExclui(m_conexao, nome, false);
    }
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QString::fromUtf8(e.what()));
  }
  fim();
}

// Only inclusion and alteration hold unsaved work, so the other modes pass without a question. The
// warning about the card is added when the code differs from the loaded one.
bool TCadUsuarios::FConfirmaAbandono()
{
  if (m_modo != u"I" && m_modo != u"A") return true;
  QString texto;
  if (m_codigoCartao != m_codigoCartaoCarregado && m_botoes["btnCartaoIdentificacao"]->isEnabled())
    texto = QStringLiteral("O cartão de identificação do usuário foi gerado.\rSe a operação for abortada, esse dado poderá ser perdido.\r\r");
  return TMessageUtil::FConfirmacao(texto + QStringLiteral("Deseja realmente abortar esta operação?"), true);
}

// Brings the window back to idle; saving ends here as well. m_modo is emptied right after the
// question because habilitaCampos and limpaCampos decide by it which controls to leave on.
void TCadUsuarios::BtCancelarClick()
{
  if (!FConfirmaAbandono()) return;
  m_modo.clear();
  habilitaCampos(false);
  m_usuario->setEnabled(false);
  limpaCampos();
  m_replicar.clear();
  m_importado = false;
  m_usouTpOper = false;
  // The dialog keeps the choice of one user, so it is dropped with the operation and tiposOperacao
  // creates a new one for the next.
  if (m_dlgTpOper) {
    m_dlgTpOper->deleteLater();
    m_dlgTpOper = nullptr;
  }
  PBotoesPorNivel();
}

// Takes another user's rights as the starting point. The flag and the source name must be set
// before defineTipoAcesso, because rebuilding the grid reads the levels of that user.
void TCadUsuarios::importaAcessos()
{
  TFImportaPermissao dlg(m_conexao, m_usuario->text(), this);
  if (TExecutorModal::FExecuta(&dlg) != QDialog::Accepted) return;
  m_importado = true;
  m_origemImportacao = dlg.origem();
  int tipo = taPersonalizado;
  try {
    tipo = usuarios::FTipoAcessoUsuario(m_conexao, SistemaAtual, m_origemImportacao);
  } catch (const std::exception&) {
  }
  defineTipoAcesso(tipo);
  // The kind stays the one of the source user from here on; iniciaOperacao frees the choice again
  // in the next operation.
  for (auto* t : m_tipos) t->setEnabled(false);
}

void TCadUsuarios::marcaReplicacao()
{
  TFrmPermUsua dlg(m_conexao, m_replicar, this);
  TExecutorModal::FExecuta(&dlg);
  // The list is replaced by what is marked when the dialog closes, whatever its result code.
  // Nothing is copied until BtOkClick saves.
  m_replicar = dlg.marcados();
}

void TCadUsuarios::cadastroDigitais()
{
  if (!FLeitorBiometrico()) {
    TMessageUtil::FInformacao(QStringLiteral("Não foi identificado um leitor digital instalado.\r"
                                             "Para maiores informações entre em contato com o suporte."));
    return;
  }
  TCadDigitais dlg(m_conexao, TCadDigitais::mdUsuarios, this);
  // The returned templates stay in m_digitais and reach the database only with BtOkClick;
  // cancelling the operation discards them.
  m_digitais = dlg.Executar(m_digitais, m_usuario->text().trimmed().toUpper());
}

void TCadUsuarios::cartaoIdentificacao()
{
  // The call works on a local copy, and its final value becomes the current code.
  // m_codigoCartaoCarregado is left alone, so an unsaved card can be noticed.
  int codigo = m_codigoCartao;
  TfrmGeraCartaoIdentificacao::GerarCartao(m_usuario->text().trimmed().toUpper(), codigo);
  m_codigoCartao = codigo;
}

void TCadUsuarios::tiposOperacao()
{
  // Created on first use and then kept, because BtOkClick reads the choice from the dialog after
  // it has closed.
  if (!m_dlgTpOper) m_dlgTpOper = new TFDlgTpOperUsua(m_conexao, this);
  m_dlgTpOper->PCarregaOperacoes(m_usuario->text().trimmed().toUpper());
  TExecutorModal::FExecuta(m_dlgTpOper);
  m_usouTpOper = true;
}

// Answers whether the window may be used here. It is refused when the parameter cannot be read, or
// when it is "S" and the path of the database names a host.
bool TCadUsuarios::PVerificaAcessoServidor()
{
  QString valor;
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("Select AcessaCadUsuarioSomenteServidor As AcessaUsuarioServidor From ParaCad"));
    q.Open();
    valor = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const std::exception& e) {
    TMessageUtil::FAlerta(QStringLiteral("Parametro não encontrado.\rMotivo: ") + QString::fromUtf8(e.what()) +
                          QStringLiteral("\rAtualize a base de dados."));
    return false;
  }
  if (valor != u"S") return true;
  const bool remoto = FBancoEmEstacao(m_conexao->caminhoBanco());
  if (!remoto) return true;
  TMessageUtil::FAlerta(QStringLiteral("Impossível acionar esta rotina de uma estação."));
  return false;
}

// Examples: "C:\dados\base" and "/dados/base" are local and give false, "servidor:C:\dados\base"
// gives true, and a bare name without a colon gives false.
bool TCadUsuarios::FBancoEmEstacao(const QString& caminho)
{
  // A database string without a host opens the file itself: this is the
  // server. A host is a name before ":" that is not a drive letter.
  const QString c = caminho.trimmed();
  if (c.startsWith(QLatin1Char('/')) || c.startsWith(QLatin1Char('\\'))) return false;
  if (c.size() > 2 && c.at(1) == u':' && (c.at(2) == u'\\' || c.at(2) == u'/')) return false;
  return c.contains(QLatin1Char(':'));
}

// Makes the server check once, on the first painting. The flag is raised before the check, since
// its message box can cause another painting, which would start the check again.
void TCadUsuarios::paintEvent(QPaintEvent* evento)
{
  QWidget::paintEvent(evento);
  if (m_verificouServidor || m_fechando) return;
  m_verificouServidor = true;
  if (!PVerificaAcessoServidor()) {
    m_fechando = true;
    // Closing is queued because the widget is still being painted; m_fechando makes closeEvent
    // skip the question about abandoning.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  }
}

void TCadUsuarios::closeEvent(QCloseEvent* evento)
{
  if (!m_fechando && !FConfirmaAbandono()) {
    evento->ignore();
    return;
  }
  evento->accept();
}

// The shortcuts obey the state of their buttons, so a key cannot start what the access level or
// the current operation has turned off. Esc closes the window only when idle with inclusion
// enabled; otherwise it cancels.
void TCadUsuarios::keyPressEvent(QKeyEvent* evento)
{
  switch (evento->key()) {
  case Qt::Key_F2: if (m_botoes["BtInc"]->isEnabled()) BtIncClick(); return;
  case Qt::Key_F3: if (m_botoes["BtAlt"]->isEnabled()) BtAltClick(); return;
  case Qt::Key_F4: if (m_botoes["BtExc"]->isEnabled()) BtExcClick(); return;
  case Qt::Key_F5: if (m_botoes["btnConsultar"]->isEnabled()) BtConsultarClick(); return;
  case Qt::Key_F6: if (m_botoes["BtLista"]->isEnabled()) BtListaClick(); return;
  case Qt::Key_F8: if (m_botoes["BtPesq"]->isEnabled()) BtPesqClick(); return;
  case Qt::Key_Escape:
    if (m_modo.isEmpty() && m_botoes["BtInc"]->isEnabled()) close();
    else BtCancelarClick();
    return;
  default: QWidget::keyPressEvent(evento);
  }
}

// Central keyboard handling for the fields: Enter validates and goes on, Up goes back. Returning
// true swallows the key; returning false leaves it to the control, as with normal typing.
bool TCadUsuarios::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::FocusOut && std::find(std::begin(m_tipos), std::end(m_tipos), alvo) != std::end(m_tipos)) {
    // Leaving the access kind goes on to the name.
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    QWidget* destino = QApplication::focusWidget();
    QLineEdit* nome = m_textos.value(QStringLiteral("NOME"));
    // Moving between the three radio buttons is not leaving them. Losing focus to another window
    // or to a popup does not count either; otherwise the name would take the focus when the user
    // came back.
    const bool dentro = std::find(std::begin(m_tipos), std::end(m_tipos), destino) != std::end(m_tipos);
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !dentro && nome && destino != nome &&
        nome->isEnabled() && nome->isVisible())
      nome->setFocus(Qt::OtherFocusReason);
    return QWidget::eventFilter(alvo, evento);
  }
  if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(alvo, evento);
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  // Stops printable keys at the typed length although the field can hold the longer padded code.
  // Selected text is discounted: "0012" fully selected counts as 0 and can be typed over,
  // unselected it counts as 4 and blocks a limit of 2. Backspace and the arrows pass.
  if (const int limite = alvo->property("cus_digitacao").toInt(); limite > 0) {
    auto* e = qobject_cast<QLineEdit*>(alvo);
    const QString digitado = static_cast<QKeyEvent*>(evento)->text();
    if (e && !digitado.isEmpty() && digitado.at(0).isPrint() && e->text().size() - e->selectedText().size() >= limite) return true;
  }
  // In the grid Enter marks the current cell, as a double click does, and Up keeps its normal
  // meaning of moving between rows.
  if (alvo == m_grade) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      clicaNivel(m_grade->currentRow(), m_grade->currentColumn());
      return true;
    }
    return false;
  }
  if (tecla == Qt::Key_Up) {
    focusPreviousChild();
    return true;
  }
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
  // Holds only during the validations below and makes FValidaUsuario read the record again. Each
  // way out from here on must clear it.
  m_entrada = true;
  bool segue = true;
  if (alvo == m_usuario) segue = FValidaUsuario();
  else if (alvo == m_senha) {
    segue = FValidaSenha();
    if (segue && m_reSenha->isVisible()) {
      m_entrada = false;
      return true; // the retype field has the focus
    }
  } else if (alvo == m_reSenha) segue = FValidaRedigitacao();
  else {
    for (auto& l : m_lookups)
      if (alvo == l->codigo) segue = validaCodigo(*l, true);
    // The value goes back to zero and the focus stays on the field, so the user sees what was
    // refused.
    for (auto* n : m_numeros)
      if (alvo == n && n->value() < 0) {
        TMessageUtil::FAlerta(QStringLiteral("Valor negativo inválido."));
        n->setValue(0);
        n->setFocus();
        segue = false;
      }
  }
  m_entrada = false;
  // Moves on only when the validation left the focus where it was. In alteration FValidaUsuario
  // has already gone to the password, and a further step would skip that field.
  if (segue && QApplication::focusWidget() == alvo) focusNextChild();
  return true;
}
