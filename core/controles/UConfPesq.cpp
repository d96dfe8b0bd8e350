#include "core/controles/UConfPesq.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/USqlPesquisa.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

TFConfPesq* FConfPesq = nullptr;

namespace {
const QString kCfgPesqDicaIncluir = QStringLiteral("P/ Incluir o campo tecle <ENTER> ou dê um duplo Click c/ mouse");
const QString kCfgPesqDicaRetirar = QStringLiteral("P/ Retirar o campo tecle <ENTER> ou dê um duplo Click c/ mouse");
const QString kCfgPesqAtencao =
  QStringLiteral("Atenção: Ao incluir campos que fazem integração com outras tabelas (Ex: Código do Grupo) o sistema "
                 "irá mostrar o código e a descrição ou nome do registro da outra tabela.") +
  QString(40, QLatin1Char(' '));

// The supplier search's columns, each with its table.
struct TCfgPesqColunaFornece {
  const char* tabela;
  const char* coluna;
};
const TCfgPesqColunaFornece kCfgPesqColunasFornece[] = {
  {"FORNECE", "NOME"},      {"FORNECE", "NOMEFANTASIA"}, {"FORNECE", "BAIRRO"},   {"FORNECE", "CEP"},
  {"FORNECE", "CAMPOLIVRE1"}, {"FORNECE", "CAMPOLIVRE2"}, {"FORNECE", "CGCCPF"},  {"CIDADES", "CIDADE"},
  {"TIPOFOR", "DESCTIPO"},  {"FORNECE", "CONTACX"},      {"FORNECE", "CONTATO"},  {"FORNECE", "CTCTBRED"},
  {"FORNECE", "ENDERECO"},  {"FORNECE", "ESTADO"},       {"FORNECE", "FAX"},      {"FORNECE", "FONE"},
  {"FORNECE", "INSCEST"},   {"FORNECE", "PESSOA_FJ"},    {"FORNECE", "HOMEPAGE"}, {"FORNECE", "EMAIL"},
  {"FORNECE", "ATIVO"},     {"FORNECE", "CODCLIENTE"},   {"FORNECE", "CELULAR"},
};

QPushButton* cfgPesqBotao(QWidget* pai, const char* nome, const QString& texto)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

QStringList cfgPesqItens(const QListWidget* lista)
{
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
  return r;
}
} // namespace

TFConfPesq::TFConfPesq(QWidget* pai) : TFrmBasico(pai)
{
  m_chave = VTabelaPesquisa.trimmed().toUpper();
  montaTela();
  preparaTabela();
}

TFConfPesq::~TFConfPesq()
{
  if (FConfPesq == this) FConfPesq = nullptr;
}

void TFConfPesq::PAbre()
{
  if (!FConfPesq) FConfPesq = new TFConfPesq;
  TExecutorModal::FExecuta(FConfPesq);
}

void TFConfPesq::done(int resultado)
{
  m_letreiro->stop();
  if (FConfPesq == this) FConfPesq = nullptr;
  TFrmBasico::done(resultado);
}

void TFConfPesq::montaTela()
{
  setWindowTitle(QStringLiteral("Configuração de Pesquisa"));
  setObjectName(QStringLiteral("FConfPesq"));

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(4, 4, 4, 0);
  auto* topo = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Tabela........:"), this);
  m_tabela = new QLabel(this);
  m_tabela->setObjectName(QStringLiteral("LbTabela"));
  m_tabela->setStyleSheet(QStringLiteral("color: blue;"));
  m_atencao = new QLabel(kCfgPesqAtencao, this);
  m_atencao->setObjectName(QStringLiteral("LbAtencao"));
  m_atencao->setStyleSheet(QStringLiteral("color: red;"));
  m_atencao->setMaximumWidth(180);
  topo->addWidget(rotulo);
  topo->addWidget(m_tabela);
  topo->addStretch();
  topo->addWidget(m_atencao);
  principal->addLayout(topo);

  auto* meio = new QHBoxLayout;
  auto* grupoTabela = new QGroupBox(QStringLiteral("Campos da Tabela"), this);
  m_listaTabela = new QListWidget(grupoTabela);
  m_listaTabela->setObjectName(QStringLiteral("ListaTabela"));
  (new QVBoxLayout(grupoTabela))->addWidget(m_listaTabela);
  auto* grupoSel = new QGroupBox(QStringLiteral("Campos Selecionados"), this);
  m_listaSelecionados = new QListWidget(grupoSel);
  m_listaSelecionados->setObjectName(QStringLiteral("ListaSelecionados"));
  (new QVBoxLayout(grupoSel))->addWidget(m_listaSelecionados);

  auto* botoes = new QVBoxLayout;
  m_btSobe = cfgPesqBotao(this, "BtSobe", QStringLiteral("▲"));
  m_btDesce = cfgPesqBotao(this, "BtDesce", QStringLiteral("▼"));
  m_btIncluiTodos = cfgPesqBotao(this, "BtIncluiTodos", QStringLiteral(">>"));
  m_btIncluiUm = cfgPesqBotao(this, "BtIncluiUm", QStringLiteral(">"));
  m_btVoltaUm = cfgPesqBotao(this, "BtVoltaUm", QStringLiteral("<"));
  m_btVoltaTodos = cfgPesqBotao(this, "BtVoltaTodos", QStringLiteral("<<"));
  for (QPushButton* b : {m_btSobe, m_btDesce}) botoes->addWidget(b);
  botoes->addStretch();
  for (QPushButton* b : {m_btIncluiTodos, m_btIncluiUm, m_btVoltaUm, m_btVoltaTodos}) botoes->addWidget(b);
  for (QPushButton* b : {m_btSobe, m_btDesce, m_btIncluiTodos, m_btIncluiUm, m_btVoltaUm, m_btVoltaTodos})
    b->setMaximumWidth(36);
  meio->addWidget(grupoTabela);
  meio->addLayout(botoes);
  meio->addWidget(grupoSel);
  principal->addLayout(meio, 1);

  auto* baixo = new QGridLayout;
  baixo->addWidget(new QLabel(QStringLiteral("Decimais nos campos de valor"), this), 0, 0);
  m_decimais = new QSpinBox(this);
  m_decimais->setObjectName(QStringLiteral("EdDecimais"));
  m_decimais->setRange(0, 9);
  baixo->addWidget(m_decimais, 0, 1);
  auto* grupoOrdem = new QGroupBox(QStringLiteral("Campos em ordem"), this);
  m_ordemCriacao = new QRadioButton(QStringLiteral("de criação"), grupoOrdem);
  m_ordemCriacao->setObjectName(QStringLiteral("RbCriacao"));
  m_ordemAlfabetica = new QRadioButton(QStringLiteral("alfabetica"), grupoOrdem);
  m_ordemAlfabetica->setObjectName(QStringLiteral("RbAlfabetica"));
  m_ordemCriacao->setChecked(true);
  auto* ordem = new QHBoxLayout(grupoOrdem);
  ordem->addWidget(m_ordemCriacao);
  ordem->addWidget(m_ordemAlfabetica);
  baixo->addWidget(grupoOrdem, 1, 0, 1, 2);
  m_filialAtiva = new QCheckBox(QStringLiteral("Mostrar Produtos Somente da Filial Ativa"), this);
  m_filialAtiva->setObjectName(QStringLiteral("CkFilialAtiva"));
  baixo->addWidget(m_filialAtiva, 2, 0, 1, 2);
  m_btOk = cfgPesqBotao(this, "BtOk", QStringLiteral("&Ok"));
  m_btSair = cfgPesqBotao(this, "BtSair", QStringLiteral("&Sair"));
  baixo->addWidget(m_btOk, 0, 2);
  baixo->addWidget(m_btSair, 1, 2);
  principal->addLayout(baixo);
  m_status = new QStatusBar(this);
  m_status->setObjectName(QStringLiteral("BarraStatus"));
  m_status->setSizeGripEnabled(false);
  principal->addWidget(m_status);

  botoesInclusao(true);

  connect(m_btIncluiUm, &QPushButton::clicked, this, &TFConfPesq::PIncluiCampo);
  connect(m_btVoltaUm, &QPushButton::clicked, this, &TFConfPesq::PVoltaCampo);
  connect(m_btIncluiTodos, &QPushButton::clicked, this, &TFConfPesq::PIncluiTodos);
  connect(m_btVoltaTodos, &QPushButton::clicked, this, &TFConfPesq::PVoltaTodos);
  connect(m_btSobe, &QPushButton::clicked, this, &TFConfPesq::PSobe);
  connect(m_btDesce, &QPushButton::clicked, this, &TFConfPesq::PDesce);
  connect(m_btOk, &QPushButton::clicked, this, &TFConfPesq::BtOkClick);
  connect(m_btSair, &QPushButton::clicked, this, &QDialog::close);
  connect(m_listaTabela, &QListWidget::itemDoubleClicked, this, &TFConfPesq::PIncluiCampo);
  connect(m_listaSelecionados, &QListWidget::itemDoubleClicked, this, &TFConfPesq::PVoltaCampo);
  connect(m_ordemAlfabetica, &QRadioButton::toggled, this, &TFConfPesq::PMontaListaTabela);

  // The note of the product searches scrolls as a marquee.
  m_letreiro = new QTimer(this);
  m_letreiro->setInterval(150);
  connect(m_letreiro, &QTimer::timeout, this, [this] {
    const QString t = m_atencao->text();
    if (!t.isEmpty()) m_atencao->setText(t.mid(1) + t.left(1));
  });
}

namespace {
// Names of PRODUTO offered for the product searches, in their order.
const char* const kCfgPesqColunasProduto =
  "CODPROD, ATIVO, REFERENCIA, REFFABRICANTE, DESCRICAO, DESCRICAO2, DESCRICAO3, CODGRUPO, CODSUBGRUPO, TIPOPROD, "
  "DIASESTMINIMO, DIASESTMAXIMO, CODCLASFIS, ALIQIPI, ALIQISS, ALIQICMSREG00, BASEICMSREG00, CODTRIBUT00, "
  "MENSAGEM00, ALIQICMSREG01, BASEICMSREG01, CODTRIBUT01, MENSAGEM01, ALIQICMSREG02, BASEICMSREG02, CODTRIBUT02, "
  "MENSAGEM02, ALIQICMSREG03, BASEICMSREG03, CODTRIBUT03, MENSAGEM03, SUBSTRIB, LUCROSUBSTRIB, COMISSAO, EMBALAGEM, "
  "CODFABRIC, PESO, UNIDADEENT, UNIDADESAIDA, FATORCONVERSAO, PR_ULT_ENT1, DATA_ULT_ENT1, QUANT_ULT_ENT1, "
  "FORNEC_ULT_ENT1, PR_ULT_ENT2, DATA_ULT_ENT2, QUANT_ULT_ENT2, FORNEC_ULT_ENT2, PR_ULT_ENT3, DATA_ULT_ENT3, "
  "QUANT_ULT_ENT3, FORNEC_ULT_ENT3, DVV, LUCRO, SUGESTAO, PRECO, CAMPOLIVRE1, CAMPOLIVRE2, CAMPOLIVRE3, CAMPOLIVRE4, "
  "PRINCIPALFORNEC, NOTA_ULT_ENT2, NOTA_ULT_ENT3, CONTROLESERIE, CODPRODBAIXA, FATORCONVBAIXA, CODFRETE, DT_CADASTRO, "
  "DESCRICAOPRECO, PRECO2, DESCRICAOPRECO2, PRECO3, LUCRO2, LUCRO3, ITEMPORTARIA790, ENVIADO, PRECODOLAR, "
  "DATA_ULT_ALTERACAO, PRECOPROMO, DATAINIPROMO, DATAFIMPROMO, SUBSTRIBSAIDA, PERCBASESUBSTRIBSAIDA, TEMSUBITENS, "
  "CODSEGMENTOSUBTRIBSAIDA, ALIQICMSDIVERSOS, BASEICMSDIVERSOS, CODTRIBUTDIVERSOS, TIPODIVERSOS, CONTACXA, "
  "PERCICMMARGEMLUCRO, ALIQINTERNAICMLUCRO, SEGMENTOICMLUCRO, ALIQICMSDIVERSOS2, BASEICMSDIVERSOS2, "
  "CODTRIBUTDIVERSOS2, MENSAGEMDIVERSOS2, CONTROLELOTE, GRADE, ACEITAPRECOZERO, VLRCOBRAROPER, COMISSAOVLR, GARANTIA, "
  "ALIQICMSPDV, CUSTODOLAR, DESCRICAOPRECO4, PRECO4, PRODBALANCA, SUBSTRIBSAIDAR1, PERCBASESUBSTRIBSAIDAR1, "
  "SUBSTRIBSAIDAR2, PERCBASESUBSTRIBSAIDAR2, PERCICMSSUBSTRIBSAIDAR2, SUBSTRIBSAIDAR3, PERCBASESUBSTRIBSAIDAR3, "
  "PERCICMSSUBSTRIBSAIDAR3, TIPOMEDICAMENTO, DESCPERCPADRAO, LUCROPREVISTO, REDUTOR, DESCONTOMAXIMO, SUBSTRIBSAIDAR4, "
  "PERCBASESUBSTRIBSAIDAR4, PERCICMSSUBSTRIBSAIDAR4, ITEMPORTARIAFORAUF, OBSERVACAO, MULTDIVIDE, PRODBLOQUEADO, "
  "NOTA_ULT_ENT1, MULTDIVBAIXA, DESCRICAOPRECO3, PERCPERDA, PERCICMSSUBSTRIBSAIDA, MENSAGEMDIVERSOS, "
  "SEGMENTOICMDIVERSOS, LUCRO4, PERCICMSSUBSTRIBSAIDAR1";

QString cfgPesqBlocoProduto(int contEstoqueLocal, int localizaPorEmpresa)
{
  QStringList p;
  for (const QString& c : QString::fromLatin1(kCfgPesqColunasProduto).split(QStringLiteral(", ")))
    p << QStringLiteral("PRODUTO.") + c;
  QString sql = QStringLiteral("SELECT FIRST 0 ") + p.join(QStringLiteral(", ")) +
                QStringLiteral(", COMPPROD.CODEMPRESA EMP, COMPPROD.ESTOQUE, COMPPROD.PRECOCUSTO, COMPPROD.PRECOMEDIO, "
                               "COMPPROD.ESTMINIMO, COMPPROD.ESTMAXIMO, COMPPROD.CODGRADE, "
                               "CADFABR.DESCRICAO AS FABRICANTE, GRUPROD.DESCRICAO GRUPO, SUBGRUP.DESCRICAO SUB_GRUPO, ");
  const QString codLocal = localizaPorEmpresa != 0 ? QStringLiteral("COMPPROD.CODLOCAL") : QStringLiteral("PRODUTO.CODLOCAL");
  if (contEstoqueLocal == 1)
    sql += QStringLiteral("LOCALPROD.DESCRICAO LOCAL, FORNECE.NOME FORNECEDOR, ");
  else
    sql += QStringLiteral("LOCPROD.DESCRICAO LOCALIZACAO, FORNECE.NOME FORNECEDOR, ") + codLocal + QStringLiteral(", ");
  sql += QStringLiteral(
    "COMPPROD.QUANTBLOQUEADA, COMPPROD.QUANTIDADECOMPRADA, (COMPPROD.ESTOQUEDISPONIVEL) AS DISPONIVEL, "
    "CAST('' AS VARCHAR(1)) AS PR, GRADE.DESCRICAO AS DESCGRADE, CLASFISC.CODIGONCM AS NCM, "
    "RELPRFO.CODFORNEC AS REFFORNEC, FAMILIA.DESCRICAO AS DESCRICAOFAMILIA, CSOSN_PROD.CODCSOSN AS CSOSN "
    "FROM PRODUTO "
    "LEFT JOIN COMPPROD ON (COMPPROD.CODPROD = PRODUTO.CODPROD) "
    "LEFT JOIN GRADE ON (GRADE.CODGRADE = COMPPROD.CODGRADE) "
    "LEFT JOIN CADFABR ON (CADFABR.CODFABRIC = PRODUTO.CODFABRIC) "
    "LEFT JOIN GRUPROD ON (GRUPROD.CODGRUPO = PRODUTO.CODGRUPO) "
    "LEFT JOIN SUBGRUP ON (SUBGRUP.CODGRUPO = PRODUTO.CODGRUPO) AND (SUBGRUP.CODSUBGRUPO = PRODUTO.CODSUBGRUPO) "
    "LEFT JOIN RELPRFO ON (RELPRFO.CODPROD = PRODUTO.CODPROD) "
    "LEFT JOIN FORNECE ON (FORNECE.CODFORNEC = RELPRFO.CODFORNEC) ");
  if (contEstoqueLocal == 1)
    sql += QStringLiteral("LEFT JOIN LOCALPROD ON (LOCALPROD.CODLOCAL = PRODUTO.CODLOCAL) ");
  else
    sql += QStringLiteral("LEFT JOIN LOCPROD ON (LOCPROD.CODLOCAL = ") + codLocal + QStringLiteral(") ");
  sql += QStringLiteral("LEFT JOIN CLASFISC ON (CLASFISC.CODCLASFIS = PRODUTO.CODCLASFIS) "
                        "LEFT JOIN FAMILIA ON (FAMILIA.CODIGO = PRODUTO.CODFAMILIA) "
                        "LEFT JOIN CSOSN_PROD ON (CSOSN_PROD.CODPROD = PRODUTO.CODPROD) "
                        "WHERE (COMPPROD.CODEMPRESA = :PCODEMPRESA)");
  return sql;
}

QString cfgPesqFilialLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : EmpresaAtual;
}

// The first column of the first row of a parameters table; 0 when it has none.
int cfgPesqParametro(const QString& sql)
{
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}
} // namespace

QString TFConfPesq::sqlAmostra() const
{
  // Only the names of the columns are wanted: no row is read.
  if (m_chave.contains(QLatin1String("PRODUTO"))) return cfgPesqBlocoProduto(m_contEstoqueLocal, m_localizaPorEmpresa);
  if (m_chave.contains(QLatin1String("MATERIAIS")))
    return QStringLiteral("SELECT FIRST 0 MATERIAIS.*, COMPMATERIAL.ESTOQUE, COMPMATERIAL.PRECOCUSTO, "
                          "COMPMATERIAL.QUANTBLOQUEADA, COMPMATERIAL.PRECOMEDIO, GRUPOMATERIAIS.DESCRICAO DESCGRUPO "
                          "FROM MATERIAIS "
                          "LEFT JOIN COMPMATERIAL ON (COMPMATERIAL.CODMAT = MATERIAIS.CODMAT) "
                          "AND (COMPMATERIAL.CODEMPRESA = :PCODEMPRESA) "
                          "LEFT JOIN GRUPOMATERIAIS ON (GRUPOMATERIAIS.CODGRUPOMAT = MATERIAIS.CODGRUPOMAT)");
  if (m_chave == QLatin1String("CLIENTE") || m_chave == QLatin1String("COMBOCLIENTE"))
    return QStringLiteral("SELECT FIRST 0 CLIENTE.*, CIDADES.CIDADE FROM CLIENTE "
                          "LEFT JOIN CIDADES ON (CIDADES.CODCIDADE = CLIENTE.CODCIDADE)");
  QString tabela = m_chave;
  tabela.remove(QStringLiteral("COMBO"));
  // The key names a table of the database; anything else is no statement.
  static const QRegularExpression identificador(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
  if (!identificador.match(tabela).hasMatch())
    throw EErro(QStringLiteral("A pesquisa ") + m_chave + QStringLiteral(" não corresponde a uma tabela."));
  return QStringLiteral("SELECT FIRST 0 * FROM ") + tabela;
}

// The product statements name the location column LOCAL with stock by
// location and LOCALIZACAO without it: the stored names follow the switch.
// Returns CAMPOS as stored afterwards.
QString TFConfPesq::PAcertaLocalizacao(const QString& campos)
{
  QStringList nomes = FCamposPesquisa(campos);
  QString de, para;
  if (!nomes.contains(QLatin1String("LOCALIZACAO")) && nomes.contains(QLatin1String("LOCAL")) && m_contEstoqueLocal == 0) {
    de = QStringLiteral("LOCAL");
    para = QStringLiteral("LOCALIZACAO");
  } else if (nomes.contains(QLatin1String("LOCALIZACAO")) && m_contEstoqueLocal > 0) {
    de = QStringLiteral("LOCALIZACAO");
    para = QStringLiteral("LOCAL");
  } else {
    return campos;
  }
  for (QString& n : nomes)
    if (n == de) n = para;
  const QString novo = nomes.join(QLatin1Char('#')) + QLatin1Char('#');
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Update ConfPesquisa Set ConfPesquisa.Campos = :PMCamposConfPesquisa "
                          "Where ConfPesquisa.Tabela = :TABELA"));
  q.ParamByName(QStringLiteral("PMCamposConfPesquisa")).setAsMemo(novo);
  q.ParamByName(QStringLiteral("TABELA")).setAsString(m_chave);
  q.ExecSQL();
  t.confirmar();
  return novo;
}

void TFConfPesq::preparaTabela()
{
  const bool produto = m_chave.contains(QLatin1String("PRODUTO"));
  m_atencao->setVisible(produto);
  if (produto) m_letreiro->start();
  bool mostraFilial = false;
  QString camposMostrados;  // the lists show the names as read
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  try {
    m_contEstoqueLocal = cfgPesqParametro(QStringLiteral("Select ContEstoqueLocal From ParaTlm"));
    m_localizaPorEmpresa = cfgPesqParametro(QStringLiteral("Select Paracad.LocalizaProdutoPorEmpresa From Paracad"));
    if (m_chave == QLatin1String("COMBOPRODUTO")) {
      TConsulta p(TConexoesPrograma::get()->CnOrvalis());
      p.setSQL(QStringLiteral("Select * From Paracad"));
      p.Open();
      const TCampo* c = p.FindField(QStringLiteral("CODEMPRESAPROD"));
      mostraFilial = !p.IsEmpty() && c && c->AsString().trimmed().toUpper() == QLatin1String("S");
    }
    const TConfPesquisa conf = FLeConfPesquisa(db, m_chave);
    {
      TConsulta q(db);
      q.setSQL(QStringLiteral("SELECT FIRST 0 * FROM CONFPESQUISA"));
      q.Open();
      m_temDecimais = q.FindField(QStringLiteral("DECIMAIS")) != nullptr;
    }
    if (!m_temDecimais) {
      // Older databases lack the decimals column: it is added here.
      TTransacao t(db);
      TConsulta q(db);
      q.setSQL(QStringLiteral("ALTER TABLE CONFPESQUISA ADD DECIMAIS INTEGER"));
      q.ExecSQL();
      t.confirmar();
      m_temDecimais = true;
      TMessageUtil::FInformacao(QStringLiteral("Atenção: a sua tabela de configurações foi atualizada\r"
                                               "Após terminar a operação reinicie o sistema para salvar as "
                                               "atualizações."));
    }
    camposMostrados = conf.campos;
    m_camposLidos = conf.campos;
    if (!conf.existe) {
      // A key opened for the first time gets its row at once.
      TTransacao t(db);
      TConsulta q(db);
      q.setSQL(QStringLiteral("INSERT INTO CONFPESQUISA (TABELA) VALUES (:TABELA)"));
      q.ParamByName(QStringLiteral("TABELA")).setAsString(m_chave);
      q.ExecSQL();
      t.confirmar();
    }
    m_camposLidos = PAcertaLocalizacao(m_camposLidos);
    m_filialAtiva->setChecked(mostraFilial && conf.somenteFilialAtiva == QLatin1String("S"));
    if (m_temDecimais) m_decimais->setValue(conf.decimais);

    if (m_chave.contains(QLatin1String("COMBOFORNECE"))) {
      const TColunasPesquisa reais =
        FColunasPesquisa(db, {QStringLiteral("FORNECE"), QStringLiteral("CIDADES"), QStringLiteral("TIPOFOR")});
      for (const auto& c : kCfgPesqColunasFornece)
        if (reais.value(QString::fromLatin1(c.tabela)).contains(QString::fromLatin1(c.coluna)))
          m_colunas << QString::fromLatin1(c.coluna);
    } else {
      TConsulta q(db);
      const QString amostra = sqlAmostra();
      q.setSQL(amostra);
      if (amostra.contains(QLatin1String(":PCODEMPRESA")))
        q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(cfgPesqFilialLogada());
      q.Open();
      for (const QString& n : q.nomesCampos()) {
        const QString nome = n.trimmed().toUpper();
        if (!m_colunas.contains(nome)) m_colunas << nome;
      }
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  m_filialAtiva->setVisible(mostraFilial);
  resize(354, mostraFilial ? 340 : 321);
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    QRect g = geometry();
    g.moveCenter(tela->availableGeometry().center());
    move(g.topLeft());
  }
  PMontaListaSelecionados(camposMostrados);
  PMontaListaTabela();
}

void TFConfPesq::PMontaListaSelecionados(const QString& campos)
{
  m_listaSelecionados->clear();
  m_listaSelecionados->addItems(FCamposPesquisa(campos));
}

void TFConfPesq::PMontaListaTabela()
{
  const int linha = m_listaTabela->currentRow();
  const QStringList escolhidos = cfgPesqItens(m_listaSelecionados);
  QStringList disponiveis;
  for (const QString& c : m_colunas)
    if (!escolhidos.contains(c)) disponiveis << c;
  if (m_ordemAlfabetica->isChecked()) std::sort(disponiveis.begin(), disponiveis.end());
  m_listaTabela->clear();
  m_listaTabela->addItems(disponiveis);
  if (linha >= 0 && m_listaTabela->count() > 0) m_listaTabela->setCurrentRow(std::min(linha, m_listaTabela->count() - 1));
}

void TFConfPesq::PIncluiCampo()
{
  const int linha = m_listaTabela->currentRow();
  if (linha < 0 || linha >= m_listaTabela->count()) return;
  m_listaSelecionados->addItem(m_listaTabela->takeItem(linha)->text());
  if (m_listaTabela->count() > 0) m_listaTabela->setCurrentRow(std::min(linha, m_listaTabela->count() - 1));
}

void TFConfPesq::PVoltaCampo()
{
  const int linha = m_listaSelecionados->currentRow();
  if (linha < 0 || linha >= m_listaSelecionados->count()) return;
  delete m_listaSelecionados->takeItem(linha);
  PMontaListaTabela();
  if (m_listaSelecionados->count() > 0)
    m_listaSelecionados->setCurrentRow(std::min(linha, m_listaSelecionados->count() - 1));
}

void TFConfPesq::PIncluiTodos()
{
  m_listaSelecionados->addItems(cfgPesqItens(m_listaTabela));
  m_listaTabela->clear();
}

void TFConfPesq::PVoltaTodos()
{
  m_listaSelecionados->clear();
  PMontaListaTabela();
}

void TFConfPesq::trocaVizinho(int passo)
{
  const int linha = m_listaSelecionados->currentRow();
  const int outra = linha + passo;
  if (linha < 0 || outra < 0 || outra >= m_listaSelecionados->count()) return;
  QListWidgetItem* item = m_listaSelecionados->takeItem(linha);
  m_listaSelecionados->insertItem(outra, item);
  m_listaSelecionados->setCurrentRow(outra);
}

void TFConfPesq::PSobe() { trocaVizinho(-1); }
void TFConfPesq::PDesce() { trocaVizinho(1); }

void TFConfPesq::botoesInclusao(bool incluir)
{
  m_btIncluiTodos->setEnabled(incluir);
  m_btIncluiUm->setEnabled(incluir);
  m_btVoltaUm->setEnabled(!incluir);
  m_btVoltaTodos->setEnabled(!incluir);
  m_btSobe->setEnabled(!incluir);
  m_btDesce->setEnabled(!incluir);
}

void TFConfPesq::BtOkClick()
{
  QString campos;
  for (const QString& c : cfgPesqItens(m_listaSelecionados)) campos += c + QLatin1Char('#');
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  try {
    TTransacao t(db);
    TConsulta q(db);
    // What the window showed must still be what is stored.
    const TConfPesquisa atual = FLeConfPesquisa(db, m_chave);
    if (atual.campos != m_camposLidos) {
      TMessageUtil::FAlerta(QStringLiteral("A configuração desta pesquisa foi alterada por outro usuário enquanto "
                                           "esta janela estava aberta. Feche a janela e abra-a novamente."));
      return;
    }
    const QString decimais = m_temDecimais ? QStringLiteral(", DECIMAIS = :DECIMAIS") : QString();
    q.setSQL(atual.existe ? QStringLiteral("UPDATE CONFPESQUISA SET CAMPOS = :CAMPOS, SOMENTEFILIALATIVA = "
                                           ":SOMENTEFILIALATIVA") + decimais + QStringLiteral(" WHERE TABELA = :TABELA")
                          : QStringLiteral("INSERT INTO CONFPESQUISA (TABELA, CAMPOS, SOMENTEFILIALATIVA") +
                              (m_temDecimais ? QStringLiteral(", DECIMAIS") : QString()) +
                              QStringLiteral(") VALUES (:TABELA, :CAMPOS, :SOMENTEFILIALATIVA") +
                              (m_temDecimais ? QStringLiteral(", :DECIMAIS") : QString()) + QStringLiteral(")"));
    q.ParamByName(QStringLiteral("TABELA")).setAsString(m_chave);
    q.ParamByName(QStringLiteral("CAMPOS")).setAsMemo(campos);
    q.ParamByName(QStringLiteral("SOMENTEFILIALATIVA"))
      .setAsString(m_filialAtiva->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    if (m_temDecimais) q.ParamByName(QStringLiteral("DECIMAIS")).setAsInteger(m_decimais->value());
    q.ExecSQL();
    t.confirmar();
    m_camposLidos = campos;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  m_btSair->setFocus(Qt::OtherFocusReason);
}

bool TFConfPesq::event(QEvent* evento)
{
  if (evento->type() == QEvent::WindowActivate) {
    m_tabela->setText(m_chave);
    m_status->showMessage(kCfgPesqDicaIncluir);
  }
  return TFrmBasico::event(evento);
}

// Enter and the up arrow move the focus only from the decimals edit; elsewhere
// the controls keep them (Enter presses a button, the arrow walks the order).
bool TFConfPesq::FTeclaEnter() { return focusWidget() == m_decimais && TFrmBasico::FTeclaEnter(); }
bool TFConfPesq::FTeclaAcima() { return focusWidget() == m_decimais && TFrmBasico::FTeclaAcima(); }

// The window's filter sees the events of every control (TFrmBasico).
bool TFConfPesq::eventFilter(QObject* alvo, QEvent* evento)
{
  const bool tabela = alvo == m_listaTabela;
  const bool selecionados = alvo == m_listaSelecionados;
  if (tabela || selecionados) {
    if (evento->type() == QEvent::FocusIn) {
      m_status->showMessage(tabela ? kCfgPesqDicaIncluir : kCfgPesqDicaRetirar);
      botoesInclusao(tabela);
    } else if (evento->type() == QEvent::FocusOut) {
      m_status->clearMessage();
    } else if (evento->type() == QEvent::KeyPress) {
      auto* lista = static_cast<QListWidget*>(alvo);
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
      if (enter || (selecionados && tecla == Qt::Key_Delete)) {
        if (lista->currentRow() < 0 && lista->count() > 0) lista->setCurrentRow(0);
        if (tabela)
          PIncluiCampo();
        else
          PVoltaCampo();
        return true;
      }
      if ((tabela && tecla == Qt::Key_Right) || (selecionados && tecla == Qt::Key_Left)) {
        (tabela ? m_listaSelecionados : m_listaTabela)->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
