// Steps BANCO 21.07 and 21.08 of the older list (entries 155 and 156): the
// batch NF-e settings, the CNAE tables filled from the branches, the special
// regimes, the CSOSN of the products, the PRODUNID key, the releases and the
// support-chat link. Both record themselves only when every action ran, so a
// failed run is completed by the next one.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/ULinkChat.h"
#include "schema/steps/UPassosBanco2107.h"
#include "schema/steps/UPassosBanco2108.h"
#include <QSet>

class PassosBanco2107 : public PassosAnterioresTeste {
protected:
  void TearDown() override
  {
    qunsetenv("ORVALIS_ATUALIZACAO_CHATSUPORTE_HOST");
    PassosAnterioresTeste::TearDown();
  }
  void rodaPendentes(std::initializer_list<int> posicoes)
  {
    for (int p : posicoes) pendente(p);
    erros.clear();
    roda(posicoes);
  }
  QString dominio(const char* tabela, const char* coluna)
  {
    return valor(QStringLiteral("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                "'%1' AND RDB$FIELD_NAME = '%2'")
                   .arg(QLatin1String(tabela), QLatin1String(coluna)));
  }
  // What the two steps make, taken away again.
  void desfazPassos()
  {
    for (const char* t : {"CONFEMISSAONFELOTE", "LIBERAORVALISGESTOR", "LIBERACOES"})
      if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                  .arg(QLatin1String(t))) == "1")
        sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    if (indices("'PEDIDOI_IDXCSOSN'") == 1) sql("DROP INDEX PEDIDOI_IDXCSOSN");
    sql("DELETE FROM CNAEPORFILIAL;DELETE FROM CNAE");
  }
};

// From nothing and again: no error, both recorded, the tables keyed as the
// dictionary has them.
TEST_F(PassosBanco2107, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({155, 156});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(155));
    EXPECT_TRUE(gravado(156));
    const struct {
      const char* tabela;
      const char* chave;
    } chaves[] = {
      {"CONFEMISSAONFELOTE", "PK_CONFEMISSAONFELOTE:CODEMPRESA"},
      {"CNAE", "PK_CNAE:CODIGOCNAE"},
      {"CNAEPORFILIAL", "PK_CNAEPORFILIAL:CODIGOCNAE,CODEMPRESA"},
      {"LIBERAORVALISGESTOR", "PK_LIBERAORVALISGESTOR:USUARIO,CODEMPRESA"},
      // (Step 22.02 adds the branch to the key; the dictionary has it so.)
      {"LIBERACOES", "PK_LIBERACOES:ID,CODEMPRESA"},
    };
    for (const auto& c : chaves) EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
    EXPECT_EQ(indices("'ENCERRA_IDXCUPOM', 'PEDIDOI_IDXCSOSN', 'CODEMPRESA_IDX', 'TIPO_IDX'"), 4);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_REGIMEESPECIAL'"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PRODUTO' AND "
                    "RDB$FIELD_NAME = 'CODCNAE'"),
              "0");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The CNAE of the branches: one row per code, one principal link per branch
// and code; a code of blanks writes nothing, a code with a quote is kept as
// it is, and rows already there are kept.
TEST_F(PassosBanco2107, CnaeDasFiliais)
{
  rodaPendentes({155});
  sql("DELETE FROM CNAEPORFILIAL;DELETE FROM CNAE;UPDATE FILIAIS SET CODCNAE = NULL");
  sql("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('1111111', 'JA HAVIA')");
  const struct {
    const char* filial;
    const char* cnae; // null: NULL
  } filiais[] = {{"C1", "4711301"}, {"C2", "4711301"}, {"C3", "   "}, {"C4", nullptr}, {"C5", "47'11"},
                 {"C6", "1111111"}};
  for (const auto& f : filiais)
    sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, CODCNAE) VALUES ('%1', %2)")
          .arg(QLatin1String(f.filial),
               f.cnae ? "'" + QString::fromLatin1(f.cnae).replace('\'', "''") + "'" : QStringLiteral("NULL")));
  rodaPendentes({156});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODIGOCNAE, COALESCE(DESCRICAO, '') FROM CNAE ORDER BY 1"),
            QStringList({"1111111|JA HAVIA", "47'11|", "4711301|"}));
  EXPECT_EQ(linhas("SELECT CODIGOCNAE, CODEMPRESA, CNAEPRINCIPAL FROM CNAEPORFILIAL ORDER BY 2"),
            QStringList({"4711301|C1|1", "4711301|C2|1", "47'11|C5|1", "1111111|C6|1"}));
  // Again: nothing doubled.
  PIncluiCNAEFiliais(*motor({}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CNAEPORFILIAL"), "4");
  sql("DELETE FROM FILIAIS WHERE CODEMPRESA IN ('C1', 'C2', 'C3', 'C4', 'C5', 'C6')");
}

// An insert of the branches' CNAE that fails is reported under its table's
// title, then under the step's with the routine's own message; the step
// stays pending.
TEST_F(PassosBanco2107, CnaeQueFalhaRelatadaPelaTabela)
{
  rodaPendentes({155});
  sql("CREATE EXCEPTION E_TESTE_CNAE 'recusado pelo teste'");
  sql("INSERT INTO FILIAIS (CODEMPRESA, CODCNAE) VALUES ('C7', '4711302')");
  for (const char* tabela : {"CNAE", "CNAEPORFILIAL"}) {
    SCOPED_TRACE(tabela);
    sql("DELETE FROM CNAEPORFILIAL;DELETE FROM CNAE");
    sql(QStringLiteral("CREATE TRIGGER T_TESTE_CNAE FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN EXCEPTION "
                       "E_TESTE_CNAE; END")
          .arg(QLatin1String(tabela)),
        QStringLiteral("^"));
    rodaPendentes({156});
    sql("DROP TRIGGER T_TESTE_CNAE");
    ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Script 21.08: Ocorreu um erro ao atualizar a tabela \"%1\".  | "
                                                   "Exceção: ")
                                      .arg(QLatin1String(tabela))))
      << erros[0].toStdString();
    EXPECT_EQ(erros[1], QStringLiteral("Script 21.08 | Exceção: Ocorreu um erro ao inserir os códigos CNAE."));
    EXPECT_FALSE(gravado(156));
  }
  rodaPendentes({156});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODIGOCNAE, CODEMPRESA FROM CNAEPORFILIAL WHERE CODEMPRESA = 'C7'"),
            QStringList{"4711302|C7"});
  sql("DELETE FROM FILIAIS WHERE CODEMPRESA = 'C7'");
}

// The products' CSOSN is copied only into an empty table and only where the
// product has one.
TEST_F(PassosBanco2107, CsosnDosProdutos)
{
  rodaPendentes({155});
  sql("DELETE FROM CSOSN_PROD;DELETE FROM PRODUTODETALHE WHERE CODPROD IN ('Q1', 'Q2', 'Q3')");
  sql("INSERT INTO PRODUTODETALHE (CODPROD, CODCSOSN) VALUES ('Q1', '102');"
      "INSERT INTO PRODUTODETALHE (CODPROD, CODCSOSN) VALUES ('Q2', '');"
      "INSERT INTO PRODUTODETALHE (CODPROD, CODCSOSN) VALUES ('Q3', NULL)");
  PCopiaCsosnProdutos(*motor({}));
  EXPECT_EQ(linhas("SELECT TRIM(CODCSOSN), TRIM(CODPROD), TRIM(OPERACAO), TRIM(TIPOPESSOA), PADRAO FROM CSOSN_PROD "
                   "WHERE CODPROD IN ('Q1', 'Q2', 'Q3')"),
            QStringList{"102|Q1|0|0|1"});
  sql("DELETE FROM CSOSN_PROD;INSERT INTO CSOSN_PROD (CODCSOSN, CODPROD, OPERACAO, TIPOPESSOA) VALUES ('900', "
      "'XX', '0', '0')");
  PCopiaCsosnProdutos(*motor({}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CSOSN_PROD"), "1");
  sql("DELETE FROM CSOSN_PROD;DELETE FROM PRODUTODETALHE WHERE CODPROD IN ('Q1', 'Q2', 'Q3')");
}

// PRODUNID: a key of product and unit alone is rebuilt with the branch; a
// key that has the branch already is left as it is.
TEST_F(PassosBanco2107, ChaveDasUnidadesDoProduto)
{
  const QString atual = chave("PRODUNID");
  ASSERT_TRUE(atual.contains("CODEMPRESA")) << atual.toStdString();
  PRecriaChavePRODUNID(*motor({}));
  EXPECT_EQ(chave("PRODUNID"), atual);
  const QString nome = atual.section(':', 0, 0);
  sql("ALTER TABLE PRODUNID DROP CONSTRAINT " + nome);
  sql("ALTER TABLE PRODUNID ADD CONSTRAINT PK_PRODUNID PRIMARY KEY (CODPROD, UNIDADE)");
  sql("DELETE FROM PRODUNID;INSERT INTO PRODUNID (CODPROD, UNIDADE, CODEMPRESA) VALUES ('U1', 'CX', '01')");
  rodaPendentes({155});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("PRODUNID"), "PK_PRODUNID_NOVA:CODPROD,UNIDADE,CODEMPRESA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUNID"), "1");
  // Now on its new key: a rerun leaves it.
  rodaPendentes({155});
  EXPECT_EQ(chave("PRODUNID"), "PK_PRODUNID_NOVA:CODPROD,UNIDADE,CODEMPRESA");
  // What the status bar showed while the key was rebuilt and the null rules
  // corrected.
  EXPECT_TRUE(progresso.contains(QStringLiteral("0: Atualizando PRODUNID"))) << progresso.join('\n').toStdString();
  EXPECT_TRUE(progresso.contains(QStringLiteral("0: Corrigindo campos CODEMPRESA NOT NULL.")));
  sql("DELETE FROM PRODUNID");
}

// An older database of the suite: the default of changing items on import
// follows the CFOP-import setting of the invoices when the key is missing, a
// stored key keeps its value, and a failure to write it is shown in an error
// box without stopping the step.
TEST_F(PassosBanco2107, PadraoAlteracaoItensNaImportacao)
{
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
  const auto rodaComoAntigo = [this] {
    pendente(155);
    erros.clear();
    auto m = motor({155});
    m->setIgnoraPassosAusentes(false);
    m->PExecutaAtualizacaoAnterior();
  };
  const struct {
    const char* importaCfop; // PARANF.IMPORTACFOPORCPDV
    const char* guardado;    // CAMPOINTEGER already stored (null: no key)
    const char* valor;
  } casos[] = {{"S", nullptr, "1"}, {"N", nullptr, "0"}, {"S", "0", "0"}, {"N", "1", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.importaCfop) + "/" + (c.guardado ? c.guardado : "-"));
    sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'PADRAOALTINFOITENSNF';DELETE FROM PARANF");
    sql(QStringLiteral("INSERT INTO PARANF (IMPORTACFOPORCPDV) VALUES ('%1')").arg(QLatin1String(c.importaCfop)));
    if (c.guardado)
      sql(QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('PADRAOALTINFOITENSNF', 'I', "
                         "%1)")
            .arg(QLatin1String(c.guardado)));
    rodaComoAntigo();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas("SELECT TRIM(TIPO), CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'PADRAOALTINFOITENSNF'"),
              QStringList{QStringLiteral("I|") + QLatin1String(c.valor)});
  }
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'PADRAOALTINFOITENSNF'");
  sql("CREATE EXCEPTION E_TESTE_PARADIV 'recusado pelo teste'");
  sql("CREATE TRIGGER T_TESTE_PARADIV FOR PARADIV ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID_DESCRICAO = "
      "'PADRAOALTINFOITENSNF') THEN EXCEPTION E_TESTE_PARADIV; END",
      QStringLiteral("^"));
  rodaComoAntigo();
  sql("DROP TRIGGER T_TESTE_PARADIV");
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Erro);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith(
    QString::fromUtf8("Ocorreu um erro ao definir o padrão de alteração de itens \rna importação de pedidos para NF e "
                      "emissão de vários \rpedidos.Motivo: ")))
    << roteiro->ultimoTexto().toStdString();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(155));
}

// The ISS rates of an invoice kept as a number become text through the
// engine's conversion: the stored values read back the same.
TEST_F(PassosBanco2107, AliquotasIssConvertidas)
{
  motor({})->PExcluiCampo(QStringLiteral("NFSAIDC"), QStringLiteral("ALIQUOTASISS"));
  sql("ALTER TABLE NFSAIDC ADD ALIQUOTASISS NUMERICO");
  sql("DELETE FROM NFSAIDC WHERE NUMNF = 'ISS2107';INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, ALIQUOTASISS, CODCLIENTE) VALUES "
      "('01', 'ISS2107', '1', 5.5, '')");
  rodaPendentes({155});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(dominio("NFSAIDC", "ALIQUOTASISS"), "VARCHAR50");
  EXPECT_DOUBLE_EQ(valor("SELECT ALIQUOTASISS FROM NFSAIDC WHERE NUMNF = 'ISS2107'").toDouble(), 5.5);
  sql("DELETE FROM NFSAIDC WHERE NUMNF = 'ISS2107'");
}

// The support-chat link: https on the host the installation sets, the
// placeholders kept; without a proper host nothing is written.
TEST_F(PassosBanco2107, LinkDoChatDaConfiguracao)
{
  rodaPendentes({155});
  sql("UPDATE PARAFAT SET LINKCHATZIV = 'ANTES'");
  const struct {
    const char* host; // null: unset
    bool grava;
  } casos[] = {{nullptr, false}, {"chat.exemplo.com.br", true}, {"x.com/../y", false}, {"x.com:8443", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.host ? c.host : "(nada)");
    if (c.host)
      qputenv("ORVALIS_ATUALIZACAO_CHATSUPORTE_HOST", c.host);
    else
      qunsetenv("ORVALIS_ATUALIZACAO_CHATSUPORTE_HOST");
    sql("UPDATE PARAFAT SET LINKCHATZIV = 'ANTES'");
    rodaPendentes({156});
    const QString link = valor("SELECT MIN(LINKCHATZIV) FROM PARAFAT");
    if (!c.grava) {
      EXPECT_EQ(link, "ANTES");
      continue;
    }
    EXPECT_EQ(link, "https://" + QString::fromLatin1(c.host) +
                      "/index.php/por/chat/startchat/true/(survey)/1?prefill%5Busername%5D=$nome&value_items_admin[0]="
                      "$empresa");
  }
}

// The tokens of the manager application's releases are secrets: the report
// tool never reads them.
TEST_F(PassosBanco2107, TokensDoGestorSaoSegredos)
{
  rodaPendentes({156});
  const QStringList colunas = linhas("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                     "'LIBERAORVALISGESTOR' ORDER BY RDB$FIELD_POSITION");
  for (const char* c : {"TOKENUSUARIO", "TOKENEMPRESA", "TOKENSEGURANCA"}) {
    EXPECT_TRUE(colunas.contains(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(FColunaSecreta(QString::fromLatin1(c))) << c;
  }
  EXPECT_TRUE(FTabelaComSegredos(QStringLiteral("LIBERAORVALISGESTOR"), colunas));
}

// Each statement of a run of either step failed in turn: the step is not
// recorded when its failure reached it, and the next run completes it to the
// same schema as a run without failure.
TEST_F(PassosBanco2107, FalhaEmCadaAcaoCompletadaNaProxima)
{
  for (int posicao : {155, 156}) {
    SCOPED_TRACE(posicao);
    desfazPassos();
    rodaPendentes({posicao});
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const QStringList completo = teste::esquema(cn());
    const QSet<QString> linhasCompletas(completo.cbegin(), completo.cend());
    desfazPassos();
    pendente(posicao);
    TInjecaoFalhas::armar(0, cn());
    roda({posicao});
    TInjecaoFalhas::desarmar();
    const int total = TInjecaoFalhas::comandos();
    ASSERT_GT(total, 10);
    const int passo = qMax(1, total / 40);
    int naoGravados = 0;
    for (int n = 1; n <= total; n += passo) {
      SCOPED_TRACE(n);
      desfazPassos();
      pendente(posicao);
      erros.clear();
      TInjecaoFalhas::armar(n, cn());
      try {
        roda({posicao});
      } catch (const EErro&) {
      }
      const bool disparou = TInjecaoFalhas::disparou();
      TInjecaoFalhas::desarmar();
      if (disparou && !gravado(posicao)) ++naoGravados;
      rodaPendentes({posicao});
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(posicao));
      const QStringList esquema = teste::esquema(cn());
      const QSet<QString> linhasDoEsquema(esquema.cbegin(), esquema.cend());
      for (const QString& l : esquema)
        if (!linhasCompletas.contains(l)) ADD_FAILURE() << "a mais: " << l.toStdString();
      for (const QString& l : completo)
        if (!linhasDoEsquema.contains(l)) ADD_FAILURE() << "falta: " << l.toStdString();
    }
    EXPECT_GT(naoGravados, 0);
  }
}
