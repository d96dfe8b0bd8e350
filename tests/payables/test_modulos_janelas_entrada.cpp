// The entry and liquidation windows over their own data modules: each window
// open holds its own payables and lookup modules (two of one kind at once
// included), the parameters each one shows are those its module read when it
// was created, the lookup lists show the rows of the module's datasets, and
// the payroll-import settings hold a module only while they are shown.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "payables/entry/UFDocAutoPag.h"
#include "payables/entry/UFProrrogaPag.h"
#include "payables/entry/UFRelTituloProrrog.h"
#include "payables/entry/UMovEntPag.h"
#include "payables/entry/UfCadPaImportaFolhaPagto.h"
#include "payables/liquidation/UFImpLiqIndiv.h"
#include "payables/liquidation/UFLiqIndiv.h"
#include "payables/liquidation/UFLiqLotePag.h"
#include "payables/liquidation/UFrmEstLiqLote.h"
#include "payables/liquidation/UMovEstLiq.h"
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

QStringList meItens(const TComboLookup* lista)
{
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) r << lista->itemData(i).toString() + QLatin1Char('=') + lista->itemText(i);
  return r;
}

// A bank movement posted in one module's cache (never applied).
TLinhaCache meMovimento()
{
  return {{"CODEMPRESA", "01"}, {"CODBANCO", "0001"}, {"CODAGEN", "00001"}, {"CONTA", "12345"},
          {"DATAMOV", QDateTime(QDate(2024, 3, 10), QTime(0, 0))}, {"NUMORD", "000000000099"}, {"DC", "D"},
          {"VALORMOV", 10.0}};
}

} // namespace

class MeModulosEntradaLiquidacao : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPENTDOCPAGAR, OPLIQDOCPAGAR, EMITERECIBOLIQIND, INFCENTROCUSTO, USARDTMOV) "
           "VALUES ('001', '003', 'N', 'S', 'N')",
           "UPDATE FILIAIS SET FILIALATIVA = 'S'",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO, CONTACX) VALUES ('000007', 'ACME LTDA', 'S', '1010001')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA') MATCHING (TIPODOCTO)",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, INFCONTACXA, STNFNAODESTACA) "
           "VALUES ('001', 'COMPRAS', '5', 'S', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, INFCONTACXA, STNFNAODESTACA) "
           "VALUES ('002', 'ALUGUEIS', '5', NULL, 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, INFCONTACXA, STNFNAODESTACA) "
           "VALUES ('003', 'PAGAMENTOS', '6', 'S', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, INFCONTACXA, STNFNAODESTACA) "
           "VALUES ('004', 'ANTIGA', '5', 'N', 'N', 'N', 'N')",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$') MATCHING (CODMOEDA)",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010001', 'DESPESAS GERAIS', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010002', 'AGUA E LUZ', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010', 'DESPESAS', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('01', 'CHEQUE', 'B')",
           "DELETE FROM BANCOS",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'BANCO ZETA')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
         })
      executar(QString::fromUtf8(sql));
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('N')");
  }

  // Another window shown beside the fixture's own (freed at the test's end).
  template <typename T> T* outra(std::vector<std::unique_ptr<QWidget>>& guarda, const std::function<T*()>& abridor)
  {
    T* j = abridor();
    guarda.emplace_back(j);
    mostra(j);
    return j;
  }

  // The document types of the database, in code order.
  QStringList tiposDoc()
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY TIPODOCTO");
    for (q.Open(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed() + "=" + q.Fields(1).AsString().trimmed();
    EXPECT_GE(r.size(), 2);
    return r;
  }

  template <typename T> T* filho(QWidget* j, const char* nome)
  {
    T* r = j->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(r, nullptr) << nome;
    return r;
  }
};

// Every window of the list opened twice at once: each of the two holds its
// own modules, as the window's kind has them, and a movement posted in one's
// cache is not in the other's.
TEST_F(MeModulosEntradaLiquidacao, DuasJanelasDeCadaTipoTemCadaUmaSeusModulos)
{
  struct TCaso {
    const char* nome;
    std::function<QWidget*()> abre;
    std::function<TDmPag*(QWidget*)> dmPag;
    std::function<TDm2*(QWidget*)> dm2;
  };
  const auto pag = [](auto* j) { return j->DmPag(); };
  const auto dm2 = [](auto* j) { return j->Dm2(); };
  const std::function<TDmPag*(QWidget*)> semPag;
  const std::function<TDm2*(QWidget*)> semDm2;
#define MJ_JANELA(T) [] { return static_cast<QWidget*>(new T()); }
#define MJ_PAG(T) [pag](QWidget* w) { return pag(static_cast<T*>(w)); }
#define MJ_DM2(T) [dm2](QWidget* w) { return dm2(static_cast<T*>(w)); }
  const QList<TCaso> casos = {
    {"TMovEntPag", MJ_JANELA(TMovEntPag), MJ_PAG(TMovEntPag), MJ_DM2(TMovEntPag)},
    {"TFDocAutoPag", MJ_JANELA(TFDocAutoPag), MJ_PAG(TFDocAutoPag), MJ_DM2(TFDocAutoPag)},
    {"TFProrrogaPag", MJ_JANELA(TFProrrogaPag), semPag, MJ_DM2(TFProrrogaPag)},
    {"TFRelTituloProrrog", MJ_JANELA(TFRelTituloProrrog), semPag, MJ_DM2(TFRelTituloProrrog)},
    {"TFLiqIndiv", MJ_JANELA(TFLiqIndiv), MJ_PAG(TFLiqIndiv), semDm2},
    {"TFImpLiqIndv", MJ_JANELA(TFImpLiqIndv), MJ_PAG(TFImpLiqIndv), semDm2},
    {"TMovEstLiq", MJ_JANELA(TMovEstLiq), MJ_PAG(TMovEstLiq), MJ_DM2(TMovEstLiq)},
    {"TFrmEstLiqLote", MJ_JANELA(TFrmEstLiqLote), MJ_PAG(TFrmEstLiqLote), MJ_DM2(TFrmEstLiqLote)},
    {"TFLiqLotePag", MJ_JANELA(TFLiqLotePag), MJ_PAG(TFLiqLotePag), MJ_DM2(TFLiqLotePag)},
  };
#undef MJ_JANELA
#undef MJ_PAG
#undef MJ_DM2
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::unique_ptr<QWidget>> guarda;
    QWidget* a = outra<QWidget>(guarda, c.abre);
    QWidget* b = outra<QWidget>(guarda, c.abre);
    if (c.dm2) {
      ASSERT_NE(c.dm2(a), nullptr);
      ASSERT_NE(c.dm2(b), nullptr);
      EXPECT_NE(c.dm2(a), c.dm2(b));
    }
    if (!c.dmPag) continue;
    TDmPag* da = c.dmPag(a);
    TDmPag* db = c.dmPag(b);
    ASSERT_NE(da, nullptr);
    ASSERT_NE(db, nullptr);
    EXPECT_NE(da, db);
    for (TDmPag* d : {da, db}) d->AbrirMoviBan("01", "0001", "00001", "12345");
    da->MoviBan().Incluir(meMovimento());
    EXPECT_EQ(da->MoviBan().RecordCount(), 1);
    EXPECT_TRUE(da->MoviBan().AtualizacoesPendentes());
    EXPECT_FALSE(db->MoviBan().AtualizacoesPendentes());
    EXPECT_EQ(db->MoviBan().RecordCount(), 0);
    da->MoviBan().CancelarAtualizacoes();
  }
}

// The parameters are read by each window's module when the window is
// created: one opened before a change keeps showing what it read, one opened
// after shows the change.
TEST_F(MeModulosEntradaLiquidacao, ParametrosLidosPorCadaJanelaAoSerCriada)
{
  std::vector<std::unique_ptr<QWidget>> guarda;
  auto* antes = outra<TFDocAutoPag>(guarda, [] { return new TFDocAutoPag(); });
  auto* liqAntes = outra<TFLiqIndiv>(guarda, [] { return new TFLiqIndiv(); });
  executar("UPDATE PARAPAG SET OPENTDOCPAGAR = '002', EMITERECIBOLIQIND = 'S'");
  auto* depois = outra<TFDocAutoPag>(guarda, [] { return new TFDocAutoPag(); });
  auto* liqDepois = outra<TFLiqIndiv>(guarda, [] { return new TFLiqIndiv(); });

  // "Cancelar" puts back the default operation each window read.
  teste::clica(filho<QPushButton>(antes, "BtCancel"));
  teste::clica(filho<QPushButton>(depois, "BtCancel"));
  EXPECT_EQ(filho<QLineEdit>(antes, "CodOper")->text(), "001");
  EXPECT_EQ(filho<QLineEdit>(depois, "CodOper")->text(), "002");
  // The receipt reprint is offered only where that window's parameters print receipts.
  EXPECT_TRUE(filho<QPushButton>(liqAntes, "BtImprimir")->isHidden());
  EXPECT_FALSE(filho<QPushButton>(liqDepois, "BtImprimir")->isHidden());
  EXPECT_EQ(antes->DmPag()->ParaPag().FieldByName("OPENTDOCPAGAR").AsString().trimmed(), "001");
  EXPECT_EQ(depois->DmPag()->ParaPag().FieldByName("OPENTDOCPAGAR").AsString().trimmed(), "002");
}

// The lists show what the window's module reads: the cash accounts of seven
// characters and debit nature by description, the operations of the window's
// kind that are active or unmarked, the banks and payment methods in code
// order; a bank registered after a window opened is in the lists of a window
// opened later only.
TEST_F(MeModulosEntradaLiquidacao, ListasMostramAsLinhasDoModuloDaJanela)
{
  std::vector<std::unique_ptr<QWidget>> guarda;
  auto* entrada = outra<TMovEntPag>(guarda, [] { return new TMovEntPag(); });
  auto* serie = outra<TFDocAutoPag>(guarda, [] { return new TFDocAutoPag(); });
  auto* liq = outra<TFLiqIndiv>(guarda, [] { return new TFLiqIndiv(); });
  auto* lote = outra<TFLiqLotePag>(guarda, [] { return new TFLiqLotePag(); });

  const QStringList contas = {"1010002=AGUA E LUZ", "1010001=DESPESAS GERAIS"};
  EXPECT_EQ(meItens(filho<TComboLookup>(entrada, "MostraCx")), contas);
  EXPECT_EQ(meItens(filho<TComboLookup>(serie, "MostraContaCxa")), contas);
  EXPECT_EQ(meItens(filho<TComboLookup>(liq, "MostraCx")), contas);
  EXPECT_EQ(meItens(filho<TComboLookup>(lote, "MostraCx")), contas);
  const QStringList entradas = {"002=ALUGUEIS", "001=COMPRAS"};
  EXPECT_EQ(meItens(filho<TComboLookup>(entrada, "MostraOperacao")), entradas);
  EXPECT_EQ(meItens(filho<TComboLookup>(serie, "MostraOperacao")), entradas);
  EXPECT_EQ(meItens(filho<TComboLookup>(liq, "MostraOperacao")), QStringList{"003=PAGAMENTOS"});
  EXPECT_EQ(meItens(filho<TComboLookup>(lote, "MostraOperacao")), QStringList{"003=PAGAMENTOS"});
  EXPECT_EQ(meItens(filho<TComboLookup>(entrada, "MostraBanco")), (QStringList{"0001=BANCO UM", "0341=BANCO ZETA"}));
  EXPECT_EQ(meItens(filho<TComboLookup>(liq, "MostraForma")), (QStringList{"01=CHEQUE", "02=DINHEIRO"}));
  EXPECT_EQ(meItens(filho<TComboLookup>(entrada, "MostraTipoDoc")), tiposDoc());

  executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0104', 'BANCO NOVO')");
  auto* nova = outra<TMovEntPag>(guarda, [] { return new TMovEntPag(); });
  EXPECT_EQ(filho<TComboLookup>(entrada, "MostraBanco")->count(), 2);
  EXPECT_EQ(meItens(filho<TComboLookup>(nova, "MostraBanco")),
            (QStringList{"0001=BANCO UM", "0104=BANCO NOVO", "0341=BANCO ZETA"}));
}

// The supplier's name comes through the window's module: the payable
// liquidation fills it from the module's supplier query.
TEST_F(MeModulosEntradaLiquidacao, NomeDoFornecedorPelaConsultaDoModulo)
{
  auto* j = abre<TMovEstLiq>([] { return new TMovEstLiq(); });
  saiCom(filho<QLineEdit>(j, "CodFornec"), "7");
  EXPECT_EQ(filho<QLineEdit>(j, "CodFornec")->text(), "000007");
  EXPECT_EQ(filho<QLineEdit>(j, "MostraFornec")->text(), "ACME LTDA");
  EXPECT_EQ(j->Dm2()->Fornece().FieldByName("CODFORNEC").AsString().trimmed(), "000007");
}

// The payroll-import settings create their module when shown, fill the
// document types from it, and free it when "Sai&r" closes them.
TEST_F(MeModulosEntradaLiquidacao, ConfiguracaoDaFolhaTemModuloSoEnquantoAberta)
{
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    processa();
    return 0;
  });
  TfCadPaImportaFolhaPagto::FAbre();
  janela = fCadPaImportaFolhaPagto;
  mostra(janela.data());
  ASSERT_NE(fCadPaImportaFolhaPagto->DmPag(), nullptr);
  EXPECT_EQ(meItens(filho<TComboLookup>(janela.data(), "MostraTipoDoc")), tiposDoc());
  teste::clica(bt("BtSair"));
  processa();
  ASSERT_FALSE(janela.isNull());
  EXPECT_FALSE(janela->isVisible());
  EXPECT_EQ(fCadPaImportaFolhaPagto->DmPag(), nullptr);
}
