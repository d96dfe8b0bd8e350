/*
 * Brings a database to step 21.10: it adds columns, tables, keys and indexes, stores the DIFAL
 * formulas and assigns one of them to each pair of states. pAtualizaScript2110 runs the whole
 * sequence, and PRegistraPassosBanco2110 hands it to the register of older steps. Structure comes
 * before data, so the formula tables and the identity of FORMULASDIFAL are ready when
 * PCadastraFormulasDifal fills them. The choice of a formula is a function of two states and a
 * company name and reads no database, while the writing around it shares a single transaction.
 */
#include "schema/steps/UPassosBanco2110.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco2003.h"
#include "schema/steps/UPassosBanco2008.h"

namespace {

// The 27 destinations that each origin is paired with. The codes are in capitals because the
// origin, also turned to capitals, is compared with them to leave out the pair of a state with
// itself.
const char* const kB2110Estados[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                     "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// One row of FORMULASDIFAL in source form. The two expressions divide the same tax amount: destino
// takes the share DF_ALIQICMSOPINTERESTADUAL and origem takes 100 minus that share. With a share
// of 40, an amount of 60 gives 24 to the destination and 36 to the origin.
struct TB2110Formula {
  const char* descricao;
  const char* destino;
  const char* origem;
};

// The by-inside base of formula 2, shared by its two sides.
#define B2110_POR_DENTRO                                                                                               \
  "(((DF_VALORBASE /(1-(( DF_ALIQICMSUFDESTINO + DF_ALIQFCPUFDEST)/100))) * (DF_ALIQICMSUFDESTINO /100)) -( "           \
  "(DF_VALORBASE /(1-((                 DF_ALIQICMSUFDESTINO + DF_ALIQFCPUFDEST)/100))) * (DF_ALIQICMSINTER    /100)))"
// The tax is taken out of the base at the interstate rate and put back at the origin rate. With a
// base of 1000, an interstate rate of 12 and an origin rate of 20, 880 / 0.80 is 1100, 20 percent
// of that is 220, and 220 less the interstate 120 leaves 100.
#define B2110_POR_FORA                                                                                                 \
  "(((DF_VALORBASE * ((100- DF_ALIQICMSINTER)/100)) / ((100-DF_ALIQICMSORIGEM)/100) * (DF_ALIQICMSORIGEM/100)) - "      \
  "(DF_VALORBASE * (DF_ALIQICMSINTER /100)))"

// The order matters: the rows are inserted in this sequence without an ID, and
// FFormulaDifalNaoContribuinte answers with the numbers 1 to 4 that follow from it. A new formula
// belongs at the end. The repair in PCadastraFormulasDifal also picks entries 1 and 2 of the array
// by position, which are formulas 2 and 3.
const TB2110Formula kB2110Formulas[] = {
  {"Venda para Consumidor final - Diferencial de alíquota",
   "DF_VALORBASE * ((DF_ALIQICMSUFDESTINO - DF_ALIQICMSINTER) / 100) * (DF_ALIQICMSOPINTERESTADUAL / 100)",
   "DF_VALORBASE * ((DF_ALIQICMSUFDESTINO - DF_ALIQICMSINTER) / 100) * ((100 - DF_ALIQICMSOPINTERESTADUAL) / 100)"},
  {"Venda para NÃO Contribuinte de ICMS - Cálculo Por Dentro", B2110_POR_DENTRO " * ((DF_ALIQICMSOPINTERESTADUAL)/100)",
   B2110_POR_DENTRO " * ((100- DF_ALIQICMSOPINTERESTADUAL) /100)"},
  {"Venda para NÃO Contribuinte de ICMS - Origem PE",
   "(DF_VALORBASE * ((DF_ALIQICMSUFDESTINO - DF_ALIQICMSINTER) / 100)) * ((DF_ALIQICMSOPINTERESTADUAL) / 100)",
   "(DF_ICMSBASEDEST * ((DF_ALIQICMSUFDESTINO - DF_ALIQICMSINTER) / 100)) * ((100 - DF_ALIQICMSOPINTERESTADUAL) / 100)"},
  {"Venda para NÃO Contribuinte de ICMS - Cálculo Por fora", B2110_POR_FORA " * (DF_ALIQICMSOPINTERESTADUAL /100)",
   B2110_POR_FORA " * ((100- DF_ALIQICMSOPINTERESTADUAL)/100)"},
};
// The destination formula 2 was once stored with.
const char* const kB2110Formula2Antiga = B2110_POR_DENTRO " * ((100- DF_ALIQICMSOPINTERESTADUAL)/100)";

// Inserts the formula when destinoAntigo is null, otherwise replaces both expressions of the row
// that still holds that old destination text. The test is for a null string and not an empty one,
// so an insert must pass QString().
void b2110_gravaFormula(TUtilsAtualizaBD& m, const TB2110Formula& f, const QString& destinoAntigo)
{
  TConsulta q(m.conexao());
  if (destinoAntigo.isNull()) {
    q.setSQL(QStringLiteral("INSERT INTO FORMULASDIFAL (DESCRICAO, FORMULAUFDESTINO, FORMULAUFORIGEM) VALUES "
                            "(:DESCRICAO, :DESTINO, :ORIGEM)"));
    q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromUtf8(f.descricao));
  } else {
    // The row is found by its text, not its number, and the match is exact down to the spaces, so
    // a formula edited by the user is left alone. When nothing matches, the subquery yields null
    // and no row changes. The cast lets the BLOB be compared with a parameter. Of several equal
    // rows just the one with the lowest ID is repaired in a run.
    q.setSQL(QStringLiteral("UPDATE FORMULASDIFAL SET FORMULAUFDESTINO = :DESTINO, FORMULAUFORIGEM = :ORIGEM WHERE "
                            "ID = (SELECT FIRST 1 ID FROM FORMULASDIFAL WHERE CAST(FORMULAUFDESTINO AS VARCHAR(1000)) "
                            "= :ANTIGO ORDER BY ID)"));
    q.ParamByName(QStringLiteral("ANTIGO")).setAsString(destinoAntigo);
  }
  // These two parameters occur in both statements, whereas DESCRICAO belongs to the insert and
  // ANTIGO to the update, so those are set inside their branches.
  q.ParamByName(QStringLiteral("DESTINO")).setAsString(QString::fromUtf8(f.destino));
  q.ParamByName(QStringLiteral("ORIGEM")).setAsString(QString::fromUtf8(f.origem));
  q.ExecSQL();
}

// An index whose name the table already gives other columns (the data
// dictionary's) is made under the name the dictionary gives these columns.
void b2110_indice(TUtilsAtualizaBD& m, const QString& nome, const QString& outroNome, const QString& tabela,
                  const QString& campos)
{
  // A missing table is skipped rather than treated as an error, since this step does not create
  // the tables it passes here.
  if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
  // The name counts as taken only if the index exists with other columns. An index of that name on
  // the same columns keeps the first name, so no second index is asked for under outroNome.
  const bool nomeTomado = m.FVerificaExiste(nome, tabela, tvIndice) && !m.FIndiceMesmosCampos(nome, campos);
  PGaranteIndice(m, nomeTomado ? outroNome : nome, tabela, campos);
}

void b2110_linkInformativoVersao(TUtilsAtualizaBD& m)
{
  const QString url = FEnderecoServicoFabricante(QStringLiteral("TREINAMENTO.HOST"), QStringLiteral("/ead/course/view.php?id=33"));
  if (m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                        QStringLiteral("LINKINFORMATIVOVERSAO"))) {
    // Without the setting a stored address stays.
    if (url.isEmpty()) return;
    PExecutaComValores(m,
                       QStringLiteral("UPDATE PARADIV SET TIPO = 'S', CAMPOSTRING = :URL WHERE ID_DESCRICAO = "
                                      "'LINKINFORMATIVOVERSAO'"),
                       {{QStringLiteral("URL"), url}});
  } else {
    // The row is created even when no host is configured, with the address left empty. A later run
    // that finds the setting then goes through the update branch and fills it in.
    PExecutaComValores(m,
                       QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES "
                                      "('LINKINFORMATIVOVERSAO', 'S', :URL)"),
                       {{QStringLiteral("URL"), url}});
  }
}

// Derives the contributor flag from the state registration: null or blank text gives 0, any other
// text gives 1. It rewrites every customer on each run, so a flag set by hand is replaced.
void b2110_contribuinteIcms(TAtualizaBaseDados& m)
{
  // The offline triggers are switched off around the mass update, and both the error path and the
  // normal path switch them on again. A new early exit in between would have to do the same.
  m.pAtivaDesativaTriggersOffline(false);
  try {
    m.PExecutaSQL(QStringLiteral("UPDATE CLIENTE SET CONTRIBUINTEICMS = CASE WHEN COALESCE(TRIM(INSCEST), '') = '' "
                                 "THEN 0 ELSE 1 END"),
                  QStringLiteral("Falha na atualização do parametro Contribuinte de ICMS do cadastro de clientes."),
                  true);
  } catch (const EErro&) {
    m.pAtivaDesativaTriggersOffline(true);
    throw;
  }
  m.pAtivaDesativaTriggersOffline(true);
}

void b2110_planoContasContabil(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "CONTACT",
                       {"CONTAREDU INTEIRO NN", "CONTAANAL VARCHAR20", "CODEMPRESA VARCHAR2 NN", "DESCRICAO VARCHAR50",
                        "NATLANCAMENTOS VARCHAR1", "NATSALDO VARCHAR1 =I", "ANALSINT VARCHAR1 =S", "GRAU INTEIRO",
                        "CONTAREF VARCHAR20", "CODALTERDATA VARCHAR10"});
  // A key the table has already stays, whatever its columns.
  PGaranteChaveSeFaltar(m, QStringLiteral("CONTACT"), QStringLiteral("PK_CONTACT"), QStringLiteral("CONTAREDU"));
  // CONTAREFF is declared NOT NULL here because it becomes the primary key just below, and
  // Firebird accepts no nullable column in a primary key.
  PGaranteColunasNovas(m, "CONTASREF",
                       {"CONTAREFF VARCHAR20 NN", "DESCRICAO VARCHAR60", "TIPOCONTA VARCHAR1", "NIVELCONTA INTEIRO",
                        "GRUPOCONTA VARCHAR2", "DTCADASTRO DATA"});
  // Unlike CONTACT, whose existing key is kept, this table is brought to a key on CONTAREFF.
  PRechaveia(m, QStringLiteral("CONTASREF"), QStringLiteral("PK_CONTASREF"), QStringLiteral("CONTAREFF"));
  PGaranteColunas(m, "CDOPERC", {"CONTAANAL VARCHAR20"});
  PGaranteColunas(m, "PARAMSPED", {"CONTACTBRECEITA VARCHAR20", "CONTACTBDESPESA VARCHAR20"});
}

} // namespace

// The setting must hold a bare host name, because the scheme goes in front and the path directly
// behind it. The path therefore has to start with a slash.
QString FEnderecoServicoFabricante(const QString& chaveHost, const QString& caminho)
{
  const QString host = FConfiguracaoAtualizacao(chaveHost);
  return host.isEmpty() ? QString() : "https://" + host + caminho;
}

// The tests run in order and compare exact text, so states must arrive in capitals. MG to SP gives
// 2, while MG to BA fails the first test and falls through to 1; PE to SP gives 3 and BA to MG
// gives 4. For the two excepted companies each sale from MG gives 1.
int FFormulaDifalNaoContribuinte(const QString& origem, const QString& destino, const QString& nomeEmpresa)
{
  // The two customers are told apart by their registered name, whole.
  if (origem == QLatin1String("MG") && destino != QLatin1String("BA") &&
      nomeEmpresa != QLatin1String("ROSALVAS METAIS E CIA") && nomeEmpresa != QLatin1String("NOVEL REVESTIDORA"))
    return 2;
  if (origem == QLatin1String("PE")) return 3;
  if (origem == QLatin1String("BA")) return 4;
  return 1;
}

// Formulas and state pairs are written in one transaction, so a failure never leaves pairs without
// the formulas stored in the same run.
void PCadastraFormulasDifal(TUtilsAtualizaBD& m)
{
  try {
    m.PIniciaTransacao(1);
    // One existing row is enough to count as filled. The formulas are then only repaired, and a
    // deleted one is not inserted again.
    const bool vazia = FLinhasDoPasso(m, QStringLiteral("SELECT FIRST 1 ID FROM FORMULASDIFAL"), '|').isEmpty();
    if (vazia) {
      for (const TB2110Formula& f : kB2110Formulas) b2110_gravaFormula(m, f, QString());
    } else {
      b2110_gravaFormula(m, kB2110Formulas[1], QString::fromUtf8(kB2110Formula2Antiga));
      // The old destination text of formula 3 equals its present origin text with DF_VALORBASE in
      // place of DF_ICMSBASEDEST, so the search text is built from the array. Changing that origin
      // expression would also change which old rows are recognised.
      QString origem3 = QString::fromUtf8(kB2110Formulas[2].origem);
      origem3.replace(QLatin1String("DF_ICMSBASEDEST"), QLatin1String("DF_VALORBASE"));
      b2110_gravaFormula(m, kB2110Formulas[2], origem3);
    }
    const QString empresa = TSessao::get()->getNomeEmpresa();
    TConsulta filiais(m.conexao());
    filiais.setSQL(QStringLiteral("SELECT DISTINCT TRIM(F.ESTADO) FROM FILIAIS F JOIN PARANFE P ON P.CODEMPRESA = "
                                  "F.CODEMPRESA WHERE P.TIPOAMBIENTE IN ('1', '2') AND F.ESTADO IS NOT NULL"));
    filiais.Open();
    QStringList origens;
    // The origins are read completely and the query is closed before the writing starts. Two
    // spellings that differ only in case become equal here, and the second merely rewrites the
    // same pairs.
    for (filiais.First(); !filiais.Eof(); filiais.Next()) origens << filiais.Fields(0).AsString().toUpper();
    filiais.Close();
    for (const QString& origem : origens)
      for (const char* d : kB2110Estados) {
        const QString destino = QString::fromLatin1(d);
        if (destino == origem) continue;
        TConsulta par(m.conexao());
        // MATCHING makes the pair of states decide between update and insert, so a rerun adds no
        // duplicates but does overwrite a formula chosen by hand. Each origin listed in
        // kB2110Estados yields 26 rows.
        par.setSQL(QStringLiteral("UPDATE OR INSERT INTO FORMULASDIFALPORESTADO (UFORIGEM, UFDESTINO, "
                                  "FORMULACLICONTRIB, FORMULACLINAOCONTRIB) VALUES (:ORIGEM, :DESTINO, 1, :FORMULA) "
                                  "MATCHING (UFORIGEM, UFDESTINO)"));
        par.ParamByName(QStringLiteral("ORIGEM")).setAsString(origem);
        par.ParamByName(QStringLiteral("DESTINO")).setAsString(destino);
        par.ParamByName(QStringLiteral("FORMULA")).setAsInteger(FFormulaDifalNaoContribuinte(origem, destino, empresa));
        par.ExecSQL();
      }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // An error during the rollback is swallowed so that the first error, the one that explains the
    // failure, is still reported.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Script 21.09 Cadastro Fórmulas Difal "), "Exceção: " + e.mensagem());
  }
}

void pAtualizaScript2110(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CDOPERC", {"SIMPLESREMESSA INTEIRO =0"});
  PGaranteColunas(m, "PARANF", {"EXIBIRVALORESIMPOSTOSDANFE INTEIRO =0"});
  b2110_linkInformativoVersao(m);
  PGaranteColunasNovas(m, "PADRAOPRODIMPORTADO",
                       {"CODEMPRESA VARCHAR2 NN", "INDICADORPRODUCAO INTEIRO", "TIPOPRODUTO INTEIRO",
                        "UNIDADEENTRADA VARCHAR6", "UNIDADESAIDA VARCHAR6", "CSOSN VARCHAR4", "CST VARCHAR3",
                        "ALIQICMSSAIDA NUMERICO", "BASEICMSSAIDA NUMERICO", "ALIQECFSAIDA NUMERICO",
                        "USASTENTRADA INTEIRO =0", "LUCROSTENTRADA NUMERICO", "IVASTENTRADA NUMERICO",
                        "USASTNASAIDA INTEIRO =0", "BASEREDSTSAIDA NUMERICO", "MVASTSAIDA NUMERICO",
                        "BASESTSAIDA NUMERICO", "ICMSSTSAIDA NUMERICO", "SEGMENTOST VARCHAR3", "CODCEST VARCHAR7",
                        "USASTNASAIDAUF INTEIRO =0", "CADASTROEMLOTE INTEIRO =0"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PADRAOPRODIMPORTADO"), QStringLiteral("PK_PADRAOPRODIMPORTADO"),
                        QStringLiteral("CODEMPRESA"));
  PGaranteColunasNovas(m, "FORMULASDIFAL",
                       {"ID INTEIRO NN =0", "DESCRICAO VARCHAR60", "FORMULAUFDESTINO BLOB50", "FORMULAUFORIGEM BLOB50"});
  // The table is made by its ID column and given its default apart: a run cut
  // in between leaves the default to the next.
  PGarantePadrao(m, QStringLiteral("FORMULASDIFAL"), QStringLiteral("ID"), QStringLiteral("0"));
  PGaranteChaveSeFaltar(m, QStringLiteral("FORMULASDIFAL"), QStringLiteral("PK_FORMULASDIFAL"), QStringLiteral("ID"));
  // The inserts of PCadastraFormulasDifal name no ID, so this has to be in place before they run;
  // with the default 0 alone, the second formula would collide with the first in the primary key.
  PCriaIdentidadeTabela(m, QStringLiteral("FORMULASDIFAL"), QStringLiteral("GEN_FORMULASDIFAL"),
                        QStringLiteral("FORMULASDIFAL_BI0"), true);
  PGaranteColunasNovas(m, "FORMULASDIFALPORESTADO",
                       {"UFORIGEM VARCHAR2 NN", "UFDESTINO VARCHAR2 NN", "FORMULACLICONTRIB INTEIRO",
                        "FORMULACLINAOCONTRIB INTEIRO"});
  // One row per ordered pair: MG to SP and SP to MG are separate entries with their own formulas.
  PGaranteChaveSeFaltar(m, QStringLiteral("FORMULASDIFALPORESTADO"), QStringLiteral("PK_FORMULASDIFALPORESTADO"),
                        QStringLiteral("UFORIGEM,UFDESTINO"));
  // Depends on both formula tables, their keys and the identity made above. Since it reports its
  // own errors of type EErro, such a failure does not stop the rest of the step.
  PCadastraFormulasDifal(m);
  b2110_contribuinteIcms(m);
  pAtualizaPRETORNANUMNF(m);
  PGaranteColunas(m, "PEDIDOI", {"VALIDADETROCADIAS INTEIRO"});
  PGaranteColunas(m, "PARATLM", {"BLOQTIPOVENDACLIENTEORC INTEIRO =0"});
  PGaranteColunas(m, "CLIENTECONTATOS", {"ENVIAREMAILBOLETO INTEIRO =0"});
  PGaranteColunas(m, "PARANFE", {"USAENVIOSINCRONO INTEIRO =0"});
  PGaranteColunasNovas(m, "CUPOMTROCA",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "NUMCUPOMTROCA VARCHAR6", "PDV VARCHAR4",
                        "CUPOM VARCHAR6", "NUMNF VARCHAR8", "SERIE VARCHAR2", "CODPROD VARCHAR6", "CODGRADE VARCHAR4",
                        "UNIDADE VARCHAR5", "QUANTIDADE NUMERICO", "VALIDADE DATA", "DEVOLVIDO INTEIRO",
                        "SEQUENCIA INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CUPOMTROCA"), QStringLiteral("PK_CUPOMTROCA"), QStringLiteral("ID"));
  PGaranteIndice(m, QStringLiteral("CUPOMTROCA_IDX_VALIDADE"), QStringLiteral("CUPOMTROCA"), QStringLiteral("VALIDADE"));
  PGaranteIndice(m, QStringLiteral("CUPOMTROCA_IDX_TROCA"), QStringLiteral("CUPOMTROCA"),
                 QStringLiteral("CODEMPRESA,NUMCUPOMTROCA"));
  PGaranteIndice(m, QStringLiteral("CUPOMTROCA_IDX_CUPOM"), QStringLiteral("CUPOMTROCA"),
                 QStringLiteral("CODEMPRESA,PDV,CUPOM"));
  PGaranteIndice(m, QStringLiteral("CUPOMTROCA_IDX_NFCE"), QStringLiteral("CUPOMTROCA"),
                 QStringLiteral("CODEMPRESA,NUMNF,SERIE"));
  PAtualizaProcedurePTotalizaPedidoCI(m);
  b2110_indice(m, QStringLiteral("RATEIOCUSTO_IDX1"), QStringLiteral("RATEIOCUSTO_IDX2"), QStringLiteral("RATEIOCUSTO"),
               QStringLiteral("CODEMPRESA,TIPODOCTO,CODDOCTO,CODIGOAGENTE"));
  b2110_indice(m, QStringLiteral("RATEIOCXACENTROCUSTO_IDX1"), QStringLiteral("RATEIOCXACENTROCUSTO_IDX2"),
               QStringLiteral("RATEIOCXACENTROCUSTO"), QStringLiteral("CODEMPRESA,TIPODOCTO,DOCUMENTO,CODAGENTE"));
  PGaranteColunas(m, "OS_OSCABECALHO", {"VALORACRESCIMO NUMERICO"});
  b2110_planoContasContabil(m);
  PGaranteColunas(m, "PARAMECF", {"RECUPERADADOSCUPONS INTEIRO =1"});
}

void PRegistraPassosBanco2110(TRegistroPassosAnteriores& r)
{
  // The step number is one more than the index into the older list, 159 against 158. Both have to
  // move together, or the step would be registered under the name of another one.
  r.adiciona({TMomentoPasso::Passos, 159, QString::fromUtf8(FListaAnterior()[158].nome), true, pAtualizaScript2110,
              QStringLiteral("Script 21.10")});
}
