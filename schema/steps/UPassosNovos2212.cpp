/*
 * Upgrades a database to the 22.12 layout and data through a set of named steps that share one
 * updater object, which carries the connection and the error count. Four of the steps hand their
 * name, the write flag and a lambda to PExecutaPasso. The freight step does its own progress,
 * error check and recording, because it also has to switch triggers off and on around its update.
 * Many changes are guarded by an existence check or a NULL filter, so values already present are
 * left alone. The Bahia IPM codes are inserted with fixed IDs, and a separate step later aligns
 * the generator with the highest ID in that table.
 */
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosNovosBanco22.h"
#include "schema/steps/USementesPassosNovos.h"

const QString kPasso2212 = QStringLiteral("ATUALIZANDO BANCO 22.12");
const QString kPassoQuantidadeProduzida = QStringLiteral("ATUALIZANDO SCRIPT QUANTIDADE PRODUZIDA");
const QString kPassoFreteDav = QStringLiteral("ATUALIZANDO DESC/ACRES NO FRETE DAV");
const QString kPassoCodigosIpm = QStringLiteral("ATUALIZANDO CÓDIGOS IPM");
const QString kPassoParaNfseWs = QStringLiteral("ATUALIZANDO TABELA PARANFSEWS");

namespace {

// Writes the eight MG entries of one environment, "1" for production or "2" otherwise: services 1
// to 6, then "C" for the consultation portal and "Q" for the QR code. The caller runs it once per
// environment.
void p2212_nfceMG(TUtilsAtualizaBD& m, bool producao)
{
  // Order matters: the position in this array plus one becomes the service number, so index 0 is
  // stored as "1" (status) and index 5 as "6" (protocol query). Moving an entry would attach its
  // address to another service.
  static const char* const kCaminhos[] = {
    "/nfce/services/NFeStatusServico4",  "/nfce/services/NFeAutorizacao4",  "/nfce/services/NFeRetAutorizacao4",
    "/nfce/services/NFeRecepcaoEvento4", "/nfce/services/NFeInutilizacao4", "/nfce/services/NFeConsultaProtocolo4"};
  const QString ambiente = producao ? QStringLiteral("1") : QStringLiteral("2");
  const QString v = QStringLiteral("4.00");
  for (int i = 0; i < 6; ++i)
    m.PAlterarWebServiceNFCe("MG", QString::number(i + 1), ambiente,
                             FUrlHttpsAtualizacao(producao ? "NFCE.MG.P" : "NFCE.MG.H", QString::fromLatin1(kCaminhos[i])),
                             v);
  m.PAlterarWebServiceNFCe("MG", "C", ambiente,
                           FUrlHttpsAtualizacao(producao ? "NFCEC.MG.P" : "NFCEC.MG.H", "/portalnfce"), v);
  // Unlike the other entries, the QR code takes its address from the same key in both
  // environments; only the environment value differs.
  m.PAlterarWebServiceNFCe("MG", "Q", ambiente,
                           FUrlHttpsAtualizacao("NFCEQ.MG.P", "/portalnfce/sistema/qrcode.xhtml?"), v);
}

void p2212_corpo(TAtualizacaoBaseDados& m)
{
  PInsereParaDivEmpFiliais(m, "ENVIARSEMGTINCOMPLEMENTO", "I", "CAMPOINTEGER", "0", {}, "0");            // 2
  PParaDivSeFaltar(m, "UFCONTIGENCIAOFFLINE", "S", "CAMPOSTRING",                                        // 3
                   "RO,AC,RR,PA,AP,TO,MA,PI,RN,PB,AL,SE,BA,ES,RJ,DF,GO,SP,MS,MT,AM,PR,RS");
  PCriarPTIPO_MOV(m);                                                                                      // 4
  PInsereDavRelatorio(m, 4, QStringLiteral("40Colunas [EPSON TM-T20]"), 0);                               // 5
  PInsereDavRelatorio(m, 5, QStringLiteral("40 Colunas-Agrup. Localização"), 0);
  // Each trigger is looked up first because dropping one that does not exist is an SQL error. The
  // names come from this fixed list, so joining them into the statement needs no quoting.
  for (const char* t : {"COMPCLIE_AI0", "COMPCLIE_AU0"})                                                   // 6
    if (m.FVerificaExiste(QString::fromLatin1(t), QStringLiteral("COMPCLIE"), tvTrigger))
      m.PExecutaSQL("DROP TRIGGER " + QString::fromLatin1(t), QStringLiteral("Exclui Trigger inválida."), false);
  m.PAlterarWebServiceNFCe("MT", "1", "2", FUrlHttpsAtualizacao("NFCE.MT.H", "/nfcews/services/NfeStatusServico4"), // 7
                           "4.00");
  PParaDivSeFaltar(m, "UF_ENVIACNPJADMCARTAO", "S", "CAMPOSTRING",                                       // 8
                   "AC,AL,AM,AP,BA,CE,DF,ES,GO,MA,MG,MS,PA,PB,PE,PI,PR,RJ,RN,RO,RR,RS,SC,SE,SP,TO");
  PInsereCodigosIpmBahia(m);                                                                               // 9
  p2212_nfceMG(m, false);                                                                                  // 10
  p2212_nfceMG(m, true);
  PChavePrimariaPasso(m, "RELPRFO", "PK_RELPRFO", "CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC");           // 11
  // The filter looks only at the issue date, so running the step again sets the flag back to 1 for
  // these documents, even if it had changed in between.
  m.PExecutaSQL(QStringLiteral("UPDATE COMPLNFCE SET COMPLNFCE.SINCEMISSAO = 1 WHERE COMPLNFCE.DATAHORAEMISSAO "     // 12
                               "BETWEEN '01.01.2019' AND '15.01.2019'"),
                QStringLiteral("Erro ao resetar sincronização das NFCEs de 01/2019."), false);
  // Here the range is applied to the protocol time, not the issue time. A document with no
  // protocol has NULL there, fails the BETWEEN and keeps its flag.
  m.PExecutaSQL(QStringLiteral("UPDATE COMPLNFE SET COMPLNFE.SINCEMISSAO = 1 WHERE COMPLNFE.DATAHORAPROTOCOLO "      // 13
                               "BETWEEN '01.01.2019' AND '15.01.2019'"),
                QStringLiteral("Erro ao resetar sincronização das NFEs de 01/2019."), false);
  // Overwrites whatever version is stored. If the parameter row does not exist, the update matches
  // nothing and no row is created.
  m.PExecutaSQL(QStringLiteral("UPDATE PARADIV SET PARADIV.CAMPOSTRING = '2' WHERE PARADIV.ID_DESCRICAO = "          // 14
                               "'VERSAOQRCODE'"),
                QStringLiteral("Erro ao atualizar versão do QRCODE."), false);
}

} // namespace

// Supplies the 22.12 text of the procedure; the overload below does the execution and error
// handling, so another text can be installed through the same path.
void PCriarPTIPO_MOV(TUtilsAtualizaBD& m)
{
  PCriarPTIPO_MOV(m, FTextoProcedureFichaEstoque(QStringLiteral("PTIPO_MOV_2212")));
}

// An EErro raised while creating the procedure is reported and goes no further, so a caller such
// as the 22.12 body carries on with its next items.
void PCriarPTIPO_MOV(TUtilsAtualizaBD& m, const QString& texto)
{
  try {
    m.PExecutaSQL(texto, QStringLiteral("Erro ao criar a Procedure PTIPO_MOV"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PCriarPTIPO_MOV"), "Erro ao criar a procedure PTIPO_MOV: " + e.mensagem());
  }
}

// Fills the table only when at least one branch is in BA and CODIGOS_IPM exists; otherwise it
// returns without reporting anything. The try surrounds the whole loop, so an EErro on the first
// code also skips the second.
void PInsereCodigosIpmBahia(TUtilsAtualizaBD& m)
{
  try {
    TConsulta q(m.conexao());
    // COUNT without grouping returns exactly one row, even for an empty FILIAIS, so the field can
    // be read without testing for end of data.
    q.setSQL(QStringLiteral("SELECT COUNT(*) AS EXISTE FROM FILIAIS WHERE ESTADO = 'BA'"));
    q.Open();
    const int existe = q.FieldByName(QStringLiteral("EXISTE")).AsInteger();
    q.Close();
    if (existe <= 0 || !m.FVerificaExiste({}, QStringLiteral("CODIGOS_IPM"), tvTabela)) return;
    struct TCodigoIpm {
      const char* id;
      const char* codigo;
      const char* descricao;
    };
    static const TCodigoIpm kCodigos[] = {{"1", "BAE06", "OPERAÇÕES NÃO DEDUTÍVEIS NAS ENTRADAS"},
                                          {"2", "BAS06", "OPERAÇÕES NÃO DEDUTÍVEIS NAS SAÝDAS"}};
    // Presence is tested by code, not by ID, which makes a repeated run harmless. If BAE06 is
    // already there, only BAS06 is inserted, with ID 2.
    for (const TCodigoIpm& c : kCodigos) {
      if (FExisteLinha(m, QStringLiteral("SELECT 1 FROM CODIGOS_IPM WHERE CODIGOIPM = :CODIGO"),
                       {{"CODIGO", QString::fromLatin1(c.codigo)}}))
        continue;
      // The description is decoded as UTF-8 because it holds accented letters; ID and code are
      // plain ASCII, for which Latin-1 gives the same result.
      PExecutaComTitulo(m,
                        QStringLiteral("INSERT INTO CODIGOS_IPM (ID, UF, CODIGOIPM, DESCRICAOCOMPLETA) VALUES (:ID, 'BA', "
                                       ":CODIGO, :DESCRICAO)"),
                        {{"ID", QString::fromLatin1(c.id)},
                         {"CODIGO", QString::fromLatin1(c.codigo)},
                         {"DESCRICAO", QString::fromUtf8(c.descricao)}},
                        "Erro ao inserir código de IPM: " + QString::fromLatin1(c.id) + ".");
    }
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um problema ao popular a tabela \"CODIGOIPM\"."), " Exceção: " + e.mensagem());
  }
}

void PPasso2212(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { p2212_corpo(m); }, QStringLiteral("Script 22.12"));
}

void PPassoQuantidadeProduzida(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      // The column is checked first, since an update naming a missing column would fail. Only NULL
      // quantities become 1; a stored zero is kept.
      if (m.FVerificaExiste(QStringLiteral("QUANTPRODUZIDA"), QStringLiteral("FICHATECNICAC"), tvCampo))
        m.PExecutaSQL(QStringLiteral("UPDATE FICHATECNICAC SET FICHATECNICAC.QUANTPRODUZIDA = 1 WHERE "
                                     "FICHATECNICAC.QUANTPRODUZIDA IS NULL"),
                      QStringLiteral("Não foi possível atualizar quantidade produzida dos materiais"), false);
    },
    QStringLiteral("Atualiza quantidade produzida dos materiais"));
}

void PPassoFreteDav(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  // The sales documents' triggers stay off while the freight flag is
  // filled and are put back whatever happens.
  m.PInformaProgresso(nome, 0);
  // Errors can be counted without an exception reaching this method, so the count taken here is
  // compared at the end to tell whether the step went through.
  const int errosAntes = m.FQuantidadeErros();
  try {
    m.PAtivaTriggers(QStringLiteral("PEDIDOC"), false);
    try {
      if (m.FVerificaExiste(QStringLiteral("FRETEINCIDEDESCACRESDAV"), QStringLiteral("PEDIDOC"), tvCampo))
        m.PExecutaSQL(QStringLiteral("UPDATE PEDIDOC SET PEDIDOC.FRETEINCIDEDESCACRESDAV = 1  WHERE "
                                     "PEDIDOC.FRETEINCIDEDESCACRESDAV IS NULL"),
                      QStringLiteral(" Não foi possível atualizar a incidência do frete na pré-venda"), false);
    } catch (...) {
      // Catches every exception type, not just EErro, so the triggers come back on in each case.
      // The rethrow then lets the outer handler report an EErro, while other types continue to the
      // caller.
      m.PAtivaTriggers(QStringLiteral("PEDIDOC"), true);
      throw;
    }
    m.PAtivaTriggers(QStringLiteral("PEDIDOC"), true);
    // The step is recorded only if no new error was counted. With 3 errors before and 4 after,
    // PGravaScript is not called.
    if (m.FQuantidadeErros() == errosAntes) m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(nome, " Exceção: " + e.mensagem());
  }
}

void PPassoCodigosIpm(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      // This comes before the block below, which names G_CODIGOS_IPM_ID and can only set it once
      // it exists.
      PIdentidadePasso(m, QStringLiteral("CODIGOS_IPM"), QStringLiteral("ID"), QStringLiteral("G_CODIGOS_IPM_ID"),
                       QStringLiteral("CODIGOS_IPM_BI0"), true);
      // Moves the generator to the highest ID in use, so that generated keys do not collide with
      // rows inserted with explicit IDs. With IDs 1 and 2 stored it is set to 2 and an increment
      // of one gives 3; an empty table gives 0 through COALESCE. SET GENERATOR is not allowed
      // directly inside a block and takes a literal, hence the EXECUTE STATEMENT with the number
      // joined to the text.
      m.PExecutaSQL(QStringLiteral("EXECUTE BLOCK AS\r"
                                   "DECLARE VARIABLE VMAIOR INTEGER;\r"
                                   "BEGIN\r"
                                   "  SELECT COALESCE(MAX(ID), 0) FROM CODIGOS_IPM INTO :VMAIOR;\r"
                                   "  EXECUTE STATEMENT 'SET GENERATOR G_CODIGOS_IPM_ID TO ' || VMAIOR;\r"
                                   "END"),
                    QStringLiteral("Erro ao atualizar o generator G_CODIGOS_IPM_ID"), false);
    },
    QStringLiteral("Script Códigos IPM"));
}

void PPassoParaNfseWs(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      // The unique constraint goes before the rows are written, so it does not apply to the nine
      // changes that follow.
      if (m.FVerificaExiste(QStringLiteral("UNQ_PARANFSEWS"), QStringLiteral("PARANFSEWS"), tvConstraint))
        m.PExcluiConstraint(QStringLiteral("PARANFSEWS"), QStringLiteral("UNQ_PARANFSEWS"));
      // The position gives the operation number, as index 0 is written as 1 and index 8 as 9. The
      // loop bound is a separate literal, so a new entry needs both changed.
      static const char* const kOperacoes[] = {"aa24_gerarnfse",
                                               "aa24_recepcionarloterps",
                                               "aa24_recepcionarloterpssincrono",
                                               "aa24_substituirnfse",
                                               "aa24_cancelarnfse",
                                               "aa24_consultarloterps",
                                               "aa24_consultarnfseporrps",
                                               "aa24_consultarnfseservicoprestado",
                                               "aa24_consultarnfsefaixa"};
      const QString portalP = FUrlHttpsAtualizacao("NFSE.NOVALIMA.P", "/e-nfs_novalima/portal/");
      const QString portalH = FUrlHttpsAtualizacao("NFSE.NOVALIMA.H", "/novalima/portal/");
      // The two portal addresses are the same for all nine operations; only the servlet part
      // varies, for example "aa24_gerarnfse?wsdl" for operation 1.
      for (int i = 0; i < 9; ++i) {
        const QString op = QString::fromLatin1(kOperacoes[i]) + "?wsdl";
        m.PAlterarWebServicePARANFSEWS(5, i + 1, portalP, portalH,
                                       FUrlHttpsAtualizacao("NFSE.NOVALIMA.P", "/e-nfs_novalima/servlet/" + op),
                                       FUrlHttpsAtualizacao("NFSE.NOVALIMA.H", "/novalima/servlet/" + op));
      }
    },
    QStringLiteral("Erro ao atualizar tabela PARANFSEWS"));
}
