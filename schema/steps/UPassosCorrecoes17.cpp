#include "schema/steps/UPassosCorrecoes17.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco1705.h"
#include <QSet>

namespace {

bool c17_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

QStringList c17_linhas(TUtilsAtualizaBD& m, const QString& sql, const QString& parametro = {})
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  if (!parametro.isEmpty()) q.ParamByName("P").setAsString(parametro);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

// The table keyed by these columns: a key on other columns, whatever its
// name, is dropped and made again under the name given.
void c17_rechaveia(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QStringList& campos)
{
  PRechaveia(m, tabela, nome, campos.join(','));
}

// The active triggers of a table switched off while it lives and back on
// when it ends (the ones it switched off only), also after a failure; one
// trigger at a time, so that one that fails is reported by its name and the
// others are still switched. They are written down in the database as they
// go off, so that a run cut short leaves them for the next run to put back.
class TGatilhosDesligados {
public:
  TGatilhosDesligados(TUtilsAtualizaBD& m, const QString& tabela) : m_m(m)
  {
    QStringList ativos;
    try {
      ativos = estados_atualizacao::FTriggersAtivos(m.conexao(), tabela);
    } catch (const EErro& e) {
      m_m.PReportaErro("PAtivaTriggers TAB:" + tabela.toUpper(), "Exceção: " + e.mensagem());
    }
    for (const QString& t : ativos) {
      try {
        m_gatilhos << estados_atualizacao::PDesligaTriggers(m.conexao(), {t});
      } catch (const EErro& e) {
        m_m.PReportaErro("PAtivaTriggers TAB:" + t, "Exceção: " + e.mensagem());
      }
    }
  }
  ~TGatilhosDesligados()
  {
    for (const QString& t : m_gatilhos) {
      try {
        estados_atualizacao::PReligaTriggers(m_m.conexao(), {t});
      } catch (const EErro& e) {
        m_m.PReportaErro("PAtivaTriggers TAB:" + t, "Exceção: " + e.mensagem());
      }
    }
  }
  TGatilhosDesligados(const TGatilhosDesligados&) = delete;
  TGatilhosDesligados& operator=(const TGatilhosDesligados&) = delete;

private:
  TUtilsAtualizaBD& m_m;
  QStringList m_gatilhos;
};

void c17_alteraKardex(TUtilsAtualizaBD& m)
{
  if (!FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PKARDEX_PREENCHIMENTO")) ||
      !m.FVerificaExiste(QStringLiteral("FATORCONVERSAO"), QStringLiteral("PRODUTO"), tvCampo) ||
      !m.FVerificaExiste(QStringLiteral("MULTDIVIDE"), QStringLiteral("PRODUTO"), tvCampo))
    return;
  try {
    m.PExecutaSQL(FTextoProcedureFichaEstoque(QStringLiteral("PKARDEX_PREENCHIMENTO_1711")),
                  QStringLiteral("Erro ao alterar a procedure PKARDEX_PREENCHIMENTO"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlterarPKARDEX_PREENCHIMENTO"),
                   "Erro ao alterar a procedure PKARDEX_PREENCHIMENTO: " + e.mensagem());
  }
}

} // namespace

bool PAmpliaClassificacaoFiscal(TUtilsAtualizaBD& m, const QString& tabela, const QString& passo)
{
  const QString campo = QStringLiteral("CODCLASFIS");
  try {
    TGatilhosDesligados desligados(m, tabela);
    // The wider domain, by an ALTER ... TYPE of the engine.
    PGaranteColunas(m, tabela, {"CODCLASFIS VARCHAR4"});
    const int largura = qMin(4, FLarguraTexto(m, tabela, campo));
    try {
      // A step cut short after this table's codes were widened does not
      // widen them again: the widening and its mark commit together.
      if (!passo.isEmpty()) {
        if (estados_atualizacao::FParteFeita(m.conexao(), passo, tabela)) return true;
        estados_atualizacao::PGaranteTabela(m.conexao());
      }
      m.PIniciaTransacao(1);
      TConsulta q(m.conexao());
      q.setSQL("UPDATE " + tabela + " SET CODCLASFIS = TRIM('0' || CODCLASFIS) WHERE CODCLASFIS IS NOT NULL AND "
               "TRIM(CODCLASFIS) <> '' AND CHAR_LENGTH(TRIM(CODCLASFIS)) < :LARGURA");
      q.ParamByName("LARGURA").setAsInteger(largura);
      q.ExecSQL();
      if (!passo.isEmpty()) estados_atualizacao::PMarcaParteFeita(m.conexao(), passo, tabela);
      m.PConfirmaTransacao(1);
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      const QString chave = m.FNomeChavePrimaria(tabela).trimmed();
      m.PReportaErro("Erro ao atualizar a tabela: " + tabela,
                     "Exceção: " + (chave.isEmpty() ? e.mensagem()
                                                    : QString::fromUtf8("os códigos de classificação fiscal ampliados "
                                                                        "repetem a chave ") +
                                                        chave + ": " + e.mensagem()));
      m.PReportaErro(QStringLiteral("PAtualiza_Conteudo_ClasFisc"),
                     QString::fromUtf8("Erro ao atualizar o conteúdo dos campos de classificação fiscal: ") +
                       e.mensagem());
      return false;
    }
    return true;
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAtualiza_Conteudo_ClasFisc"),
                   QString::fromUtf8("Erro ao atualizar o conteúdo dos campos de classificação fiscal: ") +
                     e.mensagem());
    return false;
  }
}

void pAtualizaScript1707CelulaCorrecoes(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PRODUTODETALHE", {"CODIGONBS VARCHAR20"});
  PGaranteColunas(m, "PARAPDV", {"MOSTRARPRODBLOQUEADO VARCHAR1 =N"});
  PGaranteColunas(m, "DOCUREC", {"GEROUREMESSA VARCHAR1 =N"});
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR16"), QStringLiteral("VARCHAR(16)"));
  PGaranteColunas(m, "PARAFAT", {"CONVENIO VARCHAR16"});
  // The physical measures and the old references are tables of modules of
  // their own: nothing is made up where the database does not keep them.
  if (c17_tabela(m, QStringLiteral("MEDFISICA"))) PGaranteColunas(m, "MEDFISICA", {"ALTURA VARCHAR10"});
  PGaranteColunas(m, "PARAFAT", {"RECEITACALCULAADICIONAL VARCHAR1 =N"});
  if (c17_tabela(m, QStringLiteral("RELACIONAREFANT")) &&
      m.FNomeChavePrimaria(QStringLiteral("RELACIONAREFANT")).trimmed().isEmpty())
    PGaranteChave(m, QStringLiteral("RELACIONAREFANT"), QStringLiteral("PK_RELACIONAREFANT"),
                  QStringLiteral("REFERENCIAATUAL,REFERENCIAANTIGA"));
}

void pAtualizaScript1710CelulaCorrecoes(TAtualizaBaseDados& m, const QString&, bool)
{
  if (c17_tabela(m, QStringLiteral("SUBDIV_C"))) {
    PGaranteColunas(m, "SUBDIV_C", {"NUMERONF VARCHAR9"});
    c17_rechaveia(m, QStringLiteral("SUBDIV_C"), QStringLiteral("PK_SUBDIV"),
                  {QStringLiteral("CODSUBDIV"), QStringLiteral("NUMERONF"), QStringLiteral("CODEMPRESA")});
  }
  PGaranteColunas(m, "PEDIDOC", {"CODPEDIDODEVOLUCAO VARCHAR9"});
}

void pAtualizaScript1711CelulaCorrecoes(TAtualizaBaseDados& m, const QString& nome, bool)
{
  // 1.
  PGaranteColunas(m, "PARAMSPED", {"SPEDDETALHAMENTODEGRADE VARCHAR1 =S"});
  // 2-3. A table whose codes collide stops the widening: the step is
  // reported and runs again once the codes are mended.
  for (const char* t : {"CLASFISC", "PISCOFINSDIFERENCIADO", "MATERIAIS", "PRODUTO", "TRIBUTACAOICMSEMPRESA", "PRODTMP"}) {
    const QString tabela = QString::fromLatin1(t);
    if (!c17_tabela(m, tabela)) continue;
    if (!PAmpliaClassificacaoFiscal(m, tabela, nome)) return;
  }
  // 4.
  c17_alteraKardex(m);
  // 5.
  PGaranteColunas(m, "PARANF", {"PERMITEDEVOLPDV VARCHAR1 =N"});
  PGaranteColunas(m, "PARANFSE", {"PERMITEALTERARISS VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"BLOQPRLIQUIDOABAIXOPRVISTA VARCHAR1 =N"});
}

void PRegistraPassosCorrecoes17(TRegistroPassosAnteriores& r)
{
  const auto nome = [](int posicao) { return QString::fromUtf8(FListaAnterior()[posicao - 1].nome); };
  r.adiciona({TMomentoPasso::Passos, 118, nome(118), true, pAtualizaScript1707CelulaCorrecoes,
              QString::fromUtf8("Script 17.07 Celula de Correções")});
  r.adiciona({TMomentoPasso::Passos, 120, nome(120), true, pAtualizaScript1710CelulaCorrecoes,
              QString::fromUtf8("Script 17.10 Célula de Correções")});
  r.adiciona({TMomentoPasso::Passos, 121, nome(121), true, pAtualizaScript1711CelulaCorrecoes,
              QString::fromUtf8("Script 17.11 Célula de Correções")});
}
