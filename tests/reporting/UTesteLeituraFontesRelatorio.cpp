// The rows of a layout's stored queries read once, forwards, while the run
// walks them: every value as the query itself gives it (kind and null
// included) over several thousand rows, walked again from the first, two
// sources of one run, a reading that fails half-way and a run released
// before its rows were all read.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "reporting/reporttool/UFontesRelatorio.h"
#include <gtest/gtest.h>

namespace {

class LeituraFontesRelatorio : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("create table BL_ITENS (ID integer not null primary key, NOME varchar(20), VALOR numeric(15,2), "
             "GRANDE numeric(18,0), REAL_ double precision, DIA timestamp, CURTO smallint)");
    TConsulta bloco(conexao());
    bloco.setParamCheck(false);
    bloco.setSQL("execute block as declare i integer = 1; begin while (i <= 10000) do begin "
                 "insert into BL_ITENS values (:i, iif(mod(:i, 7) = 0, null, 'ITEM ' || :i), :i / 4.0, "
                 ":i * 1000000000, iif(mod(:i, 5) = 0, null, :i / 3.0), iif(mod(:i, 11) = 0, null, "
                 "dateadd(:i minute to timestamp '2024-01-01 00:00')), mod(:i, 300)); i = i + 1; end end");
    bloco.ExecSQL();
    executar("insert into GRel_Layouts (CodLayout, Descricao) values (1, 'L')");
  }

  void consulta(int cod, const char* abrev, const QString& sql)
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Query (CodQuery, Descricao, Query) values (:C, 'Q', :S)");
    q.ParamByName("C").setAsInteger(cod);
    q.ParamByName("S").setAsMemo(sql);
    q.ExecSQL();
    q.setSQL("insert into GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) values (1, :A, :C)");
    q.ParamByName("A").setAsString(abrev);
    q.ParamByName("C").setAsInteger(cod);
    q.ExecSQL();
  }

  // Every row of the source against the query read whole by the program's
  // dataset: same values of the same kinds, nulls as nulls.
  void confere(TFonteRelatorio& f, const QString& sql)
  {
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    ASSERT_EQ(f.RecordCount(), q.RecordCount());
    int linhas = 0;
    for (f.First(); !f.Eof(); f.Next(), q.Next(), ++linhas) {
      ASSERT_FALSE(q.Eof());
      for (int c = 0; c < q.FieldCount(); ++c) {
        const QVariant esperado = q.valor(c), obtido = f.valor(c);
        ASSERT_EQ(obtido.typeId(), esperado.typeId()) << linhas << " " << c;
        ASSERT_EQ(obtido, esperado) << linhas << " " << c;
        ASSERT_EQ(obtido.isNull(), esperado.isNull()) << linhas << " " << c;
      }
    }
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(linhas, q.RecordCount());
  }
};

TEST_F(LeituraFontesRelatorio, ValoresDeCadaLinhaComoAConsultaOsDaEAsFontesSeRelemDoInicio)
{
  const QString todos = "select * from BL_ITENS order by ID";
  const QString metade = "select ID, NOME, CURTO from BL_ITENS where ID > 5000 order by ID desc";
  consulta(1, "A", todos);
  consulta(2, "B", metade);
  TDadosLayoutRelatorio dados(conexao());
  dados.PPreparaDados(1, {});
  dados.PAbreDados();
  TFonteRelatorio* a = dados.fonte("A");
  TFonteRelatorio* b = dados.fonte("B");
  ASSERT_TRUE(a && b);
  // The last source opened is walked while its rows may still be coming.
  confere(*b, metade);
  confere(*a, todos);
  confere(*a, todos);
  // Typed readings give what the value converts to.
  a->First();
  for (int i = 0; i < 6999; ++i) a->Next();
  EXPECT_EQ(a->inteiro(a->coluna("ID")), 7000);
  EXPECT_EQ(a->texto(a->coluna("NOME")), QString());
  EXPECT_DOUBLE_EQ(a->real(a->coluna("VALOR")), 1750.0);
  EXPECT_EQ(a->inteiro(a->coluna("GRANDE")), 7000000000000LL);
  // At its end a source stays on its last row.
  while (!a->Eof()) a->Next();
  EXPECT_EQ(a->valor(a->coluna("ID")).toInt(), 10000);
}

TEST_F(LeituraFontesRelatorio, LeituraQueFalhaNoMeioAvisaSemTravar)
{
  // The division fails on the row of ID 6000, after the first rows came.
  consulta(1, "Q", "select ID, 100 / (6000 - ID) as R from BL_ITENS order by ID");
  for (int vez = 0; vez < 2; ++vez) {
    TDadosLayoutRelatorio dados(conexao());
    dados.PPreparaDados(1, {});
    try {
      dados.PAbreDados();
      TFonteRelatorio& f = *dados.fontes()[0];
      int linhas = 0;
      if (vez == 0) {
        for (f.First(); !f.Eof(); f.Next()) ++linhas;
      } else {
        linhas = f.RecordCount();
      }
      ADD_FAILURE() << "sem erro, " << linhas << " linhas";
    } catch (const EErro& e) {
      EXPECT_FALSE(e.mensagem().isEmpty());
    }
  }
}

TEST_F(LeituraFontesRelatorio, ExecucaoLiberadaAntesDoFimDaLeitura)
{
  consulta(1, "Q", "select a.ID, b.ID as ID2 from BL_ITENS a cross join BL_ITENS b where b.ID <= 20");
  for (int vez = 0; vez < 3; ++vez) {
    TDadosLayoutRelatorio dados(conexao());
    dados.PPreparaDados(1, {});
    dados.PAbreDados();
    ASSERT_FALSE(dados.fontes()[0]->IsEmpty());
    // Opened again: the reading starts over.
    if (vez == 1) {
      dados.fontes()[0]->Open();
      EXPECT_EQ(dados.fontes()[0]->RecordCount(), 200000);
    }
    if (vez == 2) dados.PLiberaDados();
  }
}

} // namespace
