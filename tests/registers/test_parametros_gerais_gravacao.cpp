// The general parameters as values on a real database: what a load reads,
// what a save writes to every table, the checks that stop a save with nothing
// written, the audit rows, one transaction under a failure at every
// statement, and the numbering of the field-control tables.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "registers/parametros/UParametrosGeraisGravacao.h"

namespace {

class PgGravacao : public TesteCadastroSimples {
protected:
  void SetUp() override
  {
    TesteCadastroSimples::SetUp();
    TParametrosBO::DestroyInstancia();
    UsuarioAtual = QStringLiteral("ANA");
    ctx.filial = QStringLiteral("01");
    ctx.usuario = QStringLiteral("ANA");
    ctx.modulo = QStringLiteral("FAT");
    ctx.instalarEstoqueLocal = [this](TConexaoBanco*) { ++instalacoes; };
    ctx.aviso = [this](const QString& a) { avisos << a; };
    for (const char* t : {"PARACAD", "PARATLM", "PARAFAT", "PARACTB", "PARANF"})
      if (valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt() == 0)
        executar(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t)));
    executar("UPDATE PARACAD SET SENHALIB = 'GUARDADA', SENHALIBECF = 'ECFGUARD', USARLOG = 'N'");
    executar("UPDATE PARATLM SET CONTESTOQUELOCAL = 0, MULTIPLASLOCALIZACOESPRODUTO = 0, CONCATENAR_PRODUTO_GRADE = 0");
    executar("INSERT INTO CADUSUA (USUARIO, ATIVO, PERMISSAOLISTACLIENTES) VALUES ('BETO', 'S', 0)");
    executar("INSERT INTO CADUSUA (USUARIO, ATIVO, PERMISSAOLISTACLIENTES) VALUES ('ANA', 'S', 1)");
    TSessao::get()->setUsuarioLogado(QStringLiteral("ANA"));
    executar("INSERT INTO PARAMSPED (CODEMPRESA, SPEDDETALHAMENTODEGRADE) VALUES ('01', 'N')");
    executar("INSERT INTO PARANFE (CODEMPRESA, DANFEPAISAGEM) VALUES ('01', 'N')");
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteCadastroSimples::TearDown();
  }
  TParametrosGeraisGravacao gravacao() { return TParametrosGeraisGravacao(TConexao::get()->getConexao()); }
  TParametrosGerais carrega() { return gravacao().FCarregar(ctx); }
  void grava(TParametrosGerais& p, const TParametrosGerais& antes) { gravacao().PGravar(p, antes, ctx); }
  int logs(const QString& condicao) { return valor("SELECT COUNT(*) FROM MOVLOG WHERE " + condicao).toInt(); }
  // Every value the window edits, changed from what the set-up left.
  static void mudaTudo(TParametrosGerais& p)
  {
    for (const QString& c : TParametrosGeraisGravacao::colunas("PARACAD"))
      if (p.paracad.contains(c)) p.paracad[c] = QStringLiteral("S");
    for (int i = 1; i <= 10; ++i) p.paracad[QStringLiteral("CAMPOLIVRECLIE%1").arg(i)] = QStringLiteral("Livre %1").arg(i);
    for (const char* c : {"AUDITORIACANCELAMENTO", "CLIENTEUTILIZAENDERECOUNICO", "BLOQALTCNPJCPFCLIENTE",
                          "BUSCACEPBRASILAPI", "USAINTEGRACAOCOMCATALOGODIGITAL"})
      if (p.paracad.contains(c)) p.paracad[c] = 1;
    p.paracad["ANOBASE"] = 1990;
    p.paracad["PRECOECOMMERCE"] = 2;
    p.paracad["MODELOLEITORDIGITAL"] = QStringLiteral("1");
    p.paracad["CAMPOLIVREFORN1"] = QStringLiteral("D'Água");
    for (const QString& c : TParametrosGeraisGravacao::colunas("PARATLM"))
      if (p.paratlm.contains(c)) p.paratlm[c] = QStringLiteral("S");
    for (const char* c : {"CONTESTOQUELOCAL", "USARCREDITOTODASFILIAISFORNECE", "UTILIZA_QUANTIDADE_ADICIONAL"})
      p.paratlm[c] = 1;
    p.parafat["BLOQUEIACPFCGC"] = QStringLiteral("0");
    p.parafat["UTILIZAPRECOPROMOCAOPDA"] = 1;
    p.parafat["UTILIZACONTROLEENTREGA"] = QStringLiteral("S");
    p.parafat["CONTROLEACOUGUE"] = QStringLiteral("S");
    p.parafat["CONTROLELOTE"] = QStringLiteral("N");
    p.parafat["CONTROLESERIE"] = QStringLiteral("N");
    p.contasPorFilial = QStringLiteral("S");
    p.consideraDescontoIpi = QStringLiteral("S");
    p.emiteNfVeiculo = 1;
    p.gruposVeiculo = QStringLiteral("001/002");
    p.utilizaComplemento = 1;
    p.diasComplemento = 45;
    p.permiteAlterarItemABaixar = 1;
    p.mostraProfissional = QStringLiteral("S");
    p.valorPtBonus = 1.25;
    p.tipoComissao = 1;
    p.parceiro = 1;
    p.codOperParceiro = QStringLiteral("501");
    for (auto& u : p.permissaoListaClientes) u.second = !u.second;
    p.juncao = true;
    p.dataJuncao = QDate(2026, 5, 4);
    p.multiplas = true;
    p.multiplasHabilitada = true;
    p.acessoFilialLocal = true;
    p.filialLocal = QStringLiteral("02");
  }
  TContextoParametrosGerais ctx;
  int instalacoes = 0;
  QStringList avisos;
};

TEST_F(PgGravacao, IdaEVoltaDeCadaTabela)
{
  const TParametrosGerais antes = carrega();
  ASSERT_TRUE(antes.multiplasOferecida);
  TParametrosGerais p = antes;
  mudaTudo(p);
  ctx.pergunta = [](const QString&) { return false; };
  grava(p, antes);
  TParametrosBO::DestroyInstancia();
  const TParametrosGerais lido = carrega();
  for (auto it = p.paracad.cbegin(); it != p.paracad.cend(); ++it)
    EXPECT_EQ(lido.paracad.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
  for (auto it = p.paratlm.cbegin(); it != p.paratlm.cend(); ++it)
    EXPECT_EQ(lido.paratlm.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
  for (auto it = p.parafat.cbegin(); it != p.parafat.cend(); ++it)
    EXPECT_EQ(lido.parafat.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
  EXPECT_EQ(lido.contasPorFilial, "S");
  EXPECT_EQ(lido.consideraDescontoIpi, "S");
  EXPECT_EQ(lido.emiteNfVeiculo, 1);
  EXPECT_EQ(lido.gruposVeiculo, "001/002");
  EXPECT_EQ(lido.utilizaComplemento, 1);
  EXPECT_EQ(lido.diasComplemento, 45);
  EXPECT_EQ(lido.permiteAlterarItemABaixar, 1);
  EXPECT_EQ(lido.mostraProfissional, "S");
  EXPECT_DOUBLE_EQ(lido.valorPtBonus, 1.25);
  EXPECT_EQ(lido.tipoComissao, 1);
  EXPECT_EQ(lido.parceiro, 1);
  EXPECT_EQ(lido.codOperParceiro, "501");
  EXPECT_EQ(lido.permissaoListaClientes, p.permissaoListaClientes);
  EXPECT_TRUE(lido.juncao);
  EXPECT_EQ(lido.dataJuncao, QDate(2026, 5, 4));
  EXPECT_TRUE(lido.multiplas);
  EXPECT_TRUE(lido.acessoFilialLocal);
  EXPECT_EQ(lido.filialLocal, "02");
  // The stock-by-location objects were installed once; the landscape DANFE
  // follows the additional quantity; the junction's fiscal detail is the
  // window's click, not the save's.
  EXPECT_EQ(instalacoes, 1);
  EXPECT_EQ(valor("SELECT DANFEPAISAGEM FROM PARANFE WHERE CODEMPRESA = '01'").toString(), "S");
  EXPECT_EQ(valor("SELECT SPEDDETALHAMENTODEGRADE FROM PARAMSPED WHERE CODEMPRESA = '01'").toString(), "N");
  // Passwords left empty keep what is stored; typed and confirmed ones are written.
  EXPECT_EQ(valor("SELECT SENHALIB || '/' || SENHALIBECF FROM PARACAD").toString(), "GUARDADA/ECFGUARD");
  TParametrosGerais s = lido;
  s.senhaLib = s.confirmaSenhaLib = QStringLiteral("NOVA1");
  grava(s, lido);
  EXPECT_EQ(valor("SELECT SENHALIB || '/' || SENHALIBECF FROM PARACAD").toString(), "NOVA1/ECFGUARD");
  // A second save installs nothing again; the junction, still on with its
  // date, names the user again.
  EXPECT_EQ(instalacoes, 1);
  EXPECT_EQ(logs("NOMETAB = 'PARATLM' AND OBSERVACAO LIKE 'Usuário que marcou%'"), 2);
  // The fiscal detail of grades is turned on for the branch alone.
  executar("INSERT INTO PARAMSPED (CODEMPRESA, SPEDDETALHAMENTODEGRADE) VALUES ('02', 'N')");
  TParametrosGeraisGravacao(conexao()).PLigarDetalhamentoGrade("01");
  EXPECT_EQ(valor("SELECT SPEDDETALHAMENTODEGRADE FROM PARAMSPED WHERE CODEMPRESA = '01'").toString(), "S");
  EXPECT_EQ(valor("SELECT SPEDDETALHAMENTODEGRADE FROM PARAMSPED WHERE CODEMPRESA = '02'").toString(), "N");
}

TEST_F(PgGravacao, LinhasDeAuditoria)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  const TParametrosGerais antes = carrega();
  TParametrosGerais p = antes;
  mudaTudo(p);
  ctx.pergunta = [](const QString&) { return true; };
  executar("INSERT INTO LOCPROD (CODLOCAL, DESCRICAO, ATIVO) VALUES ('A1', 'ALA 1', 1)");
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODLOCAL, PRINCIPALFORNEC) VALUES ('000001', 'X', 'A1', '')");
  grava(p, antes);
  struct Caso {
    const char* tabela;
    const char* chave;
    const char* observacao;
  } casos[] = {
    {"PARACAD", "1", "Ativou parâmetro \"Usa auditoria em cancelamento de Vendas\""},
    {"PARACAD", "BLOQLOGINDATASUPSERV", "ANA alterou o parâmetro 'Bloquear data de login superior a data do sistema' para S."},
    {"PARATLM", "", "Usuário que marcou o parâmetro para a junção de produto e grade na geração de códigos e descrições de "
                    "documentos fiscais: *ANA*."},
    {"PARATLM", "", "Usuário que fez a mudança para múltiplas localizações por produto: *ANA*."},
    {"PARADIV", "PARAMETRO_PERMITEALTERARITEMABAIXAR",
     "Habilitou o parâmetro \"Permitir alterar item a baixar (Controle de açougue)\"."},
    {"PARAFAT", "USA_CONTROLE_ACOUGUE", "Habilitou o parâmetro \"Usa Controle de Açougue\"."},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(logs(QStringLiteral("NOMETAB = '%1' AND COALESCE(CHAVE, '') = '%2' AND OBSERVACAO = '%3'")
                     .arg(c.tabela, c.chave, QString::fromUtf8(c.observacao).replace("'", "''"))),
              1)
      << c.tabela << " " << c.observacao;
  EXPECT_EQ(logs("NOMETAB = 'PARADIV' AND OBSERVACAO = 'Parâmetro de utilização de complementos de lotes ativado.'"), 1);
  EXPECT_EQ(logs("NOMETAB IN ('ParaCad', 'ParaFat', 'PARACAD', 'PARAFAT') AND COALESCE(CHAVE, '') = '' "
                 "AND COALESCE(OBSERVACAO, '') = ''"),
            2);
  // Yes to the question: every location off, every product without one.
  EXPECT_EQ(valor("SELECT ATIVO FROM LOCPROD WHERE CODLOCAL = 'A1'").toInt(), 0);
  EXPECT_EQ(valor("SELECT CODLOCAL FROM PRODUTO WHERE CODPROD = '000001'").toString(), "");
}

TEST_F(PgGravacao, ChecagensRecusamSemGravarNada)
{
  executar("UPDATE PARACAD SET SENHALIB = NULL");
  const TParametrosGerais antes = carrega();
  struct Caso {
    std::function<void(TParametrosGerais&)> muda;
    const char* mensagem;
    const char* aba;
    const char* campo;
  } casos[] = {
    {[](TParametrosGerais&) {}, "A senha não pode ficar em Branco !", "Movimentações", "edtSenhaLib"},
    {[](TParametrosGerais& p) { p.senhaLib = "X1"; p.confirmaSenhaLib = "X2"; },
     "Senhas incompatíveis ! A sua senha não será gravada nesta condição !", "Movimentações", "edtSenhaLib"},
    {[](TParametrosGerais& p) { p.senhaLib = p.confirmaSenhaLib = "X1"; p.senhaLibEcf = "E"; },
     "Senhas incompatíveis ! A sua senha não será gravada nesta condição !", "Movimentações", "edtSenhaLibEcf"},
    {[](TParametrosGerais& p) { p.senhaLib = p.confirmaSenhaLib = "X1"; p.utilizaComplemento = 1; p.diasComplemento = 0; },
     "Quantidade de dias não pode ser menor que 1.", "Movimentações", "edtDiasComplemento"},
    {[](TParametrosGerais& p) { p.senhaLib = p.confirmaSenhaLib = "X1"; p.utilizaComplemento = 1; p.diasComplemento = 121; },
     "Quantidade de dias não pode ser maior que 120.", "Movimentações", "edtDiasComplemento"},
    {[](TParametrosGerais& p) { p.senhaLib = p.confirmaSenhaLib = "X1"; p.parceiro = 1; p.codOperParceiro = "  "; },
     "Operação de venda padrão não pode ficar em branco.", "Cadastrais (Cont.)", "cbxOperacaoPadrao"},
    {[](TParametrosGerais& p) { p.senhaLib = p.confirmaSenhaLib = "X1"; p.emiteNfVeiculo = 1; p.gruposVeiculo = " "; },
     "Informe os grupos que identificarão os produtos para nota de veículos.", "Cadastrais (Cont.)", "btnEscolherGrupos"},
    {[](TParametrosGerais& p) {
       p.senhaLib = p.confirmaSenhaLib = "X1";
       p.acessoFilialLocal = true;
       p.filialLocal = "";
       p.paratlm["CONTESTOQUELOCAL"] = 1;
     },
     "Filial não pode ficar em branco.", "Cadastrais (Cont.)", "edtFilialLocal"},
  };
  const QStringList tabelas = {"PARACAD", "PARATLM", "PARAFAT", "PARADIV", "PRODUTO", "MOVLOG"};
  const auto antesDb = teste::fotografa(conexao(), tabelas);
  for (const Caso& c : casos) {
    TParametrosGerais p = antes;
    c.muda(p);
    const auto r = gravacao().FVerificar(p);
    ASSERT_TRUE(r.has_value()) << c.mensagem;
    EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r->aba, QString::fromUtf8(c.aba));
    EXPECT_EQ(r->campo, QString::fromUtf8(c.campo));
    EXPECT_EQ(mensagemDe([&] { grava(p, antes); }), QString::fromUtf8(c.mensagem));
  }
  // The blank branch stops the save before any object is installed.
  EXPECT_EQ(instalacoes, 0);
  EXPECT_EQ(teste::diferenca(antesDb, teste::fotografa(conexao(), tabelas)), "");
}

TEST_F(PgGravacao, FalhaEmCadaComandoDeixaTudoComoEstava)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  executar("INSERT INTO LOCPROD (CODLOCAL, DESCRICAO, ATIVO) VALUES ('A1', 'ALA 1', 1)");
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODLOCAL, PRINCIPALFORNEC) VALUES ('000001', 'X', 'A1', '')");
  const TParametrosGerais antes = carrega();
  ctx.pergunta = [](const QString&) { return true; };
  const QStringList tabelas = {"PARACAD", "PARATLM", "PARAFAT", "PARACTB", "PARANF", "PARANFE", "PARADIV",
                               "PARCEIROTRIBUTARIO", "CADUSUA", "MOVLOG", "PARAMSPED", "PRODUTO", "LOCPROD"};
  // A failed clearing of the product locations is only reported: the save goes on.
  teste::verificaFalhaEmCadaComandoTolerando(
    conexao(), tabelas,
    [&] {
      TParametrosBO::DestroyInstancia();
      TParametrosGerais p = antes;
      mudaTudo(p);
      grava(p, antes);
    },
    {}, {QStringLiteral("SET CODLOCAL = ''")});
  EXPECT_EQ(valor("SELECT CONTESTOQUELOCAL FROM PARATLM").toInt(), 1);
}

TEST_F(PgGravacao, FalhaAoLimparLocaisDosProdutosAvisaEGravaOsParametros)
{
  executar("INSERT INTO LOCPROD (CODLOCAL, DESCRICAO, ATIVO) VALUES ('A1', 'ALA 1', 1)");
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODLOCAL, PRINCIPALFORNEC) VALUES ('000001', 'X', 'A1', '')");
  executar("CREATE EXCEPTION E_PRODUTO_TRAVADO 'produto travado'");
  executar("CREATE TRIGGER T_PRODUTO_TRAVADO FOR PRODUTO BEFORE UPDATE AS BEGIN EXCEPTION E_PRODUTO_TRAVADO; END");
  const TParametrosGerais antes = carrega();
  TParametrosGerais p = antes;
  p.paratlm["CONTESTOQUELOCAL"] = 1;
  grava(p, antes);
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith(QString::fromUtf8("Ocorreu um erro durante a atualização da tabela produto.\r")))
    << avisos[0].toStdString();
  EXPECT_TRUE(avisos[0].contains("produto travado")) << avisos[0].toStdString();
  EXPECT_EQ(valor("SELECT CODLOCAL FROM PRODUTO").toString(), "A1");
  EXPECT_EQ(valor("SELECT CONTESTOQUELOCAL FROM PARATLM").toInt(), 1);
}

TEST_F(PgGravacao, ModuloQueNaoOfereceMultiplasLocalizacoesNaoMexeNelas)
{
  executar("UPDATE PARATLM SET MULTIPLASLOCALIZACOESPRODUTO = 1");
  ctx.modulo = QStringLiteral("PAG");
  const TParametrosGerais antes = carrega();
  EXPECT_FALSE(antes.multiplasOferecida);
  EXPECT_FALSE(antes.multiplas);
  TParametrosGerais p = antes;
  p.senhaLib = p.confirmaSenhaLib = QStringLiteral("X");
  grava(p, antes);
  EXPECT_EQ(valor("SELECT MULTIPLASLOCALIZACOESPRODUTO FROM PARATLM").toInt(), 1);
}

TEST_F(PgGravacao, FalhaAoInstalarObjetosDesmarcaEstoquePorLocal)
{
  const TParametrosGerais antes = carrega();
  TParametrosGerais p = antes;
  p.paratlm["CONTESTOQUELOCAL"] = 1;
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODLOCAL, PRINCIPALFORNEC) VALUES ('000001', 'X', 'A1', '')");
  ctx.instalarEstoqueLocal = [](TConexaoBanco*) { throw EErro(QStringLiteral("sem permissão")); };
  grava(p, antes);
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].endsWith("Motivo da Falha: sem permissão"));
  EXPECT_EQ(valor("SELECT CONTESTOQUELOCAL FROM PARATLM").toInt(), 0);
  EXPECT_EQ(valor("SELECT CODLOCAL FROM PRODUTO").toString(), "A1");
}

// A database built from the dictionary alone numbers each new row of the
// field-control tables.
TEST_F(PgGravacao, TabelasDeControleDeCamposNumeramCadaLinhaNova)
{
  auto* par = TParametrosBO::get();
  par->setCamposObrigatorios(QStringLiteral("PRODUTO"), QStringLiteral("GRUPO"), 1);
  par->setCamposObrigatorios(QStringLiteral("CLIENTE"), QStringLiteral("CPF"), 1);
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM CAMPOSOBRIGATORIOS WHERE ID > 0").toInt(), 2);
  executar("INSERT INTO CADASTROCAMPOSROTINA (ROTINA, CAMPO) VALUES ('PRODUTO', 'PRECO')");
  executar("INSERT INTO CADASTROCAMPOSROTINA (ID, ROTINA, CAMPO) VALUES (0, 'CLIENTE', 'LIMITE')");
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM CADASTROCAMPOSROTINA WHERE ID > 0").toInt(), 2);
}

// Pending batch complements: a sale order of the last days with an item of an
// active batch-controlled product that has no batch write-off yet. Each case
// changes one thing of a pending order.
TEST_F(PgGravacao, ComplementosDeLotePendentes)
{
  const QDate hoje(2026, 3, 31);
  struct Caso {
    const char* nome;
    const char* sql; // applied after the pending order is written
    const char* sql2;
    int dias;        // PARADIV DIASCONSULTACOMPLEMENTOLOTESERIE (0: the default 30)
    int esperado;
  };
  const Caso casos[] = {
    {"pendente", "", "", 0, 1},
    {"cancelado", "UPDATE PEDIDOC SET FATURADO = 'X'", "", 0, 0},
    {"faturado", "UPDATE PEDIDOC SET FATURADO = 'S'", "", 0, 1},
    {"orcamento", "UPDATE PEDIDOC SET TIPODAV = 'O'", "", 0, 0},
    {"outro tipo", "UPDATE PEDIDOC SET TIPOPEDIDO = '56'", "UPDATE PEDIDOI SET TIPOPEDIDO = '56'", 0, 0},
    {"30 dias atras", "UPDATE PEDIDOC SET DATAPEDIDO = '2026-03-01'", "", 0, 1},
    {"31 dias atras", "UPDATE PEDIDOC SET DATAPEDIDO = '2026-02-28'", "", 0, 0},
    {"fora dos dias do parametro", "UPDATE PEDIDOC SET DATAPEDIDO = '2026-03-20'", "", 10, 0},
    {"dentro dos dias do parametro", "UPDATE PEDIDOC SET DATAPEDIDO = '2026-03-21'", "", 10, 1},
    {"hoje com hora", "UPDATE PEDIDOC SET DATAPEDIDO = '2026-03-31 23:59:00'", "", 0, 1},
    {"amanha", "UPDATE PEDIDOC SET DATAPEDIDO = '2026-04-01'", "", 0, 0},
    {"produto inativo", "UPDATE PRODUTO SET ATIVO = 'N'", "", 0, 0},
    {"produto sem lote", "UPDATE PRODUTO SET CONTROLELOTE = 'N'", "", 0, 0},
    {"lote informado", "INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE) "
                       "VALUES ('01', '55', '000123', '000009', 'L1')", "", 0, 0},
    {"lote de outro tipo", "INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE) "
                           "VALUES ('01', '56', '000123', '000009', 'L1')", "", 0, 1},
    {"lote de outra filial", "INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE) "
                             "VALUES ('02', '55', '000123', '000009', 'L1')", "", 0, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    for (const char* t : {"LOTEMOVBAIXA", "PEDIDOI", "PEDIDOC", "PRODUTO", "PARADIV"})
      executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, ATIVO, CONTROLELOTE, PRINCIPALFORNEC) VALUES ('000009', 'LOTE', 'S', 'S', '')");
    executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, FATURADO, TIPODAV) "
             "VALUES ('01', '55', '000123', '2026-03-31', 'N', 'P')");
    executar("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, CODCLIENTE) "
             "VALUES ('01', '55', '000123', '000009', '', 1, 1, '')");
    if (caso.dias)
      executar(QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) "
                              "VALUES ('DIASCONSULTACOMPLEMENTOLOTESERIE', 'I', %1)").arg(caso.dias));
    if (*caso.sql) executar(QString::fromUtf8(caso.sql));
    if (*caso.sql2) executar(QString::fromUtf8(caso.sql2));
    EXPECT_EQ(gravacao().FComplementosLotePendentes(hoje), caso.esperado);
  }
  // A failure of the count names what was being verified.
  executar("DROP TABLE LOTEMOVBAIXA");
  try {
    gravacao().FComplementosLotePendentes(hoje);
    ADD_FAILURE() << "the count should fail";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(
      "Houve um erro ao verificar se existem itens com informação de complemento de lote pendente.\r"))
      << e.mensagem().toStdString();
  }
}

} // namespace
