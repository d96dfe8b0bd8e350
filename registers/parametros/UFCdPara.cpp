/*
 * Edits the accounts payable parameters in two tabs, general options and the bank and portfolio
 * defaults for "Borderô". The constructor builds the controls and their wiring without reading any
 * data; a non-spontaneous show loads the lists and the stored values through m_dados. Code fields
 * hold what gets saved, while the lookup beside each one mirrors the code and writes a pick back
 * into it. OK validates the codes one after another, gathers the controls into a map under the
 * same names used for loading, and hands it to PGravar. Once m_carregado is set, activating the
 * window rereads the lookup lists but leaves typed values alone.
 */
#include "registers/parametros/UFCdPara.h"
#include "core/base/UExcecao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/parametros/UClassPesquisaParametro.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/parametros/UParaPagJanela.h"
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Put into the search field as real text, not as a Qt placeholder, so eventFilter has to recognise
// it and clear it. It holds an accented letter, which is why both uses go through fromUtf8.
const char* const fcp_textoPesquisa = "Localizar parâmetro...";

QString fcp_sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
} // namespace

// The base is constructed first, so conexao() can already be used to create m_dados. The controls
// have to exist before the connections at the end, because the handlers use them without null
// checks.
TFCdPara::TFCdPara(QWidget* pai) : TFrmBasico(pai), m_dados(std::make_unique<TParaPagJanela>(conexao()))
{
  setObjectName(QStringLiteral("FCdPara"));
  setWindowTitle(QStringLiteral("Parâmetros do Contas a Pagar"));
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  Abas = new QTabWidget(this);
  Abas->setObjectName(QStringLiteral("PageControl1"));
  raiz->addWidget(Abas);

  // "Gerais"
  auto* gerais = new QWidget();
  gerais->setObjectName(QStringLiteral("TabGerais"));
  Abas->addTab(gerais, QStringLiteral("Gerais"));
  // Codes with their lists, the option groups three by three, the cash account
  // of interest and the boxes, one under the other: every group as tall and
  // as wide as its title and its options need.
  auto* corpo = new QVBoxLayout(gerais);
  corpo->setContentsMargins(4, 4, 4, 4);
  corpo->setSpacing(4);
  auto* g = new QGridLayout();
  g->setVerticalSpacing(2);
  g->setColumnStretch(2, 1);
  corpo->addLayout(g);
  // Next free grid row; parCodigo captures it by reference and advances it, so the order of the
  // calls is the order on screen.
  int l = 0;
  // campo and lista are references to the member pointers, which this fills in. The field must get
  // its name before novoLookup runs, since novoLookup copies that name into the list and tests it.
  auto parCodigo = [&](const QString& legenda, const QString& nomeCampo, const QString& nomeLista, int tamanho,
                       QLineEdit*& campo, TComboLookup*& lista) {
    auto* rot = new QLabel(legenda, gerais);
    campo = new QLineEdit(gerais);
    campo->setObjectName(nomeCampo);
    campo->setMaxLength(tamanho);
    campo->setFixedWidth(40);
    lista = novoLookup(campo, nomeLista);
    g->addWidget(rot, l, 0);
    g->addWidget(campo, l, 1);
    g->addWidget(lista, l, 2);
    ++l;
  };
  // The length of 3 matches the width to which FValidaOperacaoEntrada and
  // FValidaOperacaoLiquidacao pad the code with zeros.
  parCodigo(QStringLiteral("Operação padrão ent. doctos"), QStringLiteral("OpEntDocPagar"),
            QStringLiteral("MostraOperacao"), 3, OpEntDocPagar, MostraOperacao);
  parCodigo(QStringLiteral("Operação padrão liquidação"), QStringLiteral("OpLiqDocPagar"),
            QStringLiteral("MostraOpeLiq"), 3, OpLiqDocPagar, MostraOpeLiq);

  // The order carries meaning: position 0 is stored as S and position 1 as N, so swapping the
  // texts would invert the saved parameters.
  const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
  RgExigeAP = novoGrupo(gerais, QStringLiteral("DBExigeAP"), QStringLiteral("Exige Autorização de Pagamento"), simNao);
  RgEntBcoCart = novoGrupo(gerais, QStringLiteral("DBEntBcoCart"), QStringLiteral("Digitar Banco/Carteira de Pagto."), simNao);
  // "Dt. do Sistema" is option 0 and is saved as S, "Dt. do Documento" is option 1 and is saved as
  // N. The box is kept in GbDataMovimento because loading disables it for a moment.
  DBDataMovimento = novoGrupo(gerais, QStringLiteral("DBDataMovimento"), QStringLiteral("Usar como data do movimento "),
                              {QStringLiteral("Dt. do Sistema"), QStringLiteral("Dt. do Documento")}, &GbDataMovimento);
  PedDtEntrada = novoGrupo(gerais, QStringLiteral("PedDtEntrada"), QStringLiteral("Data de Entrada em Entrada Doc."), simNao);
  PedJurosMulta = novoGrupo(gerais, QStringLiteral("PedJurosMulta"), QStringLiteral("Juros Multa em Entrada Doc."), simNao);
  RgVencIni = novoGrupo(gerais, QStringLiteral("RgVencIni"), QStringLiteral("Informar Vencimento Inicial"), simNao);
  // The positions 0, 1 and 2 correspond to N, S and C both in PCarregaParametros and in BtOkClick;
  // a new or moved option must be changed in the three places together.
  RgCentroCusto = novoGrupo(gerais, QStringLiteral("RgCentroCusto"), QStringLiteral("Informar Centro de Custo"),
                            {QStringLiteral("Nunca"), QStringLiteral("Sempre"), QStringLiteral("Pede confirmação")});
  PEscolhe(RgEntBcoCart, 0);
  auto* opcoes = new QGridLayout();
  const QList<QButtonGroup*> grupos = {RgExigeAP, RgEntBcoCart, DBDataMovimento, PedDtEntrada, PedJurosMulta, RgVencIni};
  for (int i = 0; i < grupos.size(); ++i) {
    // novoGrupo makes the group box the parent of the button group, so parent() leads back to the
    // widget to place. Three boxes go in a row: index 4 lands in row 1, column 1.
    opcoes->addWidget(qobject_cast<QWidget*>(grupos[i]->parent()), i / 3, i % 3);
    opcoes->setColumnStretch(i % 3, 1);
  }
  corpo->addLayout(opcoes);
  auto* centroCusto = new QHBoxLayout();
  centroCusto->addWidget(qobject_cast<QWidget*>(RgCentroCusto->parent()), 1);
  btnHelp = new QPushButton(QStringLiteral("?"), gerais);
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  centroCusto->addWidget(btnHelp, 0, Qt::AlignBottom);
  corpo->addLayout(centroCusto);

  auto* gbJuros = new QGroupBox(QStringLiteral("Conta Caixa para Pagamento de Juros (Relatório saldo geral de contas)"), gerais);
  gbJuros->setObjectName(QStringLiteral("GbContaJuros"));
  auto* gj = new QGridLayout(gbJuros);
  auto* obs = new QLabel(QStringLiteral("Obs: Caso este parâmetro fique em branco o sistema irá imprimir o Juros junto com o Documento."), gbJuros);
  obs->setWordWrap(true);
  obs->setStyleSheet(QStringLiteral("color: blue"));
  gj->addWidget(obs, 0, 0, 1, 3);
  gj->addWidget(new QLabel(QStringLiteral("Conta Caixa"), gbJuros), 1, 0);
  ContaCxa = new QLineEdit(gbJuros);
  ContaCxa->setObjectName(QStringLiteral("ContaCxa"));
  // Two, two and three digits with dots between them. The dots belong to the text the field
  // returns, even when nothing is typed, so code that reads the account strips them first:
  // "01.02.003" becomes "0102003" and an untouched field becomes empty.
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  gj->addWidget(ContaCxa, 1, 1);
  MostraContaCxa = novoLookup(ContaCxa, QStringLiteral("MostraContaCxa"));
  gj->addWidget(MostraContaCxa, 1, 2);
  gj->setColumnStretch(2, 1);
  corpo->addWidget(gbJuros);

  // Boxes appear in the order of these calls, since each one is appended to the column layout.
  auto caixa = [&](const QString& nome, const QString& legenda) {
    auto* c = new QCheckBox(legenda, gerais);
    c->setObjectName(nome);
    corpo->addWidget(c, 0, Qt::AlignLeft);
    return c;
  };
  ChkPREDATADOLANCAMOVIBAN = caixa(QStringLiteral("ChkPREDATADOLANCAMOVIBAN"), QStringLiteral("Lançar Pré-datados direto no Extrato."));
  ChkLiberaDataEmissao = caixa(QStringLiteral("ChkLiberaDataEmissao"), QStringLiteral("Liberar a Data de Emissão na Entrada de Documentos Simples"));
  ChkEmiteRecibo = caixa(QStringLiteral("ChkEmiteRecibo"), QStringLiteral("Emitir Recibo na Liquidação Individual"));
  ChkImprimirObs = caixa(QStringLiteral("ChkImprimirObs"), QStringLiteral("Imprimir Histórico ou Observação no Recibo"));
  ChkPermiteLiqDataInf = caixa(QStringLiteral("ChkPermiteLiqDataInf"), QStringLiteral("Data de pagamento pode ser inferior à data de emissão"));
  chkInfHistEntDoc = caixa(QStringLiteral("chkInfHistEntDoc"), QStringLiteral("Obrigatório informar histórico na Entrada de Documentos"));
  ChkEntDocVariasFiliais = caixa(QStringLiteral("ChkEntDocVariasFiliais"), QStringLiteral("Habilitar entrada de documento simples para várias filiais"));
  ChkSolicitaContaCaixa = caixa(QStringLiteral("ChkSolicitaContaCaixa"), QStringLiteral("Sempre solicitar conta caixa nas liquidações"));
  corpo->addStretch();

  // "Borderô"
  auto* bord = new QWidget();
  bord->setObjectName(QStringLiteral("TabBordero"));
  Abas->addTab(bord, QStringLiteral("Borderô"));
  auto* b = new QGridLayout(bord);
  int lb = 0;
  // Same contract as parCodigo, with its own row counter and the second tab's grid.
  auto parBord = [&](const QString& legenda, const QString& nomeCampo, const QString& nomeLista, int tamanho,
                     QLineEdit*& campo, TComboLookup*& lista) {
    b->addWidget(new QLabel(legenda, bord), lb, 0);
    campo = new QLineEdit(bord);
    campo->setObjectName(nomeCampo);
    campo->setMaxLength(tamanho);
    campo->setFixedWidth(50);
    lista = novoLookup(campo, nomeLista);
    b->addWidget(campo, lb, 1);
    b->addWidget(lista, lb, 2);
    ++lb;
  };
  parBord(QStringLiteral("Carteira Nominal"), QStringLiteral("CodCartNomi"), QStringLiteral("MostraCarteira"), 3, CodCartNomi, MostraCarteira);
  parBord(QStringLiteral("Carteira Compensação"), QStringLiteral("CodCartComp"), QStringLiteral("MostraCartComp"), 3, CodCartComp, MostraCartComp);
  parBord(QStringLiteral("Carteira Fornecedor"), QStringLiteral("CodCartFor"), QStringLiteral("MostraCartFor"), 3, CodCartFor, MostraCartFor);
  // Unlike the other codes, the bank is checked as typed, without zero padding.
  parBord(QStringLiteral("Banco"), QStringLiteral("Codbanco"), QStringLiteral("MostraBanco"), 4, Codbanco, MostraBanco);
  parBord(QStringLiteral("Agência"), QStringLiteral("CodAgen"), QStringLiteral("MostraAgencia"), 5, CodAgen, MostraAgencia);
  b->setRowStretch(lb, 1);

  // Below the tabs: the search and the buttons.
  auto* baixo = new QHBoxLayout();
  edtPesquisaParametro = new QLineEdit(QString::fromUtf8(fcp_textoPesquisa), this);
  edtPesquisaParametro->setObjectName(QStringLiteral("edtPesquisaParametro"));
  edtPesquisaParametro->setToolTip(QStringLiteral("Localizar parâmetro"));
  // Needed for eventFilter to see the focus or mouse press that clears the initial text.
  edtPesquisaParametro->installEventFilter(this);
  TClassPesquisaParametro::PDimensionaCampo(edtPesquisaParametro);
  BtnAnterior = new QPushButton(QStringLiteral("F2"), this);
  BtnAnterior->setObjectName(QStringLiteral("BtnAnterior"));
  BtnProximo = new QPushButton(QStringLiteral("F3"), this);
  BtnProximo->setObjectName(QStringLiteral("BtnProximo"));
  BtOk = new QPushButton(QStringLiteral("&OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  for (QPushButton* p : {BtnAnterior, BtnProximo, BtOk, BtSair}) p->setAutoDefault(false);
  baixo->addWidget(edtPesquisaParametro, 1);
  baixo->addWidget(BtnAnterior);
  baixo->addWidget(BtnProximo);
  baixo->addWidget(BtOk);
  baixo->addWidget(BtSair);
  raiz->addLayout(baixo);
  LbReiniciar = new QLabel(QStringLiteral("Atenção: É recomendável reiniciar o sistema p/ atualizar as configurações de parâmetros."), this);
  LbReiniciar->setObjectName(QStringLiteral("LbReiniciar"));
  LbReiniciar->setStyleSheet(QStringLiteral("color: red"));
  LbReiniciar->setWordWrap(true);
  raiz->addWidget(LbReiniciar);

  connect(BtOk, &QPushButton::clicked, this, &TFCdPara::BtOkClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(BtnAnterior, &QPushButton::clicked, this, &TFCdPara::BtnAnteriorClick);
  connect(BtnProximo, &QPushButton::clicked, this, &TFCdPara::BtnProximoClick);
  connect(btnHelp, &QPushButton::clicked, this, [] {
    TMessageUtil::FInformacao(QStringLiteral("Este parâmetro valida a informação de centro de custo apenas na entrada de documentos a pagar."));
  });
  // clicked is emitted for a user's action and not for setChecked, so filling the box from the
  // stored values raises no notice.
  connect(ChkPREDATADOLANCAMOVIBAN, &QCheckBox::clicked, this, [this] {
    if (ChkPREDATADOLANCAMOVIBAN->isEnabled()) PAvisoPreDatados();
  });
  // Id 1 is "Dt. do Documento", the choice that the notice is about; going back to the system date
  // stays silent.
  connect(DBDataMovimento, &QButtonGroup::idClicked, this, [this](int id) {
    if (GbDataMovimento->isEnabled() && id == 1) PAvisoPreDatados();
  });
  connect(PedDtEntrada, &QButtonGroup::idClicked, this, [this](int) { PedDtEntradaClick(); });
  // Bank typed: the agencies follow it.
  connect(Codbanco, &QLineEdit::textChanged, this, [this](const QString& t) { filtraAgencias(t); });
}

// Defined here, where the classes held by the unique_ptr members are complete types and can be
// deleted.
TFCdPara::~TFCdPara() = default;

// Builds a titled box with one radio button per text and returns the button group, whose parent is
// that box. Callers rely on this parent to place the box in a layout; caixa is for those that also
// need the box itself and may be null.
QButtonGroup* TFCdPara::novoGrupo(QWidget* pai, const QString& nome, const QString& titulo, const QStringList& opcoes,
                                  QGroupBox** caixa)
{
  auto* gb = new QGroupBox(titulo, pai);
  gb->setObjectName(QStringLiteral("Gb") + nome);
  auto* lay = new QHBoxLayout(gb);
  lay->setContentsMargins(4, 2, 4, 2);
  auto* grupo = new QButtonGroup(gb);
  grupo->setObjectName(nome);
  for (int i = 0; i < opcoes.size(); ++i) {
    auto* r = new QRadioButton(opcoes[i], gb);
    r->setObjectName(nome + QString::number(i));
    // The button's id is its position in opcoes, the number that FIndice returns and PEscolhe
    // accepts.
    grupo->addButton(r, i);
    lay->addWidget(r);
  }
  if (caixa) *caixa = gb;
  return grupo;
}

// Creates the list that goes with a code field and ties the two in both directions. A change of
// the code selects the entry, and a pick writes its key into the field. This does not loop,
// because the list reacts here to activated, which a selection made by code does not emit.
TComboLookup* TFCdPara::novoLookup(QLineEdit* campo, const QString& nome)
{
  auto* lista = new TComboLookup(campo->parentWidget());
  lista->setObjectName(nome);
  // The link from the list back to its field: trataEscLista looks the field up by this name.
  // Renaming the field afterwards would break it.
  lista->setHelpKeyword(campo->objectName());
  // While the list is down the keys go to its view, so Esc has to be caught there and not on the
  // combo box.
  lista->view()->installEventFilter(this);
  // The two operation lists treat a blank pick as no pick, leaving the code and the focus where
  // they are.
  const bool ehOperacao = nome == QLatin1String("MostraOperacao") || nome == QLatin1String("MostraOpeLiq");
  const bool ehConta = campo->objectName() == QLatin1String("ContaCxa");
  // The typed code shows its description.
  connect(campo, &QLineEdit::textChanged, lista, [lista, ehConta](const QString& t) {
    QString chave = t;
    // The list is keyed by the bare account number, so the mask's dots and blanks are removed:
    // "01.02.003" looks up "0102003".
    if (ehConta) chave.remove(QLatin1Char('.')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    lista->setKeyValue(chave);
  });
  // A pick from the list goes to the code field, then on to the next control.
  connect(lista, &QComboBox::activated, this, [this, lista, campo, ehOperacao](int) {
    if (ehOperacao && lista->currentText().trimmed().isEmpty()) return;
    const QVariant chave = lista->KeyValue();
    // A null key leaves the typed code untouched. Otherwise the new text runs the connection
    // above, which selects the same entry again.
    if (!chave.isNull()) campo->setText(chave.toString());
    // Focus moves on from here unless the last key was Esc or Enter; those have their own focus
    // handling in trataEscLista and FTeclaEnter.
    if (!FUltimaTeclaEsc() && !FUltimaTeclaEnter()) PMoveFoco(this, true);
  });
  return lista;
}

// Gives -1 when no option is chosen. BtOkClick depends on that value for the cost centre.
int TFCdPara::FIndice(QButtonGroup* grupo) { return grupo->checkedId(); }

// Selects an option by position, or clears the group for a negative index. An index with no
// matching button changes nothing. Selecting this way does not emit idClicked, so a rule hung on
// the click must be called separately.
void TFCdPara::PEscolhe(QButtonGroup* grupo, int indice)
{
  if (indice < 0) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the buttons are cleared and then restored.
    grupo->setExclusive(false);
    for (auto* b : grupo->buttons()) b->setChecked(false);
    grupo->setExclusive(true);
  } else if (auto* b = grupo->button(indice)) {
    b->setChecked(true);
  }
}

// Replaces a list's entries, taking pairs of code and description, and leaves it with nothing
// selected. The caller must set the key again afterwards, or the list stops matching its code
// field.
void TFCdPara::preencheLookup(TComboLookup* lookup, const QList<QPair<QString, QString>>& itens)
{
  // Keeps the clearing and refilling from reaching slots as if the selection had changed.
  const QSignalBlocker bloqueio(lookup);
  lookup->clear();
  for (const auto& i : itens) lookup->adicionaItem(i.second, i.first);
  lookup->setKeyValue(QVariant());
}

// Loads the agencies of one bank and selects the one in CodAgen again. The agency code itself
// stays as typed even if it does not belong to the new bank; FValidaAgencia checks the pair later.
void TFCdPara::filtraAgencias(const QString& banco)
{
  preencheLookup(MostraAgencia, m_dados->FLista(QStringLiteral("SELECT CODAGEN, NOMEAGEN FROM AGENCIA WHERE CODBANCO = :PCODBANCO ORDER BY CODAGEN"),
                                                {{QStringLiteral("PCODBANCO"), banco}}));
  MostraAgencia->setKeyValue(CodAgen->text());
}

// Rereads the lookup lists without touching the code fields, so it can run on activation while
// there are unsaved edits.
void TFCdPara::PAbreTabelas()
{
  preencheLookup(MostraCarteira, m_dados->FLista(QStringLiteral("SELECT CODCART, DESCRICAO FROM CARTEIR ORDER BY CODCART")));
  preencheLookup(MostraCartComp, m_dados->FLista(QStringLiteral("SELECT CODCART, DESCRICAO FROM CARTEIR ORDER BY CODCART")));
  preencheLookup(MostraCartFor, m_dados->FLista(QStringLiteral("SELECT CODCART, DESCRICAO FROM CARTEIR ORDER BY CODCART")));
  preencheLookup(MostraBanco, m_dados->FLista(QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY CODBANCO")));
  filtraAgencias(Codbanco->text());
  preencheLookup(MostraContaCxa, m_dados->FLista(QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS ORDER BY DESCRICAO")));
  // Types 5 (document entry) and 6 (settlement) are the same ones the operation checks require;
  // list and check must agree, or an offered operation would be refused.
  preencheLookup(MostraOperacao, m_dados->FLista(QStringLiteral("Select CodOper, Descricao From CdOperc Where TpOperacao = '5'")));
  preencheLookup(MostraOpeLiq, m_dados->FLista(QStringLiteral("Select CodOper, Descricao From CdOperc Where TpOperacao = '6'")));
  // The lists follow the codes already typed.
  const QList<QPair<TComboLookup*, QLineEdit*>> pares = {
    {MostraOperacao, OpEntDocPagar}, {MostraOpeLiq, OpLiqDocPagar}, {MostraCarteira, CodCartNomi},
    {MostraCartComp, CodCartComp}, {MostraCartFor, CodCartFor}, {MostraBanco, Codbanco}};
  // Refilling dropped the selections, and the fields did not change, so no textChanged will
  // restore them. The agency list is absent here because filtraAgencias has already done it.
  for (const auto& p : pares) p.first->setKeyValue(p.second->text());
  MostraContaCxa->setKeyValue(ContaCxa->text().remove(QLatin1Char('.')).trimmed());
}

// Fills the window from the stored row, discarding whatever was on screen. The lists are opened
// first so that the setText calls below find their entries through textChanged.
void TFCdPara::PCarregaParametros()
{
  PAbreTabelas();
  const auto linha = m_dados->FLer();
  // With no stored row the map is empty and each value reads as an empty string or zero. Most S/N
  // settings then show as No or unticked, while those set through sn keep the choice they had.
  const QMap<QString, QVariant> v = linha ? *linha : QMap<QString, QVariant>();
  auto s = [&v](const char* c) { return v.value(QString::fromLatin1(c)).toString(); };
  // Changes the group just for an explicit S or N. The groups set with "? 0 : 1" differ: any value
  // other than S becomes the second option.
  auto sn = [](QButtonGroup* grupo, const QString& valor) {
    if (valor == QLatin1String("S")) PEscolhe(grupo, 0);
    else if (valor == QLatin1String("N")) PEscolhe(grupo, 1);
  };
  sn(RgExigeAP, s("EXIGEAP"));
  // The click handler of this group ignores a disabled box, so the stored value is set without the
  // pre-dated notice. ChkPREDATADOLANCAMOVIBAN is handled the same way below.
  GbDataMovimento->setEnabled(false);
  sn(DBDataMovimento, s("USARDTMOV"));
  GbDataMovimento->setEnabled(true);
  PEscolhe(RgVencIni, s("UTDT_VENCINI") == QLatin1String("S") ? 0 : 1);
  ChkEmiteRecibo->setChecked(s("EMITERECIBOLIQIND") == QLatin1String("S"));
  ChkImprimirObs->setChecked(s("IMPRIMIROBSRECIBO") == QLatin1String("S"));
  ChkPermiteLiqDataInf->setChecked(s("PERMITELIQDATAINFEMISSAO") == QLatin1String("S"));
  chkInfHistEntDoc->setChecked(s("INFORMARHISTORICOENTDOC") == QLatin1String("S"));
  ChkEntDocVariasFiliais->setChecked(s("ENT_DOC_VARIAS_FILIAIS") == QLatin1String("S"));
  // Stored as a number, 1 or 0, and not as S or N like the other boxes.
  ChkSolicitaContaCaixa->setChecked(v.value(QStringLiteral("PERMITECNTCAIXALIQUIDACAO")).toInt() == 1);
  // Kept for saving: "C" gives index 2 below, while an empty value gives -1, shows no choice and
  // is written back from here.
  m_infCentroCustoLido = s("INFCENTROCUSTO");
  // A value that is none of the three (an empty table, a new database) is
  // shown as no choice: the entry window does show the cost centre then, so
  // "Nunca" would say otherwise, and saving it would hide the field there.
  // It is written back as it was unless the user chooses.
  PEscolhe(RgCentroCusto,
           int(QStringList{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("C")}.indexOf(m_infCentroCustoLido)));
  PEscolhe(PedJurosMulta, s("PEDJUROSMULTA") == QLatin1String("S") ? 0 : 1);
  PEscolhe(PedDtEntrada, s("PEDDTENTRADA") == QLatin1String("S") ? 0 : 1);
  // PEscolhe emits no click, so the rule is applied by hand. It must come after both values are
  // loaded: with PEDDTENTRADA at S it ticks the payment date box even if the stored value was N.
  PedDtEntradaClick();
  OpEntDocPagar->setText(s("OPENTDOCPAGAR"));
  PEscolhe(RgEntBcoCart, s("ENTBCOCART") == QLatin1String("S") ? 0 : 1);
  CodCartNomi->setText(s("CODCARTNOMI"));
  CodCartFor->setText(s("CODCARTFOR"));
  CodCartComp->setText(s("CODCARTCOMP"));
  // The bank goes before the agency: this call loads that bank's agencies, and the agency code set
  // next can then be found among them.
  Codbanco->setText(s("CODBANCOPAD"));
  CodAgen->setText(s("CODAGENPAD"));
  // Set explicitly because setText emits nothing when the agency code is the same as before.
  MostraAgencia->setKeyValue(s("CODAGENPAD"));
  OpLiqDocPagar->setText(s("OPLIQDOCPAGAR"));
  ChkPREDATADOLANCAMOVIBAN->setEnabled(false);
  ChkPREDATADOLANCAMOVIBAN->setChecked(s("PREDATADOLANCAMOVIBAN") == QLatin1String("S"));
  ChkPREDATADOLANCAMOVIBAN->setEnabled(true);
  ChkLiberaDataEmissao->setChecked(s("LIBERADATAEMISSAO") == QLatin1String("S"));
  // The value is stored without dots and the mask puts them in: "0102003" is shown as "01.02.003".
  ContaCxa->setText(s("CONTACXJUROSREL"));
  // From here on activation may reread the lists; before the first load it is ignored.
  m_carregado = true;
}

// "Sim" ticks the permission for an earlier payment date and locks it. "Não" just unlocks it: the
// tick stays until the user removes it, and saving reads the tick whether or not the box is
// enabled.
void TFCdPara::PedDtEntradaClick()
{
  if (FIndice(PedDtEntrada) == 0) {
    ChkPermiteLiqDataInf->setChecked(true);
    ChkPermiteLiqDataInf->setEnabled(false);
  } else {
    ChkPermiteLiqDataInf->setEnabled(true);
  }
}

// Called when either of the two related options is clicked. It stays silent unless pre-dated items
// are set to go straight to the statement, so unticking that box shows nothing.
void TFCdPara::PAvisoPreDatados()
{
  if (!ChkPREDATADOLANCAMOVIBAN->isChecked()) return;
  TMessageUtil::FInformacao(QStringLiteral(
      "Na liquidação a pagar individual ou em lote com a opção \"Lançar Pré-datados direto no Extrato\" marcada \r"
      "e o cadastro do tipo de operação selecionado na liquidação esteja configurado para \"Sempre integrar\" \r"
      "ou \"Solicita confirmação\" com \"Pré-datados\" (Aba \"Integração\"), o sistema sempre irá considerar a \r"
      "data atual em que a movimentação está ocorrendo, e não a data informada no documento, independente \r"
      "do parâmetro \"Usar como data do movimento\" estar marcado para considerar a data do documento."));
}

// Common ending of a failed check. Clearing the field also updates its list, through textChanged.
void TFCdPara::limpaEFoca(QLineEdit* campo)
{
  campo->clear();
  // On OK the refused field may be on the tab that is not showing, so its page is brought forward
  // before the focus is set.
  if (Abas->isAncestorOf(campo)) TClassPesquisaParametro::FTrazPaginasFrente(campo);
  campo->setFocus();
}

// A blank code is valid. Otherwise it is padded before the lookup and the padded form stays in the
// field, so "7" is checked and later saved as "007".
bool TFCdPara::FValidaOperacaoEntrada()
{
  if (OpEntDocPagar->text().trimmed().isEmpty()) return true;
  OpEntDocPagar->setText(FZeroEsquerda(OpEntDocPagar->text().trimmed(), 3));
  if (m_dados->FTipoOperacaoValido(OpEntDocPagar->text(), QStringLiteral("5"))) return true;
  TMessageUtil::FAlerta(QStringLiteral("Tipo de operação não cadastrado\rou não é do tipo \"entradas pagar\"."));
  limpaEFoca(OpEntDocPagar);
  return false;
}

// Works like FValidaOperacaoEntrada, but accepts operations of type 6.
bool TFCdPara::FValidaOperacaoLiquidacao()
{
  if (OpLiqDocPagar->text().trimmed().isEmpty()) return true;
  OpLiqDocPagar->setText(FZeroEsquerda(OpLiqDocPagar->text().trimmed(), 3));
  if (m_dados->FTipoOperacaoValido(OpLiqDocPagar->text(), QStringLiteral("6"))) return true;
  TMessageUtil::FAlerta(QStringLiteral("Tipo de operação não cadastrado\rou não é do tipo \"liquidação a pagar\"."));
  limpaEFoca(OpLiqDocPagar);
  return false;
}

// Blank is allowed, as the note in the group box says. The lookup uses the number without the
// mask's dots, the same form that BtOkClick saves.
bool TFCdPara::FValidaContaCaixa()
{
  const QString conta = ContaCxa->text().remove(QLatin1Char('.')).trimmed();
  if (!ContaCxa->isEnabled() || conta.isEmpty()) return true;
  if (m_dados->FExisteContaCaixa(conta)) return true;
  TMessageUtil::FInformacao(QStringLiteral("Conta não cadastrada!"));
  limpaEFoca(ContaCxa);
  return false;
}

// A blank code is refused just when Enter is pressed in the field (viaEnter) and its list does not
// have the focus. FValidaCampos passes false, so OK accepts a blank nominal portfolio.
bool TFCdPara::FValidaCarteiraNominal(bool viaEnter)
{
  if (!CodCartNomi->isEnabled()) return true;
  if (CodCartNomi->text().trimmed().isEmpty()) {
    if (!viaEnter || MostraCarteira->hasFocus()) return true;
    TMessageUtil::FAlerta(QStringLiteral("Carteira nominal não pode ficar em branco!"));
    limpaEFoca(CodCartNomi);
    return false;
  }
  CodCartNomi->setText(FZeroEsquerda(CodCartNomi->text().trimmed(), 3));
  if (m_dados->FExisteCarteira(CodCartNomi->text())) return true;
  TMessageUtil::FAlerta(QStringLiteral("Carteira nominal não cadastrada!"));
  limpaEFoca(CodCartNomi);
  return false;
}

namespace {
// Check shared by the compensation and supplier portfolios. Blank or disabled passes, even on
// Enter; otherwise the code is padded to three digits in the field and looked up. limpa runs after
// the message and brings the user back to the field.
bool fcp_carteira(TParaPagJanela* dados, QLineEdit* campo, const QString& mensagem, const std::function<void()>& limpa)
{
  if (!campo->isEnabled() || campo->text().trimmed().isEmpty()) return true;
  campo->setText(FZeroEsquerda(campo->text().trimmed(), 3));
  if (dados->FExisteCarteira(campo->text())) return true;
  TMessageUtil::FAlerta(mensagem);
  limpa();
  return false;
}
} // namespace

bool TFCdPara::FValidaCarteiraCompensacao()
{
  return fcp_carteira(m_dados.get(), CodCartComp, QStringLiteral("Carteira compensação não cadastrada!"),
                      [this] { limpaEFoca(CodCartComp); });
}

bool TFCdPara::FValidaCarteiraFornecedor()
{
  return fcp_carteira(m_dados.get(), CodCartFor, QStringLiteral("Carteira fornecedor não cadastrada!"),
                      [this] { limpaEFoca(CodCartFor); });
}

// A blank bank passes. A registered one also reloads the agency list and enables the agency
// controls.
bool TFCdPara::FValidaBanco()
{
  if (!Codbanco->isEnabled()) return true;
  if (BtSair->hasFocus()) return false;
  if (Codbanco->text().trimmed().isEmpty()) return true;
  if (!m_dados->FExisteBanco(Codbanco->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Banco não cadastrado!"));
    limpaEFoca(Codbanco);
    return false;
  }
  filtraAgencias(Codbanco->text());
  // FValidaAgencia lets a disabled field through unchecked, so the agency is enabled here, before
  // FValidaCampos reaches that check.
  CodAgen->setEnabled(true);
  MostraAgencia->setEnabled(true);
  return true;
}

// The agency is looked up together with the bank code, after padding to five digits: "123" becomes
// "00123". The same agency number under another bank does not count.
bool TFCdPara::FValidaAgencia()
{
  if (!CodAgen->isEnabled() || CodAgen->text().trimmed().isEmpty()) return true;
  CodAgen->setText(FZeroEsquerda(CodAgen->text().trimmed(), 5));
  if (m_dados->FExisteAgencia(Codbanco->text(), CodAgen->text())) return true;
  TMessageUtil::FAlerta(QStringLiteral("Agência inválida!"));
  limpaEFoca(CodAgen);
  return false;
}

// Stops at the first refusal, so the user gets one message and the focus stays on that field. The
// bank must come before the agency, whose check depends on it.
bool TFCdPara::FValidaCampos()
{
  return FValidaOperacaoEntrada() && FValidaOperacaoLiquidacao() && FValidaContaCaixa() &&
         FValidaCarteiraNominal(false) && FValidaCarteiraCompensacao() && FValidaCarteiraFornecedor() &&
         FValidaBanco() && FValidaAgencia();
}

// Nothing is written unless every check passes. The checks also pad the codes in the fields, so
// the texts must be read after them. The map's names have to match those read in
// PCarregaParametros.
void TFCdPara::BtOkClick()
{
  if (!FValidaCampos()) return;
  QMap<QString, QVariant> v;
  // Option 0 is written as S; any other state, including a group with no choice, is written as N.
  auto sn = [](QButtonGroup* grupo) { return fcp_sn(FIndice(grupo) == 0); };
  v[QStringLiteral("EXIGEAP")] = sn(RgExigeAP);
  v[QStringLiteral("USARDTMOV")] = sn(DBDataMovimento);
  v[QStringLiteral("ENTBCOCART")] = sn(RgEntBcoCart);
  v[QStringLiteral("PEDJUROSMULTA")] = sn(PedJurosMulta);
  v[QStringLiteral("PEDDTENTRADA")] = sn(PedDtEntrada);
  v[QStringLiteral("UTDT_VENCINI")] = sn(RgVencIni);
  const int cc = FIndice(RgCentroCusto);
  // With no option chosen the value read earlier goes back unchanged; indexing the list with -1
  // would be out of range.
  v[QStringLiteral("INFCENTROCUSTO")] = cc < 0 ? m_infCentroCustoLido : QStringList{"N", "S", "C"}.at(cc);
  v[QStringLiteral("EMITERECIBOLIQIND")] = fcp_sn(ChkEmiteRecibo->isChecked());
  v[QStringLiteral("IMPRIMIROBSRECIBO")] = fcp_sn(ChkImprimirObs->isChecked());
  v[QStringLiteral("PERMITELIQDATAINFEMISSAO")] = fcp_sn(ChkPermiteLiqDataInf->isChecked());
  v[QStringLiteral("INFORMARHISTORICOENTDOC")] = fcp_sn(chkInfHistEntDoc->isChecked());
  v[QStringLiteral("ENT_DOC_VARIAS_FILIAIS")] = fcp_sn(ChkEntDocVariasFiliais->isChecked());
  v[QStringLiteral("PERMITECNTCAIXALIQUIDACAO")] = ChkSolicitaContaCaixa->isChecked() ? 1 : 0;
  v[QStringLiteral("CODCARTNOMI")] = CodCartNomi->text();
  v[QStringLiteral("CODCARTFOR")] = CodCartFor->text();
  v[QStringLiteral("CODCARTCOMP")] = CodCartComp->text();
  v[QStringLiteral("CODBANCOPAD")] = Codbanco->text();
  v[QStringLiteral("CODAGENPAD")] = CodAgen->text();
  v[QStringLiteral("OPLIQDOCPAGAR")] = OpLiqDocPagar->text();
  v[QStringLiteral("OPENTDOCPAGAR")] = OpEntDocPagar->text();
  v[QStringLiteral("PREDATADOLANCAMOVIBAN")] = fcp_sn(ChkPREDATADOLANCAMOVIBAN->isChecked());
  v[QStringLiteral("LIBERADATAEMISSAO")] = fcp_sn(ChkLiberaDataEmissao->isChecked());
  v[QStringLiteral("CONTACXJUROSREL")] = ContaCxa->text().remove(QLatin1Char('.')).trimmed();
  // On a failure the message is shown and the window keeps what was entered, so the user can try
  // again.
  try {
    m_dados->PGravar(v);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Brings the remembered value in line with what was just saved, for a later OK without a reload.
  m_infCentroCustoLido = v.value(QStringLiteral("INFCENTROCUSTO")).toString();
  BtSair->setFocus();
}

// The search object is created on first use by either direction and then reused, so both buttons
// and F2/F3 work on the same one until the window closes.
void TFCdPara::BtnProximoClick()
{
  if (!m_pesquisa) m_pesquisa = std::make_unique<TClassPesquisaParametro>(this);
  m_pesquisa->PesquisarProximo(edtPesquisaParametro->text());
}

void TFCdPara::BtnAnteriorClick()
{
  if (!m_pesquisa) m_pesquisa = std::make_unique<TClassPesquisaParametro>(this);
  m_pesquisa->PesquisarAnterior(edtPesquisaParametro->text());
}

bool TFCdPara::FTeclaF2()
{
  BtnAnteriorClick();
  return true;
}

bool TFCdPara::FTeclaF3()
{
  BtnProximoClick();
  return true;
}

// Checks the control that has the focus before Enter takes its normal course in the base class.
// Controls not named here go straight to the base.
bool TFCdPara::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (f == edtPesquisaParametro) {
    BtnProximoClick();
    return true;
  }
  bool ok = true;
  if (f == OpEntDocPagar) ok = FValidaOperacaoEntrada();
  else if (f == OpLiqDocPagar) ok = FValidaOperacaoLiquidacao();
  else if (f == ContaCxa || f == MostraContaCxa) ok = FValidaContaCaixa();
  else if (f == CodCartNomi) ok = FValidaCarteiraNominal(true);
  else if (f == CodCartComp) ok = FValidaCarteiraCompensacao();
  else if (f == CodCartFor) ok = FValidaCarteiraFornecedor();
  else if (f == Codbanco || f == MostraBanco) ok = FValidaBanco();
  else if (f == CodAgen || f == MostraAgencia) ok = FValidaAgencia();
  else if (f == chkInfHistEntDoc) {
    // Enter on this box jumps to the first field of "Borderô", which is tab index 1; the number
    // must follow if tabs are added before it.
    Abas->setCurrentIndex(1);
    CodCartNomi->setFocus();
    return true;
  }
  // The check has already cleared and focused the field, so the base handling, which could take
  // the focus elsewhere, is skipped.
  if (!ok) return true;
  return TFrmBasico::FTeclaEnter();
}

// Esc in an open list erases the matching code and chooses where the focus goes: the operation and
// account lists return to their own field, the portfolio lists go on to the next code. Bank and
// agency leave before the clearing, so their codes survive.
void TFCdPara::trataEscLista(TComboLookup* lookup)
{
  auto* campo = findChild<QLineEdit*>(lookup->HelpKeyword());
  if (!campo) return;
  QLineEdit* proximo = nullptr;
  if (lookup == MostraOperacao || lookup == MostraOpeLiq || lookup == MostraContaCxa) proximo = campo;
  else if (lookup == MostraCarteira) proximo = CodCartComp;
  else if (lookup == MostraCartComp) proximo = CodCartFor;
  else if (lookup == MostraCartFor) proximo = Codbanco;
  else return; // bank and agency lists only close
  campo->clear();
  // Deferred to the event loop because the list is still open while its Esc is being handled.
  // Using proximo as the context drops the call if the field is destroyed first.
  QTimer::singleShot(0, proximo, [proximo] { proximo->setFocus(); });
}

// Covers the window standing on its own; inside an MDI frame isWindow() is false and the
// connection made in showEvent does this job. Values typed and not yet saved stay in the fields.
bool TFCdPara::event(QEvent* evento)
{
  // On its own (no main window around it) the window's activation does the same.
  if (evento->type() == QEvent::WindowActivate && isWindow() && m_carregado) PAbreTabelas();
  return TFrmBasico::event(evento);
}

// Watches the search field and the views of the lookup lists. It acts on the events without
// consuming them here: they go on to the base class, so Esc can still close the list.
bool TFCdPara::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == edtPesquisaParametro && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress)) {
    // Clears just the initial text; a search the user typed stays when the field is entered again.
    if (edtPesquisaParametro->text() == QString::fromUtf8(fcp_textoPesquisa)) edtPesquisaParametro->clear();
  }
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
    for (TComboLookup* l : findChildren<TComboLookup*>())
      if (alvo == l->view()) { // a list's view sees keys only while it is down
        trataEscLista(l);
        break;
      }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFCdPara::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Centred between the main window's toolbar and its bottom panel, once.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
  // Each time it becomes the active child the lookup lists are read again,
  // so that what another window registered meanwhile is offered.
  if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()); moldura && !m_ativacaoLigada) {
    // The slot checks m_carregado at activation time, since the frame may be activated before the
    // first load has finished.
    connect(moldura, &QMdiSubWindow::aboutToActivate, this, [this] {
      if (m_carregado) PAbreTabelas();
    });
    // The window can be shown many times; without this flag each show would add another connection
    // and the lists would be read several times per activation.
    m_ativacaoLigada = true;
  }
  // Spontaneous shows come from the window system, for example on restoring a minimised window.
  // Reloading then would throw away unsaved edits.
  if (!evento->spontaneous()) {
    TServicosJanelas::PAvisaExibicao(windowTitle());
    PCarregaParametros();
  }
}

// Drops the search object so that the next opening starts a new search; BtnProximoClick and
// BtnAnteriorClick create it again when needed.
void TFCdPara::closeEvent(QCloseEvent* evento)
{
  m_pesquisa.reset();
  TFrmBasico::closeEvent(evento);
}
