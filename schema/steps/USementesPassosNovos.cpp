#include "schema/steps/USementesPassosNovos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UApoioPassosNovos.h"
#include <functional>

namespace {

// The sales-document defaults of a vertical.
struct TPadraoVertical {
  QString exibirAgregados;
  QString controleEntregas;
  int telaMedida;
  int itemAutomatico;
  QString desconsideraFrete;
  int senhaPedido;
};

TPadraoVertical spn_padraoVertical(int codigo)
{
  switch (codigo) {
  case 1: return {"S", "S", 1, 0, {}, 1};
  case 2:
  case 5: return {"S", "S", 0, 0, {}, 1};
  case 3:
  case 4:
  case 6: return {{}, {}, 0, 1, "S", 1};
  default: return {{}, {}, 0, 0, {}, 0};
  }
}

const char* const kSpnColunasNao[] = {"USAVENDEDOR2",          "PEDIRSEGNUMDAVPREVENDA",     "TRUNCARVALORESITENS",
                                      "VALIDAMULTIPLO",        "VERIFICAATRASOTODASFILIAIS", "PERMITEALTERARTPODOCLIENTE",
                                      "BLOQUEARDESCONTOPORITEM", "IMPORTAITENSVARIASFILIAIS", "VENDEDORPOREMPRESA",
                                      "LIBERANDORESERVAS",     "BLOQUEARACRESCIMOPORITEM",   "SOLICITALIBERACAOREMOTA",
                                      "PERMITIRVENDACLIBLOQUEADO", "UTILIZACONFERENCIACEGA"};

// A transaction of the object left as it was after a failure.
void spn_cancela(TUtilsAtualizaBD& m)
{
  try {
    m.PCancelaTransacao(1);
  } catch (const EErro&) {
  }
}

// Runs the statement `prepara` binds in the object's transaction; a failure
// is rolled back and reported under the title, and goes no further.
void spn_grava(TUtilsAtualizaBD& m, const QString& titulo, const QString& sql,
               const std::function<void(TConsulta&)>& prepara)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(sql);
    prepara(q);
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    spn_cancela(m);
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
  }
}

} // namespace

void PAtualizaMensagemNFe(TUtilsAtualizaBD& m, const QString& codigo, const QString& tipo, const QString& regra,
                          const QString& mensagem)
{
  spn_grava(m, QStringLiteral("Erro ao inserir Mensagem NFE"),
            QStringLiteral("UPDATE OR INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, MENSAGEMAMIGAVEL) "
                           "VALUES (:PCODIGO, :PTIPO, :PREGRA, :PMENSAGEM) MATCHING (CODIGO, TIPO)"),
            [&](TConsulta& q) {
              q.ParamByName(QStringLiteral("PCODIGO")).setAsString(codigo);
              q.ParamByName(QStringLiteral("PTIPO")).setAsString(tipo);
              q.ParamByName(QStringLiteral("PREGRA")).setAsMemo(regra);
              q.ParamByName(QStringLiteral("PMENSAGEM")).setAsMemo(mensagem);
            });
}

void PInsereVertical(TUtilsAtualizaBD& m, int codigo, const QString& nome, const QString& descricao)
{
  try {
    m.PIniciaTransacao(1);
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("UPDATE OR INSERT INTO VERTICAIS (CODVERTICAL, NOME, DESCRICAO) "
                              "VALUES (:PCODVERTICAL, :PNOME, :PDESCRICAO) MATCHING (CODVERTICAL)"));
      q.ParamByName(QStringLiteral("PCODVERTICAL")).setAsInteger(codigo);
      q.ParamByName(QStringLiteral("PNOME")).setAsString(nome);
      q.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(descricao);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);

    const TPadraoVertical p = spn_padraoVertical(codigo);
    QStringList colunas = {"CODVERTICAL", "EXIBIRAGREGADOS", "UTILIZACONTROLEDEENTREGASDAV", "EXIBETELADEMEDIDA",
                           "INCLUIRITEMAUTOMATICO", "DESCONSIDERARFRETETOTALDOCTO", "SOLICITARSENHAALTERARPEDIDO",
                           "SOLICITARSENHAINCLUIRPEDIDO", "TPODAV", "TPOPREVENDA"};
    for (const char* c : kSpnColunasNao) colunas << QString::fromLatin1(c);
    QStringList parametros;
    for (const QString& c : colunas) parametros << ":" + c;
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL("UPDATE OR INSERT INTO PARAMDAVVERTICAL (" + colunas.join(", ") + ") VALUES (" + parametros.join(", ") +
             ") MATCHING (CODVERTICAL)");
    q.ParamByName(QStringLiteral("CODVERTICAL")).setAsInteger(codigo);
    q.ParamByName(QStringLiteral("EXIBIRAGREGADOS")).setAsString(p.exibirAgregados);
    q.ParamByName(QStringLiteral("UTILIZACONTROLEDEENTREGASDAV")).setAsString(p.controleEntregas);
    q.ParamByName(QStringLiteral("EXIBETELADEMEDIDA")).setAsInteger(p.telaMedida);
    q.ParamByName(QStringLiteral("INCLUIRITEMAUTOMATICO")).setAsInteger(p.itemAutomatico);
    q.ParamByName(QStringLiteral("DESCONSIDERARFRETETOTALDOCTO")).setAsString(p.desconsideraFrete);
    q.ParamByName(QStringLiteral("SOLICITARSENHAALTERARPEDIDO")).setAsInteger(p.senhaPedido);
    q.ParamByName(QStringLiteral("SOLICITARSENHAINCLUIRPEDIDO")).setAsInteger(p.senhaPedido);
    q.ParamByName(QStringLiteral("TPODAV")).setAsString(QStringLiteral("000"));
    q.ParamByName(QStringLiteral("TPOPREVENDA")).setAsString(QStringLiteral("000"));
    for (const char* c : kSpnColunasNao) q.ParamByName(QString::fromLatin1(c)).setAsString(QStringLiteral("N"));
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    spn_cancela(m);
    m.PReportaErro(QStringLiteral("Erro ao inserir Verticais"), "Exceção: " + e.mensagem());
  }
}

void PInsereGadgetDav(TUtilsAtualizaBD& m, int codigo, const QString& descricao)
{
  spn_grava(m, QStringLiteral("Erro ao inserir GADGETDAV"),
            QStringLiteral("UPDATE OR INSERT INTO GADGETDAV (CODGADGET, DESCRICAO) VALUES (:PCODGADGET, :PDESCRICAO) "
                           "MATCHING (CODGADGET)"),
            [&](TConsulta& q) {
              q.ParamByName(QStringLiteral("PCODGADGET")).setAsInteger(codigo);
              q.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(descricao);
            });
}

void PInsereParaDivEmpFiliais(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const QString& coluna,
                              const QString& valor, const QString& legenda, const QString& utilizaPainelRegras,
                              const QString& filial)
{
  // The value column is a name of the table, never outside text.
  static const QStringList kColunas = {"CAMPOSTRING", "CAMPOCHAR", "CAMPOBLOB", "CAMPODATE", "CAMPOINTEGER", "CAMPOFLOAT"};
  const QString col = coluna.trimmed().toUpper();
  if (!kColunas.contains(col)) throw EErro("Coluna de valor desconhecida em PARADIVEMP: " + coluna);

  for (const QString& f : FCodigosFiliais(m, filial)) {
    TConsulta existe(m.conexao());
    existe.setSQL(QStringLiteral("SELECT 1 FROM PARADIVEMP WHERE ID_CODEMPRESA = :PCODEMPRESA AND ID_DESCRICAO = :PCHAVE"));
    existe.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(f);
    existe.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave);
    existe.Open();
    if (!existe.IsEmpty()) continue;
    // The writer of data changes reports a failure under its own titles and
    // passes it on to the calling step. An empty caption is an empty text.
    QStringList valores;
    for (const QString& v : {f, chave, tipo, valor, legenda, utilizaPainelRegras}) valores << TUtilsAtualizaBD::QuotedStr(v);
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARADIVEMP"),
                      "ID_CODEMPRESA,ID_DESCRICAO,TIPO," + col + ",LEGENDA,UTILIZA_PAINEL_REGRAS", valores.join(','));
  }
}

void PInsereDavRelatorio(TUtilsAtualizaBD& m, int codigo, const QString& descricao, int personalizado)
{
  try {
    for (const QString& f : FCodigosFiliais(m)) {
      m.PIniciaTransacao(1);
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("UPDATE OR INSERT INTO DAV_RELATORIOS (CODMODELOREL, CODEMPRESA, DESCRICAO, "
                              "PERSONALIZADODAV, PERSONALIZADOORCAMENTO) VALUES (:PCODMODELOREL, :PCODEMPRESA, "
                              ":PDESCRICAO, :PPERSONALIZADODAV, :PPERSONALIZADOORC) MATCHING (CODMODELOREL, CODEMPRESA)"));
      q.ParamByName(QStringLiteral("PCODMODELOREL")).setAsInteger(codigo);
      q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(f);
      q.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(descricao);
      q.ParamByName(QStringLiteral("PPERSONALIZADODAV")).setAsInteger(personalizado);
      q.ParamByName(QStringLiteral("PPERSONALIZADOORC")).setAsInteger(personalizado);
      q.ExecSQL();
      m.PConfirmaTransacao(1);
    }
  } catch (const EErro& e) {
    spn_cancela(m);
    m.PReportaErro(QStringLiteral("Erro ao inserir Dav_Relatorios"), "Exceção: " + e.mensagem());
  }
}

void PInsereTipoMovimentacao(TUtilsAtualizaBD& m, const QString& codigo, const QString& descricao,
                             const QString& abreviatura)
{
  try {
    PExecutaComValores(m,
                       QStringLiteral("UPDATE OR INSERT INTO TIPOMOVIMENTACAO (CODIGO, DESCRICAO, ABREVIATURA) "
                                      "VALUES (:PCODIGO, :PDESCRICAO, :PABREVIATURA)"),
                       {{"PCODIGO", codigo}, {"PDESCRICAO", descricao}, {"PABREVIATURA", abreviatura}});
  } catch (const EErro&) {
    // Rolled back by the helper; a movement type is not worth stopping the step.
  }
}
