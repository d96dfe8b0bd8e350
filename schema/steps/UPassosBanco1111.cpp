#include "schema/steps/UPassosBanco1111.h"
#include "core/acesso/UAlfaAcesso.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include <QSet>

namespace {

// The tables these steps make. Any other table they add columns to belongs
// to a module whose tables are in the data dictionary, or to one this
// program does not have: those get their columns only where they are.
const QSet<QString>& b11_tabelasNovas()
{
  static const QSet<QString> t = {
    "FECHAMENTOCHECKOUT", "CUSTOGERENCIAL", "EVENTOSCE", "PERFILCE", "LOGCE", "PISCOFINSDIFERENCIADO",
    "RATEIOCXACENTROCUSTO",
    "LIQRECEBERCHEQUEPREESTORNO", "SINTEGRA60A", "SINTEGRA60D", "SINTEGRA60I", "SINTEGRA60M", "SINTEGRA60R",
    "LIQLOTERECEBER", "PDVPORMAQUINA", "PARALAZZUMIX", "PARACORAL", "PARABRASIMIX", "ORCITENSKIT", "ESCOLA",
    "TURMA", "TIPOLISTAESC", "LISTAESCOLARC", "LISTAESCOLARI", "GRUPOSNAOVALIDAEST"};
  return t;
}

bool b11_existe(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

void b11_col(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  const QString t = QString::fromLatin1(tabela);
  if (b11_tabelasNovas().contains(t) || b11_existe(m, t)) PGaranteColunas(m, t, colunas);
}

void b11_chave(TUtilsAtualizaBD& m, const char* tabela, const char* nome, const char* campos)
{
  if (b11_existe(m, QString::fromLatin1(tabela)))
    PGaranteChave(m, QString::fromLatin1(tabela), QString::fromLatin1(nome), QString::fromLatin1(campos));
}

// Only where the table has the columns: a table of a module this program
// does not carry, or one whose columns a later step brings.
void b11_indice(TUtilsAtualizaBD& m, const char* nome, const char* tabela, const char* campos)
{
  const QString t = QString::fromLatin1(tabela);
  bool existe = b11_existe(m, t);
  for (const QString& c : QString::fromLatin1(campos).split(','))
    existe = existe && m.FVerificaExiste(c, t, tvCampo);
  if (existe)
    PGaranteIndice(m, QString::fromLatin1(nome), QString::fromLatin1(tabela), QString::fromLatin1(campos));
}

void b11_gatilho(TUtilsAtualizaBD& m, const char* tabela, const char* nome, int tipo, const QString& corpo)
{
  m.fbAtualizaTrigger(QString::fromLatin1(tabela), QString::fromLatin1(nome), tipo, corpo);
}

// One statement of the step on a query of its own, inside the step's
// transaction; `valores` are bound in order to :P1, :P2 ... A failure is
// reported under the step's routine `titulo` and raised again.
void b11_executa(TUtilsAtualizaBD& m, const QString& titulo, const QString& sql, const QStringList& valores = {})
{
  try {
    TConsulta q(m.conexao());
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q.ParamByName("P" + QString::number(i + 1)).setAsString(valores[i]);
    m.PIniciaTransacao(1);
    q.ExecSQL();
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
}

QString b11_valor(TUtilsAtualizaBD& m, const QString& titulo, const QString& sql)
{
  try {
    TConsulta q(m.conexao());
    q.setSQL(sql);
    m.PIniciaTransacao(1);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
}

// ---- 11.11 ----

// The cost of items of orders without a register of their own: the order
// item's price less the product's margin, read from the item's own row (an
// order may hold the product more than once). Without a margin the cost
// stays unknown.
void b11_custoPrdnCad(TUtilsAtualizaBD& m)
{
  m.fbAtualizaDados(
    QStringLiteral("A"), QStringLiteral("PRDNCAD"),
    QStringLiteral("PRECOCUSTO = (SELECT FIRST 1 I.PRECOUNIT / NULLIF(1 + P.LUCRO / 100, 0) "
                   "FROM PEDIDOI I LEFT JOIN PRODUTO P ON P.CODPROD = I.CODPROD "
                   "WHERE I.CODEMPRESA = PRDNCAD.CODEMPRESA AND I.TIPOPEDIDO = PRDNCAD.TIPOPEDIDO "
                   "AND I.CODPEDIDO = PRDNCAD.CODPEDIDO AND I.CODPROD = PRDNCAD.CODPROD "
                   "AND I.ID_ITEM = PRDNCAD.ID_ITEM)"),
    QStringLiteral("PRECOCUSTO IS NULL"));
}

// The first day of management costs: every product's cost today, once.
void b11_primeiroCustoGerencial(TUtilsAtualizaBD& m)
{
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CUSTOGERENCIAL"));
    m.PIniciaTransacao(1);
    q.Open();
    if (q.Fields(0).AsInteger() == 0) {
      q.setSQL(QStringLiteral("INSERT INTO CUSTOGERENCIAL (CODEMPRESA, CODPROD, CODGRADE, DATA, PRECOCUSTO) "
                                    "SELECT C.CODEMPRESA, C.CODPROD, C.CODGRADE, CAST('TODAY' AS DATE), C.PRECOCUSTO "
                              "FROM COMPPROD C"));
      q.ExecSQL();
      m.PConfirmaTransacao(1);
    }
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
  }
}

} // namespace

void pAtualizaScript1111(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_col(m, "CADSEGM", {"RETEMPISCOFINS VARCHAR1 =N"});
  b11_col(m, "PARAPDV", {"FINANCEIROSEMCAIXACHECKOUT VARCHAR1 =N"});
  b11_col(m, "FECHAMENTOCHECKOUT", {"CODEMPRESA CHAR2 NN", "DATAFECHAMENTO DATA NN", "USUARIO VARCHAR10"});
  b11_col(m, "PRDNCAD", {"PRECOCUSTO NUMERICO"});
  b11_col(m, "PARAPDV", {"IMPORTAORCPRECOATUAL VARCHAR1 =N", "SENHACANCELAENCERRAMENTO VARCHAR1 =N"});
  b11_col(m, "FICHATECI", {"CODGRADEITEM GRADE NN =0000"});
  b11_col(m, "CLIENTE", {"CODTVENDA VARCHAR4"});
  b11_col(m, "NFENTRC", {"ALIQICMSENCARGOS NUMERICO"});
  b11_col(m, "PARABAN", {"MODELOCOPIACH VARCHAR1 =1"});
  b11_col(m, "PARAPDV",
          {"USACLIENTEAVULSONOPDV VARCHAR1 =N", "USAPRECODOVENDEDOR VARCHAR1 =N", "USADESCITEMPDV VARCHAR1 =N",
           "USADESCGERALPDV VARCHAR1 =N"});
  b11_col(m, "PARAMREM", {"CARTEIRABAIXADESCONTO VARCHAR3"});
  b11_col(m, "PARAPDV",
          {"USAFECHAMENTOCAIXANOPDV VARCHAR1 =N", "ATIVAFORMADINHEIRO VARCHAR1 =N", "ATIVAFORMACHEQUE VARCHAR1 =N",
           "ATIVAFORMARECEBER VARCHAR1 =N", "ATIVAFORMACREDITO VARCHAR1 =N", "ATIVAFORMACONVENIO VARCHAR1 =N",
           "ATIVAFORMAFINANCEIRA VARCHAR1 =N"});
  b11_col(m, "PARAFAT", {"CUSTOPELAOC VARCHAR1 =N"});
  b11_col(m, "PARARENTABILIDADE", {"TIPOCUSTO INTEIRO =1"});
  b11_col(m, "PARAPDV",
          {"TITULOPESQPRODPRECO VARCHAR10", "TITULOPESQPRODPRECO2 VARCHAR10", "TITULOPESQPRODPRECO3 VARCHAR10",
           "TITULOPESQPRODPRECO4 VARCHAR10"});
  b11_custoPrdnCad(m);
  b11_chave(m, "FECHAMENTOCHECKOUT", "PK_FECHAMENTOCHECKOUT", "CODEMPRESA,DATAFECHAMENTO");
  // The technical sheet keeps the data dictionary's key (product, grade,
  // item and kind): the item's grade is a column of its own.
  m.fbAtualizaGenerator(QStringLiteral("GEN_MOVPRODUCAO_NUMREG"));
  b11_col(m, "PROJETOI", {"CODFORNEC VARCHAR6"});
  b11_col(m, "CUSTOGERENCIAL",
          {"CODEMPRESA CHAR2 NN", "CODPROD CHAR6 NN", "CODGRADE CHAR4 NN", "DATA DATA NN", "PRECOCUSTO NUMERICO"});
  b11_chave(m, "CUSTOGERENCIAL", "PK_CUSTOGERENCIAL", "CODEMPRESA,CODPROD,CODGRADE,DATA");
  b11_primeiroCustoGerencial(m);
}

namespace {

const char* const kGravaCustoGerencial =
  "CREATE OR ALTER PROCEDURE PGRAVACUSTOGERENCIAL (PCODEMPRESA VARCHAR(2), PCODPROD VARCHAR(6), "
  "PCODGRADE VARCHAR(4), PDATA DATE, PPRECOCUSTO DOUBLE PRECISION)\r\n"
  "AS\r\n"
  "DECLARE VARIABLE VCUSTO DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VEXISTE INTEGER;\r\n"
  "BEGIN\r\n"
  "  PPRECOCUSTO = COALESCE(PPRECOCUSTO, 0);\r\n"
  "  VEXISTE = 0;\r\n"
  "  SELECT 1, PRECOCUSTO FROM CUSTOGERENCIAL WHERE CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD\r\n"
  "     AND CODGRADE = :PCODGRADE AND DATA = :PDATA INTO :VEXISTE, :VCUSTO;\r\n"
  "  IF (VEXISTE = 1) THEN\r\n"
  "  BEGIN\r\n"
  "    IF (VCUSTO IS DISTINCT FROM PPRECOCUSTO) THEN\r\n"
  "      UPDATE CUSTOGERENCIAL SET PRECOCUSTO = :PPRECOCUSTO WHERE CODEMPRESA = :PCODEMPRESA\r\n"
  "         AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE AND DATA = :PDATA;\r\n"
  "  END\r\n"
  "  ELSE\r\n"
  "    INSERT INTO CUSTOGERENCIAL (CODEMPRESA, CODPROD, CODGRADE, DATA, PRECOCUSTO)\r\n"
  "    VALUES (:PCODEMPRESA, :PCODPROD, :PCODGRADE, :PDATA, :PPRECOCUSTO);\r\n"
  "END";

const char* const kAtualizaPrecoCusto =
  "BEGIN\r\n"
  "  EXECUTE PROCEDURE PGRAVACUSTOGERENCIAL NEW.CODEMPRESA, NEW.CODPROD, NEW.CODGRADE, CAST('TODAY' AS DATE),\r\n"
  "    NEW.PRECOCUSTO;\r\n"
  "END";

} // namespace

void pAtualizaScript1112(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_col(m, "PARAFAT", {"GERARORCAMENTOPALM VARCHAR1 =N"});
  b11_col(m, "PARAMREM", {"MODELO INTEIRO =1"});
  b11_col(m, "ORCCABE",
          {"TIPOPEDIDOIMPORTADO VARCHAR2", "CODPEDIDOIMPORTADO VARCHAR8", "DATAHORAPEDIDOPALM VARCHAR20",
           "DATAHORAIMPORTACAOPEDIDOPALM VARCHAR20"});
  b11_col(m, "PARANF", {"INFORMAIMPOSTOSDEVOLUCAO VARCHAR1 =N"});
  b11_col(m, "CONSUMOENTRADAACABADOS", {"CODGRADEITEM GRADE NN =0000"});
  b11_col(m, "ECFGERAL", {"TOTALTROCO NUMERICO =0"});
  b11_indice(m, "ORCCABE_IDX2", "ORCCABE", "CODEMPRESA,TIPOPEDIDOIMPORTADO,CODPEDIDOIMPORTADO");
  // The consumption of finished goods keeps the data dictionary's key; the
  // item's grade is a column of its own.
  b11_col(m, "PARAPDV", {"TROCAVENDEDORPDV VARCHAR1 =N"});
  b11_col(m, "PARAFAT", {"BLOQUEIAENTQUANTMAIOROC VARCHAR1 =N"});
  b11_col(m, "NFENTRC", {"NOP2 VARCHAR9"});
  b11_col(m, "CDOPERC", {"NOP2 VARCHAR9"});
  b11_col(m, "PARATLM", {"DESCTPVENDANOITEM VARCHAR1 =N"});
  b11_col(m, "PARAMREM", {"CONTACXBAIXADESCONTO VARCHAR7"});
  b11_col(m, "VENDEND", {"PRECOVENDEDOR INTEIRO =0"});
  b11_col(m, "PEDIDOC", {"TRANSITO VARCHAR1 =N"});
  b11_col(m, "PARAFAT",
          {"PERCREAJUSTEPRECO2 NUMERICO =0", "PERCREAJUSTEPRECO3 NUMERICO =0", "PERCREAJUSTEPRECO4 NUMERICO =0"});
  b11_col(m, "PARAPDV", {"INCLUICOMISSAORENTABILIDADE VARCHAR1 =S"});
  b11_col(m, "PARAREC", {"GERATRANSFERENCIAEMISSAOBOLETA VARCHAR1 =N"});
  b11_col(m, "CARTCON", {"DESATIVADO VARCHAR1 =N"});
  b11_col(m, "PARANF", {"CONTACXAFRETEENTRADA VARCHAR7", "GERARPAGARDTENTRADA VARCHAR1 =N"});
  b11_col(m, "PARAPDV", {"BLOQUEIAPRECOABAIXOPADRAO VARCHAR1 =N"});
  b11_col(m, "PARABAN", {"GERARECEBERCHQDEVOLVIDO VARCHAR1 =N", "TIPODOCTOCHQDEVOLVIDO VARCHAR2"});
  b11_col(m, "PRETERC", {"NUMORDRECEBER VARCHAR12"});
  b11_col(m, "PARAREC", {"GERACAIXADELIQUIDACOES VARCHAR1 =N", "GERABANCOCONCILIADO VARCHAR1 =N"});
  b11_col(m, "PARAVEN2", {"ESTOQUENEGATIVONAPRODUCAO VARCHAR1 =N"});
  // Every change of a product's cost in a branch is kept as the cost of
  // its day.
  PExecutaSemRelatar(m, QString::fromLatin1(kGravaCustoGerencial));
  b11_gatilho(m, "COMPPROD", "ATUALIZAPRECOCUSTO_AU0", ttAfterUpdate, QString::fromLatin1(kAtualizaPrecoCusto));
  b11_gatilho(m, "COMPPROD", "ATUALIZAPRECOCUSTO_AI0", ttAfterInsert, QString::fromLatin1(kAtualizaPrecoCusto));
  // The agreements billed on an order keep the data dictionary's key and
  // the registration numbers their width there and in the point-of-sale
  // steps (CONVENCEFAT, ENCERRA and ENCEFAT are not re-keyed nor widened).
}

void pAtualizaScript1201(TAtualizaBaseDados& m, const QString&, bool)
{
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAFAT"), QStringLiteral("AVISARNOPERRO = 'S'"), {});
  b11_col(m, "PARAPDV", {"USATABELAFRETE VARCHAR1 =N"});
  b11_col(m, "PEDIDOC", {"QTDFRETE NUMERICO", "CODLOCAL VARCHAR3"});
  b11_col(m, "CONFIGETIQUETA", {"TABELA VARCHAR1 =P"});
  b11_col(m, "CONFIGETIQUETACAMPOS", {"NAOQUEBRALINHA VARCHAR1 =N"});
  b11_col(m, "PARATLM", {"NUMEROLINHASOBS INTEIRO =0"});
  b11_col(m, "CADUSUA", {"PRECOSAALTERAR VARCHAR10 =1/2/3/4/C/", "CODPERFILCE VARCHAR4"});
  b11_col(m, "EVENTOSCE", {"CODEVENTO INTEIRO", "PEDESENHA VARCHAR1", "FUNCAO VARCHAR30"});
  b11_chave(m, "EVENTOSCE", "PK_EVENTOSCE", "CODEVENTO");
  b11_col(m, "PERFILCE", {"CODPERFIL VARCHAR4", "DESCRICAO VARCHAR100", "EVENTOS VARCHAR250"});
  b11_col(m, "PARAMENTREGA",
          {"BLOQUEIAITEMAPOSENTREGA VARCHAR1", "BLOQUEIAPESOACIMA VARCHAR1", "NAOIMPRIMEFRETEENTREGAPARCIAL VARCHAR1",
           "DIASFILTROREEMISSAOVALEFRETE INTEIRO", "DESABBOTOESEXPEDICAO VARCHAR1 =N", "UTILIZATIPOPRODUTO VARCHAR1 =N",
           "CDOPERDENTROUF VARCHAR3", "CDOPERFORAUF VARCHAR3"});
  b11_col(m, "ENTREGAC", {"OBSCOMPRA BLOB50"});
  b11_col(m, "ENTREGAI",
          {"USUARIOEXPEDIDOR VARCHAR10", "DATAEXPEDIDOR DATA", "HORAEXPEDIDOR VARCHAR5", "USUARIOSEPARADOR VARCHAR10",
           "DATASEPARADOR DATA", "HORASEPARADOR VARCHAR5", "NUMNF VARCHAR8", "IDTRANSPORTEISALDO INTEIRO"});
  b11_col(m, "TRANSPORTEC",
          {"USUARIOPRANCHETEIRO VARCHAR10", "DATAPRANCHETEIRO DATA", "HORAPRANCHETEIRO VARCHAR5",
           "USUARIOMONTADOR VARCHAR10", "DATAMONTADOR DATA", "HORAMONTADOR VARCHAR5", "USUARIOLIBERA VARCHAR10",
           "DATALIBERA DATA", "HORALIBERA VARCHAR5", "USUARIOFINALIZA VARCHAR10", "DATAFINALIZA DATA",
           "HORAFINALIZA VARCHAR5"});
  b11_col(m, "LOGCE",
          {"DATA DATA", "HORA VARCHAR5", "USUARIO VARCHAR10", "ROTINA VARCHAR50", "DOCUMENTO VARCHAR8",
           "PRODUTO VARCHAR6", "HISTORICO VARCHAR250", "EVENTO VARCHAR2", "IDTRANSPORTEC INTEIRO"});
  b11_col(m, "ORCCABE", {"OBSDTENTREGA VARCHAR30"});
  b11_col(m, "PARARENTABILIDADE", {"EXCLUIRCLIENTES VARCHAR100", "EXCLUIRVENDEDORES VARCHAR100"});
  b11_col(m, "PARAFAT", {"BAIXARLOTENAVENDA VARCHAR1 =S"});
  b11_col(m, "STATUSCE", {"CORGRID VARCHAR20"});
  b11_col(m, "PISCOFINSDIFERENCIADO",
          {"CODCLASFIS VARCHAR3", "ALIQUOTAPIS NUMERICO =0", "ALIQUOTACOFINS NUMERICO =0"});
  b11_chave(m, "PISCOFINSDIFERENCIADO", "PK_PISCOFINSDIFER", "CODCLASFIS");
  b11_col(m, "PARAMENTREGA", {"NUMVIASVALEFRETE INTEIRO =2"});
}

namespace {

// ---- 12.03 ----

// The blocked quantity of a product and grade in the reservation's branch
// moves by `quantidade` (an expression over the row `r`, NEW or OLD).
QString b11_bloqueio(const QString& r, const QString& quantidade)
{
  return "    UPDATE COMPPROD C SET C.QUANTBLOQUEADA = COALESCE(C.QUANTBLOQUEADA, 0) + " + quantidade + "\r\n" +
         "     WHERE C.CODPROD = " + r + ".CODPROD AND C.CODGRADE = " + r + ".CODGRADE\r\n" +
         "       AND C.CODEMPRESA = (SELECT FIRST 1 R.CODEMPRESA FROM RESERVASC R WHERE R.CODRESERVA = " + r +
         ".CODRESERVA);\r\n";
}

// What an unsettled item holds is blocked; a settled one holds nothing, so
// settling releases the item's quantity once and a settled item that
// changes or goes away releases nothing more.
QString b11_reservaAI0()
{
  return "BEGIN\r\n  IF (COALESCE(NEW.BAIXADO, 'N') <> 'S') THEN\r\n" +
         b11_bloqueio("NEW", "COALESCE(NEW.QUANTIDADE, 0)") + "END";
}

QString b11_reservaAU0()
{
  return "BEGIN\r\n  IF (COALESCE(OLD.BAIXADO, 'N') <> 'S') THEN\r\n" +
         b11_bloqueio("OLD", "-COALESCE(OLD.QUANTIDADE, 0)") +
         "  IF (COALESCE(NEW.BAIXADO, 'N') <> 'S') THEN\r\n" + b11_bloqueio("NEW", "COALESCE(NEW.QUANTIDADE, 0)") +
         "END";
}

QString b11_reservaAD0()
{
  return "BEGIN\r\n  IF (COALESCE(OLD.BAIXADO, 'N') <> 'S') THEN\r\n" +
         b11_bloqueio("OLD", "-COALESCE(OLD.QUANTIDADE, 0)") + "END";
}

// A reservation table keyed under another name loses that key, so that
// PK_RESERVASI can take the grade.
void b11_excluiChaveAntigaReservasI(TUtilsAtualizaBD& m)
{
  m.PConfirmaTransacao(1);
  const QString nome = m.FNomeChavePrimaria(QStringLiteral("RESERVASI")).trimmed();
  if (!nome.isEmpty() && nome != QLatin1String("PK_RESERVASI"))
    PExecutaSemRelatar(m, "ALTER TABLE RESERVASI DROP CONSTRAINT " + nome);
  m.PIniciaTransacao(1);
}

void b11_reservas(TUtilsAtualizaBD& m)
{
  bool reservas = b11_existe(m, QStringLiteral("RESERVASI"));
  for (const char* c : {"CODRESERVA", "CODEMPRESA"})
    reservas = reservas && m.FVerificaExiste(QString::fromLatin1(c), QStringLiteral("RESERVASC"), tvCampo);
  if (!reservas) return;
  b11_col(m, "RESERVASI", {"CODGRADE GRADE NN =0000"});
  b11_excluiChaveAntigaReservasI(m);
  b11_chave(m, "RESERVASI", "PK_RESERVASI", "CODRESERVA,CODPROD,CODGRADE");
  b11_gatilho(m, "RESERVASI", "RESERVASI_AI0", ttAfterInsert, b11_reservaAI0());
  b11_gatilho(m, "RESERVASI", "RESERVASI_AU0", ttAfterUpdate, b11_reservaAU0());
  b11_gatilho(m, "RESERVASI", "RESERVASI_AD0", ttAfterDelete, b11_reservaAD0());
}

// PARACAD.NUMIDENTTEF as a number, 0 when empty.
qint64 b11_numIdentTefParaCad(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("FNumIdentTefParaCad");
  const QString texto = b11_valor(m, titulo, QStringLiteral("SELECT FIRST 1 NUMIDENTTEF FROM PARACAD"));
  if (texto.isEmpty()) return 0;
  bool ok = false;
  const qint64 n = texto.toLongLong(&ok);
  if (!ok) {
    const QString erro = "PARACAD.NUMIDENTTEF não é um número: " + texto;
    m.PReportaErro(titulo, "Exceção: " + erro);
    throw EErro(erro);
  }
  return n;
}

} // namespace

void pAtualizaScript1203(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_reservas(m);
  b11_col(m, "PARAPDV",
          {"NUMERODIASEXIBICAOKARDEX INTEIRO", "GERAPEDIDOFECHAMENTOCXASIMPLES VARCHAR1 =N",
           "PRECOTROCAATUAL VARCHAR1 =N", "TIPOVENDAPADRAO VARCHAR4", "AVISARESTOQUEONLINE VARCHAR1 =N",
           "ORDEMKARDEXALFABETICA VARCHAR1 =N"});
  b11_col(m, "PARANF",
          {"PRODUTO3DESCRICOES VARCHAR1 =N", "FRETEORCAMENTODESPACESSORIAS VARCHAR1 =N", "SOLICITAMARGEMST VARCHAR1 =N"});
  b11_col(m, "PISCOFINSDIFERENCIADO", {"ALIQUOTACSLL NUMERICO =0", "ALIQUOTAIRRF NUMERICO =0"});
  b11_col(m, "PARACAD",
          {"SOLICITASENHAALCADAPARAMETROS VARCHAR1 =N", "ACESSACADUSUARIOSOMENTESERVIDOR VARCHAR1 =N"});
  b11_col(m, "PARACXA", {"BLOQUEIACLIENTETROCATURNO VARCHAR1 =N"});
  b11_col(m, "PARAREC", {"CONTACXADIFLIQUIDACAO VARCHAR7 = "});
  b11_col(m, "PARAMENTREGA", {"DESABMARCADESMARCA VARCHAR1 =S", "REMONTADEFINEENTREGA VARCHAR1 =S"});
  b11_col(m, "CARTEIR", {"COBRANCATERCEIRIZADA VARCHAR1 =N"});
  b11_col(m, "PARAFAT", {"TPOPTROCA VARCHAR3"});
  b11_col(m, "ORCCABE", {"DATAHORAFATURAMENTO VARCHAR20"});
  b11_col(m, "CARTCON", {"CARTAODEBITO VARCHAR1 =N"});
  b11_col(m, "LOTES", {"NUMDOCORIG CHAR12 NN = "});
  b11_chave(m, "LOTES", "PK_LOTES", "CODEMPRESA,TIPOMOV,CODFORNEC,DOCUMENTO,CODPROD,CODLOTE,NUMDOCORIG");
  b11_col(m, "NFENTRCMAT", {"ESPECIENF VARCHAR5"});
  b11_indice(m, "PRELIQCAB_IDX1", "PRELIQCAB", "DT_PAGAMENTO");
  b11_col(m, "CADUSUA", {"TPVENDAAUTORIZADOS BLOB50"});
  b11_col(m, "NFENTRI", {"LUCROSUBSTRIB NUMERICO =0", "VALORSUBSTRIB NUMERICO =0"});
  b11_col(m, "LIQRECEBERCHEQUEPREESTORNO",
          {"ORDEMLIQRECEBER INTEIRO NN", "CODBANCO CHAR4 NN", "AGENCIA CHAR5 NN", "CONTA CHAR15 NN",
           "NUMCHEQUE CHAR10 NN", "DATAESTORNO DATA", "DT_EMISSAO DATA", "DT_ENTRADA DATA", "VLRCHEQUE NUMERICO",
           "SACADO VARCHAR50", "CGCCPF VARCHAR20", "BANDAMAGNETICA VARCHAR30"});
  b11_chave(m, "LIQRECEBERCHEQUEPREESTORNO", "PK_LIQRECEBERCHEQUEPREESTORNO",
            "ORDEMLIQRECEBER,CODBANCO,AGENCIA,CONTA,NUMCHEQUE");
  b11_col(m, "LIQPAGARCHPREESTORNO",
          {"ORDEMLIQPAGAR INTEIRO NN", "CODBANCO VARCHAR4 NN", "CODAGEN VARCHAR5 NN", "CONTA VARCHAR15 NN",
           "NUMCHEQUE VARCHAR10 NN", "DATAESTORNO DATA"});
  b11_chave(m, "LIQPAGARCHPREESTORNO", "PK_LIQPAGARCHPREESTORNO", "ORDEMLIQPAGAR,CODBANCO,CODAGEN,CONTA,NUMCHEQUE");
  b11_col(m, "SINTEGRA60A",
          {"CODEMPRESA CHAR2 NN", "NUMSERIE VARCHAR20 NN", "DATAEMISSAO DATA NN", "ALIQICM CHAR4 NN",
           "VALORTOTAL NUMERICO"});
  b11_chave(m, "SINTEGRA60A", "PK_SINTEGRA60A", "CODEMPRESA,NUMSERIE,DATAEMISSAO,ALIQICM");
  b11_col(m, "SINTEGRA60D",
          {"CODEMPRESA CHAR2 NN", "NUMSERIE VARCHAR20 NN", "DATAEMISSAO DATA NN", "CODPROD CHAR6 NN",
           "ALIQICM CHAR4 NN", "VALORTOTAL NUMERICO", "BASECALC NUMERICO", "VALORICM NUMERICO"});
  b11_chave(m, "SINTEGRA60D", "PK_SINTEGRA60D", "CODEMPRESA,NUMSERIE,DATAEMISSAO,CODPROD,ALIQICM");
  b11_col(m, "SINTEGRA60I",
          {"CODEMPRESA CHAR2 NN", "NUMSERIE VARCHAR20 NN", "DATAEMISSAO DATA NN", "CODPROD CHAR6 NN",
           "ALIQICM CHAR4 NN", "CUPOM CHAR6 NN", "ITEM CHAR3 NN", "MODELO VARCHAR2", "QUANTIDADE NUMERICO",
           "VALORTOTAL NUMERICO", "BASECALC NUMERICO", "VALORICM NUMERICO"});
  b11_chave(m, "SINTEGRA60I", "PK_SINTEGRA60I", "CODEMPRESA,NUMSERIE,DATAEMISSAO,CODPROD,ALIQICM,CUPOM,ITEM");
  b11_col(m, "SINTEGRA60M",
          {"CODEMPRESA CHAR2 NN", "NUMSERIE CHAR20 NN", "DATAEMISSAO DATA NN", "CUPOMINICIAL VARCHAR6",
           "CUPOMFINAL VARCHAR6", "REDUCAOZ VARCHAR6", "REINICIOOPERACAO VARCHAR3", "VENDABRUTA NUMERICO",
           "TOTALIZADORGERAL NUMERICO"});
  b11_chave(m, "SINTEGRA60M", "PK_SINTEGRA60M", "CODEMPRESA,NUMSERIE,DATAEMISSAO");
  b11_col(m, "SINTEGRA60R",
          {"CODEMPRESA CHAR2 NN", "NUMSERIE CHAR20 NN", "MES_ANO CHAR6 NN", "CODPROD CHAR6 NN", "ALIQICM CHAR4 NN",
           "QUANTIDADE NUMERICO", "VALORPROD NUMERICO", "BASECALC NUMERICO"});
  b11_chave(m, "SINTEGRA60R", "PK_SINTEGRA60R", "CODEMPRESA,NUMSERIE,MES_ANO,CODPROD,ALIQICM");
  // The TEF transaction counter moves from PARACAD to its generator; never lowered.
  m.fbAtualizaGenerator(QStringLiteral("G_NUMIDENTTEF"), b11_numIdentTefParaCad(m));
  if (b11_existe(m, QStringLiteral("LOTES")))
    b11_gatilho(m, "LOTES", "LOTES_BI0", ttBeforeInsert,
                QStringLiteral("BEGIN\r\n  IF (NEW.NUMDOCORIG IS NULL) THEN\r\n    NEW.NUMDOCORIG = ' ';\r\nEND"));
  b11_col(m, "LIQLOTERECEBER",
          {"CODEMPRESA CHAR2 NN", "ORDEMLIQRECEBER INTEIRO NN", "NUMORDBAN VARCHAR12", "NUMORDCXA VARCHAR12"});
  b11_chave(m, "LIQLOTERECEBER", "PK_LIQLOTERECEBER", "CODEMPRESA,ORDEMLIQRECEBER");
  b11_col(m, "PARAWEB", {"VENDERSERIALANTIGO INTEIRO =0"});
  b11_col(m, "PARACXA",
          {"CONTAINCLUIABERTURA VARCHAR7", "CONTAEXCLUIABERTURA VARCHAR7", "CONTAINCLUISANGRIA VARCHAR7",
           "CONTAEXCLUISANGRIA VARCHAR7", "PERMITEREABRIRCAIXA VARCHAR1 =N"});
  b11_col(m, "OPERADOR", {"CODCLIENTE VARCHAR8"});
  b11_col(m, "ABERTURACAIXA", {"CHAVERECEBER VARCHAR30"});
  b11_col(m, "PARAMENTREGA", {"SOLICITAIMPRESSAO VARCHAR1", "UTILIZACHECKLIST VARCHAR1"});
  b11_col(m, "TRANSPORTEC", {"CHECKLISTMONTAGEM VARCHAR1", "CHECKLISTLIBERACAO VARCHAR1"});
  b11_indice(m, "EMP_DOCUMENTO_IDX", "ENTREGAC", "CODEMPRESA,DOCUMENTO");
  b11_indice(m, "EMP_CLIENTE_IDX", "ENTREGAC", "CODEMPRESA,CODCLIENTE");
  b11_col(m, "ENTREGAI", {"SEQUENCIA INTEIRO"});
  m.fbAtualizaGenerator(QStringLiteral("G_SEQ_ENTREGAI"));
  b11_col(m, "ENTREGAC", {"DISTRIBUICAOIMPRESSA VARCHAR1"});
  b11_col(m, "PARAMENTREGA", {"INTERVALOIMPRESSOESPENDENTES INTEIRO =0"});
  b11_col(m, "PARANF", {"CONTASDEBCREDENTPROD VARCHAR1 =N"});
  b11_col(m, "PARAPAG", {"PREDATGERARCAIXA2FORMA VARCHAR1 =N"});
}

void pAtualizaScript1204(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_col(m, "CADUSUA", {"ATIVO VARCHAR1 =S"});
  b11_col(m, "PARACXA",
          {"ALTERAEXCLUILANCINTEGRADO VARCHAR1 =N", "CONTAINCLUIBAIXACREDITO VARCHAR7", "CONTAEXCLUIBAIXACREDITO VARCHAR7"});
  b11_col(m, "PARABAN", {"ALTERAEXCLUILANCINTEGRADO VARCHAR1 =N", "EXIGEBANCOMOVIMENTOESTORNO VARCHAR1 =N"});
  b11_col(m, "PARAMENTREGA", {"MONTACARGAVEICTEMP VARCHAR1"});
  b11_col(m, "TRANSPORTEC", {"CHECKLISTPRANCHETEIRO VARCHAR1"});
  b11_col(m, "PARAREC", {"DECIMAISVALORESRELATORIOS INTEIRO =2"});
  b11_col(m, "PCONTAS", {"FIXOVARIAVEL VARCHAR1 =V"});
  b11_col(m, "SINTEGRA60D", {"QUANTIDADE NUMERICO"});
  b11_col(m, "PARATLM", {"OBSCLIENTEOBSORC VARCHAR1 =S"});
  b11_col(m, "PARAPDV",
          {"IMPRIMIRPARCELAFORMAPGTO VARCHAR1 =N", "CAMINHOCARNERAVE VARCHAR100", "NUMERARPDVPORMAQUINA VARCHAR1 =N"});
  b11_col(m, "ABERTURACAIXA", {"CODEMPRESA VARCHAR2"});
  b11_col(m, "SANGRIA", {"CODEMPRESA VARCHAR2"});
  b11_col(m, "REQPECASI", {"FATURAR CHAR1 =S"});
  b11_col(m, "PDVPORMAQUINA", {"CODEMPRESA CHAR2 NN", "NOMEMAQUINA VARCHAR30 NN", "LETRA VARCHAR2 NN"});
  b11_chave(m, "PDVPORMAQUINA", "PK_PDVPORMAQUINA", "CODEMPRESA,NOMEMAQUINA");
  b11_col(m, "PISCOFINSDIFERENCIADO", {"ALIQUOTAPISENT NUMERICO", "ALIQUOTACOFINSENT NUMERICO"});
  b11_col(m, "PARANF", {"GERARECEBERBASECFOP VARCHAR1 =N"});
  b11_col(m, "CFOP", {"GERARECEBERCFOP VARCHAR1 =S"});
  b11_col(m, "PEDIDOI", {"QTAUXRECPORCFOP NUMERICO =0"});
}

void pAtualizaScript1205(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_col(m, "PARAPAG", {"USAFILIAISLIQCHEQUE VARCHAR1 =N"});
  b11_col(m, "PARANF", {"PERMITIRDTENTDIFERENTEDTMOV VARCHAR1 =S"});
  b11_col(m, "PEDIDOI", {"TABELA VARCHAR5", "CODPROMO INTEIRO"});
}

namespace {

// ---- 12.07b ----

// The batch entries of a movement's product and batch (row `r`), and the
// two ways a quantity `q` (a variable) meets them: consumed from the
// entries with a balance, in their natural order, or given back from the
// consumed ones, the highest key first. What finds no room stays so.
QString b11_lotesDe(const QString& r)
{
  return "WHERE L.CODEMPRESA = " + r + ".CODEMPRESA AND L.CODPROD = " + r + ".CODPROD AND L.CODLOTE = " + r +
         ".CODLOTE";
}

QString b11_consome(const QString& r, const QString& q)
{
  return "  FOR SELECT L.RDB$DB_KEY, COALESCE(L.QUANTIDADE, 0) - COALESCE(L.QTDEBAIXADA, 0) FROM LOTES L\r\n      " +
         b11_lotesDe(r) + "\r\n      INTO :K, :VSALDO DO\r\n" +
         "  BEGIN\r\n"
         "    IF (VSALDO > 0 AND " + q + " > 0) THEN\r\n"
         "    BEGIN\r\n"
         "      VPARTE = IIF(VSALDO < " + q + ", VSALDO, " + q + ");\r\n"
         "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) + :VPARTE WHERE RDB$DB_KEY = :K;\r\n"
         "      " + q + " = " + q + " - VPARTE;\r\n"
         "    END\r\n"
         "  END\r\n";
}

QString b11_devolve(const QString& r, const QString& q)
{
  return "  FOR SELECT L.RDB$DB_KEY, COALESCE(L.QTDEBAIXADA, 0) FROM LOTES L\r\n      " + b11_lotesDe(r) +
         "\r\n      ORDER BY L.CODEMPRESA DESC, L.TIPOMOV DESC, L.CODFORNEC DESC, L.DOCUMENTO DESC, L.CODPROD DESC,\r\n"
         "      L.CODLOTE DESC, L.QUANTIDADE DESC, L.QTDEBAIXADA DESC\r\n"
         "      INTO :K, :VSALDO DO\r\n"
         "  BEGIN\r\n"
         "    IF (VSALDO > 0 AND " + q + " > 0) THEN\r\n"
         "    BEGIN\r\n"
         "      VPARTE = IIF(VSALDO < " + q + ", VSALDO, " + q + ");\r\n"
         "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) - :VPARTE WHERE RDB$DB_KEY = :K;\r\n"
         "      " + q + " = " + q + " - VPARTE;\r\n"
         "    END\r\n"
         "  END\r\n";
}

QString b11_variaveisLote()
{
  return QStringLiteral("DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r\n"
                        "DECLARE VARIABLE VSALDO DOUBLE PRECISION;\r\n"
                        "DECLARE VARIABLE VPARTE DOUBLE PRECISION;\r\n"
                        "DECLARE VARIABLE VRESTA DOUBLE PRECISION;\r\n");
}

QString b11_loteAI0()
{
  return b11_variaveisLote() + "BEGIN\r\n  VRESTA = COALESCE(NEW.QUANTIDADE, 0);\r\n" + b11_consome("NEW", "VRESTA") +
         "END";
}

QString b11_loteAD0()
{
  return b11_variaveisLote() + "BEGIN\r\n  VRESTA = COALESCE(OLD.QUANTIDADE, 0);\r\n" + b11_devolve("OLD", "VRESTA") +
         "END";
}

// A changed movement moves its batches as a delete and an insert would: on
// the same batch only the difference is consumed or given back.
QString b11_loteAU0()
{
  return b11_variaveisLote() +
         "BEGIN\r\n"
         "  IF (NEW.CODEMPRESA IS DISTINCT FROM OLD.CODEMPRESA OR NEW.CODPROD IS DISTINCT FROM OLD.CODPROD\r\n"
         "      OR NEW.CODLOTE IS DISTINCT FROM OLD.CODLOTE) THEN\r\n"
         "  BEGIN\r\n"
         "    VRESTA = COALESCE(OLD.QUANTIDADE, 0);\r\n" + b11_devolve("OLD", "VRESTA") +
         "    VRESTA = COALESCE(NEW.QUANTIDADE, 0);\r\n" + b11_consome("NEW", "VRESTA") +
         "  END\r\n"
         "  ELSE\r\n"
         "  BEGIN\r\n"
         "    VRESTA = COALESCE(NEW.QUANTIDADE, 0) - COALESCE(OLD.QUANTIDADE, 0);\r\n"
         "    IF (VRESTA > 0) THEN\r\n"
         "    BEGIN\r\n" + b11_consome("NEW", "VRESTA") +
         "    END\r\n"
         "    ELSE\r\n"
         "    BEGIN\r\n"
         "      VRESTA = -VRESTA;\r\n" + b11_devolve("NEW", "VRESTA") +
         "    END\r\n"
         "  END\r\n"
         "END";
}

void b11_baixaLotes(TUtilsAtualizaBD& m)
{
  if (!b11_existe(m, QStringLiteral("LOTEMOVBAIXA"))) return;
  b11_gatilho(m, "LOTEMOVBAIXA", "LOTEMOVBAIXA_BI_DOCTOORIG", ttExcluir, {});
  b11_gatilho(m, "LOTEMOVBAIXA", "LOTEMOVBAIXA_AI0", ttAfterInsert, b11_loteAI0());
  b11_gatilho(m, "LOTEMOVBAIXA", "LOTEMOVBAIXA_AU0", ttAfterUpdate, b11_loteAU0());
  b11_gatilho(m, "LOTEMOVBAIXA", "LOTEMOVBAIXA_AD0", ttAfterDelete, b11_loteAD0());
  // The batch movements keep the data dictionary's key (with the item).
  // The origin document is retyped where it stands, keeping what it holds.
  PGaranteColunaOpcional(m, QStringLiteral("LOTEMOVBAIXA"), QStringLiteral("DOCTOORIG"), QStringLiteral("VARCHAR10"));
}

// Users of the register's full access sum up the checkout; the others do
// not, until someone says so.
void b11_acessaSomatoria(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("ACESSASOMATORIA");
  b11_executa(m, titulo, QStringLiteral("UPDATE CADUSUA SET ACESSASOMATORIA = 'S' WHERE ACESSASOMATORIA IS NULL "
                                "AND TRIM(ALFA) = :P1"),
              {QString::fromLatin1(kAlfaAcessoTotal)});
  b11_executa(m, titulo, QStringLiteral("UPDATE CADUSUA SET ACESSASOMATORIA = 'N' WHERE ACESSASOMATORIA IS NULL"));
  m.PConfirmaTransacao(1);
}

} // namespace

void pAtualizaScript1207b(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_col(m, "PARATLM", {"SERVORCLASERSEPARADO VARCHAR1 =S"});
  b11_col(m, "MOTORISTAS", {"CODCLIENTE VARCHAR8", "CODFORNEC VARCHAR6", "BLOQUEADO VARCHAR1"});
  b11_col(m, "LIQRECEBERCHEQUEPRECABEC", {"VALORTROCO NUMERICO =0"});
  b11_col(m, "PARAWEB", {"UFOPERADORA VARCHAR2", "GERARECFINANCPDV VARCHAR1 =N"});
  b11_col(m, "PARATLM", {"VALIDAMULTIPLOSORC VARCHAR1 =N", "IMPRIMEPCOCUSTOMODELO1 VARCHAR1 =S"});
  b11_col(m, "PARAFAT", {"BAIXAENTRADAPRODBAIXA VARCHAR1 =N"});
  b11_col(m, "CADUSUA", {"ACESSASOMATORIA VARCHAR1"});
  b11_acessaSomatoria(m);
  b11_col(m, "NFSAIDC", {"DATASAIDA DATA", "HORASAIDA VARCHAR5"});
  b11_col(m, "PARANF", {"PERMITEORCNFPDV VARCHAR1 =N"});
  b11_col(m, "PARATLM", {"IMPORTAORCFECHADO VARCHAR1 =N"});
  b11_col(m, "NFENTRI", {"BASEST NUMERICO =100"});
  b11_col(m, "RATEIOCXACENTROCUSTO",
          {"CODEMPRESA VARCHAR2 NN", "DOCUMENTO VARCHAR15 NN", "TIPODOCTO VARCHAR2 NN", "CODAGENTE VARCHAR10 NN",
           "TIPOORIGEM VARCHAR1 NN", "CENTROCUSTO VARCHAR7 NN", "CONTACX VARCHAR7 NN", "VALOR NUMERICO"});
  b11_chave(m, "RATEIOCXACENTROCUSTO", "PK_RATEIOCXACENTROCUSTO",
            "CODEMPRESA,DOCUMENTO,TIPODOCTO,CODAGENTE,TIPOORIGEM,CENTROCUSTO,CONTACX");
  b11_col(m, "PARANF", {"USARATEIOCXACENTROCUSTO VARCHAR1 =N", "CONTACXRATEIOCXACCUSTO VARCHAR7"});
  b11_col(m, "PARAFAT", {"USAANVISA VARCHAR1 =N"});
  b11_col(m, "PARACAD", {"CONTROLAFARMACIAPOPULAR VARCHAR1 =N"});
  b11_col(m, "PRODUTO", {"FARMACIAPOPULAR VARCHAR1 =N"});
  b11_col(m, "LIQRECEBERCHEQUEPRECABEC", {"MATRICULA VARCHAR20", "CONVENIADO VARCHAR50"});
  m.PAtualizaVarCoRel(QStringLiteral("NFSAIDI"), QStringLiteral("TOTALBRUTOPRODUTO"), QStringLiteral("FRLNFSAI"),
                      QStringLiteral("TOTAL BRUTO PROD"), 10, QStringLiteral("###,##0.00"), false, {}, true);
  m.PAtualizaVarCoRel(QStringLiteral("NFSAIDI"), QStringLiteral("TOTALLIQUIDOPRODUTO"), QStringLiteral("FRLNFSAI"),
                      QStringLiteral("TOTAL LIQ PROD"), 10, QStringLiteral("###,##0.00"), false, {}, true);
  b11_col(m, "FINANCEIRA", {"CARTAOPROPRIO VARCHAR1 =N"});
  b11_col(m, "SANGRIA", {"ABERTURACAIXA VARCHAR1"});
  b11_col(m, "MOVIBAN", {"NUMDOC VARCHAR15"});
  b11_baixaLotes(m);
}

namespace {

// ---- 12.11a ----

// The point-of-sale parameters become one row per branch: rows without a
// branch are the head office's ("00"); of several rows of one branch the
// first in key order stays and the others are reported with what they held
// before they go, so that nobody's setting is lost unseen.
void b11_paramPdvPorFilial(TAtualizaBaseDados& m)
{
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAMPDV"), QStringLiteral("CODEMPRESA = '00'"),
                    QStringLiteral("CODEMPRESA IS NULL"));
  // Ties of a branch are taken in the order the rows are stored, the same
  // order in the listing and in the deletion.
  const QString titulo = QStringLiteral("PARAMPDV");
  QStringList relatos;
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT P.*, (SELECT COUNT(*) FROM PARAMPDV Q WHERE Q.CODEMPRESA = P.CODEMPRESA AND "
                            "Q.RDB$DB_KEY < P.RDB$DB_KEY) AS ANTERIORES_DA_FILIAL FROM PARAMPDV P "
                            "ORDER BY P.CODEMPRESA, P.RDB$DB_KEY"));
    m.PIniciaTransacao(1);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      if (q.FieldByName(QStringLiteral("ANTERIORES_DA_FILIAL")).AsInteger() == 0) continue;
      QStringList valores;
      for (int i = 0; i + 1 < q.FieldCount(); ++i)
        valores << q.Fields(i).FieldName() + "=" +
                     (q.Fields(i).IsNull() ? QStringLiteral("<nulo>") : q.Fields(i).AsString().trimmed());
      relatos << "Filial " + q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed() + ": " +
                   valores.join(QStringLiteral(", "));
    }
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
  if (!relatos.isEmpty())
    b11_executa(m, titulo, QStringLiteral("DELETE FROM PARAMPDV P WHERE EXISTS (SELECT 1 FROM PARAMPDV Q WHERE "
                                          "Q.CODEMPRESA = P.CODEMPRESA AND Q.RDB$DB_KEY < P.RDB$DB_KEY)"));
  m.PConfirmaTransacao(1);
  for (const QString& r : relatos)
    m.PRegistraAviso(QStringLiteral("PARAMPDV: parâmetros repetidos da filial descartados"), r);
}

const char* const kDataOriginalBi0 =
  "BEGIN\r\n"
  "  IF (NEW.DATAORIGINAL IS NULL) THEN\r\n"
  "    NEW.DATAORIGINAL = NEW.DATAMOV;\r\n"
  "END";

// The first date of a movement: the one it had before its first change of
// date; once known it stays, also when an update leaves it empty.
const char* const kDataOriginalBu0 =
  "BEGIN\r\n"
  "  IF (OLD.DATAORIGINAL IS NULL) THEN\r\n"
  "    NEW.DATAORIGINAL = OLD.DATAMOV;\r\n"
  "  ELSE IF (NEW.DATAORIGINAL IS NULL) THEN\r\n"
  "    NEW.DATAORIGINAL = OLD.DATAORIGINAL;\r\n"
  "END";

void b11_tipoDocFatura(TUtilsAtualizaBD& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TIPODOC WHERE TIPODOCTO = :TIPO"));
  q.ParamByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("FT"));
  m.PIniciaTransacao(1);
  q.Open();
  if (q.FieldByName(QStringLiteral("TOTAL")).AsInteger() == 0)
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("TIPODOC"), QStringLiteral("TIPODOCTO, DESCTIPO"),
                      QStringLiteral("'FT', 'FATURA'"));
}

void b11_1211a_inicio(TAtualizaBaseDados& m)
{
  b11_col(m, "PARAFAT", {"CLIENTEATRASOORC VARCHAR1"});
  b11_col(m, "CDOPERC_CADUSUA", {"CODOPER VARCHAR3 NN", "USUARIO VARCHAR10 NN"});
  b11_chave(m, "CDOPERC_CADUSUA", "PK_CDOPERC_CADUSUA", "CODOPER,USUARIO");
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAFAT"), QStringLiteral("CLIENTEATRASOORC = EXIBEINFCADCLIENTE"),
                    QStringLiteral("CLIENTEATRASOORC IS NULL"));
  b11_tipoDocFatura(m);
  b11_indice(m, "DOCURECFATURA_IDX1", "DOCURECFATURA", "FATURA");
  b11_indice(m, "DOCUREC_IDX1", "DOCUREC", "CODCLIENTE,SITUACAO,DT_VENCIMENTO");
  b11_col(m, "PARAPESQ", {"MOSTRAPRECOULTVENDA VARCHAR1 =N", "NUMMESESULTVENDA INTEIRO =0"});
  b11_col(m, "PARAPDV",
          {"FILTRARVENDEDOREMP VARCHAR1 =S", "PERMITIRVENDACLIBLOQ VARCHAR1 =N", "BLOQTPVENDACLIENTE VARCHAR1 =N",
           "VERIFICAATRASOTODASFILIAIS VARCHAR1 =N"});
  if (b11_existe(m, QStringLiteral("PARAMPDV"))) {
    b11_paramPdvPorFilial(m);
    b11_col(m, "PARAMPDV", {"CODEMPRESA VARCHAR2 NN"});
    b11_chave(m, "PARAMPDV", "PK_PARAMPDV", "CODEMPRESA");
  }
  b11_col(m, "PARANF", {"IMPORTACFOPORCPDV VARCHAR1 =N"});
  b11_col(m, "PRODUTO", {"CFOPDENTROUF VARCHAR4", "CFOPFORAUF VARCHAR4"});
  b11_col(m, "PARALIV", {"PERMITEALTERARCFOPNFSAIDA VARCHAR1 =N"});
  b11_col(m, "PARAPDV", {"NUMEROMAXIMOITENS INTEIRO =0", "IMPORTAENTREGAORC VARCHAR1 =N"});
  b11_col(m, "PARAVEN2",
          {"IMPRIMIRPEDRAVE VARCHAR1 =N", "CAMINHOPEDRAVE VARCHAR250", "UTILIZASISTEMALITE VARCHAR1 =N"});
  b11_col(m, "TABULASERVICO", {"ASTERISCOSSENAOULTPAGINA VARCHAR1 =N"});
  b11_col(m, "PREDATA", {"NUMLIQLOTEPAGAR INTEIRO"});
  b11_col(m, "PARAMENTREGA", {"IMPRIMEITENSBAIXADOS VARCHAR1 =N", "IMPRIMEENTREGAFINALPDV VARCHAR1 =0"});
  b11_col(m, "NFENTRC", {"FINALIZADO VARCHAR1"});
  b11_col(m, "PRELIQCAB",
          {"NUMPRELIQ CHAR8 NN", "CODOPER VARCHAR3", "CODCLIENTE VARCHAR8", "DOCUMENTO VARCHAR15", "DT_PAGAMENTO DATA",
           "CONTACX VARCHAR7", "INTCAIXA VARCHAR1", "NUMLIQUIDACAO VARCHAR8", "CODBANCO VARCHAR4", "CODAGEN VARCHAR5",
           "CONTA VARCHAR15", "CONVENIO VARCHAR4", "MATRICULA VARCHAR20", "CONVENIADO VARCHAR50",
           "VLRDINHEIRO NUMERICO =0", "VLRCARTAO NUMERICO =0", "VLRRESTANTE NUMERICO =0", "VLRCHEQUES NUMERICO =0",
           "VLRTOTALSELEC NUMERICO =0", "VLRCREDITO NUMERICO =0", "VLRBANCOS NUMERICO =0"});
  // Step 11.01a made the bank amount without its default.
  PGarantePadrao(m, QStringLiteral("PRELIQCAB"), QStringLiteral("VLRBANCOS"), QStringLiteral("0"));
  b11_chave(m, "PRELIQCAB", "PK_PRELIQCAB", "NUMPRELIQ");
  b11_indice(m, "PRELIQCAB_IDX1", "PRELIQCAB", "DT_PAGAMENTO");
  b11_indice(m, "PRELIQCAB_IDX2", "PRELIQCAB", "NUMLIQUIDACAO");
  b11_indice(m, "GRUPROD2", "GRUPROD", "DESCRICAO");
  b11_col(m, "NFSAIDC", {"NOP2 VARCHAR9"});
  b11_col(m, "CDOPERC", {"ATIVO VARCHAR1 =S"});
  b11_col(m, "PARACAD", {"ALTERAPRECOCUSTOINVENT VARCHAR1 =S"});
  b11_col(m, "CLASFISC", {"CODNBM VARCHAR20"});
}

void b11_1211a_tintas(TAtualizaBaseDados& m)
{
  // The three tinting systems share their first columns; each table gets
  // them, then its own.
  const auto comuns = [&m](const char* t) {
    b11_col(m, t,
            {"ADCUS450900 NUMERICO =0", "ADVEN450900 NUMERICO =0", "ADCUS3600 NUMERICO =0", "ADVEN3600 NUMERICO =0",
             "PERCAUM2 NUMERICO =0", "PERCAUM3 NUMERICO =0", "CODGRUPO VARCHAR3", "CODFORNEC VARCHAR6",
             "UNIDSAI VARCHAR6", "UNIDENT VARCHAR6", "TIPOPROD VARCHAR1", "CODTRIBUT VARCHAR3", "SUBSTRIB VARCHAR1",
             "LUCROSUBSTRIB NUMERICO =0"});
  };
  comuns("PARALAZZUMIX");
  b11_col(m, "PARALAZZUMIX", {"USAPCOLITRO VARCHAR1", "ITEMDISTINTO VARCHAR1"});
  comuns("PARACORAL");
  b11_col(m, "PARACORAL",
          {"USAPCOLITRO VARCHAR1", "SUBGRUPOPOL VARCHAR3", "SUBGRUPOCRI VARCHAR3", "SUBGRUPOSIN VARCHAR3",
           "SUBGRUPOLAC VARCHAR3", "SUBGRUPOPU VARCHAR3", "SUBGRUPOSMS VARCHAR3", "SUBGRUPO420 VARCHAR3",
           "SUBGRUPO422 VARCHAR3"});
  comuns("PARABRASIMIX");
  b11_col(m, "PARABRASIMIX", {"PERCAUM NUMERICO =0"});
}

void b11_1211a_meio(TAtualizaBaseDados& m)
{
  b11_col(m, "MOVIBAN", {"ESTORNADO VARCHAR1 =N", "DATAORIGINAL DATA"});
  b11_col(m, "PARABAN", {"RECRIAREGCONCILIACAO CHAR1 NN =N"});
  b11_gatilho(m, "MOVIBAN", "SETADATAORIGINAL_BI0", ttBeforeInsert, QString::fromLatin1(kDataOriginalBi0));
  b11_gatilho(m, "MOVIBAN", "SETADATAORIGINAL_BU0", ttBeforeUpdate, QString::fromLatin1(kDataOriginalBu0));
  b11_col(m, "PARAMECF", {"RELGERENPORITENS VARCHAR1 =N"});
  b11_col(m, "PARACAD", {"NOMERELCOMIS VARCHAR25"});
  b11_col(m, "PARAPDV", {"ALTERACOMPONENTESKIT VARCHAR1 =N"});
  b11_col(m, "CONFIMP", {"CAMINHOBCOPED VARCHAR250", "USUARIOBCOPED VARCHAR20", "SENHABCOPED VARCHAR60"});
  b11_col(m, "PARATLM", {"ALTERACOMPONENTESKIT VARCHAR1 =N"});
  b11_col(m, "ORCITENSKIT",
          {"CODEMPRESA CHAR2 NN", "CODORC CHAR8 NN", "CODKIT CHAR6 NN", "CODPROD CHAR6 NN", "QUANTIDADE NUMERICO",
           "PRECOUNIT NUMERICO"});
  b11_chave(m, "ORCITENSKIT", "PK_ORCITENSKIT", "CODEMPRESA,CODORC,CODKIT,CODPROD");
  b11_col(m, "CADUSUA", {"ALTERAPRECOLAUDOASSIS VARCHAR1 =N"});
  b11_col(m, "ESCOLA",
          {"IDESCOLA INTEIRO NN", "RAZAOSOCIAL VARCHAR50", "NOMEFANTASIA VARCHAR50", "ENDERECO VARCHAR60",
           "BAIRRO VARCHAR30", "CODCIDADE VARCHAR5", "ESTADO VARCHAR2", "CEP VARCHAR8", "FONE VARCHAR15", "FAX VARCHAR15",
           "OBSERVACAO BLOB50", "HOMEPAGE VARCHAR30", "EMAIL VARCHAR100"});
  b11_chave(m, "ESCOLA", "PK_ESCOLA", "IDESCOLA");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDESCOLA"));
  b11_col(m, "TURMA", {"IDTURMA INTEIRO NN", "NOMETURMA VARCHAR50"});
  b11_chave(m, "TURMA", "PK_TURMA", "IDTURMA");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDTURMA"));
  b11_col(m, "TIPOLISTAESC", {"IDTIPOLISTA INTEIRO NN", "TIPOLISTA VARCHAR50"});
  b11_chave(m, "TIPOLISTAESC", "PK_TIPOLISTAESC", "IDTIPOLISTA");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDTIPOLISTAESC"));
  b11_col(m, "LISTAESCOLARC",
          {"IDLISTA INTEIRO NN", "IDESCOLA INTEIRO NN", "IDTURMA INTEIRO NN", "IDTIPOLISTA INTEIRO NN"});
  b11_chave(m, "LISTAESCOLARC", "PK_LISTAESCOLARC", "IDLISTA");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDLISTAESCOLAR"));
  b11_col(m, "LISTAESCOLARI",
          {"IDLISTA INTEIRO NN", "CODPRODUTO VARCHAR8 NN", "CODGRADE VARCHAR4 NN", "QUANTIDADE NUMERICO"});
  b11_chave(m, "LISTAESCOLARI", "PK_LISTAESCOLARI", "IDLISTA,CODPRODUTO,CODGRADE");
  b11_col(m, "PARAPDV", {"VALIDAESTPORGRUPO VARCHAR1 =N"});
  b11_col(m, "GRUPOSNAOVALIDAEST", {"CODGRUPO VARCHAR3 NN", "CODSUBGRUPO VARCHAR3 NN"});
  b11_chave(m, "GRUPOSNAOVALIDAEST", "PK_GRUPOSNAOVALIDAEST", "CODGRUPO,CODSUBGRUPO");
  b11_col(m, "PARAMECF", {"TIPORELGERENCIAL INTEIRO =0", "IMPORTAPEDVLRLIQUIDO VARCHAR1 =N"});
  b11_col(m, "PARATLM", {"USAVENDEDOR2ORC VARCHAR1 =N"});
  b11_col(m, "ORCCABE", {"CODVENDEDOR2 VARCHAR4"});
  b11_col(m, "PARALIV", {"IPISEMPREOUTRAS VARCHAR1 =S"});
  b11_col(m, "CONFIGETIQUETACAMPOS", {"CODIFICACAO VARCHAR12"});
}

} // namespace

void pAtualizaScript1211a(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_1211a_inicio(m);
  b11_1211a_tintas(m);
  b11_1211a_meio(m);
  // Collection expenses no longer keep the document twice.
  if (m.FVerificaExiste(QStringLiteral("CODDDOCTO"), QStringLiteral("DESPESASDECOBRANCA"), tvCampo)) {
    m.PConfirmaTransacao(1);
    PExecutaSemRelatar(m, QStringLiteral("ALTER TABLE DESPESASDECOBRANCA DROP CODDDOCTO"));
    m.PIniciaTransacao(1);
  }
  b11_col(m, "CONFIGETIQUETACAMPOS", {"NEGRITO VARCHAR1 =N", "ITALICO VARCHAR1 =N"});
  b11_col(m, "CONFIGETIQUETA", {"NEGRITOCODBARRA VARCHAR1 =N", "ITALICOCODBARRA VARCHAR1 =N"});
  b11_col(m, "PARACMP", {"MARGEMPRODCRITICO NUMERICO =0"});
}

// Purchase invoices without a plate take their carrier's (its first seven
// characters); a plate typed on the invoice stays.
void pAtualizaScriptPlacaVeiculo(TAtualizaBaseDados& m, const QString&, bool)
{
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("UPDATE NFENTRC N SET N.PLACAVEICULO = (SELECT FIRST 1 SUBSTRING(T.PLACA FROM 1 FOR 7) "
                                  "FROM TRANSPT T WHERE T.CODTRANSPT = N.CODTRANSPT) "
                            "WHERE COALESCE(TRIM(N.PLACAVEICULO), '') = ''"));
    m.PIniciaTransacao(1);
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
  }
}

void PRegistraPassosBanco1111(TRegistroPassosAnteriores& r)
{
  using P = TMomentoPasso;
  r.adiciona(P::Passos, 85, "ATUALIZANDO BANCO 11.11", true, pAtualizaScript1111);
  r.adiciona(P::Passos, 86, "ATUALIZANDO BANCO 11.12", true, pAtualizaScript1112);
  r.adiciona(P::Passos, 87, "ATUALIZANDO BANCO 12.01", true, pAtualizaScript1201);
  r.adiciona(P::Passos, 88, "ATUALIZANDO BANCO 12.03", true, pAtualizaScript1203);
  r.adiciona(P::Passos, 89, "ATUALIZANDO BANCO 12.04", true, pAtualizaScript1204);
  r.adiciona(P::Passos, 90, "ATUALIZANDO BANCO 12.05", true, pAtualizaScript1205);
  r.adiciona(P::Passos, 91, "ATUALIZANDO BANCO 12.07b", true, pAtualizaScript1207b);
  r.adiciona(P::Passos, 92, "ATUALIZANDO BANCO 12.11a", true, pAtualizaScript1211a);
  r.adiciona(P::Passos, 95, "ATUALIZA PLACA VEICULO", true, pAtualizaScriptPlacaVeiculo);
}
