/*
 * Runs the portfolio register on top of the shared register form. A static configuration describes
 * the table, key, grid and list; the constructor builds the fields, binds them to their columns
 * and makes sure the row "999" exists. The overrides then bend the shared flow around that row: it
 * is refused for alteration and deletion and stepped over when the next code is proposed. A mode
 * letter kept apart from the form's own option survives the return to idle and decides whether
 * typing reaches the search grid.
 */
#include "registers/carteiras/UCadCart.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UTabelaCadastro.h"
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kCartTabelaVazia = QStringLiteral("Não existe nenhuma carteira cadastrada.");
const QString kCartPadraoAlteracao = QStringLiteral("A carteira padrão não pode ser alterada.");
const QString kCartCodigoNaoAltera = QStringLiteral("Este código não pode ser alterado.");
// One message for the default portfolio and for a portfolio in use, as users know it.
const QString kCartNaoExclui = QStringLiteral("A carteira padrão não pode ser excluida.");

// Id 0 is Sim and id 1 is Não. With nothing checked, checkedId() is -1, which also reads as "N".
QString FCartSimNao(const QButtonGroup* g) { return g->checkedId() == 0 ? QStringLiteral("S") : QStringLiteral("N"); }

// Checking one button is enough: the group is exclusive, so Qt unchecks the other one.
void PCartMarca(QButtonGroup* g, bool sim)
{
  if (QAbstractButton* b = g->button(sim ? 0 : 1)) b->setChecked(true);
}

} // namespace

// Static because the constructor passes the result to the base class before any member of this
// class exists.
TConfigCadastro TFCadCart::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCadCart");
  c.legenda = QStringLiteral("Cadastro de Carteiras");
  c.tabela = QStringLiteral("CARTEIR");
  c.camposChave = {QStringLiteral("CODCART")};
  // ProximoCod pads its proposal to the same three digits, and "999" is the greatest code that
  // fits; change them together.
  c.larguraChave = 3;
  c.chaveNumerica = true;
  c.msgTabelaVazia = kCartTabelaVazia;
  c.msgChaveBranco = QStringLiteral("O campo do código não pode ficar em branco.");
  c.msgChaveInvalida =
    QStringLiteral("Código inválido.\rNão é permitido informar caractere especial, espaço e/ou letra.");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado.");
  c.msgChaveJaCadastrada = QStringLiteral("Código já cadastrado.");
  c.msgDescricaoBranco = QStringLiteral("A descrição não pode ficar em branco.");
  c.msgConfirmaExclusao = QStringLiteral("Confirma exclusão?");
  c.gradeExclui = false;
  // Consulta: the typed code is confirmed with Enter or with Ok.
  c.consultaHabilitaOk = true;
  // Consulta keeps what the fields show; the open search grid shows Voltar
  // alone; the window, activated, always brings its idle buttons.
  c.consultaLimpaCampos = false;
  c.gradeSoVoltar = true;
  c.ativacao = TConfigCadastro::TAtivacao::Sempre;
  c.nomeGrade = QStringLiteral("DBGrid1");
  c.colunasGrade = {{QStringLiteral("CODCART"), QStringLiteral("Código"), 50},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 160},
                    {QStringLiteral("CONSIDERAREC"), QStringLiteral("Considera a Receber"), 110}};
  c.nomeMotorLista = QStringLiteral("PFFCadCart");
  c.tituloLista = QStringLiteral("Relatório Carteiras");
  c.cabecalhoLista = QStringLiteral("Codigo,000; Descricao,021; Considera Receber,055");
  c.larguraLista = 80;
  c.linhaLista = {{QStringLiteral("CODCART"), 0}, {QStringLiteral("DESCRICAO"), 22},
                  {QStringLiteral("CONSIDERAREC"), 64}};
  return c;
}

// Builds a titled box with two radio buttons, id 0 for `sim` and id 1 for `nao`, the ids
// FCartSimNao and PCartMarca rely on. Button names are the box name plus the id, such as
// "RGCobTer0". The button group comes back through `botoes` but belongs to the box, which deletes
// it.
QGroupBox* TFCadCart::novoGrupo(const QString& nome, const QString& titulo, const QString& sim, const QString& nao,
                                QButtonGroup*& botoes)
{
  auto* grupo = new QGroupBox(titulo, painelCampos());
  grupo->setObjectName(nome);
  botoes = new QButtonGroup(grupo);
  auto* linha = new QHBoxLayout(grupo);
  int id = 0;
  for (const QString& texto : {sim, nao}) {
    auto* r = new QRadioButton(texto, grupo);
    r->setObjectName(nome + QString::number(id));
    botoes->addButton(r, id++);
    linha->addWidget(r);
  }
  return grupo;
}

TFCadCart::TFCadCart(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  auto* grade = new QGridLayout(painelCampos());
  m_codigo = new QLineEdit(painelCampos());
  m_codigo->setObjectName(QStringLiteral("CodCart"));
  m_descricao = new QLineEdit(painelCampos());
  m_descricao->setObjectName(QStringLiteral("Descricao"));
  m_descricao->setMaxLength(20);
  grade->addWidget(new QLabel(QStringLiteral("Código"), painelCampos()), 0, 0);
  grade->addWidget(m_codigo, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Descrição"), painelCampos()), 1, 0);
  grade->addWidget(m_descricao, 1, 1);
  m_consideraRec = novoGrupo(QStringLiteral("ConsideraRec"), QStringLiteral("Considera Receber"),
                             QStringLiteral("&Sim"), QStringLiteral("&Não"), m_botoesConsidera);
  m_registro = novoGrupo(QStringLiteral("RGRegistro"), QStringLiteral("Com Registro"), QStringLiteral("Sim"),
                         QStringLiteral("Não"), m_botoesRegistro);
  m_cobTer = novoGrupo(QStringLiteral("RGCobTer"), QStringLiteral("Cobrança Terceirizada"), QStringLiteral("Sim"),
                       QStringLiteral("Não"), m_botoesCobTer);
  grade->addWidget(m_consideraRec, 2, 0, 1, 2);
  grade->addWidget(m_registro, 3, 0, 1, 2);
  grade->addWidget(m_cobTer, 4, 0, 1, 2);

  setCampoChave(m_codigo);
  setCampoDescricao(m_descricao, QStringLiteral("DESCRICAO"));
  // Each group: item 0 "S", item 1 "N"; shown on Sim exactly when the column is "S".
  const auto grupo = [this](const QString& coluna, QGroupBox* caixa, QButtonGroup* botoes) {
    // The lambdas copy the button-group pointer, so they outlive `grupo`; the group itself lives
    // as long as its box. A null column converts to an empty text and therefore shows Não.
    adicionaCampo({coluna, caixa, true, true, {}, [botoes]() -> QVariant { return FCartSimNao(botoes); },
                   [botoes](const QVariant& v) { PCartMarca(botoes, v.toString().trimmed() == u"S"); }});
  };
  grupo(QStringLiteral("CONSIDERAREC"), m_consideraRec, m_botoesConsidera);
  grupo(QStringLiteral("COMREGIS"), m_registro, m_botoesRegistro);
  grupo(QStringLiteral("COBRANCATERCEIRIZADA"), m_cobTer, m_botoesCobTer);

  // Ok, Anterior and Próximo start disabled (the idle state leaves them alone).
  for (QPushButton* b : {BtOk(), BtAnterior(), BtProximo()}) b->setEnabled(false);
  // Initialisation waits until the fields are registered. The default row is ensured last, because
  // that step works on the register's table and may insert a row and move the position.
  PInicializa();
  PCamposLimpa();
  PGaranteCarteiraPadrao();
}

TFCadCart::~TFCadCart() = default;

// Returns at once when "999" exists, so it can be called on every activation without adding a
// duplicate.
void TFCadCart::PGaranteCarteiraPadrao()
{
  TConexaoBanco* cn = tabela()->conexao();
  if (TFuncoesBD::FExisteRegistro(cn, QStringLiteral("CARTEIR"), {QStringLiteral("S")},
                                  {QString::fromLatin1(kCarteiraPadrao)}, {QStringLiteral("CODCART")}))
    return;
  // An empty table, or no current row (RecNo below 0), gives an empty key; in that case there is
  // no position to restore after the Refresh.
  const QVariantList atual = tabela()->IsEmpty() || tabela()->RecNo() < 0 ? QVariantList() : tabela()->chaveAtual();
  tabela()->inserir({{QStringLiteral("CODCART"), QString::fromLatin1(kCarteiraPadrao)},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("EM CARTEIRA")},
                     {QStringLiteral("CONSIDERAREC"), QStringLiteral("S")},
                     {QStringLiteral("COBRANCATERCEIRIZADA"), QStringLiteral("N")}});
  tabela()->Refresh();
  if (!atual.isEmpty()) tabela()->Locate(atual);
}

// The row is ensured before the base activation, and only while the table is open, since the check
// and the insert go through it.
void TFCadCart::FormActivate()
{
  // Coming back to the window: the default portfolio may have been removed meanwhile.
  if (tabela()->Active()) PGaranteCarteiraPadrao();
  TFrmCadastro::FormActivate();
}

// Clearing returns the groups to their defaults, not to an unselected state: left untouched they
// read back as "S", "S" and "N".
void TFCadCart::PCamposLimpa()
{
  m_codigo->clear();
  m_descricao->clear();
  PCartMarca(m_botoesConsidera, true);
  PCartMarca(m_botoesRegistro, true);
  PCartMarca(m_botoesCobTer, false);
}

void TFCadCart::HabilitaOpcao()
{
  // The idle state of this register leaves Ok, Anterior and Próximo and what
  // is shown as they are: a portfolio on display can still be browsed.
  setOpcao(QString());
  setRegistroSelecionado(false);
  BtCancelar()->setEnabled(false);
  setStatus(QString());
  PHabilitaPorNivel();
  // Has to follow PHabilitaPorNivel, so that call cannot change the result for this group.
  if (FNivelAcessoTela() == u"3") m_registro->setEnabled(false);
}

// With the grid open, Voltar runs and the reset below follows. With Consulta enabled no operation
// is running, so the window closes and the reset is skipped. Otherwise the running operation is
// dropped by the reset alone.
bool TFCadCart::FTeclaEsc()
{
  if (grade()->isVisible()) BtVoltarClick();
  else if (BtCons()->isEnabled()) {
    close();
    return true;
  }
  setRegistroSelecionado(false);
  PCamposNaoEnabled();
  PCamposLimpa();
  // HabilitaOpcao leaves these three buttons alone, so Esc has to switch them itself.
  BtOk()->setEnabled(false);
  BtAnterior()->hide();
  BtProximo()->hide();
  tabela()->setOrdem({});
  HabilitaOpcao();
  return true;
}

void TFCadCart::PExecutaOpcao()
{
  // Noted before the refusal below, so a refused alteration is first "A" and then becomes "P"
  // through Voltacons.
  m_letraModo = Opcao();
  // Covers an alteration started on a record already selected; a typed "999" is caught in
  // FValidaChave.
  if (Opcao() == u"A" && RegistroSelecionado() && FChaveDigitada() == QLatin1String(kCarteiraPadrao)) {
    TMessageUtil::FAlerta(kCartPadraoAlteracao);
    Voltacons();
    return;
  }
  TFrmCadastro::PExecutaOpcao();
  // A selected record needs no code typed, so the cursor goes straight to the description.
  if (Opcao() == u"A" && RegistroSelecionado()) TMessageUtil::PFoco(m_descricao);
}

// Proposes the greatest code plus one, stepping over the default portfolio. With 001, 002 and 999
// the last row is 999, Prior gives 002 and the proposal is 003. With 999 alone Prior fails, the
// code stays 999 and the proposal remains 001.
void TFCadCart::ProximoCod()
{
  // Any order left by the grid is dropped first, because Last must land on the greatest code.
  tabela()->setOrdem({});
  tabela()->Refresh();
  QString proposta = QStringLiteral("001");
  if (!tabela()->IsEmpty()) {
    tabela()->Last();
    QString codigo = tabela()->texto(QStringLiteral("CODCART")).trimmed();
    if (codigo == QLatin1String(kCarteiraPadrao) && tabela()->Prior())
      codigo = tabela()->texto(QStringLiteral("CODCART")).trimmed();
    // A code that is not an integer also leaves the proposal at 001.
    if (codigo != QLatin1String(kCarteiraPadrao) && FEhInteiro(codigo))
      proposta = FZeroEsquerda(QString::number(codigo.toLongLong() + 1), 3);
  }
  m_codigo->setText(proposta);
  m_descricao->clear();
  TMessageUtil::PFoco(m_codigo);
}

// Catches "999" before the base check can open it for editing. A description still disabled means
// that no record has been opened yet. Everything else, including a "999" that Locate does not
// find, goes to the base check.
bool TFCadCart::FValidaChave()
{
  // The default portfolio typed in Alteração: shown, then refused.
  if (m_codigo->isEnabled() && Opcao() == u"A" && !m_descricao->isEnabled() &&
      !m_codigo->text().trimmed().isEmpty() && FChaveDigitada() == QLatin1String(kCarteiraPadrao)) {
    tabela()->setOrdem({});
    tabela()->Refresh();
    if (tabela()->Locate(QVariantList{QString::fromLatin1(kCarteiraPadrao)})) {
      PMostraDados();
      TMessageUtil::FAlerta(kCartCodigoNaoAltera);
      // Only the code is emptied; the other fields go on showing the default portfolio behind the
      // message.
      m_codigo->clear();
      TMessageUtil::PFoco(m_codigo);
      return false;
    }
  }
  return TFrmCadastro::FValidaChave();
}

// The letter is set after the base has run; eventFilter treats "P" as it does "C", so typing in
// the grid stays ignored.
void TFCadCart::Voltacons()
{
  TFrmCadastro::Voltacons();
  m_letraModo = QStringLiteral("P");
}

// The code is bound and compared as given, so the caller trims it. A count returns one row even
// when nothing matches, which is why the field is read without testing for an empty result.
bool TFCadCart::FCarteiraEmUso(const QString& codigo)
{
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("Select count(Docurec.CodDocto) as Quantidade From Docurec Where Docurec.CodCart = "
                          ":PCodCart"));
  q.ParamByName(QStringLiteral("PCodCart")).setValue(codigo);
  q.Open();
  return q.FieldByName(QStringLiteral("Quantidade")).AsInteger() > 0;
}

// The default portfolio is tested first, so no query runs for it. An empty result lets the
// deletion go on.
QString TFCadCart::FMotivoEmUso()
{
  const QString codigo = tabela()->texto(QStringLiteral("CODCART")).trimmed();
  if (codigo == QLatin1String(kCarteiraPadrao) || FCarteiraEmUso(codigo)) return kCartNaoExclui;
  return {};
}

// Only Próximo is handled here: the table is read again before it is judged empty, and true means
// the operation was refused and the user told.
bool TFCadCart::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  if (operacao != TOperacaoCadastro::Proximo) return TFrmCadastro::FTabelaVaziaRecusada(operacao);
  tabela()->Refresh();
  if (!tabela()->IsEmpty()) return false;
  TMessageUtil::FAlerta(QStringLiteral("Nao existe nenhuma carteira cadastrada."));
  return true;
}

bool TFCadCart::eventFilter(QObject* alvo, QEvent* evento)
{
  // After a Consulta or after browsing, typing in the grid searches nothing.
  if (alvo == grade() && evento->type() == QEvent::KeyPress && (m_letraModo == u"P" || m_letraModo == u"C")) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    // Typing means printable text without Ctrl or Alt. Arrows, Enter and Esc carry no printable
    // text, so they still reach the grid.
    const bool digitacao = !texto.isEmpty() && texto[0].isPrint() &&
                           !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (digitacao) return true;
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}
