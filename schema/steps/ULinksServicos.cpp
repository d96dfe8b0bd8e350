#include "schema/steps/ULinksServicos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UEnderecosAtualizacao.h"

void PAtualizaLinksServicos(TUtilsAtualizaBD& m, const QString&, bool)
{
  try {
    const struct {
      const char* chave;
      const char* host;
      const char* caminho;
    } links[] = {
      {"LINKACESSOREMOTOZIV", "SUPORTE", "/suporte/"},
      {"LINKINFORMATIVOVERSAO", "AJUDA", "/kb/article/266328/novidades"},
      {"LINKINFORMACOESORVALIS", "SITE", "/orvaliswindows.pdf"},
      {"LINKDOWNLOADACESSOREMOTO", "DOWNLOADS", "/documentos/suporte.exe"},
      {"APIORVALISPLACAS_URL", "APIHUB", "/ziv-hub-api-placas"},
      {"APITRIBUTARIA_URL", "APIHUB", "/ziv-hub-api-tributaria"},
      {"URLWSINTEGRADORWEB", "INTEGRADOR", "/integradoronline/services/WebServiceIntegrador?wsdl"},
    };
    m.PIniciaTransacao(1);
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES (:PID, :PTIPO, "
                              ":PVALOR) MATCHING (ID_DESCRICAO)"));
      for (const auto& l : links) {
        q.ParamByName("PID").setAsString(QString::fromLatin1(l.chave));
        q.ParamByName("PTIPO").setAsString(QStringLiteral("S"));
        q.ParamByName("PVALOR").setAsString(
          FUrlHttpsAtualizacao(QString::fromLatin1(l.host), QString::fromLatin1(l.caminho)));
        q.ExecSQL();
      }
    }
    const QString recepcao = FUrlHttpsAtualizacao(QStringLiteral("RECEPCAONF"), QStringLiteral("/RecepcaoNF"));
    const QString consulta =
      FUrlHttpsAtualizacao(QStringLiteral("CONSULTANF"), QStringLiteral("/WebConsultaNFe/pages/consulta.jsf"));
    for (const char* tabela : {"PARANFE", "PARANFCE"}) {
      const QString t = QString::fromLatin1(tabela);
      PExecutaComTitulo(m, "UPDATE " + t + " SET URLWSZIVINFORMATICA = :V", {{QStringLiteral("V"), recepcao}},
                        QStringLiteral("ATUALIZA URL WS RECEPCAONF"));
      PExecutaComTitulo(m, "UPDATE " + t + " SET URLCONSZIVINFORMATICA = :V", {{QStringLiteral("V"), consulta}},
                        QStringLiteral("ATUALIZA URL CONSULTA XML"));
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
  }
}
