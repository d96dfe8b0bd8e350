#include "shell/supervisor/USenhaLParam.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QLineEdit>

TFSenhaLParam::TFSenhaLParam(QWidget* pai)
  : TFSenhaSupervisor(TRegraSupervisor::LParam, QStringLiteral("Senha de Alçada"), false, pai)
{
  setObjectName(QStringLiteral("FSenhaLParam"));
}

TConexaoBanco* TFSenhaLParam::conexaoValidacao() const { return TConexoesPrograma::get()->CnOrvalis(); }

QString TFSenhaLParam::erroConsulta(const QString& causa) const
{
  return QStringLiteral("Ocorreu um erro ao abrir a Tabela \"cadusua\",\r") + causa;
}

bool TFSenhaLParam::SolicitaSenha()
{
  bool falhou = false;
  return solicitaSenha(falhou);
}

bool TFSenhaLParam::solicitaSenha(bool& falhou)
{
  falhou = false;
  try {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral(" Select SolicitaSenhaAlcadaParametros From ParaCad "));
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("S");
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Ocorreu um erro ao buscar o parametro \"solicitasenhaalcadaparametros,\"\r") +
                        e.mensagem() + "\r" + QStringLiteral("Verifique se a Tabela \"paracad\" está gravada corretamente,") +
                        "\r" + QStringLiteral("Caso contrario, entre em contato com o suporte Técnico!"));
    falhou = true;
    return false;
  }
}

void TFSenhaLParam::GravaLog(const QString& chave)
{
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  try {
    TTransacao transacao(cn);
    TConsulta q(cn);
    q.SQL().Add(QStringLiteral("Insert Into MovLog (NomeTab, Chave, Acao, Usuario, Data, Hora, Sistema)"));
    q.SQL().Add(QStringLiteral("Values ('PARAMETRO', :PChave, 'A', :PUsuario, Cast('TODAY' As Date),"));
    // Hours and minutes of the server's clock, "hh:mm" (a cut of the
    // timestamp's text would lose the leading zero of early hours).
    q.SQL().Add(QStringLiteral("        Lpad(Cast(Extract(Hour From Cast('NOW' As Date)) As VarChar(2)), 2, '0') || ':' ||"));
    q.SQL().Add(QStringLiteral("        Lpad(Cast(Extract(Minute From Cast('NOW' As Date)) As VarChar(2)), 2, '0'), :PSistema)"));
    q.ParamByName(QStringLiteral("PChave")).setAsString(chave.left(20).trimmed());
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(EdUsuario()->text().trimmed());
    q.ParamByName(QStringLiteral("PSistema")).setAsString(SistemaAtual);
    q.ExecSQL();
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Ocorreu um erro ao Gravar MovLog \r") + e.mensagem());
  }
}

bool TFSenhaLParam::FLiberaParametros(const QString& chave, bool verificar, QWidget* pai)
{
  // A parameter that cannot be read asks for the password rather than release without it.
  bool falhou = false;
  if (verificar && !solicitaSenha(falhou) && !falhou) return true;
  TFSenhaLParam dialogo(pai);
  const bool liberado = dialogo.ShowModal() == QDialog::Accepted;
  if (liberado && verificar) dialogo.GravaLog(chave);
  return liberado;
}
