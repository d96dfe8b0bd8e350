#include "schema/steps/UParametrosNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"

const QMap<QString, QString>& FHostsServicosNFe()
{
  static const QMap<QString, QString> hosts = {
    {"MG.P", "nfe.fazenda.mg.gov.br"},        {"MG.H", "hnfe.fazenda.mg.gov.br"},
    {"MG.CP", "nfe.fazenda.mg.gov.br"},       {"MG.CH", "hnfe.fazenda.mg.gov.br"},
    {"SP.P", "nfe.fazenda.sp.gov.br"},        {"SP.H", "homologacao.nfe.fazenda.sp.gov.br"},
    {"SP.CP", "nfe.fazenda.sp.gov.br"},       {"SP.CH", "homologacao.nfe.fazenda.sp.gov.br"},
    {"GO.P", "nfe.sefaz.go.gov.br"},          {"GO.H", "homolog.sefaz.go.gov.br"},
    {"GO.CP", "www.sefaz.go.gov.br"},         {"GO.CH", "www.sefaz.go.gov.br"},
    {"SV.P", "nfe.sefazvirtual.rs.gov.br"},   {"SV.H", "homologacao.nfe.sefazvirtual.rs.gov.br"},
    {"SV.CP", "www.sefazvirtual.fazenda.gov.br"}, {"SV.CH", "www.sefazvirtual.fazenda.gov.br"},
    {"AN.P", "www.nfe.fazenda.gov.br"},       {"AN.H", "hom.nfe.fazenda.gov.br"},
    {"AN.CP", "www.nfe.fazenda.gov.br"},      {"AN.CH", "hom.nfe.fazenda.gov.br"},
    {"BA.P", "nfe.sefaz.ba.gov.br"},          {"BA.H", "hnfe.sefaz.ba.gov.br"},
    {"BA.CP", "www.sefaz.ba.gov.br"},         {"BA.CH", "www.sefaz.ba.gov.br"},
    {"RS.P", "nfe.sefaz.rs.gov.br"},          {"RS.H", "homologacao.nfe.sefaz.rs.gov.br"},
    {"RS.CP", "www.sefaz.rs.gov.br"},         {"RS.CH", "www.sefaz.rs.gov.br"},
    {"MT.P", "nfe.sefaz.mt.gov.br"},          {"MT.H", "homologacao.sefaz.mt.gov.br"},
    {"MT.CP", "www.sefaz.mt.gov.br"},         {"MT.CH", "www.sefaz.mt.gov.br"},
    {"MS.P", "producao.nfe.ms.gov.br"},       {"MS.H", "homologacao.nfe.ms.gov.br"},
    {"MS.CP", "www1.nfe.ms.gov.br"},          {"MS.CH", "www1.nfe.ms.gov.br"},
    {"PE.P", "nfe.sefaz.pe.gov.br"},          {"PE.H", "nfehomolog.sefaz.pe.gov.br"},
    {"PE.CP", "www.sefaz.pe.gov.br"},         {"PE.CH", "www.sefaz.pe.gov.br"},
    {"CE.P", "nfe.sefaz.ce.gov.br"},          {"CE.H", "nfeh.sefaz.ce.gov.br"},
    {"CE.CP", "nfe.sefaz.ce.gov.br"},         {"CE.CH", "nfeh.sefaz.ce.gov.br"},
    {"CE.TIPOCONTEUDO", "XbSeqxE8pl8="},
    {"SN.P", "www.scan.fazenda.gov.br"},      {"SN.H", "hom.nfe.fazenda.gov.br"},
    {"RF.P", "www.nfe.fazenda.gov.br"},       {"RF.H", "hom.nfe.fazenda.gov.br"},
    {"AM.P", "nfe.sefaz.am.gov.br"},          {"AM.H", "homnfe.sefaz.am.gov.br"},
    {"PR.P", "nfe.fazenda.pr.gov.br"},        {"PR.H", "homologacao.nfe.fazenda.pr.gov.br"},
    {"ZIV.RECEPCAO", "nfe.zivinformatica.com.br"}, {"ZIV.CONSULTA", "consulta.zivinformatica.com.br"},
  };
  return hosts;
}

namespace {

using TLinhas = QList<TLinhaWebServiceNFe>;

QString host(const QString& chave)
{
  const QString h = FHostsServicosNFe().value(chave);
  if (h.isEmpty()) throw EErro("Endereço de serviço da NF-e não configurado: " + chave);
  return h;
}

QString ambienteChave(const QString& ambiente) { return ambiente == QLatin1String("1") ? "P" : "H"; }

// The six services "1" to "6" under one path each.
const QStringList& servicosPadrao()
{
  static const QStringList s = {"NfeStatusServico2", "NfeRecepcao2",      "NfeRetRecepcao2",
                                "NfeCancelamento2",  "NfeInutilizacao2", "NfeConsulta2"};
  return s;
}

// One environment of an authority: services 1-6 (paths), 7 (path, when
// given), C (a whole address, when given).
void ambiente(TLinhas& r, const QString& uf, const QString& amb, const QStringList& caminhos, const QString& cadastro,
              const QString& pagina)
{
  const QString base = "https://" + host(uf + '.' + ambienteChave(amb));
  for (int i = 0; i < caminhos.size(); ++i) r.append({uf, QString::number(i + 1), amb, base + caminhos[i]});
  if (!cadastro.isEmpty()) r.append({uf, QStringLiteral("7"), amb, base + cadastro});
  if (!pagina.isEmpty()) r.append({uf, QStringLiteral("C"), amb, pagina});
}

QStringList prefixa(const QString& prefixo, const QStringList& nomes, const QString& sufixo = {})
{
  QStringList r;
  for (const QString& n : nomes) r << prefixo + n + sufixo;
  return r;
}

QString pagina(const QString& esquema, const QString& uf, const QString& amb, const QString& caminho)
{
  return esquema + "://" + host(uf + (amb == QLatin1String("1") ? ".CP" : ".CH")) + caminho;
}

void autoridade(TLinhas& r, const QString& uf)
{
  const QStringList sv = {"/ws/NfeStatusServico/NfeStatusServico2.asmx", "/ws/Nferecepcao/NFeRecepcao2.asmx",
                          "/ws/NfeRetRecepcao/NfeRetRecepcao2.asmx",     "/ws/NfeCancelamento/NfeCancelamento2.asmx",
                          "/ws/nfeinutilizacao/nfeinutilizacao2.asmx",   "/ws/NfeConsulta/NfeConsulta2.asmx"};
  const QStringList anProducao = {"/NFeStatusServico2/NFeStatusServico2.asmx", "/NfeRecepcao2/NfeRecepcao2.asmx",
                                  "/NFeRetRecepcao2/NFeRetRecepcao2.asmx",     "/NFeCancelamento2/NFeCancelamento2.asmx",
                                  "/NFeInutilizacao2/NFeInutilizacao2.asmx",   "/nfeconsulta2/nfeconsulta2.asmx"};
  QStringList anHomologacao;
  for (const QString& n : servicosPadrao()) anHomologacao << "/" + n + "/" + n + ".asmx";
  for (const QString& amb : {QStringLiteral("1"), QStringLiteral("2")}) {
    const bool prod = amb == QLatin1String("1");
    if (uf == QLatin1String("MG")) {
      QStringList c = {"/nfe2/services/NfeStatus2"};
      c << prefixa("/nfe2/services/", servicosPadrao().mid(1));
      ambiente(r, uf, amb, c, "/nfe/services/CadConsultaCadastro",
               pagina("http", uf, amb, "/consulta/Consulta.do?act=consultarDetalhada"));
    } else if (uf == QLatin1String("SP")) {
      QStringList nomes = prefixa({}, servicosPadrao(), ".asmx");
      if (prod)
        for (QString& n : nomes) n = n.toLower();
      ambiente(r, uf, amb, prefixa("/nfeweb/services/", nomes), "/nfeweb/services/cadconsultacadastro2.asmx",
               pagina("http", uf, amb, "/ConsultaNFe/consulta/publica/ConsultarNFe.aspx"));
    } else if (uf == QLatin1String("GO")) {
      ambiente(r, uf, amb, prefixa("/nfe/services/v2/", servicosPadrao(), "?wsdl"), {},
               prod ? pagina("http", uf, amb, " acesse consultas >> consulta completa")
                    : pagina("http", uf, amb, "/nfe/index.php?idEditoria=3631"));
    } else if (uf == QLatin1String("SV") || uf == QLatin1String("RS")) {
      ambiente(r, uf, amb, sv, {}, pagina("http", uf, amb, "/NFE/NFE-COM.aspx"));
    } else if (uf == QLatin1String("AN")) {
      ambiente(r, uf, amb, prod ? anProducao : anHomologacao, {},
               prod ? pagina("http", uf, amb, "/informacoes/nfe/consulta/consultanfe.php")
                    : pagina("https", uf, amb, "/portal/FormularioDePesquisa.aspx?tipoconsulta=completa"));
    } else if (uf == QLatin1String("BA")) {
      ambiente(r, uf, amb, prefixa("/webservices/nfenw/", servicosPadrao(), ".asmx"), {},
               pagina("http", uf, amb,
                      QString::fromUtf8(" e acesse Inspetoria Eletrônica >> Nota Fiscal -> Eletrônica Chave Acesso")));
    } else if (uf == QLatin1String("MT")) {
      ambiente(r, uf, amb, prefixa("/nfews/v2/services/", servicosPadrao()), {}, pagina("http", uf, amb, "/portal/"));
    } else if (uf == QLatin1String("MS")) {
      const QString pasta = prod ? "/producao/services2/" : "/homologacao/services2/";
      ambiente(r, uf, amb, prefixa(pasta, servicosPadrao()), pasta + "CadConsultaCadastro2",
               pagina("https", uf, amb, "/consultaNFe-v2/index.jsp"));
    } else if (uf == QLatin1String("PE")) {
      ambiente(r, uf, amb, prefixa("/nfe-service/services/", servicosPadrao()),
               "/nfe-service/services/CadConsultaCadastro2", pagina("http", uf, amb, "/"));
    } else if (uf == QLatin1String("CE")) {
      const QString consulta = "/portal/consulta.aspx?tipoConsulta=completa" +
                               (prod ? QString() : "&tipoConteudo=" + host("CE.TIPOCONTEUDO"));
      ambiente(r, uf, amb, prefixa("/nfe2/services/", servicosPadrao()), "/nfe2/services/CadConsultaCadastro2",
               pagina("http", uf, amb, consulta));
    } else if (uf == QLatin1String("SN")) {
      // The homologation rows come first.
      const QString ordem = prod ? QStringLiteral("2") : QStringLiteral("1");
      ambiente(r, uf, ordem, ordem == QLatin1String("1") ? anHomologacao : prefixa("/SCAN", anHomologacao), {}, {});
    } else {
      throw EErro("Autoridade de NF-e desconhecida: " + uf);
    }
  }
}

// The rows of a group through the writer of layout 2.00; the first failure
// ends the group.
void gravaLinhas(TUtilsAtualizaBD& m, const TLinhas& linhas)
{
  for (const TLinhaWebServiceNFe& l : linhas)
    m.PAlterarWebServiceVersao(l.uf, l.tipo, l.ambiente, l.url, QStringLiteral("2.00"));
}

void gravaGrupo(TUtilsAtualizaBD& m, const QStringList& autoridades, const QString& titulo)
{
  try {
    gravaLinhas(m, FLinhasWebServiceV200(autoridades));
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Erro ao gerar ParaNfeWS: " + e.mensagem());
  }
}

// The next free code of a column: its highest value plus one ("1" for an
// empty table). Names come from this file only.
int proximoCodigo(TUtilsAtualizaBD& m, const char* coluna, const char* tabela)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral(" select max(%1) as Codigo from %2 ").arg(QLatin1String(coluna), QLatin1String(tabela)));
  q.Open();
  return q.Fields(0).AsInteger() + 1;
}

void incluiParaNFeImp(TUtilsAtualizaBD& m, const QString& filial, const QString& layout, const QString& pasta)
{
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT CODIGO FROM PARANFEIMP WHERE CODEMPRESA = :CODEMPRESA AND VERSAOLAYOUT = :VERSAO"));
    q.ParamByName("CODEMPRESA").setAsString(filial);
    q.ParamByName("VERSAO").setAsString(layout);
    q.Open();
    if (!q.IsEmpty()) return;
  }
  const int codigo = proximoCodigo(m, "CODIGO", "PARANFEIMP");
  TConsulta imp(m.conexao());
  imp.setSQL(QStringLiteral("INSERT INTO PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) "
                            "VALUES (:CODIGO, :CODEMPRESA, :VERSAO, :PASTA)"));
  imp.ParamByName("CODIGO").setAsInteger(codigo);
  imp.ParamByName("CODEMPRESA").setAsString(filial);
  imp.ParamByName("VERSAO").setAsString(layout);
  imp.ParamByName("PASTA").setAsString(pasta);
  imp.ExecSQL();
  const QString arquivos[] = {"leiauteNFe_v" + layout + ".xsd", "procNFe_v" + layout + ".xsd"};
  for (int ordem = 1; ordem <= 2; ++ordem) {
    TConsulta xsd(m.conexao());
    xsd.setSQL(QStringLiteral("INSERT INTO PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO) "
                              "VALUES (:CODIGO, :CODEMPRESA, :CODPARANFEIMP, :ORDEM, :NOMEARQUIVO)"));
    xsd.ParamByName("CODIGO").setAsInteger(proximoCodigo(m, "CODIGO", "PARANFEIMPXSD"));
    xsd.ParamByName("CODEMPRESA").setAsString(filial);
    xsd.ParamByName("CODPARANFEIMP").setAsInteger(codigo);
    xsd.ParamByName("ORDEM").setAsInteger(ordem);
    xsd.ParamByName("NOMEARQUIVO").setAsString(arquivos[ordem - 1]);
    xsd.ExecSQL();
  }
}

} // namespace

QList<TLinhaWebServiceNFe> FLinhasWebServiceV200(const QStringList& autoridades)
{
  TLinhas r;
  for (const QString& uf : autoridades) autoridade(r, uf);
  return r;
}

void PAtualizaCampoParaNfe(TUtilsAtualizaBD& m, const QString& campo, const QString& valor)
{
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM PARANFE"));
    q.Open();
    if (q.IsEmpty()) return;
    q.Close();
    // The column name comes from the calling step's own text.
    m.PIniciaTransacao(1);
    TConsulta u(m.conexao());
    u.setSQL("UPDATE PARANFE SET " + campo + " = :VALOR");
    u.ParamByName("VALOR").setAsString(valor);
    u.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    m.PReportaErro("PAlterarPNFe TAB: ParaNfeXsd CAMP: " + campo, "Exceção: " + e.mensagem());
  }
}

void PAlterarParaNFEv110_200(TUtilsAtualizaBD& m)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta u(m.conexao());
    u.setSQL(QStringLiteral(
      "UPDATE PARANFE SET VERSAOLAYOUT = '2.00', VERSAOAPL = '2.0.05', VERSAOCABECXML = '2.00', "
      "VERSAODADOSCABECXML = '2.00', VERSAOCANCXML = '2.00', VERSAOENVILOTEXML = '2.00', VERSAOPROCLOTEXML = '2.00', "
      "VERSAOCONSSITXML = '2.00', VERSAOINUTXML = '2.00', VERSAOPROCDISTXML = '2.00'"));
    u.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlterarParaNFEv110_200 TAB: PARANFE "), "Exceção: " + e.mensagem());
  }
}

void PAlteraParaNfeWSv200(TUtilsAtualizaBD& m)
{
  gravaGrupo(m, {"MG", "SP", "GO", "SV", "AN", "BA", "RS", "MT", "MS"}, QStringLiteral("PAlteraParaNfeWSv200"));
  PAlteraWebServicePernambuco(m);
  PAlteraWebServiceCeara(m);
  PAlteraWebServiceScan(m);
}

void PAlteraWebServicePernambuco(TUtilsAtualizaBD& m)
{
  gravaGrupo(m, {"PE"}, QStringLiteral("PAlteraWebServicePernambuco"));
}

void PAlteraWebServiceCeara(TUtilsAtualizaBD& m) { gravaGrupo(m, {"CE"}, QStringLiteral("PAlteraWebServiceCeara")); }

// Without a guard of its own: a failure reaches the caller.
void PAlteraWebServiceScan(TUtilsAtualizaBD& m) { gravaLinhas(m, FLinhasWebServiceV200({"SN"})); }

void PAlterarParaNFeXsd(TUtilsAtualizaBD& m, const QString& tipoArquivo, const QString& ordem,
                        const QString& nomeArquivo, const QString& versaoXml)
{
  const bool comVersao = !versaoXml.isEmpty();
  // The readings are not guarded: their failure reaches the calling step.
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT IDNFEXSD FROM PARANFEXSD WHERE TIPOARQUIVO = :PTIPOARQUIVO AND ORDEM = :PORDEM") +
           (comVersao ? QStringLiteral(" AND VERSAOXML = :PVERSAOXML") : QString()));
  q.ParamByName("PTIPOARQUIVO").setAsString(tipoArquivo);
  q.ParamByName("PORDEM").setAsInteger(ordem.toInt());
  if (comVersao) q.ParamByName("PVERSAOXML").setAsString(versaoXml);
  q.Open();
  const bool existe = !q.IsEmpty();
  const int id = existe ? q.Fields(0).AsInteger() : 0;
  q.Close();
  int proximo = 0;
  if (!existe) {
    TConsulta mx(m.conexao());
    mx.setSQL(QStringLiteral("SELECT MAX(IDNFEXSD) AS IDNFEXSD FROM PARANFEXSD"));
    mx.Open();
    proximo = mx.Fields(0).AsInteger() + 1;
  }
  try {
    m.PIniciaTransacao(1);
    TConsulta g(m.conexao());
    if (existe) {
      g.setSQL(QStringLiteral("UPDATE PARANFEXSD SET NOMEARQUIVO = :PNOMEARQUIVO WHERE IDNFEXSD = :PIDNFEXSD"));
      g.ParamByName("PIDNFEXSD").setAsInteger(id);
    } else {
      g.setSQL(comVersao ? QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) "
                                          "VALUES (:PIDNFEXSD, :PTIPOARQUIVO, :PORDEM, :PNOMEARQUIVO, :PVERSAOXML)")
                         : QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO) "
                                          "VALUES (:PIDNFEXSD, :PTIPOARQUIVO, :PORDEM, :PNOMEARQUIVO)"));
      g.ParamByName("PIDNFEXSD").setAsInteger(proximo);
      g.ParamByName("PTIPOARQUIVO").setAsString(tipoArquivo);
      g.ParamByName("PORDEM").setAsInteger(ordem.toInt());
      if (comVersao) g.ParamByName("PVERSAOXML").setAsString(versaoXml);
    }
    g.ParamByName("PNOMEARQUIVO").setAsString(nomeArquivo);
    g.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlterarParaNFeXsd TAB: ParaNfeXsd"), "Exceção: " + e.mensagem());
  }
}

void PAlteraParaNFeXSDv200(TUtilsAtualizaBD& m)
{
  static const char* const arquivos[][3] = {
    {"NFE", "2", "tiposBasico_v1.03.xsd"},    {"NFE", "3", "leiauteNFe_v2.00.xsd"},
    {"NFE", "4", "nfe_v2.00.xsd"},            {"NPD", "1", "leiauteNFe_v2.00.xsd"},
    {"NPD", "2", "procNFe_v2.00.xsd"},        {"PCN", "1", "leiauteCancNFe_v2.00.xsd"},
    {"PCN", "2", "procCancNFe_v2.00.xsd"},    {"DPC", "1", "leiauteDPEC_v1.01.xsd"},
    {"DPC", "2", "envDPEC_v1.01.xsd"},        {"CDP", "1", "leiauteDPEC_v1.01.xsd"},
    {"CDP", "2", "consDPEC_v1.01.xsd"}};
  try {
    for (const auto& a : arquivos)
      PAlterarParaNFeXsd(m, QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2]),
                         QStringLiteral("2.00"));
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlteraParaNFeXSDv200"), "Erro ao atualizar ParaNfeXSD: " + e.mensagem());
  }
  try {
    QList<QPair<QString, QString>> filiais;
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT F.CODEMPRESA, P.DIRETORIOXSD FROM FILIAIS F INNER JOIN PARANFE P ON "
                              "P.CODEMPRESA = F.CODEMPRESA ORDER BY F.CODEMPRESA"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) filiais.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
    }
    if (filiais.isEmpty()) return;
    m.PIniciaTransacao(1);
    for (const auto& f : filiais)
      for (const char* layout : {"1.10", "2.00"}) incluiParaNFeImp(m, f.first, QString::fromLatin1(layout), f.second);
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("PAlteraParaNFeXSDv200"),
                   "Erro na atualização ParaNFeImp e ParaNFeImpXsd : " + e.mensagem());
  }
}

QString FRetornaNomeDaPrimaryKey(TUtilsAtualizaBD& m, const QString& tabela)
{
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE "
                            "UPPER(RDB$RELATION_NAME) = UPPER(:TABELA) AND UPPER(RDB$CONSTRAINT_TYPE) = 'PRIMARY KEY'"));
    q.ParamByName("TABELA").setAsString(tabela);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
  } catch (const EErro& e) {
    m.PReportaErro("FRetornaNomeDaPrimaryKey : " + tabela, "Exceção: " + e.mensagem());
    return {};
  }
}

void PAtualizarVersaoExeZiv(TUtilsAtualizaBD& m, const QString& versaoNFe, const QString& versaoNFSe,
                            const QString& versaoNFCe)
{
  try {
    m.PIniciaTransacao(1);
    bool vazia = true;
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT VERSAOEXENFE FROM VERSAOEXEZIV"));
      q.Open();
      vazia = q.IsEmpty();
    }
    TConsulta g(m.conexao());
    g.setSQL(vazia ? QStringLiteral("INSERT INTO VERSAOEXEZIV (VERSAOEXENFE, VERSAOEXENFSE, VERSAOEXENFCE) "
                                    "VALUES (:NFE, :NFSE, :NFCE)")
                   : QStringLiteral("UPDATE VERSAOEXEZIV SET VERSAOEXENFE = :NFE, VERSAOEXENFSE = :NFSE, "
                                    "VERSAOEXENFCE = :NFCE"));
    g.ParamByName("NFE").setAsString(versaoNFe);
    g.ParamByName("NFSE").setAsString(versaoNFSe);
    g.ParamByName("NFCE").setAsString(versaoNFCe);
    g.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAtualizarVersaoExeZiv"), "Exceção: " + e.mensagem());
  }
}

void PAlterarWebServiceSemVersao(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo, const QString& ambiente,
                                 const QString& url)
{
  if (m.FVerificaExiste(QStringLiteral("VERSAOXML"), QStringLiteral("PARANFEWS"), tvCampo))
    m.PAlterarWebServiceVersao(uf, tipo, ambiente, url, QStringLiteral("2.00"));
  else
    m.PAlterarWebService(uf, tipo, ambiente, url);
}
