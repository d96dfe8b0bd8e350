// What a branch receives outside its FILIAIS row when it is included,
// altered or deleted: numbering generators, per-branch keys, product
// complements, benefit codes of its state, the PARAMECF row, the pre-sale
// report models, the head office's region and the pre-sale switch with its
// reset. All of it is written in the save's one transaction.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UTransacao.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/company/UProvisionamentoFilial.h"
#include <memory>

namespace {

using namespace provisionamentofilial;

// Calls TCadastroFilialBO directly, with no register window, and reads back through SQL what it
// wrote. A test includes branches built by dados, may tell setPreVenda the new and the previous
// state of the switch, then alters or deletes. The fixture keeps one business object per test, so
// a switch value set once still applies to later calls. The last two tests make statements fail,
// to show that an operation is undone as a whole except for PARAMECF, whose failure becomes a
// warning in FAvisos.
class PvFilial : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    bo = std::make_unique<TCadastroFilialBO>(TConexoesPrograma::get()->DbOrvalis());
    // Two products, so a new branch is expected to receive exactly two complement rows.
    executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000001', 'UM', '')");
    executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000002', 'DOIS', '')");
  }
  // The smallest branch these tests need. The state is a parameter because it decides some key
  // values and which benefit codes are seeded.
  static TDadosFilialCadastro dados(const QString& codigo, const QString& estado)
  {
    TDadosFilialCadastro d;
    d.codEmpresa = codigo;
    d.nomeEmpresa = "FILIAL " + codigo;
    d.razaoSocial = "FILIAL " + codigo + " LTDA";
    d.estado = estado;
    d.seriePadraoNfse = "A";
    d.seriesNfse = {"A"};
    return d;
  }
  // Counts which of the branch's expected generators exist: 5 is the full set, 0 none. Firebird
  // stores unquoted names in upper case, hence toUpper().
  int geradores(const QString& codigo)
  {
    int n = 0;
    for (const QString& g : FGeradoresFilial(codigo))
      n += contagem("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" + g.toUpper() + "'");
    return n;
  }
  // Packs a key into type, value and panel flag. An integer key reads "I:2:0" and a date key
  // "D:2024-7-1:0"; EXTRACT returns numbers, so month and day have no leading zeros.
  QString chave(const QString& codigo, const QString& nome)
  {
    return lista("SELECT TIPO || ':' || CASE WHEN TIPO = 'I' THEN CAST(CAMPOINTEGER AS INTEGER) ELSE '' END || "
                 "COALESCE(EXTRACT(YEAR FROM CAMPODATE) || '-' || EXTRACT(MONTH FROM CAMPODATE) || '-' || "
                 "EXTRACT(DAY FROM CAMPODATE), '') || ':' || UTILIZA_PAINEL_REGRAS AS C FROM PARADIVEMP "
                 "WHERE ID_CODEMPRESA = '" + codigo + "' AND ID_DESCRICAO = '" + nome + "'");
  }
  // Everything an inclusion of the code writes, removed, so that every run
  // of the fault injection starts from the same database.
  void apagaTudo(const QString& codigo)
  {
    for (const char* t : {"FILIAIS", "COMPPROD", "PARAMECF", "DAV_RELATORIOS", "FILIAISSERIESERVICO"})
      executar(QStringLiteral("DELETE FROM %1 WHERE CODEMPRESA = '%2'").arg(QLatin1String(t), codigo));
    executar("DELETE FROM PARADIVEMP WHERE ID_CODEMPRESA = '" + codigo + "'");
    // Emptied as a whole because these rows belong to a state and not to a branch.
    executar("DELETE FROM CODIGOBENEFICIO_CONFIG");
    for (const QString& g : FGeradoresFilial(codigo))
      if (contagem("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" + g.toUpper() + "'"))
        executar("DROP GENERATOR " + g);
  }
  std::unique_ptr<TCadastroFilialBO> bo;
};

// Carries its own WHERE so that it can stand in a list of table names that are placed after FROM.
// The flag leaves out Firebird's system generators.
const QString kGeradoresUsuario = QStringLiteral("RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0");

TEST_F(PvFilial, NovaFilialRecebeGeradoresChavesComplementosBeneficiosEcfEModelos)
{
  bo->PIncluiFilial(dados("03", "PE"));
  EXPECT_EQ(geradores("03"), 5);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_CODEMPRESA = '03'"), 38);
  // Asked for SP while the branch is in PE: the state changes values such as those checked below,
  // but not the number of keys.
  EXPECT_EQ(FChavesFilial("SP").size(), 38);
  EXPECT_EQ(chave("03", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), "I:0:1");
  EXPECT_EQ(chave("03", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE"), "I:0:1");
  EXPECT_EQ(chave("03", "EMITE_NF_PAGTO_ELETRONICO"), "I:0:0");
  EXPECT_EQ(chave("03", "VALIDABLOQUEIAULTIMADATAHORASEFAZ"), "I:2:0");
  EXPECT_EQ(chave("03", "DATA_NT_2024.0107"), "D:2024-7-1:0");
  EXPECT_EQ(chave("03", "UTILIZADAV"), "I:0:0");
  EXPECT_EQ(lista("SELECT LEGENDA AS C FROM PARADIVEMP WHERE ID_CODEMPRESA = '03' AND ID_DESCRICAO = 'ENVIARSEMGTIN'"),
            "NF-e/NFC-e - GERAR A TAG EAN DA NF-e/NFC-e (Orvalis NFCe) COM O TERMO SEM GTIN");
  // Product code and grade are joined, so 000001 with grade 0000 reads 0000010000.
  EXPECT_EQ(lista("SELECT CODPROD || CODGRADE AS C FROM COMPPROD WHERE CODEMPRESA = '03' ORDER BY 1"),
            "0000010000,0000020000");
  EXPECT_EQ(lista("SELECT CODIGOTRIBUTARIO AS C FROM CODIGOBENEFICIO_CONFIG WHERE UF = 'PE' ORDER BY 1"),
            "10,20,30,40,41,50,51,60,70,90");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAMECF WHERE CODEMPRESA = '03'"), 1);
  // The two digits after the slash are the customised flags for pre-sale and for quotation; model
  // 6 is the one expected with both set.
  EXPECT_EQ(lista("SELECT CODMODELOREL || '=' || DESCRICAO || '/' || PERSONALIZADODAV || PERSONALIZADOORCAMENTO AS C "
                  "FROM DAV_RELATORIOS WHERE CODEMPRESA = '03' ORDER BY CODMODELOREL"),
            "1=Gráfico Personalizado/00,2=Analítico/00,3=40Colunas/00,4=40Colunas [EPSON TM-T20]/00,"
            "5=40 Colunas-Agrup. Localização/00,6=Etiqueta de Produto/11,7=Matricial/00,8=Agrupado por Ambiente/00");
  EXPECT_TRUE(bo->FAvisos().isEmpty());

  // State-dependent keys; the benefit codes of a state are seeded once; an
  // empty state seeds none.
  bo->PIncluiFilial(dados("04", "RS"));
  EXPECT_EQ(chave("04", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), "I:1:1");
  EXPECT_EQ(chave("04", "EMITE_NF_PAGTO_ELETRONICO"), "I:1:0");
  // Marks the ten PE rows. If branch 05 seeded the state again, the result would no longer be ten
  // rows with a sum of ten.
  executar("UPDATE CODIGOBENEFICIO_CONFIG SET HABILITADO = 1 WHERE UF = 'PE'");
  bo->PIncluiFilial(dados("05", "PE"));
  bo->PIncluiFilial(dados("06", ""));
  EXPECT_EQ(lista("SELECT UF || ':' || COUNT(*) || ':' || CAST(SUM(HABILITADO) AS INTEGER) AS C FROM CODIGOBENEFICIO_CONFIG "
                  "GROUP BY UF ORDER BY UF"),
            "PE:10:10,RS:10:0");
}

TEST_F(PvFilial, ChavesEComplementosExistentesSaoMantidos)
{
  executar("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('07', 'USAEXTIPI', 'I', 7)");
  executar("INSERT INTO COMPPROD (CODPROD, CODGRADE, CODEMPRESA, ESTOQUE) VALUES ('000001', '0000', '07', 5)");
  bo->PIncluiFilial(dados("07", "SP"));
  EXPECT_EQ(chave("07", "USAEXTIPI"), "I:7:0");
  // The planted USAEXTIPI is one of the 38, so the inclusion adds the other 37 and leaves the
  // value 7 alone.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_CODEMPRESA = '07'"), 38);
  // Product 1 keeps its stock of 5, while product 2 gets a new row with 0.
  EXPECT_EQ(lista("SELECT CODPROD || ':' || COALESCE(CAST(ESTOQUE AS INTEGER), '-') AS C FROM COMPPROD "
                  "WHERE CODEMPRESA = '07' ORDER BY 1"),
            "000001:5,000002:0");
  // A code with a quote is a value, never SQL text.
  TProvisionamentoFilial p(conexao());
  p.PCriaComplementoProdutos("'1");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM COMPPROD WHERE CODEMPRESA = ''''"), 0);
}

TEST_F(PvFilial, RegiaoDaMatrizGeradorDePreVendaEExclusao)
{
  executar("DELETE FROM PARAFAT");
  // XX is a marker that any write of the region replaces.
  executar("INSERT INTO PARAFAT (REGIAO00) VALUES ('XX')");
  bo->PIncluiFilial(dados("00", "SP"));
  EXPECT_EQ(lista("SELECT REGIAO00 AS C FROM PARAFAT"), "SP");
  bo->PAlteraFilial(dados("00", "MG"));
  EXPECT_EQ(lista("SELECT REGIAO00 AS C FROM PARAFAT"), "MG");
  bo->PIncluiFilial(dados("08", "BA"));
  bo->PAlteraFilial(dados("08", "BA"));
  // Including and altering branch 08 in BA must leave MG in place: the region follows branch 00.
  EXPECT_EQ(lista("SELECT REGIAO00 AS C FROM PARAFAT"), "MG");

  // Every alteration creates the pre-sale generator when it is missing.
  executar("DROP GENERATOR " + FGeradorPreVenda("08"));
  // Confirms that the drop took effect; otherwise the 5 after the alteration would prove nothing.
  EXPECT_EQ(geradores("08"), 4);
  bo->PAlteraFilial(dados("08", "BA"));
  EXPECT_EQ(geradores("08"), 5);

  bo->PExcluiFilial("08");
  EXPECT_EQ(geradores("08"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAMECF WHERE CODEMPRESA = '08'"), 0);
  // Keys, complements, benefit codes and models stay.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_CODEMPRESA = '08'"), 38);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM COMPPROD WHERE CODEMPRESA = '08'"), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DAV_RELATORIOS WHERE CODEMPRESA = '08'"), 8);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CODIGOBENEFICIO_CONFIG WHERE UF = 'BA'"), 10);

  // A code reused while its PARAMECF row survived keeps that row.
  executar("INSERT INTO PARAMECF (CODEMPRESA) VALUES ('08')");
  bo->PIncluiFilial(dados("08", "BA"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '08'"), 1);
  EXPECT_TRUE(bo->FAvisos().isEmpty());
  // A PARAMECF row that cannot be written is reported; the branch is saved.
  executar("ALTER TABLE PARAMECF ADD CONSTRAINT CK_PARAMECF_TESTE CHECK (CODEMPRESA <> '09')");
  bo->PIncluiFilial(dados("09", "BA"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '09'"), 1);
  // The constraint rejects the PARAMECF row of 09, and this turns into one warning instead of an
  // exception that would undo the branch.
  ASSERT_EQ(bo->FAvisos().size(), 1);
  EXPECT_TRUE(bo->FAvisos().first().startsWith("Problema ao criar PARAMECF\rMotivo: "));
}

TEST_F(PvFilial, PreVendaLigadaNumaAlteracaoLimpaAsConfiguracoesDaFilial)
{
  bo->PIncluiFilial(dados("03", "SP"));
  bo->PIncluiFilial(dados("04", "SP"));
  executar(teste::kSemGuardaParatlm);
  executar("DELETE FROM PARATLM");
  executar("INSERT INTO PARATLM (INTEGGERAL, IMP_PADRAO_BOL_MANUAL, UN_SAIDA_PROD_FATOR_CONVERSAO, BAIXAESTGRVPDV) "
           "VALUES (1, 'N', 'N', 'S')");
  // Gives a branch one row in each of eight pre-sale tables and sets four flags on its report
  // models, so that a reset has something to clear everywhere.
  const auto semeia = [&](const QString& c) {
    executar("INSERT INTO ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ) VALUES ('" + c + "', 1)");
    for (const char* t : {"FORMAPAGTODAV", "FORMAPGTOAVISTANODAV", "PARAMDAV", "PARAMBALANCADAV"})
      executar(QStringLiteral("INSERT INTO %1 (CODEMPRESA) VALUES ('%2')").arg(QLatin1String(t), c));
    executar("INSERT INTO TIPODOCTOCONTASRECEBERDAV (CODEMPRESA, TIPODOCPGRECEBER, TIPODOCPGCONVENIO, TIPODOCPGCARTAO, "
             "TIPODOCPGFINANCEIRA) VALUES ('" + c + "', '', '', '', '')");
    executar("INSERT INTO MODELORELATORIODAV (CODEMPRESA, NOMEMODELORELATORIO) VALUES ('" + c + "', 'M')");
    executar("INSERT INTO USUARIOALTERAPRECODAV (CODEMPRESA, USUARIO) VALUES ('" + c + "', 'ANA')");
    executar("UPDATE DAV_RELATORIOS SET SELECIONADO = 1, PADRAO = 1, SELECIONADOORCAMENTO = 1, PADRAOORCAMENTO = 1 "
             "WHERE CODEMPRESA = '" + c + "'");
  };
  semeia("03");
  semeia("04");
  // Adds the rows left in the eight tables to the sum of the model flags. A seeded branch has 8
  // rows plus 8 models with 4 flags, 40 in all, and a completed reset brings this to 0.
  const auto restantes = [&](const QString& c) {
    int n = 0;
    for (const char* t : {"ORDEMPESQUISAPRODUTO", "FORMAPAGTODAV", "FORMAPGTOAVISTANODAV", "MODELORELATORIODAV",
                          "PARAMDAV", "PARAMBALANCADAV", "TIPODOCTOCONTASRECEBERDAV", "USUARIOALTERAPRECODAV"})
      n += contagem(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODEMPRESA = '%2'").arg(QLatin1String(t), c));
    return n + contagem("SELECT SUM(SELECIONADO + PADRAO + SELECIONADOORCAMENTO + PADRAOORCAMENTO) FROM "
                        "DAV_RELATORIOS WHERE CODEMPRESA = '" + c + "'");
  };
  EXPECT_EQ(restantes("03"), 8 + 32);

  // Switching it off, or keeping it on, deletes nothing.
  bo->setPreVenda(false, true);
  bo->PAlteraFilial(dados("03", "SP"));
  EXPECT_EQ(chave("03", "UTILIZADAV"), "I:0:0");
  bo->setPreVenda(true, true);
  bo->PAlteraFilial(dados("03", "SP"));
  EXPECT_EQ(restantes("03"), 40);
  EXPECT_EQ(lista("SELECT BAIXAESTGRVPDV AS C FROM PARATLM"), "N");

  // The field went to N although nothing was reset, so it is put back to S for the real switch-on
  // to change it again.
  executar("UPDATE PARATLM SET BAIXAESTGRVPDV = 'S'");
  bo->setPreVenda(true, false);
  bo->PAlteraFilial(dados("03", "SP"));
  EXPECT_EQ(chave("03", "UTILIZADAV"), "I:1:0");
  EXPECT_EQ(restantes("03"), 0);
  // Branch 04 was seeded in the same way and must keep its 40: the reset is limited to the branch
  // being altered.
  EXPECT_EQ(restantes("04"), 40);
  EXPECT_EQ(lista("SELECT BAIXAESTGRVPDV AS C FROM PARATLM"), "N");

  // A new branch ticked writes 1 and resets nothing.
  semeia("05");
  executar("DELETE FROM DAV_RELATORIOS WHERE CODEMPRESA = '05'");
  bo->PIncluiFilial(dados("05", "SP"));
  EXPECT_EQ(chave("05", "UTILIZADAV"), "I:1:0");
  // The eight table rows survive, and the models created by the inclusion have their flags at
  // zero, so the total is 8 and not 40.
  EXPECT_EQ(restantes("05"), 8);
}

TEST_F(PvFilial, FalhaNoResetDizQuantosComandosPassaram)
{
  bo->PIncluiFilial(dados("03", "SP"));
  executar("INSERT INTO ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ) VALUES ('03', 1)");
  // Without this table the reset breaks off partway, after the row planted in ORDEMPESQUISAPRODUTO
  // has been deleted. The message must name the point reached, "Iteração: 4".
  executar("DROP TABLE PARAMDAV");
  bo->setPreVenda(true, false);
  const QString m = mensagemDe([&] { bo->PAlteraFilial(dados("03", "SP")); });
  EXPECT_TRUE(m.startsWith("Problemas ao alterar a filial.\rMotivo: Não foi possível setar configurações base da "
                           "Pré-venda.\rIteração: 4\rMotivo: "))
    << m.toStdString();
  // Nothing of the alteration stays: the switch and the first deletions are undone.
  EXPECT_EQ(chave("03", "UTILIZADAV"), "I:0:0");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ORDEMPESQUISAPRODUTO WHERE CODEMPRESA = '03'"), 1);
}

TEST_F(PvFilial, CadaComandoDaInclusaoAlteracaoEExclusaoFalhaSemDeixarMetade)
{
  executar("DELETE FROM PARAFAT");
  executar("INSERT INTO PARAFAT (REGIAO00) VALUES ('XX')");
  executar(teste::kSemGuardaParatlm);
  executar("DELETE FROM PARATLM");
  executar("INSERT INTO PARATLM (INTEGGERAL, IMP_PADRAO_BOL_MANUAL, UN_SAIDA_PROD_FATOR_CONVERSAO, BAIXAESTGRVPDV) "
           "VALUES (1, 'N', 'N', 'S')");
  // The tables these operations write to, with the user generators added, since a half-done
  // inclusion could show there too.
  const QStringList tabelas = {"FILIAIS", "PARADIVEMP", "COMPPROD", "CODIGOBENEFICIO_CONFIG", "PARAMECF",
                               "DAV_RELATORIOS", "PARAFAT", "PARATLM", "ORDEMPESQUISAPRODUTO", kGeradoresUsuario};
  // Beginnings of the statements whose failure is tolerated: the operation goes on and the branch
  // is still saved or deleted.
  const QStringList soAvisadas = {"INSERT INTO PARAMECF", "DELETE FROM PARAMECF"};
  bo->setPreVenda(true, true);
  teste::verificaFalhaEmCadaComandoTolerando(
    conexao(), tabelas, [&] { bo->PIncluiFilial(dados("00", "PE")); }, [&] { apagaTudo("00"); }, soAvisadas);
  // The alteration below needs a complete branch 00, so the state left by the last inclusion is
  // checked first.
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '00'"), 1);
  EXPECT_EQ(geradores("00"), 5);

  executar("INSERT INTO ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ) VALUES ('00', 1)");
  // Leaves the alteration a generator to create, besides the row to delete, so that those
  // statements run and can be made to fail.
  executar("DROP GENERATOR " + FGeradorPreVenda("00"));
  bo->setPreVenda(true, false);
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo->PAlteraFilial(dados("00", "RS")); });
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ORDEMPESQUISAPRODUTO"), 0);

  // A run whose PARAMECF statement fails deletes the branch all the same:
  // the next run starts from the branch included again.
  bo->setPreVenda(false, true);
  // Includes 09 again just when it is gone. A run that was undone still has the branch, and a
  // second inclusion would then collide with it.
  const auto incluida = [&] {
    if (!bo->FExisteFilial("09")) bo->PIncluiFilial(dados("09", "RS"));
  };
  // The helper's first run also needs a branch to delete.
  incluida();
  teste::verificaFalhaEmCadaComandoTolerando(conexao(), tabelas, [&] { bo->PExcluiFilial("09"); }, incluida,
                                             soAvisadas);
  EXPECT_EQ(geradores("09"), 0);
}

} // namespace
