// The payables data modules as the settlement windows hold them: every window
// of the cheque liquidation, AP and borderô group has instances of its own,
// two windows open at once each answer from theirs, closing one leaves the
// other working, and the lookups a user sees (the supplier's name, the lists
// of branches, payment methods, cash accounts, banks, agencies and accounts
// of the cheque liquidation) are the rows of the window's module.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "payables/bordero/UFMovBord.h"
#include "payables/settlement/UFEmissaoAp.h"
#include "payables/settlement/UFListaAp.h"
#include "payables/settlement/UFLiqPreRec.h"
#include "payables/settlement/UFRelLiqPagChPre.h"
#include "payables/settlement/UFrmEstLiqCh.h"
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace {

// One kind of window: how it is created, its modules and its supplier fields
// (none for the borderô window, which reads the supplier for the payee only).
struct TMjJanela {
  const char* nome;
  std::function<QWidget*()> cria;
  std::function<TDm2*(QWidget*)> dm2;
  std::function<TDmPag*(QWidget*)> dmPag; // null: the window has no payables module
  const char* codigo;
  const char* nomeFornec;
};

template <typename T> T* mjComo(QWidget* w) { return static_cast<T*>(w); }

const std::vector<TMjJanela>& mjJanelas()
{
  static const std::vector<TMjJanela> j = {
    {"TFrmEstLiqCh", [] { return new TFrmEstLiqCh(); }, [](QWidget* w) { return &mjComo<TFrmEstLiqCh>(w)->dm2(); },
     [](QWidget* w) { return &mjComo<TFrmEstLiqCh>(w)->dmPag(); }, "CodFornec", "MostraFornec"},
    {"TFRelLiqPagChPre", [] { return new TFRelLiqPagChPre(); },
     [](QWidget* w) { return &mjComo<TFRelLiqPagChPre>(w)->dm2(); },
     [](QWidget* w) { return &mjComo<TFRelLiqPagChPre>(w)->dmPag(); }, "CodFornec", "MostraFornec"},
    {"TFLiqPreRec", [] { return new TFLiqPreRec(); }, [](QWidget* w) { return &mjComo<TFLiqPreRec>(w)->dm2(); },
     [](QWidget* w) { return &mjComo<TFLiqPreRec>(w)->dmPag(); }, "CodFornec", "MostraFornec"},
    {"TfrmReimprimeAP", [] { return new TfrmReimprimeAP(); },
     [](QWidget* w) { return &mjComo<TFListaAp>(w)->dm2(); }, nullptr, "edtCodFornec", "edtMostraFornec"},
    {"TFAutorizaPag", [] { return new TFAutorizaPag(); }, [](QWidget* w) { return &mjComo<TFListaAp>(w)->dm2(); },
     nullptr, "edtCodFornec", "edtMostraFornec"},
    {"TFEmissaoAp", [] { return new TFEmissaoAp(); }, [](QWidget* w) { return &mjComo<TFEmissaoAp>(w)->dm2(); },
     nullptr, "edtCodFornec", "edtMostraFornec"},
    {"TFMovBord", [] { return new TFMovBord(); }, [](QWidget* w) { return &mjComo<TFMovBord>(w)->dm2(); }, nullptr,
     nullptr, nullptr},
  };
  return j;
}

QString mjFornecedorDoModulo(TDm2& dm)
{
  TConsulta& q = dm.Fornece();
  return q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed() : QString();
}

QStringList mjTextos(const QComboBox* lista)
{
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) r << lista->itemText(i);
  return r;
}

QStringList mjColuna(TConsulta& q, const char* coluna, const std::function<bool()>& aceita = {})
{
  QStringList r;
  for (q.First(); !q.Eof(); q.Next())
    if (!aceita || aceita()) r << q.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
  return r;
}

} // namespace

class MjModulosJanelas : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPLIQDOCPAGAR, PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, "
           "PERMITECNTCAIXALIQUIDACAO, LIQCHGERACXUNICO, PREDATGERARCAIXA2FORMA, CODCARTNOMI, EXIGEAP, "
           "USAFILIAISLIQCHEQUE) VALUES ('031', 'N', 'N', 'S', 'N', 0, 'S', 'N', '', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'Acme Comercio', '11222333000181')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000008', 'Beta Industria', '11444777000161')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('031', 'LIQ CHEQUES', '6', '1', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('07', 'A VISTA', 'C', '')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('03', 'ZZ PERMUTA', 'C', '')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('7001', 'ZETA BANCO')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('7002', 'AAA BANCO')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('7001', '00009', '35503', 'NORTE')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('7001', '00002', '35503', 'SUL')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('7002', '00001', '35503', 'CENTRO')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('7001', '00009', '222', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('7001', '00009', '111', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('7001', '00002', '333', '01')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('9900001', 'ZZ CAIXA DEBITO', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('9900002', 'AA CAIXA DEBITO', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('9900003', 'AB CAIXA CREDITO', 'C')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('99004', 'AC CAIXA CURTA', 'D')",
         })
      executar(QString::fromLatin1(sql));
    preparaSessaoPagar();
  }

  QWidget* mostraNova(const TMjJanela& j)
  {
    QWidget* w = j.cria();
    mostra(w);
    janela = w;
    return w;
  }

  // The supplier typed into the window's code field and left with Enter.
  void informaFornecedor(QWidget* w, const TMjJanela& j, const QString& codigo)
  {
    w->activateWindow();
    janela = w;
    saiCom(w->findChild<QLineEdit*>(QString::fromLatin1(j.codigo)), codigo);
  }
  QString nomeMostrado(QWidget* w, const TMjJanela& j) const
  {
    return w->findChild<QLineEdit*>(QString::fromLatin1(j.nomeFornec))->text().trimmed().toUpper();
  }
};

TEST_F(MjModulosJanelas, DuasJanelasAbertasCadaUmaComOsSeusModulos)
{
  for (const TMjJanela& j : mjJanelas()) {
    SCOPED_TRACE(j.nome);
    QPointer<QWidget> a = mostraNova(j);
    QPointer<QWidget> b = mostraNova(j);
    ASSERT_TRUE(a && b);
    EXPECT_NE(j.dm2(a), j.dm2(b));
    if (j.dmPag) EXPECT_NE(j.dmPag(a), j.dmPag(b));
    if (j.codigo) {
      // Each window reads the supplier it was given through its own module.
      informaFornecedor(a, j, "7");
      informaFornecedor(b, j, "8");
      EXPECT_EQ(nomeMostrado(a, j), "ACME COMERCIO");
      EXPECT_EQ(nomeMostrado(b, j), "BETA INDUSTRIA");
      EXPECT_EQ(mjFornecedorDoModulo(*j.dm2(a)), "000007");
      EXPECT_EQ(mjFornecedorDoModulo(*j.dm2(b)), "000008");
    }
    // Closing one frees its modules; the other goes on reading through its own.
    a->close();
    processa();
    EXPECT_TRUE(a.isNull());
    ASSERT_FALSE(b.isNull());
    if (j.codigo) {
      b->findChild<QLineEdit*>(QString::fromLatin1(j.codigo))->clear();
      informaFornecedor(b, j, "7");
      EXPECT_EQ(nomeMostrado(b, j), "ACME COMERCIO");
      EXPECT_EQ(mjFornecedorDoModulo(*j.dm2(b)), "000007");
      // A code that names no supplier leaves the name empty.
      b->findChild<QLineEdit*>(QString::fromLatin1(j.codigo))->clear();
      informaFornecedor(b, j, "999");
      EXPECT_TRUE(nomeMostrado(b, j).isEmpty());
      EXPECT_TRUE(mjFornecedorDoModulo(*j.dm2(b)).isEmpty());
    }
    b->close();
    processa();
  }
}

TEST_F(MjModulosJanelas, ListasDaLiquidacaoComChequesVemDoModuloDaJanela)
{
  auto* w = abre<TFLiqPreRec>([] { return new TFLiqPreRec(); });
  TDmPag& dm = w->dmPag();
  // Branches by code, payment methods by description, banks by name, each as
  // the module's table holds them.
  EXPECT_EQ(mjTextos(w->MostraEmpresa), mjColuna(dm.Filiais(), "NOMEEMPRESA"));
  EXPECT_EQ(mjTextos(w->MostraForma), mjColuna(dm.ForPgto(), "DESCFORMA"));
  EXPECT_EQ(mjTextos(w->MostraBanco), mjColuna(dm.Bancos(), "NOMEBANCO"));
  // Cash accounts: of seven characters and debit nature, by description.
  EXPECT_EQ(mjTextos(w->MostraCx), mjColuna(dm.pContas(), "DESCRICAO"));
  const QStringList caixas = mjTextos(w->MostraCx);
  EXPECT_LT(caixas.indexOf("AA CAIXA DEBITO"), caixas.indexOf("ZZ CAIXA DEBITO"));
  EXPECT_GE(caixas.indexOf("AA CAIXA DEBITO"), 0);
  EXPECT_FALSE(caixas.contains("AB CAIXA CREDITO"));
  EXPECT_FALSE(caixas.contains("AC CAIXA CURTA"));
  const QStringList formas = mjTextos(w->MostraForma);
  EXPECT_LT(formas.indexOf("A VISTA"), formas.indexOf("ZZ PERMUTA"));
  const QStringList bancos = mjTextos(w->MostraBanco);
  EXPECT_LT(bancos.indexOf("AAA BANCO"), bancos.indexOf("ZETA BANCO"));

  // The bank's agencies (by name) and the agency's accounts, filtered from the module's rows.
  w->CodBanco->setEnabled(true);
  saiCom(w->CodBanco, "7001");
  EXPECT_EQ(mjTextos(w->MostraAgen), (QStringList{"NORTE", "SUL"}));
  TConsulta& ag = dm.Agencia();
  EXPECT_EQ(mjTextos(w->MostraAgen), mjColuna(ag, "NOMEAGEN", [&ag] {
              return ag.FieldByName(QStringLiteral("CODBANCO")).AsString().trimmed() == QLatin1String("7001");
            }));
  w->CodAgen->setEnabled(true);
  saiCom(w->CodAgen, "9");
  EXPECT_EQ(w->CodAgen->text(), "00009");
  EXPECT_EQ(mjTextos(w->MostraConta), (QStringList{"111", "222"}));

  // An agency the bank does not have is refused as before.
  w->CodAgen->clear();
  novasMensagens();
  saiCom(w->CodAgen, "1");
  EXPECT_EQ(novasMensagens(), QStringList{"Agência inválida."});
}
