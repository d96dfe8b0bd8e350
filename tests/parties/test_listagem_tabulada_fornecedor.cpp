// The tabulated supplier listing on a real database: the configured columns
// checked against the database, the cells of each supplier (integers as
// numbers, other tables through the supplier's own columns, the accounting
// account of the branch) and the listing's text with its totals.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "parties/fornecedores/UListagemTabuladaFornecedor.h"
#include "parties/fornecedores/USelecaoFornecedores.h"

namespace {

} // namespace

// Takes the tabulated supplier listing from stored column rows to finished text lines. SetUp
// stores two suppliers, one whose codes match the related tables and one whose codes do not. Each
// test stores its columns with coluna and then reads them with FLeColunasTabuladaFornecedor. In
// the full run those columns go with an opened supplier query to FMontaDadosTabuladaFornecedor,
// whose cells and totals FTextoTabuladaFornecedor lays out.
class ListagemTabuladaFornecedor : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')");
    executar("INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')");
    executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
    executar("INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO, ESTADO, CODCIDADE, COMISSAO, IDENTIFICACAO) "
             "VALUES ('000001', 'ALFA', '001', 'SP', '00010', 1500, 12)");
    // BETA is the row of gaps: type 999 and state XX have no row in TIPOFOR or ESTADOS,
    // IDENTIFICACAO is left out, and its account below belongs to company 02 while the listing
    // asks for 01.
    executar("INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO, ESTADO, CODCIDADE, COMISSAO) "
             "VALUES ('000002', 'BETA', '999', 'XX', '00010', 250.5)");
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, DESCRICAO) VALUES (10, '01', 'FORNECEDORES')");
    executar("INSERT INTO COMPFORNECE (CONTAREDU, CODEMPRESA, CODFORNEC) VALUES (10, '01', '000001')");
    executar("INSERT INTO COMPFORNECE (CONTAREDU, CODEMPRESA, CODFORNEC) VALUES (10, '02', '000002')");
  }

  void coluna(int ordem, const char* tabela, const char* campo, const char* descricao, int tamanho,
              const char* mascara = "", const char* total = "N")
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
             "TAMANHO, MASCARA, TOTALCOL) VALUES (:O, :T, :C, 'FFILTROFO', :D, :O, 'S', 'N', :TAM, :M, :TOT)");
    // The statement names :O twice, so this one value fills both ORDPAD and ORDEM.
    q.ParamByName("O").setAsInteger(ordem);
    q.ParamByName("T").setAsString(tabela);
    q.ParamByName("C").setAsString(campo);
    q.ParamByName("D").setAsString(descricao);
    q.ParamByName("TAM").setAsInteger(tamanho);
    q.ParamByName("M").setAsString(mascara);
    q.ParamByName("TOT").setAsString(total);
    q.ExecSQL();
  }
};


TEST_F(ListagemTabuladaFornecedor, CelulasTotaisETextoDaListagem)
{
  coluna(0, "FORNECE", "NOME", "Nome", 10);
  coluna(1, "TIPOFOR", "DESCTIPO", "Tipo", 10);
  coluna(2, "FORNECE", "COMISSAO", "Comissão", 12, "###,##0.00", "S");
  coluna(3, "FORNECE", "IDENTIFICACAO", "Ident", 6);
  coluna(4, "ESTADOS", "ALIQICM", "ICMS", 5);
  coluna(5, "CONTACT", "DESCRICAO", "Conta", 20);
  const QList<TColunaTabuladaFornecedor> colunas = FLeColunasTabuladaFornecedor(conexao(), false);
  ASSERT_EQ(colunas.size(), 6);
  // coluna stores PADRAO 'S' and SELECIONADO 'N', so the same six rows answer false and none
  // answers true.
  EXPECT_TRUE(FLeColunasTabuladaFornecedor(conexao(), true).isEmpty());

  QString cabecalho;
  // Sizes 10, 12 and 20 take three further places here, sizes 5 and 6 take one: 10 + 3 puts the
  // second column at 13, and 54 + 20 + 3 gives the 77 of the header.
  EXPECT_EQ(FInicioColunasTabuladaFornecedor(colunas, &cabecalho), (QList<int>{0, 13, 26, 41, 48, 54}));
  EXPECT_EQ(cabecalho.size(), 77);

  TCriteriosSelFornecedor criterios;
  criterios.Numerica = true;
  TConsulta selecao(conexao());
  PAplicaSelecaoFornecedor(selecao, FMontaSelecaoListagemFornecedor(criterios));
  selecao.Open();
  const TDadosTabuladaFornecedor dados = FMontaDadosTabuladaFornecedor(conexao(), selecao, colunas, "01");
  ASSERT_EQ(dados.Linhas.size(), 2);
  EXPECT_EQ(dados.Linhas[0], (QStringList{"ALFA", "INDUSTRIA", "1500", "12", "18", "FORNECEDORES"}));
  // IDENTIFICACAO takes its default 0: an integer shows as the number.
  EXPECT_EQ(dados.Linhas[1], (QStringList{"BETA", "", "250,5", "0", "", ""}));
  // Only the column stored with TOTALCOL 'S' is summed, 1500 + 250.5; the others hold a 0 so that
  // totals and columns keep the same positions.
  EXPECT_EQ(dados.Totais, (QStringList{"0", "0", "1750,5", "0", "0", "0"}));

  const QStringList texto = FTextoTabuladaFornecedor(colunas, dados);
  // The mask is applied in the text, not in the cells: 1500 becomes 1.500,00, set to the right
  // within the mask's ten places, so it starts at 28 in a column that starts at 26.
  const QStringList esperado = {
    "Nome         Tipo         Comissão       Ident  ICMS  Conta",
    "ALFA         INDUSTRIA      1.500,00     12     18    FORNECEDORES",
    "BETA" + QString(26, ' ') + "250,50     0",
    "Totalização",
    QString(28, ' ') + "1.750,50",
    QString(77, '-'),
    "Total de registros ..: 2",
  };
  EXPECT_EQ(texto, esperado) << texto.join('\n').toStdString();
}

TEST_F(ListagemTabuladaFornecedor, SemTotaisEListaVazia)
{
  coluna(0, "FORNECE", "NOME", "Nome", 5);
  const QList<TColunaTabuladaFornecedor> colunas = FLeColunasTabuladaFornecedor(conexao(), false);
  // With no column to total there is a blank line and no Totalização title. The rule has 5 + 1 = 6
  // dashes.
  EXPECT_EQ(FTextoTabuladaFornecedor(colunas, {}),
            (QStringList{"Nome", "", "------", "Total de registros ..: 0"}));
}

TEST_F(ListagemTabuladaFornecedor, ColunaQueNaoExisteOuTabelaNaoPermitida)
{
  const struct {
    const char* tabela;
    const char* campo;
  } casos[] = {
    {"FORNECE", "NAOEXISTE"},
    {"FORNECE", "NOME FROM RDB$DATABASE --"},
    {"CLIENTE", "NOME"},
    {"FORNECE; DELETE FROM FORNECE", "NOME"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE((c.tabela + QString(".") + c.campo).toStdString());
    // Leaves a single column per round, so the error can only concern the pair under test.
    executar("DELETE FROM VARCOREL");
    coluna(0, c.tabela, c.campo, "Errada", 10);
    try {
      FLeColunasTabuladaFornecedor(conexao(), false);
      ADD_FAILURE() << "a column outside the database must be refused";
    } catch (const EErro& e) {
      EXPECT_TRUE(e.mensagem().contains("\"Errada\"")) << e.mensagem().toStdString();
    }
  }
}
