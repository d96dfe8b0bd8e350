/*
 * Lets the user choose a bank and then either a return file or a service query, and runs the
 * return through TRetornoArquivoBO. The bank code drives the window: each change of it picks the
 * filter page and, for a bank with a service, refills the branches and accounts. BtConvClick
 * validates, locks the buttons, runs and unlocks them, while the callbacks it installs show
 * messages, progress and the final report. m_liberado, settled in the constructor, decides whether
 * a run may start, and m_emAndamento and m_relatorioEmAndamento hold the window open.
 */
#include "receivables/bankreturnwindow/UFProcRet.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/bankreturn/URetornoArquivo.h"
#include "receivables/bankreturnwindow/UFConfigProcRet.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPrIni = QStringLiteral("Vandrimo.ini");
const QString kPrChaveCaminho = QStringLiteral("FProcRet/CaminhoArquivoRetorno");

QPushButton* prBotao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  if (!dica.isEmpty()) b->setToolTip(dica);
  return b;
}

QLineEdit* prEdit(QWidget* pai, const char* nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

} // namespace

std::function<void(TProcessaRetornoBO&, QWidget*)>& TFProcRet::relatorioFinal()
{
  // One function shared by all windows, returned by reference so that assigning to the result
  // installs the report. It starts empty, and BtConvClick tests it before the call.
  static std::function<void(TProcessaRetornoBO&, QWidget*)> f;
  return f;
}

std::function<void(QWidget*)>& TFProcRet::relatorioTarifas()
{
  static std::function<void(QWidget*)> f;
  return f;
}

TFProcRet::TFProcRet(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Processa Arquivo de Retorno"));
  // The widgets must exist before the queries below fill them.
  montaTela();

  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT OPLIQDOCREC, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO FROM PARAREC"));
  q.Open();
  const QString op = lqCampo(q, "OPLIQDOCREC");
  const QString cobranca = lqCampo(q, "FORMAPGTOCOBBAN"), cartorio = lqCampo(q, "FORMAPGTOCARTORIO");
  edtCodTipoOp->setText(op);
  // The description of the operation as the branch's accounting integration has it.
  q.setSQL(QStringLiteral("SELECT C.CODOPER, C.DESCRICAO, I.FORM FROM INTCONTABILC I JOIN CDOPERC C ON C.CODOPER = "
                          "I.CODOPER WHERE I.CODOPER = :PCodTipoOperacao AND I.CODEMPRESA = :PCodEmpresa"));
  // The code is padded to three characters for the search only: "7" is looked up as "007", while
  // the field shows it as stored.
  q.ParamByName(QStringLiteral("PCodTipoOperacao")).setAsString(op.rightJustified(3, QLatin1Char('0')));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
  q.Open();
  edtDescTipoOp->setText(lqCampo(q, "DESCRICAO"));

  QStringList marcas;
  // One parameter for each bank supported, so three banks give "IN (:B0, :B1, :B2)"; the loop
  // after the SQL binds them by the same index.
  for (int i = 0; i < FBancosRetorno().size(); ++i) marcas << QStringLiteral(":B%1").arg(i);
  q.setSQL(QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS WHERE CODBANCO IN (%1) ORDER BY NOMEBANCO")
             .arg(marcas.join(QStringLiteral(", "))));
  for (int i = 0; i < FBancosRetorno().size(); ++i)
    q.ParamByName(QStringLiteral("B%1").arg(i)).setAsString(FBancosRetorno().at(i));
  // The blank item must stay first: PAjustaFiltros takes only an index above 0 as a real bank.
  MostraBanco->addItem(QString(), QString());
  for (q.Open(); !q.Eof(); q.Next()) MostraBanco->addItem(lqCampo(q, "NOMEBANCO"), lqCampo(q, "CODBANCO"));

  // Read once for the branch in use; the two combos are later filled from this list without
  // another query.
  m_agenciasContas = FAgenciasContasServico(conexao(), EmpresaAtual);

  // With no default operation the window still opens, but m_liberado keeps BtConv disabled. The
  // return also skips the payment form checks and the loading of the saved path.
  if (op.isEmpty()) {
    m_liberado = false;
    TMessageUtil::FAlerta(QString::fromUtf8("As Liquidações não poderão ser realizadas pois o Tipo de Operação "
                                            "padrão para liquidação está em branco.\rPara configurar utilize o menu "
                                            "\"Cadastro -> Parâmetro -> Locais\"."));
    return;
  }
  QStringList avisos;
  // A blank form counts as missing whatever the query finds. The lambda reuses q, so nothing read
  // from an earlier query may be needed after it.
  const auto formaExiste = [&](const QString& forma) {
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM FORPGTO WHERE CODFORMA = :CodForma"));
    q.ParamByName(QStringLiteral("CodForma")).setAsString(forma);
    q.Open();
    return !forma.isEmpty() && q.Fields(0).AsInteger() > 0;
  };
  // These two gaps are warnings, not refusals: both are gathered and put in one question, so the
  // user answers once.
  if (!formaExiste(cobranca))
    avisos << QString::fromUtf8("- As Liquidações não integrarão com o Bancos, porque o \"Tipo de Lançamento dos "
                                "Recebimentos\" não foi informado na \"Forma de Pagamento\" escolhida.");
  if (!formaExiste(cartorio))
    avisos << QString::fromUtf8("- A forma de liquidação em cartório não foi informada nos parâmetros.\n"
                                "  As liquidações em cartório serão baixadas pela forma de cobrança bancária.");
  const auto continua = [](const QString& pergunta) {
    TApresentadorMensagem* a = TMessageUtil::apresentador();
    // With no presenter installed there is nobody to ask, and the answer is taken as yes.
    return a ? a->confirmar(QString::fromUtf8("Atenção"), pergunta, false) : true;
  };
  if (!avisos.isEmpty() &&
      !continua(avisos.join(QLatin1Char('\n')) + QStringLiteral("\n\n  Continuar o processamento?"))) {
    // Declining leaves the window open with the run blocked, as for the missing operation.
    m_liberado = false;
    return;
  }
  PCarregaCaminhoArquivo();
}

TFProcRet::~TFProcRet() = default;

void TFProcRet::montaTela()
{
  edtCodTipoOp = prEdit(this, "edtCodTipoOp");
  edtDescTipoOp = prEdit(this, "edtDescTipoOp");
  for (QLineEdit* e : {edtCodTipoOp, edtDescTipoOp}) {
    e->setReadOnly(true);
    e->setEnabled(false);
  }
  CodBanco = prEdit(this, "CodBanco");
  CodBanco->setMaxLength(4);
  MostraBanco = new QComboBox(this);
  MostraBanco->setObjectName(QStringLiteral("MostraBanco"));

  pgcFiltros = new QStackedWidget(this);
  pgcFiltros->setObjectName(QStringLiteral("pgcFiltros"));
  // The pages are created without a parent; pgcFiltros takes ownership of them when they are
  // added.
  auto* tsArquivos = new QWidget;
  tsArquivos->setObjectName(QStringLiteral("tsArquivos"));
  Arquivo = prEdit(tsArquivos, "Arquivo");
  Arquivo->setText(QStringLiteral("*.*"));
  BtProcurar = prBotao(tsArquivos, "BtProcurar", QStringLiteral("..."), QStringLiteral("Procurar Arquivo de Retorno"));
  auto* la = new QHBoxLayout(tsArquivos);
  la->addWidget(new QLabel(QStringLiteral("Arquivo"), tsArquivos));
  la->addWidget(Arquivo, 1);
  la->addWidget(BtProcurar);
  auto* tsAPI = new QWidget;
  tsAPI->setObjectName(QStringLiteral("tsAPI"));
  cmbAgencia = new QComboBox(tsAPI);
  cmbAgencia->setObjectName(QStringLiteral("cmbAgencia"));
  cmbConta = new QComboBox(tsAPI);
  cmbConta->setObjectName(QStringLiteral("cmbConta"));
  edtDataIni = new QDateEdit(QDate::currentDate(), tsAPI);
  edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
  edtDataFim = new QDateEdit(QDate::currentDate(), tsAPI);
  edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
  for (QDateEdit* d : {edtDataIni, edtDataFim}) d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  auto* lapi = new QFormLayout(tsAPI);
  lapi->addRow(QString::fromUtf8("Agência"), cmbAgencia);
  lapi->addRow(QStringLiteral("Conta"), cmbConta);
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(edtDataIni);
  periodo->addWidget(new QLabel(QStringLiteral("a"), tsAPI));
  periodo->addWidget(edtDataFim);
  lapi->addRow(QString::fromUtf8("Período"), periodo);
  // The order of these two calls is a rule: abaServico() and PAjustaFiltros know the file page as
  // index 0 and the service page as index 1.
  pgcFiltros->addWidget(tsArquivos);
  pgcFiltros->addWidget(tsAPI);

  lbMsgContaCaixa = new QLabel(QString::fromUtf8("Aviso: Documentos sem conta caixa informada não irão gerar o caixa."),
                               this);
  lbMsgContaCaixa->setObjectName(QStringLiteral("lbMsgContaCaixa"));
  lbMsgContaCaixa->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  lbMsgContaCaixa->setVisible(false);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setValue(0);

  BtRelTarifas = prBotao(this, "BtRelTarifas", QStringLiteral("&Rel. Tarifas"));
  BtConfig = prBotao(this, "BtConfig", QString::fromUtf8("&Configurações"),
                     QString::fromUtf8("Configurações do processamento de retorno"));
  BtConv = prBotao(this, "BtConv", QStringLiteral("&Processar Arquivo"), QStringLiteral("Processar Arquivo"));
  BtSair = prBotao(this, "BtSair", QStringLiteral("&Sair"));

  auto* topo = new QFormLayout;
  auto* tipo = new QHBoxLayout;
  tipo->addWidget(edtCodTipoOp);
  tipo->addWidget(edtDescTipoOp, 1);
  topo->addRow(QString::fromUtf8("Tipo de Operação"), tipo);
  auto* banco = new QHBoxLayout;
  banco->addWidget(CodBanco);
  banco->addWidget(MostraBanco, 1);
  topo->addRow(QStringLiteral("Banco"), banco);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(BtRelTarifas);
  botoes->addWidget(BtConfig);
  botoes->addStretch();
  botoes->addWidget(BtConv);
  botoes->addWidget(BtSair);
  auto* l = new QVBoxLayout(this);
  l->addLayout(topo);
  l->addWidget(pgcFiltros);
  l->addWidget(lbMsgContaCaixa);
  l->addWidget(Barra);
  l->addLayout(botoes);

  // The list follows the code only once four characters are typed: "341" would already match
  // "0341" after padding, but moving the list then would run ahead of the typing. The filters are
  // adjusted at every change.
  connect(CodBanco, &QLineEdit::textChanged, this, [this](const QString& t) {
    const int i = MostraBanco->findData(t.trimmed().rightJustified(4, QLatin1Char('0')));
    if (i >= 0 && t.trimmed().size() == 4) MostraBanco->setCurrentIndex(i);
    PAjustaFiltros();
  });
  connect(CodBanco, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when the focus leaves by mouse or Tab; the check is limited to
    // Enter so that the user can reach other controls with the code unfinished. BtConvClick checks
    // it again in any case.
    if (FUltimaTeclaEnter()) CodBancoExit2();
  });
  // activated comes only from a choice by the user, so code that sets the index has to call
  // PCarregaContas itself.
  connect(cmbAgencia, &QComboBox::activated, this, [this] { PCarregaContas(); });

  connect(MostraBanco, &QComboBox::activated, this, [this](int i) {
    // Setting the text fires textChanged, which adjusts the filters. The selection made there does
    // not emit activated, so the two handlers do not call each other in a loop.
    CodBanco->setText(MostraBanco->itemData(i).toString());
    // A bank picked from the list moves on, unless Enter (which moves on by
    // itself) or Esc closed it.
    if (!FUltimaTeclaEnter() && !FUltimaTeclaEsc() && focusWidget() == MostraBanco) PMoveFoco(this, true);
  });
  connect(BtProcurar, &QPushButton::clicked, this, &TFProcRet::BtProcurarClick);
  connect(BtConv, &QPushButton::clicked, this, &TFProcRet::BtConvClick);
  connect(BtConfig, &QPushButton::clicked, this, &TFProcRet::BtConfigClick);
  connect(BtRelTarifas, &QPushButton::clicked, this, [this] {
    if (relatorioTarifas()) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      relatorioTarifas()(this);
      QApplication::restoreOverrideCursor();
    }
  });
  connect(BtSair, &QPushButton::clicked, this, [this] {
    // Saved before close(), while the field still holds the path; a failure to save shows its
    // alert and does not stop the closing.
    PSalvaCaminhoArquivo();
    close();
  });
}

void TFProcRet::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  CodBanco->setFocus();
  // The notice and the buttons depend on PARAREC and on the current user, so they are worked out
  // again at each show.
  PMostraAvisoCaixa();
  PHabilitaBotoes(true);
}

void TFProcRet::PMostraAvisoCaixa()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT GERACAIXADELIQUIDACOES FROM PARAREC"));
  q.Open();
  lbMsgContaCaixa->setVisible(lqCampo(q, "GERACAIXADELIQUIDACOES") == QLatin1String("S"));
}

void TFProcRet::PHabilitaBotoes(bool habilita)
{
  // FPodeFechar reads the state of this button, so disabling it also refuses the closing of the
  // window.
  BtSair->setEnabled(habilita);
  BtRelTarifas->setEnabled(habilita);
  // BtConv needs level "2" or "3" besides m_liberado; with any other level the window can be
  // opened but runs nothing.
  const QString nivel = TServicosJanelas::FNivelAcesso(QString::fromLatin1(kChaveAcesso));
  // No run starts while the liquidations were found impossible at creation.
  BtConv->setEnabled(habilita && m_liberado && (nivel == QLatin1String("2") || nivel == QLatin1String("3")));
  const QString usuario = UsuarioAtual.trimmed().toUpper();
  // The settings are for these two users only; the name is trimmed and put in capitals first, so
  // "admin " matches.
  BtConfig->setEnabled(habilita && (usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE")));
}

// Leaving a field of the service tab with Enter checks that field (the
// window's filter sees every event of the application).
bool TFProcRet::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::FocusOut && FUltimaTeclaEnter() && abaServico()) {
    const auto reason = static_cast<QFocusEvent*>(evento)->reason();
    // A widget that is not one of the four filters gives Nenhum, and its event passes with no
    // check.
    const TCampoFiltroServico campo = alvo == cmbAgencia   ? TCampoFiltroServico::Agencia
                                      : alvo == cmbConta   ? TCampoFiltroServico::Conta
                                      : alvo == edtDataIni ? TCampoFiltroServico::DataIni
                                      : alvo == edtDataFim ? TCampoFiltroServico::DataFim
                                                           : TCampoFiltroServico::Nenhum;
    // Checked once the focus has moved on, so that a refused field can take
    // it back.
    if (campo != TCampoFiltroServico::Nenhum && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason && !m_verificandoSaida)
      QTimer::singleShot(0, this, [this, campo] {
        // The alert and the return of the focus cause focus events of their own; while the flag is
        // set they queue no further check. The rollback clears it on every way out.
        const QScopedValueRollback<bool> verificando(m_verificandoSaida, true);
        // The page is tested again because the bank, and the page with it, may have changed before
        // the timer fired.
        if (abaServico()) FValidaCampoTela(campo);
      });
  }
  // The event is only observed: it goes on to the base filter in every case.
  return TFrmBasico::eventFilter(alvo, evento);
}

// Closing is refused during the run and also while the report prints, when the buttons are already
// enabled again.
bool TFProcRet::FPodeFechar() { return BtSair->isEnabled() && !m_emAndamento && !m_relatorioEmAndamento; }

bool TFProcRet::abaServico() const { return pgcFiltros->currentIndex() == 1; }

void TFProcRet::PAjustaFiltros()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT INTEGRACAO_BOLETO FROM BANCOS WHERE CODBANCO = :CodBanco"));
  // The same padding to four digits is used for every search by bank, so a code typed as "341" is
  // found as "0341".
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(CodBanco->text().trimmed().rightJustified(4, QLatin1Char('0')));
  q.Open();
  const QString integracao = lqCampo(q, "INTEGRACAO_BOLETO");
  // Only a bank of the window's list is asked through its service.
  const bool daLista = MostraBanco->findData(CodBanco->text().trimmed().rightJustified(4, QLatin1Char('0'))) > 0;
  const bool api = daLista && (integracao == QLatin1String("1") || integracao == QLatin1String("2"));
  pgcFiltros->setCurrentIndex(api ? 1 : 0);
  BtConv->setText(api ? QStringLiteral("&Processar") : QStringLiteral("&Processar Arquivo"));
  // Filled again at each change of the code, so a branch chosen for the previous bank cannot
  // remain selected.
  if (api) PCarregaAgencias();
}

void TFProcRet::PCarregaAgencias()
{
  cmbAgencia->clear();
  const QStringList agencias =
    FAgenciasDoBanco(m_agenciasContas, CodBanco->text().trimmed().rightJustified(4, QLatin1Char('0')));
  cmbAgencia->addItems(agencias);
  // A single branch is selected at once; with several, or none, the index -1 leaves the text empty
  // so that the user has to choose.
  cmbAgencia->setCurrentIndex(agencias.size() == 1 ? 0 : -1);
  // Needed even with nothing selected: it empties the accounts of the previous branch.
  PCarregaContas();
}

void TFProcRet::PCarregaContas()
{
  cmbConta->clear();
  // The return comes after the clear, so no branch means an empty list of accounts.
  if (cmbAgencia->currentText().isEmpty()) return;
  const QStringList contas = FContasDaAgencia(
    m_agenciasContas, CodBanco->text().trimmed().rightJustified(4, QLatin1Char('0')), cmbAgencia->currentText());
  cmbConta->addItems(contas);
  cmbConta->setCurrentIndex(contas.size() == 1 ? 0 : -1);
}

// Nenhum stands here for the whole set of filters rather than for one field.
bool TFProcRet::FValidaFiltrosTela() { return FValidaCampoTela(TCampoFiltroServico::Nenhum); }

bool TFProcRet::FValidaCampoTela(TCampoFiltroServico campoVerificado)
{
  // The filters are copied to a plain structure, with the items of both lists and the dates as
  // text, so that the rules stay outside the window; only the message and the focus are handled
  // here.
  TFiltrosServicoTela tela;
  tela.agencia = cmbAgencia->currentText();
  tela.conta = cmbConta->currentText();
  for (int i = 0; i < cmbAgencia->count(); ++i) tela.agencias << cmbAgencia->itemText(i);
  for (int i = 0; i < cmbConta->count(); ++i) tela.contas << cmbConta->itemText(i);
  tela.dataIni = edtDataIni->date().toString(QStringLiteral("dd/MM/yyyy"));
  tela.dataFim = edtDataFim->date().toString(QStringLiteral("dd/MM/yyyy"));
  const TResultadoFiltrosServico r = campoVerificado == TCampoFiltroServico::Nenhum
                                       ? FValidaFiltrosServico(tela)
                                       : FValidaCampoServico(tela, campoVerificado);
  if (r.ok) return true;
  TMessageUtil::FAlerta(r.mensagem);
  // The field named by the result takes the focus; any value other than the first three falls to
  // the final date.
  QWidget* campo = r.campo == TCampoFiltroServico::Agencia ? static_cast<QWidget*>(cmbAgencia)
                   : r.campo == TCampoFiltroServico::Conta ? static_cast<QWidget*>(cmbConta)
                   : r.campo == TCampoFiltroServico::DataIni ? static_cast<QWidget*>(edtDataIni)
                                                             : static_cast<QWidget*>(edtDataFim);
  if (campo->isEnabled()) TMessageUtil::PFoco(campo);
  return false;
}

// Answers true only for a code in the list, which it leaves padded in the field. Otherwise it
// shows the list or an alert, moves the focus and answers false, and the caller must stop.
bool TFProcRet::CodBancoExit2()
{
  const QString t = CodBanco->text().trimmed();
  // An empty code opens the list of banks to choose from.
  if (CodBanco->isEnabled() && t.isEmpty()) {
    MostraBanco->setFocus();
    MostraBanco->showPopup();
    return false;
  }
  if (!t.isEmpty()) {
    const QString codigo = t.rightJustified(4, QLatin1Char('0'));
    if (MostraBanco->findData(codigo) < 0) {
      TMessageUtil::FAlerta(QString::fromUtf8("Código do banco inválido."));
      CodBanco->clear();
      TMessageUtil::PFoco(CodBanco);
      return false;
    }
    // Writing "0341" over "341" fires textChanged with four characters, which is what selects the
    // bank in MostraBanco; the run then takes the bank's name from there and the padded code from
    // this field.
    if (CodBanco->text() != codigo) CodBanco->setText(codigo);
    return true;
  }
  // Reached only with the field empty and disabled, when the list is not opened.
  TMessageUtil::FAlerta(QStringLiteral("O código do banco não pode ficar em branco."));
  CodBanco->clear();
  TMessageUtil::PFoco(CodBanco);
  return false;
}

bool TFProcRet::FValidaProcessamento()
{
  // Tested before CodBancoExit2, which would answer an empty code by opening the list instead of
  // this message.
  if (CodBanco->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Código do banco não pode ficar em branco."));
    TMessageUtil::PFoco(CodBanco);
    return false;
  }
  if (!CodBancoExit2()) return false;
  // Only an empty path is refused here; whether the file exists or can be read is not tested. The
  // service page has no file and goes to its own filters.
  if (!abaServico() && Arquivo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Caminho do arquivo inválido."));
    return false;
  }
  if (abaServico() && !FValidaFiltrosTela()) return false;
  return true;
}

void TFProcRet::BtConvClick()
{
  if (!m_liberado || !FValidaProcessamento()) return;
  TRetornoArquivoBO bo(conexao());
  // The kind of message box is chosen by the first words of the text, so rewording those messages
  // where they are produced changes how they are shown here.
  bo.aviso = [](const QString& m) {
    if (m.startsWith(QLatin1String("Erro no processamento")))
      TMessageUtil::FErro(m);
    else if (m.startsWith(QLatin1String("Processamento do arquivo")))
      TMessageUtil::FInformacao(m);
    else
      TMessageUtil::FAlerta(m);
  };
  bo.progresso = [this](int atual, int total) {
    // The maximum is at least 1 because a range of 0 to 0 makes the bar show a busy state. A count
    // beyond the total is held at the maximum: 12 of 10 shows as 10.
    Barra->setMaximum(std::max(total, 1));
    Barra->setValue(std::min(atual, Barra->maximum()));
    // Lets the window repaint during the run, which holds this thread, while leaving clicks and
    // keys out so that nothing can be started midway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  bo.contaNaoLocalizada = [this](const QString& m) { TMessageUtil::FInformacao(m, CodBanco); };
  // Clearing the code also returns the filters to what an empty code gives, through textChanged.
  bo.bancoRecusado = [this] {
    CodBanco->clear();
    TMessageUtil::PFoco(CodBanco);
  };
  bo.relatorio = [this](TProcessaRetornoBO& r) {
    // The run is committed: the buttons come back while the report prints,
    // but the window stays open until it is done.
    m_emAndamento = false;
    // Set before the buttons are enabled, since FPodeFechar would otherwise allow closing while
    // relatorioFinal still uses this window as its parent.
    const QScopedValueRollback<bool> imprimindo(m_relatorioEmAndamento, true);
    PHabilitaBotoes(true);
    Barra->setValue(0);
    if (relatorioFinal()) relatorioFinal()(r, this);
  };
  // Filled by position, so a change in the order of the members of TPedidoRetorno must be followed
  // here; the fourth is left empty. The code is read after validation, already padded.
  TPedidoRetorno pedido{CodBanco->text(), Arquivo->text().trimmed(), EmpresaAtual, {}, UsuarioAtual};
  // Locked before the run starts, because the progress callback processes events while it is under
  // way.
  PHabilitaBotoes(false);
  m_emAndamento = true;
  if (abaServico()) {
    TFiltroServicoRetorno filtro;
    filtro.nomeBanco = MostraBanco->currentText();
    filtro.agencia = cmbAgencia->currentText();
    filtro.conta = cmbConta->currentText();
    filtro.dataIni = edtDataIni->date();
    filtro.dataFim = edtDataFim->date();
    bo.FExecutaServico(pedido, filtro);
  } else {
    bo.FExecuta(pedido);
  }
  // Repeated after the report callback, which is not the only way out: a run that ends without
  // calling it still has to release the window.
  m_emAndamento = false;
  Barra->setValue(0);
  PHabilitaBotoes(true);
}

void TFProcRet::BtConfigClick()
{
  // Created at the first click and kept, as a child of this window; connecting inside this block
  // keeps the connection single however often the settings are opened.
  if (!m_config) {
    m_config = new TFConfigProcRet(this);
    // Back on this window once the settings are closed: the cash switch may have changed.
    connect(m_config, &TFConfigProcRet::fechada, this, &TFProcRet::PMostraAvisoCaixa);
  }
  m_config->show();
  m_config->raise();
}

void TFProcRet::BtProcurarClick()
{
  const QString escolhido =
    QFileDialog::getOpenFileName(this, QStringLiteral("Procurar Arquivo de Retorno"), pastaDoArquivo());
  // A cancelled dialog returns an empty name, and the path already in the field stays.
  if (!escolhido.isEmpty()) Arquivo->setText(QDir::toNativeSeparators(escolhido));
}

QString TFProcRet::pastaDoArquivo() const
{
  const QString t = Arquivo->text().trimmed();
  // Takes the later of the two separators, so both styles of path work. "C:\ret\a.ret" gives
  // "C:\ret\", and a bare "a.ret" gives an empty folder.
  const int i = std::max(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('\\')));
  return i < 0 ? QString() : t.left(i + 1);
}

void TFProcRet::PSalvaCaminhoArquivo()
{
  // An empty field leaves the folder saved earlier untouched.
  if (Arquivo->text().trimmed().isEmpty()) return;
  QSettings ini(FPastaPrograma() + kPrIni, QSettings::IniFormat);
  // Only the folder is kept, with its final separator, so that pastaDoArquivo returns it whole
  // when it is loaded next time and the file dialog opens there.
  ini.setValue(kPrChaveCaminho, pastaDoArquivo());
  // Forces the write now; without it status() could not yet tell of a file that cannot be written.
  ini.sync();
  if (ini.status() != QSettings::NoError)
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar salvar o caminho do arquivo:\n") +
                          QString::fromUtf8("não foi possível gravar ") + kPrIni);
}

void TFProcRet::PCarregaCaminhoArquivo()
{
  QSettings ini(FPastaPrograma() + kPrIni, QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar carregar o caminho do arquivo: \n") +
                          QString::fromUtf8("não foi possível ler ") + kPrIni);
    return;
  }
  // With nothing saved yet the value is empty and replaces the "*.*" set by montaTela, so the user
  // must choose a file before a run.
  Arquivo->setText(ini.value(kPrChaveCaminho).toString());
}
