// The received cheque records: the lists a liquidation's cheques are read
// into (by its by-value number, by origin document), and the cheque of a
// receipt with its classification by good-for date.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "finance/chequesrecebidos/UPretercDaoImpl.h"
#include "finance/comum/UDataZero.h"

// A good-for date strictly after the issue date makes the cheque "PREDATADO"; the same day or
// earlier is "A VISTA". When either text is not a real dd/MM/yyyy date the result is "XX", as with
// 31/02/2024 or dashes in place of slashes.
TEST(CrChequeRecibo, ClassificacaoPelaDataBomPara)
{
  const struct {
    QString emissao, bomPara, tipo;
  } casos[] = {
    {"10/05/2024", "10/05/2024", "A VISTA"},
    {"10/05/2024", "11/05/2024", "PREDATADO"},
    {"10/05/2024", "09/05/2024", "A VISTA"},   // good-for before the issue
    {"31/12/2024", "01/01/2025", "PREDATADO"},
    {"", "10/05/2024", "XX"},                  // no issue date yet
    {"10/05/2024", "", "XX"},
    {"10/05/2024", "  /  /    ", "XX"},        // the empty mask
    {"10/05/2024", "31/02/2024", "XX"},
    {"10-05-2024", "11/05/2024", "XX"},
  };
  for (const auto& c : casos) {
    TCheque ch;
    // The issue date is set before the good-for date; this is the only order covered here.
    ch.Emissao = c.emissao;
    ch.SetBomPara(c.bomPara);
    EXPECT_EQ(c.tipo, ch.GetTipo()) << c.emissao.toStdString() << " -> " << c.bomPara.toStdString();
    // The text is kept exactly as given, even when it is no valid date, such as the empty mask.
    EXPECT_EQ(c.bomPara, ch.GetBomPara());
  }
}

// The limit counts characters, not digits: "12.345.678/0001-90" has 18 and loses its last four,
// while a CNPJ without punctuation and a CPF with it have exactly 14 and stay whole.
TEST(CrChequeRecibo, CpfCnpjCortadoEm14)
{
  const struct {
    QString texto, esperado;
  } casos[] = {
    {"12.345.678/0001-90", "12.345.678/000"},
    {"12345678000190", "12345678000190"},
    {"123.456.789-01", "123.456.789-01"},
    {"", ""},
  };
  for (const auto& c : casos) {
    TCheque ch;
    ch.SetCpfCnpj(c.texto);
    EXPECT_EQ(c.esperado, ch.GetCpfCnpj());
  }
  TCheque novo;
  EXPECT_DOUBLE_EQ(0, novo.Valor);
  // Before any date is set the type is empty, which is distinct from the "XX" of dates that cannot
  // be read.
  EXPECT_EQ("", novo.GetTipo());
}

class CrChequesRecebidos : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
    // Cheques 1 and 2 share liquidation 5 and one origin document, adding up to 120.5; cheque 3 is
    // alone in liquidation 6 and has no origin document.
    cheque("000001", "5", "'000000000010'", "100.5");
    cheque("000002", "5", "'000000000010'", "20");
    cheque("000003", "6", "NULL", "30");
  }
  // The arguments go into the SQL as they are. The origin document brings its own quotes so that
  // NULL can be passed too, while the cheque number is quoted here.
  void cheque(const QString& numero, const QString& codliqvalor, const QString& numdocorig, const QString& valor)
  {
    executar("INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, CODLIQVALOR, "
             "NUMDOCORIG, DT_EMISSAO, DT_ENTRADA, SACADO, CGCCPF, CODBANCOCUSTODIA, CODCARTCUSTODIA) VALUES ('01', "
             "'001', '1234', '99', '" + numero + "', " + valor + ", " + codliqvalor + ", " + numdocorig +
             ", '2024-05-10', '2024-06-10', 'Maria', '123.456.789-01', '9999', '999')");
  }
  TConexaoBanco* cn = nullptr;
};

TEST_F(CrChequesRecebidos, ChequesDeUmaLiquidacao)
{
  TPretercDaoImpl dao(cn);
  const struct {
    int codliqvalor;
    // A negative total marks the liquidations for which no list is expected.
    double total; // -1: none
  } porValor[] = {{5, 120.5}, {6, 30}, {7, -1}, {0, -1}};
  for (const auto& c : porValor) {
    auto lista = dao.BuscarPorCodLiqValor(c.codliqvalor);
    if (c.total < 0) {
      EXPECT_FALSE(lista) << "a liquidation that took no cheque: none, not an empty list";
      continue;
    }
    ASSERT_TRUE(lista);
    double total = 0;
    // Summing the values proves which cheques came back without relying on their order.
    for (int i = 0; i < lista->Count(); ++i) total += lista->GetItem(i)->GetVlrcheque();
    EXPECT_DOUBLE_EQ(c.total, total) << c.codliqvalor;
  }

  auto porOrigem = dao.BuscarPorNumDocOrig("000000000010");
  ASSERT_TRUE(porOrigem);
  EXPECT_EQ(2, porOrigem->Count());
  EXPECT_FALSE(dao.BuscarPorNumDocOrig("000000000011"));
  EXPECT_FALSE(dao.BuscarPorNumDocOrig("x' OR '1'='1")) << "the origin document is bound";

  // Either cheque may be first, since the columns checked below are the same in both. The pointer
  // belongs to the list and is valid only while the list lives.
  const TPreterc* p = porOrigem->GetItem(0);
  EXPECT_EQ("Maria", p->GetSacado());
  EXPECT_EQ("9999", p->GetCodbancocustodia());
  EXPECT_EQ("999", p->GetCodcartcustodia());
  EXPECT_EQ(QDateTime(QDate(2024, 6, 10), QTime(0, 0)), p->GetDt_entrada());
  // The last three columns are not in the INSERT, so they show what an unfilled date, number and
  // text read as.
  EXPECT_EQ(FDataZero(), p->GetDt_baixa());
  EXPECT_EQ(0, p->GetOrdemliqpagar());
  EXPECT_EQ("", p->GetChdevolvido());
}
