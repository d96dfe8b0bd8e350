/*
 * Runs the registration window of the accounting chart (table CONTACT) on top of TFrmCadastro:
 * inclusion, alteration, deletion, consultation, search and printed list. The constructor builds
 * the controls and registers each with the base as a column with its check, reader and writer,
 * then filters the table to one company's chart. The structured code passes through
 * ContaAnalExit2, which keeps the accepted code in m_contaValidada; FValoresCampos saves that
 * value and not the text on screen. Opcao() holds the current operation as a letter and decides
 * how the checks behave. The global MascaraCtbAtual gives the shape of the codes, and without it
 * the window stays disabled.
 */
#include "registers/planocontas/UCadCtCtb.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/integracao/UMvInteg.h"
#include "core/contabil/UContaContabil.h"
#include "core/controles/UExecutorModal.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/planocontas/UClonaCtasContabeis.h"
#include "registers/planocontas/UFOrdenaConta.h"
#include "registers/planocontas/UPlanoContasBO.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

const QString kPcTabelaVazia = QStringLiteral("Não existe nenhuma conta cadastrada.");
const QString kPcPrimeiro = QStringLiteral("Você está no primeiro registro.");
const QString kPcUltimo = QStringLiteral("Você está no último registro.");
// Stands for "no date": the form and the printed list show it as blank, and FContaComLancamentos
// uses it as the lowest starting date.
const QDate kPcDataZero(1899, 12, 30);

// Input mask of the structured code: one optional digit per "#", "." kept.
QString pcMascaraEdicao(const QString& mascara)
{
  // The "0" of a Qt mask is a digit that may be left out, and ";_" makes "_" the sign of an empty
  // position. For example, "#.##" becomes "0.00;_".
  QString r;
  for (QChar c : mascara) r += c == u'#' ? QLatin1Char('0') : c;
  return r + QStringLiteral(";_");
}

// Turns typed text into capitals at once. textEdited is not emitted by setText, so the rewriting
// does not call itself again; setText moves the cursor to the end, hence the saved position.
void pcEmMaiusculas(QLineEdit* edit)
{
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    if (t != t.toUpper()) {
      const int p = edit->cursorPosition();
      edit->setText(t.toUpper());
      edit->setCursorPosition(p);
    }
  });
}

// The id given here is what checkedId() returns later. natSaldo, natLancamentos and the
// PATRIMONIOLIQUIDO field turn these ids into stored values, so they must stay in step.
QRadioButton* pcNovoRadio(QGroupBox* grupo, QButtonGroup* botoes, QLayout* layout, const QString& texto, int id,
                        const char* nome)
{
  auto* r = new QRadioButton(texto, grupo);
  r->setObjectName(QString::fromLatin1(nome));
  botoes->addButton(r, id);
  layout->addWidget(r);
  return r;
}

// Leaves no button of an exclusive group checked.
void pcDesmarca(QButtonGroup* grupo)
{
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the loop. Afterwards checkedId() gives -1.
  grupo->setExclusive(false);
  for (QAbstractButton* b : grupo->buttons()) b->setChecked(false);
  grupo->setExclusive(true);
}

void pcMarca(QButtonGroup* grupo, int id)
{
  // An id without a button gives null, and the current choice then stays.
  if (QAbstractButton* b = grupo->button(id)) b->setChecked(true);
}

} // namespace

// Describes the window to the base class: table, key, messages, grid columns and printed list. The
// key is the single column CONTAREDU, which is why the Locate calls here pass a list of one value.
TConfigCadastro TCadCtCtb::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadCtCtb");
  c.legenda = QStringLiteral("Plano de contas - Contábeis");
  c.tabela = QStringLiteral("CONTACT");
  c.camposChave = {QStringLiteral("CONTAREDU")};
  c.ordemPesquisa = {QStringLiteral("DESCRICAO")};
  c.larguraChave = 0;  // an integer key: typed as it is, never zero-padded
  c.chaveNumerica = true;
  c.tabelaIntegracao = QStringLiteral("Contact");
  c.msgTabelaVazia = kPcTabelaVazia;
  c.msgChaveBranco = msgplanocontas::kContaReduBranco;
  c.limpaChaveBranco = false;
  c.msgChaveNaoCadastrada = msgplanocontas::kContaNaoEncontrada;
  c.msgChaveJaCadastrada = msgplanocontas::kContaReduCadastrada;
  c.msgDescricaoBranco = msgplanocontas::kDescricaoBranco;
  c.gradeExclui = false;
  c.gradeHabilitaOk = false;
  c.nomeGrade = QStringLiteral("GridContabil");
  c.colunasGrade = {{QStringLiteral("CONTAANAL"), QStringLiteral("Analítica"), 120},
                    {QStringLiteral("CONTAREDU"), QStringLiteral("Reduzida"), 60},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250},
                    {QStringLiteral("NATLANCAMENTOS"), QStringLiteral("Tipo Lançamento"), 40},
                    {QStringLiteral("NATSALDO"), QStringLiteral("Tipo de Saldo"), 40}};
  c.nomeMotorLista = QStringLiteral("PCadCtCtb");
  c.tituloLista = QStringLiteral("Relatório Contas Contábeis");
  // Each heading carries its starting column, counted from 0, and must agree with the positions in
  // PGeraImpressao. "Nat.Lança" has nine letters from column 99 to 107, and the one-letter value
  // is printed at 107; "Nat.Saldo" runs from 110 to 118 in the same way.
  c.cabecalhoLista =
    QStringLiteral("Ct.Anal,000;Dt.Cadastro,023;Descricao,037;Ct.Reduz,089;Nat.Lança,099;Nat.Saldo,110");
  // Columns 0 to 118 make 119 positions, so the last nature letter falls on the right edge.
  c.larguraLista = 119;
  return c;
}

TCadCtCtb::TCadCtCtb(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  // Must come first: the lines below show or hide controls that montaCampos creates.
  montaCampos();
  // The "Cód. alter data" field serves only the outside accounting export.
  try {
    TConexaoBanco* cn = conexao();
    if (TFuncoesBD::FExisteTabela(cn, QStringLiteral("PARACTB")) &&
        TFuncoesBD::FExisteCampo(cn, QStringLiteral("PARACTB"), QStringLiteral("EXPORTAALTERDATA"))) {
      // The value is read once the table and the column are known to exist; a database without
      // them keeps the field hidden.
      m_usaCodAlterData =
        TFuncoesBD::FBuscaValor(cn, QStringLiteral("PARACTB"), {}, {}, {}, QStringLiteral("EXPORTAALTERDATA"))
          ->AsBoolean();
    }
  } catch (const EErro&) {
    // A failed lookup hides the field instead of stopping the window from opening.
    m_usaCodAlterData = false;
  }
  lblCodAlterData->setVisible(m_usaCodAlterData);
  edtCodAlterData->setVisible(m_usaCodAlterData);
  // The copy serves only per-branch charts with more than one active branch.
  if (ContasFilialAtiva) {
    try {
      TConsulta q(TConexao::get()->getConexao());
      q.setSQL(QStringLiteral("Select Count(*) Qtde From Filiais Where Filiais.Filialativa = 'S' "));
      q.Open();
      m_podeClonar = q.Fields(0).AsInteger() > 1;
    } catch (const EErro&) {
      m_podeClonar = false;
    }
  }
  btnClonar->setVisible(m_podeClonar);
  // The company filter is in place before PInicializa runs, so the window starts on that company's
  // chart.
  aplicaFiltroEmpresa();
  PInicializa();
}

TCadCtCtb::~TCadCtCtb() = default;

// Creates the controls, places them in the grid and then registers them with the base. It also
// replaces some of the base's button handlers and adds the sorting menu of the search grid.
void TCadCtCtb::montaCampos()
{
  QWidget* p = painelCampos();
  auto* g = new QGridLayout(p);
  const auto rotulo = [p](const QString& texto, QWidget* campo) {
    auto* l = new QLabel(texto, p);
    l->setBuddy(campo);
    return l;
  };
  const auto edit = [p](const char* nome, int tamanho) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
  };

  ContaRedu = edit("ContaRedu", 7);
  // An empty text is allowed, so the field can be cleared. Seven digits give at most 9999999,
  // which fits the int used for the key.
  ContaRedu->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), ContaRedu));
  edtDtCadastro = edit("edtDtCadastro", 0);
  // With this mask an empty field still holds the slashes, which is why FValidaData looks for
  // digits and not for an empty text.
  edtDtCadastro->setInputMask(QStringLiteral("99/99/9999;_"));
  // The mask is not set here, because it depends on MascaraCtbAtual; HabilitaOpcao applies it.
  ContaAnal = edit("ContaAnal", 0);
  Grau = edit("Grau", 0);
  Grau->setReadOnly(true);
  Descricao = edit("Descricao", 48);
  edtCntReferencialSped = edit("edtCntReferencialSped", 20);
  edtCntReferencialSped->setValidator(
    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,20}")), edtCntReferencialSped));
  btnInformcao = new QPushButton(QStringLiteral("?"), p);
  btnInformcao->setObjectName(QStringLiteral("btnInformcao"));
  btnInformcao->setAutoDefault(false);
  edtIdentificadorcontacontabil = edit("edtIdentificadorcontacontabil", 20);
  pcEmMaiusculas(edtIdentificadorcontacontabil);
  edtCodAlterData = edit("edtCodAlterData", 10);

  NatSaldo = new QGroupBox(QStringLiteral("Nat. sal&do"), p);
  NatSaldo->setObjectName(QStringLiteral("NatSaldo"));
  grpNatSaldo = new QButtonGroup(NatSaldo);
  auto* ls = new QHBoxLayout(NatSaldo);
  pcNovoRadio(NatSaldo, grpNatSaldo, ls, QStringLiteral("Débito"), 0, "NatSaldoDebito");
  pcNovoRadio(NatSaldo, grpNatSaldo, ls, QStringLiteral("Crédito"), 1, "NatSaldoCredito");

  NatLancamentos = new QGroupBox(QStringLiteral("Nat. &lançamento"), p);
  NatLancamentos->setObjectName(QStringLiteral("NatLancamentos"));
  grpNatLancamentos = new QButtonGroup(NatLancamentos);
  auto* ll = new QHBoxLayout(NatLancamentos);
  pcNovoRadio(NatLancamentos, grpNatLancamentos, ll, QStringLiteral("Débito"), 0, "NatLancamentosDebito");
  pcNovoRadio(NatLancamentos, grpNatLancamentos, ll, QStringLiteral("Crédito"), 1, "NatLancamentosCredito");
  pcNovoRadio(NatLancamentos, grpNatLancamentos, ll, QStringLiteral("Indiferente"), 2, "NatLancamentosIndiferente");

  rgpPatrimonioLiquido = new QGroupBox(QStringLiteral("Patrimônio líquido"), p);
  rgpPatrimonioLiquido->setObjectName(QStringLiteral("rgpPatrimonioLiquido"));
  grpPatrimonioLiquido = new QButtonGroup(rgpPatrimonioLiquido);
  auto* lp = new QHBoxLayout(rgpPatrimonioLiquido);
  pcNovoRadio(rgpPatrimonioLiquido, grpPatrimonioLiquido, lp, QStringLiteral("Não"), 0, "PatrimonioNao");
  pcNovoRadio(rgpPatrimonioLiquido, grpPatrimonioLiquido, lp, QStringLiteral("Sim"), 1, "PatrimonioSim");

  cmbNaturezaConta = new QComboBox(p);
  cmbNaturezaConta->setObjectName(QStringLiteral("cmbNaturezaConta"));
  // The stored value is the position in this list and not the number in the text: "9 - Outras" is
  // position 6. New entries belong at the end, or saved accounts would change their meaning.
  cmbNaturezaConta->addItems({QStringLiteral("[Selecione]"), QStringLiteral("1 - Contas de ativo"),
                              QStringLiteral("2 - Contas de passivo"), QStringLiteral("3 - Patrimônio líquido"),
                              QStringLiteral("4 - Contas de resultado"), QStringLiteral("5 - Contas de compensação"),
                              QStringLiteral("9 - Outras")});
  cmbGrupoConta = new QComboBox(p);
  cmbGrupoConta->setObjectName(QStringLiteral("cmbGrupoConta"));
  // Here too the position is what gets stored; positions 1 to 9 match the numbers in the texts,
  // and 0 means nothing was selected.
  cmbGrupoConta->addItems({QStringLiteral("[Selecione]"), QStringLiteral("1 - Ativo"), QStringLiteral("2 - Passivo"),
                           QStringLiteral("3 - Receitas"), QStringLiteral("4 - Despesas"), QStringLiteral("5 - Resultado"),
                           QStringLiteral("6 - Receitas/Despesas"), QStringLiteral("7 - Transitória"),
                           QStringLiteral("8 - Compensação"), QStringLiteral("9 - Compensação/Transitória")});

  btnClonar = new QPushButton(QStringLiteral("Clonar Con&tas"), p);
  btnClonar->setObjectName(QStringLiteral("btnClonar"));
  btnClonar->setAutoDefault(false);
  connect(btnClonar, &QPushButton::clicked, this, &TCadCtCtb::btnClonarClick);
  connect(btnInformcao, &QPushButton::clicked, this, &TCadCtCtb::btnInformcaoClick);

  // The row number goes up with the last control of each row, so a control added to a row must go
  // before the one that uses l++.
  int l = 0;
  g->addWidget(rotulo(QStringLiteral("Conta reduzida"), ContaRedu), l, 0);
  g->addWidget(ContaRedu, l, 1);
  g->addWidget(rotulo(QStringLiteral("Data de cadastro"), edtDtCadastro), l, 2);
  g->addWidget(edtDtCadastro, l++, 3);
  g->addWidget(rotulo(QStringLiteral("Conta analítica"), ContaAnal), l, 0);
  g->addWidget(ContaAnal, l, 1);
  g->addWidget(rotulo(QStringLiteral("Grau"), Grau), l, 2);
  g->addWidget(Grau, l++, 3);
  g->addWidget(rotulo(QStringLiteral("Descrição"), Descricao), l, 0);
  g->addWidget(Descricao, l++, 1, 1, 3);
  g->addWidget(NatSaldo, l, 0, 1, 2);
  g->addWidget(NatLancamentos, l++, 2, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Conta referencial (SPED)"), edtCntReferencialSped), l, 0);
  g->addWidget(edtCntReferencialSped, l, 1);
  g->addWidget(btnInformcao, l++, 2);
  g->addWidget(rotulo(QStringLiteral("Identificador de conta contábil"), edtIdentificadorcontacontabil), l, 0);
  g->addWidget(edtIdentificadorcontacontabil, l++, 1);
  g->addWidget(rotulo(QStringLiteral("Cód. natureza grupo de conta"), cmbNaturezaConta), l, 0);
  g->addWidget(cmbNaturezaConta, l++, 1);
  g->addWidget(rotulo(QStringLiteral("Grupo de conta integ. contábil"), cmbGrupoConta), l, 0);
  g->addWidget(cmbGrupoConta, l++, 1);
  g->addWidget(rgpPatrimonioLiquido, l, 0, 1, 2);
  lblCodAlterData = rotulo(QStringLiteral("Cód. alter data"), edtCodAlterData);
  g->addWidget(lblCodAlterData, l, 2);
  g->addWidget(edtCodAlterData, l++, 3);
  g->addWidget(btnClonar, l++, 3);

  // Ok checks, in this order: structured code, reduced code, registration
  // date, description, nature of entries, nature of balance.
  adicionaCampo({QStringLiteral("CONTAANAL"), ContaAnal, true, false, [this] { return ContaAnalExit2(); },
                 [this] { return QVariant(m_contaValidada); },
                 [this](const QVariant& v) {
                   // Showing a row also fills the accepted code and its parent prefix, so both
                   // describe the displayed account before ContaAnalExit2 has run.
                   ContaAnal->setText(v.toString());
                   m_contaValidada = v.toString().trimmed();
                   m_prefixoPai = FPrefixoContaPai(m_contaValidada);
                 }});
  setCampoChave(ContaRedu);
  // Set again after setCampoChave, so the limit of seven digits holds whatever that call leaves in
  // the field.
  ContaRedu->setMaxLength(7);
  adicionaCampo({QStringLiteral("DATACADASTRO"), edtDtCadastro, true, true, [this] { return FValidaData(); },
                 [this] { return QVariant(QDate::fromString(edtDtCadastro->text(), QStringLiteral("dd/MM/yyyy"))); },
                 [this](const QVariant& v) {
                   // A null date and the zero date both show as an empty field.
                   const QDate d = v.toDate();
                   if (!d.isValid() || d == kPcDataZero) edtDtCadastro->clear();
                   else edtDtCadastro->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
                 }});
  setCampoDescricao(Descricao, QStringLiteral("DESCRICAO"));
  // A null nature shows as "Indiferente", the choice of a new account. A null balance nature,
  // below, leaves both buttons unchecked.
  adicionaCampo({QStringLiteral("NATLANCAMENTOS"), NatLancamentos, true, true,
                 [this] { return FValida_NatLancamentos(); }, [this] { return QVariant(natLancamentos()); },
                 [this](const QVariant& v) { mostraNatLancamentos(v.isNull() ? QStringLiteral("I") : v.toString()); }});
  adicionaCampo({QStringLiteral("NATSALDO"), NatSaldo, true, true, [this] { return FValida_NatSaldo(); },
                 [this] { return QVariant(natSaldo()); },
                 [this](const QVariant& v) {
                   if (v.isNull()) pcDesmarca(grpNatSaldo);
                   else mostraNatSaldo(v.toString());
                 }});
  // The degree is worked out from the code and not typed; a null in the table shows as 1.
  adicionaCampo({QStringLiteral("GRAU"), Grau, false, false, {}, [this] { return QVariant(Grau->text().toInt()); },
                 [this](const QVariant& v) { Grau->setText(QString::number(v.isNull() ? 1 : v.toInt())); }});
  adicionaCampo({QStringLiteral("CONTAREF"), edtCntReferencialSped, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("IDENTIFICADORCONTACONTABIL"), edtIdentificadorcontacontabil, true, true, {}, {}, {}});
  const auto posicao = [](QComboBox* b) {
    // Keeps a stored position inside the list: null gives 0, "[Selecione]", and a 12 in the list
    // of seven entries would show the last one, position 6.
    return [b](const QVariant& v) { b->setCurrentIndex(qBound(0, v.isNull() ? 0 : v.toInt(), b->count() - 1)); };
  };
  adicionaCampo({QStringLiteral("NATUREZACONTA"), cmbNaturezaConta, true, true, {},
                 [this] { return QVariant(cmbNaturezaConta->currentIndex()); }, posicao(cmbNaturezaConta)});
  adicionaCampo({QStringLiteral("GRUPOCONTA"), cmbGrupoConta, true, true, {},
                 [this] { return QVariant(cmbGrupoConta->currentIndex()); }, posicao(cmbGrupoConta)});
  // With no button checked, checkedId() is -1 and qMax turns it into 0, "Não". When a row is
  // shown, a value other than 1 also selects "Não".
  adicionaCampo({QStringLiteral("PATRIMONIOLIQUIDO"), rgpPatrimonioLiquido, true, true, {},
                 [this] { return QVariant(qMax(0, grpPatrimonioLiquido->checkedId())); },
                 [this](const QVariant& v) { pcMarca(grpPatrimonioLiquido, v.toInt() == 1 ? 1 : 0); }});
  adicionaCampo({QStringLiteral("CODALTERDATA"), edtCodAlterData, true, true, {}, {}, {}});

  // The natures are checked again at every click while an account is altered.
  connect(grpNatLancamentos, &QButtonGroup::idClicked, this, [this] {
    // idClicked comes from the user's click and not from setChecked, so putting the saved nature
    // back does not start the check again.
    if (Opcao() == u"A") FValida_NatLancamentos();
  });
  connect(grpNatSaldo, &QButtonGroup::idClicked, this, [this] {
    if (Opcao() == u"A") FValida_NatSaldo();
  });
  grade()->installEventFilter(this);
  // Browsing goes through the branch's list without wrapping at its ends.
  disconnect(BtAnterior(), &QPushButton::clicked, this, nullptr);
  // Without the disconnect the base's handler would run along with the one connected below, and
  // one click would be handled twice.
  disconnect(BtProximo(), &QPushButton::clicked, this, nullptr);
  connect(BtAnterior(), &QPushButton::clicked, this, [this] { PNavegaConta(false); });
  connect(BtProximo(), &QPushButton::clicked, this, [this] { PNavegaConta(true); });
  // The printed list asks for its order first.
  disconnect(BtLista(), &QPushButton::clicked, this, nullptr);
  connect(BtLista(), &QPushButton::clicked, this, &TCadCtCtb::BtListaContasClick);
  // The search grid's pop-up menu reorders the list, the branch filter kept.
  grade()->setContextMenuPolicy(Qt::ActionsContextMenu);
  const struct {
    const char* nome;
    QString texto;
    const char* coluna;
  } ordens[] = {{"mnuOrdenaReduzida", QStringLiteral("Ordenar por Conta reduzida"), "CONTAREDU"},
                {"mnuOrdenaAnalitica", QStringLiteral("Ordenado por Conta Analítca"), "CONTAANAL"},
                {"mnuOrdenaDescricao", QStringLiteral("Ordenar por Descrição"), "DESCRICAO"}};
  for (const auto& o : ordens) {
    auto* acao = new QAction(o.texto, grade());
    acao->setObjectName(QString::fromLatin1(o.nome));
    const QString coluna = QString::fromLatin1(o.coluna);
    // The column name is captured by value, because the loop variable is gone when the action is
    // triggered.
    connect(acao, &QAction::triggered, this, [this, coluna] {
      tabela()->setOrdem({coluna});
      // The new order changes the row positions, so the table goes to its first row and the grid
      // is set to the same record.
      tabela()->First();
      grade()->setRegistroAtual(tabela()->RecNo());
    });
    grade()->addAction(acao);
  }
}

// ------------------------------------------------------------------ helpers

QString TCadCtCtb::FAnalSint(const QString& codigo) { return FAnalSintConta(codigo, MascaraCtbAtual); }
int TCadCtCtb::FGrau_ContaAnal(const QString& codigo) { return FGrauContaCt(codigo); }

// Limits the table to the chart given by FEmpresaPlano and, when a prefix is passed, to the codes
// that start with it: "1.1" becomes LIKE '1.1%'. Without a prefix the whole chart is back.
void TCadCtCtb::aplicaFiltroEmpresa(const QString& prefixo)
{
  QString condicao = QStringLiteral("CODEMPRESA = :PCODEMPRESA");
  QVariantMap valores{{QStringLiteral("PCODEMPRESA"), TPlanoContasBO::FEmpresaPlano()}};
  if (!prefixo.isEmpty()) {
    condicao += QStringLiteral(" AND CONTAANAL LIKE :PCONTAANAL");
    valores.insert(QStringLiteral("PCONTAANAL"), prefixo + QLatin1Char('%'));
  }
  // Remembered so that HabilitaOpcao and Voltacons know that a search narrowed the table and must
  // be undone.
  m_filtroComPrefixo = !prefixo.isEmpty();
  tabela()->setFiltro(condicao, valores);
  // A table not yet open is left closed; the filter is already set for when it opens.
  if (tabela()->Active()) tabela()->Refresh();
}

// A value other than "D" or "C", the empty string included, selects "Indiferente".
void TCadCtCtb::mostraNatLancamentos(const QString& nat)
{
  pcMarca(grpNatLancamentos, nat == u"D" ? 0 : nat == u"C" ? 1 : 2);
}

// Another letter or an empty string leaves the buttons as they are, so callers that need an empty
// choice use pcDesmarca.
void TCadCtCtb::mostraNatSaldo(const QString& nat)
{
  if (nat == u"D") pcMarca(grpNatSaldo, 0);
  else if (nat == u"C") pcMarca(grpNatSaldo, 1);
}

QString TCadCtCtb::natLancamentos() const
{
  const int id = grpNatLancamentos->checkedId();
  return id == 0 ? QStringLiteral("D") : id == 1 ? QStringLiteral("C") : QStringLiteral("I");
}

// This group has no third button: "I" here means that neither nature was chosen.
QString TCadCtCtb::natSaldo() const
{
  const int id = grpNatSaldo->checkedId();
  return id == 0 ? QStringLiteral("D") : id == 1 ? QStringLiteral("C") : QStringLiteral("I");
}

// Reads the table's current row and not the screen. The nature checks compare the two, so the
// table must stand on the account being altered.
QString TCadCtCtb::natLancamentosGravada() const { return tabela()->texto(QStringLiteral("NATLANCAMENTOS")).trimmed(); }
QString TCadCtCtb::natSaldoGravada() const { return tabela()->texto(QStringLiteral("NATSALDO")).trimmed(); }

// ------------------------------------------------------------------ states

void TCadCtCtb::HabilitaOpcao()
{
  // Back from a search by prefix: the whole chart of the branch again.
  if (m_filtroComPrefixo) aplicaFiltroEmpresa();
  // The base sets the buttons first. The lines below then take back what the missing mask does not
  // allow, so the order matters.
  TFrmCadastro::HabilitaOpcao();
  // The mask is a global that may differ from the one in the field; it is applied again just when
  // it has changed.
  if (MascaraCtbAtual != m_mascaraAplicada) {
    m_mascaraAplicada = MascaraCtbAtual;
    ContaAnal->setInputMask(MascaraCtbAtual.isEmpty() ? QString() : pcMascaraEdicao(MascaraCtbAtual));
  }
  btnClonar->setEnabled(m_podeClonar);
  // Without a mask no structured code can be checked, so the fields and the operation buttons are
  // shut off.
  if (MascaraCtbAtual.isEmpty()) {
    PCamposNaoEnabled();
    for (QPushButton* b : {BtInc(), BtAlt(), BtExc(), BtCons(), BtPesq(), BtLista(), BtOk(), BtCancelar()})
      b->setEnabled(false);
    btnClonar->setEnabled(false);
  }
}

void TCadCtCtb::showEvent(QShowEvent* evento)
{
  TFrmCadastro::showEvent(evento);
  if (MascaraCtbAtual.isEmpty() && !m_avisouMascara) {
    // Marked before the message opens, so another show event meanwhile does not repeat the
    // warning; the window gives it once.
    m_avisouMascara = true;
    TMessageUtil::FInformacao(msgplanocontas::kSemMascara);
  }
}

bool TCadCtCtb::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  // Alteração, Exclusão and Consulta take a code even from an empty chart.
  if (operacao == TOperacaoCadastro::Alteracao || operacao == TOperacaoCadastro::Exclusao ||
      operacao == TOperacaoCadastro::Consulta)
    return false;
  return TFrmCadastro::FTabelaVaziaRecusada(operacao);
}

// Adds the starting focus of each operation after the base has prepared the fields. An alteration
// runs through here twice: first to ask for the code, then with a selected record, when the focus
// goes to the description.
void TCadCtCtb::PExecutaOpcao()
{
  TFrmCadastro::PExecutaOpcao();
  btnClonar->setEnabled(false);
  if (Opcao() == u"I") {
    Grau->setText(QStringLiteral("1"));
    TMessageUtil::PFoco(ContaAnal);
  } else if (Opcao() == u"C") {
    // In a consultation the structured code is a second way to search: leaving the field leads
    // through ContaAnalExit2 to PPesqAnalitica.
    ContaAnal->setEnabled(true);
    TMessageUtil::PFoco(ContaRedu);
  } else if (Opcao() == u"A" && RegistroSelecionado()) {
    TMessageUtil::PFoco(Descricao);
  }
}

void TCadCtCtb::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  ContaAnal->clear();
  // The accepted code and its prefix are cleared with the field, or the code of the previous
  // account could reach the next save.
  m_contaValidada.clear();
  m_prefixoPai.clear();
  Grau->setText(QStringLiteral("1"));
  mostraNatLancamentos(QStringLiteral("I"));
  pcDesmarca(grpNatSaldo);
  cmbNaturezaConta->setCurrentIndex(0);
  cmbGrupoConta->setCurrentIndex(0);
  pcMarca(grpPatrimonioLiquido, 0);
}

// Proposes the session's movement date, not the computer's clock, and the next reduced code. While
// the key field is enabled, FValidaChave still checks that the code is free.
void TCadCtCtb::ProximoCod()
{
  edtDtCadastro->setText(TSessao::get()->getDataMovimento().toString(QStringLiteral("dd/MM/yyyy")));
  ContaRedu->setText(QString::number(TPlanoContasBO(tabela()->conexao()).FProximaContaRedu()));
  TMessageUtil::PFoco(ContaAnal);
}

// ------------------------------------------------------------------ checks

bool TCadCtCtb::FValidaChave()
{
  // A disabled key field means that the code is already settled, so there is nothing to check.
  if (!ContaRedu->isEnabled()) return true;
  const QString codigo = ContaRedu->text().trimmed();
  if (Opcao() == u"I") {
    // An empty code would only fail at the save: refused here with its reason.
    if (codigo.isEmpty()) {
      TMessageUtil::FAlerta(msgplanocontas::kContaReduBranco);
      TMessageUtil::PFoco(ContaRedu);
      return false;
    }
    // The code is compared as a number, so "0012" and "12" are the same account.
    if (!TPlanoContasBO(tabela()->conexao()).FContaReduLivre(codigo.toInt())) {
      TMessageUtil::FAlerta(msgplanocontas::kContaReduCadastrada);
      ContaRedu->clear();
      ContaRedu->setEnabled(true);
      TMessageUtil::PFoco(ContaRedu);
      return false;
    }
    return true;
  }
  if (codigo.isEmpty()) {
    TMessageUtil::FAlerta(msgplanocontas::kContaReduBranco);
    TMessageUtil::PFoco(ContaRedu);
    return false;
  }
  // The order picked in the grid is dropped and the rows are read again, so the search by
  // CONTAREDU works on current data.
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (!tabela()->Locate(QVariantList{codigo.toInt()})) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso!"), msgplanocontas::kContaNaoEncontrada);
    // Starts the same operation over, so the user can type another code.
    PExecutaOpcao();
    return false;
  }
  // The account is put on display; Alteração and Exclusão are then entered
  // again, which starts the alteration of that row or runs its deletion.
  PMostraDados();
  BtOk()->setEnabled(false);
  if (Opcao() == u"C") {
    BtAnterior()->setEnabled(true);
    BtProximo()->setEnabled(true);
    BtAnterior()->show();
    BtProximo()->show();
  }
  PCamposNaoEnabled();
  PTestaPermissao();
  TMessageUtil::PFoco(BtProximo());
  // Must be set before PExecutaOpcao below, which tells by it the second pass of an alteration
  // from the first.
  setRegistroSelecionado(true);
  if (Opcao() == u"A" || Opcao() == u"E") PExecutaOpcao();
  return true;
}

// The flag tells ContaAnalExit2 that the check comes from Ok and not from leaving the field.
// Without it, Ok would replace the natures the user chose with those of the parent account.
bool TCadCtCtb::FValidaTudo()
{
  m_validandoOk = true;
  const bool r = TFrmCadastro::FValidaTudo();
  m_validandoOk = false;
  return r;
}

// Checks the structured code and gives true when the field is disabled or the code is accepted.
// The member fields change just at the end, so a refused code leaves the last accepted one in
// place.
bool TCadCtCtb::ContaAnalExit2()
{
  if (!ContaAnal->isEnabled()) return true;
  // In a consultation the text is a search prefix and not a code to accept, so the answer is
  // false. The search does not start when Ok is what triggered the check.
  if (Opcao() == u"C") {
    if (!m_validandoOk) PPesqAnalitica();
    return false;
  }
  // The degree goes back to 1 until the code has passed, so a refused code does not show a degree
  // of its own.
  Grau->setText(QStringLiteral("1"));
  // text() drops the empty positions of the mask, while displayText() keeps them as "_". They
  // become spaces so each digit keeps its place: with the mask "#.##", a typed 1 arrives as "1."
  // and two spaces.
  QString digitado = ContaAnal->displayText();
  digitado.replace(QLatin1Char('_'), QLatin1Char(' '));
  TPlanoContasBO bo(tabela()->conexao());
  // The last argument is false in an alteration, where the account's own code is already in the
  // chart.
  const TResultadoContaAnal r = bo.FValidaContaAnal(digitado, MascaraCtbAtual, Opcao() != u"A");
  switch (r.situacao) {
  case TChecagemConta::NadaDigitado:
    // Answering yes to the question cancels the whole operation; answering no brings the user back
    // to the field.
    if (TMessageUtil::FConfirmacao(r.mensagem)) {
      BtCancelarClick();
    } else {
      TMessageUtil::FAlerta(msgplanocontas::kInformeConta);
      TMessageUtil::PFoco(ContaAnal);
    }
    return false;
  case TChecagemConta::ForaDaMascara:
    TMessageUtil::FInformacao(r.mensagem);
    ContaAnal->selectAll();
    TMessageUtil::PFoco(ContaAnal);
    return false;
  case TChecagemConta::SemNivelSuperior:
    TMessageUtil::FAlerta(r.mensagem);
    TMessageUtil::PFoco(ContaAnal);
    return false;
  default:
    break;
  }
  // Leaving the field proposes the natures of the accounts above it.
  if (!m_validandoOk) {
    // An empty prefix means an account with none above it, which starts as "Indiferente".
    // JaCadastrada also passes through here, as it is refused only after the proposal.
    if (r.prefixoPai.isEmpty()) {
      mostraNatLancamentos(QStringLiteral("I"));
    } else {
      // If the returned map lacks the natures, the empty strings select "Indiferente" and leave
      // the balance unchecked.
      const QVariantMap pai = bo.FContaComPrefixo(r.prefixoPai);
      mostraNatLancamentos(pai.value(QStringLiteral("NATLANCAMENTOS")).toString().trimmed());
      const QString saldo = pai.value(QStringLiteral("NATSALDO")).toString().trimmed();
      if (saldo.isEmpty()) pcDesmarca(grpNatSaldo);
      else mostraNatSaldo(saldo);
    }
  }
  if (r.situacao == TChecagemConta::JaCadastrada) {
    TMessageUtil::FAlerta(r.mensagem);
    TMessageUtil::PFoco(ContaAnal);
    return false;
  }
  // This is the code that FValoresCampos saves, stored as the business object returned it and not
  // as typed.
  m_contaValidada = r.codigo;
  m_prefixoPai = r.prefixoPai;
  Grau->setText(QString::number(FGrau_ContaAnal(r.codigo)));
  return true;
}

// Accepts a date that can be completed to dd/MM/yyyy and is not later than today. The recusa
// helper shows the message, returns the focus and gives false, so each refusal is a single return.
bool TCadCtCtb::FValidaData()
{
  if (!edtDtCadastro->isEnabled()) return true;
  const auto recusa = [this](const QString& msg, bool limpa) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), msg);
    if (limpa) edtDtCadastro->clear();
    TMessageUtil::PFoco(edtDtCadastro);
    return false;
  };
  QString texto = edtDtCadastro->displayText();
  texto.replace(QLatin1Char('_'), QLatin1Char(' '));
  bool temDigito = false;
  // The slashes of the mask are always present, so only a digit proves that something was typed.
  for (QChar c : texto) temDigito = temDigito || c.isDigit();
  if (!temDigito) return recusa(QStringLiteral("A data de cadastro não pode ficar em branco."), false);
  QDate data;
  try {
    // FCompletaData may raise an error on what was typed; the catch below turns that into an
    // invalid date with its own message.
    QString completa = FCompletaData(texto.trimmed());
    data = QDate::fromString(completa.trimmed(), QStringLiteral("dd/MM/yyyy"));
  } catch (const EErro&) {
    data = QDate();
  }
  if (!data.isValid()) return recusa(QStringLiteral("Data inválida."), true);
  // Midnight of the given day is compared with the present moment: today has already begun and
  // passes, tomorrow is refused.
  if (data.startOfDay() > QDateTime::currentDateTime())
    return recusa(QStringLiteral("A data de cadastro não pode ser maior que a data atual."), true);
  // The completed date goes back to the field, because the save reads the text again as
  // dd/MM/yyyy.
  edtDtCadastro->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
  return true;
}

// Tells whether the account, matched with LIKE by the prefix of its degree, has entries since the
// start of the open period. The code comes from the table's current row, so the answer is about
// the saved account.
bool TCadCtCtb::FContaComLancamentos()
{
  try {
    TConexaoBanco* cn = tabela()->conexao();
    TConsulta periodo(cn);
    if (ContasFilialAtiva) {
      periodo.setSQL(QStringLiteral("Select AbertoInicio From Filiais Where CodEmpresa = :PCodEmpresa"));
      periodo.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
    } else {
      // When the chart is not kept per branch, the earliest opening date among all branches
      // counts.
      periodo.setSQL(QStringLiteral("Select min(AbertoInicio) as AbertoInicio From Filiais"));
    }
    periodo.Open();
    // min() over no rows still returns one row, with a null. That date is invalid, and the zero
    // date used below then takes in entries of all dates.
    const QDateTime inicio = periodo.IsEmpty() ? QDateTime() : periodo.Fields(0).AsDateTime();
    const QString codigo = tabela()->texto(QStringLiteral("CONTAANAL"));
    TConsulta q(cn);
    q.setSQL(QStringLiteral("Select   count(*) as NumLanc From LancCtb Where ContaAnal like :ContaAnal "
                            "And Dt_Lanc >= :Dt_LancIni And CodEmpresa = :CodEmpresa "
                            "Group By ContaAnal, CodEmpresa, NumeroLanc"));
    q.ParamByName(QStringLiteral("ContaAnal")).setAsString(FPrefixoContaGrau(codigo, FGrauContaCt(codigo)));
    q.ParamByName(QStringLiteral("Dt_LancIni")).setAsDateTime(inicio.isValid() ? inicio : QDateTime(kPcDataZero, QTime(0, 0)));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(EmpresaAtual);
    q.Open();
    // Because of the GROUP BY, an account without entries gives no row at all instead of a zero,
    // hence the IsEmpty test before reading the count.
    return !q.IsEmpty() && q.Fields(0).AsInteger() > 0;
  } catch (const EErro&) {
    return true;  // the count failing is taken as entries present
  }
}

// Refuses just a direct swap between "D" and "C" on an account with entries. A change to or from
// "Indiferente" passes, and the comparisons come first so that the database is read only for a
// real swap.
bool TCadCtCtb::FValida_NatLancamentos()
{
  if (Opcao() != u"A" || !NatLancamentos->isEnabled()) return true;
  const QString escolhida = natLancamentos();
  const QString gravada = natLancamentosGravada();
  if (escolhida == u"I") return true;
  const bool paraDebito = gravada == u"C" && escolhida == u"D";
  const bool paraCredito = gravada == u"D" && escolhida == u"C";
  if (!paraDebito && !paraCredito) return true;
  if (!FContaComLancamentos()) return true;
  const QString nova = paraDebito ? QStringLiteral("Débito") : QStringLiteral("Crédito");
  const QString antiga = paraDebito ? QStringLiteral("Crédito") : QStringLiteral("Débito");
  TMessageUtil::FInformacao(QStringLiteral("A Natureza dos Lançamentos desta Conta não pode ser modificada para \"") +
                            nova + QStringLiteral("\", pois ela já possui Lançamentos de \"") + antiga +
                            QStringLiteral("\" cadastrados !"));
  // Puts the saved nature back on screen, so a later Ok does not carry the refused choice.
  mostraNatLancamentos(gravada);
  return false;
}

// A swap between "D" and "C" is left to the user's answer: yes keeps it, no restores the saved
// nature. The check runs at the click and again at Ok, so a swap that is kept is asked about both
// times.
bool TCadCtCtb::FValida_NatSaldo()
{
  if (Opcao() != u"A" || !NatSaldo->isEnabled()) return true;
  const QString escolhida = natSaldo();
  const QString gravada = natSaldoGravada();
  if (gravada == u"C" && escolhida == u"D") {
    if (TMessageUtil::FConfirmacao(QStringLiteral("O Saldo Atual desta Conta está \"Positivo\". Deseja realmente mudar "
                                                  "a Natureza do Saldo da mesma para \"Débito\" ?")))
      return true;
    TMessageUtil::FAlerta(QStringLiteral("A Natureza do Saldo desta Conta não pode ser modificada para \"Débito\", pois "
                                         "o Saldo Atual da mesma está positivo !"));
    mostraNatSaldo(QStringLiteral("C"));
    return false;
  }
  if (gravada == u"D" && escolhida == u"C") {
    if (TMessageUtil::FConfirmacao(QStringLiteral("O Saldo Atual desta Conta está \"Negativo\". Deseja realmente mudar "
                                                  "a Natureza do Saldo da mesma para \"Crédito\" ?")))
      return true;
    mostraNatSaldo(QStringLiteral("D"));
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ saving

QVariantMap TCadCtCtb::FValoresCampos()
{
  // The keys are column names, and the same map serves inserir and alterar. In an alteration the
  // codes are not in it, so they stay as they were saved.
  QVariantMap r;
  r.insert(QStringLiteral("DESCRICAO"), Descricao->text().trimmed().toUpper());
  r.insert(QStringLiteral("CODALTERDATA"), edtCodAlterData->text().trimmed());
  r.insert(QStringLiteral("IDENTIFICADORCONTACONTABIL"), edtIdentificadorcontacontabil->text().trimmed().toUpper());
  r.insert(QStringLiteral("NATLANCAMENTOS"), natLancamentos());
  r.insert(QStringLiteral("NATSALDO"), natSaldo());
  const QDate data = QDate::fromString(edtDtCadastro->text(), QStringLiteral("dd/MM/yyyy"));
  // An unreadable date is stored as null and not as an invalid value.
  r.insert(QStringLiteral("DATACADASTRO"), data.isValid() ? QVariant(data) : QVariant());
  r.insert(QStringLiteral("CONTAREF"), edtCntReferencialSped->text().trimmed());
  r.insert(QStringLiteral("GRUPOCONTA"), cmbGrupoConta->currentIndex());
  r.insert(QStringLiteral("NATUREZACONTA"), cmbNaturezaConta->currentIndex());
  r.insert(QStringLiteral("PATRIMONIOLIQUIDO"), qMax(0, grpPatrimonioLiquido->checkedId()));
  if (Opcao() == u"I") {
    // The codes, the degree and the kind are set once, at inclusion.
    r.insert(QStringLiteral("CONTAREDU"), ContaRedu->text().trimmed().toInt());
    // The same value that aplicaFiltroEmpresa filters by, so the new account is visible in this
    // window's table right after the save.
    r.insert(QStringLiteral("CODEMPRESA"), TPlanoContasBO::FEmpresaPlano());
    r.insert(QStringLiteral("CONTAANAL"), m_contaValidada);
    r.insert(QStringLiteral("ANALSINT"), FAnalSint(m_contaValidada));
    r.insert(QStringLiteral("GRAU"), Grau->text().toInt());
  }
  return r;
}

// Saves the account, reads it back, records the integration and only then confirms. An EErro at
// one of these steps leaves before confirmar, and the user is told that the operation was
// cancelled.
bool TCadCtCtb::FGravaRegistro(const QString& acao)
{
  // Actions other than inclusion and alteration keep the base's own saving.
  if (acao != u"I" && acao != u"A") return TFrmCadastro::FGravaRegistro(acao);
  // A new account is not in the table yet, so its key comes from the screen. In an alteration the
  // key comes from the current row.
  const QVariantList chave{acao == u"I" ? QVariant(ContaRedu->text().trimmed().toInt())
                                        : tabela()->valor(QStringLiteral("CONTAREDU"))};
  try {
    // The account and its integration row stand or fall together.
    TTransacao transacao(tabela()->conexao());
    if (acao == u"I") tabela()->inserir(FValoresCampos());
    else tabela()->alterar(FValoresCampos());
    // The row is read again inside the transaction, so the integration receives the values as
    // stored, columns missing from the form included.
    std::unique_ptr<TConsulta> linha = FLinhaAtual(chave);
    if (linha->IsEmpty()) throw EErro(msgplanocontas::kContaNaoEncontrada);
    if (IntegracaoAtiva)
      PGravaMvInteg(config().tabelaIntegracao, chave.value(0).toString(), acao, *linha, config().tabelaIntegracao,
                    tabela()->conexao());
    transacao.confirmar();
  } catch (const EErro&) {
    TMessageUtil::FInformacao(acao == u"I" ? msgplanocontas::kInclusaoCancelada : msgplanocontas::kAlteracaoCancelada);
    tabela()->Refresh();
    return false;
  }
  // After the refresh the table is put back on the saved account, as the new rows may have another
  // position.
  tabela()->Refresh();
  tabela()->Locate(chave);
  return true;
}

void TCadCtCtb::Voltacons()
{
  // Ok of an alteration lands here: the window goes back to idle, cleared.
  if (Opcao() == u"A") {
    BtCancelarClick();
    return;
  }
  TFrmCadastro::Voltacons();
  btnClonar->setEnabled(false);
  if (m_filtroComPrefixo) aplicaFiltroEmpresa();
}

// Deletes the displayed account if nothing prevents it and the user agrees. Whatever the outcome,
// the table is read again and the window goes back to idle. The bool argument is not used.
void TCadCtCtb::PExclui(bool)
{
  // Both codes are taken from the current row before the deletion, since the row may be gone
  // afterwards.
  const QVariant redu = tabela()->valor(QStringLiteral("CONTAREDU"));
  const QString anal = tabela()->texto(QStringLiteral("CONTAANAL")).trimmed();
  if (!redu.isNull()) {
    TPlanoContasBO bo(tabela()->conexao());
    TRecusaExclusao recusa;
    try {
      // The reason for refusal is looked up before the question, so the user is not asked about an
      // account that must stay. FExcluiConta can refuse as well, and both refusals end in the
      // message below; a plain "no" leaves recusa empty and shows nothing.
      recusa = bo.FMotivoNaoExcluir(redu.toInt(), anal);
      if (recusa.vazia() &&
          TMessageUtil::FConfirmacao(msgplanocontas::kConfirmaExclusao + QString::number(redu.toInt()), true))
        recusa = bo.FExcluiConta(redu.toInt(), anal);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
    if (!recusa.vazia())
      TMessageUtil::PMostra(recusa.titulo == u"Atenção" ? TTipoMensagem::Alerta : TTipoMensagem::Informacao,
                            recusa.titulo, recusa.mensagem);
  }
  tabela()->Refresh();
  BtCancelarClick();
}

// ------------------------------------------------------------------ search and browsing

void TCadCtCtb::PPesqAnalitica()
{
  // The prefix is the text up to the first empty position. With "1.1" typed under the mask "#.##",
  // the field shows "1.1_" and the search uses "1.1". An untouched field starts with "_" and gives
  // an empty prefix, which is the whole chart.
  QString texto = ContaAnal->displayText();
  const qsizetype branco = texto.indexOf(QLatin1Char('_'));
  if (branco >= 0) texto = texto.left(branco);
  aplicaFiltroEmpresa(texto.trimmed());
  BtPesqClick();
}

// Moves one account forward or back from the one on display. At either end the message appears and
// the same account is shown again.
void TCadCtCtb::PNavegaConta(bool proximo)
{
  // The key is kept before the refresh, because reading the rows again may lose the position;
  // Locate then returns to it.
  const QVariant exibida = tabela()->valor(QStringLiteral("CONTAREDU"));
  tabela()->Refresh();
  if (tabela()->IsEmpty()) {
    TMessageUtil::FAlerta(kPcTabelaVazia);
    return;
  }
  if (!exibida.isNull()) tabela()->Locate(QVariantList{exibida});
  if (!(proximo ? tabela()->Next() : tabela()->Prior())) {
    TMessageUtil::FAlerta(proximo ? kPcUltimo : kPcPrimeiro);
  }
  PMostraDados();
  setOpcao(QStringLiteral("P"));
  PCamposNaoEnabled();
  BtOk()->setEnabled(false);
}

bool TCadCtCtb::eventFilter(QObject* alvo, QEvent* evento)
{
  // The search grid has no type-ahead: typed characters do not move it.
  if (alvo == grade() && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    // Returning true swallows the key. Enter, Escape and keys without a printable character, such
    // as the arrows, go on to the base.
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter && tecla->key() != Qt::Key_Escape &&
        !texto.isEmpty() && texto[0].isPrint())
      return true;
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

// ------------------------------------------------------------------ buttons and list

void TCadCtCtb::btnInformcaoClick()
{
  // Stays empty when the parameter is missing or the query fails; the message is shown in both
  // cases, just without an address.
  QString endereco;
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :CHAVE"));
    q.ParamByName(QStringLiteral("CHAVE")).setAsString(QStringLiteral("LINKTABELACONTASREFERENCIAIS"));
    q.Open();
    if (!q.IsEmpty()) endereco = q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
  }
  TMessageUtil::FInformacao(QStringLiteral("A tabela de contas referenciais é encontrada no endereço: \"") + endereco +
                            QStringLiteral("\", item ECF, Downloads, Manuais.\nProcurar por \"Tabelas Dinâmicas e Plano "
                                           "de Contas Referenciais\"."));
}

void TCadCtCtb::btnClonarClick()
{
  // QPointer becomes null if the window is destroyed while it runs, so the delete below does not
  // touch it a second time.
  QPointer<TfrmClonaCtasContabeis> janela = new TfrmClonaCtasContabeis(this);
  TExecutorModal::FExecuta(janela);
  if (janela) delete janela.data();
  // The table is read again in case the copy changed the rows on display.
  tabela()->Refresh();
}

void TCadCtCtb::BtListaContasClick()
{
  TFOrdenaConta ordena(this);
  TExecutorModal::FExecuta(&ordena);
  // Leaving the dialog without an order gives up the list. The test must come before the array
  // below, which has no entry for SemOrdem.
  if (ordena.ordem() == TFOrdenaConta::SemOrdem) return;
  // The position in this array is the value of ordem(), so both must keep the same sequence: 0 is
  // CONTAREDU, 1 CONTAANAL and 2 DESCRICAO.
  static const char* const colunas[] = {"CONTAREDU", "CONTAANAL", "DESCRICAO"};
  m_ordemLista = QString::fromLatin1(colunas[ordena.ordem()]);
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(config().nomeJanela);
  tela->ShowModal();
  // The print dialog leaves its answer in the global OpcaoImpressao: "C" skips the printing and
  // "V" turns the preview on.
  if (OpcaoImpressao != u"C") {
    motorLista()->SetPreview(OpcaoImpressao == u"V");
    motorLista()->PageHeader = true;
    motorLista()->HeaderData.FirstPage = ordena.paginaInicial();
    PGeraImpressao();
  }
  show();
  raise();
}

void TCadCtCtb::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  // A reference and not a copy, so the titles set here reach the print engine.
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  motor->PageWidth = config().larguraLista;
  // A false answer ends the run before the query is opened.
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  // Pages of the previous run asked again: the kept page file, nothing else.
  if (ImprimeArquivoSalvo) {
    motor->ReprintFile();
    return;
  }
  TConsulta q(tabela()->conexao());
  // A column name cannot be a bound parameter, so it is joined to the text. It comes from the
  // fixed array in BtListaContasClick, with CONTAREDU when no order was chosen.
  q.setSQL(QStringLiteral("Select * From Contact Where CodEmpresa = :PCodEmpresa Order By ") +
           (m_ordemLista.isEmpty() ? QStringLiteral("CONTAREDU") : m_ordemLista));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(TPlanoContasBO::FEmpresaPlano());
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QDate data = q.FieldByName(QStringLiteral("DATACADASTRO")).AsDateTime().date();
    // The six calls print one account at the columns announced in cabecalhoLista. The last
    // argument is true just for the final column, so that call must stay last.
    motor->PrintText({}, q.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed(), 0, false);
    motor->PrintText({}, data.isValid() && data != kPcDataZero ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                     23, false);
    motor->PrintText({}, q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(), 37, false);
    // Padded on the left to eight characters, the width of "Ct.Reduz", so the units line up: 123
    // is printed as five spaces and "123".
    motor->PrintText({}, QString::number(q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger()).rightJustified(8), 89,
                     false);
    motor->PrintText({}, q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString().trimmed(), 107, false);
    motor->PrintText({}, q.FieldByName(QStringLiteral("NATSALDO")).AsString().trimmed(), 118, true);
  }
  // Also reached when the chart has no accounts, so the document is closed in that case too.
  motor->NewPage();
  motor->EndDoc();
}
