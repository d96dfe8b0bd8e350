// An entry made against a material purchase order: the order's checks and
// the header it fills, the header recomputed for the chosen items, and the
// complete import (header, "NF" and "AV" payables, every chosen item) as one
// transaction, under failure and with two workstations on one order.
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "UInvariantesMateriais.h"
#include "ULinhasLegiveis.h"
#include "UOrdemCompraTeste.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "UTesteMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UImportaOcEntMat.h"
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <thread>

using namespace entmat;

namespace {

// Drives the import of a purchase order into a material entry without any window, against a real
// test database. Each test puts header texts in valores, lets confere run the order check that
// fills valores and estado, recalculates the header for the chosen item codes, and lets grava save
// the result. The order of calls matters: confere creates the importer that the later steps use,
// and a header total other than zero makes the check accept at once and fill nothing. Results are
// read back through conexao(), a different connection from the db() that the importer writes on.
class ImportaOcEntMat : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    m_roteiro = TRoteiroMensagens::instalar();
    IntegracaoAtiva = false;
    UsuarioAtual = QStringLiteral("ADMIN");
    EmpresaAtual = QStringLiteral("01");
    for (const QString& s : linhasOrdemCompraTeste()) executar(s);
    ctx.filial = QStringLiteral("01");
    ctx.usuario = QStringLiteral("ADMIN");
    estado.Opcao = QStringLiteral("I");
    poe({{"CodOper", "001"}, {"NumeroNf", "000000555"}, {"Serie", "1"}, {"ModeloNF", "55"}, {"CCFOP", "1102"},
         {"Dt_Emissao", "05/12/2026"}, {"Dt_Entrada", "05/12/2026"}, {"NumeroOc", "12"}, {"TotalNf", "0"}});
  }
  void TearDown() override
  {
    // A test that stopped halfway may leave a transaction open on db(). It is rolled back first,
    // so that the financial invariants, checked here after every test of the fixture, are judged
    // on committed data.
    if (db()->emTransacao()) db()->cancelar();
    for (const teste::TViolacao& x : teste::violacoesFinanceiras(conexao())) ADD_FAILURE() << x.texto().toStdString();
    TesteMateriais::TearDown();
  }

  void poe(std::initializer_list<std::pair<const char*, const char*>> campos)
  {
    for (const auto& [n, t] : campos) valores.setTexto(QString::fromLatin1(n), QString::fromUtf8(t));
  }
  double num(const char* campo) const { return valores.numero(QString::fromLatin1(campo)); }
  QString txt(const char* campo) const { return valores.texto(QString::fromLatin1(campo)); }

  // The order check as the field's exit runs it; the refusal's text, empty
  // when accepted.
  QString confere(TConexaoBanco* cn = nullptr, bool respostaPrazo = true)
  {
    // A new importer for each check, so only valores and estado carry over from one check to the
    // next. That is why tests that check twice put TotalNf back to "0" in between.
    imp = std::make_unique<TImportaOcEntMat>(cn ? cn : db(), estado, valores, ctx);
    perguntas.clear();
    const TRespostaCab r = imp->NumeroOcExit2([&](const QString& p) {
      perguntas << p;
      return respostaPrazo;
    }, &abrePesquisa, &completa);
    return r.aceita ? QString() : r.mensagem.texto;
  }
  // The complete import of the chosen codes; the error's text, empty on success.
  QString importa(const QStringList& codigos, TConexaoBanco* cn = nullptr)
  {
    // The fixed word matches none of the expected messages, so a refusal by the order check can't
    // be mistaken for an error raised while saving.
    if (confere(cn) != QString()) return QStringLiteral("recusada");
    imp->PRecalculaDadosCabecalho(codigos);
    return grava();
  }
  QString grava()
  {
    TDadosConfirmacaoCab d;
    d.filial = ctx.filial;
    d.usuario = ctx.usuario;
    d.sistema = QStringLiteral("MAT");
    d.dataHora = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
    // Taken after the recalculation has changed valores, so the saved header is the one for the
    // chosen items and not the one for the whole order.
    d.valores = valores;
    d.parcelas = estado.Parcelas;
    try {
      imp->FGravaImportacao(d);
      return {};
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }
  QStringList linhas(const char* sql) { return teste::linhasLegiveis(conexao(), QString::fromLatin1(sql)); }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  TEstadoEntMat estado;
  TValoresCabEntMat valores;
  TContextoCab ctx;
  // Works directly on estado and valores, which is how the tests see what it fills. Declared after
  // them, it is destroyed before them.
  std::unique_ptr<TImportaOcEntMat> imp;
  QStringList perguntas;
  // Written by the order check: abrePesquisa when a blank mandatory order should open the search,
  // completa when the complete import should follow the accepted order.
  bool abrePesquisa = false, completa = false;
};

TEST_F(ImportaOcEntMat, RecusasDaOrdem)
{
  struct Caso {
    const char* nome;
    const char* sql; // prepares the case
    const char* oc;
    const char* mensagem;
  };
  // The order is given both as "12" and as "000012", since the check pads the typed number to six
  // digits before looking at it.
  const Caso casos[] = {
    {"inexistente", "", "99", "Nº da OC não cadastrado!"},
    {"não autorizada", "update OCCABECMAT set AUTORIZADO = 'N'", "12",
     "Esta OC não foi autorizada, e portanto não poderá gerar NF!"},
    {"fechada", "update OCCABECMAT set FECHADO = 'S'", "12", "Esta OC já foi fechada e não pode gerar NF!"},
    {"entregue na filial", "update OCITENSMAT set QUANTENTREGUE = QUANTIDADE where CODEMPRESA = '01'", "000012",
     "Esta Ordem de compras já foi fechada para esta empresa."},
    {"sem material na filial", "update OCITENSMAT set CODEMPRESA = '03' where CODEMPRESA = '01'", "12",
     "Esta ordem de compras não tem material para esta empresa."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from an authorised, open, undelivered order, whatever the previous case
    // changed. The move from branch 03 back to 01 undoes the last case's own update.
    executar("update OCCABECMAT set AUTORIZADO = 'S', FECHADO = 'N'");
    executar("update OCITENSMAT set QUANTENTREGUE = 0");
    executar("update OCITENSMAT set CODEMPRESA = '01' where CODEMPRESA = '03'");
    if (*c.sql) executar(QString::fromLatin1(c.sql));
    // A refusal empties NumeroOc, so the number has to be typed again for each case.
    poe({{"NumeroOc", c.oc}, {"TotalNf", "0"}});
    EXPECT_EQ(confere(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(txt("NumeroOc"), QString());
    EXPECT_EQ(num("TotalNf"), 0);
  }

  // Another supplier typed: the supplier goes, the order stays, nothing is filled.
  executar("update OCCABECMAT set AUTORIZADO = 'S', FECHADO = 'N'");
  executar("update OCITENSMAT set QUANTENTREGUE = 0, CODEMPRESA = '01' where CODEMPRESA in ('01', '03')");
  // The order belongs to supplier 000012, so 13 is a mismatch. Unlike the refusals above, this one
  // keeps the order number, already padded, and empties only the supplier.
  poe({{"NumeroOc", "12"}, {"CodFornec", "13"}});
  EXPECT_EQ(confere(), QString::fromUtf8("O fornecedor da NF é diferente do fornecedor da OC!"));
  EXPECT_EQ(txt("CodFornec"), QString());
  EXPECT_EQ(txt("NumeroOc"), QStringLiteral("000012"));
  EXPECT_EQ(num("TotalNf"), 0);

  // Empty where an order is mandatory: the search opens.
  executar("update PARAMAT set OBRIGATORIOOCENTMAT = 'S'");
  poe({{"NumeroOc", ""}});
  EXPECT_EQ(confere(), QString::fromUtf8("Ordem de compras não pode ficar em branco!"));
  EXPECT_TRUE(abrePesquisa);
}

TEST_F(ImportaOcEntMat, CabecalhoPreenchidoPelaOrdem)
{
  // A term different from the order's 060 makes the check ask one question; the default answer of
  // yes lets the order's term replace the typed one.
  poe({{"CodPrazo", "030"}});
  EXPECT_EQ(confere(), QString());
  EXPECT_EQ(txt("NumeroOc"), QStringLiteral("000012"));
  EXPECT_EQ(txt("CodFornec"), QStringLiteral("000012"));
  EXPECT_EQ(txt("MostraFornec"), QStringLiteral("BETA INSUMOS"));
  EXPECT_EQ(perguntas.size(), 1);
  EXPECT_EQ(txt("CodPrazo"), QStringLiteral("060"));
  EXPECT_TRUE(completa);
  // Branch 01: 10 x (10 - 1) + 5 x 20 = 190; IPI 10 % of 90 = 9.
  EXPECT_NEAR(num("TotalNf"), 190 - 10 + 4 + 6 + 9, 1e-9);
  EXPECT_NEAR(num("TotalIPI"), 9, 1e-9);
  // Each item is taxed on its net value at its own rate: 16.20 + 12.00 = 28.20. The discount of 10
  // and the charges of 4 and 6 enter the total but not the ICMS base, which stays 190.
  EXPECT_NEAR(num("TotalIcm"), 90 * 0.18 + 100 * 0.12, 1e-9);
  EXPECT_NEAR(num("BaseIcmNota"), 190, 1e-9);
  EXPECT_NEAR(estado.TotalNfBrutoOc, 199, 1e-9);
  EXPECT_NEAR(estado.TotalNfParcelas, 199, 1e-9);

  // DescPerc 30, no term, instalments from the order: 70 per cent.
  executar("update OCCABECMAT set DESCPERC = 30, CODPRAZO = null, VLRPARC1 = 100, PRAZO1 = 30, VLRPARC2 = 99, "
           "PRAZO2 = 60, VLRPARC3 = 0");
  // Index 3 lies beyond the three instalments set on the order just above, so it shows whether the
  // fill touches slots it has no value for.
  estado.Parcelas.Venc[3] = QStringLiteral("01/01/2027");
  estado.Parcelas.Vlr[3] = 5;
  // The zero total lets the header be filled again, and the blank supplier and term are taken from
  // the order.
  poe({{"TotalNf", "0"}, {"CodPrazo", ""}, {"CodFornec", ""}});
  EXPECT_EQ(confere(), QString());
  EXPECT_NEAR(num("TotalNf"), 199 * 0.7, 1e-9);
  EXPECT_NEAR(num("TotalIcm"), 28.2 * 0.7, 1e-9);
  EXPECT_NEAR(num("BaseIcmNota"), 190 * 0.7, 1e-9);
  EXPECT_NEAR(num("DescVlrNf"), 7, 1e-9);
  EXPECT_NEAR(num("Encargos"), 2.8, 1e-9);
  // The gross total stays at 199 while the header drops to 139.30, because the remaining 30 per
  // cent still has to become "AV" payables.
  EXPECT_NEAR(estado.TotalNfBrutoOc, 199, 1e-9);
  // Due dates are 30 and 60 days after 01/12/2026, not after the invoice's 05/12/2026. The values
  // are reduced like the header: 100 becomes 70 and 99 becomes 69.30.
  EXPECT_EQ(estado.Parcelas.Venc[0], QStringLiteral("31/12/2026"));
  EXPECT_NEAR(estado.Parcelas.Vlr[0], 70, 1e-9);
  EXPECT_EQ(estado.Parcelas.Venc[1], QStringLiteral("30/01/2027"));
  EXPECT_NEAR(estado.Parcelas.Vlr[1], 69.3, 1e-9);
  EXPECT_EQ(estado.Parcelas.TipoDocto[1], QStringLiteral("NF"));
  EXPECT_NEAR(estado.Parcelas.Vlr[3], 5, 1e-9); // a slot the order leaves empty keeps its value

  // DescPerc 100 or more reduces nothing.
  for (const char* perc : {"100", "120"}) {
    SCOPED_TRACE(perc);
    executar(QStringLiteral("update OCCABECMAT set DESCPERC = %1").arg(QString::fromLatin1(perc)));
    poe({{"TotalNf", "0"}, {"CodPrazo", ""}, {"NumeroOc", "12"}});
    EXPECT_EQ(confere(), QString());
    EXPECT_NEAR(num("TotalNf"), 199, 1e-9);
    EXPECT_NEAR(num("DescVlrNf"), 10, 1e-9);
    EXPECT_NEAR(num("BaseIcmNota"), 190, 1e-9);
    EXPECT_NEAR(estado.Parcelas.Vlr[0], 100, 1e-9);
    EXPECT_NEAR(estado.TotalNfParcelas, 199, 1e-9);
  }

  // A total already there: nothing is filled again.
  poe({{"TotalNf", "1"}, {"NumeroOc", "99"}});
  EXPECT_EQ(confere(), QString());
  EXPECT_EQ(num("TotalNf"), 1);

  // Without a number the blank-number check follows.
  poe({{"NumeroNf", ""}});
  EXPECT_EQ(imp->FConfereNumeroNf().mensagem.texto, QString::fromUtf8("Nº da nota fiscal não pode ficar em branco!"));
  // Once the import has been abandoned, the blank number is accepted without the message.
  estado.ImportacaoOcAbandonada = true;
  EXPECT_TRUE(imp->FConfereNumeroNf().aceita);
}

TEST_F(ImportaOcEntMat, ImportacaoCompletaDeTudo)
{
  // Term 060 splits the 199.00 into two instalments of 99.50, told apart by the -A and -B endings
  // of the document code.
  ASSERT_EQ(importa({"000001", "000002"}), QString());
  // Everything chosen, nothing delivered before: the header stands as filled.
  EXPECT_EQ(linhas("SELECT NUMEROOC, TOTALNF, TOTALIPI FROM NFENTRCMAT"), QStringList{"000012|199.00|9.00"});
  EXPECT_EQ(linhas("SELECT CODMAT, QUANTIDADE, PRECONF, DESCVLR, ALIQIPI, ALIQICM, BASEICM, TIPOFISC FROM NFENTRIMAT "
                   "ORDER BY CODMAT"),
            (QStringList{"000001|10.00|10.00|1.00|10.00|18.00|100.00|2", "000002|5.00|20.00|0.00|0.00|12.00|100.00|2"}));
  EXPECT_EQ(linhas("SELECT CODITEM, QUANTENTREGUE FROM OCITENSMAT ORDER BY CODEMPRESA, CODITEM"),
            (QStringList{"000001|10.00", "000002|5.00", "000003|0.00"}));
  EXPECT_EQ(linhas("SELECT FECHADO FROM OCCABECMAT"), QStringList{"N"}); // branch 02 still waits
  EXPECT_EQ(linhas("SELECT TIPODOCTO, CODDOCTO, VALORDOCTO FROM DOCUPAG ORDER BY CODDOCTO"),
            (QStringList{"NF|000000555-A|99.50", "NF|000000555-B|99.50"}));
  EXPECT_EQ(linhas("SELECT CODMAT, QUANTIDADE FROM MVGERALMAT ORDER BY CODMAT"),
            (QStringList{"000001|10.00", "000002|5.00"}));
  for (const teste::TViolacao& x : teste::violacoesMateriais(conexao())) ADD_FAILURE() << x.texto().toStdString();
}

TEST_F(ImportaOcEntMat, DescPercGeraNfEAv)
{
  executar("update OCCABECMAT set DESCPERC = 30");
  ASSERT_EQ(importa({"000001", "000002"}), QString());
  // 199 x 0.7 = 139.30, or two "NF" of 69.65; the other 59.70 gives two "AV" of 29.85, so the four
  // payables still add up to 199. Item prices fall by the same rate, 10 to 7 and 20 to 14.
  EXPECT_EQ(linhas("SELECT TOTALNF FROM NFENTRCMAT"), QStringList{"139.30"});
  // "NF" for 70 and "AV" for 30 per cent of 199, on the term's two instalments.
  EXPECT_EQ(linhas("SELECT TIPODOCTO, CODDOCTO, VALORDOCTO FROM DOCUPAG ORDER BY TIPODOCTO, CODDOCTO"),
            (QStringList{"AV|000000555-A|29.85", "AV|000000555-B|29.85", "NF|000000555-A|69.65",
                         "NF|000000555-B|69.65"}));
  EXPECT_EQ(linhas("SELECT CODMAT, PRECONF FROM NFENTRIMAT ORDER BY CODMAT"),
            (QStringList{"000001|7.00", "000002|14.00"}));
}

// A partly delivered item: the header and the item both take the pending
// part, the IPI is that of the pending part; several rows of one material
// become one item and their delivered quantities follow the rows.
TEST_F(ImportaOcEntMat, PendenteELinhasDeUmMaterial)
{
  executar("update OCITENSMAT set QUANTENTREGUE = 4 where CODITEM = '000001'");
  executar("insert into OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, "
           "QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS) values ('000012', '01', '000001', 'M', '0000', "
           "'2026-12-20', 3, 0, 12, 1, 10, 12)");
  ASSERT_EQ(confere(), QString());
  // Choosing one code takes both of its rows. The order's discount and charges are shared by the
  // pending value over the full ordered value, 87 / 223, where the first row counts with all its
  // 10 units. Here -10, 4 and 6 cancel out, so the total is 87 + 8.70 = 95.70.
  imp->PRecalculaDadosCabecalho({"000001"});
  // Pending: 6 x 9 + 3 x 11 = 87 of the whole 10 x 9 + 3 x 11 + 100 = 223.
  const double r = 87.0 / 223.0;
  EXPECT_NEAR(num("TotalIPI"), 8.7, 1e-9);
  EXPECT_NEAR(num("TotalNf"), 87 - 10 * r + 4 * r + 6 * r + 8.7, 1e-9);
  // Each row with its own ICMS rate.
  EXPECT_NEAR(num("TotalIcm"), 6 * 9 * 0.18 + 3 * 11 * 0.12, 1e-9);
  EXPECT_NEAR(num("BaseIcmNota"), 87, 1e-9);
  ASSERT_EQ(imp->ItensEscolhidos().size(), 1);
  ASSERT_EQ(grava(), QString());
  // The two rows merge into 6 + 3 = 9 units at the weighted price (6 x 10 + 3 x 12) / 9 = 10.67,
  // with the discount of 1.00 that both rows share.
  EXPECT_EQ(linhas("SELECT CODMAT, QUANTIDADE, PRECONF, DESCVLR FROM NFENTRIMAT"), QStringList{"000001|9.00|10.67|1.00"});
  EXPECT_EQ(linhas("SELECT DT_ENTREGA, QUANTENTREGUE FROM OCITENSMAT WHERE CODITEM = '000001' ORDER BY DT_ENTREGA"),
            (QStringList{"10/12/2026|10.00", "20/12/2026|3.00"}));
  EXPECT_EQ(linhas("SELECT QUANTIDADE FROM MVGERALMAT"), QStringList{"9.00"});

  // Deleting the item gives back to the rows, the latest first.
  executar("delete from NFENTRIMAT");
  EXPECT_EQ(linhas("SELECT DT_ENTREGA, QUANTENTREGUE FROM OCITENSMAT WHERE CODITEM = '000001' ORDER BY DT_ENTREGA"),
            (QStringList{"10/12/2026|4.00", "20/12/2026|0.00"}));
  executar("delete from MVGERALMAT");
}

TEST_F(ImportaOcEntMat, PrevisaoPagaRecusaEPrevisaoAbertaSai)
{
  // With this setting the order has forecast payables of type "OM". A settled one stops the whole
  // import, and no header remains; an open one is removed when the import succeeds, even if just
  // one item is chosen.
  executar("update OCCABECMAT set TEMPREVPAG = 'S'");
  executar("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO, VALORPAGO, SITUACAO, "
           "DT_VENCIMENTO) values ('01', 'OM', '000012/1', '000012', '000000000777', 100, 100, '2', '2026-12-30')");
  EXPECT_EQ(importa({"000001", "000002"}),
            QString::fromUtf8("Ocorreu um erro durante a importação da OC:\rJá existem Documentos Liquidados!\r"
                              "Estorne os documentos antes de executar esta opção."));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM NFENTRCMAT"), QStringList{"0"});
  executar("update DOCUPAG set SITUACAO = '1', VALORPAGO = 0");
  // The refused attempt left the header total filled, and the next check would otherwise skip the
  // order.
  poe({{"TotalNf", "0"}});
  ASSERT_EQ(importa({"000002"}), QString());
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM DOCUPAG WHERE TIPODOCTO = 'OM'"), QStringList{"0"});
}

TEST_F(ImportaOcEntMat, FalhaEmCadaComando)
{
  // With 30 per cent the import also writes the "AV" payables, so their commands are among those
  // made to fail.
  executar("update OCCABECMAT set DESCPERC = 30");
  const QStringList tabelas = {"NFENTRCMAT", "NFENTRIMAT", "DOCUPAG", "MOVIPAG", "MVGERALMAT", "COMPMATERIAL",
                               "OCITENSMAT", "OCCABECMAT", "MOVLOG", "MVINTEG", "MATERIAIS"};
  teste::verificaFalhaEmCadaComando(
    conexao(), tabelas, [&] { grava(); },
    [&] {
      // An attempt leaves valores filled, so the header is cleared and the order checked and
      // recalculated again before the next one.
      poe({{"TotalNf", "0"}, {"NumeroOc", "12"}, {"CodFornec", ""}});
      ASSERT_EQ(confere(), QString());
      imp->PRecalculaDadosCabecalho({"000001", "000002"});
    });
  // The counts of exactly one import: two items, and two "NF" plus two "AV" payables. Rows left
  // behind by a failed attempt would show up here.
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM NFENTRIMAT"), QStringList{"2"});
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM DOCUPAG"), QStringList{"4"});
}

// Two workstations import one order: the one that waited sees what the other
// received and writes nothing.
TEST_F(ImportaOcEntMat, DuasImportacoesDaMesmaOrdem)
{
  TConexaoBanco* outra = conexao();
  // This workstation's choice, made before the other one saves.
  ASSERT_EQ(confere(), QString());
  imp->PRecalculaDadosCabecalho({"000001", "000002"});
  {
    TEstadoEntMat e2;
    e2.Opcao = QStringLiteral("I");
    // The copy already holds this workstation's filled header, so the total goes back to zero for
    // the check to run. Its own invoice number keeps the two entries apart.
    TValoresCabEntMat v2 = valores;
    v2.setTexto(QStringLiteral("NumeroNf"), QStringLiteral("000000777"));
    v2.setTexto(QStringLiteral("TotalNf"), QStringLiteral("0"));
    v2.setTexto(QStringLiteral("NumeroOc"), QStringLiteral("12"));
    TImportaOcEntMat imp2(outra, e2, v2, ctx);
    ASSERT_TRUE(imp2.NumeroOcExit2({}).aceita);
    imp2.PRecalculaDadosCabecalho({"000001", "000002"});
    TDadosConfirmacaoCab d;
    d.filial = ctx.filial;
    d.usuario = ctx.usuario;
    d.dataHora = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
    d.valores = v2;
    // Opened by the caller, so the import doesn't commit it: the received quantities stay pending
    // on this connection while the other workstation tries to save.
    outra->iniciarTransacao();
    imp2.FGravaImportacao(d);
  }
  ASSERT_TRUE(outra->emTransacao());
  std::atomic<bool> viu{false};
  // Has to run beside grava, which blocks on the order's items until this transaction is
  // committed. The thread uses the connection outra, which linhas also reads through, so it is
  // joined before any query.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "FROM OCITENSMAT", outra, viu); });
  const QString r = grava();
  libera.join();
  EXPECT_TRUE(viu);
  // The choice was made when 10 and 5 units were pending. After the wait nothing is pending any
  // more, so the save is refused as a changed order instead of delivering 20 and 10.
  EXPECT_EQ(r, FMsgErroImportacaoOc(FMsgOcAlterada()));
  EXPECT_EQ(linhas("SELECT NUMERONF, CODMAT, QUANTIDADE FROM NFENTRIMAT ORDER BY CODMAT"),
            (QStringList{"000000777|000001|10.00", "000000777|000002|5.00"}));
  EXPECT_EQ(linhas("SELECT CODITEM, QUANTENTREGUE FROM OCITENSMAT WHERE CODEMPRESA = '01' ORDER BY CODITEM"),
            (QStringList{"000001|10.00", "000002|5.00"}));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM NFENTRCMAT"), QStringList{"1"});
}

} // namespace
