#include "schema/steps/UPassosPerfilImposto.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UListaAnterior.h"

void PCriaTabelasPerfilImposto(TUtilsAtualizaBD& m)
{
  // A profile is active and its rates are 0 unless given, as the profiles'
  // register writes them.
  const struct {
    const char* tabela;
    std::initializer_list<const char*> colunas;
  } tabelas[] = {
    {"PERFILIMPOSTO", {"ID INTEIRO NN", "ATIVO INTEIRO =1", "DESCRICAO VARCHAR100"}},
    {"PERFILIMPOSTO_FILIAL", {"ID INTEIRO NN", "ID_PERFILIMPOSTO INTEIRO", "CODEMPRESA VARCHAR2"}},
    {"PERFILIMPOSTO_OPERACAO",
     {"ID INTEIRO NN", "ID_PERFILIMPOSTO INTEIRO", "CODOPER VARCHAR3", "CST VARCHAR3", "CSOSN VARCHAR4",
      "CFOP VARCHAR4"}},
    {"PERFILIMPOSTO_TRIBUTACAO",
     {"ID INTEIRO NN", "ID_PERFILIMPOSTO INTEIRO", "ALIQIPI NUMERICO =0", "CSTIPI VARCHAR2", "STPIS INTEIRO",
      "CSTPIS VARCHAR2", "ALIQPIS NUMERICO =0", "STCOFINS INTEIRO", "CSTCOFINS VARCHAR2", "ALIQCOFINS NUMERICO =0"}},
    {"PERFILIMPOSTO_TRIBUTACAO_UF",
     {"ID INTEIRO NN", "ID_PERFILIMPOSTO INTEIRO", "UF VARCHAR2", "ALIQICMS NUMERICO =0", "BASEICMS NUMERICO =0",
      "ALIQICMSST NUMERICO =0", "BASEICMSST NUMERICO =0", "MVAICMSST NUMERICO =0", "ALIQFCP NUMERICO =0"}},
    {"PERFILIMPOSTO_ITENS", {"ID INTEIRO NN", "ID_PERFILIMPOSTO INTEIRO", "CODPROD VARCHAR6"}},
  };
  for (const auto& t : tabelas) {
    const QString tabela = QString::fromLatin1(t.tabela);
    PGaranteColunasNovas(m, tabela, t.colunas);
    PGaranteChaveSeFaltar(m, tabela, "PK_" + tabela, QStringLiteral("ID"));
    // A profile has at most one row of federal taxes.
    if (tabela == QLatin1String("PERFILIMPOSTO_TRIBUTACAO") &&
        !m.FVerificaExiste(QStringLiteral("UNQ_PERFILIMPOSTO_TRIBUTACAO"), tabela, tvConstraint))
      m.fbCriaConstraint(QStringLiteral("UNQ"), QStringLiteral("UNQ_PERFILIMPOSTO_TRIBUTACAO"),
                         QStringLiteral("ID_PERFILIMPOSTO"), tabela, {}, {});
    // The trigger is laid again on every run (the later name of the step
    // puts back a body that was changed); a failure reaches the step.
    PAtualizaIdentidadeTabela(m, tabela, tabela + "_BI0", "G_" + tabela);
  }
}

void pAtualizaScriptPerfilImposto(TAtualizaBaseDados& m, const QString&, bool) { PCriaTabelasPerfilImposto(m); }

void PRegistraPassosPerfilImposto(TRegistroPassosAnteriores& r)
{
  const QString titulo = QStringLiteral("Script PERFIL DE IMPOSTO");
  r.adiciona({TMomentoPasso::Passos, 163, QString::fromUtf8(FListaAnterior()[162].nome), true,
              pAtualizaScriptPerfilImposto, titulo});
  r.adiciona({TMomentoPasso::Passos, 167, QString::fromUtf8(FListaAnterior()[166].nome), true,
              pAtualizaScriptPerfilImposto, titulo});
}
