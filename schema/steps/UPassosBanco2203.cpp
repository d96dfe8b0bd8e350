#include "schema/steps/UPassosBanco2203.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco1705.h"

namespace {

bool b2203_campo(TUtilsAtualizaBD& m, const char* tabela, const char* campo)
{
  return m.FVerificaExiste(QString::fromLatin1(campo), QString::fromLatin1(tabela), tvCampo);
}

// Installs one procedure text in a transaction of its own; a failure is
// rolled back and reported under the title given.
void b2203_instalaProcedure(TUtilsAtualizaBD& m, const QString& texto, const QString& titulo)
{
  try {
    PExecutaNaTransacao(m, texto);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, e.mensagem());
  }
}

// Whether the stock-card line procedure takes the movement's item id.
bool b2203_preenchimentoComItem(TUtilsAtualizaBD& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT 1 FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'PKARDEX_PREENCHIMENTO' "
                          "AND RDB$PARAMETER_NAME = 'MID_ITEM' AND RDB$PARAMETER_TYPE = 0"));
  q.Open();
  const bool r = !q.IsEmpty();
  q.Close();
  return r;
}

// The key is inserted with its value only when PARADIV lacks it; the value
// is bound.
void b2203_paraDivSeFaltar(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const char* coluna,
                           const char* tipoSql, const QString& valor)
{
  PExecutaComValores(m,
                     QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, %1) SELECT CAST(:CHAVE AS VARCHAR(50)), "
                                    "CAST(:TIPO AS VARCHAR(1)), CAST(:VALOR AS %2) FROM RDB$DATABASE WHERE NOT EXISTS "
                                    "(SELECT 1 FROM PARADIV WHERE ID_DESCRICAO = :CHAVE2)")
                       .arg(QLatin1String(coluna), QLatin1String(tipoSql)),
                     {{"CHAVE", chave}, {"TIPO", tipo}, {"VALOR", valor}, {"CHAVE2", chave}});
}

} // namespace

void AtualizaProcPTIPOMOV(TUtilsAtualizaBD& m)
{
  b2203_instalaProcedure(m, FTextoProcedureFichaEstoque(QStringLiteral("PTIPO_MOV_2202")),
                         QStringLiteral("AtualizaProcPTIPOMOV"));
}

QString FTextoProcedurePKardex(TUtilsAtualizaBD& m)
{
  QString texto = FTextoProcedureFichaEstoque(QStringLiteral("PKARDEX_2203"));
  texto.replace(QLatin1String("/*ID_ITEM*/"),
                b2203_preenchimentoComItem(m) ? QStringLiteral(", :ID_ITEM") : QString());
  return texto;
}

void PAtualizaProcedurePKardex(TUtilsAtualizaBD& m)
{
  // The card of 17.05 reads what this one reads, less the prices and item id
  // of the movement.
  if (!FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PKARDEX")) || !b2203_campo(m, "MVGERAL", "ID_ITEM") ||
      !b2203_campo(m, "MVGERAL", "PRECOVENDA") ||
      !m.FVerificaExiste(QStringLiteral("PKARDEX_PREENCHIMENTO"), {}, tvProcedure))
    return;
  b2203_instalaProcedure(m, FTextoProcedurePKardex(m), QStringLiteral("Erro ao atualizar a PKardex."));
}

void PMigraParametrosProfissional(TUtilsAtualizaBD& m)
{
  // A database whose PARAPDV never had the settings has nothing to copy but
  // gets the keys with their empty values all the same.
  const bool temBonus = b2203_campo(m, "PARAPDV", "VALORPTBONUS");
  const bool temMostra = b2203_campo(m, "PARAPDV", "MOSTRAPROFISSIONAL");
  QString bonus = QStringLiteral("0");
  QString mostra;
  bool mostraNulo = true;
  if (temBonus || temMostra) {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 %1, %2 FROM PARAPDV")
               .arg(temBonus ? QStringLiteral("COALESCE(VALORPTBONUS, 0)") : QStringLiteral("0"),
                    temMostra ? QStringLiteral("MOSTRAPROFISSIONAL") : QStringLiteral("CAST(NULL AS VARCHAR(1))")));
    q.Open();
    if (!q.IsEmpty()) {
      // Bound as text in the C notation, whatever the workstation's locale.
      bonus = QString::number(q.Fields(0).AsFloat(), 'g', 15);
      mostraNulo = q.Fields(1).IsNull();
      mostra = q.Fields(1).AsString();
    }
    q.Close();
  }
  b2203_paraDivSeFaltar(m, QStringLiteral("VALORPTBONUS"), QStringLiteral("F"), "CAMPOFLOAT", "DOUBLE PRECISION",
                        bonus);
  if (mostraNulo) {
    PExecutaComValores(m,
                       QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO) SELECT 'MOSTRAPROFISSIONAL', 'S' FROM "
                                      "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PARADIV WHERE ID_DESCRICAO = "
                                      "'MOSTRAPROFISSIONAL')"));
  } else {
    b2203_paraDivSeFaltar(m, QStringLiteral("MOSTRAPROFISSIONAL"), QStringLiteral("S"), "CAMPOSTRING", "VARCHAR(500)",
                          mostra);
  }
  m.PAtualizaParaDiv(QStringLiteral("TIPOCOMISSAOPROFISSIONAL"), QStringLiteral("I"), QStringLiteral("0"), false);
}

void pAtualizaScript2203(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAPDV", {"KARDEXMOSTRAPRECOCUSTO INTEIRO =0", "KARDEXMOSTRAPRECOVENDA INTEIRO =0"});
  PAtualizaProcedurePKardex(m);
  if (m.FVerificaExiste({}, QStringLiteral("PARAMREM"), tvTabela))
    PGaranteColunas(m, "PARAMREM", {"CODBENEFICIARIO VARCHAR5"});
  PGaranteColunas(m, "PRODUTODETALHE", {"TRIBUTACAOMONOFASICA INTEIRO =0"});
  PGaranteColunas(m, "PARACTB", {"CONTASPORFILIAL VARCHAR1"});
  PGaranteColunas(m, "PRODUTO", {"ESCALARELEVANTE INTEIRO =1"});
  // The professional's settings move from PARAPDV to PARADIV keys.
  PMigraParametrosProfissional(m);
  PGaranteColunas(m, "CDOPERC", {"ABATEOUTRASDESPESASDEVCOMPRA INTEIRO =0"});
  PGaranteColunas(m, "CARTCON", {"MODELOCARTAO INTEIRO =-1"});
  {
    const QString titulo = QStringLiteral("pAtualizaScript2203/Atualizar TAB: CARTCON");
    m.PExecutaSQL(QStringLiteral("UPDATE CARTCON SET MODELOCARTAO = 0 WHERE CARTAODEBITO = 'S'"), titulo, true);
    m.PExecutaSQL(QStringLiteral("UPDATE CARTCON SET MODELOCARTAO = 1 WHERE COALESCE(CARTAODEBITO, '') <> 'S' AND "
                                 "MODELOCARTAO IN (-1, 0) AND (TIPO = '1' OR (TIPO = '2' AND TIPOCONVENIO = 0))"),
                  titulo, true);
  }
  PGaranteColunas(m, "NFSAIDI",
                  {"ALIQFCP NUMERICO", "VALORFCP NUMERICO", "BASEFCPST NUMERICO", "ALIQFCPST NUMERICO",
                   "VALORFCPST NUMERICO"});
  PGaranteColunas(m, "NFSAIDC", {"TOTALFCP NUMERICO", "TOTALFCPST NUMERICO"});
  if (m.FVerificaExiste({}, QStringLiteral("STNASAIDAPORUF"), tvTabela))
    PGaranteColunas(m, "STNASAIDAPORUF", {"ALIQUOTAFCP NUMERICO"});
  // The card closings keyed by the identification too. The key is dropped
  // under whatever name it has, and only when it is on other columns: a run
  // cut short between the drop and the new key is completed by the next.
  PGaranteColunas(m, "ENCCARTAO", {"IDENTIFICACAO CHAR14 NN", "DOCUMENTO VARCHAR14"});
  const QString tituloChave = QStringLiteral("pAtualizaScript2203/AlteraPK TAB: ENCCARTAO");
  PRechaveia(m, QStringLiteral("ENCCARTAO"), QStringLiteral("PK_ENCCARTAO"),
             QStringLiteral("CODEMPRESA,PDV,CUPOM,IDENTIFICACAO"), tituloChave, tituloChave);
  PGaranteColunas(m, "DOCUREC", {"CODAUTORIZACAO VARCHAR20"});
  if (m.FVerificaExiste({}, QStringLiteral("CONVENCEFAT"), tvTabela))
    PGaranteColunas(m, "CONVENCEFAT", {"CODAUTORIZACAO VARCHAR20"});
  PGaranteColunas(m, "CDOPERC", {"GERAICMSDESONERADO INTEIRO =0", "MOTIVODESONERACAO INTEIRO =0"});
  PGaranteColunas(m, "PEDIDOI", {"ICMSDESONERADO INTEIRO =0"});
  PGaranteColunas(m, "NFSAIDI", {"ICMSDESONERADO INTEIRO =0", "VLRICMSDESONERADO NUMERICO =0"});
  PGaranteColunas(m, "CONTACT", {"DATACADASTRO DATA"});
  PGaranteColunas(m, "PARAMSPED", {"DISPENSAENTREGAECD INTEIRO =0"});
  // The federal SPED portal's table of referential accounts, over TLS.
  m.PAtualizaParaDiv(QStringLiteral("LINKTABELACONTASREFERENCIAIS"), QStringLiteral("S"),
                     QStringLiteral("https://www.sped.fazenda.gov.br"), false);
  m.PAtualizaParaDiv(QStringLiteral("GERARSPEDFISCALNFCE"), QStringLiteral("I"), QStringLiteral("0"), false);
}

void PRegistraPassosBanco2203(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 162, QString::fromUtf8(FListaAnterior()[161].nome), true, pAtualizaScript2203,
              QStringLiteral("Script 22.03")});
}
