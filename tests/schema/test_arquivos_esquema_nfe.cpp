// The writer of the NF-e schema-file rows: numbering from an empty table, a
// row found by type and order (and layout, when given) renamed in place, a
// second call changing nothing, and a write that fails reported without
// stopping the caller.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UParametrosNFe.h"

class ArquivosEsquemaNFe : public PassosAnterioresTeste {
protected:
  std::unique_ptr<TAtualizaBaseDados> utils()
  {
    return std::make_unique<TAtualizaBaseDados>(
      cn(), TAoProgresso{}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
  }
  QStringList tabela()
  {
    return linhas("SELECT IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, COALESCE(VERSAOXML, '-') FROM PARANFEXSD "
                  "ORDER BY IDNFEXSD");
  }
};

TEST_F(ArquivosEsquemaNFe, InsereOuRenomeiaPorTipoOrdemEVersao)
{
  sql("DELETE FROM PARANFEXSD");
  auto m = utils();
  const struct {
    const char* caso;
    const char* tipo;
    const char* ordem;
    const char* arquivo;
    const char* versao;
    QStringList linhas;
  } casos[] = {
    {"tabela vazia: código 1", "NFE", "2", "a.xsd", "1.10", {"1|NFE|2|a.xsd|1.10"}},
    {"outra versão: nova linha", "NFE", "2", "b.xsd", "2.00", {"1|NFE|2|a.xsd|1.10", "2|NFE|2|b.xsd|2.00"}},
    {"mesma versão: renomeia", "NFE", "2", "c.xsd", "2.00", {"1|NFE|2|a.xsd|1.10", "2|NFE|2|c.xsd|2.00"}},
    {"de novo: nada muda", "NFE", "2", "c.xsd", "2.00", {"1|NFE|2|a.xsd|1.10", "2|NFE|2|c.xsd|2.00"}},
    {"sem versão, tipo novo: linha sem versão", "DPC", "1", "d.xsd", "",
     {"1|NFE|2|a.xsd|1.10", "2|NFE|2|c.xsd|2.00", "3|DPC|1|d.xsd|-"}},
    {"sem versão de novo: nada muda", "DPC", "1", "d.xsd", "",
     {"1|NFE|2|a.xsd|1.10", "2|NFE|2|c.xsd|2.00", "3|DPC|1|d.xsd|-"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    PAlterarParaNFeXsd(*m, c.tipo, c.ordem, c.arquivo, c.versao);
    EXPECT_EQ(tabela(), c.linhas);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

  // Without a layout, of the two rows of the type and order one is renamed
  // and the other keeps its file.
  PAlterarParaNFeXsd(*m, "NFE", "2", "e.xsd");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE' AND NOMEARQUIVO = 'e.xsd'"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE'"), "2");

  // A file name longer than the column: reported, nothing written, and the
  // caller goes on.
  const QStringList antes = tabela();
  EXPECT_NO_THROW(PAlterarParaNFeXsd(*m, "CDP", "1", QString(60, QLatin1Char('x')) + ".xsd", "2.00"));
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("PAlterarParaNFeXsd TAB: ParaNfeXsd | Exceção: ")) << erros[0].toStdString();
  EXPECT_EQ(tabela(), antes);
}
