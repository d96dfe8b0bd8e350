#include "schema/steps/UCorrecoesCadaAtualizacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include <QHash>
#include <QStringList>

namespace {

bool cca_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}
bool cca_campo(TUtilsAtualizaBD& m, const char* tabela, const char* campo)
{
  return m.FVerificaExiste(QString::fromLatin1(campo), QString::fromLatin1(tabela), tvCampo);
}

// Runs `trabalho` with the table's triggers switched off, switching them back
// on whatever happens.
template <typename F> void cca_semTriggers(TUtilsAtualizaBD& m, const QString& tabela, F trabalho)
{
  m.PAtivaTriggers(tabela, false);
  try {
    trabalho();
  } catch (...) {
    m.PAtivaTriggers(tabela, true);
    throw;
  }
  m.PAtivaTriggers(tabela, true);
}

// The origin branch of a credit table: the column, filled from CODEMPRESA,
// and the trigger that gives an empty origin the row's own branch.
void cca_empresaOrigem(TUtilsAtualizaBD& m, const QString& tabela)
{
  const QString dominio = m.FDominioDoCampo(tabela, QStringLiteral("CODEMPRESAORIGEM"), QStringLiteral("VARCHAR(2)"));
  // Already there when a run that added it was cut short.
  if (!cca_campo(m, tabela.toLatin1().constData(), "CODEMPRESAORIGEM"))
    m.PExecutaSQL("ALTER TABLE " + tabela + " ADD CODEMPRESAORIGEM " + dominio + " DEFAULT '0' NOT NULL",
                  QStringLiteral("Erro ao inserir campo \"CODEMPRESAORIGEM\"."), false);
  m.PExecutaSQL("UPDATE " + tabela + " SET CODEMPRESAORIGEM = CODEMPRESA",
                QStringLiteral("Erro ao atualizar campo \"CODEMPRESAORIGEM\"."), false);
}

// The training-video links VIDEOS_TREINAMENTO holds, by screen name as the
// server matches it (trailing blanks aside). None when they cannot be read.
QHash<QString, QStringList> cca_videosGravados(TUtilsAtualizaBD& m)
{
  QHash<QString, QStringList> r;
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT NOME_FORM, URL_VIDEO FROM VIDEOS_TREINAMENTO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QString tela = q.Fields(0).AsString();
      while (tela.endsWith(QLatin1Char(' '))) tela.chop(1);
      // A NULL link never equals one to be written.
      r[tela] << (q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString());
    }
  } catch (const EErro&) {
    r.clear();
  }
  return r;
}

void cca_triggerEmpresaOrigem(TUtilsAtualizaBD& m, const QString& tabela)
{
  m.fbAtualizaTrigger(tabela, tabela + "_BI0", ttBeforeInsert,
                      QStringLiteral("BEGIN\r"
                                     "  IF ((NEW.CODEMPRESAORIGEM = '') OR (NEW.CODEMPRESAORIGEM IS NULL)) THEN\r"
                                     "    NEW.CODEMPRESAORIGEM = NEW.CODEMPRESA;\r"
                                     "END"));
}

} // namespace

void PCorrigeProdAplic(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (!cca_tabela(m, "PRODAPLIC")) return;
    cca_semTriggers(m, QStringLiteral("PRODAPLIC"), [&m] {
      if (cca_campo(m, "PRODAPLIC", "CODPROD") &&
          m.FDominioCampo(QStringLiteral("PRODAPLIC"), QStringLiteral("CODPROD")) == QLatin1String("VARCHAR3") &&
          m.FVerificaExiste(QStringLiteral("PK_PRODAPLIC"), QStringLiteral("PRODAPLIC"), tvConstraint))
        m.PExcluiConstraint(QStringLiteral("PRODAPLIC"), QStringLiteral("PK_PRODAPLIC"));
    });
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Falha ao tentar corrigir PRODAPLIC"), " Exceção: " + e.mensagem());
  }
}

void PCorrigeParaCmp(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (cca_campo(m, "PARACMP", "EXIBEESTOQUEDISPONIVELPORPADRAO"))
      m.PExecutaSQL(QStringLiteral("ALTER TABLE PARACMP DROP EXIBEESTOQUEDISPONIVELPORPADRAO"),
                    QStringLiteral("Erro ao atualizar campo \"EXIBEESTOQUEDISPONIVELPORPADRAO\"."), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Falha ao tentar corrigir PARACMP"), " Exceção: " + e.mensagem());
  }
}

void PAtualizaCreditosEmpresaOrigem(TAtualizacaoBaseDados& m, const QString&, bool)
{
  const QString tabela = QStringLiteral("CREDITOS");
  try {
    // Written down as under way before the column is added, so that a run
    // cut short before the column is filled and the key remade does it again.
    const QString andamento = QStringLiteral("CODEMPRESAORIGEM|CREDITOS");
    const bool pendente = estados_atualizacao::FEmAndamento(m.conexao(), andamento);
    if (!cca_tabela(m, "CREDITOS") || (!pendente && cca_campo(m, "CREDITOS", "CODEMPRESAORIGEM"))) return;
    if (!pendente) estados_atualizacao::PMarcaEmAndamento(m.conexao(), andamento);
    cca_semTriggers(m, tabela, [&] {
      cca_empresaOrigem(m, tabela);
      // The key takes the origin branch in: the key there now goes, whatever its name.
      const QString atual = m.FNomeChavePrimaria(tabela);
      if (!atual.isEmpty())
        m.PExecutaSQL("ALTER TABLE CREDITOS DROP CONSTRAINT " + atual, QStringLiteral("Erro ao excluir PK_CREDITOS."),
                      false);
      m.PExecutaSQL(QStringLiteral("ALTER TABLE CREDITOS ADD CONSTRAINT PK_CREDITOS PRIMARY KEY (CODEMPRESA, "
                                   "TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
                                   "DOCUMENTOBAIXA, CODEMPRESAORIGEM)"),
                    QStringLiteral("Erro ao criar PK_CREDITOS."), false);
      cca_triggerEmpresaOrigem(m, tabela);
    });
    estados_atualizacao::PEncerraAndamento(m.conexao(), andamento);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Falha ao tentar atualizar TAB: CREDITOS"), " Exceção: " + e.mensagem());
  }
}

void PAtualizaDavpvCreditoEmpresaOrigem(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    const QString andamento = QStringLiteral("CODEMPRESAORIGEM|DAVPV_CREDITO");
    const bool pendente = estados_atualizacao::FEmAndamento(m.conexao(), andamento);
    if (!cca_tabela(m, "DAVPV_CREDITO") || (!pendente && cca_campo(m, "DAVPV_CREDITO", "CODEMPRESAORIGEM")))
      return;
    if (!pendente) estados_atualizacao::PMarcaEmAndamento(m.conexao(), andamento);
    cca_empresaOrigem(m, QStringLiteral("DAVPV_CREDITO"));
    cca_triggerEmpresaOrigem(m, QStringLiteral("DAVPV_CREDITO"));
    estados_atualizacao::PEncerraAndamento(m.conexao(), andamento);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Falha ao tentar atualizar TAB: DAVPV_CREDITO"), " Exceção: " + e.mensagem());
  }
}

QString FSqlRecalculoQuantidadeBloqueada()
{
  static const QString kReservado = QStringLiteral(
    "COALESCE((SELECT SUM(I.QUANTIDADE) FROM RESERVASI I JOIN RESERVASC R ON R.CODRESERVA = I.CODRESERVA "
    "WHERE R.CODEMPRESA = C.CODEMPRESA AND I.CODPROD = C.CODPROD AND I.CODGRADE = C.CODGRADE), 0)");
  return "UPDATE COMPPROD C SET C.QUANTBLOQUEADA = " + kReservado + " WHERE C.QUANTBLOQUEADA IS NOT NULL AND " +
         "C.QUANTBLOQUEADA <> " + kReservado;
}

void PRecalculaQuantidadeBloqueada(TUtilsAtualizaBD& m)
{
  try {
    if (!cca_campo(m, "PARAFAT", "USARESERVA") || !cca_campo(m, "COMPPROD", "QUANTBLOQUEADA")) return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 USARESERVA FROM PARAFAT"));
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("S")) return;
    q.Close();
    // One statement: the rows whose blocked quantity differs from what
    // their reservations hold take that quantity, all or none.
    PExecutaComValores(m, FSqlRecalculoQuantidadeBloqueada());
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao atualizar quantidade bloqueada - COMPPROD."), " Exceção: " + e.mensagem());
  }
}

void PCriaGeneratorReservaSC(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (!cca_tabela(m, "RESERVASC") || !cca_tabela(m, "RESERVASI")) return;
    const bool temGenerator = m.FVerificaExiste(QStringLiteral("GEN_RESERVASC_ID"), {}, tvGenerator);
    const bool temTrigger = m.FVerificaExiste(QStringLiteral("RESERVASC_BI"), QStringLiteral("RESERVASC"), tvTrigger);
    if (temGenerator && temTrigger) return;
    if (!temGenerator)
      m.PExecutaSQL(QStringLiteral("CREATE SEQUENCE GEN_RESERVASC_ID; "), QStringLiteral("Erro ao criar GEN_RESERVASC_ID."),
                    false);
    // Above every number the headers or the items use.
    m.PExecutaSQL(QStringLiteral("EXECUTE BLOCK AS\r"
                                 "DECLARE VARIABLE VCAB INTEGER;\r"
                                 "DECLARE VARIABLE VITEM INTEGER;\r"
                                 "BEGIN\r"
                                 "  SELECT COALESCE(MAX(CODRESERVA), 0) FROM RESERVASC INTO :VCAB;\r"
                                 "  SELECT COALESCE(MAX(CODRESERVA), 0) FROM RESERVASI INTO :VITEM;\r"
                                 "  IF (VITEM > VCAB) THEN VCAB = VITEM;\r"
                                 "  VCAB = VCAB + 1;\r"
                                 "  EXECUTE STATEMENT 'ALTER SEQUENCE GEN_RESERVASC_ID RESTART WITH ' || VCAB;\r"
                                 "END"),
                  QStringLiteral("Erro ao atualizar GEN_RESERVASC_ID."), false);
    if (!temTrigger)
      m.PExecutaSQL(QStringLiteral("CREATE TRIGGER RESERVASC_BI FOR RESERVASC\r"
                                   "ACTIVE BEFORE INSERT POSITION 0\r"
                                   "AS\r"
                                   "BEGIN\r"
                                   "  IF ((NEW.CODRESERVA IS NULL) OR (NEW.CODRESERVA = 0)) THEN\r"
                                   "    NEW.CODRESERVA = GEN_ID(GEN_RESERVASC_ID, 1);\r"
                                   "END"),
                    QStringLiteral("Erro ao criar RESERVASC_BI."), false);
    PRecalculaQuantidadeBloqueada(m);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao criar generator RESERVASC."), " Exceção: " + e.mensagem());
  }
}

void PCriaTriggerCompprodBU1(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (!cca_tabela(m, "COMPPROD") || !cca_tabela(m, "RESERVASC") || !cca_campo(m, "RESERVASI", "BAIXADO") ||
        m.FVerificaExiste(QStringLiteral("COMPPROD_BU1"), QStringLiteral("COMPPROD"), tvTrigger))
      return;
    // Made inactive, and left so: it is there to be switched on where wanted.
    m.PExecutaSQL(QStringLiteral("CREATE OR ALTER TRIGGER COMPPROD_BU1 FOR COMPPROD\r"
                                 "INACTIVE BEFORE UPDATE POSITION 1\r"
                                 "AS\r"
                                 "DECLARE VARIABLE VRESERVADO DOUBLE PRECISION;\r"
                                 "BEGIN\r"
                                 "  IF (NEW.QUANTBLOQUEADA <> OLD.QUANTBLOQUEADA) THEN\r"
                                 "  BEGIN\r"
                                 "    SELECT COALESCE(SUM(RESERVASI.QUANTIDADE), 0) FROM RESERVASI\r"
                                 "      JOIN RESERVASC ON RESERVASC.CODRESERVA = RESERVASI.CODRESERVA\r"
                                 "     WHERE RESERVASC.CODEMPRESA = NEW.CODEMPRESA AND RESERVASI.CODPROD = NEW.CODPROD\r"
                                 "       AND RESERVASI.CODGRADE = NEW.CODGRADE AND RESERVASI.BAIXADO <> 'S'\r"
                                 "      INTO :VRESERVADO;\r"
                                 "    NEW.QUANTBLOQUEADA = VRESERVADO;\r"
                                 "  END\r"
                                 "END"),
                  QStringLiteral("Erro ao criar COMPPROD_BU1."), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao criar trigger quantidade bloqueada COMPPROD. "), " Exceção: " + e.mensagem());
  }
}

void PMigraDescontosIcmsEstados(TAtualizacaoBaseDados& m, const QString&, bool)
{
  const std::pair<QString, bool> colunas[] = {{QStringLiteral("DESCBASEICMSST"), m.faltavaDescBaseIcmsSt()},
                                              {QStringLiteral("DESCABATEICMS"), m.faltavaDescAbateIcms()}};
  for (const auto& [coluna, faltava] : colunas) {
    if (!faltava) continue;
    try {
      if (!m.FVerificaExiste(coluna, QStringLiteral("PARANF"), tvCampo)) continue;
      TConsulta q(m.conexao());
      q.setSQL("SELECT FIRST 1 " + coluna + " FROM PARANF");
      q.Open();
      if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("S")) continue;
      q.Close();
      if (!m.FVerificaExiste(coluna, QStringLiteral("ESTADOS"), tvCampo)) continue;
      m.PIniciaTransacao(1);
      try {
        TConsulta u(m.conexao());
        u.setSQL("UPDATE ESTADOS SET " + coluna + " = 1");
        u.ExecSQL();
        u.setSQL("UPDATE PARANF SET " + coluna + " = 'N'");
        u.ExecSQL();
        m.PConfirmaTransacao(1);
      } catch (const EErro&) {
        m.PCancelaTransacao(1);
        throw;
      }
    } catch (const EErro&) {
      // Left for the next update: nothing is reported.
    }
  }
}

const QStringList& FTelasVideosTreinamento()
{
  static const QStringList t = {
    "CADBANCO",    "CADAGEN",      "CADCONTA",    "UGERENCIASERIESNFE", "ENVIAREMAILTESTE", "INUTILIZACAONFE",
    "CDPAFA",      "NFVARPED",     "APLICACAO",   "ATUALIZAPRODUTOS",   "CADADMCC",         "CADASTROCSOSN",
    "CADCARGATRIB", "CADCDPAG",    "CADCEP",      "CADCEST",            "CADCFOP",          "CADCLCLI",
    "CADFABRI",    "CADFIL",       "CADFORNE",    "CADGRADE",           "CADHIST",          "CADMENTB",
    "CADPACXA",    "CADPAISES",    "CADPARAMBAN", "CADPROD",            "CADPROSG",         "CADSEGM",
    "CADSUBGRADE", "CADTPOP",      "CADTRANS",    "CADUNID",            "CADUSUA",          "CADVENDA",
    "CADVENDE",    "CDCLASFI",     "CDFORPAG",    "CIDADES",            "CLIENTE",          "CONLVCXA",
    "CONSDCON",    "CONSEXT",      "CST",         "ENTSAID",            "ESTADOS",          "LOCPROD",
    "MOVENSAI",    "MOVESTOR",     "MOVPRORPAG",  "NATRECEITA",         "PCONTAS",          "PRODUTOS",
    "REAJGERA",    "RELCREF",      "RELESTPR",    "TIPFOR",             "UFORMFAMILIAS",    "UFORMLANCACREDITO",
    "DIGEMNF",     "PESQUISANFE",  "CONTINGENCIANFE", "CONSULTANFE",    "ENVIOEMAILNFECON", "MOVGERAFATPAG",
    "ESTORPAG",    "CONSPAG",      "LIQLOTEPAG",  "LIQINDV",            "CADCAUSA",         "RELPLANI",
    "MOVINIES",    "DIGINV",       "MOACINV",     "RELCOMP",            "ULANCAMENTODETROCAS", "EMPRESTIMO",
    "REAJCUS",     "CONESTGRADE",  "CONKARD",     "CADLINHA"};
  return t;
}

const QStringList& FTelasVideosTreinamentoBiblioteca()
{
  static const QStringList t = {
    "TRANSFER",    "MOVFCHDI",   "PRERECE",   "UTREPSD",       "PREEMIT",    "MOVLANAV",           "CONFIGDIFAL",
    "PDVTODIA",    "RELFATURA",  "RLGCONTA",  "RLCOMIS",       "RLVDPRO",    "ABCFORNECE",         "RELSUCOM",
    "MARKUP",      "RELCUABC",   "RLVDCLIE",  "RELESTPR",      "FILTROSRESUMODIARIO", "RELDEMRES", "RELFLUAN",
    "UASSOCIACERTIFICADO", "FECHAMENTOFINALCAXOP", "RELPRODPONTOCRITICO", "RELLIVSAI", "RLPRODSMOV", "RLRENPDV",
    "ENTRADAPRODUTOS", "VALIDADECERTIFICADO", "FCONVERSAO", "FRELCOMPPRSINT"};
  return t;
}

void PCarregaVideosTreinamento(TAtualizacaoBaseDados& m, const QString&, bool)
{
  if (!cca_tabela(m, "VIDEOS_TREINAMENTO")) return;
  m.PInformaProgresso(QStringLiteral("Atualizando Videos Treinamento"), 0);
  const QString tabela = QStringLiteral("VIDEOS_TREINAMENTO");
  try {
    // A screen whose rows hold its link already would be written with what
    // it has: it is not written again, and the triggers are switched off and
    // on only when some screen is written.
    const QHash<QString, QStringList> gravados = cca_videosGravados(m);
    const auto pendente = [&gravados](const QString& tela, const QString& url) {
      const auto g = gravados.constFind(tela);
      if (g == gravados.cend() || !FLinkWebValido(url)) return true;
      for (const QString& atual : g.value())
        if (atual != url) return true;
      return false;
    };
    bool algumPendente = false;
    for (const QStringList* telas : {&FTelasVideosTreinamento(), &FTelasVideosTreinamentoBiblioteca()})
      for (const QString& tela : *telas) algumPendente = algumPendente || pendente(tela, FLinkVideoTreinamento(tela));
    const auto grava = [&m, &pendente] {
      for (const QString& tela : FTelasVideosTreinamento()) {
        m.PInformaProgresso("Atualizando Videos Treinamento " + tela, 1);
        const QString url = FLinkVideoTreinamento(tela);
        if (pendente(tela, url)) m.PGravaVideoTreinamento(tela, url);
      }
      for (const QString& tela : FTelasVideosTreinamentoBiblioteca()) {
        const QString url = FLinkVideoTreinamento(tela);
        if (pendente(tela, url)) m.PAtualizaVideosTreinamento(tela, url);
        else m.PInformaProgresso("Atualizando Vídeos Treinamento " + tela, 1);
      }
    };
    if (algumPendente) cca_semTriggers(m, tabela, grava);
    else grava();
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um erro ao inserir/atualizar os vídeos de treinamento"),
                   " Exceção: " + e.mensagem());
  }
}
