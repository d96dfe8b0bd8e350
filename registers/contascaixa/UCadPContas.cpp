/*
 * Runs the cash accounts window over PCONTAS by adding its own fields, checks and buttons to the
 * common register form. The constructor makes sure of the optional column, builds the fields and
 * binds them to columns before the form is initialised. FValidaChave finds or refuses the typed
 * code and prepares the window for the chosen operation; the checks leave the nature an account
 * must have in m_naturezaExigida, and FValidaTudo compares it with the chosen one on Ok. The
 * ledger links dialog can work before a new account is saved, so giving up an inclusion must also
 * discard its links.
 */
#include "registers/contascaixa/UCadPContas.h"
#include "registers/contascaixa/UContaCaixaBO.h"
#include "registers/contascaixa/UFDlgCContabLancAvulso.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Serves as key, search field, grid column and value name, so the grid painter and FValoresCampos
// depend on the same spelling.
const QString kConta = QStringLiteral("CONTACX");

// The group must already have a layout, which novoGrupo gives it. Having the group as parent also
// makes its buttons exclude one another, as Qt radio buttons do among siblings.
QRadioButton* novoRadio(QGroupBox* grupo, const char* nome, const QString& texto)
{
  auto* r = new QRadioButton(texto, grupo);
  r->setObjectName(QString::fromLatin1(nome));
  grupo->layout()->addWidget(r);
  return r;
}

QGroupBox* novoGrupo(QWidget* pai, const char* nome, const QString& titulo)
{
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(QString::fromLatin1(nome));
  new QHBoxLayout(g);
  return g;
}
} // namespace

TConfigCadastro TCadPContas::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadPContas");
  c.legenda = QStringLiteral("Cadastro de Contas Caixa");
  c.tabela = QStringLiteral("PCONTAS");
  c.camposChave = {kConta};
  c.campoPesquisa = kConta;
  c.larguraChave = 0;  // the mask limits the code
  c.chaveNumerica = false;
  c.tabelaIntegracao = QStringLiteral("PContas");
  c.chaveVideo = QStringLiteral("PCONTAS");
  c.msgTabelaVazia = msgcontacaixa::kTabelaVazia;
  c.msgChaveBranco = msgcontacaixa::kContaBranco;
  c.msgChaveNaoCadastrada = msgcontacaixa::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msgcontacaixa::kContaJaCadastrada;
  c.msgDescricaoBranco = msgcontacaixa::kDescricaoBranco;
  c.msgConfirmaExclusao = msgcontacaixa::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  c.gradeHabilitaOk = false;
  c.nomeGrade = QStringLiteral("GridContaCx");
  c.colunasGrade = {{kConta, QStringLiteral("Conta"), 80},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280},
                    {QStringLiteral("DC"), QStringLiteral("D/C"), 40}};
  c.nomeMotorLista = QStringLiteral("PCadPContas");
  c.tituloLista = QStringLiteral("Relatorio Conta Caixa");
  // The headings carry their own print columns, and PGeraImpressao places the values by number;
  // the description stands at 28 in both, so moving one means moving the other.
  c.cabecalhoLista = QStringLiteral("Conta do Caixa,000;Descricao,028;D/C,69");
  c.larguraLista = 77;
  return c;
}

TCadPContas::TCadPContas(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  // Older databases lack the general-report switch: it is added once.
  TConexaoBanco* cn = tabela()->conexao();
  // Has to run before montaCampos, which decides from m_temConfRel whether the report group is
  // bound to a column and shown.
  if (!TFuncoesBD::FExisteCampo(cn, QStringLiteral("PCONTAS"), QStringLiteral("CONFRELGERALSALDO"))) {
    try {
      TTransacao transacao(cn);
      TConsulta q(cn);
      q.setSQL(QStringLiteral("Alter Table PContas Add ConfRelGeralSaldo VarChar(1)"));
      q.ExecSQL();
      transacao.confirmar();
    } catch (const EErro&) {
    }
    // The catalog is asked again because a failed ALTER is swallowed above: the window still
    // opens, only with the report group hidden and bound to no column.
    m_temConfRel = TFuncoesBD::FExisteCampo(cn, QStringLiteral("PCONTAS"), QStringLiteral("CONFRELGERALSALDO"));
  }
  montaCampos();
  // One dialog lives as long as the window and is reused. PDescartaVinculosInclusao later asks it
  // which account it last handled and whether links changed.
  m_dialogo = new TFDlgCContabLancAvulso(this);
  // Ok and Cancelar do the register's own steps around the common ones.
  disconnect(BtOk(), &QPushButton::clicked, this, &TFrmCadastro::BtOkClick);
  disconnect(BtCancelar(), &QPushButton::clicked, this, &TFrmCadastro::BtCancelarClick);
  // The register's versions call the common BtOkClick and BtCancelarClick themselves, so keeping
  // the common connections as well would run those steps twice for one click.
  connect(BtOk(), &QPushButton::clicked, this, [this] { BtOkCadastroClick(); });
  connect(BtCancelar(), &QPushButton::clicked, this, [this] { BtCancelarCadastroClick(); });
  // The search grid shows the code through the mask.
  grade()->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    // Only the code column is painted here; for any other column false is returned before anything
    // is drawn.
    if (grade()->campoColuna(indice.column()) != kConta) return false;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    p->fillRect(opcao.rect, selecionada ? opcao.palette.highlight() : opcao.palette.base());
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : opcao.palette.text().color());
    p->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                TContaCaixaBO::FCodigoFormatado(indice.data().toString().trimmed()));
    return true;
  });
  // Both calls need the widgets made by montaCampos. At this point the object is already a
  // TCadPContas, so virtual calls reach the overrides of this class.
  PCarregaContasContabeis();
  PInicializa();
}

TCadPContas::~TCadPContas() = default;

void TCadPContas::montaCampos()
{
  QWidget* painel = painelCampos();
  auto* g = new QGridLayout(painel);

  g->addWidget(new QLabel(QStringLiteral("Conta Caixa"), painel), 0, 0);
  m_contaCx = new QLineEdit(painel);
  m_contaCx->setObjectName(QStringLiteral("ContaCx"));
  // Seven optional digits in groups of two, two and three. The edit's text keeps the dots, so code
  // that needs the stored form goes through FContaDigitada.
  m_contaCx->setInputMask(QStringLiteral("00.00.000;_"));
  m_contaCx->setMaximumWidth(90);
  g->addWidget(m_contaCx, 0, 1, Qt::AlignLeft);

  g->addWidget(new QLabel(QStringLiteral("Descrição"), painel), 1, 0);
  m_descricao = new QLineEdit(painel);
  m_descricao->setObjectName(QStringLiteral("Descricao"));
  m_descricao->setMaxLength(40);
  g->addWidget(m_descricao, 1, 1, 1, 2);

  m_dc = novoGrupo(painel, "DC", QStringLiteral("&Natureza"));
  m_debito = novoRadio(m_dc, "DCDebito", QStringLiteral("Débito"));
  m_credito = novoRadio(m_dc, "DCCredito", QStringLiteral("Crédito"));
  g->addWidget(m_dc, 2, 1);
  m_tipoDespesa = novoGrupo(painel, "rgTipoDespesa", QStringLiteral("Tipo Despesas"));
  m_fixo = novoRadio(m_tipoDespesa, "rgTipoDespesaFixo", QStringLiteral("Fixo"));
  m_variavel = novoRadio(m_tipoDespesa, "rgTipoDespesaVariavel", QStringLiteral("Variável"));
  g->addWidget(m_tipoDespesa, 2, 2);
  m_relGeral = novoGrupo(painel, "ConfiguraRGSC", QStringLiteral("Entrará no Rel. Geral de Contas?"));
  m_relSim = novoRadio(m_relGeral, "ConfiguraRGSCSim", QStringLiteral("Sim"));
  m_relNao = novoRadio(m_relGeral, "ConfiguraRGSCNao", QStringLiteral("Não"));
  g->addWidget(m_relGeral, 3, 1, 1, 2);

  m_painelContabil = new QWidget(painel);
  m_painelContabil->setObjectName(QStringLiteral("PainelCContabil"));
  auto* h = new QHBoxLayout(m_painelContabil);
  h->setContentsMargins(0, 0, 0, 0);
  m_contaRedu = new QLineEdit(m_painelContabil);
  m_contaRedu->setObjectName(QStringLiteral("ContaRedu"));
  m_contaRedu->setMaximumWidth(80);
  m_mostraCContabil = new TComboLookup(m_painelContabil);
  m_mostraCContabil->setObjectName(QStringLiteral("MostraCContabil"));
  m_mostraCContabil->setHelpKeyword(QStringLiteral("ContaRedu"));
  m_mostraCContabil->view()->setMinimumWidth(267);
  h->addWidget(m_contaRedu);
  h->addWidget(m_mostraCContabil, 1);
  g->addWidget(new QLabel(QStringLiteral("C. Contábil"), painel), 4, 0);
  g->addWidget(m_painelContabil, 4, 1, 1, 2);

  m_btLancAvulso = new QPushButton(QStringLiteral("Contas Contábeis Para Lança&mento Avulso do Caixa"), painel);
  m_btLancAvulso->setObjectName(QStringLiteral("BtCContLancAvulso"));
  m_btLancAvulso->setAutoDefault(false);
  m_btLancAvulso->setEnabled(false);
  g->addWidget(m_btLancAvulso, 5, 1, 1, 2);
  connect(m_btLancAvulso, &QPushButton::clicked, this, &TCadPContas::BtCContLancAvulsoClick);

  // Choosing a nature: "Tipo Despesas" only for débito, back to variável.
  for (QRadioButton* r : {m_debito, m_credito})
    connect(r, &QRadioButton::clicked, this, [this] {
      // clicked is emitted for a user's click and not for setChecked, so showing a stored row
      // through PMostraNatureza does not reset its expense type to variável.
      m_tipoDespesa->setVisible(m_debito->isChecked());
      m_variavel->setChecked(true);
    });
  // The reduced code and the list follow each other.
  connect(m_contaRedu, &QLineEdit::textChanged, this, [this] { PSincronizaListaContabil(); });
  // activated reports a choice made by the user. The text set here does move the list again
  // through PSincronizaListaContabil, but that does not emit activated, so the two do not chase
  // each other.
  connect(m_mostraCContabil, &QComboBox::activated, this, [this] {
    const QVariant chave = m_mostraCContabil->KeyValue();
    if (!chave.isNull()) m_contaRedu->setText(chave.toString());
  });

  setCampoChave(m_contaCx);
  setCampoDescricao(m_descricao, QStringLiteral("DESCRICAO"));
  // Each entry ties a column to its widget with a check, a reader and a writer. The reader gives
  // "C" whenever débito is not ticked, and the writer goes through PMostraNatureza so the expense
  // group follows the nature.
  adicionaCampo({QStringLiteral("DC"), m_dc, true, false, [this] { return FValidaNatureza(); },
                 [this] { return QVariant(m_debito->isChecked() ? QStringLiteral("D") : QStringLiteral("C")); },
                 [this](const QVariant& v) { PMostraNatureza(v.toString().trimmed()); }});
  // Only a stored "V" shows as Variável; any other content, an empty one included, shows as Fixo.
  adicionaCampo({QStringLiteral("FIXOVARIAVEL"), m_tipoDespesa, true, true, {},
                 [this] { return QVariant(m_fixo->isChecked() ? QStringLiteral("F") : QStringLiteral("V")); },
                 [this](const QVariant& v) { (v.toString().trimmed() == u"V" ? m_variavel : m_fixo)->setChecked(true); }});
  // An empty column name stands for a database without the switch. Only "N" shows as Não, so rows
  // that existed before the column was added, and hold null in it, appear as Sim.
  adicionaCampo({m_temConfRel ? QStringLiteral("CONFRELGERALSALDO") : QString(), m_relGeral, true, true, {},
                 [this] { return QVariant(m_relNao->isChecked() ? QStringLiteral("N") : QStringLiteral("S")); },
                 [this](const QVariant& v) { (v.toString().trimmed() == u"N" ? m_relNao : m_relSim)->setChecked(true); }});
  adicionaCampo({QStringLiteral("CONTAREDU"), m_painelContabil, true, true, [this] { return FValidaContaRedu(); },
                 [this] {
                   // An empty edit is saved as null. toInt would turn text that is not a number
                   // into 0, so FValidaContaRedu has to refuse such text first.
                   const QString t = m_contaRedu->text().trimmed();
                   return t.isEmpty() ? QVariant() : QVariant(t.toInt());
                 },
                 // The column's default 0 stands for no account.
                 [this](const QVariant& v) {
                   m_contaRedu->setText(v.isNull() || v.toInt() == 0 ? QString() : v.toString().trimmed());
                 }});
  m_relGeral->setVisible(m_temConfRel);
}

// Turns the masked text into the stored form: "01.02.003" gives "0102003", and a shorter code
// typed as "01.02." gives "0102".
QString TCadPContas::FContaDigitada() const { return FSomenteNumeros(m_contaCx->text()).left(7); }

// The module code reads back empty for MXT: the module itself is compared.
bool TCadPContas::FModuloSomenteLeitura() const { return TSessao::get()->getModulo() == mMXT; }

void TCadPContas::PMostraNatureza(const QString& dc)
{
  (dc == u"D" ? m_debito : m_credito)->setChecked(true);
  // The expense type belongs to débito accounts only; any nature other than "D" ticks crédito and
  // hides the group.
  m_tipoDespesa->setVisible(dc == u"D");
}

// Run at construction and again at the start of each inclusion or alteration, so ledger accounts
// registered meanwhile appear. Only analytic accounts are listed, and FValidaContaRedu checks
// against this list, which is how a synthetic account gets refused.
void TCadPContas::PCarregaContasContabeis()
{
  m_mostraCContabil->clear();
  TConsulta q(tabela()->conexao());
  q.SQL() << QStringLiteral("SELECT contaredu, contaanal, descricao, analsint") << QStringLiteral("FROM ContaCt")
          << QStringLiteral("Where analsint = 'A'") << QStringLiteral("Order by contaredu");
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString reduzida = q.FieldByName(QStringLiteral("CONTAREDU")).AsString().trimmed();
    m_mostraCContabil->adicionaItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed() + QStringLiteral("  ") +
                                      q.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed() +
                                      QStringLiteral("  ") + reduzida,
                                    q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger());
  }
  // Clearing the list lost its selection, so it is set again from the code still in the edit.
  PSincronizaListaContabil();
}

// The items are keyed by integer, so the text is converted first: "007" and "7" find the same
// account. Empty or non-numeric text gives a null key.
void TCadPContas::PSincronizaListaContabil()
{
  bool ok = false;
  const int reduzida = m_contaRedu->text().trimmed().toInt(&ok);
  m_mostraCContabil->setKeyValue(ok ? QVariant(reduzida) : QVariant());
}

// ------------------------------------------------------------------ states

void TCadPContas::HabilitaOpcao()
{
  // The common form sets its buttons first; the module's restriction comes after so that it has
  // the last word.
  TFrmCadastro::HabilitaOpcao();
  if (FModuloSomenteLeitura())
    for (QPushButton* b : {BtInc(), BtAlt(), BtExc()}) b->setEnabled(false);
  m_btLancAvulso->setEnabled(false);
  m_okDialogo = false;
}

void TCadPContas::PTestaPermissao()
{
  TFrmCadastro::PTestaPermissao();
  if (FModuloSomenteLeitura())
    for (QPushButton* b : {BtAlt(), BtExc()}) b->setEnabled(false);
}

void TCadPContas::PExecutaOpcao()
{
  if (Opcao() == u"I" || Opcao() == u"A") PCarregaContasContabeis();
  // A nature demanded by the previous operation must not be held against the next account.
  m_naturezaExigida.clear();
  TFrmCadastro::PExecutaOpcao();
  // A deletion of the row on display may have moved the window on.
  const QString opcao = Opcao();
  if (opcao.isEmpty()) return;
  m_btLancAvulso->setEnabled(true);
  // The links can be changed only while including or altering; in the other operations the dialog
  // opens with its Ok disabled.
  m_okDialogo = opcao == u"I" || opcao == u"A";
  if (opcao == u"A" && !RegistroSelecionado()) m_tipoDespesa->setEnabled(true);
}

void TCadPContas::POpVisiveis()
{
  TFrmCadastro::POpVisiveis();
  m_btLancAvulso->show();
}

void TCadPContas::POpNaoVisiveis()
{
  TFrmCadastro::POpNaoVisiveis();
  m_btLancAvulso->hide();
}

void TCadPContas::PCamposVisiveis()
{
  // The common step deals with the fields as a whole, so the two groups that depend on the nature
  // and on the database are set afterwards.
  TFrmCadastro::PCamposVisiveis();
  m_tipoDespesa->setVisible(m_debito->isChecked());
  m_relGeral->setVisible(m_temConfRel);
}

void TCadPContas::Voltacons()
{
  TFrmCadastro::Voltacons();
  m_btLancAvulso->setEnabled(true);
  m_okDialogo = false;
}

bool TCadPContas::FTeclaEsc()
{
  // With the search grid open, Esc is not taken as giving up the inclusion, so the links stay. The
  // test precedes the common handling, which may change the operation.
  if (Opcao() == u"I" && !grade()->isVisible()) PDescartaVinculosInclusao();
  return TFrmCadastro::FTeclaEsc();
}

// ------------------------------------------------------------------ checks

bool TCadPContas::FValidaChave()
{
  // A disabled code edit means the key is already settled, as after an alteration has found its
  // row, so Ok can go on to save.
  if (!m_contaCx->isEnabled()) return true;
  const QString codigo = FContaDigitada();
  const QString opcao = Opcao();
  TContaCaixaBO bo(tabela()->conexao());
  // Shows the message, returns the focus to the code and yields false, so a refusal is a single
  // return; limpa is false for a blank code, where there is nothing to erase.
  const auto recusa = [this](const QString& msg, bool limpa) {
    TMessageUtil::FAlerta(msg);
    if (limpa) m_contaCx->clear();
    TMessageUtil::PFoco(m_contaCx);
    return false;
  };
  // A code that fits no level clears all the fields, not just the key as the other refusals do.
  if (!codigo.isEmpty() && TContaCaixaBO::FNivel(codigo) == 0) {
    TMessageUtil::FAlerta(msgcontacaixa::kTamanhoInvalido);
    PCamposLimpa();
    TMessageUtil::PFoco(m_contaCx);
    return false;
  }
  if (codigo.isEmpty()) return recusa(msgcontacaixa::kContaBranco, false);
  // An account below level 1 can be included only under a registered parent; an empty parent
  // nature is read as no such parent.
  if (opcao == u"I" && TContaCaixaBO::FNivel(codigo) > 1) {
    const QString naturezaPai = bo.FNaturezaPai(codigo);
    if (naturezaPai.isEmpty()) return recusa(msgcontacaixa::kPaiNaoCadastrado, true);
    // Leaving the field proposes the parent's nature.
    if (!m_validandoOk) {
      // Skipped during Ok: proposing the nature again there would overwrite the user's choice
      // before FValidaTudo could compare it.
      PMostraNatureza(naturezaPai);
      m_naturezaExigida = naturezaPai;
    }
  }

  // The table is read again before the search, so the answer does not rest on rows loaded earlier.
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (tabela()->Locate(QVariantList{codigo})) {
    if (opcao == u"I") return recusa(msgcontacaixa::kContaJaCadastrada, true);
    PMostraDados();
    if (opcao == u"E") {
      // For a deletion, finding the code is enough: Ok is switched off and the deletion starts
      // from here, not from a further click.
      BtOk()->setEnabled(false);
      PExclui(false);
      return true;
    }
    if (opcao == u"A" && !m_descricao->isEnabled()) {
      // Found: the user edits first, Ok saves afterwards.
      PCamposEnabled();
      // Locks the key once the row is found. The false below stops this pass from saving, and the
      // next Ok leaves this method at its first test and goes on.
      m_contaCx->setEnabled(false);
      TMessageUtil::PFoco(m_descricao);
      BtOk()->setEnabled(true);
      return false;
    }
    // The row found becomes the record on display: fields locked, navigation shown, and the record
    // marked as selected, which BtCContLancAvulsoClick accepts as an account to work on.
    if (opcao == u"C") {
      BtOk()->setEnabled(false);
      BtAnterior()->setEnabled(true);
      BtProximo()->setEnabled(true);
      BtAnterior()->show();
      BtProximo()->show();
      PTestaPermissao();
      PCamposNaoEnabled();
      TMessageUtil::PFoco(BtProximo());
      setRegistroSelecionado(true);
      return true;
    }
  } else if (opcao != u"I") {
    return recusa(msgcontacaixa::kCodigoNaoCadastrado, true);
  }
  // Reached with a free code in inclusion or with a row already being edited in alteration. A
  // lower-level account takes the nature of its root, while a new level-1 account has nothing
  // above it and may choose.
  if (TContaCaixaBO::FNivel(codigo) > 1) m_naturezaExigida = bo.FNaturezaRaiz(codigo);
  else if (opcao == u"I") m_dc->setEnabled(true);
  return true;
}

bool TCadPContas::FValidaDescricao()
{
  if (TFrmCadastro::FValidaDescricao()) return true;
  if (Opcao() == u"I") m_dc->setEnabled(true);
  return false;
}

bool TCadPContas::FValidaNatureza()
{
  // Refuses nothing: it only records the nature required while the group is open to change, and
  // FValidaTudo makes the comparison.
  if (!m_dc->isEnabled()) return true;
  // The immediate parent decides: none for a level-1 code.
  m_naturezaExigida = TContaCaixaBO(tabela()->conexao()).FNaturezaPai(FContaDigitada());
  return true;
}

bool TCadPContas::FValidaContaRedu()
{
  // isVisibleTo asks whether the edit would show if the window did, so the check does not depend
  // on the window itself being on screen.
  if (!m_contaRedu->isEnabled() || !m_contaRedu->isVisibleTo(this)) return true;
  const QString texto = m_contaRedu->text().trimmed();
  if (texto.isEmpty()) return true;  // the link is optional
  const auto recusa = [this](const QString& msg) {
    TMessageUtil::FAlerta(msg);
    m_contaRedu->clear();
    TMessageUtil::PFoco(m_contaRedu);
    return false;
  };
  bool ok = false;
  const int reduzida = texto.toInt(&ok);
  if (!ok) return recusa(msgcontacaixa::kContaContabilInvalida);
  // Looks in the loaded list and not in the database; no query is needed because the list was
  // refreshed when the operation began.
  if (m_mostraCContabil->findData(reduzida) < 0) return recusa(msgcontacaixa::kContaContabilNaoCadastrada);
  return true;
}

bool TCadPContas::FValidaTudo()
{
  // Tells FValidaChave that it is being run by Ok and not by leaving the field, so that it does
  // not touch the chosen nature.
  m_validandoOk = true;
  const bool passou = TFrmCadastro::FValidaTudo();
  m_validandoOk = false;
  if (!passou) return false;
  const QString opcao = Opcao();
  if (opcao != u"I" && opcao != u"A") return true;
  // In alteration the nature cannot change: the root's is the one it must keep.
  if (opcao == u"A") m_naturezaExigida = TContaCaixaBO(tabela()->conexao()).FNaturezaRaiz(FContaDigitada());
  const QString escolhida = m_debito->isChecked() ? QStringLiteral("D") : QStringLiteral("C");
  // An empty requirement leaves the choice free, as for a new level-1 account. With "D" required
  // and crédito ticked, the user is warned and the whole operation is cancelled, including any
  // links already chosen for an inclusion.
  if (m_naturezaExigida.isEmpty() || escolhida == m_naturezaExigida) return true;
  TMessageUtil::FAlerta(msgcontacaixa::FNaturezaDiferente(m_naturezaExigida));
  BtCancelarCadastroClick();
  return false;
}

QVariantMap TCadPContas::FValoresCampos()
{
  QVariantMap valores = TFrmCadastro::FValoresCampos();
  // Replaces whatever the common form collected for the key with the bare digits, so the dots of
  // the mask do not reach the table; the description is stored in upper case.
  valores.insert(kConta, FContaDigitada());
  valores.insert(QStringLiteral("DESCRICAO"), m_descricao->text().trimmed().toUpper());
  return valores;
}

QString TCadPContas::FMotivoEmUso()
{
  // Asks about the row the table stands on, not about the text in the edit.
  return TContaCaixaBO(tabela()->conexao()).FMotivoNaoExcluir(tabela()->texto(kConta).trimmed());
}

void TCadPContas::PGravaAuditoria(const QString& acao)
{
  TFrmCadastro::PGravaAuditoria(acao);
  // A deletion takes the account's links with it, found through the key of the table's current
  // row, so the table must still stand on that account. Any other action marks that a save went
  // through.
  if (acao == u"E") TContaCaixaBO(tabela()->conexao()).PExcluiVinculos(tabela()->texto(kConta).trimmed());
  else m_gravou = true;
}

// ------------------------------------------------------------------ buttons

void TCadPContas::BtOkCadastroClick()
{
  // Lowered before the common steps, since PGravaAuditoria raises it during a save. After a
  // refused Ok it stays false and the links button remains usable.
  m_gravou = false;
  BtOkClick();
  if (m_gravou) m_btLancAvulso->setEnabled(false);
}

void TCadPContas::PDescartaVinculosInclusao()
{
  // Nothing to undo when the dialog changed no links or was not loaded with an account.
  if (!m_dialogo->alterado() || m_dialogo->contaCaixa().isEmpty()) return;
  try {
    TContaCaixaBO(conexao()).PExcluiVinculosSemConta(m_dialogo->contaCaixa());
  } catch (const EErro& e) {
    // A failure is shown but not passed on, so the user can still leave the inclusion. Database
    // errors are translated first; other errors already carry their own text.
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
  }
}

void TCadPContas::BtCancelarCadastroClick()
{
  // Done before the common cancel, which may end the operation and leave Opcao no longer answering
  // "I".
  if (Opcao() == u"I") PDescartaVinculosInclusao();
  BtCancelarClick();
}

void TCadPContas::BtCContLancAvulsoClick()
{
  const QString opcao = Opcao();
  const QString codigo = FContaDigitada();
  // An account said to exist must really be in the table; a typed but unregistered code is turned
  // away before the dialog opens.
  if (opcao == u"A" || opcao == u"C" || RegistroSelecionado()) {
    if (codigo.isEmpty() || !TContaCaixaBO(conexao()).FExiste(codigo)) {
      TMessageUtil::FInformacao(msgcontacaixa::kInformeContaValida);
      return;
    }
  } else if (opcao == u"I") {
    // The links of a new account may be chosen before it is saved.
    if (codigo.isEmpty()) {
      TMessageUtil::FInformacao(msgcontacaixa::kInformeContaValida);
      return;
    }
  } else {
    return;
  }
  // The dialog is reused, so both its Ok state and its account are set anew before each showing;
  // otherwise it would keep those of the previous one.
  m_dialogo->setOkHabilitado(m_okDialogo);
  m_dialogo->PCarrega(codigo);
  TExecutorModal::FExecuta(m_dialogo);
}

// ------------------------------------------------------------------ search grid and list

bool TCadPContas::eventFilter(QObject* alvo, QEvent* evento)
{
  // The typed search text builds up across key presses, so each opening of the grid starts from an
  // empty one.
  if (alvo == grade() && evento->type() == QEvent::Show) m_textoGrade.clear();
  if (alvo == grade() && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      // Moving, confirming, leaving or erasing ends the typed search; the next character begins a
      // new one. The key itself still gets its common handling.
      m_textoGrade.clear();
      return TFrmCadastro::eventFilter(alvo, evento);
    default:
      break;
    }
    const QString texto = tecla->text();
    // Combinations with Ctrl or Alt are left out so that shortcuts keep working while the grid has
    // the focus.
    if (!texto.isEmpty() && texto[0].isPrint() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // The nearest code at or after the typed text; the first row past the last.
      m_textoGrade += texto;
      // The text grows with each key: typing 0, 1 and 0 searches "0", then "01", then "010". The
      // grid is then moved to the table's row, and the key is consumed so that it is not handled
      // twice.
      tabela()->FindNearest(kConta, m_textoGrade);
      grade()->setRegistroAtual(tabela()->RecNo());
      return true;
    }
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

void TCadPContas::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  motor->PageWidth = config().larguraLista;
  // The titles and the page width are set before this call, which receives the engine; a false
  // answer ends the method with nothing printed.
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  const TCodigosControle& codigos = TPrintFast::ControlCodes();
  TConsulta q(tabela()->conexao());
  // Text order puts each account right before those under it, as in "01", "0102", "0102003", which
  // the layout of the list depends on.
  q.setSQL(QStringLiteral("SELECT CONTACX, DESCRICAO, DC FROM PCONTAS ORDER BY CONTACX"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString codigo = q.FieldByName(kConta).AsString().trimmed();
    // Level-1 and level-2 accounts stand out: an empty line before, the line in bold.
    if (codigo.size() > 6) {
      // Seven digits fill the mask, so this is a lowest-level account in normal type; shorter
      // codes such as "0102" take the other branch.
      motor->PrintText(codigos[BoldOff], TContaCaixaBO::FCodigoFormatado(codigo), 0, false);
    } else {
      motor->PrintText({}, QString(), 0, true);
      motor->PrintText(codigos[BoldOn], TContaCaixaBO::FCodigoFormatado(codigo), 0, false);
    }
    motor->PrintText({}, q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 28, false);
    motor->PrintText({}, q.FieldByName(QStringLiteral("DC")).AsString(), 70, true);
  }
  motor->NewPage();
  motor->EndDoc();
}
