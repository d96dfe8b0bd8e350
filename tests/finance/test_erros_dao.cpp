// The failure texts of the financial DAOs, one row per DAO and verb: the
// fixed beginning the callers show, followed by the database's own reason.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UChemitiDAO.h"
#include "finance/cheques/UPredata.h"
#include "finance/cheques/UPredataDao.h"
#include "finance/docupag/UDocupag.h"
#include "finance/docupag/UDocupagDao.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/moviban/UMoviban.h"
#include "finance/moviban/UMovibanDao.h"
#include "finance/movimen/UMovimen.h"
#include "finance/movimen/UMovimenDao.h"
#include "finance/movipag/UMovipag.h"
#include "finance/movipag/UMovipagDao.h"
#include <functional>

// Adds nothing to the base; it groups the tests under their own name.
class ErrosDao : public TesteComBanco {};

TEST_F(ErrosDao, TextosDasFalhas)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  // Shares its key with the movement and the payable built below, so the update of the payable
  // finds a row and the oversized currency is what fails.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO) "
           "VALUES ('01', 'DP', 'NF1', '000001', '2024-06-01')");
  // Belongs to liquidation 1, the one whose links the last case deletes. The trigger runs for each
  // deleted row, so without this row nothing would be refused.
  executar("INSERT INTO LIQLOTEPAGARPORTIPO (ID, NUMLIQUIDACAO, CODEMPRESA, NUMORD, TIPOENTIDADE) "
           "VALUES (0, 1, '01', '000000000009', 4)");
  // Has to exist before the trigger that names it.
  executar("CREATE EXCEPTION E_SEM_EXCLUSAO 'exclusão recusada'");
  executar("CREATE TRIGGER LIQLOTEPAGARPORTIPO_BD FOR LIQLOTEPAGARPORTIPO ACTIVE BEFORE DELETE POSITION 0 AS BEGIN "
           "EXCEPTION E_SEM_EXCLUSAO; END");

  // Turns an insert into a duplicate: the first call stores the row and the second meets it. The
  // function is copied into the result, but the lambdas passed in hold the records by reference,
  // so those must outlive the table of cases.
  const auto duasVezes = [](const std::function<void()>& f) {
    return [f] {
      f();
      f();
    };
  };
  // This and the records below carry little more than identifying fields, which is enough for a
  // second insert of the same object to collide.
  TMovipag movipag;
  movipag.SetCodempresa("01");
  movipag.SetTipodocto("DP");
  movipag.SetCoddocto("NF1");
  movipag.SetCodfornec("000001");
  movipag.SetNumord("000000000001");
  movipag.SetTipomov("4");
  TMoviban moviban;
  moviban.SetCodempresa("01");
  moviban.SetCodbanco("0001");
  moviban.SetCodagen("00001");
  moviban.SetConta("1");
  moviban.SetDatamov(QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
  moviban.SetNumord("000000000001");
  moviban.SetTipolanc("001");
  TMovimen movimen;
  movimen.SetNumord("000000000001");
  TPredata predata;
  predata.SetCodempresa("01");
  predata.SetCodbanco("0001");
  predata.SetCodagen("00001");
  predata.SetConta("1");
  predata.SetNumcheque("10");
  predata.SetNumord("000000000001");
  TChemiti chemiti;
  chemiti.SetNumord("000000000001");
  TDocupag docupag;
  docupag.SetCodempresa("01");
  docupag.SetTipodocto("DP");
  docupag.SetCoddocto("NF1");
  docupag.SetCodfornec("000001");
  docupag.SetDt_vencimento(QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
  docupag.SetCodmoeda("ABC"); // wider than the column

  // A row that leaves out erroDoBanco promises the text alone. Where it is true, the exception
  // must also arrive as EBancoDados. Each inicio ends right after the reason's label, so whatever
  // follows comes from the failure itself.
  const struct {
    const char* caso;
    std::function<void()> falha;
    QString inicio;
    // Still a database error (with its codes), so that a caller can tell a
    // deadlock or an update conflict and run again.
    bool erroDoBanco = false;
  } casos[] = {
    {"movimento a pagar repetido", duasVezes([&] { TMovipagDao(cn).Inserir(movipag); }),
     "Ocorreu um erro ao tentar inserir os dados da TMovipagDao.\rMotivo: "},
    {"movimento bancário repetido", duasVezes([&] { TMovibanDao(cn).Inserir(moviban); }),
     "Ocorreu um erro ao tentar inserir os dados da TMovibanDao.\rMotivo: ", true},
    {"movimento de caixa repetido", duasVezes([&] { TMovimenDao(cn).Inserir(movimen, 0); }),
     "Ocorreu um erro ao tentar inserir os dados da TMovimenDao.\rMotivo: "},
    {"pré-datado repetido", duasVezes([&] { TPredataDao(cn).Inserir(predata); }),
     "Ocorreu um erro ao tentar inserir os dados da TPredataDao.\rMotivo: "},
    {"cheque emitido repetido", duasVezes([&] { TChemitiDAO(cn).Inserir(chemiti); }),
     "Ocorreu um erro ao tentar inserir os dados da TChemitiDAO.\rMotivo: "},
    {"documento com moeda larga demais", [&] { TDocupagDao(cn).Atualizar(docupag); },
     "Ocorreu um erro ao tentar atualizar os dados da TDocupagDao.\rMotivo: ", true},
    {"documento com moeda larga demais, como lido",
     [&] {
       // Stands for the record as it was read: equal to docupag except for an empty currency, so
       // the currency is the one difference between the two.
       TDocupag lido(docupag);
       lido.SetCodmoeda("");
       TDocupagDao(cn).AtualizarSeInalterado(docupag, lido);
     },
     "Ocorreu um erro ao tentar atualizar os dados da TDocupagDao.\rMotivo: ", true},
    {"link com filial larga demais", [&] { TLiqlotepagarportipoDAO(cn).Inserir(TLiqlotepagarportipo("ABC", "1", 4, 1)); },
     "Ocorreu um erro ao tentar inserir os dados da TLiqlotepagarportipoDAO.\rMotivo: ", true},
    {"lista de links com filial larga demais",
     [&] {
       // The first link is good and the second has the oversized branch, so the failure comes from
       // inside the list and not from its first element. The list takes ownership of both links.
       TColLiqlotepagarportipo lista;
       lista.Add(std::make_unique<TLiqlotepagarportipo>("01", "2", 4, 1));
       lista.Add(std::make_unique<TLiqlotepagarportipo>("ABC", "3", 4, 1));
       TLiqlotepagarportipoDAO(cn).InserirLista(lista);
     },
     "Ocorreu um erro ao tentar inserir os dados da TLiqlotepagarportipoDAO.\rMotivo: ", true},
    {"exclusão de links recusada", [&] { TLiqlotepagarportipoDAO(cn).ExcluirPorLiquidacao(1); },
     "Ocorreu um erro ao tentar apagar os dados da TLiqlotepagarportipoDAO.\rMotivo: ", true},
  };
  for (const auto& c : casos) {
    const QString msg = mensagemDe(c.falha);
    // The length is compared as well, because a message that stopped at the fixed beginning would
    // satisfy startsWith.
    EXPECT_TRUE(msg.startsWith(c.inicio) && msg.size() > c.inicio.size()) << c.caso << ": " << msg.toStdString();
    if (!c.erroDoBanco) continue;
    // mensagemDe gives back only the text, so the failure is provoked once more to look at its
    // type. The handler for EBancoDados stands before the one for EErro, so the latter receives
    // just the errors that lost the database type.
    try {
      c.falha();
      // Reached only when the second run throws nothing.
      ADD_FAILURE() << c.caso << ": no failure";
    } catch (const EBancoDados& e) {
      EXPECT_NE(0, e.codigoGds()) << c.caso;
      // The same failure has to read the same on both runs, through mensagemDe and through the
      // exception.
      EXPECT_EQ(msg, e.mensagem()) << c.caso;
    } catch (const EErro& e) {
      ADD_FAILURE() << c.caso << ": not a database error: " << e.mensagem().toStdString();
    }
  }
}

TEST_F(ErrosDao, TipoDeEntidadeInvalidoGravadoNoBanco)
{
  // The table accepts 253 as a type, so the value is refused only when the row is read.
  executar("INSERT INTO LIQLOTEPAGARPORTIPO (ID, NUMLIQUIDACAO, CODEMPRESA, NUMORD, TIPOENTIDADE) "
           "VALUES (0, 7, '01', '000000000001', 253)");
  TLiqlotepagarportipoDAO dao(TConexao::get()->getConexao());
  // The whole text is compared: this failure carries neither the fixed beginning nor a database
  // reason, and one bad row fails the entire listing.
  EXPECT_EQ("Valor inválido para o tipo da entidade!", mensagemDe([&] { dao.Listar(" NUMLIQUIDACAO = 7"); }));
}
