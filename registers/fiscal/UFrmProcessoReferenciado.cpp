/*
 * Maintains the referenced processes of one register type, judicial or administrative, chosen by
 * FTipo at construction. A search fills FResultado and the grid, a double click copies a row into
 * the fields and keeps its id, and the buttons then alter or delete it. FOperacao ("I", "A", "E"
 * or empty) tells Ok what to do and closing whether to ask. Saving runs the field checks, then
 * writes inside a TTransacao; success returns everything to PEstadoInicial.
 */
#include "registers/fiscal/UFrmProcessoReferenciado.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UTransacao.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/util/UDateUtil.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each 9 takes a digit, and the space after the semicolon fills the positions not typed yet.
const QString fpMascaraData = QStringLiteral("99/99/9999; ");
const QString fpFormatoData = QStringLiteral("dd/MM/yyyy");
const int fpTamanhoDescricao = 100;
const QString fpMsgEmUso =
  QStringLiteral("Existem documentos vinculados à este processo, não é possível realizar a exclusão.");

// An untouched field displays "  /  /    " rather than empty text, so blank means that no digit is
// there. A half-typed date is not blank.
bool fpDataEmBranco(const QLineEdit* e)
{
  for (const QChar c : e->displayText())
    if (c.isDigit()) return false;
  return true;
}

QString fpContador(int tamanho, int maximo) { return QStringLiteral("(%1/%2)").arg(tamanho).arg(maximo); }

QLineEdit* fpNovaData(QWidget* pai, const QString& nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setInputMask(fpMascaraData);
  e->setMaximumWidth(110);
  return e;
}

// A blank or incomplete date gives an invalid QDate, which callers must test before using it as a
// limit.
QDate fpDataDoCampo(const QLineEdit* e) { return QDate::fromString(e->displayText(), fpFormatoData); }

} // namespace

// FTipo is set first because montaTela and titulo choose by it. PEstadoInicial comes last, since
// it clears and disables widgets that montaTela creates.
TfrmProcessoReferenciado::TfrmProcessoReferenciado(QWidget* pai, const QString& tipo) : TFrmBasico(pai), FTipo(tipo)
{
  setObjectName(QStringLiteral("frmProcessoReferenciado"));
  montaTela();
  setWindowTitle(titulo());
  PEstadoInicial();
}

QString TfrmProcessoReferenciado::titulo() const
{
  return QStringLiteral("Processo Referenciado ") + (acaoJudicial() ? QStringLiteral("- Ação Judicial (Registro 1010)")
                                                                     : QStringLiteral("- Processo Administrativo (Registro 1020)"));
}

// Builds a text field with its own counter label and hands the label back through rotuloContador.
// The validator stops "|" from being typed, and also "$" and ">" when descricao is true. Both the
// validator and the counter connection belong to widgets, so they go away with them.
QLineEdit* TfrmProcessoReferenciado::novoTexto(QWidget* pai, const char* nome, int tamanho, QLabel** rotuloContador,
                                              bool descricao)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  e->setValidator(new QRegularExpressionValidator(
    QRegularExpression(descricao ? QStringLiteral("[^|$>]*") : QStringLiteral("[^|]*")), e));
  auto* c = new QLabel(fpContador(0, tamanho), pai);
  // Drops the three-letter prefix of the field name: "edtVara" gives "lblContVara".
  c->setObjectName(QStringLiteral("lblCont") + QString::fromLatin1(nome).mid(3));
  connect(e, &QLineEdit::textChanged, c, [c, tamanho](const QString& t) { c->setText(fpContador(int(t.size()), tamanho)); });
  *rotuloContador = c;
  return e;
}

// Creates the widgets of the type in use only. The section, court and description fields exist
// just for a judicial process, so code shared by both types must test those pointers before using
// them. Number, nature and date exist in both, under different object names.
void TfrmProcessoReferenciado::montaTela()
{
  auto* principal = new QVBoxLayout(this);
  auto* pagina = new QWidget(this);
  pagina->setObjectName(acaoJudicial() ? QStringLiteral("Registro1010") : QStringLiteral("Registro1020"));
  auto* layoutPagina = new QVBoxLayout(pagina);
  layoutPagina->setContentsMargins(0, 0, 0, 0);
  pgcRegistro = new QTabWidget(pagina);
  pgcRegistro->setObjectName(QStringLiteral("pgcRegistro"));
  layoutPagina->addWidget(pgcRegistro);
  principal->addWidget(pagina);

  // Maintenance.
  tsManutencao = new QWidget(pgcRegistro);
  tsManutencao->setObjectName(QStringLiteral("tsManutencao"));
  auto* form = new QFormLayout(tsManutencao);
  auto linhaComContador = [&](const QString& rotulo, QWidget* campo, QLabel* cont) {
    auto* linha = new QHBoxLayout;
    linha->addWidget(campo, 1);
    linha->addWidget(cont);
    form->addRow(rotulo, linha);
  };
  if (acaoJudicial()) {
    edtNumero = novoTexto(tsManutencao, "edtNumProcesso", 20, &lblContNumero);
    linhaComContador(QStringLiteral("Identificação do número do processo judicial"), edtNumero, lblContNumero);
    edtSecaoJud = novoTexto(tsManutencao, "edtSecaoJud", 100, &lblContSecaoJud);
    linhaComContador(QStringLiteral("Identificação da seção judiciária"), edtSecaoJud, lblContSecaoJud);
    edtVara = novoTexto(tsManutencao, "edtVara", 2, &lblContVara);
    linhaComContador(QStringLiteral("Identificação da vara"), edtVara, lblContVara);
    cbNatureza = new QComboBox(tsManutencao);
    cbNatureza->setObjectName(QStringLiteral("cbNatureza"));
    form->addRow(QStringLiteral("Indicador da natureza da ação judicial"), cbNatureza);
    edtData = fpNovaData(tsManutencao, QStringLiteral("DtProcesso"));
    form->addRow(QStringLiteral("Data da sentença/Decisão judicial"), edtData);
    mmoDescricaoResumida = new QPlainTextEdit(tsManutencao);
    mmoDescricaoResumida->setObjectName(QStringLiteral("mmoDescricaoResumida"));
    mmoDescricaoResumida->setTabChangesFocus(true);
    lblContDescricao = new QLabel(fpContador(0, fpTamanhoDescricao), tsManutencao);
    lblContDescricao->setObjectName(QStringLiteral("lblContDescricaoResumida"));
    linhaComContador(QStringLiteral("Descrição resumida dos efeitos tributários"), mmoDescricaoResumida, lblContDescricao);
    // The description refuses "|", "$" and ">" and keeps to its size, typed or pasted.
    connect(mmoDescricaoResumida, &QPlainTextEdit::textChanged, this, [this] {
      // setPlainText below emits textChanged again; without this flag the handler would enter
      // itself while it is still correcting the text.
      if (FAjustandoMemo) return;
      const QString texto = mmoDescricaoResumida->toPlainText();
      QString limpo = texto;
      limpo.remove(QLatin1Char('|')).remove(QLatin1Char('$')).remove(QLatin1Char('>'));
      limpo.truncate(fpTamanhoDescricao);
      if (limpo != texto) {
        FAjustandoMemo = true;
        QTextCursor cursor = mmoDescricaoResumida->textCursor();
        // setPlainText puts the cursor at the start, so its position is kept and capped by the new
        // length. Pasting 120 valid characters into an empty field leaves the cursor at 120, and
        // min(120, 100) puts it back at 100.
        const int posicao = std::min(cursor.position(), int(limpo.size()));
        mmoDescricaoResumida->setPlainText(limpo);
        cursor = mmoDescricaoResumida->textCursor();
        cursor.setPosition(posicao);
        mmoDescricaoResumida->setTextCursor(cursor);
        FAjustandoMemo = false;
      }
      // Counts the cleaned text, so the label agrees with what the field holds after the
      // correction.
      lblContDescricao->setText(fpContador(int(limpo.size()), fpTamanhoDescricao));
    });
  } else {
    edtNumero = novoTexto(tsManutencao, "edtProcessoAdministrativo", 20, &lblContNumero);
    linhaComContador(QStringLiteral("Identificação do Processo Administrativo/Decisão Administrativa"), edtNumero,
                     lblContNumero);
    cbNatureza = new QComboBox(tsManutencao);
    cbNatureza->setObjectName(QStringLiteral("cbNatureza1020"));
    form->addRow(QStringLiteral("Indicador da Natureza da Ação"), cbNatureza);
    edtData = fpNovaData(tsManutencao, QStringLiteral("data1020"));
    form->addRow(QStringLiteral("Data da Sentença/Decisão Judicial"), edtData);
  }
  // Filling an empty combo box selects its first item. The PEstadoInicial that follows sets the
  // index to -1, so that a nature has to be chosen.
  cbNatureza->addItems(FNaturezasProcesso(FTipo));
  pgcRegistro->addTab(tsManutencao, QStringLiteral("Manutenção"));

  // Consultation.
  tsConsulta = new QWidget(pgcRegistro);
  tsConsulta->setObjectName(QStringLiteral("tsConsulta"));
  auto* layoutConsulta = new QVBoxLayout(tsConsulta);
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(new QLabel(QStringLiteral("Período"), tsConsulta));
  edtDataIni = fpNovaData(tsConsulta, QStringLiteral("edtDataIni") + FTipo);
  periodo->addWidget(edtDataIni);
  periodo->addWidget(new QLabel(QStringLiteral("a"), tsConsulta));
  edtDataFim = fpNovaData(tsConsulta, QStringLiteral("edtDataFim") + FTipo);
  periodo->addWidget(edtDataFim);
  btnBusca = new QPushButton(QStringLiteral("&Filtrar"), tsConsulta);
  btnBusca->setObjectName(QStringLiteral("btnBusca") + FTipo);
  periodo->addWidget(btnBusca);
  periodo->addStretch(1);
  layoutConsulta->addLayout(periodo);
  grade = new QTableWidget(tsConsulta);
  grade->setObjectName(acaoJudicial() ? QStringLiteral("dbgRegistro1010") : QStringLiteral("dbDados1020"));
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->verticalHeader()->hide();
  const QStringList colunas = acaoJudicial()
                                ? QStringList{QStringLiteral("Número do Processo"), QStringLiteral("Seção Judiciária"),
                                              QStringLiteral("Vara"), QStringLiteral("Natureza da Ação Judicial"),
                                              QStringLiteral("Descrição Resumida"), QStringLiteral("Data")}
                                : QStringList{QStringLiteral("Processo Administrativo"), QStringLiteral("Natureza  da  Ação"),
                                              QStringLiteral("Data")};
  grade->setColumnCount(int(colunas.size()));
  grade->setHorizontalHeaderLabels(colunas);
  layoutConsulta->addWidget(grade, 1);
  pgcRegistro->addTab(tsConsulta, QStringLiteral("Consulta"));
  connect(btnBusca, &QPushButton::clicked, this, [this] { btnBuscaClick(); });
  connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { gradeDblClick(linha); });

  // Buttons and status.
  auto* botoes = new QHBoxLayout;
  // Makes one button that calls the given member function. The inner lambda copies the member
  // pointer, because it runs long after this local function has ended.
  auto botao = [&](const char* nome, const QString& texto, void (TfrmProcessoReferenciado::*acao)()) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Keeps a dialog from pressing a button when Enter is typed in a field, where FTeclaEnter
    // checks the field first.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    botoes->addWidget(b);
    return b;
  };
  btnIncluir = botao("btnIncluir", QStringLiteral("&Inclusão"), &TfrmProcessoReferenciado::btnIncluirClick);
  btnAlteracao = botao("btnAlteracao", QStringLiteral("&Alteração"), &TfrmProcessoReferenciado::btnAlteracaoClick);
  btnExclusao = botao("btnExclusao", QStringLiteral("&Exclusão"), &TfrmProcessoReferenciado::btnExclusaoClick);
  btnOk = botao("btnOk", QStringLiteral("&Ok"), &TfrmProcessoReferenciado::btnOkClick);
  btnLimpar = botao("btnLimpar", QStringLiteral("&Limpar"), &TfrmProcessoReferenciado::btnLimparClick);
  btnCancelar = botao("btnCancelar", QStringLiteral("&Cancelar"), &TfrmProcessoReferenciado::btnCancelarClick);
  btnSair = botao("btnSair", QStringLiteral("&Sair"), &TfrmProcessoReferenciado::btnSairClick);
  principal->addLayout(botoes);
  stbStatus = new QStatusBar(this);
  stbStatus->setObjectName(QStringLiteral("stbStatus"));
  stbStatus->setSizeGripEnabled(false);
  lblOperacao = new QLabel(stbStatus);
  lblOperacao->setObjectName(QStringLiteral("lblOperacao"));
  lblOperacao->setMinimumWidth(120);
  stbStatus->addWidget(lblOperacao);
  principal->addWidget(stbStatus);
}

QString TfrmProcessoReferenciado::textoStatus() const { return lblOperacao->text(); }

void TfrmProcessoReferenciado::paintEvent(QPaintEvent* evento)
{
  // The comparison avoids setting the title again on each repaint when nothing has changed it.
  if (windowTitle() != titulo()) setWindowTitle(titulo());
  TFrmBasico::paintEvent(evento);
}

bool TfrmProcessoReferenciado::eventFilter(QObject* alvo, QEvent* evento)
{
  // Entering the nature list with nothing, or its first item, chosen drops it down.
  if (alvo == cbNatureza && evento->type() == QEvent::FocusIn && cbNatureza->currentIndex() <= 0 && cbNatureza->isEnabled())
    QTimer::singleShot(0, cbNatureza, [c = cbNatureza] {
      if (c->hasFocus()) c->showPopup();
    });
  return TFrmBasico::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------------------
// States

void TfrmProcessoReferenciado::PEstadoInicial()
{
  FOperacao.clear();
  FIdSelecionado = 0;
  PLimpaCampos();
  PHabilitaCampos(false);
  PStatus({});
  PBotoes(true, false, false, false, false, false);
  pgcRegistro->setCurrentWidget(tsManutencao);
  FResultado.reset();
  grade->setRowCount(0);
}

void TfrmProcessoReferenciado::PLimpaCampos()
{
  edtNumero->clear();
  if (edtSecaoJud) edtSecaoJud->clear();
  if (edtVara) edtVara->clear();
  cbNatureza->setCurrentIndex(-1);
  edtData->clear();
  if (mmoDescricaoResumida) mmoDescricaoResumida->clear();
}

// The initializer list holds null for the fields that an administrative process does not have,
// hence the test in the loop.
void TfrmProcessoReferenciado::PHabilitaCampos(bool habilitar)
{
  for (QWidget* w : std::initializer_list<QWidget*>{edtNumero, edtSecaoJud, edtVara, cbNatureza, edtData,
                                                    mmoDescricaoResumida})
    if (w) w->setEnabled(habilitar);
}

// Sets all six operation buttons at once, so each state names the complete set. Sair is not among
// them and stays available.
void TfrmProcessoReferenciado::PBotoes(bool inclusao, bool alteracao, bool exclusao, bool ok, bool limpar, bool cancelar)
{
  btnIncluir->setEnabled(inclusao);
  btnAlteracao->setEnabled(alteracao);
  btnExclusao->setEnabled(exclusao);
  btnOk->setEnabled(ok);
  btnLimpar->setEnabled(limpar);
  btnCancelar->setEnabled(cancelar);
}

void TfrmProcessoReferenciado::PStatus(const QString& texto) { lblOperacao->setText(texto); }

QWidget* TfrmProcessoReferenciado::primeiroCampo() const { return edtNumero; }

// ---------------------------------------------------------------------------
// Operations

void TfrmProcessoReferenciado::btnIncluirClick()
{
  if (!btnIncluir->isEnabled()) return;
  FOperacao = QStringLiteral("I");
  FIdSelecionado = 0;
  PBotoes(false, false, false, true, true, true);
  pgcRegistro->setCurrentWidget(tsManutencao);
  PLimpaCampos();
  PHabilitaCampos(true);
  PStatus(QStringLiteral("Inclusão"));
  TMessageUtil::PFoco(primeiroCampo());
}

// Keeps the values and the id that gradeDblClick loaded; that method is the only one that enables
// this button, so a row has been chosen by then.
void TfrmProcessoReferenciado::btnAlteracaoClick()
{
  if (!btnAlteracao->isEnabled()) return;
  FOperacao = QStringLiteral("A");
  PBotoes(false, false, false, true, true, true);
  pgcRegistro->setCurrentWidget(tsManutencao);
  PHabilitaCampos(true);
  PStatus(QStringLiteral("Alteração"));
  TMessageUtil::PFoco(primeiroCampo());
}

void TfrmProcessoReferenciado::btnExclusaoClick()
{
  if (!btnExclusao->isEnabled()) return;
  FOperacao = QStringLiteral("E");
  PStatus(QStringLiteral("Exclusão"));
  // Answering no to the question leaves the operation at "E" with Ok enabled, so Ok can ask again.
  // A process in use instead returns the form to its resting state inside FExcluiProcesso.
  btnOk->setEnabled(true);
  try {
    if (FExcluiProcesso()) {
      TMessageUtil::FInformacao(QStringLiteral("Dados excluídos com sucesso!"));
      PEstadoInicial();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
  }
}

void TfrmProcessoReferenciado::btnOkClick()
{
  if (!btnOk->isEnabled()) return;
  try {
    if (FOperacao == QLatin1String("E")) {
      if (FExcluiProcesso()) {
        TMessageUtil::FInformacao(QStringLiteral("Dados excluídos com sucesso!"));
        PEstadoInicial();
      }
      return;
    }
    // The checks come before any write. When either step refuses or throws, PEstadoInicial is not
    // reached and the form remains in its operation, so the user can correct it and press Ok
    // again.
    if (!FValidaDados() || !FGravaDados()) return;
    TMessageUtil::FInformacao(QStringLiteral("Dados gravados com sucesso!"));
    PEstadoInicial();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
  }
}

// Empties the fields but keeps the operation and the chosen id, so an alteration still writes to
// the same row.
void TfrmProcessoReferenciado::btnLimparClick()
{
  if (!btnLimpar->isEnabled()) return;
  PLimpaCampos();
  TMessageUtil::PFoco(primeiroCampo());
}

// Only an inclusion or an alteration can lose typed data; any other state is left without a
// question.
bool TfrmProcessoReferenciado::FConfirmaAbandono()
{
  if (FOperacao != QLatin1String("I") && FOperacao != QLatin1String("A")) return true;
  return TMessageUtil::FConfirmacao(QStringLiteral("Deseja realmente abortar esta operação?"), true);
}

void TfrmProcessoReferenciado::btnCancelarClick()
{
  if (!btnCancelar->isEnabled()) return;
  if (!FConfirmaAbandono()) return;
  PEstadoInicial();
}

// close() leads to closeEvent, so the question about abandoning is asked there and only once.
void TfrmProcessoReferenciado::btnSairClick() { close(); }

void TfrmProcessoReferenciado::closeEvent(QCloseEvent* evento)
{
  if (!FConfirmaAbandono()) {
    evento->ignore();
    return;
  }
  // Once leaving is accepted, the operation is cleared so that another close event does not repeat
  // the question.
  FOperacao.clear();
  TFrmBasico::closeEvent(evento);
}

// The keys press the button itself, so they follow the same path as the mouse and do nothing while
// the button is disabled.
bool TfrmProcessoReferenciado::FTeclaF2()
{
  if (!btnIncluir->isEnabled()) return false;
  btnIncluir->click();
  return true;
}

bool TfrmProcessoReferenciado::FTeclaF3()
{
  if (!btnAlteracao->isEnabled()) return false;
  btnAlteracao->click();
  return true;
}

bool TfrmProcessoReferenciado::FTeclaF4()
{
  if (!btnExclusao->isEnabled()) return false;
  btnExclusao->click();
  return true;
}

bool TfrmProcessoReferenciado::FTeclaEsc()
{
  // The first Esc abandons the operation or the loaded row; with nothing left to cancel, Esc
  // closes the window.
  if (btnCancelar->isEnabled()) btnCancelar->click();
  else btnSair->click();
  return true;
}

bool TfrmProcessoReferenciado::FTeclaEnter()
{
  // A refused field ends the key here with true, so the base handling of Enter does not run.
  if (!FValidaCampo(focusWidget())) return true;
  return TFrmBasico::FTeclaEnter();
}

// ---------------------------------------------------------------------------
// Checks

bool TfrmProcessoReferenciado::FCampoVazio(QWidget* campo, const QString& mensagem)
{
  bool vazio = false;
  if (auto* e = qobject_cast<QLineEdit*>(campo)) vazio = e->text().trimmed().isEmpty();
  else if (auto* m = qobject_cast<QPlainTextEdit*>(campo)) vazio = m->toPlainText().trimmed().isEmpty();
  else if (auto* c = qobject_cast<QComboBox*>(campo)) vazio = c->currentIndex() < 0;
  if (vazio) TMessageUtil::FAlerta(mensagem, campo);
  return vazio;
}

bool TfrmProcessoReferenciado::FValidaCampo(QWidget* campo)
{
  // Also keeps a null widget from matching edtSecaoJud or edtVara, which are null in the
  // administrative form.
  if (!campo) return true;
  // The period fields are tested before the enabled test, since they belong to the search and do
  // not depend on an operation. They may also be filled in by their checks.
  if (campo == edtDataIni) return FValidaDataIni();
  if (campo == edtDataFim) return FValidaDataFim();
  if (!campo->isEnabled()) return true;
  if (campo == edtNumero)
    return !FCampoVazio(edtNumero, QStringLiteral("Informe a identificação do número do processo da ação judicial."));
  if (campo == edtSecaoJud)
    return !FCampoVazio(edtSecaoJud, QStringLiteral("Informe a identificação da seção judiciária da ação judicial."));
  if (campo == edtVara) return !FCampoVazio(edtVara, QStringLiteral("Informe a identificação da vara da ação judicial."));
  if (campo == cbNatureza)
    return !FCampoVazio(cbNatureza, QStringLiteral("Informe o indicador da natureza da ação judicial."));
  if (campo == edtData) return FValidaDataProcesso();
  // The description has no check of its own on Enter; FValidaDados requires it when Ok is pressed.
  return true;
}

// Runs the checks in the order of the fields on the screen and stops at the first refusal, so the
// user sees one message at a time.
bool TfrmProcessoReferenciado::FValidaDados()
{
  if (!FValidaCampo(edtNumero)) return false;
  if (acaoJudicial()) {
    if (!FValidaCampo(edtSecaoJud) || !FValidaCampo(edtVara) || !FValidaCampo(cbNatureza)) return false;
    if (!FValidaDataProcesso()) return false;
    if (FCampoVazio(mmoDescricaoResumida,
                    QStringLiteral("Informe a descrição resumida dos efeitos tributários para a ação judicial.")))
      return false;
    return true;
  }
  return FValidaCampo(cbNatureza) && FValidaDataProcesso();
}

// Writes the completed date back into the field before checking it, so that what is checked is
// also what gets saved. A blank field is passed on as it is displayed, leaving FValidaData to
// accept or refuse it.
bool TfrmProcessoReferenciado::FValidaDataProcesso()
{
  try {
    QString texto = edtData->displayText();
    if (!fpDataEmBranco(edtData)) {
      const QString completa = TDateUtil::FCompletaData(texto);
      if (completa.isEmpty()) throw EErro(QStringLiteral("Data de operação inválida."));
      edtData->setText(completa);
      texto = completa;
    }
    TDateUtil::FValidaData(texto, QStringLiteral("Data de operação"));
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    edtData->clear();
    TMessageUtil::PFoco(edtData);
    return false;
  }
}

bool TfrmProcessoReferenciado::FValidaDataIni()
{
  try {
    if (fpDataEmBranco(edtDataIni)) {
      const QDate hoje = QDate::currentDate();
      // A blank start becomes the first day of the current month: on 15/03/2024 it is filled with
      // 01/03/2024.
      edtDataIni->setText(QDate(hoje.year(), hoje.month(), 1).toString(fpFormatoData));
    } else {
      const QString completa = TDateUtil::FCompletaData(edtDataIni->displayText());
      if (completa.isEmpty()) throw EErro(QStringLiteral("Data inicial inválida."));
      edtDataIni->setText(completa);
      TDateUtil::FValidaData(completa, QStringLiteral("Data inicial"));
    }
    // The two ends are compared only when the other one has something typed, so the start can be
    // entered first.
    if (!fpDataEmBranco(edtDataFim))
      TDateUtil::FValidaPeriodo(edtDataIni->displayText(), edtDataFim->displayText(), QStringLiteral("Data inicial"),
                                QStringLiteral("Data final"), QStringLiteral("Ini"), true);
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    // The message text tells which end is at fault: one containing "final inválida" clears the end
    // date, any other the start. Changing the wording of those messages changes which field is
    // cleared.
    QLineEdit* alvo = e.mensagem().contains(QStringLiteral("final inválida")) ? edtDataFim : edtDataIni;
    alvo->clear();
    TMessageUtil::PFoco(alvo);
    return false;
  }
}

bool TfrmProcessoReferenciado::FValidaDataFim()
{
  try {
    if (fpDataEmBranco(edtDataFim)) {
      const QDate hoje = QDate::currentDate();
      // A blank end becomes the last day of the current month, so February 2024 gives 29/02/2024.
      edtDataFim->setText(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString(fpFormatoData));
    } else {
      const QString completa = TDateUtil::FCompletaData(edtDataFim->displayText());
      if (completa.isEmpty()) throw EErro(QStringLiteral("Data final inválida."));
      edtDataFim->setText(completa);
      TDateUtil::FValidaData(completa, QStringLiteral("Data final"));
    }
    if (!fpDataEmBranco(edtDataIni))
      TDateUtil::FValidaPeriodo(edtDataIni->displayText(), edtDataFim->displayText(), QStringLiteral("Data inicial"),
                                QStringLiteral("Data final"), QStringLiteral("Fim"), true);
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    QLineEdit* alvo = fpDataEmBranco(edtDataIni) && !fpDataEmBranco(edtDataFim) ? edtDataIni : edtDataFim;
    alvo->clear();
    TMessageUtil::PFoco(alvo);
    return false;
  }
}

// ---------------------------------------------------------------------------
// Consultation

void TfrmProcessoReferenciado::btnBuscaClick()
{
  if (!fpDataEmBranco(edtDataIni) && !fpDataEmBranco(edtDataFim)) {
    // Both sides of the period are checked before the list is read.
    const bool valido = acaoJudicial() ? FValidaDataFim() && FValidaDataIni() : FValidaDataIni() && FValidaDataFim();
    if (!valido) return;
  }
  try {
    FPesquisar();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
  }
}

// Reads the processes of this type, limited to the period when both dates are valid, and fills the
// grid in id order. FResultado stays alive afterwards because gradeDblClick takes the chosen
// process from it.
void TfrmProcessoReferenciado::FPesquisar()
{
  QString condicao = QStringLiteral("WHERE PROCESSOREFERENCIADO.NUM_REG = :NUM_REG");
  TValoresParametros valores{{QStringLiteral("NUM_REG"), FTipo}};
  const QDate inicio = fpDataDoCampo(edtDataIni);
  const QDate fim = fpDataDoCampo(edtDataFim);
  if (!fpDataEmBranco(edtDataIni) && !fpDataEmBranco(edtDataFim) && inicio.isValid() && fim.isValid()) {
    condicao += QStringLiteral(" AND PROCESSOREFERENCIADO.DATA BETWEEN :DATAINI AND :DATAFIM");
    valores.append({QStringLiteral("DATAINI"), QDateTime(inicio, QTime(0, 0))});
    // The end limit is the last second of the day, so for 01/03/2024 to 31/03/2024 a process dated
    // 31/03 at 14:00 is still included.
    valores.append({QStringLiteral("DATAFIM"), QDateTime(fim, QTime(23, 59, 59))});
  }
  condicao += QStringLiteral(" ORDER BY PROCESSOREFERENCIADO.ID");
  TProcessoreferenciadoDAO dao(TConexao::get()->getConexao());
  FResultado = dao.Listar(condicao, valores);
  // Emptied before the result is looked at, so a search without rows does not leave the previous
  // ones on the screen. The table owns its items and deletes them here.
  grade->setRowCount(0);
  if (!FResultado) {
    TMessageUtil::FInformacao(QStringLiteral("Registro não encontrado."));
    edtDataIni->clear();
    edtDataFim->clear();
    TMessageUtil::PFoco(edtDataIni);
    return;
  }
  grade->setRowCount(FResultado->Count());
  for (int i = 0; i < FResultado->Count(); ++i) {
    const TProcessoreferenciado* p = FResultado->GetItem(i);
    const QString data = p->GetData().date().toString(fpFormatoData);
    const QStringList valoresLinha =
      acaoJudicial() ? QStringList{p->GetNum_proc(), p->GetSec_jud(), p->GetVara(),
                                   FDescricaoNatureza(FTipo, p->GetInd_nat_acao()), p->GetDesc_dec_jud(), data}
                     : QStringList{p->GetNum_proc(), FDescricaoNatureza(FTipo, p->GetInd_nat_acao()), data};
    // Row i of the grid is item i of FResultado, which gradeDblClick relies on; sorting the grid
    // by itself would break that link.
    for (int c = 0; c < valoresLinha.size(); ++c) grade->setItem(i, c, new QTableWidgetItem(valoresLinha[c]));
  }
  grade->selectRow(0);
}

// Loads the chosen row for viewing: Alteração, Exclusão and Cancelar become available, while Ok
// stays off until one of the operations starts. The id kept here is the one that the alteration
// and the deletion use.
void TfrmProcessoReferenciado::gradeDblClick(int linha)
{
  // Guards against a row index with no item behind it, as after the list has been dropped.
  if (!FResultado || linha < 0 || linha >= FResultado->Count()) return;
  const TProcessoreferenciado* p = FResultado->GetItem(linha);
  FIdSelecionado = p->GetId();
  edtNumero->setText(p->GetNum_proc());
  if (edtSecaoJud) edtSecaoJud->setText(p->GetSec_jud());
  if (edtVara) edtVara->setText(p->GetVara());
  if (mmoDescricaoResumida) mmoDescricaoResumida->setPlainText(p->GetDesc_dec_jud());
  cbNatureza->setCurrentIndex(FIndiceNatureza(FTipo, p->GetInd_nat_acao()));
  edtData->setText(p->GetData().date().toString(fpFormatoData));
  pgcRegistro->setCurrentWidget(tsManutencao);
  PBotoes(false, true, true, false, false, true);
  PStatus(QStringLiteral("Consulta"));
}

// ---------------------------------------------------------------------------
// Saving

TProcessoreferenciado TfrmProcessoReferenciado::FProcessoDaTela() const
{
  TProcessoreferenciado p;
  p.SetNum_reg(FTipo);
  p.SetNum_proc(edtNumero->text().trimmed());
  if (acaoJudicial()) {
    p.SetSec_jud(edtSecaoJud->text().trimmed());
    p.SetVara(edtVara->text().trimmed());
    p.SetDesc_dec_jud(mmoDescricaoResumida->toPlainText().trimmed());
  }
  // The code is read from the first three characters of the item text: an item starting with "01 -
  // " would give "01". The texts of FNaturezasProcesso must therefore begin with the code.
  p.SetInd_nat_acao(cbNatureza->currentText().left(3).trimmed());
  p.SetData(QDateTime(fpDataDoCampo(edtData), QTime(0, 0)));
  return p;
}

bool TfrmProcessoReferenciado::FGravaDados()
{
  if (FOperacao.isEmpty()) return false;
  if (FOperacao == QLatin1String("E")) return FExcluiProcesso();
  TProcessoreferenciado processo = FProcessoDaTela();
  TTransacao transacao;
  TProcessoreferenciadoDAO dao(TConexao::get()->getConexao());
  if (FOperacao == QLatin1String("A")) {
    processo.SetId(FIdSelecionado);
    dao.Alterar(processo);
  } else {
    // The search runs after the transaction has begun, together with the insertion that depends on
    // it.
    if (dao.BuscarDuplicado(FTipo, processo.GetNum_proc())) {
      // Ended before the warning, so the transaction is not held open while the message waits for
      // the user.
      transacao.cancelar();
      TMessageUtil::FAlerta(QStringLiteral("Processo ") + processo.GetNum_proc() + QStringLiteral(" já está cadastrado!") +
                            QStringLiteral("\r") +
                            QStringLiteral("Informe um novo número de processo ou altere o cadastro."));
      edtNumero->clear();
      TMessageUtil::PFoco(edtNumero);
      return false;
    }
    processo.SetId(0);
    dao.Inserir(processo);
  }
  // Reached only when the write did not throw, so a failure is never confirmed; the EErro goes up
  // to btnOkClick, which shows it.
  transacao.confirmar();
  return true;
}

// Returns true only after a confirmed deletion. A process in use resets the form, while a refused
// question leaves the row loaded.
bool TfrmProcessoReferenciado::FExcluiProcesso()
{
  TProcessoreferenciadoDAO dao(TConexao::get()->getConexao());
  if (dao.EmUso(FIdSelecionado)) {
    TMessageUtil::FAlerta(fpMsgEmUso);
    PEstadoInicial();
    return false;
  }
  // Asked before the transaction starts, so none stays open while the user decides.
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja excluir o processo selecionado?"))) return false;
  // Read again inside the deletion: a document may have taken the process
  // while the question was open.
  TTransacao transacao;
  if (dao.EmUso(FIdSelecionado)) {
    transacao.cancelar();
    TMessageUtil::FAlerta(fpMsgEmUso);
    PEstadoInicial();
    return false;
  }
  dao.Excluir(FTipo, FIdSelecionado);
  transacao.confirmar();
  return true;
}
