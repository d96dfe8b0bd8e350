#include "registers/company/UContadorFilial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/alertafiscal/UAlertaFiscal.h"
#include <QDate>
#include <QRegularExpression>

namespace contadorfilial {

QString FMensagemEmail(const QString& email)
{
  const QString e = email.trimmed();
  if (e.isEmpty() || TFuncoesTexto::FValidaEmail(e)) return {};
  return QStringLiteral("E-mail do contador inválido.");
}

QString FMensagemCpf(const QString& cpf)
{
  if (cpf.isEmpty() || FValidaCpfCnpj(cpf, QStringLiteral("F"))) return {};
  return QStringLiteral("CPF do contador inválido.");
}

QString FMensagemCnpj(const QString& cnpj)
{
  if (cnpj.isEmpty() || FValidaCpfCnpj(cnpj, QStringLiteral("J"))) return {};
  return QStringLiteral("CNPJ do contador inválido.");
}

bool FValidadeEmBranco(const QString& texto)
{
  return texto.isEmpty() || texto == u"  /  /    " || texto == u"__/__/____";
}

QString FMensagemValidadeCrc(const QString& texto, QString* completada)
{
  if (completada) *completada = texto;
  if (FValidadeEmBranco(texto)) return {};
  static const QRegularExpression completa(QStringLiteral(R"(^\d{2}/\d{2}/\d{4}$)"));
  try {
    const QString t = TFuncoesTexto::FCompletaData(texto, AnoBaseAtual);
    if (completada) *completada = t;
    if (completa.match(t.trimmed()).hasMatch() &&
        QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
      return {};
  } catch (const EErro&) {
  }
  if (completada) *completada = QStringLiteral("  /  /    ");
  return QStringLiteral("Data de validade do CRC inválida!");
}

QString FMensagemTipoPessoa(const QString& letra, bool focoNoCombo)
{
  if (letra.isEmpty()) return focoNoCombo ? QString() : QStringLiteral("Tipo de pessoa não pode ficar em branco.");
  if (letra != u"F" && letra != u"J") return QStringLiteral("Tipo de pessoa inválido.");
  return {};
}

QString FTextoTipoPessoa(const QString& letra)
{
  if (letra == u"F") return QStringLiteral("FÍSICA");
  if (letra == u"J") return QStringLiteral("JURÍDICA");
  return {};
}

QString FMascaraCgcCpf(const QString& letra, const QString& digitos)
{
  const QString d = FExtraiDigitos(digitos);
  if (letra == u"F" && d.size() == 11)
    return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
  if (letra == u"J" && d.size() == 14)
    return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
  if (letra == u"F" || letra == u"J") return d;
  return {};
}

QString FCgcCpfSocio(const QString& digitado, QString* mensagem)
{
  // The mask's literals removed, the text must be a number (an empty one is not).
  QString d = digitado;
  d.remove(QRegularExpression(QStringLiteral("[./\\-_ ]")));
  d = d.left(14);
  static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
  const bool numero = soDigitos.match(d).hasMatch();
  if (numero && FValidaCpfCnpj(d, QStringLiteral("J"))) return FMascaraCgcCpf(QStringLiteral("J"), d);
  if (numero && FValidaCpfCnpj(d, QStringLiteral("F"))) return FMascaraCgcCpf(QStringLiteral("F"), d);
  if (mensagem) *mensagem = QStringLiteral("CNPJ/CPF do sócio principal inválido.");
  return {};
}

bool FPerguntaEmailContador(const QString& email, const TConfiguraalertafiscal* c)
{
  return email.isEmpty() && c && c->GetId() > 0 && !c->GetServidorsmtp().isEmpty() &&
         !c->GetUsuarioemail().isEmpty();
}

QString FPerguntaSemEmailContador()
{
  return QStringLiteral("Atenção: \r\rO e-mail do contador não foi informado e existem configurações de \r"
                        "envio de e-mail de alerta para geração de documento fiscal. \r"
                        "Nesta condição, ao gerar o arquivo Sintegra o e-mail não será enviado.\r\r"
                        "Deseja prosseguir?");
}

} // namespace contadorfilial

QString TContadorFilialBO::FMensagemEstado(const QString& estado, const QString& codCidade)
{
  if (estado.isEmpty()) return codCidade.isEmpty() ? QString() : QStringLiteral("O Estado não pode ficar em branco!");
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT (SELECT COUNT(*) FROM ESTADOS) AS TOTAL, "
                          "(SELECT COUNT(*) FROM ESTADOS WHERE ESTADO = :PEstado) AS ACHOU FROM RDB$DATABASE"));
  q.ParamByName(QStringLiteral("PEstado")).setAsString(estado);
  q.Open();
  if (q.FieldByName(QStringLiteral("TOTAL")).AsInteger() == 0 || q.FieldByName(QStringLiteral("ACHOU")).AsInteger() > 0)
    return {};
  return QStringLiteral("Este estado não foi cadastrado!");
}

QString TContadorFilialBO::FMensagemCidade(const QString& estado, QString& codigo)
{
  if (estado.isEmpty() || codigo.isEmpty()) return {};
  codigo = FZeroEsquerda(codigo, 5);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CIDADES WHERE CODCIDADE = :PCidade AND ESTADO = :PEstado"));
  q.ParamByName(QStringLiteral("PCidade")).setAsString(codigo);
  q.ParamByName(QStringLiteral("PEstado")).setAsString(estado);
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() > 0) return {};
  return QStringLiteral("Código da cidade do contador não cadastrada!");
}
