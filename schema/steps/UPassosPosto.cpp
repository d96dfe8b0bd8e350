#include "schema/steps/UPassosPosto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"

namespace {

bool pst_existe(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

// Columns of a forecourt table, only where the installation keeps it.
void pst_colunasSeExiste(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas)
{
  if (pst_existe(m, tabela)) PGaranteColunas(m, tabela, colunas);
}

void pst_indice(TUtilsAtualizaBD& m, const QString& nome, const QString& tabela, const QString& campos)
{
  if (pst_existe(m, tabela)) m.fbAtualizaEstruturaIndex(nome, tabela, campos, false, false);
}

QStringList pst_linhas(TUtilsAtualizaBD& m, const QString& sql) { return FLinhasDoPasso(m, sql, '/'); }

} // namespace

bool PUnificaLinhasRepetidas(TUtilsAtualizaBD& m, const QString& tabela, const QString& chave, const QString& titulo)
{
  if (!pst_existe(m, tabela)) return false;
  const QStringList colunasChave = chave.split(',', Qt::SkipEmptyParts);
  const QStringList colunas =
    pst_linhas(m, "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = " +
                    TUtilsAtualizaBD::QuotedStr(tabela) + " ORDER BY RDB$FIELD_POSITION");
  // A row identical in every column to an earlier one under the same key goes.
  QStringList iguais;
  for (const QString& c : colunas) iguais << "B." + c + " IS NOT DISTINCT FROM A." + c;
  m.PExecutaSQL("DELETE FROM " + tabela + " A WHERE EXISTS (SELECT 1 FROM " + tabela +
                  " B WHERE B.RDB$DB_KEY < A.RDB$DB_KEY AND " + iguais.join(QStringLiteral(" AND ")) + ")",
                titulo + "/" + tabela, false);
  // Rows that differ are the installation's to decide: none is deleted by guess.
  QStringList chaveSelecao;
  for (const QString& c : colunasChave) chaveSelecao << c.trimmed();
  const QStringList repetidas =
    pst_linhas(m, "SELECT FIRST 20 " + chaveSelecao.join(QStringLiteral(", ")) + " FROM " + tabela + " GROUP BY " +
                    chaveSelecao.join(QStringLiteral(", ")) + " HAVING COUNT(*) > 1");
  if (repetidas.isEmpty()) return true;
  m.PReportaErro(titulo, "A tabela " + tabela + " tem linhas diferentes com a mesma chave (" +
                           chaveSelecao.join(QStringLiteral(", ")) + "): " + repetidas.join(QStringLiteral("; ")) +
                           ". Corrija-as e atualize o banco de dados novamente.");
  return false;
}

void PAtualizaPosto302df(TAtualizaBaseDados& m, const QString&, bool)
{
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR200"), QStringLiteral("VARCHAR(200)"));
  PGaranteColunas(m, "ENCERRA",
                  {"VLRCHTROCO NUMERICO", "CHEQUETROCO NUMERICO", "VLRCTF NUMERICO", "VLRCARTAFRETE NUMERICO",
                   "BANDEIRA VARCHAR3", "CONTROLEANTERIOR VARCHAR15"});
  pst_indice(m, "ENCERRA_IDXP1", "ENCERRA", "CONTROLEANTERIOR");
  PGaranteColunas(m, "VENDPDV", {"DATAMOV DATA"});
  PGaranteColunas(m, "PARAPOSTO",
                  {"ORDEMBICOSALAESPERA VARCHAR1", "CTACXSERCTF VARCHAR7", "CTACXSERCHTROCO VARCHAR7",
                   "CTACXENCCHTROCO VARCHAR7", "CTACXENCCTF VARCHAR7", "CTACXENCCARTAFRETE VARCHAR7",
                   "CTACXSERCARTAFRETE VARCHAR7", "CODCLIENTEPORESTACAO VARCHAR200", "IMPREDESCBICO VARCHAR1",
                   "GRAVADATAIMP VARCHAR1", "ACERTADATACONC VARCHAR1", "SEQUENCIAABAST INTEIRO",
                   "LANCARCOMBUSTIVEL VARCHAR1 =S", "CONSULTARPRECO VARCHAR1 =S", "CONSULTARDEBITOCLIENTE VARCHAR1",
                   "CONSULTARCHEQUES VARCHAR1", "FUNCOESECF VARCHAR1 =S", "CONSULTARCLIECARTAFRETE VARCHAR1",
                   "LANCARDESPESAS VARCHAR1", "LANCARVALES VARCHAR1", "LANCARTROCAPGTO VARCHAR1",
                   "CADASTRARCHEQUETROCO VARCHAR1", "TOTALIZARCHEQUETROCO VARCHAR1"});
  pst_colunasSeExiste(m, "FECHAMC",
                      {"CTFSERV NUMERICO", "CTF NUMERICO", "CHEQUETROCOSERV NUMERICO", "CHEQUETROCO NUMERICO",
                       "CARTAFRETE NUMERICO", "CARTAFRETESERV NUMERICO", "VALES NUMERICO", "TROCACHEQUE NUMERICO",
                       "TROCAPREDATADO NUMERICO", "TROCACARTAFRETE NUMERICO", "TROCACARTAO NUMERICO",
                       "TROCADINHEIRO NUMERICO", "TROCACHEQUETROCO NUMERICO", "RECCHEQUE NUMERICO",
                       "RECPREDATADO NUMERICO", "RECCARTAFRETE NUMERICO", "RECCARTAO NUMERICO", "RECDINHEIRO NUMERICO",
                       "RECDINHEIROTROCO NUMERICO", "RECCHEQUETROCO NUMERICO", "DESPDINHEIRO NUMERICO",
                       "DESPCHEQUETROCO NUMERICO", "VLRRETORNOCXANT NUMERICO", "VLRRETORNOCXATU NUMERICO"});
  pst_colunasSeExiste(m, "FECHAMF",
                      {"CHEQUETROCO NUMERICO", "CTF NUMERICO", "CARTAFRETE NUMERICO", "CHEQUETROCOSERV NUMERICO",
                       "VALES NUMERICO", "TROCACHEQUE NUMERICO", "TROCAPREDATADO NUMERICO", "TROCACARTAFRETE NUMERICO",
                       "TROCACARTAO NUMERICO", "TROCADINHEIRO NUMERICO", "TROCACHEQUETROCO NUMERICO",
                       "RECCHEQUE NUMERICO", "RECPREDATADO NUMERICO", "RECCARTAFRETE NUMERICO", "RECCARTAO NUMERICO",
                       "RECDINHEIRO NUMERICO", "RECDINHEIROTROCO NUMERICO", "RECCHEQUETROCO NUMERICO",
                       "DESPDINHEIRO NUMERICO", "DESPCHEQUETROCO NUMERICO"});
  PGaranteColunas(m, "MVCARTAFRETE",
                  {"CODEMPRESA VARCHAR2 NN", "NUMDOCUMENTO VARCHAR10 NN", "CODCLIENTE VARCHAR8 NN",
                   "TRANSPORTADORA VARCHAR60", "DTMOVIMENTO DATA", "PDV VARCHAR4", "CUPOM VARCHAR6",
                   "VLRCARTAFRETE NUMERICO", "VLRUTILIZADO NUMERICO", "NOMEFUNCCLIE VARCHAR60", "NUMDOCORIG VARCHAR20"});
  PGaranteColunas(m, "MVLANCVALE",
                  {"CODEMPRESA VARCHAR2 NN", "CONTROLE VARCHAR20 NN", "CODVENDEDOR VARCHAR4 NN", "CODDOCTO VARCHAR15 NN",
                   "CODCLIENTE VARCHAR8", "DTMOVIMENTO DATA", "MAQUINA VARCHAR4", "VALOR NUMERICO", "CODTURNO VARCHAR2"});
  PGaranteColunas(m, "MVLANCDESP",
                  {"CODEMPRESA VARCHAR2 NN", "CONTROLE VARCHAR20", "CODVENDEDOR VARCHAR4", "NUMORD VARCHAR20",
                   "CONTACX VARCHAR7", "HISTORICO VARCHAR50", "DTMOVIMENTO DATA", "CODFORMA VARCHAR2", "MAQUINA VARCHAR4",
                   "VALOR NUMERICO", "CODTURNO VARCHAR2", "VLRDINHEIRO NUMERICO", "VLRCHTROCO NUMERICO"});
  PGaranteColunas(m, "CLIENTEAUT",
                  {"USACTF VARCHAR1", "USACARTAFRETE VARCHAR1", "USANOTINHAS VARCHAR1", "USAVALE VARCHAR1",
                   "EXIGEKM VARCHAR1", "LIMITEVALE NUMERICO"});
  pst_colunasSeExiste(m, "MVABAST",
                      {"DATAAFERICAO DATA", "HORAAFERICAO VARCHAR8", "EMITIDO VARCHAR1", "USUARIOAFERICAO VARCHAR10",
                       "CONTROLE VARCHAR20"});
  pst_indice(m, "IDX_MVABAST1", "MVABAST", "EMITIDO");
  pst_indice(m, "IDX_MVABAST2", "MVABAST", "CODBICO,DATA,HORA");
  PGaranteColunas(m, "MVLANCTROCPGTO",
                  {"CODEMPRESA CHAR2 NN", "CONTROLE VARCHAR20 NN", "NUMORD VARCHAR20 NN", "OBS VARCHAR100",
                   "DTMOVIMENTO DATA", "MAQUINA VARCHAR4", "CODTURNO VARCHAR2", "VLRCHEQUE NUMERICO",
                   "VLRTROCA NUMERICO", "VLRCHEQUEPREDATADO NUMERICO", "VLRCARTAO NUMERICO", "VLRCARTAFRETE NUMERICO",
                   "VLRDINHEIRO NUMERICO", "VLRCHEQUETROCO NUMERICO", "CODFORMAORIG VARCHAR2", "CODFORMADEST VARCHAR2",
                   "VALOR NUMERICO", "CODCLIENTE VARCHAR8", "NOMECLIENTE VARCHAR50", "EMISSAO DATA", "CODBANCO VARCHAR4",
                   "NOMEBANCO VARCHAR30", "CODAGENCIA VARCHAR5", "DTEMISSAOCHEQUE DATA", "CODBANCOCHEQUE VARCHAR4",
                   "NOMEBANCOCHEQUE VARCHAR30", "CODAGENCIACHEQUE VARCHAR5", "CONTACHEQUE VARCHAR15",
                   "NUMEROCHEQUE VARCHAR10", "NOMECLIENTECHEQUE VARCHAR50", "VLRPAGODINHEIRO NUMERICO",
                   "NUMDOCCARTAFRETE VARCHAR20", "NOMEFUNCCARTAFRETE VARCHAR50", "TRANSPORTADORA VARCHAR30",
                   "DATACADCARTAFRETE DATA", "VALORCARTAFRETE NUMERICO", "CODCLIENTECHEQUE VARCHAR8", "VLRTROCO NUMERICO",
                   "PLACA VARCHAR8", "CGCCPF VARCHAR18"});
  PGaranteColunas(m, "MVLANCREC",
                  {"CODEMPRESA CHAR2 NN", "CONTROLE VARCHAR20", "CODVENDEDOR CHAR4", "CODDOCTO CHAR15",
                   "TIPODOCTO VARCHAR2", "CODCLIENTE VARCHAR8", "DTMOVIMENTO DATA", "MAQUINA VARCHAR4", "VALOR NUMERICO",
                   "FORPGTO VARCHAR2", "CODTURNO VARCHAR2", "BXARECEBER VARCHAR1", "VLRJUROS NUMERICO",
                   "VLRCHEQUE NUMERICO", "VLRCHEQUEPREDATADO NUMERICO", "VLRCARTAFRETE NUMERICO", "VLRCARTAO NUMERICO",
                   "VLRDINHEIRO NUMERICO", "VLRTROCO NUMERICO", "VLRCHEQUETROCO NUMERICO", "VLRDESCONTO NUMERICO"});
  PGaranteColunas(m, "ENCEFAT", {"VLRCHTROCO NUMERICO", "VLRCTF NUMERICO"});
  PGaranteColunas(m, "CLIENTE", {"PLACA VARCHAR20", "KM VARCHAR20"});
  PGaranteColunas(m, "PARATLM",
                  {"CODOPERIMPORC1 VARCHAR3", "CODOPERIMPORC2 VARCHAR3", "CODOPERIMPORC3 VARCHAR3",
                   "CODOPERIMPORC4 VARCHAR3", "CODOPERIMPORC5 VARCHAR3", "CODOPERIMPORC6 VARCHAR3",
                   "CODOPERIMPORC7 VARCHAR3", "CODOPERIMPORC8 VARCHAR3", "CODOPERIMPORC9 VARCHAR3",
                   "CODOPERIMPORC10 VARCHAR3", "CODOPERIMPORC11 VARCHAR3", "CODOPERIMPORC12 VARCHAR3",
                   "CODOPERTRANSF VARCHAR3"});
  PGaranteColunas(m, "CHEQUETROCO",
                  {"CODEMPRESA VARCHAR2 NN", "CODBANCO VARCHAR4 NN", "CODAGENCIA VARCHAR5 NN", "CONTA VARCHAR15 NN",
                   "NUMCHEQUE VARCHAR10 NN", "DTCADASTRO DATA", "PDV VARCHAR4", "CUPOM VARCHAR6", "EMITIDO VARCHAR1",
                   "VENCIMENTO DATA", "CODTURNO VARCHAR2", "VLRCHEQUE NUMERICO", "CONTROLE VARCHAR20"});
  PGaranteColunas(m, "PDVFISC", {"CODEMPRESA VARCHAR2 NN =00"});
  pst_colunasSeExiste(m, "MVABAST", {"ID INTEIRO", "SEQUENCIA INTEIRO"});
  PGaranteColunas(m, "MVENCERRANTES",
                  {"CODEMPRESA VARCHAR2 NN", "CODTURNO VARCHAR20 NN", "CODBICO VARCHAR5 NN", "ENCERRANTEINI NUMERICO",
                   "ENCERRANTEFIM NUMERICO", "SAIDA NUMERICO", "DATALEITURA DATA", "HORALEITURA VARCHAR8"});
  PGaranteColunas(m, "PARAPOSTO", {"ATUALIZASALAESPERAAUTOMATICO VARCHAR1 =N"});
  PGaranteChave(m, "MVENCERRANTES", "PK_MVENC", "CODEMPRESA,CODTURNO,CODBICO");
  PGaranteChave(m, "MVLANCVALE", "PK_MVLANCVALE", "CODEMPRESA,CONTROLE,CODVENDEDOR,CODDOCTO");
  // Keyed, like the other movements of the forecourt, on its required columns.
  PGaranteChave(m, "MVLANCTROCPGTO", "PK_MVLANCTROCPGT1", "CODEMPRESA,CONTROLE,NUMORD");
  PGaranteChave(m, "MVLANCREC", "PK_MVLANCREC", "CODEMPRESA,CONTROLE,CODVENDEDOR,CODDOCTO");
  PGaranteChave(m, "MVCARTAFRETE", "PK_CARTAFRETE01", "CODEMPRESA,NUMDOCUMENTO,CODCLIENTE");
  PGaranteChave(m, "CHEQUETROCO", "PK_CHTROCO001", "CODEMPRESA,CODBANCO,CODAGENCIA,CONTA,NUMCHEQUE");
  pst_indice(m, "BOMBAS_IDX1", "BOMBAS", "CODBICO");
  pst_indice(m, "MVTURNO_IDX2", "MVTURNO", "CONTROLE");
}

void PAtualizaPosto302e(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "MVCUPONSCANCELADOS",
                  {"CODEMPRESA CHAR2 NN", "PDV CHAR4 NN", "CUPOM CHAR6 NN", "DATAMOV DATA", "CONTROLE VARCHAR15",
                   "MOTIVO VARCHAR50"});
  PGaranteColunas(m, "CLIENTEAUT", {"SOMENTECHEQUE VARCHAR1 =N"});
  pst_colunasSeExiste(m, "MVABAST", {"PDV VARCHAR4", "CUPOM VARCHAR6"});
  PGaranteColunas(m, "PARAPOSTO", {"QTDEVALEBRINDE INTEIRO =0"});
  PGaranteColunas(m, "VENDPDV", {"QTDEVALEBRINDE INTEIRO =0", "CANCELADO VARCHAR1"});
  pst_colunasSeExiste(m, "TANQUES", {"CODTABSEF VARCHAR20"});
  pst_colunasSeExiste(m, "MVSANGSUPR", {"CONSIDERAR_NO_ENCERRANTE VARCHAR1 =S"});
  PGaranteColunas(m, "ENCERRA", {"CANCELADO VARCHAR1"});
  pst_indice(m, "MVABAST_IDX2", "MVABAST", "PDV,CUPOM");
  PGaranteChave(m, "MVCUPONSCANCELADOS", "MVCUPONSCANCELADOS", "CODEMPRESA,PDV,CUPOM");
}

void PAtualizaPosto307e(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAPOSTO", {"PERCMAXDESCVENDA NUMERICO =50", "EXCLUIRABASTECIMENTO VARCHAR1 =N"});
  pst_indice(m, "BOMBAS_IDX2", "BOMBAS", "CODCONCENTRADOR");
  pst_indice(m, "TANQUES_IDX1", "TANQUES", "CODPROD");
  pst_indice(m, "TANQUES_IDX2", "TANQUES", "CODTANQUE");
  PGaranteColunas(m, "PARAPOSTO",
                  {"CLIENTECONSUMOPROPRIO VARCHAR8 = ", "PEDESENHACANCELCUPOM VARCHAR1 =N", "IMPCUPOMVINCULADO INTEIRO =0"});
  pst_colunasSeExiste(m, "FECHAMC", {"CONSUMOPROPRIO NUMERICO =0"});
  PGaranteColunas(m, "ENCERRA", {"CONSUMOPROPRIO NUMERICO =0"});
  pst_colunasSeExiste(m, "FECHAMF", {"CONSUMOPROPRIO NUMERICO =0"});
}

void PAtualizaPosto1103d(TAtualizaBaseDados& m, const QString&, bool)
{
  pst_colunasSeExiste(m, "ALIQPDV", {"ALIQSERVICO VARCHAR1"});
  PGaranteColunas(m, "PARAPOSTO", {"EMITENFECF VARCHAR1 =S"});
}

void PAtualizaPosto1110e(TAtualizaBaseDados&, const QString&, bool) {}

void pAtualizaScriptPosto1201a(TAtualizaBaseDados& m, const QString& nome, bool)
{
  const QString titulo = nome.isEmpty() ? QStringLiteral("pAtualizaScriptPosto1201a") : nome;
  const bool fechamI = PUnificaLinhasRepetidas(m, "FECHAMI", "CODEMPRESA,DTENCERRA,CODTURNO,CODBICO", titulo);
  const bool fechamP = PUnificaLinhasRepetidas(m, "FECHAMP", "CODEMPRESA,DTENCERRA,CODTURNO,CODPROD,CODGRADE", titulo);
  // Fuel orders without their shift take it from the closing that holds them.
  if (pst_existe(m, "FECHAMC"))
    PExecutaSemRelatar(
      m, QStringLiteral("UPDATE PEDIDOC P SET P.CODTURNO = (SELECT FIRST 1 T.CODTURNO FROM FECHAMC F JOIN MVTURNO T "
                        "ON T.CODEMPRESA = F.CODEMPRESA AND T.DTMOVIMENTO = F.DTENCERRA AND T.CODTURNO = F.CODTURNO "
                        "WHERE F.CODEMPRESA = P.CODEMPRESA AND F.TIPOPEDIDO = P.TIPOPEDIDO AND F.CODPEDIDO = "
                        "P.CODPEDIDO) WHERE P.TIPOPEDIDO = '55' AND P.CODTURNO IS NULL"));
  PGaranteColunas(m, "PARAPOSTO", {"SENHAREDUCAOZVENDAABERTA VARCHAR1 =N", "VENDASCOMCONCENTRADOR VARCHAR100"});
  PGaranteColunas(m, "PARAMECF", {"ATUALIZAESTOQUECOMBUSTIVEL VARCHAR1 =N"});
  if (fechamI) PGaranteChave(m, "FECHAMI", "PK_FECHAMI", "CODEMPRESA,DTENCERRA,CODTURNO,CODBICO");
  if (fechamP) PGaranteChave(m, "FECHAMP", "PK_FECHAMP", "CODEMPRESA,DTENCERRA,CODTURNO,CODPROD,CODGRADE");
}

void pAtualizaScriptPosto1409(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAPOSTO",
                  {"CODCONVENIOCTF VARCHAR4", "IMPENCMSGPROMO VARCHAR1 =S", "USACONCENTRADOR VARCHAR1 =N"});
  pst_colunasSeExiste(m, "MVABAST", {"ENCERRANTEFINAL NUMERICO"});
  PGaranteColunas(m, "VENDPDV", {"ENCERRANTEFINAL NUMERICO", "ENCERRANTEINICIAL NUMERICO"});
  PGaranteColunas(m, "PARAPOSTO", {"CORRIGELITRAGEM VARCHAR1 =N"});
  PGaranteColunas(m, "VENDPDV", {"LITRAGEMBOMBA NUMERICO"});
  PGaranteColunas(m, "PARAPOSTO",
                  {"EXIGEENCABASTMANUAL VARCHAR1 =N", "CTACXENCCONVENIO VARCHAR7", "CTACXSERCONVENIO VARCHAR7"});
  pst_colunasSeExiste(m, "FECHAMF", {"CONVENIO NUMERICO"});
  pst_colunasSeExiste(m, "FECHAMC", {"CONVENIO NUMERICO", "CONVENIOSERV NUMERICO"});
  PGaranteColunas(m, "PARAPOSTO", {"VISUALIZASTATUSBOMBA VARCHAR1 =N"});
  pst_colunasSeExiste(m, "BOMBAS", {"STATUSBICO VARCHAR1"});
  PGaranteColunas(m, "PARAPOSTO", {"CTACXENCCREDITO VARCHAR7", "CTACXSERCREDITO VARCHAR7"});
  pst_colunasSeExiste(m, "FECHAMI", {"SAIDAECF NUMERICO"});
  pst_colunasSeExiste(m, "FECHAMP", {"TOTALBOMBA NUMERICO"});
  PGaranteColunas(m, "PARAPOSTO", {"CAMINHORAVTERMOLMC VARCHAR100"});
  pst_indice(m, "CONTROLE_IDX1", "ENCERRA", "CONTROLE");
  if (pst_existe(m, "BOMBAS")) {
    PGaranteColunas(m, "BOMBAS", {"CODCONCENTRADOR VARCHAR6"});
    // Controller codes shorter than four characters take three, zero-padded.
    PExecutaSemRelatar(m, QStringLiteral("UPDATE BOMBAS SET CODCONCENTRADOR = RIGHT('000' || CODCONCENTRADOR, 3) "
                                         "WHERE CODCONCENTRADOR IS NOT NULL AND CHAR_LENGTH(CODCONCENTRADOR) < 4 "
                                         "AND CODCONCENTRADOR <> RIGHT('000' || CODCONCENTRADOR, 3)"));
  }
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR16"), QStringLiteral("VARCHAR(16)"));
  PGaranteColunas(m, "VENDEND", {"CODFID VARCHAR16"});
  pst_colunasSeExiste(m, "MVABAST", {"CODFID VARCHAR16"});
  PGaranteColunas(m, "BOMBAS_C",
                  {"CODEMPRESA VARCHAR2 NN", "CODBOMBA VARCHAR2 NN", "NUMSERIE VARCHAR60 NN",
                   "NOMEFABRICANTE VARCHAR60 NN", "MODELO VARCHAR60 NN", "TIPOMEDICAO INTEIRO NN"});
  PGaranteChave(m, "BOMBAS_C", "PK_BOMBAS_C", "CODEMPRESA,CODBOMBA");
  PGaranteColunas(m, "BOMBAS_LACRE",
                  {"CODEMPRESA VARCHAR2 NN", "CODBOMBA VARCHAR2 NN", "NUMERO_LACRE VARCHAR20 NN", "DATA DATA NN"});
  PGaranteChave(m, "BOMBAS_LACRE", "PK_BOMBAS_LACRE", "CODEMPRESA,CODBOMBA,NUMERO_LACRE");
  m.fbCriaConstraint(QStringLiteral("FK"), QStringLiteral("FK_BOMBAS_LACRE_BOMBA"), QStringLiteral("CODEMPRESA,CODBOMBA"),
                     QStringLiteral("BOMBAS_LACRE"), QStringLiteral("CODEMPRESA,CODBOMBA"), QStringLiteral("BOMBAS_C"));
  PGaranteColunas(m, "FILIAIS", {"ORDEMLMC INTEIRO"});
  pst_colunasSeExiste(m, "FECHAMF", {"DESCONTO NUMERICO", "ACRESCIMO NUMERICO"});
  if (pst_existe(m, "MVABAST")) m.fbExcluiEstruturaConstraint(QStringLiteral("FK_CODFID"), QStringLiteral("MVABAST"));
  m.fbExcluiEstruturaConstraint(QStringLiteral("UNQ_CODFID"), QStringLiteral("VENDEND"));
  PGaranteColunas(m, "PARAPOSTO", {"TEMPOLECONCENTRADOR NUMERICO =1"});
  pst_colunasSeExiste(m, "FECHAMF", {"CREDITO NUMERICO"});
  pst_colunasSeExiste(m, "FECHAMP", {"VLRACRES NUMERICO"});
  pst_colunasSeExiste(m, "FECHAMI", {"VLRACRES NUMERICO"});
  pst_colunasSeExiste(m, "MVABAST", {"ENCERRANTEINICIAL NUMERICO"});
  PGaranteColunas(m, "SANGRIA", {"CONTROLE VARCHAR15"});
  PGaranteColunas(m, "ENCEFAT", {"CONTROLE VARCHAR15", "TURNO VARCHAR2"});
}

void PRegistraPassosPosto(TRegistroPassosAnteriores& r)
{
  using P = TMomentoPasso;
  r.adiciona({P::Passos, 36, "ATUALIZANDO POSTO 3.02df", true, PAtualizaPosto302df});
  r.adiciona({P::Passos, 37, "ATUALIZANDO POSTO 3.02e", true, PAtualizaPosto302e});
  r.adiciona({P::Passos, 38, "ATUALIZANDO POSTO 3.07e", true, PAtualizaPosto307e});
  r.adiciona({P::Passos, 39, "ATUALIZANDO POSTO 11.03d", true, PAtualizaPosto1103d});
  r.adiciona({P::Passos, 40, "ATUALIZANDO POSTO 11.10e", true, PAtualizaPosto1110e});
  r.adiciona({P::Passos, 41, "ATUALIZANDO POSTO 12.01a", true, pAtualizaScriptPosto1201a});
  r.adiciona({P::Passos, 42, "ATUALIZANDO POSTO 14.09", true, pAtualizaScriptPosto1409});
}
