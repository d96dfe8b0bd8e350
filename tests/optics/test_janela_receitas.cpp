// The prescription window driven offscreen: a customer's prescriptions from
// the customer register, marking and printing, the prescription parameter,
// and an order's prescriptions recorded in memory with the lens units.
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UReceitasTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "optics/URegistroJanelasOptics.h"
#include "core/bd/UInjecaoFalhas.h"
#include "optics/impressao/UFormConfigImpressaoReceita.h"
#include "optics/medicos/UFormMedicos.h"
#include "optics/medicos/UFormPesquisaMedicos.h"
#include "optics/receitas/UFormReceitas.h"
#include "parties/clientes/UFCadClie.h"
#include "registers/master/UFrmCadastro.h"
#include "UVerificaLayout.h"
#include "ui_UFormReceitas.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class JanelaReceitas : public TesteReceitas {
protected:
  void SetUp() override
  {
    TesteReceitas::SetUp();
    UsuarioAtual = "ADMIN";
    DataMovAtual = "15/06/2024";
    executar("delete from PARAFAT");
    executar("insert into PARAFAT (RECEITACALCULAADICIONAL) values ('N')");
  }
  void TearDown() override
  {
    TCatalogoJanelas::PLimpa();
    TesteReceitas::TearDown();
  }
  static QString texto(QWidget* janela, const char* nome)
  {
    return janela->findChild<QLineEdit*>(QString::fromLatin1(nome))->text();
  }
  // The grid as "date|doctor|patient" lines.
  static QStringList grade(TFormReceitas* j)
  {
    QStringList r;
    const QTableWidget* g = j->interface()->GridReceitas;
    for (int l = 0; l < g->rowCount(); ++l)
      r << g->item(l, 0)->text() + "|" + g->item(l, 1)->text() + "|" + g->item(l, 2)->text() + "|" + g->item(l, 3)->text();
    return r;
  }
  void marca(TFormReceitas* j, int linha)
  {
    teste::duploClique(j->interface()->GridReceitas, linha, 1);
  }
  // The customer's prescriptions opened read-only; `acao` drives the window.
  void consulta(const QString& cliente, const std::function<void(TFormReceitas*)>& acao, QWidget* pai = nullptr)
  {
    TExecutorModal::setExecutor([acao, this](QDialog* d) {
      if (auto* j = qobject_cast<TFormReceitas*>(d)) {
        j->show();
        processa();
        acao(j);
        j->hide();
        return int(QDialog::Rejected);
      }
      return outros ? outros(d) : int(QDialog::Rejected);
    });
    TFormReceitas j(pai);
    j.PConsultaReceitasCliente(conexao(), cliente);
  }
  // The other modal windows opened meanwhile.
  std::function<int(QDialog*)> outros;
  // Prescriptions of the patient 00000002 in two orders of branch 01 and
  // one order of branch 02, the last one without its item row.
  void variasFiliais()
  {
    cadastro();
    executar("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)");
    medico("00000002", "999", "DRA. ANA");
    executar("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODPEDIDO, TIPOPEDIDO, NUMRECEITA, "
             "CODSTATUSRECEITA, CODCLIENTE, CODMEDICO, DATARECEITA) values ('1', '02', '000001', '55', 1, '01', "
             "'00000002', '00000002', '2024-05-01')");
  }
};

} // namespace

// ------------------------------------------------------------ consultation

TEST_F(JanelaReceitas, ConsultaDeVariosPedidosEFiliaisSomenteLeitura)
{
  variasFiliais();
  cliente("00000009", "OUTRO");
  consulta("00000002", [&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    EXPECT_EQ(j->windowTitle(), "Cadastro de Receitas");
    EXPECT_EQ(grade(j), QStringList({"|01/06/2024|DR. JOSE DA SILVA PEREIRA|JOAO PACIENTE",
                                     "|01/06/2024|DR. JOSE DA SILVA PEREIRA|JOAO PACIENTE",
                                     "|01/05/2024|DRA. ANA|JOAO PACIENTE"}));
    QStringList ordem;
    for (const TLinhaGradeReceita& l : j->linhas()) ordem << l.CodEmpresa + "/" + l.NroVenda.trimmed();
    EXPECT_EQ(ordem, QStringList({"01/000001", "01/000002", "02/000001"}));
    // Read-only: only printing, marking, settings and leaving.
    EXPECT_FALSE(u->BtInc->isVisible());
    for (QPushButton* b : {u->BtAlt, u->BtExc, u->btOk, u->btCancelar, u->BtIncOft, u->BtAltOft, u->BtExcOft, u->btGravarOft,
                           u->BtCadCliente, u->BtCadMedico})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(u->BtSair->isEnabled());
    EXPECT_TRUE(u->btImprimirOft->isEnabled());
    EXPECT_FALSE(u->DataReceita->isEnabled());
    EXPECT_FALSE(u->LOD_Esferico->isEnabled());
    // The first row: 99999 empty, the degrees in their masks, the lens text.
    EXPECT_EQ(u->LOD_Esferico->text(), "-1,25");
    EXPECT_EQ(u->LOD_Cilindrico->text(), "");
    EXPECT_EQ(u->LOD_Eixo->text(), "90");
    EXPECT_EQ(u->LOD_Adicao->text(), "+2,50");
    EXPECT_EQ(u->POE_Dp->text(), "31,50");
    EXPECT_TRUE(u->LOD_LenteEquilibrio->isChecked());
    EXPECT_TRUE(u->cbBifocalMultifical->isChecked());
    EXPECT_TRUE(u->LOD_Produto->currentText().startsWith("000010 - LENTE MULTIFOCAL -- 0007"));
    EXPECT_TRUE(u->ChkReceitaCancelada->isChecked());
    EXPECT_EQ(u->MostraMedico->text(), "DR. JOSE DA SILVA PEREIRA");
    EXPECT_EQ(u->MostraCliente->text(), "JOAO PACIENTE");
    EXPECT_EQ(u->NumReceita->text(), "1");
    EXPECT_EQ(u->Tratamento->text(), "ANTIRREFLEXO");
    EXPECT_EQ(u->CodVendedor->text(), "0001");
    // The branch 02 prescription has no item row: its degrees show 0,00.
    u->GridReceitas->setCurrentCell(2, 1);
    EXPECT_EQ(u->LOD_Esferico->text(), "0,00");
    EXPECT_EQ(u->MostraMedico->text(), "DRA. ANA");
    EXPECT_EQ(u->ChkReceitaCancelada->isChecked(), false);
    EXPECT_EQ(teste::problemasDeLayout(j), QStringList());
    EXPECT_LE(j->frameGeometry().width(), 1366);
    EXPECT_LE(j->frameGeometry().height(), 768);
  });
}

// Marking and printing: nothing marked and "no" prints nothing; a saved
// setting still rules; from the customer window the choice is partial and
// fixed; the newest prescription goes first.
TEST_F(JanelaReceitas, MarcacaoEImpressao)
{
  variasFiliais();
  executar("delete from PARAIMPRECEITA");
  executar("insert into PARAIMPRECEITA (SALVAPADRAO, FORMAIMPRESSAO, NUMEROCOPIAS, OPCAOIMPRESSAO) values ('S', '0', '0', '0')");
  QList<QStringList> impressas;
  QList<std::pair<bool, bool>> formas; // partial checked, enabled
  const auto prepara = [&](TFormReceitas* j) {
    j->PreparaImpressao = [&](TFormConfigImpressaoReceita& f) {
      formas.append({f.findChild<QRadioButton*>("RbParcial")->isChecked(), f.findChild<QWidget*>("RgForma")->isEnabled()});
      f.setImpressor([&](TTipoImpressaoReceita, const TColReceitas& lista, bool) {
        QStringList c;
        for (int k = 0; k < lista.Count(); ++k) c << lista.FReceita(k)->CodEmpresa + "/" + lista.FReceita(k)->Codigo;
        impressas << c;
      });
    };
  };
  consulta("00000002", [&](TFormReceitas* j) {
    prepara(j);
    const Ui::TFormReceitas* u = j->interface();
    // Double clicks toggle, "mark all" follows.
    marca(j, 0);
    EXPECT_EQ(j->linhas().at(0).Marcador, "M");
    EXPECT_FALSE(u->CheckMarcarTodos->isChecked());
    marca(j, 1);
    marca(j, 2);
    EXPECT_TRUE(u->CheckMarcarTodos->isChecked());
    marca(j, 1);
    EXPECT_FALSE(u->CheckMarcarTodos->isChecked());
    marca(j, 0);
    marca(j, 2);
    // Nothing marked, answer no: nothing printed, marks as they were.
    mensagens->responder(false);
    novasMensagens();
    teclaEm(j, Qt::Key_F6);
    EXPECT_EQ(novasMensagens(), QStringList{"Confirma impressão de todas as receitas?"});
    EXPECT_TRUE(impressas.isEmpty());
    for (const TLinhaGradeReceita& l : j->linhas()) EXPECT_EQ(l.Marcador, "");
    // One marked: only it, partial.
    marca(j, 1);
    u->btImprimirOft->click();
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas.last(), QStringList{"01/2"});
    for (const TLinhaGradeReceita& l : j->linhas()) EXPECT_EQ(l.Marcador, "") << "unmarked after printing";
    // Nothing marked, yes: all of them, newest first.
    mensagens->responder(true);
    u->btImprimirOft->click();
    ASSERT_EQ(impressas.size(), 2);
    EXPECT_EQ(impressas.last(), QStringList({"01/1", "01/2", "02/1"}));
    EXPECT_EQ(formas.size(), 2);
    EXPECT_TRUE(formas.last().first);
    EXPECT_FALSE(formas.last().second) << "no order: partial and fixed";
    // A saved total setting still rules.
    executar("update PARAIMPRECEITA set FORMAIMPRESSAO = '1'");
    marca(j, 2);
    novasMensagens();
    u->btImprimirOft->click();
    EXPECT_EQ(impressas.size(), 3);
    EXPECT_EQ(j->Operacao(), "");
  });
}

// The road from the customer register: "Recei&tas" opens this window, whose
// print settings ("Config.") and doctor search are reached from it.
TEST_F(JanelaReceitas, AbertaPeloCadastroDeClientes)
{
  cadastro();
  for (const char* sql : {"delete from PARACAD", "insert into PARACAD (CODCLIENTEEMP) values ('')",
                          "update PARACAD set DADOSOFTALMOLOGICOSCLI = 'S', GRAVARRECEITAS = 'P'",
                          teste::kSemGuardaParatlm, "delete from PARATLM", "insert into PARATLM (VALIDADECADASTRO) values (0)",
                          "delete from CAMPOSOBRIGATORIOS"})
    executar(sql);
  TParametrosBO::DestroyInstancia();
  PRegistraJanelasOptics();
  auto* clientes = abre<TFCadClie>([] { return FJanelaUnica<TFCadClie>(); });
  auto* botao = clientes->findChild<QPushButton*>("BtReceitas");
  ASSERT_TRUE(botao);
  ASSERT_TRUE(botao->isVisible());
  bt("BtCons")->click();
  auto* codigo = clientes->findChild<QLineEdit*>("CodCliente");
  codigo->setFocus();
  codigo->setText("2");
  tecla(Qt::Key_Return, "\r");
  ASSERT_TRUE(botao->isEnabled());
  QStringList vistos;
  bool parcialFixo = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* j = qobject_cast<TFormReceitas*>(d)) {
      j->show();
      processa();
      vistos << grade(j);
      j->PreparaImpressao = [&](TFormConfigImpressaoReceita& f) {
        parcialFixo = f.findChild<QRadioButton*>("RbParcial")->isChecked() && !f.findChild<QWidget*>("RgForma")->isEnabled();
        f.setImpressor([](TTipoImpressaoReceita, const TColReceitas&, bool) {});
      };
      // "Config." opens the print settings; "Cadastro de médico" follows
      // the tab, read-only here.
      j->interface()->BtConfigImp->click();
      EXPECT_FALSE(j->interface()->BtCadMedico->isEnabled());
      // Printing with the order number of the row: partial and fixed all the same.
      j->interface()->NroVenda->setText("000001");
      mensagens->responder(true);
      j->interface()->btImprimirOft->click();
      return int(QDialog::Rejected);
    }
    vistos << d->windowTitle();
    return int(QDialog::Rejected);
  });
  botao->click();
  EXPECT_EQ(vistos, QStringList({"|01/06/2024|DR. JOSE DA SILVA PEREIRA|JOAO PACIENTE",
                                 "|01/06/2024|DR. JOSE DA SILVA PEREIRA|JOAO PACIENTE", "Configuração de Impressão",
                                 "Configuração de Impressão"}));
  EXPECT_TRUE(parcialFixo);
}

// The near-degrees parameter: ADMIN and MESTRE only, checked at the write.
TEST_F(JanelaReceitas, ParametroSoParaAdminEMestre)
{
  cadastro();
  for (const char* usuario : {"ADMIN", "MESTRE", "JOAO"}) {
    UsuarioAtual = QString::fromLatin1(usuario);
    executar("update PARAFAT set RECEITACALCULAADICIONAL = 'N'");
    const bool mestre = UsuarioAtual != "JOAO";
    consulta("00000002", [&](TFormReceitas* j) {
      EXPECT_EQ(j->interface()->BtConfig->isEnabled(), mestre) << usuario;
      QString titulo;
      outros = [&](QDialog* d) {
        titulo = d->windowTitle();
        d->findChild<QCheckBox*>("CheckCalculaAdicional")->setChecked(true);
        d->findChild<QPushButton*>("btOkConfig")->click();
        return d->result();
      };
      novasMensagens();
      j->interface()->BtConfig->click();
      // The write refuses another user even when asked directly.
      if (!mestre) {
        EXPECT_FALSE(j->PGravaParametro(true));
      }
      EXPECT_EQ(titulo, mestre ? "Configuração de Receitas" : "") << usuario;
      EXPECT_EQ(novasMensagens(), mestre ? QStringList{"Parâmetro gravado com sucesso."} : QStringList()) << usuario;
    });
    EXPECT_EQ(valor("select RECEITACALCULAADICIONAL from PARAFAT").toString(), mestre ? "S" : "N") << usuario;
  }
}

// ------------------------------------------------------------ order context

namespace {

class ReceitasDoPedido : public JanelaReceitas {
protected:
  void SetUp() override
  {
    JanelaReceitas::SetUp();
    executar("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)");
    produto("000010", "LENTE A", 0, "01");
    produto("000020", "LENTE B", 0, "01");
    cliente("00000002", "JOAO PACIENTE");
    medico("00000001", "12345", "DR. JOSE");
    pedido("000005", "00000002");
    ctx.CodPedidoVenda = "000005";
    ctx.TipoPedidoVenda = "55";
    ctx.CodClienteVenda = "00000002";
    ctx.NomeClienteVenda = "JOAO PACIENTE";
    ctx.Produtos = {a(), b()};
    ctx.kbmProd = {{"000010", "LENTE A", "0000", "0000 | GRADE PADRÃO", 2, 2},
                   {"000020", "LENTE B", "0000", "0000 | GRADE PADRÃO", 1, 1}};
    ctx.KbmProdOriginal = ctx.kbmProd;
  }
  static QString a() { return TReceita::FTextoProduto("000010", "LENTE A", "0000", {}); }
  static QString b() { return TReceita::FTextoProduto("000020", "LENTE B", "0000", {}); }
  // Runs the window on the context; `acao` drives it and answers Ok or not.
  bool edita(const std::function<void(TFormReceitas*)>& acao)
  {
    TExecutorModal::setExecutor([acao, this](QDialog* d) {
      if (auto* j = qobject_cast<TFormReceitas*>(d)) {
        j->show();
        processa();
        acao(j);
        j->hide();
        return d->result();
      }
      return outros ? outros(d) : int(QDialog::Rejected);
    });
    TFormReceitas j;
    return j.PEditaReceitasPedido(conexao(), ctx);
  }
  // A new prescription with the lens texts (far right, far left, near
  // right, near left) recorded with "Gravar consulta"; the messages shown.
  QStringList inclui(TFormReceitas* j, const QStringList& lentes, bool bifocal = false)
  {
    const Ui::TFormReceitas* u = j->interface();
    novasMensagens();
    u->BtIncOft->click();
    u->DataPrevistaEntrega->setText("20/06/2024");
    u->DataReceita->setText("10/06/2024");
    u->DataProgLaboratorio->setText("19/06/2024");
    u->CodMedico->setText("1");
    u->cbBifocalMultifical->setChecked(bifocal);
    QComboBox* listas[] = {u->LOD_Produto, u->LOE_Produto, u->POD_Produto, u->POE_Produto};
    QLineEdit* esfericos[] = {u->LOD_Esferico, u->LOE_Esferico, u->POD_Esferico, u->POE_Esferico};
    for (int l = 0; l < lentes.size(); ++l) {
      listas[l]->setCurrentIndex(listas[l]->findText(lentes[l]));
      if (!lentes[l].isEmpty()) esfericos[l]->setText("+1,00");
    }
    u->btGravarOft->click();
    return novasMensagens();
  }
  static double livres(TFormReceitas* j, const char* codProd)
  {
    for (const TProdutoReceitaPedido& p : j->produtos())
      if (p.CodProd == codProd) return p.Quantidade;
    return -1;
  }
  TContextoReceitasPedido ctx;
};

} // namespace

TEST_F(ReceitasDoPedido, UnidadesDasLentesPorReceita)
{
  const bool ok = edita([&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    u->BtInc->click();
    EXPECT_EQ(u->StatusBar->text(), "Inclusão");
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."});
    EXPECT_EQ(inclui(j, {"", a()}), QStringList{"Receita incluída com sucesso."});
    EXPECT_EQ(livres(j, "000010"), 0);
    // A third one is refused and the edit stays open with its values.
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Todas as quantidades do produto " + a() + " já estão sendo usadas."});
    EXPECT_EQ(j->Operacao(), "I");
    EXPECT_EQ(u->LOD_Esferico->text(), "+1,00");
    u->BtCancelaOftal->click();
    EXPECT_EQ(j->lista().Count(), 2);
    EXPECT_EQ(j->lista().FReceita(0)->Codigo, "-1");
    EXPECT_EQ(j->lista().FReceita(1)->Codigo, "-2");
    EXPECT_EQ(j->lista().FReceita(0)->NumReceita, 1);
    EXPECT_EQ(j->lista().FReceita(1)->NumReceita, 2);
    // Altering the first: its far right changes from A to B: one unit each way.
    u->GridReceitas->setCurrentCell(0, 1);
    u->BtAltOft->click();
    EXPECT_EQ(j->Operacao(), "A");
    u->LOD_Produto->setCurrentIndex(u->LOD_Produto->findText(b()));
    novasMensagens();
    u->btGravarOft->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Receita alterada com sucesso."});
    EXPECT_EQ(livres(j, "000010"), 1);
    EXPECT_EQ(livres(j, "000020"), 0);
    // Altering again without changing products moves nothing.
    u->GridReceitas->setCurrentCell(0, 1);
    u->BtAltOft->click();
    u->btGravarOft->click();
    EXPECT_EQ(livres(j, "000010"), 1);
    EXPECT_EQ(livres(j, "000020"), 0);
    // Missing prescription for a sold unit: "&Ok" refused.
    novasMensagens();
    u->btOk->click();
    EXPECT_EQ(novasMensagens().value(0).left(60),
              QString("Não foram informadas todas as receitas para todas as quantidades\rdo produto: 000010").left(60));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."});
    u->btOk->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(ctx.ListaReceitas.Count(), 3);
  EXPECT_EQ(ctx.ListaReceitasExcluidas.Count(), 0);
  EXPECT_EQ(ctx.kbmProd.at(0).Quantidade, 0);
  EXPECT_EQ(ctx.kbmProd.at(1).Quantidade, 0);
  EXPECT_EQ(contagem("select count(*) from CAB_RECEITAOFTALMOLOGICA"), 0) << "nothing stored here";
}

TEST_F(ReceitasDoPedido, BifocalUsaDuasUnidadesEExclusaoDevolve)
{
  ctx.kbmProd[0].Quantidade = ctx.kbmProd[0].QtdeOriginal = 3;
  ctx.KbmProdOriginal = ctx.kbmProd;
  edita([&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    u->BtInc->click();
    EXPECT_EQ(inclui(j, {a(), a(), b()}, true).value(0),
              "Marcando a opção Bifocal/Multifocal é obrigatório o preenchimento do produto para Longe e para Perto do "
              "mesmo olho.");
    u->BtCancelaOftal->click();
    EXPECT_EQ(inclui(j, {a(), a(), a(), a()}, true), QStringList{"Receita incluída com sucesso."});
    EXPECT_EQ(livres(j, "000010"), 1) << "two units, one per eye";
    // Deleting it gives both back.
    mensagens->responder(true);
    u->GridReceitas->setCurrentCell(0, 1);
    u->BtExcOft->click();
    EXPECT_EQ(livres(j, "000010"), 3);
    EXPECT_EQ(j->lista().Count(), 0);
    // A cancelled prescription gives nothing back.
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."});
    EXPECT_EQ(livres(j, "000010"), 2);
    u->GridReceitas->setCurrentCell(0, 1);
    u->BtAltOft->click();
    u->ChkReceitaCancelada->setChecked(true);
    u->btGravarOft->click();
    mensagens->responder(true);
    u->BtExcOft->click();
    EXPECT_EQ(livres(j, "000010"), 2);
    u->BtSair->click();
  });
}

TEST_F(ReceitasDoPedido, OnzeNovasCodigosDistintosECancelarRestaura)
{
  ctx.kbmProd[0].Quantidade = ctx.kbmProd[0].QtdeOriginal = 20;
  ctx.KbmProdOriginal = ctx.kbmProd;
  // One stored prescription handed in, taking one unit of B.
  auto guardada = std::make_shared<TReceita>();
  guardada->Codigo = "7";
  guardada->CodEmpresa = "01";
  guardada->CodCliente = "00000002";
  guardada->CodStatusReceita = "01";
  for (TLado lado : TItensReceita::kLados) {
    TLenteReceita& l = guardada->Itens.lente(lado);
    for (double* g : {&l.Esferico, &l.Cilindrico, &l.Eixo, &l.Dp, &l.Ap, &l.Prisma, &l.BasePrisma, &l.Adicao})
      *g = kGrauNaoInformado;
  }
  guardada->Itens.LOD.Esferico = -2;
  guardada->Itens.LOD.CodProd = "000020";
  guardada->Itens.LOD.CodGrade = "0000";
  guardada->Itens.LOD.Produto = b();
  ctx.ListaReceitasOriginal.FAdiciona(guardada);
  ctx.kbmProd[1].Quantidade = 0;
  const auto antes = ctx.kbmProd;
  const bool ok = edita([&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    u->BtAlt->click();
    for (int k = 0; k < 11; ++k) ASSERT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."}) << k;
    QSet<QString> codigos;
    for (int k = 0; k < j->lista().Count(); ++k) codigos.insert(j->lista().FReceita(k)->Codigo);
    EXPECT_EQ(codigos.size(), 12);
    EXPECT_TRUE(codigos.contains("-11"));
    EXPECT_EQ(livres(j, "000010"), 9);
    // The stored one's far right from B to A: B's unit is free again.
    u->GridReceitas->setCurrentCell(0, 1);
    u->BtAltOft->click();
    u->LOD_Produto->setCurrentIndex(u->LOD_Produto->findText(a()));
    u->LOD_Esferico->setText("+1,00");
    u->DataPrevistaEntrega->setText("20/06/2024");
    u->DataReceita->setText("10/06/2024");
    u->CodMedico->setText("1");
    novasMensagens();
    u->btGravarOft->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Receita alterada com sucesso."});
    EXPECT_EQ(livres(j, "000020"), 1);
    // "&Cancelar": the handed-in list and its counts again.
    u->btCancelar->click();
    EXPECT_EQ(j->lista().Count(), 1);
    EXPECT_EQ(j->lista().FReceita(0)->Itens.LOD.Produto, b());
    EXPECT_EQ(livres(j, "000010"), 20);
    EXPECT_EQ(livres(j, "000020"), 0);
    u->BtSair->click();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(guardada->Itens.LOD.Produto, b()) << "the caller's prescription untouched";
  EXPECT_EQ(ctx.kbmProd.at(0).Quantidade, antes.at(0).Quantidade);
}

TEST_F(ReceitasDoPedido, OkListaProdutosSemReceitaEExcluirTodas)
{
  const bool ok = edita([&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    u->BtInc->click();
    EXPECT_EQ(inclui(j, {b()}), QStringList{"Receita incluída com sucesso."});
    novasMensagens();
    u->btOk->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Informe receita para o(s) seguinte(s) produto(s):\r" + a() + "\r"});
    // Deleting all: refused on an invoiced order, else everything back.
    mensagens->responder(true);
    u->BtExc->click();
    EXPECT_EQ(j->lista().Count(), 0);
    EXPECT_EQ(livres(j, "000020"), 1);
    EXPECT_TRUE(u->BtInc->isVisible());
    EXPECT_FALSE(u->btOk->isEnabled());
    u->BtSair->click();
  });
  EXPECT_FALSE(ok);
  ctx.PedidoAberto = true;
  ctx.Faturado = "S";
  edita([&](TFormReceitas* j) {
    j->interface()->BtInc->click();
    inclui(j, {b()});
    novasMensagens();
    j->interface()->BtExc->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Pedido já faturado. Não é possível excluir receitas."});
    EXPECT_EQ(j->lista().Count(), 1);
    j->interface()->BtSair->click();
  });
}

// Fields left with Enter while including: each check's message, focus and
// what it leaves; the near row from the addition; the doctor search.
TEST_F(ReceitasDoPedido, CamposDeixadosComEnter)
{
  medico("00000002", "555", "DRA. BEATRIZ");
  executar("update PARAFAT set RECEITACALCULAADICIONAL = 'S'");
  QStringList pesquisas;
  edita([&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    u->BtInc->click();
    // The expected delivery is checked on leaving it before any prescription is edited.
    novasMensagens();
    saiCom(u->DataPrevistaEntrega, "32/13/2024");
    EXPECT_EQ(novasMensagens(), QStringList{"Data prevista para entrega inválida!  "});
    EXPECT_TRUE(TValidaReceita::FDataEmBranco(u->DataPrevistaEntrega->text()));
    EXPECT_EQ(foco(), u->DataPrevistaEntrega);
    u->BtIncOft->click();
    EXPECT_EQ(j->Operacao(), "I");
    EXPECT_EQ(u->CodCliente->text(), "00000002");
    EXPECT_EQ(u->MostraCliente->text(), "JOAO PACIENTE");
    // A code changed by typing no longer names the customer; leaving it with
    // Enter reads it again.
    u->CodCliente->setFocus();
    u->CodCliente->selectAll();
    digita("2");
    EXPECT_EQ(u->MostraCliente->text(), "");
    saiCom(u->CodCliente, "2");
    EXPECT_EQ(u->CodCliente->text(), "00000002");
    EXPECT_EQ(u->MostraCliente->text(), "JOAO PACIENTE");
    // Entering a blank scheduled laboratory date proposes the day before the
    // expected delivery.
    u->DataPrevistaEntrega->setText("20/06/2024");
    u->DataProgLaboratorio->clear();
    u->DataProgLaboratorio->setFocus();
    EXPECT_EQ(u->DataProgLaboratorio->text(), "19/06/2024");
    u->PageControl->setCurrentWidget(u->TabSheetGraus);
    processa();
    const struct {
      QLineEdit* campo;
      const char* digitado;
      const char* mensagem;
      const char* fica;
    } casos[] = {
      {u->LOD_Esferico, "+1,5", "", "+1,50"},
      {u->LOD_Esferico, "1,,5", "Valor inválido para dados da receita!", ""},
      {u->LOD_Esferico, "1-", "Valor inválido para dados da receita!", ""},
      {u->LOE_Dp, "1-", "Valor inválido para dados da receita!", "1-"},
      {u->LOE_Dp, "-1", "O campo DP deve ser maior que zero.", "-1"},
      {u->POD_Eixo, "0", "", "0"},
    };
    for (const auto& c : casos) {
      novasMensagens();
      c.campo->setFocus();
      c.campo->setText(QString::fromUtf8(c.digitado));
      tecla(Qt::Key_Return, "\r");
      const QString m = QString::fromUtf8(c.mensagem);
      EXPECT_EQ(novasMensagens(), m.isEmpty() ? QStringList() : QStringList{m}) << c.digitado;
      EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.fica)) << c.digitado;
      EXPECT_EQ(foco() == c.campo, !m.isEmpty()) << c.digitado;
    }
    // Typed in upper case.
    u->PageControl->setCurrentWidget(u->TabSheetConsulta);
    u->Tratamento->setFocus();
    digita("anti");
    EXPECT_EQ(u->Tratamento->text(), "ANTI");
    // The near spherical from the far one and the addition (parameter on).
    u->PageControl->setCurrentWidget(u->TabSheetGraus);
    u->LOD_Esferico->setText("+1,25");
    u->LOD_Cilindrico->setText("-0,50");
    saiCom(u->LOD_Adicao, "2");
    EXPECT_EQ(u->LOD_Adicao->text(), "+2,00");
    EXPECT_EQ(u->POD_Esferico->text(), "+3,25");
    EXPECT_EQ(u->POD_Cilindrico->text(), "-0,50");
    // A blank doctor left with Enter opens the search; its choice is named.
    u->PageControl->setCurrentWidget(u->TabSheetConsulta);
    outros = [&](QDialog* d) {
      pesquisas << d->windowTitle();
      d->show();
      auto* nome = d->findChild<QLineEdit*>("EdNome");
      QTest::keyClicks(nome, "DRA");
      QTest::keyClick(nome, Qt::Key_Return);
      teste::clica(d, "BtOk");
      return d->result();
    };
    saiCom(u->CodMedico, "");
    EXPECT_EQ(u->CodMedico->text(), "00000002");
    EXPECT_EQ(u->MostraMedico->text(), "DRA. BEATRIZ");
    // The search closed, the prescription window is the active one again.
    QApplication::setActiveWindow(u->CodMedico->window());
    processa();
    u->CodMedico->setFocus();
    u->CodMedico->selectAll();
    digita("9");
    EXPECT_EQ(u->MostraMedico->text(), "");
    saiCom(u->CodMedico, "99");
    EXPECT_EQ(u->CodMedico->text(), "");
    EXPECT_EQ(ultimaMensagem(), "Médico não cadastrado.");
    u->BtCancelaOftal->click();
    EXPECT_EQ(j->Operacao(), "");
    u->BtSair->click();
  });
  EXPECT_EQ(pesquisas, QStringList{"Pesquisa Médicos"});
}

// Any statement of a recording that fails: "Erro ao confirmar receita." with
// its cause, the edit open, no prescription and no unit moved.
TEST_F(ReceitasDoPedido, FalhaAoGravarNaoMoveUnidades)
{
  edita([&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    u->BtInc->click();
    // The first number of the branch creates its generator: counted after it.
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."});
    mensagens->responder(true);
    u->BtExcOft->click();
    u->BtIncOft->click();
    TInjecaoFalhas::armar(0, conexao());
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."});
    // The statements up to the new number; the reads after it only show the row.
    int comandos = 0;
    const QStringList textos = TInjecaoFalhas::textos();
    TInjecaoFalhas::desarmar();
    while (comandos < textos.size() && !textos.at(comandos++).contains("GEN_RECEITA")) {}
    ASSERT_GT(comandos, 3);
    mensagens->responder(true);
    u->BtExcOft->click();
    ASSERT_EQ(j->lista().Count(), 0);
    ASSERT_EQ(livres(j, "000010"), 2);
    for (int n = 1; n <= comandos; ++n) {
      u->BtIncOft->click();
      novasMensagens();
      TInjecaoFalhas::armar(n, conexao());
      QStringList m = inclui(j, {a()});
      TInjecaoFalhas::desarmar();
      ASSERT_EQ(m.size(), 1) << n;
      if (n == comandos && m.at(0) == "Receita incluída com sucesso.") {
        // A failed generator read is taken for a missing generator and retried.
        EXPECT_EQ(livres(j, "000010"), 1);
        mensagens->responder(true);
        u->BtExcOft->click();
        continue;
      }
      EXPECT_TRUE(m.at(0).startsWith("Erro ao confirmar receita.")) << n << m.at(0).toStdString();
      EXPECT_EQ(j->Operacao(), "I") << n;
      EXPECT_EQ(j->lista().Count(), 0) << n;
      EXPECT_EQ(j->linhas().size(), 0) << n;
      EXPECT_EQ(livres(j, "000010"), 2) << n;
      u->BtCancelaOftal->click();
    }
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."});
    EXPECT_EQ(livres(j, "000010"), 1);
    u->BtSair->click();
  });
}

// Printing an order's prescriptions: an order not yet stored is refused; a
// stored one without its row read leaves the choice partial and open.
TEST_F(ReceitasDoPedido, ImpressaoDoPedido)
{
  executar("insert into PARAIMPRECEITA (SALVAPADRAO, FORMAIMPRESSAO, NUMEROCOPIAS, OPCAOIMPRESSAO) values ('S', '0', '0', '0')");
  for (const char* pedido : {"-1", "000005"}) {
    ctx.CodPedidoVenda = QString::fromLatin1(pedido);
    QList<bool> formaAberta;
    edita([&](TFormReceitas* j) {
      j->PreparaImpressao = [&](TFormConfigImpressaoReceita& f) {
        formaAberta << (f.findChild<QRadioButton*>("RbParcial")->isChecked() && f.findChild<QWidget*>("RgForma")->isEnabled());
        f.setImpressor([](TTipoImpressaoReceita, const TColReceitas&, bool) {});
      };
      j->interface()->BtInc->click();
      inclui(j, {b()});
      novasMensagens();
      mensagens->responder(true);
      teclaEm(j, Qt::Key_F6);
      const QString esperada = ctx.CodPedidoVenda == "-1"
                                 ? QStringLiteral("Para imprimir esta receita você deve primeiro, gravar o PDV.")
                                 : QStringLiteral("Confirma impressão de todas as receitas?");
      EXPECT_EQ(novasMensagens(), QStringList{esperada});
      j->interface()->BtSair->click();
    });
    EXPECT_EQ(formaAberta, ctx.CodPedidoVenda == "-1" ? QList<bool>() : QList<bool>{true}) << pedido;
  }
}

// The keyboard between the fields while a prescription is edited: the focus
// when a tab is shown, backwards from "Gravar consulta", the last balance-lens
// box, keys inside a dropped-down product list and the status left with Tab.
TEST_F(ReceitasDoPedido, TeclasEntreCamposEAbas)
{
  executar("update STATUSRECEITA set DESABILITADO = 1 where CODIGO = '05'");
  edita([&](TFormReceitas* j) {
    const Ui::TFormReceitas* u = j->interface();
    u->BtInc->click();
    EXPECT_EQ(inclui(j, {a()}), QStringList{"Receita incluída com sucesso."});
    u->BtIncOft->click();
    processa();
    // Showing a tab focuses its first field; "Graus" closes the status list.
    u->MostraStatusReceita->setFocus();
    u->MostraStatusReceita->showPopup();
    processa();
    u->PageControl->setCurrentWidget(u->TabSheetGraus);
    processa();
    EXPECT_EQ(foco(), u->LOD_Produto);
    EXPECT_FALSE(u->MostraStatusReceita->view()->isVisible());
    u->PageControl->setCurrentWidget(u->TabSheetConsulta);
    processa();
    EXPECT_EQ(foco(), u->DataReceita);
    // Leaving "Aguardando Receita" with Enter, or "Observação" while the box
    // cannot take the focus, goes on to "Graus".
    u->ChkAguardandoReceita->setFocus();
    tecla(Qt::Key_Return, "\r");
    processa();
    EXPECT_EQ(u->PageControl->currentWidget(), u->TabSheetGraus);
    EXPECT_EQ(foco(), u->LOD_Produto);
    u->ChkAguardandoReceita->setEnabled(false);
    for (int saida : {int(Qt::Key_Return), int(Qt::Key_Tab)}) {
      u->PageControl->setCurrentWidget(u->TabSheetConsulta);
      saiCom(u->Observacao, "OBS", saida);
      EXPECT_EQ(u->PageControl->currentWidget(), u->TabSheetGraus) << saida;
      EXPECT_EQ(foco(), u->LOD_Produto) << saida;
    }
    u->ChkAguardandoReceita->setEnabled(true);
    // Backwards from "Gravar consulta": the last field of the tab shown.
    for (int volta : {int(Qt::Key_Up), int(Qt::Key_Backtab)}) {
      u->PageControl->setCurrentWidget(u->TabSheetGraus);
      u->btGravarOft->setFocus();
      tecla(volta);
      EXPECT_EQ(foco(), u->POE_LenteEquilibrio) << volta;
      u->PageControl->setCurrentWidget(u->TabSheetConsulta);
      u->btGravarOft->setFocus();
      tecla(volta);
      EXPECT_EQ(foco(), u->ChkAguardandoReceita) << volta;
    }
    // The near-left balance lens leads to "Gravar consulta" once its row
    // passes; the other rows go to the next field.
    u->PageControl->setCurrentWidget(u->TabSheetGraus);
    novasMensagens();
    u->POE_LenteEquilibrio->setFocus();
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(foco(), u->btGravarOft);
    u->POE_LenteEquilibrio->setChecked(true);
    u->POE_LenteEquilibrio->setFocus();
    tecla(Qt::Key_Return, "\r");
    EXPECT_TRUE(novasMensagens().value(0).startsWith("Informe um produto para a lente de equilíbrio do "));
    EXPECT_EQ(foco(), u->POE_Produto);
    u->POE_LenteEquilibrio->setChecked(false);
    u->LOE_LenteEquilibrio->setFocus();
    tecla(Qt::Key_Return, "\r");
    EXPECT_NE(foco(), u->btGravarOft);
    EXPECT_NE(foco(), u->LOE_LenteEquilibrio);
    // A dropped-down product list: Tab closes it and moves as Enter would,
    // Shift+Tab (and Up on an empty list) back as Up would; Up on a list
    // with a text moves within it.
    u->LOD_Produto->setCurrentIndex(u->LOD_Produto->findText(a()));
    u->LOD_Produto->setFocus();
    tecla(Qt::Key_Return, "\r");
    QWidget* seguinte = foco();
    u->LOD_Produto->setFocus();
    tecla(Qt::Key_Up);
    QWidget* anterior = foco();
    ASSERT_NE(seguinte, u->LOD_Produto);
    ASSERT_NE(anterior, u->LOD_Produto);
    const struct {
      int tecla;
      Qt::KeyboardModifiers modificador;
      bool comTexto;
      QWidget* destino;
      bool aberta;
    } casos[] = {
      {Qt::Key_Tab, Qt::NoModifier, true, seguinte, false},    {Qt::Key_Backtab, Qt::ShiftModifier, true, anterior, false},
      {Qt::Key_Tab, Qt::NoModifier, false, seguinte, false},   {Qt::Key_Up, Qt::NoModifier, false, anterior, false},
      {Qt::Key_Up, Qt::NoModifier, true, u->LOD_Produto, true},
    };
    for (const auto& c : casos) {
      u->LOD_Produto->setCurrentIndex(c.comTexto ? u->LOD_Produto->findText(a()) : -1);
      u->LOD_Produto->setFocus();
      u->LOD_Produto->showPopup();
      processa();
      ASSERT_TRUE(u->LOD_Produto->view()->isVisible());
      QKeyEvent press(QEvent::KeyPress, c.tecla, c.modificador);
      QApplication::sendEvent(u->LOD_Produto->view(), &press);
      processa();
      EXPECT_EQ(u->LOD_Produto->view()->isVisible(), c.aberta) << c.tecla << c.comTexto;
      if (!c.aberta) EXPECT_EQ(foco(), c.destino) << c.tecla << c.comTexto;
      u->LOD_Produto->hidePopup();
    }
    // The status left with any key runs its checks: "Entregue" is refused
    // while awaiting the prescription; "Serviço pronto" opens the exit date.
    u->PageControl->setCurrentWidget(u->TabSheetConsulta);
    for (int saida : {int(Qt::Key_Tab), int(Qt::Key_Backtab), int(Qt::Key_Up)}) {
      u->ChkAguardandoReceita->setChecked(true);
      u->MostraStatusReceita->setCurrentIndex(u->MostraStatusReceita->findData("04"));
      u->MostraStatusReceita->setFocus();
      novasMensagens();
      tecla(saida);
      EXPECT_EQ(novasMensagens(), QStringList{"O status da receita não pode ser alterado para \"Entregue\" pois a mesma "
                                              "está \"Aguardando Receita\"."})
        << saida;
      EXPECT_EQ(u->MostraStatusReceita->currentData().toString(), "01") << saida;
      u->ChkAguardandoReceita->setChecked(false);
      u->MostraStatusReceita->setCurrentIndex(u->MostraStatusReceita->findData("03"));
      u->DataSaidaLab->clear();
      u->MostraStatusReceita->setFocus();
      tecla(saida);
      EXPECT_TRUE(u->DataSaidaLab->isEnabled()) << saida;
      EXPECT_EQ(u->DataSaidaLab->text(), "15/06/2024") << saida;
      EXPECT_EQ(foco(), u->DataSaidaLab) << saida;
    }
    // Reached with Enter while empty, the status lookup opens on the first
    // status; Enter in its list takes it.
    QComboBox* status = u->MostraStatusReceita;
    status->setCurrentIndex(status->findData("01"));
    status->setFocus();
    tecla(Qt::Key_Up);
    QWidget* antes = foco();
    ASSERT_NE(antes, status);
    status->setFocus();
    tecla(Qt::Key_Delete);
    EXPECT_EQ(status->currentData().toString(), "");
    antes->setFocus();
    tecla(Qt::Key_Return, "\r");
    processa();
    ASSERT_TRUE(status->view()->isVisible());
    EXPECT_EQ(status->view()->currentIndex().row(), status->findData("01"));
    EXPECT_EQ(status->currentData().toString(), "");
    QTest::keyClick(status->view(), Qt::Key_Return);
    processa();
    EXPECT_EQ(status->currentData().toString(), "01");
    // A disabled status picked from the list is refused at once, the list open again.
    status->setFocus();
    status->showPopup();
    processa();
    status->view()->setCurrentIndex(status->model()->index(status->findData("05"), 0));
    novasMensagens();
    QTest::keyClick(status->view(), Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{"Status da receita desabilitado. Favor escolher outro status."});
    EXPECT_TRUE(status->view()->isVisible());
    status->hidePopup();
    // An empty product list drops down at the first Enter and is left at the
    // next; dropped down on a row with degrees and no product it offers the
    // first product.
    u->PageControl->setCurrentWidget(u->TabSheetGraus);
    processa();
    u->LOE_Produto->setCurrentIndex(0);
    u->LOE_Produto->setFocus();
    teclaEm(u->LOE_Produto, Qt::Key_Return, "\r");
    processa();
    EXPECT_TRUE(u->LOE_Produto->view()->isVisible());
    EXPECT_EQ(u->LOE_Produto->currentText(), "");
    u->LOE_Produto->hidePopup();
    processa();
    teclaEm(u->LOE_Produto, Qt::Key_Return, "\r");
    processa();
    EXPECT_FALSE(u->LOE_Produto->view()->isVisible());
    EXPECT_NE(foco(), u->LOE_Produto);
    u->POD_Produto->setCurrentIndex(0);
    u->POD_Esferico->setText("+1,00");
    u->POD_Produto->setFocus();
    teclaEm(u->POD_Produto, Qt::Key_Return, "\r");
    processa();
    EXPECT_TRUE(u->POD_Produto->view()->isVisible());
    EXPECT_EQ(u->POD_Produto->currentText(), a());
    u->POD_Produto->hidePopup();
    u->BtCancelaOftal->click();
    u->BtSair->click();
  });
}

// "Cadastro de cliente" and "Cadastro de médico" open their registers while
// the prescription tab is open for typing.
TEST_F(ReceitasDoPedido, CadastrosPelosBotoesDaAbaEmEdicao)
{
  edita([&](TFormReceitas* j) {
    janela = j;
    teste::clica(j, "BtInc");
    processa();
    teclaEm(j, Qt::Key_F2);
    processa();
    ASSERT_TRUE(teste::podeClicar(j->interface()->BtCadMedico));
    teste::clica(j->interface()->BtCadMedico);
    processa();
    auto* medicos = FJanelaUnica<TFormMedicos>();
    EXPECT_TRUE(medicos->isVisible());
    medicos->close();
    processa();
    EXPECT_TRUE(teste::podeClicar(j->interface()->BtCadCliente));
    teste::clica(j, "BtCancelaOftal");
    processa();
    EXPECT_FALSE(j->interface()->BtCadMedico->isEnabled());
    teste::clica(j, "btCancelar");
    processa();
    teste::clica(j, "BtSair");
  });
}

// The buttons and fields of the window in each state of an order's
// prescriptions, reached through the buttons and keys a user presses: starting
// the edit, including (F2), recording (Alt+O), altering (F3) and abandoning it
// with Esc, a grid click or a key in the grid, deleting one (F4) and all, and
// "&Cancelar".
TEST_F(ReceitasDoPedido, EstadosDosBotoesECamposPorModoPeloUsuario)
{
  const QStringList botoes = {"BtInc",     "BtAlt",         "BtExc",          "btOk",    "btCancelar",
                              "BtSair",    "BtIncOft",      "BtAltOft",       "BtExcOft", "btGravarOft",
                              "btImprimirOft", "BtCancelaOftal", "BtConfig",  "BtConfigImp", "BtCadCliente",
                              "BtCadMedico"};
  const QStringList campos = {"DataPrevistaEntrega", "DataReceita", "DataProgLaboratorio", "NumReceita",
                              "MostraCliente",       "CodMedico",   "LOD_Esferico",        "LOD_Produto"};
  edita([&](TFormReceitas* j) {
    janela = j;
    const Ui::TFormReceitas* u = j->interface();
    const auto grava = [&] {
      u->DataPrevistaEntrega->setText("20/06/2024");
      u->DataReceita->setText("10/06/2024");
      u->DataProgLaboratorio->setText("19/06/2024");
      u->CodMedico->setText("00000001");
      u->LOD_Produto->setCurrentIndex(u->LOD_Produto->findText(a()));
      u->LOD_Esferico->setText("+1,00");
    };
    const auto comAlt = [&] {
      u->DataReceita->setFocus();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier);
      QApplication::sendEvent(u->DataReceita, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_O, Qt::AltModifier);
      QApplication::sendEvent(u->DataReceita, &release);
      processa();
    };
    const struct {
      const char* passo;
      std::function<void()> gesto;
      QStringList botoes, campos;
      QString status;
    } passos[] = {
      {"aberta", [] {}, {"BtInc", "BtSair", "BtConfig", "BtConfigImp"}, {}, ""},
      {"&Inclusão", [&] { teste::clica(j, "BtInc"); },
       {"btOk", "btCancelar", "BtSair", "BtIncOft", "BtConfigImp"}, {"DataPrevistaEntrega"}, "Inclusão"},
      {"F2", [&] { teclaEm(j, Qt::Key_F2); },
       {"BtSair", "btGravarOft", "BtCancelaOftal", "BtConfigImp", "BtCadCliente", "BtCadMedico"},
       {"DataPrevistaEntrega", "DataReceita", "DataProgLaboratorio", "CodMedico", "LOD_Esferico", "LOD_Produto"}, "Inclusão"},
      {"Alt+O", [&] { grava(); comAlt(); },
       {"BtExc", "btOk", "btCancelar", "BtSair", "BtIncOft", "BtAltOft", "BtExcOft", "btImprimirOft", "BtConfigImp"},
       {"DataPrevistaEntrega"}, "Inclusão"},
      {"F3", [&] { teclaEm(j, Qt::Key_F3); },
       {"BtSair", "btGravarOft", "BtCancelaOftal", "BtConfigImp", "BtCadCliente", "BtCadMedico"},
       {"DataPrevistaEntrega", "DataReceita", "CodMedico", "LOD_Esferico", "LOD_Produto"}, "Inclusão"},
      {"clique na grade", [&] { teste::clicaCelula(u->GridReceitas, 0, 1); },
       {"BtExc", "btOk", "btCancelar", "BtSair", "BtIncOft", "BtAltOft", "BtExcOft", "btImprimirOft", "BtConfigImp"},
       {"DataPrevistaEntrega"}, "Inclusão"},
      {"F3 de novo", [&] { teclaEm(j, Qt::Key_F3); },
       {"BtSair", "btGravarOft", "BtCancelaOftal", "BtConfigImp", "BtCadCliente", "BtCadMedico"},
       {"DataPrevistaEntrega", "DataReceita", "CodMedico", "LOD_Esferico", "LOD_Produto"}, "Inclusão"},
      {"tecla na grade", [&] { teclaEm(u->GridReceitas, Qt::Key_Down); },
       {"BtExc", "btOk", "btCancelar", "BtSair", "BtIncOft", "BtAltOft", "BtExcOft", "btImprimirOft", "BtConfigImp"},
       {"DataPrevistaEntrega"}, "Inclusão"},
      {"F3 e Esc", [&] { teclaEm(j, Qt::Key_F3); teclaEm(u->DataReceita, Qt::Key_Escape); },
       {"BtExc", "btOk", "btCancelar", "BtSair", "BtIncOft", "BtAltOft", "BtExcOft", "btImprimirOft", "BtConfigImp"},
       {"DataPrevistaEntrega"}, "Inclusão"},
      {"F4 sim", [&] { mensagens->responder(true); teclaEm(j, Qt::Key_F4); },
       {"BtExc", "btOk", "btCancelar", "BtSair", "BtIncOft", "BtAltOft", "BtConfigImp"}, {"DataPrevistaEntrega"}, "Inclusão"},
      {"F2 e Alt+O", [&] { teclaEm(j, Qt::Key_F2); grava(); comAlt(); },
       {"BtExc", "btOk", "btCancelar", "BtSair", "BtIncOft", "BtAltOft", "BtExcOft", "btImprimirOft", "BtConfigImp"},
       {"DataPrevistaEntrega"}, "Inclusão"},
      {"&Exclusão sim", [&] { mensagens->responder(true); teste::clica(j, "BtExc"); },
       {"BtInc", "BtSair", "BtIncOft", "BtConfigImp"}, {"DataPrevistaEntrega"}, "Exclusão"},
      {"&Inclusão outra vez", [&] { teste::clica(j, "BtInc"); },
       {"btOk", "btCancelar", "BtSair", "BtIncOft", "BtConfigImp"}, {"DataPrevistaEntrega"}, "Inclusão"},
      {"&Cancelar", [&] { teste::clica(j, "btCancelar"); }, {"BtInc", "BtSair", "BtConfig", "BtConfigImp"}, {}, ""},
    };
    for (const auto& p : passos) {
      p.gesto();
      processa();
      EXPECT_EQ(habilitados(botoes), p.botoes) << p.passo;
      QStringList abertos;
      for (const QString& n : campos)
        if (j->findChild<QWidget*>(n)->isEnabled()) abertos << n;
      EXPECT_EQ(abertos, p.campos) << p.passo;
      EXPECT_EQ(u->StatusBar->text(), p.status) << p.passo;
    }
    teste::clica(j, "BtSair");
  });
}
