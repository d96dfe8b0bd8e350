#include "schema/steps/UPassosContabilidade.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include <QFile>

static void ctb_iniciaRecursos() { Q_INIT_RESOURCE(contabilidade); }

QString FTextoObjetoContabil(const QString& nome)
{
  ctb_iniciaRecursos();
  QFile f(QStringLiteral(":/contabilidade/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto contábil desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

namespace {

int ctb_contagem(TUtilsAtualizaBD& m, const QString& sql)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.Open();
  return q.Fields(0).AsInteger();
}

} // namespace

void PRefazSaldosContabeis(TUtilsAtualizaBD& m)
{
  m.PExecutaSQL(
    QStringLiteral("EXECUTE BLOCK AS\r"
                   "DECLARE VARIABLE VEMPRESA VARCHAR(2);\r"
                   "DECLARE VARIABLE VNATUREZA VARCHAR(1);\r"
                   "DECLARE VARIABLE VDATA DATE;\r"
                   "DECLARE VARIABLE VCONTAANAL VARCHAR(30);\r"
                   "DECLARE VARIABLE VCONTAREDU INTEGER;\r"
                   "DECLARE VARIABLE VVALOR DOUBLE PRECISION;\r"
                   "BEGIN\r"
                   "  DELETE FROM SALDOSCB;\r"
                   "  FOR SELECT CODEMPRESA, NATUREZA, DT_LANC, CONTAANAL, CONTAREDU, VALORLANC FROM LANCCTB\r"
                   "       WHERE DT_LANC IS NOT NULL AND CONTAANAL IS NOT NULL ORDER BY DT_LANC\r"
                   "      INTO :VEMPRESA, :VNATUREZA, :VDATA, :VCONTAANAL, :VCONTAREDU, :VVALOR DO\r"
                   "    EXECUTE PROCEDURE PATUALIZA_SALDOSCB(:VEMPRESA, '', :VNATUREZA, 0, EXTRACT(YEAR FROM :VDATA), 0,\r"
                   "      EXTRACT(MONTH FROM :VDATA), '', :VCONTAANAL, :VCONTAREDU, 0, :VVALOR, 'I');\r"
                   "END"),
    QStringLiteral("PRefazSaldosContabeis"), false);
}

void PAtualizaOS10(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAOS", {"USAREQUISICAO VARCHAR1 =N"});
  if (ctb_contagem(m, QStringLiteral("SELECT COUNT(*) FROM PARAOS")) == 0)
    m.PExecutaSQL(QStringLiteral("INSERT INTO PARAOS (USAREQUISICAO) VALUES ('N')"), QStringLiteral("PAtualizaOS10"),
                  false);
  PGaranteColunas(m, "TIPOSERVICO", {"CONSREQPECAS VARCHAR1 =N"});
  PGaranteColunas(m, "OS_VEICULOS_CABEC", {"NUMOSSERVICO INTEIRO"});
  PGaranteColunas(m, "USUARIOSREQPECAS", {"USUARIO VARCHAR10"});
  PGaranteColunas(m, "USUARIOSREQPECASBAIXA", {"USUARIO VARCHAR10"});
  PGaranteColunas(m, "REQPECASC",
                  {"CODEMPRESA CHAR2 NN", "NUMREQUISICAO INTEIRO NN", "NUMOS INTEIRO NN", "DT_MOVIMENTO DATA",
                   "CODTECNICO VARCHAR4", "USUARIO VARCHAR10", "APROVADA VARCHAR1", "FATURADA VARCHAR1",
                   "REQIMPORTADAOS VARCHAR1"});
  PGaranteChave(m, "REQPECASC", "PK_REQPECASC", "CODEMPRESA,NUMREQUISICAO,NUMOS");
  PGaranteColunas(m, "REQPECASI",
                  {"CODEMPRESA CHAR2 NN", "NUMREQUISICAO INTEIRO NN", "NUMOS INTEIRO NN", "CODPROD VARCHAR6 NN",
                   "QUANTIDADE NUMERICO", "PRECOUNIT NUMERICO", "DESCONTOVLR NUMERICO"});
  PGaranteColunas(m, "PARAOS",
                  {"OSQUIMAREL VARCHAR1 =N", "GERACAIXA VARCHAR1 =N", "GERARCXAPRE VARCHAR1 =N", "CTACXAVDPRE VARCHAR7",
                   "CTACXAVDVISTA VARCHAR7"});
  // The cash settings of the service orders start as the invoicing ones;
  // each copy that fails (an invoicing parameter the database lacks) is
  // passed over without a word and the others still go.
  PExecutaSemRelatar(m, QStringLiteral("UPDATE PARAOS SET GERACAIXA = 'S' WHERE EXISTS (SELECT 1 FROM PARAFAT F "
                                       "WHERE F.CTACXAVDVISTA <> '')"));
  for (const char* c : {"CTACXAVDVISTA", "GERARCXAPRE", "CTACXAVDPRE"}) {
    const QString campo = QString::fromLatin1(c);
    PExecutaSemRelatar(m, "UPDATE PARAOS SET " + campo + " = (SELECT FIRST 1 F." + campo + " FROM PARAFAT F)");
  }
  PGaranteChave(m, "REQPECASI", "PK_REQPECASI", "CODEMPRESA,NUMREQUISICAO,NUMOS,CODPROD");
  m.fbAtualizaGenerator(QStringLiteral("G_NUMREQUICAOPECAS"));
  // An existing procedure keeps its body.
  if (!m.FVerificaExiste(QStringLiteral("GETNUMREQ"), {}, tvProcedure))
    PExecutaSemRelatar(m, FTextoObjetoContabil(QStringLiteral("GETNUMREQ")));
}

void PAtualizaOS1203(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAOS", {"NUMERODIASOSABERTO INTEIRO =0"});
}

void PAtualizaContabilidade(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "HISTCTB",
                  {"CODIGOHIS VARCHAR5 NN", "DESCRICAO VARCHAR70", "CTDEBVALIDA VARCHAR20", "CTCREVALIDA VARCHAR20",
                   "NATLANCAMENTOS VARCHAR1", "TODASFILIAIS VARCHAR1 =N", "CODEMPRESA VARCHAR2"});
  PGaranteChave(m, "HISTCTB", "PK_HISTCTB", "CODIGOHIS");
  PGaranteIndice(m, "HISTCTB2", "HISTCTB", "TODASFILIAIS,CODEMPRESA,DESCRICAO");
  PGaranteColunas(m, "CONTACT",
                  {"CONTAREDU INTEIRO NN", "CONTAANAL VARCHAR20", "CODEMPRESA VARCHAR2 NN =00", "DESCRICAO VARCHAR50",
                   "NATLANCAMENTOS VARCHAR1", "NATSALDO VARCHAR1 =I", "ANALSINT VARCHAR1 =S", "GRAU INTEIRO"});
  PGaranteChave(m, "CONTACT", "PK_CONTACT", "CONTAREDU");
  PGaranteIndice(m, "CONTACT2", "CONTACT", "CODEMPRESA,CONTAREDU");
  PGaranteIndice(m, "CONTACT3", "CONTACT", "CONTAANAL,CODEMPRESA");
  // The account is required where the step makes the table; an existing
  // column keeps its null rule (the dictionary's).
  PGaranteColunasNovas(m, "LANCCTB",
                  {"CODEMPRESA VARCHAR2 NN", "NUMEROLANC NUMERICO NN", "SEQUENCIA INTEIRO NN", "CONTAREDU INTEIRO NN",
                   "CONTAANAL VARCHAR20", "TIPOLANC VARCHAR1", "CODDOCTO VARCHAR15", "DT_LANC DATA", "NATUREZA VARCHAR1",
                   "VALORLANC NUMERICO", "CODIGOHIS VARCHAR5", "USUARIO VARCHAR10", "DATAHORA VARCHAR12",
                   "NUMORD VARCHAR12", "HISTORICO VARCHAR100"});
  PGaranteChave(m, "LANCCTB", "PK_LANCCTB", "CODEMPRESA,NUMEROLANC,SEQUENCIA");
  PGaranteChaveEstrangeira(m, "FK_LANCCTB", "LANCCTB", "CONTAREDU", "CONTACT", "CONTAREDU");
  PGaranteIndice(m, "LANCCTB2", "LANCCTB", "CODEMPRESA,DT_LANC,CONTAANAL,NATUREZA");
  PGaranteColunas(m, "CHISTCTB",
                  {"CODEMPRESA VARCHAR2 NN", "NUMEROLANC NUMERICO NN", "SEQUENCIA INTEIRO NN", "HISTORICO BLOB50"});
  PGaranteChave(m, "CHISTCTB", "PK_CHISTCTB", "CODEMPRESA,NUMEROLANC,SEQUENCIA");
  PGaranteChaveEstrangeira(m, "FK_CHISTCTB", "CHISTCTB", "CODEMPRESA,NUMEROLANC,SEQUENCIA", "LANCCTB", "CODEMPRESA,NUMEROLANC,SEQUENCIA");
  PGaranteChaveEstrangeira(m, "FK_CHISTCTB2", "CHISTCTB", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
  PGaranteColunas(m, "NLANCCTB", {"CODEMPRESA VARCHAR2 NN", "NLANCCTB NUMERICO"});
  PGaranteChave(m, "NLANCCTB", "PK_NLANCCTB", "CODEMPRESA");
  PGaranteColunas(m, "LANCPAD",
                  {"CODOPER VARCHAR3 NN", "CONTADEB VARCHAR7 NN", "CONTACRED VARCHAR7 NN", "CODIGOHIS VARCHAR3 NN",
                   "VALOR VARCHAR40", "QUANTITENS NUMERICO"});
  PGaranteChave(m, "LANCPAD", "PK_LANCPD", "CODOPER,CONTADEB,CONTACRED,CODIGOHIS");
  PGaranteColunas(m, "LANTEMP",
                  {"NUMEROLANC VARCHAR8 NN", "SEQUENCIA VARCHAR3 NN", "TIPOLANC VARCHAR1", "CODEMPRESA VARCHAR2",
                   "CODDOCTO VARCHAR15", "DT_LANC DATA", "NATUREZA VARCHAR1", "CONTAREDU INTEIRO", "CONTAANAL VARCHAR20",
                   "VALORLANC NUMERICO", "CODIGOHIS VARCHAR3", "HISTORICO VARCHAR80", "NUMORD VARCHAR12",
                   "USUARIO VARCHAR10", "DATAHORA VARCHAR12"});
  PGaranteChave(m, "LANTEMP", "PK_LANTEMP", "NUMEROLANC,SEQUENCIA");
  PGaranteIndice(m, "LANTEMP2", "LANTEMP", "CODEMPRESA,CODDOCTO,CONTAREDU");
  PGaranteColunas(m, "PARACTB",
                  {"CONTASPORFILIAL VARCHAR1", "MASCARACTB VARCHAR20", "CONTACXACTB VARCHAR7", "CRED_DEB_IGUAIS VARCHAR1",
                   "CTRESAPUDEB1 VARCHAR7", "CTRESAPUCRED1 VARCHAR7", "CTRESAPUDEB2 VARCHAR7", "CTRESAPUCRED2 VARCHAR7",
                   "CONTADEBITOFRETE INTEIRO"});
  // The account as wide as the chart's.
  PGaranteColunas(m, "SALDOSCB",
                  {"CODEMPRESA VARCHAR2 NN", "ANOMES VARCHAR6 NN", "CONTAANAL VARCHAR30 NN", "CONTAREDU INTEIRO NN",
                   "SALDO NUMERICO"});
  PGaranteChave(m, "SALDOSCB", "PK_SALDOSCB", "CODEMPRESA,ANOMES,CONTAANAL");
  PGaranteChaveEstrangeira(m, "FK_SALDOSCB", "SALDOSCB", "CONTAREDU", "CONTACT", "CONTAREDU");
  PGaranteChaveEstrangeira(m, "FK_SALDOSCB2", "SALDOSCB", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
  PGaranteColunas(m, "SINALGRUPOCTB", {"DEBITO VARCHAR1 NN", "CREDITO VARCHAR1 NN", "GRUPO VARCHAR1 NN"});
  PGaranteChave(m, "SINALGRUPOCTB", "PK_SINALGRUPOCTB", "GRUPO");
  // Each group goes in only when missing: a group the installation has keeps its signs.
  static const char* const sinais[][3] = {{"1", "-", "+"}, {"2", "+", "-"}, {"3", "+", "-"}, {"4", "-", "+"}};
  for (const auto& s : sinais) {
    const QString grupo = TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(s[0]));
    m.fbAtualizaDados("I", "SINALGRUPOCTB", "GRUPO, CREDITO, DEBITO",
                      "SELECT " + grupo + ", '" + QString::fromLatin1(s[1]) + "', '" + QString::fromLatin1(s[2]) +
                        "' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM SINALGRUPOCTB WHERE GRUPO = " + grupo + ")");
  }
  PGaranteColunas(m, "PARABAN", {"INTEGRACONTABIL INTEIRO"});
  PGaranteColunas(m, "PEDIDOC", {"NUMORDCTB VARCHAR12"});
  PGaranteColunas(m, "COMPCARTCON",
                  {"CODEMPRESA VARCHAR2 NN", "CODCARTCON VARCHAR4 NN", "CONTAREDUCRE INTEIRO", "CONTAREDUDEB INTEIRO"});
  PGaranteChave(m, "COMPCARTCON", "PK_COMPCARTCON", "CODEMPRESA,CODCARTCON");
  PGaranteColunas(m, "COMPPLANOSFINANC",
                  {"CODEMPRESA VARCHAR2 NN", "CODFINANCEIRA VARCHAR2 NN", "CODPLANO VARCHAR4 NN",
                   "CODFORMAPGTO VARCHAR2 NN", "CONTAREDU INTEIRO"});
  PGaranteChave(m, "COMPPLANOSFINANC", "PK_COMPPLANOSFINANC", "CODEMPRESA,CODFINANCEIRA,CODPLANO,CODFORMAPGTO");
  for (const char* t : {"COMPCHEQUE", "COMPRECEBER"}) {
    const QString tabela = QString::fromLatin1(t);
    PGaranteColunas(m, tabela, {"CODEMPRESA VARCHAR2 NN", "PARCELA INTEIRO NN", "CONTAREDU INTEIRO"});
    PGaranteChave(m, tabela, "PK_" + tabela, "CODEMPRESA,PARCELA");
  }
  PGaranteColunas(m, "INTCONTABILC",
                  {"CODEMPRESA CHAR2 NN", "CODOPER CHAR3 NN =---", "FORM CHAR20 NN =*DEFAULT*",
                   "TPCONTABPOSTERIOR VARCHAR1"});
  PGaranteChave(m, "INTCONTABILC", "PK_INTCONTABILC", "CODEMPRESA,CODOPER,FORM");
  PGaranteColunas(m, "INTCONTABILI",
                  {"CODEMPRESA CHAR2 NN", "CODOPER CHAR3 NN =---", "FORM CHAR20 NN =*DEFAULT*", "DEBITO CHAR20 NN",
                   "CREDITO CHAR20 NN", "TIPOINTEGRACAO VARCHAR2", "CODIGOHIS VARCHAR5", "FORMULA VARCHAR100",
                   "FORMULAHISTPD1 VARCHAR30", "FORMULAHISTPD2 VARCHAR30", "FORMULAHISTPD3 VARCHAR30",
                   "FORMULAHISTPD4 VARCHAR30", "CODEMPRESAINTCTB VARCHAR2"});
  PGaranteChave(m, "INTCONTABILI", "PK_INTCONTABILI", "CODEMPRESA,CODOPER,FORM,DEBITO,CREDITO");
  PGaranteColunas(m, "INTCONTACTC", {"CODCONTA VARCHAR8 NN", "DESCRICAO VARCHAR30"});
  PGaranteChave(m, "INTCONTACTC", "PK_INTCONTACTC", "CODCONTA");
  PGaranteColunas(m, "INTCONTACTI",
                  {"CODCONTA VARCHAR8 NN", "CODEMPRESA VARCHAR2 NN", "TIPOCODCONTA VARCHAR2", "CONTAREDU INTEIRO",
                   "TABELA VARCHAR20", "CAMPO VARCHAR30"});
  PGaranteChave(m, "INTCONTACTI", "PK_INTCONTACTI", "CODCONTA,CODEMPRESA");
  // Keyed as the dictionary keys it (a branch's first month), so the
  // account is not part of the key and may be empty.
  PGaranteColunas(m, "INICIOSALDOCTB",
                  {"CODEMPRESA VARCHAR2 NN", "ANOMES VARCHAR6 NN", "CONTAANAL VARCHAR20", "CONTAREDU INTEIRO",
                   "SALDO NUMERICO", "USUARIO VARCHAR10", "DATAHORA VARCHAR12"});
  PGaranteChave(m, "INICIOSALDOCTB", "PK_INICIOSALDOCTB", "CODEMPRESA,ANOMES");
  PGaranteColunas(m, "PCONTAS", {"CONTAREDU INTEIRO"});
  PGaranteColunas(m, "TIPOLAN", {"CONTAREDU INTEIRO"});
  PGaranteColunas(m, "PARACXA", {"INTEGRACONTABIL INTEIRO"});
  PGaranteColunas(m, "CONFRELCONTABIL", {"CODIGO VARCHAR5 NN", "NOME VARCHAR50", "CONFIGURACAO BLOB50"});
  PGaranteChave(m, "CONFRELCONTABIL", "PK_CONFRELCONTABIL", "CODIGO");
  // Deferred accounting: the position numbers the rows in the order they
  // came. The table keeps the dictionary's shape (no key, columns that may be
  // empty): the position is what tells its rows apart.
  PGaranteColunas(m, "CONTABILIZACAOFUTURA",
                  {"POSICAO INTEIRO", "CODEMPRESA CHAR2", "ORIGEMLANCAMENTO CHAR2", "CHAVE VARCHAR60",
                   "CONTAREDUDEB INTEIRO", "CONTAREDUCRED INTEIRO", "HISTORICO VARCHAR100", "DATALANCAMENTO DATA",
                   "VALORLANCAMENTO NUMERICO", "USUARIO VARCHAR10", "NUMORD VARCHAR12", "SITUACAO VARCHAR1"});
  m.PExecutaSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER = 0; DECLARE VARIABLE K CHAR(8) "
                               "CHARACTER SET OCTETS; BEGIN SELECT MAX(POSICAO) FROM CONTABILIZACAOFUTURA INTO :N; "
                               "N = COALESCE(N, 0); FOR SELECT RDB$DB_KEY FROM CONTABILIZACAOFUTURA WHERE POSICAO IS "
                               "NULL OR POSICAO <= 0 INTO :K DO BEGIN N = N + 1; UPDATE CONTABILIZACAOFUTURA SET POSICAO = :N WHERE "
                               "RDB$DB_KEY = :K; END END"),
                QStringLiteral("PAtualizaContabilidade/CONTABILIZACAOFUTURA"), false);
  PGaranteIndice(m, "CONTABILIZACAOFUTURA2", "CONTABILIZACAOFUTURA", "NUMORD");
  m.fbAtualizaTrigger(QStringLiteral("CONTABILIZACAOFUTURA"), QStringLiteral("CONTABILIZACAOFUTURA_BI0"), ttBeforeInsert,
                      FTextoObjetoContabil(QStringLiteral("CONTABILIZACAOFUTURA_BI0")));
  PGaranteColunas(m, "NFENTRCMAT", {"NUMORD VARCHAR12", "SITU_CONTABIL INTEIRO"});
  PGaranteColunas(m, "PRECONTABIL",
                  {"CODEMPRESA CHAR2 NN", "NUMORD CHAR12 NN", "TIPOMOV VARCHAR2", "DT_EMISSAO DATA",
                   "TIPODOCTOCONTABIL VARCHAR2", "DOCUMENTO VARCHAR20", "VALORDOCUMENTO NUMERICO", "CONTABILIZADO VARCHAR1",
                   "CODCLIENTE VARCHAR8", "CODFORNEC VARCHAR6", "CODBANCO VARCHAR5", "CODAGEN VARCHAR6",
                   "CONTABANCO VARCHAR15", "FORM VARCHAR20"});
  PGaranteChave(m, "PRECONTABIL", "PK_PRECOCONTABIL", "CODEMPRESA,NUMORD");
  PGaranteColunas(m, "COMPCLIENTE", {"CODEMPRESA CHAR2 NN", "CODCLIENTE CHAR8 NN", "CONTAREDU INTEIRO"});
  PGaranteChave(m, "COMPCLIENTE", "PK_COMPCLIENTE", "CODEMPRESA,CODCLIENTE");
  PGaranteColunas(m, "COMPFORNECE", {"CODEMPRESA CHAR2 NN", "CODFORNEC CHAR6 NN", "CONTAREDU INTEIRO"});
  PGaranteChave(m, "COMPFORNECE", "PK_COMPFORNECE", "CODEMPRESA,CODFORNEC");
  PGaranteColunas(m, "CONTAS_CAIXACTB", {"CODEMPRESA VARCHAR2 NN", "CONTAREDU INTEIRO NN"});
  PGaranteChave(m, "CONTAS_CAIXACTB", "PK_CONTAS_CAIXACTB", "CODEMPRESA");
  PGaranteColunas(m, "FILIAIS",
                  {"MASCARACTB VARCHAR20", "ABERTOINICIO DATA", "ABERTOFIM DATA", "LANCFIM DATA", "DEMONSTRARESU BLOB50"});
  m.fbAtualizaException(QStringLiteral("ECTB_NAO_ACHOU_SINAL_NATUREZA"),
                        QStringLiteral("Não encontrou um sinal correto (+ ou -) para a natureza da conta corrente !"));
  // A procedure that does not compile is reported and the step stays pending:
  // the balances must not be left half kept.
  for (const char* p : {"SINAL_NATUREZACTB", "ATUALIZA_SALDOSCB", "PATUALIZA_SALDOSCB", "CALC_SALDO_MES_ANT_CONTABIL",
                        "CALC_DEB_CRE_CONTABIL", "CALC_SALDO_ATUAL_CONTABIL"}) {
    const QString nome = QString::fromLatin1(p);
    m.PExecutaSQL(FTextoObjetoContabil(nome), "PAtualizaContabilidade/" + nome, false);
  }
  // The balances start from the entries already written, then the triggers keep them.
  PRefazSaldosContabeis(m);
  const struct {
    const char* nome;
    int tipo;
  } gatilhos[] = {{"LANCCTB_BI0", ttBeforeInsert}, {"LANCCTB_BU0", ttBeforeUpdate}, {"LANCCTB_BD0", ttBeforeDelete}};
  for (const auto& g : gatilhos)
    m.fbAtualizaTrigger(QStringLiteral("LANCCTB"), QString::fromLatin1(g.nome), g.tipo,
                        FTextoObjetoContabil(QString::fromLatin1(g.nome)));
}

void PRegistraPassosContabilidade(TRegistroPassosAnteriores& r)
{
  using P = TMomentoPasso;
  r.adiciona({P::Passos, 46, "ATUALIZANDO OS 1.0", true, PAtualizaOS10});
  r.adiciona({P::Passos, 47, "ATUALIZANDO OS 12.03", true, PAtualizaOS1203});
  r.adiciona({P::Passos, 48, "ATUALIZANDO CONTABILIDADE", true, PAtualizaContabilidade});
}
