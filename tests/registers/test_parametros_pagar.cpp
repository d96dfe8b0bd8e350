// The payables parameters window on a real database (every PARAPAG column it
// edits loaded and saved, odd stored values included; the field checks and
// their messages; Esc on a dropped list) and the parameter search over a
// window with nested tabs.
#include "UApoioCadastrosSimples.h"
#include "core/controles/UComboLookup.h"
#include "registers/parametros/UClassPesquisaParametro.h"
#include "registers/parametros/UFCdPara.h"
#include "registers/parametros/UParaPagJanela.h"
#include "registers/parametros/UControleCamposRegras.h"
#include "core/bd/UConexao.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "UEstadosJanelaCadastro.h"
#include "UCliqueUsuario.h"
#include <functional>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// ---------------------------------------------------------------- search

// A window with tabs three deep and a tab widget on a panel:
//   T1: "A" [cb "Usar conta corrente", cb "Conta desabilitada" (disabled)]
//       "B" [T2: "B1" [label "Conta Caixa para Pagamento de Juros (...)",
//                      panel [T4: "D1" [label "Taxa no painel"], "D2" []]]
//                "B2" [T3: "C1" [cb "Conta profunda"], "C2" (tab hidden) [cb "Conta oculta"]]]
//       "E" (tab hidden) [label "Taxa escondida"]
struct PpJanelaAbas {
  QWidget janela;
  QTabWidget *t1, *t2, *t3, *t4;
  QCheckBox *usar, *desabilitada, *profunda, *oculta;
  QLabel *caixa, *painel;
  QLineEdit* edit;

  PpJanelaAbas()
  {
    auto* raiz = new QVBoxLayout(&janela);
    edit = new QLineEdit(&janela);
    edit->setObjectName("edit");
    raiz->addWidget(edit);
    t1 = new QTabWidget(&janela);
    raiz->addWidget(t1);
    auto* a = new QWidget();
    auto* la = new QVBoxLayout(a);
    usar = new QCheckBox("Usar conta corrente", a);
    desabilitada = new QCheckBox("Conta desabilitada", a);
    desabilitada->setEnabled(false);
    la->addWidget(usar);
    la->addWidget(desabilitada);
    t1->addTab(a, "A");
    auto* b = new QWidget();
    auto* lb = new QVBoxLayout(b);
    t2 = new QTabWidget(b);
    lb->addWidget(t2);
    t1->addTab(b, "B");
    auto* b1 = new QWidget();
    auto* lb1 = new QVBoxLayout(b1);
    caixa = new QLabel("Conta Caixa para Pagamento de Juros (Relatório saldo geral de contas)", b1);
    lb1->addWidget(caixa);
    auto* pn = new QFrame(b1);
    auto* lpn = new QVBoxLayout(pn);
    t4 = new QTabWidget(pn);
    lpn->addWidget(t4);
    lb1->addWidget(pn);
    auto* d1 = new QWidget();
    auto* ld1 = new QVBoxLayout(d1);
    painel = new QLabel("Taxa no painel", d1);
    ld1->addWidget(painel);
    t4->addTab(new QWidget(), "D0");
    t4->addTab(d1, "D1");
    t2->addTab(b1, "B1");
    auto* b2 = new QWidget();
    auto* lb2 = new QVBoxLayout(b2);
    t3 = new QTabWidget(b2);
    lb2->addWidget(t3);
    t2->addTab(b2, "B2");
    auto* c1 = new QWidget();
    auto* lc1 = new QVBoxLayout(c1);
    profunda = new QCheckBox("Conta profunda", c1);
    lc1->addWidget(profunda);
    auto* c2 = new QWidget();
    auto* lc2 = new QVBoxLayout(c2);
    oculta = new QCheckBox("Conta oculta", c2);
    lc2->addWidget(oculta);
    t3->addTab(new QWidget(), "C0");
    t3->addTab(c1, "C1");
    t3->addTab(c2, "C2");
    t3->setTabVisible(2, false);
    auto* e = new QWidget();
    auto* le = new QVBoxLayout(e);
    le->addWidget(new QLabel("Taxa escondida", e));
    t1->addTab(e, "E");
    t1->setTabVisible(2, false);
    janela.show();
    QApplication::processEvents();
    edit->setFocus();
    QApplication::processEvents();
  }
};

class PpPesquisa : public ::testing::Test {
protected:
  void SetUp() override { roteiro = TRoteiroMensagens::instalar(); }
  void TearDown() override { TMessageUtil::setApresentador(nullptr); }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

const char* const kPpConcluida = "A pesquisa foi concluída. Não foi encontrado mais nenhum parâmetro.";
const char* const kPpInformar = "Favor informar o nome da configuração para pesquisa.";

TEST_F(PpPesquisa, PadraoDasPalavras)
{
  EXPECT_EQ(TClassPesquisaParametro::FPadrao("  conta caixa "), "(?i)(conta)(.*)(caixa)(?-i)");
}

// Searches of one window in sequence: each row continues from where the last stopped.
TEST_F(PpPesquisa, SequenciaDeCasos)
{
  PpJanelaAbas w;
  TClassPesquisaParametro p(&w.janela);
  struct Caso {
    const char* texto;
    int direcao;
    QWidget* achado;     // underlined, or null when a box is expected
    const char* mensagem; // the box shown, or null
  };
  const QList<Caso> casos = {
    {"Localizar parâmetro...", +1, nullptr, kPpInformar},
    {"   ", +1, nullptr, kPpInformar},
    {"conta", +1, w.usar, nullptr},       // disabled "Conta desabilitada" skipped next
    {"conta", +1, w.caixa, nullptr},      // label on an inactive page: pages to the front
    {"conta", +1, w.profunda, nullptr},   // three levels deep; hidden tab "C2" skipped
    {"conta", +1, nullptr, kPpConcluida},
    {"conta", +1, w.usar, nullptr},       // starts again at the top
    {"(", +1, nullptr, "O texto informado não é uma expressão de pesquisa válida:"},
    {"conta", +1, w.caixa, nullptr},      // the invalid text kept the position
    {"CONTA CAIXA", -1, w.caixa, nullptr},
    {"conta", -1, w.usar, nullptr},
    {"conta", -1, nullptr, kPpConcluida},
    {"conta", -1, w.profunda, nullptr},   // backward starts again at the end
    {"taxa", +1, nullptr, kPpConcluida},  // forward from where the backward search stopped
    {"taxa", +1, w.painel, nullptr},      // a tab widget on a panel; hidden tab "E" skipped
    {"taxa", +1, nullptr, kPpConcluida},
  };
  int passo = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("passo %1: %2").arg(passo++).arg(QString::fromUtf8(c.texto)).toStdString());
    const int antes = roteiro->caixas().size();
    const int posicaoAntes = p.posicao();
    if (c.direcao > 0) p.PesquisarProximo(QString::fromUtf8(c.texto));
    else p.PesquisarAnterior(QString::fromUtf8(c.texto));
    if (c.mensagem) {
      ASSERT_EQ(roteiro->caixas().size(), antes + 1);
      EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QString::fromUtf8(c.mensagem))) << roteiro->ultimoTexto().toStdString();
      if (QString::fromUtf8(c.mensagem) != QString::fromUtf8(kPpConcluida)) EXPECT_EQ(p.posicao(), posicaoAntes);
    } else {
      EXPECT_EQ(roteiro->caixas().size(), antes);
      ASSERT_TRUE(c.achado->font().underline());
      for (QWidget* outro : {(QWidget*)w.usar, (QWidget*)w.caixa, (QWidget*)w.profunda, (QWidget*)w.painel})
        if (outro != c.achado) EXPECT_FALSE(outro->font().underline());
    }
    if (c.achado == w.caixa) {
      EXPECT_EQ(w.t1->currentIndex(), 1);
      EXPECT_EQ(w.t2->currentIndex(), 0);
    }
    if (c.achado == w.profunda) {
      EXPECT_EQ(w.t1->currentIndex(), 1);
      EXPECT_EQ(w.t2->currentIndex(), 1);
      EXPECT_EQ(w.t3->currentIndex(), 1);
    }
    if (c.achado == w.painel) {
      EXPECT_EQ(w.t1->currentIndex(), 1);
      EXPECT_EQ(w.t2->currentIndex(), 0);
      EXPECT_EQ(w.t4->currentIndex(), 1);
    }
  }
}

TEST_F(PpPesquisa, RotuloEmAbaInativaNaoMoveOFoco)
{
  PpJanelaAbas w;
  TClassPesquisaParametro p(&w.janela);
  p.PesquisarProximo("caixa");
  EXPECT_TRUE(w.caixa->font().underline());
  EXPECT_EQ(w.t1->currentIndex(), 1);
  EXPECT_EQ(w.janela.focusWidget(), w.edit);
  // The bold style survives the clearing, italic does not.
  QFont f = w.usar->font();
  f.setBold(true);
  f.setItalic(true);
  w.usar->setFont(f);
  p.PesquisarProximo("caixa");
  EXPECT_TRUE(w.usar->font().bold());
  EXPECT_FALSE(w.usar->font().italic());
}

TEST_F(PpPesquisa, UmaJanelaNaoMexeNaOutra)
{
  PpJanelaAbas w1, w2;
  TClassPesquisaParametro p1(&w1.janela), p2(&w2.janela);
  p1.PesquisarProximo("usar");
  EXPECT_TRUE(w1.usar->font().underline());
  p2.PesquisarProximo("profunda");
  EXPECT_TRUE(w2.profunda->font().underline());
  EXPECT_TRUE(w1.usar->font().underline());
  EXPECT_EQ(w1.janela.focusWidget(), w1.usar);
  EXPECT_EQ(w1.t1->currentIndex(), 0);
}

// ---------------------------------------------------------------- window

class PpJanela : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("DELETE FROM PARAPAG");
    executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) VALUES ('005', 'ENTRADA PAGAR', '5')");
    executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) VALUES ('006', 'LIQUIDA PAGAR', '6')");
    executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) VALUES ('007', 'OUTRA', '1')");
    executar("DELETE FROM CARTEIR WHERE CODCART IN ('001', '002')");
    executar("INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('001', 'NOMINAL')");
    executar("INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('002', 'COMPENSA')");
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('341', 'BANCO UM')");
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('237', 'BANCO DOIS')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('341', '00123', '1', 'CENTRO')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('237', '00999', '1', 'OUTRA')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('0102003', 'JUROS PAGOS')");
  }
  TFCdPara* abreParametros() { return abre<TFCdPara>([] { return new TFCdPara(); }); }
  QString linhaGravada()
  {
    QStringList partes;
    for (const QString& c : TParaPagJanela::colunas()) partes << "COALESCE(CAST(" + c + " AS VARCHAR(10)), '<nulo>')";
    return valor("SELECT " + partes.join(" || '|' || ") + " FROM PARAPAG").toString();
  }
  void gravaLinha(const QStringList& valores)
  {
    QStringList ps;
    for (int i = 0; i < valores.size(); ++i)
      ps << (TParaPagJanela::colunas()[i] == "PERMITECNTCAIXALIQUIDACAO" ? valores[i] : "'" + valores[i] + "'");
    executar("INSERT INTO PARAPAG (" + TParaPagJanela::colunas().join(", ") + ") VALUES (" + ps.join(", ") + ")");
  }
};

// Columns in TParaPagJanela::colunas() order:
// EXIGEAP USARDTMOV ENTBCOCART PEDJUROSMULTA PEDDTENTRADA UTDT_VENCINI INFCENTROCUSTO EMITERECIBOLIQIND
// IMPRIMIROBSRECIBO PERMITELIQDATAINFEMISSAO INFORMARHISTORICOENTDOC ENT_DOC_VARIAS_FILIAIS
// PERMITECNTCAIXALIQUIDACAO CODCARTNOMI CODCARTFOR CODCARTCOMP CODBANCOPAD CODAGENPAD OPLIQDOCPAGAR
// OPENTDOCPAGAR PREDATADOLANCAMOVIBAN LIBERADATAEMISSAO CONTACXJUROSREL
TEST_F(PpJanela, IdaEVoltaDeCadaColuna)
{
  struct Caso {
    const char* nome;
    QString gravado;   // empty: no row
    QString esperado;  // the row after load and OK
  };
  const QList<Caso> casos = {
    {"tabela vazia", "",
     "N|N|N|N|N|N||N|N|N|N|N|0||||||||N|N|"},
    {"tudo sim", "S|S|S|S|S|S|S|S|S|S|S|S|1|001|002|001|341|00123|006|005|S|S|0102003",
     "S|S|S|S|S|S|S|S|S|S|S|S|1|001|002|001|341|00123|006|005|S|S|0102003"},
    {"tudo não", "N|N|N|N|N|N|N|N|N|N|N|N|0||||||||N|N|",
     "N|N|N|N|N|N|N|N|N|N|N|N|0||||||||N|N|"},
    {"valores estranhos", "X|X|X|X|S|x|Z|x|s|N|1|?|7||||||||x|Y|",
     "N|N|N|N|S|N|Z|N|N|S|N|N|0||||||||N|N|"},
    {"pede confirmação", "S|N|N|S|N|S|C|N|S|S|N|S|0||||||||N|S|",
     "S|N|N|S|N|S|C|N|S|S|N|S|0||||||||N|S|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM PARAPAG");
    if (!c.gravado.isEmpty()) gravaLinha(c.gravado.split('|'));
    auto* j = abreParametros();
    bt("BtOk")->click();
    processa();
    EXPECT_EQ(linhaGravada(), c.esperado);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAPAG"), 1);
    EXPECT_TRUE(novasMensagens().isEmpty());
    EXPECT_EQ(foco(), j->BtSair);
    j->close();
    processa();
  }
}

TEST_F(PpJanela, CarregaComoOsValoresMandam)
{
  auto* j = abreParametros();
  // Empty table: nothing chosen in the two groups without a start, nor in
  // the cost centre's (an empty value shows the field in the entry window).
  EXPECT_EQ(TFCdPara::FIndice(j->RgExigeAP), -1);
  EXPECT_EQ(TFCdPara::FIndice(j->DBDataMovimento), -1);
  EXPECT_EQ(TFCdPara::FIndice(j->RgCentroCusto), -1);
  EXPECT_EQ(TFCdPara::FIndice(j->RgEntBcoCart), 1);
  EXPECT_FALSE(j->ChkEmiteRecibo->isChecked());
  EXPECT_EQ(j->windowTitle(), "Parâmetros do Contas a Pagar");
  EXPECT_EQ(j->LbReiniciar->text(), "Atenção: É recomendável reiniciar o sistema p/ atualizar as configurações de parâmetros.");
  j->close();
  processa();

  gravaLinha(QString("S|N|S|N|S|N|C|N|N|N|N|N|0|001|||||006|005|S|N|0102003").split('|'));
  j = abreParametros();
  // PEDDTENTRADA "S": the payment-date box checked and locked; no pre-dated notice on loading.
  EXPECT_TRUE(j->ChkPermiteLiqDataInf->isChecked());
  EXPECT_FALSE(j->ChkPermiteLiqDataInf->isEnabled());
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(j->MostraOperacao->currentText(), "ENTRADA PAGAR");
  EXPECT_EQ(j->MostraOpeLiq->currentText(), "LIQUIDA PAGAR");
  EXPECT_EQ(j->MostraCarteira->currentText(), "NOMINAL");
  EXPECT_EQ(j->MostraContaCxa->currentText(), "JUROS PAGOS");
  EXPECT_EQ(j->ContaCxa->text(), "01.02.003");
  // Ticking the box afterwards shows the notice; choosing "Dt. do Documento" too.
  QTest::mouseClick(j->ChkPREDATADOLANCAMOVIBAN, Qt::LeftButton);
  QTest::mouseClick(j->ChkPREDATADOLANCAMOVIBAN, Qt::LeftButton);
  auto m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith("Na liquidação a pagar individual ou em lote"));
  j->DBDataMovimento->button(1)->click();
  EXPECT_EQ(novasMensagens().size(), 1);
  // "Não" frees the box again.
  j->PedDtEntrada->button(1)->click();
  EXPECT_TRUE(j->ChkPermiteLiqDataInf->isEnabled());
  // The list follows the typed code, and a pick goes back to the code.
  j->OpEntDocPagar->setText("006");
  EXPECT_EQ(j->MostraOperacao->currentIndex(), -1);
  j->Codbanco->setText("237");
  EXPECT_EQ(j->MostraAgencia->count(), 1);
  EXPECT_EQ(j->MostraAgencia->itemText(0), "OUTRA");
}

TEST_F(PpJanela, ChecagensDosCampos)
{
  struct Caso {
    const char* campo;
    const char* digitado;
    const char* mensagem; // null: accepted
    const char* fica;     // the field's text afterwards
  };
  const QList<Caso> casos = {
    {"OpEntDocPagar", "5", nullptr, "005"},
    {"OpEntDocPagar", "6", "Tipo de operação não cadastrado\rou não é do tipo \"entradas pagar\".", ""},
    {"OpEntDocPagar", "9", "Tipo de operação não cadastrado\rou não é do tipo \"entradas pagar\".", ""},
    {"OpLiqDocPagar", "6", nullptr, "006"},
    {"OpLiqDocPagar", "7", "Tipo de operação não cadastrado\rou não é do tipo \"liquidação a pagar\".", ""},
    {"ContaCxa", "0102003", nullptr, "01.02.003"},
    {"ContaCxa", "0102004", "Conta não cadastrada!", ".."},
    {"CodCartNomi", "", "Carteira nominal não pode ficar em branco!", ""},
    {"CodCartNomi", "1", nullptr, "001"},
    {"CodCartNomi", "3", "Carteira nominal não cadastrada!", ""},
    {"CodCartComp", "3", "Carteira compensação não cadastrada!", ""},
    {"CodCartComp", "", nullptr, ""},
    {"CodCartFor", "2", nullptr, "002"},
    {"CodCartFor", "4", "Carteira fornecedor não cadastrada!", ""},
    {"Codbanco", "999", "Banco não cadastrado!", ""},
    {"Codbanco", "341", nullptr, "341"},
    {"CodAgen", "123", nullptr, "00123"},
    {"CodAgen", "999", "Agência inválida!", ""}, // agency of the other bank
    {"CodAgen", "' OR '1'='1", "Agência inválida!", ""},
  };
  auto* j = abreParametros();
  j->Codbanco->setText("341");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " <- " + c.digitado);
    auto* campo = ed(c.campo);
    j->Abas->setCurrentWidget(campo->parentWidget()->objectName() == "TabBordero" ? campo->parentWidget()
                                                                                   : j->Abas->widget(0));
    campo->setFocus();
    campo->selectAll();
    campo->del();
    campo->setText(QString::fromUtf8(c.digitado));
    novasMensagens();
    teclaEm(campo, Qt::Key_Return);
    processa();
    const QStringList m = novasMensagens();
    if (c.mensagem) {
      ASSERT_EQ(m.size(), 1);
      EXPECT_EQ(m[0], QString::fromUtf8(c.mensagem));
      EXPECT_EQ(foco(), campo);
    } else {
      EXPECT_TRUE(m.isEmpty()) << m.join("/").toStdString();
      EXPECT_NE(foco(), campo);
    }
    EXPECT_EQ(campo->text(), QString::fromUtf8(c.fica));
  }
  // A refused field stops OK: nothing is written.
  j->CodCartFor->setText("4");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Carteira fornecedor não cadastrada!"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAPAG"), 0);
  // An empty nominal portfolio is accepted by OK and stored empty.
  j->CodCartNomi->clear();
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(valor("SELECT '[' || COALESCE(CODCARTNOMI, '') || ']' FROM PARAPAG").toString(), "[]");
}

TEST_F(PpJanela, TeclasDaJanela)
{
  auto* j = abreParametros();
  // Enter in the search field searches forward; F2 goes back.
  j->edtPesquisaParametro->setFocus();
  processa();
  EXPECT_EQ(j->edtPesquisaParametro->text(), "");
  digita("pré-datados");
  teclaEm(j->edtPesquisaParametro, Qt::Key_Return);
  EXPECT_TRUE(j->ChkPREDATADOLANCAMOVIBAN->font().underline());
  EXPECT_EQ(foco(), j->ChkPREDATADOLANCAMOVIBAN);
  j->edtPesquisaParametro->setText("Carteira Fornecedor");
  tecla(Qt::Key_F3);
  EXPECT_EQ(j->Abas->currentIndex(), 1);
  // Enter on the history box goes to the borderô tab's nominal portfolio.
  j->Abas->setCurrentIndex(0);
  j->chkInfHistEntDoc->setFocus();
  teclaEm(j->chkInfHistEntDoc, Qt::Key_Return);
  EXPECT_EQ(j->Abas->currentIndex(), 1);
  EXPECT_EQ(foco(), j->CodCartNomi);
  // Esc with a list down never closes the window; the portfolio list clears its code.
  j->CodCartNomi->setText("001");
  j->MostraCarteira->setFocus();
  j->MostraCarteira->showPopup();
  processa();
  ASSERT_TRUE(j->MostraCarteira->ListVisible());
  QTest::keyClick(j->MostraCarteira->view(), Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janela);
  EXPECT_TRUE(j->isVisible());
  EXPECT_EQ(j->CodCartNomi->text(), "");
  EXPECT_EQ(foco(), j->CodCartComp);
  // Without a list down Esc closes it.
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_FALSE(janela && janela->isVisible());
}

// Opened from its menu item as the user does, one step after the other: the
// tab in front, the buttons the user can press, the fields open and the focus.
TEST_F(PpJanela, EstadosPeloUsuarioDesdeOMenu)
{
  PRegistraJanelasCadastros();
  auto* j = qobject_cast<TFCdPara*>(TCatalogoJanelas::abrir(QStringLiteral("FCdPara")));
  ASSERT_NE(j, nullptr);
  janela = j;
  mostra(j);
  EXPECT_EQ(TCatalogoJanelas::abrir(QStringLiteral("FCdPara")), j) << "one window at a time";
  EXPECT_EQ(j->edtPesquisaParametro->text(), "Localizar parâmetro...");
  EXPECT_EQ(j->edtPesquisaParametro->toolTip(), "Localizar parâmetro");
  auto radio = [j](const char* nome) { return j->findChild<QRadioButton*>(QString::fromLatin1(nome)); };
  const QStringList botoes = {"BtnAnterior", "BtnProximo", "BtOk", "BtSair", "btnHelp"};
  const QStringList campos = {"ChkPermiteLiqDataInf", "GbDBDataMovimento", "ChkPREDATADOLANCAMOVIBAN", "CodCartNomi",
                              "Codbanco", "CodAgen", "MostraAgencia"};
  const QStringList todos = campos;
  QStringList semDataInferior = campos;
  semDataInferior.removeAll("ChkPermiteLiqDataInf");
  const QStringList noBordero = {"BtnAnterior", "BtnProximo", "BtOk", "BtSair"};
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    TEstadoCadastro esperado;
  };
  const QList<Passo> passos = {
    {"aberta", [] {}, {"Gerais", botoes, todos}},
    {"Sim em Data de Entrada", [&] { teste::clica(radio("PedDtEntrada0")); }, {"Gerais", botoes, semDataInferior}},
    {"Não em Data de Entrada", [&] { teste::clica(radio("PedDtEntrada1")); }, {"Gerais", botoes, todos}},
    {"ajuda do centro de custo",
     [&] { teste::clica(j->btnHelp); },
     {"Gerais", botoes, todos}},
    {"pesquisa com o campo clicado",
     [&] {
       QTest::mouseClick(j->edtPesquisaParametro, Qt::LeftButton);
       digita("carteira fornecedor");
       tecla(Qt::Key_F3);
     },
     {"Borderô", noBordero, todos, "edtPesquisaParametro"}},
    {"banco digitado e Enter",
     [&] {
       j->Codbanco->setFocus();
       digita("341");
       tecla(Qt::Key_Return);
     },
     {"Borderô", noBordero, todos}},
    {"pesquisa para trás com F2",
     [&] {
       j->edtPesquisaParametro->setFocus();
       j->edtPesquisaParametro->selectAll();
       digita("ajuda");
       tecla(Qt::Key_F2);
     },
     {"Borderô", noBordero, todos, "edtPesquisaParametro"}},
    {"OK grava", [&] { teste::clica(j->BtOk); }, {"Borderô", noBordero, todos, "BtSair"}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    processa();
    PConfereEstadoCadastro(j, j->Abas->tabText(j->Abas->currentIndex()), botoes, campos, p.esperado);
  }
  EXPECT_EQ(novasMensagens(),
            QStringList({"Este parâmetro valida a informação de centro de custo apenas na entrada de documentos a pagar.",
                         "A pesquisa foi concluída. Não foi encontrado mais nenhum parâmetro."}));
  EXPECT_EQ(j->MostraAgencia->count(), 1);
  EXPECT_EQ(valor("SELECT CODBANCOPAD || '|' || PEDDTENTRADA || '|' || PERMITELIQDATAINFEMISSAO FROM PARAPAG").toString(),
            "341|N|S");
  // Esc closes it; the menu then builds a new one, its search from the top again.
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_FALSE(janela);
  auto* nova = qobject_cast<TFCdPara*>(TCatalogoJanelas::abrir(QStringLiteral("FCdPara")));
  ASSERT_NE(nova, nullptr);
  janela = nova;
  mostra(nova);
  EXPECT_EQ(nova->pesquisa(), nullptr);
  EXPECT_EQ(nova->Codbanco->text(), "341");
  EXPECT_TRUE(nova->ChkPermiteLiqDataInf->isChecked());
}

// The lookup lists are read again each time the window becomes the active
// child: a portfolio registered meanwhile in another window is offered.
TEST_F(PpJanela, ListasLidasDeNovoAoVoltarParaAJanela)
{
  QMainWindow principal;
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  principal.resize(1000, 800);
  principal.show();
  QApplication::setActiveWindow(&principal);
  processa();
  auto* j = new TFCdPara();
  janela = j;
  QMdiSubWindow* sub = area->addSubWindow(j);
  sub->show();
  auto* outra = new QLineEdit();
  QMdiSubWindow* subOutra = area->addSubWindow(outra);
  subOutra->show();
  processa();
  QTest::mouseClick(outra, Qt::LeftButton);
  processa();
  ASSERT_EQ(area->activeSubWindow(), subOutra);
  executar("INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('003', 'TERCEIRA')");
  EXPECT_EQ(j->MostraCartFor->findText("TERCEIRA"), -1);
  QTest::mouseClick(j->edtPesquisaParametro, Qt::LeftButton);
  processa();
  ASSERT_EQ(area->activeSubWindow(), sub);
  EXPECT_GE(j->MostraCartFor->findText("TERCEIRA"), 0);
  sub->close();
  processa();
}

} // namespace

// ---------------------------------------------------------------- field controls

namespace {

class PpControleCampos : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // The paint maker the update registers: the cases list makers of their own.
    executar("DELETE FROM FABRICANTETINTAS WHERE FABRICANTE = 'FARBEN'");
  }
  TControleCamposRegras regras() { return TControleCamposRegras(TConexao::get()->getConexao()); }
};

TEST_F(PpControleCampos, UsuariosDeCadaCampoEGravacao)
{
  executar("INSERT INTO CADASTROCAMPOSROTINA (ID, ROTINA, CAMPO) VALUES (1, 'PRODUTO', 'PRECO')");
  executar("INSERT INTO CADASTROCAMPOSROTINA (ID, ROTINA, CAMPO) VALUES (2, 'CLIENTE', 'LIMITE')");
  executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('ANA', 'S')");
  executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('BETO', 'S')");
  executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('CAIO', 'N')");
  // BETO has a row only for field 2: he is still listed, unmarked, under field 1.
  executar("INSERT INTO CAMPOSHABILITADOSUSUARIO (ID_CADASTROCAMPOSROTINA, USUARIO, PERMITIDO) VALUES (2, 'BETO', 1)");
  auto r = regras();
  const auto campos = r.FCamposControlados();
  ASSERT_EQ(campos.size(), 2);
  EXPECT_EQ(campos[0].second, "PRODUTO - PRECO");
  auto lista = [](const QList<TUsuarioCampo>& us) {
    QStringList s;
    for (const auto& u : us) s << u.usuario + ":" + u.marcador + ":" + QString::number(u.id);
    return s.join(",");
  };
  const QString ativosSemCaio = lista(r.FUsuariosDoCampo(1));
  EXPECT_TRUE(ativosSemCaio.contains("BETO:N:1")) << ativosSemCaio.toStdString();
  EXPECT_TRUE(ativosSemCaio.contains("ANA:N:1"));
  EXPECT_FALSE(ativosSemCaio.contains("CAIO"));
  EXPECT_TRUE(lista(r.FUsuariosDoCampo(2)).contains("BETO:S:2"));

  // Granting BETO field 1 and saving both fields.
  auto us1 = r.FUsuariosDoCampo(1);
  for (auto& u : us1)
    if (u.usuario == "BETO") u.marcador = "S";
  r.PGravarPermissoes(us1 + r.FUsuariosDoCampo(2));
  EXPECT_TRUE(lista(r.FUsuariosDoCampo(1)).contains("BETO:S:1"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CAMPOSHABILITADOSUSUARIO WHERE USUARIO = 'BETO'"), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CAMPOSHABILITADOSUSUARIO WHERE USUARIO = 'ANA' AND PERMITIDO = 0"), 2);
}

TEST_F(PpControleCampos, ConversorDeTintas)
{
  auto r = regras();
  EXPECT_TRUE(r.FFabricantes().isEmpty());
  executar("INSERT INTO FABRICANTETINTAS (FABRICANTE, UTILIZA) VALUES ('TINTAS D''ALVA', 0)");
  executar("INSERT INTO FABRICANTETINTAS (FABRICANTE, UTILIZA) VALUES ('ACME', 1)");
  auto fs = r.FFabricantes();
  ASSERT_EQ(fs.size(), 2);
  EXPECT_EQ(fs[0].first, "ACME");
  EXPECT_TRUE(fs[0].second);
  // A name with a quote is a value, not SQL.
  r.PGravarFabricantes({{"TINTAS D'ALVA", true}, {"ACME", false}});
  EXPECT_EQ(contagem("SELECT UTILIZA FROM FABRICANTETINTAS WHERE FABRICANTE = 'TINTAS D''ALVA'"), 1);
  EXPECT_EQ(contagem("SELECT UTILIZA FROM FABRICANTETINTAS WHERE FABRICANTE = 'ACME'"), 0);

  executar("UPDATE PARACAD SET CODEMPRESAPROD = 'S'");
  if (contagem("SELECT COUNT(*) FROM PARACAD") == 0) executar("INSERT INTO PARACAD (CODEMPRESAPROD) VALUES ('S')");
  EXPECT_EQ(r.FImpedimentosConversor("01"), QStringList{"- Código de produto por filial (utilizando 2 dígitos)."});
  EXPECT_EQ(r.FImpedimentosConversor("'1").size(), 1); // a quote in the branch is a value
}

} // namespace
