#include "schema/steps/UPassosRefactoryNFEnt.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco1705.h"
#include <utility>

namespace {

bool nfent_campo(TUtilsAtualizaBD& m, const char* tabela, const char* campo)
{
  return m.FVerificaExiste(QString::fromLatin1(campo), QString::fromLatin1(tabela), tvCampo);
}

bool nfent_procedure(TUtilsAtualizaBD& m, const char* nome)
{
  return m.FVerificaExiste(QString::fromLatin1(nome), {}, tvProcedure);
}

// One statement in a transaction of its own; a failure is rolled back and
// reported under the routine's title (false).
bool nfent_executa(TUtilsAtualizaBD& m, const QString& sql, const char* rotina)
{
  try {
    PExecutaNaTransacao(m, sql);
    return true;
  } catch (const EErro& e) {
    try {
      m.PCancelaTransacao(1);
    } catch (const EErro&) {
    }
    m.PReportaErro(QString::fromLatin1(rotina), e.mensagem());
    return false;
  }
}

void nfent_instala(TUtilsAtualizaBD& m, const char* recurso, const char* rotina)
{
  nfent_executa(m, FTextoProcedureFichaEstoque(QString::fromLatin1(recurso)), rotina);
}

// The item-id versions of the reprocessing and of the stock card are the
// texts of 18.08 (17.05 for PKARDEX) with the item id carried through: each
// piece changed is named, and a base text without it is an error.
struct TTrechoItem {
  const char* antes;
  const char* depois;
};

QString nfent_trocaTrechos(QString texto, const char* base, std::initializer_list<TTrechoItem> trechos)
{
  for (const TTrechoItem& t : trechos) {
    const QString antes = QString::fromUtf8(t.antes);
    if (!texto.contains(antes)) throw EErro(QStringLiteral("Texto de %1 inesperado.").arg(QLatin1String(base)));
    texto.replace(antes, QString::fromUtf8(t.depois));
  }
  return texto;
}

QString nfent_textoComItem(const char* base, std::initializer_list<TTrechoItem> trechos)
{
  return nfent_trocaTrechos(FTextoProcedureFichaEstoque(QString::fromLatin1(base)), base, trechos);
}

} // namespace

QString FTextoPReprocessaMvGeralComItem()
{
  // Two items of one document are two movements: each is matched on its
  // sequence.
  return nfent_textoComItem(
    "PREPROCESSA_MVGERAL_1808",
    {{"AND TIPOMOV = :VTIPOMOV AND DOCUMENTO = :VDOCUMENTO;",
      "AND TIPOMOV = :VTIPOMOV AND DOCUMENTO = :VDOCUMENTO AND SEQUENCIA = :VSEQUENCIA;"}});
}

QString FTextoPKardexPreenchimentoComItem(bool comItem)
{
  const QString semCadastro = nfent_textoComItem(
    "PKARDEX_PREENCHIMENTO_1808",
    {{"Fornecedor Não Cadastrado", "Fornecedor Sem Cadastro"}, {"Cliente Não Cadastrado", "Cliente Sem Cadastro"}});
  if (!comItem) return semCadastro;
  return nfent_trocaTrechos(
    semCadastro, "PKARDEX_PREENCHIMENTO_1808",
    {{"MINFPCUSTOENTSAI VARCHAR(1))", "MINFPCUSTOENTSAI VARCHAR(1),\n  MID_ITEM INTEGER)"},
     {"AND M.TIPOMOV = :MTIPOMOV\n",
      "AND M.TIPOMOV = :MTIPOMOV\n                        AND COALESCE(M.ID_ITEM, 0) = COALESCE(:MID_ITEM, 0)\n"},
     {"AND I.CODGRADE = :MCODGRADE\n      INTO :VLIQUIDO",
      "AND I.CODGRADE = :MCODGRADE AND I.ID_ITEM = COALESCE(:MID_ITEM, 0)\n      INTO :VLIQUIDO"}});
}

namespace {

QString nfent_textoReprocessa() { return FTextoPReprocessaMvGeralComItem(); }

QString nfent_textoLinhaFicha() { return FTextoPKardexPreenchimentoComItem(true); }

QString nfent_textoFicha()
{
  return nfent_textoComItem(
    "PKARDEX", {{"PRECONF DOUBLE PRECISION)", "PRECONF DOUBLE PRECISION,\n  ID_ITEM INTEGER)"},
                {"M.CODPROD, M.CODGRADE,\n", "M.CODPROD, M.CODGRADE, COALESCE(M.ID_ITEM, 0),\n"},
                {":CODGRADE, :FABRICANTE", ":CODGRADE, :ID_ITEM, :FABRICANTE"},
                {":VINFPCUSTOENTSAI)", ":VINFPCUSTOENTSAI, :ID_ITEM)"}});
}

void nfent_instalaTexto(TUtilsAtualizaBD& m, QString (*texto)(), const char* rotina)
{
  try {
    nfent_executa(m, texto(), rotina);
  } catch (const EErro& e) {
    m.PReportaErro(QString::fromLatin1(rotina), e.mensagem());
  }
}

// The offline-integration triggers: the table and the key columns each
// passes, in order (up to ten).
struct TTabelaOffline {
  const char* tabela;
  const char* campos;
};

const TTabelaOffline kNfentTabelasOffline[] = {
  {"NFENTRI", "CODEMPRESA,NUMERONF,CODFORNEC,CODPROD,CODGRADE,ID_ITEM"},
  {"NFENTRIICMSST", "CODEMPRESA,NUMERONF,CODFORNEC,CODPROD,CODGRADE,ID_ITEM"},
  {"MVLOTES", "CODEMPRESA,TIPOMOV,DOCUMENTO,CODPROD,CODLOTE,DOCTOORIG,CODFORNEC,ID_ITEM"},
  {"LOTEMOVBAIXA", "CODEMPRESA,TIPOMOV,DOCUMENTO,CODPROD,CODLOTE,ID_ITEM"},
  {"MVGERAL", "CODEMPRESA,CODPROD,CODGRADE,DT_MOVIMENTO,TIPOAGENTE,CODIGOAGENTE,TIPOMOV,DOCUMENTO,ID_ITEM"},
  {"COMPLNFEI", "CODEMPRESA,NUMNF,SERIE,CODPROD,CHAVENFEORIGEM,ID_ITEM"},
  {"CONTSER", "NUMSERIE,CODPROD,CODEMPRESA,TIPOMOV,DOCUMENTO,CODIGOAGENTE"},
  {"MOVESTOQUELOCAL",
   "CODEMPRESA,TIPOAGENTE,CODIGOAGENTE,DOCUMENTO,CODPROD,CODGRADE,DT_MOVIMENTO,TIPOMOV,CODLOCALIZACAO,ID_ITEM"},
  {"MVUSOSERIAL", "CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,CODPROD,NUMSERIE,ID_ITEM"},
  {"NFENTRILOTES", "CODEMPRESA,NUMERONF,CODFORNEC,CODPROD,CODGRADE,ID_ITEM,CODLOTE,NUMDOCORIG"},
  {"NFSAIDI", "CODEMPRESA,NUMNF,SERIE,CODPROD,CODGRADE,ID_ITEM"},
  {"PEDIDOI", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA,ID_ITEM"},
  {"PRDNCAD", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,ID_ITEM"},
  {"VENDPDV", "CODEMPRESA,PDV,CUPOM,ITEM,CODPROD,CODGRADE,ID_ITEM"},
};

// EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL with the action, the table and ten
// key values of the record given (NEW or OLD), empty texts after the last.
QString nfent_chamada(const char* acao, const QString& tabela, const QStringList& campos, const char* registro)
{
  QStringList valores;
  for (int i = 0; i < 10; ++i)
    valores << (i < campos.size() ? QLatin1String(registro) + '.' + campos[i] : QStringLiteral("''"));
  return QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL('%1', '%2', %3);")
    .arg(QLatin1String(acao), tabela, valores.join(QStringLiteral(", ")));
}

QString nfent_corpoAlteracao(const QString& tabela, const QStringList& campos)
{
  // The order items and the movements pass writes of their own marks
  // ("%") by, and a change of customer or agent moves the row: first out
  // under the old key, then in under the new one.
  const char* marca = tabela == QLatin1String("MVGERAL") ? "TURNO" : tabela == QLatin1String("PEDIDOI") ? "FLAGINTEGRACAO"
                                                                                                          : nullptr;
  if (!marca) return "BEGIN\r  " + nfent_chamada("A", tabela, campos, "NEW") + "\rEND";
  const QString m = QString::fromLatin1(marca);
  const QString agente = tabela == QLatin1String("MVGERAL") ? QStringLiteral("CODIGOAGENTE") : QStringLiteral("CODCLIENTE");
  return "BEGIN\r  IF (OLD." + m + " IS DISTINCT FROM '%' AND NEW." + m + " IS DISTINCT FROM '%') THEN\r  BEGIN\r" +
         "    IF (OLD." + agente + " IS DISTINCT FROM NEW." + agente + ") THEN\r      " +
         nfent_chamada("E", tabela, campos, "OLD") + "\r    " + nfent_chamada("A", tabela, campos, "NEW") +
         "\r  END\rEND";
}

void nfent_chaves(TAtualizaBaseDados& m)
{
  PGaranteColunas(m, "NFENTRI", {"BASEICMSSN NUMERICO", "ID_ITEM INTEIRO NN =0"});
  PRechaveia(m, QStringLiteral("NFENTRI"), QStringLiteral("PK_NFENTRI"),
             QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODPROD,CODGRADE,ID_ITEM"));
  PGaranteColunas(m, "NFENTRIICMSST", {"CODGRADE VARCHAR4 NN =0000", "ID_ITEM INTEIRO NN =0"});
  PRechaveia(m, QStringLiteral("NFENTRIICMSST"), QStringLiteral("PK_NFENTRIICMSST"),
             QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODPROD,CODGRADE,ID_ITEM"));
}

} // namespace

void PCriaProcedurePGrava_MvGeral_COM_ID(TUtilsAtualizaBD& m)
{
  if (!nfent_campo(m, "MVGERAL", "ID_ITEM") || !m.FVerificaExiste({}, QStringLiteral("MOVLOG"), tvTabela) ||
      !nfent_procedure(m, "PCONV_BAIXA_QUANT_PRECO_DESC"))
    return;
  // The writer refuses to delete a movement that is not there.
  if (!m.FVerificaExiste(QStringLiteral("ENAO_ACHOU_MVGERAL"), {}, tvExcecao) &&
      !nfent_executa(m,
                     QStringLiteral("CREATE EXCEPTION ENAO_ACHOU_MVGERAL 'Movimento não encontrado na movimentação "
                                    "geral de estoque.'"),
                     "PCriaProcedurePGrava_MvGeral_COM_ID"))
    return;
  nfent_executa(m, FTextoProcedureFichaEstoque(QStringLiteral("PGRAVA_MVGERAL_COM_ID_ITEM")),
                "PCriaProcedurePGrava_MvGeral_COM_ID");
}

void PAtualizaTriggerMVGERAL_AU0(TUtilsAtualizaBD& m)
{
  if (!nfent_campo(m, "MVGERAL", "TURNO") || !nfent_procedure(m, "PREPROCESSA_MVGERAL")) return;
  nfent_instala(m, "MVGERAL_AU0_ITEM", "PAtualizaTriggerMVGERAL_AU0");
}

void PAtualizaProcReprocessaMvGeral(TUtilsAtualizaBD& m)
{
  // Only a ledger that keeps a running stock and average (the one the
  // procedures of the stock card were installed for) gets it.
  if (!FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PREPROCESSA_MVGERAL")) ||
      !nfent_procedure(m, "PREPROCESSA_MVGERAL") || !nfent_campo(m, "PARACAD", "DEVOLUCAOMANTERPRECOCUSTOMEDIO") ||
      !nfent_campo(m, "NFENTRC", "CODOPER") || !nfent_campo(m, "CDOPERC", "DEVVENDA"))
    return;
  nfent_instalaTexto(m, nfent_textoReprocessa, "PAtualizaProcReprocessaMvGeral");
}

void PAtualizaProcPKARDEX_PREENCHIMENTO(TUtilsAtualizaBD& m)
{
  if (!FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PKARDEX_PREENCHIMENTO")) ||
      !nfent_procedure(m, "PKARDEX_PREENCHIMENTO"))
    return;
  for (const auto& [tabela, campo] :
       {std::pair{"NFENTRI", "FATORCONVERSAO"}, {"NFENTRI", "FATCONV_OPERACAO"}, {"NFENTRI", "ID_ITEM"},
        {"PRODUTO", "FATORCONVERSAO"}, {"PRODUTO", "MULTDIVIDE"}, {"NFENTRC", "CODOPER"}, {"CDOPERC", "DEVVENDA"},
        {"MVGERAL", "ID_ITEM"}})
    if (!nfent_campo(m, tabela, campo)) return;
  nfent_instalaTexto(m, nfent_textoLinhaFicha, "PAtualizaProcPKARDEX_PREENCHIMENTO");
}

void PAtualizaProcPKARDEX(TUtilsAtualizaBD& m)
{
  // Only over the stock-card line that takes the item id.
  if (!FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PKARDEX")) || !nfent_procedure(m, "PKARDEX") ||
      FLinhasDoPasso(m,
                     QStringLiteral("SELECT 1 FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = "
                                    "'PKARDEX_PREENCHIMENTO' AND RDB$PARAMETER_NAME = 'MID_ITEM'"),
                     QChar(';'))
        .isEmpty())
    return;
  nfent_instalaTexto(m, nfent_textoFicha, "PAtualizaProcPKARDEX");
}

void pAtualizaTriggersOffline(TUtilsAtualizaBD& m)
{
  // The triggers queue through the offline integration's procedure: a
  // database without it has no integration to feed.
  if (!nfent_procedure(m, "PGRAVA_MVINTEGGERAL")) return;
  try {
    m.PIniciaTransacao(1);
    for (const TTabelaOffline& t : kNfentTabelasOffline) {
      const QString tabela = QString::fromLatin1(t.tabela);
      if (!m.FVerificaExiste({}, tabela, tvTabela)) continue;
      const QStringList campos = QString::fromLatin1(t.campos).split(',');
      const struct {
        const char* fim;
        int tipo;
        QString corpo;
      } gatilhos[] = {
        {"_INC", ttAfterInsert, "BEGIN\r  " + nfent_chamada("I", tabela, campos, "NEW") + "\rEND"},
        {"_ALT", ttAfterUpdate, nfent_corpoAlteracao(tabela, campos)},
        {"_EXC", ttAfterDelete, "BEGIN\r  " + nfent_chamada("E", tabela, campos, "OLD") + "\rEND"},
      };
      for (const auto& g : gatilhos) {
        const QString nome = tabela + QLatin1String(g.fim);
        if (!m.FVerificaExiste(nome, tabela, tvTrigger)) m.fbAtualizaTrigger(tabela, nome, g.tipo, g.corpo);
      }
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try {
      m.PCancelaTransacao(1);
    } catch (const EErro&) {
    }
    m.PReportaErro(QStringLiteral("pAtualizaTriggersOffline"), "Erro ao atualizar triggers o Offline: " + e.mensagem());
  }
}

void pAtualizaScriptPrjRefactoryNFEntrada(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PCONTAS", {"CONTAREDU INTEIRO"});
  PGaranteColunas(m, "PARAFAT", {"VALIDAEMPRESAIMPORTAOC VARCHAR1 =S"});
  PGaranteColunas(m, "PARAPAG", {"PERMITEPARCELASPAGARDATASIGUAIS VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRI",
                  {"BASEIPI NUMERICO", "VLRBASEIPI NUMERICO", "VLRIPI NUMERICO", "VLRRATEIODESC NUMERICO",
                   "VLRRATEIOFRETE NUMERICO", "VLRRATEIOENCARGOS NUMERICO", "VLRRATEIOENCARGOSIPI NUMERICO"});
  PGaranteColunas(m, "NFENTRC", {"VLRBASEPIS NUMERICO", "VLRBASECOFINS NUMERICO"});
  PGaranteColunas(m, "NFENTRI", {"VLRBASEICMS NUMERICO", "VLRICMS NUMERICO"});
  PGaranteColunas(m, "NFENTRC", {"IMPOSTOSCALCULADO INTEIRO =1"});
  nfent_chaves(m);
  // The stock movements and the stock card keyed by item id.
  PCriaProcedurePGrava_MvGeral_COM_ID(m);
  PAtualizaTriggerMVGERAL_AU0(m);
  PAtualizaProcReprocessaMvGeral(m);
  PAtualizaProcPKARDEX_PREENCHIMENTO(m);
  PAtualizaProcPKARDEX(m);
  if (m.catalogoRetido()) m.PRetemCatalogo();
  PGaranteColunas(m, "CONTSER",
                  {"VALOR NUMERICO =0", "PRECOCUSTO NUMERICO =0", "DATABLOQUEIO DATA", "MOTIVOBLOQUEIO VARCHAR50",
                   "USUARIOBLOQUEIO VARCHAR10"});
  PGaranteColunas(m, "PARAFAT", {"UTILIZAPCOVDALOTE VARCHAR1 =N"});
  m.PAtualizaParaDiv(QStringLiteral("USACALCULOENTRADA"), QStringLiteral("I"), QStringLiteral("0"), false);
  PGaranteColunas(m, "CFOP", {"NAOCALCPRECOCUSTOENTRADA INTEIRO =0"});
  PGaranteColunas(m, "PARAFAT", {"ATUALIZAPVLUCRO VARCHAR1 =N"});
  PGaranteColunasNovas(m, "NFENTRILOTES",
                       {"CODEMPRESA CHAR2 NN", "NUMERONF CHAR10 NN", "CODFORNEC CHAR6 NN", "CODPROD CHAR6 NN",
                        "CODGRADE CHAR4 NN", "ID_ITEM INTEIRO NN =0", "CODLOTE CHAR20 NN", "NUMDOCORIG CHAR12 NN",
                        "QUANTIDADE NUMERICO =0"});
  PGaranteChaveSeFaltar(m, QStringLiteral("NFENTRILOTES"), QStringLiteral("PK_NFENTRILOTES"),
                        QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODPROD,CODGRADE,ID_ITEM,CODLOTE,NUMDOCORIG"));
  PGaranteColunas(m, "CONTSER", {"ID_ITEM INTEIRO =0"});
  PGaranteColunas(m, "MVLOTES", {"ID_ITEM INTEIRO NN =0"});
  // (The supplier before the origin document, as the batch movements of
  // this program have always been keyed.)
  PRechaveia(m, QStringLiteral("MVLOTES"), QStringLiteral("PK_MVLOTES"),
             QStringLiteral("CODEMPRESA,TIPOMOV,DOCUMENTO,CODPROD,CODLOTE,CODFORNEC,DOCTOORIG,ID_ITEM"));
  PGaranteColunas(m, "PARAFAT", {"EXIBEINFCADCLIENTEORC VARCHAR1"});
  PGaranteColunas(m, "PARAPESQ", {"ESTOQUEFILIAIS VARCHAR1"});
  PGaranteColunas(m, "CONTSER", {"ID_ITEM_RESERVA INTEIRO =0"});
  pAtualizaTriggersOffline(m);
  if (m.catalogoRetido()) m.PRetemCatalogo();
}

void PRegistraPassosRefactoryNFEnt(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 149, QString::fromUtf8(FListaAnterior()[148].nome), true,
              pAtualizaScriptPrjRefactoryNFEntrada, QStringLiteral("Script PRJ_Refactory_NFENTRADA")});
}
