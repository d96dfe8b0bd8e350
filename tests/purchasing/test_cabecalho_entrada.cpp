// The checks of the entry header fields, field by field as tables of cases
// (input, message, field emptied or kept, focus), the CFOP pair rules, the
// dates against the branch's periods, the access key changed with its audit
// row, the supplier of a saved entry re-keyed by its NUMORD, and the stepping
// through the branch's saved entries.
#include "core/bd/UTransacao.h"
#include "UJanelaEntradaTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UTesteMateriais.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "purchasing/entry/UFEntMat.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include "purchasing/entry/UComplementoNFEntMat.h"
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"
#include <functional>

using namespace entmat;

// The fixture seeds the tables and holds estado and valores, the two objects that a test shares
// with the rules under test. A test writes inputs into them, calls a check, then reads back the
// answer, the fields and the state. What one check leaves behind is the starting point of the next
// within the same test.
class CabecalhoEntrada : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    // Good and bad rows stand side by side so that a refusal has one cause. Supplier 000012 is in
    // SP with cash account 1010001 and customer 000077, 000013 is in MG, and 000030 is inactive.
    // Operation 001 has GERALIVROS 1, 002 is inactive, 003 has GERALIVROS 2 and BAIXAORC S with no
    // INFCONTACXA, and 004 carries the exit CFOP 5102. PARACAD and PARAMAT are deleted before
    // their insert, so each holds a single row.
    const char* linhas[] = {
      "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) values ('01', 'FILIAL UM', 'SP') matching (CODEMPRESA)",
      "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) values ('02', 'FILIAL DOIS', 'SP') matching (CODEMPRESA)",
      "update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)",
      "update or insert into ESTADOS (ESTADO, ALIQICM) values ('MG', 12) matching (ESTADO)",
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO, CODCIDADE, CONTACX, CODCLIENTE) values ('000012', 'BETA INSUMOS', 'S', 'SP', '3550', '1010001', '000077')",
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000013', 'GAMA MINAS', 'S', 'MG')",
      "insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000030', 'INATIVO LTDA', 'N')",
      "insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')",
      "insert into CFOP (CFOP, DESCRICAO) values ('2102', 'COMPRA FORA')",
      "insert into CFOP (CFOP, DESCRICAO) values ('1403', 'COMPRA ST')",
      "insert into CFOP (CFOP, DESCRICAO) values ('5102', 'VENDA')",
      "insert into CFOP (CFOP, DESCRICAO) values ('2932', 'FRETE')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, BAIXAORC, INFCONTACXA) values ('001', 'COMPRA MATERIAL', 'S', '9', '1', '1102/2102', 'N', 'S')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, BAIXAORC) values ('002', 'INATIVA', 'N', '9', '1', '1102/    ', 'N')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, BAIXAORC) values ('003', 'COM OC', 'S', 'D', '2', '1102/    ', 'S')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP) values ('004', 'VENDA', 'S', '1', '1', '5102/    ')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('030', '30 DIAS', 'N')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('060', '60 DIAS', 'S')",
      "insert into PCONTAS (CONTACX, DESCRICAO) values ('1010001', 'DESPESAS')",
      "insert into PCONTAS (CONTACX, DESCRICAO) values ('10100', 'CURTA')",
      "insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('0000012', 'OFICINA')",
      "insert into CST (CODTRIBUT) values ('000')",
      "insert into CST (CODTRIBUT) values ('040')",
      "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('03', 'ENTRADA')",
      "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('50', 'SAIDA')",
      "update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA') matching (TIPODOCTO)",
      "insert into TRANSPT (CODTRANSPT, NOME) values ('0007', 'RAPIDO')",
      "update or insert into MODELOSNF (MODELO, POSSUICHAVE) values ('55', 1) matching (MODELO)",
      "update or insert into MODELOSNF (MODELO, POSSUICHAVE) values ('57', 1) matching (MODELO)",
      "update or insert into MODELOSNF (MODELO, POSSUICHAVE) values ('01', 0) matching (MODELO)",
      "delete from PARACAD",
      "insert into PARACAD (USARLOG, NOPDIFALIQ) values ('S', '2102/2932')",
      "delete from PARAMAT",
      "insert into PARAMAT (EMISSFORAPERCTB, OBRIGATORIOOCENTMAT) values ('S', 'N')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    // The tests start in inclusion. Those that need another mode change Opcao themselves, to C or
    // A, and the checks after that point follow the new value.
    estado.Opcao = QStringLiteral("I");
    // These fields start out defined and empty. Fields outside the list, such as FreteNf or
    // CifFob, are first written by the test that needs them.
    for (const char* n : {"CodFornec", "MostraFornec", "NumeroNf", "Serie", "ModeloNF", "CodOper", "MostraOperacao", "CCFOP",
                          "CodPrazo", "ContaCxa", "CodCentroCusto", "CSTIcms", "CST", "CFOP", "edtCstIpi", "CodTipoDoc",
                          "Dt_Emissao", "Dt_Entrada", "TotalNf", "ChavedeAcesso", "BtOKChaveAcesso"})
      valores.define(QString::fromLatin1(n), {});
  }

  // The rules object works on the fixture's own estado and valores, so a test may build it once
  // and go on changing both: later calls see the new option, texts and enabled fields.
  TCamposCabecalhoEntMat regras(bool confirmacao = false)
  {
    // Expected results lean on this context: branch 01 is the SP branch, whose state and periods
    // the checks read, and ADMIN is the user whose permitted operations are looked up.
    return TCamposCabecalhoEntMat(db(), estado, valores, {QStringLiteral("01"), QStringLiteral("ADMIN"), confirmacao});
  }
  // Only the named fields are overwritten. The others keep what the previous step or check left in
  // them, so a test that needs a blank field has to blank it itself.
  void poe(std::initializer_list<std::pair<const char*, const char*>> campos)
  {
    for (const auto& [n, t] : campos) valores.setTexto(QString::fromLatin1(n), QString::fromUtf8(t));
  }
  QString t(const char* campo) const { return valores.texto(QString::fromLatin1(campo)); }
  // Returns the first column of the first row without testing for an empty result, so it is meant
  // for queries such as select count(*), which yield one row even when nothing matches.
  int conta(const QString& sql)
  {
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    return q.Fields(0).AsInteger();
  }
  // Stores a saved entry directly, without passing through the checks. The caller must give the
  // stored forms, 9 digits for the number and 12 for NUMORD, because nothing is padded here. The
  // values go into the statement as plain text between quotes, so they must not contain a quote.
  void nota(const char* filial, const char* fornec, const char* numero, const char* numOrd, const char* chave = "")
  {
    executar(QStringLiteral("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, MODELO, TOTALNF, CHAVENFE, "
                            "DT_ENTRADA) values ('%1', '%2', '%3', '%4', '55', 10, '%5', '2026-12-01')")
               .arg(QLatin1String(filial), QLatin1String(fornec), QLatin1String(numero), QLatin1String(numOrd),
                    QLatin1String(chave)));
  }

  TEstadoEntMat estado;
  TValoresCabEntMat valores;
};

namespace {

// One row of a field's table: the inputs, the check, then what must come out.
struct TCaso {
  const char* nome;
  // An initializer_list does not own its pairs: they live as long as the table that the row was
  // written in. Loop over the rows by reference, and do not keep a copy of a row beyond its table.
  std::initializer_list<std::pair<const char*, const char*>> entrada;
  std::function<TRespostaCab(TCamposCabecalhoEntMat&)> check;
  // Must not be null, since the first character is read to tell an accepted row from a refused
  // one.
  const char* mensagem; // empty: accepted
  // Compared only when a message is expected, so accepted rows leave it empty whatever focus the
  // answer carries.
  const char* foco;
  // A null pointer skips the text comparison, for rows where only the answer matters.
  const char* campo;    // field whose text is then checked
  // On a refusal this is what separates a field that is emptied from one that keeps the rejected
  // text or falls back to a default.
  const char* texto;    // its text afterwards
};

// Runs one row: writes its inputs, calls its check and compares answer, message, focus and field.
// The rows of a table share the same values and nothing is reset between them, so a row may rely
// on a field set by an earlier one. Moving or removing a row can therefore change the result of
// those below it.
void confere(CabecalhoEntrada& f, TValoresCabEntMat& v, TCamposCabecalhoEntMat& r, const TCaso& c)
{
  // Adds the row's name to a failure, which would otherwise point only at the shared lines below.
  SCOPED_TRACE(c.nome);
  for (const auto& [n, t] : c.entrada) v.setTexto(QString::fromLatin1(n), QString::fromUtf8(t));
  const TRespostaCab resp = c.check(r);
  // Acceptance is derived from the message: an empty text has its terminating zero as first
  // character, so the comparison is true and the answer must be accepted. Any other text demands a
  // refusal.
  EXPECT_EQ(resp.aceita, *c.mensagem == 0);
  EXPECT_EQ(resp.mensagem.texto, QString::fromUtf8(c.mensagem));
  if (*c.mensagem) EXPECT_EQ(resp.foco, QString::fromLatin1(c.foco));
  if (c.campo) EXPECT_EQ(v.texto(QString::fromLatin1(c.campo)), QString::fromUtf8(c.texto));
  (void)f;
}

} // namespace

// Covers the supplier check in its two modes. In inclusion the key of branch, supplier and number
// must still be free, both among the entries and in the payables. In consultation the same key
// must already exist, and the answer then carries its NUMORD.
TEST_F(CabecalhoEntrada, Fornecedor)
{
  nota("01", "000012", "000000123", "000000000001");
  // The payable is stored as the 9-digit number followed by -A. The row that enters 000000777 must
  // be refused because of it, although no entry has that number.
  executar("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO) values ('01', 'NF', "
           "'000000777-A', '000012', '2026-12-30')");
  auto r = regras();
  const auto fornec = [](TCamposCabecalhoEntMat& x) { return x.CodFornecExit2(); };
  // The supplier code is completed to 6 digits before the lookup, so 12 becomes 000012. A number
  // longer than 9 is compared by its last 9 characters: AB000000123 gives 000000123, which the
  // entry stored above already uses. When supplier and number collide it is the number that is
  // emptied and focused, not the supplier.
  const TCaso casos[] = {
    {"vazio", {{"CodFornec", ""}}, fornec, "Fornecedor não pode ficar em branco!", "CodFornec", "CodFornec", ""},
    {"desconhecido", {{"CodFornec", "99"}}, fornec, "Fornecedor não cadastrado!", "CodFornec", "CodFornec", ""},
    {"desativado", {{"CodFornec", "30"}}, fornec, "Fornecedor está desativado!", "CodFornec", "MostraFornec", ""},
    {"aceito e completado", {{"CodFornec", "12"}, {"NumeroNf", "000000555"}}, fornec, "", "", "CodFornec", "000012"},
    {"nome mostrado", {{"CodFornec", "12"}, {"NumeroNf", "000000555"}}, fornec, "", "", "MostraFornec", "BETA INSUMOS"},
    {"conta caixa proposta", {{"CodFornec", "12"}, {"NumeroNf", "000000555"}, {"ContaCxa", ""}}, fornec, "", "",
     "ContaCxa", "1010001"},
    {"cabeçalho já cadastrado", {{"CodFornec", "12"}, {"NumeroNf", "000000123"}}, fornec, "Cabeçalho já cadastrado!",
     "NumeroNf", "NumeroNf", ""},
    {"número com letras guardado pelos últimos 9", {{"CodFornec", "12"}, {"NumeroNf", "AB000000123"}}, fornec,
     "Cabeçalho já cadastrado!", "NumeroNf", "NumeroNf", ""},
    {"contas a pagar -A", {{"CodFornec", "12"}, {"NumeroNf", "000000777"}}, fornec,
     "Já existe uma nota fiscal cadastrada com este número\rno sistema de contas a pagar.\rPara cadastrar esta nota "
     "modifique algum digito do campo \"Nota Fiscal\"!",
     "NumeroNf", "NumeroNf", ""},
  };
  for (const TCaso& c : casos) confere(*this, valores, r, c);
  // The customer code comes from the CODCLIENTE of supplier 000012, the supplier used by the last
  // rows of the table.
  EXPECT_EQ(estado.ClienteDoFornecedor, QStringLiteral("000077"));

  // Outside inclusion the key must be stored.
  estado.Opcao = QStringLiteral("C");
  // Number 999 was never stored, so this lookup fails. The cash account is filled beforehand so
  // that its emptying below can be seen.
  poe({{"CodFornec", "12"}, {"NumeroNf", "000000999"}, {"ContaCxa", "1010001"}});
  TRespostaCab resp = r.CodFornecExit2();
  EXPECT_EQ(resp.mensagem.texto, QStringLiteral("Cabeçalho não cadastrado para esta empresa!"));
  for (const char* n : {"NumeroNf", "CodFornec", "MostraFornec", "ContaCxa"}) EXPECT_EQ(t(n), QString()) << n;
  EXPECT_EQ(resp.foco, QStringLiteral("NumeroNf"));
  // The short number 123 must find the entry stored as 000000123: the lookup completes both parts
  // of the key before it searches.
  poe({{"CodFornec", "12"}, {"NumeroNf", "123"}});
  resp = r.CodFornecExit2();
  EXPECT_TRUE(resp.cabecalhoEncontrado);
  EXPECT_EQ(resp.numOrdEncontrado, QStringLiteral("000000000001"));
  EXPECT_TRUE(resp.mensagem.texto.isEmpty());
}

// The difference in state is only a warning: the supplier stays accepted, and the user learns that
// the pair does not suit it. 1102 begins with 1 and draws the warning, while 2102 begins with 2
// and draws none. The list size is asserted before its first element is read, because indexing an
// empty list would end the run.
TEST_F(CabecalhoEntrada, FornecedorAvisaCfopContraEstadoDaFilial)
{
  auto r = regras();
  // Branch in SP, supplier in MG: the operation's CFOPs must be 2 or 3.
  poe({{"CodFornec", "13"}, {"NumeroNf", "000000001"}, {"CCFOP", "1102/    "}});
  TRespostaCab resp = r.CodFornecExit2();
  EXPECT_TRUE(resp.aceita);
  ASSERT_EQ(resp.avisos.size(), 1);
  EXPECT_TRUE(resp.avisos[0].texto.startsWith(QStringLiteral("Atenção,\rA UF de destino")));
  poe({{"CodFornec", "13"}, {"CCFOP", "2102/    "}});
  EXPECT_TRUE(r.CodFornecExit2().avisos.isEmpty());
}

// The argument is a set of allowed first digits, and both halves of the pair count. 1102/2102
// fails for 1 because of its second half, and 2102/3102 passes for 23 because 2 and 3 are both in
// the set. A blank half is skipped, so a wholly blank pair passes. 2932 and 8101 are let through
// for 1 although they begin with other digits.
TEST_F(CabecalhoEntrada, DigitoCfopContraEstado)
{
  auto r = regras();
  const struct {
    const char* par;
    const char* digitos;
    bool passa;
  } casos[] = {
    {"2102/    ", "1", false}, {"1102/2102", "1", false}, {"2932/1102", "1", true}, {"8101/1102", "1", true},
    {"1102/    ", "1", true},  {"2102/3102", "23", true}, {"1102/2102", "23", false}, {"    /    ", "1", true},
    {"9101/5102", "1", false},
  };
  for (const auto& c : casos) {
    valores.setTexto(QStringLiteral("CCFOP"), QString::fromLatin1(c.par));
    EXPECT_EQ(r.FValidaDigitoCFOP(QString::fromLatin1(c.digitos)), c.passa) << c.par << " " << c.digitos;
  }
}

// The zero check and the exit check of the number are separate methods. The first only refuses
// zeros and leaves the text as typed, so 0010 stays 0010. The second refuses a blank and completes
// a short number with zeros, so 123 becomes 000000123, while a number of 12 characters is kept
// whole.
TEST_F(CabecalhoEntrada, NumeroSerieEModelo)
{
  auto r = regras();
  const auto zerado = [](TCamposCabecalhoEntMat& x) { return x.FValidaNumeroNfZerado(); };
  const auto numero = [](TCamposCabecalhoEntMat& x) { return x.NumeroNfExit2(); };
  const auto modelo = [](TCamposCabecalhoEntMat& x) { return x.FValidaModeloNF(); };
  const TCaso casos[] = {
    {"nove zeros", {{"NumeroNf", "000000000"}}, zerado,
     "Não é possível lançar a nota tendo seu número\rcomposto somente por números 0.", "NumeroNf", "NumeroNf", ""},
    {"um zero", {{"NumeroNf", "0"}}, zerado,
     "Não é possível lançar a nota tendo seu número\rcomposto somente por números 0.", "NumeroNf", "NumeroNf", ""},
    {"número", {{"NumeroNf", "0010"}}, zerado, "", "", "NumeroNf", "0010"},
    {"em branco", {{"NumeroNf", " "}}, numero, "Número da nota fiscal não pode ficar em branco!", "NumeroNf", nullptr, ""},
    {"completado a 9", {{"NumeroNf", "123"}}, numero, "", "", "NumeroNf", "000000123"},
    {"12 caracteres mantidos", {{"NumeroNf", "AB1234567890"}}, numero, "", "", "NumeroNf", "AB1234567890"},
    {"modelo vazio", {{"ModeloNF", " "}}, modelo, "Modelo de NF não pode ficar em branco.", "ModeloNF", "ModeloNF", ""},
    {"modelo desconhecido", {{"ModeloNF", "99"}}, modelo, "Modelo de NF não cadastrado.", "ModeloNF", "ModeloNF", ""},
    {"modelo com chave", {{"ModeloNF", "55"}}, modelo, "", "", "ModeloNF", "55"},
    {"modelo completado", {{"ModeloNF", "1"}}, modelo, "", "", "ModeloNF", "01"},
  };
  for (const TCaso& c : casos) confere(*this, valores, r, c);
  // The last number accepted by the exit check was AB1234567890, and its last 9 characters end the
  // apportionment key. The model rows that ran after it leave that key alone.
  EXPECT_EQ(estado.ChaveRateio.right(9), QStringLiteral("234567890"));

  // The key switches with the model.
  valores.habilita({QStringLiteral("ChavedeAcesso")}, false);
  poe({{"ModeloNF", "55"}});
  EXPECT_TRUE(r.FValidaModeloNF().aceita);
  EXPECT_TRUE(valores.habilitado(QStringLiteral("ChavedeAcesso")));
  // Model 01 is seeded with POSSUICHAVE 0. The two CTe fields are filled beforehand because
  // leaving such a model must also clear them: a hidden leftover would otherwise stay in the
  // entry.
  poe({{"ModeloNF", "01"}, {"edtUFOrigemCTe", "SP"}, {"edtCodCidadeDestinoCTe", "3550"}});
  EXPECT_TRUE(r.FValidaModeloNF().aceita);
  EXPECT_FALSE(valores.habilitado(QStringLiteral("edtUFOrigemCTe")));
  EXPECT_EQ(t("edtUFOrigemCTe"), QString());
  EXPECT_EQ(t("edtCodCidadeDestinoCTe"), QString());

  // The number's length by series and option.
  const struct {
    // Opcao decides before the series does. In inclusion, A1 allows 15 characters, while 1, U and
    // a blank series allow 9. With option A the limit is 15 even for series 1.
    const char* opcao;
    const char* serie;
    const char* numero;
    int tamanho;
    // A number over the limit is emptied, not cut: in inclusion with series 1, 1234567890 has 10
    // characters against 9 and disappears. Exactly 9 characters stay.
    const char* depois;
  } series[] = {
    {"I", "A1", "123456789012345", 15, "123456789012345"}, {"I", "1", "1234567890", 9, ""},
    {"I", "U", "1234567890", 9, ""}, {"I", "", "123456789", 9, "123456789"}, {"A", "1", "1234567890", 15, "1234567890"},
  };
  for (const auto& s : series) {
    estado.Opcao = QString::fromLatin1(s.opcao);
    poe({{"Serie", s.serie}, {"NumeroNf", s.numero}});
    EXPECT_EQ(r.SerieChange(), s.tamanho) << s.serie;
    EXPECT_EQ(t("NumeroNf"), QString::fromLatin1(s.depois)) << s.serie;
  }
}

// Two periods of the branch are in play: the fiscal one, applied to operations that go to the
// books, and the accounting one, applied when EMISSFORAPERCTB is N. The test sets them apart by
// switching one off while it checks the other.
TEST_F(CabecalhoEntrada, DatasContraPeriodosDaFilial)
{
  // The accounting period starts a month before the fiscal one. A date such as 30/11/2026 is
  // therefore inside the first and outside the second, and its refusal can only come from the
  // fiscal rule.
  executar("update FILIAIS set LANCINICIO = '2026-11-01', LANCFIM = '2026-12-31', ABERTOINIFISC = '2026-12-01 08:00:00', "
           "ABERTOFIMFISC = '2026-12-31 10:00:00' where CODEMPRESA = '01'");
  auto r = regras();
  // Operation 001 has GERALIVROS 1, which brings the fiscal period into force for the rows below.
  poe({{"CodOper", "001"}});
  const auto entrada = [](TCamposCabecalhoEntMat& x) { return x.Dt_EntradaExit2(); };
  const auto emissao = [](TCamposCabecalhoEntMat& x) { return x.Dt_EmissaoExit2(); };
  const char* foraFiscal = "Não será possível lançar esta nota fiscal com esta data, pois a mesma está fora do período "
                           "de lançamentos.\rPeríodo de lançamentos atual: 01/12/2026 08:00:00 a 31/12/2026 10:00:00\r\r"
                           "Para alterar, acesse: Cadastros > Filiais > Filais, aba Complemento, Período de Lançamentos "
                           "Fiscais.";
  // The period is compared by day, although its limits carry hours. It opens on 01/12 at 08:00 and
  // closes on 31/12 at 10:00, yet both days are accepted whole; 30/11 and 01/01 are refused. A
  // date outside the fiscal period stays in its field. An entry date before the emission, in
  // contrast, empties and focuses the emission field, although it is the entry date's check that
  // runs.
  const TCaso casos[] = {
    {"emissão em branco", {{"Dt_Emissao", "  /  /    "}}, emissao, "Data de Emissão não pode ficar em branco.",
     "Dt_Emissao", nullptr, ""},
    {"emissão ilegível", {{"Dt_Emissao", "31/02/2026"}}, emissao, "Data de Emissão inválida.  ", "Dt_Emissao",
     "Dt_Emissao", ""},
    {"emissão aceita", {{"Dt_Emissao", "05/12/2026"}}, emissao, "", "", "Dt_Emissao", "05/12/2026"},
    {"emissão depois da entrada", {{"Dt_Emissao", "10/12/2026"}, {"Dt_Entrada", "09/12/2026"}}, entrada,
     "Data de entrada não pode ser menor que data de emissão!", "Dt_Emissao", "Dt_Emissao", ""},
    {"último dia do período fiscal, antes ou depois da hora", {{"Dt_Emissao", "01/12/2026"}, {"Dt_Entrada", "31/12/2026"}},
     entrada, "", "", "Dt_Entrada", "31/12/2026"},
    {"primeiro dia do período fiscal", {{"Dt_Emissao", "01/12/2026"}, {"Dt_Entrada", "01/12/2026"}}, entrada, "", "",
     "Dt_Entrada", "01/12/2026"},
    {"antes do período fiscal", {{"Dt_Emissao", "20/11/2026"}, {"Dt_Entrada", "30/11/2026"}}, entrada, foraFiscal,
     "Dt_Entrada", "Dt_Entrada", "30/11/2026"},
    {"depois do período fiscal", {{"Dt_Emissao", "01/12/2026"}, {"Dt_Entrada", "01/01/2027"}}, entrada, foraFiscal,
     "Dt_Entrada", "Dt_Entrada", "01/01/2027"},
  };
  for (const TCaso& c : casos) confere(*this, valores, r, c);

  // An operation without fiscal books skips the fiscal period.
  poe({{"CodOper", "003"}, {"Dt_Emissao", "01/12/2026"}, {"Dt_Entrada", "01/01/2027"}});
  EXPECT_TRUE(r.Dt_EntradaExit2().aceita);
  // An accepted entry date is also copied into the state.
  EXPECT_EQ(estado.EntradaNota, QStringLiteral("01/01/2027"));

  // The accounting period only with EmissForaPerCtb "N".
  executar("update PARAMAT set EMISSFORAPERCTB = 'N'");
  // Operation 003 is still selected, so the fiscal period stays out of the way and only the
  // accounting limits can refuse. 01/01/2027 is past LANCFIM, and 31/10/2026 is one day before
  // LANCINICIO. Unlike the fiscal refusal, this one empties the entry date.
  poe({{"Dt_Emissao", "01/12/2026"}, {"Dt_Entrada", "01/01/2027"}});
  TRespostaCab resp = r.Dt_EntradaExit2();
  EXPECT_EQ(resp.mensagem.texto, QStringLiteral("Data de entrada não pode ser maior que a data final do período de lançamento!"));
  EXPECT_EQ(t("Dt_Entrada"), QString());
  poe({{"Dt_Emissao", "01/10/2026"}, {"Dt_Entrada", "31/10/2026"}});
  EXPECT_EQ(r.Dt_EntradaExit2().mensagem.texto,
            QStringLiteral("Data de entrada não pode ser menor que a data inicial do período de lançamento!"));

  // Without a payment term, a first instalment before the emission refuses it.
  estado.Parcelas.Venc[0] = QStringLiteral("01/12/2026");
  poe({{"CodPrazo", ""}, {"Dt_Emissao", "02/12/2026"}});
  EXPECT_TRUE(r.Dt_EmissaoExit2().mensagem.texto.startsWith(QStringLiteral("Data de vencimento da primeira parcela")));
  poe({{"CodPrazo", "030"}});
  EXPECT_TRUE(r.Dt_EmissaoExit2().aceita);
}

// Goes from the operation to the CFOP pair of the header and on to the CFOP of the item, which
// must be one of that pair. The later blocks change the configuration tables while the same rules
// object stays in use, so the checks must read the current settings.
TEST_F(CabecalhoEntrada, OperacaoECfops)
{
  auto r = regras();
  const auto oper = [](TCamposCabecalhoEntMat& x) { return x.CodOperExit2(); };
  const auto par = [](TCamposCabecalhoEntMat& x) { return x.CCFOPExit2(); };
  const auto item = [](TCamposCabecalhoEntMat& x) { return x.CFOPExit2(); };
  // One text serves the unknown, the inactive, the exit and the not permitted operation alike. The
  // message alone does not tell which of the conditions failed.
  const char* naoEncontrada = "- Tipo de operação não encontrado.\r- O tipo de operação deve:\r 1. Estar cadastrado. \r 2. "
                              "Estar ativo. \r 3. Estar disponível para o usuário. ";
  // A repeated or unregistered CFOP empties the pair, while a wrong first digit leaves it in place
  // to be corrected. 5102 is seeded as a CFOP so that its refusal comes from the digit and not
  // from the lookup. The item rows compare against the pair left by the accepted row, 1102/2102.
  // The piece 02/2 has 4 characters and occurs inside that text, so a plain substring search would
  // wrongly let it pass.
  const TCaso casos[] = {
    {"operação vazia", {{"CodOper", ""}}, oper,
     "Operação não pode ficar em branco!\rVerifique o tipo de operação ou as permissões do usuário.", "CodOper", nullptr, ""},
    {"desconhecida", {{"CodOper", "9"}}, oper, naoEncontrada, "CodOper", "CodOper", ""},
    {"inativa", {{"CodOper", "2"}}, oper, naoEncontrada, "CodOper", "CodOper", ""},
    {"de saída", {{"CodOper", "4"}}, oper, naoEncontrada, "CodOper", "CodOper", ""},
    {"aceita traz o CFOP", {{"CodOper", "1"}, {"CCFOP", ""}}, oper, "", "", "CCFOP", "1102/2102"},
    {"par em branco", {{"CCFOP", "    /    "}}, par, "O campo \"CFOP\" não pode ficar em branco.", "CCFOP", "CCFOP",
     "    /    "},
    {"mesmo CFOP duas vezes", {{"CCFOP", "1102/1102"}}, par,
     "Você está utilizando a natureza de operação \"1102\" duas vezes. Favor informar este campo corretamente.", "CCFOP",
     "CCFOP", ""},
    {"não cadastrado", {{"CCFOP", "1102/1999"}}, par,
     "A natureza de operação \"1999\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma natureza "
     "de operação que já esteja cadastrada.",
     "CCFOP", "CCFOP", ""},
    {"primeiro em branco", {{"CCFOP", "    /1102"}}, par,
     "Primeiro CFOP inválido! \rO CFOP de operações de entrada devem sempre iniciar com os valores 1, 2 ou 3.", "CCFOP",
     "CCFOP", "    /1102"},
    {"primeiro de saída não esvazia", {{"CCFOP", "5102/    "}}, par,
     "Primeiro CFOP inválido! \rO CFOP de operações de entrada devem sempre iniciar com os valores 1, 2 ou 3.", "CCFOP",
     "CCFOP", "5102/    "},
    {"segundo de saída", {{"CCFOP", "1102/5102"}}, par,
     "Segundo CFOP inválido! \rO CFOP de operações de entrada devem sempre iniciar com os valores 1, 2 ou 3.", "CCFOP",
     "CCFOP", "1102/5102"},
    {"par aceito", {{"CCFOP", "1102/2102"}}, par, "", "", "CCFOP", "1102/2102"},
    {"item vazio", {{"CFOP", ""}}, item, "CFOP não pode ficar em branco.", "CFOP", "CFOP", ""},
    {"item curto", {{"CFOP", "110"}}, item, "O campo \"CFOP\" deve conter 4 carcateres.", "CFOP", "CFOP", ""},
    {"item do par", {{"CFOP", "2102"}}, item, "", "", "CFOP", "2102"},
    {"item fora do par", {{"CFOP", "1403"}, {"MostraOperacao", "COMPRA MATERIAL"}}, item,
     "Você esta informando o campo CFOP diferente dos que foram informados na natureza de operação: COMPRA MATERIAL.",
     "CFOP", "CFOP", ""},
    {"item pedaço do par", {{"CFOP", "02/2"}, {"CCFOP", "1102/2102"}}, item,
     "Você esta informando o campo CFOP diferente dos que foram informados na natureza de operação: COMPRA MATERIAL.",
     "CFOP", "CFOP", ""},
  };
  for (const TCaso& c : casos) confere(*this, valores, r, c);

  // The internal-rate fields follow PARACAD.NOPDifAliq.
  poe({{"CCFOP", "2102/    "}});
  EXPECT_TRUE(r.CCFOPExit2().aceita);
  EXPECT_TRUE(valores.visivel(QStringLiteral("DifAliqFrete")) && valores.visivel(QStringLiteral("BaseInt")));
  poe({{"CCFOP", "1102/    "}});
  EXPECT_TRUE(r.CCFOPExit2().aceita);
  EXPECT_FALSE(valores.visivel(QStringLiteral("DifAliqFrete")) || valores.visivel(QStringLiteral("LBaseInt")));

  // An operation that the user may not use is refused like an unknown one.
  executar("insert into CDOPERC_CADUSUA (CODOPER, USUARIO) values ('003', 'ADMIN')");
  poe({{"CodOper", "001"}});
  EXPECT_EQ(r.CodOperExit2().mensagem.texto, QString::fromUtf8(naoEncontrada));
  poe({{"CodOper", "003"}});
  EXPECT_TRUE(r.CodOperExit2().aceita);
  // Removed so that the refusal of 001 in the next block comes from the purchase order rule and
  // not from the permissions.
  executar("delete from CDOPERC_CADUSUA");

  // A purchase order required: an operation that does not close orders is refused.
  executar("update PARAMAT set OBRIGATORIOOCENTMAT = 'S'");
  // Operation 001 has BAIXAORC N and is refused under the new setting, while 003 has S and passes.
  poe({{"CodOper", "001"}});
  TRespostaCab resp = r.CodOperExit2();
  EXPECT_TRUE(resp.mensagem.texto.startsWith(QStringLiteral("Atenção: O sistema está configurado p/ que seja obrigatório")));
  EXPECT_EQ(t("CodOper"), QString());
  // The account is filled first, otherwise finding it empty after the check would prove nothing.
  poe({{"CodOper", "003"}, {"ContaCxa", "1010001"}});
  EXPECT_TRUE(r.CodOperExit2().aceita);
  // Its InfContaCxa is not "S": the cash account is emptied and disabled.
  EXPECT_EQ(t("ContaCxa"), QString());
  EXPECT_FALSE(valores.habilitado(QStringLiteral("ContaCxa")));

  // The document type of the payables by the operation's books.
  estado.TemTipoDoctosF = true;
  poe({{"CodOper", "003"}});
  r.CodOperChange();
  EXPECT_EQ(estado.TipoDoctoNota, QStringLiteral("AV"));
  poe({{"CodOper", "001"}});
  r.CodOperChange();
  EXPECT_EQ(estado.TipoDoctoNota, QStringLiteral("NF"));
}

// These fields share one pattern: complete the code to its stored width, look it up, then accept
// or refuse. They differ in whether a blank passes and in what a refusal leaves in the field, and
// the table pins both down.
TEST_F(CabecalhoEntrada, PrazoContasCentroECsts)
{
  auto r = regras();
  const auto prazo = [](TCamposCabecalhoEntMat& x) { return x.CodPrazoExit2(); };
  const auto conta = [](TCamposCabecalhoEntMat& x) { return x.ContaCxaExit2(); };
  const auto centro = [](TCamposCabecalhoEntMat& x) { return x.FValidaCentroCusto(); };
  const auto cstIcms = [](TCamposCabecalhoEntMat& x) { return x.FValidaCSTIcms(); };
  const auto cst = [](TCamposCabecalhoEntMat& x) { return x.CSTExit2(); };
  const auto cstIpi = [](TCamposCabecalhoEntMat& x) { return x.FValidaCstIpi(); };
  const auto tipoDoc = [](TCamposCabecalhoEntMat& x) { return x.FValidaTipoDoc(); };
  // The widths are 3 for the term, 7 for the cost centre, 3 for the CST and 2 for the CST IPI, so
  // 12 becomes 0000012 and 3 becomes 03. Account 10100 is refused although it exists in PCONTAS,
  // so being registered is not enough for a short account. An unknown CST falls back to 000
  // instead of being emptied.
  const TCaso casos[] = {
    {"prazo vazio", {{"CodPrazo", ""}}, prazo, "", "", "CodPrazo", ""},
    {"prazo desativado", {{"CodPrazo", "60"}}, prazo, "Prazo não cadastrado ou desativado!", "CodPrazo", "CodPrazo", ""},
    {"prazo desconhecido", {{"CodPrazo", "1"}}, prazo, "Prazo não cadastrado ou desativado!", "CodPrazo", "CodPrazo", ""},
    {"prazo aceito", {{"CodPrazo", "30"}}, prazo, "", "", "CodPrazo", "030"},
    {"conta desconhecida", {{"ContaCxa", "1010009"}}, conta, "Conta inexistente!", "ContaCxa", "ContaCxa", ""},
    {"conta de 5 dígitos", {{"ContaCxa", "10100"}}, conta, "Conta inexistente!", "ContaCxa", "ContaCxa", ""},
    {"conta aceita", {{"ContaCxa", "10.10.001"}}, conta, "", "", nullptr, ""},
    {"centro vazio", {{"CodCentroCusto", ""}}, centro, "", "", "CodCentroCusto", ""},
    {"centro completado", {{"CodCentroCusto", "12"}}, centro, "", "", "CodCentroCusto", "0000012"},
    {"centro desconhecido", {{"CodCentroCusto", "13"}}, centro, "Centro de custo inexistente!", "CodCentroCusto",
     "CodCentroCusto", ""},
    {"CST ICMS vazio", {{"CSTIcms", " "}}, cstIcms, "CST ICMS não pode ficar em branco.", "CSTIcms", nullptr, ""},
    {"CST ICMS desconhecido", {{"CSTIcms", "90"}}, cstIcms, "Você esta informando o campo CST ICMS que não está cadastrado.",
     "CSTIcms", "CSTIcms", "000"},
    {"CST ICMS completado", {{"CSTIcms", "40"}}, cstIcms, "", "", "CSTIcms", "040"},
    {"CST item vazio", {{"CST", ""}}, cst, "CST não pode ficar em branco.", "CST", "CST", "000"},
    {"CST item desconhecido", {{"CST", "090"}}, cst, "Você esta informando o campo CST que não está cadastrado. ", "CST",
     "CST", "000"},
    {"CST IPI desconhecido", {{"edtCstIpi", "7"}}, cstIpi, "Código de CST IPI não cadastrado.", "edtCstIpi", "edtCstIpi", ""},
    {"CST IPI completado", {{"edtCstIpi", "3"}}, cstIpi, "", "", "edtCstIpi", "03"},
    {"tipo vazio", {{"CodTipoDoc", ""}}, tipoDoc, "", "", "CodTipoDoc", ""},
    {"tipo desconhecido", {{"CodTipoDoc", "XX"}}, tipoDoc, "Tipo de documento não encontrado.", "CodTipoDoc", "CodTipoDoc", ""},
  };
  for (const TCaso& c : casos) confere(*this, valores, r, c);
  // The account was typed as 10.10.001 and reaches the state without its dots.
  EXPECT_EQ(estado.ContaCaixaNota, QStringLiteral("1010001"));

  // A refused term is emptied only where the field can take the focus: a
  // hidden one keeps what it holds.
  valores.mostra({QStringLiteral("CodPrazo")}, false);
  poe({{"CodPrazo", "1"}});
  EXPECT_FALSE(r.CodPrazoExit2().aceita);
  // The code is completed from 1 to 001 before the lookup, and that completed text is what the
  // refused field keeps.
  EXPECT_EQ(t("CodPrazo"), QStringLiteral("001"));
  // Shown again, so that the steps below run under the normal conditions.
  valores.mostra({QStringLiteral("CodPrazo")}, true);

  // An accepted payment term discards the instalments typed with F12.
  estado.Parcelas.Venc[0] = QStringLiteral("10/12/2026");
  estado.Parcelas.Vlr[0] = 50;
  poe({{"CodPrazo", "030"}});
  EXPECT_TRUE(r.CodPrazoExit2().aceita);
  EXPECT_TRUE(estado.Parcelas.Venc[0].isEmpty());
  EXPECT_EQ(estado.Parcelas.Vlr[0], 0);

  // A CST IPI of an exit with an entry CFOP only warns.
  poe({{"CCFOP", "1102/    "}, {"edtCstIpi", "50"}});
  TRespostaCab resp = r.FValidaCstIpi();
  EXPECT_TRUE(resp.aceita);
  ASSERT_EQ(resp.avisos.size(), 1);
  EXPECT_EQ(t("edtCstIpi"), QStringLiteral("50"));
}

// Covers the carrier and the freight bill. The number has two checks: NumeroConhecExit refuses
// anything that is not a number, while NumeroConhecExit2 demands a value and completes it to 9
// digits.
TEST_F(CabecalhoEntrada, TransporteEConhecimento)
{
  auto r = regras();
  const auto transp = [](TCamposCabecalhoEntMat& x) { return x.CodTransptExit2(); };
  const auto cif = [](TCamposCabecalhoEntMat& x) { return x.CifFobExit2(); };
  const auto venc = [](TCamposCabecalhoEntMat& x) { return x.VencFreteConhExit2(); };
  const auto num = [](TCamposCabecalhoEntMat& x) { return x.NumeroConhecExit(); };
  const auto num2 = [](TCamposCabecalhoEntMat& x) { return x.NumeroConhecExit2(); };
  const auto nop = [](TCamposCabecalhoEntMat& x) { return x.NOPConhExit2(); };
  // The due date rows build on one another: CifFob stays F from the row that sets it, and the
  // accepted date 20/12 is compared with the emission of 10/12 left two rows above. Changing
  // either input changes what the later rows test.
  const TCaso casos[] = {
    {"transportadora completada", {{"CodTranspt", "7"}}, transp, "", "", "CodTranspt", "0007"},
    {"transportadora desconhecida", {{"CodTranspt", "8"}}, transp, "Transportadora não encontrada!", "CodTranspt",
     "CodTranspt", ""},
    {"tipo de frete inválido", {{"CifFob", "X"}}, cif, "Código inválido!", "CifFob", "CifFob", ""},
    {"FOB", {{"CifFob", "F"}}, cif, "", "", "CifFob", "F"},
    {"FOB sem vencimento", {{"CifFob", "F"}, {"VencFreteConh", "  /  /    "}}, venc,
     "Vencimento do frete de conhecimento não pode ficar em branco.", "VencFreteConh", nullptr, ""},
    {"vencimento antes da emissão", {{"Dt_Emissao", "10/12/2026"}, {"VencFreteConh", "09/12/2026"}}, venc,
     "Vencimento do frete não pode ser menor que a data de emissão!", "VencFreteConh", "VencFreteConh", ""},
    {"vencimento ilegível", {{"VencFreteConh", "99/99/2026"}}, venc, "Data de Vencimento do Frete Inválida. inválida.  ",
     "VencFreteConh", "VencFreteConh", ""},
    {"vencimento aceito", {{"VencFreteConh", "20/12/2026"}}, venc, "", "", "VencFreteConh", "20/12/2026"},
    {"número com letra", {{"NumeroConhec", "12A"}}, num, "O número de conhecimento de transporte informado é inválido.",
     "NumeroConhec", "NumeroConhec", ""},
    {"número vazio", {{"NumeroConhec", ""}}, num2, "Campo obrigatório quando tem frete de conhecimento!", "NumeroConhec",
     nullptr, ""},
    {"número completado", {{"NumeroConhec", "123"}}, num2, "", "", "NumeroConhec", "000000123"},
    {"NOP vazio", {{"NOPConh", ""}}, nop, "O campo \"NOP Conhecimento\" não pode ficar em branco.", "NOPConh", nullptr, ""},
    {"NOP desconhecido", {{"NOPConh", "1999"}}, nop,
     "A natureza de operação \"1999\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma natureza "
     "de operação que já esteja cadastrada.",
     "NOPConh", "NOPConh", ""},
  };
  for (const TCaso& c : casos) confere(*this, valores, r, c);

  // A blank freight-bill emission takes the invoice's; its ICMS follows base and rate.
  poe({{"Dt_Emissao", "05/12/2026"}, {"EmissaoConhec", "  /  /    "}});
  EXPECT_TRUE(r.EmissaoConhecExit(true).aceita);
  EXPECT_EQ(t("EmissaoConhec"), QStringLiteral("05/12/2026"));
  poe({{"EmissaoConhec", "31/02/2026"}});
  const TRespostaCab ilegivel = r.EmissaoConhecExit(true);
  EXPECT_EQ(ilegivel.mensagem.texto, QStringLiteral("Data de emissão do conhecimento inválida."));
  // The kind of message is part of the contract here: an unreadable date is reported as
  // information.
  EXPECT_EQ(ilegivel.mensagem.tipo, TTipoMsgCab::Informacao);
  // 33.33 at 12 percent is 3.9996, which must be shown rounded to two decimals as 4.00.
  poe({{"BaseIcmConhec", "33.33"}, {"AliqIcmConhec", "12"}});
  r.AliqIcmConhecExit();
  EXPECT_EQ(t("IcmConhec"), QStringLiteral("4.00"));

  // The freight-bill value opens or closes its group.
  poe({{"FreteConhec", "0"}, {"NumeroConhec", "000000123"}, {"CifFob", "F"}});
  TRespostaCab resp = r.FreteConhecExit();
  EXPECT_TRUE(resp.aceita);
  EXPECT_FALSE(valores.habilitado(QStringLiteral("CifFob")));
  EXPECT_EQ(t("NumeroConhec"), QString());
  EXPECT_EQ(t("CifFob"), QString());
  poe({{"FreteConhec", "35.5"}});
  resp = r.FreteConhecExit();
  EXPECT_TRUE(valores.habilitado(QStringLiteral("CifFob")) && valores.habilitado(QStringLiteral("NumeroConhec")));
  EXPECT_EQ(resp.foco, QStringLiteral("CifFob"));
}

// Covers the amounts of the header, the access key and the ICMS proposed for the freight. Most
// refusals here empty the field, whereas a zero total and a blank or incomplete key leave the text
// unchecked by the table.
TEST_F(CabecalhoEntrada, TotaisEChaveDeAcesso)
{
  auto r = regras();
  const auto total = [](TCamposCabecalhoEntMat& x) { return x.TotalNfExit2(); };
  const auto descPerc = [](TCamposCabecalhoEntMat& x) { return x.DescPercExit2(); };
  const auto descVlr = [](TCamposCabecalhoEntMat& x) { return x.DescVlrNfExit(); };
  const auto frete = [](TCamposCabecalhoEntMat& x) { return x.FreteNfExit2(); };
  const auto baseFrete = [](TCamposCabecalhoEntMat& x) { return x.BaseIcmFreteNfExit2(); };
  const auto aliqFrete = [](TCamposCabecalhoEntMat& x) { return x.AliqIcmFreteExit2(); };
  const auto aliqSt = [](TCamposCabecalhoEntMat& x) { return x.FValidaAliqICMSST(); };
  const auto chave = [](TCamposCabecalhoEntMat& x) { return x.FValidaChaveAcesso(); };
  // An access key has 44 digits. The accepted row has that length, and the refused one is a single
  // digit shorter.
  const QString chave44(44, QLatin1Char('3'));
  // The table stores bare pointers into these byte arrays. They need names of their own so that
  // they outlive the loop; the data of a temporary would be gone before the rows are run.
  const QByteArray c44 = chave44.toLatin1(), c43 = chave44.left(43).toLatin1();
  // The rows sit on the limits: a discount of 100 percent, or one equal to the total, is already
  // refused, and a freight is refused from 100.01 on a total of 100. A zero total does not switch
  // off the discount rule, so 5 against 0 is refused. Under model 01 the 43-digit key passes,
  // since that model needs none.
  const TCaso casos[] = {
    {"total zero", {{"TotalNf", "0"}}, total, "Atenção!!! O valor total da nota está igual a zero!", "TotalNf", nullptr, ""},
    {"desconto de 100%", {{"DescPerc", "100"}}, descPerc, "Percentual de desconto deve ser menor que 100%!", "DescPerc",
     "DescPerc", ""},
    {"desconto negativo", {{"DescPerc", "-1"}}, descPerc, "Percentual de desconto não pode ser menor que zero!",
     "DescPerc", "DescPerc", ""},
    {"desconto igual ao total", {{"TotalNf", "100"}, {"DescVlrNf", "100"}}, descVlr,
     "Valor de desconto deve ser menor que valor da NF!", "DescVlrNf", "DescVlrNf", ""},
    {"desconto com total zero", {{"TotalNf", "0"}, {"DescVlrNf", "5"}}, descVlr,
     "Valor de desconto deve ser menor que valor da NF!", "DescVlrNf", "DescVlrNf", ""},
    {"frete acima do total", {{"TotalNf", "100"}, {"FreteNf", "100.01"}}, frete,
     "Valor do frete não deve ser maior que o total da NF.", "FreteNf", "FreteNf", ""},
    {"frete negativo", {{"FreteNf", "-1"}}, frete,
     "Valor inválido. Não é permitido valor negativo para o campo Frete NF.", "FreteNf", "FreteNf", ""},
    {"base do frete acima do frete", {{"FreteNf", "10"}, {"BaseIcmFreteNf", "11"}}, baseFrete,
     "A Base de ICMS do frete não pode ser maior que o valor informado para o Frete.", "BaseIcmFreteNf", "BaseIcmFreteNf",
     ""},
    {"alíquota do frete acima de 100", {{"AliqIcmFreteNf", "101"}}, aliqFrete,
     "A alíquota de ICMS do frete não pode ser maior que 100%.", "AliqIcmFreteNf", "AliqIcmFreteNf", ""},
    {"alíquota ST acima de 100", {{"AliqICMSST", "100.5"}}, aliqSt, "A alíquota de ICMS não pode ser maior que 100%.",
     "AliqICMSST", "AliqICMSST", ""},
    {"chave em branco", {{"ModeloNF", "55"}, {"ChavedeAcesso", ""}}, chave, "Chave de acesso não pode ficar em branco.",
     "ChavedeAcesso", nullptr, ""},
    {"chave de 43 dígitos", {{"ModeloNF", "55"}, {"ChavedeAcesso", c43.constData()}}, chave, "Chave de acesso incompleta.",
     "ChavedeAcesso", nullptr, ""},
    {"chave completa", {{"ModeloNF", "55"}, {"ChavedeAcesso", c44.constData()}}, chave, "", "", nullptr, ""},
    {"modelo sem chave", {{"ModeloNF", "01"}, {"ChavedeAcesso", c43.constData()}}, chave, "", "", nullptr, ""},
  };
  for (const TCaso& c : casos) confere(*this, valores, r, c);
  // A key typed under a model that has none draws one warning.
  poe({{"ModeloNF", "01"}, {"ChavedeAcesso", "1"}});
  ASSERT_EQ(r.FValidaChaveAcesso().avisos.size(), 1);
  // The total kept for the instalments is rounded to cents, so 100.456 becomes 100.46.
  poe({{"TotalNf", "100.456"}});
  EXPECT_TRUE(r.TotalNfExit2().aceita);
  EXPECT_DOUBLE_EQ(estado.TotalNfParcelas, 100.46);

  // The negative-value table.
  const struct {
    // One method serves all these fields and picks the message by the field's name, so a wrong
    // name in a row would test another rule.
    const char* campo;
    const char* mensagem;
  } negativos[] = {
    {"BaseIcmNota", "O valor da base de ICMS não pode ser menor que zero!"},
    {"EncNaoTribut", "O valor do encargo não tributado não pode ser menor que zero!"},
    {"EncForaNf", "O valor do encargo fora da NF não pode ser menor que zero!"},
    {"FreteConhec", "O valor do frete de conhecimento não pode ser menor que zero!"},
    {"PESOLIQNF", "O valor do peso líquido da NF não pode ser menor que zero!"},
    {"TotalISS", "O valor total do ISS não pode ser menor que zero!"},
  };
  for (const auto& n : negativos) {
    const QString campo = QString::fromLatin1(n.campo);
    // The smallest negative amount in cents is enough for a refusal, and the field then reads as
    // zero.
    valores.setTexto(campo, QStringLiteral("-0.01"));
    const TRespostaCab resp = r.FValidaNaoNegativo(campo);
    EXPECT_EQ(resp.mensagem.texto, QString::fromUtf8(n.mensagem));
    EXPECT_EQ(valores.numero(campo), 0) << n.campo;
    valores.setTexto(campo, QStringLiteral("3"));
    EXPECT_TRUE(r.FValidaNaoNegativo(campo).aceita);
  }

  // In inclusion the freight proposes its ICMS from the supplier's state;
  // a rate typed by hand is kept.
  poe({{"CodFornec", "000013"}, {"TotalNf", "500"}, {"FreteNf", "100"}, {"AliqIcmFreteNf", "0"}});
  EXPECT_TRUE(r.FreteNfExit2().aceita);
  EXPECT_EQ(valores.numero(QStringLiteral("BaseIcmFreteNf")), 100);
  EXPECT_EQ(valores.numero(QStringLiteral("AliqIcmFreteNf")), 12);
  poe({{"AliqIcmFreteNf", "7"}});
  EXPECT_TRUE(r.FreteNfExit2().aceita);
  EXPECT_EQ(valores.numero(QStringLiteral("AliqIcmFreteNf")), 7);
  poe({{"FreteNf", "0"}});
  EXPECT_TRUE(r.FreteNfExit2().aceita);
  EXPECT_EQ(valores.numero(QStringLiteral("AliqIcmFreteNf")), 0);
}

// Five checks compare an amount with the invoice's total, each with its own messages. They are
// called through pointers to members, so one table can name both the check and its field.
TEST_F(CabecalhoEntrada, CincoTotaisContraOTotalDaNota)
{
  auto r = regras();
  using F = TRespostaCab (TCamposCabecalhoEntMat::*)();
  const struct {
    // This must be the check of the field named beside it: the loop writes into that field and
    // then runs this method, and nothing else ties the two together.
    F check;
    const char* campo;
    const char* total;
    const char* valor;
    const char* mensagem;
  } casos[] = {
    {&TCamposCabecalhoEntMat::TotalIPIExit2, "TotalIPI", "0", "1", "Total IPI não pode ser maior que o total NF!"},
    {&TCamposCabecalhoEntMat::TotalIPIExit2, "TotalIPI", "10", "-1", "Total IPI não pode ser menor que zero!"},
    {&TCamposCabecalhoEntMat::TotalIcmExit2, "TotalIcm", "0", "50", ""},
    {&TCamposCabecalhoEntMat::TotalIcmExit2, "TotalIcm", "10", "11",
     "Total ICMS somente poderá ser maior que o total NF se o total NF for zero!"},
    {&TCamposCabecalhoEntMat::TotalIcmExit2, "TotalIcm", "10", "-1", "Total ICMS não pode ser menor que zero!"},
    {&TCamposCabecalhoEntMat::IcmSubstitExit2, "IcmSubstit", "0", "1", "Substituição tributária não pode ser maior que o total NF!"},
    {&TCamposCabecalhoEntMat::IcmSubstitExit2, "IcmSubstit", "10", "-1", "Substituição tributária não pode ser menor que zero!"},
    {&TCamposCabecalhoEntMat::EncargosExit2, "Encargos", "0", "1", "Encargos não pode ser maior que o total NF!"},
    {&TCamposCabecalhoEntMat::EncargosExit2, "Encargos", "10", "-1", "Encargos não pode ser menor que zero!"},
    {&TCamposCabecalhoEntMat::DescBoletaExit2, "DescBoleta", "0", "1", "Desconto boleta não pode ser maior que o total NF!"},
    {&TCamposCabecalhoEntMat::DescBoletaExit2, "DescBoleta", "10", "-1", "Desconto boleta não pode ser menor que zero!"},
    {&TCamposCabecalhoEntMat::DescBoletaExit2, "DescBoleta", "10", "10", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    poe({{"TotalNf", c.total}, {c.campo, c.valor}});
    const TRespostaCab resp = (r.*c.check)();
    EXPECT_EQ(resp.mensagem.texto, QString::fromUtf8(c.mensagem));
    // A refused amount leaves the field empty, and an accepted one keeps the text exactly as
    // typed.
    EXPECT_EQ(t(c.campo), *c.mensagem ? QString() : QString::fromLatin1(c.valor));
  }
  // A disabled total is not checked.
  valores.habilita({QStringLiteral("TotalIPI")}, false);
  // The same situation, more IPI than a total of 0, is refused in the first row of the table, so
  // only the disabled field explains the acceptance.
  poe({{"TotalNf", "0"}, {"TotalIPI", "5"}});
  EXPECT_TRUE(r.TotalIPIExit2().aceita);

  // The CST advice.
  const struct {
    const char* cst;
    // This is the text put into TotalIcm. The invoice's total stays at 100, so that an amount of
    // 12 is not refused and only the advice can vary.
    const char* total;
    const char* conselho;
  } cst[] = {
    {"040", "12", "Para o CST informado recomenda-se que o TOTAL do ICMS seja zerado."},
    {"000", "0", "Para o CST informado recomenda-se que o TOTAL do ICMS seja preenchido."},
    {"060", "12", ""},
    {"", "0", ""},
  };
  for (const auto& c : cst) {
    poe({{"TotalNf", "100"}, {"CSTIcms", c.cst}, {"TotalIcm", c.total}});
    const TRespostaCab resp = r.TotalIcmExit2();
    EXPECT_TRUE(resp.aceita);
    EXPECT_EQ(resp.avisos.isEmpty() ? QString() : resp.avisos[0].texto, QString::fromUtf8(c.conselho)) << c.cst;
  }
  // A tax substitution amount of 5 without a base is accepted with one warning.
  poe({{"TotalNf", "100"}, {"IcmSubstit", "5"}, {"BaseIcmsSt", "0"}});
  EXPECT_EQ(r.IcmSubstitExit2().avisos.size(), 1);
}

// Confirming runs the header checks again in stretches and must stop at the first refused field.
// The header is first completed so that it passes, then one field at a time is spoiled, which ties
// each answer to that field alone.
TEST_F(CabecalhoEntrada, ConfirmacaoParaNoPrimeiroCampoRecusado)
{
  auto r = regras();
  // No freight bill: its fields are disabled.
  valores.habilita({QStringLiteral("NOPConh"), QStringLiteral("NumeroConhec")}, false);
  poe({{"CodOper", "001"}, {"NumeroNf", "55"}, {"CodFornec", "12"}, {"Dt_Emissao", "05/12/2026"},
       {"Dt_Entrada", "06/12/2026"}, {"TotalNf", "100"}, {"CCFOP", "1102/2102"}, {"ModeloNF", "01"}, {"CSTIcms", "000"}});
  // The stretches in their order, as the window runs them between its PIS/COFINS checks.
  using T = TCamposCabecalhoEntMat::TTrechoCabecalho;
  // Returns the first refusal and does not run the stretches after it. The answer built by default
  // at the end counts as accepted, which is what the first call below expects when no stretch
  // objects.
  const auto confirma = [&r] {
    for (T trecho : {T::AteCstIcms, T::FreteNf, T::Prazo}) {
      TRespostaCab x = r.FValidaCabecalho(trecho);
      if (!x.aceita) return x;
    }
    return TRespostaCab{};
  };
  TRespostaCab resp = confirma();
  EXPECT_TRUE(resp.aceita) << resp.mensagem.texto.toStdString();
  // The confirmation does not overwrite what the user chose.
  EXPECT_EQ(t("CCFOP"), QStringLiteral("1102/2102"));
  poe({{"TotalNf", "0"}});
  resp = confirma();
  EXPECT_EQ(resp.mensagem.texto, QStringLiteral("Atenção!!! O valor total da nota está igual a zero!"));
  // The total is put back first, otherwise its refusal could hide that of CFOP 1999, which is not
  // registered.
  poe({{"TotalNf", "100"}, {"CCFOP", "1102/1999"}});
  EXPECT_EQ(confirma().foco, QStringLiteral("CCFOP"));
}

// The key change must hit one entry only, located by branch, supplier and number, and must leave
// an audit row that holds the old key.
TEST_F(CabecalhoEntrada, AlterarChaveDeAcesso)
{
  const QString antiga(44, QLatin1Char('1')), nova(44, QLatin1Char('2'));
  // The two entries share number and key and differ in the supplier. An update that looked only at
  // the key or only at the number would change both, and the counts below would show it.
  nota("01", "000012", "000000123", "000000000001", "11111111111111111111111111111111111111111111");
  nota("01", "000013", "000000123", "000000000002", "11111111111111111111111111111111111111111111");
  // The number is given as 123 and must still find the entry stored as 000000123.
  PGravaChaveAcesso(db(), {"01", "000012", "123"}, nova, antiga);
  EXPECT_EQ(conta("select count(*) from NFENTRCMAT where CHAVENFE = '" + nova + "' and CODFORNEC = '000012'"), 1);
  EXPECT_EQ(conta("select count(*) from NFENTRCMAT where CHAVENFE = '" + antiga + "'"), 1);
  EXPECT_EQ(conta("select count(*) from MOVLOG where NOMETAB = 'NFENTRCMAT' and CHAVE = '" + antiga + "'"), 1);

  // No entry of that key: refused, nothing written.
  EXPECT_THROW(PGravaChaveAcesso(db(), {"02", "000012", "123"}, nova, antiga), EErro);
  EXPECT_EQ(conta("select count(*) from MOVLOG"), 1);

  // Audit row and key together or not at all.
  executar("delete from MOVLOG");
  teste::verificaFalhaEmCadaComando(conexao(), {"NFENTRCMAT", "MOVLOG"},
                                    [&] { PGravaChaveAcesso(db(), {"01", "000013", "000000123"}, nova, antiga); });
  EXPECT_EQ(conta("select count(*) from MOVLOG"), 1);
}

// The supplier of a saved entry is changed through branch and NUMORD, because the number alone
// would match both entries. The function does its work inside the caller's transaction and reports
// whether there was anything to change.
TEST_F(CabecalhoEntrada, ConfereFornecedorPeloNumOrd)
{
  // Two suppliers' invoices share a number: only the entry's own NUMORD is re-keyed.
  nota("01", "000012", "000000123", "000000000001");
  nota("01", "000013", "000000123", "000000000002");
  {
    // The caller's transaction, opened as the header save opens it.
    TTransacao t(db());
    // NUMORD 2 is completed to 000000000002. The first call changes the supplier and returns true;
    // the second finds 000030 already there and returns false.
    EXPECT_TRUE(PConfereFornec(db(), "01", "2", "000030"));
    EXPECT_FALSE(PConfereFornec(db(), "01", "2", "000030"));
    // The change is made final here, before the counts below read it.
    t.confirmar();
  }
  EXPECT_EQ(conta("select count(*) from NFENTRCMAT where NUMORD = '000000000001' and CODFORNEC = '000012'"), 1);
  EXPECT_EQ(conta("select count(*) from NFENTRCMAT where NUMORD = '000000000002' and CODFORNEC = '000030'"), 1);
  // A failure reaches the caller: a supplier that would repeat another's key.
  EXPECT_THROW(PConfereFornec(db(), "01", "2", "000012"), EErro);
  EXPECT_EQ(conta("select count(*) from NFENTRCMAT where NUMORD = '000000000002' and CODFORNEC = '000030'"), 1);
  EXPECT_FALSE(db()->emTransacao());
}

namespace {
// A complement dialog that answers as told and records what it was asked.
class TComplementoTeste : public IComplementoNFEntMat {
public:
  // The list belongs to the test and is only pointed at, so it must outlive the dialogs that the
  // factory creates.
  TComplementoTeste(bool aceita, QStringList* pedidos) : m_aceita(aceita), m_pedidos(pedidos) {}
  // Notes model and key as one text, ending in P for products or M for materials, so that a test
  // can compare the whole request at once. It also keeps the key, which GetComplemento needs
  // afterwards.
  bool FInformaComplemento(const QString& modelo, const TChaveCabEntMat& chave, bool produtos) override
  {
    *m_pedidos << modelo + QLatin1Char('|') + chave.filial + chave.fornecedor + chave.numero + (produtos ? "P" : "M");
    m_chave = chave;
    return m_aceita;
  }
  // Builds a new object on each call and hands its ownership to the caller. The key comes from the
  // last FInformaComplemento, so that must have run before, otherwise the key parts are empty.
  std::unique_ptr<TCompDadosNF> GetComplemento() override
  {
    auto r = std::make_unique<TCompDadosNF>();
    TCompDadosNF& c = *r;
    c.SetCodEmpresa(m_chave.filial);
    c.SetCodFornec(m_chave.fornecedor);
    c.SetNumeroNF(m_chave.numero);
    c.SetProdMat(QStringLiteral("M"));
    c.SetClasseConsumo(QStringLiteral("01"));
    c.SetAliqIcms(18);
    return r;
  }

private:
  bool m_aceita;
  QStringList* m_pedidos;
  TChaveCabEntMat m_chave;
};
} // namespace

// Follows the complement from the question to the table: a refused dialog gives false and no
// object, an accepted one gives the object that is then written. The dialog itself is replaced
// through the factory.
TEST_F(CabecalhoEntrada, ComplementoDaContaDeConsumo)
{
  QStringList pedidos;
  bool aceita = false;
  // The lambda holds aceita and pedidos by reference. Setting aceita to true further down changes
  // the next dialog without a new factory, but the factory must be taken out again before these
  // locals end.
  setFabricaComplementoNF([&](QWidget*) { return std::make_unique<TComplementoTeste>(aceita, &pedidos); });
  std::shared_ptr<TCompDadosNF> complemento;
  EXPECT_FALSE(FComplementaDadosNF(nullptr, QStringLiteral("06"), {"01", "000012", "AB000000123"}, complemento));
  EXPECT_FALSE(complemento);
  aceita = true;
  ASSERT_TRUE(FComplementaDadosNF(nullptr, QStringLiteral("06"), {"01", "000012", "AB000000123"}, complemento));
  ASSERT_TRUE(complemento);
  // The text is the model, branch 01, supplier 000012, the last 9 characters of AB000000123 and M
  // for materials: the letters are cut before the dialog is asked.
  EXPECT_EQ(pedidos.last(), QStringLiteral("06|01000012000000123M"));
  // Written twice, kept once; a negative rate only removes the stored one.
  PGravaComplementoNF(db(), *complemento);
  PGravaComplementoNF(db(), *complemento);
  EXPECT_EQ(conta("select count(*) from NFENTRCCOMPL where NUMERONF = '000000123' and ALIQICMS = 18"), 1);
  complemento->SetAliqIcms(-1);
  PGravaComplementoNF(db(), *complemento);
  EXPECT_EQ(conta("select count(*) from NFENTRCCOMPL"), 0);
  // With no factory set, the call returns true and leaves the complement empty, so the absence of
  // a dialog does not stop the entry. It also drops the references to this test's locals.
  setFabricaComplementoNF({});
  EXPECT_TRUE(FComplementaDadosNF(nullptr, QStringLiteral("06"), {"01", "000012", "1"}, complemento));
  EXPECT_FALSE(complemento);
}

// The user must match one of the two names as a whole, in upper or lower case. TRE and E are
// pieces of MESTRE, and MESTRE ADMIN contains both names; a search by containment in either
// direction would let some of them pass.
TEST(CabecalhoEntradaRegras, ExclusaoComPagarLiquidadoSoAdminOuMestre)
{
  const struct {
    const char* usuario;
    bool pode;
  } casos[] = {{"ADMIN", true}, {"MESTRE", true}, {"admin", true}, {"ADM", false}, {"MESTRE ADMIN", false},
               {"TRE", false}, {"E", false}, {"", false}};
  for (const auto& c : casos) EXPECT_EQ(FUsuarioExcluiPagarLiquidado(QString::fromLatin1(c.usuario)), c.pode) << c.usuario;
}

// The list gives the branch of each row, and the rows are stepped through by index. Branch 01 owns
// rows 0 and 2, and row 4, the last, belongs to branch 02, so the cases show what happens when no
// further row of the branch is found.
TEST(CabecalhoEntradaRegras, NavegacaoPelasNotasDaFilial)
{
  const QStringList filiais = {"01", "02", "01", "02", "02"};
  const struct {
    int atual;
    bool proxima;
    int linha;
    bool bipe;
  } casos[] = {
    {0, true, 2, false},  // skips the other branch's row
    {2, true, 4, false},  // no row of the branch ahead: stays on the last
    {4, true, 0, true},   // past the last: beep and the first
    {2, false, 0, false}, {0, false, 2, true}, // before the first: beep, from the last back to a row of the branch
  };
  for (const auto& c : casos) {
    const TPassoNotas p = FPassoNotas(filiais, c.atual, c.proxima, QStringLiteral("01"));
    EXPECT_EQ(p.linha, c.linha) << c.atual << c.proxima;
    EXPECT_EQ(p.bipe, c.bipe) << c.atual << c.proxima;
  }
  // An empty list has no row to go to, and the position stays at -1.
  EXPECT_EQ(FPassoNotas({}, -1, true, QStringLiteral("01")).linha, -1);
}

// ---- the window: the checks run as the fields are left with Enter

class CabecalhoJanela : public TesteJanelaEntrada {
protected:
  // Two entries of the same branch and supplier, numbered 1 and 2, are the smallest set on which
  // next and previous can be told apart and wrapped around.
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    // The warnings of the window's activation are read and dropped by the tests.
    const char* linhas[] = {
      "insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000012', 'BETA INSUMOS', 'S')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, MODELO, TOTALNF, DT_EMISSAO, DT_ENTRADA) "
      "values ('01', '000012', '000000001', '000000000001', '55', 10, '2026-12-01', '2026-12-01')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, MODELO, TOTALNF, DT_EMISSAO, DT_ENTRADA) "
      "values ('01', '000012', '000000002', '000000000002', '55', 20, '2026-12-01', '2026-12-01')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }
  // Types the text into the field and leaves it with the key.
  void sai(const char* campo, const QString& texto, int codigo = Qt::Key_Return)
  {
    // Enter is the default because it is the key that runs the exit checks; a test passes Tab to
    // leave the field without them.
    saiCom(e()->edit(QString::fromLatin1(campo)), texto, codigo);
  }
};

// Repeats a few of the checks through the real window, to show that they are wired to the fields:
// the message appears, the text is replaced and the focus returns to the refused field.
TEST_F(CabecalhoJanela, CamposDeixadosComEnterOuTab)
{
  abreEntrada();
  e()->botao("BtInc")->click();
  processa();

  sai("CodFornec", "99");
  // Reading the messages also drops them, so each comparison covers only the steps since the
  // previous reading.
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Fornecedor não cadastrado!")});
  EXPECT_EQ(e()->edit("CodFornec")->text(), QString());
  EXPECT_EQ(foco(), e()->campo("CodFornec"));

  sai("CodFornec", "12");
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(e()->edit("CodFornec")->text(), QStringLiteral("000012"));
  EXPECT_EQ(e()->edit("MostraFornec")->text(), QStringLiteral("BETA INSUMOS"));

  // Tab runs no check, but nine zeros are refused on any exit.
  sai("NumeroNf", "12", Qt::Key_Tab);
  EXPECT_EQ(e()->edit("NumeroNf")->text(), QStringLiteral("12"));
  sai("NumeroNf", "000000000", Qt::Key_Tab);
  EXPECT_EQ(novasMensagens(),
            QStringList{QStringLiteral("Não é possível lançar a nota tendo seu número\rcomposto somente por números 0.")});
  EXPECT_EQ(e()->edit("NumeroNf")->text(), QString());
  sai("NumeroNf", "123");
  EXPECT_EQ(e()->edit("NumeroNf")->text(), QStringLiteral("000000123"));

  // A total above the invoice's is emptied and focused.
  e()->numero("TotalNf")->setValue(10);
  e()->numero("TotalIPI")->setFocus();
  processa();
  // The value is set while the field has the focus, because the key goes to whatever field holds
  // it and the check runs on leaving that one.
  e()->numero("TotalIPI")->setValue(11);
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(ultimaMensagem(), QStringLiteral("Total IPI não pode ser maior que o total NF!"));
  EXPECT_EQ(e()->numero("TotalIPI")->Value(), 0);
  EXPECT_EQ(foco(), e()->campo("TotalIPI"));
}

// With two entries, the steps go 2, 1, 2 and back to 1. The second press of next finds nothing
// ahead and returns to the first entry, and no message may appear on the way round.
TEST_F(CabecalhoJanela, ProximoEAnteriorComBipeNaVolta)
{
  abreEntrada();
  EXPECT_EQ(e()->botao("BtProximo")->toolTip(), QStringLiteral("NF posterior"));
  EXPECT_EQ(e()->botao("BtAnterior")->toolTip(), QStringLiteral("NF anterior"));
  e()->botao("BtCons")->click();
  processa();
  // Drops the messages raised while the window opened and entered consultation, so that the final
  // check sees only those of the stepping.
  novasMensagens();
  // The consultation lists the branch's entries from the first: the next is the second.
  teste::clica(e()->botao("BtProximo"));
  const QString primeira = e()->edit("NumeroNf")->text();
  EXPECT_EQ(primeira, QStringLiteral("000000002"));
  teste::clica(e()->botao("BtProximo"));
  // The variables are named after the order of the clicks, not after the entries: this one holds
  // entry 000000001, and primeira holds 000000002.
  const QString segunda = e()->edit("NumeroNf")->text();
  EXPECT_NE(primeira, segunda);
  teste::clica(e()->botao("BtProximo"));
  EXPECT_EQ(e()->edit("NumeroNf")->text(), primeira);
  teste::clica(e()->botao("BtAnterior"));
  EXPECT_EQ(e()->edit("NumeroNf")->text(), segunda);
  EXPECT_TRUE(novasMensagens().isEmpty());
}

// Walks the whole path in the window: consult the entry, put it in alteration, unlock the key,
// have an incomplete one refused and a complete one stored.
TEST_F(CabecalhoJanela, ChaveDeAcessoAlteradaNaNotaMostrada)
{
  // The audit row depends on USARLOG, and the key field depends on the model having a key, so both
  // settings are fixed here instead of relying on what the base set-up left.
  executar("delete from PARACAD");
  executar("insert into PARACAD (USARLOG) values ('S')");
  executar("update or insert into MODELOSNF (MODELO, POSSUICHAVE) values ('55', 1) matching (MODELO)");
  executar("update NFENTRCMAT set CHAVENFE = '1234' where NUMERONF = '000000002'");
  abreEntrada();
  // The entry consulted by its key.
  teste::clica(e()->botao("BtCons"));
  processa();
  // Typed key by key, as a user would. Number and supplier together form the key of the entry, and
  // Enter on the supplier is what brings it up.
  QTest::keyClicks(e()->edit("NumeroNf"), QStringLiteral("000000002"));
  e()->edit("CodFornec")->setFocus();
  processa();
  QTest::keyClicks(e()->edit("CodFornec"), QStringLiteral("000012"));
  tecla(Qt::Key_Return);
  processa();
  novasMensagens();
  // An assertion that ends the test: if the entry was not loaded, the steps below would act on an
  // empty header and their failures would mislead.
  ASSERT_EQ(e()->edit("ChavedeAcesso")->text(), QStringLiteral("1234"));
  // The entry shown altered: its key may be changed.
  teste::clica(e()->botao("BtAlt"));
  processa();
  teste::clica(e()->botao("BtAlterarChaveAcesso"));
  EXPECT_TRUE(e()->campo("ChavedeAcesso")->isEnabled());
  // Incomplete: refused, nothing written.
  e()->edit("ChavedeAcesso")->setText(QString(43, QLatin1Char('9')));
  e()->botao("BtOKChaveAcesso")->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Chave de acesso incompleta.")});
  // The refusal must come before any writing, so the audit table is still empty at this point.
  EXPECT_EQ(contagem("select count(*) from MOVLOG"), 0);
  e()->edit("ChavedeAcesso")->setText(QString(44, QLatin1Char('9')));
  e()->botao("BtOKChaveAcesso")->click();
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000002' and CHAVENFE = '" +
                     QString(44, QLatin1Char('9')) + "'"),
            1);
  // The audit row is filed under the old key, 1234, and not under the one just stored.
  EXPECT_EQ(contagem("select count(*) from MOVLOG where NOMETAB = 'NFENTRCMAT' and CHAVE = '1234'"), 1);
  // After saving, the field is locked again and the button offered once more, so a further change
  // has to be started on purpose.
  EXPECT_FALSE(e()->campo("ChavedeAcesso")->isEnabled());
  EXPECT_TRUE(e()->botao("BtAlterarChaveAcesso")->isEnabled());
}
