// The payables-and-cheques report: open payables and unposted post-dated
// cheques by due date, with subtotals per date or once at the end, the
// grand total; an empty selection; refusals with their texts; the menu key.
#include "UApoioCoAPAna.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UApoioPagar.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/queries/UFRelPagarCh.h"
#include "payables/queries/URelPagarCh.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

class RzRelPagarCh : public CaTesteConsulta {
protected:
  void SetUp() override
  {
    CaTesteConsulta::SetUp();
    m_opcaoAntes = OpcaoImpressao;
    TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 3, 10), QTime(9, 30, 0)); });
    TExecutorModal::setExecutor([this](QDialog* d) {
      if (QLatin1String(d->metaObject()->className()) != QLatin1String("TTelaImp")) return int(QDialog::Accepted);
      ++m_dialogos;
      OpcaoImpressao = m_opcao;
      return int(QDialog::Accepted);
    });
    for (const char* sql : {
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('001', 'SIMPLES')",
           // Cheques: not posted (empty and "N") listed, the posted one left out.
           "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, DT_EMISSAO, DT_ENTRADA, "
           "VLRCHEQUE, LANCADO, CODMOEDA, HISTORICO) VALUES ('01', '0001', '00001', '123', '9001', '000001', "
           "'2024-02-15', '2024-04-07', 55.5, NULL, '01', 'ALUGUEL')",
           "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, DT_EMISSAO, DT_ENTRADA, "
           "VLRCHEQUE, LANCADO, CODMOEDA, HISTORICO) VALUES ('01', '0001', '00001', '123', '9002', '000002', "
           "'2024-02-15', '2024-04-07', 100, 'N', '01', 'FRETE')",
           "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, DT_EMISSAO, DT_ENTRADA, "
           "VLRCHEQUE, LANCADO, CODMOEDA, HISTORICO) VALUES ('01', '0001', '00001', '123', '9003', '000002', "
           "'2024-02-15', '2024-04-07', 999, 'S', '01', 'LANCADO')",
         })
      executar(QString::fromUtf8(sql));
    // 1.000,00 - 300,00 + 10,00 still to pay; a protested one without bank
    // (an empty bank column); a settled one, left out.
    documento("01", "DP", "X100", "000001", "2024-04-05", "01", 1000, 300, 0, 10, "3", "N", "COMPRA");
    documento("02", "NF", "X200", "000002", "2024-04-05", "01", 200, 0, 0, 0, "5", "N", "SERVICO");
    documento("01", "DP", "X300", "000002", "2024-04-05", "01", 90, 90, 0, 0, "2", "N", "PAGO");
    executar("UPDATE DOCUPAG SET DT_EMISSAO = '2024-02-01', CODBCOPGTO = '0001', CODCART = '001' WHERE CODDOCTO = 'X100'");
    executar("UPDATE DOCUPAG SET DT_EMISSAO = '2024-02-10' WHERE CODDOCTO IN ('X200', 'X300')");
  }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    TPrintFast::setRelogio({});
    OpcaoImpressao = m_opcaoAntes;
    CaTesteConsulta::TearDown();
  }
  TFRelPagarCh* w()
  {
    if (!janela) {
      abre<TFRelPagarCh>([] { return new TFRelPagarCh(); });
      w()->motor()->ForcarGuardarConteudo = true;
    }
    return static_cast<TFRelPagarCh*>(janela.data());
  }
  // The lines after the page header's closing rule, trailing blanks dropped.
  QStringList corpo()
  {
    const QStringList& t = w()->motor()->ConteudoGuardado();
    qsizetype i = 0;
    while (i < t.size() && !t.at(i).startsWith(QStringLiteral("VENCIMENTO"))) ++i;
    QStringList r;
    for (qsizetype j = i + 2; j < t.size(); ++j) r << QString(t.at(j)).remove(QRegularExpression(QStringLiteral("\\s+$")));
    while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
  }
  int m_dialogos = 0;
  QString m_opcao = QStringLiteral("V");

private:
  QString m_opcaoAntes;
};

TEST_F(RzRelPagarCh, ImprimeNosDoisModos)
{
  const QString igual(159, '=');
  // Date 0, amount ending at 24, supplier 27, type 54, document 57, issue
  // 69, bank 80, history 110.
  const QString p1 = "         710,00  000001 ALFA LTDA           DP X100        01/02/2024 BANCO UM-SIMPLES              COMPRA";
  const QString p2 = "         200,00  000002 BETA SA             NF X200        10/02/2024                               SERVICO";
  const QString c1 = "          55,50  000001 ALFA LTDA           CH 9001        15/02/2024 BANCO UM-123                  ALUGUEL";
  const QString c2 = "         100,00  000002 BETA SA             CH 9002        15/02/2024 BANCO UM-123                  FRETE";
  // Typed without an issue date (the issue period is left empty): listed.
  const QString p0 = "          40,00  000003                     DP D5                                                   SEM NOME";
  const QString semData(10, ' ');
  const struct {
    const char* caso;
    bool totalizar;
    const char* dataIni;
    QStringList esperado;
  } casos[] = {
    {"sem subtotal por data", false, "01/04/2024",
     {"02/04/2024" + p0, "05/04/2024" + p1, "05/04/2024" + p2, "07/04/2024" + c1, "07/04/2024" + c2,
      "Sub Total:       1.105,50", "", igual, "   Total Geral:    1.105,50", igual}},
    {"subtotal por data", true, "01/04/2024",
     {"02/04/2024" + p0, "Sub Total:          40,00", "", "05/04/2024" + p1, semData + p2, "Sub Total:         910,00",
      "", "07/04/2024" + c1, semData + c2, "Sub Total:         155,50", "", igual, "   Total Geral:    1.105,50", igual}},
    // Header, rules and a zero total; no subtotal.
    {"nada selecionado", true, "01/01/2030", {igual, "   Total Geral:        0,00", igual}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    m_dialogos = 0;
    w()->CkTotal->setChecked(c.totalizar);
    w()->DataIni->setText(QString::fromLatin1(c.dataIni));
    teste::clica(w()->BtImp);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(m_dialogos, 1);
    EXPECT_EQ(corpo(), c.esperado);
    const QString todo = w()->motor()->ConteudoGuardado().join('\n');
    EXPECT_TRUE(todo.contains("RELATORIO DE CONTAS A PAGAR / CHEQUES"));
    EXPECT_TRUE(todo.contains(QStringLiteral("Período do Vencimento: ") + c.dataIni + " a 01/01/2999"));
    // The filters are cleared after printing.
    EXPECT_TRUE(w()->CodEmpresa1->text().isEmpty());
    EXPECT_FALSE(w()->CkTotal->isChecked());
    EXPECT_TRUE(QString(w()->DataIni->text()).remove('/').trimmed().isEmpty());
    janela->close();
    processa();
  }
}

TEST_F(RzRelPagarCh, FornecedorEEmissaoFiltramAsDuasPartes)
{
  const TFiltroRelPagarCh f{"00", "99", "000002", QDate(1901, 1, 1), QDate(2999, 1, 1), QDate(2024, 2, 10),
                            QDate(2024, 2, 15)};
  QStringList r;
  for (const TLinhaRelPagarCh& l : FLinhasRelPagarCh(TConexoesPrograma::get()->DbOrvalis(), f))
    r << QStringList{l.CodEmpresa, l.TipoDocto, l.CodDocto, QString::number(l.Valor, 'f', 2)}.join('|');
  EXPECT_EQ(r, (QStringList{"02|NF|X200|200.00", "01|CH|9002|100.00"}));
  const QString sql = FSqlRelPagarCh(TFiltroRelPagarCh{"00", "99", "X'--"});
  EXPECT_FALSE(sql.contains("X'--"));
  EXPECT_EQ(sql.count(":PCodFornec"), 2);
}

// A payable or cheque typed without an issue date is still to be paid: with
// the issue period left empty (01/01/1901 to 01/01/2999) it is listed in its
// due-date place with an empty issue column; a given issue period leaves it out.
TEST_F(RzRelPagarCh, SemDataDeEmissaoEntraComOPeriodoDeEmissaoVazio)
{
  documento("01", "DP", "X400", "000001", "2024-04-06", "01", 40, 0, 0, 0, "1", "N", "SEM EMISSAO");
  executar("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, DT_EMISSAO, DT_ENTRADA, "
           "VLRCHEQUE, LANCADO, CODMOEDA, HISTORICO) VALUES ('01', '0001', '00001', '123', '9004', '000002', "
           "NULL, '2024-04-08', 7, 'N', '01', 'SEM EMISSAO')");
  const struct {
    const char* caso;
    QDate emissaoIni, emissaoFim;
    QStringList esperado;
  } casos[] = {
    {"período de emissão vazio", QDate(1901, 1, 1), QDate(2999, 1, 1),
     {"03|DP|D5|", "01|DP|X100", "02|NF|X200", "01|DP|X400|", "01|CH|9001", "01|CH|9002", "01|CH|9004|"}},
    {"período de emissão dado", QDate(2024, 2, 1), QDate(2024, 2, 28),
     {"01|DP|X100", "02|NF|X200", "01|CH|9001", "01|CH|9002"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const TFiltroRelPagarCh f{"00", "99", "", QDate(2024, 4, 1), QDate(2999, 1, 1), c.emissaoIni, c.emissaoFim};
    QStringList r;
    for (const TLinhaRelPagarCh& l : FLinhasRelPagarCh(TConexoesPrograma::get()->DbOrvalis(), f)) {
      QStringList campos{l.CodEmpresa, l.TipoDocto, l.CodDocto};
      if (l.Emissao.isNull()) campos << QString();
      r << campos.join('|');
    }
    EXPECT_EQ(r, c.esperado);
  }
  // Printed from the window with the issue fields left empty: the line is
  // there, its issue column blank, and the total counts it.
  w()->DataIni->setText("01/04/2024");
  teste::clica(w()->BtImp);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  const QStringList linhas = corpo();
  // Document at 57, the issue column (69) blank, history at 110.
  const QString semEmissao =
      QStringLiteral("06/04/2024          40,00  000001 ALFA LTDA           DP X400").leftJustified(110) + "SEM EMISSAO";
  EXPECT_TRUE(linhas.contains(semEmissao)) << linhas.join('\n').toStdString();
  EXPECT_TRUE(linhas.contains("   Total Geral:    1.152,50")) << linhas.join('\n').toStdString();
}

TEST_F(RzRelPagarCh, CancelarERecusas)
{
  m_opcao = "C";
  w()->CodFornec->setText("000001");
  w()->CkTotal->setChecked(true);
  teste::clica(w()->BtImp);
  processa();
  EXPECT_EQ(m_dialogos, 1);
  EXPECT_TRUE(w()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(w()->CodFornec->text(), "000001");
  EXPECT_TRUE(w()->CkTotal->isChecked());

  const struct {
    const char* caso;
    const char* campo;
    const char* texto;
    const char* mensagem;
  } casos[] = {
    {"filial inexistente", "CodEmpresa1", "09", "Empresa não Cadastrada !"},
    {"segunda filial inexistente", "CodEmpresa2", "08", "Empresa não Cadastrada !"},
    {"data inválida", "DataIni", "31/02/2024", "Data Inválida !"},
    {"emissão inválida", "DataEmissaoFim", "99/99/2024", "Data Inválida !"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    teste::clica(w()->BtLimpar);
    novasMensagens();
    m_dialogos = 0;
    w()->findChild<QLineEdit*>(c.campo)->setText(QString::fromUtf8(c.texto));
    teste::clica(w()->BtImp);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(m_dialogos, 0);
  }
  teste::clica(w()->BtLimpar);
  w()->CodEmpresa1->setText("03");
  w()->CodEmpresa2->setText("01");
  teste::clica(w()->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{"A 2ª empresa ou filial não pode ser inferior a primeira !"});
  teste::clica(w()->BtLimpar);
  w()->DataEmissaoIni->setText("10/03/2024");
  w()->DataEmissaoFim->setText("01/03/2024");
  teste::clica(w()->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{"Data Final deverá ser maior que a Data Inicial !"});
  EXPECT_EQ(w()->DataEmissaoFim->text(), "01/03/2024");
  EXPECT_EQ(m_dialogos, 0);
  EXPECT_TRUE(w()->motor()->ConteudoGuardado().isEmpty());
}

TEST_F(RzRelPagarCh, ChaveDoMenuAbreAJanela)
{
  PRegistraJanelasPayables();
  ASSERT_TRUE(TCatalogoJanelas::existe("RlCtCh"));
  QWidget* j = TCatalogoJanelas::criar("RlCtCh", nullptr);
  janela = j;
  EXPECT_EQ(j->windowTitle(), "Relatórios de Contas a Pagar/Cheques");
  EXPECT_EQ(TCatalogoJanelas::criar("RlCtCh", nullptr), j);
  j->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

TEST_F(RzRelPagarCh, EscFechaAJanela)
{
  w()->CodFornec->setText("000001");
  w()->CodFornec->setFocus();
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// The branch lists follow the typed codes and write the chosen one; an empty
// code left with Enter drops its list down, and Esc on the open list closes
// the window as Esc does anywhere.
TEST_F(RzRelPagarCh, ListasDeFiliaisSeguemOsCodigos)
{
  w()->CodEmpresa1->setText("2");
  w()->CodEmpresa1->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(w()->CodEmpresa1->text(), "02");
  EXPECT_EQ(w()->MostraFilial1->KeyValue().toString(), "02");
  EXPECT_EQ(w()->MostraFilial1->currentText(), "FILIAL DOIS");
  teste::escolheNaLista(w()->MostraFilial2, w()->MostraFilial2->itemText(w()->MostraFilial2->findData("03")));
  EXPECT_EQ(w()->CodEmpresa2->text(), "03");

  teste::clica(w()->BtLimpar);
  EXPECT_TRUE(w()->MostraFilial1->KeyValue().isNull());
  EXPECT_TRUE(w()->MostraFilial2->KeyValue().isNull());
  w()->CodEmpresa1->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_TRUE(w()->MostraFilial1->view()->isVisible());
  w()->CodEmpresa1->setText("02");
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// An empty supplier left with Enter opens the supplier search (nothing chosen
// keeps the focus there); a partly typed date is completed.
TEST_F(RzRelPagarCh, PesquisaDeFornecedorECompletaData)
{
  QStringList dialogos;
  TExecutorModal::setExecutor([&](QDialog* d) {
    dialogos << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  w()->CodFornec->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(dialogos, QStringList{"TFPesqFornece"});
  EXPECT_EQ(foco(), w()->CodFornec);
  EXPECT_EQ(novasMensagens(), QStringList{});
  // A typed supplier is completed and found: its name shows, the focus stays.
  w()->CodFornec->setText("1");
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(w()->CodFornec->text(), "000001");
  EXPECT_FALSE(w()->MostraFornec->text().isEmpty());
  EXPECT_EQ(foco(), w()->CodFornec);
  EXPECT_EQ(dialogos.size(), 1);

  const QString ano = QString::number(QDate::currentDate().year());
  w()->DataIni->setText("05/03");
  w()->DataIni->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(w()->DataIni->text(), "05/03/" + ano);
  EXPECT_EQ(foco(), w()->DataFim);
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// Opened by its menu key and driven by clicks: the controls in use while
// editing with their hints; a cancelled print keeps the filters, a printed
// report and "&Limpar" clear them with the focus on the first branch.
TEST_F(RzRelPagarCh, EstadosPeloUsuario)
{
  PRegistraJanelasPayables();
  auto* j = abre<TFRelPagarCh>([] { return static_cast<TFRelPagarCh*>(TCatalogoJanelas::criar("RlCtCh", nullptr)); });
  j->motor()->ForcarGuardarConteudo = true;
  const auto estado = [j] {
    QString r;
    const QList<QWidget*> ws{j->CodEmpresa1, j->MostraFilial1, j->CodEmpresa2, j->MostraFilial2, j->CodFornec,
                             j->MostraFornec, j->DataIni,      j->DataFim,     j->DataEmissaoIni, j->DataEmissaoFim,
                             j->CkTotal,     j->BtImp,         j->BtLimpar,    j->BtSair};
    for (QWidget* c : ws) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
    return r;
  };
  //                           E1 L1 E2 L2 Fo No DI DF EI EF To Im Li Sa
  const QString editando = QStringLiteral("HHHHHDHHHHHHHH");
  EXPECT_EQ(j->BtImp->toolTip(), "Imprime o relatório");
  EXPECT_EQ(j->BtLimpar->toolTip(), "Limpa todos os campos");
  EXPECT_EQ(j->BtSair->toolTip(), "Abandona esta opção");
  const auto preenche = [j] {
    j->CodEmpresa1->setText("01");
    j->DataIni->setText("01/04/2024");
    j->DataFim->setText("30/04/2024");
    if (!j->CkTotal->isChecked()) teste::clica(j->CkTotal);
  };
  const struct {
    const char* caso;
    const char* opcao;
    std::function<void()> acao;
    bool limpo;
  } passos[] = {
    {"ao abrir", "V", [] {}, true},
    {"impressão cancelada", "C", [&] { preenche(); teste::clica(j->BtImp); }, false},
    {"impressa", "V", [&] { teste::clica(j->BtImp); }, true},
    {"limpar", "V", [&] { preenche(); teste::clica(j->BtLimpar); }, true},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    m_opcao = QString::fromLatin1(p.opcao);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), editando);
    EXPECT_EQ(j->CodEmpresa1->text().isEmpty(), p.limpo);
    EXPECT_EQ(j->CkTotal->isChecked(), !p.limpo);
    if (p.limpo && QLatin1String(p.caso) != QLatin1String("ao abrir")) EXPECT_EQ(j->focusWidget(), j->CodEmpresa1);
  }
}
