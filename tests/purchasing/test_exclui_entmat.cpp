// The deletion of a saved entry of materials with everything it wrote, in one
// transaction: a full entry deleted leaves every table as before it; the
// refusals (payables not open, freight paid, fatura, lot outputs, an entry
// gone) delete nothing; a declined CT-e question deletes nothing; a failure at
// each statement; two workstations. And the two steps of the header save that
// guard the payables: the history of the stored payable in alteration and the
// removal of a purchase order's forecast payables.
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "UEntradaMateriaisTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/sessao/USessao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/entry/UExcluiEntMat.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include "purchasing/entry/UGuardasPagarEntMat.h"
#include "purchasing/entry/UPagarEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "purchasing/materiais/UMovimentoMaterial.h"
#include "core/bd/UProcedimentoBanco.h"
#include "purchasing/notas/UCompDadosNF.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace entmat;

namespace {

// Written as the linked key by entradaCompleta() and again as the key of the NF-e in
// PerguntaDoCTeRecusadaNaoExclui, so that both rows carry the same text.
const QString kChaveNFe = QStringLiteral("35241211111111000111550010000001231000001234");

// Entries are written by the real save classes, header first and then items, so a deletion faces
// what a save leaves. A test usually photographs the tables with foto(), deletes with exclui() or
// recusa() and compares a second photograph. Writing and deleting go through db() by default; the
// photographs, and the second workstation, use conexao().
class ExcluiEntMat : public TesteEntradaMateriais {
protected:
  void SetUp() override
  {
    TesteEntradaMateriais::SetUp();
    // Operation 001 generates payables and updates stock; 005 generates none and is the cash one.
    // Term 090 gives three instalments, so a saved entry has documents -A, -B and -C. Only 000003
    // controls lots. The parameter tables are emptied first so that the row inserted is the only
    // one.
    const char* linhas[] = {
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA, ENTCONSIG, DEVCONSIG, "
      "STNFNAODESTACA) values ('001', 'COMPRA', 'S', '1', 'S', 'S', '0', 'N', 'N', 'N')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA) values ('005', 'A VISTA', "
      "'S', '1', 'N', 'N', '2')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO, PRAZO1, PRAZO2, PRAZO3) values ('090', '30/60/90', 'N', 30, 60, 90)",
      "update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA') matching (TIPODOCTO)",
      "insert into SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) values ('01', '2026-01-01', 'S', 0)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA) values ('000001', 'PARAFUSO', 'UN', 'UN')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE) values ('000003', 'ARRUELA', "
      "'UN', 'UN', 'S')",
      "delete from PARACAD",
      "insert into PARACAD (USARLOG) values ('S')",
      "delete from PARAMAT",
      "insert into PARAMAT (CONTACXARAT, FORMULAPC) values ('9990001', 'MF_PRECONF')",
      "delete from PARAFAT",
      "insert into PARAFAT (TIPODOCPAGARFRETE, CONTROLELOTE, AVISANAOEXISTELOTE) values ('FR', 'S', 0)",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }
  void TearDown() override
  {
    // A test stopped midway by an ASSERT can leave db() inside a transaction; rolling back first
    // keeps its pending rows and locks out of the check and the teardown below.
    if (db()->emTransacao()) db()->cancelar();
    QStringList v;
    // The financial checker runs after each test of this fixture, so a test that plants an
    // inconsistent row, or leaves one behind on purpose, must remove it before it ends.
    for (const teste::TViolacao& x : teste::violacoesFinanceiras(conexao())) v << x.texto();
    EXPECT_TRUE(v.isEmpty()) << v.join('\n').toStdString();
    // The lots module was built on db(), so it is released before the base class tears down.
    m_lotes.reset();
    TesteEntradaMateriais::TearDown();
  }

  // Data for including an entry of 1000 on term 090, freight CIF. Values are texts under the field
  // names, dates as dd/mm/yyyy. Tests adjust the result with poe() before saving, and
  // AlteracaoLevaObservacaoAoHistorico also turns it into an alteration.
  TDadosConfirmacaoCab cabecalho(const QString& numero, const char* oper = "001") const
  {
    TDadosConfirmacaoCab d;
    d.filial = QStringLiteral("01");
    d.usuario = QStringLiteral("ADMIN");
    d.sistema = QStringLiteral("MAT");
    d.dataHora = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
    d.opcao = QStringLiteral("I");
    const std::pair<const char*, QString> campos[] = {
      {"CodFornec", "000012"},  {"MostraFornec", "BETA INSUMOS"}, {"NumeroNf", numero},      {"Serie", "1"},
      {"ModeloNF", "55"},       {"CodOper", QString::fromLatin1(oper)}, {"CCFOP", "1102"},  {"CodPrazo", "090"},
      {"ContaCxa", "1010001"},  {"Dt_Emissao", "01/12/2026"},   {"Dt_Entrada", "05/12/2026"}, {"TotalNf", "1000"},
      {"CifFob", "C"},          {"Observacao", "COMPRA DE INSUMOS"}};
    for (const auto& [n, t] : campos) d.valores.setTexto(QString::fromLatin1(n), t);
    return d;
  }
  // Applied after cabecalho(), so a name already filled takes the new text; an empty text blanks
  // the field, as entradaCompleta() does with ContaCxa.
  static void poe(TDadosConfirmacaoCab& d, std::initializer_list<std::pair<const char*, const char*>> campos)
  {
    for (const auto& [n, t] : campos) d.valores.setTexto(QString::fromLatin1(n), QString::fromUtf8(t));
  }
  // Created at the first use and kept for the whole test, so the in-memory lot table filled by
  // item() is the one handed to the item save.
  TFDmLotes& lotes()
  {
    if (!m_lotes) m_lotes = std::make_unique<TFDmLotes>(db());
    return *m_lotes;
  }
  // Saves one item for supplier 000012; the header of that number must have been saved before.
  // With lots, the quantity is split into L2 with 2 and L1 with the rest: 10 gives 8 and 2, so qtd
  // has to be above 2.
  void item(const QString& numero, const QString& codMat, double qtd, double preco, bool comLotes = false)
  {
    TItemEntMat i;
    i.CodMat = codMat;
    i.Quantidade = qtd;
    i.PrecoNf = preco;
    i.TipoFisc = QStringLiteral("1");
    i.Descricao = QStringLiteral("SERVICO AVULSO");
    i.GravaLotes = comLotes;
    if (comLotes) {
      // The table is opened only once per test but emptied for each item with lots; otherwise the
      // lots of an earlier item would be saved again with this one.
      TDadosMemoria& t = lotes().MvLotesMatTmp();
      if (!t.Active()) lotes().abreMvLotesMatTmp();
      t.limpa();
      for (const auto& [lote, q] : {std::pair<const char*, double>{"L1", qtd - 2}, {"L2", 2}})
        t.adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", numero}, {"CODMAT", codMat},
                    {"CODLOTE", lote}, {"QUANTIDADE", q}, {"CODFORNEC", "000012"}, {"DOCTOORIG", numero},
                    {"DT_VALIDADE", QDateTime(QDate(2027, 6, 30), QTime())}});
    }
    // The item key goes company, number, supplier, while FExclui takes company, supplier, number.
    // All are texts, so swapping them would still compile.
    TGravaItemEntMatBO(db(), &lotes()).PGravaItem("I", {"01", numero, "000012"}, i);
  }
  // The save assigns NUMORD, so tests read it back instead of assuming it. The search is by number
  // alone and fits only while a single supplier has an entry with that number.
  QString numOrd(const QString& numero = QStringLiteral("000000555"))
  {
    return valor("SELECT NUMORD FROM NFENTRCMAT WHERE NUMERONF = '" + numero + "'").toString();
  }
  // An entry with everything an entry writes: payables by term, the FOB
  // freight payable, the expense split, the complement, items with stock,
  // lots and a material without register, accounting rows and a linked key.
  void entradaCompleta()
  {
    TDadosConfirmacaoCab d = cabecalho(QStringLiteral("000000555"));
    // Freight FOB of 80 through carrier 0007 adds a fourth payable to the three instalments; it is
    // stored under supplier 000050, not 000012.
    poe(d, {{"CifFob", "F"}, {"CodTranspt", "0007"}, {"FreteConhec", "80"}, {"VencFreteConh", "15/12/2026"},
            {"ContaCxa", ""}});
    // The split has to add up to the entry's total: 600 + 400 = 1000.
    d.rateio = std::vector<TRateioEntMat>{{"1010001", 600}, {"1010002", 400}};
    auto compl_ = std::make_shared<TCompDadosNF>();
    compl_->SetCodEmpresa("01");
    compl_->SetCodFornec("000012");
    compl_->SetNumeroNF("000000555");
    compl_->SetProdMat("M");
    compl_->SetClasseConsumo("01");
    compl_->SetAliqIcms(0);
    d.complemento = compl_;
    TConfirmaCabEntMat(db(), d).Gravar();
    // The items also close the total: 10 x 50 + 10 x 40 + 1 x 100 = 1000. The second is saved with
    // lots L1 and L2, and M00001 has no row in MATERIAIS, which is what produces the MATNCAD row.
    item("000000555", "000001", 10, 50);
    item("000000555", "000003", 10, 40, true);
    item("000000555", "M00001", 1, 100);
    const QString n = numOrd();
    // The accounting rows are inserted directly and tied to the entry by its NUMORD, which is why
    // it is read after the save. Debit and credit have the same value, so the posting balances.
    for (const char* nat : {"D", "C"})
      executar(QStringLiteral("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAANAL, CODDOCTO, NATUREZA, "
                              "VALORLANC, NUMORD) VALUES ('01', 1, %1, NULL, '000000555', '%2', 1000, '%3')")
                 .arg(nat[0] == 'D' ? 1 : 2)
                 .arg(QString::fromLatin1(nat), n));
    executar("INSERT INTO CONTABILIZACAOFUTURA (CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, VALORLANCAMENTO, NUMORD) VALUES "
             "('01', '02', '01$%$000012$%$000000555$%$', 1000, '" + n + "')");
    // The NFENTRC_ columns stay null, so the key points to no entered NF-e and the deletion asks
    // nothing. PerguntaDoCTeRecusadaNaoExclui fills them to bring the question up.
    executar("INSERT INTO CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, "
             "MODELOCHAVE) VALUES (1, '01', '000012', '000000555', '" + kChaveNFe + "', '55')");
  }
  // What foto() compares. A table that an entry starts to write must be added here, or rows left
  // in it go unnoticed. MATERIAIS and MOVLOG are absent because a completed deletion writes its
  // log and the tests check these two by query.
  static const QStringList& tabelas()
  {
    static const QStringList t = {"NFENTRCMAT", "NFENTRIMAT", "NFENTRCCOMPL", "RATNFEMAT",    "DOCUPAG",
                                  "MOVIPAG",    "MOVIMEN",    "SALDOST",      "MVGERALMAT",   "COMPMATERIAL",
                                  "MVLOTESMAT", "LOTESMAT",   "MATNCAD",      "LANCCTB",      "CONTABILIZACAOFUTURA",
                                  "CHAVENFEVINCULADACTE_NFENTRCMAT", "MERCCON", "ESPECON"};
    return t;
  }
  // Reads through conexao() and not db(), so it shows committed data only: a change still pending
  // in the deletion's transaction does not appear.
  teste::TFotografia foto() { return teste::fotografa(conexao(), tabelas()); }
  // Without cn the deletion runs on db() and commits by itself. With a connection already in a
  // transaction its work stays pending until the caller commits, which the two-workstation tests
  // use to keep the rows locked.
  TResultadoExclusaoEntMat exclui(const QString& numero = QStringLiteral("000000555"), TConexaoBanco* cn = nullptr)
  {
    TFDmLotes l(cn ? cn : db());
    return TExclusaoEntMatBO(cn ? cn : db(), &l).FExclui({"01", "000012", numero, false});
  }
  // Turns the refusal into text to compare. The fixed text returned when nothing is thrown matches
  // no expected message, so an unexpected deletion shows up in the failure output. Only EErro is
  // taken as a refusal; another exception fails the test.
  QString recusa(const QString& numero = QStringLiteral("000000555"))
  {
    try {
      exclui(numero);
      return QStringLiteral("(excluída)");
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }

  std::unique_ptr<TFDmLotes> m_lotes;
};

TEST_F(ExcluiEntMat, EntradaCompletaExcluidaDeixaTudoComoAntes)
{
  // Another entry of the same supplier and material stays as it is.
  TDadosConfirmacaoCab outra = cabecalho(QStringLiteral("000000777"));
  // Entered on 02/12, before the 05/12 of the entry to be deleted, so that one becomes the
  // material's latest entry and its deletion has to bring this one back.
  poe(outra, {{"Dt_Entrada", "02/12/2026"}});
  TConfirmaCabEntMat(db(), outra).Gravar();
  item("000000777", "000001", 5, 40);
  // A material without movements keeps its stock row at zero.
  executar("INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE, PRECOCUSTO, PRECOMEDIO) VALUES ('000003', '01', 0, 0, 0)");
  // Taken with entry 777 already saved: the state to return to has 5 units of 000001 in stock, not
  // an empty database.
  const teste::TFotografia antes = foto();

  entradaCompleta();
  // Three instalments plus the freight. These counts prove that the entry really wrote to each
  // table; without them a save that wrote nothing would also pass the comparison after the
  // deletion.
  ASSERT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE NUMORD = '" + numOrd() + "'").toInt(), 4);
  ASSERT_EQ(valor("SELECT COUNT(*) FROM LOTESMAT").toInt(), 2);
  ASSERT_EQ(valor("SELECT COUNT(*) FROM NFENTRCCOMPL").toInt(), 1);
  ASSERT_EQ(valor("SELECT COUNT(*) FROM RATNFEMAT").toInt(), 2);
  ASSERT_EQ(valor("SELECT COUNT(*) FROM MATNCAD").toInt(), 1);
  // 5 from entry 777 plus 10 from this one; the deletion must take out only the 10.
  ASSERT_EQ(valor("SELECT ESTOQUE FROM COMPMATERIAL WHERE CODMAT = '000001'").toDouble(), 15);

  EXPECT_EQ(exclui(), TResultadoExclusaoEntMat::Excluida);
  EXPECT_FALSE(db()->emTransacao());
  EXPECT_EQ(teste::diferenca(antes, foto()), QString());
  // The material's last entries are the other entry's again.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT FORNEC_ULT_ENT1, QUANT_ULT_ENT1 FROM MATERIAIS WHERE CODMAT = '000001'"),
            QStringList{"000012|5.00"});
  // One log row for the header and one for each item, the unregistered M00001 included. The
  // header's key is company, supplier, number; the item's is company, number, supplier, material.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT UPPER(NOMETAB), CHAVE FROM MOVLOG WHERE ACAO CONTAINING 'Exclus' "
                                             "AND UPPER(NOMETAB) IN ('NFENTRCMAT', 'NFENTRIMAT') ORDER BY 1, 2"),
            (QStringList{"NFENTRCMAT|01000012000000555", "NFENTRIMAT|01000000555000012000001",
                         "NFENTRIMAT|01000000555000012000003", "NFENTRIMAT|01000000555000012M00001"}));
  // The checker sees a payable left behind by a deleted entry.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, VALORDOCTO, NUMORD, DT_VENCIMENTO) "
           "VALUES ('01', 'NF', '000000555-A', '000012', '1', 0, '000000099999', '2026-12-30')");
  // A payable whose NUMORD belongs to no entry is planted to prove that the checker run by
  // TearDown does detect such a leftover. It is deleted below, or TearDown itself would fail.
  QStringList regras;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) regras << v.regra;
  EXPECT_TRUE(regras.contains(QString::fromUtf8("Restos de uma entrada de materiais excluída"))) << regras.join('\n').toStdString();
  executar("DELETE FROM DOCUPAG WHERE NUMORD = '000000099999'");
}

// A cash entry: its movement is reversed; the integration queue gets the
// deleted header and item.
TEST_F(ExcluiEntMat, EntradaAVistaEstornaOCaixa)
{
  const teste::TFotografia antes = foto();
  // Operation 005 with term 000 generates no payable: the 1000 goes straight to the cash movement
  // counted below.
  TDadosConfirmacaoCab d = cabecalho(QStringLiteral("000000556"), "005");
  poe(d, {{"CodPrazo", "000"}});
  TConfirmaCabEntMat(db(), d).Gravar();
  item("000000556", "000001", 2, 500);
  ASSERT_EQ(valor("SELECT COUNT(*) FROM MOVIMEN").toInt(), 1);
  // The flag is global. It is switched on only around the deletion, so the queue receives the two
  // deletion rows and not those of the save, and off again before the checks so that later tests
  // are not affected.
  IntegracaoAtiva = true;
  const auto r = exclui(QStringLiteral("000000556"));
  IntegracaoAtiva = false;
  EXPECT_EQ(r, TResultadoExclusaoEntMat::Excluida);
  EXPECT_EQ(teste::diferenca(antes, foto()), QString());
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT UPPER(TABELA), CHAVE, ACAO FROM MVINTEG WHERE UPPER(TABELA) "
                                             "IN ('NFENTRCMAT', 'NFENTRIMAT') ORDER BY 1"),
            (QStringList{"NFENTRCMAT|01;000012;000000556|E", "NFENTRIMAT|01;000000556;000012;000001|E"}));
}

// What refuses a deletion, each leaving every table as it was.
TEST_F(ExcluiEntMat, RecusasNaoExcluemNada)
{
  entradaCompleta();
  teste::dadosDeRelatorio();
  executar("INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000013', 'OUTRO', 'S', 'SP')");
  const QString n = numOrd();
  struct TCaso {
    const char* nome;
    // Each desfaz must undo its prepara completely, because the cases share one entry and a
    // leftover would make the next case refuse for the wrong reason.
    QStringList prepara, desfaz;
    QString mensagem;
    // What FPagarEntMat must report in that state. A partial payment and a paid freight count as
    // liquidated; the fatura and the lot output refuse with the payables still open, so they do
    // not.
    bool liquidado;
  };
  const TCaso casos[] = {
    {"segunda parcela parcialmente paga",
     {"UPDATE DOCUPAG SET SITUACAO = '3', VALORPAGO = 100 WHERE CODDOCTO = '000000555-B'"},
     {"UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0 WHERE CODDOCTO = '000000555-B'"},
     FMsgPagarNaoAberto(), true},
    {"frete pago com as próprias em aberto",
     {"UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = 80 WHERE CODFORNEC = '000050'"},
     {"UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0 WHERE CODFORNEC = '000050'"},
     FMsgPagarNaoAberto(), true},
    {"fatura",
     {"INSERT INTO DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA, NUMORD) VALUES ('01', 'NF', "
      "'000000555-A', '000012', '00000042', '" + n + "')",
      "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, VALORDOCTO, NUMORD, DT_VENCIMENTO) "
      "VALUES ('01', 'FT', '00000042-A', '000012', '1', 0, '000000099999', '2026-12-30')"},
     {"DELETE FROM DOCUPAGFATURA", "DELETE FROM DOCUPAG WHERE TIPODOCTO = 'FT'"},
     FMsgPagarEmFatura("00000042"), false},
    {"lote já saiu",
     {"INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE, CODFORNEC, DOCTOORIG) "
      "VALUES ('01', '61', 'REQ1', '000003', 'L1', 1, '000012', '000000555')"},
     {"DELETE FROM MVLOTESMAT WHERE TIPOMOV = '61'"},
     FMsgSaidaLotesEntMat(), false},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const QString& s : c.prepara) executar(s);
    // Photographed after the preparation, so the comparison shows only what the refused deletion
    // changed.
    const teste::TFotografia antes = foto();
    EXPECT_EQ(recusa(), c.mensagem);
    EXPECT_FALSE(db()->emTransacao());
    EXPECT_EQ(teste::diferenca(antes, foto()), QString());
    EXPECT_EQ(FPagarEntMat(conexao(), "01", "000012", "000000555").liquidado, c.liquidado);
    for (const QString& s : c.desfaz) executar(s);
  }
  // Another supplier's entry of that number does not exist: refused, nothing deleted.
  const teste::TFotografia antes = foto();
  try {
    TFDmLotes l(db());
    TExclusaoEntMatBO(db(), &l).FExclui({"01", "000013", "000000555", false});
    ADD_FAILURE() << "excluiu";
  } catch (const ERecusaExclusaoEntMat& e) {
    EXPECT_EQ(e.mensagem(), QString::fromUtf8("Não achou a nota \"000000555\" do fornecedor \"000013\" na empresa \"01\"."));
  }
  EXPECT_EQ(teste::diferenca(antes, foto()), QString());
  // With all the cases undone the entry is back to four open payables, the freight included, and
  // belongs to no fatura.
  const TPagarEntMat p = FPagarEntMat(conexao(), "01", "000012", "000000555");
  EXPECT_EQ(p.documentos, 4);
  EXPECT_TRUE(p.aberto);
  EXPECT_FALSE(p.liquidado);
  EXPECT_EQ(FFaturaPagarEntMat(conexao(), "01", "000012", "000000555", ""), QString());
}

// The freight payable kept under an earlier NUMORD goes with the entry only
// when the saved freight bill is FOB with a value; otherwise it stays as it
// is, paid or not, and does not stand in the deletion's way.
TEST_F(ExcluiEntMat, FreteSoSaiQuandoFobComValor)
{
  struct TCaso {
    const char* nome;
    const char* cabecalho; // how the saved header's freight is left
    const char* situacaoFrete;
    // 1 when the freight must survive the deletion, 0 when it must go; multiplied by 2 below, for
    // the payable and its movement.
    int freteFica;
  };
  const TCaso casos[] = {
    {"FOB com valor", "CIFFOB = 'F', FRETECONHEC = 80", "1", 0},
    {"CIF", "CIFFOB = 'C', FRETECONHEC = 80", "1", 1},
    {"FOB sem valor", "CIFFOB = 'F', FRETECONHEC = 0", "1", 1},
    {"CIF com o frete já pago", "CIFFOB = 'C', FRETECONHEC = 80", "2", 1},
  };
  // Adds the freight payable and its movement: 2 means both exist, 0 that both are gone, and 1
  // would mean one was left without the other. RDB$DATABASE is Firebird's one-row system table,
  // used here to select a plain expression.
  const QString frete = "SELECT (SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '000050') + "
                        "(SELECT COUNT(*) FROM MOVIPAG WHERE CODFORNEC = '000050') FROM RDB$DATABASE";
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TDadosConfirmacaoCab d = cabecalho(QStringLiteral("000000555"));
    poe(d, {{"CifFob", "F"}, {"CodTranspt", "0007"}, {"FreteConhec", "80"}, {"VencFreteConh", "15/12/2026"}});
    TConfirmaCabEntMat(db(), d).Gravar();
    ASSERT_EQ(valor(frete).toInt(), 2);
    // With another NUMORD the freight can no longer be found through the entry's own, so only the
    // freight fields of the saved header can decide whether it goes.
    executar("UPDATE DOCUPAG SET NUMORD = '000000000777', SITUACAO = '" + QString::fromLatin1(c.situacaoFrete) +
             "' WHERE CODFORNEC = '000050'");
    executar("UPDATE MOVIPAG SET NUMORD = '000000000777' WHERE CODFORNEC = '000050'");
    // Changed after the save, which still ran as FOB with 80 and created the freight payable. No
    // filter is needed: the table holds just this entry.
    executar("UPDATE NFENTRCMAT SET " + QString::fromLatin1(c.cabecalho));
    EXPECT_EQ(exclui(), TResultadoExclusaoEntMat::Excluida);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '000012'").toInt(), 0);
    EXPECT_EQ(valor(frete).toInt(), 2 * c.freteFica);
    // Removes the freight that some cases keep, so the next case starts without payables and its
    // count of 2 holds.
    executar("DELETE FROM MOVIPAG");
    executar("DELETE FROM DOCUPAG");
  }
}

// A CT-e entry whose freight was spread over an entered NF-e: declining the
// cost question deletes nothing and leaves no transaction open.
TEST_F(ExcluiEntMat, PerguntaDoCTeRecusadaNaoExclui)
{
  entradaCompleta();
  executar("INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, CHAVENFE) VALUES ('01', '123', '000012', '" +
           kChaveNFe + "')");
  // Points the linked key at the NF-e just inserted; with this link the deletion has a cost to
  // warn about and asks.
  executar("UPDATE CHAVENFEVINCULADACTE_NFENTRCMAT SET NFENTRC_CODEMPRESA = '01', NFENTRC_CODFORNEC = '000012', "
           "NFENTRC_NUMERONF = '123'");
  const teste::TFotografia antes = foto();
  // The answer is set beforehand because the question comes up inside exclui(). Declining is a
  // normal result, Desistiu, and not an exception like the refusals.
  m_roteiro->responder(false);
  EXPECT_EQ(exclui(), TResultadoExclusaoEntMat::Desistiu);
  EXPECT_FALSE(db()->emTransacao());
  ASSERT_EQ(m_roteiro->caixas().size(), 1);
  EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8("Ao excluir a nota fiscal CT-e nº 000000555")));
  EXPECT_EQ(teste::diferenca(antes, foto()), QString());
}

TEST_F(ExcluiEntMat, FalhaEmCadaComando)
{
  entradaCompleta();
  // MATERIAIS and MOVLOG join the list because an interrupted deletion may not leave a log row or
  // changed last-entry data either. The EErro is swallowed since the tables, not the exception,
  // tell whether a failed run was undone.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas() + QStringList{"MATERIAIS", "MOVLOG"}, [&] {
    try {
      exclui();
    } catch (const EErro&) {
    }
  });
  // The entry is gone at the end, so the last run met no failure and completed; the test did not
  // merely fail every time.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG").toInt(), 0);
}

// Two workstations delete the entry: the one that waited is refused.
TEST_F(ExcluiEntMat, DuasExclusoesUmaVence)
{
  entradaCompleta();
  TConexaoBanco* outra = conexao();
  // The transaction is opened before the deletion so that it stays uncommitted and the rows remain
  // locked for the second one.
  outra->iniciarTransacao();
  EXPECT_EQ(exclui(QStringLiteral("000000555"), outra), TResultadoExclusaoEntMat::Excluida);
  std::atomic<bool> viu{false};
  // recusa() blocks this thread on the lock, so the commit that releases it has to come from
  // another one. The fragment belongs to the statement where the wait is expected and must follow
  // it if that SQL changes. viu confirms that the wait took place; without it the deletions could
  // simply have run one after the other.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "Dt_Entrada From NfEntrCMat", outra, viu); });
  const QString r = recusa();
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, FMsgNaoAchouNota("000000555", "000012", "01"));
  // Only the deletion that won is logged; the refused one wrote nothing.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVLOG WHERE UPPER(NOMETAB) = 'NFENTRCMAT' AND ACAO CONTAINING 'Exclus'").toInt(), 1);
}

// A deletion while another workstation liquidates one of the entry's payables:
// the deletion is refused and deletes nothing.
TEST_F(ExcluiEntMat, ExclusaoContraLiquidacao)
{
  entradaCompleta();
  teste::dadosDeRelatorio();
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  {
    // The inner block ends the query before the thread takes over this connection to commit it.
    TConsulta q(outra);
    // The liquidation is imitated with its two writes, the payable and a movement, under a NUMORD
    // of its own. Instalment C is the one paid, so the deletion has to look beyond the first.
    q.setSQL("UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = VALORDOCTO WHERE CODDOCTO = '000000555-C'");
    q.ExecSQL();
    q.setSQL("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
             "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, '000000088888', '4', VALORDOCTO FROM DOCUPAG "
             "WHERE CODDOCTO = '000000555-C'");
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  // The header is free here, so the deletion gets past it and waits at the entry's payables; hence
  // a different fragment from the one in DuasExclusoesUmaVence.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "From DocuPag Where NumOrd", outra, viu); });
  const QString r = recusa();
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, FMsgPagarNaoAberto());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRIMAT").toInt(), 3);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG").toInt(), 4);
}

// The converse: the deletion holds the entry's payables deleted while another
// workstation liquidates one of them; once the deletion commits, the
// liquidation is refused as the liquidation's other refusals say, in
// Portuguese, and writes nothing.
TEST_F(ExcluiEntMat, LiquidacaoContraExclusao)
{
  entradaCompleta();
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  EXPECT_EQ(exclui(QStringLiteral("000000555"), outra), TResultadoExclusaoEntMat::Excluida);
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000012";
  l.TipoDocto = "NF";
  l.CodDocto = "000000555-A";
  // What the user saw, open and nothing paid, still matches the committed row while the deletion
  // is pending. The liquidation therefore goes on to its UPDATE, waits there and is refused only
  // when the row turns out to be gone.
  l.SituacaoVista = "1";
  l.ValorPagoVisto = 0;
  l.CodOper = "005";
  l.DtPagamento = QDate(2026, 12, 10);
  l.ValorPago = 10;
  l.ContaCxa = "1010001";
  std::atomic<bool> viu{false};
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "UPDATE DOCUPAG", outra, viu); });
  TLiquidacaoIndividualBO bo(db());
  bo.setEspera([] {});
  const QString r = mensagemDe([&] { bo.FLiquidar(l); });
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, QStringLiteral("Não será possível liquidar este título, pois o mesmo já foi alterado por outro usuário. "
                              "Pesquise o título novamente."));
  EXPECT_FALSE(db()->emTransacao());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIPAG").toInt(), 0);
}

// In alteration the observation becomes the history of the stored payable:
// the freight's when the carrier has a supplier, else the first instalment.
TEST_F(ExcluiEntMat, AlteracaoLevaObservacaoAoHistorico)
{
  TDadosConfirmacaoCab d = cabecalho(QStringLiteral("000000555"));
  TConfirmaCabEntMat(db(), d).Gravar();
  d.opcao = QStringLiteral("A");
  // Term, total and instalments are given as loaded and unchanged, so the alteration keeps the
  // stored payables and only the history differs.
  d.prazoCarregado = QStringLiteral("090");
  d.totalCarregado = 1000;
  d.parcelasAnterior = d.parcelas = FParcelasGravadas(conexao(), "01", "000012", "000000555");
  poe(d, {{"Observacao", "OBSERVACAO NOVA"}});
  TConfirmaCabEntMat(db(), d).Gravar();
  // Only instalment A takes the new text; B and C keep the one from the inclusion.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODDOCTO, HISTORICO FROM DOCUPAG ORDER BY CODDOCTO"),
            (QStringList{"000000555-A|OBSERVACAO NOVA", "000000555-B|COMPRA DE INSUMOS",
                         "000000555-C|COMPRA DE INSUMOS"}));
  // A carrier with a supplier: its freight payable.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, VALORDOCTO, NUMORD, HISTORICO, "
           "DT_VENCIMENTO) VALUES ('01', 'FR', '000050000000555', '000050', '1', 0, '" + numOrd() + "', 'X', '2026-12-30')");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) VALUES ('01', "
           "'FR', '000050000000555', '000050', '" + numOrd() + "', '1', 0)");
  // Called directly with carrier 0007, whose payable is under supplier 000050; the document code
  // is that supplier followed by the entry's number.
  PAtualizaHistoricoPagar(db(), "01", "000012", "000000555", "0007", "FRETE OBS");
  EXPECT_EQ(valor("SELECT HISTORICO FROM DOCUPAG WHERE CODFORNEC = '000050'").toString(), "FRETE OBS");
}

// An inclusion from a purchase order with forecast payables removes them; a
// liquidated forecast refuses the whole save.
TEST_F(ExcluiEntMat, PrevisaoDaOrdemDaLugarAoPagarDaEntrada)
{
  executar("UPDATE PARAMAT SET IMPORTAROCMAT = 'P', GERARDOCPREV = 'S'");
  // NUMORD 000000070000 ties the order to its forecast payables below. The order is stored as
  // 000012, and the header later gives it as 12.
  executar("INSERT INTO OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, FECHADO, TEMPREVPAG, NUMORD) VALUES "
           "('000012', '001', '000012', '2026-11-30', 'N', 'S', '000000070000')");
  for (const char* l : {"A", "B"}) {
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, VALORDOCTO, "
                            "VALORPAGO, NUMORD, SIST_MANU, DT_VENCIMENTO) VALUES ('01', 'OM', '000012/%1', '000012', "
                            "'1', 50, 0, '000000070000', 'P', '2026-12-30')").arg(QString::fromLatin1(l)));
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
                            "VALUES ('01', 'OM', '000012/%1', '000012', '000000070000', '1', 50)").arg(QString::fromLatin1(l)));
  }
  TDadosConfirmacaoCab d = cabecalho(QStringLiteral("000000555"));
  poe(d, {{"NumeroOc", "12"}});
  // One liquidated forecast out of two is enough to refuse. Both must still exist afterwards, so
  // A, still open, may not have been removed on its own.
  executar("UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = 50 WHERE CODDOCTO = '000012/B'");
  try {
    TConfirmaCabEntMat(db(), d).Gravar();
    ADD_FAILURE() << "gravou";
  } catch (const ERecusaGravacaoCab& e) {
    EXPECT_EQ(e.mensagem(), FMsgPrevisaoLiquidada());
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE TIPODOCTO = 'OM'").toInt(), 2);

  executar("UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0 WHERE CODDOCTO = '000012/B'");
  // The same data is saved again: the refused attempt wrote nothing, so it is still an inclusion.
  TConfirmaCabEntMat(db(), d).Gravar();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE TIPODOCTO = 'OM'").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIPAG WHERE NUMORD = '000000070000'").toInt(), 0);
  // The forecasts were under this supplier too, so 3 means the instalments of term 090 and nothing
  // else.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '000012'").toInt(), 3);
}

} // namespace

namespace {

// In the installation whose products keep their stock under another material,
// deleting an entry also removes its movements under that material; in any
// other installation the code is the item's own and those movements stay.
TEST_F(ExcluiEntMat, EstoqueLevadoPorOutroMaterial)
{
  // Product 000002 names 000001 as the material that carries its stock.
  executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, TIPOMATERIAL, CODMATCONTROLAEST) "
           "VALUES ('000002', 'PORCA', 'UN', 'UN', 'P', '000001')");
  executar("INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE, PRECOCUSTO, PRECOMEDIO) VALUES ('000001', '01', 0, 0, 0)");
  executar("INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE, PRECOCUSTO, PRECOMEDIO) VALUES ('000002', '01', 0, 0, 0)");
  // The company name lives in the session shared by the whole program, so it is kept here and put
  // back at the end.
  const QString empresaAntes = TSessao::get()->getNomeEmpresa();
  // The number is how many movements under 000001 must remain after the deletion: none in the
  // installation that keeps stock that way, one in any other.
  for (const auto& [empresa, restam] :
       {std::pair{kEmpresaCodMatControlaEstoque, 0}, std::pair{"DISTRIBUIDORA QUALQUER", 1}}) {
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(empresa));
    const teste::TFotografia antes = foto();
    TConfirmaCabEntMat(db(), cabecalho(QStringLiteral("000000560"))).Gravar();
    item("000000560", "000002", 4, 10);
    // The product's stock as that installation carries it: under 000001.
    TProcedimentoBanco proc(db(), QStringLiteral("PGRAVA_MVGERALMAT"),
                            {"PCODEMPRESA", "PCODMAT", "PCODGRADE", "PDT_MOVIMENTO", "PTIPOAGENTE", "PCODIGOAGENTE",
                             "PTIPOMOV", "PDOCUMENTO", "PQUANTIDADE", "PPRECOCUSTO", "PPRECOENTRADA", "PTURNO",
                             "POPERACAO"});
    {
      // Committed before the deletion starts, so the movement is already stored data like the rest
      // of the entry. It repeats the item's quantity 4 and price 10 under 000001.
      TTransacao t(db());
      ASSERT_TRUE(FGrava_MvGeralMat(&proc, "01", "000001", "000", "05/12/2026", "F", "000012", "01", "000000560", 4, 10,
                                    10, QString(), "I"));
      t.confirmar();
    }
    ASSERT_EQ(exclui(QStringLiteral("000000560")), TResultadoExclusaoEntMat::Excluida) << empresa;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVGERALMAT WHERE DOCUMENTO = '000000560' AND CODMAT = '000001'").toInt(),
              restam)
      << empresa;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVGERALMAT WHERE DOCUMENTO = '000000560' AND CODMAT = '000002'").toInt(), 0)
      << empresa;
    // The full comparison only fits the first installation; in the other one the movement that
    // stays would show up as a difference.
    if (restam == 0) EXPECT_EQ(teste::diferenca(antes, foto()), QString());
  }
  // What the other installation left behind goes, for the checker.
  executar("DELETE FROM MVGERALMAT WHERE DOCUMENTO = '000000560'");
  TSessao::get()->setNomeEmpresa(empresaAntes);
}

} // namespace
