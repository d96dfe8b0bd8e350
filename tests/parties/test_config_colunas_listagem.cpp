// Saving the column choice of a configurable listing on a real database: the
// default layout only when asked, rows sharing a caption each written, the
// whole choice in one transaction, and a row changed meanwhile refused.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "parties/fornecedores/UConfigColunasListagem.h"

namespace {

} // namespace

// Fixture that seeds VARCOREL with a supplier listing and one customer row. The tests save through
// db(), the program's connection, and read the table back through conexao().
class ConfigColunasListagem : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Points the program's connections at the test database's file, so a save made through db()
    // lands in the tables the fixture seeds and reads.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    // Two columns start chosen ('S') with a real ORDEM, two start hidden with 999 and 'N'. The
    // CLIENTE row belongs to another form, so saving the supplier listing must leave it alone.
    const char* linhas[] = {
      "(0, 'FORNECE', 'CODFORNEC', 'FFILTROFO', 'Código', 0, 'S', 'S')",
      "(1, 'FORNECE', 'NOME', 'FFILTROFO', 'Nome', 1, 'S', 'S')",
      "(2, 'FORNECE', 'FONE', 'FFILTROFO', 'Fone', 999, 'N', 'N')",
      "(3, 'FORNECE', 'FAX', 'FFILTROFO', 'Fone', 999, 'N', 'N')",
      "(0, 'CLIENTE', 'NOME', 'FFILTROCL', 'Nome', 0, 'S', 'S')",
    };
    for (const char* l : linhas)
      executar(QString("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                       "SELECIONADO) VALUES ") + l);
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }

  // CAMPO:ORDEM/SELECIONADO/ORDPAD/PADRAO of the supplier listing's rows.
  QStringList estado()
  {
    TConsulta q(conexao());
    // Sorted by CAMPO, so the result does not move when ORDEM changes. The seeded FAX row reads as
    // "FAX:999/N/3/N".
    q.setSQL("SELECT CAMPO, ORDEM, SELECIONADO, ORDPAD, PADRAO FROM VARCOREL WHERE NOMEFORM = 'FFILTROFO' "
             "ORDER BY CAMPO");
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
      r << QString("%1:%2/%3/%4/%5")
             .arg(q.FieldByName("CAMPO").AsString(), q.FieldByName("ORDEM").AsString(),
                  q.FieldByName("SELECIONADO").AsString(), q.FieldByName("ORDPAD").AsString(),
                  q.FieldByName("PADRAO").AsString());
    return r;
  }
};


TEST_F(ConfigColunasListagem, EscolhaGravadaComESemPadrao)
{
  // The form name is given in lower case although the rows store it in capitals, so the reading
  // must not depend on case.
  const QList<TItemColunaListagem> itens = FLeColunasListagem(db(), "ffiltrofo");
  ASSERT_EQ(itens.size(), 4);
  EXPECT_EQ(itens[0].Campo, "CODFORNEC");
  EXPECT_EQ(itens[1].Campo, "NOME");
  // FONE and FAX share the caption "Fone": each is its own item.
  // The customer listing (the row above and the contacts' columns a new
  // database holds) is left as it is.
  const auto outraListagem = [this] {
    TConsulta q(conexao());
    q.setSQL("SELECT TABELA, CAMPO, ORDEM, SELECIONADO, ORDPAD, PADRAO FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL' "
             "ORDER BY TABELA, CAMPO");
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
      QStringList campos;
      for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString();
      r << campos.join('/');
    }
    return r;
  };
  const QStringList outraAntes = outraListagem();
  // escolhidos holds indexes into itens, and a column's place in that list becomes its ORDEM: {3,
  // 2, 0} gives FAX 0, FONE 1 and CODFORNEC 2, while NOME, left out, gets 999 and 'N'. With padrao
  // set, ORDPAD and PADRAO take the same values; without it they keep their old ones.
  const struct {
    const char* nome;
    QList<int> escolhidos;
    bool padrao;
    QStringList esperado;
  } casos[] = {
    {"chosen order without the default", {3, 2, 0}, false,
     {"CODFORNEC:2/S/0/S", "FAX:0/S/3/N", "FONE:1/S/2/N", "NOME:999/N/1/S"}},
    {"the chosen order becomes the default", {3, 2, 0}, true,
     {"CODFORNEC:2/S/2/S", "FAX:0/S/0/S", "FONE:1/S/1/S", "NOME:999/N/999/N"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Both cases pass the items read before the first save, so a row whose ORDEM and SELECIONADO
    // changed since then is still accepted.
    PGravaColunasListagem(db(), itens, c.escolhidos, c.padrao);
    EXPECT_EQ(estado(), c.esperado);
  }
  TConsulta outro(conexao());
  outro.setSQL("SELECT ORDEM, SELECIONADO FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL' AND TABELA = 'CLIENTE' AND "
               "CAMPO = 'NOME'");
  outro.Open();
  EXPECT_EQ(outro.FieldByName("ORDEM").AsInteger(), 0);
  EXPECT_EQ(outro.FieldByName("SELECIONADO").AsString(), "S");
  EXPECT_EQ(outraListagem(), outraAntes);
}

TEST_F(ConfigColunasListagem, UmaTransacaoEFalhaEmCadaComando)
{
  // The items are read again inside the lambda because a save with the default rewrites ORDPAD,
  // and items read before such a change would be refused.
  teste::verificaFalhaEmCadaComando(conexao(), {"VARCOREL"}, [this] {
    PGravaColunasListagem(db(), FLeColunasListagem(db(), "FFILTROFO"), {1, 2}, true);
  });
}

TEST_F(ConfigColunasListagem, LinhaAlteradaPorOutroUsuarioRecusaTudo)
{
  const QList<TItemColunaListagem> itens = FLeColunasListagem(db(), "FFILTROFO");
  const QStringList antes = estado();
  // FAX is not among the columns chosen below, {0, 1}, yet its change must stop the save: unchosen
  // rows are checked too.
  executar("UPDATE VARCOREL SET ORDPAD = 7 WHERE CAMPO = 'FAX'");
  const QStringList alterado = estado();
  try {
    PGravaColunasListagem(db(), itens, {0, 1}, false);
    FAIL() << "a row changed since it was read must stop the saving";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().contains("\"Fone\"")) << e.mensagem().toStdString();
  }
  // Nothing of the refused choice may remain, not even for the rows that had not changed. The next
  // check proves that the UPDATE itself did alter the table.
  EXPECT_EQ(estado(), alterado);
  EXPECT_NE(estado(), antes);
}
