#include "schema/steps/ULinkChat.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/mensagens/UMessageUtil.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"
#include <QRegularExpression>

QString FLinkChatSuporte()
{
  const QString host = FVariavelAmbiente("ORVALIS_CHAT_SUPORTE_HOST").trimmed();
  // A bare host name (with an optional port): anything else is no setting.
  static const QRegularExpression kHost(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
  if (!kHost.match(host).hasMatch()) return {};
  return "https://" + host +
         QStringLiteral("/index.php/por/chat/startchat/true/(survey)/1?prefill%5Busername%5D=$nome&value_items_admin[0]="
                        "$empresa");
}

bool PAtualizaLinkChat(TUtilsAtualizaBD& m, const QString& link)
{
  try {
    PExecutaComValores(m, QStringLiteral("UPDATE PARAFAT SET LINKCHATZIV = :PLINK"), {{QStringLiteral("PLINK"), link}});
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FErro("Ocorreu um erro ao atualizar o link do chat ZIV!\rMotivo: " + e.mensagem());
    return false;
  }
}

void PAtualizaLinkChatConfigurado(TUtilsAtualizaBD& m)
{
  const QString link = FLinkChatSuporte();
  if (!link.isEmpty()) PAtualizaLinkChat(m, link);
}
