#include "schema/steps/UPassosBanco1705.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UDicionarioDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include <QFile>
#include <QHash>

static void b1705_iniciaRecursos() { Q_INIT_RESOURCE(kardex); }

namespace {

// What each procedure reads besides its fellow procedures: "TABLE" or
// "TABLE.COLUMN".
struct TProcedureFicha {
  const char* nome;
  const char* rotina;     // the routine's report title
  const char* tituloSql;  // the statement's error title
  const char* prefixo;    // the routine's detail prefix
  QStringList requisitos; // the objects read
  QStringList procedures; // procedures it calls
};

const QList<TProcedureFicha>& b1705_procedures()
{
  static const QStringList razao = {"MVGERAL.ESTOQANT", "MVGERAL.PRECMEDANT", "MVGERAL.PRECOMEDIO",
                                    "MVGERAL.PRECOCUSTO", "MVGERAL.TURNO"};
  static const QList<TProcedureFicha> p = {
    {"PFILTRO_REPROCESSA_MVGERAL", "PCorrigePREPROCESSA_MVGERAL", "Erro ao corrigir a PREPROCESSA_MVGERAL",
     "Erro ao corrigir a procedure PREPROCESSA_MVGERAL: ", {"MVGERAL"}, {}},
    {"PCALC_ESTA_PC_PMA_MVGERAL", "PCorrigePREPROCESSA_MVGERAL", "Erro ao corrigir a PREPROCESSA_MVGERAL",
     "Erro ao corrigir a procedure PREPROCESSA_MVGERAL: ", razao, {}},
    {"PGRAVA_EST_PC_PM_COMPPROD", "PCorrigePGRAVA_EST_PC_PM_COMPPROD",
     "Erro ao corrigir a Procedure PGRAVA_EST_PC_PM_COMPPROD",
     "Erro ao corrigir a procedure PGRAVA_EST_PC_PM_COMPPROD: ",
     {"COMPPROD.ESTOQUE", "COMPPROD.PRECOCUSTO", "COMPPROD.PRECOMEDIO", "PARAFAT.ATUALIZARPC"}, {}},
    {"PREPROCESSA_MVGERAL", "PCorrigePREPROCESSA_MVGERAL", "Erro ao corrigir a PREPROCESSA_MVGERAL",
     "Erro ao corrigir a procedure PREPROCESSA_MVGERAL: ", razao,
     {"PFILTRO_REPROCESSA_MVGERAL", "PCALC_ESTA_PC_PMA_MVGERAL", "PGRAVA_EST_PC_PM_COMPPROD"}},
    {"PTIPO_MOV", "PCriarPTIPO_MOV", "Erro ao criar a Procedure PTIPO_MOV", "Erro ao criar a procedure PTIPO_MOV: ",
     {}, {}},
    {"PKARDEX_PREENCHIMENTO", "PCriarPKARDEX_PREENCHIMENTO", "Erro ao criar a Procedure PKARDEX_PREENCHIMENTO",
     "Erro ao criar a procedure PKARDEX_PREENCHIMENTO: ",
     {"FORNECE.NOME", "CLIENTE.NOME", "FILIAIS.NOMEEMPRESA", "TRANSFESTOQUE.DOCUMENTO", "TRANSFESTOQUE.CODPROD",
      "TRANSFESTOQUE.CODGRADE", "TRANSFESTOQUE.EMPRESAORIGEM", "TRANSFESTOQUE.EMPRESADESTINO",
      "TRANSF_ESTOQUE.DOCUMENTO", "TRANSF_ESTOQUE.CODEMPRESA_ORIGEM", "TRANSF_ESTOQUE.CODEMPRESA_DESTINO",
      "INVENTA.CODEMPRESA", "INVENTA.DATAINV", "INVENTA.CODPROD", "INVENTA.DOCUMENTO", "INVENTA.CODGRADE",
      "INVENTA.CODCAUSA", "CAUSINV.CODCAUSA", "CAUSINV.DESCRICAO", "NFENTRI.PRECONF", "NFENTRI.DESCVLR",
      "MVENTSAI.TIPOMOV", "MVENTSAI.CODEMPRESA", "MVENTSAI.DT_MOVIMENTO", "MVENTSAI.DOCUMENTO", "MVENTSAI.CODPROD",
      "MVENTSAI.CODGRADE", "MVENTSAI.VALORUNIT"},
     {"PTIPO_MOV"}},
    {"PKARDEX", "PCriarPKARDEX", "Erro ao criar a Procedure PKARDEX", "Erro ao criar a procedure PKARDEX: ",
     razao + QStringList{"PARAFAT.INFPCUSTOENTSAI", "PARAFAT.CONTROLERECEITUARIO", "PRODUTO.CODFABRIC",
                         "CADFABR.DESCRICAO", "PEDIDOIRECEITUARIO.NUMRECEITUARIO", "CIDADES.CIDADE",
                         "CLIENTE.CODCIDADE"},
     {"PKARDEX_PREENCHIMENTO"}},
  };
  return p;
}

bool b1705_existe(TUtilsAtualizaBD& m, const QString& objeto)
{
  const QString tabela = objeto.section('.', 0, 0);
  const QString campo = objeto.section('.', 1);
  return campo.isEmpty() ? m.FVerificaExiste({}, tabela, tvTabela) : m.FVerificaExiste(campo, tabela, tvCampo);
}

// The dictionary's tables by name, read once from the dictionary the update
// uses.
const QHash<QString, dicionario::TXMLTabelaType>& b1705_dicionario()
{
  static quint64 lida = 0;
  static dicionario::TXMLDicionarioDeDadosType documento;
  static QHash<QString, dicionario::TXMLTabelaType> tabelas;
  quint64 geracao = 0;
  const dicionario::TXMLDicionarioDeDadosType dic = TAtualizacaoBaseDados::FDicionarioSeHouver(geracao);
  if (geracao == lida) return tabelas;
  lida = geracao;
  tabelas.clear();
  documento = dic;
  if (geracao != 0)
    for (auto t = documento.Tabelas().Primeiro(); t.existe(); t = t.Proximo())
      tabelas.insert(t.Nome().trimmed().toUpper(), t);
  return tabelas;
}

// What a procedure reads and the database still lacks, where the data
// dictionary defines it, is made first as the dictionary defines it (a
// missing table whole, with its key, unique constraints and indices): on a
// database older than the dictionary's tables the repair that follows the
// steps would make it anyway, and the stock card would be left out.
void b1705_completaDoDicionario(TUtilsAtualizaBD& m, const QString& objeto)
{
  if (b1705_existe(m, objeto)) return;
  const QString tabela = objeto.section('.', 0, 0).toUpper();
  const QString campo = objeto.section('.', 1).toUpper();
  const auto t = b1705_dicionario().constFind(tabela);
  if (t == b1705_dicionario().constEnd()) return;
  const bool inteira = !m.FVerificaExiste({}, tabela, tvTabela);
  const dicionario::TXMLCamposType campos = t->Campos();
  for (auto c = campos.Primeiro(); c.existe(); c = c.Proximo()) {
    if (!inteira && c.Nome().trimmed().compare(campo, Qt::CaseInsensitive) != 0) continue;
    m.fbAtualizaCampo(tabela, c.Nome().trimmed().toUpper(), c.Dominio().trimmed().toUpper(),
                      c.Obrigatorio() == QLatin1String("S") ? QStringLiteral("NOT NULL") : QString(),
                      c.Valor_Defaut(), t->Descricao(), c.Descricao());
  }
  if (!inteira) return;
  const QString chave = dicionario::FListaChave(*t);
  const QString nomeChave = t->PK().Nome().trimmed().toUpper();
  if (!chave.isEmpty())
    m.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), nomeChave.isEmpty() ? "PK_" + tabela : nomeChave, chave,
                                    tabela, {}, {}, true);
  const dicionario::TXMLUNQSType unqs = t->UNQS();
  for (int j = 0; j < unqs.Count(); ++j)
    m.fbAtualizaEstruturaConstraint(QStringLiteral("UNQ"), "UNQ_" + tabela, unqs[j].Campos(), tabela, {}, {}, true);
  const dicionario::TXMLIndicesType indices = t->Indices();
  for (int j = 0; j < indices.Count(); ++j)
    m.fbAtualizaEstruturaIndex(indices[j].Nome(), tabela, indices[j].Campos(),
                               indices[j].Unico() == QLatin1String("S"), false);
}

} // namespace

const QStringList& FProceduresFichaEstoque()
{
  static const QStringList nomes = [] {
    QStringList r;
    for (const TProcedureFicha& p : b1705_procedures()) r << QString::fromLatin1(p.nome);
    return r;
  }();
  return nomes;
}

QString FTextoProcedureFichaEstoque(const QString& nome)
{
  b1705_iniciaRecursos();
  QFile f(QStringLiteral(":/kardex/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Procedure da ficha de estoque desconhecida: ") + nome);
  return QString::fromUtf8(f.readAll());
}

bool FPodeCriarProcedureFichaEstoque(TUtilsAtualizaBD& m, const QString& nome)
{
  for (const TProcedureFicha& p : b1705_procedures()) {
    if (nome.compare(QLatin1String(p.nome), Qt::CaseInsensitive) != 0) continue;
    for (const QString& r : p.requisitos)
      if (!b1705_existe(m, r)) return false;
    for (const QString& c : p.procedures)
      if (!m.FVerificaExiste(c, {}, tvProcedure)) return false;
    return true;
  }
  return false;
}

void PCriaProceduresFichaEstoque(TUtilsAtualizaBD& m)
{
  // Every procedure is written; one whose tables, columns or fellow
  // procedures the database lacks (and the data dictionary does not give)
  // fails on the server and is reported twice (the statement's title, then
  // the routine's), and the next one goes on.
  for (const TProcedureFicha& p : b1705_procedures()) {
    const QString nome = QString::fromLatin1(p.nome);
    try {
      for (const QString& r : p.requisitos) b1705_completaDoDicionario(m, r);
      m.PExecutaSQL(FTextoProcedureFichaEstoque(nome), QString::fromUtf8(p.tituloSql), false);
    } catch (const EErro& e) {
      m.PReportaErro(QString::fromLatin1(p.rotina), QString::fromUtf8(p.prefixo) + e.mensagem());
    }
  }
}

void pAtualizaScript1705(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1.
  PGaranteColunas(m, "NFENTRCMAT", {"CSTICMS VARCHAR3"});
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("NFENTRCMAT"), QStringLiteral("CSTICMS = '000'"), {});
  // 2.
  PGaranteColunas(m, "MATERIAIS",
                  {"ALIQPIS NUMERICO", "PIS_CST VARCHAR2", "PIS_ST INTEIRO =0", "ALIQCOFINS NUMERICO",
                   "COFINS_CST VARCHAR2", "COFINS_ST INTEIRO =0", "PISENT_CST VARCHAR2", "COFINSENT_CST VARCHAR2",
                   "PISENT_ST INTEIRO =0", "COFINSENT_ST INTEIRO =0", "ALIQPISENT NUMERICO =0",
                   "ALIQCOFINSENT NUMERICO =0"});
  // 3.
  PCriaProceduresFichaEstoque(m);
  // 4.
  PGaranteColunas(m, "VENDPDV", {"VALORTOTAL NUMERICO =0"});
}

void PRegistraPassosBanco1705(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 112, QString::fromUtf8(FListaAnterior()[111].nome), true, pAtualizaScript1705,
              QStringLiteral("Script 17.05 Celula de Correções")});
}
