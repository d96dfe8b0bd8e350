// The entry window driven offscreen: an entry deleted by its typed key while
// its payable is liquidated (who is asked, who is refused), the header's
// lookup pairs (typing, choosing, the check run leaving the list with Enter), the CT-e origin cities reopened by the
// supplier, the CST IPI selection and check, the fiscal-type list entered
// with Enter, the reference grid of the items tab and the materials register
// opened from it.
#include "UJanelaEntradaTeste.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "registers/modelosnf/UfrmSelCstIpi.h"
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"

namespace {

// The window with the deletion itself counted (it belongs to another step).
class TFEntMatExclusao : public TFEntMat {
public:
  int exclusoes = 0;

protected:
  void PExclui() override { ++exclusoes; }
};

class JanelaEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    usuarioAnterior = UsuarioAtual;
    UsuarioAtual = QStringLiteral("ADMIN");
    const char* linhas[] = {
      "update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'",
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO, CODCIDADE, CAMPOLIVRE1) "
      "values ('000012', 'BETA INSUMOS', 'S', 'MG', '00202', 'LIVRE BETA')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, MODELO, TOTALNF, DT_EMISSAO, DT_ENTRADA) "
      "values ('01', '000012', '000000001', '000000000001', '55', 10, '2026-12-01', '2026-12-01')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO) values ('001', '30 DIAS')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO) values ('002', '60 DIAS')",
      "insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('0000012', 'OFICINA')",
      "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00201', 'UBERABA', 'MG')",
      "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00202', 'ARAXA', 'MG')",
      "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00101', 'SANTOS', 'SP')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }
  void TearDown() override
  {
    UsuarioAtual = usuarioAnterior;
    TesteCadastro::TearDown();
  }
  void abreJanela(TFEntMat* (*cria)() = [] { return new TFEntMat(); })
  {
    abre<TFEntMat>(cria);
    processa();
    novasMensagens();
  }
  // Types the text into the field and leaves it with the key.
  void sai(const char* campo, const QString& texto, int codigo = Qt::Key_Return)
  {
    saiCom(e()->edit(QString::fromLatin1(campo)), texto, codigo);
  }
  TComboLookup* lista(const char* nome) const { return qobject_cast<TComboLookup*>(e()->campo(QString::fromLatin1(nome))); }

  QString usuarioAnterior;
};

// ---- deletion by the typed key

TEST_F(JanelaEntrada, ExclusaoPelaChaveComPagarLiquidado)
{
  const QString pergunta = QString::fromUtf8(
    "ATENÇÃO: Existe um documento do contas a pagar em situação \"Liquidado\"\rpara esta NF. Você confirma a exclusão "
    "desta NF e todo o seu contas a pagar?");
  const QString recusa = QString::fromUtf8(
    "NF não pode ser excluída, pois existem documentos no contas a pagar \rque não estão na situação "
    "\"Aberto\".\rPara excluir esta nota estorne a liquidação ou procure o administrador do sistema!");
  executar("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, NUMORD, SITUACAO) "
           "values ('01', 'NF', '000000001-A', '000012', '2026-12-31', '000000000001', '2')");
  struct Caso {
    const char* usuario;
    bool resposta;       // to the question, when asked
    const char* situacao;
    QStringList mensagens;
    int exclusoes;
  } casos[] = {
    {"ADMIN", false, "2", {pergunta}, 0},
    {"MESTRE", true, "2", {pergunta}, 1},
    {"mestre ", true, "2", {pergunta}, 1},
    // A name that is only part of "MESTRE ADMIN" is not one of the two.
    {"MEST", true, "2", {recusa}, 0},
    {"ADM", true, "2", {recusa}, 0},
    {"JOAO", true, "2", {recusa}, 0},
    // An open payable deletes without asking.
    {"JOAO", true, "1", {}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuario);
    executar(QStringLiteral("update DOCUPAG set SITUACAO = '%1'").arg(QLatin1String(c.situacao)));
    abreJanela([]() -> TFEntMat* { return new TFEntMatExclusao(); });
    e()->botao("BtExc")->click();
    processa();
    ASSERT_EQ(e()->estado().Opcao, "E");
    UsuarioAtual = QString::fromLatin1(c.usuario);
    mensagens->responder(c.resposta);
    e()->edit("NumeroNf")->setText("000000001");
    sai("CodFornec", "12");
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(static_cast<TFEntMatExclusao*>(e())->exclusoes, c.exclusoes);
    if (!c.resposta) EXPECT_TRUE(e()->estado().NumOrdNota.isEmpty());
    EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 1);
    UsuarioAtual = QStringLiteral("ADMIN");
    delete janela.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// ---- lookup pairs

TEST_F(JanelaEntrada, ParesDeCodigoELista)
{
  abreJanela();
  e()->botao("BtInc")->click();
  processa();
  novasMensagens();
  // Typing sets the list's key (padded); choosing copies the key into the code.
  struct Caso {
    const char* codigo;
    const char* lista;
    const char* digitado;
    const char* mostrado;
  } casos[] = {
    {"CodPrazo", "MostraPrazo", "2", "60 DIAS"},
    {"CodPrazo", "MostraPrazo", "001", "30 DIAS"},
    {"CodPrazo", "MostraPrazo", "9", ""},
    {"CodCentroCusto", "MostraCentroCusto", "12", "OFICINA"},
    {"CodCentroCusto", "MostraCentroCusto", "", ""},
  };
  for (const Caso& c : casos) {
    e()->edit(QString::fromLatin1(c.codigo))->setText(QString::fromLatin1(c.digitado));
    EXPECT_EQ(lista(c.lista)->currentText(), QString::fromUtf8(c.mostrado)) << c.codigo << c.digitado;
  }
  TComboLookup* prazo = lista("MostraPrazo");
  const int i = prazo->findText("60 DIAS");
  prazo->setCurrentIndex(i);
  emit prazo->activated(i);
  EXPECT_EQ(e()->edit("CodPrazo")->text(), "002");

  // Leaving the list with Enter runs the code's check; Tab does not.
  sai("CodCentroCusto", "99", Qt::Key_Tab);
  EXPECT_TRUE(novasMensagens().isEmpty());
  lista("MostraCentroCusto")->setFocus();
  processa();
  tecla(Qt::Key_Tab);
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(e()->edit("CodCentroCusto")->text(), "99");
  lista("MostraCentroCusto")->setFocus();
  processa();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens().value(0), "Centro de custo inexistente!");
  EXPECT_TRUE(e()->edit("CodCentroCusto")->text().isEmpty());
}

// ---- CT-e origin cities

TEST_F(JanelaEntrada, CidadesDeOrigemDoCTeReabertasPeloFornecedor)
{
  abreJanela();
  e()->botao("BtInc")->click();
  processa();
  novasMensagens();
  // Model 55: no CT-e origin.
  e()->edit("ModeloNF")->setText("55");
  e()->edit("NumeroNf")->setText("77");
  sai("CodFornec", "12");
  EXPECT_EQ(lista("cmbCidadeOrigemCTe")->count(), 0);
  // Model 57: the supplier's state and city, the list of that state's cities.
  e()->edit("ModeloNF")->setText("57");
  sai("CodFornec", "12");
  EXPECT_EQ(e()->edit("edtUFOrigemCTe")->text(), "MG");
  EXPECT_EQ(e()->edit("edtCodCidadeOrigemCTe")->text(), "00202");
  TComboLookup* origem = lista("cmbCidadeOrigemCTe");
  ASSERT_EQ(origem->count(), 2);
  EXPECT_EQ(origem->itemText(0), "ARAXA - MG - 00202");
  EXPECT_EQ(origem->KeyValue().toString(), "00202");
  EXPECT_EQ(lista("cmbCidadeDestinoCTe")->count(), 0);

  // The lookup of either side; an empty state leaves the list as it was.
  e()->edit("edtCodCidadeDestinoCTe")->setText("00101");
  e()->PAbreCidadesCTe("SP", false);
  EXPECT_EQ(lista("cmbCidadeDestinoCTe")->count(), 1);
  EXPECT_EQ(lista("cmbCidadeDestinoCTe")->KeyValue().toString(), "00101");
  e()->PAbreCidadesCTe("", false);
  EXPECT_EQ(lista("cmbCidadeDestinoCTe")->count(), 1);
  e()->PAbreCidadesCTe("RJ", false);
  EXPECT_EQ(lista("cmbCidadeDestinoCTe")->count(), 0);
}

// ---- CT-e origin and destination fields driven by the keyboard

TEST_F(JanelaEntrada, CamposDeOrigemEDestinoDoCTePeloTeclado)
{
  executar("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)");
  executar("update CIDADES set CODMUNICIPIO = '3170107' where CODCIDADE = '00201'");
  executar("update CIDADES set CODMUNICIPIO = NULL where CODCIDADE = '00202'");
  abreJanela();
  e()->botao("BtInc")->click();
  processa();
  e()->edit("ModeloNF")->setText("57");
  for (const char* n : {"edtUFOrigemCTe", "edtCodCidadeOrigemCTe", "cmbCidadeOrigemCTe", "cmbTomadorServico",
                        "grbCTe", "grbOrigemCTe"})
    e()->campo(QString::fromLatin1(n))->setEnabled(true);
  novasMensagens();
  QLineEdit* uf = e()->edit("edtUFOrigemCTe");
  QLineEdit* cod = e()->edit("edtCodCidadeOrigemCTe");
  TComboLookup* cidades = lista("cmbCidadeOrigemCTe");

  // The city code needs its state first.
  uf->clear();
  cod->setFocus(Qt::TabFocusReason);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O estado não pode ficar em branco.")});
  EXPECT_EQ(foco(), uf);
  // A state not registered is emptied and keeps the focus.
  sai("edtUFOrigemCTe", "XX");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Este estado não foi cadastrado.")});
  EXPECT_TRUE(uf->text().isEmpty());
  EXPECT_EQ(foco(), uf);
  // A valid one lists its cities.
  sai("edtUFOrigemCTe", "MG");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(cidades->count(), 2);

  // The code: zero-filled, the list follows it; each refusal keeps the focus.
  struct Caso {
    const char* codigo;
    const char* gravado;
    QString mensagem;
  } casos[] = {
    {"201", "00201", {}},
    {"999", "00999", QString::fromUtf8("A cidade de origem da CT-e não foi cadastrado.")},
    {"101", "00101", QString::fromUtf8("A cidade de origem da CT-e não está cadastrado para o estado informado.")},
    {"202", "00202",
     QString::fromUtf8("A cidade de origem da CT-e não possui código de município informado.\rPara emissão de CT-e, o "
                       "código de município é obrigatório.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    sai("edtCodCidadeOrigemCTe", QString::fromLatin1(c.codigo));
    EXPECT_EQ(cod->text(), c.gravado);
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    if (!c.mensagem.isEmpty()) EXPECT_EQ(foco(), cod);
  }
  sai("edtCodCidadeOrigemCTe", "201");
  EXPECT_EQ(cidades->KeyValue().toString(), "00201");

  // An empty code drops the list down, with no city chosen.
  sai("edtCodCidadeOrigemCTe", "");
  EXPECT_EQ(foco(), cidades);
  EXPECT_TRUE(cidades->ListVisible());
  EXPECT_FALSE(cidades->KeyValue().isValid() && !cidades->KeyValue().toString().isEmpty());
  cidades->hidePopup();
  processa();
  // Choosing a city and leaving the list copies its code.
  cidades->setFocus();
  processa();
  cidades->setCurrentIndex(0);
  tecla(Qt::Key_Tab);
  processa();
  EXPECT_EQ(cod->text(), "00202");

  // Another state: no code, no cities; dropping the list down lists the
  // state's cities with the first one chosen.
  uf->setFocus();
  processa();
  uf->clear();
  digita("MG");
  processa();
  EXPECT_TRUE(cod->text().isEmpty());
  EXPECT_EQ(cidades->count(), 0);
  cidades->setFocus();
  processa();
  cidades->showPopup();
  processa();
  EXPECT_EQ(cidades->count(), 2);
  EXPECT_EQ(cidades->currentIndex(), 0);
  cidades->hidePopup();
  processa();
  tecla(Qt::Key_Tab);
  processa();
  EXPECT_EQ(cod->text(), "00202");
  novasMensagens();

  // Enter on the service taker goes to the cash account.
  auto* tomador = e()->campo("cmbTomadorServico");
  tomador->setFocus();
  processa();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(foco(), e()->campo("ContaCxa"));
}

// A change of the taker while an entry is altered warns when it reaches the
// cost of the linked NF-e, and stops when a linked key has no entry yet.
TEST_F(JanelaEntrada, TomadorAlteradoAvisaDoCustoDasNotasVinculadas)
{
  const QString aviso = QString::fromUtf8(
    "A alteração deste campo \"Tomador Serviço\", terá incidência no cálculo\rdo preço de custo dos produtos nas "
    "notas fiscais vinculadas ao CT-e. ");
  executar("insert into CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, "
           "MODELOCHAVE, NFENTRC_CODEMPRESA, NFENTRC_CODFORNEC, NFENTRC_NUMERONF) values (1, '01', '000099', "
           "'000000777', '35260100000000000000550010000000011000000010', '55', '01', '000012', '000000001')");
  executar("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CHAVENFE) values ('01', '000012', '000000001', "
           "'35260100000000000000550010000000011000000010')");
  struct Caso {
    const char* opcao;
    const char* atualizaPc;
    const char* formula;
    bool semEntrada;  // a second key not entered yet
    QStringList mensagens;
  } casos[] = {
    {"A", "S", "MF_PRECONF + MF_CIFFOB_CTE", false, {aviso}},
    {"A", "N", "MF_PRECONF + MF_CIFFOB_CTE", false, {}},
    {"A", "S", "MF_PRECONF", false, {}},
    {"I", "S", "MF_PRECONF + MF_CIFFOB_CTE", false, {}},
    {"A", "S", "MF_PRECONF + MF_CIFFOB_CTE", true, {}},
  };
  abreJanela();
  e()->edit("ModeloNF")->setText("57");
  e()->edit("NumeroNf")->setText("0000000777");
  auto* tomador = qobject_cast<QComboBox*>(e()->campo("cmbTomadorServico"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.opcao << c.atualizaPc << c.formula << c.semEntrada);
    executar(QStringLiteral("update PARAFAT set ATUALIZARPC = '%1', FORMULAPC = '%2'")
               .arg(QLatin1String(c.atualizaPc), QLatin1String(c.formula)));
    executar("delete from CHAVENFEVINCULADACTE_NFENTRCMAT where CODIGO = 2");
    if (c.semEntrada)
      executar("insert into CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, "
               "MODELOCHAVE) values (2, '01', '000099', '000000777', '35260100000000000000550010000000021000000020', "
               "'55')");
    e()->estado().Opcao = QString::fromLatin1(c.opcao);
    e()->edit("edtUFDestinoCTe")->clear();
    tomador->setCurrentIndex(-1);
    novasMensagens();
    tomador->setCurrentIndex(3);
    processa();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    // The destination of "3 - Destinatário" follows unless the change stopped.
    EXPECT_EQ(e()->edit("edtUFDestinoCTe")->text(), c.semEntrada ? "" : "SP");
  }
  e()->estado().Opcao.clear();
}

// ---- items tab: CST IPI, fiscal type, reference grid

class ItensEntrada : public JanelaEntrada {
protected:
  void SetUp() override
  {
    JanelaEntrada::SetUp();
    const char* linhas[] = {
      "delete from CST_IPI",
      "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('00', 'ENTRADA COM RECUPERACAO')",
      "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('50', 'SAIDA TRIBUTADA')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, REFERENCIA, UNIDADESAIDA, CODLOCAL, ATIVO) "
      "values ('000031', 'LIXA FINA', 'REF-A', 'FL', 'A1', 'S')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, REFERENCIA, UNIDADESAIDA, CODLOCAL, ATIVO) "
      "values ('000032', 'LIXA GROSSA', 'REF-A', 'CX', 'A2', 'S')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, REFERENCIA, UNIDADESAIDA, CODLOCAL, ATIVO) "
      "values ('000033', 'LIXA ANTIGA', 'REF-A', 'FL', 'A3', 'N')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, REFERENCIA, ATIVO) values ('000034', 'COLA', 'REF-B', 'N')",
      "update or insert into COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE) values ('000031', '01', 0) "
      "matching (CODMAT, CODEMPRESA)",
      "delete from PARACAD",
      "insert into PARACAD (CAMPOLIVREFORN1, CAMPOLIVREPROD1) values ('Livre Forn.', 'Livre Prod.')",
      "delete from PARAPESQ",
      "insert into PARAPESQ (GRIDREFREP) values ('S')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    abreJanela();
    // The entry consulted by its key; its items tab, without items, starts the first.
    consultaNosItens(QStringLiteral("000000001"), QStringLiteral("000012"));
    EXPECT_EQ(e()->estado().OpcaoItens, "I");
    novasMensagens();
  }
  QStringList linha(int l) const
  {
    QStringList r;
    for (int c = 0; c < e()->GridProdRef()->columnCount(); ++c) {
      QTableWidgetItem* i = e()->GridProdRef()->item(l, c);
      r << (i ? i->text() : QString());
    }
    return r;
  }
};

TEST_F(ItensEntrada, CstIpiEscolhidoNoDialogoEConferidoNaSaida)
{
  // The dialog: the line checked fills the code; cancelling leaves it.
  TExecutorModal::setExecutor([](QDialog* d) {
    auto* dlg = qobject_cast<TfrmSelCstIpi*>(d);
    dlg->show();
    dlg->chkListCstIpi()->item(1)->setCheckState(Qt::Checked);
    teste::clica(dlg, QStringLiteral("btnOk"));
    return d->result();
  });
  e()->botao("btnInfoCstIpi")->click();
  processa();
  EXPECT_EQ(e()->edit("edtCstIpi")->text(), "50");
  TExecutorModal::setExecutor([](QDialog*) { return int(QDialog::Rejected); });
  e()->botao("btnInfoCstIpi")->click();
  EXPECT_EQ(e()->edit("edtCstIpi")->text(), "50");
  mostra(e()); // the dialog closed, the window active again

  // Left with Enter: padded and looked up; against the entry CFOP it only warns.
  e()->edit("CCFOP")->setText("1102/    ");
  struct Caso {
    const char* digitado;
    const char* fica;
    QStringList mensagens;
  } casos[] = {
    {"0", "00", {}},
    {"7", "", {QString::fromUtf8("Código de CST IPI não cadastrado.")}},
    {"50", "50", {QString::fromUtf8("Para operações de entrada(CFOP iniciando por 1, 2 ou 3), o CST IPI deve ser menor que 50.")}},
    {"", "", {}},
  };
  for (const Caso& c : casos) {
    sai("edtCstIpi", QString::fromLatin1(c.digitado));
    EXPECT_EQ(e()->edit("edtCstIpi")->text(), QString::fromLatin1(c.fica)) << c.digitado;
    EXPECT_EQ(novasMensagens(), c.mensagens) << c.digitado;
  }
  // Tab runs no check.
  sai("edtCstIpi", "7", Qt::Key_Tab);
  EXPECT_EQ(e()->edit("edtCstIpi")->text(), "7");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(ItensEntrada, ListaDoTipoFiscalAbreComEnterNoTipoVazio)
{
  auto* tipos = lista("MostraTipoFisc");
  sai("TipoFisc", QString());
  processa();
  EXPECT_TRUE(tipos->ListVisible());
  EXPECT_EQ(tipos->view()->currentIndex().row(), 0);
  tipos->hidePopup();
  processa();
  // Entered without Enter, the empty list stays closed.
  e()->edit("TipoFisc")->clear();
  e()->estado().UltimaTecla = 9;
  tipos->setFocus();
  processa();
  EXPECT_FALSE(tipos->ListVisible());
}

TEST_F(ItensEntrada, GradeDeReferencias)
{
  // When the grid is offered, and with which materials.
  struct Caso {
    const char* gridRefRep;
    const char* digitado;
    bool grade;
    QStringList codigos;
    const char* mensagem;
  } casos[] = {
    {"S", "REF-A", true, {"000031", "000032"}, ""},
    {"S", "REF-B", false, {}, "Código não cadastrado!"}, // only an inactive material
    {"S", "REF-X", false, {}, "Código não cadastrado!"},
    {"N", "REF-A", false, {}, "Código não cadastrado!"},
    {"S", "31", false, {}, ""},                          // a code goes on as a code
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    executar(QStringLiteral("update PARAPESQ set GRIDREFREP = '%1'").arg(QLatin1String(c.gridRefRep)));
    e()->PLimpaItens();
    // The code typed and left with Enter: the focus goes on unless it stops there.
    sai("CodMat", QString::fromLatin1(c.digitado));
    const bool segue = foco() != e()->campo("CodMat") && !e()->GridProdRef()->isVisible();
    EXPECT_EQ(e()->GridProdRef()->isVisible(), c.grade);
    EXPECT_EQ(segue, !c.grade && !*c.mensagem);
    const QStringList m = novasMensagens();
    EXPECT_EQ(m, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    QStringList codigos;
    for (int l = 1; c.grade && l < e()->GridProdRef()->rowCount(); ++l) codigos << linha(l)[8];
    EXPECT_EQ(codigos, c.codigos);
    if (c.grade) teclaEm(e()->GridProdRef(), Qt::Key_Escape);
  }

  executar("update PARAPESQ set GRIDREFREP = 'S'");
  e()->PLimpaItens();
  sai("CodMat", QStringLiteral("REF-A"));
  QTableWidget* grade = e()->GridProdRef();
  ASSERT_TRUE(grade->isVisible());
  EXPECT_EQ(linha(0), (QStringList{QString::fromUtf8("Referência"), "Livre Forn.", QString::fromUtf8("Descrição"),
                                   "Unid. Saida", "Preco", "Livre Prod.", "Fabricante", "Ref. Fabricante", "Cod. Mat",
                                   "Estoque", "Cod. Local"}));
  EXPECT_EQ(linha(1), (QStringList{"REF-A", "", "LIXA FINA", "FL", "", "", "", "", "000031", "0", "A1"}));
  EXPECT_EQ(linha(2), (QStringList{"REF-A", "", "LIXA GROSSA", "CX", "", "", "", "", "000032", "0", "A2"}));
  EXPECT_EQ(grade->item(1, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

  // Esc gives the choice up: the code emptied and focused.
  teclaEm(grade, Qt::Key_Escape);
  processa();
  EXPECT_FALSE(grade->isVisible());
  EXPECT_TRUE(e()->edit("CodMat")->text().isEmpty());
  EXPECT_EQ(e()->estado().OpcaoItens, "I");

  // Enter takes the row's material through the rest of the lookup.
  sai("CodMat", QStringLiteral("REF-A"));
  processa();
  grade->setFocus();
  processa();
  grade->setCurrentCell(2, 0);
  teclaEm(grade, Qt::Key_Down); // every key copies the row's code first
  EXPECT_EQ(e()->edit("CodMat")->text(), "000032");
  grade->setCurrentCell(2, 0);
  novasMensagens();
  // Offscreen the grid may not hold the focus: no item edit left before runs its Enter check.
  e()->estado().UltimaTecla = 0;
  teclaEm(grade, Qt::Key_Return);
  processa();
  const QStringList avisos = novasMensagens();
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join(" | ").toStdString();
  EXPECT_FALSE(grade->isVisible());
  EXPECT_EQ(e()->edit("CodMat")->text(), "000032");
  EXPECT_EQ(e()->edit("MostraMaterial")->text(), "LIXA GROSSA");
  EXPECT_EQ(e()->edit("SegundoCod")->text(), "REF-A");
}

TEST_F(ItensEntrada, IncluirMaterialAbreOCadastroDeMateriais)
{
  // One register for the program: a second click brings the same window forward.
  e()->botao("BtIncluiMateriais")->click();
  processa();
  auto janelas = [] {
    QList<TMateriais*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TMateriais*>(w); m && m->isVisible()) r << m;
    return r;
  };
  ASSERT_EQ(janelas().size(), 1);
  TMateriais* primeira = janelas().first();
  EXPECT_EQ(primeira->windowTitle(), "Cadastro de Materiais");
  e()->botao("BtIncluiMateriais")->click();
  processa();
  ASSERT_EQ(janelas().size(), 1);
  EXPECT_EQ(janelas().first(), primeira);
  primeira->close();
  processa();
}

} // namespace
