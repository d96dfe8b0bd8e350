#include "registers/modelosnf/UNcmController.h"
#include "registers/modelosnf/UNcmDAO.h"
#include "core/bd/UConexao.h"
#include "core/mensagens/UMessageUtil.h"
#include <QDate>

TNcmController* TNcmController::get()
{
  static TNcmController instancia;
  return &instancia;
}

std::unique_ptr<TNcm> TNcmController::buscarNcm(const QString& ncm)
{
  // The column is an integer: the code travels as a number, so leading zeros
  // do not matter; a code that is no number cannot be listed.
  bool numero = false;
  const qlonglong valor = ncm.trimmed().toLongLong(&numero);
  if (!numero) return nullptr;
  TNcmDAO dao(TConexao::get()->getConexao());
  return dao.buscar(QStringLiteral("WHERE NCM = :NCM"), {{QStringLiteral("NCM"), valor}});
}

bool TNcmController::tabelaNcmPreenchida()
{
  TNcmDAO dao(TConexao::get()->getConexao());
  return dao.tabelaPreenchida();
}

bool TNcmController::validarNcm(const QString& ncm, bool mostrarMensagens)
{
  const QString codigo = ncm.trimmed();
  if (codigo == u"00" || codigo.isEmpty()) return true;
  if (!tabelaNcmPreenchida()) return true;
  const std::unique_ptr<TNcm> linha = buscarNcm(codigo);
  if (!linha) {
    if (mostrarMensagens)
      TMessageUtil::FAlerta(QStringLiteral("Código NCM ") + codigo + QStringLiteral(" é inválido.\r") +
                            QStringLiteral("Verifique se foi digitado corretamente ou se foi descontinuado.\r") +
                            QStringLiteral("Se precisar, procure a contabilidade."));
    return false;
  }
  // In force through the whole of its last day.
  if (linha->Dt_fim_vigencia.isValid() && linha->Dt_fim_vigencia.date() < QDate::currentDate()) {
    if (mostrarMensagens)
      TMessageUtil::FAlerta(QStringLiteral("Código NCM ") + codigo + QStringLiteral(" está fora da vigência."));
    return false;
  }
  return true;
}
