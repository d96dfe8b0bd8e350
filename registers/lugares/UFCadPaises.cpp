/*
 * Runs the register window of the PAISES table, with its own OK button, deletion and printed list
 * in place of the base ones. BtOkPaisClick validates the fields, saves through TPaisBO and then
 * either goes back to consultation or starts the same option again, as RegistroSelecionado()
 * tells. PExclui ends with the same choice after a deletion. Both catch EErro as a refusal to
 * show, and refresh the table after a successful write before moving on.
 */
#include "registers/lugares/UFCadPaises.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/lugares/UPaisBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TConfigCadastro TFCadPaises::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCadPaises");
  c.legenda = QStringLiteral("Cadastro de Países");
  c.tabela = QStringLiteral("PAISES");
  c.camposChave = {QStringLiteral("CODPAIS")};
  // Taken from TPaisBO so that the window and the rules keep one key width.
  c.larguraChave = TPaisBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.chaveVideo = QStringLiteral("CADPAISES");
  c.msgTabelaVazia = msgpais::kTabelaVazia;
  c.msgChaveBranco = msgpais::kCodigoBranco;
  c.limpaChaveBranco = false;
  c.msgChaveInvalida = msgpais::kNaoCadastrado;
  c.msgChaveNaoCadastrada = msgpais::kNaoCadastrado;
  c.msgChaveJaCadastrada = msgpais::kJaCadastrado;
  c.msgDescricaoBranco = msgpais::kNomeBranco;
  c.msgConfirmaExclusao = msgpais::kConfirmaExclusao;
  c.gradeExclui = false;
  c.nomeGrade = QStringLiteral("GridPesquisa");
  c.gradeHabilitaOk = false;  // only Voltar leaves the open grid
  c.colunasGrade = {{QStringLiteral("CODPAIS"), QStringLiteral("Código"), 60},
                    {QStringLiteral("NOMEPAIS"), QStringLiteral("País"), 280}};
  c.nomeMotorLista = QStringLiteral("PFCadPaises");
  c.tituloLista = QStringLiteral("Relatorio de Paises");
  c.cabecalhoLista = QStringLiteral("Codigo,00;Pais,10");
  c.larguraLista = 90;
  return c;
}

TFCadPaises::TFCadPaises(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  auto* form = new QFormLayout(painelCampos());
  m_codigo = new QLineEdit(painelCampos());
  m_codigo->setObjectName(QStringLiteral("CodPais"));
  // The pattern also accepts an empty text, so the validator does not refuse a blank code. The
  // edit is its parent and deletes it.
  m_codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codigo));
  m_codigo->setToolTip(QStringLiteral("Ver tabela do banco central, no link "
                                      "https://www.bcb.gov.br"));
  form->addRow(QStringLiteral("Código do Banco Central"), m_codigo);
  m_descricao = new QLineEdit(painelCampos());
  m_descricao->setObjectName(QStringLiteral("Descricao"));
  m_descricao->setMaxLength(40);
  form->addRow(QStringLiteral("Descrição"), m_descricao);
  setCampoChave(m_codigo);
  setCampoDescricao(m_descricao, QStringLiteral("NOMEPAIS"));

  // Without this disconnect one click would run the base slot as well as the one below.
  disconnect(BtOk(), &QPushButton::clicked, this, &TFrmCadastro::BtOkClick);
  connect(BtOk(), &QPushButton::clicked, this, &TFCadPaises::BtOkPaisClick);
  PInicializa();
}

TFCadPaises::~TFCadPaises() = default;

void TFCadPaises::BtOkPaisClick()
{
  // With the grid open OK saves nothing; it returns to consultation if a row is current.
  if (grade()->isVisible()) {
    if (grade()->registroAtual() >= 0) Voltacons();
    return;
  }
  if (!FValidaTudo()) return;
  const TPais pais{FChaveDigitada(), m_descricao->text()};
  TPaisBO bo(tabela()->conexao());
  if (Opcao() == u"I") {
    try {
      bo.PInclui(pais);
    } catch (const EErro& e) {
      // Leaves before PCamposLimpa, so what was typed stays on screen to be corrected.
      TMessageUtil::FAlerta(e.mensagem());
      return;
    }
    PCamposLimpa();
    tabela()->Refresh();
    // Starts the inclusion again, ready for the next country.
    PExecutaOpcao();
  } else if (Opcao() == u"A") {
    try {
      bo.PAltera(pais);
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
      return;
    }
    PCamposLimpa();
    tabela()->Refresh();
    if (RegistroSelecionado()) {
      // After the reopening the current row is the first country in code order.
      tabela()->First();
      Voltacons();
      setStatus(QStringLiteral("Consulta"));
    } else {
      PExecutaOpcao();
    }
  } else if (Opcao() == u"E") {
    // Nothing is deleted in this branch; it only leaves or restarts the option. The deletion is in
    // PExclui.
    if (RegistroSelecionado()) {
      Voltacons();
      setStatus(QStringLiteral("Consulta"));
    } else {
      PExecutaOpcao();
    }
  }
}

void TFCadPaises::PExclui(bool daGrade)
{
  Q_UNUSED(daGrade);
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  // Copied before any Refresh, because the refusal path needs it to find the country again.
  const QString codigo = tabela()->texto(QStringLiteral("CODPAIS")).trimmed();
  if (!TMessageUtil::FConfirmacao(msgpais::kConfirmaExclusao)) {
    Voltacons();
    setStatus(QStringLiteral("Consulta"));
    return;
  }
  try {
    TPaisBO(tabela()->conexao()).PExclui(codigo);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    tabela()->Refresh();
    // Puts the cursor back on the refused country after the table was reopened.
    tabela()->Locate(QVariantList{codigo});
    return;
  }
  PCamposLimpa();
  tabela()->Refresh();
  // Tested after the Refresh, so IsEmpty() already reflects the deletion. When the last country is
  // gone there is no row to consult, and the selection is dropped and the option "E" restarted.
  if (RegistroSelecionado() && !tabela()->IsEmpty()) {
    Voltacons();
    setStatus(QStringLiteral("Consulta"));
  } else {
    setRegistroSelecionado(false);
    setOpcao(QStringLiteral("E"));
    PExecutaOpcao();
  }
}

// Sets the titles and width first, then lets the user configure the print; a false answer leaves
// before any row is read.
void TFCadPaises::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  motor->PageWidth = config().larguraLista;
  // The print settings of this list are kept under their own report key.
  if (!FConfiguraImpressao(motor, msgpais::kChaveImpressao)) return;
  // A query of its own, so printing does not move the current row of the window's table.
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("Select * From Paises Order By CodPais"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    // Positions 0 here and 10 below match "Codigo,00;Pais,10" in cabecalhoLista; change them
    // together.
    motor->PrintText({}, q.FieldByName(QStringLiteral("CODPAIS")).AsString().trimmed(), 0, false);
    motor->PrintText({}, q.FieldByName(QStringLiteral("NOMEPAIS")).AsString().trimmed(), 10, true);
  }
  motor->NewPage();
  motor->EndDoc();
}

// Swallows printable keys pressed on the grid, so typing a letter or digit there has no effect.
// Arrow keys carry no text, and Enter and Esc carry control characters, so these still reach the
// base filter.
bool TFCadPaises::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == grade() && evento->type() == QEvent::KeyPress) {
    const QString texto = static_cast<QKeyEvent*>(evento)->text();
    if (!texto.isEmpty() && texto[0].isPrint()) return true;
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}
