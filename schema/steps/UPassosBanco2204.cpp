/*
 * Brings a database up to step 22.04: pAtualizaScript2204 walks a fixed list of schema changes and
 * calls the helpers above it where rows have to be filled or rewritten as well. The order carries
 * meaning, since a column is ensured before the statement that writes it and a key is rebuilt
 * after its new column exists. Nothing in the step catches an exception, so an error that gets out
 * of a helper ends it there and the remaining changes wait for another run. That is why the work
 * is phrased as "ensure" or "if missing" and can start again from the top.
 * PRegistraPassosBanco2204 hands the step to the registry of older steps.
 */
#include "schema/steps/UPassosBanco2204.h"
#include "schema/steps/UPassosHomologacaoEcf2110.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/ULinkChat.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco2008.h"

namespace {

// Guards tables that a given database may not have; the callers then skip only the changes to that
// table.
bool b2204_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

// Takes the table first and the field second, while FVerificaExiste wants the field first; swapped
// names would look for the wrong object.
bool b2204_campo(TUtilsAtualizaBD& m, const char* tabela, const char* campo)
{
  return m.FVerificaExiste(QString::fromLatin1(campo), QString::fromLatin1(tabela), tvCampo);
}

// The company whose point-of-sale exits stay off by default.
constexpr const char* kEmpresaSemSaidasDePdv = "BRISAMAR E MATA";

// NFC-e issued in the period the web platform lost: sent again.
void b2204_reenviaNFCe(TUtilsAtualizaBD& m)
{
  // The UPDATE names all four columns, and Firebird refuses a statement with an unknown column, so
  // one missing column means nothing is sent again.
  if (!b2204_campo(m, "COMPLNFCE", "DATAHORAEMISSAO") || !b2204_campo(m, "COMPLNFCE", "SINCEMISSAO") ||
      !b2204_campo(m, "COMPLNFCE", "SINCCANCELAMENTO") || !b2204_campo(m, "COMPLNFCE", "SINCERRO"))
    return;
  // SINCCANCELAMENTO 1, 2 or 3 goes back to 1, so a cancellation is sent again too; 0, null and
  // other values become 0 through the ELSE. The upper bound has no time part: against a timestamp
  // it stands for the start of that day, so later issues on it stay out.
  m.PExecutaSQL(QStringLiteral("UPDATE COMPLNFCE SET SINCEMISSAO = 1, SINCCANCELAMENTO = CASE WHEN SINCCANCELAMENTO "
                               "IN (1, 2, 3) THEN 1 ELSE 0 END, SINCERRO = '' WHERE DATAHORAEMISSAO BETWEEN "
                               "'2017-12-01' AND '2018-01-16'"),
                QStringLiteral("Falha ao preparar COMPLNFCE para re-sincronização."), true);
}

// Sets the 4.00 service addresses for both environments. Types 1 to 6 go to the host under the
// "SV" key and type 8 to the one under "AN"; type 7 is not touched.
void b2204_webServicesNFe40(TUtilsAtualizaBD& m)
{
  // The position decides the service type: entry 0 is recorded as type "1" and entry 4,
  // NFeInutilizacao4, as type "5". Reordering the list would put addresses under the wrong type,
  // and the loop bound of 6 has to follow its length.
  const char* const caminhos[] = {"/NFeStatusServico4/NFeStatusServico4.asmx", "/NFeAutorizacao4/NFeAutorizacao4.asmx",
                                  "/NFeRetAutorizacao4/NFeRetAutorizacao4.asmx",
                                  "/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx",
                                  "/NFeInutilizacao4/NFeInutilizacao4.asmx",
                                  "/NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx"};
  const auto host = [](const QString& chave) {
    // An absent key and an empty host both come out as an empty string, and both raise, so an
    // address without a host is never recorded.
    const QString h = FHostsServicosNFe().value(chave);
    if (h.isEmpty()) throw EErro("Endereço de serviço da NF-e não configurado: " + chave);
    return h;
  };
  // Homologation first, then production.
  for (const char* ambiente : {"2", "1"}) {
    const QString a = QString::fromLatin1(ambiente);
    const QString sufixo = a == QLatin1String("1") ? QStringLiteral(".P") : QStringLiteral(".H");
    // Resolved ahead of the loop, so a missing SV host raises before an address of this
    // environment is altered. Homologation is handled first: if only "SV.P" is missing, its
    // addresses have already been passed on when the error comes.
    const QString virtual_ = "https://" + host("SV" + sufixo);
    for (int i = 0; i < 6; ++i)
      m.PAlterarWebServiceVersao(QStringLiteral("AN"), QString::number(i + 1), a,
                                 virtual_ + QString::fromLatin1(caminhos[i]), QStringLiteral("4.00"));
    // Same path as type 4, but on the "AN" host, which is looked up only after the six addresses
    // above.
    m.PAlterarWebServiceVersao(QStringLiteral("AN"), QStringLiteral("8"), a,
                               "https://" + host("AN" + sufixo) + "/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx",
                               QStringLiteral("4.00"));
  }
}

} // namespace

// Ensures the three synchronization log tables from one description each, so a further log table
// needs only another entry in the list.
void PCriaTabelasLogSincronizacao(TUtilsAtualizaBD& m)
{
  const struct {
    const char* tabela;
    std::initializer_list<const char*> colunas;
    const char* indice;
  } tabelas[] = {
    {"LOGERROSINCJAVA",
     {"ID INTEIRO NN =0", "CONTEXTO VARCHAR30 NN", "CODEMPRESA CHAR2 NN", "IDTABELAJAVA INTEIRO NN =0",
      "VERSIONTABELAJAVA DATA", "ERROS VARCHAR500", "DATASINC DATA"},
     "CONTEXTO,CODEMPRESA,IDTABELAJAVA"},
    {"LOGPROCESSOSINCJAVA",
     {"ID INTEIRO NN =0", "CONTEXTO VARCHAR30 NN", "CODEMPRESA CHAR2 NN", "ERROS VARCHAR500", "DATASINC DATA"},
     "CONTEXTO,CODEMPRESA"},
    {"LOGERROSINCECFJAVA",
     {"ID INTEIRO NN =0", "CONTEXTO VARCHAR30 NN", "CODEMPRESA CHAR2 NN", "CHAVE VARCHAR30 NN =0", "ERROS VARCHAR500",
      "DATASINC DATA"},
     "CONTEXTO,CODEMPRESA,CHAVE"},
  };
  for (const auto& t : tabelas) {
    const QString tabela = QString::fromLatin1(t.tabela);
    // The table comes first, as the key, identity and index are all put on it. Their names derive
    // from the table's: LOGPROCESSOSINCJAVA has 19 letters and its index name 24, within the 31
    // that older Firebird versions allow.
    PGaranteColunasNovas(m, tabela, t.colunas);
    PGaranteChaveSeFaltar(m, tabela, "PK_" + tabela, QStringLiteral("ID"));
    PCriaIdentidadeTabela(m, tabela, "G_" + tabela, tabela + "_BI0", true);
    PGaranteIndice(m, tabela + "_IDX1", tabela, QString::fromLatin1(t.indice));
    // The users' link to the platform comes with the first log table.
    if (tabela == QLatin1String("LOGPROCESSOSINCJAVA")) PGaranteColunas(m, "CADUSUA", {"IDUSUARIOJAVA INTEIRO =0"});
  }
}

// Fills CAIXAECF.CODEMPRESA from the branch each checkout was opened in. The column must exist
// already, and ABERTURACAIXA must have IDCAIXA; the caller sees to both.
void PAtualizaEmpresaCaixaECF(TUtilsAtualizaBD& m)
{
  const QString titulo = QString::fromUtf8("Falha ao lançar o Codempresa na tabela de Checkout´s.");
  // Reports a failed write under the title and raises it again, so the outer handler still ends
  // the routine. A failed read skips this report and reaches only the outer handler.
  const auto grava = [&](const QString& sql, const QList<std::pair<QString, QString>>& valores) {
    try {
      PExecutaComValores(m, sql, valores);
    } catch (const EErro& e) {
      m.PReportaErro(titulo, "Exceção: " + e.mensagem());
      throw;
    }
  };
  try {
    const QStringList filiais =
      FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"), QLatin1Char('|'));
    const QStringList caixas = FLinhasDoPasso(m, QStringLiteral("SELECT ID FROM CAIXAECF ORDER BY ID"), QLatin1Char('|'));
    if (filiais.isEmpty() || caixas.isEmpty()) return;
    // With a single branch the openings need not be consulted: every checkout gets it, including
    // those that already hold a value.
    if (filiais.size() == 1) {
      grava(QStringLiteral("UPDATE CAIXAECF SET CODEMPRESA = :CODEMPRESA"), {{"CODEMPRESA", filiais.first()}});
      return;
    }
    // A checkout never opened, or opened in several branches, is left as it is.
    for (const QString& caixa : caixas) {
      TConsulta q(m.conexao());
      // The id travels as text, so the cast makes the comparison with IDCAIXA an integer one.
      q.setSQL(QStringLiteral("SELECT DISTINCT CODEMPRESA FROM ABERTURACAIXA WHERE IDCAIXA = CAST(:IDCAIXA AS INTEGER)"));
      q.ParamByName(QStringLiteral("IDCAIXA")).setAsString(caixa);
      q.Open();
      QStringList empresas;
      for (q.First(); !q.Eof(); q.Next()) empresas << q.Fields(0).AsString();
      q.Close();
      // DISTINCT folds repeated openings: 01, 01, 01 gives one row and is written, while 01 and 02
      // give two and are not. A null branch counts as a value of its own, so 01 plus null is also
      // two.
      if (empresas.size() == 1)
        grava(QStringLiteral("UPDATE CAIXAECF SET CODEMPRESA = :CODEMPRESA WHERE ID = CAST(:ID AS INTEGER)"),
              {{"CODEMPRESA", empresas.first()}, {"ID", caixa}});
    }
  } catch (const EErro& e) {
    // The message gets a suffix and goes on to the caller, so pAtualizaScript2204 stops at this
    // point.
    throw EErro(e.mensagem() + QStringLiteral("\rEErro"));
  }
}

void pAtualizaScript2204(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteIndice(m, QStringLiteral("NFEPEDI_IDX_1"), QStringLiteral("NFEPEDI"),
                 QStringLiteral("CODEMPRESAPEDIDO,TIPOPEDIDO,CODPEDIDO"));
  PGaranteColunas(m, "FILIAIS", {"PESSOASOCIO_FJ VARCHAR1"});
  if (b2204_tabela(m, "KITCAB")) PGaranteColunas(m, "KITCAB", {"IDKITJAVA INTEIRO =0", "VERSION DATA"});
  PAtualizaReducaoZHomologacao(m);
  // Step 22.03 asks for these ICMS relief columns with the same types and defaults, so a change to
  // a definition belongs in both steps.
  PGaranteColunas(m, "CDOPERC", {"GERAICMSDESONERADO INTEIRO =0"});
  PGaranteColunas(m, "PEDIDOI", {"ICMSDESONERADO INTEIRO =0"});
  PGaranteColunas(m, "NFSAIDI", {"ICMSDESONERADO INTEIRO =0", "VLRICMSDESONERADO NUMERICO =0"});
  PGaranteColunas(m, "PEDIDOI", {"MOTIVODESONERACAO INTEIRO =0"});
  PGaranteColunas(m, "NFSAIDI", {"MOTIVODESONERACAO INTEIRO =0"});
  PGaranteColunas(m, "CADUSUA", {"CANCELAFATURAMENTOAPOSPRAZO INTEIRO =0"});
  PGaranteColunas(m, "PARAFAT", {"DIASBLOQUEIOCANCELAMENTO INTEIRO =0"});
  // Needs the PARAFAT column ensured just above. The subquery reads one PARATLM row; when there is
  // none, or its flag is null, the comparison is not true and PARAFAT keeps its values.
  if (b2204_campo(m, "PARATLM", "BLOQCANCFORADATA"))
    m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT SET DIASBLOQUEIOCANCELAMENTO = 1 WHERE (SELECT FIRST 1 "
                                 "BLOQCANCFORADATA FROM PARATLM) = 'S'"),
                  QStringLiteral("Falha ao atualizar dias de bloqueio para cancelar faturamento."), true);
  if (b2204_tabela(m, "PARAPOSTO")) PGaranteColunas(m, "PARAPOSTO", {"IMPDADOSCLIENTEINICIOCUPOM INTEIRO =0"});
  if (b2204_tabela(m, "IMAGEMFUNDO")) {
    // Part of the new key below, hence NN with a default: a Firebird primary key takes no nulls,
    // and existing rows need a value.
    PGaranteColunas(m, "IMAGEMFUNDO", {"CODEMPRESA CHAR2 NN =00"});
    // The key is rebuilt whatever its name, and only while it is on other
    // columns: a run cut short is completed by the next.
    PRechaveia(m, QStringLiteral("IMAGEMFUNDO"), QStringLiteral("PK_IMAGEMFUNDO"), QStringLiteral("CODEMPRESA,USUARIO"));
  }
  if (b2204_tabela(m, "PARAPED")) {
    // The comparison is exact, so another spelling or case of the name gets the default of 1.
    const bool semSaidas = TSessao::get()->getNomeEmpresa() == QLatin1String(kEmpresaSemSaidasDePdv);
    PGaranteColunas(m, "PARAPED",
                    {semSaidas ? "PERMITEFAZERSAIDASDEPDV INTEIRO =0" : "PERMITEFAZERSAIDASDEPDV INTEIRO =1"});
  }
  if (b2204_tabela(m, "CONVENCEFATVARPED")) PGaranteColunas(m, "CONVENCEFATVARPED", {"CODAUTORIZACAO VARCHAR20"});
  b2204_reenviaNFCe(m);
  PGaranteColunas(m, "PARANFCE", {"AGRUPARITENSREPETIDOS INTEIRO =1"});
  PGaranteColunas(m, "PARAFAT", {"USAPARAMPORFILIAL INTEIRO =0"});
  // Made only when missing: a run after a failure goes past it.
  PGaranteColunasNovas(m, "PARAFATEMP",
                       {"CODEMPRESA CHAR2 NN", "BANCOBOLETONF VARCHAR3", "CARTEIRABOLETONF VARCHAR3",
                        "BANCOCARTBOLETONF VARCHAR6", "CONVENIOBOLETONF VARCHAR16", "IMPRESSORABOLETO VARCHAR60",
                        "IMPBOLETOAPOSFATURAR INTEIRO =0", "TIPOIMPBOLETO INTEIRO =0", "TIPOBOLETO INTEIRO =0",
                        "TIPOMENSAGEMBOLETO INTEIRO =0", "AGRUPARBOLETOS INTEIRO =3"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PARAFATEMP"), QStringLiteral("PK_PARAFATEMP"), QStringLiteral("CODEMPRESA"));
  PCriaTabelasLogSincronizacao(m);
  PGaranteColunas(m, "PROPOSTA", {"CALCULOUPRECO INTEIRO =0"});
  PGaranteColunas(m, "PRODUTO", {"CONVERSAOETIQUETADEPRECOS NUMERICO =0", "UNIDADEAPOSCONVERTER VARCHAR6"});
  // The addresses of each layout apart: the key takes the XML version. A key
  // already on these columns stays, so a run after a failure goes on.
  PGaranteColunas(m, "PARANFEWS", {"VERSAOXML VARCHAR5 NN"});
  const QString tituloChave = QStringLiteral("pAtualizaScript2204/AlteraPK TAB: PARANFEWS");
  // Must follow the new VERSAOXML column. With the version in the key, one state, service type and
  // environment can hold a row for each layout, so the 4.00 addresses need not displace older
  // ones.
  PRechaveia(m, QStringLiteral("PARANFEWS"), QStringLiteral("PK_PARANFEWS"),
             QStringLiteral("UFWS,TIPOWS,TIPOAMB,VERSAOXML"), tituloChave, tituloChave);
  PGaranteColunas(m, "COMPLNFE", {"VERSAOLAYOUT VARCHAR5"});
  PGaranteColunas(m, "COMPLNFCE", {"VERSAOLAYOUT VARCHAR5"});
  PGaranteColunas(m, "PARAMECF", {"FORMAPAGTOLIQUIDACAO VARCHAR2"});
  PGaranteColunas(m, "CDOPERC", {"CLIENTEEMPRESANFE INTEIRO =1"});
  PGaranteColunas(m, "FILIAIS", {"CST_PADRAO_SN VARCHAR3", "CSOSN_PADRAO_SN VARCHAR4"});
  if (b2204_tabela(m, "CAIXAECF")) {
    PGaranteColunas(m, "CAIXAECF", {"CODEMPRESA VARCHAR2"});
    // Runs after CODEMPRESA is ensured, because the routine writes to it.
    if (b2204_campo(m, "ABERTURACAIXA", "IDCAIXA")) PAtualizaEmpresaCaixaECF(m);
  }
  PGaranteColunas(m, "TIPOVENDA", {"USADESCONTOPROGRESSIVO INTEIRO", "MESESDESCONTOPROGRESSIVO INTEIRO"});
  // The key is on ID alone, so one CODTIPOVENDA may have several ranges, and the table itself does
  // not refuse overlapping ones.
  PGaranteColunasNovas(m, "DESCONTOPROGRESSIVO",
                       {"ID INTEIRO NN", "CODTIPOVENDA VARCHAR4 NN", "MEDIAMENSALINI NUMERICO",
                        "MEDIAMENSALFIM NUMERICO", "DESCONTO NUMERICO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("DESCONTOPROGRESSIVO"), QStringLiteral("PK_DESCONTOPROGRESSIVO"),
                        QStringLiteral("ID"));
  PCriaIdentidadeTabela(m, QStringLiteral("DESCONTOPROGRESSIVO"), QStringLiteral("G_DESCONTOPROGRESSIVO"),
                        QStringLiteral("DESCONTOPROGRESSIVO_BI0"), true);
  PGaranteColunas(m, "PARACAD", {"USACONVERSAOPRECOETQ INTEIRO =0"});
  if (b2204_tabela(m, "PARAMDAV")) PGaranteColunas(m, "PARAMDAV", {"EXIBETELADEMEDIDA INTEIRO =0"});
  PGaranteColunas(m, "COMPPEDIDOC", {"CODDOCTO VARCHAR15"});
  PAtualizaLinkChatConfigurado(m);
  PGaranteColunas(m, "CLIENTE",
                  {"NUMERO VARCHAR5", "COMPLEMENTO VARCHAR60", "NUMEROCOB VARCHAR5", "COMPLEMENTOCOB VARCHAR60",
                   "NUMEROENT VARCHAR5", "COMPLEMENTOENT VARCHAR60"});
  PGaranteColunas(m, "PARAFAT", {"CLONARREFERENCIAS INTEIRO =0"});
  if (b2204_tabela(m, "CFOP_OPERACAO"))
    PAtualizaCfopOperacao(m, 3, QStringLiteral("2"), QStringLiteral("6603"));
  // Kept after the PARANFEWS key change, as it records addresses by version. A host that is not
  // configured raises here and leaves the last column for another run.
  b2204_webServicesNFe40(m);
  PGaranteColunas(m, "PARAFAT", {"USAPRECOCUSTORELATORIOTRANSF INTEIRO =0"});
}

void PRegistraPassosBanco2204(TRegistroPassosAnteriores& r)
{
  // The list counts from zero, so step 164 takes its name from entry 163; the two numbers have to
  // move together.
  r.adiciona({TMomentoPasso::Passos, 164, QString::fromUtf8(FListaAnterior()[163].nome), true, pAtualizaScript2204,
              QStringLiteral("Script 22.04")});
}
