#include "schema/steps/UPassosBanco2109.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "params/UConfiguraEstoqueLocal.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco2008.h"

namespace {

// The largest code of the table plus one (1 when it is empty).
qint64 b2109_proximoCodigo(TUtilsAtualizaBD& m, const QString& tabela)
{
  TConsulta q(m.conexao());
  q.setSQL("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM " + tabela);
  q.Open();
  return q.Fields(0).AsLargeInt();
}

void b2109_incluiParaNFeImp(TUtilsAtualizaBD& m, const QString& filial, const QString& versao, const QString& pasta)
{
  TConsulta existe(m.conexao());
  existe.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM PARANFEIMP WHERE CODEMPRESA = :FILIAL AND VERSAOLAYOUT = :VERSAO"));
  existe.ParamByName(QStringLiteral("FILIAL")).setAsString(filial);
  existe.ParamByName(QStringLiteral("VERSAO")).setAsString(versao);
  existe.Open();
  if (!existe.IsEmpty()) return;
  existe.Close();

  const qint64 codigo = b2109_proximoCodigo(m, QStringLiteral("PARANFEIMP"));
  TConsulta imp(m.conexao());
  imp.setSQL(QStringLiteral("INSERT INTO PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES "
                            "(:CODIGO, :FILIAL, :VERSAO, :PASTA)"));
  imp.ParamByName(QStringLiteral("CODIGO")).setAsLargeInt(codigo);
  imp.ParamByName(QStringLiteral("FILIAL")).setAsString(filial);
  imp.ParamByName(QStringLiteral("VERSAO")).setAsString(versao);
  imp.ParamByName(QStringLiteral("PASTA")).setAsString(pasta);
  imp.ExecSQL();
  const struct {
    int ordem;
    const char* prefixo;
  } arquivos[] = {{1, "leiauteNFe_v"}, {2, "procNFe_v"}};
  for (const auto& a : arquivos) {
    TConsulta xsd(m.conexao());
    xsd.setSQL(QStringLiteral("INSERT INTO PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO) "
                              "VALUES (:CODIGO, :FILIAL, :IMP, :ORDEM, :ARQUIVO)"));
    xsd.ParamByName(QStringLiteral("CODIGO")).setAsLargeInt(b2109_proximoCodigo(m, QStringLiteral("PARANFEIMPXSD")));
    xsd.ParamByName(QStringLiteral("FILIAL")).setAsString(filial);
    xsd.ParamByName(QStringLiteral("IMP")).setAsLargeInt(codigo);
    xsd.ParamByName(QStringLiteral("ORDEM")).setAsInteger(a.ordem);
    xsd.ParamByName(QStringLiteral("ARQUIVO")).setAsString(QLatin1String(a.prefixo) + versao + ".xsd");
    xsd.ExecSQL();
  }
}

} // namespace

void PAlteraParaNFeXSDv400(TUtilsAtualizaBD& m)
{
  try {
    QList<std::pair<QString, QString>> filiais;
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT F.CODEMPRESA, P.DIRETORIOXSD FROM FILIAIS F JOIN PARANFE P ON P.CODEMPRESA = "
                              "F.CODEMPRESA ORDER BY F.CODEMPRESA"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next())
        filiais.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString()});
    }
    if (filiais.isEmpty()) return;
    m.PIniciaTransacao(1);
    for (const auto& [filial, pasta] : filiais)
      for (const char* versao : {"3.10", "4.00"}) b2109_incluiParaNFeImp(m, filial, QString::fromLatin1(versao), pasta);
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("PAlteraParaNFeXSDv400"),
                   "Erro na atualização ParaNFeImp e ParaNFeImpXsd : " + e.mensagem());
  }
}

void PAtualizaProcedureMovimentaEstoqueLocal(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("CONTESTOQUELOCAL"), QStringLiteral("PARATLM"), tvCampo) ||
      !m.FVerificaExiste({}, QStringLiteral("MOVESTOQUELOCAL"), tvTabela) || !m.FUsaEstoqueLocal())
    return;
  // The procedure calls the others of the set: where stock per location was
  // switched on after the step that installs them, the whole set goes in.
  for (const TObjetoEstoqueLocal& o : FObjetosEstoqueLocal())
    if (!o.trigger && !m.FVerificaExiste(o.nome, {}, tvProcedure)) {
      AtualizaProceduresEstoqueLocal(m);
      return;
    }
  m.PExecutaSQL(FTextoObjetoEstoqueLocal(QStringLiteral("PMOVIMENTAESTOQUELOCAL")),
                QStringLiteral("Falha ao atualizar procedure PMovimentaEstoqueLocal"), false);
}

void pAtualizaScript2109(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "LOGPRECOSPRODUTO",
                       {"ID INTEIRO NN =0", "CODEMPRESA VARCHAR2", "CODPROD VARCHAR6", "HORAALTERACAO VARCHAR5",
                        "DATAALTERACAO DATA", "TIPOPRECO VARCHAR2", "USUARIO VARCHAR10", "PRECOANTERIOR NUMERICO",
                        "PRECO NUMERICO", "PERCENTUALDIFERENCA NUMERICO"});
  // The table is made by its ID column and given its default apart: a run cut
  // in between leaves the default to the next.
  PGarantePadrao(m, QStringLiteral("LOGPRECOSPRODUTO"), QStringLiteral("ID"), QStringLiteral("0"));
  PGaranteChaveSeFaltar(m, QStringLiteral("LOGPRECOSPRODUTO"), QStringLiteral("PK_LOGPRECOSPRODUTO"),
                        QStringLiteral("ID"));
  m.fbAtualizaGenerator(QStringLiteral("GEN_LOGPRECOSPRODUTO"));
  PGaranteColunas(m, "LOGPRECOSPRODUTO", {"UNIDADEPRODUTO VARCHAR6", "LOTEPRODUTO VARCHAR20"});
  PGaranteColunas(m, "PARAREC", {"ZERARJUROS VARCHAR500"});
  m.PAtualizaParaDiv(QStringLiteral("PRIMEIRASINCRONIZACAOJAVA"), QStringLiteral("I"), QStringLiteral("1"), false);
  PAlteraParaNFeXSDv400(m);
  m.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET ATUALIZOUXSD = 'N'"),
                QStringLiteral("Script 21.09: ATUALIZA PARAMETRO XSD"), false);
  PGaranteColunas(m, "NFSAIDC", {"CODEMPRESADAV VARCHAR2", "CODPEDIDODAV VARCHAR15"});
  PGaranteIndice(m, QStringLiteral("PEDIDOC_IDX_USADOPOR"), QStringLiteral("PEDIDOC"),
                 QStringLiteral("CODEMPRESA,USADOPOR"));
  PGaranteColunas(m, "PARAMECF", {"INCLUIITENSIMPORTACAOPEDIDOS INTEIRO =0"});
  PGaranteIndice(m, QStringLiteral("COMPLNFCE_IDX_CONTING"), QStringLiteral("COMPLNFCE"),
                 QStringLiteral("CODEMPRESA,STATUSCONTINGENCIA"));
  m.PExecutaSQL(QStringLiteral("UPDATE COMPLNFCE SET STATUSCONTINGENCIA = 'S' WHERE STATUS = 'T'"),
                QStringLiteral("Script 21.09: ATUALIZA CAMPO STATUSCONTINGENCIA. Tabela: COMPLNFCE"), false);
  PGaranteColunas(m, "CREDITOS", {"SINCRONIZADO INTEIRO =0"});
  PAtualizaProcedureMovimentaEstoqueLocal(m);
}

void PRegistraPassosBanco2109(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 158, QString::fromUtf8(FListaAnterior()[157].nome), true, pAtualizaScript2109,
              QStringLiteral("Script 21.09")});
}
