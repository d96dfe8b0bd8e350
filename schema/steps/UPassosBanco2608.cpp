/*
 * Runs the 26.08 step, a long ordered body of small database changes, most of them guarded by a
 * test for the key, table, procedure or row they concern. Some parts depend on their place: the
 * SPED state list is copied to the branches before its old key is deleted, and per-branch keys are
 * inserted before the update that switches some of them on. Errors act at two levels: a failure in
 * the movement-type procedure is reported and the body continues, while any other EErro leaves the
 * body and is reported by PAtualizaBanco2608. The procedure's text is derived by replacing
 * passages of an earlier one, so that earlier text is part of what this step relies on.
 */
#include "schema/steps/UPassosBanco2608.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosNovosBanco22.h"
#include "schema/steps/UProcGravaMvIntegGeral.h"
#include "schema/steps/USementesPassosNovos.h"
#include "schema/steps/UVersaoLeiauteSped.h"
#include <QDate>

const QString kPassoBanco2608 = QStringLiteral("ATUALIZANDO BANCO 26.08");
const QString kEmpresaWebServiceRps = QStringLiteral("TERRAVENTIS");

namespace {

bool b2608_temChave(TUtilsAtualizaBD& m, const char* tabela, const char* chave)
{
  // The table name is pasted into the SQL and must be a constant from the code; the key travels as
  // a parameter. For PARADIVEMP one branch with the key is enough for true.
  return FExisteLinha(m, QStringLiteral("SELECT 1 FROM %1 WHERE ID_DESCRICAO = :CHAVE").arg(QLatin1String(tabela)),
                      {{QStringLiteral("CHAVE"), QString::fromLatin1(chave)}});
}

// The caption of a per-branch key, for every branch, when some branch has it.
void b2608_legenda(TUtilsAtualizaBD& m, const char* chave, const QString& legenda)
{
  if (!b2608_temChave(m, "PARADIVEMP", chave)) return;
  PExecutaComTitulo(m,
                    QStringLiteral("UPDATE PARADIVEMP SET LEGENDA = :LEGENDA, UTILIZA_PAINEL_REGRAS = '1' WHERE "
                                   "ID_DESCRICAO = :CHAVE"),
                    {{QStringLiteral("LEGENDA"), legenda}, {QStringLiteral("CHAVE"), QString::fromLatin1(chave)}},
                    QStringLiteral("fbAtualizaDados TAB: PARADIVEMP"));
}

// A step of the purchase-order triggers runs again later in this run.
void b2608_repeteScript(TUtilsAtualizaBD& m, const QString& script)
{
  // Only a script already recorded has its record removed, which makes it pending again; one still
  // pending needs nothing.
  if (!m.FScriptPendente(script)) m.PExcluiScript(script, "Erro ao apagar o SCRIPT " + script + ".");
}

void b2608_procFilaOffline(TUtilsAtualizaBD& m)
{
  if (m.FVerificaExiste(QStringLiteral("PGRAVA_MVINTEGGERAL"), {}, tvProcedure)) PAtualizaProcGravaMvIntegGeral(m);
}

void b2608_servicosWeb(TUtilsAtualizaBD& m)
{
  // NFC-e consultation portal of MG, production and homologation.
  m.PAlterarWebServiceNFCe("MG", "C", "1", FUrlHttpsAtualizacao("NFCEC.MG.P", "/portalnfce"), "4.00");
  m.PAlterarWebServiceNFCe("MG", "C", "2", FUrlHttpsAtualizacao("NFCEC.MG.H", "/portalnfce"), "4.00");
}

void b2608_servicosNacionais(TUtilsAtualizaBD& m)
{
  m.AlterarWebServiceCTe("31", "2", "10", FUrlHttpsAtualizacao("CTEQR.MG.H", "/portalcte/sistema/qrcode.xhtml"),
                         "3.00");
  // One address serves two service rows, which differ in service code and layout version: 8 with
  // 4.00 and D with 1.01.
  const QString distribuicao = FUrlHttpsAtualizacao("NFE.AN.H", "/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx");
  m.PAlterarWebServiceVersao("AN", "8", "2", distribuicao, "4.00");
  m.PAlterarWebServiceVersao("AN", "D", "2", distribuicao, "1.01");
  m.PAlterarWebServiceVersao("SN", "8", "2", FUrlHttpsAtualizacao("NFE.SN.H", "/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"),
                             "4.00");
}

void b2608_nfse(TUtilsAtualizaBD& m)
{
  // Each id forms its own settings keys: id 7 reads NFSE.7.PORTAL, NFSE.7.P and NFSE.7.H. A
  // further id therefore needs those three entries as well.
  for (const char* id : {"7", "8"}) {
    const QString n = QString::fromLatin1(id);
    m.PAlterarWebServiceNFSE(n, FUrlHttpsAtualizacao("NFSE." + n + ".PORTAL", "/"),
                             FUrlHttpsAtualizacao("NFSE." + n + ".P", "/ServiceGinfesImpl?wsdl"),
                             FUrlHttpsAtualizacao("NFSE." + n + ".H", "/ServiceGinfesImpl?wsdl"));
  }
}

void b2608_fabricanteFarben(TUtilsAtualizaBD& m)
{
  // The table test comes first, since the query would fail on a database without FABRICANTETINTAS.
  // The row test keeps a second run from inserting the manufacturer twice.
  if (!m.FVerificaExiste({}, QStringLiteral("FABRICANTETINTAS"), tvTabela) ||
      FExisteLinha(m, QStringLiteral("SELECT 1 FROM FABRICANTETINTAS WHERE FABRICANTE = 'FARBEN'"), {}))
    return;
  m.PExecutaSQL(QStringLiteral(" INSERT INTO FABRICANTETINTAS (FABRICANTE, UTILIZA)  VALUES ('FARBEN', 0)"),
                QStringLiteral("Erro ao inserir Fabricante de Tintas: FARBEN"), false);
}

// The movement-type names of this release; a failure is reported and the
// step goes on.
void b2608_criaPTipoMov(TUtilsAtualizaBD& m)
{
  try {
    // The text is built inside the try, so a passage missing from the earlier procedure is
    // reported here just like an error from the database.
    m.PExecutaSQL(FTextoPTipoMov2608(), QStringLiteral("Erro ao criar a Procedure PTIPO_MOV"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PCriarPTIPO_MOV"), "Erro ao atualizar a procedure PTIPO_MOV: " + e.mensagem());
  }
}

void b2608_corpo(TUtilsAtualizaBD& m)
{
  // The cast gives null for an engine of another type. The company name is then empty, matches
  // nothing below, and UTILIZAWEBSERVICERPS is written as 0.
  const auto* motorNovo = dynamic_cast<const TAtualizacaoBaseDados*>(&m);
  const QString empresa = motorNovo ? motorNovo->nomeEmpresa() : QString();

  PCriaIdentidadeTabela(m, QStringLiteral("CADMARCA"), QStringLiteral("G_MARCA"), QStringLiteral("CADMARCA_BI0"));
  PInsereParaDivEmpFiliais(m, "GERAIPIVARIOSPEDIDOS", "I", "CAMPOINTEGER", "0", {}, "0");
  b2608_legenda(m, "ENVIARSEMGTIN",
                QStringLiteral("NF-e/NFC-e - GERAR A TAG EAN DA NF-e/NFC-e (Orvalis NFCe) COM O TERMO SEM GTIN"));
  b2608_legenda(m, "ENVIARSEMGTINCOMPLEMENTO",
                QStringLiteral("NF-e DE COMPLEMENTO - GERAR A TAG EAN DA NF-e COM O TERMO SEM GTIN"));
  PParaDivSeFaltar(m, "COMISSAOTROCADOCORIGIMPORTADO", "I", "CAMPOINTEGER", "0");
  if (!b2608_temChave(m, "PARADIV", "IMPRIME_POS_CONVENIO"))
    m.PExecutaSQL(QStringLiteral("INSERT INTO PARADIV  (ID_DESCRICAO, TIPO, CAMPOINTEGER) \r\n"
                                 "VALUES ('IMPRIME_POS_CONVENIO','I', 0)"),
                  QStringLiteral("Erro ao atualizar a tabela PARADIV"), false);
  PCriaIdentidadeTabela(m, QStringLiteral("LOCAL_ENTREGA"), QStringLiteral("GEN_LOCAL_ENTREGA_ID"),
                        QStringLiteral("LOCAL_ENTREGA_BI0"));
  b2608_repeteScript(m, QStringLiteral("ATUALIZANDO TRIGGER ATUALOCITENS_A"));
  b2608_repeteScript(m, QStringLiteral("ATUALIZANDO TRIGGER ATUALOCITENS_E"));
  m.fbAtualizaGenerator(QStringLiteral("GEN_TRADUCAOEXCECOES_ID"), 22);
  b2608_servicosWeb(m);
  // The comparison is exact, including case and blanks, so the registered name has to be spelled
  // just like the constant to give 1.
  m.PAtualizaParaDiv("UTILIZAWEBSERVICERPS", "I", empresa == kEmpresaWebServiceRps ? "1" : "0", false);
  for (const char* chave : {"URLWEBSERVICERPS", "USUARIOWEBSERVICERPS", "SENHAWEBSERVICERPS"})
    m.PAtualizaParaDiv(QString::fromLatin1(chave), "S", {}, false);
  PInsereLeiauteSped(m, 0, 17, QDate(2023, 1, 1), QDate(2999, 1, 1), false,
                     QStringLiteral("Erro ao inserir VERSAO_LEIAUTE_SPED 17"));
  m.PAtualizaParaDiv("PIX_URL", "S", FUrlHttpsAtualizacao("PIX.HOST", "/pix"), false);
  PInsereParaDivEmpFiliais(m, "TOKEN_PENSEBANK", "B", "CAMPOBLOB", {}, {}, "0");
  b2608_procFilaOffline(m);
  // The key is spread to the branches only where at least one branch already has it; a database
  // that does not know it stays without it.
  if (b2608_temChave(m, "PARADIVEMP", "REPROCESSAPEDIDOSAOFECHARSISTEMA"))
    PInsereParaDivEmpFiliais(m, "REPROCESSAPEDIDOSAOFECHARSISTEMA", "I", "CAMPOINTEGER", "0", {}, "0");
  // The migration reads the list, so the delete must come after it. If the migration raises, the
  // delete is not reached and the list is still there for another attempt. Once the key is gone
  // this block is skipped, so later runs leave the branches' own values alone.
  if (b2608_temChave(m, "PARADIV", "UF_EMITEREGISTROSPED1601")) {
    PMigraEmiteRegistroSped1601(m);
    m.PExecutaSQL(QStringLiteral("DELETE FROM PARADIV WHERE PARADIV.ID_DESCRICAO = 'UF_EMITEREGISTROSPED1601'"),
                  QStringLiteral("Erro ao apagar UF_EMITEREGISTROSPED1601 na PARADIV."), false);
  }
  if (m.FVerificaExiste(QStringLiteral("CHAVE1"), QStringLiteral("MVINTEGGERAL"), tvCampo))
    m.fbAtualizaCampo(QStringLiteral("MVINTEGGERAL"), QStringLiteral("CHAVE1"), QStringLiteral("VARCHAR50"),
                      QStringLiteral("N"), {});
  // The procedure is installed a second time, now that the type of MVINTEGGERAL.CHAVE1 has been
  // set.
  b2608_procFilaOffline(m);
  m.ReCalculaIndice(QStringLiteral("DOCUREC"));
  b2608_servicosNacionais(m);
  if (b2608_temChave(m, "PARADIV", "UTILIZAPAINELDENOTASDEENTRADA"))
    m.PExecutaSQL(QStringLiteral("DELETE FROM PARADIV WHERE id_descricao = 'UTILIZAPAINELDENOTASDEENTRADA'"),
                  QStringLiteral("Erro ao atualizar os dados da tabela PARADIV, removendo o conteúdo "
                                 "'UTILIZAPAINELDENOTASDEENTRADA' do campo id_descricao."),
                  false);
  PCriaIdentidadeTabela(m, QStringLiteral("NFE_DISTRIBUICAO_DFE"), QStringLiteral("G_NFE_DISTRIBUICAO_DFE_ID"),
                        QStringLiteral("NFE_DISTRIBUICAO_DFE_BI0"));
  PCriaIdentidadeTabela(m, QStringLiteral("NFE_CONSUMO_WS_DFE"), QStringLiteral("G_NFE_CONSUMO_WS_DFE_ID"),
                        QStringLiteral("NFE_CONSUMO_WS_DFE_BI0"));
  b2608_nfse(m);
  b2608_criaPTipoMov(m);
  PInsereTipoMovimentacao(m, "56", QString::fromUtf8("Saída da NFC-e"), QString::fromUtf8("Saída NFC-e"));
  PInsereTipoMovimentacao(m, "66", QString::fromUtf8("Saída de Pedidos (Lançamento de Saída de Pedidos)"),
                          QString::fromUtf8("Lanç. Saída Pedidos"));
  b2608_fabricanteFarben(m);
  PInsereParaDivEmpFiliais(m, "ENVIARSEMCBENEFCOMPLEMENTO", "I", "CAMPOINTEGER", "0",
                           QStringLiteral("NF-e DE COMPLEMENTO - GERAR A TAG CBENEF DA NF-e COM O TERMO SEM CBENEF"),
                           "1");
  PInsereParaDivEmpFiliais(m, "EMITE_NF_PAGTO_ELETRONICO", "I", "CAMPOINTEGER", "0",
                           QString::fromUtf8("NF-e/NFC-e - EMITIR NOTA FISCAL PARA MEIO DE PAGAMENTO ELETRÔNICO"), "0");
  // The insert above gives branches without the key the value 0, and this update then turns it to
  // 1 for branches in RS. Run the other way round, a branch without the key would find no row to
  // update and end up with 0.
  m.PExecutaSQL(QStringLiteral("UPDATE PARADIVEMP SET PARADIVEMP.CAMPOINTEGER = 1 WHERE PARADIVEMP.ID_DESCRICAO = "
                               "'EMITE_NF_PAGTO_ELETRONICO' AND PARADIVEMP.ID_CODEMPRESA IN (SELECT FILIAIS.CODEMPRESA "
                               "FROM FILIAIS WHERE FILIAIS.ESTADO = 'RS')"),
                QString::fromUtf8("Atualização do parâmetro EMITE_NF_PAGTO_ELETRONICO para o estado do RS"), false);
}

} // namespace

QString FTextoPTipoMov2608()
{
  // The starting text is that of 22.12, so a change to that procedure's wording also reaches this
  // one.
  QString texto = FTextoProcedureFichaEstoque(QStringLiteral("PTIPO_MOV_2212"));
  const struct {
    const char* de;
    const char* para;
  } trocas[] = {
    {"'Saída ECF'", "'Saída NFC-e'"},
    {"'Venda Acum. ECF'", "'Venda Acum. NFC-e'"},
    {"THEN MRETORNO = 'Saída OS';\n",
     "THEN MRETORNO = 'Saída OS';\n  ELSE IF (PTIPOMOV = '66') THEN MRETORNO = 'Lanç. Saída Pedidos';\n"},
  };
  for (const auto& t : trocas) {
    const QString de = QString::fromUtf8(t.de);
    // A replacement that found nothing would install the old names without notice, so a missing
    // passage stops the build. The check runs on the text as already changed by the earlier pairs,
    // which makes their order count.
    if (!texto.contains(de)) throw EErro("Texto de PTIPO_MOV inesperado: falta " + de);
    // Every occurrence is replaced, and inserted text is not searched again. That lets the third
    // pair keep its own search passage and add the branch for 66 behind it.
    texto.replace(de, QString::fromUtf8(t.para));
  }
  return texto;
}

void PMigraEmiteRegistroSped1601(TUtilsAtualizaBD& m)
{
  // Without the key, or with an empty value, the list is an empty string and every branch with a
  // state gets 0.
  const QString lista =
    FLinhasDoPasso(m, QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UF_EMITEREGISTROSPED1601'"),
                   '|')
      .value(0);
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, ESTADO FROM FILIAIS ORDER BY CODEMPRESA"));
  q.Open();
  // The branches are gathered first and the query closed, so no cursor is open on FILIAIS while
  // the loop below writes the keys.
  QList<std::pair<QString, QString>> filiais;
  while (!q.Eof()) {
    filiais.append({q.Fields(0).AsString(), q.Fields(1).AsString().trimmed()});
    q.Next();
  }
  q.Close();
  for (const auto& [filial, estado] : filiais) {
    // A branch without a state is in no list.
    const bool emite = !estado.isEmpty() && lista.contains(estado);
    PInsereParaDivEmpFiliais(m, "EMITEREGISTROSPED1601", "I", "CAMPOINTEGER", emite ? "1" : "0",
                             QStringLiteral("GERAR REGISTRO 1601 SPED FISCAL"), "1", filial);
  }
}

void PAtualizaBanco2608(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // A failure is reported and ends the body; the step stays unrecorded.
  m.PExecutaPasso(nome, grava, [&m] {
    // The catch sits inside the body passed to the engine, so an EErro is reported under the
    // script's title and does not travel on to PExecutaPasso.
    try {
      b2608_corpo(m);
    } catch (const EErro& e) {
      m.PReportaErro(QStringLiteral("Script 26.08"), " Exceção: " + e.mensagem());
    }
  });
}
