#include "receivables/liquidation/UFLiqInd.h"
#include "core/util/UVlrExtenso.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UJurosAtraso.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/liquidation/ULiqIndDialogos.h"
#include "finance/rateio/UListaRateio.h"
#include "receivables/liquidation/ULiquidacaoRemota.h"
#include "core/controles/UExecutorModal.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kLiqStatusNossoNumero = QStringLiteral("Aperte F7 para pesquisar pelo Nosso Número");
const QString kLiqFormatoData = QStringLiteral("dd/MM/yyyy");

} // namespace

TFLiqInd::TFLiqInd(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Liquidação Simples"));
  montaTela();
  m_opPadrao = parametro("OPLIQDOCREC");
  m_usarDtMov = parametro("USARDTMOV").toUpper() == QLatin1String("S");
  m_manterUltData = parametro("LIQMANTERULTDATA").toUpper() == QLatin1String("S");
  m_permiteDataInf = parametro("PERMITELIQDATAINFEMISSAO").toUpper() == QLatin1String("S");
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select USARATEIOCXACENTROCUSTO From PARANF"));
    q.Open();
    m_usaRateio = lqCampo(q, "USARATEIOCXACENTROCUSTO").toUpper() == QLatin1String("S");
    q.setSQL(QStringLiteral("Select USUARIOSDESCLIQ From CADUSUA Where USUARIO = :PUSUARIO"));
    q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario());
    q.Open();
    m_descontoUsuario = lqCampo(q, "USUARIOSDESCLIQ").toUpper() == QLatin1String("S");
  }
  carregaListas();
  PCarregaParamJuros(conexao(), ParamJurosAtual);
  PLigaCamposAntesDaPesquisa(true);
  PCamposLimpa(false);
  CodOper->setText(m_opPadrao);
  btnQRCode->setVisible(!CodOper->text().trimmed().isEmpty());
  connect(BtRateio, &QPushButton::clicked, this, &TFLiqInd::BtRateioClick);
  PChecaConexoesEspeciais();
}

TFLiqInd::~TFLiqInd() { delete m_itens.data(); }

void TFLiqInd::closeEvent(QCloseEvent* evento)
{
  if (TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis(); db && db->emTransacao()) {
    try {
      db->cancelar();
    } catch (const EErro&) {
      // Gone with the attachment all the same.
    }
  }
  TFrmBasico::closeEvent(evento);
}

void TFLiqInd::montaTela()
{
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("TabDocumento"));
  m_painel = p;
  PageControl1->addTab(p, QStringLiteral("Documento"));

  CodOper = lqEdit(p, "CodOper", 3, true);
  MostraOperacao = lqLista(p, "MostraOperacao");
  lqCriaChavesIntegracao(p, ChkCaixa, ChkBancos, ChkPreData);
  CodCliente = lqEdit(p, "CodCliente", 8, true);
  MostraCliente = lqEdit(p, "MostraCliente", 0, false);
  MostraCliente->setReadOnly(true);
  MostraCliente->setFocusPolicy(Qt::NoFocus);
  TipoDocto = lqEdit(p, "TipoDocto", 2, true);
  MostraTipoDoc = lqLista(p, "MostraTipoDoc");
  CodDocto = lqEdit(p, "CodDocto", 15, true);
  BtVencCli = pgBotao(p, QStringLiteral("F12"), "BtVencCli");
  BtVencCli->setFocusPolicy(Qt::NoFocus);
  NossoNumero = lqEdit(p, "NossoNumero", 20, true);
  btnQRCode = new QToolButton(p);
  btnQRCode->setObjectName(QStringLiteral("btnQRCode"));
  btnQRCode->setText(QStringLiteral("QR"));
  btnQRCode->setToolTip(QStringLiteral("Ler QR Code"));
  btnQRCode->setFocusPolicy(Qt::NoFocus);
  lblUltimaOcorrencia = new QLabel(p);
  lblUltimaOcorrencia->setObjectName(QStringLiteral("lblUltimaOcorrencia"));
  lblUltimaOcorrencia->setStyleSheet(QStringLiteral("color: red"));
  Observacao = lqEdit(p, "Observacao", 0, false);
  Observacao->setReadOnly(true);
  DescSituacao = new QLabel(p);
  DescSituacao->setObjectName(QStringLiteral("DescSituacao"));
  Dt_Emissao = pgEditData(p, "Dt_Emissao");
  Dt_Vencimento = pgEditData(p, "Dt_Vencimento");
  Dt_Emissao->setReadOnly(true);
  Dt_Vencimento->setReadOnly(true);
  Dt_Emissao->setFocusPolicy(Qt::NoFocus);
  Dt_Vencimento->setFocusPolicy(Qt::NoFocus);
  Dt_Pagto = pgEditData(p, "Dt_Pagto");
  CodMoeda = lqEdit(p, "CodMoeda", 2, false);
  CodMoeda->setReadOnly(true);
  MostraMoeda = lqLista(p, "MostraMoeda");
  MostraMoeda->setEnabled(false);
  ValorDocto = pgValor(p, "ValorDocto");
  ValorDocto->setReadOnly(true);
  JurosMulta = pgValor(p, "JurosMulta");
  ValorDesc = pgValor(p, "ValorDesc");
  ValorPago = pgValor(p, "ValorPago");
  for (TNumEdit* n : {ValorDocto, JurosMulta, ValorDesc, ValorPago}) n->setShowSeparator(true);
  CodForma = lqEdit(p, "CodForma", 2, false);
  MostraForma = lqLista(p, "MostraForma");
  CodBanco = lqEdit(p, "CodBanco", 4, false);
  MostraBanco = lqLista(p, "MostraBanco");
  CodAgen = lqEdit(p, "CodAgen", 5, true);
  MostraAgencia = lqLista(p, "MostraAgencia");
  Conta = lqEdit(p, "Conta", 15, true);
  MostraConta = lqLista(p, "MostraConta");
  NumDocPgto = lqEdit(p, "NumDocPgto", 10, true);
  ContaCxa = lqEdit(p, "ContaCxa", 0, false);
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  MostraCx = lqLista(p, "MostraCx");
  TxManutencao = pgValor(p, "TxManutencao");
  CodBancoPD = lqEdit(p, "CodBancoPD", 4, false);
  CodAgenPD = lqEdit(p, "CodAgenPD", 5, true);
  ContaPD = lqEdit(p, "ContaPD", 15, true);
  NumDocPD = lqEdit(p, "NumDocPD", 10, true);
  DtEntrada = pgEditData(p, "DtEntrada");
  SacadoPD = lqEdit(p, "SacadoPD", 45, true);
  CpfPD = lqEdit(p, "CpfPD", 18, false);
  lqLarguraDaMascara({Dt_Emissao, Dt_Vencimento, Dt_Pagto, DtEntrada, ContaCxa});

  auto* g = new QGridLayout(p);
  int l = 0;
  // Each field's caption is named after it ("Lb" + the field) and follows
  // its enabling.
  auto rot = [p](const QString& t, QWidget* campo) {
    auto* r = new QLabel(t, p);
    r->setObjectName(QStringLiteral("Lb") + campo->objectName());
    r->setBuddy(campo);
    return r;
  };
  g->addWidget(rot(QStringLiteral("Tipo de Op."), CodOper), l, 0);
  g->addWidget(CodOper, l, 1);
  g->addWidget(MostraOperacao, l++, 2, 1, 4);
  g->addWidget(ChkCaixa, l, 0, 1, 2);
  g->addWidget(ChkBancos, l, 2, 1, 2);
  g->addWidget(ChkPreData, l++, 4, 1, 2);
  g->addWidget(rot(QStringLiteral("Cliente"), CodCliente), l, 0);
  g->addWidget(CodCliente, l, 1);
  g->addWidget(MostraCliente, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Tipo de Doc."), TipoDocto), l, 0);
  g->addWidget(TipoDocto, l, 1);
  g->addWidget(MostraTipoDoc, l, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Documento"), CodDocto), l, 4);
  auto* hd = new QHBoxLayout;
  hd->addWidget(CodDocto);
  hd->addWidget(BtVencCli);
  g->addLayout(hd, l++, 5);
  g->addWidget(rot(QStringLiteral("Nosso Número"), NossoNumero), l, 0);
  auto* hn = new QHBoxLayout;
  hn->addWidget(NossoNumero);
  hn->addWidget(btnQRCode);
  g->addLayout(hn, l, 1, 1, 3);
  g->addWidget(lblUltimaOcorrencia, l++, 4, 1, 2);
  g->addWidget(rot(QStringLiteral("Observação"), Observacao), l, 0);
  g->addWidget(Observacao, l++, 1, 1, 5);
  g->addWidget(rot(QStringLiteral("Situação"), DescSituacao), l, 0);
  g->addWidget(DescSituacao, l, 1);
  g->addWidget(rot(QStringLiteral("Emissão"), Dt_Emissao), l, 2);
  g->addWidget(Dt_Emissao, l, 3);
  g->addWidget(rot(QStringLiteral("Vencimento"), Dt_Vencimento), l, 4);
  g->addWidget(Dt_Vencimento, l++, 5);
  g->addWidget(rot(QStringLiteral("Pagamento"), Dt_Pagto), l, 0);
  g->addWidget(Dt_Pagto, l, 1);
  g->addWidget(rot(QStringLiteral("Moeda"), CodMoeda), l, 2);
  auto* hm = new QHBoxLayout;
  hm->addWidget(CodMoeda);
  hm->addWidget(MostraMoeda, 1);
  g->addLayout(hm, l, 3);
  g->addWidget(rot(QStringLiteral("Valor Aberto"), ValorDocto), l, 4);
  g->addWidget(ValorDocto, l++, 5);
  g->addWidget(rot(QStringLiteral("Juros e Multa"), JurosMulta), l, 0);
  g->addWidget(JurosMulta, l, 1);
  g->addWidget(rot(QStringLiteral("Desconto"), ValorDesc), l, 2);
  g->addWidget(ValorDesc, l, 3);
  g->addWidget(rot(QStringLiteral("Valor Pago"), ValorPago), l, 4);
  g->addWidget(ValorPago, l++, 5);
  g->addWidget(rot(QStringLiteral("Forma Pgto."), CodForma), l, 0);
  g->addWidget(CodForma, l, 1);
  g->addWidget(MostraForma, l, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Taxa Manutenção"), TxManutencao), l, 4);
  g->addWidget(TxManutencao, l++, 5);
  g->addWidget(rot(QStringLiteral("Banco"), CodBanco), l, 0);
  g->addWidget(CodBanco, l, 1);
  g->addWidget(MostraBanco, l, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Agência"), CodAgen), l, 4);
  auto* ha = new QHBoxLayout;
  ha->addWidget(CodAgen);
  ha->addWidget(MostraAgencia, 1);
  g->addLayout(ha, l++, 5);
  g->addWidget(rot(QStringLiteral("Conta"), Conta), l, 0);
  g->addWidget(Conta, l, 1);
  g->addWidget(MostraConta, l, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Nº Docto"), NumDocPgto), l, 4);
  g->addWidget(NumDocPgto, l++, 5);
  g->addWidget(rot(QStringLiteral("C. Caixa"), ContaCxa), l, 0);
  g->addWidget(ContaCxa, l, 1);
  g->addWidget(MostraCx, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Banco"), CodBancoPD), l, 0);
  g->addWidget(CodBancoPD, l, 1);
  g->addWidget(rot(QStringLiteral("Agência"), CodAgenPD), l, 2);
  g->addWidget(CodAgenPD, l, 3);
  g->addWidget(rot(QStringLiteral("Conta"), ContaPD), l, 4);
  g->addWidget(ContaPD, l++, 5);
  g->addWidget(rot(QStringLiteral("Nº Docto"), NumDocPD), l, 0);
  g->addWidget(NumDocPD, l, 1);
  g->addWidget(rot(QStringLiteral("Dt. Entrada"), DtEntrada), l, 2);
  g->addWidget(DtEntrada, l, 3);
  g->addWidget(rot(QStringLiteral("CPF/CNPJ"), CpfPD), l, 4);
  g->addWidget(CpfPD, l++, 5);
  g->addWidget(rot(QStringLiteral("Sacado"), SacadoPD), l, 0);
  g->addWidget(SacadoPD, l++, 1, 1, 5);
  g->setColumnStretch(2, 1);
  g->setColumnStretch(5, 1);

  // The choice grid lies over the fields while it is shown.
  SgVencCli = new QTableWidget(p);
  SgVencCli->setObjectName(QStringLiteral("SgVencCli"));
  SgVencCli->setColumnCount(10);
  pgPreparaGradeEscolha(SgVencCli);
  lbldescNota = new QLabel(QStringLiteral("Pressione CTRL + Enter para ver os itens"), p);
  lbldescNota->setObjectName(QStringLiteral("lbldescNota"));
  lbldescNota->setStyleSheet(QStringLiteral("color: red"));
  lbldescNota->setVisible(false);
  LaVlrExtenso = new QLabel(p);
  LaVlrExtenso->setObjectName(QStringLiteral("LaVlrExtenso"));
  LaVlrExtenso->setVisible(false);
  VlrExtenso1 = new TVlrExtenso(this);
  VlrExtenso1->setObjectName(QStringLiteral("VlrExtenso1"));
  VlrExtenso1->SetMoedaNoSingular(QStringLiteral("Real"));
  VlrExtenso1->SetMoedaNoPlural(QStringLiteral("Reais"));
  VlrExtenso1->SetTipoDoTexto(TTipoTexto::ttMaiuscula);
  VlrExtenso1->SetLabelAssociado(LaVlrExtenso);

  // "Anotações": the document again, read only, and its notes.
  auto* a = new QWidget;
  a->setObjectName(QStringLiteral("TabAnotacoes"));
  PageControl1->addTab(a, QStringLiteral("Anotações"));
  auto copia = [a](const char* nome) {
    auto* e = new QLineEdit(a);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  AnotOper = copia("AnotOper");
  AnotCliente = copia("AnotCliente");
  AnotTipo = copia("AnotTipo");
  AnotDocto = copia("AnotDocto");
  AnotNossoNumero = copia("AnotNossoNumero");
  // The integrations of the document tab, shown and never changed here.
  auto copiaChave = [a](const QCheckBox* original, const char* nome) {
    auto* c = new QCheckBox(original->text(), a);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEnabled(false);
    return c;
  };
  AnotChkCaixa = copiaChave(ChkCaixa, "AnotChkCaixa");
  AnotChkBancos = copiaChave(ChkBancos, "AnotChkBancos");
  AnotChkPreData = copiaChave(ChkPreData, "AnotChkPreData");
  Anotacoes = new QPlainTextEdit(a);
  Anotacoes->setObjectName(QStringLiteral("Anotacoes"));
  BtGravaAnotacoes = pgBotao(a, QStringLiteral("Gravar"), "BtGravaAnotacoes");
  auto* ga = new QGridLayout(a);
  ga->addWidget(new QLabel(QStringLiteral("Tipo de Op."), a), 0, 0);
  ga->addWidget(AnotOper, 0, 1, 1, 3);
  ga->addWidget(new QLabel(QStringLiteral("Cliente"), a), 1, 0);
  ga->addWidget(AnotCliente, 1, 1, 1, 3);
  ga->addWidget(new QLabel(QStringLiteral("Tipo de Doc."), a), 2, 0);
  ga->addWidget(AnotTipo, 2, 1);
  ga->addWidget(new QLabel(QStringLiteral("Documento"), a), 2, 2);
  ga->addWidget(AnotDocto, 2, 3);
  ga->addWidget(new QLabel(QStringLiteral("Nosso Número"), a), 3, 0);
  ga->addWidget(AnotNossoNumero, 3, 1, 1, 3);
  auto* hc = new QHBoxLayout;
  for (QCheckBox* c : {AnotChkCaixa, AnotChkBancos, AnotChkPreData}) hc->addWidget(c);
  ga->addLayout(hc, 4, 0, 1, 4);
  ga->addWidget(Anotacoes, 5, 0, 1, 4);
  ga->addWidget(BtGravaAnotacoes, 6, 3, Qt::AlignRight);
  ga->setColumnStretch(1, 1);
  ga->setColumnStretch(3, 1);

  BtOk = pgBotao(this, QStringLiteral("&OK"), "BtOk");
  BtCancel = pgBotao(this, QStringLiteral("&Cancelar"), "BtCancel");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtRateio = pgBotao(this, QStringLiteral("&Rateio"), "BtRateio");
  BtRateio->setEnabled(false);
  BtReimprimir = pgBotao(this, QStringLiteral("&Reimprimir"), "BtReimprimir");
  BtReimprimir->setEnabled(false);
  auto* hb = new QHBoxLayout;
  hb->addWidget(BtRateio);
  hb->addWidget(BtReimprimir);
  hb->addStretch();
  for (QPushButton* b : {BtOk, BtCancel, BtSair}) hb->addWidget(b);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusTexto = new QLabel(StatusBar1);
  StatusTexto->setObjectName(QStringLiteral("StatusTexto"));
  StatusBar1->addWidget(StatusTexto, 1);

  auto* v = new QVBoxLayout(this);
  v->addWidget(PageControl1);
  v->addWidget(lbldescNota);
  v->addLayout(hb);
  v->addWidget(StatusBar1);
  setTamanhoInicial(QSize(616, 468));

  QWidget* ordem[] = {CodOper, MostraOperacao, ChkCaixa, ChkBancos, ChkPreData, CodCliente, TipoDocto, MostraTipoDoc,
                      CodDocto, NossoNumero, Dt_Pagto, CodMoeda, ValorDocto, JurosMulta, ValorDesc, ValorPago, CodForma, MostraForma,
                      TxManutencao, CodBanco, MostraBanco, CodAgen, MostraAgencia, Conta, MostraConta, NumDocPgto,
                      ContaCxa, MostraCx, CodBancoPD, CodAgenPD, ContaPD, NumDocPD, DtEntrada, CpfPD, SacadoPD, BtOk};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  connect(BtOk, &QPushButton::clicked, this, &TFLiqInd::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFLiqInd::BtCancelClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(BtVencCli, &QPushButton::clicked, this, &TFLiqInd::BtVencCliClick);
  connect(btnQRCode, &QToolButton::clicked, this, &TFLiqInd::btnQRCodeClick);
  connect(BtGravaAnotacoes, &QPushButton::clicked, this, &TFLiqInd::BtGravaAnotacoesClick);
  connect(BtReimprimir, &QPushButton::clicked, this, &TFLiqInd::BtReimprimirClick);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PTrocaTab(); });
  connect(SgVencCli, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheDocumentoGrade(true); });
  connect(CodOper, &QLineEdit::textChanged, this, [this] { CodOperChange(); });
  connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!t.trimmed().isEmpty()) return;
    MostraCliente->clear();
    lblUltimaOcorrencia->clear();
    lblUltimaOcorrencia->setVisible(false);
  });
  connect(ChkCaixa, &QCheckBox::clicked, this, [this] {
    PFiltraForma();
    PHabilitaIntegracao();
  });
  connect(ChkBancos, &QCheckBox::clicked, this, [this] {
    PFiltraForma();
    PHabilitaIntegracao();
  });
  connect(ChkPreData, &QCheckBox::clicked, this, [this] { PHabilitaIntegracao(); });
  // An operation picked from its list is checked as the typed code is, once
  // the list has closed, and that check moves the focus on.
  pgLigaCodigoLista(this, CodOper, MostraOperacao, [this] {
    QMetaObject::invokeMethod(this, [this] { CodOperExit2(); }, Qt::QueuedConnection);
  }, [] {});
  const QList<QPair<QLineEdit*, TComboLookup*>> pares = {
    {TipoDocto, MostraTipoDoc}, {CodMoeda, MostraMoeda}, {CodForma, MostraForma},
    {CodBanco, MostraBanco},   {CodAgen, MostraAgencia},   {Conta, MostraConta}};
  for (const auto& par : pares) pgLigaCodigoLista(this, par.first, par.second, nullptr, [this] { focusNextChild(); });
  pgLigaContaCaixa(this, ContaCxa, MostraCx, nullptr);
  // The agencies of the bank typed, the accounts of its agency.
  connect(CodBanco, &QLineEdit::textChanged, this, [this] { PFiltraAgenciasContas(); });
  connect(CodAgen, &QLineEdit::textChanged, this, [this] { PFiltraAgenciasContas(); });
  // The amount paid follows the interest and the discount.
  for (TNumEdit* n : {JurosMulta, ValorDesc})
    connect(n, &QLineEdit::textChanged, this, [this] { PPropoeValorPago(); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
    // Only fields of this window: a dialog taking the focus leaves the grid.
    if (!agora || !isAncestorOf(agora)) return;
    if (antes == SgVencCli) SgVencCliExit();
    PEntraCampo(antes, agora);
    if (agora == ValorPago) PPropoeValorPago();
    // The cash account proposed from the payment form.
    if (agora == ContaCxa && m_mostrado && FIntegraCaixa() && m_contaCxaDoc.isEmpty() &&
        pgDigitos(ContaCxa->text()).isEmpty() && !CodForma->text().trimmed().isEmpty()) {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("Select CONTACXAREC From FORPGTO Where CODFORMA = :PFORMA"));
      q.ParamByName(QStringLiteral("PFORMA")).setAsString(FZeroEsquerda(CodForma->text(), 2));
      q.Open();
      if (!lqCampo(q, "CONTACXAREC").isEmpty()) ContaCxa->setText(lqCampo(q, "CONTACXAREC"));
    }
  });
}

void TFLiqInd::carregaListas()
{
  TConexaoBanco* cn = conexao();
  pgEncheLista(cn, MostraOperacao,
               QStringLiteral("Select CdOperC.CODOPER, CdOperC.DESCRICAO From CdOperC Where (CdOperC.ATIVO = 'S' Or "
                              "CdOperC.ATIVO Is Null) And CdOperC.TPOPERACAO = '7'") +
                 FFiltroOperacoesUsuario(cn) + QStringLiteral(" Order By CdOperC.DESCRICAO"),
               "CODOPER", "DESCRICAO");
  pgEncheLista(cn, MostraTipoDoc, QStringLiteral("Select TIPODOCTO, DESCTIPO From TIPODOC Order By DESCTIPO"),
               "TIPODOCTO", "DESCTIPO");
  pgEncheLista(cn, MostraMoeda, QStringLiteral("Select CODMOEDA, DESCRICAO From IDENMOE Order By CODMOEDA"),
               "CODMOEDA", "DESCRICAO");
  pgEncheLista(cn, MostraForma, QStringLiteral("Select CODFORMA, DESCFORMA From FORPGTO Order By CODFORMA"),
               "CODFORMA", "DESCFORMA");
  pgEncheLista(cn, MostraBanco, QStringLiteral("Select CODBANCO, NOMEBANCO From BANCOS Order By NOMEBANCO"),
               "CODBANCO", "NOMEBANCO");
  PFiltraAgenciasContas();
  pgEncheLista(cn, MostraCx,
               QStringLiteral("Select CONTACX, DESCRICAO From PCONTAS Where Char_Length(Trim(CONTACX)) = 7 And DC = "
                              "'C' Order By DESCRICAO"),
               "CONTACX", "DESCRICAO");
}

QString TFLiqInd::filial() const { return FFilialLiquidacao(); }

QString TFLiqInd::usuario() const
{
  const QString u = TServicosJanelas::FUsuarioLogado().trimmed();
  return u.isEmpty() ? UsuarioAtual.trimmed() : u;
}

QDate TFLiqInd::dataMovimento() const { return FDataMovimentoLiquidacao(); }

QString TFLiqInd::parametro(const char* coluna) const
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select * From PARAREC"));
  q.Open();
  return lqCampo(q, coluna);
}

TFLiqInd::TOperacao TFLiqInd::operacao() const { return FLeOperacaoLiquidacao(conexao(), CodOper->text()); }

TChaveDocuRec TFLiqInd::chave() const
{
  return {filial(), CodCliente->text().trimmed(), TipoDocto->text().trimmed(), CodDocto->text().trimmed()};
}

bool TFLiqInd::FIntegraBanco() const
{
  return operacao().intBan == QLatin1String("2") || (!ChkBancos->isHidden() && ChkBancos->isChecked());
}

bool TFLiqInd::FIntegraCaixa() const
{
  const QString i = operacao().intCxa;
  return i == QLatin1String("2") || (i == QLatin1String("3") && ChkCaixa->isChecked());
}

bool TFLiqInd::FSolicitaContaCaixa() const
{
  return parametro("SOLICITACTACXALIQUIDA").toUpper() == QLatin1String("S");
}

bool TFLiqInd::naAbaAnotacoes() const { return PageControl1->currentIndex() == 1; }

void TFLiqInd::PVoltaDocumento()
{
  if (naAbaAnotacoes()) PageControl1->setCurrentIndex(0);
}

bool TFLiqInd::recusa(QWidget* campo, const QString& mensagem, bool limpa)
{
  PVoltaDocumento();
  if (auto* e = qobject_cast<QLineEdit*>(campo)) return pgRecusa(e, mensagem, limpa);
  TMessageUtil::FAlerta(mensagem);
  TMessageUtil::PFoco(campo);
  return false;
}

// ---------------------------------------------------------------------------
// Operation type, integrations and field states

void TFLiqInd::CodOperChange()
{
  for (QCheckBox* c : {ChkCaixa, ChkBancos, ChkPreData}) {
    c->setVisible(false);
    c->setChecked(false);
    c->setEnabled(true);
  }
  const TOperacao op = operacao();
  if (op.achou && op.tpOperacao == QLatin1String("7")) {
    const QList<QPair<QCheckBox*, QString>> chaves = {
      {ChkBancos, op.intBan}, {ChkCaixa, op.intCxa}, {ChkPreData, op.intPreData}};
    for (const auto& c : chaves) {
      if (c.second == QLatin1String("2")) {
        c.first->setVisible(true);
        c.first->setChecked(true);
        c.first->setEnabled(false);
      } else if (c.second == QLatin1String("3")) {
        c.first->setVisible(true);
        c.first->setChecked(false);
        c.first->setEnabled(true);
      }
    }
  }
  btnQRCode->setVisible(!CodOper->text().trimmed().isEmpty());
  PFiltraForma();
  PHabilitaIntegracao();
}

void TFLiqInd::PFiltraAgenciasContas()
{
  const QString banco = CodBanco->text().trimmed().isEmpty() ? QString() : FZeroEsquerda(CodBanco->text(), 4);
  const QString agencia = CodAgen->text().trimmed().isEmpty() ? QString() : FZeroEsquerda(CodAgen->text(), 5);
  pgEncheLista(conexao(), MostraAgencia,
               QStringLiteral("Select CODAGEN, NOMEAGEN From AGENCIA Where CODBANCO = :P0 Order By NOMEAGEN"),
               "CODAGEN", "NOMEAGEN", {banco});
  pgEncheLista(conexao(), MostraConta,
               QStringLiteral("Select CONTA From CONTAS Where CODBANCO = :P0 And CODAGEN = :P1 Order By CONTA"), "CONTA",
               "CONTA", {banco, agencia});
  if (!CodAgen->text().trimmed().isEmpty()) MostraAgencia->setKeyValue(CodAgen->text().trimmed().toUpper());
  if (!Conta->text().trimmed().isEmpty()) MostraConta->setKeyValue(Conta->text().trimmed().toUpper());
}

void TFLiqInd::PFiltraForma()
{
  const bool banco = !ChkBancos->isHidden() && ChkBancos->isChecked();
  const bool caixa = !ChkCaixa->isHidden() && ChkCaixa->isChecked();
  QString sql = QStringLiteral("Select CODFORMA, DESCFORMA From FORPGTO");
  if (banco != caixa) sql += banco ? QStringLiteral(" Where ORIGDEST = 'B'") : QStringLiteral(" Where ORIGDEST = 'C'");
  const QString atual = CodForma->text().trimmed();
  pgEncheLista(conexao(), MostraForma, sql + QStringLiteral(" Order By CODFORMA"), "CODFORMA", "DESCFORMA");
  if (!atual.isEmpty()) MostraForma->setKeyValue(atual);
}

void TFLiqInd::PHabilitaIntegracao()
{
  const bool caixa = !ChkCaixa->isHidden() && ChkCaixa->isChecked();
  const bool banco = !ChkBancos->isHidden() && ChkBancos->isChecked();
  const bool cheque = !ChkPreData->isHidden() && ChkPreData->isChecked();
  // A field and its caption together.
  const auto habilita = [this](QWidget* w, bool ligado) {
    w->setEnabled(ligado);
    if (auto* r = findChild<QLabel*>(QStringLiteral("Lb") + w->objectName())) r->setEnabled(ligado);
  };
  for (QWidget* w : {static_cast<QWidget*>(CodBanco), static_cast<QWidget*>(MostraBanco),
                     static_cast<QWidget*>(CodAgen), static_cast<QWidget*>(MostraAgencia),
                     static_cast<QWidget*>(Conta), static_cast<QWidget*>(MostraConta),
                     static_cast<QWidget*>(NumDocPgto)})
    habilita(w, banco);
  const bool contaCaixa = caixa || FSolicitaContaCaixa();
  habilita(ContaCxa, contaCaixa);
  habilita(MostraCx, contaCaixa);
  for (QWidget* w : {CodBancoPD, CodAgenPD, ContaPD, NumDocPD, DtEntrada, SacadoPD, CpfPD}) habilita(w, cheque);
  PLimpaCamposIntegracao();
}

void TFLiqInd::PLimpaCamposIntegracao()
{
  if (!ChkCaixa->isChecked()) ContaCxa->clear();
  if (!ChkBancos->isChecked())
    for (QLineEdit* e : {CodBanco, CodAgen, Conta, NumDocPgto}) e->clear();
  if (!ChkPreData->isChecked())
    for (QLineEdit* e : {CodBancoPD, CodAgenPD, ContaPD, NumDocPD, DtEntrada, SacadoPD, CpfPD}) e->clear();
}

void TFLiqInd::PCamposLimpa(bool comIntegracao)
{
  const bool banco = FIntegraBanco();
  for (QLineEdit* e : {CodCliente, MostraCliente, TipoDocto, CodDocto, Dt_Emissao, Dt_Vencimento, Dt_Pagto,
                       CodMoeda, CodForma, NumDocPgto, NossoNumero, Observacao, AnotOper, AnotCliente, AnotTipo,
                       AnotDocto, AnotNossoNumero, SacadoPD, CpfPD})
    e->clear();
  for (TNumEdit* n : {ValorDocto, JurosMulta, ValorDesc, ValorPago, TxManutencao}) n->clear();
  Anotacoes->clear();
  DescSituacao->clear();
  lblUltimaOcorrencia->clear();
  lblUltimaOcorrencia->setVisible(false);
  m_mostrado = false;
  m_situacao.clear();
  m_vencimento = m_emissao = QDate();
  m_valorDocto = m_valorDesc = m_valorPago = m_valorDevol = m_descFinanc = 0;
  m_contaCxaDoc.clear();
  m_codCart.clear();
  if (comIntegracao) {
    for (QLineEdit* e : {CodOper, ContaCxa, NumDocPD, SacadoPD, CpfPD, DtEntrada}) e->clear();
    pgEncheLista(conexao(), MostraForma, QStringLiteral("Select CODFORMA, DESCFORMA From FORPGTO Order By CODFORMA"),
                 "CODFORMA", "DESCFORMA");
    if (!banco)
      for (QLineEdit* e : {CodBanco, CodAgen, Conta, CodBancoPD, CodAgenPD, ContaPD}) e->clear();
  }
}

void TFLiqInd::PLigaCamposAntesDaPesquisa(bool reinicia)
{
  StatusTexto->setText(kLiqStatusNossoNumero);
  for (QWidget* w : {static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOperacao),
                     static_cast<QWidget*>(CodCliente), static_cast<QWidget*>(TipoDocto),
                     static_cast<QWidget*>(MostraTipoDoc), static_cast<QWidget*>(CodDocto),
                     static_cast<QWidget*>(BtVencCli)})
    w->setEnabled(true);
  NossoNumero->setEnabled(false);
  if (reinicia) {
    for (QCheckBox* c : {ChkCaixa, ChkBancos}) {
      c->setChecked(false);
      c->setVisible(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(Dt_Pagto), static_cast<QWidget*>(JurosMulta),
                       static_cast<QWidget*>(ValorDesc), static_cast<QWidget*>(ValorPago),
                       static_cast<QWidget*>(CodForma), static_cast<QWidget*>(MostraForma),
                       static_cast<QWidget*>(CodBanco), static_cast<QWidget*>(MostraBanco),
                       static_cast<QWidget*>(CodAgen), static_cast<QWidget*>(MostraAgencia),
                       static_cast<QWidget*>(Conta), static_cast<QWidget*>(MostraConta),
                       static_cast<QWidget*>(ContaCxa), static_cast<QWidget*>(MostraCx)})
      w->setEnabled(false);
    CodOper->setText(m_opPadrao);
  }
  PageControl1->setCurrentIndex(0);
  TMessageUtil::PFoco(CodOper);
}

void TFLiqInd::PLigaCamposDepoisDaPesquisa()
{
  StatusTexto->clear();
  for (QWidget* w : {static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOperacao),
                     static_cast<QWidget*>(CodCliente), static_cast<QWidget*>(TipoDocto),
                     static_cast<QWidget*>(MostraTipoDoc), static_cast<QWidget*>(CodDocto),
                     static_cast<QWidget*>(NossoNumero), static_cast<QWidget*>(BtVencCli)})
    w->setEnabled(false);
  Dt_Pagto->setEnabled(!m_usarDtMov);
  CodForma->setEnabled(true);
  MostraForma->setEnabled(true);
  m_mostrado = true;
}

void TFLiqInd::PLiberaValores()
{
  const QString zerar = parametro("ZERARJUROS");
  JurosMulta->setEnabled(zerar.toUpper().contains(usuario().toUpper()));
  ValorDesc->setEnabled(m_descontoUsuario);
  ValorPago->setEnabled(true);
  const QDate pagto = QDate::fromString(Dt_Pagto->text(), kLiqFormatoData);
  if (m_tipoDoctoLido == QLatin1String("NF") && m_situacao == QLatin1String("1") && pagto.isValid() &&
      m_vencimento.isValid() && pagto <= m_vencimento && ValorDesc->Value() == 0)
    ValorDesc->setValue(m_descFinanc);
  if (JurosMulta->isEnabled()) TMessageUtil::PFoco(JurosMulta);
  else if (ValorDesc->isEnabled()) TMessageUtil::PFoco(ValorDesc);
  else TMessageUtil::PFoco(ValorPago);
}

void TFLiqInd::PCamposEnabled(bool habilitar)
{
  for (QPushButton* b : {BtOk, BtCancel, BtSair}) b->setEnabled(habilitar);
}

// ---------------------------------------------------------------------------
// The document shown

bool TFLiqInd::FLeDocumento(const QString& cliente, const QString& tipo, const QString& documento)
{
  TConsulta q(conexao());
  if (!FLocalizaDocuRecSql(q, filial(), cliente, tipo, documento, QString(), QString(), QString())) return false;
  m_situacao = lqCampo(q, "SITUACAO");
  m_tipoDoctoLido = lqCampo(q, "TIPODOCTO");
  m_valorDocto = lqValor(q, "VALORDOCTO");
  m_valorDesc = lqValor(q, "VALORDESC");
  m_valorPago = lqValor(q, "VALORPAGO");
  m_valorDevol = lqValor(q, "VALORDEVOL");
  m_descFinanc = lqValor(q, "DESCFINANC");
  m_emissao = lqDataCampo(q, "DT_EMISSAO");
  m_vencimento = lqDataCampo(q, "DT_VENCIMENTO");
  m_contaCxaDoc = lqCampo(q, "CONTACXA");
  m_codCart = lqCampo(q, "CODCART");
  m_clienteDoDocumento = CodCliente->text().trimmed().isEmpty();
  if (m_clienteDoDocumento) CodCliente->setText(lqCampo(q, "CODCLIENTE"));
  if (Observacao->text().trimmed().isEmpty()) Observacao->setText(lqCampo(q, "OBSERVACAO"));
  if (TipoDocto->text().trimmed().isEmpty()) TipoDocto->setText(lqCampo(q, "TIPODOCTO"));
  if (CodDocto->text().trimmed().isEmpty()) CodDocto->setText(lqCampo(q, "CODDOCTO"));
  CodMoeda->setText(lqCampo(q, "CODMOEDA"));
  NossoNumero->setText(lqCampo(q, "NOSSONUMERO"));
  return true;
}

void TFLiqInd::PMostraCliente(const QString& codigo)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODCLIENTE, NOME, CGCCPF, ATIVO From CLIENTE Where CODCLIENTE = :PCLIENTE"));
  q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(codigo);
  q.Open();
  MostraCliente->setText(lqCampo(q, "NOME"));
  if (!ChkPreData->isHidden()) {
    SacadoPD->setText(lqCampo(q, "NOME"));
    CpfPD->setText(lqCampo(q, "CGCCPF"));
  }
}

void TFLiqInd::PMostraOcorrencia()
{
  const QString texto = FUltimaOcorrencia(conexao(), CodCliente->text().trimmed());
  lblUltimaOcorrencia->setText(texto);
  lblUltimaOcorrencia->setVisible(!texto.isEmpty());
}

bool TFLiqInd::PMostraDados()
{
  // The customer's name is shown; only a customer that the document brought
  // (none was given) is warned of when missing or deactivated.
  {
    const QString codigo = FZeroEsquerda(CodCliente->text(), 8);
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select NOME, ATIVO From CLIENTE Where CODCLIENTE = :PCLIENTE"));
    q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
      if (m_clienteDoDocumento) TMessageUtil::FAlerta(QStringLiteral("Cliente não encontrado."));
    } else {
      MostraCliente->setText(lqCampo(q, "NOME"));
      if (m_clienteDoDocumento && lqCampo(q, "ATIVO").toUpper() == QLatin1String("N")) {
        TMessageUtil::FAlerta(QStringLiteral("Cliente desativado."));
        CodCliente->setEnabled(true);
        CodCliente->clear();
        TMessageUtil::PFoco(CodCliente);
        return false;
      }
    }
  }
  DescSituacao->setText(pgDescSituacao(m_situacao));
  Dt_Emissao->setText(m_emissao.isValid() ? m_emissao.toString(kLiqFormatoData) : QString());
  Dt_Vencimento->setText(m_vencimento.isValid() ? m_vencimento.toString(kLiqFormatoData) : QString());
  if (m_usarDtMov && m_manterUltData && pgDigitos(Dt_Pagto->text()).isEmpty())
    Dt_Pagto->setText(dataMovimento().toString(kLiqFormatoData));
  ValorDocto->setValue(FValorAbertoDocuRec(conexao(), chave(), m_valorDocto, m_valorDesc, m_valorPago, m_valorDevol));
  const TOperacao op = operacao();
  if (op.intCxa != QLatin1String("1")) {
    ContaCxa->setText(m_contaCxaDoc);
    if (op.intCxa == QLatin1String("3") && !ChkCaixa->isChecked()) ContaCxa->clear();
  }
  if (op.intBan != QLatin1String("1") && !op.codBanco.isEmpty() && !op.codAgen.isEmpty() && !op.conta.isEmpty()) {
    CodBanco->setText(op.codBanco);
    CodAgen->setText(op.codAgen);
    Conta->setText(op.conta);
    if (op.intBan == QLatin1String("3") && !ChkBancos->isChecked())
      for (QLineEdit* e : {CodBanco, CodAgen, Conta}) e->clear();
  }
  PMostraOcorrencia();
  return true;
}

double TFLiqInd::FCalculaJurosMulta()
{
  if (ParamJurosAtual.SugereJuros.trimmed().toUpper() != QLatin1String("S")) return 0.0;
  QDate pagto = QDate::fromString(Dt_Pagto->text(), kLiqFormatoData);
  if (m_usarDtMov || !pagto.isValid()) pagto = dataMovimento();
  const double aberto =
    FValorAbertoDocuRec(conexao(), chave(), m_valorDocto, m_valorDesc, m_valorPago, m_valorDevol);
  return FJurosMultaLiq(conexao(), chave(), m_situacao, aberto, pagto, m_vencimento);
}

void TFLiqInd::PCalculaJuros()
{
  if (BtOk->isEnabled() || SgVencCli->isVisible())
    JurosMulta->setValue(FArredonda(FCalculaJurosMulta(), 2));
}

void TFLiqInd::PPropoeValorPago()
{
  if (!m_mostrado || !BtOk->isEnabled() || BtOk->hasFocus() || m_propondo) return;
  m_propondo = true;
  ValorPago->setValue(ValorDocto->Value() - ValorDesc->Value() + JurosMulta->Value());
  m_propondo = false;
}

void TFLiqInd::PPreencheContaCliente()
{
  const TOperacao op = operacao();
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select First 1 CODBANCO, CODAGEN, CONTA From CARTCON Where CODCLIENTE = :PCLIENTE"));
  q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(CodCliente->text().trimmed());
  q.Open();
  if (q.IsEmpty() || op.codBanco.isEmpty() || op.codAgen.isEmpty() || op.conta.isEmpty()) return;
  CodBanco->setText(lqCampo(q, "CODBANCO"));
  CodAgen->setText(lqCampo(q, "CODAGEN"));
  Conta->setText(lqCampo(q, "CONTA"));
}

void TFLiqInd::PCarregaDocumento(const QString& codCliente, const QString& tipoDocto, const QString& codDocto)
{
  CodCliente->setText(codCliente);
  if (!CodClienteExit2()) return;
  TipoDocto->setText(tipoDocto);
  CodDocto->setText(codDocto);
  CodDoctoExit2();
}

void TFLiqInd::PDefineDocumentoLiquidacao(const QString& cliente, const QString& tipo, const QString& documento)
{
  m_clienteHist = cliente;
  m_tipoHist = tipo;
  m_doctoHist = documento;
  m_historicoCarregado = false;
}

void TFLiqInd::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  BtReimprimir->setEnabled(FPermiteReimpRecibo());
  if (CodOper->text().trimmed().isEmpty()) CodOper->setText(m_opPadrao);
  if (m_usarDtMov) {
    Dt_Pagto->setText(dataMovimento().toString(kLiqFormatoData));
    Dt_Pagto->setEnabled(false);
  }
  // The window opens on the operation code.
  if (!evento->spontaneous() && CodOper->isEnabled()) TMessageUtil::PFoco(CodOper);
  if (!m_historicoCarregado && !m_clienteHist.isEmpty()) {
    m_historicoCarregado = true;
    PCarregaDocumento(m_clienteHist, m_tipoHist, m_doctoHist);
    CodOperChange();
  }
}

// ---------------------------------------------------------------------------
// Buttons

void TFLiqInd::BtOkClick()
{
  if (!BtOk->isEnabled()) return;
  if (FVerificaCountDocuRec(conexao(), filial(), CodCliente->text(), NossoNumero->text(), CodDocto->text(),
                            TipoDocto->text()) == 0) {
    TMessageUtil::FAlerta(QStringLiteral("O documento de código \"%1\" já está liquidado.").arg(CodDocto->text()));
    PCamposLimpa(false);
    PLigaCamposAntesDaPesquisa(false);
    TMessageUtil::PFoco(CodDocto);
    return;
  }
  BtOk->setEnabled(false);
  if (!FValidaLiquidacao()) {
    BtOk->setEnabled(true);
    return;
  }
  const bool doHistorico = !m_clienteHist.isEmpty();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  PGravaLiquidacao();
  QGuiApplication::restoreOverrideCursor();
  BtOk->setEnabled(true);
  if (doHistorico) close();
}

void TFLiqInd::BtCancelClick()
{
  if (m_usaRateio) BtRateio->setEnabled(false);
  btnQRCode->setVisible(false);
  ApagaGrade();
  PageControl1->setCurrentIndex(0);
  PCamposLimpa(true);
  PLigaCamposAntesDaPesquisa(true);
  PageControl1->setCurrentIndex(0);
  TMessageUtil::PFoco(CodOper);
}

void TFLiqInd::BtGravaAnotacoesClick()
{
  PGravaAnotacoesDocuRec(conexao(), chave(), Anotacoes->toPlainText());
  TMessageUtil::FInformacao(QStringLiteral("Anotações atualizadas com sucesso."));
}

void TFLiqInd::PTrocaTab()
{
  if (!naAbaAnotacoes()) return;
  const bool completo = !CodOper->text().trimmed().isEmpty() && !MostraOperacao->currentText().isEmpty() &&
                        !CodCliente->text().trimmed().isEmpty() && !MostraCliente->text().isEmpty() &&
                        !TipoDocto->text().trimmed().isEmpty() && !MostraTipoDoc->currentText().isEmpty() &&
                        !CodDocto->text().trimmed().isEmpty();
  if (!completo) {
    TMessageUtil::FAlerta(QStringLiteral("Informe primeiro os dados do documento."));
    PageControl1->setCurrentIndex(0);
    for (QLineEdit* e : {CodOper, CodCliente, TipoDocto, CodDocto, NossoNumero}) {
      if (!e->text().trimmed().isEmpty()) break;
      if (e->isEnabled()) {
        TMessageUtil::PFoco(e);
        break;
      }
    }
    return;
  }
  AnotOper->setText(CodOper->text() + QStringLiteral(" - ") + MostraOperacao->currentText());
  AnotCliente->setText(CodCliente->text() + QStringLiteral(" - ") + MostraCliente->text());
  AnotTipo->setText(TipoDocto->text() + QStringLiteral(" - ") + MostraTipoDoc->currentText());
  AnotDocto->setText(CodDocto->text());
  AnotNossoNumero->setText(NossoNumero->text());
  const QList<QPair<QCheckBox*, QCheckBox*>> chaves = {
    {AnotChkCaixa, ChkCaixa}, {AnotChkBancos, ChkBancos}, {AnotChkPreData, ChkPreData}};
  for (const auto& c : chaves) {
    c.first->setChecked(c.second->isChecked());
    c.first->setVisible(!c.second->isHidden());
  }
  QString texto;
  const bool achou = FLeAnotacoesDocuRec(conexao(), chave(), texto);
  if (!achou) {
    for (QLineEdit* e : {AnotOper, AnotCliente, AnotTipo, AnotDocto, AnotNossoNumero}) e->clear();
    for (QCheckBox* c : {AnotChkCaixa, AnotChkBancos, AnotChkPreData}) c->setChecked(false);
    Anotacoes->clear();
  } else {
    Anotacoes->setPlainText(texto);
  }
  Anotacoes->setEnabled(achou);
  BtGravaAnotacoes->setEnabled(achou);
  if (achou) TMessageUtil::PFoco(Anotacoes);
}
