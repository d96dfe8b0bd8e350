#include "schema/steps/UPassosBanco2206.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/ULinhasIniciais.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco2204.h"
#include "schema/steps/UPassosBanco2105.h"

void PIncluiParametrosNTFiliais(TUtilsAtualizaBD& m)
{
  QList<std::pair<QString, QString>> filiais;
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, ESTADO FROM FILIAIS ORDER BY CODEMPRESA"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) filiais.append({q.Fields(0).AsString(), q.Fields(1).AsString().trimmed()});
    q.Close();
  }
  const struct {
    const char* chave;
    const char* tipo;
    const char* coluna;
    const char* tipoSql;
  } chaves[] = {{"DATA_NT_1.6", "D", "CAMPODATE", "DATE"},
                {"DATA_NT_1.6_DUP", "D", "CAMPODATE", "DATE"},
                {"ENVIARSEMGTIN", "I", "CAMPOINTEGER", "INTEGER"}};
  for (const auto& [filial, estado] : filiais)
    for (const auto& c : chaves) {
      const QString chave = QString::fromLatin1(c.chave);
      QString valor;
      if (chave == QLatin1String("DATA_NT_1.6")) valor = QStringLiteral("2018-07-09");
      else if (chave == QLatin1String("DATA_NT_1.6_DUP")) valor = QStringLiteral("2018-09-03");
      else valor = estado == QLatin1String("MG") ? QStringLiteral("0") : QStringLiteral("1");
      PExecutaComValores(m,
                         QStringLiteral("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, %1) SELECT "
                                        "CAST(:FILIAL AS VARCHAR(2)), CAST(:CHAVE AS VARCHAR(50)), CAST(:TIPO AS "
                                        "VARCHAR(1)), CAST(:VALOR AS %2) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 "
                                        "FROM PARADIVEMP WHERE ID_CODEMPRESA || ID_DESCRICAO = :PAR)")
                           .arg(QLatin1String(c.coluna), QLatin1String(c.tipoSql)),
                         {{"FILIAL", filial},
                          {"CHAVE", chave},
                          {"TIPO", QString::fromLatin1(c.tipo)},
                          {"VALOR", valor},
                          {"PAR", filial + chave}});
    }
}

void pAtualizaScript2206(TAtualizaBaseDados& m, const QString&, bool)
{
  if (m.FVerificaExiste({}, QStringLiteral("ENCERRA"), tvTabela))
    PGaranteColunas(m, "ENCERRA", {"CLIENTEPROSPECCAOWEB VARCHAR8"});
  PGaranteColunas(m, "PEDIDOC", {"CLIENTEPROSPECCAOWEB VARCHAR8"});
  PGaranteColunas(m, "CLIENTE", {"GRAVADOPELOECF INTEIRO =0", "SINCRONIZADO INTEIRO =0"});
  PCriaTabelasLogSincronizacao(m);
  PIncluiParametrosNTFiliais(m);
  PGaranteColunasNovas(m, "CAMPOSOBRIGATORIOS",
                       {"ID INTEIRO NN", "ROTINA VARCHAR25 NN", "CAMPO VARCHAR50 NN", "OBRIGATORIO INTEIRO =0"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CAMPOSOBRIGATORIOS"), QStringLiteral("PK_CAMPOSOBRIGATORIOS"),
                        QStringLiteral("ID"));
  if (!m.FVerificaExiste(QStringLiteral("UNQ_CAMPOSOBRIGATORIOS"), QStringLiteral("CAMPOSOBRIGATORIOS"), tvConstraint))
    m.fbCriaConstraint(QStringLiteral("UNQ"), QStringLiteral("UNQ_CAMPOSOBRIGATORIOS"), QStringLiteral("ROTINA,CAMPO"),
                       QStringLiteral("CAMPOSOBRIGATORIOS"), {}, {});
  PCriaIdentidadeTabela(m, QStringLiteral("CAMPOSOBRIGATORIOS"), QStringLiteral("GEN_CAMPOSOBRIGATORIOS"),
                        QStringLiteral("CAMPOSOBRIGATORIOS_BI0"), true);
  try {
    m.PIniciaTransacao(1);
    PSemeiaCamposObrigatorios(m.conexao());
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
  PGaranteIndice(m, QStringLiteral("PEDIDOC_IDX5"), QStringLiteral("PEDIDOC"), QStringLiteral("CODEMPRESA,DATAFATURA"));
  PGaranteIndice(m, QStringLiteral("PEDIDOI_IDX1"), QStringLiteral("PEDIDOI"), QStringLiteral("CODPROD"));
  PGaranteIndice(m, QStringLiteral("NFSAIDC_IDX1"), QStringLiteral("NFSAIDC"), QStringLiteral("CODOPER"));
  PGaranteIndice(m, QStringLiteral("NFENTRI_IDX1"), QStringLiteral("NFENTRI"), QStringLiteral("CODEMPRESA,CODPROD"));
  if (m.FVerificaExiste({}, QStringLiteral("PARAMENTREGA"), tvTabela))
    PGaranteColunas(m, "PARAMENTREGA", {"IMPRIMIRVOLUMES INTEIRO NN =0", "UNIDADESESPECIFICAS VARCHAR250"});
  if (m.FVerificaExiste({}, QStringLiteral("PARAMDAV"), tvTabela))
    PGaranteColunas(m, "PARAMDAV", {"MOSTRAPRODUTOBLOQUEADO INTEIRO =0"});
  // A failure is reported there and keeps this step pending.
  AtualizaPReprocessa_MVGeral(m);
}

void PRegistraPassosBanco2206(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 166, QString::fromUtf8(FListaAnterior()[165].nome), true, pAtualizaScript2206,
              QStringLiteral("Script 22.06")});
}
