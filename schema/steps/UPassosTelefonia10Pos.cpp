#include "schema/steps/UPassosTelefonia10Pos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include <QFile>
#include <utility>

static void tel10_iniciaRecursos() { Q_INIT_RESOURCE(telefonia); }

namespace {

// One telephony object: its resource (the goal procedures share one text),
// its creation error title and what it reads ("TABLE.COLUMN", or a
// procedure's name after "PROCEDURE ").
struct TObjetoTelefonia {
  const char* nome;
  const char* titulo;
  QStringList requisitos;
};

const QStringList& tel10_origemMetas()
{
  static const QStringList r = {
    "PEDIDOI.QUANTIDADE", "PEDIDOI.OPERACAO", "PEDIDOI.FONE", "PEDIDOI.CONTRATO", "PEDIDOI.NUMSERIE",
    "PEDIDOI.CANCELADO", "PEDIDOI.CODTVENDA", "PEDIDOC.DATAPEDIDO", "PEDIDOC.FATURADO", "PEDIDOC.CODOPER",
    "PEDIDOC.CODVENDEDOR", "CDOPERC.MAPAVENDA", "PRODUTO.CODGRUPO", "TIPOVENDA.CODTVENDA", "VENDEND.CODVENDEDOR",
    "CLIENTE.CODCLIENTE", "PARAWEB.GRUPORECARGA", "PARAWEB.PRODUTOSCHIP", "PARAWEB.GRUPOPRODCEL",
    "CANVAS_CAB.TIPOLOJA", "CANVAS_CAB.VERSAO", "CANVAS_CAB.DATA_EMISSAO", "CANVAS_CAB.CODEMPRESA",
    "CANVAS_METAPRODUTO.VERSAO", "CANVAS_METAPRODUTO.DATA_EMISSAO", "CANVAS_METAPRODUTO.CODEMPRESA",
    "CANVAS_METAPRODUTO.INIVIGENCIAVERSAO", "CANVAS_METAPRODUTO.FIMVIGENCIAVERSAO", "CANVAS_ATIVACAOMIGRACAO.META",
    "CANVAS_ATIVACAOMIGRACAO.VERSAO", "CANVAS_ATIVACAOMIGRACAO.DATA_EMISSAO", "CANVAS_METAPERIODO.ID",
    "CANVAS_METAPERIODO.PLANO", "CANVAS_METAPERIODO.FAIXAINIMETA", "CANVAS_METAPERIODO.FAIXAFIMMETA",
    "CANVAS_METAPERIODO.VERSAO", "CANVAS_METAPERIODO.DATA_EMISSAO", "METAS_MENSAIS.MES",
    "ITENSDEVOLVIDOS.IDGRUPOITENS", "ITENSDEVOLVIDOS.CODEMPRESA", "ITENSDEVOLVIDOS.TIPOPEDIDO",
    "ITENSDEVOLVIDOS.CODPEDIDO", "ITENSDEVOLVIDOS.CODCLIENTE", "ITENSDEVOLVIDOS.CODPROD", "ITENSDEVOLVIDOS.CODGRADE",
    "ITENSDEVOLVIDOS.CONTRATO", "ITENSDEVOLVIDOS.NUMSERIE", "PROCEDURE PGRAVA_METAS_ATINGIDAS"};
  return r;
}

const QStringList& tel10_itensDevolvidos()
{
  static const QStringList r = {"ITENSDEVOLVIDOS.IDGRUPOITENS", "ITENSDEVOLVIDOS.CODEMPRESA",
                                "ITENSDEVOLVIDOS.CODPEDIDO",    "ITENSDEVOLVIDOS.TIPOPEDIDO",
                                "ITENSDEVOLVIDOS.CODCLIENTE",   "ITENSDEVOLVIDOS.NUMSERIE",
                                "ITENSDEVOLVIDOS.CODPROD",      "ITENSDEVOLVIDOS.CODGRADE",
                                "ITENSDEVOLVIDOS.CONTRATO",     "PEDIDOC.DATAPEDIDO",
                                "PEDIDOC.FATURADO",             "PEDIDOC.CODPEDIDODEVOLUCAO",
                                "PEDIDOC.TIPOPEDIDODEVOLUCAO",  "PEDIDOI.OPERACAO",
                                "PEDIDOI.NUMSERIE",             "PEDIDOI.CONTRATO"};
  return r;
}

const QList<TObjetoTelefonia>& tel10_objetos()
{
  static const QList<TObjetoTelefonia> o = {
    {"PPREENCHEITENSDEVOLVIDOS", "Erro ao criar a procedure PPREENCHEITENSDEVOLVIDOS", tel10_itensDevolvidos()},
    {"PGRAVAMUDANCASTATUS", "Erro ao criar a procedure PGRAVAMUDANCASTATUS",
     {"MUDSTATUSTEMP.ID", "MUDSTATUSTEMP.DATA", "MUDSTATUSTEMP.HORA", "MUDSTATUSTEMP.USUARIO",
      "MUDSTATUSTEMP.CODEMPRESA", "MUDSTATUSTEMP.CODPEDIDO", "MUDSTATUSTEMP.TIPOPEDIDO", "MUDSTATUSTEMP.CODPROD",
      "MUDSTATUSTEMP.CODCLIENTE", "MUDSTATUSTEMP.STATUS", "MUDSTATUSTEMP.CONTRATO", "MUDSTATUSTEMP.OBSERVACAO",
      "MUDSTATUSTEMP.DATAALTERACAOSTATUS", "LOGCONTRATOS.DATA", "LOGCONTRATOS.HORA", "LOGCONTRATOS.USUARIO",
      "LOGCONTRATOS.CODEMPRESA", "LOGCONTRATOS.CODPEDIDO", "LOGCONTRATOS.TIPOPEDIDO", "LOGCONTRATOS.CODPROD",
      "LOGCONTRATOS.STATUS", "LOGCONTRATOS.CONTRATO", "LOGCONTRATOS.OBSERVACAO", "PEDIDOI.STATUSCROPERADORA",
      "PEDIDOI.NUMLOTE", "PEDIDOI.DATASTATUSOPERADORA", "PEDIDOI.CONTRATO", "PEDIDOC.OBSERVACAO3"}},
    {"LISTASERVICOSCONTRATO", "Erro ao criar a procedure LISTASERVICOSCONTRATO",
     {"PEDIDOI.CONTRATO", "PEDIDOI.FONE", "PEDIDOI.CANCELADO", "PRODUTO.TIPOPROD", "PRODUTO.DESCRICAO"}},
    {"PEDIDOI_BI_CONTRATO", "Erro ao criar a Trigger PEDIDOI_BI_CONTRATO", {"PEDIDOI.CONTRATO", "PEDIDOI.NUMSERIE"}},
    {"PREGBATIMENTOMETAMESCONTROLE", "Erro ao recriar a Procedure PREGBATIMENTOMETAMESCONTROLE",
     tel10_origemMetas() + QStringList{"CANVAS_METAPRODUTO.PLANOSCONTROLE",
                                       "CANVAS_METAPRODUTO.FAIXAINI_ATIV_PLANOSCONTROLE",
                                       "CANVAS_METAPRODUTO.FAIXAFIM_ATIV_PLANOSCONTROLE",
                                       "METAS_MENSAIS.METACONTROLEGRUPO", "METAS_MENSAIS.PLANOSCONTROLEGRUPO"}},
    {"PREGISTRABATIMENTOMETAMENSAL", "Erro ao recriar a Procedure PREGISTRABATIMENTOMETAMENSAL",
     tel10_origemMetas() + QStringList{"CANVAS_METAPRODUTO.PLANOSPOS", "CANVAS_METAPRODUTO.FAIXAINI_ATIV_PLANOSPOS",
                                       "CANVAS_METAPRODUTO.FAIXAFIM_ATIV_PLANOSPOS", "METAS_MENSAIS.METAPOSGRUPO",
                                       "METAS_MENSAIS.PLANOSPOSGRUPO", "CANVAS_QUADRIMESTRAL.ID",
                                       "CANVAS_QUADRIMESTRAL.FAIXAINI", "CANVAS_QUADRIMESTRAL.FAIXAFIM",
                                       "CANVAS_QUADRIMESTRAL.IDENTIFICADORMETA", "CANVAS_QUADRIMESTRAL.VERSAO",
                                       "CANVAS_QUADRIMESTRAL.DATA_EMISSAO", "CANVAS_QUADRIMESTRAL.CODEMPRESA"}},
    {"PREGISTRABATIMENTOMETAMENSALWEB", "Erro ao recriar a Procedure PREGISTRABATIMENTOMETAMENSALWEB",
     tel10_origemMetas() + QStringList{"CANVAS_METAPRODUTO.PLANOSWEB", "CANVAS_METAPRODUTO.FAIXAINI_ATIV_PLANOSWEB",
                                       "CANVAS_METAPRODUTO.FAIXAFIM_ATIV_PLANOSWEB", "METAS_MENSAIS.METAWEBGRUPO",
                                       "METAS_MENSAIS.PLANOSWEBGRUPO"}},
  };
  return o;
}

QString tel10_recurso(const QString& arquivo)
{
  tel10_iniciaRecursos();
  QFile f(QStringLiteral(":/telefonia/") + arquivo + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto de telefonia desconhecido: ") + arquivo);
  return QString::fromUtf8(f.readAll());
}

// The rows every group of sale items of a goal procedure reads, and the
// conditions they share.
const char* const kOrigemMetas =
  "FROM PEDIDOI I\n"
  "            JOIN PEDIDOC C ON C.CODEMPRESA = I.CODEMPRESA AND C.TIPOPEDIDO = I.TIPOPEDIDO\n"
  "                          AND C.CODCLIENTE = I.CODCLIENTE AND C.CODPEDIDO = I.CODPEDIDO\n"
  "            JOIN CDOPERC O ON O.CODOPER = C.CODOPER\n"
  "            JOIN PRODUTO P ON P.CODPROD = I.CODPROD\n"
  "            JOIN TIPOVENDA TV ON TV.CODTVENDA = I.CODTVENDA\n"
  "            JOIN CANVAS_METAPRODUTO CM ON CM.VERSAO = :VERSAO AND CM.DATA_EMISSAO = :DATA_EMISSAO\n"
  "                          AND CM.CODEMPRESA = :PCODEMPRESA\n"
  "                          AND POSITION(TRIM(TV.CODTVENDA) IN CM.{PLANOS}) > 0\n"
  "            JOIN CANVAS_CAB CC ON CC.VERSAO = CM.VERSAO AND CC.DATA_EMISSAO = CM.DATA_EMISSAO\n"
  "                          AND CC.CODEMPRESA = CM.CODEMPRESA\n"
  "            JOIN FILIAIS F ON F.CODEMPRESA = I.CODEMPRESA\n"
  "            CROSS JOIN PARAWEB W";

const char* const kFiltroMetas =
  "WHERE C.DATAPEDIDO BETWEEN :PDATAINI AND :PDATAFIM AND C.FATURADO = 'S' AND O.MAPAVENDA = 'S'\n"
  "             AND C.DATAPEDIDO BETWEEN CM.INIVIGENCIAVERSAO AND CM.FIMVIGENCIAVERSAO\n"
  "             AND P.CODGRUPO IS DISTINCT FROM W.GRUPORECARGA\n"
  "             AND COALESCE(I.CANCELADO, '') <> 'S'\n"
  "             AND NOT EXISTS (SELECT 1 FROM ITENSDEVOLVIDOS D WHERE D.IDGRUPOITENS = :IDGRUPOITENS\n"
  "                               AND D.CODEMPRESA = I.CODEMPRESA AND D.TIPOPEDIDO = I.TIPOPEDIDO\n"
  "                               AND D.CODPEDIDO = I.CODPEDIDO AND D.CODCLIENTE = I.CODCLIENTE\n"
  "                               AND D.CODPROD = I.CODPROD AND D.CODGRADE = I.CODGRADE\n"
  "                               AND D.CONTRATO = I.CONTRATO AND D.NUMSERIE = I.NUMSERIE)\n"
  "             AND CC.TIPOLOJA = (SELECT FIRST 1 UC.TIPOLOJA FROM CANVAS_CAB UC\n"
  "                                 WHERE UC.CODEMPRESA = F.CODEMPRESA ORDER BY UC.DATA_EMISSAO DESC)";

// The four-month bands of the post-paid goals: a band reached is recorded;
// above the top band (number 4) the store is paid as at its upper limit.
const char* const kQuadrimestral =
  "\n"
  "          IF (CALCULACANVASQUADRIMESTRAL = 'S') THEN\n"
  "            FOR SELECT ID, FAIXAINI, FAIXAFIM, IDENTIFICADORMETA FROM CANVAS_QUADRIMESTRAL\n"
  "                 WHERE VERSAO = :VERSAO AND DATA_EMISSAO = :DATA_EMISSAO AND CODEMPRESA = :PCODEMPRESA\n"
  "                  INTO :IDFAIXAMETA, :QFAIXAINI, :QFAIXAFIM, :IDMETAQUAD\n"
  "            DO\n"
  "            BEGIN\n"
  "              IF (QFAIXAINI <= PERCATINGIDOSOBMETAMENSAL AND PERCATINGIDOSOBMETAMENSAL <= QFAIXAFIM + 0.9999) THEN\n"
  "                EXECUTE PROCEDURE PGRAVA_METAS_ATINGIDAS(:IDMETAATINGIDA, :MES, 'POS', 2, :IDFAIXAMETA, 'S',\n"
  "                                                        :QTDE, :METAMES);\n"
  "              ELSE IF (IDMETAQUAD = 4 AND PERCATINGIDOSOBMETAMENSAL > QFAIXAFIM + 0.9999) THEN\n"
  "              BEGIN\n"
  "                QTDEFAIXA = QFAIXAFIM / 100 * METAMES;\n"
  "                EXECUTE PROCEDURE PGRAVA_METAS_ATINGIDAS(:IDMETAATINGIDA, :MES, 'POS', 2, :IDFAIXAMETA, 'S',\n"
  "                                                        :QTDEFAIXA, :METAMES);\n"
  "              END\n"
  "            END";

struct TMetaCategoria {
  const char* nome;
  const char* categoria;
  const char* sufixo; // of the canvass's plan list and bands
  bool faixaFechada;  // the month must lie within the band (else: from its start)
  bool quadrimestral;
  bool recargaDoCliente; // the chip's recharge must also be of the chip's customer
};

const TMetaCategoria kMetas[] = {
  {"PREGBATIMENTOMETAMESCONTROLE", "CONTROLE", "CONTROLE", true, false, true},
  {"PREGISTRABATIMENTOMETAMENSAL", "POS", "POS", false, true, false},
  {"PREGISTRABATIMENTOMETAMENSALWEB", "WEB", "WEB", false, false, false},
};

QString tel10_textoMeta(const TMetaCategoria& c)
{
  const QString sufixo = QString::fromLatin1(c.sufixo);
  QString t = tel10_recurso(QStringLiteral("METAMENSAL"));
  t.replace(QLatin1String("{ORIGEM}"), QLatin1String(kOrigemMetas));
  t.replace(QLatin1String("{FILTRO}"), QLatin1String(kFiltroMetas));
  t.replace(QLatin1String("{QUADRIMESTRAL}"), c.quadrimestral ? QLatin1String(kQuadrimestral) : QLatin1String());
  t.replace(QLatin1String("{PARAMQUAD}"),
            c.quadrimestral ? QLatin1String(" CALCULACANVASQUADRIMESTRAL VARCHAR(1),") : QLatin1String());
  t.replace(QLatin1String("{LIMIAR}"), c.faixaFechada ? QLatin1String("FAIXAINI <= QTDE AND QTDE <= FAIXAFIM")
                                                      : QLatin1String("QTDE >= FAIXAINI"));
  t.replace(QLatin1String("{CLIENTERECARGA}"), c.recargaDoCliente ? QLatin1String(" AND R.CODCLIENTE = I.CODCLIENTE")
                                                                    : QLatin1String());
  t.replace(QLatin1String("{NOME}"), QLatin1String(c.nome));
  t.replace(QLatin1String("{CATEGORIA}"), QLatin1String(c.categoria));
  t.replace(QLatin1String("{PLANOS}"), "PLANOS" + sufixo);
  t.replace(QLatin1String("{FAIXAINI}"), "FAIXAINI_ATIV_PLANOS" + sufixo);
  t.replace(QLatin1String("{FAIXAFIM}"), "FAIXAFIM_ATIV_PLANOS" + sufixo);
  t.replace(QLatin1String("{METAGRUPO}"), "META" + sufixo + "GRUPO");
  t.replace(QLatin1String("{PLANOSGRUPO}"), "PLANOS" + sufixo + "GRUPO");
  return t;
}

bool tel10_existe(TUtilsAtualizaBD& m, const QString& objeto)
{
  if (objeto.startsWith(QLatin1String("PROCEDURE ")))
    return m.FVerificaExiste(objeto.mid(10), {}, tvProcedure);
  return m.FVerificaExiste(objeto.section('.', 1), objeto.section('.', 0, 0), tvCampo);
}

// The contract column of these tables is widened where it is shorter.
const char* const kTabelasContrato[] = {"PEDIDOI", "LOGCONTRATOS", "CONTRATOSTELEFONIA_A_INIBIR", "MUDSTATUSTEMP"};

// PEDIDOI's contract is a column of its key on the older shapes: the key is
// dropped, the column widened and the key made again under its name on its
// columns in one transaction, so a failure leaves the key as it was.
void tel10_alargaContratoPedido(TUtilsAtualizaBD& m, const QString& titulo)
{
  const QStringList chave = FCamposChavePrimaria(m, QStringLiteral("PEDIDOI"));
  const QString alarga = QStringLiteral("ALTER TABLE PEDIDOI ALTER CONTRATO TYPE VARCHAR10");
  if (!chave.contains(QLatin1String("CONTRATO"))) {
    m.PExecutaSQL(alarga, titulo, false);
    return;
  }
  const QString nome = FRetornaNomeDaPrimaryKey(m, QStringLiteral("PEDIDOI")).trimmed();
  // Each statement's failure is reported under its own title.
  const std::pair<QString, QString> comandos[] = {
    {"ALTER TABLE PEDIDOI DROP CONSTRAINT " + nome, QStringLiteral("Erro ao apagar PK_PEDIDOI")},
    {alarga, titulo},
    {"ALTER TABLE PEDIDOI ADD CONSTRAINT " + nome + " PRIMARY KEY (" + chave.join(", ") + ")",
     "fbAtualizaEstruturaConstraint TAB:PEDIDOI CAMP:" + nome}};
  QString tituloAtual;
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    for (const auto& [sql, tituloComando] : comandos) {
      tituloAtual = tituloComando;
      q.setSQL(sql);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(tituloAtual, "Exceção: " + e.mensagem());
    throw;
  }
}

} // namespace

const QStringList& FObjetosTelefonia()
{
  static const QStringList nomes = [] {
    QStringList r;
    for (const TObjetoTelefonia& o : tel10_objetos()) r << QString::fromLatin1(o.nome);
    return r;
  }();
  return nomes;
}

QString FTextoObjetoTelefonia(const QString& nome)
{
  for (const TMetaCategoria& c : kMetas)
    if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return tel10_textoMeta(c);
  return tel10_recurso(nome.toUpper());
}

bool FPodeCriarObjetoTelefonia(TUtilsAtualizaBD& m, const QString& nome)
{
  for (const TObjetoTelefonia& o : tel10_objetos()) {
    if (nome.compare(QLatin1String(o.nome), Qt::CaseInsensitive) != 0) continue;
    for (const QString& r : o.requisitos)
      if (!tel10_existe(m, r)) return false;
    return true;
  }
  return false;
}

void PCriaObjetosTelefonia(TUtilsAtualizaBD& m)
{
  for (const TObjetoTelefonia& o : tel10_objetos()) {
    const QString nome = QString::fromLatin1(o.nome);
    if (!FPodeCriarObjetoTelefonia(m, nome)) continue;
    m.PExecutaSQL(FTextoObjetoTelefonia(nome), QString::fromUtf8(o.titulo), false);
  }
}

void pAtualizaScriptContratoTelefonia10Pos(TAtualizaBaseDados& m, const QString&, bool)
{
  // Already ten characters (a missing column counts as none): nothing to do.
  if (FLarguraTexto(m, QStringLiteral("PEDIDOI"), QStringLiteral("CONTRATO")) >= 10) return;
  // Nothing is dropped: the objects are replaced in place (CREATE OR ALTER),
  // and PEDIDOI's contract, which says whether the step is done, is widened
  // last, so a run cut short anywhere is finished by the next.
  for (const char* t : kTabelasContrato) {
    const QString tabela = QString::fromLatin1(t);
    if (tabela == QLatin1String("PEDIDOI")) continue;
    const int largura = FLarguraTexto(m, tabela, QStringLiteral("CONTRATO"));
    if (largura <= 0 || largura >= 10) continue;
    m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER CONTRATO TYPE VARCHAR10",
                  "Erro ao alterar o campo contrato da tabela " + tabela, false);
  }
  if (!m.FVerificaExiste(QStringLiteral("CONTRATO"), QStringLiteral("PEDIDOI"), tvCampo)) return;
  PGaranteIndice(m, QStringLiteral("PEDIDOI_IDX_CONTRATO"), QStringLiteral("PEDIDOI"), QStringLiteral("CONTRATO"));
  PCriaObjetosTelefonia(m);
  tel10_alargaContratoPedido(m, QStringLiteral("Erro ao alterar o campo contrato da tabela PEDIDOI"));
}

void PRegistraPassosTelefonia10Pos(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 131, QString::fromUtf8(FListaAnterior()[130].nome), true,
              pAtualizaScriptContratoTelefonia10Pos, QStringLiteral("Script altera campo CONTRATO Telefonia"),
              true});
}
