#include "schema/steps/ULinkChat.h"
#include "core/base/UExcecao.h"
#include "core/mensagens/UMessageUtil.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"

QString FLinkChat()
{
  static const QString host = QStringLiteral("chat.zivinformatica.com.br");
  return "https://" + host +
         QStringLiteral("/index.php/por/chat/startchat/true/(survey)/1?"
                        "prefill%5Busername%5D=$nome&value_items_admin[0]=$empresa");
}

bool PAtualizaLinkChat(TUtilsAtualizaBD& m, const QString& link)
{
  try {
    PExecutaComValores(m, QStringLiteral("UPDATE PARAFAT SET LINKCHATZIV = :PLINK"), {{"PLINK", link}});
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FErro("Ocorreu um erro ao atualizar o link do chat ZIV!\rMotivo: " + e.mensagem());
    return false;
  }
}
