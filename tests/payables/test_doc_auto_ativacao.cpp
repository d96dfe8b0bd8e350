// The monthly series window opens its module's payables on every activation:
// the logged branch's rows in due-date order, fetched only as they are read
// (a branch of many payables costs its first row). And the cached dataset's
// reading by a locator: the rows and their order are those of a whole
// reading, posting and cancelling keep them, and inside a transaction every
// row is read at once, so that the rows outlive its commit.
#include "UApoioCadastros.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/localizadores/ULocalizadores.h"
#include "finance/modulos/UConjuntoCache.h"
#include "finance/modulos/UDmPag.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFDocAutoPag.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class DocAutoAtivacao : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPENTDOCPAGAR, INFCENTROCUSTO) VALUES ('001', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME LTDA')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, STNFNAODESTACA) "
           "VALUES ('001', 'COMPRAS', '5', 'S', 'N', 'N')",
         })
      executar(QString::fromUtf8(sql));
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('N')");
    PRegistraJanelasPayables();
    // Branch 01: five payables whose due dates are not in the order they
    // were written; branch 02: two.
    const struct {
      const char* empresa;
      const char* codigo;
      const char* vencimento;
    } docs[] = {{"01", "D3", "2024-05-10"}, {"01", "D1", "2024-03-10"}, {"02", "X1", "2024-01-10"},
                {"01", "D5", "2024-07-10"}, {"01", "D2", "2024-04-10"}, {"02", "X2", "2024-02-10"},
                {"01", "D4", "2024-06-10"}};
    for (const auto& d : docs) documento(d.empresa, d.codigo, d.vencimento);
  }
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TesteCadastro::TearDown();
  }

  void documento(const QString& empresa, const QString& codigo, const QString& vencimento)
  {
    static int numero = 0;
    const QString numOrd = QStringLiteral("%1").arg(++numero, 12, 10, QLatin1Char('0'));
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, "
                            "CODMOEDA, VALORDOCTO, VALORPAGO, VALORDESC, JUROSMULTA, SITUACAO, NUMORD) "
                            "VALUES ('%1', 'DP', '%2', '000007', '%3', '01', 100, 0, 0, 0, '1', '%4')")
               .arg(empresa, codigo, vencimento, numOrd));
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "VALORMOV) VALUES ('%1', 'DP', '%2', '000007', '%3', '1', 100)")
               .arg(empresa, codigo, numOrd));
  }

  TFDocAutoPag* abreJanela()
  {
    return abre<TFDocAutoPag>(
      [] { return static_cast<TFDocAutoPag*>(TCatalogoJanelas::criar(QStringLiteral("FDocAutoPag"), nullptr)); });
  }

  static QStringList codigos(const TConjuntoCache& c)
  {
    QStringList r;
    for (int i = 0; i < c.RecordCount(); ++i) r << c.Valor(i, "CODDOCTO").toString().trimmed();
    return r;
  }
};

TEST_F(DocAutoAtivacao, AbreOsDocumentosDaFilialLogadaLendoSoOQueSeLe)
{
  TFDocAutoPag* j = abreJanela();
  TConjuntoCache& docs = j->DmPag()->DocuPag();
  ASSERT_TRUE(docs.Ativo());
  // Opened, no row is held yet (the reading has fetched its first).
  EXPECT_EQ(docs.LinhasLidas(), 0);
  EXPECT_EQ(docs.Valor(0, "CODDOCTO").toString().trimmed(), "D1");
  EXPECT_EQ(docs.LinhasLidas(), 1);
  EXPECT_EQ(codigos(docs), (QStringList{"D1", "D2", "D3", "D4", "D5"}));
  EXPECT_EQ(docs.LinhasLidas(), 5);
}

TEST_F(DocAutoAtivacao, CadaAtivacaoReabreOsDocumentos)
{
  TFDocAutoPag* j = abreJanela();
  TConjuntoCache& docs = j->DmPag()->DocuPag();
  ASSERT_EQ(docs.RecordCount(), 5);
  documento("01", "D0", "2024-01-10");
  // Another window takes the activation, then this one gets it back.
  QWidget outra;
  outra.show();
  outra.activateWindow();
  QApplication::setActiveWindow(&outra);
  processa();
  mostra(j);
  ASSERT_TRUE(j->isActiveWindow());
  EXPECT_EQ(codigos(docs), (QStringList{"D0", "D1", "D2", "D3", "D4", "D5"}));
}

// A reading that fails at an activation leaves them closed, without a box;
// the next activation opens them again.
TEST_F(DocAutoAtivacao, FalhaAoAbrirDeixaOsDocumentosFechados)
{
  TFDocAutoPag* j = abreJanela();
  TConjuntoCache& docs = j->DmPag()->DocuPag();
  ASSERT_TRUE(docs.Ativo());
  QWidget outra;
  const auto reativa = [&] {
    outra.show();
    outra.activateWindow();
    QApplication::setActiveWindow(&outra);
    processa();
    mostra(j);
  };
  novasMensagens();
  TInjecaoFalhas::armar(1, TConexoesPrograma::get()->DbOrvalis());
  reativa();
  const bool disparou = TInjecaoFalhas::disparou();
  TInjecaoFalhas::desarmar();
  ASSERT_TRUE(disparou);
  EXPECT_TRUE(j->isVisible());
  EXPECT_FALSE(docs.Ativo());
  EXPECT_EQ(novasMensagens(), QStringList{});
  reativa();
  ASSERT_TRUE(docs.Ativo());
  EXPECT_EQ(docs.RecordCount(), 5);
}

// Inside the main window the activation of the window's frame reopens them.
TEST_F(DocAutoAtivacao, NaJanelaPrincipalAtivacaoDaMolduraReabre)
{
  QMdiArea area;
  area.resize(1200, 900);
  auto* j = static_cast<TFDocAutoPag*>(TCatalogoJanelas::criar(QStringLiteral("FDocAutoPag"), nullptr));
  QMdiSubWindow* moldura = area.addSubWindow(j);
  QMdiSubWindow* outra = area.addSubWindow(new QWidget);
  area.show();
  moldura->show();
  outra->show();
  mostra(&area);
  area.setActiveSubWindow(moldura);
  processa();
  TConjuntoCache& docs = j->DmPag()->DocuPag();
  ASSERT_TRUE(docs.Ativo());
  ASSERT_EQ(docs.RecordCount(), 5);
  area.setActiveSubWindow(outra);
  processa();
  documento("01", "D0", "2024-01-10");
  area.setActiveSubWindow(moldura);
  processa();
  EXPECT_EQ(codigos(docs), (QStringList{"D0", "D1", "D2", "D3", "D4", "D5"}));
  // The main window activated again (a message box closed, another program
  // left) while another of its windows is active: nothing is reopened.
  area.setActiveSubWindow(outra);
  processa();
  documento("01", "D9", "2024-12-10");
  QWidget fora;
  fora.show();
  fora.activateWindow();
  QApplication::setActiveWindow(&fora);
  processa();
  mostra(&area);
  EXPECT_EQ(docs.RecordCount(), 6);
  area.setActiveSubWindow(moldura);
  processa();
  EXPECT_EQ(docs.RecordCount(), 7);
}

// The reading by a locator, against the rows the locator finds read whole.
class ConjuntoCacheLeituraAosPoucos : public DocAutoAtivacao {
protected:
  TConjuntoCache docs()
  {
    TDefinicaoCache d;
    d.nome = QStringLiteral("DocuPag");
    d.tabela = QStringLiteral("DOCUPAG");
    d.sql = QStringLiteral("Select * From DocuPag");
    d.colunas = QStringList{"CODEMPRESA", "TIPODOCTO", "CODDOCTO", "CODFORNEC", "DT_VENCIMENTO"};
    d.chave = QStringList{"CODEMPRESA", "TIPODOCTO", "CODDOCTO", "CODFORNEC"};
    return TConjuntoCache(conexao(), d);
  }
  static void filial01(TConsulta& q) { FLocalizaDocuPag(q, "01", {}, {}, {}, {}, {}); }
};

TEST_F(ConjuntoCacheLeituraAosPoucos, MesmasLinhasQueALeituraInteira)
{
  const struct {
    const char* caso;
    std::function<void(TConjuntoCache&)> uso;
    QStringList esperado;
    int lidas; // rows fetched after the use
  } casos[] = {
    {"a row asked for fetches up to it", [](TConjuntoCache& c) { EXPECT_EQ(c.Valor(2, "CODDOCTO").toString().trimmed(), "D3"); },
     {"D1", "D2", "D3", "D4", "D5"}, 3},
    {"a search fetches up to the row found",
     [](TConjuntoCache& c) { EXPECT_EQ(c.Localizar({{"CODDOCTO", "D2"}}), 1); }, {"D1", "D2", "D3", "D4", "D5"}, 2},
    {"a search that finds nothing reads every row",
     [](TConjuntoCache& c) { EXPECT_EQ(c.Localizar({{"CODDOCTO", "ZZ"}}), -1); }, {"D1", "D2", "D3", "D4", "D5"}, 5},
    {"a posted row goes after every row read",
     [](TConjuntoCache& c) { EXPECT_EQ(c.Incluir({{"CODEMPRESA", "01"}, {"CODDOCTO", "N1"}}), 5); },
     {"D1", "D2", "D3", "D4", "D5", "N1"}, 5},
    {"a deleted row cancelled comes back after every row read",
     [](TConjuntoCache& c) {
       c.Excluir(0);
       c.CancelarAtualizacoes();
     },
     {"D2", "D3", "D4", "D5", "D1"}, 5},
    {"a row past the last is refused", [](TConjuntoCache& c) { EXPECT_THROW(c.Valor(5, "CODDOCTO"), EErro); },
     {"D1", "D2", "D3", "D4", "D5"}, 5},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    TConjuntoCache aosPoucos = docs();
    aosPoucos.AbrirPor(filial01);
    EXPECT_EQ(aosPoucos.LinhasLidas(), 0);
    k.uso(aosPoucos);
    EXPECT_EQ(aosPoucos.LinhasLidas(), k.lidas);
    QStringList r;
    for (int i = 0; i < aosPoucos.RecordCount(); ++i) r << aosPoucos.Valor(i, "CODDOCTO").toString().trimmed();
    EXPECT_EQ(r, k.esperado);
  }
}

TEST_F(ConjuntoCacheLeituraAosPoucos, NumaTransacaoLeTudoDeUmaVez)
{
  TConjuntoCache c = docs();
  conexao()->iniciarTransacao();
  c.AbrirPor(filial01);
  EXPECT_EQ(c.LinhasLidas(), 5);
  conexao()->confirmar();
  EXPECT_EQ(c.RecordCount(), 5);
  EXPECT_EQ(c.Valor(4, "CODDOCTO").toString().trimmed(), "D5");
}

// Kept open while the window lives, the reading holds a read-only
// transaction only (which keeps back none of the engine's clean-up).
TEST_F(ConjuntoCacheLeituraAosPoucos, LeituraAbertaSoComTransacaoDeLeitura)
{
  const QVariant anexo = valor("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
  TConjuntoCache c = docs();
  c.AbrirPor(filial01);
  ASSERT_EQ(c.Valor(0, "CODDOCTO").toString().trimmed(), "D1");
  TConsulta mon(TConexoesPrograma::get()->DbOrvalis());
  mon.setSQL("SELECT COUNT(*), SUM(MON$READ_ONLY) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = :A");
  mon.ParamByName("A").setValue(anexo);
  mon.Open();
  EXPECT_EQ(mon.Fields(0).AsInteger(), 1);
  EXPECT_EQ(mon.Fields(1).AsInteger(), 1);
  // Read to its end, the reading ends with its transaction.
  EXPECT_EQ(c.RecordCount(), 5);
  mon.Open();
  EXPECT_EQ(mon.Fields(0).AsInteger(), 0);
}

TEST_F(ConjuntoCacheLeituraAosPoucos, NenhumaLinhaENovaLeituraDescartaAAnterior)
{
  TConjuntoCache c = docs();
  c.AbrirPor([](TConsulta& q) { FLocalizaDocuPag(q, "09", {}, {}, {}, {}, {}); });
  EXPECT_TRUE(c.Ativo());
  EXPECT_EQ(c.RecordCount(), 0);
  c.AbrirPor(filial01);
  EXPECT_EQ(c.Valor(0, "CODDOCTO").toString().trimmed(), "D1");
  c.Abrir();
  EXPECT_EQ(c.RecordCount(), 7);
  c.Fechar();
  EXPECT_FALSE(c.Ativo());
  EXPECT_EQ(c.LinhasLidas(), 0);
}

} // namespace
