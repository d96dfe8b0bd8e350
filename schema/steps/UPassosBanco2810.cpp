#include "schema/steps/UPassosBanco2810.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UCredenciais.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosCTe400.h"
#include "schema/steps/USangriaAbatimento.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QDate>
#include <QStringList>

const QString kPassoBanco2810 = QStringLiteral("ATUALIZANDO BANCO 28.10");
const QString kPassoRemoveFkChistCtb = QStringLiteral("REMOVE FK DA TABELA CHISTCTB");
const QString kPassoReplicaAliqIrrf = QStringLiteral("REPLICA ALIQ IRRF");
const QString kPassoReplicaAliqIrrfCliente = QStringLiteral("REPLICA ALIQ IRRF CAD CLIENTE");
const QString kPassoModelosNfChave = QStringLiteral("ATUALIZAMODELOSNFCHAVE");
const QString kPassoMensagemEpecBloqueado = QStringLiteral("ATUALIZA MENSAGEMNFE EPEC BLOQUEADO");
const QString kPassoMsgWindowsAntigo = QStringLiteral("ATUALIZA PARATLM MENSAGEM WINDOWS 7");
const QString kTriggerFiliaisObsoleto = QStringLiteral("FILIAIS_AIU_ORVALISWEB");

namespace {

const char* const kSqlAjustaSaldoMoviban = R"SQL(CREATE OR ALTER PROCEDURE AJUSTA_SALDO_MOVIBAN (
  CODEMPRESA VARCHAR(2),
  CODBANCO VARCHAR(4),
  CODAGENCIA VARCHAR(5),
  CONTA VARCHAR(15))
AS
DECLARE VARIABLE SALDO DOUBLE PRECISION;
DECLARE VARIABLE VDATAMOV DATE;
DECLARE VARIABLE VNUMORD VARCHAR(12);
DECLARE VARIABLE VVALORMOV DOUBLE PRECISION;
DECLARE VARIABLE VVLRSALDO DOUBLE PRECISION;
DECLARE VARIABLE VCODEMPRESA VARCHAR(2);
DECLARE VARIABLE VCODBANCO VARCHAR(4);
DECLARE VARIABLE VCODAGEN VARCHAR(5);
DECLARE VARIABLE VCONTA VARCHAR(15);
DECLARE VARIABLE VDC VARCHAR(1);
BEGIN
  SALDO = 0;
  FOR SELECT M.DATAMOV, M.NUMORD, M.VALORMOV, M.VLRSALDO, M.CODEMPRESA, M.CODBANCO, M.CODAGEN, M.CONTA, M.DC
        FROM MOVIBAN M
       WHERE M.CODEMPRESA = :CODEMPRESA AND M.CODBANCO = :CODBANCO AND M.CODAGEN = :CODAGENCIA AND M.CONTA = :CONTA
       ORDER BY M.CODEMPRESA, M.CODBANCO, M.CODAGEN, M.CONTA, M.DATAMOV, M.NUMORD
        INTO :VDATAMOV, :VNUMORD, :VVALORMOV, :VVLRSALDO, :VCODEMPRESA, :VCODBANCO, :VCODAGEN, :VCONTA, :VDC
  DO BEGIN
    IF (VDC = 'D') THEN
      SALDO = SALDO - COALESCE(VVALORMOV, 0);
    ELSE
      SALDO = SALDO + COALESCE(VVALORMOV, 0);
    UPDATE MOVIBAN SET VLRSALDO = :SALDO
     WHERE CODEMPRESA = :VCODEMPRESA AND CODBANCO = :VCODBANCO AND CODAGEN = :VCODAGEN AND CONTA = :VCONTA
       AND DATAMOV = :VDATAMOV AND NUMORD = :VNUMORD;
  END
END)SQL";

bool b2810_temColuna(TUtilsAtualizaBD& m, const QString& tabela, const QString& coluna)
{
  return m.FVerificaExiste({}, tabela, tvTabela) && m.FVerificaExiste(coluna, tabela, tvCampo);
}

// The branch key seeded only while no branch has it.
void b2810_paraDivEmpSeNenhuma(TUtilsAtualizaBD& m, const QString& chave, const QString& legenda)
{
  if (FExisteLinha(m, QStringLiteral("SELECT FIRST 1 1 FROM PARADIVEMP WHERE ID_DESCRICAO = :C"),
                   {{QStringLiteral("C"), chave}}))
    return;
  PInsereParaDivEmpFiliais(m, chave, QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"), QStringLiteral("0"), legenda,
                           QStringLiteral("1"));
}

void b2810_paraDivTexto(TUtilsAtualizaBD& m, const char* chave, const QString& valor)
{
  PParaDivSeFaltar(m, QString::fromLatin1(chave), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"), valor);
}

void b2810_paraDivInteiro(TUtilsAtualizaBD& m, const char* chave, const char* valor)
{
  PParaDivSeFaltar(m, QString::fromLatin1(chave), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                   QString::fromLatin1(valor));
}

void b2810_servicosVirtual(TUtilsAtualizaBD& m)
{
  const struct {
    const char* tipo;
    const char* caminho;
  } servicos[] = {
    {"1", "/NFeStatusServico4/NFeStatusServico4.asmx"},   {"2", "/NFeAutorizacao4/NFeAutorizacao4.asmx"},
    {"3", "/NFeRetAutorizacao4/NFeRetAutorizacao4.asmx"}, {"4", "/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
    {"5", "/NFeInutilizacao4/NFeInutilizacao4.asmx"},     {"6", "/NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx"},
    {"8", "/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
  };
  for (const auto& s : servicos)
    m.PAlterarWebServiceVersao(QStringLiteral("VA"), QString::fromLatin1(s.tipo), QStringLiteral("1"),
                               FUrlHttpsAtualizacao(QStringLiteral("NFE.SVAN.P"), QString::fromLatin1(s.caminho)),
                               QStringLiteral("4.00"));
}

void b2810_corpo(TUtilsAtualizaBD& m)
{
  if (m.FScriptPendente(kPassoRemoveFkChistCtb)) PRemoveFKChistCtb(m, kPassoRemoveFkChistCtb, true);
  if (b2810_temColuna(m, QStringLiteral("PARATLM"), QStringLiteral("ALIQIRRFPROD")) &&
      m.FScriptPendente(kPassoReplicaAliqIrrf))
    PReplicaAliqIrrf(m, kPassoReplicaAliqIrrf, true);
  if (b2810_temColuna(m, QStringLiteral("CLIENTE"), QStringLiteral("ALIQIRRFPROD")) &&
      m.FScriptPendente(kPassoReplicaAliqIrrfCliente))
    PReplicaAliqIrrfCliente(m, kPassoReplicaAliqIrrfCliente, true);
  b2810_paraDivEmpSeNenhuma(m, QStringLiteral("PRIORIZARPERFILDEIMPOSTOSIMPLESNACIONAL"),
                            QStringLiteral("NF-e- PRIORIZAR PERFIL DE IMPOSTO PARA OPTANTES PELO SIMPLES NACIONAL"));
  // The default outgoing-mail account: installation settings, bound and
  // never shown.
  b2810_paraDivTexto(m, "EMAILPADRAOENVIO", FEnderecoAtualizacao(QStringLiteral("EMAILPADRAOENVIO")));
  // Its password in the credential code, as the mail sender reads it; a
  // copy an earlier run left in clear is coded too.
  const QString senhaPadrao = FEnderecoAtualizacao(QStringLiteral("EMAILPADRAOENVIO.SENHA"));
  const QString senhaCodificada = senhaPadrao.isEmpty() ? QString() : FCodificaCredencial(senhaPadrao, 0);
  b2810_paraDivTexto(m, "SENHAEMAILPADRAOENVIO", senhaCodificada);
  if (!senhaPadrao.isEmpty())
    PExecutaComTitulo(m,
                      QStringLiteral("UPDATE PARADIV SET CAMPOSTRING = :CODIGO WHERE ID_DESCRICAO = "
                                     "'SENHAEMAILPADRAOENVIO' AND CAMPOSTRING = :CLARO"),
                      {{QStringLiteral("CODIGO"), senhaCodificada}, {QStringLiteral("CLARO"), senhaPadrao}},
                      QStringLiteral("fbAtualizaDados TAB: PARADIV"));
  b2810_paraDivInteiro(m, "TORVALINO_STATUSBACKUP", "-1");
  m.PExecutaSQL(QStringLiteral("UPDATE CADUSUA SET CADUSUA.EXIBE_STATUS_TORVALINO = 1 WHERE CADUSUA.GERENTE = 'S'"),
                QStringLiteral("Erro ao ajustar o campo EXIBE_STATUS_TORVALINO na tabela CADUSUA."), false);
  if (m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                        QStringLiteral("VERSAOMINAPICOMPATIVEL")))
    m.fbAtualizaDados(QStringLiteral("D"), QStringLiteral("PARADIV"), {},
                      QStringLiteral("ID_DESCRICAO = 'VERSAOMINAPICOMPATIVEL'"));
  b2810_paraDivTexto(m, "ZIVHUBAPIDATAANALYTICS_URL",
                     FUrlHttpsAtualizacao(QStringLiteral("APIHUB"), QStringLiteral("/ziv-hub-api-data-analytics")));
  b2810_paraDivTexto(m, "ZIVHUBAPIDATAANALYTICS_TOKEN", FEnderecoAtualizacao(QStringLiteral("ANALYTICS.TOKEN")));
  if (b2810_temColuna(m, QStringLiteral("CLIENTE"), QStringLiteral("PESSOACARTEIRADIGITALORVALISWEB")))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE CLIENTE DROP PESSOACARTEIRADIGITALORVALISWEB"),
                  QStringLiteral("Erro ao ajustar o campo PESSOACARTEIRADIGITORVALISWEB na tabela CLIENTE."), true);
  if (m.FVerificaExiste(kTriggerFiliaisObsoleto, QStringLiteral("FILIAIS"), tvTrigger))
    m.PExecutaSQL("DROP TRIGGER " + kTriggerFiliaisObsoleto, QStringLiteral("Exclui Trigger inválida."), true);
  b2810_servicosVirtual(m);
  if (!m.FVerificaExiste(QStringLiteral("GENLOGSISTEMA"), {}, tvGenerator) &&
      b2810_temColuna(m, QStringLiteral("LOGSISTEMA"), QStringLiteral("ID"))) {
    m.fbAtualizaGenerator(QStringLiteral("GENLOGSISTEMA_ID"));
    m.fbAtualizaTrigger(QStringLiteral("LOGSISTEMA"), QStringLiteral("GENLOGSISTEMA_BI0"), ttBeforeInsert,
                        QStringLiteral("BEGIN IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN New.ID = Gen_Id(GENLOGSISTEMA_ID,1); "
                                       "END"));
  }
  if (!m.FVerificaExiste(QStringLiteral("AJUSTA_SALDO_MOVIBAN"), {}, tvProcedure)) {
    b2810_paraDivInteiro(m, "REPROCESSAMENTOAUTOMATICOBANCOS", "0");
    PParaDivSeFaltar(m, QStringLiteral("DATAULTIMOREPROCESSAMENTOAUTOMATICO"), QStringLiteral("D"),
                     QStringLiteral("CAMPODATE"), QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    PCriaProcedureAjustaSaldoMoviban(m);
  }
  b2810_paraDivInteiro(m, "ACIONATIMERLIMPAMEMORIA", "0");
  b2810_paraDivEmpSeNenhuma(m, QStringLiteral("GERARICMSSTNAOCONTRIBUINTE"),
                            QStringLiteral("NF-e - GERAR ICMS ST PARA NÃO CONTRIBUINTE"));
  const QString danfe = QStringLiteral("/nfeweb/sites/nfce/danfeNFCe");
  m.PAlterarWebServiceNFCe(QStringLiteral("GO"), QStringLiteral("Q"), QStringLiteral("1"),
                           FUrlHttpsAtualizacao(QStringLiteral("NFCEQ.GO.P"), danfe), QStringLiteral("4.00"));
  m.PAlterarWebServiceNFCe(QStringLiteral("GO"), QStringLiteral("Q"), QStringLiteral("2"),
                           FUrlHttpsAtualizacao(QStringLiteral("NFCEQ.GO.H"), danfe), QStringLiteral("4.00"));
  PCriaProcedureAbaterDocurecProporcional(m);
  PAjustaCodigoSangria(m);
  b2810_paraDivTexto(m, "APIPLACAS_URL", FUrlHttpsAtualizacao(QStringLiteral("PLACAS"), QString()));
  if (m.FVerificaExiste({}, QStringLiteral("CONTRANOTAPRODUTOR"), tvTabela))
    m.fbAtualizaCampo(QStringLiteral("CONTRANOTAPRODUTOR"), QStringLiteral("NUMNFPRODUTOR"), QStringLiteral("VARCHAR9"),
                      {}, {});
  if (m.FScriptPendente(kPassoModelosNfChave)) PAtualizaModelosNFChave(m, kPassoModelosNfChave, true);
}

// The column's width in characters (0 when unknown).
int b2810_largura(TUtilsAtualizaBD& m, const QString& tabela, const QString& coluna)
{
  return FLinhasDoPasso(m,
                        "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                        "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = '" +
                          tabela + "' AND R.RDB$FIELD_NAME = '" + coluna + "'",
                        '|')
    .value(0)
    .toInt();
}

void b2810_insereModeloNF(TUtilsAtualizaBD& m, const QString& codigo, const QString& descricao, int largura)
{
  // The description is cut to what the column holds (at most 60).
  const int n = largura > 0 ? qMin(largura, 60) : 60;
  PExecutaComTitulo(m, QStringLiteral("INSERT INTO MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) VALUES (:M, :D, 1)"),
                    {{QStringLiteral("M"), codigo}, {QStringLiteral("D"), descricao.left(n)}},
                    QStringLiteral("Erro ao incluir o registro na tabela MODELOS NF."));
}

} // namespace

const QString& FSqlAjustaSaldoMoviban()
{
  static const QString sql = QString::fromUtf8(kSqlAjustaSaldoMoviban);
  return sql;
}

void PCriaProcedureAjustaSaldoMoviban(TUtilsAtualizaBD& m)
{
  m.PExecutaSQL(FSqlAjustaSaldoMoviban(), QStringLiteral("Falha ao criar/atualizar Procedure AJUSTA_SALDO_MOVIBAN."),
                false);
}

void PRemoveFKChistCtb(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  const QString tabela = QStringLiteral("CHISTCTB");
  if (!m.FVerificaExiste({}, tabela, tvTabela)) {
    m.PGravaScript(nome, grava);
    return;
  }
  m.PAtivaTriggers(tabela, false);
  QString falha;
  try {
    const QStringList chaves = FLinhasDoPasso(m,
                                              QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                                                             "WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND "
                                                             "RDB$RELATION_NAME = 'CHISTCTB'"),
                                              '|');
    for (const QString& c : chaves) m.PExcluiConstraint(tabela, c);
  } catch (const EErro& e) {
    falha = e.mensagem();
  }
  m.PAtivaTriggers(tabela, true);
  // A failure keeps the sub-step pending, so it is tried again.
  if (!falha.isNull()) {
    m.PReportaErro(QStringLiteral("Remove FK da tabela CHISTCTB"), "Exceção: " + falha);
    return;
  }
  m.PGravaScript(nome, grava);
}

namespace {

// The product IRRF rate copied from the general one where only that is set.
void b2810_replicaAliqIrrf(TUtilsAtualizaBD& m, const QString& nome, bool grava, const QString& tabela,
                           const QString& titulo)
{
  PExecutaPassoComDetalhe(m, nome, grava, titulo, QStringLiteral("Exceção: "), [&m, &tabela] {
    PExecutaNaTransacao(m, "UPDATE " + tabela + " SET " + tabela + ".ALIQIRRFPROD = " + tabela + ".ALIQIRRF WHERE " +
                             tabela + ".ALIQIRRF > 0 AND " + tabela + ".ALIQIRRFPROD = 0");
  });
}

} // namespace

void PReplicaAliqIrrf(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  b2810_replicaAliqIrrf(m, nome, grava, QStringLiteral("PARATLM"), QStringLiteral("Erro ao atualizar informacao de IRRF"));
}

void PReplicaAliqIrrfCliente(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  b2810_replicaAliqIrrf(m, nome, grava, QStringLiteral("CLIENTE"),
                        QStringLiteral("Erro ao atualização de IRRF do Cad. Cliente"));
}

void PAtualizaModelosNFChave(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PExecutaPassoComDetalhe(
    m, nome, grava, QStringLiteral("Erro ao realizar as atualizações na tabela MODELOSNF."), QStringLiteral("Exceção: "),
    [&m] {
      if (!m.FVerificaExiste(QStringLiteral("POSSUICHAVE"), QStringLiteral("MODELOSNF"), tvCampo)) return;
      PExecutaNaTransacao(m, QStringLiteral("UPDATE MODELOSNF SET MODELOSNF.possuichave = 1 WHERE MODELOSNF.modelo IN "
                                            "('22','24','55','57','59','62','63','65','66','67')"));
      const int largura = b2810_largura(m, QStringLiteral("MODELOSNF"), QStringLiteral("DESCRICAO"));
      const struct {
        const char* codigo;
        const char* descricao;
      } modelos[] = {
        {"24", "Autorização de Carregamento e Transporte"},
        {"55", "Nota Fiscal Eletrônica - NF-e"},
        {"57", "Conhecimento de Transporte Eletrônico – CT-e"},
        {"59", "Cupom Fiscal Eletrônico - CF-e-SAT"},
        {"62", "Nota Fiscal Fatura de Serviços de Comunicação Eletrônica"},
        {"63", "Bilhete de Passagem Eletrônico (BP-e)"},
        {"65", "Nota Fiscal Eletrônica ao Consumidor Final - NFC-e"},
        {"66", "Nota Fiscal de Energia Elétrica Eletrônica - NF3e"},
        {"67", "Conhecimento de Transporte Eletrônico Para Outros Serviços"},
      };
      for (const auto& mo : modelos) {
        const QString codigo = QString::fromLatin1(mo.codigo);
        if (m.FVerificaExiste(QStringLiteral("MODELO"), QStringLiteral("MODELOSNF"), tvValor, codigo)) continue;
        b2810_insereModeloNF(m, codigo, QString::fromUtf8(mo.descricao), largura);
      }
    });
}

void PAtualizaBanco2810(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { b2810_corpo(m); }, QStringLiteral("Script 28.10"));
}

void PAtualizaMensagemEpecBloqueado(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(QStringLiteral("Atualizando Mensagens NFe"), 0);
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Script Atualizar Mensagens NFe"), QStringLiteral(" Exceção: "),
                          [&m] {
                            PAtualizaMensagemNFe(
                              m, QStringLiteral("142"), QStringLiteral("SEFAZ"),
                              QStringLiteral("Ambiente de Contingência EPEC bloqueado para o Emitente."),
                              QStringLiteral("Seu ambiente de contingência EPEC está bloqueado por pendências na "
                                             "SEFAZ.\rRegularize imediatamente com a sua contabilidade para retomar as "
                                             "emissões em contingência EPEC."));
                          });
}

void PAtualizaMsgWindowsAntigo(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PExecutaPassoComDetalhe(m, nome, grava,
                          QStringLiteral("Atualiza campo EXIBIRMSGPARAWINDOWSANTIGO da tabela PARATLMe"),
                          QStringLiteral("Exceção: "), [&m] {
                            if (b2810_temColuna(m, QStringLiteral("PARATLM"),
                                                QStringLiteral("EXIBIRMSGPARAWINDOWSANTIGO")))
                              m.PExecutaSQL(QStringLiteral("UPDATE PARATLM SET EXIBIRMSGPARAWINDOWSANTIGO = 0"),
                                            QStringLiteral("Não foi possível atualizar o campo "
                                                           "EXIBIRMSGPARAWINDOWSANTIGO da tabela PARATLM"),
                                            true);
                          });
}
