#include "schema/steps/UPassosNFSimultanea2110.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco2008.h"
#include <QRegularExpression>

namespace {

bool nfs_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

bool nfs_coluna(TUtilsAtualizaBD& m, const char* tabela, const char* coluna)
{
  return m.FVerificaExiste(QString::fromLatin1(coluna), QString::fromLatin1(tabela), tvCampo);
}

// A table numbered by its own generator: key on ID, an optional unique
// constraint, and the trigger that always takes the next number.
void nfs_numeracao(TUtilsAtualizaBD& m, const QString& tabela, const QString& unico)
{
  PGaranteChaveSeFaltar(m, tabela, "PK_" + tabela, QStringLiteral("ID"));
  if (!unico.isEmpty() && m.FNomeUnique(tabela).trimmed().isEmpty())
    m.fbCriaConstraint(QStringLiteral("UNQ"), "UNQ_" + tabela, unico, tabela, {}, {});
  PCriaIdentidadeTabela(m, tabela, "G_" + tabela, tabela + "_BI0", true);
}

// The first value of a one-column query with one bound text (empty: no row).
QString nfs_valor(TUtilsAtualizaBD& m, const QString& sql, const QString& filial)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("FILIAL")).setAsString(filial);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

qint64 nfs_numero(const QString& texto)
{
  bool ok = false;
  const qint64 n = texto.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

} // namespace

QString FSerieNumeracaoNFe(const QString& seriesIntegra)
{
  static const QRegularExpression kInteiro(QStringLiteral("^[0-9]+$"));
  const QString s = seriesIntegra.trimmed();
  if (!kInteiro.match(s).hasMatch()) return QStringLiteral("01");
  return TUtilsAtualizaBD::FCompletaZeros(s.right(2), 2);
}

void PCriaGeneratorsNFSe(TUtilsAtualizaBD& m)
{
  try {
    static const QRegularExpression kCodigo(QStringLiteral("^[A-Za-z0-9_]{1,10}$"));
    const bool comNumeracao = nfs_coluna(m, "NUMERNF", "NUMNFA");
    for (const QString& filial : FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS"), '|')) {
      // The branch code becomes part of the generator's name.
      if (!kCodigo.match(filial).hasMatch())
        throw EErro(QString::fromUtf8("Código de filial impróprio para um gerador: ") + filial);
      const QString generator = "GEN_NUMERONFSE" + filial.toUpper();
      if (m.FVerificaExiste(generator, {}, tvGenerator)) continue;
      const qint64 inicio =
        comNumeracao
          ? nfs_numero(nfs_valor(m, QStringLiteral("SELECT FIRST 1 NUMNFA FROM NUMERNF WHERE CODEMPRESA = :FILIAL"),
                                 filial))
          : 0;
      m.fbAtualizaGenerator(generator, inicio);
    }
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Script 21.08 CriaGeneratorsNFSE"), QString::fromUtf8("Exceção: ") + e.mensagem());
  }
}

void PMigraNumeracaoNFe(TUtilsAtualizaBD& m)
{
  try {
    const bool comSerie = nfs_coluna(m, "FILIAIS", "SERIESINTEGRA");
    const bool comNumero = nfs_coluna(m, "NUMERNF", "NUMNF");
    const QStringList filiais =
      FLinhasDoPasso(m,
                     QStringLiteral("SELECT DISTINCT P.CODEMPRESA FROM PARANFE P WHERE TRIM(P.TIPOAMBIENTE) IN ('1', "
                                    "'2') AND NOT EXISTS (SELECT 1 FROM NUMERACAOSERIENFE N WHERE N.CODEMPRESA = "
                                    "P.CODEMPRESA)"),
                     '|');
    m.PIniciaTransacao(1);
    for (const QString& filial : filiais) {
      const QString serie = FSerieNumeracaoNFe(
        comSerie ? nfs_valor(m, QStringLiteral("SELECT SERIESINTEGRA FROM FILIAIS WHERE CODEMPRESA = :FILIAL"), filial)
                 : QString());
      const qint64 numero =
        comNumero
          ? nfs_numero(nfs_valor(m, QStringLiteral("SELECT FIRST 1 NUMNF FROM NUMERNF WHERE CODEMPRESA = :FILIAL"),
                                 filial))
          : 0;
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("INSERT INTO NUMERACAOSERIENFE (CODEMPRESA, SERIE, NUMERO) VALUES (:FILIAL, :SERIE, "
                              ":NUMERO)"));
      q.ParamByName(QStringLiteral("FILIAL")).setAsString(filial);
      q.ParamByName(QStringLiteral("SERIE")).setAsString(serie);
      q.ParamByName(QStringLiteral("NUMERO")).setAsLargeInt(numero);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Script 21.08 MigraNumeracaoNFe"), QString::fromUtf8("Exceção: ") + e.mensagem());
  }
}

void pAtualizaScriptNFSimultanea2110(TAtualizaBaseDados& m, const QString& nome, bool)
{
  m.PInformaProgresso(nome, 0);
  PGaranteColunasNovas(m, "SERIESNFMAQUINA",
                       {"ID INTEIRO NN", "CODEMPRESA CHAR2 NN", "SERIE CHAR2 NN", "NOMEMAQUINA VARCHAR50 NN",
                        "SERIALHD VARCHAR50 NN"});
  nfs_numeracao(m, QStringLiteral("SERIESNFMAQUINA"), QStringLiteral("CODEMPRESA,SERIE,NOMEMAQUINA,SERIALHD"));
  PGaranteColunasNovas(m, "NUMERACAOSERIENFE",
                       {"ID INTEIRO NN", "CODEMPRESA CHAR2 NN", "SERIE CHAR2 NN", "NUMERO INTEIRO NN =0"});
  nfs_numeracao(m, QStringLiteral("NUMERACAOSERIENFE"), QStringLiteral("CODEMPRESA,SERIE"));
  PCriaGeneratorsNFSe(m);
  if (nfs_tabela(m, "NFECERT")) {
    const bool tinhaA3 = nfs_coluna(m, "NFECERT", "CERTIFICADOA3");
    PGaranteColunas(m, "NFECERT", {"SERIALHD VARCHAR50 NN =0", "CERTIFICADOA3 VARCHAR1 NN =N"});
    PRechaveia(m, QStringLiteral("NFECERT"), QStringLiteral("PK_NFECERT"), QStringLiteral("CODEMPRESA,SERIALHD"));
    if (!tinhaA3) {
      QStringList origens;
      if (nfs_coluna(m, "PARANFE", "CERTIFICADOA3"))
        origens << QStringLiteral("EXISTS (SELECT 1 FROM PARANFE P WHERE P.CODEMPRESA = NFECERT.CODEMPRESA AND "
                                  "P.CERTIFICADOA3 = 'S')");
      if (nfs_coluna(m, "PARANFSE", "CERTIFICADOA3"))
        origens << QStringLiteral("EXISTS (SELECT 1 FROM PARANFSE P WHERE P.CODEMPRESA = NFECERT.CODEMPRESA AND "
                                  "P.CERTIFICADOA3 = 'S')");
      if (!origens.isEmpty())
        m.PExecutaSQL("UPDATE NFECERT SET CERTIFICADOA3 = 'S' WHERE " + origens.join(QStringLiteral(" OR ")),
                      QStringLiteral("Falha ao atualizar tipo de Certificado Digital NFECERT"), true);
    }
  }
  PGaranteColunas(m, "NFSAIDC", {"FLAGMULTISERIES INTEIRO"});
  PMigraNumeracaoNFe(m);
  PGaranteColunasNovas(
    m, "ENCEFATVARIOSPEDIDOS",
    {"CODEMPRESA VARCHAR2 NN", "NUMERONFE VARCHAR8 NN", "SERIENFE VARCHAR3 NN", "DT_MOVIMENTO DATA",
     "CODVENDEDOR VARCHAR4", "VLRDESCONTO NUMERICO", "VLRACRESCIMO NUMERICO", "VLRCHEQUE NUMERICO",
     "VLRCHPREDATADO NUMERICO", "VLRCONVENIO NUMERICO", "VLRDINHEIRO NUMERICO", "VLRTROCO NUMERICO",
     "VLRRECEBER NUMERICO", "VLRCARTAO NUMERICO", "OBSERVACAO VARCHAR128", "CODCLIENTE VARCHAR8", "CODPRAZO VARCHAR3",
     "CONVENIO VARCHAR4", "NUMCARTAO VARCHAR8", "CARDADMIN VARCHAR30", "NUMTRANSTEF VARCHAR12",
     "HORATRANSTEF VARCHAR8", "DATATRANSTEF DATA", "FINALIZACAO VARCHAR30", "MATRICULA VARCHAR20",
     "CONVENIADO VARCHAR50", "VLRFINANC NUMERICO", "VLRFINLIQ NUMERICO", "CONTROLE VARCHAR15", "TURNO VARCHAR2",
     "VLRCHTROCO NUMERICO", "VLRCTF NUMERICO", "VLRBANCO NUMERICO =0", "CONTACX VARCHAR7", "VLRTICKET NUMERICO",
     "CODIGOOPERADOR VARCHAR5"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ENCEFATVARIOSPEDIDOS"), QStringLiteral("PK_ENCEFATVARIOSPEDIDOS"),
                        QStringLiteral("CODEMPRESA,NUMERONFE,SERIENFE"));
  if (nfs_tabela(m, "FINANCIAMENTO")) {
    // The sale's code widened to 12 characters; the key with it.
    if (nfs_coluna(m, "FINANCIAMENTO", "CODVENDA") &&
        FLarguraTexto(m, QStringLiteral("FINANCIAMENTO"), QStringLiteral("CODVENDA")) < 12)
      m.PExecutaSQL(QStringLiteral("ALTER TABLE FINANCIAMENTO ALTER CODVENDA TYPE VARCHAR12"),
                    QStringLiteral("Script 21.08 NF SIMULTANEA: FINANCIAMENTO.CODVENDA"), false);
    PGaranteColunas(m, "FINANCIAMENTO", {"CODVENDA VARCHAR12 NN"});
    PRechaveia(m, QStringLiteral("FINANCIAMENTO"), QStringLiteral("PK_FINANCIAMENTO"),
               QStringLiteral("CODEMPRESA,CODVENDA,TIPOVENDA"));
  }
  PGaranteColunas(m, "PEDIDOC", {"SERIENFORIGEM VARCHAR3"});
  if (nfs_tabela(m, "COMPLNFE")) PGaranteColunas(m, "COMPLNFE", {"SERIENFORIGEM VARCHAR3"});
  PGaranteColunas(m, "NFSAIDC", {"SERIENFREMESSAPRODUTO VARCHAR3"});
  pAtualizaPRETORNANUMNF(m);
  PGaranteColunasNovas(m, "PEDIDOSSELNFVARPED",
                       {"ID INTEIRO NN", "CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO VARCHAR8 NN",
                        "DATASELECAO DATA NN", "USUARIO VARCHAR10 NN"});
  nfs_numeracao(m, QStringLiteral("PEDIDOSSELNFVARPED"), {});
  if (nfs_tabela(m, "COMPLNF"))
    PGaranteChaveSeFaltar(m, QStringLiteral("COMPLNF"), QStringLiteral("PK_COMPLNF"),
                          QStringLiteral("CODEMPRESA,NUMNF,SERIE"));
  PGaranteColunasNovas(m, "CONVENCEFATVARPED",
                       {"CODEMPRESA VARCHAR2 NN", "NUMERONFE VARCHAR8 NN", "SERIENFE VARCHAR3 NN", "CONVENIO CHAR4 NN",
                        "MATRICULA VARCHAR20", "CONVENIADO VARCHAR50", "VALOR NUMERICO", "CODAUTORIZACAO VARCHAR10"});
  // The agreements keyed as the dictionary keeps them (the member's
  // registration may be empty).
  PGaranteChaveSeFaltar(m, QStringLiteral("CONVENCEFATVARPED"), QStringLiteral("PK_CONVENCEFATVARPED"),
                        QStringLiteral("CODEMPRESA,NUMERONFE,SERIENFE,CONVENIO"));
}

void PRegistraPassosNFSimultanea2110(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 157, QString::fromUtf8(FListaAnterior()[156].nome), true,
              pAtualizaScriptNFSimultanea2110, QStringLiteral("Script 21.08 NF SIMULTANEA")});
}
