/*
 * Upgrades an existing Firebird database step by step: parameters, triggers, lookup rows, tax
 * formulas and payment records. A step either hands its work to PExecutaPasso or runs its own try
 * block, which calls PGravaScript with the step's name once the work is through. In those try
 * blocks an EErro becomes a report and goes no further, leaving the step unrecorded. A later run
 * can then meet work already half done, so the statements are written to bear repetition, for
 * instance by looking for a row before adding it. The steps share nothing in memory; the database
 * behind the engine object is their only link.
 */
#include "schema/steps/UPassosNovos2601.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UCreditoFornecedor.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosBanco2308.h"
#include "schema/steps/UPassosRefactoryNFEnt.h"
#include "schema/steps/USementesPassosNovos.h"
#include "schema/steps/UVersaoLeiauteSped.h"

const QString kPassoRegC111Filiais = QStringLiteral("ATUALIZANDO REG.C111 TABELA FILIAIS");
const QString kPassoVersaoLeiauteSped = QStringLiteral("ATUALIZANDO VERSAO_LEIAUTE_SPED");
const QString kPassoBanco2601 = QStringLiteral("ATUALIZANDO BANCO 26.01");
const QString kPassoBanco2603 = QStringLiteral("ATUALIZANDO BANCO 26.03");
const QString kPassoTabPagamentoDigital = QStringLiteral("ATUALIZANDO TAB. PAGAMENTODIGITAL");
const QString kPassoFormulasDifal = QStringLiteral("ATUALIZANDO FORMULAS DIFAL BC POR DENTRO");
const QString kPassoTagIcmsStRetido = QStringLiteral("ATUALIZANDO TAG ICMS-ST RETIDO POR UF");

// Stored as text in FORMULASDIFAL, with the DF_ names as operands. The destination tax is taken on
// DF_VALORBCUFDEST and the interstate tax on DF_VALORBASE, two different bases. With bases 1100
// and 1000, rates 20 and 12 and a share of 100 it gives (220 - 120) * 1 = 100. A repeated run
// recognises its row by this text, so an edit here would add a second formula.
const QString kFormulaDifalDestinoPorDentro = QStringLiteral(
  "(((DF_VALORBCUFDEST) * (DF_ALIQICMSUFDESTINO /100)) - (DF_VALORBASE * (DF_ALIQICMSINTER/100))) * "
  "((DF_ALIQICMSOPINTERESTADUAL)/100)");
// Only a search key: the step never writes this text, it looks for the row that holds it. The runs
// of spaces inside belong to the key, and tidying them would make the older formula impossible to
// find. Here both taxes use the grossed-up base: 820 with rates 16 and 2 becomes 820 / 0.82 =
// 1000, and an interstate rate of 12 then gives 160 - 120 = 40 before the share.
const QString kFormulaDifalDestinoAnterior = QStringLiteral(
  "(((DF_VALORBASE /(1-(( DF_ALIQICMSUFDESTINO + DF_ALIQFCPUFDEST)/100))) * (DF_ALIQICMSUFDESTINO /100)) -( "
  "(DF_VALORBASE /(1-((                 DF_ALIQICMSUFDESTINO + DF_ALIQFCPUFDEST)/100))) * (DF_ALIQICMSINTER    /100))) "
  "* ((DF_ALIQICMSOPINTERESTADUAL)/100)");

namespace {

// The same difference as in the destination formula, times the remaining share. The two shares add
// up to 100, so a DF_ALIQICMSOPINTERESTADUAL of 100 leaves 0 for the origin and one of 60 leaves
// 40 percent.
const QString kFormulaDifalOrigemPorDentro = QStringLiteral(
  "(((DF_VALORBCUFDEST) * (DF_ALIQICMSUFDESTINO /100)) - (DF_VALORBASE * (DF_ALIQICMSINTER/100))) * "
  "((100- DF_ALIQICMSOPINTERESTADUAL)/100)");

// The layouts each SPED file had before the run opens newer ones:
// type, first day, first day of the next layout, layout.
struct TLeiauteInicial {
  int tipo;
  const char* inicio;
  const char* fim;
  int leiaute;
};
// Within a type the periods touch: the end of one row is the start of the next, so 2012-07-01
// belongs to layout 6 of type 0 and not to layout 5. A new row has to keep that chain without gap
// or overlap. The dates are ISO text because the step parses them with Qt::ISODate; another form
// would give an invalid QDate.
constexpr TLeiauteInicial kLeiautesIniciais[] = {
  {0, "1900-01-01", "2011-01-01", 3},  {0, "2011-01-01", "2012-01-01", 4},  {0, "2012-01-01", "2012-07-01", 5},
  {0, "2012-07-01", "2013-01-01", 6},  {0, "2013-01-01", "2014-01-01", 7},  {0, "2014-01-01", "2015-01-01", 8},
  {0, "2015-01-01", "2016-01-01", 9},  {0, "2016-01-01", "2017-01-01", 10}, {0, "2017-01-01", "2018-01-01", 11},
  {0, "2018-01-01", "2019-01-01", 12}, {0, "2019-01-01", "2020-01-01", 13}, {0, "2020-01-01", "2021-01-01", 14},
  {0, "2021-01-01", "2022-01-01", 15}, {0, "2022-01-01", "2023-01-01", 16}, {1, "1900-01-01", "2012-07-01", 2},
  {1, "2012-07-01", "2018-06-01", 3},  {1, "2018-06-01", "2019-01-01", 4},  {1, "2019-01-01", "2020-01-01", 5},
  {1, "2020-01-01", "2999-01-01", 6},
};

constexpr const char* kNcmCombustiveisCosmeticos[] = {"15132111", "15132119", "15132911", "15132919",
                                                      "33029091", "33029099", "87051020", "87051030"};

// Text of a before-insert trigger that numbers a row. An ID other than 0 given by the caller is
// kept and the generator does not move. The generator is named inside the body, so it has to exist
// when the trigger is created.
QString p2601_corpoIdentidade(const QString& generator)
{
  return "BEGIN\r  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r    NEW.ID = GEN_ID(" + generator + ", 1);\rEND";
}

bool p2601_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

void p2601_paramCheckout(TUtilsAtualizaBD& m, const QString& chave)
{
  if (FExisteLinha(m, QStringLiteral("SELECT 1 FROM PARAMCHECKOUT WHERE ID_DESCRICAO = :CHAVE"), {{"CHAVE", chave}}))
    return;
  PExecutaComTitulo(m,
                    QStringLiteral("INSERT INTO PARAMCHECKOUT (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES (:CHAVE, 'I', 0)"),
                    {{"CHAVE", chave}}, QStringLiteral("fbAtualizaDados TAB: PARAMCHECKOUT"));
}

void p2601_corpo2603(TUtilsAtualizaBD& m)
{
  m.PAtualizaParaDiv(QStringLiteral("RELPERSONCONTASRECCLI"), QStringLiteral("S"), QStringLiteral("N"), false);
  PAtualizaTriggerMVGERAL_AU0(m);
  PCriaTriggersCreditoFornecedor(m);
  PParaDivSeFaltar(m, QStringLiteral("UF_EMITEREGISTROSPED1601"), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"),
                   {});
  // The wallets' numbering starts after the 18 wallets the program knows,
  // only where this step makes the generator.
  if (!m.FVerificaExiste(QStringLiteral("GEN_CARTEIRADIGITAL_ID"), {}, tvGenerator))
    m.fbAtualizaGenerator(QStringLiteral("GEN_CARTEIRADIGITAL_ID"), 18);
  // GEN_ID adds 1 before it answers, so from 18 the first wallet without an ID gets 19. Putting an
  // existing generator back to 18 would hand out numbers already in use, hence the test above.
  if (!m.FVerificaExiste(QStringLiteral("CARTEIRADIGITAL_BI0"), QStringLiteral("CARTEIRADIGITAL"), tvTrigger))
    m.fbAtualizaTrigger(QStringLiteral("CARTEIRADIGITAL"), QStringLiteral("CARTEIRADIGITAL_BI0"), ttBeforeInsert,
                        p2601_corpoIdentidade(QStringLiteral("GEN_CARTEIRADIGITAL_ID")));
  const QString pagina = QStringLiteral("/portalnfce/sistema/qrcode.xhtml?");
  m.PAlterarWebServiceNFCe(QStringLiteral("MG"), QStringLiteral("Q"), QStringLiteral("1"),
                           FUrlHttpsAtualizacao(QStringLiteral("NFCEQ.MG.P"), pagina), QStringLiteral("4.00"));
  m.PAlterarWebServiceNFCe(QStringLiteral("MG"), QStringLiteral("Q"), QStringLiteral("2"),
                           FUrlHttpsAtualizacao(QStringLiteral("NFCEQ.MG.H"), pagina), QStringLiteral("4.00"));
  // One row of permission 19, whoever the operator, is enough to skip the statement. When it runs,
  // each operator gets a row with POSSUIACESSO 0, so the new right starts out denied.
  if (!FExisteLinha(m, QStringLiteral("SELECT 1 FROM CADOPER_PERMISSOES WHERE ID_PERMISSAO = 19"), {}))
    m.PExecutaSQL(QStringLiteral("INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) "
                                 "SELECT CADOPER.CODOPER, 19, 'Estorno de pagamento com carteira digital', 0 FROM CADOPER "
                                 "WHERE NOT EXISTS (SELECT CADOPER_PERMISSOES.ID_PERMISSAO FROM CADOPER_PERMISSOES WHERE "
                                 "CADOPER_PERMISSOES.ID_PERMISSAO = 19 AND CADOPER_PERMISSOES.CODOPER = CADOPER.CODOPER)"),
                  QStringLiteral("Erro ao inserir permissao de operador ID: 19."), false);
  m.PExecutaSQL(QStringLiteral("UPDATE LIMITE_CLIENTE_VENDA_UF SET LIMITE_CLIENTE_VENDA_UF.VALOR = 10000 WHERE UF = 'MG'"),
                QStringLiteral("ATUALIZA LIMITE VENDA"), true);
  // The staggered commissions belong to a module whose table not every
  // database has: their numbering is made where the table is.
  m.fbAtualizaGenerator(QStringLiteral("GEN_COMISSAO_ESCALONADA_ID"));
  if (p2601_tabela(m, QStringLiteral("CAD_COMISSAO_ESCALONADA")))
    m.fbAtualizaTrigger(QStringLiteral("CAD_COMISSAO_ESCALONADA"), QStringLiteral("CAD_COMISSAO_ESCALONADA_BI0"),
                        ttBeforeInsert, p2601_corpoIdentidade(QStringLiteral("GEN_COMISSAO_ESCALONADA_ID")));
  PCriaConfigCodigosBeneficio(m);
  // NCM.ID is required and has no generator: a new code takes the next one.
  for (const char* ncm : kNcmCombustiveisCosmeticos) {
    const QString codigo = QString::fromLatin1(ncm);
    if (FExisteLinha(m, QStringLiteral("SELECT 1 FROM NCM WHERE NCM = :NCM"), {{"NCM", codigo}})) continue;
    // MAX without GROUP BY returns one row even from an empty table, and COALESCE then makes the
    // first ID 1; with 500 as the highest ID the new code gets 501. The ID is computed inside the
    // insert, one code at a time, so the next pass counts from the row just written.
    PExecutaComTitulo(m,
                      QStringLiteral("INSERT INTO NCM (ID, NCM, DT_INICIO_VIGENCIA, DT_FIM_VIGENCIA, UTRIB, "
                                     "DESCRICAO_UTRIB) SELECT COALESCE(MAX(ID), 0) + 1, :NCM, '2022-07-01 00:00:00', "
                                     "NULL, 'KG', 'Quilograma' FROM NCM"),
                      {{"NCM", codigo}}, QStringLiteral("Insere NCM"));
  }
  if (p2601_tabela(m, QStringLiteral("PARAMCHECKOUT"))) {
    p2601_paramCheckout(m, QStringLiteral("IMPRIMECOMPROVANTECARTDIGITAL"));
    p2601_paramCheckout(m, QStringLiteral("NUMEROVIASCARTDIGITAL"));
  }
  if (!FExisteLinha(m, QStringLiteral("SELECT 1 FROM DAV_RELATORIOS WHERE CODMODELOREL = 9"), {}))
    PInsereDavRelatorio(m, 9, QStringLiteral("Comprovante Carteira Digital"), 0);
  for (const char* chave : {"MQP_CLIENTID", "MQP_ACCESSKEY", "MQP_LOJACADASTRADA"})
    PInsereParaDivEmpFiliais(m, QString::fromLatin1(chave), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"), {}, {},
                             QStringLiteral("0"));
  m.PAtualizaParaDiv(QStringLiteral("MOSTRAPIXCOMODEPOSITO"), QStringLiteral("I"), QStringLiteral("0"), false);
  PInsereParaDivEmpFiliais(m, QStringLiteral("BASESTDIFALPORDENTRO"), QStringLiteral("I"),
                           QStringLiteral("CAMPOINTEGER"), QStringLiteral("1"), {}, QStringLiteral("0"));
  PInsereParaDivEmpFiliais(m, QStringLiteral("EXIBE_DOCS_LIQUIDADOS"), QStringLiteral("I"),
                           QStringLiteral("CAMPOINTEGER"), QStringLiteral("0"), {}, QStringLiteral("0"));
}

// The ID of the first DIFAL formula whose destination formula is the text
// (0 when none), read in the open transaction.
int p2601_idFormula(TUtilsAtualizaBD& m, const QString& destino)
{
  TConsulta q(m.conexao());
  // The column is compared as VARCHAR(1000), so a stored formula must fit that length: Firebird
  // raises an error when a cast would cut text. ORDER BY ID keeps the answer the same from run to
  // run when several rows hold the text.
  q.setSQL(QStringLiteral("SELECT ID FROM FORMULASDIFAL WHERE CAST(FORMULAUFDESTINO AS VARCHAR(1000)) = :F ORDER BY ID"));
  q.ParamByName(QStringLiteral("F")).setAsString(destino);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsString().toInt();
}

} // namespace

void PAtualizaRegC111Filiais(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  try {
    for (const char* c : {"TRANSITOJULGADO", "ORIGEMPROCESSOC111", "IDENTIFICACAOPROCESSOC111"})
      if (!m.FVerificaExiste(QString::fromLatin1(c), QStringLiteral("FILIAIS"), tvCampo)) return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral(
      "SELECT DISTINCT CDOPERC.TRANSITOJULGADO, CDOPERC.ORIGEMPROCESSOC111, CDOPERC.IDENTIFICACAOPROCESSOC111, "
      "PRC.NUM_PROC FROM CDOPERC LEFT JOIN PROCESSOREFERENCIADO PRC ON CAST(PRC.ID AS VARCHAR(20)) = "
      "CDOPERC.IDENTIFICACAOPROCESSOC111 WHERE CDOPERC.ORIGEMPROCESSOC111 IN (1,3,9)"));
    q.Open();
    if (q.IsEmpty()) return;
    q.First();
    // The fields show the current row, so the values are copied out before Next moves on. Next
    // only serves to learn whether a second distinct combination exists: (1, A) alone goes to the
    // branches, while (1, A) together with (3, B) changes nothing.
    const TValoresPasso valores = {{"TRANSITO", q.Fields(0).AsString()},
                                   {"ORIGEM", q.Fields(1).AsString()},
                                   {"IDENTIFICACAO", q.Fields(2).AsString()}};
    q.Next();
    // Operation types that point at several processes leave the branches
    // alone until the registers agree: the step stays pending.
    if (!q.Eof()) return;
    q.Close();
    // Only branches whose origin is exactly 0 are filled. A branch with its own process keeps it,
    // and a NULL origin does not match the comparison either.
    PExecutaComTitulo(m,
                      QStringLiteral("UPDATE FILIAIS SET FILIAIS.TRANSITOJULGADO = :TRANSITO, "
                                     "FILIAIS.ORIGEMPROCESSOC111 = :ORIGEM, FILIAIS.IDENTIFICACAOPROCESSOC111 = "
                                     ":IDENTIFICACAO WHERE FILIAIS.ORIGEMPROCESSOC111 = 0"),
                      valores, QStringLiteral("Erro ao atualizar as origens de processo C111 na tabela \"FILIAIS\" "));
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um erro ao verificar os processos cadastrados."), " Exceção: " + e.mensagem());
  }
}

void PAtualizaVersaoLeiauteSped(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      m.fbAtualizaGenerator(QStringLiteral("GEN_VERSAO_LEIAUTE_SPED_ID"));
      m.fbAtualizaTrigger(QStringLiteral("VERSAO_LEIAUTE_SPED"), QStringLiteral("VERSAO_LEIAUTE_SPED_BI0"),
                          ttBeforeInsert, p2601_corpoIdentidade(QStringLiteral("GEN_VERSAO_LEIAUTE_SPED_ID")));
      // Each layout only when missing: a run after a partial failure does
      // not repeat the ones already written.
      for (const TLeiauteInicial& l : kLeiautesIniciais)
        PInsereLeiauteSped(m, l.tipo, l.leiaute, QDate::fromString(QString::fromLatin1(l.inicio), Qt::ISODate),
                           QDate::fromString(QString::fromLatin1(l.fim), Qt::ISODate), false,
                           "Erro ao inserir VERSAO_LEIAUTE_SPED " + QString::number(l.leiaute));
    },
    nome);
}

void PAtualizaBanco2601(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      PParaDivSeFaltar(m, QStringLiteral("APRESENTA_RELACAO_VENDAS_PERIODO"), QStringLiteral("I"),
                       QStringLiteral("CAMPOINTEGER"), QStringLiteral("0"));
    },
    QStringLiteral("Script 26.01"));
}

void PAtualizaBanco2603(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // Failures of the supplier-credit triggers are reported and passed over:
  // the step goes on and is recorded.
  m.PInformaProgresso(nome, 0);
  try {
    p2601_corpo2603(m);
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Script 26.03"), "Exceção: " + e.mensagem());
  }
}

void PAtualizaTabPagamentoDigital(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  try {
    // NULL <> 8 is not true in SQL, so payments with a NULL wallet id keep it; all other ids
    // become 8. On a repeated run nothing is left to match.
    m.PExecutaSQL(QStringLiteral("UPDATE PAGAMENTODIGITAL PG SET PG.IDCARTEIRADIGITAL = 8 WHERE PG.IDCARTEIRADIGITAL <> 8"),
                  QStringLiteral("Falha ao alterar campo IdCarteiraDigital da tabela PagamentoDigital"), true);
    // The whole list is read before the first update, so the updates cannot disturb the query that
    // feeds them. The fields of a row travel in one string joined by the control character 0x1f,
    // which ordinary text does not contain.
    const QStringList pedidos =
      FLinhasDoPasso(m,
                     QStringLiteral("SELECT PAGAMENTODIGITAL.CODEMPRESA, PAGAMENTODIGITAL.ID_DAVPV, PEDIDOC.TIPOPEDIDO, "
                                    "PEDIDOC.CODPEDIDO FROM PAGAMENTODIGITAL INNER JOIN PEDIDOC ON PEDIDOC.ID_DAVPV = "
                                    "PAGAMENTODIGITAL.ID_DAVPV AND PEDIDOC.CODEMPRESA = PAGAMENTODIGITAL.CODEMPRESA "
                                    "WHERE PAGAMENTODIGITAL.ID_DAVPV <> '' AND PAGAMENTODIGITAL.TIPOPEDIDO = '' AND "
                                    "PAGAMENTODIGITAL.CODPEDIDO = ''"),
                     QChar(0x1f));
    // The order is written to the payments of the same branch only: another
    // branch's sales document with the same ID is another document.
    for (const QString& linha : pedidos) {
      const QStringList c = linha.split(QChar(0x1f));
      // The positions in c follow the SELECT list: 0 branch, 1 sales document, 2 order type, 3
      // order code. The blank test is repeated in the update: when a sales document became two
      // orders, the first one read fills the payment and the second finds nothing blank to
      // overwrite.
      PExecutaComTitulo(m,
                        QStringLiteral("UPDATE PAGAMENTODIGITAL SET TIPOPEDIDO = :TIPO, CODPEDIDO = :PEDIDO WHERE "
                                       "CODEMPRESA = :EMPRESA AND ID_DAVPV = :DAV AND TIPOPEDIDO = '' AND CODPEDIDO = ''"),
                        {{"TIPO", c.value(2)}, {"PEDIDO", c.value(3)}, {"EMPRESA", c.value(0)}, {"DAV", c.value(1)}},
                        QStringLiteral("Erro ao atualizar tabela \"PagamentoDigital\"."));
    }
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um erro alterar a tabela PagamentoDigital."), "Exceção: " + e.mensagem());
  }
}

void PAtualizaFormulasDifal(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(QStringLiteral("Atualizando Formulas Difal Base Por Dentro"), 0);
  try {
    // The mark of the states whose base is computed inside the price comes
    // with this formula.
    PGaranteColunas(m, "FORMULASDIFALPORESTADO", {"BCDIFALNAOCONTRIBDENTRO INTEIRO =0"});
    // The column is in place before the transaction opens, because Firebird does not let a
    // statement use a column whose creation has not been committed.
    m.PIniciaTransacao(1);
    // A repetition (its record lost) finds the formula it wrote and adds no
    // second one.
    int novo = p2601_idFormula(m, kFormulaDifalDestinoPorDentro);
    if (novo == 0) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("INSERT INTO FORMULASDIFAL (DESCRICAO, FORMULAUFDESTINO, FORMULAUFORIGEM) VALUES "
                              "(:DESCRICAO, :DESTINO, :ORIGEM)"));
      q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Venda para NÃO Contribuinte de ICMS - Base por dentro"));
      q.ParamByName(QStringLiteral("DESTINO")).setAsMemo(kFormulaDifalDestinoPorDentro);
      q.ParamByName(QStringLiteral("ORIGEM")).setAsMemo(kFormulaDifalOrigemPorDentro);
      q.ExecSQL();
      // The insert names no ID, so the new row is looked up again by its text, in the same
      // transaction and therefore visible before the commit.
      novo = p2601_idFormula(m, kFormulaDifalDestinoPorDentro);
    }
    const int antigo = p2601_idFormula(m, kFormulaDifalDestinoAnterior);
    if (antigo != 0) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("UPDATE FORMULASDIFALPORESTADO SET FORMULACLINAOCONTRIB = :FORMULACLINAOCONTRIB, "
                              "BCDIFALNAOCONTRIBDENTRO = 1 WHERE FORMULACLINAOCONTRIB = :ID"));
      q.ParamByName(QStringLiteral("FORMULACLINAOCONTRIB")).setAsInteger(novo);
      q.ParamByName(QStringLiteral("ID")).setAsInteger(antigo);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
    // Recorded after the commit: if this call fails the formula is already stored, and the next
    // run finds it by its text instead of adding another.
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    // The failure may have come before the transaction began or after it was committed, when there
    // is nothing to cancel. An error from the cancel itself is swallowed so that the report below
    // shows the first one.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Cadastro Fórmulas Difal "), "Exceção: " + e.mensagem());
  }
}

void PAtualizaTagIcmsStRetido(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  try {
    const QStringList filiais = FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA, ESTADO FROM FILIAIS"), QChar(0x1f));
    for (const QString& linha : filiais) {
      const QString filial = linha.section(QChar(0x1f), 0, 0);
      // Only the exact text PE gives 0; any other state, an empty one included, gives 1.
      const QString valor = linha.section(QChar(0x1f), 1, 1) == QLatin1String("PE") ? QStringLiteral("0")
                                                                                     : QStringLiteral("1");
      // MATCHING on branch and key makes this an overwrite: a value set earlier for one of these
      // two keys is replaced, not kept as with the parameters that are added only when missing.
      for (const auto& [chave, legenda] :
           {std::pair<const char*, const char*>{"ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE",
                                                "NF-e - GERAR O GRUPO DE TAGS DO ICMS ST RETIDO ANTERIORMENTE"},
            {"ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE",
             "NFC-e - GERAR O GRUPO DE TAGS DO ICMS ST RETIDO ANTERIORMENTE"}})
        PExecutaComTitulo(m,
                          QStringLiteral("UPDATE OR INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, "
                                         "CAMPOSTRING, CAMPOCHAR, CAMPODATE, CAMPOINTEGER, CAMPOFLOAT, CAMPOBLOB, LEGENDA, "
                                         "UTILIZA_PAINEL_REGRAS) VALUES (:EMPRESA, :CHAVE, 'I', NULL, NULL, NULL, :VALOR, "
                                         "0, NULL, :LEGENDA, 1) MATCHING (ID_CODEMPRESA, ID_DESCRICAO)"),
                          {{"EMPRESA", filial},
                           {"CHAVE", QString::fromLatin1(chave)},
                           {"VALOR", valor},
                           {"LEGENDA", QString::fromLatin1(legenda)}},
                          QStringLiteral("ERRO AO ATUALIZAR A TABELA PARADIVEMP"));
    }
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um erro alterar a tabela PARADIVEMP."), " Exceção: " + e.mensagem());
  }
}
