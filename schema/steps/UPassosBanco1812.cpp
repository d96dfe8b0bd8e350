/*
 * Brings the database to step 18.12: it adds columns and tables, rebuilds keys, converts stored
 * values and rewrites the web-service rows of NF-e and NFC-e. pAtualizaScript1812 runs the
 * numbered blocks in order, and PRegistraPassosBanco1812 puts it in the list of steps. Blocks that
 * convert data first make the columns they fill and rebuild a key last, and they look at the
 * catalog before altering, so a run that was cut short can be repeated. NF-e addresses are built
 * from kAutoridades310 by one function for the host and one for the path. A failure in the
 * emission-time or PARANFE version block is reported and the step goes on, while a missing host
 * raises an error that ends it.
 */
#include "schema/steps/UPassosBanco1812.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include <QHash>

namespace {

bool b1812_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }
bool b1812_campo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  return m.FVerificaExiste(campo, tabela, tvCampo);
}

// The hosts this step writes, where the shared settings map has none: the
// virtual authority that serves the national environment's services 1 to 6,
// the contingency services of RS and of the national environment, and the
// NFC-e services of AM, MT, SV and RJ.
QString b1812_host(const QString& chave)
{
  // Keys are the authority, an optional service group and the environment, P for production and H
  // for homologation. RJ.NFCE.C has no such pair because step 6 writes the same host for both
  // environments.
  static const QHash<QString, QString> proprios = {
    {"AN.VP", "www.sefazvirtual.fazenda.gov.br"}, {"AN.VH", "hom.sefazvirtual.fazenda.gov.br"},
    {"VR.P", "nfe.svrs.rs.gov.br"},               {"VR.H", "nfe-homologacao.svrs.rs.gov.br"},
    {"VA.P", "www.svc.fazenda.gov.br"},           {"VA.H", "hom.svc.fazenda.gov.br"},
    {"AM.NFCE.P", "nfce.sefaz.am.gov.br"},        {"AM.NFCE.H", "homnfce.sefaz.am.gov.br"},
    {"MT.NFCE.P", "nfce.sefaz.mt.gov.br"},        {"MT.NFCE.H", "homologacao.sefaz.mt.gov.br"},
    {"SV.NFCE.P", "nfce.svrs.rs.gov.br"},         {"SV.NFCE.H", "nfce-homologacao.svrs.rs.gov.br"},
    {"RJ.NFCE.C", "www4.fazenda.rj.gov.br"}};
  // The shared settings win over the local table. The local value is used just when the key is
  // absent from the settings, so a key that is present there with an empty host ends in the error
  // below and does not fall back.
  const QString h = FHostsServicosNFe().value(chave, proprios.value(chave));
  if (h.isEmpty()) throw EErro("Endereço de serviço da NF-e não configurado: " + chave);
  return h;
}

// ---- NF-e layout 3.10 web services ----

struct TServico310 {
  char tipo;
  const char* caminho;
};

// One authority with the services it gets in each environment. Every character of the two strings
// is one service code and becomes one row of PARANFEWS.
struct TAutoridade310 {
  const char* uf;
  const char* servicosHomologacao; // services written, in this order
  const char* servicosProducao;
};

// MG, for example, gets six rows in homologation (123567) and two in production (2 and 3). A code
// may be added here only if b1812_caminho310 has a path for it under that authority, and if
// b1812_host can find a host for the authority in that environment.
const TAutoridade310 kAutoridades310[] = {
  {"AM", "123567", "123567"},   {"BA", "123456", "12345678"}, {"CE", "123567", "123567"},
  {"GO", "123567", "123567"},   {"MG", "123567", "23"},       {"MS", "12356", "12356"},
  {"MT", "237", "12345678"},    {"PE", "12356", "123567"},    {"PR", "12345678", "12345678"},
  {"RS", "12356", "12356"},     {"SP", "12345678", "12345678"}, {"AN", "123568D", "123568D"},
  {"SV", "12356", "12356"},     {"VR", "1236", "1236"},       {"VA", "1236", "1236"},
};

// Joins the three pieces as Latin-1 text. A null name adds nothing, so a service code missing from
// a lookup table gives a path that ends at its prefix, with no error raised.
QString b1812_prefixado(const char* prefixo, const char* nome, const char* sufixo = "")
{
  return QString::fromLatin1(prefixo) + QString::fromLatin1(nome) + QString::fromLatin1(sufixo);
}

// The path of a service of an authority in an environment ("1" production).
QString b1812_caminho310(const QString& uf, char tipo, bool producao)
{
  // Service names shared by the authorities that differ mostly in their base folder. Codes 4, 7, 8
  // and D are not in it and give a null pointer, which is why the branches that serve them pick
  // the name before they look here.
  static const QHash<char, const char*> seis = {{'1', "NfeStatusServico2"}, {'2', "NfeAutorizacao"},
                                                {'3', "NfeRetAutorizacao"}, {'5', "NfeInutilizacao2"},
                                                {'6', "NfeConsulta2"}};
  // Paths of the virtual-authority layout, used by RS, SV and VR. An unknown code gives an empty
  // path.
  const auto sv = [](char t, bool prod) -> QString {
    switch (t) {
    case '1': return QStringLiteral("/ws/NfeStatusServico/NfeStatusServico2.asmx");
    case '2': return QStringLiteral("/ws/NfeAutorizacao/NFeAutorizacao.asmx");
    case '3': return QStringLiteral("/ws/NfeRetAutorizacao/NFeRetAutorizacao.asmx");
    // Service 5 is the one path that depends on the environment, and the difference is just the
    // letter case. RS uses the mixed-case form in production and the lower-case form in
    // homologation.
    case '5': return prod ? QStringLiteral("/ws/NfeInutilizacao/NfeInutilizacao2.asmx")
                          : QStringLiteral("/ws/nfeinutilizacao/nfeinutilizacao2.asmx");
    case '6': return QStringLiteral("/ws/NfeConsulta/NfeConsulta2.asmx");
    }
    return {};
  };
  if (uf == QLatin1String("AM") || uf == QLatin1String("MG")) {
    if (tipo == '7')
      return QString::fromLatin1(uf == QLatin1String("AM") ? "/services2/services/cadconsultacadastro2"
                                                           : "/nfe2/services/cadconsultacadastro2");
    // AM and MG share the service names and differ in the base folder. AM with service 1 gives
    // /services2/services/NfeStatusServico2.
    return b1812_prefixado(uf == QLatin1String("AM") ? "/services2/services/" : "/nfe2/services/", seis.value(tipo));
  }
  if (uf == QLatin1String("BA")) {
    // BA has its own full path for each service, so no prefix is joined. Codes 4 and 8 lead to the
    // same event endpoint.
    static const QHash<char, const char*> ba = {
      {'1', "/webservices/NfeStatusServico/NfeStatusServico.asmx"},
      {'2', "/webservices/NfeAutorizacao/NfeAutorizacao.asmx"},
      {'3', "/webservices/NfeRetAutorizacao/NfeRetAutorizacao.asmx"},
      {'4', "/webservices/sre/recepcaoevento.asmx"},
      {'5', "/webservices/NfeInutilizacao/NfeInutilizacao.asmx"},
      {'6', "/webservices/NfeConsulta/NfeConsulta.asmx"},
      {'7', "/webservices/nfenw/CadConsultaCadastro2.asmx"},
      {'8', "/webservices/sre/recepcaoevento.asmx"}};
    return QString::fromLatin1(ba.value(tipo));
  }
  if (uf == QLatin1String("CE") || uf == QLatin1String("GO")) {
    const char* base = uf == QLatin1String("CE") ? "/nfe2/services/" : "/nfe/services/v2/";
    // Service 7 is not in the shared names and is chosen before the lookup. CE with service 7
    // gives /nfe2/services/CadConsultaCadastro2?wsdl, and GO with service 2 gives
    // /nfe/services/v2/NfeAutorizacao?wsdl.
    return b1812_prefixado(base, tipo == '7' ? "CadConsultaCadastro2" : seis.value(tipo), "?wsdl");
  }
  if (uf == QLatin1String("MS"))
    return b1812_prefixado(producao ? "/producao/services2/" : "/homologacao/services2/", seis.value(tipo));
  if (uf == QLatin1String("MT")) {
    // Codes 4 and 8 share one event endpoint, as they do for BA, PR and SP.
    const char* nome = (tipo == '4' || tipo == '8') ? "RecepcaoEvento"
                       : tipo == '7'                ? "CadConsultaCadastro2"
                                                    : seis.value(tipo);
    return b1812_prefixado("/nfews/v2/services/", nome, "?wsdl");
  }
  if (uf == QLatin1String("PE")) {
    // For PE just the authorization service and its return (2 and 3) carry the ?wsdl suffix; its
    // other services are written without it.
    if (tipo == '2' || tipo == '3') return b1812_prefixado("/nfe-service/services/", seis.value(tipo), "?wsdl");
    return b1812_prefixado("/nfe-service/services/", tipo == '7' ? "CadConsultaCadastro2" : seis.value(tipo));
  }
  if (uf == QLatin1String("PR")) {
    // PR has its own service names, most of them ending in 3, so the shared names must not be used
    // for it.
    static const QHash<char, const char*> pr = {
      {'1', "NFeStatusServico3"}, {'2', "NFeAutorizacao3"}, {'3', "NFeRetAutorizacao3"}, {'4', "NFeRecepcaoEvento"},
      {'5', "NFeInutilizacao3"},  {'6', "NFeConsulta3"},    {'7', "CadConsultaCadastro2"}, {'8', "NFeRecepcaoEvento"}};
    return b1812_prefixado("/nfe/", pr.value(tipo), "?wsdl");
  }
  if (uf == QLatin1String("RS")) return sv(tipo, producao);
  // These two pass false in both environments, so they keep the lower-case path of service 5 in
  // production too, unlike RS.
  if (uf == QLatin1String("SV") || uf == QLatin1String("VR")) return sv(tipo, false);
  if (uf == QLatin1String("SP")) {
    static const QHash<char, const char*> sp = {
      {'1', "nfestatusservico2.asmx"}, {'2', "nfeautorizacao.asmx"}, {'3', "nferetautorizacao.asmx"},
      {'4', "recepcaoevento.asmx"},    {'5', "nfeinutilizacao2.asmx"}, {'6', "nfeconsulta2.asmx"},
      {'7', "cadconsultacadastro2.asmx"}, {'8', "recepcaoevento.asmx"}};
    return b1812_prefixado("/ws/", sp.value(tipo));
  }
  // AN and VA.
  if (tipo == '8') return QStringLiteral("/RecepcaoEvento/RecepcaoEvento.asmx");
  if (tipo == 'D') return QStringLiteral("/NfeDownloadNF/NfeDownloadNF.asmx");
  // The folder and the file have the same name here: service 1 gives
  // /NfeStatusServico2/NfeStatusServico2.asmx. An authority with no branch above also ends up
  // here, so a new one in kAutoridades310 needs its own branch unless it follows this pattern.
  const QString nome = QString::fromLatin1(seis.value(tipo));
  return '/' + nome + '/' + nome + ".asmx";
}

QString b1812_host310(const QString& uf, char tipo, bool producao)
{
  // The letter completes the host key. AN with service 1 in production asks for AN.VP, which the
  // local table has, while AN with service 8 asks for AN.P, which has to come from the shared
  // settings.
  const QString amb = producao ? QStringLiteral("P") : QStringLiteral("H");
  // The national environment's services 1 to 6 are served by the virtual
  // authority; its event reception and download by its own hosts.
  if (uf == QLatin1String("AN") && tipo != '8' && tipo != 'D') return b1812_host("AN.V" + amb);
  return b1812_host(uf + '.' + amb);
}

// ---- The emission time ----

struct TFalhaHora {
  // The invoice's company, number and series joined with slashes, such as 01/123/10, to name it in
  // the warning. The other field keeps the exit time exactly as stored.
  QString chave;
  QString hora;
};

// Fills the empty emission times of NFSAIDC from the exit time, in one transaction. Filled rows
// are not read again, so a second run handles just the rows still empty and warns again about
// those it cannot convert. Step 7 must have made HORAEMISSAO before this is called, otherwise it
// returns without doing anything.
void b1812_atualizaHoraEmissao(TUtilsAtualizaBD& m)
{
  if (!b1812_campo(m, "NFSAIDC", "HORASAIDA") || !b1812_campo(m, "NFSAIDC", "HORAEMISSAO")) return;
  // Kept outside the try block so that the warnings are recorded after the commit. When the
  // transaction fails, the early return drops them and just the error is reported.
  QList<TFalhaHora> falhas;
  try {
    m.PIniciaTransacao(1);
    TConsulta le(m.conexao());
    le.setSQL(QStringLiteral("SELECT CODEMPRESA, NUMNF, SERIE, HORASAIDA FROM NFSAIDC WHERE HORASAIDA IS NOT NULL "
                             "AND TRIM(HORASAIDA) <> '' AND (HORAEMISSAO IS NULL OR TRIM(HORAEMISSAO) = '')"));
    le.Open();
    struct TLinha {
      QString empresa, numero, serie, saida;
    };
    // All rows are copied to memory and the query is closed before the first update, so that no
    // cursor is still reading NFSAIDC while its rows change.
    QList<TLinha> linhas;
    for (le.First(); !le.Eof(); le.Next())
      linhas << TLinha{le.Fields(0).AsString(), le.Fields(1).AsString(), le.Fields(2).AsString(),
                       le.Fields(3).AsString()};
    le.Close();
    TConsulta grava(m.conexao());
    // One statement serves all rows. The key values are bound just as they were read, untrimmed,
    // so that they match the row they came from; trimming is done only for the text of the
    // warning.
    grava.setSQL(QStringLiteral("UPDATE NFSAIDC SET HORAEMISSAO = :HORA WHERE CODEMPRESA = :EMPRESA AND "
                                "NUMNF = :NUMNF AND SERIE = :SERIE"));
    for (const TLinha& l : linhas) {
      const QString hora = FHoraEmissaoDaHoraSaida(l.saida);
      // An empty result means that the time could not be read. The row is skipped and listed, and
      // the other rows are still updated and committed.
      if (hora.isEmpty()) {
        falhas << TFalhaHora{l.empresa.trimmed() + '/' + l.numero.trimmed() + '/' + l.serie.trimmed(), l.saida};
        continue;
      }
      grava.ParamByName("HORA").setAsString(hora);
      grava.ParamByName("EMPRESA").setAsString(l.empresa);
      grava.ParamByName("NUMNF").setAsString(l.numero);
      grava.ParamByName("SERIE").setAsString(l.serie);
      grava.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // The rollback has its own try block because an error in it would leave this handler before
    // the original failure is reported.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("PAtualizaHoraEmissao TAB: NFSAIDC "), "Exceção: " + e.mensagem());
    return;
  }
  // A row whose exit time cannot be read keeps its emission time empty, for
  // the user to fill.
  for (const TFalhaHora& f : falhas)
    m.PRegistraAviso(QStringLiteral("PAtualizaHoraEmissao TAB: NFSAIDC "),
                     "A hora de saída \"" + f.hora + "\" da nota " + f.chave +
                       " não está no formato hh:mm; a hora de emissão não foi preenchida.");
}

// ---- Card operators and price-check modes ----

void b1812_renomeiaColuna(TUtilsAtualizaBD& m, const QString& tabela, const QString& antiga, const QString& nova,
                          const QString& titulo)
{
  // Does nothing unless the old column is there and the new one is not. This makes a repeated run
  // harmless and keeps the rename from colliding with a column that already exists.
  if (b1812_tabela(m, tabela) && b1812_campo(m, tabela, antiga) && !b1812_campo(m, tabela, nova)) {
    m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER COLUMN " + antiga + " TO " + nova, titulo, true);
  }
}

// TIPOVENDA.USARPRECO from text to integer, value kept. Resumes a run cut
// short after the text column was dropped (the values are then in TEMP).
void b1812_usarPrecoInteiro(TUtilsAtualizaBD& m)
{
  // The values pass through the helper column TEMP because USARPRECO is dropped and made again
  // with the new type. A run stopped before the drop starts over from the text; one stopped after
  // it finds no text column and goes on from TEMP.
  const QString titulo = QStringLiteral("Script 18.12: ATUALIZA TIPO VENDA");
  const QString tituloDrop =
    QStringLiteral("pAtualizaScript1812/PAtualizaCampoUsarPrecoTabelaTipoVenda TABELA: TIPOVENDA CAMPO: USARPRECO");
  const bool texto = b1812_campo(m, "TIPOVENDA", "USARPRECO") && FLarguraTexto(m, "TIPOVENDA", "USARPRECO") > 0;
  if (texto) {
    // TEMP must exist before the update below. The pattern takes one to nine digits, and the
    // largest, 999999999, fits a 32-bit integer, so the cast cannot overflow. A stored 2 with
    // blanks around it becomes 2, while a letter or a blank text becomes null.
    PGaranteColunas(m, "TIPOVENDA", {"TEMP INTEIRO"});
    // A text that is no whole number leaves the mode empty.
    m.PExecutaSQL(QStringLiteral("UPDATE TIPOVENDA SET TEMP = CASE WHEN TRIM(USARPRECO) SIMILAR TO '[0-9]{1,9}' "
                                 "THEN CAST(TRIM(USARPRECO) AS INTEGER) END"),
                  titulo, false);
    m.PExecutaSQL(QStringLiteral("ALTER TABLE TIPOVENDA DROP USARPRECO"), tituloDrop, true);
  }
  // The presence of TEMP marks a conversion still to be finished. It is dropped last, after the
  // copy, so that the values exist in at least one column at every point.
  if (b1812_campo(m, "TIPOVENDA", "TEMP")) {
    PGaranteColunas(m, "TIPOVENDA", {"USARPRECO INTEIRO"});
    m.PExecutaSQL(QStringLiteral("UPDATE TIPOVENDA SET USARPRECO = TEMP WHERE TEMP IS NOT NULL"), titulo, false);
    m.PExecutaSQL(QStringLiteral("ALTER TABLE TIPOVENDA DROP TEMP"), tituloDrop, true);
  }
}

// Gives the municipality to the service list rows that have none, then derives the activities per
// product from them. The caller must have made SERVICO_CODATIVIDADE and the column CODMUNICIPIO
// before, and it adds that column to the key of the list afterwards.
void b1812_servicosPorMunicipio(TUtilsAtualizaBD& m)
{
  if (!b1812_tabela(m, "LISTASERVICOSNFSE")) return;
  // Finds the municipality of the first branch, by company code, that has an environment set in
  // the parameter table put in place of %1.
  const QString codMunicipio = QStringLiteral(
    "(SELECT FIRST 1 C.CODMUNICIPIO FROM FILIAIS F JOIN CIDADES C ON C.CODCIDADE = F.CODCIDADE "
    "WHERE F.CODEMPRESA IN (SELECT P.CODEMPRESA FROM %1 P WHERE TRIM(COALESCE(P.TIPOAMBIENTE, '')) <> '') "
    "ORDER BY F.CODEMPRESA)");
  // Each parameter table is optional, and naming a missing one would make the statement fail, so
  // the expression is built from those that exist. PARANFSE comes before PARANFE when both are
  // there. The final empty text stands for no municipality found and keeps null out of a column
  // that is about to join a primary key.
  const bool nfse = b1812_tabela(m, "PARANFSE") && b1812_campo(m, "PARANFSE", "TIPOAMBIENTE");
  const bool nfe = b1812_tabela(m, "PARANFE") && b1812_campo(m, "PARANFE", "TIPOAMBIENTE");
  QString origem = QStringLiteral("''");
  if (nfse && nfe)
    origem = "COALESCE(" + codMunicipio.arg("PARANFSE") + ", " + codMunicipio.arg("PARANFE") + ", '')";
  else if (nfse || nfe)
    origem = "COALESCE(" + codMunicipio.arg(nfse ? "PARANFSE" : "PARANFE") + ", '')";
  // Rows that already have a municipality are left alone. A row that got the empty text counts as
  // blank here and is tried again on a later run.
  m.PExecutaSQL("UPDATE LISTASERVICOSNFSE SET CODMUNICIPIO = " + origem +
                  " WHERE TRIM(COALESCE(CODIGOATIVIDADE, '')) <> '' AND TRIM(COALESCE(CODMUNICIPIO, '')) = ''",
                QStringLiteral("Script 18.12: ATUALIZA CODMUNICIPIO LISTA DE SERVIÇO"), false);
  // The insert below needs these product columns. It groups by product and municipality, the key
  // of SERVICO_CODATIVIDADE, and skips pairs already present, so it can be repeated without
  // duplicate keys and without replacing an activity someone has changed.
  if (!b1812_tabela(m, "PRODUTODETALHE") || !b1812_campo(m, "PRODUTODETALHE", "CODIGOATIVIDADE") ||
      !b1812_campo(m, "PRODUTODETALHE", "CODIGOLISTASERVICO"))
    return;
  // One activity per product and municipality (the first, when several
  // detail rows or list rows match).
  m.PExecutaSQL(QStringLiteral(
                  "INSERT INTO SERVICO_CODATIVIDADE (CODPROD, CODMUNICIPIO, CODIGOATIVIDADE, CODIGOLISTASERVICO) "
                  "SELECT D.CODPROD, L.CODMUNICIPIO, MIN(D.CODIGOATIVIDADE), MIN(D.CODIGOLISTASERVICO) "
                  "FROM PRODUTODETALHE D JOIN LISTASERVICOSNFSE L ON L.CODIGOATIVIDADE = D.CODIGOATIVIDADE "
                  "AND L.CODIGOLISTASERVICO = D.CODIGOLISTASERVICO WHERE L.CODMUNICIPIO IS NOT NULL "
                  "AND NOT EXISTS (SELECT 1 FROM SERVICO_CODATIVIDADE S WHERE S.CODPROD = D.CODPROD "
                  "AND S.CODMUNICIPIO = L.CODMUNICIPIO) GROUP BY D.CODPROD, L.CODMUNICIPIO"),
                QStringLiteral("Script 18.12: INSERE LISTA DE SERVICOS POR FILIAL"), false);
}

// Finds the operator through the order: the invoice leads to its order, the order to its user, and
// the user to the operator. The lowest code wins when several operators share a user. Invoices
// with no matching order stay null, and cancelled ones and those that already have an operator are
// not touched. The column CODIGOOPERADOR must exist already, as it is not checked here.
void b1812_operadorNFCe(TUtilsAtualizaBD& m)
{
  if (!b1812_campo(m, "PEDIDOC", "USUARIO") || !b1812_campo(m, "CADOPER", "USUARIO")) return;
  m.PExecutaSQL(QStringLiteral(
                  "UPDATE NFSAIDC N SET N.CODIGOOPERADOR = (SELECT FIRST 1 O.CODOPER FROM CADOPER O "
                  "JOIN PEDIDOC P ON P.USUARIO = O.USUARIO WHERE P.CODEMPRESA = N.CODEMPRESA "
                  "AND P.TIPOPEDIDO = N.TIPOPEDIDO AND P.CODPEDIDO = N.CODPEDIDO ORDER BY O.CODOPER) "
                  "WHERE N.SERIE BETWEEN '10' AND '79' AND N.CODIGOOPERADOR IS NULL "
                  "AND COALESCE(N.CANCELADO, '') <> 'S'"),
                QStringLiteral("Script 18.12: Correção do código do operador da NFC-e."), false);
}

// Moves a CIAP table from a supplier key to an agent key with the origin of the invoice. The
// parameter campos is the full new key as a comma-separated list in key order. It is used both to
// see whether the old key must go and to make the new one.
void b1812_ciap(TUtilsAtualizaBD& m, const QString& tabela, const QString& tituloRenomeia, const QString& nomeTitulo,
                const QString& chave, const QString& campos, const QString& tituloExclusao)
{
  if (!b1812_tabela(m, tabela)) return;
  // The origin is part of the new key, so the column must be there and filled before the key is
  // made at the end.
  PGaranteColunasNovas(m, tabela, {"ORIGEMNOTA VARCHAR1 NN =T"});
  // The key is dropped before its columns are renamed and widened, and made
  // again on them.
  if (!FMesmosCampos(FCamposChavePrimaria(m, tabela), campos.split(',')))
    for (const QString& atual : {m.FNomeChavePrimaria(tabela).trimmed()})
      if (!atual.isEmpty()) m.PExecutaSQL("ALTER TABLE " + tabela + " DROP CONSTRAINT " + atual, tituloExclusao, false);
  // The rename comes before the width checks because they look the column up by its new name.
  b1812_renomeiaColuna(m, tabela, "CODFORNEC", "CODAGENTE", tituloRenomeia);
  // Any width other than 8 is changed here, while NUMERONF below is altered only when it is
  // narrower than 10, so a wider invoice number keeps its size.
  if (FLarguraTexto(m, tabela, "CODAGENTE") != 8)
    m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER CODAGENTE TYPE VARCHAR8",
                  "Erro ao alterar tamanho do campo CodAgente / " + nomeTitulo, true);
  if (FLarguraTexto(m, tabela, "NUMERONF") < 10)
    m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER NUMERONF TYPE VARCHAR10",
                  "Erro ao alterar tamanho do campo NumeroNf / " + nomeTitulo, true);
  // Takes the same field list as the comparison above. On a later run the key already matches it,
  // so it is not dropped again.
  PRechaveia(m, tabela, chave, campos);
}

} // namespace

// Gives the minute before the exit time, with zero seconds: 14:30:45 becomes 14:29:00 and 10:00
// becomes 09:59:00. An empty result means an unreadable time, which callers must tell apart from
// the midnight returned for a blank input.
QString FHoraEmissaoDaHoraSaida(const QString& horaSaida)
{
  if (horaSaida.trimmed().isEmpty()) return QStringLiteral("00:00:00");
  // The first five characters must be hh:mm and what follows is ignored. The text is not trimmed,
  // so 9:30 or a time with a leading blank is refused.
  if (horaSaida.size() < 5 || horaSaida[2] != QLatin1Char(':')) return {};
  // isDigit also accepts digits of other scripts; the comparison with 9 keeps just the ASCII ones.
  for (int i : {0, 1, 3, 4})
    if (!horaSaida[i].isDigit() || horaSaida[i].unicode() > '9') return {};
  int hora = horaSaida.mid(0, 2).toInt();
  int minuto = horaSaida.mid(3, 2).toInt();
  if (hora > 23 || minuto > 59) return {};
  // Midnight has no earlier minute on the same day and stays as it is. Without this case the next
  // one would take the hour to -1.
  if (hora == 0 && minuto == 0) return QStringLiteral("00:00");
  // On a full hour the minute wraps to 59 and the hour goes back by one. The hour is at least 1
  // here because midnight has already returned.
  if (minuto == 0) {
    minuto = 59;
    --hora;
  } else {
    --minuto;
  }
  return TUtilsAtualizaBD::FCompletaZeros(QString::number(hora), 2) + ':' +
         TUtilsAtualizaBD::FCompletaZeros(QString::number(minuto), 2) + ":00";
}

// Writes one 3.10 row for each authority, service code and environment of the table, homologation
// first. Environment 1 is production and 2 is homologation. A host that is not configured raises
// an error midway, after the earlier rows were already handed over. PARANFEWS needs its key with
// the version by then, so that these rows can stand beside the 2.00 ones.
void PAtualizaWebServicesNFe310(TUtilsAtualizaBD& m)
{
  for (bool producao : {false, true})
    for (const TAutoridade310& a : kAutoridades310) {
      const QString uf = QString::fromLatin1(a.uf);
      for (const char* t = producao ? a.servicosProducao : a.servicosHomologacao; *t; ++t)
        m.PAlterarWebServiceVersao(uf, QString(QLatin1Char(*t)), producao ? QStringLiteral("1") : QStringLiteral("2"),
                                   "https://" + b1812_host310(uf, *t, producao) + b1812_caminho310(uf, *t, producao),
                                   QStringLiteral("3.10"));
    }
}

// Brings the remaining rows of PARANFEWS to one version per service. The deletes must run before
// the updates: with a 2.00 and a 3.10 row of the same service, moving the 2.00 row first would
// break the key.
void PAtualizaVersoesWebServicesNFe(TUtilsAtualizaBD& m)
{
  m.PExecutaSQL(QStringLiteral("DELETE FROM PARANFEWS WHERE VERSAOXML = '1.10'"),
                QStringLiteral("Erro ao excluir webservices da versão 1.10 da NF-e"), true);
  // The key holds the version: of two rows of one authority, service and
  // environment only the newest takes the version of the layout.
  m.PExecutaSQL(QStringLiteral("DELETE FROM PARANFEWS W WHERE EXISTS (SELECT 1 FROM PARANFEWS N WHERE N.UFWS = W.UFWS "
                               "AND N.TIPOWS = W.TIPOWS AND N.TIPOAMB = W.TIPOAMB AND N.VERSAOXML > W.VERSAOXML)"),
                QStringLiteral("Erro ao atualizar a versão dos webservices da NF-e"), true);
  // After the deletes each authority, service and environment has a single row, so this cannot
  // create a duplicate. A lone 2.00 row keeps its address and takes version 3.10.
  m.PExecutaSQL(QStringLiteral("UPDATE PARANFEWS SET VERSAOXML = '3.10' WHERE VERSAOXML <> '3.10' AND TIPOWS <> 'D'"),
                QStringLiteral("Erro ao atualizar a versão dos webservices da NF-e"), true);
  // Download rows are written as 3.10 by PAtualizaWebServicesNFe310 and moved to 1.00 here. On a
  // second run the old 1.00 row is deleted above as the older of the two, which leaves its place
  // free for the new one.
  m.PExecutaSQL(QStringLiteral("UPDATE PARANFEWS SET VERSAOXML = '1.00' WHERE TIPOWS = 'D'"),
                QStringLiteral("Erro ao atualizar a versão dos webservices de download da NF-e"), true);
}

// Runs the whole step; the name and the flag it receives are not used. The order of the blocks
// matters where one fills a column or relies on a key that an earlier one made.
void pAtualizaScript1812(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1. The voided ranges' series take three digits (under the domain of that
  // width, which keeps later runs of the earlier steps from narrowing it).
  if (b1812_campo(m, "INUTILIZACAONFE", "SERIE") && FLarguraTexto(m, "INUTILIZACAONFE", "SERIE") < 3) {
    // The error is reported and thrown again, so a failure here ends the step, unlike the blocks
    // for the emission time and the PARANFE versions.
    try {
      PGaranteColunas(m, "INUTILIZACAONFE", {"SERIE VARCHAR3"});
    } catch (const EErro& e) {
      m.PReportaErro(QStringLiteral("Erro ao alterar o tamanho do campo SERIE da tabela INUTILIZACAONFE! "),
                     "Exceção: " + e.mensagem());
      throw;
    }
  }
  // 2. NFC-e event reception of version 1.00 (where the NFC-e tables are).
  const bool nfce = b1812_tabela(m, "PARANFCEWS");
  if (nfce) {
    // The 3.10 rows of service 4 are removed first, so that the event service is left with the
    // 1.00 rows written below.
    m.PExecutaSQL(QStringLiteral("DELETE FROM PARANFCEWS WHERE VERSAOXML = '3.10' AND TIPOWS = '4'"),
                  QStringLiteral("Script 18.12: ATUALIZA WEBSERVICES NFC-E EVENTO"), true);
    static const char* const kEventos[][2] = {{"AM", "/nfce-services/services/RecepcaoEvento"},
                                              {"MT", "/nfcews/services/RecepcaoEvento?wsdl"},
                                              {"SV", "/ws/recepcaoevento/recepcaoevento.asmx"}};
    for (const auto& e : kEventos)
      for (const char* amb : {"1", "2"}) {
        // Three authorities in two environments give six rows. AM in environment 2 looks up the
        // host AM.NFCE.H.
        const QString uf = QString::fromLatin1(e[0]);
        m.PAlterarWebServiceNFCe(uf, QStringLiteral("4"), QString::fromLatin1(amb),
                                 "https://" + b1812_host(uf + ".NFCE." + (amb[0] == '1' ? "P" : "H")) +
                                   QString::fromLatin1(e[1]),
                                 QStringLiteral("1.00"));
      }
  }
  // 3.
  if (b1812_tabela(m, "PARANFCE")) PGaranteColunas(m, "PARANFCE", {"FLAGMONITOR DATA"});
  if (b1812_tabela(m, "COMPLNFCE")) PGaranteColunas(m, "COMPLNFCE", {"XMLLOTE BLOB50"});
  // One revenue code may serve PIS and COFINS.
  if (b1812_tabela(m, "DCTF_PISCOFINS")) PRechaveia(m, "DCTF_PISCOFINS", "PK_DCTF_PISCOFINS", "CODRECEITA,PISCOFINS");
  if (m.FVerificaExiste(QStringLiteral("CONTSER_BI_VALIDAENTRADAS"), QStringLiteral("CONTSER"), tvTrigger))
    m.PExecutaSQL(QStringLiteral("DROP TRIGGER CONTSER_BI_VALIDAENTRADAS"), QStringLiteral("Exclui Trigger inválida."),
                  true);
  // 4. Validation of the terms of a sale type.
  PGaranteColunas(m, "TIPOVENDA", {"VALIDAPRAZOCONVENIO VARCHAR1", "VALIDAPRAZOFINANCEIRA VARCHAR1"});
  // A sale type with no terms gets S in both flags on each run, whatever they held. A type with
  // terms gets N only while both flags are null, so a setting made later is kept.
  if (b1812_tabela(m, "PRAZOSTIPOVENDA")) {
    m.PExecutaSQL(QStringLiteral("UPDATE TIPOVENDA T SET T.VALIDAPRAZOCONVENIO = 'S', T.VALIDAPRAZOFINANCEIRA = 'S' "
                                 "WHERE NOT EXISTS (SELECT 1 FROM PRAZOSTIPOVENDA P WHERE P.CODTVENDA = T.CODTVENDA)"),
                  QStringLiteral("Script COR18.10: Atualiza Tipo de Venda sem prazo."), false);
    m.PExecutaSQL(QStringLiteral("UPDATE TIPOVENDA T SET T.VALIDAPRAZOCONVENIO = 'N', T.VALIDAPRAZOFINANCEIRA = 'N' "
                                 "WHERE T.VALIDAPRAZOCONVENIO IS NULL AND T.VALIDAPRAZOFINANCEIRA IS NULL AND "
                                 "EXISTS (SELECT 1 FROM PRAZOSTIPOVENDA P WHERE P.CODTVENDA = T.CODTVENDA)"),
                  QStringLiteral("Script COR18.10: Atualiza Tipo de Venda com prazo."), false);
  }
  // 5. NFS-e service activities per municipality.
  PGaranteColunas(m, "CLIENTE", {"IDCLIENTEJAVA INTEIRO"});
  PGaranteColunas(m, "PARAFAT", {"REGIAO01 VARCHAR100"});
  PGaranteColunasNovas(m, "SERVICO_CODATIVIDADE",
                       {"CODPROD VARCHAR6 NN", "CODMUNICIPIO VARCHAR7 NN", "CODIGOATIVIDADE VARCHAR15 NN",
                        "CODIGOLISTASERVICO VARCHAR15"});
  // The table and its key come before block 5 fills it, since the insert relies on one row per
  // product and municipality.
  PGaranteChaveSeFaltar(m, "SERVICO_CODATIVIDADE", "PK_SERVICO_CODATIVIDADE", "CODPROD,CODMUNICIPIO");
  if (b1812_tabela(m, "LISTASERVICOSNFSE")) {
    PGaranteColunas(m, "LISTASERVICOSNFSE", {"CODMUNICIPIO VARCHAR7"});
    b1812_servicosPorMunicipio(m);
    // Must follow the fill, because the municipality joins the key and a null there would be
    // refused.
    PRechaveia(m, "LISTASERVICOSNFSE", "PK_LISTASERVICOSNFSE", "CODIGOATIVIDADE,CODIGOLISTASERVICO,CODMUNICIPIO");
  }
  // 6. The QR-code consultation of RJ's NFC-e.
  if (nfce)
    for (const char* tipo : {"C", "Q"})
      for (const char* amb : {"1", "2"})
        m.PAlterarWebServiceNFCe(QStringLiteral("RJ"), QString::fromLatin1(tipo), QString::fromLatin1(amb),
                                 "http://" + b1812_host(QStringLiteral("RJ.NFCE.C")) +
                                   (tipo[0] == 'C' ? QStringLiteral("/consulta")
                                                   : QStringLiteral("/consultaNFCe/QRCode?")),
                                 QStringLiteral("3.10"));
  // 7.
  PGaranteColunas(m, "PARANF", {"PERMITEALTERARPDVIMPORTADO VARCHAR1 =S"});
  PGaranteColunas(m, "PARANFE", {"ATUALIZOUXSD VARCHAR1 =N"});
  // Must come before block 9, which fills this column and does nothing when it is missing.
  PGaranteColunas(m, "NFSAIDC", {"HORAEMISSAO VARCHAR8"});
  PGaranteColunas(m, "CLIENTE", {"DOCUMENTOESTRANGEIRO VARCHAR20"});
  PGaranteColunas(m, "PEDIDOCCOMPL", {"VIATRANSP VARCHAR2", "AFRMM NUMERICO"});
  PGaranteColunas(m, "COMPLNFE", {"VIATRANSP VARCHAR2", "AFRMM NUMERICO"});
  // 8. The schema files of layout 3.10.
  static const char* const kXsd[][3] = {
    {"PCN", "1", "envEventoCancNFe_v1.00.xsd"}, {"PCN", "2", "procEventoCancNFe_v1.00.xsd"},
    {"NFE", "2", "tiposBasico_v3.10.xsd"},      {"NFE", "3", "leiauteNFe_v3.10.xsd"},
    {"NFE", "4", "nfe_v3.10.xsd"},              {"NPD", "1", "leiauteNFe_v3.10.xsd"},
    {"NPD", "2", "procNFe_v3.10.xsd"},          {"IMP", "1", "leiauteNFe_v3.10.xsd"},
    {"IMP", "2", "procNFe_v3.10.xsd"}};
  // Each entry is file type, order and file name. For NFE just the orders 2 to 4 are written, so
  // the row of order 1 is left as it is.
  for (const auto& x : kXsd)
    PAlterarParaNFeXsd(m, QString::fromLatin1(x[0]), QString::fromLatin1(x[1]), QString::fromLatin1(x[2]),
                       QStringLiteral("3.10"));
  PGaranteColunas(m, "FILIAIS", {"INDEXIGIBILIDADEISS VARCHAR2", "INDINCENTIVOFISCAL VARCHAR1"});
  // 9. The emission time; the layout 1.10 services; the key of the services
  // holds the layout version, so the 3.10 rows stand beside the 2.00 ones
  // until these are moved.
  b1812_atualizaHoraEmissao(m);
  m.PExecutaSQL(QStringLiteral("DELETE FROM PARANFEWS WHERE VERSAOXML = '1.10'"),
                QStringLiteral("Script 18.12: ATUALIZA PARANFEWS"), true);
  PRechaveia(m, "PARANFEWS", "PK_PARANFEWS", "UFWS,TIPOWS,TIPOAMB,VERSAOXML");
  // 10. The schema files are written again.
  m.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET ATUALIZOUXSD = 'N'"),
                QStringLiteral("Script 18.12: ATUALIZA PARAMETRO XSD"), true);
  // 11. PARANFE to layout 3.10.
  try {
    static const char* const kVersoes[] = {"VERSAOLAYOUT",       "VERSAOAPL",          "VERSAOCABECXML",
                                           "VERSAODADOSCABECXML", "VERSAOCANCXML",      "VERSAOENVILOTEXML",
                                           "VERSAOPROCLOTEXML",  "VERSAOCONSSITXML",   "VERSAOINUTXML",
                                           "VERSAOPROCDISTXML"};
    QStringList sets;
    // Only the version columns present in this database go into the statement. With none of them
    // there is nothing to set, and the update is skipped because it would have an empty SET list.
    for (const char* c : kVersoes)
      if (b1812_campo(m, "PARANFE", QString::fromLatin1(c))) sets << QString::fromLatin1(c) + " = '3.10'";
    if (!sets.isEmpty()) PExecutaComValores(m, "UPDATE PARANFE SET " + sets.join(", "));
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlterarParaNFEv200_310 TAB: PARANFE "), "Exceção: " + e.mensagem());
  }
  // 12. and 13.
  PAtualizaWebServicesNFe310(m);
  // Runs after the 3.10 rows are written, so an old row that has a new twin is deleted with its
  // old address. A service the table does not list, such as MG production service 1, keeps its row
  // and address and just changes version.
  PAtualizaVersoesWebServicesNFe(m);
  // 14. Shop order payments.
  PGaranteColunas(m, "PARAECOM",
                  {"QTDEDIASENTREGA INTEIRO", "CODBANCO VARCHAR4", "CONTA VARCHAR15", "AGENCIA VARCHAR5",
                   "CODPRAZO VARCHAR5"});
  PGaranteColunas(m, "CARTCON", {"FORMAPAGAMENTOECOM INTEIRO", "NUMEROPARCELAECOM INTEIRO"});
  PGaranteColunasNovas(m, "COMPLEMENTOPEDIDOECOM",
                       {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "IDPEDIDOECOM INTEIRO",
                        "FORMAPAGAMENTO INTEIRO", "CODTRANSACAO VARCHAR100", "DATAPAGAMENTO DATA",
                        "VALORPAGO NUMERICO", "REFERENCIAPEDIDO VARCHAR100", "CODBANCO VARCHAR4", "AGENCIA VARCHAR5",
                        "CONTA VARCHAR15", "CODPRAZO VARCHAR5", "CODCONVENIO VARCHAR4", "QTDEPARCELAECOM INTEIRO",
                        "PAGONALOJA VARCHAR1 =N"});
  PGaranteChaveSeFaltar(m, "COMPLEMENTOPEDIDOECOM", "PK_COMPLEMENTOPEDIDOECOM", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO");
  PGaranteColunasNovas(m, "SUBGRADE_APELIDO", {"CODSUBGRADE VARCHAR2 NN", "APELIDO VARCHAR30"});
  PGaranteChaveSeFaltar(m, "SUBGRADE_APELIDO", "PK_SUBGRADE_APELIDO", "CODSUBGRADE");
  PGaranteColunas(m, "CDOPERC", {"ANTECIPAICMSARROZ VARCHAR1 =N"});
  // 15.
  if (FLarguraTexto(m, "COMPLNFE", "NUMNFORIGCOMPL") == 8)
    m.PExecutaSQL(QStringLiteral("ALTER TABLE COMPLNFE ALTER NUMNFORIGCOMPL TYPE VARCHAR(9)"),
                  QStringLiteral("Erro ao alterar o tamanho do campo NUMNFORIGCOMPL da tabela COMPLNFE! "), true);
  // 16. and 17. The customer and the operator of an NFC-e.
  if (b1812_tabela(m, "COMPLNFCE")) PGaranteColunas(m, "COMPLNFCE", {"CPFCNPJ VARCHAR20", "NOME VARCHAR60", "EMAIL VARCHAR100"});
  if (b1812_tabela(m, "PARAPED")) {
    PGaranteColunas(m, "PARAPED", {"PERMITIRPEDIDOSAIDA INTEIRO =2"});
    // Fills the rows that have no value with the column's default of 2; a value already chosen
    // stays.
    m.PExecutaSQL(QStringLiteral("UPDATE PARAPED SET PERMITIRPEDIDOSAIDA = 2 WHERE PERMITIRPEDIDOSAIDA IS NULL"),
                  QStringLiteral("Script COR18.10: Tipo pedido faturado no PedidoCs."), true);
  }
  // The column must be made first, because the next call updates it without checking that it
  // exists.
  PGaranteColunas(m, "NFSAIDC", {"CODIGOOPERADOR VARCHAR5"});
  b1812_operadorNFCe(m);
  // 18.
  PGaranteIndice(m, "DOCUREC_IDX4", "DOCUREC", "CODAUTORIZACAO,DOCTOAUTORIZACAO");
  PGaranteIndice(m, "DOCUREC_IDX5", "DOCUREC", "DT_EMISSAO,CODEMPRESA");
  // 19.
  PGaranteColunas(m, "PARANFE", {"IMPVENDEDORDANFE VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPDV", {"LOGOMARCA VARCHAR250"});
  PGaranteColunas(m, "ENCEFAT", {"VLRTICKET NUMERICO"});
  PGaranteColunas(m, "PARANF", {"PERMITEPRODBASEISSQN VARCHAR1 =N"});
  b1812_usarPrecoInteiro(m);
  PGaranteColunas(m, "CDOPERC", {"SIMPLESFAT VARCHAR1"});
  // 20. and 21. The price checks of invoicing as integer modes.
  if (b1812_campo(m, "PARAFAT", "BLVDPRVISTA")) {
    // The old flag S becomes mode 1, and anything else, null included, becomes 0. The old column
    // is dropped last and its presence guards the block, so the conversion repeats after an
    // interruption but never overwrites modes set once it is finished.
    PGaranteColunas(m, "PARAFAT", {"BLOQUEARPRECOMENORQUEAVISTA INTEIRO"});
    m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT SET BLOQUEARPRECOMENORQUEAVISTA = CASE WHEN BLVDPRVISTA = 'S' "
                                 "THEN 1 ELSE 0 END"),
                  QStringLiteral("Atualizando campo BLOQUEARPRECOMENORQUEAVISTA."), true);
    PGaranteColunas(m, "PARAFAT", {"PEDESENHAMENORQUEAVISTAQUANDO INTEIRO =-1"});
    m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT SET PEDESENHAMENORQUEAVISTAQUANDO = -1"),
                  QStringLiteral("Atualizando campo PEDESENHAMENORQUEAVISTAQUANDO."), true);
    m.PExcluiCampo(QStringLiteral("PARAFAT"), QStringLiteral("BLVDPRVISTA"));
  }
  // Has its own guard, so it runs even when the first flag was converted in an earlier run.
  if (b1812_campo(m, "PARAFAT", "BLOQPRLIQUIDOABAIXOPRVISTA")) {
    PGaranteColunas(m, "PARAFAT", {"BLOQUEARPRECOLIQMENORQUEAVISTA INTEIRO"});
    m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT SET BLOQUEARPRECOLIQMENORQUEAVISTA = CASE WHEN "
                                 "BLOQPRLIQUIDOABAIXOPRVISTA = 'S' THEN 1 ELSE 0 END"),
                  QStringLiteral("Atualizando campo BLOQUEARPRECOLIQMENORQUEAVISTA"), true);
    m.PExcluiCampo(QStringLiteral("PARAFAT"), QStringLiteral("BLOQPRLIQUIDOABAIXOPRVISTA"));
  }
  // 22. Goals, commission ranges and the card registers.
  PGaranteColunasNovas(m, "COMISSAOPORMETA",
                       {"CODMETA VARCHAR4 NN", "DESCONTOINI NUMERICO NN", "DESCONTOFIM NUMERICO NN",
                        "COMISSAO NUMERICO NN"});
  PGaranteChaveSeFaltar(m, "COMISSAOPORMETA", "PK_IDMETA", "CODMETA");
  PGaranteColunasNovas(m, "METAPORVALOR",
                       {"CODVENDEDOR VARCHAR4 NN", "MESANO VARCHAR7", "META NUMERICO", "BASE NUMERICO"});
  PGaranteChaveSeFaltar(m, "METAPORVALOR", "PK_METAPORVALOR", "CODVENDEDOR,MESANO");
  PGaranteColunasNovas(m, "OPERADORA", {"CODOPERADORA VARCHAR2 NN", "DESCRICAO VARCHAR15"});
  PGaranteChaveSeFaltar(m, "OPERADORA", "PK_OPERADORA", "CODOPERADORA");
  PGaranteColunasNovas(m, "BANDEIRACARTAO",
                       {"CODOPERADORA VARCHAR2 NN", "CODBANDEIRA VARCHAR5 NN", "DESCRICAO VARCHAR40"});
  PGaranteChaveSeFaltar(m, "BANDEIRACARTAO", "PK_BANDEIRACARTAO", "CODOPERADORA,CODBANDEIRA");
  PGaranteColunasNovas(m, "PRODUTOBANDEIRACARTAO",
                       {"CODOPERADORA VARCHAR2 NN", "CODPRODUTOBANDEIRA VARCHAR10 NN", "DESCRICAO VARCHAR40"});
  PGaranteChaveSeFaltar(m, "PRODUTOBANDEIRACARTAO", "PK_PRODUTOBANDEIRACARTAO", "CODPRODUTOBANDEIRA,CODOPERADORA");
  if (b1812_tabela(m, "RETORNOOPERADORASDECARTAO"))
    PGaranteColunas(m, "RETORNOOPERADORASDECARTAO", {"CODBANDEIRA VARCHAR5", "CODPRODUTOBANDEIRA VARCHAR10"});
  PGaranteColunas(m, "DOCUREC", {"CODBANDEIRA VARCHAR5", "CODPRODUTOBANDEIRA VARCHAR10"});
  // 23. The operator column of the card-return tables.
  for (const char* t : {"RETORNOOPERADORASDECARTAO", "ARQRETORNOOPERADORASDECARTAO", "CONTRATOOPERADORACARTAOCREDITO"}) {
    const QString tabela = QString::fromLatin1(t);
    if (!b1812_tabela(m, tabela)) continue;
    // Also a column a run cut short renamed without widening it.
    const bool renomear = b1812_campo(m, tabela, "OPERADORA") && !b1812_campo(m, tabela, "CODOPERADORA");
    // The name the column has now, before the rename, because the width, the domain and the key
    // fields are all read from the catalog as it stands.
    const QString coluna = renomear ? QStringLiteral("OPERADORA") : QStringLiteral("CODOPERADORA");
    const bool alargar = b1812_campo(m, tabela, coluna) && m.FDominioCampo(tabela, coluna) != QLatin1String("VARCHAR2") &&
                         FLarguraTexto(m, tabela, coluna) <= 2;
    // With nothing to rename or widen, the key is not touched either.
    if (!renomear && !alargar) continue;
    // A key on the operator is dropped around the rename and made again on
    // the renamed column.
    QStringList chave = FCamposChavePrimaria(m, tabela);
    // The key's fields and name are read before it is dropped, as the catalog no longer has them
    // afterwards.
    const QString nomeChave = m.FNomeChavePrimaria(tabela).trimmed();
    const bool chaveNaOperadora = !nomeChave.isEmpty() && chave.contains(coluna);
    // A key that does not include the operator column is left in place. If the run stops between
    // here and the new key, the table is left without one; the block after the loop covers this
    // for the contracts table.
    if (chaveNaOperadora) m.fbExcluiEstruturaConstraint(nomeChave, tabela);
    if (renomear)
      b1812_renomeiaColuna(m, tabela, "OPERADORA", "CODOPERADORA",
                           "Atualiza Script 1812/Alterar campo Operadora TAB: " + tabela);
    if (alargar)
      m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER CODOPERADORA TYPE VARCHAR2",
                    "Erro ao alterar o tamanho do campo CODOPERADORA da tabela " + tabela + ". ", true);
    if (chaveNaOperadora) {
      // The name is replaced in place, so the operator keeps its position in the key and the key
      // gets its old name back.
      for (QString& c : chave)
        if (c == QLatin1String("OPERADORA")) c = QStringLiteral("CODOPERADORA");
      PGaranteChave(m, tabela, nomeChave, chave.join(','));
    }
  }
  // A run cut short between the rename and the new key makes the key here.
  {
    const QString contratos = QStringLiteral("CONTRATOOPERADORACARTAOCREDITO");
    const QStringList campos = {QStringLiteral("CODEMPRESA"), QStringLiteral("CODOPERADORA"), QStringLiteral("CONTRATO")};
    bool obrigatorios = b1812_tabela(m, contratos);
    // A primary key needs columns that do not accept null, so the key is tried only if the table
    // exists and all three columns are declared that way. A key that is already there is kept.
    for (const QString& c : campos) obrigatorios = obrigatorios && m.FVerificaExiste(c, contratos, tvCampoNotNull);
    if (obrigatorios) PGaranteChaveSeFaltar(m, contratos, QStringLiteral("PK_CONTRATOOPERADORA"), campos.join(','));
  }
  // 24.
  PGaranteColunas(m, "PARAREC", {"SOLICSENHAAJUSTAUTODIF VARCHAR1 =S", "TIPOAGRUP_EFETIVACREDITO INTEIRO =0"});
  // Dates up to and including 1990-12-31 count as no date and become null, while 1991-01-01 stays.
  // The same limit is used for DATABAIXA below.
  if (b1812_campo(m, "RETORNOOPERADORASDECARTAO", "DTMOVIBAN"))
    m.PExecutaSQL(QStringLiteral("UPDATE RETORNOOPERADORASDECARTAO SET DTMOVIBAN = NULL WHERE DTMOVIBAN <= '1990-12-31'"),
                  QStringLiteral("Atualizando campo DTMOVIBAN tabela RETORNOOPERADORASDECARTAO."), true);
  if (b1812_campo(m, "RETORNOOPERADORASDECARTAO", "DATABAIXA"))
    m.PExecutaSQL(QStringLiteral("UPDATE RETORNOOPERADORASDECARTAO SET DATABAIXA = NULL WHERE DATABAIXA <= '1990-12-31'"),
                  QStringLiteral("Atualizando campo DATABAIXA tabela RETORNOOPERADORASDECARTAO."), true);
  // 25. CIAP invoices by agent (supplier or customer) and origin.
  b1812_ciap(m, "CIAP_NF", "Atualiza Script 1812/Alterar campo CodFornec TAB: Ciap_Nf", "Ciap_Nf", "PK_CIAP_NF",
             "COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO,ORIGEMNOTA", "Remove PK_CIAP_NF");
  // The item table's key has the product as well, since one invoice can list several products of
  // the same asset.
  b1812_ciap(m, "CIAP_NFITEM", "Atualiza Script 1812/Alterar campo CodFornec TAB: Ciap_NfItem", "Ciap_NfItem",
             "PK_CIAP_NFITEM", "COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO,CODPROD,ORIGEMNOTA",
             "Remove PK_CIAP_NFITEM");
  // 26.
  PGaranteColunas(m, "PARANFSE", {"UTILIZAOFFLINEG2KA VARCHAR1 =N"});
  PGaranteColunas(m, "CST", {"VERSION DATA", "IDCSTJAVA INTEIRO"});
  PGaranteColunas(m, "PARAMPDV", {"USACODE128 VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC", {"NAOAPROVEITAICMSST VARCHAR1"});
  PGaranteColunas(m, "NFENTRCMAT", {"NAOAPROVEITAICMSST VARCHAR1"});
  // 27. Three customers keep the ST margin of the product register.
  const QString empresa = TSessao::get()->getNomeEmpresa();
  // The session's company name must match exactly, including case. For these customers all rows
  // are set to S on each run; for the others the column is just made with default N, and a value
  // already stored is not changed.
  if (empresa == QLatin1String("CORVA PANIFICIO") || empresa == QLatin1String("RX VISUAL") ||
      empresa == QLatin1String("EMPORIO VERDE PINHAL")) {
    PGaranteColunas(m, "PARAFAT", {"USARMVACADPRODREDUCAOBASE VARCHAR1 =S"});
    m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT SET USARMVACADPRODREDUCAOBASE = 'S'"),
                  QStringLiteral("Erro ao atualizar o parâmetro de MVA para cálculo de ST."), true);
  } else {
    PGaranteColunas(m, "PARAFAT", {"USARMVACADPRODREDUCAOBASE VARCHAR1 =N"});
  }
  // 28.
  PGaranteColunas(m, "PARAREC", {"LIQLOTEGERAFINANCORIGEM VARCHAR1 =S"});
}

void PRegistraPassosBanco1812(TRegistroPassosAnteriores& r)
{
  // The position counts from 1 and the list from 0, so step 125 takes its name from entry 124.
  // Both numbers must change together, and the list must hold at least 125 entries.
  r.adiciona({TMomentoPasso::Passos, 125, QString::fromUtf8(FListaAnterior()[124].nome), true, pAtualizaScript1812,
              QStringLiteral("Script 18.12")});
}
