/*
 * Maintains MODELOSNF in a register window that saves and deletes with its own SQL. Two readings
 * of the table live side by side: tabela(), whose current row the window works on, and
 * m_dadosGrade, which feeds the browse grid; their positions are independent, so a model is
 * carried from one to the other by its code. Ok runs FValidaTudo, then FGravaModelo, then sets the
 * next state of the window; a deletion runs through PExclui and FExcluiModelo. Both readings are
 * refreshed once the transaction of a write is over.
 */
#include "registers/modelosnf/UCadModeloNF.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TConfigCadastro configuracaoModeloNF()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadModeloNF");
  c.legenda = QStringLiteral("Cadastro de Modelos de NF");
  c.tabela = QStringLiteral("MODELOSNF");
  c.camposChave = {QStringLiteral("MODELO")};
  // The same width FValidaChave pads to. The key is text, so "1" and "01" would be two different
  // codes.
  c.larguraChave = 2;
  c.chaveNumerica = false;
  c.msgTabelaVazia = QStringLiteral("Não existe modelo de NF cadastrado.");
  c.msgChaveBranco = QStringLiteral("Código não pode ficar em branco!");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado.");
  c.msgChaveJaCadastrada = QStringLiteral("Código já cadastrado.");
  c.msgDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco.");
  c.msgConfirmaExclusao = QStringLiteral("Confirma exclusão deste modelo?");
  c.consultaHabilitaOk = true;
  c.gradeExclui = false;
  // The common search grid is not used: the browse grid below stays on display.
  c.nomeGrade = QStringLiteral("GradeNaoUsada");
  return c;
}

// A null POSSUICHAVE comes back as 0 and as NÃO, since a comparison with null is not true in the
// IIF.
const char* const kSqlGrade = "SELECT MODELOSNF.MODELO, MODELOSNF.DESCRICAO,\n"
                              "       COALESCE(MODELOSNF.POSSUICHAVE,0) AS POSSUICHAVE,\n"
                              "       IIF(MODELOSNF.POSSUICHAVE = 1,'SIM','NÃO') AS OPCAO\n"
                              "  FROM MODELOSNF\n"
                              " ORDER BY 1";

// One text for the refusals of PExclui, FExcluiModelo and FMotivoEmUso.
const QString kModeloEmUso = QStringLiteral("Este Modelo está sendo utilizado, não é possível excluí-lo!");

} // namespace

// Builds the controls, hands them to the base window as key, description and extra field, and only
// then loads data: PReabreGrade uses m_gridPesquisa and m_dadosGrade without testing them, so both
// must exist by that point.
TCadModeloNF::TCadModeloNF(QWidget* pai) : TFrmCadastro(configuracaoModeloNF(), pai)
{
  QWidget* painel = painelCampos();
  auto* layout = new QVBoxLayout(painel);
  auto* campos = new QGridLayout();
  m_codigo = new QLineEdit(painel);
  m_codigo->setObjectName(QStringLiteral("Codigo"));
  m_codigo->setFixedWidth(40);
  m_descricao = new QLineEdit(painel);
  m_descricao->setObjectName(QStringLiteral("Descricao"));
  m_descricao->setMaxLength(40);
  m_possuiChave = new QCheckBox(QStringLiteral("Possui chave de acesso"), painel);
  m_possuiChave->setObjectName(QStringLiteral("chkPossuiChave"));
  campos->addWidget(new QLabel(QStringLiteral("Código"), painel), 0, 0);
  campos->addWidget(m_codigo, 0, 1, Qt::AlignLeft);
  campos->addWidget(new QLabel(QStringLiteral("Descrição"), painel), 1, 0);
  campos->addWidget(m_descricao, 1, 1);
  campos->addWidget(m_possuiChave, 2, 1);
  layout->addLayout(campos);

  auto* titulo = new QLabel(QStringLiteral("Modelos Especiais (Sintegra)"), painel);
  titulo->setObjectName(QStringLiteral("lblModelosEspeciais"));
  QFont negrito = titulo->font();
  negrito.setBold(true);
  titulo->setFont(negrito);
  layout->addWidget(titulo);

  m_dadosGrade = std::make_unique<TDadosMemoria>();
  m_gridPesquisa = new TGradeDados(painel);
  m_gridPesquisa->setObjectName(QStringLiteral("GridPesquisa"));
  m_gridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gridPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
  m_gridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid gets a plain pointer while m_dadosGrade keeps the ownership, so PReabreGrade refills
  // this same object and never replaces it.
  m_gridPesquisa->setDados(m_dadosGrade.get());
  m_gridPesquisa->adicionaColuna(QStringLiteral("MODELO"), QStringLiteral("Código"), 50);
  m_gridPesquisa->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280);
  const int opcao = m_gridPesquisa->adicionaColuna(QStringLiteral("OPCAO"), QStringLiteral("Possui chave"), 80);
  // This is a local copy of the column: the alignment reaches the grid only through setColuna.
  TColunaGrade colunaOpcao = m_gridPesquisa->coluna(opcao);
  colunaOpcao.alinhamento = Qt::AlignCenter;
  m_gridPesquisa->setColuna(opcao, colunaOpcao);
  m_gridPesquisa->setMinimumHeight(160);
  // The clicked index is not used; PModoConsulta takes the current row of the grid.
  connect(m_gridPesquisa, &QAbstractItemView::doubleClicked, this, [this] { PModoConsulta(); });
  layout->addWidget(m_gridPesquisa, 1);

  setCampoChave(m_codigo);
  setCampoDescricao(m_descricao, QStringLiteral("DESCRICAO"));
  // The access-key flag, not the key of the table. A ticked box is stored as 1 and a clear one as
  // 0; on display only 1 ticks it, so null or any other number shows it clear.
  TCampoCadastro chave;
  chave.coluna = QStringLiteral("POSSUICHAVE");
  chave.controle = m_possuiChave;
  chave.ler = [this] { return QVariant(m_possuiChave->isChecked() ? 1 : 0); };
  chave.mostrar = [this](const QVariant& v) { m_possuiChave->setChecked(!v.isNull() && v.toInt() == 1); };
  adicionaCampo(chave);

  // Ok saves with the statements of this register.
  disconnect(BtOk(), &QPushButton::clicked, this, &TFrmCadastro::BtOkClick);
  // The base slot has to be disconnected first: with both connected, one click would run BtOkClick
  // and this save.
  connect(BtOk(), &QPushButton::clicked, this, &TCadModeloNF::BtOkModeloClick);

  PReabreGrade();
  PInicializa();
}

// Defined here because the header only forward-declares TDadosMemoria, and unique_ptr needs the
// complete type to delete it.
TCadModeloNF::~TCadModeloNF() = default;

// Reads every model again and puts the grid back on the model it was on. The place is remembered
// by code because row numbers shift: on "04" in 01, 02, 04 (row 2), a new "03" makes it row 3, and
// the loop finds it there. When the code is gone, no row is set here.
void TCadModeloNF::PReabreGrade()
{
  const QString atual = m_gridPesquisa->registroAtual() >= 0
                          ? m_dadosGrade->valor(m_gridPesquisa->registroAtual(), QStringLiteral("MODELO")).toString()
                          : QString();
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(QString::fromUtf8(kSqlGrade));
  q.Open();
  // The old rows are dropped only after Open has returned, so a query that throws leaves the grid
  // as it was.
  m_dadosGrade->fecha();
  m_dadosGrade->carrega(q);
  for (int i = 0; i < m_dadosGrade->RecordCount(); ++i)
    if (m_dadosGrade->valor(i, QStringLiteral("MODELO")).toString() == atual) {
      m_gridPesquisa->setRegistroAtual(i);
      break;
    }
}

void TCadModeloNF::HabilitaOpcao()
{
  // The base call goes first so that the state it gives these two buttons is overridden, not the
  // other way round.
  TFrmCadastro::HabilitaOpcao();
  for (QPushButton* b : {BtLista(), BtPesq()}) {
    b->setEnabled(false);
    b->hide();
  }
}

void TCadModeloNF::POpVisiveis()
{
  // As in HabilitaOpcao, hiding after the base call gives this class the last word.
  TFrmCadastro::POpVisiveis();
  BtLista()->hide();
  BtPesq()->hide();
}

bool TCadModeloNF::FValidaChave()
{
  // Codes shorter than two characters are taken zero-padded ("1" is "01").
  if (m_codigo->isEnabled() && !m_codigo->text().trimmed().isEmpty())
    m_codigo->setText(FZeroEsquerda(m_codigo->text().trimmed().toUpper(), 2));
  // The base check sees the normalised code: "1" has become "01" and "1b" has become "1B". An
  // empty edit was not padded, so it still arrives as empty.
  return TFrmCadastro::FValidaChave();
}

bool TCadModeloNF::FModeloEmUso(const QString& modelo)
{
  TConexaoBanco* conexao = tabela()->conexao();
  // Answers only whether some row exists, so FIRST 1 is enough for the queries. Each SQL passed in
  // must have a parameter named :MODELO.
  const auto usado = [&](const QString& sql) {
    TConsulta q(conexao);
    q.setSQL(sql);
    q.ParamByName(QStringLiteral("MODELO")).setAsString(modelo);
    q.Open();
    return !q.IsEmpty();
  };
  if (usado(QStringLiteral("SELECT FIRST 1 NFSAIDC.NUMNF FROM NFSAIDC WHERE NFSAIDC.MODELO = :MODELO"))) return true;
  // Received invoices belong to the purchases module: read when its table is there.
  if (TFuncoesBD::FExisteTabela(conexao, QStringLiteral("NFENTRC")) &&
      TFuncoesBD::FExisteCampo(conexao, QStringLiteral("NFENTRC"), QStringLiteral("MODELO")))
    return usado(QStringLiteral("SELECT FIRST 1 NFENTRC.NUMERONF FROM NFENTRC WHERE NFENTRC.MODELO = :MODELO"));
  // Reached when NFENTRC or its MODELO column does not exist; issued invoices alone decide then.
  return false;
}

QString TCadModeloNF::FMotivoEmUso()
{
  // Asks about the current row of the table, not about the text in the edit. An empty result means
  // the model is not in use.
  if (!FModeloEmUso(tabela()->texto(QStringLiteral("MODELO")).trimmed())) return {};
  return kModeloEmUso;
}

// Asks, deletes and then chooses the next state of the window. From the grid it stops after the
// refresh. With a record selected it goes back to browsing. Otherwise a deletion starts the option
// again and a No returns to the code prompt, while a model in use or a failed deletion leaves the
// window as it stands.
void TCadModeloNF::PExclui(bool daGrade)
{
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  // The model the user is looking at: the deletion goes by its code.
  const QString modelo = tabela()->texto(QStringLiteral("MODELO")).trimmed();
  bool excluido = false;
  bool recusada = false;
  // Use is tested before the question, so nobody confirms a deletion that would be refused. Both
  // flags stay false when use or a failure stopped it.
  if (FModeloEmUso(modelo)) TMessageUtil::FAlerta(kModeloEmUso);
  else if (TMessageUtil::FConfirmacao(config().msgConfirmaExclusao)) excluido = FExcluiModelo(modelo);
  else recusada = true;
  PReabreGrade();
  if (daGrade) return;
  if (RegistroSelecionado()) {
    // After a deletion the code is not searched, as its row is gone. If "02" was not deleted here
    // but another workstation removed it, Locate fails and the operation is cancelled, since there
    // is no row to browse.
    if (!excluido && !tabela()->Locate(QVariantList{modelo})) {
      BtCancelarClick();
      return;
    }
    Voltacons();
    setStatus(QStringLiteral("Consulta"));
  } else if (excluido) {
    PExecutaOpcao();
  } else if (recusada) {
    // Answered No at the code prompt: the prompt again, Ok still off (Enter
    // on the code asks again).
    PCamposLimpa();
    TMessageUtil::PFoco(m_codigo);
  }
}

bool TCadModeloNF::FExcluiModelo(const QString& modelo)
{
  // Carries the reason out of the try block, so that the warning waits for the user with the
  // transaction already closed. The commit is reached only when a row was really deleted.
  QString recusa;
  try {
    TTransacao transacao(tabela()->conexao());
    // Put in use by another workstation while the question was on screen?
    if (FModeloEmUso(modelo)) {
      recusa = kModeloEmUso;
    } else {
      TConsulta q(tabela()->conexao());
      q.setSQL(QStringLiteral(" Delete From MODELOSNF Where MODELO = :PMODELO "));
      q.ParamByName(QStringLiteral("PMODELO")).setAsString(modelo);
      q.ExecSQL();
      if (q.RowsAffected() == 0) recusa = QStringLiteral("Este modelo já foi excluído por outro usuário.");
      else transacao.confirmar();
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a exclusão dos dados:\r") + e.mensagem());
    tabela()->Refresh();
    tabela()->Locate(QVariantList{modelo});
    return false;
  }
  // Both outcomes need the new reading: after a deletion the row must disappear, and after a
  // refusal the rows may have been changed elsewhere.
  tabela()->Refresh();
  if (recusa.isEmpty()) return true;
  // Returns to the model if it still exists; otherwise the current row stays where Refresh left
  // it.
  tabela()->Locate(QVariantList{modelo});
  TMessageUtil::FAlerta(recusa);
  return false;
}

bool TCadModeloNF::FGravaModelo(const QString& acao)
{
  const QString modelo = FChaveDigitada();
  // Any action other than "I" is treated as an update.
  const bool inclusao = acao == u"I";
  try {
    TTransacao transacao(tabela()->conexao());
    TConsulta q(tabela()->conexao());
    if (inclusao)
      q.setSQL(QStringLiteral(" Insert Into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE)"
                              " Values(:MODELO, :DESCRICAO, :POSSUICHAVE) "));
    else
      q.setSQL(QStringLiteral(" Update MODELOSNF Set DESCRICAO = :DESCRICAO, POSSUICHAVE = :POSSUICHAVE"
                              " Where MODELO = :MODELO "));
    // Both statements use the same three parameter names, so one set of bindings serves them.
    q.ParamByName(QStringLiteral("MODELO")).setAsString(modelo);
    q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(m_descricao->text().trimmed());
    q.ParamByName(QStringLiteral("POSSUICHAVE")).setAsInteger(m_possuiChave->isChecked() ? 1 : 0);
    q.ExecSQL();
    // The row altered is gone: another workstation deleted it meanwhile.
    if (!inclusao && q.RowsAffected() == 0)
      throw EErro(QStringLiteral("O modelo ") + modelo + QStringLiteral(" foi excluído por outro usuário."));
    // Reached only when the statement did not throw and an update found its row. The EErro raised
    // above for a missing row goes to the catch below, so it is reported like a database failure
    // and nothing is committed.
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta((inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão dos dados:")
                                    : QStringLiteral("Ocorreu um erro durante a alteração dos dados:")) +
                          QStringLiteral("\r") + e.mensagem());
    tabela()->Refresh();
    PReabreGrade();
    // BtOkModeloClick stops on false before clearing the fields, so the user can correct them and
    // press Ok again.
    return false;
  }
  tabela()->Refresh();
  // Refresh stays on the previous row when it can, so a model just inserted becomes current only
  // through this Locate.
  tabela()->Locate(QVariantList{modelo});
  PReabreGrade();
  return true;
}

// Saves for "I" and "A", and moves on only if the save worked. An insertion prompts for another
// model; an alteration returns to browsing when a record was selected, else prompts again. For "E"
// no delete is issued here: the grid is read again and the next state is set.
void TCadModeloNF::BtOkModeloClick()
{
  if (!FValidaTudo()) return;
  const QString opcao = Opcao();
  if (opcao == u"I") {
    if (!FGravaModelo(opcao)) return;
    PCamposLimpa();
    PExecutaOpcao();
  } else if (opcao == u"A") {
    if (!FGravaModelo(opcao)) return;
    if (RegistroSelecionado()) {
      Voltacons();
      setStatus(QStringLiteral("Consulta"));
    } else {
      PCamposLimpa();
      PExecutaOpcao();
    }
  } else if (opcao == u"E") {
    PReabreGrade();
    if (RegistroSelecionado()) Voltacons();
    else PExecutaOpcao();
  }
}

void TCadModeloNF::PModoConsulta()
{
  const int linha = m_gridPesquisa->registroAtual();
  if (linha < 0) return;
  const QString modelo = m_dadosGrade->valor(linha, QStringLiteral("MODELO")).toString();
  // The grid may be older than the database, so the table is read again before the search. A model
  // deleted meanwhile is not found; the grid is then refreshed and the window keeps its mode.
  tabela()->Refresh();
  if (!tabela()->Locate(QVariantList{modelo})) {
    PReabreGrade();
    return;
  }
  Voltacons();
}

bool TCadModeloNF::FTeclaEnter()
{
  // With the focus on the grid, Enter opens its row and the base handling is skipped.
  if (focusWidget() == m_gridPesquisa) {
    PModoConsulta();
    return true;
  }
  return TFrmCadastro::FTeclaEnter();
}

bool TCadModeloNF::FTeclaAcima()
{
  // Up moves inside the grid.
  if (focusWidget() == m_gridPesquisa) return false;
  return TFrmCadastro::FTeclaAcima();
}
