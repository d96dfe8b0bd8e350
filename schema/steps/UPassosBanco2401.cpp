/*
 * Applies the 24.01 update: triggers and identities, indexes, parameters, NFC-e addresses, the
 * CADPLUFP key and the reference rows for CST and HTTP codes. PAtualizaBanco2401 passes
 * b2401_corpo to PExecutaPasso, and the body works down a fixed list, with the small b2401 helpers
 * checking for a table, column or row where the change depends on one. The database behind m is
 * the shared state, while hosts and the cloud account come from the settings through
 * FEnderecoAtualizacao. A refused address throws EErro out of the body, so the changes listed
 * after it are not reached.
 */
#include "schema/steps/UPassosBanco2401.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosNovosBanco22.h"
#include "schema/steps/UProcGravaMvIntegGeral.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QDate>

const QString kPassoBanco2401 = QStringLiteral("ATUALIZANDO BANCO 24.01");

namespace {

// ---- Purchase-order items ----

const char* const kB2401GatilhoOcItens =
  "CREATE OR ALTER TRIGGER OCITENS_AU0 FOR OCITENS\r"
  "ACTIVE AFTER UPDATE POSITION 0\r"
  "AS\r"
  "DECLARE VARIABLE VCOMPRADA NUMERIC(18,4);\r"
  "DECLARE VARIABLE VABERTAANTES NUMERIC(18,4);\r"
  "DECLARE VARIABLE VABERTAAGORA NUMERIC(18,4);\r"
  "BEGIN\r"
  "  VABERTAANTES = COALESCE(OLD.QUANTIDADE, 0) - COALESCE(OLD.QUANTENTREGUE, 0);\r"
  "  IF (VABERTAANTES < 0) THEN VABERTAANTES = 0;\r"
  "  VABERTAAGORA = COALESCE(NEW.QUANTIDADE, 0) - COALESCE(NEW.QUANTENTREGUE, 0);\r"
  "  IF (VABERTAAGORA < 0) THEN VABERTAAGORA = 0;\r"
  "  VCOMPRADA = NULL;\r"
  "  SELECT FIRST 1 QUANTIDADECOMPRADA FROM COMPPROD\r"
  "   WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODITEM AND CODGRADE = OLD.CODGRADE\r"
  "    INTO :VCOMPRADA;\r"
  "  IF (COALESCE(VCOMPRADA, 0) > 0) THEN\r"
  "  BEGIN\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = QUANTIDADECOMPRADA - :VABERTAANTES\r"
  "     WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODITEM AND CODGRADE = OLD.CODGRADE;\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = COALESCE(QUANTIDADECOMPRADA, 0) + :VABERTAAGORA\r"
  "     WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODITEM AND CODGRADE = NEW.CODGRADE;\r"
  "  END\r"
  "  ELSE\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = :VABERTAAGORA\r"
  "     WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODITEM AND CODGRADE = NEW.CODGRADE;\r"
  "END";

// ---- Helpers of the step ----

bool b2401_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  // For a table the name goes in the second argument and the first stays empty; generators and
  // procedures are asked for the other way round, with the name first. The conversion from Latin-1
  // is right for plain ASCII names such as those used here.
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

// The identity of a table the database has (the generator starting at the
// highest ID already there); `sempre` numbers every insert.
void b2401_identidade(TUtilsAtualizaBD& m, const char* tabela, const char* trigger, const char* generator,
                      bool sempre = false)
{
  // Leaving early lets the body list tables that a given database may not have.
  if (!b2401_tabela(m, tabela)) return;
  // The last argument is the opposite of sempre. CONTRATORECORRENCIA is the one call that sets
  // sempre, so it passes false here and the other tables pass true.
  PIdentidadePasso(m, QString::fromLatin1(tabela), QStringLiteral("ID"), QString::fromLatin1(generator),
                   QString::fromLatin1(trigger), !sempre);
}

// An index made when the table has none of that name (nothing for a table
// the database does not have).
void b2401_indice(TUtilsAtualizaBD& m, const char* nome, const char* tabela, const char* campos)
{
  const QString t = QString::fromLatin1(tabela), n = QString::fromLatin1(nome);
  // The index is looked up by name and its columns are not compared. Changing the column list of a
  // call in the body therefore has no effect on a database that already has that index; a new list
  // needs a new name.
  if (!m.FVerificaExiste({}, t, tvTabela) || m.FVerificaExiste(n, t, tvIndice)) return;
  m.fbAtualizaEstruturaIndex(n, t, QString::fromLatin1(campos), false, false);
}

// A checkout key inserted when missing.
void b2401_paramCheckout(TUtilsAtualizaBD& m, const QString& chave, const QString& valor)
{
  // The table test comes first and the || stops there when it fails, so the query on PARAMCHECKOUT
  // is not sent to a database without that table. A key already present keeps its value.
  if (!b2401_tabela(m, "PARAMCHECKOUT") ||
      FExisteLinha(m, QStringLiteral("SELECT 1 FROM PARAMCHECKOUT WHERE ID_DESCRICAO = :CHAVE"), {{"CHAVE", chave}}))
    return;
  // The value travels as text and Firebird converts it for CAMPOINTEGER, so valor has to be a
  // whole number in text form, such as "1".
  PExecutaComTitulo(m,
                    QStringLiteral("INSERT INTO PARAMCHECKOUT (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES (:CHAVE, 'I', "
                                   ":VALOR)"),
                    {{"CHAVE", chave}, {"VALOR", valor}}, QStringLiteral("fbAtualizaDados TAB: PARAMCHECKOUT"));
}

void b2401_paradivEmp(TUtilsAtualizaBD& m, const char* chave, const char* tipo, const char* coluna, const char* valor)
{
  PInsereParaDivEmpFiliais(m, QString::fromLatin1(chave), QString::fromLatin1(tipo), QString::fromLatin1(coluna),
                           QString::fromLatin1(valor), {}, QStringLiteral("0"));
}

// An NFC-e consultation address of the settings: the host of the key and the
// path, with "http://" or with no scheme at all.
QString b2401_enderecoNfce(const char* chave, const char* caminho, bool comHttp)
{
  QString host = FEnderecoAtualizacao(QString::fromLatin1(chave)).trimmed();
  const qsizetype esquema = host.indexOf(QStringLiteral("://"));
  if (esquema >= 0) host = host.mid(esquema + 3);
  const QString url = (comHttp ? QStringLiteral("http://") : QString()) + host + QString::fromLatin1(caminho);
  if (!FLinkWebValido(QStringLiteral("http://") + host + QString::fromLatin1(caminho)))
    throw EErro("Endereço recusado para a atualização: " + url);
  return url;
}

void b2401_nfce(TUtilsAtualizaBD& m, const char* uf, const char* tipo, const char* ambiente, const QString& url)
{
  // All addresses of this step are registered under 4.00. In the body's calls ambiente 1 goes with
  // the settings key ending in P and 2 with the one ending in H, and the paths of type Q end in a
  // question mark while those of type C do not.
  m.PAlterarWebServiceNFCe(QString::fromLatin1(uf), QString::fromLatin1(tipo), QString::fromLatin1(ambiente), url,
                           QStringLiteral("4.00"));
}

// The queue's first key column is never narrowed: it only grows to 40
// characters when it holds fewer (the queue keeps keys of up to 50).
void b2401_chaveFilaOffline(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("CHAVE0"), QStringLiteral("MVINTEGGERAL"), tvCampo)) return;
  // The length is kept with the column's domain in RDB$FIELDS, which is why the relation's field
  // is joined to it. RDB$CHARACTER_LENGTH counts characters and not bytes, so the comparison with
  // 40 holds in a multi-byte character set as well.
  const int tamanho = FLinhasDoPasso(m,
                                     QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN "
                                                    "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                                                    "RF.RDB$RELATION_NAME = 'MVINTEGGERAL' AND RF.RDB$FIELD_NAME = "
                                                    "'CHAVE0'"),
                                     '|')
                        .value(0)
                        .toInt();
  // A length of 30 is widened to 40, while 40 or 50 is left as it is. If the query gives no row or
  // no number, value(0) and toInt lead to 0, and the column is treated as too short.
  if (tamanho < 40) m.fbAtualizaCampo(QStringLiteral("MVINTEGGERAL"), QStringLiteral("CHAVE0"), QStringLiteral("VARCHAR40"), {}, {});
}

// The cloud-storage account (from the installation's settings; the
// password is never shown nor logged) and the recurrence columns of PARAREC.
void b2401_nuvem(TUtilsAtualizaBD& m)
{
  // The plan table decides for the whole function: without CADPLUC neither the parameters nor the
  // PARAREC columns are touched.
  if (!b2401_tabela(m, "CADPLUC")) return;
  const auto texto = [&m](const char* chave, const QString& valor) {
    PParaDivSeFaltar(m, QString::fromLatin1(chave), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"), valor);
  };
  const auto inteiro = [&m](const char* chave) {
    PParaDivSeFaltar(m, QString::fromLatin1(chave), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                     QStringLiteral("0"));
  };
  const QString url = FEnderecoAtualizacao(QStringLiteral("ZIVCLOUD.URL"));
  // Tested before the first key is written, so a refused address leaves no half-filled account.
  // The message does not repeat the configured value. The exception leaves the body as well, and
  // the changes after b2401_nuvem are then not made.
  if (!FLinkWebValido(url)) throw EErro(QStringLiteral("Endereço do armazenamento em nuvem recusado (somente http ou https)."));
  texto("URLZIVCLOUD", url);
  texto("USUARIOZIVCLOUD", FEnderecoAtualizacao(QStringLiteral("ZIVCLOUD.USUARIO")));
  texto("SENHAZIVCLOUD", FEnderecoAtualizacao(QStringLiteral("ZIVCLOUD.SENHA")));
  // The proxy keys start out as 0 or without text; no proxy value is taken from the settings.
  inteiro("USAPROXYZIVCLOUD");
  texto("ENDPROXYZIVCLOUD", {});
  inteiro("PORTAPROXYZIVCLOUD");
  inteiro("AUTPROXYZIVCLOUD");
  texto("USUARIOPROXYZIVCLOUD", {});
  texto("SENHAPROXYZIVCLOUD", {});
  m.fbAtualizaCampo(QStringLiteral("PARAREC"), QStringLiteral("CODSTATUSCLIENTES"), QStringLiteral("VARCHAR100"), {}, {});
  m.fbAtualizaCampo(QStringLiteral("PARAREC"), QStringLiteral("CARTEIRASCONTRATO"), QStringLiteral("VARCHAR100"), {}, {});
}

// The recurrence columns of the plans' payment terms and their key.
void b2401_planos(TUtilsAtualizaBD& m)
{
  // Handled before the CADPLUFP test, so PARAVDA gets its column even in a database without
  // CADPLUFP.
  if (b2401_tabela(m, "PARAVDA") &&
      !m.FVerificaExiste(QStringLiteral("CODCARTRECORRENCIA"), QStringLiteral("PARAVDA"), tvCampo))
    m.fbAtualizaCampo(QStringLiteral("PARAVDA"), QStringLiteral("CODCARTRECORRENCIA"), QStringLiteral("VARCHAR3"), {}, {});
  if (!b2401_tabela(m, "CADPLUFP")) return;
  m.fbAtualizaCampo(QStringLiteral("CADPLUFP"), QStringLiteral("RECORRENCIA"), QStringLiteral("NUMERICO"), {},
                    QStringLiteral("0"));
  // TIPOPAGAMENTO has to be NOT NULL before the key is rebuilt, since Firebird does not accept a
  // nullable column in a primary key. The column and its default therefore come before the
  // constraint commands.
  m.fbAtualizaCampo(QStringLiteral("CADPLUFP"), QStringLiteral("TIPOPAGAMENTO"), QStringLiteral("INTEIRO"),
                    QStringLiteral("NOT NULL"), QStringLiteral("0"));
  PGarantePadrao(m, QStringLiteral("CADPLUFP"), QStringLiteral("TIPOPAGAMENTO"), QStringLiteral("0"));
  // The key is rebuilt under its own name with the payment type, whatever
  // the old one was called, and left alone once it is so.
  const QString atual = FLinhasDoPasso(m,
                                       QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                                      "WHERE RDB$RELATION_NAME = 'CADPLUFP' AND RDB$CONSTRAINT_TYPE = "
                                                      "'PRIMARY KEY'"),
                                       '|')
                          .value(0);
  // Both the name and the column list must match, and the list is compared in order. A key called
  // PK_CADPLUFP on CODPLU and DIASVENCIMENTO alone is rebuilt, and so is one with the right
  // columns under another name. The TRIM in the query matters here, because system names can come
  // padded with spaces.
  if (atual == QLatin1String("PK_CADPLUFP") &&
      FCamposChavePrimaria(m, QStringLiteral("CADPLUFP")) ==
        QStringList{QStringLiteral("CODPLU"), QStringLiteral("DIASVENCIMENTO"), QStringLiteral("TIPOPAGAMENTO")})
    return;
  // The name is empty when the table has no primary key; then there is nothing to drop and the new
  // key is simply added.
  if (!atual.isEmpty())
    m.PExecutaSQL("ALTER TABLE CADPLUFP DROP CONSTRAINT " + atual + " ",
                  QStringLiteral("Erro ao apagar chave-primária da CADPLUFP"), false);
  // The old key has to be gone by now, as a table can have only one primary key. The command fails
  // if two rows agree in all three columns; rows that were already unique by some of these columns
  // stay unique with the added one.
  m.PExecutaSQL(QStringLiteral("ALTER TABLE CADPLUFP ADD CONSTRAINT PK_CADPLUFP  PRIMARY KEY "
                               "(CODPLU,DIASVENCIMENTO,TIPOPAGAMENTO)"),
                QStringLiteral("Erro ao criar chave-primária da CADPLUFP"), false);
}

// The codes are text so that 01 keeps its zero. The loop in PInsereCstPisCofins follows the array,
// so a new row here needs no other change. A code listed twice would end with the later
// description, because the rows are matched by CST.
const struct TB2401Cst {
  const char* cst;
  const char* descricao;
} kB2401Csts[] = {
  {"01", "Operação Tributável com Alíquota Básica"},
  {"02", "Operação Tributável com Alíquota Diferenciada"},
  {"03", "Operação Tributável com Alíquota por Unidade de Medida de Produto"},
  {"04", "Operação Tributável Monofásica - Revenda a Alíquota Zero"},
  {"05", "Operação Tributável por Substituição Tributária"},
  {"06", "Operação Tributável a Alíquota Zero"},
  {"07", "Operação Isenta da Contribuição"},
  {"08", "Operação sem Incidência da Contribuição"},
  {"09", "Operação com Suspensão da Contribuição"},
  {"49", "Outras Operações de Saída"},
  {"50", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
  {"51", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno"},
  {"52", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
  {"53", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
  {"54", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
  {"55", "Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
  {"56", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de "
         "Exportação"},
  {"60", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
  {"61", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado "
         "Interno"},
  {"62", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"},
  {"63", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
         "Interno"},
  {"64", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de "
         "Exportação"},
  {"65", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de "
         "Exportação"},
  {"66", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
         "Interno, e de Exportação"},
  {"67", "Crédito Presumido - Outras Operações"},
  {"70", "Operação de Aquisição sem Direito a Crédito"},
  {"71", "Operação de Aquisição com Isenção"},
  {"72", "Operação de Aquisição com Suspensão"},
  {"73", "Operação de Aquisição a Alíquota Zero"},
  {"74", "Operação de Aquisição sem Incidência da Contribuição"},
  {"75", "Operação de Aquisição por Substituição Tributária"},
  {"98", "Outras Operações de Entrada"},
  {"99", "Outras Operações"},
};

// Codes, descriptions and, where it is not the description with the code
// in brackets (from 400 on) or none (below 400), the friendly message.
const struct TB2401Http {
  // Each code should appear once: the insert skips a code that is already stored, so a second
  // entry would be ignored in the table yet still counted by FQuantidadeCodigosHttp. Descriptions
  // and messages must fit in 250 characters, the size they are cast to.
  int codigo;
  const char* descricao;
  const char* mensagem;
} kB2401Http[] = {
  {0, "Verifique sua conexão com a internet e certifique-se de que o acesso ao link abaixo está desbloqueado.",
   nullptr},
  {100, "Continue", nullptr},
  {101, "Trocando protocolos", nullptr},
  {102, "Processo em andamento", nullptr},
  {200, "OK", nullptr},
  {201, "Criado", nullptr},
  {202, "Aceito", nullptr},
  {203, "Informação não autorizacional", nullptr},
  {204, "Sem conteúdo", nullptr},
  {205, "Conteúdo resetado", nullptr},
  {206, "Conteúdo parcial", nullptr},
  {207, "Status múltiplos", nullptr},
  {208, "Já reportado", nullptr},
  {226, "IM Utilizado", nullptr},
  {300, "Múltiplas escolhas", nullptr},
  {301, "Movido permanentemente", nullptr},
  {302, "Encontrado", nullptr},
  {303, "Olhe outros", nullptr},
  {304, "Não mencionado", nullptr},
  {305, "Utilize Proxy", nullptr},
  {307, "Redirecionamento temporário", nullptr},
  {308, "Redirecionamento permanente", nullptr},
  {400, "Erro na requisição", nullptr},
  {401, "Não autorizado", "Não autorizado, verifique as credênciais de acesso [401]."},
  {402, "Pagamento requerido", nullptr},
  {403, "Proibido", "Acesso proibido, verifique as credênciais de acesso [403]."},
  {404, "Não encontrado", "Não foi possível encontrar o alvo da requisição [404]."},
  {405, "Método não permitido", nullptr},
  {406, "Não aceitável", "Acesso proibido, verifique as credênciais de acesso [406]."},
  {407, "Autenticação de Proxy requerida", nullptr},
  {408, "Tempo esgotado", nullptr},
  {409, "Conflito", "Erro por Conflito [409]."},
  {410, "Não encontrado", nullptr},
  {411, "Tamanho requerido", nullptr},
  {412, "Pré-condição falhou", nullptr},
  {413, "Dados enviados excessivos", "Dados enviados excedem o tamanho limite [413]."},
  {414, "Endereço muito longo", nullptr},
  {415, "Tipo de arquivo não suportado", nullptr},
  {416, "Intervalo requerido não satisfeito", nullptr},
  {417, "Expectativa não cumprida", nullptr},
  {418, "Erro desconhecido", nullptr},
  {421, "Requsição mal direcionada", nullptr},
  {422, "Entidade não processável", nullptr},
  {423, "Bloqueado", nullptr},
  {424, "Falha de dependência", nullptr},
  {426, "Melhoria requerida", nullptr},
  {428, "Pré-condição requerida", nullptr},
  {429, "Muitas requisições", "Sobrecarga de requisições [429]."},
  {431, "Cabeçalho muito grande", "Cabeçalho excessivamente grande [431]."},
  {444, "Conexão encerrada sem resposta", nullptr},
  {451, "Indisponível por razões legais", nullptr},
  {499, "Conexão encerrada pelo cliente", nullptr},
  {500, "Erro interno no servidor", nullptr},
  {501, "Método não implementado", "Método indisponível [501]."},
  {502, "Bad Gateway", nullptr},
  {503, "Serviço Indisponível", "Serviço indisponível [503]."},
  {504, "Tempo esgotado", nullptr},
  {505, "Versão HTTP não suportada", nullptr},
  {506, "Erro de variância", nullptr},
  {507, "Armazenamento insuficiente", "Armazenamento insuficiente no servidor [507]."},
  {508, "Loop detectado", nullptr},
  {510, "Não extendível", nullptr},
  {511, "Autenticação de rede necessária", nullptr},
  {599, "Tempo esgotado, erro de rede", "Tempo Esgotado, erro de rede [599]."},
};

// The calls run in the order written, and an exception from one of them ends the list. A call that
// relies on an object, such as the AUDITORIA trigger on ZIV_UUID, tests for it first. A new entry
// should likewise cope with a missing table and with a database where it was already applied.
void b2401_corpo(TUtilsAtualizaBD& m)
{
  PCriaTriggerOcitensAU0(m);
  b2401_identidade(m, "PRECOCUSTOVENDACALCULADO", "PRECOCUSTOVENDACALCULADO_BI0", "GEN_PRECOCUSTOVENDACALCULADO_ID");
  b2401_identidade(m, "CONFIGURACAOCALCULOMANUAL", "CONFIGURACAOCALCULOMANUAL_BI0", "G_CONFIGURACAOCALCULOMANUAL_ID");
  b2401_nfce(m, "RJ", "C", "2", b2401_enderecoNfce("NFCEC.RJ.H", "/nfce/consulta", false));
  b2401_paradivEmp(m, "VALIDAITENSIMPORTADOSECF", "I", "CAMPOINTEGER", "0");
  b2401_planos(m);
  b2401_identidade(m, "CONTRATORECORRENCIA", "CONTRATORECORRENCIA_BI0", "GEN_CONTRATORECORRENCIA", true);
  b2401_identidade(m, "PESSOADOCUMENTOTERCEIRO", "PESSOADOCUMENTOTERCEIRO_BI0", "GEN_PESSOADOCUMENTOTERCEIRO_ID");
  b2401_identidade(m, "DOCUMENTOTERCEIRO", "DOCUMENTOTERCEIRO_BI0", "GEN_DOCUMENTOTERCEIRO_ID");
  b2401_identidade(m, "LANCAMENTOS_AVULSOS", "LANCAMENTOS_AVULSOS_BI0", "GEN_LANCAMENTOS_AVULSOS");
  // Turns 0 into 1 in every row and leaves null as it is, since null = 0 is not true in SQL.
  // Running the body again would also turn back to 1 a 0 that was set in between.
  if (m.FVerificaExiste(QStringLiteral("IMPORTAORCPRECOATUAL"), QStringLiteral("PARAMDAV"), tvCampo))
    m.PExecutaSQL(QStringLiteral("UPDATE PARAMDAV SET IMPORTAORCPRECOATUAL = 1 WHERE IMPORTAORCPRECOATUAL = 0"),
                  QStringLiteral("Não foi possível atualizar o valor do campo IMPORTAORCPRECOATUAL da tabela PARAMDAV."),
                  true);
  b2401_nuvem(m);
  b2401_chaveFilaOffline(m);
  // The procedure is refreshed where it already exists and is not introduced into a database that
  // lacks it.
  if (m.FVerificaExiste(QStringLiteral("PGRAVA_MVINTEGGERAL"), {}, tvProcedure)) PAtualizaProcGravaMvIntegGeral(m);
  // The trigger calls ZIV_UUID, which PCriaProceduresUuid of the 23.09 step creates; without that
  // procedure Firebird would refuse the trigger, hence the double test. An ID supplied with the
  // insert is kept, and a null or empty one receives a UUID.
  if (b2401_tabela(m, "AUDITORIA") && m.FVerificaExiste(QStringLiteral("ZIV_UUID"), {}, tvProcedure))
    m.fbAtualizaTrigger(QStringLiteral("AUDITORIA"), QStringLiteral("AUDITORIA_BI0"), ttBeforeInsert,
                        QStringLiteral("BEGIN\r  IF ((NEW.ID IS NULL) OR (NEW.ID = '')) THEN\r    EXECUTE PROCEDURE "
                                       "ZIV_UUID RETURNING_VALUES NEW.ID;\rEND"));
  // MATCHING (ID) makes the command repeatable: row 11 is inserted the first time and rewritten
  // later, whatever text it held.
  m.PExecutaSQL(QStringLiteral("EXECUTE BLOCK AS BEGIN UPDATE OR INSERT INTO TIPOARQNFSE (ID, TIPO) VALUES (11, "
                               "'FISCONET') MATCHING (ID); END"),
                QStringLiteral("Erro ao atualizar a tabela TIPOARQNFSE"), false);
  if (!m.FVerificaExiste(QStringLiteral("GEN_CODNEGATIVACAO"), {}, tvGenerator))
    m.fbAtualizaGenerator(QStringLiteral("GEN_CODNEGATIVACAO"));
  b2401_indice(m, "ENTREGAI_IDX1", "ENTREGAI", "IDENTREGAC");
  b2401_indice(m, "ENTREGAI_IDX2", "ENTREGAI", "CODPROD");
  // The list includes OPERACAO, as does the primary key that the 23.09 step keeps for CSOSN_PROD;
  // the two should be changed together.
  if (b2401_tabela(m, "CSOSN_PROD"))
    m.AtualizaTriggersOffline(QStringLiteral("CSOSN_PROD"), QStringLiteral("CODCSOSN, CODPROD, TIPOPESSOA, OPERACAO"));
  b2401_identidade(m, "NCM", "NCM_BI0", "G_NCM_ID");
  PParaDivSeFaltar(m, QStringLiteral("VERSAO_TABELA_NCM"), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"),
                   QStringLiteral("0"));
  b2401_indice(m, "APLICACOES_IDX1", "APLICACOES", "APLICACAO");
  b2401_indice(m, "APLICACOES_IDX2", "APLICACOES", "APLICACAO,CODAPLIC");
  b2401_indice(m, "SUGESTVENDAS_IDX1", "SUGESTVENDAS", "CODPROD2,CODPROD1");
  b2401_indice(m, "SUGESTVENDAS_IDX2", "SUGESTVENDAS", "CODPROD1");
  b2401_indice(m, "SUGESTVENDAS_IDX3", "SUGESTVENDAS", "CODPROD2");
  b2401_indice(m, "PRODAPLIC_IDX1", "PRODAPLIC", "CODPROD,CODAPLIC");
  PInsereCstPisCofins(m);
  b2401_paradivEmp(m, "USAEXTIPI", "I", "CAMPOINTEGER", "0");
  b2401_paradivEmp(m, "VALIDABLOQUEIAULTIMADATAHORASEFAZ", "I", "CAMPOINTEGER", "2");
  b2401_nfce(m, "PB", "C", "1", b2401_enderecoNfce("NFCEC.PB.P", "/nfce", true));
  b2401_nfce(m, "PB", "C", "2", b2401_enderecoNfce("NFCEC.PB.H", "/nfcehom", true));
  b2401_nfce(m, "PB", "Q", "1", b2401_enderecoNfce("NFCEC.PB.P", "/nfce?", true));
  b2401_nfce(m, "PB", "Q", "2", b2401_enderecoNfce("NFCEC.PB.H", "/nfcehom?", true));
  PCompletaEnderecoNFeCompclie(m);
  AtualizaPKardex_Preencimento2208(m);
  b2401_paramCheckout(m, QStringLiteral("NUMVIASSANGSUP"), QStringLiteral("1"));
  b2401_nfce(m, "PE", "C", "2", b2401_enderecoNfce("NFCEC.PE.H", "/nfce/consulta", true));
  PParaDivSeFaltar(m, QStringLiteral("TIMEOUTCAPPTA"), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                   QStringLiteral("10"));
  b2401_paramCheckout(m, QStringLiteral("EXIBETELAKITINCLUSAO"), QStringLiteral("1"));
  PParaDivSeFaltar(m, QStringLiteral("UFS_ACEITAM_CSOSN_900"), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"),
                   QStringLiteral("AC/BA/MT/PR/RD/SP"));
  b2401_nfce(m, "PE", "C", "1", b2401_enderecoNfce("NFCEC.PE.P", "/nfce/consulta", false));
  b2401_nfce(m, "PE", "Q", "2", b2401_enderecoNfce("NFCEC.PE.H", "/nfce/consulta?", true));
  b2401_indice(m, "DOCUREC_IDX7", "DOCUREC", "CODAUTORIZACAO,DT_EMISSAO,VALORDOCTO,CODDOCTO");
  b2401_indice(m, "DOCUREC_IDX8", "DOCUREC", "CODAUTORIZACAO,DOCTOAUTORIZACAO,DT_EMISSAO,VALORDOCTO,CODDOCTO");
  b2401_indice(m, "DOCUREC_IDX9", "DOCUREC",
               "CODAUTORIZACAO,DOCTOAUTORIZACAO,DT_EMISSAO,VALORDOCTO,CODDOCTO,CODEMPRESA");
  // The date is text in the form day.month.year. The dots matter: Firebird reads the same digits
  // with slashes as month first.
  for (const char* chave : {"DATA_NT_2020.006_1.0", "DATA_NT_2020.006_1.10", "DATA_NT_2020.006_1.0_NFCE",
                            "DATA_NT_2020.006_1.10_NFCE"})
    b2401_paradivEmp(m, chave, "D", "CAMPODATE", "05.04.2021");
  for (const char* chave : {"DATA_NT_2020.006_1.20", "DATA_NT_2020.006_1.20_NFCE"})
    b2401_paradivEmp(m, chave, "D", "CAMPODATE", "01.09.2021");
  // There is no WHERE, so every row is marked as not updated. The two tables hold the flag
  // differently: PARANFE uses the letter N and PARANFCE the number 0.
  m.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET ATUALIZOUXSD = 'N' "),
                QStringLiteral("Script 24.01: ATUALIZA PARAMETRO NFe XSD"), true);
  m.PExecutaSQL(QStringLiteral("UPDATE PARANFCE SET ATUALIZOUXSD = 0 "),
                QStringLiteral("Script 24.01: ATUALIZA PARAMETRO NFCe XSD"), true);
  PParaDivSeFaltar(m, QStringLiteral("UTILIZACOMPLEMENTOLOTESERIE"), QStringLiteral("I"),
                   QStringLiteral("CAMPOINTEGER"), QStringLiteral("0"));
  PParaDivSeFaltar(m, QStringLiteral("DIASCONSULTACOMPLEMENTOLOTESERIE"), QStringLiteral("I"),
                   QStringLiteral("CAMPOINTEGER"), QStringLiteral("0"));
  // The start date is the day on which the step runs, taken from the clock of the computer running
  // the program and not from the database server.
  PParaDivSeFaltar(m, QStringLiteral("INICIOUTILIZACAOCOMPLEMENTOLOTESERIE"), QStringLiteral("D"),
                   QStringLiteral("CAMPODATE"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  PInsereMensagensCodigosHttp(m);
}

} // namespace

void PCriaTriggerOcitensAU0(TUtilsAtualizaBD& m)
{
  // Both columns are named in the trigger body, and Firebird checks them when it compiles the
  // trigger. If either is absent, nothing is created and no message is given.
  if (!m.FVerificaExiste(QStringLiteral("QUANTENTREGUE"), QStringLiteral("OCITENS"), tvCampo) ||
      !m.FVerificaExiste(QStringLiteral("QUANTIDADECOMPRADA"), QStringLiteral("COMPPROD"), tvCampo))
    return;
  // On each item update the open quantity, ordered minus delivered and never below 0, is moved in
  // COMPPROD. With 10 ordered and delivery going from 3 to 8, the open part goes from 7 to 2, and
  // a stored 7 becomes 0 and then 2. The subtraction uses the old branch, product and grade and
  // the addition the new ones. When the stored quantity is null, 0 or negative, it is set directly
  // to the quantity open now.
  m.PExecutaSQL(QString::fromLatin1(kB2401GatilhoOcItens), QStringLiteral("Falha ao atualizar Trigger OCITENS_AU0."),
                false);
}

void PInsereCstPisCofins(TUtilsAtualizaBD& m)
{
  if (!b2401_tabela(m, "CSTPISCOFINS")) return;
  for (const TB2401Cst& c : kB2401Csts) {
    const QString cst = QString::fromLatin1(c.cst);
    // An existing CST is overwritten, description included, and both flags return to 1, so changes
    // made by hand to the listed codes do not survive. Codes outside the list are not touched. The
    // descriptions are decoded as UTF-8 because of their accents; as Latin-1, each accented letter
    // would turn into two characters.
    PExecutaComTitulo(m,
                      QStringLiteral("UPDATE OR INSERT INTO CSTPISCOFINS (CST, DESCRICAO, CSTPIS, CSTCOFINS) VALUES "
                                     "(:CST, :DESCRICAO, 1, 1) MATCHING (CST)"),
                      {{"CST", cst}, {"DESCRICAO", QString::fromUtf8(c.descricao)}},
                      "Erro ao inserir dados do CST PIS/Cofins(" + cst + ")");
  }
}

void PCompletaEnderecoNFeCompclie(TUtilsAtualizaBD& m)
{
  bool algumaColuna = false;
  // One column found is enough to go on, and after it the || stops asking the database.
  for (const char* c : {"BAIRRONFE", "ESTADONFE", "CODCIDADENFE", "CEPNFE"})
    algumaColuna = algumaColuna || m.FVerificaExiste(QString::fromLatin1(c), QStringLiteral("COMPCLIE"), tvCampo);
  if (!algumaColuna) return;
  // The table's triggers are off during the mass update, so it does not set them off for each
  // customer.
  m.PAtivaTriggers(QStringLiteral("COMPCLIE"), false);
  try {
    // A row qualifies when the NF-e street is filled and the other four fields are all empty or
    // null. If just the postal code is present, the row is left whole, so a separate address is
    // not mixed with the customer's main one. FIRST 1 keeps each subquery to a single value, and
    // EXISTS leaves out rows without a customer, which would otherwise receive nulls.
    PExecutaNaTransacao(
      m, QStringLiteral("UPDATE COMPCLIE C SET\r"
                        "  C.BAIRRONFE = (SELECT FIRST 1 L.BAIRRO FROM CLIENTE L WHERE L.CODCLIENTE = C.CODCLIENTE),\r"
                        "  C.ESTADONFE = (SELECT FIRST 1 L.ESTADO FROM CLIENTE L WHERE L.CODCLIENTE = C.CODCLIENTE),\r"
                        "  C.CODCIDADENFE = (SELECT FIRST 1 L.CODCIDADE FROM CLIENTE L WHERE L.CODCLIENTE = "
                        "C.CODCLIENTE),\r"
                        "  C.CEPNFE = (SELECT FIRST 1 L.CEP FROM CLIENTE L WHERE L.CODCLIENTE = C.CODCLIENTE)\r"
                        "WHERE COALESCE(C.BAIRRONFE, '') = '' AND COALESCE(C.ESTADONFE, '') = '' AND "
                        "COALESCE(C.CODCIDADENFE, '') = '' AND COALESCE(C.CEPNFE, '') = '' AND "
                        "COALESCE(C.ENDERECONFE, '') <> '' AND EXISTS (SELECT 1 FROM CLIENTE L WHERE L.CODCLIENTE = "
                        "C.CODCLIENTE)"));
  } catch (const EErro& e) {
    // The failed work is rolled back before the error is reported. The EErro is not passed on, so
    // the step continues with its next change.
    m.PCancelaTransacao();
    m.PReportaErro(QStringLiteral("Erro ao atualizar o endereço de NFE."), "Exceção: " + e.mensagem());
  }
  // Placed after the catch so that the triggers are switched on again both after success and after
  // a reported failure. Do not move it into the try or add a return before it.
  m.PAtivaTriggers(QStringLiteral("COMPCLIE"), true);
}

void PInsereMensagemCodigoHttp(TUtilsAtualizaBD& m, int codigo, const QString& descricao, const QString& mensagem)
{
  const QString c = QString::number(codigo);
  // RDB$DATABASE has a single row, so the SELECT yields one row to insert, or none when the code
  // is already stored. Unlike the CST rows, an existing message is kept, even if a user has edited
  // it. The casts are needed because Firebird cannot infer the type of a parameter in a select
  // list. CODIGO and CODIGO2 must carry the same value.
  PExecutaComTitulo(m,
                    QStringLiteral("INSERT INTO MENSAGEMCODIGOHTTP (CODIGO, DESCRICAO, MENSAGEMAMIGAVEL) SELECT "
                                   "CAST(:CODIGO AS INTEGER), CAST(:DESCRICAO AS VARCHAR(250)), CAST(:MENSAGEM AS "
                                   "VARCHAR(250)) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM MENSAGEMCODIGOHTTP "
                                   "WHERE CODIGO = :CODIGO2)"),
                    {{"CODIGO", c}, {"DESCRICAO", descricao}, {"MENSAGEM", mensagem}, {"CODIGO2", c}},
                    "Erro ao inserir a mensagem do código HTTP " + c);
}

void PInsereMensagensCodigosHttp(TUtilsAtualizaBD& m)
{
  if (!b2401_tabela(m, "MENSAGEMCODIGOHTTP")) return;
  for (const TB2401Http& h : kB2401Http) {
    const QString descricao = QString::fromUtf8(h.descricao);
    QString mensagem;
    // A message of its own wins; otherwise codes from 400 on get one built from the description,
    // so 402 becomes "Pagamento requerido [402]." Code 200 gets none, and neither does the entry
    // with code 0, whose description already tells the user what to do.
    if (h.mensagem) mensagem = QString::fromUtf8(h.mensagem);
    else if (h.codigo >= 400) mensagem = descricao + " [" + QString::number(h.codigo) + "].";
    PInsereMensagemCodigoHttp(m, h.codigo, descricao, mensagem);
  }
}

// Taken from the array itself, so it follows added entries. It counts the entries listed here, not
// the rows in the database, which may hold other codes too.
int FQuantidadeCodigosHttp() { return int(std::size(kB2401Http)); }

void PAtualizaBanco2401(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // The body is passed as a function, so PExecutaPasso decides when it runs; m is captured by
  // reference and has to outlive that call.
  m.PExecutaPasso(nome, grava, [&m] { b2401_corpo(m); }, QStringLiteral("Script 24.01"));
}
