// The second database of [DATABASENF]: left closed when it names the main
// database or does not open (without a word), and the mirror of a
// liquidation onto the invoice receivable of the imported order there.
#include "UBancoTeste.h"
#include "ULinhasLegiveis.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UCredenciais.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "receivables/liquidation/ULiquidacaoRemota.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

class LiqRemota : public TesteComBanco {
protected:
  // Caminho.ini in a folder of its own naming `caminho`.
  QString pastaCom(const QString& caminho)
  {
    QFile f(m_pasta.path() + "/Caminho.ini");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[DATABASENF]\nCaminho=" + caminho + "\nUsuario=" + FCodificaCredencial(teste::usuarioBanco(), 20) +
             "\nSenha=" + FCodificaCredencial(teste::senhaBanco(), 20) + "\n")
              .toUtf8());
    return m_pasta.path();
  }
  QTemporaryDir m_pasta;
};

TEST_F(LiqRemota, ConexaoFechadaQuandoEhAPrincipalOuNaoAbre)
{
  TLiquidacaoRemota r;
  EXPECT_FALSE(r.PChecaConexoesEspeciais(pastaCom(caminhoBanco()), caminhoBanco()));
  EXPECT_FALSE(r.aberta());
  EXPECT_FALSE(r.PChecaConexoesEspeciais(pastaCom(m_pasta.path() + "/NAOEXISTE.FDB"), caminhoBanco()));
  EXPECT_FALSE(r.aberta());
  EXPECT_FALSE(r.PChecaConexoesEspeciais(pastaCom(""), caminhoBanco()));
}

// The receivable "NF" of order PV/00000321 imported from DP/00001234 (suffix
// "01") is paid on the remote database: in full, situation "2" and movement
// "04"; in part, situation "3" and movement "05".
TEST_F(LiqRemota, EspelhaALiquidacaoNoBancoRemoto)
{
  struct Caso {
    const char* nome;
    double pago;
    QStringList documento, movimento;
  };
  const Caso casos[] = {
    {"total", 105, {"2|0.00|100.00"}, {"000321/01|000000000777|04|105.00|5.00|10/03/2024|070|-"}},
    {"parcial", 45, {"3|0.00|40.00"}, {"000321/01|000000000777|05|45.00|5.00|10/03/2024|070|-"}},
  };
  for (const Caso& c : casos) {
    QTemporaryDir outra;
    const QString remoto = teste::novoBanco(outra.path());
    TLiquidacaoRemota r;
    ASSERT_TRUE(r.PChecaConexoesEspeciais(pastaCom(remoto), caminhoBanco())) << c.nome;
    TConexaoBanco* cn = r.conexao();
    for (const char* sql : {
           "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000007', 'JOANA')",
           "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TIPOPEDIDOIMPORTADO, "
           "CODPEDIDOIMPORTADO) VALUES ('01', 'PV', '00000321', '00000007', 'DP', '00001234')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, NUMDOCORIG) VALUES ('01', 'NF', '000321/01', '00000007', '000000000777', "
           "'2024-03-01', 100, 0, 0, '1', 'PV00000321')",
         }) {
      TConsulta q(cn);
      q.setSQL(QString::fromUtf8(sql));
      q.ExecSQL();
    }
    TLiquidacaoRemotaDados d;
    d.CodEmpresa = "01";
    d.CodCliente = "00000007";
    d.CodDocto = "DP0000123401";
    d.ValorAberto = 100;
    d.JurosMulta = 5;
    d.ValorPago = c.pago;
    d.DtPagamento = QDate(2024, 3, 10);
    d.DtVencimento = QDate(2024, 3, 1);
    d.CodOper = "070";
    r.PLiquidaRemoto(d, "ADMIN", QDate(2024, 3, 10));
    EXPECT_FALSE(cn->emTransacao()) << c.nome;
    EXPECT_EQ(c.documento, teste::linhasLegiveis(cn, "SELECT SITUACAO, VALORDESC, VALORPAGO FROM DOCUREC")) << c.nome;
    EXPECT_EQ(c.movimento,
              teste::linhasLegiveis(cn, "SELECT CODDOCTO, NUMORD, TIPOMOV, VALORMOV, JUROSMULTA, DT_MOVIMENTO, CODOPER, "
                                        "CODBANCOPGTO FROM MOVIREC"))
      << c.nome;
  }
  // Nothing of it in the main database.
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVIREC").toInt());
}

} // namespace
