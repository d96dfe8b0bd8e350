/*
 * Runs the entry window for sundry purchase invoices: it builds the header, item and fiscal-book
 * tabs from tables of field definitions and switches the controls by the running option and the
 * user's access level. Each control is registered by name in m_controles, and habilita, mostra,
 * edit and numero reach it through that name. The option buttons store a letter in m_estado.Opcao
 * or OpcaoItens ("I", "A", "C", "E") and then call PExecutaOpcao or PExecutaOpcaoItens, which
 * open, clear or lock the fields, while PHabilitaOpcao brings the window back to idle. Saved
 * entries come through m_consultas->NfEntrC and NfEntrI, which PMostraDados and PMostraItem copy
 * into the fields. The controls must exist before any of these run, so the constructor builds them
 * first.
 */
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFEntMatConfig.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include "purchasing/custo/UPrecoCusto.h"
#include "purchasing/entry/UFPesqEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UFuncoesBD.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/URolagemCampos.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

// The window created last. A QPointer turns null by itself when the window is destroyed, so code
// outside the class can test it.
QPointer<TFEntMat> FEntMat;

// Gives null when no entry window exists. The pointer leads into the window's own state, so it
// must not be kept after the window closes.
TEstadoEntMat* FEstadoEntMat() { return FEntMat ? &FEntMat->estado() : nullptr; }

namespace {

// The key under which FNivel asks for the user's access level to this window.
const char* const kChaveAcesso = "ENTMAT";

// The kind decides which control novoCampo creates. Leitura is a line edit the user cannot type
// in, and Marca is a check box that carries its own caption, so dispoe gives it no label.
enum class TTipo { Texto, Data, Numero, Lista, Marca, Leitura };
struct TCampoDef {
  const char* nome;
  const char* legenda;
  TTipo tipo;
  int largura; // characters of a text field (0: free)
};

// Header fields in the order they are shown.
const TCampoDef kCabecalho[] = {
  {"CodOper", "Operação:", TTipo::Texto, 3}, {"MostraOperacao", "", TTipo::Lista, 0},
  {"NumeroNf", "Número NF:", TTipo::Texto, 20}, {"Serie", "Série:", TTipo::Texto, 3},
  {"ModeloNF", "Modelo:", TTipo::Texto, 2}, {"Especie", "Espécie:", TTipo::Texto, 5},
  {"CodFornec", "Fornecedor:", TTipo::Texto, 6}, {"MostraFornec", "", TTipo::Leitura, 0},
  {"NumeroOc", "Nº OC", TTipo::Texto, 6}, {"CodPrazo", "Prazo:", TTipo::Texto, 3},
  {"MostraPrazo", "", TTipo::Lista, 0}, {"Dt_Emissao", "Emissão:", TTipo::Data, 0},
  {"Dt_Entrada", "Entrada:", TTipo::Data, 0}, {"CCFOP", "CFOP:", TTipo::Texto, 9},
  {"ContaCxa", "Conta Caixa:", TTipo::Texto, 7}, {"MostraContaCxa", "", TTipo::Lista, 0},
  {"CodCentroCusto", "Centro de Custo:", TTipo::Texto, 7}, {"MostraCentroCusto", "", TTipo::Lista, 0},
  {"CodCont", "Contrato:", TTipo::Texto, 10}, {"MostraCont", "", TTipo::Lista, 0},
  {"TotalNf", "Total NF:", TTipo::Numero, 0},
};

// The header totals, each group in a box of its own (titles in kGruposTotais).
const TCampoDef kTotaisOutros[] = {{"TotalIPI", "Total IPI", TTipo::Numero, 0}};
// The groups are separate arrays because criaCabecalho lays each one out in its own box; a field
// moved to another array moves to another box and keeps its name.
const TCampoDef kTotaisIcms[] = {
  {"BaseIcmNota", "Base ICMS:", TTipo::Numero, 0}, {"TotalIcm", "Total", TTipo::Numero, 0},
};
const TCampoDef kTotaisSt[] = {
  {"BaseIcmsSt", "Base ICMS ST:", TTipo::Numero, 0}, {"AliqICMSST", "Alíq. ICMS ST:", TTipo::Numero, 0},
  {"IcmSubstit", "S.T.", TTipo::Numero, 0}, {"IcmsStForaNf", "ICMS ST fora NF:", TTipo::Numero, 0},
};
const TCampoDef kTotaisEncargos[] = {
  {"Encargos", "Valor", TTipo::Numero, 0}, {"AliqIcmsEncargos", "Alíq. ICMS Enc.:", TTipo::Numero, 0},
  {"EncNaoTribut", "Enc. Não Trib.:", TTipo::Numero, 0}, {"EncForaNf", "Enc. Fora NF:", TTipo::Numero, 0},
};
const TCampoDef kTotaisDesconto[] = {
  {"DescPerc", "Desconto %:", TTipo::Numero, 0}, {"DescVlrNf", "Desconto Vlr.:", TTipo::Numero, 0},
  {"DescBoleta", "Boleto", TTipo::Numero, 0}, {"chkDescontoAbateICMS", "Desconto abate no ICMS", TTipo::Marca, 0},
};

// The header fields after the totals.
const TCampoDef kCabecalhoFim[] = {
  {"FreteNf", "Frete NF:", TTipo::Numero, 0}, {"AliqIcmFreteNf", "Alíq. ICMS Frete:", TTipo::Numero, 0},
  {"BaseIcmFreteNf", "Base ICMS Frete:", TTipo::Numero, 0}, {"TotalISS", "Total ISS:", TTipo::Numero, 0},
  {"PESOLIQNF", "Peso Líquido:", TTipo::Numero, 0},
  {"NaoDiminuirDescTotalNF", "Não diminuir desconto do total", TTipo::Marca, 0},
  {"ckbNaoAproveitaICMSST", "Não aproveita ICMS ST", TTipo::Marca, 0},
  {"FreteConhec", "Frete Conhec.:", TTipo::Numero, 0}, {"NumeroConhec", "Nº Conhec.:", TTipo::Texto, 9},
  {"EmissaoConhec", "Emissão Conhec.:", TTipo::Data, 0}, {"NOPConh", "CFOP Conhec.:", TTipo::Texto, 9},
  {"IcmConhec", "ICMS Conhec.:", TTipo::Numero, 0}, {"BaseIcmConhec", "Base ICMS Conhec.:", TTipo::Numero, 0},
  {"AliqIcmConhec", "Alíq. ICMS Conhec.:", TTipo::Numero, 0}, {"DifAliqFrete", "Alíq. Interna:", TTipo::Numero, 0},
  {"BaseIcmConhecInt", "Base Interna:", TTipo::Numero, 0}, {"CifFob", "Tipo Frete:", TTipo::Texto, 1},
  {"MostraTipoFrete", "", TTipo::Lista, 0}, {"CodTranspt", "Transportadora:", TTipo::Texto, 4},
  {"MostraTransportadora", "", TTipo::Lista, 0}, {"VencFreteConh", "Venc. Frete:", TTipo::Data, 0},
  {"CSTIcms", "CST ICMS:", TTipo::Texto, 3}, {"CstPisCab", "CST PIS:", TTipo::Texto, 2},
  {"AliqPisCab", "Alíq. PIS:", TTipo::Numero, 0}, {"BasePisCab", "Base PIS:", TTipo::Numero, 0},
  {"ValorPisCab", "Valor PIS:", TTipo::Numero, 0}, {"CstCofinsCab", "CST COFINS:", TTipo::Texto, 2},
  {"AliqCofinsCab", "Alíq. COFINS:", TTipo::Numero, 0}, {"BaseCofinsCab", "Base COFINS:", TTipo::Numero, 0},
  {"ValorCofinsCab", "Valor COFINS:", TTipo::Numero, 0},
  {"ChavedeAcesso", "Chave de Acesso:", TTipo::Texto, 44},
  {"Observacao", "Observação:", TTipo::Texto, 100}, {"ObsFisc", "Obs. Livro Fiscal:", TTipo::Texto, 250},
};

// The CT-e group, always switched together: the service taker, then the
// origin and the destination, each in a group of its own.
const TCampoDef kTomadorCTe[] = {
  {"cmbTomadorServico", "Tomador Serviço", TTipo::Lista, 0},
};
const TCampoDef kOrigemCTe[] = {
  {"edtUFOrigemCTe", "UF:", TTipo::Texto, 2}, {"edtCodCidadeOrigemCTe", "Cidade:", TTipo::Texto, 5},
  {"cmbCidadeOrigemCTe", "", TTipo::Lista, 0},
};
const TCampoDef kDestinoCTe[] = {
  {"edtUFDestinoCTe", "UF:", TTipo::Texto, 2}, {"edtCodCidadeDestinoCTe", "Cidade:", TTipo::Texto, 5},
  {"cmbCidadeDestinoCTe", "", TTipo::Lista, 0},
};

// The names share one registry with the header's fields, so they must differ from those: the item
// has "CFOP" and the header "CCFOP". A repeated name would replace the earlier control in
// m_controles.
const TCampoDef kItem[] = {
  {"CodMat", "Material:", TTipo::Texto, 20}, {"MostraMaterial", "", TTipo::Leitura, 0},
  {"SegundoCod", "2º Código:", TTipo::Texto, 20}, {"UnidEnt", "Unidade:", TTipo::Leitura, 0},
  {"Quantidade", "Quantidade:", TTipo::Numero, 0}, {"PrecoNf", "Preço Unit.:", TTipo::Numero, 0},
  {"DescVlr", "Desc. Vlr.:", TTipo::Numero, 0}, {"AliqIpi", "Alíq. IPI:", TTipo::Numero, 0},
  {"edtCstIpi", "CST IPI:", TTipo::Texto, 2}, {"AliqIcm", "Alíq. ICMS:", TTipo::Numero, 0},
  {"BaseIcm", "Base ICMS:", TTipo::Numero, 0}, {"TipoFisc", "Tipo Fisc.:", TTipo::Texto, 1},
  {"MostraTipoFisc", "", TTipo::Lista, 0}, {"CFOP", "CFOP:", TTipo::Texto, 4}, {"CST", "CST:", TTipo::Texto, 3},
  {"DifAliq", "Alíq. Interna:", TTipo::Numero, 0}, {"BaseInt", "Base Interna:", TTipo::Numero, 0},
  {"CstPisEnt", "CST PIS:", TTipo::Texto, 2}, {"AliqPisEnt", "Alíq. PIS:", TTipo::Numero, 0},
  {"ValorPis", "Valor PIS:", TTipo::Numero, 0}, {"CstCofinsEnt", "CST COFINS:", TTipo::Texto, 2},
  {"AliqCofinsEnt", "Alíq. COFINS:", TTipo::Numero, 0}, {"ValorCofins", "Valor COFINS:", TTipo::Numero, 0},
  {"medTotalPis", "Total PIS:", TTipo::Numero, 0}, {"medTotalCofins", "Total COFINS:", TTipo::Numero, 0},
};

// Numeric header fields that PCamposLimpa sets to 0.
const QStringList kNumerosCabecalho = {
  "TotalNf", "TotalIPI", "BaseIcmNota", "AliqICMSST", "TotalIcm", "BaseIcmsSt", "IcmSubstit", "Encargos",
  "AliqIcmsEncargos", "EncNaoTribut", "EncForaNf", "DescPerc", "DescVlrNf", "DescBoleta", "FreteNf",
  "AliqIcmFreteNf", "BaseIcmFreteNf", "IcmsStForaNf", "FreteConhec", "DifAliqFrete", "BaseIcmConhecInt",
  "IcmConhec", "BaseIcmConhec", "AliqIcmConhec", "TotalISS", "PESOLIQNF"};
// PCamposLimpa clears the names here that are line edits and skips the others. "MostraTipoFrete"
// is a list, so edit() gives null for it and its choice is reset apart.
const QStringList kTextosCabecalho = {
  "CodOper", "CodPrazo", "CodFornec", "NumeroNf", "NumeroOc", "Dt_Emissao", "Dt_Entrada", "MostraFornec",
  "NOPConh", "NumeroConhec", "EmissaoConhec", "CifFob", "MostraTipoFrete", "CodTranspt", "CCFOP", "ContaCxa",
  "Observacao", "ObsFisc", "CodCont", "Especie", "Serie", "ModeloNF", "edtUFOrigemCTe", "edtCodCidadeOrigemCTe",
  "edtUFDestinoCTe", "edtCodCidadeDestinoCTe", "ChavedeAcesso", "CodCentroCusto"};
// Switched as a block: PCamposEnabled opens the group when the model typed is "57", and
// PCamposNaoEnabled closes it.
const QStringList kGrupoCTe = {"cmbTomadorServico",      "grbCTe",          "grbOrigemCTe",
                               "edtUFOrigemCTe",         "edtCodCidadeOrigemCTe", "cmbCidadeOrigemCTe",
                               "grbDestinoCTe",          "edtUFDestinoCTe", "edtCodCidadeDestinoCTe",
                               "cmbCidadeDestinoCTe"};
// Shown when the freight's CFOP is found in NOPDifAliq of ParaCad, and hidden otherwise. The two
// names starting with L are second names that criaCabecalho gives to the generated labels.
const QStringList kFreteInterno = {"LAliqIntFrete", "DifAliqFrete", "LBaseFreteInt", "BaseIcmConhecInt"};
// The constructor hides these together. The labels must be listed with their fields, since hiding
// a field does not hide its label.
const QStringList kCstCabecalho = {"lblCstPisCab", "CstPisCab", "lblAliqPisCab", "AliqPisCab", "lblCstCofinsCab",
                                   "CstCofinsCab", "lblAliqCofinsCab", "AliqCofinsCab", "lblCSTIcms", "CSTIcms",
                                   "lblBasePis", "lblBaseCofins", "BasePisCab", "BaseCofinsCab", "ValorPisCab",
                                   "ValorCofinsCab", "lblAliqICMSST", "AliqICMSST"};
// The list serves both to connect the clicks in criaControles and to show the whole row again
// after a search.
const QStringList kBotoesCabecalho = {"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtSair",
                                      "BtLista", "BtOk", "BtCancelar", "BtProximo", "BtAnterior", "BtConfigurar"};
// PageEntMatChange turns the whole row off when the items tab opens during a header option other
// than consultation. BtFinalizaNf and BtSairItens are in it too, so PHabilitaOpcao has to turn
// them on again.
const QStringList kBotoesItens = {"BtIncItens", "BtAltItens", "BtExcItens", "BtSairItens", "BtOkItens",
                                  "BtCancelarItens", "BtProximoItens", "BtAnteriorItens", "BtExibirItens",
                                  "BtFinalizaNf"};

// An invalid or null date becomes an empty text, so a date missing in the database shows as an
// empty field.
QString dataTexto(const QDateTime& d) { return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// ---------------------------------------------------------------- creation

TFEntMat::TFEntMat(QWidget* pai) : TFrmBasico(pai)
{
  // Set before anything is built, so FEstadoEntMat already answers while the rest of the
  // constructor runs.
  FEntMat = this;
  setObjectName(QStringLiteral("FEntMat"));
  setWindowTitle(QStringLiteral("Entrada de Notas Diversas"));
  // m_precoCusto and the reads below take their connection from m_consultas, so it has to be
  // created first.
  m_consultas = std::make_unique<entmat::TConsultasEntMat>(TConexoesPrograma::get()->DbOrvalis());
  m_precoCusto = std::make_unique<TPrecoCusto>(m_consultas->conexao(), m_consultas->conexao(),
                                               TServicosJanelas::FFilialLogada());
  // The fields must exist from here on: the calls below look controls up by name and use many of
  // them without testing for null.
  criaControles();
  PCriaCamposFinalizacao();
  PLigaCamposCabecalho();

  m_estado.Opcao.clear();
  m_estado.OpcaoItens.clear();
  TConexaoBanco* db = m_consultas->conexao();
  try {
    // A failure to read the table's structure counts as the field not being there, and the window
    // still opens.
    m_estado.TemTipoDoctosF = TFuncoesBD::FExisteCampo(db, QStringLiteral("PARACAD"), QStringLiteral("TIPODOCTOSF"));
  } catch (const EErro&) {
    m_estado.TemTipoDoctosF = false;
  }
  // "0" matches none of the parts "T", "1" and "2", so only the instalments, the item option and
  // the order-import flag are reset; no field is cleared.
  PCamposLimpa(QStringLiteral("0"));

  // Decimals of the quantity, price and discount.
  int decQtde = 2, decVlr = 2;
  // When a table has no row or the read fails, the starting values stay: 2 decimals, no mask and
  // no substitution control.
  QString mascara, controleSubst;
  try {
    TConsulta q(db);
    q.setSQL(QStringLiteral("Select First 1 DecimaisQtdeEnt, DecimaisVlrEnt, TipoControleSubst From ParaFat"));
    q.Open();
    if (!q.IsEmpty()) {
      decQtde = q.Fields(0).AsInteger();
      decVlr = q.Fields(1).AsInteger();
      controleSubst = q.Fields(2).AsString();
    }
    q.setSQL(QStringLiteral("Select First 1 MascaraQuant From ParaMat"));
    q.Open();
    if (!q.IsEmpty()) mascara = q.Fields(0).AsString();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // The quantity combines two settings, the mask of ParaMat and DecimaisQtdeEnt of ParaFat. The
  // unit price and the discount value share DecimaisVlrEnt.
  numero(QStringLiteral("Quantidade"))->setDecimals(entmat::FDecimaisQuantidade(mascara, decQtde));
  numero(QStringLiteral("PrecoNf"))->setDecimals(decVlr);
  numero(QStringLiteral("DescVlr"))->setDecimals(decVlr);
  // The six labels that set the items' substitution tax against the calculated one show only when
  // TipoControleSubst is "1".
  mostra({"LbDifSubst", "TotalSubstItens", "LbMenosSubst", "TotalSubstCalculado", "LbIgualSubs", "DifSubst"},
         controleSubst == u"1");

  m_estado.TipoDoctoNota = QStringLiteral("NF");
  m_paginas->setCurrentWidget(m_cabecalho);
  mostra({"lbOC", "NumeroOc", "BtPesqOc"}, true);
  mostra(kCstCabecalho, false);
  QString controleLote;
  try {
    // If this fails, controleLote stays empty and the lots button is hidden below, as for a
    // company that does not answer "S".
    controleLote = FIniciaLotes();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  mostra({"BtLotes"}, controleLote == u"S");
  PLigaPisCofins();
  m_estado.ItensConsultados = m_estado.ChaveInformada = m_estado.ImportacaoOcAbandonada = false;
}

TFEntMat::~TFEntMat()
{
  // Closing the dialog below hides it, and the focus leaving a field then must
  // not run that field's check on a window whose members are already gone.
  const QList<QObject*> verificacoes =
      findChildren<QObject*>(QString::fromLatin1(kNomeVerificacaoSaida), Qt::FindDirectChildrenOnly);
  // The search covers direct children only and hands back a list of its own, so deleting the
  // objects does not disturb the walk through the window's children.
  qDeleteAll(verificacoes);
  PLiberaLotes();
}

// Creates a button and registers it under its name, which is what lets botao, habilita and mostra
// find it. Auto-default is off so that no button becomes the default one of a dialog and takes the
// Enter that FTeclaEnter handles.
QPushButton* TFEntMat::novoBotao(const char* nome, const QString& legenda, QWidget* pai)
{
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  m_controles.insert(b->objectName(), b);
  return b;
}

// Builds the pages, the button row, the grid of saved entries and the status line, and connects
// them at the end. The pages come first because the buttons connected below, such as BtParcelas
// and BtSairItens, are created by criaCabecalho and criaItens.
void TFEntMat::criaControles()
{
  // The tabs scroll inside the window when the working area is lower than
  // they are: the buttons panel below them stays in sight.
  auto* rolagem = new TRolagemCampos(this);
  m_paginas = new QTabWidget;
  m_paginas->setObjectName(QStringLiteral("PageEntMat"));
  rolagem->setWidget(m_paginas);
  m_cabecalho = criaCabecalho();
  m_itens = criaItens();
  m_livros = new QWidget;
  m_livros->setObjectName(QStringLiteral("FichaLivrosFiscais"));
  {
    auto* g = new QGridLayout(m_livros);
    auto* rotulo = new QLabel(QStringLiteral("Valor Final:"), m_livros);
    auto* vf = new TNumEdit(m_livros);
    // Registered by hand because it does not come from a table of definitions. closeEvent reads it
    // through numero("ValorFinal").
    vf->setObjectName(QStringLiteral("ValorFinal"));
    vf->setEnabled(false);
    m_controles.insert(vf->objectName(), vf);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(vf, 0, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(2, 1);
  }
  m_paginas->addTab(m_cabecalho, QStringLiteral("Cabeçalho"));
  m_paginas->addTab(m_itens, QStringLiteral("Itens"));
  m_paginas->addTab(m_livros, QStringLiteral("Livros Fiscais"));
  // The fiscal-book tab starts hidden. PCamposLimpa("T") and a change to the items tab hide it
  // again.
  m_paginas->setTabVisible(2, false);
  // Connected after the tabs are added, because adding the first one already makes it current and
  // would run these handlers on a half-built window. The order inside matters too: the items page
  // prepares itself before PageEntMatChange, and the header's buttons are set after it.
  connect(m_paginas, &QTabWidget::currentChanged, this, [this](int i) {
    if (m_paginas->widget(i) == m_itens) FichaItensShow();
    PageEntMatChange();
    if (m_paginas->widget(i) == m_cabecalho) CabecalhoShow();
  });

  m_painelBotoes = new QWidget(this);
  m_painelBotoes->setObjectName(QStringLiteral("PanelBtns"));
  auto* lb = new QHBoxLayout(m_painelBotoes);
  lb->setContentsMargins(0, 0, 0, 0);
  lb->addWidget(novoBotao("BtInc", QStringLiteral("&Inclusão"), m_painelBotoes));
  lb->addWidget(novoBotao("BtCons", QStringLiteral("&Consulta"), m_painelBotoes));
  lb->addWidget(novoBotao("BtPesq", QStringLiteral("&Pesquisa"), m_painelBotoes));
  lb->addWidget(novoBotao("BtAlt", QStringLiteral("&Alteração"), m_painelBotoes));
  lb->addWidget(novoBotao("BtExc", QStringLiteral("&Exclusão"), m_painelBotoes));
  lb->addWidget(novoBotao("BtLista", QStringLiteral("&Lista"), m_painelBotoes));
  lb->addWidget(novoBotao("BtOk", QStringLiteral("&Ok"), m_painelBotoes));
  lb->addWidget(novoBotao("BtCancelar", QStringLiteral("&Cancelar"), m_painelBotoes));
  lb->addWidget(novoBotao("BtAnterior", QStringLiteral("A&nterior"), m_painelBotoes));
  lb->addWidget(novoBotao("BtProximo", QStringLiteral("&Próximo"), m_painelBotoes));
  m_controles.value(QStringLiteral("BtAnterior"))->setToolTip(QStringLiteral("NF anterior"));
  m_controles.value(QStringLiteral("BtProximo"))->setToolTip(QStringLiteral("NF posterior"));
  lb->addWidget(novoBotao("BtConfigurar", QStringLiteral("Con&figurar"), m_painelBotoes));
  lb->addWidget(novoBotao("BtSair", QStringLiteral("&Sair"), m_painelBotoes));
  QPushButton* voltar = novoBotao("BtVoltar", QStringLiteral("&Voltar"), m_painelBotoes);
  // Registered like the other buttons but hidden, and it has no place in kBotoesCabecalho, so
  // showing that row again does not bring it up.
  voltar->hide();
  lb->addStretch(1);

  m_gridNfEntrC = new QTableWidget(0, 7, this);
  // Seven columns, in the order in which PMostraGridNotas fills them; the two must change
  // together.
  m_gridNfEntrC->setObjectName(QStringLiteral("GridNfEntrC"));
  m_gridNfEntrC->setHorizontalHeaderLabels({QStringLiteral("Fornecedor"), QStringLiteral("Código"), QStringLiteral("NF"),
                                            QStringLiteral("Empresa"), QStringLiteral("Emissão"),
                                            QStringLiteral("Entrada"), QStringLiteral("Total NF")});
  m_gridNfEntrC->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gridNfEntrC->setSelectionMode(QAbstractItemView::SingleSelection);
  m_gridNfEntrC->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gridNfEntrC->verticalHeader()->hide();
  m_gridNfEntrC->horizontalHeader()->setStretchLastSection(true);
  m_gridNfEntrC->hide();
  // A double click picks the entry, as Enter does through eventFilter.
  connect(m_gridNfEntrC, &QTableWidget::cellDoubleClicked, this, &TFEntMat::GridNfEntrCDblClick);

  m_configuracoes = new QGroupBox(QStringLiteral("Configurações"), this);
  m_configuracoes->setObjectName(QStringLiteral("Configuracoes"));
  m_configuracoes->hide();

  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("BarraStatus"));
  m_status->setFrameShape(QFrame::StyledPanel);

  // The tabs and the button row share one container, so a single hide() hands the whole window to
  // the grid of saved entries and a single show() brings both back.
  m_corpo = new QWidget(this);
  auto* lc = new QVBoxLayout(m_corpo);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->addWidget(rolagem, 1);
  lc->addWidget(m_painelBotoes);

  auto* l = new QVBoxLayout(this);
  l->addWidget(m_corpo, 1);
  l->addWidget(m_gridNfEntrC, 1);
  l->addWidget(m_configuracoes);
  l->addWidget(m_status);

  // One handler serves the row and tells the buttons apart by the name it captured by value.
  // BtConfigurar is in the list but has no branch here; its own connection follows below.
  for (const QString& n : kBotoesCabecalho) connect(botao(n), &QPushButton::clicked, this, [this, n] {
    if (n == u"BtInc") BtIncClick();
    else if (n == u"BtAlt") BtAltClick();
    else if (n == u"BtExc") BtExcClick();
    else if (n == u"BtCons") BtConsClick();
    else if (n == u"BtLista") BtListaClick();
    else if (n == u"BtPesq") BtPesqClick();
    else if (n == u"BtCancelar") BtCancelarClick();
    else if (n == u"BtSair") BtSairClick();
    else if (n == u"BtProximo") BtProximoClick();
    else if (n == u"BtAnterior") BtAnteriorClick();
    else if (n == u"BtOk") BtOkClick();
  });
  connect(botao(QStringLiteral("BtParcelas")), &QPushButton::clicked, this, &TFEntMat::BtParcelasClick);
  connect(botao(QStringLiteral("BtConfigurar")), &QPushButton::clicked, this, &TFEntMat::BtConfigurarClick);
  connect(botao(QStringLiteral("btImportaCTe")), &QPushButton::clicked, this, &TFEntMat::btImportaCTeClick);
  connect(botao(QStringLiteral("btChaveNFe")), &QPushButton::clicked, this, &TFEntMat::btChaveNFeClick);
  // The linked-keys dialog is registered apart; without it the button stays off.
  habilita({"btChaveNFe"}, entmat::FDialogoChavesNFeRegistrado());
  // The items tab has its own exit button with the same effect as the header's: it closes the
  // window, not just the tab.
  connect(botao(QStringLiteral("BtSairItens")), &QPushButton::clicked, this, &TFEntMat::BtSairClick);
  connect(botao(QStringLiteral("BtFinalizaNf")), &QPushButton::clicked, this, [this] { BtFinalizaNfClick(); });
  PLigaItens();
  PLigaSeries();
  PLigaCamposCTe();
  PCriaPesquisasOc();
  // Until the first activation sets the idle buttons by access level.
  habilita({"BtOk", "BtCancelar", "BtLista", "BtConfigurar"}, false);
  // The item option buttons wait for an entry (its header saved or consulted);
  // "Finaliza NF" starts enabled.
  habilita({"BtIncItens", "BtAltItens", "BtExcItens", "BtOkItens", "BtCancelarItens", "BtProximoItens",
            "BtAnteriorItens", "BtExibirItens"},
           false);
  // Only the starting size; the scroll areas take over when the working area is smaller than the
  // tabs.
  setTamanhoInicial(QSize(980, 600));
}

namespace {

// Creates the control a definition asks for and names it. The object name is more than a label:
// dispoe uses it as the registry key, and eventFilter uses it to know which field was left.
QWidget* novoCampo(const TCampoDef& d, QWidget* pai)
{
  const QString nome = QString::fromLatin1(d.nome);
  QWidget* w = nullptr;
  switch (d.tipo) {
  case TTipo::Texto:
  case TTipo::Leitura: {
    auto* e = new QLineEdit(pai);
    // A width of 0 sets no limit on the text.
    if (d.largura > 0) e->setMaxLength(d.largura);
    if (d.tipo == TTipo::Leitura) e->setReadOnly(true);
    w = e;
    break;
  }
  case TTipo::Data: {
    auto* e = new QLineEdit(pai);
    // With this mask an empty field's text() is "//", because the separators stay in it, so
    // isEmpty() does not tell whether a date was typed.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    w = e;
    break;
  }
  case TTipo::Numero: {
    auto* e = new TNumEdit(pai);
    e->setDecimals(2);
    w = e;
    break;
  }
  case TTipo::Lista: {
    auto* c = new TComboLookup(pai);
    // The list's width comes from this minimum and not from its longest entry, so a long
    // description does not widen the column.
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    w = c;
    break;
  }
  case TTipo::Marca:
    w = new QCheckBox(QString::fromUtf8(d.legenda), pai);
    break;
  }
  w->setObjectName(nome);
  return w;
}

// Lays the fields out in rows of `porLinha` label/field pairs; a field
// without caption joins the field before it.
template <size_t N>
int dispoe(const TCampoDef (&defs)[N], QGridLayout* g, QWidget* pai, QHash<QString, QWidget*>& controles, int porLinha,
           int linhaInicial = 0)
{
  // Each pair takes two grid columns, coluna * 2 for the label and the next one for the field.
  // With three pairs per row, CodOper, NumeroNf and Serie fill the first row of the header,
  // MostraOperacao joins CodOper, and ModeloNF starts the second row. The result is the first free
  // row, for the caller to go on from.
  int linha = linhaInicial, coluna = 0;
  QHBoxLayout* anterior = nullptr;
  for (const TCampoDef& d : defs) {
    QWidget* w = novoCampo(d, pai);
    controles.insert(w->objectName(), w);
    const QString legenda = QString::fromUtf8(d.legenda);
    // A field without caption that opens the table has nothing to join, so it falls through and
    // gets a cell of its own.
    if (legenda.isEmpty() && anterior) {
      anterior->addWidget(w, 1);
      continue;
    }
    if (coluna == porLinha) {
      coluna = 0;
      ++linha;
    }
    auto* caixa = new QHBoxLayout;
    caixa->setContentsMargins(0, 0, 0, 0);
    // Numbers and texts of up to 10 characters keep their natural width; the others take the free
    // space of the cell.
    caixa->addWidget(w, (d.tipo == TTipo::Numero || (d.largura > 0 && d.largura <= 10)) ? 0 : 1);
    if (d.tipo == TTipo::Marca) {
      g->addLayout(caixa, linha, coluna * 2, 1, 2);
    } else {
      auto* r = new QLabel(legenda, pai);
      // The label is registered too, as "lbl" and the field's name, so that it can be shown or
      // hidden by name: the label of CFOP is "lblCFOP".
      r->setObjectName(QStringLiteral("lbl") + w->objectName());
      r->setBuddy(w);
      controles.insert(r->objectName(), r);
      g->addWidget(r, linha, coluna * 2);
      g->addLayout(caixa, linha, coluna * 2 + 1);
    }
    if (d.largura > 0 && d.largura <= 10) caixa->addStretch(1);
    anterior = caixa;
    ++coluna;
  }
  // Rows are counted from 0, so the row after the last one used is free.
  return linha + 1;
}

} // namespace

// Builds the header page: the first fields, the boxes of totals side by side, the remaining
// fields, the CT-e group and, outside the scroll area, the buttons. Each part starts on the row
// that the part before it left free.
QWidget* TFEntMat::criaCabecalho()
{
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("Cabecalho"));
  auto* rolagem = new QScrollArea(pagina);
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  auto* conteudo = new QWidget;
  rolagem->setWidget(conteudo);
  auto* g = new QGridLayout(conteudo);
  int proxima = dispoe(kCabecalho, g, conteudo, m_controles, 3);
  // The totals, group by group, side by side.
  auto* totais = new QHBoxLayout;
  // The definitions are taken as a reference to the array, not as a pointer, because dispoe
  // deduces the number of fields from the array's type.
  const auto grupo = [&](const char* nome, const char* titulo, const auto& defs) {
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo), conteudo);
    caixa->setObjectName(QString::fromLatin1(nome));
    m_controles.insert(caixa->objectName(), caixa);
    dispoe(defs, new QGridLayout(caixa), caixa, m_controles, 1);
    totais->addWidget(caixa, 0, Qt::AlignTop);
  };
  grupo("grbOutros", " Outros ", kTotaisOutros);
  grupo("grbIcms", " ICMS ", kTotaisIcms);
  grupo("grbIcmsSt", " Substituição Tributária (ICMS ST) ", kTotaisSt);
  grupo("grbEncargos", " Encargos ", kTotaisEncargos);
  grupo("grbDesconto", " Desconto ", kTotaisDesconto);
  totais->addStretch(1);
  // The row of boxes spans six grid columns, the three label and field pairs used above and below
  // it.
  g->addLayout(totais, proxima++, 0, 1, 6);
  dispoe(kCabecalhoFim, g, conteudo, m_controles, 3, proxima);
  // Labels that the field states name.
  m_controles.insert(QStringLiteral("lbOC"), m_controles.value(QStringLiteral("lblNumeroOc")));
  // A second name for the same label: both keys lead to one widget, so hiding it by either name
  // hides it for both. The inserts must come after the dispoe calls that create the labels.
  m_controles.insert(QStringLiteral("LbChaveAcesso"), m_controles.value(QStringLiteral("lblChavedeAcesso")));
  m_controles.insert(QStringLiteral("LAliqIntFrete"), m_controles.value(QStringLiteral("lblDifAliqFrete")));
  m_controles.insert(QStringLiteral("LBaseFreteInt"), m_controles.value(QStringLiteral("lblBaseIcmConhecInt")));
  for (const char* par : {"CstPisCab", "AliqPisCab", "CstCofinsCab", "AliqCofinsCab", "CSTIcms", "AliqICMSST"})
    m_controles.insert(QStringLiteral("lbl") + QString::fromLatin1(par), m_controles.value(QStringLiteral("lbl") + QString::fromLatin1(par)));
  m_controles.insert(QStringLiteral("lblBasePis"), m_controles.value(QStringLiteral("lblBasePisCab")));
  m_controles.insert(QStringLiteral("lblBaseCofins"), m_controles.value(QStringLiteral("lblBaseCofinsCab")));
  if (QWidget* v = m_controles.value(QStringLiteral("lblValorPisCab"))) m_controles.insert(QStringLiteral("lblValorPisCab"), v);

  auto* cte = new QGroupBox(QString::fromUtf8(" CT-e (Conhecimento de Transporte Eletrônico) "), conteudo);
  cte->setObjectName(QStringLiteral("grbCTe"));
  m_controles.insert(cte->objectName(), cte);
  auto* gc = new QGridLayout(cte);
  auto* gt = new QGridLayout;
  dispoe(kTomadorCTe, gt, cte, m_controles, 1);
  gc->addLayout(gt, 0, 0, 1, 2);
  auto* origem = new QGroupBox(QStringLiteral(" Origem  "), cte);
  origem->setObjectName(QStringLiteral("grbOrigemCTe"));
  m_controles.insert(origem->objectName(), origem);
  dispoe(kOrigemCTe, new QGridLayout(origem), origem, m_controles, 2);
  gc->addWidget(origem, 1, 0);
  auto* destino = new QGroupBox(QStringLiteral(" Destino "), cte);
  destino->setObjectName(QStringLiteral("grbDestinoCTe"));
  m_controles.insert(destino->objectName(), destino);
  dispoe(kDestinoCTe, new QGridLayout(destino), destino, m_controles, 2);
  gc->addWidget(destino, 1, 1);
  auto* tomador = qobject_cast<QComboBox*>(campo(QStringLiteral("cmbTomadorServico")));
  tomador->setToolTip(QString::fromUtf8("Frete CIF: utilize 0 - Remetente ou 1 - Expedidor.\n"
                                        "Frete FOB: utilize 2 - Recebedor ou 3 - Destinatário."));
  // The position in the list is the value itself: PMostraDados sets the current index straight
  // from TOMADORSERVICOCTE. An entry inserted or moved here would change what saved invoices show.
  tomador->addItems({QStringLiteral("0 - Remetente"), QStringLiteral("1 - Expedidor"), QStringLiteral("2 - Recebedor"),
                     QStringLiteral("3 - Destinatário"), QStringLiteral("4 - Outros")});
  // Filling the list selects its first entry, so the choice is taken back to none.
  tomador->setCurrentIndex(-1);
  // rowCount() is the first row that no field uses, so the CT-e group lands below whatever the
  // tables hold. The empty row after it takes the spare height.
  int linha = g->rowCount();
  g->addWidget(cte, linha, 0, 1, 6);
  g->setRowStretch(linha + 1, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(5, 1);

  // The header's buttons stay below the scrolling fields, in sight.
  auto* botoes = new QHBoxLayout;
  // The names here are the ones the connections in criaControles and the lists of habilita use; a
  // name changed only here would leave its button without an action.
  for (auto [nome, legenda] : {std::pair{"BtIncluirFornec", "Incluir Fornecedor"}, {"BtIncluirPrazo", "Incluir Prazo"},
                               {"BtIncluiTransp", "Inclui Transportadoras"}, {"BtIncModelos", "Modelos"},
                               {"BtParcelas", "F12"}, {"BtPesqOc", "Pesquisar OC's"},
                               {"BtOKChaveAcesso", "Ok Chave"}, {"BtAlterarChaveAcesso", "Alterar Chave"},
                               {"btImportaCTe", "Importar CT-e"}, {"btChaveNFe", "NF-e"}})
    botoes->addWidget(novoBotao(nome, QString::fromUtf8(legenda), pagina));
  botao(QStringLiteral("BtParcelas"))->setToolTip(QStringLiteral("Informar parcelas"));
  botao(QStringLiteral("BtAlterarChaveAcesso"))->setToolTip(QStringLiteral("Alterar chave de acesso"));
  botao(QStringLiteral("BtOKChaveAcesso"))->setToolTip(QStringLiteral("Confirma a chave de acesso da Nf"));
  botoes->addStretch(1);
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(rolagem, 1);
  l->addLayout(botoes);
  return pagina;
}

// Builds the item page: the fields from kItem, the extra buttons, the substitution labels and the
// item grid scroll together, and the option buttons stay below them.
QWidget* TFEntMat::criaItens()
{
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("FichaItens"));
  // The item's fields scroll on the page when it is lower than they are; the
  // item buttons (Panel2) below them stay in sight.
  auto* rolagem = new TRolagemCampos(pagina);
  rolagem->setObjectName(QStringLiteral("RolagemItens"));
  auto* conteudo = new QWidget;
  rolagem->setWidget(conteudo);
  m_camposItens = conteudo;
  auto* g = new QGridLayout;
  dispoe(kItem, g, conteudo, m_controles, 3);
  // Second names for generated labels, used where the internal rate and the CFOP are shown or
  // hidden.
  m_controles.insert(QStringLiteral("LDifAliq"), m_controles.value(QStringLiteral("lblDifAliq")));
  m_controles.insert(QStringLiteral("LBaseInt"), m_controles.value(QStringLiteral("lblBaseInt")));
  m_controles.insert(QStringLiteral("LabelCFOP"), m_controles.value(QStringLiteral("lblCFOP")));
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(5, 1);

  auto* extras = new QHBoxLayout;
  for (auto [nome, legenda] : {std::pair{"BtPesqOcItensMat", "F11"}, {"BtIncluiMateriais", "Incluir Material"},
                               {"btDadosUltEnt", "Última Entrada"}, {"btnInfoCstIpi", "CST IPI"}, {"BtLotes", "&Lotes"},
                               {"BtSeries", "Sé&ries"}})
    extras->addWidget(novoBotao(nome, QString::fromUtf8(legenda), conteudo));
  extras->addStretch(1);

  auto* totais = new QHBoxLayout;
  for (auto [nome, legenda] : {std::pair{"LbDifSubst", "ICMS ST itens:"}, {"TotalSubstItens", ""},
                               {"LbMenosSubst", "-"}, {"TotalSubstCalculado", ""}, {"LbIgualSubs", "="},
                               {"DifSubst", ""}}) {
    // Empty labels that only reserve their place; the amounts are put in them by name.
    auto* r = new QLabel(QString::fromUtf8(legenda), conteudo);
    r->setObjectName(QString::fromLatin1(nome));
    m_controles.insert(r->objectName(), r);
    totais->addWidget(r);
  }
  totais->addStretch(1);

  m_gridNfEntrI = new QTableWidget(1, 9, conteudo);
  m_gridNfEntrI->setObjectName(QStringLiteral("GridNfEntrI"));
  m_gridNfEntrI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whether this grid is visible works as a state of the window: FPodeFechar refuses to close,
  // FTeclaAcima leaves the key alone and FTeclaEsc returns to the item while it shows.
  m_gridNfEntrI->hide();

  // Panel2: the item buttons, hidden while the order-item search is open.
  auto* painel2 = new QWidget(pagina);
  painel2->setObjectName(QStringLiteral("Panel2"));
  // The panel itself is registered, so the whole row can be hidden by the name "Panel2".
  m_controles.insert(painel2->objectName(), painel2);
  auto* bi = new QHBoxLayout(painel2);
  bi->setContentsMargins(0, 0, 0, 0);
  for (auto [nome, legenda] : {std::pair{"BtIncItens", "&Inclusão"}, {"BtAltItens", "&Alteração"},
                               {"BtExcItens", "&Exclusão"}, {"BtOkItens", "&Ok"}, {"BtCancelarItens", "&Cancelar"},
                               {"BtAnteriorItens", "A&nterior"}, {"BtProximoItens", "&Próximo"},
                               {"BtExibirItens", "E&xibir Itens"}, {"BtFinalizaNf", "&Finaliza NF"},
                               {"BtSairItens", "&Sair"}})
    bi->addWidget(novoBotao(nome, QString::fromUtf8(legenda), painel2));
  bi->addStretch(1);

  auto* lc = new QVBoxLayout(conteudo);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->addLayout(g);
  lc->addLayout(extras);
  lc->addLayout(totais);
  lc->addWidget(m_gridNfEntrI, 1);
  lc->addStretch(1);
  auto* l = new QVBoxLayout(pagina);
  l->addWidget(rolagem, 1);
  l->addWidget(painel2);
  return pagina;
}

// ---------------------------------------------------------------- helpers

QPushButton* TFEntMat::botao(const QString& nome) const { return qobject_cast<QPushButton*>(m_controles.value(nome)); }
// An unknown name gives null, without any message.
QWidget* TFEntMat::campo(const QString& nome) const { return m_controles.value(nome); }
// Gives null for an unknown name and for a control that is not a line edit, such as a list.
// Callers that use the result directly rely on the name being a text or date field of the tables.
QLineEdit* TFEntMat::edit(const QString& nome) const { return qobject_cast<QLineEdit*>(m_controles.value(nome)); }
// The same rule for number fields: a name that is not a TNumEdit gives null, and most callers do
// not test for it.
TNumEdit* TFEntMat::numero(const QString& nome) const { return qobject_cast<TNumEdit*>(m_controles.value(nome)); }
QString TFEntMat::textoStatus() const { return m_status->text(); }
void TFEntMat::setStatus(const QString& texto) { m_status->setText(texto); }

// Names without a control are skipped, so a list may name a control that was not created. Widgets
// registered under two names may appear twice with no harm.
void TFEntMat::habilita(const QStringList& nomes, bool sim)
{
  for (const QString& n : nomes)
    if (QWidget* w = m_controles.value(n)) w->setEnabled(sim);
}

// Showing a control inside a hidden page or container does not bring it to the screen; it only
// appears together with its parent.
void TFEntMat::mostra(const QStringList& nomes, bool sim)
{
  for (const QString& n : nomes)
    if (QWidget* w = m_controles.value(n)) w->setVisible(sim);
}

// A control that is disabled or hidden is passed over and the focus stays where it was. A field on
// a tab that is not the current one counts as hidden, so callers change the tab first and ask for
// the focus after.
void TFEntMat::PSetaFoco(QWidget* controle)
{
  if (controle && controle->isEnabled() && controle->isVisibleTo(this)) TMessageUtil::PFoco(controle);
}

bool TFEntMat::FCabecalhoAtivo() const { return m_paginas->currentWidget() == m_cabecalho; }

// True when the operation, the supplier and the invoice number all have some text. The texts are
// not trimmed, so blanks count as typed.
bool TFEntMat::FChaveParcelasDigitada() const
{
  return !edit(QStringLiteral("CodOper"))->text().isEmpty() && !edit(QStringLiteral("CodFornec"))->text().isEmpty() &&
         !edit(QStringLiteral("NumeroNf"))->text().isEmpty();
}

// The level is a text: this window treats "1" as consultation, "2" as inclusion and alteration
// too, and "3" as full rights. Any other value leaves its buttons off.
QString TFEntMat::FNivel() const { return TServicosJanelas::FNivelAcesso(QString::fromLatin1(kChaveAcesso)); }

// Only these two users may open the settings, exactly as typed at login.
bool TFEntMat::FUsuarioConfigura() const
{
  const QString u = TServicosJanelas::FUsuarioLogado();
  return u == u"MESTRE" || u == u"ADMIN";
}

// True when at least one of the named lists is dropped down. Names that are not lists are ignored.
bool TFEntMat::FListaAberta(const QStringList& nomes) const
{
  for (const QString& n : nomes)
    if (auto* c = qobject_cast<QComboBox*>(m_controles.value(n)))
      if (c->view() && c->view()->isVisible()) return true;
  return false;
}

// ---------------------------------------------------------------- lifecycle

void TFEntMat::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // A window is shown more than once in its life, but positioning it and connecting the activation
  // must happen once, or FormActivate would run several times for each activation.
  if (m_posicionada) return;
  m_posicionada = PPosicionaJanelaCadastro(this);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  m_configuracoes->hide();
  m_gridNfEntrC->hide();
  // Activation runs once the window is on screen, and again each time its
  // frame becomes the active one of the main window's area.
  QPointer<TFEntMat> eu(this);
  // The frame may hold the window inside the scroller of a window larger
  // than the area: the frame is the nearest ancestor.
  QMdiSubWindow* moldura = nullptr;
  // The walk stops at the first frame found. Shown outside the main window's area there is none,
  // and then only the timer below activates the window.
  for (QWidget* w = parentWidget(); w && !moldura; w = w->parentWidget()) moldura = qobject_cast<QMdiSubWindow*>(w);
  if (auto* sub = moldura) {
    if (QMdiArea* area = sub->mdiArea())
      connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* ativa) {
        // The area announces each window that becomes active, so the handler reacts only to its
        // own frame.
        if (ativa == sub && m_posicionada) FormActivate();
      });
  }
  // Shown in a frame the area activates as it appears, the activation above
  // already ran: once only on opening.
  QTimer::singleShot(0, this, [eu] {
    // FormActivate sets m_ativada, which keeps the opening from activating twice. The QPointer
    // covers a window destroyed before the timer runs.
    if (eu && !eu->m_ativada) eu->FormActivate();
  });
  // Set whatever the positioning answered: the activation handler above requires it, and so does
  // the early return at the top.
  m_posicionada = true;
}

// Reads the parameters that may have changed while another window was active, then puts the focus
// where the user should go on. An idle window is reset by PHabilitaOpcao; one with an inclusion or
// alteration running keeps what was typed.
void TFEntMat::FormActivate()
{
  // The messages below can make the frame active again while this method is still running; the
  // flag stops it from entering itself.
  if (m_ativando) return;
  m_ativando = true;
  m_ativada = true;
  mostra(kFreteInterno, false);
  TConexaoBanco* db = m_consultas->conexao();
  try {
    TConsulta q(db);
    q.setSQL(QStringLiteral("Select First 1 FormulaPC From ParaMat"));
    q.Open();
    // A formula of blanks only counts as missing and brings the warning, on every activation until
    // one is registered.
    m_estado.FormulaPrecoCusto = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    if (m_estado.FormulaPrecoCusto.isEmpty()) TMessageUtil::FAlerta(QString::fromUtf8(entmat::kAvisoFormulaPC));
    q.setSQL(QStringLiteral("Select First 1 FormulaPV, AtualizarPV From ParaFat"));
    q.Open();
    m_estado.FormulaPrecoVenda = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    if (m_estado.FormulaPrecoVenda.isEmpty()) {
      // Whether a missing sale formula deserves a warning depends on AtualizarPV; an empty text
      // from FAvisoFormulaPV means that it does not.
      const QString aviso = entmat::FAvisoFormulaPV(q.IsEmpty() ? QString() : q.Fields(1).AsString());
      if (!aviso.isEmpty()) TMessageUtil::FAlerta(aviso);
    }
    // The rate is that of the state in which the branch logged in is located. When the branch has
    // no matching state the message shows and AliqIcmEstado keeps the value it had.
    q.setSQL(QStringLiteral("Select Estados.AliqIcm From Filiais, Estados Where Filiais.CodEmpresa = :PCodEmpresa "
                            "And Estados.Estado = Filiais.Estado"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.Open();
    if (q.IsEmpty())
      TMessageUtil::FInformacao(QString::fromUtf8(entmat::kAvisoEstadoFilial));
    else
      m_estado.AliqIcmEstado = q.Fields(0).AsFloat();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (FCabecalhoAtivo()) {
    // Only the header tab reacts. In consultation and deletion nothing is moved, so the entry on
    // screen stays as it is.
    if (m_estado.Opcao.isEmpty()) {
      PHabilitaOpcao();
    } else if (m_estado.Opcao == u"I" || m_estado.Opcao == u"A") {
      QWidget* emissao = campo(QStringLiteral("Dt_Emissao"));
      // A first instalment above zero means the payment term was already worked out, so the focus
      // goes on to the cash account, or to the issue date when that account is locked. Otherwise
      // it goes back to the term.
      if (m_estado.Parcelas.Vlr[0] > 0 && emissao->isVisible() && emissao->isEnabled()) {
        QWidget* conta = campo(QStringLiteral("ContaCxa"));
        PSetaFoco(conta->isEnabled() ? conta : emissao);
      } else {
        PSetaFoco(campo(QStringLiteral("CodPrazo")));
      }
    }
  }
  m_ativando = false;
}

// With the item grid open, closing counts as Esc and the window stays; the next attempt can close
// it.
bool TFEntMat::FPodeFechar()
{
  if (m_gridNfEntrI->isVisible()) {
    FTeclaEsc();
    return false;
  }
  return true;
}

// Only FPodeFechar can stop the closing. The checks of the fiscal books just warn, and a database
// error in them is shown without keeping the window open.
void TFEntMat::closeEvent(QCloseEvent* evento)
{
  if (!FPodeFechar()) {
    evento->ignore();
    return;
  }
  try {
    const QString codOper = edit(QStringLiteral("CodOper"))->text().trimmed();
    if (!codOper.isEmpty()) {
      TConsulta q(m_consultas->conexao());
      q.setSQL(QStringLiteral("Select GeraLivros From CdOperc Where CodOper = :PCodOper"));
      q.ParamByName(QStringLiteral("PCodOper")).setAsString(codOper);
      q.Open();
      const QString geraLivros = q.IsEmpty() ? QString() : q.Fields(0).AsString();
      // An operation with another value, or one that is not found, skips both checks.
      if (geraLivros == u"0" || geraLivros == u"1") {
        // Compared in whole cents, so the remains of floating-point sums do not count: 0.004
        // rounds to 0 and passes, while 0.01 gives 1 and warns.
        if (std::round(numero(QStringLiteral("ValorFinal"))->Value() * 100) != 0)
          TMessageUtil::FAlerta(QString::fromUtf8(
            "A operação de entrada gera livros fiscais e o valor final (da ficha de livros\rfiscais) não pode ser "
            "diferente de zero, pois, ficaria inconsistente!\rO sistema finalizará a nf, mas, é aconselhável acertar "
            "o CST, campo DAPI."));
        TConsulta& nf = m_consultas->NfEntrC;
        if (!edit(QStringLiteral("NumeroNf"))->text().trimmed().isEmpty() && nf.Active() && !nf.IsEmpty()) {
          // A column that the open query does not bring counts as zero instead of raising an
          // error.
          const auto v = [&nf](const char* c) {
            TCampo* f = nf.FindField(QString::fromLatin1(c));
            return f ? f->AsFloat() : 0.0;
          };
          // The invoice total should be covered by the taxed base, the exempt and the other
          // amounts. With 100.00 against 60.00 + 30.00 + 9.99 there is 0.01 left, which gives 1
          // and warns; parts that exceed the total do not.
          if (std::round((v("TOTALNF") - v("BASEICM") - v("ISENTOICM") - v("OUTRASICM")) * 100) > 0)
            TMessageUtil::FAlerta(QString::fromUtf8(
              "Os dados gravados do livro fiscal de entrada desta nota não estão coerentes!\rProvavelmente você não "
              "os confirmou na ficha de livros fiscais com o botão\r\"Confirma\"."));
        }
      }
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Reached after a failed check too, since the error was caught above, so the queries and the
  // linked keys do not outlast the window's use.
  m_consultas->NfEntrC.Close();
  m_consultas->NfEntrI.Close();
  m_estado.ChavesNFeVinculadas.clear();
  TFrmBasico::closeEvent(evento);
}


// ---------------------------------------------------------------- options

void TFEntMat::PHabilitaOpcao()
{
  // Brings the window to its idle state for the tab in front: fields shown, cleared and locked,
  // and then the buttons that the access level allows. It is used after a cancel, after Esc and on
  // activation.
  PCamposVisiveis();
  habilita({"BtConfigurar"}, false);
  // On the header tab everything is cleared; on another tab only the item fields are, and the
  // header of the entry stays.
  PCamposLimpa(FCabecalhoAtivo() ? QStringLiteral("T") : QStringLiteral("2"));
  // Locking comes after clearing because it reads the access key and the model to decide on the
  // key's buttons.
  PCamposNaoEnabled(QStringLiteral("T"));
  mostra({"lbOC", "NumeroOc", "BtPesqOc"}, false);
  PLimpaGridItens();

  const QString nivel = FNivel();
  const bool cab = FCabecalhoAtivo();
  // Only a known level forgets the running option and the loaded entry; for any other level both
  // stay as they were and the buttons are turned off below.
  if (nivel >= u"1" && nivel <= u"3") {
    setStatus(QString());
    m_estado.NotaCarregada = false;
    if (cab)
      m_estado.Opcao.clear();
    else
      m_estado.OpcaoItens.clear();
  }
  if (nivel == u"3" || nivel == u"2") {
    if (cab) {
      PBotoesOcioso(nivel);
      m_paginas->setCurrentWidget(m_cabecalho);
      PSetaFoco(botao(QStringLiteral("BtInc")));
    } else {
      habilita({"BtIncItens", "BtAltItens", "BtExibirItens"}, true);
      // Deleting an item takes the full level, as deleting an entry does.
      habilita({"BtExcItens"}, nivel == u"3");
      habilita({"BtOkItens", "BtCancelarItens"}, false);
      m_paginas->setCurrentWidget(m_itens);
      PSetaFoco(botao(QStringLiteral("BtIncItens")));
    }
  } else if (nivel == u"1") {
    if (cab) {
      PBotoesOcioso(nivel);
      m_paginas->setCurrentWidget(m_cabecalho);
      PSetaFoco(botao(QStringLiteral("BtCons")));
    } else {
      habilita({"BtIncItens", "BtAltItens", "BtExcItens", "BtCancelar"}, false);
      // Consultation rights still allow the items to be listed and entries to be searched.
      habilita({"BtExibirItens", "BtCons", "BtPesq", "BtLista"}, true);
      m_paginas->setCurrentWidget(m_itens);
      PSetaFoco(botao(QStringLiteral("BtExibirItens")));
    }
  } else {
    // Without a known level every registered button is turned off, the exit buttons included.
    for (QWidget* w : std::as_const(m_controles))
      if (auto* b = qobject_cast<QPushButton*>(w)) b->setEnabled(false);
  }
  // The items row's own buttons, which the items tab disables while a header
  // option runs (its header not yet saved), are back with the idle window.
  if (nivel >= u"1" && nivel <= u"3") habilita({"BtFinalizaNf", "BtSairItens"}, true);
  m_estado.ImportacaoOcAbandonada = false;
}

// The idle header by level: "1" consults, searches and lists; "2" also includes and alters; "3"
// also deletes and, for the users that FUsuarioConfigura accepts, opens the settings. Confirm and
// cancel have nothing to act on and stay off.
void TFEntMat::PBotoesOcioso(const QString& nivel)
{
  habilita({"BtInc", "BtAlt"}, nivel == u"3" || nivel == u"2");
  habilita({"BtExc"}, nivel == u"3");
  habilita({"BtCons", "BtPesq", "BtLista"}, nivel >= u"1" && nivel <= u"3");
  habilita({"BtConfigurar"}, nivel == u"3" && FUsuarioConfigura());
  habilita({"BtCancelar", "BtOk"}, false);
}

// An entry in consultation: alteration needs more than consultation rights,
// deletion full rights.
void TFEntMat::PBotoesConsulta()
{
  const QString nivel = FNivel();
  habilita({"BtAlt"}, nivel == u"2" || nivel == u"3");
  habilita({"BtExc"}, nivel == u"3");
}

// Fills the operation list, each entry carrying its code as data so that findData can select it.
// `todas` brings every operation, for an old entry whose operation is no longer active; otherwise
// only active ones of types 9 and D that the user's filter lets through.
void TFEntMat::PCarregaOperacoes(bool todas, const QString& ordem)
{
  // The operation lists are filled by the operation field's own handlers; here
  // only the list's contents are replaced.
  auto* lista = qobject_cast<QComboBox*>(campo(QStringLiteral("MostraOperacao")));
  lista->clear();
  try {
    TConsulta q(m_consultas->conexao());
    QString sql = QStringLiteral("Select CodOper, Descricao From CdOperc");
    if (!todas)
      sql += QStringLiteral(" Where (Ativo = 'S' or Ativo is null) And TpOperacao in ('9','D')") +
             FFiltroOperacoesUsuario(m_consultas->conexao());
    // `ordem` goes into the SQL text itself, since a column name cannot be a parameter. It has to
    // be a column of CdOperc written in the code; the callers here pass DESCRICAO and NOP.
    q.setSQL(sql + QStringLiteral(" Order By ") + ordem);
    q.Open();
    for (; !q.Eof(); q.Next()) lista->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // The first entry added to an empty list becomes the current one, so the choice is cleared at
  // the end.
  lista->setCurrentIndex(-1);
}

// Puts the header in the state of the option that the button handlers stored in m_estado.Opcao.
// Alteration and deletion split in two: with an entry loaded they act on it at once, otherwise
// they open the number and the supplier for the user to say which one.
void TFEntMat::PExecutaOpcao()
{
  m_estado.CTeImportado = false;
  m_estado.QuantidadeLiberada = true;
  PCarregaOperacoes(false, QStringLiteral("DESCRICAO"));
  // A reference, not a copy: once BtCancelarClick clears the option, op is empty as well. Nothing
  // after such a call may count on the old letter.
  const QString& op = m_estado.Opcao;
  if (FCabecalhoAtivo()) {
    // "&Ok" confirms a header typed or altered; it has nothing to confirm in
    // consultation or deletion.
    habilita({"BtOk"}, op == u"I" || op == u"A");
    habilita({"BtCancelar"}, true);
    habilita({"BtAlt", "BtExc", "BtCons", "BtPesq", "BtInc", "BtLista", "BtConfigurar"}, false);
  }
  if (op == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    PCamposEnabled(QStringLiteral("1"));
    PCamposLimpa(QStringLiteral("T"));
    edit(QStringLiteral("Dt_Entrada"))->clear();
    m_paginas->setCurrentWidget(m_cabecalho);
    PSetaFoco(campo(QStringLiteral("CodOper")));
    // The access key can be typed only for a new entry; in an alteration it has a button of its
    // own.
    habilita({"ChavedeAcesso", "LbChaveAcesso"}, true);
    // The import window is registered apart; without it the button stays off.
    habilita({"btImportaCTe"}, entmat::FJanelaImportaCTeRegistrada());
  } else if (op == u"A") {
    setStatus(QStringLiteral("Alteração"));
    PCamposNaoEnabled(QStringLiteral("1"));
    if (m_estado.NotaCarregada) {
      // Both calls answer true when the alteration may go on, whatever the first one's name
      // suggests; PMostraDados reads them in the same way.
      if (FPagarBloqueiaAlteracao(false) && FPagarEmFatura()) {
        habilita({"BtOk"}, true);
        PCamposEnabled(QStringLiteral("1"));
        // PCamposEnabled has just opened the whole header, so the fields that must not change in a
        // saved entry, such as its number, series, supplier and operation, are locked after it. In
        // the reverse order they would stay open.
        habilita({"NumeroNf", "Serie", "NumeroOc", "BtPesqOc", "CodFornec", "CodOper", "MostraOperacao",
                  "BtAnterior", "BtProximo", "ContaCxa", "MostraContaCxa"},
                 false);
        m_paginas->setCurrentWidget(m_cabecalho);
        mostra({"btChaveNFe"}, edit(QStringLiteral("ModeloNF"))->text() == u"57");
        PSetaFoco(campo(QStringLiteral("CodPrazo")));
      } else if (m_paginas->isTabVisible(m_paginas->indexOf(m_livros))) {
        // With the fiscal-book tab showing, a refused alteration leaves the entry on screen and
        // its buttons on; without it the option is cancelled.
        habilita({"BtAlt", "BtExc"}, true);
      } else {
        BtCancelarClick();
      }
    } else {
      // Opened after the general lock above, so the user can type just the number and the supplier
      // of the entry to alter.
      habilita({"NumeroNf", "CodFornec"}, true);
      PCamposLimpa(QStringLiteral("T"));
      m_paginas->setCurrentWidget(m_cabecalho);
      PSetaFoco(campo(QStringLiteral("NumeroNf")));
    }
  } else if (op == u"C") {
    setStatus(QStringLiteral("Consulta"));
    PCamposNaoEnabled(QStringLiteral("1"));
    // Set when the consultation starts, before a number is typed, so an alteration or deletion
    // asked for from here takes the branch of a loaded entry.
    m_estado.NotaCarregada = true;
    habilita({"NumeroNf", "CodFornec"}, true);
    PCamposLimpa(QStringLiteral("T"));
    m_paginas->setCurrentWidget(m_cabecalho);
    PSetaFoco(campo(QStringLiteral("NumeroNf")));
  } else if (op == u"E") {
    setStatus(QStringLiteral("Exclusão"));
    if (m_estado.NotaCarregada) {
      // Every payable of the entry counts, the freight's too.
      const bool aberto = FPagarTodoAberto();
      if (!aberto) {
        TMessageUtil::FAlerta(QString::fromUtf8(
          "NF não pode ser excluída, pois existem documentos no contas a pagar \rque não estão na situação "
          "\"Aberto\".\rPara efetuar a exclusão da nota fiscal, deverá estornar o documento liquidado."));
        BtCancelarClick();
      } else if (!FPagarEmFatura()) {
        BtCancelarClick();
      } else {
        PExclui();
      }
    } else {
      // No entry chosen yet: the fields are cleared and locked, and then only the two that
      // identify an entry are opened.
      PCamposLimpa(QStringLiteral("T"));
      PCamposNaoEnabled(QStringLiteral("1"));
      habilita({"NumeroNf", "CodFornec"}, true);
      m_paginas->setCurrentWidget(m_cabecalho);
      PSetaFoco(campo(QStringLiteral("NumeroNf")));
    }
  }
}

void TFEntMat::PExecutaOpcaoItens()
{
  // Puts the items tab in the state of m_estado.OpcaoItens. The quantity starts free on every
  // option and is locked again below when lots of the item already went out.
  m_estado.QuantidadeLiberada = true;
  habilita({"BtOkItens"}, true);
  mostra({"BtCancelarItens"}, true);
  habilita({"BtCancelarItens"}, true);
  habilita({"BtIncItens", "BtAltItens", "BtExcItens", "BtExibirItens", "BtAnteriorItens", "BtProximoItens"}, false);
  const QString& op = m_estado.OpcaoItens;
  // The previous-item button being on screen is the sign that the items are being browsed, so
  // there is an item to act on. Otherwise the material's code still has to be typed.
  const bool navegando = botao(QStringLiteral("BtAnteriorItens"))->isVisible();
  // An item whose lots already went out keeps its quantity, and is not deleted.
  const QString codMat = edit(QStringLiteral("CodMat"))->text().trimmed();
  if (!codMat.isEmpty() && (op == u"A" || op == u"E")) {
    bool saiu = false;
    try {
      // Whether lots left cannot be known after a database error, so the option is given up and
      // the tab returns to consultation instead of altering or deleting without the answer.
      saiu = FLotesSairamDoItem(codMat);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      PVoltaConsItens();
      return;
    }
    if (saiu && op == u"E") {
      TMessageUtil::FInformacao(QString::fromUtf8(
        "Este produto não pode ser excluído pois existem \rmovimentos de saída de lotes referentes a ele!"));
      PVoltaConsItens();
      return;
    }
    // Reached here only in an alteration, since a deletion has already returned: the item may
    // still change, except for its quantity and lots.
    if (saiu) m_estado.QuantidadeLiberada = false;
  }
  if (op == u"I") {
    setStatus(QStringLiteral("Inclusão de Itens"));
    PCamposLimpa(QStringLiteral("2"));
    PCamposEnabled(QStringLiteral("2"));
    // The search among the order's items makes sense only when the header names an order.
    mostra({"BtPesqOcItensMat"}, !edit(QStringLiteral("NumeroOc"))->text().trimmed().isEmpty());
    const QString cfop = edit(QStringLiteral("CCFOP"))->text();
    const int barra = cfop.indexOf(QLatin1Char('/'));
    // The header's CFOP may hold two codes parted by a slash. "1102/2102" has text after the
    // slash, so the item's field shows for the user to choose; "1102/" has none, so the field is
    // hidden and receives "1102".
    const bool escolhe = barra >= 0 && !cfop.mid(barra + 1).trimmed().isEmpty();
    mostra({"CFOP", "LabelCFOP"}, escolhe);
    if (!escolhe) edit(QStringLiteral("CFOP"))->setText(QString(cfop).remove(QLatin1Char('/')).trimmed());
    PSetaFoco(campo(QStringLiteral("CodMat")));
  } else if (op == u"A") {
    setStatus(QStringLiteral("Alteração de Itens"));
    if (navegando) {
      PCamposEnabled(QStringLiteral("2"));
      // The material identifies the item being altered, so it is locked again after PCamposEnabled
      // opened the item's fields.
      habilita({"CodMat", "MostraMaterial", "BtPesqOcItensMat", "BtIncluiMateriais", "btDadosUltEnt"}, false);
      PSetaFoco(campo(QStringLiteral("Quantidade")));
    } else {
      PCamposLimpa(QStringLiteral("2"));
      habilita({"CodMat", "MostraMaterial", "BtPesqOcItensMat", "BtIncluiMateriais", "btDadosUltEnt"}, true);
      PSetaFoco(campo(QStringLiteral("CodMat")));
    }
    if (!m_estado.QuantidadeLiberada) {
      // Comes after both branches above so that nothing opens the quantity again. The focus also
      // has to leave the quantity, which was given it while still open.
      habilita({"Quantidade", "BtLotes"}, false);
      if (navegando) PSetaFoco(campo(QStringLiteral("PrecoNf")));
    }
  } else if (op == u"E") {
    setStatus(QStringLiteral("Exclusão de Itens"));
    if (navegando) {
      // An item on screen goes straight to the confirmation. Otherwise only the material's fields
      // open, to say which item to delete.
      PExcluiItem();
    } else {
      PCamposLimpa(QStringLiteral("2"));
      PCamposNaoEnabled(QStringLiteral("2"));
      habilita({"CodMat", "BtPesqOcItensMat", "BtIncluiMateriais", "btDadosUltEnt", "MostraMaterial"}, true);
      PSetaFoco(campo(QStringLiteral("CodMat")));
    }
  }
}

// Makes the items tab ready for new items: the options on and the browsing buttons off, as no item
// is being browsed. The header's buttons are touched only when no header option is running.
void TFEntMat::PPreparaBtInclItens()
{
  if (m_estado.Opcao.isEmpty()) {
    habilita({"BtAnterior", "BtProximo"}, false);
    habilita({"BtLista", "BtCancelar", "BtInc", "BtAlt", "BtCons", "BtPesq", "BtExc"}, true);
  }
  habilita({"BtAnteriorItens", "BtProximoItens"}, false);
  habilita({"BtOkItens", "BtCancelarItens", "BtIncItens", "BtAltItens", "BtExcItens", "BtExibirItens"}, true);
}

// The option letter has to be stored before PExecutaOpcao, which branches on it; the other option
// buttons follow the same order.
void TFEntMat::BtIncClick()
{
  m_estado.OpcaoRateio.clear();
  m_estado.Opcao = QStringLiteral("I");
  PExecutaOpcao();
}

void TFEntMat::BtAltClick()
{
  m_estado.NumOrdNota.clear();
  // Only when nothing is typed or loaded is it worth asking whether the branch has entries at all;
  // with an entry on screen the answer is known.
  if (edit(QStringLiteral("NumeroNf"))->text().trimmed().isEmpty() &&
      edit(QStringLiteral("CodFornec"))->text().trimmed().isEmpty() && !m_estado.NotaCarregada) {
    if (!FAbreNotasParaOpcao()) return;
  }
  m_estado.Opcao = QStringLiteral("A");
  m_estado.OpcaoRateio = QStringLiteral("A");
  PExecutaOpcao();
}

void TFEntMat::BtExcClick()
{
  m_estado.NumOrdNota.clear();
  // A loaded entry skips the opening of the branch's entries, which would use the query that holds
  // it.
  if (!m_estado.NotaCarregada && !FAbreNotasParaOpcao()) return;
  m_estado.OpcaoRateio.clear();
  m_estado.Opcao = QStringLiteral("E");
  PExecutaOpcao();
}

void TFEntMat::BtConsClick()
{
  m_estado.NumOrdNota.clear();
  // When the branch has no entries the window is already idle again at this point, so the option
  // must not be stored.
  if (!FAbreNotasParaOpcao()) return;
  m_estado.OpcaoRateio.clear();
  m_estado.Opcao = QStringLiteral("C");
  PExecutaOpcao();
  PSetaFoco(campo(QStringLiteral("NumeroNf")));
}

void TFEntMat::BtListaClick()
{
  // The listing's filter opens only when the branch has entries to list.
  if (!FAbreNotasParaOpcao()) return;
  PMostraFiltroListagem();
}

// Opens the entries of the branch logged in for an option. It gives true when there are some. A
// database error is shown and leaves the window as it was, and a branch without entries is told so
// and sends the window back to idle; both give false, and the caller stops.
bool TFEntMat::FAbreNotasParaOpcao()
{
  const QString filial = TServicosJanelas::FFilialLogada();
  try {
    if (m_consultas->FAbreNotasFilial(filial)) return true;
  } catch (const EErro& e) {
    // The database's refusal is shown; the window stays as it was.
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  TMessageUtil::FAlerta(entmat::FAvisoSemNotas(filial));
  PHabilitaOpcao();
  return false;
}

void TFEntMat::BtPesqClick()
{
  // Each search starts with an empty dialog (a closed one may still wait for its deletion).
  if (FPesqEntMat && !FPesqEntMat->isVisible()) delete FPesqEntMat.data();
  if (!FPesqEntMat) FPesqEntMat = new TFPesqEntMat(this);
  // The dialog itself calls PMostraNotasPesquisadas when it finds entries, so by the time this
  // returns the grid is already filled and showing.
  TExecutorModal::FExecuta(FPesqEntMat);
  // Without entries found the window keeps the state it had before the search.
  if (!m_estado.NotasPesquisadas) return;
  m_estado.Opcao = QStringLiteral("C");
  setStatus(QStringLiteral("Consulta"));
  m_estado.NotaCarregada = true;
  // While the grid of entries found is up, the header's options stay off; they come back when a
  // row is picked (PVoltaCons) or the grid is given up (PVoltaDaPesquisa).
  habilita({"BtInc", "BtAlt", "BtExc", "BtOk", "BtCancelar", "BtCons", "BtLista", "BtPesq", "BtAnterior",
            "BtProximo"},
           false);
}

void TFEntMat::PMostraGridNotas()
{
  // The rows found by the search, with the mask of the invoice total.
  TConsulta& q = m_consultas->NfEntrC;
  // Emptied before the test, so a closed query leaves an empty grid and not the rows of an earlier
  // search.
  m_gridNfEntrC->setRowCount(0);
  if (!q.Active()) return;
  int linha = 0;
  // Row n of the grid is the n-th record of the query. PVoltaCons counts on this to find the
  // record again, so no record may be skipped and the rows may not be sorted.
  for (q.First(); !q.Eof(); q.Next(), ++linha) {
    m_gridNfEntrC->insertRow(linha);
    const QString valores[] = {q.FieldByName(QStringLiteral("NOME")).AsString(),
                               q.FieldByName(QStringLiteral("CODFORNEC")).AsString(),
                               q.FieldByName(QStringLiteral("NUMERONF")).AsString(),
                               q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                               dataTexto(q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime()),
                               dataTexto(q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime()),
                               FFormataValor(QStringLiteral("###,##0.00"), q.FieldByName(QStringLiteral("TOTALNF")).AsFloat()).trimmed()};
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(valores[c]);
      if (c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_gridNfEntrC->setItem(linha, c, item);
    }
  }
  // The loop leaves the query at its end; it goes back to the first record, the same one the grid
  // starts on.
  q.First();
  if (linha > 0) m_gridNfEntrC->setCurrentCell(0, 0);
}

void TFEntMat::GridNfEntrCDblClick() { PVoltaCons(); }

// Loads the entry of the current grid row as a consultation. Without a row or an open query it
// does nothing and the grid stays.
void TFEntMat::PVoltaCons()
{
  TConsulta& q = m_consultas->NfEntrC;
  const int linha = m_gridNfEntrC->currentRow();
  if (!q.Active() || q.IsEmpty() || linha < 0) return;
  // The query is walked from its start by the row's number: row 2 takes two steps and stands on
  // the third record.
  q.First();
  for (int i = 0; i < linha && !q.Eof(); ++i) q.Next();
  setStatus(QStringLiteral("Consulta"));
  // Stored before PMostraDados, which in consultation lists the inactive operations too and skips
  // the checks of an alteration.
  m_estado.Opcao = QStringLiteral("C");
  m_gridNfEntrC->hide();
  m_corpo->show();
  m_painelBotoes->show();
  mostra({"BtOk", "BtCancelar"}, true);
  habilita({"BtOk"}, false);
  PBotoesConsulta();
  habilita({"BtCancelar", "BtAnterior", "BtProximo"}, true);
  mostra(kBotoesCabecalho, true);
  habilita({"BtInc", "BtCons", "BtPesq", "BtLista", "BtConfigurar"}, false);
  m_estado.NotaCarregada = true;
  PCamposVisiveis();
  PCamposNaoEnabled(QStringLiteral("T"));
  // The fields are filled after they are shown and locked, so what is loaded cannot be typed over.
  PMostraDados();
  PImprimeDiferencas();
  m_paginas->setCurrentWidget(m_cabecalho);
}

// Gives the grid of entries up: the tabs and buttons return and the window goes idle, with no
// entry loaded.
void TFEntMat::PVoltaDaPesquisa()
{
  mostra(kBotoesCabecalho, true);
  m_gridNfEntrC->hide();
  m_corpo->show();
  PCamposVisiveis();
  PHabilitaOpcao();
}

// The option is cleared before PHabilitaOpcao, so that the locking it does sees no option running
// and leaves the access key closed.
void TFEntMat::BtCancelarClick()
{
  m_estado.Opcao.clear();
  PHabilitaOpcao();
  habilita({"BtCancelar", "BtOk"}, false);
  m_estado.CTeImportado = false;
  // The entry's order number and linked keys are dropped here because PHabilitaOpcao does not
  // clear the order number, and a later option must not find the one of the cancelled entry.
  m_estado.NumOrdNota.clear();
  m_estado.ChavesNFeVinculadas.clear();
}

void TFEntMat::BtSairClick() { close(); }

// ---------------------------------------------------------------- tabs

void TFEntMat::PageEntMatChange()
{
  // A local flag with the name of the method numero(), which it hides inside this function.
  const bool numero = !edit(QStringLiteral("NumeroNf"))->text().trimmed().isEmpty();
  if (m_paginas->currentWidget() == m_itens) {
    m_paginas->setTabVisible(m_paginas->indexOf(m_livros), false);
    if (numero) PImprimeDiferencas();
    // Opening the items with no header option running counts as consulting them, provided the item
    // buttons were on.
    if (botao(QStringLiteral("BtIncItens"))->isEnabled() && m_estado.Opcao.isEmpty()) {
      setStatus(QStringLiteral("Consulta de Itens"));
      m_estado.OpcaoItens = QStringLiteral("CItens");
    }
    if (!numero && edit(QStringLiteral("CodFornec"))->text().trimmed().isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Informar primeiro os dados da 1a. ficha!"));
      // The signals are blocked so that going back to the header does not run this method again
      // from inside itself. For the same reason CabecalhoShow does not run, and the idle state is
      // set by hand.
      QSignalBlocker b(m_paginas);
      m_paginas->setCurrentWidget(m_cabecalho);
      if (m_estado.Opcao.isEmpty()) PHabilitaOpcao();
      return;
    }
    if (m_estado.Opcao == u"C") {
      // An entry in consultation shows its items at once and brings up the browsing state.
      PVoltaConsItens();
      PImprimeDiferencas();
      m_estado.ItensConsultados = true;
    } else if (!m_estado.Opcao.isEmpty()) {
      // The header being included or altered is not saved yet, so no item can be added to it and
      // the whole row goes off.
      habilita(kBotoesItens, false);
    }
  } else if (m_paginas->currentWidget() == m_cabecalho) {
    // Coming back from the items of a consulted entry: the status and the header's buttons return
    // to the consultation, without loading the entry again.
    if (m_estado.Opcao == u"C" && m_estado.OpcaoItens == u"CItens") {
      setStatus(QStringLiteral("Consulta"));
      habilita({"BtCancelar"}, true);
      PBotoesConsulta();
      habilita({"BtInc", "BtCons", "BtPesq", "BtConfigurar"}, false);
      mostra({"BtAnterior", "BtProximo"}, false);
    }
  }
}

// Sets the header's buttons each time its tab comes to the front, from the running option. An item
// option still open comes first and blocks them, so the header cannot change while an item is
// being edited.
void TFEntMat::CabecalhoShow()
{
  mostra(kFreteInterno, false);
  const QString& op = m_estado.Opcao;
  if (!m_estado.OpcaoItens.isEmpty() && m_estado.OpcaoItens != u"CItens") {
    habilita({"BtOk", "BtCancelar", "BtInc", "BtAlt", "BtExc", "BtConfigurar", "BtCons", "BtLista", "BtPesq"}, false);
  } else if (op.isEmpty()) {
    // The idle buttons follow the access level, as PHabilitaOpcao sets them.
    PBotoesOcioso(FNivel());
  } else if (op == u"I" || op == u"A") {
    // While a header is typed or altered only confirm and cancel work.
    habilita({"BtOk", "BtCancelar"}, true);
    habilita({"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtConfigurar"}, false);
    if (op == u"A") PSetaFoco(campo(QStringLiteral("CCFOP")));
  } else if (op == u"C") {
    habilita({"BtOk"}, false);
    habilita({"BtCancelar"}, true);
    PBotoesConsulta();
    habilita({"BtInc", "BtCons", "BtLista", "BtPesq", "BtConfigurar"}, false);
  }
}

// ---------------------------------------------------------------- keys

bool TFEntMat::eventFilter(QObject* alvo, QEvent* evento)
{
  // Watches the controls for three things: a header field losing the focus, a CT-e city code
  // gaining it, and the last key pressed, which the checks of the fields use to know how a field
  // was left.
  const QEvent::Type tipo = evento->type();
  auto* w = qobject_cast<QWidget*>(alvo);
  // A header field left: its check runs once the focus has moved.
  if (tipo == QEvent::FocusOut && w && !m_checandoCabecalho && m_cabecalho->isAncestorOf(w) &&
      static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
    // The name and the key are taken now, because by the time the check runs the release of the
    // key may already have set UltimaTecla to 0. Losing the focus to another window or to a
    // dropped list does not count as leaving the field.
    const QString nome = w->objectName();
    const int tecla = m_estado.UltimaTecla;
    // Run through the event loop, since moving the focus or opening a message from inside a focus
    // event would mix with the move under way.
    QTimer::singleShot(0, this, [this, nome, tecla] { PSaidaCampoCabecalho(nome, tecla); });
  }
  // Entering a CT-e city code: its state must be valid first.
  if (tipo == QEvent::FocusIn && w && (m_estado.Opcao == u"I" || m_estado.Opcao == u"A") &&
      static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
    bool origem = false;
    int parte = -1;
    // Part 1 is the city code; the state and the list of cities need no check on entering.
    if (FCampoCTe(w->objectName(), origem, parte) && parte == 1)
      QTimer::singleShot(0, this, [this, origem] { PEntradaCidadeCTe(origem); });
  }
  // A key released on any control of the window ends its key (the focus may
  // have moved on while it was down).
  if (tipo == QEvent::KeyRelease && w && w != QApplication::focusWidget() && isAncestorOf(w))
    m_estado.UltimaTecla = 0;
  // Only the keys on their way to this window's focused control.
  if ((tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) && w && w == QApplication::focusWidget() &&
      isAncestorOf(w)) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (tipo == QEvent::KeyPress) {
      // Both Enter keys are stored as 13, so the checks compare with one value; the other keys
      // keep their Qt code.
      m_estado.UltimaTecla = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13 : k->key();
      if (w == m_gridNfEntrC) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
          PVoltaCons();
          // The Enter ends here; passed on, it would also reach the control that gets the focus
          // afterwards.
          return true;
        }
        // The grid only picks entries, so Ctrl+Delete is swallowed and never reaches it.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
      }
    } else {
      m_estado.UltimaTecla = 0;
      if (edit(QStringLiteral("CodMat"))->text().isEmpty()) edit(QStringLiteral("SegundoCod"))->clear();
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

namespace {
// Presses a button for a function key. It answers false when the button is missing or disabled,
// which tells the caller that the key was not used.
bool clica(QPushButton* b)
{
  if (!b || !b->isEnabled()) return false;
  b->click();
  return true;
}
} // namespace

// The same key serves both tabs: on the header it acts on the entry, on any other tab on the item.
// Whether it works follows the button, so the access level counts here too.
bool TFEntMat::FTeclaF2() { return clica(botao(FCabecalhoAtivo() ? QStringLiteral("BtInc") : QStringLiteral("BtIncItens"))); }
bool TFEntMat::FTeclaF3() { return clica(botao(FCabecalhoAtivo() ? QStringLiteral("BtAlt") : QStringLiteral("BtAltItens"))); }
bool TFEntMat::FTeclaF4() { return clica(botao(FCabecalhoAtivo() ? QStringLiteral("BtExc") : QStringLiteral("BtExcItens"))); }
bool TFEntMat::FTeclaF5() { return clica(botao(QStringLiteral("BtCons"))); }

// The key is taken even while the grid of entries is up, but then nothing opens. Unlike the
// button, it goes straight to the filter without looking for entries first.
bool TFEntMat::FTeclaF6()
{
  if (m_gridNfEntrC->isVisible()) return true;
  PMostraFiltroListagem();
  return true;
}

bool TFEntMat::FTeclaF8()
{
  return clica(botao(FCabecalhoAtivo() ? QStringLiteral("BtPesq") : QStringLiteral("BtExibirItens")));
}

bool TFEntMat::FTeclaF9() { return clica(botao(QStringLiteral("btDadosUltEnt"))); }

// Only while an item is being included, and only if the button is on screen, which
// PExecutaOpcaoItens allows when the header names an order.
bool TFEntMat::FTeclaF11()
{
  if (m_paginas->currentWidget() != m_itens || m_estado.OpcaoItens != u"I") return false;
  QPushButton* b = botao(QStringLiteral("BtPesqOcItensMat"));
  return b->isVisible() && clica(b);
}

// The instalments can be informed only while a header is included or altered; the button's own
// state then decides.
bool TFEntMat::FTeclaF12()
{
  if (m_estado.Opcao != u"I" && m_estado.Opcao != u"A") return false;
  return clica(botao(QStringLiteral("BtParcelas")));
}

// Enter goes to the next field, with exceptions tested first: a list or grid keeps the key for
// itself, the settings page may take it, and the service taker has a fixed successor.
bool TFEntMat::FTeclaEnter()
{
  m_estado.UltimaTecla = 13;
  if (qobject_cast<QAbstractItemView*>(focusWidget())) return false;
  if (m_paginaConfig && m_configuracoes->isVisible() && m_paginaConfig->FTeclaEnter(focusWidget())) return true;
  // The service taker is followed by the cash account.
  if (focusWidget() && focusWidget()->objectName() == u"cmbTomadorServico" && !::FListaAberta(focusWidget())) {
    // When the cash account is locked or hidden, the normal order of the fields applies.
    QWidget* conta = campo(QStringLiteral("ContaCxa"));
    if (conta && conta->isEnabled() && conta->isVisibleTo(this)) {
      PSetaFoco(conta);
      return true;
    }
  }
  return TFrmBasico::FTeclaEnter();
}

// With a list dropped down or a grid in use, Up belongs to that control, so false is answered and
// the key goes on to it.
bool TFEntMat::FTeclaAcima()
{
  if (FListaAberta({"MostraOperacao", "MostraPrazo", "MostraTipoFrete", "MostraTipoFisc", "MostraTransportadora",
                    "MostraContaCxa", "MostraCont", "cmbCidadeOrigemCTe", "cmbCidadeDestinoCTe"}) ||
      m_gridNfEntrI->isVisible() || m_gridNfEntrC->isVisible() || qobject_cast<QAbstractItemView*>(focusWidget()))
    return false;
  m_estado.UltimaTecla = 12;
  return TFrmBasico::FTeclaAcima();
}

// Esc undoes one thing at a time. The steps go from what is open on top to the window itself, and
// the first that applies ends the method, so their order decides what one press does. It answers
// true in every case, so the key is always used up.
bool TFEntMat::FTeclaEsc()
{
  m_estado.UltimaTecla = 27;
  // Done for every press, whichever step follows; the steps that return to a state set the buttons
  // they need again.
  habilita({"BtOk", "BtCancelar"}, false);
  m_estado.NumOrdNota.clear();
  m_estado.ChavesNFeVinculadas.clear();
  // Giving up a list empties the code beside it and returns the focus there. It answers true so
  // that a step can end the method with it.
  const auto esvazia = [this](const char* nome) {
    m_paginas->setCurrentWidget(m_cabecalho);
    edit(QString::fromLatin1(nome))->clear();
    PSetaFoco(campo(QString::fromLatin1(nome)));
    return true;
  };
  // Taken before the steps, as some of them change the tab. On the fiscal books the last two steps
  // do nothing, so Esc neither drops the option nor closes the window there.
  const bool livros = m_paginas->currentWidget() == m_livros;
  // 1. the operation list
  if (FListaAberta({"MostraOperacao"})) return esvazia("CodOper");
  // 2. the settings
  if (m_configuracoes->isVisible()) {
    BtCancelarConfClick();
    return true;
  }
  // 3. the purchase-order searches
  if (m_gbPesquisaOc && m_gbPesquisaOc->isVisible()) {
    BtCancelOcMatClick();
    return true;
  }
  if (m_gbPesquisaOcItens && m_gbPesquisaOcItens->isVisible()) {
    BtCancelOCItensMatClick();
    return true;
  }
  // 4. the payment-term and carrier lists
  if (FListaAberta({"MostraPrazo"})) return esvazia("CodPrazo");
  if (FListaAberta({"MostraTransportadora"})) return esvazia("CodTranspt");
  // 5. the grid of saved entries
  if (m_gridNfEntrC->isVisible()) {
    PVoltaDaPesquisa();
    return true;
  }
  // 6. the reference grid gives the choice up
  if (m_gridProdRef && m_gridProdRef->isVisible()) {
    GridProdRefKeyDown(Qt::Key_Escape);
    return true;
  }
  // 7. the vertical item grid
  if (m_gridNfEntrI->isVisible()) {
    // Hidden before the return to the item, or the window would still count as showing the grid
    // and FPodeFechar would go on refusing to close.
    m_gridNfEntrI->hide();
    PVoltaConsItens();
    return true;
  }
  // 8. the freight-type, fiscal-type and contract lists
  if (FListaAberta({"MostraTipoFrete"})) return esvazia("CifFob");
  if (FListaAberta({"MostraTipoFisc"})) return esvazia("TipoFisc");
  if (FListaAberta({"MostraCont"})) return esvazia("CodCont");
  // 9. browsing the items
  QWidget* f = focusWidget();
  if (f && (f == botao(QStringLiteral("BtProximoItens")) || f == botao(QStringLiteral("BtAnteriorItens")))) {
    // Esc on one of the browsing buttons means the user is done with the items, so it finishes the
    // invoice as BtFinalizaNf does.
    BtFinalizaNfClick();
    return true;
  }
  // 10. the items tab
  if (m_paginas->currentWidget() == m_itens) {
    // The first Esc drops the item being edited and goes back to consulting the items; the next
    // one leaves the tab, with the window cleared and idle.
    if (!m_estado.OpcaoItens.isEmpty() && m_estado.OpcaoItens != u"CItens") {
      PCarregaPisCofinsItens();
      PVoltaConsItens();
      PImprimeDiferencas();
      m_estado.ItensConsultados = true;
      m_estado.OpcaoItens = QStringLiteral("CItens");
      m_estado.NotaCarregada = true;
    } else {
      PCamposLimpa(QStringLiteral("T"));
      // The tab is changed before PHabilitaOpcao, which clears and enables according to the tab in
      // front.
      m_paginas->setCurrentWidget(m_cabecalho);
      PHabilitaOpcao();
    }
    return true;
  }
  // 11. an option running
  const QString& op = m_estado.Opcao;
  // An option running on the header is dropped without a question, and the fields typed are
  // cleared.
  if ((op == u"I" || op == u"A" || op == u"E" || op == u"C") && !livros) {
    PHabilitaOpcao();
    return true;
  }
  // 12. idle: the window closes
  if (!livros && botao(QStringLiteral("BtCons"))->isEnabled()) close();
  return true;
}

// ---------------------------------------------------------------- display

void TFEntMat::PMostraDados()
{
  // Copies the current record of NfEntrC into the header, keeps the values that the save will need
  // and then reads what lives in other tables. With no record it leaves the fields as they are.
  TConsulta& nf = m_consultas->NfEntrC;
  if (!nf.Active() || nf.IsEmpty()) return;
  // A column absent from the open query gives an empty text, so one method serves queries with
  // different columns. The two functions below do the same with 0 and an empty date.
  const auto texto = [&nf](const char* c) {
    TCampo* f = nf.FindField(QString::fromLatin1(c));
    return f ? f->AsString() : QString();
  };
  const auto real = [&nf](const char* c) {
    TCampo* f = nf.FindField(QString::fromLatin1(c));
    return f ? f->AsFloat() : 0.0;
  };
  const auto data = [&nf](const char* c) {
    TCampo* f = nf.FindField(QString::fromLatin1(c));
    return f ? dataTexto(f->AsDateTime()) : QString();
  };
  TConexaoBanco* db = m_consultas->conexao();
  const QString filial = TServicosJanelas::FFilialLogada();

  // 1. The operation: in consultation any operation shows, inactive or not.
  const QString codOper = texto("CODOPER");
  edit(QStringLiteral("CodOper"))->setText(codOper);
  // The list must be filled before the operation is looked for in it. In an alteration only the
  // allowed operations are listed, so another one leaves the list with no choice while its code
  // still shows.
  PCarregaOperacoes(m_estado.Opcao == u"C", QStringLiteral("NOP"));
  auto* operacao = qobject_cast<QComboBox*>(campo(QStringLiteral("MostraOperacao")));
  operacao->setCurrentIndex(operacao->findData(codOper));

  // 2. The fields of the row.
  const QString nfse = texto("NUMERONFSE");
  // The field shows the NFS-e number when there is one. The payable and the linked keys below are
  // still looked up by NUMERONF.
  const QString numeroNf = nfse.trimmed().isEmpty() ? texto("NUMERONF") : nfse;
  const std::pair<const char*, QString> textos[] = {
    {"NumeroNf", numeroNf}, {"NumeroOc", texto("NUMEROOC")}, {"CodFornec", texto("CODFORNEC")},
    {"CodPrazo", texto("CODPRAZO")}, {"Serie", texto("SERIE")}, {"ModeloNF", texto("MODELO")},
    {"edtUFOrigemCTe", texto("ESTADOORIGEMCTE")}, {"edtCodCidadeOrigemCTe", texto("CODCIDADEORIGEMCTE")},
    {"edtUFDestinoCTe", texto("ESTADODESTINOCTE")}, {"edtCodCidadeDestinoCTe", texto("CODCIDADEDESTINOCTE")},
    {"Especie", texto("ESPECIENF")}, {"Dt_Emissao", data("DT_EMISSAO")}, {"Dt_Entrada", data("DT_ENTRADA")},
    {"NOPConh", texto("NOPFRETECONHEC")}, {"ChavedeAcesso", texto("CHAVENFE")},
    {"CodCentroCusto", texto("CENTROCUSTO")}, {"NumeroConhec", texto("NUMEROCONHEC")},
    {"EmissaoConhec", data("DT_EMISSAOCONHEC")}, {"CifFob", texto("CIFFOB")}, {"CodTranspt", texto("CODTRANSPT")},
    {"CCFOP", texto("NOP")}, {"ContaCxa", texto("CONTACXA")}, {"ObsFisc", texto("OBSLIVROFISCAL")}};
  for (const auto& [nome, valor] : textos) edit(QString::fromLatin1(nome))->setText(valor);
  // The freight's due date belongs to freight type "F" only, the same condition under which
  // PCamposEnabled opens the field.
  if (texto("CIFFOB") == u"F") edit(QStringLiteral("VencFreteConh"))->setText(data("VENCFRETE"));
  const std::pair<const char*, const char*> numeros[] = {
    {"TotalNf", "TOTALNF"}, {"TotalIPI", "TOTALIPI"}, {"BaseIcmNota", "BASEICM"}, {"AliqICMSST", "ALIQICMSST"},
    {"TotalIcm", "TOTALICM"}, {"IcmSubstit", "ICMSUBSTIT"}, {"BaseIcmsSt", "BASEICMSST"}, {"Encargos", "ENCARGOS"},
    {"AliqIcmsEncargos", "ALIQICMSENCARGOS"}, {"EncNaoTribut", "ENCNAOTRIBUT"}, {"EncForaNf", "ENCFORANF"},
    {"DescPerc", "DESCPERC"}, {"DescVlrNf", "DESCVLRNF"}, {"DescBoleta", "DESCBOLETA"}, {"FreteNf", "FRETENF"},
    {"AliqIcmFreteNf", "ALIQICMFRETENF"}, {"BaseIcmFreteNf", "BASEICMFRETENF"}, {"IcmsStForaNf", "ICMSSTFORANF"},
    {"FreteConhec", "FRETECONHEC"}, {"IcmConhec", "ICMCONHEC"}, {"DifAliqFrete", "ALIQINTDIFFRETE"},
    {"BaseIcmConhecInt", "BASEINTDIFFRETE"}, {"BaseIcmConhec", "BASEICMCONHEC"}, {"AliqIcmConhec", "ALIQICMCONHEC"},
    {"TotalISS", "TOTALISS"}, {"PESOLIQNF", "PESOLIQNF"}};
  // The first name is the control and the second the column; each control named must be a number
  // field, since the result is used without a test.
  for (const auto& [nome, coluna] : numeros) numero(QString::fromLatin1(nome))->setValue(real(coluna));
  qobject_cast<QCheckBox*>(campo(QStringLiteral("chkDescontoAbateICMS")))->setChecked(texto("DESCONTOABATEICMS") == u"S");
  qobject_cast<QCheckBox*>(campo(QStringLiteral("NaoDiminuirDescTotalNF")))->setChecked(texto("NAODIMINUIRDESCTOTALNF") == u"S");
  qobject_cast<QCheckBox*>(campo(QStringLiteral("ckbNaoAproveitaICMSST")))->setChecked(texto("NAOAPROVEITAICMSST") == u"S");
  // The flag stays up until this method returns, by whichever way, and then takes its old value
  // again. It marks the change of the list below as a load and not a choice of the user.
  const QScopedValueRollback<bool> carregando(m_carregandoTomador, true);
  // A null taker shows as no choice (-1), since index 0 is a real one, "0 - Remetente".
  qobject_cast<QComboBox*>(campo(QStringLiteral("cmbTomadorServico")))->setCurrentIndex(
    nf.FindField(QStringLiteral("TOMADORSERVICOCTE")) && !nf.FieldByName(QStringLiteral("TOMADORSERVICOCTE")).IsNull()
      ? nf.FieldByName(QStringLiteral("TOMADORSERVICOCTE")).AsInteger()
      : -1);

  // Values kept for the save and the payables.
  m_estado.Parcelas = {};
  m_estado.ParcelasCarregadas = {};
  // The twelve instalments sit in columns numbered with two digits from 1: i = 0 reads VLRPARC01
  // and i = 11 reads VLRPARC12.
  for (int i = 0; i < 12; ++i)
    m_estado.Parcelas.Vlr[size_t(i)] = real(QStringLiteral("VLRPARC%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1().constData());
  // The due dates are worked out again from the term, after the instalments' values are in place;
  // an entry without a term has none.
  if (!texto("CODPRAZO").trimmed().isEmpty()) AtualizaVencParc();
  m_estado.CentroCustoCarregado = texto("CENTROCUSTO");
  m_estado.TipoDoCTe = nf.FindField(QStringLiteral("TIPODOCTE")) ? nf.FieldByName(QStringLiteral("TIPODOCTE")).AsInteger() : 0;
  m_estado.ReducaoBaseIcms = real("REDUCAOBASEICMS");
  m_estado.ValorCreditoIcms = real("VALORCREDITOICMS");
  m_estado.NumOrdNota = texto("NUMORD");
  m_estado.ChaveInformada = !texto("CHAVENFE").trimmed().isEmpty();
  // The total and the term as they were saved, kept apart from the fields so that a later change
  // of either can be told.
  m_estado.TotalCarregado = real("TOTALNF");
  m_estado.PrazoCarregado = texto("CODPRAZO");

  // The payable, the linked keys and the unregistered materials are found by this form of the
  // number and not by the text in the field.
  const QString numero9 = entmat::FNumeroNf9(texto("NUMERONF"));
  try {
    TConsulta q(db);
    q.setSQL(QStringLiteral("Select Nome, CodCliente From Fornece Where CodFornec = :PCodFornec"));
    q.ParamByName(QStringLiteral("PCodFornec")).setAsString(texto("CODFORNEC"));
    q.Open();
    // An unknown supplier leaves the name empty, and with it the customer tied to the supplier.
    edit(QStringLiteral("MostraFornec"))->setText(q.IsEmpty() ? QString() : q.Fields(0).AsString());
    m_estado.ClienteDoFornecedor = q.IsEmpty() ? QString() : q.Fields(1).AsString();
    // The cities of both CT-e states, each on the city code shown.
    PAbreCidadesCTe(texto("ESTADOORIGEMCTE").trimmed(), true);
    PAbreCidadesCTe(texto("ESTADODESTINOCTE").trimmed(), false);

    // 3. The internal rate of the freight CFOP.
    q.setSQL(QStringLiteral("Select First 1 NOPDifAliq From ParaCad"));
    q.Open();
    const QString nopDifAliq = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    const QString nopConh = texto("NOPFRETECONHEC").trimmed();
    // The freight's CFOP is looked for in the list of NOPDifAliq; only when it is there do the
    // internal rate and base show and receive the focus.
    const bool interna = !nopConh.isEmpty() && FContem(nopConh, nopDifAliq);
    mostra(kFreteInterno, interna);
    PSetaFoco(interna ? campo(QStringLiteral("DifAliqFrete")) : botao(QStringLiteral("BtOk")));

    // 5. The observation: the history of the entry's payable, else the reference.
    QString codDocto = numero9 + QStringLiteral("-A");
    // The payable's document is the number with "-A", unless the carrier has a code in
    // CodEmFornece, which then goes before the number. With 000001234 that is 000001234-A, or
    // 0057000001234 for the code 0057.
    if (!texto("CODTRANSPT").trimmed().isEmpty()) {
      q.setSQL(QStringLiteral("Select CodEmFornece From Transpt Where CodTranspt = :PCodTranspt"));
      q.ParamByName(QStringLiteral("PCodTranspt")).setAsString(texto("CODTRANSPT"));
      q.Open();
      if (!q.IsEmpty() && !q.Fields(0).AsString().trimmed().isEmpty()) codDocto = q.Fields(0).AsString() + numero9;
    }
    q.setSQL(QStringLiteral("Select Historico From DocuPag Where CodEmpresa = :PCodEmpresa And CodFornec = :PCodFornec "
                            "And NumOrd = :PNumOrd And CodDocto = :PCodDocto"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(texto("CODEMPRESA"));
    q.ParamByName(QStringLiteral("PCodFornec")).setAsString(texto("CODFORNEC"));
    q.ParamByName(QStringLiteral("PNumOrd")).setAsString(texto("NUMORD"));
    // The document is cut to 15 characters for the search, so a long carrier code still gives a
    // text of that limit.
    q.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto.left(15));
    q.Open();
    QString observacao = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    // Without a payable, or with a blank history, the standard text made from the invoice's own
    // data is shown.
    if (observacao.trimmed().isEmpty())
      observacao = entmat::FObservacaoPadrao(numeroNf, texto("SERIE"), texto("MODELO"), data("DT_EMISSAO"));
    edit(QStringLiteral("Observacao"))->setText(observacao);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }

  // 6. An alteration refused by the payables turns into a consultation.
  m_estado.NotaAlteravel = true;
  // The payables are known only after the entry is on screen, so an alteration may turn into a
  // consultation here. NotaAlteravel keeps that answer for the rest of the window.
  if (m_estado.Opcao == u"A" && !numeroNf.trimmed().isEmpty()) {
    if (!FPagarBloqueiaAlteracao(true) || !FPagarEmFatura()) {
      m_estado.Opcao = QStringLiteral("C");
      habilita({"BtAlt", "BtExc"}, false);
      m_estado.NotaAlteravel = false;
    }
  }
  // 7. PIS/COFINS of the items, the linked NF-e keys, the NF-e keys button.
  PCarregaPisCofinsItens();
  // Comes after the reads above and handles its own errors, so a failure there does not keep the
  // keys of the former entry in the list.
  PCarregaChavesNFeVinculadas(texto("CODFORNEC"), numero9);
  mostra({"btChaveNFe"}, texto("MODELO") == u"57");
}

// Copies the current record of NfEntrI into the item's fields, the material's description and unit
// from its register, and the lots. It does nothing when the query has no record.
void TFEntMat::PMostraItem()
{
  TConsulta& it = m_consultas->NfEntrI;
  if (!it.Active() || it.IsEmpty()) return;
  const auto texto = [&it](const char* c) {
    TCampo* f = it.FindField(QString::fromLatin1(c));
    return f ? f->AsString() : QString();
  };
  const auto real = [&it](const char* c) {
    TCampo* f = it.FindField(QString::fromLatin1(c));
    return f ? f->AsFloat() : 0.0;
  };
  const QString codMat = texto("CODMAT");
  edit(QStringLiteral("CodMat"))->setText(codMat);
  try {
    // When it answers true QMateriais stands on the material, and only then may its fields be
    // read. Otherwise the description and unit are cleared, so those of the item before do not
    // stay.
    if (m_consultas->FMontaSqlMat(codMat)) {
      edit(QStringLiteral("MostraMaterial"))->setText(m_consultas->QMateriais.FieldByName(QStringLiteral("DESCRICAO")).AsString());
      edit(QStringLiteral("UnidEnt"))->setText(m_consultas->QMateriais.FieldByName(QStringLiteral("UNIDADEENT")).AsString());
    } else {
      edit(QStringLiteral("MostraMaterial"))->clear();
      edit(QStringLiteral("UnidEnt"))->clear();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  const std::pair<const char*, const char*> numeros[] = {
    {"Quantidade", "QUANTIDADE"}, {"PrecoNf", "PRECONF"}, {"DescVlr", "DESCVLR"}, {"AliqIpi", "ALIQIPI"},
    {"AliqIcm", "ALIQICM"}, {"BaseIcm", "BASEICM"}, {"DifAliq", "ALIQINTERNADIF"}, {"BaseInt", "BASEINTERNADIF"}};
  for (const auto& [nome, coluna] : numeros) numero(QString::fromLatin1(nome))->setValue(real(coluna));
  const std::pair<const char*, const char*> textos[] = {
    {"edtCstIpi", "CSTIPI"}, {"TipoFisc", "TIPOFISC"}, {"CFOP", "CFOP"}, {"CST", "CODTRIBUT"}};
  for (const auto& [nome, coluna] : textos) edit(QString::fromLatin1(nome))->setText(texto(coluna));
  TConexaoBanco* db = m_consultas->conexao();
  try {
    TConsulta q(db);
    q.setSQL(QStringLiteral("Select First 1 NOPDifAliq From ParaCad"));
    q.Open();
    const QString cfop = texto("CFOP").trimmed();
    // The same test as for the freight in PMostraDados, here with the item's own CFOP.
    const bool interna = !cfop.isEmpty() && FContem(cfop, q.IsEmpty() ? QString() : q.Fields(0).AsString());
    mostra({"LDifAliq", "DifAliq", "LBaseInt", "BaseInt"}, interna);
    PSetaFoco(interna ? campo(QStringLiteral("DifAliq")) : botao(QStringLiteral("BtOkItens")));
    // Lots are loaded with the item's supplier and number from the record, not from the header's
    // fields, whose number may be that of the NFS-e.
    PCarregaLotesItem(codMat, texto("CODFORNEC"), texto("NUMERONF"));
    // 4. A material without register shows the description of its entry.
    q.setSQL(QStringLiteral("Select Descricao From MatNCad Where CodEmpresa = :PCodEmpresa And TipoAgente = 'F' "
                            "And CodigoAgente = :PCodigoAgente And Documento = :PDocumento And CodMat = :PCodMat "
                            "And CodGrade = '0000' And TipoMov = '01'"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.ParamByName(QStringLiteral("PCodigoAgente")).setAsString(texto("CODFORNEC"));
    q.ParamByName(QStringLiteral("PDocumento")).setAsString(entmat::FNumeroNf9(texto("NUMERONF")));
    q.ParamByName(QStringLiteral("PCodMat")).setAsString(codMat);
    q.Open();
    // Done after the register was read, so a description typed for this invoice replaces the one
    // shown before; without one, that stays.
    if (!q.IsEmpty()) edit(QStringLiteral("MostraMaterial"))->setText(q.Fields(0).AsString());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // 5. PIS/COFINS from the validator's entry of the material.
  PMostraPisCofinsItem();
}

void TFEntMat::PCarregaChavesNFeVinculadas(const QString& fornecedor, const QString& numero)
{
  // The keys of the entry shown before never stay behind: the list starts empty.
  m_estado.ChavesNFeVinculadas.clear();
  try {
    // This table is read on the CnOrvalis connection, not on the one m_consultas uses for the
    // other reads of the entry.
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("Select ChaveAcesso From ChaveNFeVinculadaCTe_NfEntrCMat Where CodEmpresa = :PCodEmpresa "
                            "And CodFornec = :PCodFornec And NumeroNF = :PNumeroNF Order By Codigo"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.ParamByName(QStringLiteral("PCodFornec")).setAsString(fornecedor);
    q.ParamByName(QStringLiteral("PNumeroNF")).setAsString(numero);
    q.Open();
    // Kept in the order of Codigo. An error half way shows its message and leaves the keys read so
    // far.
    for (; !q.Eof(); q.Next()) m_estado.ChavesNFeVinculadas << q.Fields(0).AsString();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// Asks, deletes the item through the save and keeps the PIS/COFINS list in step. Afterwards, while
// browsing, it returns to the consultation of the items; otherwise it opens the option again for
// the next code.
void TFEntMat::PExcluiItem()
{
  if (TMessageUtil::FConfirmacao(QString::fromUtf8("Confirma exclusão do item?"))) {
    // An item the save refused to delete stays in the PIS/COFINS list.
    if (PGravaItemExclusao()) {
      const QString codMat = edit(QStringLiteral("CodMat"))->text();
      if (!codMat.isEmpty()) ValidaPisCofins().PRemoveItem(codMat);
    }
    // The differences are shown again after a refused deletion too, so the totals on screen always
    // match what is saved.
    PImprimeDiferencas();
  }
  if (botao(QStringLiteral("BtAnteriorItens"))->isVisible()) {
    m_estado.OpcaoItens = QStringLiteral("CItens");
    PVoltaConsItens();
  } else {
    // OpcaoItens still holds the deletion here, so the fields are cleared and another material can
    // be typed at once.
    PExecutaOpcaoItens();
  }
}

// ---------------------------------------------------------------- field states

void TFEntMat::PLimpaGridItens()
{
  // clear() removes the headings together with the cells, so they have to be set again each time.
  m_gridNfEntrI->clear();
  m_gridNfEntrI->setRowCount(1);
  m_gridNfEntrI->setColumnCount(9);
  m_gridNfEntrI->setHorizontalHeaderLabels({QStringLiteral("Cod. Mat."), QStringLiteral("Materiais"),
                                            QStringLiteral("Qtde."), QStringLiteral("Preço Unit."),
                                            QStringLiteral("Desc. Vlr."), QStringLiteral("Alíq. IPI(%)"),
                                            QStringLiteral("Alíq. ICMS(%)"), QStringLiteral("Base ICMS"),
                                            QStringLiteral("Tipo Fisc.")});
}

// Clears one part of the window: "1" the header, "2" the item, "T" both. The instalments, the item
// option and the order-import flag are reset whatever the part, so clearing only the item also
// ends its option.
void TFEntMat::PCamposLimpa(const QString& parte)
{
  m_estado.Parcelas = {};
  m_estado.ParcelasCarregadas = {};
  m_estado.OpcaoItens.clear();
  m_estado.ImportouOcCompleta = false;
  if (parte == u"T") m_paginas->setTabVisible(m_paginas->indexOf(m_livros), false);
  if (parte == u"T" || parte == u"1") {
    for (const QString& n : kTextosCabecalho)
      if (QLineEdit* e = edit(n)) e->clear();
    // Each name in the list must be a number field, because the result is used without a test; a
    // text field added there would fail here.
    for (const QString& n : kNumerosCabecalho) numero(n)->setValue(0);
    mostra(kFreteInterno, false);
    for (const char* n : {"MostraCont", "MostraCentroCusto", "MostraTipoFrete"})
      qobject_cast<QComboBox*>(campo(QString::fromLatin1(n)))->setCurrentIndex(-1);
    qobject_cast<QComboBox*>(campo(QStringLiteral("cmbTomadorServico")))->setCurrentIndex(-1);
    for (const char* n : {"cmbCidadeOrigemCTe", "cmbCidadeDestinoCTe"}) {
      auto* cidades = qobject_cast<QComboBox*>(campo(QString::fromLatin1(n)));
      // Emptying the list changes its current entry. With the signals blocked, that is not taken
      // for the choice of a city.
      const QSignalBlocker bloqueio(cidades);
      cidades->clear();
    }
    for (const char* n : {"NaoDiminuirDescTotalNF", "ckbNaoAproveitaICMSST"})
      qobject_cast<QCheckBox*>(campo(QString::fromLatin1(n)))->setChecked(false);
    m_estado.ItensConsultados = false;
    m_estado.TipoDoCTe = 0;
    m_estado.ReducaoBaseIcms = m_estado.ValorCreditoIcms = m_estado.AliqIcmsSt = 0;
    m_estado.ChavesNFeVinculadas.clear();
  }
  if (parte == u"T" || parte == u"2") {
    for (const char* n : {"CodMat", "MostraMaterial", "SegundoCod", "edtCstIpi", "TipoFisc", "CFOP", "CST"})
      edit(QString::fromLatin1(n))->clear();
    // The list is reset apart from its code: clearing the text beside it is not relied on to
    // change the choice.
    qobject_cast<QComboBox*>(campo(QStringLiteral("MostraTipoFisc")))->setCurrentIndex(-1);
    for (const char* n : {"Quantidade", "PrecoNf", "DescVlr", "AliqIpi", "AliqIcm", "DifAliq", "BaseInt"})
      numero(QString::fromLatin1(n))->setValue(0);
  }
}

// Locks the header ("1"), the item ("2") or both ("T"). It also settles the access key's controls,
// which depend on the option and on the key already shown, so Opcao and the fields should be in
// their final state before the call.
void TFEntMat::PCamposNaoEnabled(const QString& parte)
{
  if (parte == u"T" || parte == u"1") {
    habilita({"CodOper", "MostraOperacao", "CodPrazo", "MostraPrazo", "chkDescontoAbateICMS", "Serie", "ModeloNF",
              "Especie", "BtIncluirFornec", "BtIncluirPrazo", "BtIncluiTransp", "BtIncModelos", "BtParcelas",
              "CodFornec", "NumeroNf", "NumeroOc", "BtPesqOc", "Dt_Emissao", "Dt_Entrada", "NOPConh", "NumeroConhec",
              "EmissaoConhec", "CifFob", "MostraTipoFrete", "CodTranspt", "MostraTransportadora", "VencFreteConh",
              "CCFOP", "ContaCxa", "MostraContaCxa", "Observacao", "ObsFisc", "LCont", "CodCont", "MostraCont",
              "BtOKChaveAcesso", "CodCentroCusto", "MostraCentroCusto", "btImportaCTe", "NaoDiminuirDescTotalNF",
              "ckbNaoAproveitaICMSST"},
             false);
    habilita(kNumerosCabecalho, false);
    habilita(kGrupoCTe, false);
    const bool chave = !edit(QStringLiteral("ChavedeAcesso"))->text().trimmed().isEmpty();
    // The key can be changed only in an alteration and only when there is one to change; in an
    // inclusion the field itself is open instead.
    habilita({"BtAlterarChaveAcesso"}, m_estado.Opcao == u"A" && chave);
    habilita({"ChavedeAcesso", "LbChaveAcesso"}, m_estado.Opcao == u"I");
    mostra({"btChaveNFe"}, edit(QStringLiteral("ModeloNF"))->text() == u"57");
  }
  if (parte == u"T" || parte == u"2") {
    // The access key is named here too. With "T" this part runs after the header's and closes the
    // key again, even in an inclusion.
    habilita({"CodMat", "MostraMaterial", "BtPesqOcItensMat", "BaseIcm", "BtIncluiMateriais", "btDadosUltEnt",
              "Quantidade", "PrecoNf", "DescVlr", "AliqIpi", "edtCstIpi", "btnInfoCstIpi", "AliqIcm", "TipoFisc",
              "MostraTipoFisc", "CFOP", "CST", "DifAliq", "BaseInt", "ChavedeAcesso", "LbChaveAcesso",
              "BtAlterarChaveAcesso", "CstPisEnt", "CstCofinsEnt", "AliqPisEnt", "AliqCofinsEnt", "ValorPis",
              "ValorCofins", "btImportaCTe"},
             false);
    habilita(kGrupoCTe, false);
    mostra({"BtPesqOcItensMat", "btChaveNFe"}, false);
  }
}

// Opens the header ("1"), the item ("2") or both ("T"). Several fields open only if others hold a
// value, and these are read at the moment of the call, so a loaded entry must be in the fields
// first.
void TFEntMat::PCamposEnabled(const QString& parte)
{
  if (parte == u"T" || parte == u"1") {
    habilita({"CodOper", "MostraOperacao", "CodPrazo", "MostraPrazo", "Serie", "ModeloNF", "Especie", "CodFornec",
              "BtIncluirFornec", "BtIncluirPrazo", "NumeroNf", "Dt_Emissao", "TotalNf", "TotalIPI",
              "BaseIcmNota", "AliqICMSST", "TotalIcm", "BaseIcmsSt", "IcmSubstit", "Encargos", "AliqIcmsEncargos",
              "EncNaoTribut", "EncForaNf", "DescPerc", "DescVlrNf", "DescBoleta", "FreteNf", "AliqIcmFreteNf",
              "BaseIcmFreteNf", "IcmsStForaNf", "FreteConhec", "CCFOP", "ContaCxa", "MostraContaCxa", "Observacao",
              "ObsFisc", "TotalISS", "PESOLIQNF", "BtIncModelos", "CodCentroCusto", "MostraCentroCusto",
              "NaoDiminuirDescTotalNF", "ckbNaoAproveitaICMSST"},
             true);
    // "F12" is enabled with the header; typing in the key fields then decides.
    habilita({"BtParcelas"}, true);
    // The entry date of a saved invoice stays as it is in an alteration.
    habilita({"Dt_Entrada"}, m_estado.Opcao != u"A");
    // Taking the discount off the ICMS has a meaning only when there is a discount value.
    habilita({"chkDescontoAbateICMS"}, numero(QStringLiteral("DescVlrNf"))->Value() > 0);
    habilita(kGrupoCTe, edit(QStringLiteral("ModeloNF"))->text() == u"57");
    // The freight bill's details open only with a freight value above zero, and its due date only
    // for type "F".
    if (numero(QStringLiteral("FreteConhec"))->Value() > 0) {
      habilita({"CifFob", "MostraTipoFrete", "CodTranspt", "MostraTransportadora", "BtIncluiTransp", "IcmConhec",
                "NOPConh", "DifAliqFrete", "BaseIcmConhec", "EmissaoConhec", "NumeroConhec", "AliqIcmConhec"},
               true);
      habilita({"VencFreteConh"}, edit(QStringLiteral("CifFob"))->text() == u"F");
    }
    PHabilitaPisCofinsCab(edit(QStringLiteral("CodOper"))->text());
  }
  if (parte == u"T" || parte == u"2") {
    habilita({"CodMat", "MostraMaterial", "BtPesqOcItensMat", "BtIncluiMateriais", "btDadosUltEnt", "Quantidade",
              "PrecoNf", "DescVlr", "AliqIpi", "edtCstIpi", "btnInfoCstIpi", "AliqIcm", "BaseIcm", "TipoFisc",
              "MostraTipoFisc", "CST", "ChavedeAcesso", "LbChaveAcesso", "CstPisEnt", "CstCofinsEnt", "AliqPisEnt",
              "AliqCofinsEnt"},
             true);
    mostra({"btChaveNFe"}, false);
    habilita({"BtAlterarChaveAcesso"}, false);
    // Stays empty when no operation is typed, when it is not found or when the read fails. Empty
    // differs from "2", so the CFOP and the internal rate open in these cases; only an operation
    // with "2" keeps them closed.
    QString geraLivros;
    const QString codOper = edit(QStringLiteral("CodOper"))->text().trimmed();
    if (!codOper.isEmpty()) {
      try {
        TConsulta q(m_consultas->conexao());
        q.setSQL(QStringLiteral("Select GeraLivros From CdOperc Where CodOper = :PCodOper"));
        q.ParamByName(QStringLiteral("PCodOper")).setAsString(codOper);
        q.Open();
        if (!q.IsEmpty()) geraLivros = q.Fields(0).AsString();
      } catch (const EErro& e) {
        TMessageUtil::FErro(e.mensagem());
      }
    }
    habilita({"CFOP", "DifAliq", "BaseInt"}, geraLivros != u"2");
  }
}

namespace {
// One list serves both PCamposVisiveis and PCamposNaoVisiveis, so what one hides the other shows
// again. A field left out of it keeps its own visibility and only disappears with its container.
const QStringList kVisiveis = {
  "CodOper", "MostraOperacao", "CodPrazo", "MostraPrazo", "Serie", "ModeloNF", "Especie", "CodFornec",
  "MostraFornec", "NumeroNf", "Dt_Emissao", "Dt_Entrada", "TotalNf", "TotalIPI", "TotalIcm", "BaseIcmsSt",
  "IcmSubstit", "Encargos", "AliqIcmsEncargos", "EncNaoTribut", "EncForaNf", "DescPerc", "DescVlrNf", "DescBoleta",
  "TotalISS", "PESOLIQNF", "FreteNf", "FreteConhec", "IcmConhec", "NOPConh", "NumeroConhec", "BaseIcmConhec",
  "EmissaoConhec", "AliqIcmConhec", "CifFob", "MostraTipoFrete", "CodTranspt", "MostraTransportadora", "CodMat",
  "MostraMaterial", "Quantidade", "PrecoNf", "DescVlr", "AliqIpi", "edtCstIpi", "btnInfoCstIpi", "AliqIcm",
  "TipoFisc", "MostraTipoFisc", "LabelCFOP", "CFOP", "CCFOP", "CST", "ContaCxa", "MostraContaCxa", "ChavedeAcesso",
  "BtAlterarChaveAcesso", "BtOKChaveAcesso", "cmbTomadorServico", "NaoDiminuirDescTotalNF", "ckbNaoAproveitaICMSST"};
}

// The container is shown first, since the fields inside it cannot appear while it is hidden.
void TFEntMat::PCamposVisiveis()
{
  m_corpo->show();
  mostra(kVisiveis, true);
}

void TFEntMat::PCamposNaoVisiveis()
{
  mostra(kVisiveis, false);
  // These two are hidden apart because they are not in kVisiveis: showing the fields again must
  // not bring them up, as they depend on the freight's CFOP.
  mostra({"DifAliqFrete", "BaseIcmConhecInt"}, false);
  // With the grid of saved entries filling the window the tabs give way to it.
  m_corpo->hide();
}

// Despite the name nothing is hidden here: the buttons are only disabled, and stay so while the
// grid of entries is up.
void TFEntMat::POpNaoVisiveis()
{
  habilita({"BtInc", "BtExc", "BtCons", "BtPesq", "BtAlt", "BtLista", "BtCancelar", "BtOkItens", "BtCancelarItens"},
           false);
}

// Called by the search dialog once it found entries.
void TFEntMat::PMostraNotasPesquisadas()
{
  // Tells BtPesqClick, which is waiting for the dialog to close, that there are entries. The grid
  // is filled while still hidden and given the focus last, because PSetaFoco passes over a control
  // that is not visible.
  m_estado.NotasPesquisadas = true;
  POpNaoVisiveis();
  PCamposNaoVisiveis();
  PMostraGridNotas();
  m_gridNfEntrC->show();
  PSetaFoco(m_gridNfEntrC);
}
