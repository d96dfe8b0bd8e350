/*
 * Registers the SiTef wallet, the brand columns of two listings, the CT-e addresses of layout 4.00
 * and the NFC-e QR-code page of Rio de Janeiro. The steps pass their bodies to
 * PExecutaPassoComDetalhe, which decides whether a step gets recorded. CT-e addresses are joined
 * from the path tables below and a host that cte4_url looks up, with the map of UPassosCTeMDFe as
 * the fallback. Nothing here opens a transaction, so a step that stops midway must be able to
 * repeat its earlier calls.
 */
#include "schema/steps/UPassosCTe400.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosCTeMDFe.h"
#include <QStringList>

const QString kPassoCarteiraSitef = QStringLiteral("ATUALIZA SITEF CARTEIRA DIGITAL");
const QString kPassoVarCoRelFrlEstPr = QStringLiteral("ATUALIZA VARCOREL FORM FRLESTPR");
const QString kPassoVarCoRelFProProdu = QStringLiteral("ATUALIZA VARCOREL FORM FPROPRODU");
const QString kPassoCTe400 = QStringLiteral("ATUALIZANDO CTE 4.00");
const QString kPassoUrlQrCodeRJ = QStringLiteral("ATUALIZA URLQRCODE PARANFCEWS RJ");

void PExecutaPassoComDetalhe(TUtilsAtualizaBD& m, const QString& nome, bool grava, const QString& titulo,
                             const QString& prefixo, const std::function<void()>& corpo)
{
  // The engine can report an error without throwing, so the count is taken before the body runs
  // and compared afterwards. Without this a step whose statements failed quietly would be recorded
  // as done.
  const int errosAntes = m.FQuantidadeErros();
  try {
    corpo();
  } catch (const EErro& e) {
    m.PReportaErro(titulo, prefixo + e.mensagem());
    return;
  }
  if (m.FQuantidadeErros() == errosAntes) m.PGravaScript(nome, grava);
}

void PInsereCarteiraDigitalSeFaltar(TUtilsAtualizaBD& m, const QString& descricao,
                                    const QList<std::pair<QString, int>>& flags, const QString& titulo)
{
  if (FExisteLinha(m, QStringLiteral("SELECT ID FROM CARTEIRADIGITAL WHERE UPPER(DESCRICAO) = UPPER(:D)"),
                   {{QStringLiteral("D"), descricao}}))
    return;
  // The wallets' numbers come from their generator; a database that has not
  // got it yet gets it here, starting after the highest number.
  if (!m.FVerificaExiste(QStringLiteral("GEN_CARTEIRADIGITAL_ID"), {}, tvGenerator))
    PIdentidadePasso(m, QStringLiteral("CARTEIRADIGITAL"), QStringLiteral("ID"), QStringLiteral("GEN_CARTEIRADIGITAL_ID"),
                     QStringLiteral("CARTEIRADIGITAL_BI0"), true);
  // Columns, parameters and values grow side by side: the flag {SITEF, 1} gives the columns
  // DESCRICAO, SITEF, the parameters :D, :SITEF and the value 1 bound as text. Flags not passed
  // stay out of the statement and take the column's default.
  QStringList colunas = {QStringLiteral("DESCRICAO")};
  QStringList parametros = {QStringLiteral(":D")};
  TValoresPasso valores = {{QStringLiteral("D"), descricao}};
  static const QStringList kFlags = {"WEB", "DESKTOP", "MQP", "PENSEBANK", "SITEF", "ACBR", "ATIVO"};
  for (const auto& f : flags) {
    // Column names cannot be bound as parameters and are joined into the SQL text, so a name must
    // be in this list. An unknown one throws before the insert runs.
    if (!kFlags.contains(f.first)) throw EErro("Coluna de carteira digital desconhecida: " + f.first);
    colunas << f.first;
    parametros << ":" + f.first;
    valores.append({f.first, QString::number(f.second)});
  }
  PExecutaComTitulo(m,
                    "INSERT INTO CARTEIRADIGITAL (" + colunas.join(", ") + ") VALUES (" + parametros.join(", ") + ")",
                    valores, titulo);
}

namespace {

QString cte4_url(const QString& chave, const QString& caminho)
{
  // The key gets the prefix CTE. for the settings but not for the map: 31.P is looked up as
  // CTE.31.P first and as 31.P in the fallback.
  const QString base = FEnderecoAtualizacaoOu("CTE." + chave, FHostsServicosCTeMDFe().value(chave));
  if (base.isEmpty()) throw EErro("Endereço de serviço do CT-e não configurado: " + chave);
  // Service hosts in the map are bare and get https here, while the QR-code entries bring their
  // own scheme and keep it, which for 41 and 50 is http.
  const QString url = (base.contains(QStringLiteral("://")) ? base : QStringLiteral("https://") + base) + caminho;
  if (!FLinkWebValido(url)) throw EErro("Endereço recusado para a atualização (somente http ou https): " + url);
  return url;
}

struct TServicosCTe4 {
  const char* uf;
  const char* hosts; // the authority whose hosts serve it
  // Order matters: status, event reception, query and synchronous reception, matching the types 1,
  // 4, 6 and 11 of kTipos in cte4_servicos.
  const char* caminhos[4];
};

// cte4_servicos picks rows by position, 0 for 31 up to 4 for 50, so a row inserted in the middle
// would give authorities the wrong paths.
const TServicosCTe4 kServicosCTe4[] = {
  {"31", "31",
   {"/cte/services/CTeStatusServicoV4?wsdl", "/cte/services/CTeRecepcaoEventoV4?wsdl",
    "/cte/services/CTeConsultaV4?wsdl", "/cte/services/CTeRecepcaoSincV4?wsdl"}},
  {"35", "35",
   {"/CTeWS/WS/CTeStatusServicoV4.asmx", "/CTeWS/WS/CTeRecepcaoEventoV4.asmx", "/CTeWS/WS/CTeConsultaV4.asmx",
    "/CTeWS/WS/CTeRecepcaoSincV4.asmx"}},
  {"41", "41", {"/cte4/CTeStatusServicoV4", "/cte4/CTeRecepcaoEventoV4", "/cte4/CTeConsultaV4", "/cte4/CTeRecepcaoSincV4"}},
  {"43", "43",
   {"/ws/CTeStatusServicoV4/CTeStatusServicoV4.asmx", "/ws/CTeRecepcaoEventoV4/CTeRecepcaoEventoV4.asmx",
    "/ws/CTeConsultaV4/CTeConsultaV4.asmx", "/ws/CTeRecepcaoSincV4/CTeRecepcaoSincV4.asmx"}},
  {"50", "50",
   {"/ws/CTeStatusServicoV4?wsdl", "/ws/CTeRecepcaoEventoV4?wsdl", "/ws/CTeConsultaV4?wsdl",
    "/ws/CTeRecepcaoSincV4?wsdl"}},
};

void cte4_servicos(TUtilsAtualizaBD& m)
{
  static const char* const kTipos[4] = {"1", "4", "6", "11"};
  // 98 and 99 are served by the infrastructures of 43 and 35.
  const QList<std::pair<QString, int>> autoridades = {{"31", 0}, {"35", 1}, {"41", 2}, {"43", 3},
                                                      {"50", 4}, {"98", 3}, {"99", 1}};
  // Seven authorities, two environments and four services make 56 calls. The index chooses only
  // the paths; the host key keeps the authority's own code, so 98 takes the paths of 43 but looks
  // up 98.P and 98.H.
  for (const auto& a : autoridades) {
    const TServicosCTe4& s = kServicosCTe4[a.second];
    for (const char* ambiente : {"1", "2"}) {
      const bool homologacao = QLatin1String(ambiente) == QLatin1String("2");
      for (int i = 0; i < 4; ++i) {
        QString caminho = QString::fromLatin1(s.caminhos[i]);
        // Homologation of 50 publishes its services without "?wsdl", but
        // for the synchronous reception.
        if (a.first == QLatin1String("50") && homologacao && i < 3) caminho.remove(QStringLiteral("?wsdl"));
        // For 35 in environment 2 with i = 1 this registers type 4 with the host of 35.H and the
        // event reception path.
        m.AlterarWebServiceCTe(a.first, QString::fromLatin1(ambiente), QString::fromLatin1(kTipos[i]),
                               cte4_url(a.first + (homologacao ? ".H" : ".P"), caminho), QStringLiteral("4.00"));
      }
    }
  }
}

void cte4_qrcode(TUtilsAtualizaBD& m)
{
  // Authority 51 appears here and not among the services, since the host map holds only QR-code
  // entries for it.
  const struct {
    const char* uf;
    const char* caminho;
    bool mesmoHost; // production's address in both environments
  } linhas[] = {
    {"31", "/portalcte/sistema/qrcode.xhtml", true}, {"35", "/CTeConsulta/qrCode", false},
    {"41", "/cte/qrcode", true},                      {"43", "/cte/qrCode", true},
    {"50", "/cte/qrcode", true},                      {"51", "/cte/qrcode", false},
    {"98", "/cte/qrCode", true},                      {"99", "/CTeConsulta/qrCode", false},
  };
  for (const auto& l : linhas)
    for (const char* ambiente : {"1", "2"}) {
      const bool homologacao = QLatin1String(ambiente) == QLatin1String("2");
      const QString uf = QString::fromLatin1(l.uf);
      // In environment 2, 35 looks up 35.QRH, while 43 stays on 43.QRP. A setting for CTE.43.QRP
      // therefore changes both environments, and one for CTE.43.QRH has no effect on this layout.
      const QString chave = uf + (homologacao && !l.mesmoHost ? ".QRH" : ".QRP");
      m.AlterarWebServiceCTe(uf, QString::fromLatin1(ambiente), QStringLiteral("10"),
                             cte4_url(chave, QString::fromLatin1(l.caminho)), QStringLiteral("4.00"));
    }
}

void cte4_corpo(TUtilsAtualizaBD& m)
{
  // There is no WHERE clause, so every configuration row moves to 4.00.
  m.PExecutaSQL(QStringLiteral("UPDATE CONFIGURACOESCTE SET VERSAOCTE = '4.00' "), QStringLiteral("ATUALIZA CTE 4.00"),
                false);
  cte4_servicos(m);
  cte4_qrcode(m);
  // Numbering goes on from the four 3.00 schemas that cte_corpo in UPassosCTeMDFe registers as 1
  // to 4.
  m.AlteraCTeXSD(5, 5, QStringLiteral("cte_v4.00.xsd"), QStringLiteral("4.00"));
  m.AlteraCTeXSD(6, 6, QStringLiteral("cteTiposBasico_v4.00.xsd"), QStringLiteral("4.00"));
  m.AlteraCTeXSD(7, 7, QStringLiteral("tiposGeralCTe_v4.00.xsd"), QStringLiteral("4.00"));
}

// The description is 30 wide in both listings; the width of the code column is 5 for FRLESTPR and
// 0 for FPROPRODU.
void cte4_marcas(TUtilsAtualizaBD& m, const QString& form, int larguraCodigo)
{
  m.PAtualizaVarCoRel(QStringLiteral("CADMARCA"), QStringLiteral("DESCRICAO"), form, QStringLiteral("DESC. MARCA"), 30,
                      {}, false, {}, false);
  m.PAtualizaVarCoRel(QStringLiteral("CADMARCA"), QStringLiteral("ID"), form, QStringLiteral("COD. MARCA"),
                      larguraCodigo, {}, false, {}, false);
}

} // namespace

void PAtualizaCarteiraSitef(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Houve um erro ao atualizar a carteira digital SiTef."),
                          QStringLiteral(" Exceção: "), [&m] {
                            // SITEF is the one flag given, so ATIVO is left to the column's
                            // default.
                            PInsereCarteiraDigitalSeFaltar(m, QStringLiteral("Pix SiTef"), {{"SITEF", 1}},
                                                           QStringLiteral("Erro ao atualizar SITEF na tabela "
                                                                          "CARTEIRADIGITAL"));
                          });
}

void PAtualizaVarCoRelFrlEstPr(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Atualiza campos da varcorel"), QStringLiteral("Exceção: "),
                          [&m] { cte4_marcas(m, QStringLiteral("FRLESTPR"), 5); });
}

void PAtualizaVarCoRelFProProdu(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Atualiza campos da varcorel"), QStringLiteral("Exceção: "),
                          [&m] { cte4_marcas(m, QStringLiteral("FPROPRODU"), 0); });
}

void PAtualizaCTe400(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Falha ao tentar atualizar CTE 4.00"),
                          QStringLiteral("Motivo: "), [&m] { cte4_corpo(m); });
}

void PAtualizaUrlQrCodeRJ(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Houve um erro ao atualizar a URL QRCode de RJ."),
                          QStringLiteral(" Exceção: "), [&m] {
                            const QString caminho = QStringLiteral("/consultaNFCe/QRCode?");
                            // Each environment has its own setting, and unlike cte4_url no
                            // built-in host is passed along as a fallback.
                            m.PAlterarWebServiceNFCe(QStringLiteral("RJ"), QStringLiteral("Q"), QStringLiteral("1"),
                                                     FUrlHttpsAtualizacao(QStringLiteral("NFCEQ.RJ.P"), caminho),
                                                     QStringLiteral("4.00"));
                            m.PAlterarWebServiceNFCe(QStringLiteral("RJ"), QStringLiteral("Q"), QStringLiteral("2"),
                                                     FUrlHttpsAtualizacao(QStringLiteral("NFCEQ.RJ.H"), caminho),
                                                     QStringLiteral("4.00"));
                          });
}
